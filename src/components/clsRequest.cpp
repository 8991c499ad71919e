#include "components/FamilyComponents.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"

namespace components {

namespace {

// One statement for all the admission's requests of a kind: the communication file carries the status and who
// did what, the log book the quantity, description and remarks the nurse sent, the catalogues the names of
// exams sent without a description, the staff file the people's names, the release the result.
const char* const kRequests =
    "SELECT c.RequestNum, c.RecordStatus, c.ItemID, c.RevenueID, c.RequestDate, c.RequestBy, c.RevokeBy, "
    "c.RevokeDate, c.RevokeRemarks, c.ProcessBy, c.ProcessDate, l.Quantity, l.Description, l.Remarks, "
    "COALESCE(lab.LabExamName, xr.XrayExamName, us.UltraExamName, de.ExamName, inv.Description) AS CatalogueName, "
    "rq.LastName AS RequestLast, rq.FirstName AS RequestFirst, pr.LastName AS ProcessLast, "
    "pr.FirstName AS ProcessFirst, rr.ReleaseDate, rr.ReleasedBy "
    "FROM STATION..tbNurseCommunicationFile c "
    "LEFT JOIN STATION..tbNurseLogBook l ON l.RequestNum = c.RequestNum "
    "LEFT JOIN BUILD_FILE..tbCoLabExam lab ON c.RevenueID = 'LB' AND lab.LabExamID = c.ItemID "
    "LEFT JOIN BUILD_FILE..tbCoXrayExam xr ON c.RevenueID = 'XR' AND xr.XrayExamID = c.ItemID "
    "LEFT JOIN BUILD_FILE..tbCoUltraExam us ON c.RevenueID = 'US' AND us.UltraExamID = c.ItemID "
    "LEFT JOIN BUILD_FILE..tbCoDepartmentExam de ON de.DepartmentID = c.RevenueID AND de.ExamID = c.ItemID "
    "LEFT JOIN INVENTORY..tbInvMaster inv ON c.RevenueID IN ('PH', 'CS') AND inv.ItemID = c.ItemID "
    "LEFT JOIN PASSWORD..tbPasswordMain rq ON rq.EmployeeID = c.RequestBy "
    "LEFT JOIN PASSWORD..tbPasswordMain pr "
    "ON pr.EmployeeID = CASE WHEN c.RecordStatus = 'R' THEN c.RevokeBy ELSE c.ProcessBy END "
    "LEFT JOIN STATION..tbNurseResultRelease rr ON rr.RequestNum = c.RequestNum "
    "WHERE c.IDNum = ? "
    "AND CASE COALESCE(c.RecordStatus, '') WHEN 'R' THEN '1' WHEN 'X' THEN '3' ELSE '2' END = ? "
    "ORDER BY c.RequestDate DESC, c.RequestNum DESC";

// A stored time is read by position, without a local date-time made of it: a long stay lists hundreds.
QString DateText(const db::Recordset& rs, const std::vector<QVariant>& row, int column) {
    const QVariant& v = row[static_cast<size_t>(column)];
    if (v.isNull()) return QString();
    QDate day;
    QTime time;
    if (v.typeId() == QMetaType::QString && text::ReadStoredDateTime(v.toString().trimmed(), &day, &time))
        return text::FormatDateTime(day, time);
    return text::FormatDateTime(rs.Fields(column).DateTime());
}

QString FirstFilled(std::initializer_list<QString> texts) {
    for (const QString& t : texts)
        if (!text::Trim(t).isEmpty()) return t;
    return QString();
}

// The answer's columns, found once: a long stay has hundreds of requests, each read by index.
struct RequestColumns {
    explicit RequestColumns(const db::Recordset& rs) {
        for (auto [column, name] : {std::pair{&recordStatus, "RecordStatus"}, {&revokeDate, "RevokeDate"},
                                    {&processDate, "ProcessDate"}, {&revokeBy, "RevokeBy"}, {&processBy, "ProcessBy"},
                                    {&processLast, "ProcessLast"}, {&processFirst, "ProcessFirst"},
                                    {&revokeRemarks, "RevokeRemarks"}, {&remarks, "Remarks"},
                                    {&description, "Description"}, {&catalogueName, "CatalogueName"},
                                    {&itemId, "ItemID"}, {&quantity, "Quantity"}, {&revenueId, "RevenueID"},
                                    {&requestDate, "RequestDate"}, {&requestBy, "RequestBy"},
                                    {&requestLast, "RequestLast"}, {&requestFirst, "RequestFirst"},
                                    {&releaseDate, "ReleaseDate"}, {&releasedBy, "ReleasedBy"},
                                    {&requestNum, "RequestNum"}}) {
            *column = rs.IndexOf(QLatin1String(name));
            if (*column < 0) rs.Fields(QLatin1String(name)); // the missing field's own error
        }
    }
    int recordStatus, revokeDate, processDate, revokeBy, processBy, processLast, processFirst, revokeRemarks, remarks,
        description, catalogueName, itemId, quantity, revenueId, requestDate, requestBy, requestLast, requestFirst,
        releaseDate, releasedBy, requestNum;
};

// "Lastname, Firstname" from the staff file; the ID itself for someone it does not know (another department's).
QString PersonText(const std::vector<QVariant>& row, int id, int last, int first) {
    const QString lastName = text::Trim(db::TextOf(row[static_cast<size_t>(last)]));
    if (lastName.isEmpty()) return db::TextOf(row[static_cast<size_t>(id)]);
    return lastName + QStringLiteral(", ") + text::Trim(db::TextOf(row[static_cast<size_t>(first)]));
}

// The admission's vital signs, newest first: the readings as typed, who signed them and the protocol.
const char* const kVitalSigns =
    "SELECT v.TRANSDATE, v.BP, v.TEMPERATURE, v.RESPRATE, v.PULSERATE, v.O2Sat, v.NInitial, v.ProcItemID, "
    "v.Protocol, v.Remarks, v.Status, v.ScheduleTime, v.TRANSNUM, p.LastName AS EncoderLast, "
    "p.FirstName AS EncoderFirst "
    "FROM STATION..tbNurseVitalSigns v LEFT JOIN PASSWORD..tbPasswordMain p ON p.EmployeeID = v.NInitial "
    "WHERE v.IDNUM = ? ORDER BY v.TRANSDATE DESC, v.TRANSNUM DESC";

// "yyyy-MM-dd HH:mm:ss[.zzz]" as the database keeps a time, shown "mm/dd/yyyy hh:mm:ss AM/PM" without a calendar
// round trip: a long stay lists thousands. Any other form goes the long way.
QString ReadingTime(const QVariant& value) {
    if (value.isNull()) return QString();
    const QString t = value.toString();
    const auto digits = [&t](int from, int n) {
        for (int i = from; i < from + n; ++i)
            if (!t[i].isDigit()) return false;
        return true;
    };
    if (t.size() < 19 || t[4] != u'-' || t[7] != u'-' || (t[10] != u' ' && t[10] != u'T') || t[13] != u':' ||
        t[16] != u':' || !digits(0, 4) || !digits(5, 2) || !digits(8, 2) || !digits(11, 2) || !digits(14, 2) ||
        !digits(17, 2)) {
        const auto parsed = text::ParseDateTime(t);
        return parsed ? text::FormatDateTime(*parsed) : t;
    }
    const int hour = t.mid(11, 2).toInt();
    const int twelve = hour % 12 == 0 ? 12 : hour % 12;
    QString out;
    out.reserve(22);
    out += QStringView(t).mid(5, 2);
    out += u'/';
    out += QStringView(t).mid(8, 2);
    out += u'/';
    out += QStringView(t).mid(0, 4);
    out += u' ';
    out += QChar(u'0' + twelve / 10);
    out += QChar(u'0' + twelve % 10);
    out += QStringView(t).mid(13, 6);
    out += hour < 12 ? QLatin1String(" AM") : QLatin1String(" PM");
    return out;
}

db::Recordset VitalSigns(db::Connection& run, const QString& IdNum) {
    const db::Recordset rs = run.Open(QLatin1String(kVitalSigns), {text::Trim(IdNum)});
    static const QStringList fields = {
        QStringLiteral("Date / Time"),      QStringLiteral("BLOOD PRESSURE"), QStringLiteral("Temperature"),
        QStringLiteral("RESPIRATORY RATE"), QStringLiteral("Pulse RATE"),     QStringLiteral("Oxygen Saturation"),
        QStringLiteral("Encoder"),          QStringLiteral("ItemID"),         QStringLiteral("Protocol"),
        QStringLiteral("Remarks"),          QStringLiteral("Remarks2"),       QStringLiteral("ScheduleTime"),
        QStringLiteral("TransNum")};
    // The statement's columns by place: TRANSDATE, BP, TEMPERATURE, RESPRATE, PULSERATE, O2Sat, NInitial,
    // ProcItemID, Protocol, Remarks, Status, ScheduleTime, TRANSNUM, EncoderLast, EncoderFirst.
    const auto count = rs.RecordCount();
    std::vector<std::vector<QVariant>> rows;
    rows.reserve(static_cast<size_t>(count));
    for (qsizetype r = 0; r < count; ++r) {
        const std::vector<QVariant>& v = rs.RowAt(r);
        const QString last = text::Trim(v[13].toString());
        rows.push_back({ReadingTime(v[0]), v[1], v[2], v[3], v[4], v[5],
                        last.isEmpty() ? v[6] : QVariant(last + QStringLiteral(", ") + text::Trim(v[14].toString())),
                        v[7], v[8], v[9], v[10], ReadingTime(v[11]), v[12]});
    }
    return db::Recordset(fields, std::move(rows));
}

} // namespace

db::Recordset clsRequest::GetRequests(const QString& connectionString, const QString& IdNum, const QString& kind) {
    db::Connection& run = NurseActivityConnection(connectionString);
    // Kind "4" is the admission's vital signs.
    if (text::Trim(kind) == QStringLiteral("4")) return VitalSigns(run, IdNum);
    const db::Recordset rs = run.Open(QLatin1String(kRequests), {text::Trim(IdNum), text::Trim(kind)});

    static const QStringList fields = {
        QStringLiteral("ITEM DESCRIPTION"),  QStringLiteral("QTY"),          QStringLiteral("Dept"),
        QStringLiteral("Request Date/Time"), QStringLiteral("Code"),         QStringLiteral("REQUESTED BY"),
        QStringLiteral("PROCESS DATE/TIME"), QStringLiteral("PROCESSED BY"), QStringLiteral("RESULT DATE/TIME"),
        QStringLiteral("RESULT BY"),         QStringLiteral("Remarks"),      QStringLiteral("RequestNum")};
    std::vector<std::vector<QVariant>> rows;
    rows.reserve(static_cast<size_t>(rs.RecordCount()));
    const RequestColumns k(rs);
    for (db::Recordset r = rs; !r.Eof(); r.MoveNext()) {
        const std::vector<QVariant>& row = r.RowAt(r.AbsolutePosition());
        const auto text = [&row](int column) { return db::TextOf(row[static_cast<size_t>(column)]); };
        // A cancelled request shows who revoked it, when and why in the process columns and the remarks.
        const bool revoked = text(k.recordStatus) == QStringLiteral("R");
        const QString processBy = PersonText(row, revoked ? k.revokeBy : k.processBy, k.processLast, k.processFirst);
        const QString remarks = revoked ? text(k.revokeRemarks) : text(k.remarks);
        rows.push_back({
            FirstFilled({text(k.description), text(k.catalogueName), text(k.itemId)}),
            row[static_cast<size_t>(k.quantity)],
            text(k.revenueId),
            DateText(r, row, k.requestDate),
            text(k.itemId),
            PersonText(row, k.requestBy, k.requestLast, k.requestFirst),
            DateText(r, row, revoked ? k.revokeDate : k.processDate),
            processBy,
            DateText(r, row, k.releaseDate),
            text(k.releasedBy),
            remarks,
            text(k.requestNum),
        });
    }
    return db::Recordset(fields, std::move(rows));
}

} // namespace components
