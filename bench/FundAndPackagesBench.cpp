// The fund balance of a long stay (20,000 billing transactions of the admission) and the unit's package list with
// 200 packages, opened and one package's items shown.
#include "HospitalScale.h"
#include "billing/charges/frmListPackage.h"
#include "billing/modCDF.h"
#include "core/HospitalSettings.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Prompter.h"

#include <benchmark/benchmark.h>

namespace {

// Both keys are needed: charges and credits are stored by IdNum, the fund by HospNum.
struct Patient {
    QString IdNum, HospNum;
};

// An admitted patient whose bill has 20,000 transactions of every kind, with a fund.
Patient LongBill() {
    // Call this only after the writable copy is in place, because it inserts through the shared
    // connection.
    Patient p;
    db::Connection& c = modGlobals::Db();
    // Ordering by IDNum picks the same admitted patient each time on the same data.
    const db::Recordset rs = c.Open(QStringLiteral(
        "SELECT TOP 1 IDNum, HospNum FROM PATIENT_DATA..tbPatient WHERE DcrDate IS NULL ORDER BY IDNum"));
    p = {rs.Fields(QStringLiteral("IDNum")).Text(), rs.Fields(QStringLiteral("HospNum")).Text()};
    // A table name cannot be a bound parameter, so it is put into the text; the callers pass
    // literals only. The patient's number is bound.
    const auto count = [&](const char* table) {
        return c.Open(QStringLiteral("SELECT COUNT(*) AS N FROM BILLING..%1 WHERE IDNum = ?").arg(QLatin1String(table)),
                      {p.IdNum})
            .Fields(QStringLiteral("N"))
            .Int();
    };
    const char* charges[] = {"PH", "CS", "LB", "XR", "RA", "MD", "HS", "OR", "NU", "PT"};
    const char* locations[] = {"114", "93", "20", "22", "41", "31", ""};
    // The charges are written only when fewer than 18,000 are there, and then all 18,000 are
    // added. One transaction spares a commit for each row.
    if (count("tbBillDailyBill") < 18000) {
        db::Transaction t(c);
        // The remainders spread the rows over the kinds. Row 0 is PH at location 114 for -120; row
        // 1 is CS at 93 for 101. Every fiftieth row is negative, and as 50 is a multiple of 10
        // these 360 rows are all PH. Every 97th row, 186 in all, is a hemo request.
        for (int i = 0; i < 18000; ++i)
            c.Execute(QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, "
                                     "Amount, TransDate, UserID, LocationID, HemoRequest) VALUES (?, ?, ?, ?, 1, ?, "
                                     "GETDATE(), 'N1001', ?, ?)"),
                      {p.IdNum, QStringLiteral("FB%1").arg(i), QLatin1String(charges[i % 10]),
                       QStringLiteral("X%1").arg(i % 600), i % 50 == 0 ? -120 : 100 + i % 900,
                       QLatin1String(locations[i % 7]), i % 97 == 0 ? 1 : 0});
        t.Commit();
    }
    // The fund row shares this condition and transaction with the 2,000 credits, so they are
    // stored together or not at all.
    if (count("tbBillCredit") < 2000) {
        const char* credits[] = {"PY", "Z2", "SS", "CD", "CP", "QQ"};
        db::Transaction t(c);
        // Credits are stored as negative amounts from -50 to -349: row 0 is PY, SS1, -50 and row
        // 301 is Z2, SS2, -51.
        for (int i = 0; i < 2000; ++i)
            c.Execute(QStringLiteral("INSERT INTO BILLING..tbBillCredit (IDNum, RevenueID, ItemID, Amount, DrCr, LGRP, "
                                     "TransDate) VALUES (?, ?, ?, ?, 'C', 'D', GETDATE())"),
                      {p.IdNum, QLatin1String(credits[i % 6]), QStringLiteral("SS%1").arg(1 + i % 5), -(50 + i % 300)});
        c.Execute(QStringLiteral("INSERT INTO BILLING..tbParsCDFTransaction (HospNum, Amount) VALUES (?, 250000)"),
                  {p.HospNum});
        t.Commit();
    }
    return p;
}

void BM_FundBalanceOf20000Transactions(benchmark::State& state) {
    ui::SetPrompter(std::make_unique<bench::AnsweringPrompter>());
    // The bill's transactions are written on a copy of its own.
    bench::WritableCopy copy(QStringLiteral("fund"), {QStringLiteral("BILLING.db")});
    // The patient is read and the bill filled before the loop, so only the balance is timed.
    const Patient p = LongBill();
    for (auto _ : state) {
        const modCDF::CdfFigures f = modCDF::LoadCDFDetails(p.IdNum, p.HospNum);
        // A balance worked out without the fund row would be a shorter job, so such a run is
        // reported as an error.
        if (!f.HasFundRows) state.SkipWithError("the fund was not read");
        benchmark::DoNotOptimize(f.NetHospBill);
    }
}

// 200 intensive-care packages of ten items each.
void Packages() {
    db::Connection& c = modGlobals::Db();
    // The packages are added only when fewer than 200 of kind 4 exist, which is the kind written
    // below.
    if (c.Open(QStringLiteral("SELECT COUNT(*) AS N FROM BUILD_FILE..tbCoAdmPackage WHERE PackageKind = 4"))
            .Fields(QStringLiteral("N"))
            .Int() < 200) {
        // The item loop below runs to ten and indexes this table directly, so the two must change
        // together.
        const char* items[][3] = {{"CBC1", "LB", ""},     {"MED02", "PH", "MPHARM"}, {"CSR01", "CS", "CSR"},
                                  {"ABG1", "LB", ""},     {"MED03", "PH", "MPHARM"}, {"CSR03", "CS", "CSR"},
                                  {"ELEC", "LB", ""},     {"MED05", "PH", "MPHARM"}, {"CSR04", "CS", "CSR"},
                                  {"CXR1", "XR", ""}};
        db::Transaction t(c);
        for (int k = 0; k < 200; ++k) {
            // Padding to three digits gives BP000 to BP199, which sort as text in number order.
            const QString id = QStringLiteral("BP%1").arg(k, 3, 10, QLatin1Char('0'));
            c.Execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoAdmPackage (PackageID, Package, Gross, PackageKind) "
                                     "VALUES (?, ?, 10000, 4)"),
                      {id, QStringLiteral("Bench package %1").arg(k)});
            // The line numbers run from 1 to 10. LineNo is a reserved word in Transact-SQL, hence
            // the brackets around the column.
            for (int i = 0; i < 10; ++i)
                c.Execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoAdmPackageItem (PackageID, [LineNo], ItemID, "
                                         "RevenueID, Description, Quantity, Amount, LocationID) VALUES (?, ?, ?, ?, ?, "
                                         "2, 1000, ?)"),
                          {id, i + 1, QLatin1String(items[i][0]), QLatin1String(items[i][1]),
                           QStringLiteral("Item %1").arg(i), QLatin1String(items[i][2])});
        }
        t.Commit();
    }
}

void BM_PackageListOf200Packages(benchmark::State& state) {
    ui::SetPrompter(std::make_unique<bench::AnsweringPrompter>());
    // The packages are written on a copy of their own.
    bench::WritableCopy copy(QStringLiteral("packages"), {QStringLiteral("BUILD_FILE.db")});
    Packages();
    modGlobals::LoadHospitalSettings();
    // The window holds only a pointer to this grid, so it is declared outside the loop and
    // outlives every window opened there.
    ui::FlexGrid slip;
    slip.SetCols(19);
    for (auto _ : state) {
        frmListPackage d;
        d.SourceGrid = &slip;
        d.Form_Load();
        // Choosing the cell in code is not a mouse click, so the click handler is called by hand
        // to show the items of row 100, halfway down the list.
        d.mshflexPackage->setCurrentCell(100, 1);
        d.mshflexPackage_Click();
        if (d.mshflexPackage->Rows() < 201 || d.mshflexPackageItems->Rows() < 11)
            state.SkipWithError("the packages were not listed");
    }
}

} // namespace

QUELLMAR_BENCHMARK(BM_FundBalanceOf20000Transactions)->Unit(benchmark::kMillisecond);
QUELLMAR_BENCHMARK(BM_PackageListOf200Packages)->Unit(benchmark::kMillisecond);
