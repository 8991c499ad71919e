#include "components/FamilyComponents.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"

#include <array>

namespace components {

namespace {

// The admission's requests: the communication file carries the status and who did what, the log book the
// quantity, description and remarks the nurse sent, the catalogues the names of exams sent without a description,
// the staff file the people's names, the release the result. Each row says its kind as the database compares the
// status: "1" revoked, "3" processed, else "2" still pending.
QString RequestsStatement(bool ofOneKind, bool oneRequest = false) {
    const QString kind =
        QStringLiteral("CASE COALESCE(c.RecordStatus, '') WHEN 'R' THEN '1' WHEN 'X' THEN '3' ELSE '2' END");
    return QStringLiteral(
               "SELECT c.RequestNum, c.RecordStatus, c.ItemID, c.RevenueID, c.RequestDate, c.RequestBy, c.RevokeBy, "
               "c.RevokeDate, c.RevokeRemarks, c.ProcessBy, c.ProcessDate, l.Quantity, l.Description, l.Remarks, "
               "COALESCE(lab.LabExamName, xr.XrayExamName, us.UltraExamName, de.ExamName, inv.Description) "
               "AS CatalogueName, rq.LastName AS RequestLast, rq.FirstName AS RequestFirst, "
               "pr.LastName AS ProcessLast, pr.FirstName AS ProcessFirst, rr.ReleaseDate, rr.ReleasedBy, ") +
           kind +
           QStringLiteral(
               " AS Kind FROM STATION..tbNurseCommunicationFile c "
               "LEFT JOIN STATION..tbNurseLogBook l ON l.RequestNum = c.RequestNum "
               "LEFT JOIN BUILD_FILE..tbCoLabExam lab ON c.RevenueID = 'LB' AND lab.LabExamID = c.ItemID "
               "LEFT JOIN BUILD_FILE..tbCoXrayExam xr ON c.RevenueID = 'XR' AND xr.XrayExamID = c.ItemID "
               "LEFT JOIN BUILD_FILE..tbCoUltraExam us ON c.RevenueID = 'US' AND us.UltraExamID = c.ItemID "
               "LEFT JOIN BUILD_FILE..tbCoDepartmentExam de ON de.DepartmentID = c.RevenueID AND de.ExamID = c.ItemID "
               "LEFT JOIN INVENTORY..tbInvMaster inv ON c.RevenueID IN ('PH', 'CS') AND inv.ItemID = c.ItemID "
               "LEFT JOIN PASSWORD..tbPasswordMain rq ON rq.EmployeeID = c.RequestBy "
               "LEFT JOIN PASSWORD..tbPasswordMain pr "
               "ON pr.EmployeeID = CASE WHEN c.RecordStatus = 'R' THEN c.RevokeBy ELSE c.ProcessBy END "
               "LEFT JOIN STATION..tbNurseResultRelease rr ON rr.RequestNum = c.RequestNum WHERE c.IDNum = ? ") +
           (ofOneKind ? QStringLiteral("AND ") + kind + QStringLiteral(" = ? ") : QString()) +
           (oneRequest ? QStringLiteral("AND c.RequestNum = ? ") : QString()) +
           QStringLiteral("ORDER BY c.RequestDate DESC, c.RequestNum DESC");
}
// One kind's requests, newest first.
const QString kRequestsOfKind = RequestsStatement(true);
// Every kind's, newest first, in one reading.
const QString kRequests = RequestsStatement(false);
// One request of one kind.
const QString kRequestOfKind = RequestsStatement(true, true);

// The statement's columns by place.
enum RequestColumn {
    kRequestNum, kRecordStatus, kItemID, kRevenueID, kRequestDate, kRequestBy, kRevokeBy, kRevokeDate, kRevokeRemarks,
    kProcessBy, kProcessDate, kQuantity, kDescription, kRemarks, kCatalogueName, kRequestLast, kRequestFirst,
    kProcessLast, kProcessFirst, kReleaseDate, kReleasedBy, kKind
};

// A value as the list shows it: its text, empty for none.
QVariant Text(const QVariant& v) {
    return v.typeId() == QMetaType::QString ? v : QVariant(db::TextOf(v));
}

// The text of a text value in place; other values by their text.
bool TextIs(const QVariant& v, QStringView wanted) {
    if (v.typeId() == QMetaType::QString) return *static_cast<const QString*>(v.constData()) == wanted;
    return db::TextOf(v) == wanted;
}

QStringView TrimSpaces(QStringView t) {
    while (!t.isEmpty() && t.front() == u' ') t = t.sliced(1);
    while (!t.isEmpty() && t.back() == u' ') t.chop(1);
    return t;
}

// A stored time is read by position, without a local date-time made of it: a long stay lists hundreds.
QString DateText(const db::Recordset& rs, db::Row row, int column) {
    const QVariant& v = row[static_cast<size_t>(column)];
    if (v.isNull()) return QString();
    if (v.typeId() == QMetaType::QString) {
        QString shown = text::StoredDateTimeText(QStringView(*static_cast<const QString*>(v.constData())).trimmed());
        if (!shown.isEmpty()) return shown;
    }
    return text::FormatDateTime(rs.Fields(column).DateTime());
}

// The first of the texts that is not blank, as it stands.
QVariant FirstFilled(std::initializer_list<const QVariant*> values) {
    for (const QVariant* v : values) {
        const QString t = db::TextOf(*v);
        if (!TrimSpaces(t).isEmpty()) return QVariant(t);
    }
    return QVariant(QString());
}

// "Lastname, Firstname" from the staff file; the ID itself for someone it does not know (another department's).
// Requests come in rounds by the same few people: the names made last are kept for the answer and shown again.
class People {
public:
    QString Shown(db::Row row, int id, int last, int first) {
        const QString lastName = db::TextOf(row[static_cast<size_t>(last)]);
        const QStringView trimmedLast = TrimSpaces(lastName);
        if (trimmedLast.isEmpty()) return db::TextOf(row[static_cast<size_t>(id)]);
        const QString firstName = db::TextOf(row[static_cast<size_t>(first)]);
        for (const Known& k : known_)
            if (k.last == lastName && k.first == firstName) return k.shown;
        const QStringView trimmedFirst = TrimSpaces(firstName);
        QString shown;
        shown.reserve(trimmedLast.size() + 2 + trimmedFirst.size());
        shown.append(trimmedLast).append(u", ").append(trimmedFirst);
        known_[next_++ % known_.size()] = {lastName, firstName, shown};
        return shown;
    }

private:
    struct Known {
        QString last, first, shown;
    };
    std::array<Known, 4> known_;
    size_t next_ = 0;
};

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
        const auto& v = rs.RowAt(r);
        const QString last = text::Trim(v[13].toString());
        rows.push_back({ReadingTime(v[0]), v[1], v[2], v[3], v[4], v[5],
                        last.isEmpty() ? v[6] : QVariant(last + QStringLiteral(", ") + text::Trim(v[14].toString())),
                        v[7], v[8], v[9], v[10], ReadingTime(v[11]), v[12]});
    }
    return db::Recordset(fields, std::move(rows));
}

} // namespace

namespace {

// The rows of the answer that pass, as the lists show them; `kind` empty passes every row.
db::Recordset ShownRequests(const db::Recordset& rs, QStringView kind) {
    // Every list shares its column names; its values lie row after row, as a recordset holds them.
    static const auto fields = std::make_shared<const QStringList>(QStringList{
        QStringLiteral("ITEM DESCRIPTION"),  QStringLiteral("QTY"),          QStringLiteral("Dept"),
        QStringLiteral("Request Date/Time"), QStringLiteral("Code"),         QStringLiteral("REQUESTED BY"),
        QStringLiteral("PROCESS DATE/TIME"), QStringLiteral("PROCESSED BY"), QStringLiteral("RESULT DATE/TIME"),
        QStringLiteral("RESULT BY"),         QStringLiteral("Remarks"),      QStringLiteral("RequestNum")});
    const auto count = rs.RecordCount();
    const auto width = static_cast<size_t>(fields->size());
    std::vector<QVariant> values;
    values.reserve(static_cast<size_t>(count) * width);
    People people;
    // The cursor stands on the row read: a time in another form is read through its field.
    db::Recordset cursor = rs;
    qsizetype shown = 0;
    for (qsizetype r = 0; r < count; ++r) {
        const auto& row = rs.RowAt(r);
        const auto at = [&row](int column) -> const QVariant& { return row[static_cast<size_t>(column)]; };
        if (!kind.isEmpty() && !TextIs(at(kKind), kind)) continue;
        cursor.Move(r);
        // A cancelled request shows who revoked it, when and why in the process columns and the remarks.
        const bool revoked = TextIs(at(kRecordStatus), u"R");
        values.resize(static_cast<size_t>(++shown) * width);
        QVariant* out = values.data() + static_cast<size_t>(shown - 1) * width;
        out[0] = FirstFilled({&at(kDescription), &at(kCatalogueName), &at(kItemID)});
        out[1] = at(kQuantity);
        out[2] = Text(at(kRevenueID));
        out[3] = DateText(cursor, row, kRequestDate);
        out[4] = Text(at(kItemID));
        out[5] = people.Shown(row, kRequestBy, kRequestLast, kRequestFirst);
        out[6] = DateText(cursor, row, revoked ? kRevokeDate : kProcessDate);
        out[7] = people.Shown(row, revoked ? kRevokeBy : kProcessBy, kProcessLast, kProcessFirst);
        out[8] = DateText(cursor, row, kReleaseDate);
        out[9] = Text(at(kReleasedBy));
        out[10] = Text(at(revoked ? kRevokeRemarks : kRemarks));
        out[11] = Text(at(kRequestNum));
    }
    return db::Recordset(fields, std::move(values), shown);
}

} // namespace

db::Recordset clsRequest::GetRequests(const QString& connectionString, const QString& IdNum, const QString& kind) {
    db::Connection& run = NurseActivityConnection(connectionString);
    // Kind "4" is the admission's vital signs.
    if (text::Trim(kind) == QStringLiteral("4")) return VitalSigns(run, IdNum);
    return ShownRequests(run.Open(kRequestsOfKind, {text::Trim(IdNum), text::Trim(kind)}), {});
}

QStringList clsRequest::PendingRequestAsListed(db::Connection& locked, const QString& IdNum,
                                               const QString& requestNum) {
    const db::Recordset rs = ShownRequests(
        locked.OpenLocked(kRequestOfKind, {text::Trim(IdNum), QStringLiteral("2"), text::Trim(requestNum)}), {});
    QStringList texts;
    if (rs.Eof()) return texts;
    const auto& row = rs.RowAt(0);
    for (int f = 0; f < rs.FieldCount(); ++f)
        texts << db::VariantText(row[static_cast<size_t>(f)]);
    return texts;
}

std::array<db::Recordset, 3> clsRequest::GetRequestsOfEveryKind(const QString& connectionString,
                                                                const QString& IdNum) {
    const db::Recordset rs = NurseActivityConnection(connectionString).Open(kRequests, {text::Trim(IdNum)});
    return {ShownRequests(rs, u"1"), ShownRequests(rs, u"2"), ShownRequests(rs, u"3")};
}

} // namespace components
