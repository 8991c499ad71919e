// The charge window on the hospital-scale database: opening it for a patient with 500 posted lines, and a nurse
// typing a service code or a drug code and Enter, looked up among 6,000 services or 20,000 items and priced.
#include "HospitalScale.h"
#include "billing/BillingWindows.h"
#include "billing/frmCharge.h"
#include "core/HospitalSettings.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Prompter.h"

#include <QLineEdit>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {


struct Patient {
    QString IdNum, HospNum, RoomID;
};

// An admitted patient of the unit with 500 posted charges.
Patient ChargedPatient() {
    static Patient p;
    if (!p.IdNum.isEmpty()) return p;
    bench::OpenHospital();
    db::Connection& c = modGlobals::Db();
    const db::Recordset rs = c.Open(QStringLiteral(
        "SELECT TOP 1 IDNum, HospNum, RoomID FROM PATIENT_DATA..tbPatient WHERE DcrDate IS NULL ORDER BY IDNum DESC"));
    p = {rs.Fields(QStringLiteral("IDNum")).Text(), rs.Fields(QStringLiteral("HospNum")).Text(),
         rs.Fields(QStringLiteral("RoomID")).Text()};
    if (c.Open(QStringLiteral("SELECT COUNT(*) AS N FROM STATION..tbNurseCharges WHERE IDNum = ?"), {p.IdNum})
            .Fields(QStringLiteral("N"))
            .Double() < 500) {
        db::Transaction t(c);
        for (int i = 0; i < 500; ++i)
            c.Execute(QStringLiteral("INSERT INTO STATION..tbNurseCharges (HospNum, IDNum, StationCode, RevenueID, "
                                     "ItemID, Description, Quantity, Amount, ChargeSlip, TransDate, UserID) VALUES "
                                     "(?, ?, 'ICU', 'LB', ?, ?, ?, ?, ?, GETDATE(), 'N1001')"),
                      {p.HospNum, p.IdNum, QStringLiteral("X%1").arg(i * 6 + 6, 5, 10, QLatin1Char('0')),
                       QStringLiteral("Exam %1").arg(i), i % 10 == 0 ? -1 : 1, 150 + i,
                       QStringLiteral("IC%1").arg(i / 5, 7, 10, QLatin1Char('0'))});
        t.Commit();
    }
    return p;
}

frmCharge* Open(const Patient& p) {
    QVariantMap inputs{{QStringLiteral("txtId"), p.IdNum},
                       {QStringLiteral("txtPno"), p.HospNum},
                       {QStringLiteral("txtRoom"), p.RoomID},
                       {QStringLiteral("lblDeptCode"), QStringLiteral("ICU")},
                       {QStringLiteral("Caption"), QStringLiteral("POST CHARGES")}};
    QVariantList departments;
    for (const char* d : {"LB", "PH", "CS", "OX", "MD"})
        departments.append(QVariant(QVariantList{QString::fromLatin1(d), QString::fromLatin1(d)}));
    inputs.insert(QStringLiteral("lvwDepartments"), departments);
    ui::OpenWindow(QStringLiteral("frmCharge"), inputs);
    return ui::Forms::Find<frmCharge>();
}

void Setup() {
    ui::SetPrompter(std::make_unique<bench::AnsweringPrompter>());
    bench::OpenHospital();
    modGlobals::LoadHospitalSettings();
    modGlobals::StationCode = QStringLiteral("ICU");
    if (!ui::IsWindowAvailable(QStringLiteral("frmCharge"))) billing::RegisterWindows();
}

void BM_OpenChargeWindowWith500PostedLines(benchmark::State& state) {
    Setup();
    const Patient p = ChargedPatient();
    for (auto _ : state) {
        frmCharge* w = Open(p);
        if (!w || w->mshflexList->Rows() < 501) state.SkipWithError("the posted list was not filled");
        state.PauseTiming();
        ui::Forms::DestroyAll();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenChargeWindowWith500PostedLines)->Unit(benchmark::kMillisecond);

// One code typed and Enter: lookup, checks and price; the row is emptied again between presses (not timed).
void CodeAndEnter(benchmark::State& state, const QString& dept, const QString& code) {
    Setup();
    frmCharge* w = Open(ChargedPatient());
    for (auto _ : state) {
        state.PauseTiming();
        for (int c = 1; c < frmCharge::colCount; ++c) w->mshflexEntry->SetTextMatrix(1, c, QString());
        w->mshflexEntry->SetRows(2);
        w->mshflexEntry->SetTextMatrix(1, frmCharge::colDept, dept);
        w->entry->MoveTo(1, frmCharge::colCode);
        w->txtEntry->setText(code);
        state.ResumeTiming();
        int key = Qt::Key_Return;
        w->entry->txtEntry_KeyDown(key, Qt::NoModifier);
    }
    if (w->mshflexEntry->TextMatrix(1, frmCharge::colUnitPrice).isEmpty()) state.SkipWithError("not priced");
    ui::Forms::DestroyAll();
}

void BM_ChargeServiceCodeAndEnter(benchmark::State& state) {
    CodeAndEnter(state, QStringLiteral("LB"), QStringLiteral("X03000"));
}
void BM_ChargeDrugCodeAndEnter(benchmark::State& state) {
    CodeAndEnter(state, QStringLiteral("PH"), QStringLiteral("ITM15000"));
}
BENCHMARK(BM_ChargeServiceCodeAndEnter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChargeDrugCodeAndEnter)->Unit(benchmark::kMillisecond);

} // namespace
