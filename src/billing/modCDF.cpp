#include "billing/modCDF.h"
#include "billing/frmCdfViewing.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"
#include "platform/ui/Prompter.h"

#include <QHash>
#include <array>
#include <cmath>

namespace modCDF {

namespace fundgroups {

// What decides the group of a row beyond its revenue code.
enum class Test { None, Location, HemoThenLocation, Item };

struct Branch {
    QStringView values; // comma-separated, compared whole
    int group;
};

struct Rule {
    QStringView codes; // comma-separated revenue codes, compared whole
    Test test;
    std::array<Branch, 5> branches;
    int otherwise; // 0: the row is counted nowhere
};

// The billing department's grouping of its revenue codes: groups 1 to 17 are charges (rooms, drugs, supplies,
// the ancillary departments, professional fees), 18 to 26 deductions (discounts, insurance, payments, the fund).
// A code listed nowhere is grouped by the row's other columns (UnlistedCodeGroup).
constexpr Rule kRules[] = {
    {u"CP", Test::None, {}, 26},
    {u"X1,RA", Test::None, {}, 1},
    {u"X2,PH,PC", Test::Location, {{{u"114", 16}, {u"93,109,110", 8}, {u"113", 14}, {u"103", 4}}}, 2},
    // A supply for a hemodialysis request is a hemodialysis charge wherever it was issued.
    {u"X3,CS,CC,NS",
     Test::HemoThenLocation,
     {{{u"22", 16}, {u"100,36", 4}, {u"30,26,43", 8}, {u"41", 7}, {u"31", 14}}},
     3},
    {u"X4,OR,OS,RM", Test::None, {}, 4},
    {u"X5", Test::None, {}, 5},
    {u"X6", Test::None, {}, 6},
    {u"X7,DI,KS", Test::None, {}, 7},
    {u"X8,XR,US,CT", Test::None, {}, 8},
    {u"X9,NU", Test::None, {}, 9},
    {u"Y1,LB", Test::None, {}, 10},
    {u"Y2,PT", Test::None, {}, 11},
    {u"Y3,NE", Test::None, {}, 12},
    {u"Y4,EL,HS", Test::None, {}, 13},
    {u"Y5,PA", Test::None, {}, 14},
    {u"Y6,PN", Test::None, {}, 15},
    {u"SS", Test::Item, {{{u"SS1", 19}, {u"SS2", 18}, {u"SS3", 20}, {u"SS4", 21}}}, 0},
    {u"Z1", Test::None, {}, 19},
    {u"Z2", Test::None, {}, 18},
    {u"Z3", Test::None, {}, 20},
    {u"Z4", Test::None, {}, 21},
    {u"Z5,PY", Test::None, {}, 22},
    {u"Z6,CD", Test::None, {}, 23},
    {u"Z7,PP", Test::None, {}, 25},
    {u"Z8,QF", Test::None, {}, 24},
    {u"MD", Test::None, {}, 17},
};

constexpr int kGroups = 26;
constexpr int kLastChargeGroup = 17;

bool Listed(QStringView list, QStringView value) {
    for (const QStringView part : list.split(u','))
        if (part == value) return true;
    return false;
}

int ByBranch(const Rule& rule, QStringView value) {
    for (const Branch& b : rule.branches)
        if (!b.values.isEmpty() && Listed(b.values, value)) return b.group;
    return rule.otherwise;
}

const QHash<QString, const Rule*>& RulesByCode() {
    static const QHash<QString, const Rule*> byCode = [] {
        QHash<QString, const Rule*> map;
        for (const Rule& rule : kRules)
            for (const QStringView code : rule.codes.split(u','))
                map.insert(code.toString(), &rule);
        return map;
    }();
    return byCode;
}

int SponsorGroup(QStringView itemId) {
    static constexpr Rule sponsors{u"", Test::Item, {{{u"SS1", 19}, {u"SS2", 18}, {u"SS3", 20}, {u"SS4", 21}}}, 0};
    return ByBranch(sponsors, itemId);
}

int UnlistedCodeGroup(const QString& itemId, const QString& drCr, const QString& lgrp) {
    if (const int group = SponsorGroup(itemId)) return group;
    if (drCr == u"P") return 17;
    if (lgrp == u"D") return 23;
    return 16;
}

// Null reads as nothing: an empty text, an amount of 0.
QString CodeOf(const db::Recordset& rs, int column) {
    return column < 0 ? QString() : NormalizeCode(rs.Fields(column).Text());
}

} // namespace fundgroups
using namespace fundgroups;

QString NormalizeCode(const QString& code) {
    return text::Trim(code.toUpper());
}

int BillGroup(const QString& revenueId, const QString& locationId, bool hemoRequest, const QString& itemId,
              const QString& drCr, const QString& lgrp) {
    const auto found = RulesByCode().constFind(revenueId);
    if (found == RulesByCode().constEnd()) return UnlistedCodeGroup(itemId, drCr, lgrp);
    const Rule& rule = **found;
    switch (rule.test) {
    case Test::None:
        return rule.otherwise;
    case Test::Location:
        return ByBranch(rule, locationId);
    case Test::HemoThenLocation:
        return hemoRequest ? 7 : ByBranch(rule, locationId);
    case Test::Item:
        return ByBranch(rule, itemId);
    }
    return 0;
}

CdfFigures LoadCDFDetails(const QString& IdNum, const QString& HospNum) {
    db::Connection& db = modGlobals::Db();
    std::array<double, kGroups + 1> groups{};

    // An out-patient visit's number ends in an upper-case B; its transactions are read consolidated. The numbers
    // go without their trailing blanks, which the hospital's server ignores when it compares them anyway.
    const QString idNum = text::Trim(IdNum), hospNum = text::Trim(HospNum);
    const bool outPatient = idNum.endsWith(u'B');
    db::Recordset rs =
        outPatient
            ? db.Open(QStringLiteral("billing..sp_billing_search_for_patient_transactions_Prandel_Consolidated ?, ?"),
                      {QString(), idNum})
            : db.Open(QStringLiteral("billing..sp_billing_search_for_patient_transactions_Prandel ?, ?"),
                      {idNum, QString()});
    if (!rs.Empty()) {
        const int revenue = rs.IndexOf(QStringLiteral("RevenueID")), amount = rs.IndexOf(QStringLiteral("Amount")),
                  item = rs.IndexOf(QStringLiteral("ItemID")), hemo = rs.IndexOf(QStringLiteral("hemorequest")),
                  location = rs.IndexOf(QStringLiteral("LocationID")), drCr = rs.IndexOf(QStringLiteral("DrCr")),
                  lgrp = rs.IndexOf(QStringLiteral("LGRP"));
        for (; !rs.Eof(); rs.MoveNext()) {
            const bool hemoRequest = hemo >= 0 && !rs.Fields(hemo).IsNull() && rs.Fields(hemo).Double() == 1;
            const int group = BillGroup(CodeOf(rs, revenue), CodeOf(rs, location), hemoRequest, CodeOf(rs, item),
                                        CodeOf(rs, drCr), CodeOf(rs, lgrp));
            if (group > 0) groups[static_cast<size_t>(group)] += rs.Fields(amount).Double();
        }
    }
    // Deductions and the fund's use are stored with either sign by the billing system; each counts by its size.
    double gross = 0, deductions = 0;
    for (int g = 1; g <= kGroups; ++g) {
        if (g <= kLastChargeGroup)
            gross += groups[static_cast<size_t>(g)];
        else
            deductions += std::fabs(groups[static_cast<size_t>(g)]);
    }

    CdfFigures f;
    f.HospBill = gross - deductions;
    const db::Recordset fund =
        db.Open(QStringLiteral("SELECT COUNT(*) AS FundRows, ISNULL(SUM(Amount), 0) AS Amount FROM "
                               "Billing..tbParsCDFTransaction WHERE hospnum = ?"),
                {hospNum});
    f.HasFundRows = fund.Fields(QStringLiteral("FundRows")).Int() > 0;
    f.TotalCDF = fund.Fields(QStringLiteral("Amount")).Double();
    const db::Recordset used = db.Open(QStringLiteral("Billing..sp_Pars_Get_UtilizedCDF ?"), {hospNum});
    const double utilized = used.Empty() ? 0 : used.Fields(QStringLiteral("Amount")).Double();
    f.PaidCDF = std::fabs(groups[26]) + (utilized > 0 ? utilized : 0);
    f.CDFBalance = f.TotalCDF - f.PaidCDF;
    // What remains of the fund pays part of the bill. (Taking the utilized part off again, as well as the total,
    // would count it twice: it is already inside the total.)
    f.NetHospBill = f.HospBill - f.CDFBalance;
    return f;
}

QVariantMap CdfFigures::ToInputs() const {
    return {{QStringLiteral("HospBill"), HospBill},     {QStringLiteral("TotalCDF"), TotalCDF},
            {QStringLiteral("PaidCDF"), PaidCDF},       {QStringLiteral("CDFBalance"), CDFBalance},
            {QStringLiteral("NetHospBill"), NetHospBill}, {QStringLiteral("HasFundRows"), HasFundRows}};
}

CdfFigures CdfFigures::FromInputs(const QVariantMap& inputs) {
    CdfFigures f;
    f.HospBill = inputs.value(QStringLiteral("HospBill")).toDouble();
    f.TotalCDF = inputs.value(QStringLiteral("TotalCDF")).toDouble();
    f.PaidCDF = inputs.value(QStringLiteral("PaidCDF")).toDouble();
    f.CDFBalance = inputs.value(QStringLiteral("CDFBalance")).toDouble();
    f.NetHospBill = inputs.value(QStringLiteral("NetHospBill")).toDouble();
    f.HasFundRows = inputs.value(QStringLiteral("HasFundRows")).toBool();
    return f;
}

void ShowFundBalance(const CdfFigures& figures) {
    frmCdfViewing view;
    view.HospBill(figures.HospBill);
    view.TotalCDF(figures.TotalCDF);
    view.PaidCDF(figures.PaidCDF);
    view.CDFBalance(figures.CDFBalance);
    view.NetHospBill(figures.NetHospBill);
    view.Form_Load();
    ui::ShowModal(view);
}

} // namespace modCDF
