/*
 * Reads an admission's stored discharge order, detects whether it changed since a window loaded
 * it, and supplies the date, colour and message helpers the order windows share. A window keeps
 * the list StoredOrder returns; at save, StoredOrderStillAsSeen repeats the same reads under lock
 * and compares. Both run through OrderAsRead, which keeps the two lists comparable. The date
 * helpers work from modGlobals::ServerNow, which has to be refreshed before ServerToday is used.
 */
#include "billing/dischargeorder/DischargeOrder.h"
#include "platform/ui/StoredText.h"
#include "components/clsCF4.h"
#include "components/clsCurrentuser.h"
#include "core/clsParameters.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/db/SeenRows.h"
#include "platform/text/Text.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/Units.h"
#include "platform/ui/TypedDateTime.h"

#include <QDateEdit>
#include <QDebug>
#include <QPlainTextEdit>
#include <QSet>
#include <QTimeEdit>
#include <QTimer>

namespace billing::dcr {

using modGlobals::Db;
using modGlobals::RefreshServerDate;

// The recordset returned still stands on its first row, so callers can read fields without moving
// it.
std::optional<db::Recordset> ReadNotice(const QString& IdNum) {
    db::Recordset rs = Db().Open(QStringLiteral("STATION..Nurse_CheckDcrNotice ?"), {text::Trim(IdNum)});
    if (rs.Eof()) return std::nullopt;
    return rs;
}

QString StatusOf(const std::optional<db::Recordset>& notice) {
    if (!notice) return {};
    const db::Field status = notice->Fields(QStringLiteral("RecordStatus"));
    // The blank keeps a notice whose status is NULL apart from no notice at all, which gives an
    // empty string.
    return status.IsNull() ? QStringLiteral(" ") : status.Text();
}

namespace {
// OrderAsRead recognises the checklist by comparing against this text, so the entry in OrderParts
// has to be this same constant.
const QString kCheckList = QStringLiteral("STATION..sp_Nurse_Get_Patient_BillingCheckList ?");

// Each part in an order of its own columns, so that the same rows always read alike.
const QStringList& OrderParts() {
    // The three SELECTs sort by each column they return, so rows that tie are identical and their
    // order cannot change the list. A column added to a SELECT belongs in its ORDER BY too.
    static const QStringList parts{
        QStringLiteral("STATION..Nurse_CheckDcrNotice ?"),
        QStringLiteral("SELECT DoctorID, DoctorName, PF, OrderNumber, CaseType, RoleID FROM STATION..tbNurseProfFees "
                       "WHERE IDNum = ? ORDER BY CaseType, OrderNumber, DoctorID, DoctorName, PF, RoleID"),
        QStringLiteral("SELECT DiagnosisID, OrderNumber, PrimaryDiagnosis FROM PATIENT_DATA..tbPatientDiagnosis "
                       "WHERE IDNum = ? ORDER BY OrderNumber, DiagnosisID, PrimaryDiagnosis"),
        QStringLiteral("SELECT CaseType, ICD, RVS, ICDDescription, RVSDescription FROM STATION..tbPxICDRVS "
                       "WHERE IDNum = ? ORDER BY CaseType, ICD, RVS, ICDDescription, RVSDescription"),
        kCheckList};
    return parts;
}

// The billing checklist as the hospital's procedure answers it: each item's text, number and state, its third to
// fifth columns; the first two and any after them are not read.
QStringList CheckListAsRead(const db::Recordset& rows) {
    constexpr int kItem = 2, kWidth = 5;
    // An answer narrower than five columns is read at its own width, so the modulo below still
    // finds the row's start.
    const int width = std::min(kWidth, rows.FieldCount());
    const QStringList values = db::SeenValues(rows, width);
    QStringList items;
    // The values lie row after row. With a width of 5, positions 5 and 6 are the second row's
    // first two columns and are dropped (remainders 0 and 1), while 7, 8 and 9 are kept.
    for (qsizetype i = 0; i < values.size(); ++i)
        if (i % width >= kItem) items << values[i];
    return items;
}

// The caller supplies how a statement is read, plain or locked; the parts, their sequence and
// their separators stay the same for both.
QStringList OrderAsRead(const std::function<db::Recordset(const QString&)>& read) {
    QStringList seen;
    // The "|" closes each part, so a value moving from one part to the next shows: "A" in the
    // first of two parts gives A, |, | and in the second gives |, A, |.
    for (const QString& part : OrderParts())
        seen << (part == kCheckList ? CheckListAsRead(read(part)) : db::SeenValues(read(part))) << QStringLiteral("|");
    return seen;
}
} // namespace

QStringList StoredOrder(const QString& IdNum) {
    return OrderAsRead([&](const QString& sql) { return Db().Open(sql, {text::Trim(IdNum)}); });
}

// A changed value, an added or removed row, or a different sequence makes the lists unequal. The
// lock protects the save only if the caller's transaction is already open and stays open until its
// writes are done.
bool StoredOrderStillAsSeen(const QString& IdNum, const QStringList& seen) {
    return OrderAsRead([&](const QString& sql) { return Db().OpenLocked(sql, {text::Trim(IdNum)}); }) == seen;
}

namespace {
// A code as the server's collation compares it: case and trailing blanks do not count.
QString CodeKey(const QString& code) {
    // Trailing blanks go, leading ones stay: "a09  " and "A09" share the key "a09", while " A09"
    // has another.
    qsizetype end = code.size();
    while (end > 0 && code[end - 1] == u' ')
        --end;
    return code.left(end).toCaseFolded();
}
} // namespace

// Works in three passes: gather the distinct codes, ask the server for them in portions, then walk
// the original list again. Empty codes are skipped throughout, so a list without any real code
// runs no query and returns empty.
QString FirstUnknownCaseRateCode(const QStringList& codes) {
    // Keeps the first spelling met for binding, while `keys` decides what counts as a duplicate.
    QStringList distinct;
    QSet<QString> keys;
    for (const QString& code : codes)
        if (!code.isEmpty() && !keys.contains(CodeKey(code))) {
            keys.insert(CodeKey(code));
            distinct << code;
        }
    QSet<QString> known;
    // A few hundred codes a statement keeps well within the server's limit of bound values.
    constexpr qsizetype kPerRead = 200;
    // 450 distinct codes make three reads, of 200, 200 and 50.
    for (qsizetype from = 0; from < distinct.size(); from += kPerRead) {
        const QStringList part = distinct.mid(from, kPerRead);
        QStringList marks;
        marks.fill(QStringLiteral("?"), part.size());
        const QString list = marks.join(QStringLiteral(", "));
        db::Params params;
        // The list stands in the statement twice, once for each table, so the codes are bound
        // twice in the same sequence: 200 codes take 400 values.
        for (const QString& code : part)
            params << code;
        for (const QString& code : part)
            params << code;
        for (db::Recordset rs =
                 Db().Open(QStringLiteral("SELECT Code FROM BUILD_FILE..tbICDDiagMain WHERE Code IN (") + list +
                               QStringLiteral(") UNION SELECT ICDcode FROM Medicare..tbMed_MedicalCaseRates "
                                              "WHERE ICDcode IN (") +
                               list + QStringLiteral(") AND Status = '1'"),
                           params);
             !rs.Eof(); rs.MoveNext())
            known.insert(CodeKey(rs.Fields(0).Text()));
    }
    // Walking `codes` rather than `distinct` returns the code as the caller wrote it, and the
    // first one in the caller's order. Keys are compared again because the server may hold the
    // code in another case or padded.
    for (const QString& code : codes)
        if (!code.isEmpty() && !known.contains(CodeKey(code))) return code;
    return {};
}

void NotifyChangedMeanwhile() {
    ui::MsgBox(QStringLiteral("The discharge order of this patient was changed at another station after this window "
                              "was opened. Nothing was saved; please close the window and open it again."),
               ui::Buttons::OKOnly, QStringLiteral("Notification"), ui::Icon::Exclamation);
}

QString Text(const db::Recordset& notice, const QString& field) {
    return notice.Fields(field).Text();
}

// Besides building the text, this renews the shared ServerNow and with it what ServerToday
// returns.
QString ServerClockLine() {
    modGlobals::RefreshServerDate();
    return QStringLiteral(" SERVER DATE/TIME: ") + text::FormatDateTime(modGlobals::ServerNow);
}

// Does not ask the server: it is the date of the last refresh, so a caller that needs the current
// day refreshes first.
QDate ServerToday() {
    return modGlobals::ServerNow.date();
}

// An invalid admission date leaves the picker's lower limit as it was. Qt moves a date lying
// outside a new limit into the range, so this call can change the date shown.
void LimitToStay(QDateEdit* picker, const QDate& admitted, bool upToToday) {
    if (admitted.isValid()) picker->setMinimumDate(admitted);
    if (upToToday) picker->setMaximumDate(ServerToday());
    else picker->clearMaximumDate();
}

void OrderDates::StartToday() const {
    RefreshServerDate();
    const QDate today = ServerToday();
    for (QDateEdit* d : {order, bill, operation}) {
        // With signals on, setting the date could run the handler from KeepWithinStay, which would
        // put the lower limit back to the admission date.
        const QSignalBlocker quiet(d);
        d->setMinimumDate(today);
        d->setDate(today);
    }
    // With today as both limits, the operation date can be nothing but today until
    // KeepWithinStay's handler widens the range.
    operation->setMaximumDate(today);
    orderTime->setTime(modGlobals::ServerNow.time());
    operTime->setTime(modGlobals::ServerNow.time());
}

void OrderDates::ShowStored(const db::Recordset& notice, const QDate& admitted) const {
    RefreshServerDate();
    LimitToStay(order, admitted, true);
    // The bill-up-to date has no upper limit because it may lie after today, unlike the order and
    // operation dates.
    LimitToStay(bill, admitted, false);
    LimitToStay(operation, admitted, true);
    const QSignalBlocker quietBill(bill), quietOrder(order);
    // The stored dates go into the bill and order pickers; the operation picker gets its limits
    // here but no date.
    bill->setDate(notice.Fields(QStringLiteral("BillUpTo")).DateTime().date());
    const QDateTime ordered = notice.Fields(QStringLiteral("OrderedDate")).DateTime();
    order->setDate(ordered.date());
    orderTime->setTime(ordered.time());
}

// `admitted` is a function rather than a date, so each change asks for the admission date valid at
// that moment, even if the window has moved to another patient since connecting.
void OrderDates::KeepWithinStay(QObject* owner, std::function<QDate()> admitted) const {
    const std::array<std::pair<QDateEdit*, bool>, 3> pickers{{{order, true}, {bill, false}, {operation, true}}};
    for (const auto& [picker, upToToday] : pickers) {
        // The init-captures give each handler its own copies; the structured bindings end with
        // their loop pass, while the handler lives on.
        const auto keep = [picker = picker, upToToday = upToToday, admitted] {
            LimitToStay(picker, admitted(), upToToday);
        };
        // With `owner` as context, Qt drops the connection when the owner is destroyed, so the
        // handler cannot run into a window that is gone.
        QObject::connect(picker, &QDateEdit::dateChanged, owner, keep);
        QObject::connect(picker, &QDateEdit::editingFinished, owner, keep);
    }
}

void ShowStoredTexts(const db::Recordset& notice, QPlainTextEdit* fees, QPlainTextEdit* remarks,
                     QPlainTextEdit* diagnosis) {
    ui::ShowText(fees, Text(notice, QStringLiteral("medicalfees")));
    ui::ShowText(remarks, Text(notice, QStringLiteral("Remarks")));
    ui::ShowText(diagnosis, Text(notice, QStringLiteral("FinalDiagnosis")));
}

QString NoticeDateText(const db::Recordset& notice) {
    // Trimming turns the blank that stands for a NULL status into an empty string, so such a
    // notice shows no date, like any status other than P or F.
    const QString s = text::Trim(StatusOf(notice));
    if (s != QStringLiteral("P") && s != QStringLiteral("F")) return {};
    return text::FormatDateTime(notice.Fields(QStringLiteral("Noticedate")).DateTime());
}

// The first tick comes a second after the call, so a window that wants the line at once fills it
// itself. Call it once per timer: a second call would add a second connection and run a tick twice
// each second.
void StartClock(QTimer* timer, QObject* owner, std::function<void()> tick) {
    timer->setInterval(1000);
    timer->start();
    // The clock asks the server every second: while the server does not answer, the line keeps its last time, and
    // the failure is said where she acts, never thrown from a tick through the event loop.
    QObject::connect(timer, &QTimer::timeout, owner, [tick = std::move(tick)] {
        try {
            tick();
        } catch (const std::exception& e) {
            qInfo().noquote() << "The server's clock could not be read:" << e.what();
        }
    });
}

void AnnounceForwarded() {
    ui::MsgBox(QStringLiteral("The patient`s processing sheet has been forwarded to Billing."), ui::Buttons::OKOnly,
               QStringLiteral("Notification"), ui::Icon::Information);
}

namespace {

// The availability check and the opening both take the name from here, so they cannot disagree
// about which sheet is meant.
QString InstructionSheet() {
    return clsParameters::Shared().NewDischargeMedication ? QStringLiteral("frmDCRInstructionMedicationSheetNew")
                                                          : QStringLiteral("frmDCRInstructionMedicationSheet");
}

} // namespace

bool ClaimFormMayBeSent(const QString& idNum) {
    // The check applies when both settings are on; with either one off the order may go without a
    // look at the form.
    if (!clsParameters::Shared().DcrOrderValidateCF4 || !clsParameters::Shared().ShowCF4) return true;
    // The family's claim-form class learns whom and by whom; the object start-up kept answers.
    const std::shared_ptr<components::clsCF4> form = modGlobals::CurrentUser->TAVRELClasses().clsCF4();
    form->IdNum = idNum;
    form->EmployeeCode = modGlobals::CurrentUser->EmployeeCode;
    return (modGlobals::CF4Form ? modGlobals::CF4Form : form)->ValidateRequirements();
}

bool InstructionSheetAvailable() {
    return ui::IsWindowAvailable(InstructionSheet());
}

void OpenInstructionSheet() {
    if (InstructionSheetAvailable())
        ui::OpenWindow(InstructionSheet(), {{QStringLiteral("DCRSheetFromCaseRate"), true}});
}

// The aliases follow the position in the list, not the column number, so whoever reads them finds
// AtDr1Name onwards without gaps whichever columns exist.
std::vector<std::pair<QString, QString>> AttendingDoctorColumns(bool moreThanFive, bool has3rd4th) {
    static const QStringList aliases{
        QStringLiteral("AtDr1Name"),  QStringLiteral("AtDr2Name"),  QStringLiteral("ATDr3Name"),
        QStringLiteral("AtDr4Name"),  QStringLiteral("AtDr5Name"),  QStringLiteral("AtDr6Name"),
        QStringLiteral("ATDr7Name"),  QStringLiteral("AtDr8Name"),  QStringLiteral("AtDr9Name"),
        QStringLiteral("AtDr10Name"), QStringLiteral("ATDr11Name"), QStringLiteral("AtDr12Name"),
        QStringLiteral("AtDr13Name"), QStringLiteral("AtDr14Name"), QStringLiteral("AtDr15Name")};
    std::vector<std::pair<QString, QString>> columns;
    const int count = moreThanFive ? 15 : 5;
    for (int i = 0, n = 1; i < count; ++i, ++n) {
        // Jumps over columns 3 and 4 and counts on from 5. Five doctors then come from columns 1,
        // 2, 5, 6 and 7, the third still under the alias ATDr3Name; fifteen end at column 17.
        if (n == 3 && !has3rd4th) n = 5;
        columns.emplace_back(QStringLiteral("AttendingDr%1").arg(n), aliases[i]);
    }
    return columns;
}

QDateEdit* DatePicker(QWidget* parent, const QString& name) {
    auto* d = Named(ui::NewTypedBox<QDateEdit>(parent), name);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    return d;
}

QTimeEdit* TimePicker(QWidget* parent, const QString& name) {
    auto* t = Named(ui::NewTypedBox<QTimeEdit>(parent), name);
    t->setDisplayFormat(QStringLiteral("hh:mm:ss AP"));
    return t;
}

void SetForeColor(QWidget* w, quint32 colorRef) {
    QPalette p = w->palette();
    // Labels draw with WindowText and edit boxes with Text; setting both lets one helper serve
    // either kind.
    p.setColor(QPalette::WindowText, ui::ToQColor(colorRef));
    p.setColor(QPalette::Text, ui::ToQColor(colorRef));
    w->setPalette(p);
}

void SetBackColor(QWidget* w, quint32 colorRef) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, ui::ToQColor(colorRef));
    p.setColor(QPalette::Window, ui::ToQColor(colorRef));
    w->setPalette(p);
    // A label does not paint its Window colour by itself; without this the new background would
    // not show.
    w->setAutoFillBackground(true);
}

void Notify(const QString& text, ui::Icon icon) {
    ui::MsgBox(text, ui::Buttons::OKOnly, QStringLiteral("Notification"), icon);
}

void NoLongerAllowed() {
    ui::MsgBox(QStringLiteral("Sorry, you're no longer allowed to alter this information."), ui::Buttons::OKOnly,
               QStringLiteral("Notification"), ui::Icon::Information);
}

} // namespace billing::dcr
