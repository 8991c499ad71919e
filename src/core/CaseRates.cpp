/*
 * Answers the discharge order's case-rate questions straight from the insurer, diagnosis and
 * station tables, one query or two per question. Codes lead to a package ID, and the package ID
 * leads to the name, the second-rate permission and the amounts. The two share functions read the
 * same package row through one helper and differ in the percentage column and in the ordinary
 * formula. The last function fills a grid for choosing a description, from the insurer's table
 * first and from the description text otherwise.
 */
#include "core/CaseRates.h"
#include "core/Lookup.h"
#include "core/modGlobals.h"
#include "platform/text/Text.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Units.h"

namespace modGlobals {

using lookup::FirstText;
using lookup::HasRow;

namespace {

QString PlainNumber(double value) {
    return QString::number(value, 'g', 15);
}

struct PackageShares {
    double amount = 0;
    double fee = 0;
    double percentage = 100;
    double caseRatePercentage = 100;
};

// isnull(Amount,0), isnull(PF,0), isnull(<share>Percentage,100), isnull(caseratepercentage,100)
std::optional<PackageShares> ReadShares(const QString& PackageID, const QString& percentageColumn) {
    // A column name cannot be a bound parameter, so it is put into the text of the query; both
    // callers pass a fixed name. The package ID is bound.
    const db::Recordset rs = Db().Open(
        QStringLiteral(
            "select isnull(Amount,0) as Amount, isnull(PF,0) as PF, isnull(%1,100) as SharePercentage, "
            "isnull(caseratepercentage,100) as CaseRatePercentage from Medicare..tbmedpackage where packageid = ?")
            .arg(percentageColumn),
        {PackageID});
    // No row means an unknown package, which must stay distinct from a package whose amounts are
    // null and so read as 0.
    if (rs.Eof()) return std::nullopt;
    PackageShares s;
    s.amount = rs.Fields(QStringLiteral("Amount")).Double();
    s.fee = rs.Fields(QStringLiteral("PF")).Double();
    s.percentage = rs.Fields(QStringLiteral("SharePercentage")).Double();
    s.caseRatePercentage = rs.Fields(QStringLiteral("CaseRatePercentage")).Double();
    return s;
}

// A second case rate of a package whose case-rate percentage is 50 pays each side its own percentage.
bool SplitsByPercentage(const PackageShares& s, qint16 CaseRateNumber) {
    return CaseRateNumber == 2 && s.caseRatePercentage == 50;
}

} // namespace

QString GetPackageIDByRVS(const QString& RVSCode) {
    return FirstText(QStringLiteral("select PackageID from Medicare..tbMed_Procedures where rvscode = ?"), {RVSCode},
                     QStringLiteral("PackageID"));
}

// Works in two steps, from procedure code to package ID and from there to the package's name, so
// it follows any change in how GetPackageIDByRVS finds the package.
QString GetCaseRatePackageByRVS(const QString& RVSCode) {
    const QString packageId = GetPackageIDByRVS(RVSCode);
    return FirstText(QStringLiteral("select Package from Medicare..tbmedpackage where packageid = ?"), {packageId},
                     QStringLiteral("Package"));
}

QString GetPackageIDByICD(const QString& ICDCode) {
    return FirstText(QStringLiteral("select PackageId from Medicare..tbMed_MedicalCaseRates where ICDCode = ?"),
                     {ICDCode}, QStringLiteral("PackageID"));
}

QString GetPackageName(const QString& PackageID) {
    return FirstText(QStringLiteral("select Package from Medicare..tbmedpackage where packageID = ?"), {PackageID},
                     QStringLiteral("Package"));
}

QString GetRVSUnit(const QString& RVSCode) {
    return FirstText(QStringLiteral("select Unit from medicare..tbmedrvs where node_key = ?"), {RVSCode},
                     QStringLiteral("Unit"));
}

QString GetRVSDescription(const QString& RVSCode) {
    return FirstText(QStringLiteral("select Description from medicare..tbmed_procedures where rvscode = ?"), {RVSCode},
                     QStringLiteral("Description"));
}

// Reads the case-rate table's own wording; GetICDDescription reads the general diagnosis table,
// and the two may differ for the same code.
QString GetCaseRateICDDescription(const QString& ICDCode) {
    return FirstText(QStringLiteral("select Description from Medicare..tbMed_MedicalCaseRates where ICDCode = ?"),
                     {ICDCode}, QStringLiteral("Description"));
}

QString GetICDDescription(const QString& ICDCode) {
    return FirstText(QStringLiteral("select Description from build_file..tbicddiagmain where code = ?"), {ICDCode},
                     QStringLiteral("Description"));
}

QString GetPatientICDDescription(const QString& ICDCode, const QString& IdNum) {
    // The bound values follow the question marks, patient first and code second, which is the
    // reverse of the argument order.
    return FirstText(QStringLiteral("select ICDDescription from sTATION..tbPxICDRVS where IDNUM = ? AND ICD = ?"),
                     {IdNum, ICDCode}, QStringLiteral("ICDDescription"));
}

QString GetPatientRVSDescription(const QString& RVSCode, const QString& IdNum) {
    return FirstText(QStringLiteral("select RVSDescription from sTATION..tbPxICDRVS where IDNUM = ? AND RVS = ?"),
                     {IdNum, RVSCode}, QStringLiteral("RVSDescription"));
}

bool HasMedicareActual(const QString& IdNum) {
    return HasRow(QStringLiteral("SELECT 1 FROM MEDICARE..TBMEDACTUAL WHERE IDNUM = ?"), {IdNum});
}

bool IsSecondCaseRateAllowed(const QString& PackageID) {
    // A null isAllowSecondCR fails the comparison with 1, so such a package counts as not allowed,
    // as does an unknown one.
    return HasRow(
        QStringLiteral("SELECT 1 FROM Medicare..tbMedPackage MP WHERE PACKAGEID = ? AND MP.isAllowSecondCR = 1"),
        {PackageID});
}

bool IsCaseRateICDValid(const QString& ICDCode) {
    // The diagnosis table is enough by itself; the status is tested only for a code found solely
    // among the case rates.
    if (HasRow(QStringLiteral("SELECT 1 FROM Build_File..tbICDDiagMain WHERE Code = ?"), {ICDCode})) return true;
    return HasRow(QStringLiteral("SELECT 1 FROM Medicare..tbMed_MedicalCaseRates WHERE ICDcode = ? and Status = '1'"),
                  {ICDCode});
}

QString GetCaseRateHCIAmount(const QString& PackageID, qint16 CaseRateNumber) {
    const auto s = ReadShares(PackageID, QStringLiteral("HCIPercentage"));
    if (!s) return {};
    if (SplitsByPercentage(*s, CaseRateNumber)) return PlainNumber(s->amount * s->percentage / 100);
    // Ordinarily the hospital gets what the professional fee leaves: amount 10000 and fee 3000
    // give "7000". For a split second rate with a hospital percentage of 35, the line above gives
    // "3500" and the fee plays no part.
    return PlainNumber(s->amount - s->fee);
}

QString GetCaseRatePFAmount(const QString& PackageID, qint16 CaseRateNumber) {
    const auto s = ReadShares(PackageID, QStringLiteral("PFPercentage"));
    if (!s) return {};
    if (SplitsByPercentage(*s, CaseRateNumber)) return PlainNumber(s->amount * s->percentage / 100);
    // The ordinary share is the stored fee, so together with the hospital's share it makes up the
    // whole amount. In the split case the two percentages are applied separately, and a null one
    // counts as 100.
    return PlainNumber(s->fee);
}

bool GetPHICSubDescriptions(ui::FlexGrid& flxDiagnoses, const QString& DescriptionText, const QString& Code,
                            qint16 Mode) {
    ui::FlexGrid& grid = flxDiagnoses;
    grid.clear();
    grid.SetFixedCols(0);
    grid.SetCols(1);
    // Row 0 is the heading and row 1 an empty data row, which is what the chooser shows when
    // nothing is found below.
    grid.SetRows(2);
    grid.SetColWidth(0, ui::PixelsToTwips(grid.width()));
    grid.SetTextMatrix(0, 0, QStringLiteral("Description"));
    grid.SetTextMatrix(1, 0, QString());

    db::Recordset rs = Db().Open(
        QStringLiteral("SELECT SubDesc as Description FROM STATION..TBPHICSUBDESC WHERE CODE = ? ORDER BY [Order]"),
        {text::Trim(Code)});
    if (!rs.Eof()) {
        // One row for each record plus the heading, sized before the loop writes, so the empty
        // first row is overwritten too. Even a single sub-description returns true.
        grid.SetRows(1 + static_cast<int>(rs.RecordCount()));
        for (int row = 1; !rs.Eof(); rs.MoveNext())
            grid.SetTextMatrix(row++, 0, rs.Fields(QStringLiteral("Description")).Text());
        return true;
    }

    // An empty description has no part at all.
    const QStringList parts = DescriptionText.isEmpty() ? QStringList() : DescriptionText.split(u';');
    // Empty parts count: "fever;" splits into two, the second blank, and so is a choice.
    const bool offersChoice = parts.size() >= 2;
    // Mode 34 leaves a lone description out of the grid; in other modes it is listed but the
    // result is still false.
    if (!offersChoice && Mode == 34) return false;
    // Parts are added below the empty row: "A; B" takes the grid from two rows to four, and to
    // three once that row is removed.
    for (const QString& part : parts) {
        const int row = grid.Rows();
        grid.SetRows(row + 1);
        grid.SetTextMatrix(row, 0, text::Trim(part));
    }
    // The empty first data row goes once parts stand below it; with no part the grid keeps it.
    if (grid.Rows() > 2) grid.removeRow(1);
    return offersChoice;
}

} // namespace modGlobals
