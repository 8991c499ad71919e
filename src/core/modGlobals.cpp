#include "core/modGlobals.h"
#include "platform/ui/StoredText.h"
#include "components/FamilyComponents.h"
#include "components/clsCurrentuser.h"
#include "core/Lookup.h"
#include "core/Validation.h"
#include "core/ExamChecks.h"
#include "core/clsParameters.h"
#include "core/HospitalSettings.h"
#include "core/frmCustomMessage.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"
#include "platform/db/FailureMessage.h"
#include "platform/db/PrivateFiles.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/UnsavedEntries.h"
#include "platform/ui/Units.h"
#include "platform/text/ZoneFree.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QProgressBar>
#include <QSaveFile>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTextCursor>
#include <QTextEdit>
#include <QtDebug>

namespace modGlobals {

std::shared_ptr<components::clsCurrentuser> CurrentUser;
QDateTime ServerNow;
QString StationCode;
QString StationName;
bool ReportPrintEnabled = true;
bool ExternalObjectsReady = false;
bool AgentCharacterLoaded = false;

QString CurrentHospNum;
QString CurrentIdNum;
QString CurrentPatientName;
QString CurrentPatientAddress;
QString CurrentRoomID;
QString CurrentAdmissionDate;
QString CurrentDischargeDate;
QString CurrentAccountNum;
QString CurrentCompanyName;
QString PatientTypeCode;
qint16 SelectedPatientRow = 0;
qint16 ChosenPatientListRow = 0;
QString CurrentRoomClass;
QString CurrentRoomRate;
QString CurrentStationDescription;
QString PayPatientLabel;
QString ChartPatientAddress;
QString PatientMembership;
QString PatientAdmType;
bool XrayTabPending = false;
bool VitalSignsTabPending = false;
bool ClinicalSummaryTabPending = false;
bool ScheduleTabPending = false;
bool UltrasoundTabPending = false;
bool CTTabPending = false;
bool LabTabPending = false;
bool HeartTabPending = false;
bool PTTabPending = false;
bool NuclearTabPending = false;
bool PulmonaryTabPending = false;
bool NeurologyTabPending = false;
bool MRITabPending = false;
bool WomensCenterTabPending = false;

void SetChartTabsPending(bool pending) {
    for (bool* flag : {&XrayTabPending, &VitalSignsTabPending, &ClinicalSummaryTabPending, &ScheduleTabPending,
                       &UltrasoundTabPending, &CTTabPending, &LabTabPending, &HeartTabPending, &PTTabPending,
                       &NuclearTabPending, &PulmonaryTabPending, &NeurologyTabPending, &MRITabPending,
                       &WomensCenterTabPending})
        *flag = pending;
}

namespace {
std::vector<void (*)()>& ResetRegistry() {
    static std::vector<void (*)()> resets;
    return resets;
}
} // namespace

// The layers below (report engine, components) read through the signed-in user's connection.
const bool runConnectionGiven = (db::SetRunConnectionSource([]() -> db::Connection& { return Db(); }), true);

// A click's reads hold their locks only while the click runs: a message it shows ends them first, so another
// workstation's save never waits on a box the nurse has not answered. What the click reads after it reads alone.
// Ending them is a help, not a need: a message is shown whatever the end of the reads met.
const bool readsEndBeforeMessages = (ui::SetBeforeWaiting([] {
                                         try {
                                             if (db::Connection* connection = DbIfOpen()) connection->EndRead();
                                         } catch (const db::Error&) {
                                         }
                                     }),
                                     true);

// No save holds the other stations' saves while the nurse reads a box: one that tries is undone first.
const bool writesEndBeforeMessages = (ui::SetWriteGuard([] {
                                          db::Connection* connection = DbIfOpen();
                                          if (!connection || !connection->InTransaction() ||
                                              connection->TransactionAbandoned())
                                              return false;
                                          connection->AbandonTransaction();
                                          return true;
                                      }),
                                      true);

// A statement of the station's own (a station-log row, a look into another database) runs: not what the nurse
// entered.
bool& WritingStationLog() {
    static bool writing = false;
    return writing;
}

// A committed write saved what the nurse entered in the window she worked in: closing it no longer asks about it.
// A log row written beside a refused or failed save leaves her entries unsaved, and so does a write for itself alone
// (a print's lines, a read's scratch rows).
const bool savesSettleEntries = (db::SetAfterCommit([] {
                                     if (!WritingStationLog() && !db::Connection::LastCommitWroteForItself())
                                         ui::EntriesSaved();
                                 }),
                                 true);

bool JoinSharedStateReset(void (*reset)()) {
    ResetRegistry().push_back(reset);
    return true;
}

void ResetSharedState() {
    // The components start-up created hold the signed-in user's connection: they go first.
    ReleaseRunComponents();
    CurrentUser.reset();
    ServerNow = QDateTime();
    StationCode.clear();
    StationName.clear();
    ReportPrintEnabled = true;
    ExternalObjectsReady = false;
    AgentCharacterLoaded = false;
    CurrentHospNum.clear();
    CurrentIdNum.clear();
    CurrentPatientName.clear();
    CurrentPatientAddress.clear();
    CurrentRoomID.clear();
    CurrentAdmissionDate.clear();
    CurrentDischargeDate.clear();
    CurrentAccountNum.clear();
    CurrentCompanyName.clear();
    PatientTypeCode.clear();
    SelectedPatientRow = 0;
    ChosenPatientListRow = 0;
    for (QString* value : {&CurrentRoomClass, &CurrentRoomRate, &CurrentStationDescription, &PayPatientLabel,
                           &ChartPatientAddress, &PatientMembership, &PatientAdmType})
        value->clear();
    SetChartTabsPending(false);
    // Each module that keeps shared state resets it here, one line each.
    ResetExamChecks();
    ResetSettingsAndRights();
    validation::ResetSharedState();
    lookup::ResetLookupState();
    for (const auto& reset : ResetRegistry()) reset();
}

db::Connection& Db() {
    db::Connection* connection = DbIfOpen();
    if (!connection) throw db::Error(QStringLiteral("The connection is not open."));
    return *connection;
}

db::Connection* DbIfOpen() { return CurrentUser ? CurrentUser->sqlconnection() : nullptr; }

void ShowErrorMessage(const QString& description) {
    ui::ShowErrorMessage(description);
}

namespace {
void LogDatabaseFailure(const QString& details);
}

// The database's own words behind a message go to the station log and the program's log, for the IT department,
// never beside the cause the nurse reads.
[[maybe_unused]] const bool kFailuresLogged = [] {
    db::SetFailureLogger(&LogDatabaseFailure);
    return true;
}();

QString ErrorMessageText(const std::exception& error) {
    return db::ReportFailure(error);
}

QString ErrorMessageText(const QString& opening, const std::exception& error) {
    return db::ReportFailure(opening, error);
}

QString ErrorDescription(const std::exception& error) {
    return db::ReportFailureDescription(error);
}

namespace {
// A save stopped before it began because the server keeps the same entries already: the window learns it is saved,
// and nothing is said.
bool SavedAlready(const std::exception& error) {
    const auto* e = dynamic_cast<const db::Error*>(&error);
    return e && e->Kind() == db::Error::Cause::SavedAlready;
}
} // namespace

void ShowErrorMessage(const std::exception& error) {
    // A server that refuses is said once a gesture, however many of its reads failed for it.
    if (db::RefusalAlreadySaid(error) || SavedAlready(error)) return;
    ui::MsgBox(ErrorMessageText(error), ui::Buttons::OKOnly, QStringLiteral("Notification"), ui::Icon::Information);
    db::RefusalSaid(error);
}

void ShowNotDone(const QString& notDone, const std::exception& error) {
    if (db::RefusalAlreadySaid(error) || SavedAlready(error)) return;
    db::RefusalSaid(error);
    QString said = ErrorMessageText(error);
    // Nothing was entered, so nothing of the nurse's was lost: a write refused for a cause in plain words is said by
    // that cause alone.
    if (const auto* e = dynamic_cast<const db::Error*>(&error);
        e && e->Writing() && e->NotSaved().isEmpty() && !e->PlainCause().isEmpty()) {
        db::Error cause(*e);
        cause.SetWriting(false);
        said = db::FailureMessage(cause);
    }
    // The common message first; what could not be done follows it.
    ui::MsgBox(said + QStringLiteral("\n\n") + notDone, ui::Buttons::OKOnly, QStringLiteral("Notification"),
               ui::Icon::Information);
}

void ShowCustomMessage(const QString& text) {
    auto* window = ui::Forms::Load<frmCustomMessage>();
    ui::ShowText(window->txtMessage, text);
    ui::ShowModal(*window);
}

void RefreshServerDate() {
    const db::Recordset rs = Db().Open(QStringLiteral("select GETDATE() AS Tdate"));
    ServerNow = rs.Fields(QStringLiteral("Tdate")).DateTime();
}

namespace {

// Station-log rows that could not be written, kept on the workstation until the database takes them: one outbox
// per database, so a row never goes to another hospital database than its own.
QString StationLogOutbox(const QString& connectionString) {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // The rows name patients: this account's alone.
    db::MakePrivateFolder(folder);
    const QByteArray database =
        QCryptographicHash::hash(connectionString.toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
    return QDir(folder).filePath(QStringLiteral("station-log-outbox-%1.jsonl").arg(QString::fromLatin1(database)));
}

QString StationLogOutbox() {
    return StationLogOutbox(Db().ConnectionString());
}

// The marks the kept rows wait on: the server must keep them until each row is settled, however long the station
// was off. Nothing when the outbox cannot be read.
std::optional<QStringList> StationLogOutboxMarks(const QString& connectionString) {
    QFile file(StationLogOutbox(connectionString));
    if (!file.exists()) return QStringList();
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    QStringList marks;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.trimmed().isEmpty()) continue;
        const QJsonDocument row = QJsonDocument::fromJson(line);
        // A line that cannot be read may hold a mark.
        if (!row.isObject()) return std::nullopt;
        if (const QString mark = row.object().value(QStringLiteral("Mark")).toString(); !mark.isEmpty()) marks << mark;
    }
    return marks;
}

// The outbox's rows wait on their marks, and so does each save of hers whose outcome is not known yet.
std::optional<QStringList> MarksStillNeeded(const QString& connectionString) {
    std::optional<QStringList> marks = StationLogOutboxMarks(connectionString);
    const std::optional<QStringList> saves = ui::UnsettledSaveMarks(connectionString);
    if (!marks || !saves) return std::nullopt;
    return *marks + *saves;
}

const bool outboxMarksKept = (db::SetMarksStillNeeded(MarksStillNeeded), true);

void InsertStationLog(const QString& IdNum, const QString& Remarks, const QString& UserID, const QString& StationID,
                      const std::optional<QDateTime>& at) {
    // A row written now takes the server's clock; one kept on the workstation takes its own time, bound as a date.
    // (An untyped null inside ISNULL would give the server's result the parameter's type.)
    const bool outer = std::exchange(WritingStationLog(), true);
    const auto restore = qScopeGuard([outer] { WritingStationLog() = outer; });
    if (!at) {
        Db().Execute(QStringLiteral("Insert Into STATION..tbStationLogs(Idnum,Transdate,Remarks,UserID,Hostname,StationID) "
                                    "Values(?, GetDate(), ?,?,Host_Name(),?)"),
                     {IdNum, Remarks, UserID, StationID});
        return;
    }
    Db().Execute(QStringLiteral("Insert Into STATION..tbStationLogs(Idnum,Transdate,Remarks,UserID,Hostname,StationID) "
                                "Values(?, ?, ?,?,Host_Name(),?)"),
                 {IdNum, *at, Remarks, UserID, StationID});
}

// The kept rows are written whole beside the outbox and put in its place: a full disk leaves the earlier file as it
// was, never empty or cut. Returns why they could not be written.
QString ReplaceStationLogOutbox(const QString& path, const QByteArray& rows) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return file.errorString();
    // Asked at the flush: the commit would put a file in place whose buffered bytes the disk refused.
    if (file.write(rows) != rows.size() || !file.flush()) {
        const QString why = file.errorString();
        file.cancelWriting();
        file.commit();
        return why;
    }
    if (!file.commit()) return file.errorString();
    db::KeepPrivate(path);
    return {};
}

// Rows kept earlier go in first, in their order; what still fails stays kept. Inside a transaction nothing is
// taken out of the outbox, since a rollback would lose it.
void FlushStationLogOutbox() {
    if (Db().InTransaction()) return;
    const QString path = StationLogOutbox();
    if (!QFileInfo::exists(path)) return;
    QLockFile lock(path + QStringLiteral(".lock"));
    if (!lock.tryLock(5000)) return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return;
    const QList<QByteArray> lines = file.readAll().split('\n');
    file.close();
    QByteArray left;
    bool wentIn = false;
    for (const QByteArray& line : lines) {
        if (line.trimmed().isEmpty()) continue;
        QJsonObject row = QJsonDocument::fromJson(line).object();
        try {
            if (!left.isEmpty()) throw db::Error(QStringLiteral("kept in order"));
            // A row whose earlier sending's outcome was not known goes again only where the server does not hold it.
            if (const QString mark = row.value(QStringLiteral("Mark")).toString(); !mark.isEmpty()) {
                const db::Connection::Outcome outcome = Db().OutcomeOf(mark);
                if (outcome == db::Connection::Outcome::Unknown) throw db::Error(QStringLiteral("not settled yet"));
                if (outcome == db::Connection::Outcome::Kept) {
                    wentIn = true;
                    continue;
                }
            }
            InsertStationLog(row.value(QStringLiteral("IdNum")).toString(), row.value(QStringLiteral("Remarks")).toString(),
                             row.value(QStringLiteral("UserID")).toString(),
                             row.value(QStringLiteral("StationID")).toString(),
                             text::StoredDateTime(row.value(QStringLiteral("Transdate")).toString()));
            wentIn = true;
        } catch (const db::Error& e) {
            // Sent again and its answer lost too: it is known by this sending's mark from now on.
            if (e.Kind() == db::Error::Cause::OutcomeUnknown && !e.Mark().isEmpty()) {
                ui::UntieUnsettledSave(e.Mark());
                row.insert(QStringLiteral("Mark"), e.Mark());
                wentIn = true;
                left += QJsonDocument(row).toJson(QJsonDocument::Compact) + '\n';
                continue;
            }
            left += line + '\n';
        } catch (const std::exception&) {
            left += line + '\n';
        }
    }
    if (left.isEmpty())
        QFile::remove(path);
    else if (wentIn)
        if (const QString why = ReplaceStationLogOutbox(path, left); !why.isEmpty())
            qCritical().noquote() << "Station log outbox" << path << "cannot be rewritten:" << why;
}

// Returns why the row could not be kept; empty when it was.
QString KeepStationLogRow(const QString& IdNum, const QString& Remarks, const QString& UserID, const QString& StationID,
                          const QString& mark) {
    const QString path = StationLogOutbox();
    QLockFile lock(path + QStringLiteral(".lock"));
    lock.tryLock(5000);
    QByteArray rows;
    if (QFile earlier(path); earlier.exists()) {
        if (!earlier.open(QIODevice::ReadOnly)) return earlier.errorString();
        rows = earlier.readAll();
        if (!rows.isEmpty() && !rows.endsWith('\n')) rows += '\n';
    }
    QJsonObject row{{QStringLiteral("IdNum"), IdNum},
                          {QStringLiteral("Remarks"), Remarks},
                          {QStringLiteral("UserID"), UserID},
                          {QStringLiteral("StationID"), StationID},
                          {QStringLiteral("Transdate"), text::StoredText(db::clock::Now())}};
    // Its sending's mark, where the server may hold it already: looked for before it is sent again.
    if (!mark.isEmpty()) row.insert(QStringLiteral("Mark"), mark);
    return ReplaceStationLogOutbox(path, rows + QJsonDocument(row).toJson(QJsonDocument::Compact) + '\n');
}

} // namespace

namespace {
// Where the database can still take it, the row goes to the station log; otherwise (the usual case of a failure
// with a plain cause) to the program's own log, which the workstation's system journal keeps.
void LogDatabaseFailure(const QString& details) {
    const QString remarks = QStringLiteral("Database failure: ") + details;
    // The program's log keeps the whole text; the station log's row is cut at its column's length.
    qWarning().noquote() << remarks;
    try {
        if (DbIfOpen() && !Db().InTransaction())
            InsertStationLog(QString(), remarks.left(250), CurrentUser ? CurrentUser->EmployeeCode : QString(),
                             StationCode, std::nullopt);
    } catch (const std::exception&) {
    }
}
} // namespace

void WriteStationLog(const QString& IdNum, const QString& Remarks, const QString& UserID, const QString& StationID) {
    try {
        FlushStationLogOutbox();
        InsertStationLog(IdNum, Remarks, UserID, StationID, std::nullopt);
    } catch (const std::exception& e) {
        // Inside a transaction the row belongs to the work being saved: it goes in with it or not at all.
        if (Db().InTransaction()) throw;
        // Busy past the wait, or failing: the row waits on the workstation for the next station-log write. One whose
        // answer was lost waits with its mark, so that it is never stored twice.
        QString mark;
        if (const auto* lost = dynamic_cast<const db::Error*>(&e);
            lost && lost->Kind() == db::Error::Cause::OutcomeUnknown) {
            mark = lost->Mark();
            ui::UntieUnsettledSave(mark);
        }
        const QString why = KeepStationLogRow(IdNum, Remarks, UserID, StationID, mark);
        if (why.isEmpty()) {
            qWarning().noquote() << "Station log row kept for later (" << Remarks << "):" << e.what();
            return;
        }
        // Neither the database nor the workstation's disk took it: the row is lost, and the nurse is told so.
        const QString lost = QStringLiteral("The station log did not record \"%1\": the hospital database did not "
                                            "take it, and this workstation could not keep it for later (%2).")
                                 .arg(Remarks, why);
        qCritical().noquote() << lost << e.what();
        ui::MsgBox(lost + QStringLiteral("\n\nPlease notify your IT department."), ui::Buttons::OKOnly,
                   QStringLiteral("Notification"), ui::Icon::Exclamation);
    }
}

QString NullToSpace(QVariant& Value) {
    if (Value.isNull()) Value = QStringLiteral(" ");
    else Value = Value.toString();
    return Value.toString();
}

QString PadTextLeft(const QString& Text, qint16 Width, qint16 Mode) {
    if (Mode != 1) return {};
    const QString trimmed = Text.trimmed();
    if (trimmed.size() < Width) return trimmed + QString(Width - trimmed.size(), u' ');
    return Text;
}

bool IsBlankValue(const QVariant& Value) { return Value.toString().trimmed().isEmpty(); }

bool IsValidQuantityText(const QString& Text) {
    if (clsParameters::Shared().AllowDecimalQty) return true;
    for (const QChar c : Text)
        if (c < u'0' || c > u'9') return false;
    return true;
}

namespace {
// The workstation fonts the notes are written in, each followed by the free fonts a Linux station has instead.
QStringList FontWithFallbacks(const QString& font) {
    static const QHash<QString, QStringList> fallbacks = {
        {QStringLiteral("arial"), {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")}},
        {QStringLiteral("courier new"), {QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")}},
        {QStringLiteral("monotype corsiva"),
         {QStringLiteral("URW Chancery L"), QStringLiteral("Z003"), QStringLiteral("TeX Gyre Chorus")}},
    };
    return QStringList{font} + fallbacks.value(font.toLower());
}
} // namespace

void AddClinicalNoteText(QTextEdit* box, const QString& Text, qint16 FontSize, const QString& FontName, quint32 Color,
                         bool Bold, bool Prepend) {
    QTextCursor cursor = box->textCursor();
    QTextCharFormat format;
    format.setFontFamilies(FontWithFallbacks(FontName));
    format.setForeground(ui::ToQColor(Color));
    format.setFontPointSize(FontSize);
    format.setFontWeight(Bold ? QFont::Bold : QFont::Normal);
    const QString selected = cursor.selectedText();
    cursor.insertText(Prepend ? Text + selected : selected + Text, format);
    box->setTextCursor(cursor);
}

void FilterDecimalKey(int& KeyAscii) {
    if (KeyAscii == 0 || KeyAscii == 8 || (KeyAscii >= 46 && KeyAscii <= 57)) return;
    KeyAscii = 0;
}

void FilterDigitKey(int& KeyAscii) {
    if (KeyAscii == 0 || KeyAscii == 8 || (KeyAscii >= 48 && KeyAscii <= 57)) return;
    KeyAscii = 0;
}

namespace {

// A probe looks into the database it asks about and puts the connection back where it was, so a call that names no
// database runs in the same database before and after a probe.
class ProbeIn {
public:
    explicit ProbeIn(const QString& database) : saved_(Db().CurrentDatabase()) { Use(database); }
    ~ProbeIn() {
        try {
            if (!saved_.isEmpty()) Use(saved_);
        } catch (const std::exception&) {
        }
    }
    ProbeIn(const ProbeIn&) = delete;
    ProbeIn& operator=(const ProbeIn&) = delete;

private:
    static void Use(const QString& database) { Db().Execute(QStringLiteral("USE ") + database); }
    QString saved_;
};

} // namespace

qint16 CountProcParams(const QString& DatabaseName, const QString& ProcedureName) {
    const ProbeIn probe(DatabaseName);
    const db::Recordset rs = Db().Open(QStringLiteral("select COUNT(1) as ParamCount from information_schema.parameters "
                                                      "where specific_name=?"),
                                       {ProcedureName});
    return rs.Eof() ? 0 : static_cast<qint16>(rs.Fields(QStringLiteral("ParamCount")).Int());
}

qint16 GetProcParamCount(const QString& DatabaseName, const QString& ProcedureName) {
    try {
        return CountProcParams(DatabaseName, ProcedureName);
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
        return 0;
    }
}

bool IsStoredProcMissing(const QString& DatabaseName, const QString& ProcedureName) {
    bool missing = true;
    try {
        const ProbeIn probe(DatabaseName);
        const QString sql = QStringLiteral("select 1 from sys.procedures where name=?");
        const db::Recordset rs = Db().OpenGuarding(sql, {ProcedureName});
        if (!rs.Eof()) missing = false;
    } catch (const std::exception& e) {
        // Inside a save the failure is the save's own: undone first, then said once by the save.
        if (Db().InTransaction()) throw;
        ShowErrorMessage(e);
    }
    return missing;
}

bool RecordsetHasField(const db::Recordset& Rows, const QString& FieldName) {
    const QString wanted = FieldName.toUpper();
    for (const QString& name : Rows.FieldNames())
        if (name.toUpper() == wanted) return true;
    return false;
}

void UnloadAllForms() {
    const auto windows = ui::Forms::Loaded();
    // The first window loaded is the main window, which is unloading itself.
    for (size_t i = windows.size(); i-- > 1;) {
        try {
            ui::Forms::Unload(windows[i]);
        } catch (...) {
        }
    }
}

void InitProgressRange(QProgressBar* Bar, qint16 First, qint16 Last) {
    if (Last == 0) return;
    Bar->setMinimum(0);
    Bar->setMaximum(Last - First + 1);
}

} // namespace modGlobals
