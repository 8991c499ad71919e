#pragma once
#include <QStringList>
// What the two discharge-order windows share: the admission's order as billing sees it (its notice), the server
// clock line, the date limits of the order and the discharge-instruction sheet they open.
#include "platform/db/Recordset.h"
#include "platform/ui/Prompter.h"

#include <QDate>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class QDateEdit;
class QLabel;
class QPlainTextEdit;
class QTimeEdit;
class QTimer;

namespace billing::dcr {

// The admission's order (the first row of STATION..Nurse_CheckDcrNotice); nothing when it has none.
std::optional<db::Recordset> ReadNotice(const QString& IdNum);
// A notice's status as a window keeps it: as stored, a single blank for NULL; empty without a notice.
QString StatusOf(const std::optional<db::Recordset>& notice);
// The whole stored order as a window loads it: the notice, the doctors' fees, and the diagnosis and procedure rows.
QStringList StoredOrder(const QString& IdNum);
// Inside the save's transaction, through the lock: whether the stored order is still `seen` (StoredOrder).
bool StoredOrderStillAsSeen(const QString& IdNum, const QStringList& seen);
// When it is not: after the caller has ended its transaction, writing nothing, the nurse is told that another station
// changed the order.
void NotifyChangedMeanwhile();
// The first of `codes`, in their order, that neither the diagnosis catalogue nor the insurer's active case rates
// know; empty when all are known. Each distinct code is asked once, all of them in one read.
QString FirstUnknownCaseRateCode(const QStringList& codes);
// A text field of the notice, NULL read as empty.
QString Text(const db::Recordset& notice, const QString& field);

// " SERVER DATE/TIME: " and the server clock read now.
QString ServerClockLine();
// The limits a date picker of the order keeps: from the admission date, up to today when `upToToday`.
void LimitToStay(QDateEdit* picker, const QDate& admitted, bool upToToday);
// Today as the database server says.
QDate ServerToday();

// The date and time pickers both order windows have, and what they do alike.
struct OrderDates {
    QDateEdit* order;
    QTimeEdit* orderTime;
    QDateEdit* bill;
    QDateEdit* operation;
    QTimeEdit* operTime;

    // A new order: today in every date (nothing earlier until a picker is changed or left), the server's time.
    void StartToday() const;
    // A stored order's bill-up-to and order dates, the pickers kept within the stay.
    void ShowStored(const db::Recordset& notice, const QDate& admitted) const;
    // A changed or left picker keeps within the stay (the order and operation dates up to today).
    void KeepWithinStay(QObject* owner, std::function<QDate()> admitted) const;
};
// A stored order's texts: medical fees, remarks and final diagnosis (NULL read as empty).
void ShowStoredTexts(const db::Recordset& notice, QPlainTextEdit* fees, QPlainTextEdit* remarks,
                     QPlainTextEdit* diagnosis);
// The NOTICE DATE panel: the date the order was sent, for an order sent ("F") or printed ("P").
QString NoticeDateText(const db::Recordset& notice);
// The server clock line every second from now.
void StartClock(QTimer* timer, QObject* owner, std::function<void()> tick);
// "The patient`s processing sheet has been forwarded to Billing."
void AnnounceForwarded();

// The discharge-instruction sheet (the structured one where the station uses it) is built and can be opened.
bool InstructionSheetAvailable();
// Opens it for the chart's current patient.
void OpenInstructionSheet();

// The admission's attending-doctor columns the order lists, each with the alias of its doctor's name: five, or
// fifteen where the station lists more; without the 3rd and 4th columns the doctor after the second is the 5th.
std::vector<std::pair<QString, QString>> AttendingDoctorColumns(bool moreThanFive, bool has3rd4th);

// ---- the windows' controls ----
template <class T> T* Named(T* w, const QString& name) {
    w->setObjectName(name);
    return w;
}
template <class T> T* Named(T* w, const char* name) {
    return Named(w, QString::fromLatin1(name));
}
QDateEdit* DatePicker(QWidget* parent, const QString& name); // "MM/dd/yyyy" with a calendar
QTimeEdit* TimePicker(QWidget* parent, const QString& name); // "hh:mm:ss AM/PM"
void SetForeColor(QWidget* w, quint32 colorRef);
void SetBackColor(QWidget* w, quint32 colorRef);
// A notification, with the information icon unless another is given.
void Notify(const QString& text, ui::Icon icon = ui::Icon::Information);

// Where the station checks the claim form (CF4) before an order goes: the admission's claim form is complete.
// An incomplete form says itself what is missing; the order adds nothing of its own.
bool ClaimFormMayBeSent(const QString& idNum);

// "Sorry, you're no longer allowed to alter this information." as a notification.
void NoLongerAllowed();

} // namespace billing::dcr
