#include "billing/modCDF.h"
#include "billing/frmCdfViewing.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"
#include "platform/ui/Prompter.h"

#include <vector>
#include <array>
#include <cmath>
#include <functional>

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

// The table above as the row loop reads it: a revenue code (two characters) finds its rule by position, a further
// test's value among the few the rule lists.
struct CompiledRule {
    Test test;
    std::vector<std::pair<QString, int>> branches;
    int otherwise;
};

struct CompiledTable {
    std::vector<CompiledRule> rules;
    std::vector<int> byPair = std::vector<int>(128 * 128, -1); // index into rules by the code's two characters
};

const CompiledTable& Table() {
    static const CompiledTable table = [] {
        CompiledTable t;
        t.rules.reserve(std::size(kRules));
        for (const Rule& rule : kRules) {
            CompiledRule compiled{rule.test, {}, rule.otherwise};
            for (const Branch& b : rule.branches)
                for (const QStringView value : b.values.split(u',', Qt::SkipEmptyParts))
                    compiled.branches.emplace_back(value.toString(), b.group);
            t.rules.push_back(std::move(compiled));
            for (const QStringView code : rule.codes.split(u','))
                t.byPair[code.at(0).unicode() * 128 + code.at(1).unicode()] = static_cast<int>(t.rules.size()) - 1;
        }
        return t;
    }();
    return table;
}

const CompiledRule* RuleFor(const QString& code) {
    if (code.size() != 2 || code.at(0).unicode() >= 128 || code.at(1).unicode() >= 128) return nullptr;
    const int index = Table().byPair[code.at(0).unicode() * 128 + code.at(1).unicode()];
    return index < 0 ? nullptr : &Table().rules[static_cast<size_t>(index)];
}

int ByBranch(const CompiledRule& rule, const QString& value) {
    for (const auto& [listed, group] : rule.branches)
        if (listed == value) return group;
    return rule.otherwise;
}

int SponsorGroup(const QString& itemId) {
    static const CompiledRule* sponsors = RuleFor(QStringLiteral("SS"));
    return ByBranch(*sponsors, itemId);
}

int UnlistedCodeGroup(const QString& itemId, const QString& drCr, const QString& lgrp) {
    if (const int group = SponsorGroup(itemId)) return group;
    if (drCr == u"P") return 17;
    if (lgrp == u"D") return 23;
    return 16;
}

// The group of one row; the columns beyond the revenue code are read only when the code's rule asks for them.
template <class Column>
int GroupOf(const QString& revenueId, Column location, bool hemoRequest, Column item, Column drCr, Column lgrp) {
    const CompiledRule* found = RuleFor(revenueId);
    if (!found) return UnlistedCodeGroup(item(), drCr(), lgrp());
    const CompiledRule& rule = *found;
    switch (rule.test) {
    case Test::None:
        return rule.otherwise;
    case Test::Location:
        return ByBranch(rule, location());
    case Test::HemoThenLocation:
        return hemoRequest ? 7 : ByBranch(rule, location());
    case Test::Item:
        return ByBranch(rule, item());
    }
    return 0;
}

// A code billing already stores in upper case without blanks comes back as it is, without a copy.
QString Normalized(const QVariant& value) {
    if (value.isNull()) return {};
    const QString raw = value.toString();
    bool clean = raw.isEmpty() || (raw.front() != u' ' && raw.back() != u' ');
    for (qsizetype i = 0; clean && i < raw.size(); ++i)
        clean = !raw.at(i).isLower();
    return clean ? raw : NormalizeCode(raw);
}

// Why the figures could not be worked out, in words the nurse passes on to billing.
QString NotWorkedOut(const QString& why) {
    return QStringLiteral("The fund balance could not be worked out: ") + why + QStringLiteral(".");
}

// An amount the figures need; an empty one ends the work rather than counting as nothing.
template <class Why> double Amount(const QVariant& value, Why why) {
    if (value.isNull()) throw db::Error(NotWorkedOut(why()));
    return value.toDouble();
}

} // namespace fundgroups
using namespace fundgroups;

QString NormalizeCode(const QString& code) {
    return text::Trim(code.toUpper());
}

int BillGroup(const QString& revenueId, const QString& locationId, bool hemoRequest, const QString& itemId,
              const QString& drCr, const QString& lgrp) {
    const auto given = [](const QString& value) { return [&value] { return value; }; };
    return GroupOf(revenueId, std::function<QString()>(given(locationId)), hemoRequest,
                   std::function<QString()>(given(itemId)), std::function<QString()>(given(drCr)),
                   std::function<QString()>(given(lgrp)));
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
        const auto column = [&rs](int index) {
            return std::function<QString()>([&rs, index] { return index < 0 ? QString() : Normalized(rs.Fields(index).Value()); });
        };
        const auto locationOf = column(location), itemOf = column(item), drCrOf = column(drCr), lgrpOf = column(lgrp);
        for (; !rs.Eof(); rs.MoveNext()) {
            const QVariant hemoValue = hemo >= 0 ? rs.Fields(hemo).Value() : QVariant();
            const bool hemoRequest = !hemoValue.isNull() && hemoValue.toDouble() == 1;
            const int group = GroupOf(revenue >= 0 ? Normalized(rs.Fields(revenue).Value()) : QString(), locationOf,
                                      hemoRequest, itemOf, drCrOf, lgrpOf);
            if (group > 0)
                groups[static_cast<size_t>(group)] += Amount(rs.Fields(amount).Value(), [&] {
                    return QStringLiteral("a billing transaction of admission ") + idNum +
                           QStringLiteral(" has no amount");
                });
        }
    }
    // The billing system stores deductions with either sign: the bill is the charges less the size of their sum, so
    // a deduction reversed within the bill (one row of each sign) takes nothing off.
    double gross = 0, deductions = 0;
    for (int g = 1; g <= kGroups; ++g) {
        if (g <= kLastChargeGroup)
            gross += groups[static_cast<size_t>(g)];
        else
            deductions += groups[static_cast<size_t>(g)];
    }

    CdfFigures f;
    f.HospBill = gross - std::fabs(deductions);
    const db::Recordset fund = db.Open(QStringLiteral("SELECT COUNT(*) AS FundRows, SUM(Amount) AS Amount FROM "
                                                      "Billing..tbParsCDFTransaction WHERE hospnum = ?"),
                                       {hospNum});
    f.HasFundRows = fund.Fields(QStringLiteral("FundRows")).Int() > 0;
    if (f.HasFundRows)
        f.TotalCDF = Amount(fund.Fields(QStringLiteral("Amount")).Value(), [&] {
            return QStringLiteral("the fund of patient ") + hospNum + QStringLiteral(" has no amount");
        });
    const db::Recordset used = db.Open(QStringLiteral("Billing..sp_Pars_Get_UtilizedCDF ?"), {hospNum});
    if (used.Empty())
        throw db::Error(NotWorkedOut(QStringLiteral("billing gave no utilized amount for patient ") + hospNum));
    // The bill's own fund rows, with their sign; what other bills used pushes it further from zero.
    f.PaidCDF = groups[26];
    const QVariant utilized = used.Fields(QStringLiteral("Amount")).Value();
    if (!utilized.isNull() && utilized.toDouble() > 0)
        f.PaidCDF += f.PaidCDF >= 0 ? utilized.toDouble() : -utilized.toDouble();
    f.CDFBalance = f.TotalCDF - f.PaidCDF;
    // As billing works it out: the fund's total and its utilized part both come off the bill.
    f.NetHospBill = f.HospBill - f.TotalCDF - f.PaidCDF;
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
