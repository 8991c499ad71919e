/*
 * Reads the room, station, transfer and notice records behind room moves and discharges, and
 * builds the notice list with its buttons. The checks return what they found, such as an empty
 * value, a guard or a NoticeOnFile, and leave it to the caller to refuse the save and word the
 * message. Moves are compared by whole seconds, and text keys are trimmed before they are bound or
 * compared. A notice list is set up first, then filled, and fitted to its contents last.
 */
#include "discharge/RoomFile.h"
#include "components/clsPatientSearch.h"
#include "core/HospitalSettings.h"
#include "core/Validation.h"
#include "core/modGlobals.h"
#include "discharge/clsSearcher.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"
#include "platform/text/ZoneFree.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Prompter.h"

#include <QGroupBox>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace discharge {

using namespace modGlobals;

// Works in whole cents so that two rates can be compared exactly. Rounding matters: 19.99 times
// 100 falls just below 1999 in a double, and cutting it off would give 1998. Blank, unreadable or
// infinite text gives 0, so the result cannot tell a bad rate from a free room.
qint64 RateCents(const QString& rate) {
    bool ok = false;
    const double value = QLocale::c().toDouble(rate.trimmed(), &ok);
    return ok && std::isfinite(value) ? std::llround(value * 100.0) : 0;
}

// Empty for a blank number as well as for a room that is not on file. A room whose station has no
// name shows the station code instead, so the name is blank only when the code is too.
std::optional<RoomOnFile> FindRoom(const QString& roomId) {
    if (roomId.trimmed().isEmpty()) return std::nullopt;
    const db::Recordset rs = components::clsPatientSearch::OpenRoom(Db(), roomId.trimmed());
    if (rs.Eof()) return std::nullopt;
    const QString code = rs.Fields(QStringLiteral("StationID")).Text();
    const QString name = rs.Fields(QStringLiteral("Station")).Text().trimmed();
    return RoomOnFile{rs.Fields(QStringLiteral("RoomID")).Text(), code, name.isEmpty() ? code : name,
                      RateCents(rs.Fields(QStringLiteral("RoomRate")).Text())};
}

// Falls back to the code exactly as passed, untrimmed, when it is blank, not on file or has no
// name. Within this namespace the function hides the shared variable modGlobals::StationName.
QString StationName(const QString& stationCode) {
    if (stationCode.trimmed().isEmpty()) return stationCode;
    const db::Recordset rs = Db().Open(
        QStringLiteral("SELECT ISNULL(Station, '') AS Station FROM BUILD_FILE..tbCoStation WHERE StationID = ?"),
        {stationCode.trimmed()});
    const QString name = rs.Eof() ? QString() : rs.Fields(QStringLiteral("Station")).Text().trimmed();
    return name.isEmpty() ? stationCode : name;
}

// The dialog yields only a code, so the room is read again through FindRoom for its station and
// rate. An empty result means either that nothing was picked or that the picked room was not
// found; the caller cannot tell which.
std::optional<RoomOnFile> PickRoom() {
    frmSearcher dialog;
    dialog.SearchCaption = QStringLiteral("Rooms");
    dialog.Query = components::clsPatientSearch::FreeRoomsQuery();
    dialog.Form_Load();
    ui::ShowModal(dialog);
    if (!dialog.Valid) return std::nullopt;
    return FindRoom(dialog.Code);
}

// Spaces and letter case don't matter: " brav " matches too.
bool TransferAtBrav() { return SiteCode.trimmed().compare(QStringLiteral("BRAV"), Qt::CaseInsensitive) == 0; }

// Empty when the query finds no row, and also when the row's room number is blank.
QString PatientRoom(const QString& idNum, const QString& newRoom) {
    const db::Recordset now =
        components::clsPatientSearch::OpenRoomGuarding(modGlobals::Db(), idNum.trimmed(), newRoom.trimmed());
    return now.Eof() ? QString() : now.Fields(QStringLiteral("RoomID")).Text().trimmed();
}

TransferGuard ReadTransferGuard(const QString& idNum, const QString& newRoom) {
    // The room file's rows of both rooms are read with the admission: the move changes them.
    const db::Recordset now =
        components::clsPatientSearch::OpenTransferGuard(Db(), idNum.trimmed(), newRoom.trimmed());
    TransferGuard guard;
    if (now.Eof()) return guard; // discharged: the save is refused, and needs no clock
    guard.room = now.Fields(QStringLiteral("RoomID")).Text().trimmed();
    // A null here leaves newRoom unset, so callers must test it before use. The station code also
    // fills the name's place, unlike in FindRoom, so this name is not one to show.
    if (!now.Fields(QStringLiteral("NewRoomID")).IsNull()) {
        const QString code = now.Fields(QStringLiteral("NewStationID")).Text();
        guard.newRoom = RoomOnFile{now.Fields(QStringLiteral("NewRoomID")).Text(), code, code,
                                   RateCents(now.Fields(QStringLiteral("NewRoomRate")).Text())};
    }
    guard.tankOpen = now.Fields(QStringLiteral("TankOpen")).Int() != 0;
    guard.now = now.Fields(QStringLiteral("Now")).DateTime();
    return guard;
}

// The admission number is fixed by the WHERE, so the sort puts the newest move first. Nulls sort
// last in descending order on SQL Server, so a null date comes up only when no move of the
// admission has one. Either way an invalid time is returned, which AfterLastMove takes as no move.
QDateTime LastMove(const QString& idNum) {
    const db::Recordset last = Db().OpenGuarding(
        QStringLiteral("SELECT TOP 1 TransferDate FROM PATIENT_DATA..tbAdmRoomTransfer WHERE IDNum = ? "
                       "ORDER BY IDNum, TransferDate DESC"),
        {idNum.trimmed()});
    if (last.Eof() || last.Fields(QStringLiteral("TransferDate")).Text().trimmed().isEmpty()) return {};
    return last.Fields(QStringLiteral("TransferDate")).DateTime();
}

namespace {
// Drops the milliseconds: 14:05:09.730 becomes 14:05:09.
QDateTime MoveSecond(const QDateTime& t) {
    return text::ZoneFree(t.date(), QTime(t.time().hour(), t.time().minute(), t.time().second()));
}
} // namespace

// Strictly later, by whole seconds. After a move at 10:15:20.900, a time of 10:15:20.950 is
// refused and 10:15:21.000 passes. Without an earlier move every time passes.
bool AfterLastMove(const QDateTime& when, const QDateTime& lastMove) {
    return !lastMove.isValid() || MoveSecond(when) > MoveSecond(lastMove);
}

namespace {
// The time is cut to the second here too, so the message gives the value that was compared.
QString LastMoveOnRecord(const QDateTime& lastMove) {
    return QStringLiteral("Records indicate that this patient has previous room transfer at ") +
           text::FormatDateTime(MoveSecond(lastMove));
}
} // namespace

QString MoveBeforeLastText(const QDateTime& lastMove) {
    return QStringLiteral("Invalid transfer time. ") + LastMoveOnRecord(lastMove);
}

// Returns the move that stands in the way, ready for DischargeBeforeLastMoveText, or nothing when
// the end is acceptable. An end in the same second as the move counts as too early.
std::optional<QDateTime> LastMoveNotBefore(const QString& idNum, const QDateTime& end) {
    // The stay in the last room would run backwards: the census would keep him in the room after his discharge.
    const QDateTime last = LastMove(idNum);
    if (AfterLastMove(end, last)) return std::nullopt;
    return last;
}

QString DischargeBeforeLastMoveText(const QString& windowWords, const QDateTime& lastMove) {
    return windowWords + u' ' + LastMoveOnRecord(lastMove);
}

// Looks first for pending notices with the same patient, admission and both rooms. If there are
// none, two wider queries tell changed, answered and gone apart. If there are some, their numbers
// and then the freshly read list must agree with what was shown. listedNow is called only in that
// second case.
NoticeOnFile PendingNoticeAsShown(const ShownNotice& shown, const std::function<QList<ShownNotice>()>& listedNow) {
    const auto trimmed = [](const QString& t) { return t.trimmed(); };
    db::Recordset rs = Db().OpenGuarding(
        QStringLiteral("SELECT TransNum FROM PATIENT_DATA..tbRoom_Transfer_Communication WHERE HospNum = ? AND "
                       "IDNum = ? AND OriginalRoomID = ? AND DestinationRoomID = ? AND ISNULL(RecordStatus, '') = ''"),
        {trimmed(shown.hospNum), trimmed(shown.idNum), trimmed(shown.fromRoom), trimmed(shown.toRoom)});
    if (rs.Eof()) {
        // Still waiting under rooms corrected since she was asked: changed, not answered.
        const QString waiting =
            QStringLiteral("SELECT TransNum FROM PATIENT_DATA..tbRoom_Transfer_Communication WHERE ") +
            (shown.transNum ? QStringLiteral("TransNum = ?") : QStringLiteral("HospNum = ? AND IDNum = ?")) +
            QStringLiteral(" AND ISNULL(RecordStatus, '') = ''");
        // Must follow the same test on transNum as the query text, because the values are bound by
        // position: one for a known number, two without it.
        const db::Params which = shown.transNum ? db::Params{trimmed(*shown.transNum).toLongLong()}
                                                : db::Params{trimmed(shown.hospNum), trimmed(shown.idNum)};
        // Asked before the answered check. Without a number, any other pending notice of the
        // admission also counts as a change.
        if (!Db().OpenGuarding(waiting, which).Eof()) return NoticeOnFile::Changed;
        // Answered, whatever its answer, or taken off the file.
        const QString onFile =
            QStringLiteral("SELECT TransNum FROM PATIENT_DATA..tbRoom_Transfer_Communication WHERE ") +
            (shown.transNum ? QStringLiteral("TransNum = ?")
                            : QStringLiteral("HospNum = ? AND IDNum = ? AND OriginalRoomID = ? AND "
                                             "DestinationRoomID = ?"));
        // Without a number the rooms are needed again, or another notice of the same admission
        // would pass for this one.
        const db::Params notice = shown.transNum ? which
                                                 : db::Params{trimmed(shown.hospNum), trimmed(shown.idNum),
                                                              trimmed(shown.fromRoom), trimmed(shown.toRoom)};
        return Db().OpenGuarding(onFile, notice).Eof() ? NoticeOnFile::Gone : NoticeOnFile::Answered;
    }
    // Every pending notice of the move goes with the revocation, so each must be the one she saw.
    for (; !rs.Eof(); rs.MoveNext())
        if (shown.transNum && trimmed(*shown.transNum) != rs.Fields(0).Text().trimmed()) return NoticeOnFile::Changed;
    // A value that was not shown is not compared. One that was shown must still be there and
    // match: "12" against " 12 " is the same, "12" against nothing is a change.
    const auto same = [&](const std::optional<QString>& seen, const std::optional<QString>& now) {
        return !seen || (now && trimmed(*seen) == trimmed(*now));
    };
    bool listed = false;
    for (const ShownNotice& now : listedNow()) {
        if (trimmed(now.hospNum) != trimmed(shown.hospNum) || trimmed(now.idNum) != trimmed(shown.idNum) ||
            trimmed(now.fromRoom) != trimmed(shown.fromRoom) || trimmed(now.toRoom) != trimmed(shown.toRoom))
            continue;
        listed = true;
        if (trimmed(now.requested) != trimmed(shown.requested) || !same(shown.requestBy, now.requestBy) ||
            !same(shown.fromStation, now.fromStation) || !same(shown.toStation, now.toStation) ||
            !same(shown.transNum, now.transNum) || !same(shown.withMR, now.withMR))
            return NoticeOnFile::Changed;
    }
    // Pending on file but missing from the list also counts as changed. With several matching
    // rows, a single one that differs has already returned Changed.
    return listed ? NoticeOnFile::AsShown : NoticeOnFile::Changed;
}

// Only Gone is worded as deleted; every other value reads as changed, so don't call this for
// AsShown.
void TellNoticeNotAsShown(NoticeOnFile now, ui::Gone answer) {
    ui::TellChangedBeforeItWent(QStringLiteral("this room transfer notice"), answer,
                                now == NoticeOnFile::Gone ? ui::Elsewhere::Deleted : ui::Elsewhere::Changed);
}

// The number of widths sets the number of columns. Columns beyond the eighth get an empty heading.
void SetUpNoticeList(ui::FlexGrid& list, const QList<int>& widths) {
    list.clear();
    list.SetCols(int(widths.size()));
    list.SetRows(2);
    list.SetFixedRows(1);
    list.SetFixedCols(1);
    const QStringList heads{QString(),          QStringLiteral("Patient Name"),      QStringLiteral("Hosp. No."),
                            QStringLiteral("Adm. No."), QStringLiteral("Request Date/Time"), QStringLiteral("From Room#"),
                            QStringLiteral("To Room#"), QStringLiteral("Room Rate")};
    for (int c = 0; c < list.Cols(); ++c) {
        list.SetTextMatrix(0, c, c < heads.size() ? heads.at(c) : QString());
        // A width of 1 or less becomes 0.
        list.SetColWidth(c, widths.at(c) <= 1 ? 0 : widths.at(c));
        if (QTableWidgetItem* item = list.item(0, c)) item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    list.ClearData();
}

QString NoticeTime(const db::Field& field) {
    try {
        const QDateTime at = field.DateTime();
        return at.isValid() ? text::FormatDateTime(at) : QString();
    } catch (const db::Error&) {
        return field.Text(); // a time the database keeps as free text is shown as it stands
    }
}

// A time of exactly 00:00 is taken as a date without a time and shown as the date alone; 00:01
// shows both.
QString NoticeDateText(const db::Field& field) {
    try {
        const QDateTime at = field.DateTime();
        if (!at.isValid()) return QString();
        return at.time() == QTime(0, 0) ? text::FormatDate(at) : text::FormatDateTime(at);
    } catch (const db::Error&) {
        return field.Text();
    }
}

// Call after the rows are filled, since the widths follow the contents. Hidden columns are skipped
// so they are not widened, and column 0 is the fixed one.
void FitNoticeList(ui::FlexGrid& list) {
    for (int c = 1; c < list.Cols(); ++c)
        if (!list.isColumnHidden(c)) list.WidenToContents(c);
}

// Hands back two widgets: the frame through the reference, for the caller to place, and the list
// inside it. Qt's parent chain owns both, so neither is deleted by hand.
ui::FlexGrid* NoticeList(QWidget* parent, QGroupBox*& frame) {
    frame = new QGroupBox(parent);
    frame->setObjectName(QStringLiteral("fraList"));
    auto* layout = new QVBoxLayout(frame);
    auto* list = new ui::FlexGrid(frame);
    list->setObjectName(QStringLiteral("mshflexnotification"));
    list->SetEditable(false);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    layout->addWidget(list);
    return list;
}

void KeepPickedNotice(ui::FlexGrid& list, const QList<QWidget*>& commands) {
    // Hospital number, admission number and request time in the column order of SetUpNoticeList;
    // reordering the headings there means changing these numbers too.
    list.SetKeyCols({2, 3, 4});
    list.SetRowCommands(commands);
}

// The buttons are named name_0 and name_1, and click receives the same 0 or 1.
std::array<QPushButton*, 2> ButtonPair(QWidget* parent, const char* name, const char* first, const char* second,
                                       const std::function<void(int)>& click) {
    std::array<QPushButton*, 2> pair{};
    const char* captions[2] = {first, second};
    for (int i = 0; i < 2; ++i) {
        pair[i] = new QPushButton(QString::fromLatin1(captions[i]), parent);
        pair[i]->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(i));
        pair[i]->setAutoDefault(false);
        // The handler is copied into the connection, which lasts until the button or parent is
        // destroyed; whatever it captures by reference must live as long.
        QObject::connect(pair[i], &QPushButton::clicked, parent, [click, i] { click(i); });
    }
    return pair;
}

// In a dialog, Enter presses the default or an auto-default button. Call this once the buttons
// exist, as later ones are not reached.
void KeepEnterFromButtons(QWidget* window) {
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
}

// Two steps must both succeed: a user's validation, then a Yes to the warning.
bool AskOneDayStayOverride(const QString& idNum) {
    const bool allowed = !validation::AskUser().trimmed().isEmpty();
    // Written for a denial too, and before the warning is shown, so "ALLOWED" records the
    // validation even when the warning is then answered No.
    Db().Execute(QStringLiteral("INSERT INTO STATION..TBSTATIONLOGS (Idnum,Transdate,Remarks,UserID,Hostname,StationID) "
                                "VALUES (?, GetDate(), 'ALLOW DISCHARGE PHIC PATIENT LESS THAN ONE DAY STAY: ' + ?, ?, "
                                "Host_Name(), ?)"),
                 {idNum, allowed ? QStringLiteral("ALLOWED") : QStringLiteral("DENIED"), ValidatedUserID, StationCode});
    if (!allowed) return false;
    return ui::MsgBox(QStringLiteral("Using this feature will allow you to discharge PhilHealth or non-PhilHealth "
                                     "patients. \r\nPhilHealth requires that patients be confined for at least 24 "
                                     "hours in order to avail PhilHealth benefits.\r\n\r\nPlease verify first from "
                                     "the patient if he/she has PhilHealth benefits before discharging.\r\n\r\nTo "
                                     "proceed, click Yes. You will have to provide again your login information for "
                                     "verification."),
                      ui::Buttons::YesNo, QStringLiteral("Important Message"), ui::Icon::Exclamation,
                      ui::Answer::No) ==
           ui::Answer::Yes;
}

} // namespace discharge
