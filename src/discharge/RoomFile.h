#pragma once
#include "platform/ui/ChangedElsewhere.h"

#include <QDateTime>
#include <QString>
#include <array>
#include <functional>
#include <optional>

class QGroupBox;
class QPushButton;
class QWidget;

namespace ui {
class FlexGrid;
}
namespace db {
class Field;
}

namespace discharge {

// A room of the hospital's room file, with its station and its daily rate.
struct RoomOnFile {
    QString roomId;
    QString stationCode;
    QString stationName; // the station's description, or its code when the station file has none
    qint64 rateCents = 0; // room rates are money: kept in centavos, never in a binary fraction that drifts
};

// A rate as stored or shown ("6500", "1250.50"), in centavos; 0 when it is no number.
qint64 RateCents(const QString& rate);
// The room as the room file holds it; nothing when the hospital has no such room. Database errors pass on.
std::optional<RoomOnFile> FindRoom(const QString& roomId);
// The station's description as the station file holds it; the code itself when the file has none.
QString StationName(const QString& stationCode);
// The nurse picks a free room from the room file (an occupied one is not offered); nothing when she picks none.
std::optional<RoomOnFile> PickRoom();
// The hospital works room transfers by notices between stations.
bool TransferAtBrav();

// The room the open admission lies in now (empty when it is discharged or not found). Inside a room transfer's
// transaction it is read through the lock, with the room file's rows of that room and of `newRoom`, which the move
// changes.
QString PatientRoom(const QString& idNum, const QString& newRoom);

// What a room transfer's save reads again under its lock, in one read: the room the open admission lies in now
// (empty when it is discharged or not found), the new room as the room file holds it now (nothing when it is gone),
// whether an oxygen tank of the admission is still open, and the server's clock.
struct TransferGuard {
    QString room;
    std::optional<RoomOnFile> newRoom; // its station's code and rate; the station's name is not read again
    bool tankOpen = false;
    QDateTime now;
};
TransferGuard ReadTransferGuard(const QString& idNum, const QString& newRoom);
// The admission's last recorded move (invalid when it has none). Inside a save's transaction it is read through the
// lock, so a move another station records meanwhile waits for the commit or is seen.
QDateTime LastMove(const QString& idNum);
// A move comes after the admission's last move, to the second, as the server's datetime orders them (wall times as
// typed: on the night the clocks go back, 01:10 comes before a move at 01:50 of the first pass).
bool AfterLastMove(const QDateTime& when, const QDateTime& lastMove);
// What the nurse is told of a move dated at or before the last one.
QString MoveBeforeLastText(const QDateTime& lastMove);
// The admission's last move when `end` (a discharge or a death) is dated at or before it, to the second; nothing when
// the stay ends after every move. Inside a save's transaction the last move is read through the lock.
std::optional<QDateTime> LastMoveNotBefore(const QString& idNum, const QDateTime& end);
// What the nurse is told of a discharge dated at or before the last move: the window's own words for a discharge
// time it refuses, then the last move's time as the room transfer gives it.
QString DischargeBeforeLastMoveText(const QString& windowWords, const QDateTime& lastMove);
// A pending notice as a list showed it when the nurse was asked to revoke it: the patient and rooms it is known by,
// and what else that list gives (nothing where it gives no such column).
struct ShownNotice {
    QString hospNum, idNum, fromRoom, toRoom, requested;
    std::optional<QString> requestBy, fromStation, toStation, transNum, withMR;
};
enum class NoticeOnFile { AsShown, Changed, Answered, Gone };
// The notice on file now, inside the answering transaction: its rows locked, then the list she saw read again through
// `listedNow` (the hospital's own procedure, which alone answers the request's time, requester and stations). Still
// pending as shown, pending but not as shown (sent again, by someone else, or its rooms corrected), answered and no
// longer pending, or no longer on file at all.
NoticeOnFile PendingNoticeAsShown(const ShownNotice& shown, const std::function<QList<ShownNotice>()>& listedNow);
// Her answer to a notice found changed or no longer on file: nothing was done, and she is told which. Shown after the
// transaction has ended.
void TellNoticeNotAsShown(NoticeOnFile now, ui::Gone answer);
// The notice lists' heading: patient, numbers, request time, rooms and rate, then `cols` columns in all, with
// the widths in twips (1 hides a column); one empty data row.
void SetUpNoticeList(ui::FlexGrid& list, const QList<int>& widths);
// A notice's request time as the lists show it, "mm/dd/yyyy hh:mm:ss AM/PM"; a null as an empty cell.
QString NoticeTime(const db::Field& field);
// A notice's date as the clearance windows show it: the date, and the time when it is not midnight.
QString NoticeDateText(const db::Field& field);
// Widens the shown columns to their texts, so numbers are never cut.
void FitNoticeList(ui::FlexGrid& list);
// The notice windows' list, read-only and picked by rows, inside its frame.
ui::FlexGrid* NoticeList(QWidget* parent, QGroupBox*& frame);
// A notice is known by its patient and the time it was requested: a reading of the list keeps the one she picked;
// `commands` act on it.
void KeepPickedNotice(ui::FlexGrid& list, const QList<QWidget*>& commands);
// A window's pair of buttons `name`_0 and `name`_1, each reporting its index to `click`.
std::array<QPushButton*, 2> ButtonPair(QWidget* parent, const char* name, const char* first, const char* second,
                                       const std::function<void(int)>& click);

// No button of the window takes Enter for itself: Enter does what the box that has the focus does with it, and a
// button acts only when the nurse clicks it (or presses Space on it).
void KeepEnterFromButtons(QWidget* window);

// The one-day-stay override key (F2): the user's validation, the station-log row of the attempt ("ALLOWED" or
// "DENIED"), and, when allowed, the insurer's warning. True when the nurse goes on with the discharge.
bool AskOneDayStayOverride(const QString& idNum);

} // namespace discharge
