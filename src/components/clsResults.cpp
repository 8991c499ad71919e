/*
 * Answers the nurse activity service's questions about a patient's radiology, laboratory and
 * medicine results and earlier stays. Each service method first checks the caller's connection
 * string through NurseActivityConnection, then runs one statement chosen by the trimmed kind or by
 * the admission date. The rows are copied into a new recordset under the headings the lists show,
 * with dates already turned into text. Nothing is kept between calls, and an unknown connection,
 * kind or date raises db::Error instead of giving an empty list.
 */
#include "components/FamilyComponents.h"
#include "platform/db/Connection.h"
#include "platform/text/Rtf.h"
#include "platform/text/Text.h"
#include "platform/text/ZoneFree.h"

namespace components {

namespace {

// The sections of radiology by the results service's kind; the confinement results number CT-scan "4".
struct RadiologySection {
    // Compared exactly, so callers trim the kind they were given before looking it up.
    const char* kind;
    // Put into the statement's text, because a table name cannot be bound as a parameter; it must
    // stay a literal from these tables and not come from a caller.
    const char* table;
};
// Kind "4" has no entry because GetResults answers it from the laboratory.
constexpr RadiologySection kResultSections[] = {
    {"1", "RADIOLOGY..tbXRResult"}, {"2", "RADIOLOGY..tbUlResult"}, {"3", "RADIOLOGY..tbCTResult"}};
// Numbered one higher than the table above, since GetConfinementResults takes "1" for medicines:
// "2" means tbXRResult here but tbUlResult there. Using the wrong table would read another section
// without any error.
constexpr RadiologySection kConfinementSections[] = {
    {"2", "RADIOLOGY..tbXRResult"}, {"3", "RADIOLOGY..tbUlResult"}, {"4", "RADIOLOGY..tbCTResult"}};

// Gives null for a kind the table does not hold, which callers must test before building a
// statement. The parameter's type fixes the length at three, so adding a section means changing it
// too.
const char* TableOf(const RadiologySection (&sections)[3], const QString& kind) {
    for (const RadiologySection& s : sections)
        if (kind == QLatin1String(s.kind)) return s.table;
    return nullptr;
}

// A null date becomes empty text, so the date columns of the finished lists hold strings and not
// date values.
QString ResultDateText(const db::Field& f) { return f.IsNull() ? QString() : text::FormatDateTime(f.DateTime()); }

// Never returns; the return type only lets callers end with "return UnknownKind(kind)". They pass
// the kind as received, so the message shows any stray spaces.
db::Recordset UnknownKind(const QString& kind) {
    throw db::Error(QStringLiteral("The nurse activity service knows no kind \"%1\".").arg(kind));
}

// Lists a section's results for one admission, newest transaction first. Requests without a result
// date are left out, while the left join keeps a result whose radiologist is not on file, with the
// name columns null. The interpretation is passed on as stored; only GetConfinementResults turns
// it into plain text.
db::Recordset RadiologyResults(db::Connection& run, const char* table, const QString& IdNum) {
    const db::Recordset rs = run.Open(
        QStringLiteral("SELECT r.RequestNum, r.ExamName, r.TransDate, r.ResultDate, d.Lastname, d.Firstname, "
                       "d.Middlename, r.Interpretation FROM %1 r "
                       "LEFT JOIN RADIOLOGY..tbRadiologist d ON d.RadCode = r.RadCode "
                       "WHERE r.IDNum = ? AND r.ResultDate IS NOT NULL ORDER BY r.TransDate DESC, r.RequestNum DESC")
            .arg(QLatin1String(table)),
        {text::Trim(IdNum)});
    // The headings follow the order of the values pushed below, which is also the order of the
    // SELECT; change all three together.
    static const QStringList fields = {QStringLiteral("TRANS. NO"),    QStringLiteral("EXAM. NAME"),
                                       QStringLiteral("TRANS. DATE"),  QStringLiteral("RESULT DATE"),
                                       QStringLiteral("DR. LASTNAME"), QStringLiteral("DR. FIRSTNAME"),
                                       QStringLiteral("Dr. MiddleName"), QStringLiteral("Interpretation")};
    std::vector<std::vector<QVariant>> rows;
    rows.reserve(static_cast<size_t>(rs.RecordCount()));
    // The loop moves the cursor of a copy, because the answer itself is const.
    for (db::Recordset r = rs; !r.Eof(); r.MoveNext())
        rows.push_back({r.Fields(0).Value(), r.Fields(1).Value(), ResultDateText(r.Fields(2)), ResultDateText(r.Fields(3)),
                        r.Fields(4).Value(), r.Fields(5).Value(), r.Fields(6).Value(), r.Fields(7).Value()});
    return db::Recordset(fields, std::move(rows));
}

// The laboratory's sections by the names the chart colours them with.
const char* const kLaboratoryResults =
    "SELECT r.RequestNum, MAX(r.ResultDate) AS Resultdate, ISNULL(MAX(l.ItemID), '') AS LabExamID, "
    "MAX(r.ExamName) AS LabExam, "
    "CASE MAX(r.SectionID) WHEN 'CH' THEN 'CLINICAL CHEMISTRY' WHEN 'HE' THEN 'HEMATOLOGY' "
    "WHEN 'IS' THEN 'SEROLOGY' WHEN 'MB' THEN 'MICBIOLOGY' WHEN 'MS' THEN 'CLINICAL MICROSCOPY' "
    "WHEN 'HP' THEN 'HISTOPATHOLOGY' WHEN 'BB' THEN 'BLOOD BANK' WHEN 'VI' THEN 'VIROLOGY' "
    "ELSE ISNULL(MAX(r.SectionID), '') END AS SectionName, "
    "ISNULL(MAX(l.ReferenceNum), '') AS Reference "
    "FROM LABORATORY..tbLabResults r "
    "LEFT JOIN STATION..tbNurseLogBook l ON l.RequestNum = r.RequestNum "
    "WHERE r.IDNum = ? GROUP BY r.RequestNum ORDER BY MAX(r.ResultDate) DESC, r.RequestNum DESC";

// Gives one row per request, because the statement groups by RequestNum: a request with several
// result lines shows its latest date and the highest exam name in sort order. Results without a
// date are not filtered out here, and show an empty one.
db::Recordset LaboratoryResults(db::Connection& run, const QString& IdNum) {
    const db::Recordset rs = run.Open(QLatin1String(kLaboratoryResults), {text::Trim(IdNum)});
    static const QStringList fields = {QStringLiteral("RequestNum"), QStringLiteral("Resultdate"),
                                       QStringLiteral("LabExamID"),  QStringLiteral("LabExam"),
                                       QStringLiteral("SectionName"), QStringLiteral("Reference")};
    std::vector<std::vector<QVariant>> rows;
    for (db::Recordset r = rs; !r.Eof(); r.MoveNext())
        rows.push_back({r.Fields(0).Value(), ResultDateText(r.Fields(1)), r.Fields(2).Value(), r.Fields(3).Value(),
                        r.Fields(4).Value(), r.Fields(5).Value()});
    return db::Recordset(fields, std::move(rows));
}

} // namespace

// Opens nothing: it hands back the program's running connection once the caller's string proves
// equal to that connection's own, letter for letter. An empty string is refused even if the
// running connection's string were empty too.
db::Connection& NurseActivityConnection(const QString& connectionString) {
    db::Connection& run = db::RunConnection();
    if (connectionString.isEmpty() || connectionString != run.ConnectionString())
        throw db::Error(QStringLiteral("The nurse activity service was given a connection it does not know."));
    return run;
}

db::Recordset clsResults::GetResults(const QString& connectionString, const QString& IdNum, const QString& kind) {
    db::Connection& run = NurseActivityConnection(connectionString);
    const QString k = text::Trim(kind);
    // A null table falls through to the laboratory test and then to the error, so " 2 " reads
    // tbUlResult, "4" the laboratory, and "5" throws.
    if (const char* table = TableOf(kResultSections, k)) return RadiologyResults(run, table, IdNum);
    if (k == QLatin1String("4")) return LaboratoryResults(run, IdNum);
    return UnknownKind(kind);
}

// Lists a patient's stays up to the given admission date, newest first, merging in-patient and
// out-patient records; the latter have 'ER/OPD' for a room. The comparison includes the date
// itself, so a stay starting at exactly that moment is listed. Number and date are bound twice,
// once for each half of the union.
db::Recordset clsConfinement::GetConfinementPeriod(const QString& connectionString, const QString& HospNum,
                                                   const QVariant& AdmissionDate) {
    db::Connection& run = NurseActivityConnection(connectionString);
    // A real date-time is used after ZoneFree; a value of another type is read from its text.
    const std::optional<QDateTime> upTo = AdmissionDate.typeId() == QMetaType::QDateTime
                                              ? std::optional<QDateTime>(text::ZoneFree(AdmissionDate.toDateTime()))
                                              : text::ParseDateTime(AdmissionDate.toString());
    // Must come before the statement, which dereferences upTo. Both tests are needed, since a
    // QDateTime can be present and still invalid.
    if (!upTo || !upTo->isValid())
        throw db::Error(QStringLiteral("The admission date \"%1\" is no date.").arg(AdmissionDate.toString()));
    // Stays that began after the current admission's start are not part of its history.
    const db::Recordset rs = run.Open(
        QStringLiteral("SELECT IDNum, AdmDate, DcrDate, RoomID FROM PATIENT_DATA..tbPatient "
                       "WHERE HospNum = ? AND AdmDate <= ? "
                       "UNION ALL SELECT IDNum, AdmDate, DcrDate, 'ER/OPD' FROM PATIENT_DATA..tbOutPatient "
                       "WHERE HospNum = ? AND AdmDate <= ? ORDER BY 2 DESC, 1 DESC"),
        {text::Trim(HospNum), *upTo, text::Trim(HospNum), *upTo});
    static const QStringList fields = {QStringLiteral("Admision No."), QStringLiteral("Admision Date/Time"),
                                       QStringLiteral("Discharged Date/Time"), QStringLiteral("Room")};
    std::vector<std::vector<QVariant>> rows;
    // A stay with no discharge date gets an empty text in that column.
    for (db::Recordset r = rs; !r.Eof(); r.MoveNext())
        rows.push_back({r.Fields(0).Value(), ResultDateText(r.Fields(1)), ResultDateText(r.Fields(2)), r.Fields(3).Value()});
    return db::Recordset(fields, std::move(rows));
}

// The shape of the answer depends on the kind: "1" gives four medicine columns, the radiology
// kinds three. Radiology rows run oldest first here, the reverse of GetResults.
db::Recordset clsConfinementResults::GetConfinementResults(const QString& connectionString, const QString& IdNum,
                                                           const QString& kind) {
    db::Connection& run = NurseActivityConnection(connectionString);
    const QString k = text::Trim(kind);
    std::vector<std::vector<QVariant>> rows;
    // Lines are summed per slip and item: 10 and -4 under one RefNum list as 6, while 10 and -10
    // come to 0 and are dropped by HAVING. A location with no InventoryType still counts, because
    // ISNULL makes it differ from 'C'.
    if (k == QLatin1String("1")) {
        // The medicines the pharmacy issued to the stay (its stock-card lines, less what came back on each slip), by
        // the day they were issued: the same medicines the administration record lists.
        const db::Recordset rs = run.Open(
            QStringLiteral("SELECT MIN(s.TransDate) AS TransDate, ISNULL(i.Description, s.ItemID) AS DrugName, "
                           "ISNULL(MAX(d.Dosage), '') AS Dosage, SUM(s.Quantity) AS Quantity "
                           "FROM INVENTORY..tbInvStockCard s JOIN INVENTORY..tbInvLocation n ON n.LocationID = "
                           "s.LocationID LEFT JOIN INVENTORY..tbInvMaster i ON i.ItemID = s.ItemID "
                           "LEFT JOIN BUILD_FILE..tbCoDosage d ON d.DosageID = s.DosageID "
                           "WHERE s.IdNum = ? AND ISNULL(n.InventoryType, '') <> 'C' "
                           "GROUP BY s.RefNum, s.ItemID, i.Description HAVING SUM(s.Quantity) > 0 ORDER BY 1, 2"),
            {text::Trim(IdNum)});
        // Shows the day alone; the statement still sorts by the full time of the slip's earliest
        // line.
        for (db::Recordset r = rs; !r.Eof(); r.MoveNext())
            rows.push_back({r.Fields(0).IsNull() ? QVariant() : QVariant(text::FormatDate(r.Fields(0).DateTime())),
                            r.Fields(1).Value(), r.Fields(2).Value(), r.Fields(3).Value()});
        return db::Recordset({QStringLiteral("TransDate"), QStringLiteral("Drug Name"), QStringLiteral("Dosage"),
                              QStringLiteral("Quantity")},
                             std::move(rows));
    }
    const char* table = TableOf(kConfinementSections, k);
    // Has to precede the statement, as a null table would leave it without a table name.
    if (!table) return UnknownKind(kind);
    const db::Recordset rs = run.Open(QStringLiteral("SELECT ExamName, ResultDate, Interpretation FROM %1 "
                                                     "WHERE IDNum = ? AND ResultDate IS NOT NULL "
                                                     "ORDER BY TransDate, RequestNum")
                                          .arg(QLatin1String(table)),
                                      {text::Trim(IdNum)});
    // The interpretation is converted from RTF, so the list receives readable text without
    // formatting codes.
    for (db::Recordset r = rs; !r.Eof(); r.MoveNext())
        rows.push_back({r.Fields(0).Value(), ResultDateText(r.Fields(1)),
                        text::RtfToPlainText(r.Fields(2).Text())});
    return db::Recordset({QStringLiteral("Examination"), QStringLiteral("Exam. Date"), QStringLiteral("Interpretation")},
                         std::move(rows));
}

} // namespace components
