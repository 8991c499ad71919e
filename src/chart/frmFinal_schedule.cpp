// The chart's operating-room tab: the day's bookings per room, and the nurse's request for a slot.
#include "chart/frmFinal.h"
#include "platform/ui/StoredText.h"
#include "components/KeyPress.h"
#include "components/clsCodeSearch.h"
#include "components/clsCurrentuser.h"
#include "core/Guards.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"
#include "platform/ui/DayPlanner.h"
#include "platform/ui/Forms.h"
#include "platform/ui/KeyAdapter.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/TypedDateTime.h"
#include "platform/ui/UnsavedEntries.h"
#include "platform/text/ZoneFree.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

using namespace modGlobals;

namespace {

// The key under which the request list window is asked for. The enabling of the list button and
// the click that opens the window both use this one text, so they speak of the same window.
const QString kScheduleRequestList = QStringLiteral("frmScheduleRequestStatus");
const QString kScheduleNotification = QStringLiteral("Notification");
// Names, codes and remarks longer than the scheduling database keeps are cut where they are typed.
constexpr int kScheduleNameLength = 100;
// Applies to the boxes in slot 0 of each pair, which hold codes; the names in slot 1 get the
// longer name limit.
constexpr int kScheduleCodeLength = 20;
// A plain text editor has no length limit of its own, so this one is kept by the textChanged
// handler in BuildScheduleTab.
constexpr int kScheduleRemarksLength = 500;

// The C locale keeps the AM and PM marks the same whatever language the workstation runs in: 13:00
// becomes "1:00:00 PM". The text goes into the starting time box, which SaveScheduleRequest later
// parses back into a time.
QString ScheduleHourText(const QTime& t) { return QLocale::c().toString(t, QStringLiteral("h:mm:ss AP")); }

// The limit holds for text set by the program as well as for typing: QLineEdit also cuts what
// setText gives it, so a lookup result longer than maxLength is shortened too.
QLineEdit* ScheduleEntryBox(const QString& name, QWidget* parent, int maxLength = kScheduleNameLength) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMaxLength(maxLength);
    return box;
}

// Read-only, because these boxes only show the chosen booking; Schedule1_SelectedAppointment fills
// them.
QLineEdit* ScheduleDetailBox(const QString& name, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    return box;
}

} // namespace

// Builds and connects the widgets but reads nothing from the database. It has to run before the
// other schedule methods, which use these pointers without testing them. The widgets belong to
// their Qt parents, so nothing here is deleted by hand.
void frmFinal::BuildScheduleTab(QWidget* page) {
    Schedule1 = new ui::DayPlanner(page);
    Schedule1->setObjectName(QStringLiteral("Schedule1"));
    Schedule1->SetColumnWidth(150);
    Schedule1->SetRowHeight(24);
    Schedule1->SetScheduleIncrement(30);
    Schedule1->SetDayRoomDisplay(true);
    // Starting rooms, there until LoadORRooms has an answer. That method clears them only after
    // its query has succeeded, so a failed query leaves the planner with these two columns.
    Schedule1->AddRoom(QStringLiteral("Room1"));
    Schedule1->AddRoom(QStringLiteral("Room2"));
    connect(Schedule1, &ui::DayPlanner::AppointmentSelected, this,
            [this](int& Cancel) { Schedule1_SelectedAppointment(Cancel); });

    MonthView1 = new QCalendarWidget(page);
    MonthView1->setObjectName(QStringLiteral("MonthView1"));
    MonthView1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    MonthView1->setSelectedDate(ServerNow.date());
    connect(MonthView1, &QCalendarWidget::clicked, this, [this](QDate day) { MonthView1_DateClick(day); });

    fraSchedule = new QGroupBox(QStringLiteral("Request for Operation Schedule"), page);
    fraSchedule->setObjectName(QStringLiteral("fraSchedule"));
    dtpSchedule = ui::NewTypedBox<QDateTimeEdit>(fraSchedule);
    dtpSchedule->setObjectName(QStringLiteral("dtpSchedule"));
    dtpSchedule->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    dtpSchedule->setCalendarPopup(true);
    cboStartTime = new QComboBox(fraSchedule);
    cboStartTime->setObjectName(QStringLiteral("cboStartTime"));
    // The list offers whole hours only, so the box is editable for a time such as 1:30 PM.
    // NoInsert keeps such typed times from being added to the list.
    cboStartTime->setEditable(true);
    cboStartTime->setInsertPolicy(QComboBox::NoInsert);
    // Gives 23 entries, from "1:00:00 AM" to "11:00:00 PM".
    for (int hour = 1; hour <= 23; ++hour) cboStartTime->addItem(ScheduleHourText(QTime(hour, 0)));
    for (int i = 0; i < 2; ++i) {
        const auto name = [i](const char* base) { return QStringLiteral("%1_%2").arg(QLatin1String(base)).arg(i); };
        // In each pair slot 0 is the code and slot 1 the name. The lookups, the save and the key
        // handlers all rely on this order.
        const int length = i == 0 ? kScheduleCodeLength : kScheduleNameLength;
        txtOperation[i] = ScheduleEntryBox(name("txtOperation"), fraSchedule, length);
        txtSurgeon[i] = ScheduleEntryBox(name("txtSurgeon"), fraSchedule, length);
        txtAnesthesiologist[i] = ScheduleEntryBox(name("txtAnesthesiologist"), fraSchedule, length);
    }
    // The codes stay behind the names: only a lookup fills them.
    for (QLineEdit* code : {txtOperation[0], txtSurgeon[0], txtAnesthesiologist[0]}) code->hide();
    cmdProcedure = new QPushButton(QStringLiteral("..."), fraSchedule);
    cmdProcedure->setObjectName(QStringLiteral("cmdProcedure"));
    Command1 = new QPushButton(QStringLiteral("..."), fraSchedule);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(QStringLiteral("..."), fraSchedule);
    Command2->setObjectName(QStringLiteral("Command2"));
    txtScheduleRemarks = new QPlainTextEdit(fraSchedule);
    txtScheduleRemarks->setObjectName(QStringLiteral("txtScheduleRemarks"));
    txtScheduleRemarks->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    connect(txtScheduleRemarks, &QPlainTextEdit::textChanged, this, [this] {
        const QString typed = ui::TextOf(txtScheduleRemarks);
        // Cutting the text changes it and can bring this handler up again. By then the size is
        // exactly 500, the test is false, and the handler ends instead of calling itself without
        // end.
        if (typed.size() > kScheduleRemarksLength) ui::ShowText(txtScheduleRemarks, typed.left(kScheduleRemarksLength));
    });
    // Empties every slot first. Slot 1 gets no button in this method, so code that walks the array
    // must skip it, as the connecting loop below does with its list 0, 2, 3.
    cmdSaveSchedule = {};
    cmdSaveSchedule[0] = new QPushButton(QStringLiteral("Save"), fraSchedule);
    cmdSaveSchedule[0]->setObjectName(QStringLiteral("cmdSaveSchedule_0"));

    auto* entry = new QGridLayout(fraSchedule);
    int row = 0;
    // The row counter is captured by reference and moves on with each call, so the order of the
    // calls is the order on screen. A field without a lookup leaves the third column empty.
    const auto addRow = [&](const QString& caption, QWidget* field, QWidget* button = nullptr) {
        entry->addWidget(new QLabel(caption, fraSchedule), row, 0);
        entry->addWidget(field, row, 1);
        if (button) entry->addWidget(button, row, 2);
        ++row;
    };
    addRow(QStringLiteral("Schedule Date:"), dtpSchedule);
    addRow(QStringLiteral("Starting Time :"), cboStartTime);
    addRow(QStringLiteral("Procedure:"), txtOperation[1], cmdProcedure);
    addRow(QStringLiteral("Surgeon"), txtSurgeon[1], Command1);
    addRow(QStringLiteral("Anesthesiologist"), txtAnesthesiologist[1], Command2);
    entry->addWidget(new QLabel(QStringLiteral("Remarks"), fraSchedule), row++, 0, 1, 3);
    entry->addWidget(txtScheduleRemarks, row++, 0, 1, 3);
    entry->addWidget(cmdSaveSchedule[0], row, 2);

    // The details box of a chosen booking, over the planner.
    pictSchedule = new QFrame(page);
    pictSchedule->setObjectName(QStringLiteral("pictSchedule"));
    pictSchedule->setFrameShape(QFrame::StyledPanel);
    txtScheduleRoom = ScheduleDetailBox(QStringLiteral("txtScheduleRoom"), pictSchedule);
    txtDuration = {};
    // Only slots 2, 3 and 5 get a box: starting time, length and date. The other slots stay empty
    // and must not be used.
    for (int i : {2, 3, 5}) txtDuration[i] = ScheduleDetailBox(QStringLiteral("txtDuration_%1").arg(i), pictSchedule);
    txtScheduleDetails = new QPlainTextEdit(pictSchedule);
    // Carries number 4 of the txtDuration series in its object name but is a member of its own,
    // since the details need a text box of several lines and the series holds single-line boxes.
    txtScheduleDetails->setObjectName(QStringLiteral("txtDuration_4"));
    txtScheduleDetails->setReadOnly(true);
    txtScheduleDetails->setMaximumHeight(70);
    cmdSaveSchedule[2] = new QPushButton(QStringLiteral("Exit"), pictSchedule);
    cmdSaveSchedule[2]->setObjectName(QStringLiteral("cmdSaveSchedule_2"));
    auto* details = new QGridLayout(pictSchedule);
    auto* heading = new QLabel(QStringLiteral("Scheduled Details"), pictSchedule);
    heading->setStyleSheet(QStringLiteral("font-weight: bold;"));
    details->addWidget(heading, 0, 0, 1, 4);
    details->addWidget(new QLabel(QStringLiteral("Room"), pictSchedule), 1, 0);
    details->addWidget(txtScheduleRoom, 1, 1);
    details->addWidget(new QLabel(QStringLiteral("Schedule Date"), pictSchedule), 1, 2);
    details->addWidget(txtDuration[5], 1, 3);
    details->addWidget(new QLabel(QStringLiteral("Starting Time"), pictSchedule), 2, 0);
    details->addWidget(txtDuration[2], 2, 1);
    details->addWidget(new QLabel(QStringLiteral("Length/Duration"), pictSchedule), 2, 2);
    details->addWidget(txtDuration[3], 2, 3);
    details->addWidget(new QLabel(QStringLiteral("Details"), pictSchedule), 3, 0);
    details->addWidget(txtScheduleDetails, 3, 1, 1, 3);
    details->addWidget(cmdSaveSchedule[2], 4, 3);
    // Stays hidden until a booking with a description is chosen; button 2, Exit, hides it again.
    pictSchedule->hide();

    cmdSaveSchedule[3] = new QPushButton(QStringLiteral("List of Requests Entered"), page);
    cmdSaveSchedule[3]->setObjectName(QStringLiteral("cmdSaveSchedule_3"));
    cmdSaveSchedule[3]->setEnabled(ui::IsWindowAvailable(kScheduleRequestList));

    // One handler serves the three buttons. The index is captured by value, because the loop
    // variable is gone by the time a button is clicked.
    for (int index : {0, 2, 3})
        connect(cmdSaveSchedule[index], &QPushButton::clicked, this, [this, index] { cmdSaveSchedule_Click(index); });
    connect(cmdProcedure, &QPushButton::clicked, this, [this] { cmdProcedure_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    // The key is passed by reference, so a handler can replace the character or set it to 0. Only
    // the name boxes are connected, as the code boxes are hidden.
    ui::OnKeyPress(txtOperation[1], [this](int& key) { txtOperation_KeyPress(1, key); });
    ui::OnKeyPress(txtSurgeon[1], [this](int& key) { txtSurgeon_KeyPress(1, key); });
    ui::OnKeyPress(txtAnesthesiologist[1], [this](int& key) { txtAnesthesiologist_KeyPress(1, key); });

    auto* left = new QVBoxLayout;
    left->addWidget(MonthView1);
    left->addWidget(fraSchedule, 1);
    left->addWidget(cmdSaveSchedule[3]);
    auto* right = new QVBoxLayout;
    right->addWidget(pictSchedule);
    right->addWidget(Schedule1, 1);
    auto* whole = new QHBoxLayout(page);
    whole->addLayout(left, 0);
    // The planner's side has stretch 1 and the entry side 0, so extra window width goes to the
    // planner. ArrangeScheduleLayout then fixes the width of the entry side.
    whole->addLayout(right, 1);
}

// The request entry keeps its calendar and form wide enough for a doctor's full name; the planner takes the rest.
void frmFinal::ArrangeScheduleLayout() {
    constexpr int kEntryWidth = 400;
    // The widest need wins and all three widgets get it, so their edges line up. With hints of 320
    // and 450 the width is 450; with 320 and 380 it is the minimum of 400.
    const int entryWidth = std::max({MonthView1->sizeHint().width(), fraSchedule->sizeHint().width(), kEntryWidth});
    MonthView1->setFixedWidth(entryWidth);
    fraSchedule->setFixedWidth(entryWidth);
    cmdSaveSchedule[3]->setFixedWidth(entryWidth);
}

// ---- loading ----------------------------------------------------------------------------------------------------

void frmFinal::LoadORRooms() {
    try {
        const db::Recordset rooms = Db().Open(QStringLiteral("SCHEDULE..sp_List_ORRooms"));
        // Cleared only once the room query has answered. If the query throws, control goes to the
        // catch and the rooms already shown stay.
        Schedule1->ClearRooms();
        // The loop walks a copy, because the recordset above is const and MoveNext changes the
        // position.
        for (db::Recordset rs = rooms; !rs.Eof(); rs.MoveNext())
            Schedule1->AddRoom(rs.Fields(QStringLiteral("Room Name")).Text());
        const db::Recordset day = Db().Open(
            QStringLiteral("SELECT StartTime,DayLength,ScheduleIncrement FROM SCHEDULE..tbORApplication"));
        // Without a settings row the planner keeps its present day start and length, and the
        // 30-minute step given in BuildScheduleTab.
        if (day.Eof()) return;
        Schedule1->SetDayStart(day.Fields(QStringLiteral("StartTime")).DateTime());
        Schedule1->SetDayLength(static_cast<int>(day.Fields(QStringLiteral("DayLength")).Int()));
        Schedule1->SetScheduleIncrement(static_cast<int>(day.Fields(QStringLiteral("ScheduleIncrement")).Int()));
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
    }
}

// Refills the entry by the run's server clock. After a save, SaveScheduleRequest calls
// FillScheduleEntry itself with the scheduling server's time instead.
void frmFinal::FillScheduleTimes() { FillScheduleEntry(ServerNow); }

void frmFinal::FillScheduleEntry(const QDateTime& now) {
    // The operation can be asked for from now to six days ahead.
    dtpSchedule->setDateTimeRange(now, now.addDays(6));
    // The range has to be set first: QDateTimeEdit holds its value within its limits, so a range
    // left from an earlier fill could keep the new time out.
    dtpSchedule->setDateTime(now);
    // The time is cut to the full hour: at 14:37 the box shows "2:00:00 PM". With today's date
    // that is no longer ahead, so SaveScheduleRequest refuses it until a later time is chosen.
    cboStartTime->setEditText(ScheduleHourText(QTime(now.time().hour(), 0)));
    txtScheduleRemarks->clear();
    // Reloads the bookings of the day selected in the calendar, which need not be the day of the
    // request.
    LoadORSchedule();
    // Clears both slots of each pair. A code left in its hidden box would otherwise go out with
    // the next request.
    for (auto* boxes : {&txtOperation, &txtSurgeon, &txtAnesthesiologist})
        for (QLineEdit* box : *boxes) box->clear();
    // The request list may have joined since the chart was built.
    cmdSaveSchedule[3]->setEnabled(ui::IsWindowAvailable(kScheduleRequestList));
    // Taken last, when every field has its starting value. Taken earlier, the form's own filling
    // would look like something the nurse had typed.
    requestFrom_ = RequestShown();
}

// Lists nine texts in a fixed order: date, time, remarks, then code and name of each pair. Two
// such lists can be compared only while that order stays the same. The hidden codes count too, so
// a lookup that changes only a code still shows as a difference.
QStringList frmFinal::RequestShown() const {
    QStringList shown{dtpSchedule->dateTime().toString(Qt::ISODate), cboStartTime->currentText(),
                      ui::TextOf(txtScheduleRemarks)};
    for (const auto* boxes : {&txtOperation, &txtSurgeon, &txtAnesthesiologist})
        for (const QLineEdit* box : *boxes) shown << box->text();
    return shown;
}

void frmFinal::LoadORSchedule() {
    // The old bookings go before the query runs, so a failed query or a day without bookings
    // leaves an empty planner and not another day's bookings under the new date.
    Schedule1->ClearAppointments();
    const QDate day = MonthView1->selectedDate();
    // Set even when no booking follows: MonthView1_DateClick reads this date back to learn which
    // day the planner stands on.
    Schedule1->SetDate(day);
    try {
        db::Recordset rs = Db().Open(QStringLiteral("SCHEDULE..sp_Get_ORSCHEDULE ?"), {day});
        if (rs.Eof()) return;
        // The columns are found once; each field reads the row the recordset stands on.
        const db::Field room = rs.Fields(QStringLiteral("RoomName")), start = rs.Fields(QStringLiteral("StartTime")),
                        length = rs.Fields(QStringLiteral("Length")),
                        description = rs.Fields(QStringLiteral("Description")),
                        category = rs.Fields(QStringLiteral("CategoryName"));
        for (; !rs.Eof(); rs.MoveNext()) {
            // A booking without a length is still added, with 0 minutes, so that it is not lost
            // from the day.
            const QVariant minutes = length.Value();
            Schedule1->AddAppointment(QString(), day, room.Text(), start.DateTime().time(),
                                      minutes.isNull() ? 0 : text::CLng(minutes.toDouble()), description.Text(),
                                      category.Text());
        }
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
    }
}

// ---- the planner and the calendar ----------------------------------------------------------------------------

void frmFinal::MonthView1_DateClick(const QDate& DateClicked) {
    // Only this month's schedule is shown: the year counts as well as the month.
    const int clicked = DateClicked.year() * 12 + DateClicked.month();
    // Counting months from year 0 makes the order hold across a new year: December 2024 gives
    // 24300 and January 2025 gives 24301, so January is the later one although its month number is
    // smaller.
    const int current = ServerNow.date().year() * 12 + ServerNow.date().month();
    if (clicked == current) {
        // The day's bookings come with an emptied request: one she typed is hers to keep unless she lets it go.
        if (!MayDropTypedWork(TypedWork::OperatingRoomRequest, QStringLiteral("Show another day"))) {
            // The click has already moved the calendar's selection, so it is put back to the day
            // the planner still shows. The signals are blocked so that this step back is not
            // reported as a new choice.
            const QSignalBlocker quiet(MonthView1);
            MonthView1->setSelectedDate(Schedule1->Date());
            return;
        }
        // Nothing is passed on, because LoadORSchedule, called further down, reads the selected
        // day from the calendar, and the click has already set it.
        FillScheduleTimes();
        return;
    }
    // Both numbers are whole months, so every earlier month gets the first message and every later
    // one the second, not only the neighbouring months.
    ui::MsgBox(clicked < current ? QStringLiteral("Can't view last month's schedule.")
                                 : QStringLiteral("Can't view next month's schedule."),
               ui::Buttons::OKOnly);
    MonthView1->setSelectedDate(ServerNow.date());
}

void frmFinal::Schedule1_SelectedAppointment(int& Cancel) {
    const auto chosen = Schedule1->SelectedAppointment();
    // An empty slot, or a booking without a description, has no details to show. The selection is
    // given back to the planner, with Cancel passed on by reference, and the details box stays as
    // it was.
    if (!chosen || chosen->Description.isEmpty()) {
        Schedule1->ReleaseSelection(Cancel);
        return;
    }
    txtScheduleRoom->setText(chosen->Room);
    txtDuration[5]->setText(text::FormatDate(chosen->Day));
    txtDuration[2]->setText(text::FormatTime(chosen->Start));
    // The plain number of minutes, as LoadORSchedule gave it to the planner: a booking of an hour
    // and a half shows 90.
    txtDuration[3]->setText(QString::number(chosen->Length));
    ui::ShowText(txtScheduleDetails, chosen->Description);
    pictSchedule->show();
}

// ---- lookups --------------------------------------------------------------------------------------------------

void frmFinal::cmdProcedure_Click() {
    auto search = components::SharedCodeSearch();
    // The search object is shared with other callers, so the section is set before each search
    // made here and not once at the start.
    search->OtherSectionID = QStringLiteral("OR");
    // What is typed in the name box is the search text. Without a match the method leaves here,
    // and both the code and the name keep what they held.
    if (!search->SearchListing(txtOperation[1]->text(), components::clsCodeSearch::OtherRevenueListing,
                               components::clsCodeSearch::Unmatched::Said))
        return;
    // Code and name come from the same record and are set together: the name is what the nurse
    // sees, the code is what the save sends and tests.
    txtOperation[0]->setText(search->OtherRevenueRecord().ResultCode);
    txtOperation[1]->setText(search->OtherRevenueRecord().OtherRevenue);
}

// Takes the whole pair, so one method serves both surgeon and anesthesiologist. It returns true
// only after both boxes are filled; on false neither box has been touched. The key handlers use
// the answer to decide whether the focus moves on.
bool frmFinal::LookUpDoctor(std::array<QLineEdit*, 2>& boxes) {
    auto search = components::SharedCodeSearch();
    if (!search->SearchListing(boxes[1]->text(), components::clsCodeSearch::DoctorListing,
                               components::clsCodeSearch::Unmatched::Said))
        return false;
    const auto& doctor = search->DoctorRecord();
    boxes[0]->setText(doctor.ResultCode);
    // The parts are trimmed before joining, so padding from the database does not get between
    // them: "DOE  " and "JANE" give "DOE, JANE".
    boxes[1]->setText(text::Trim(doctor.Lastname) + QStringLiteral(", ") + text::Trim(doctor.FirstName));
    return true;
}

// The answer is not needed here: after a click the focus does not move on, as it does after Enter
// in the name box.
void frmFinal::Command1_Click() { LookUpDoctor(txtSurgeon); }

void frmFinal::Command2_Click() { LookUpDoctor(txtAnesthesiologist); }

void frmFinal::txtOperation_KeyPress(int Index, int& KeyAscii) {
    // 13 is the Enter key. Every other key goes through unchanged, so unlike the doctor boxes this
    // one keeps small letters.
    if (Index == 1 && KeyAscii == 13) cmdProcedure_Click();
}

// Enter looks the typed doctor up and, when found, moves on as Tab does; every other key is typed in capitals.
static void ScheduleDoctorKeyPress(QLineEdit* nameBox, int& KeyAscii, const std::function<bool()>& lookUp) {
    if (KeyAscii != 13) {
        // Writes the filtered key back through the reference, which is how the capital letter
        // reaches the box.
        KeyAscii = components::SharedKeyFilter()->AllUppers(KeyAscii);
        return;
    }
    // With no doctor found the focus stays in the box, so the name can be corrected at once.
    if (!lookUp()) return;
    ui::FocusNext(nameBox);
    // Enter has done its work with the lookup, so the key is set to 0 and not handed on as a
    // character.
    KeyAscii = 0;
}

void frmFinal::txtSurgeon_KeyPress(int Index, int& KeyAscii) {
    // The lookup goes in as a function, so the helper needs to know neither the form nor which
    // pair it fills. The anesthesiologist's box works the same way.
    if (Index == 1) ScheduleDoctorKeyPress(txtSurgeon[1], KeyAscii, [this] { return LookUpDoctor(txtSurgeon); });
}

void frmFinal::txtAnesthesiologist_KeyPress(int Index, int& KeyAscii) {
    if (Index == 1)
        ScheduleDoctorKeyPress(txtAnesthesiologist[1], KeyAscii, [this] { return LookUpDoctor(txtAnesthesiologist); });
}

// ---- the buttons ------------------------------------------------------------------------------------------------

void frmFinal::cmdSaveSchedule_Click(int Index) {
    // Asked before the switch, so the answer applies to each of the buttons and not only to Save.
    const CheckAnswer cleared = IsDepartmentCleared(txtId->text(), QStringLiteral("OR"));
    // A failed check is not a "no": without a definite answer nothing is done.
    if (cleared == CheckAnswer::Failed) return;
    if (cleared == CheckAnswer::Yes) {
        ui::MsgBox(QStringLiteral("Patient is already cleared by (Operating Room Department). If you have requests to "
                                  "make, notify the Billing staff immediately for further instructions."),
                   ui::Buttons::OKOnly, kScheduleNotification, ui::Icon::Information);
        return;
    }
    switch (Index) {
    case 0:
        SaveScheduleRequest();
        break;
    case 2:
        pictSchedule->hide();
        break;
    case 3:
        // Asked again at the click, because the button's enabled state dates from the last time
        // the entry was filled.
        if (ui::IsWindowAvailable(kScheduleRequestList)) ui::OpenWindow(kScheduleRequestList);
        break;
    default:
        break;
    }
}

// Works in a fixed order: the codes, the clock, the starting time, the write, then the emptied
// entry. The first test reads the hidden codes and not the names, so a name typed without a lookup
// does not count as a procedure or a surgeon.
void frmFinal::SaveScheduleRequest() {
    // A procedure or a surgeon is enough; the other is saved empty for the operating room to complete.
    if (text::Trim(txtOperation[0]->text()).isEmpty() && text::Trim(txtSurgeon[0]->text()).isEmpty()) {
        ui::MsgBox(QStringLiteral("Can't save incomplete data."), ui::Buttons::OKOnly, kScheduleNotification,
                   ui::Icon::Information);
        return;
    }
    try {
        // The scheduling server's clock decides what is still ahead; it is this save's own reading and leaves the
        // run's server clock as it was.
        const db::Recordset clock = Db().Open(QStringLiteral("SCHEDULE..sp_Get_TransactionDate"));
        // If the scheduling server returns no row, the run's server time stands in. A query that
        // throws does not get this far: it goes to the catch and nothing is saved.
        const QDateTime scheduleNow = clock.Eof() ? ServerNow : clock.Fields(QStringLiteral("Tdate")).DateTime();
        const auto startTime = text::ParseTime(text::Trim(cboStartTime->currentText()));
        // An unreadable time gives a null QTime here only so that the value can be built; the test
        // of startTime in the next line refuses it before it is used.
        const QDateTime operation = text::ZoneFree(dtpSchedule->date(), startTime.value_or(QTime()));
        // The time must lie strictly ahead. With the clock at 14:00:00, an operation at 14:00:00
        // the same day is refused and one at 14:30:00 goes through.
        if (!startTime || !operation.isValid() || operation <= scheduleNow) {
            ui::MsgBox(QStringLiteral("Invalid Time of Operation"), ui::Buttons::OKOnly, kScheduleNotification,
                       ui::Icon::Critical);
            return;
        }
        // The labels are written even when a name is empty, so a request with only a surgeon still
        // reads "Procedure :" with nothing after it.
        const QString description = QStringLiteral("Patient Name :") + txtPatient->text() + QStringLiteral(" ") +
                                    QStringLiteral("Procedure :") + txtOperation[1]->text() + QStringLiteral(" ") +
                                    QStringLiteral("Surgeon:") + txtSurgeon[1]->text() + QStringLiteral(" ") +
                                    QStringLiteral("Anesthesiologist :") + txtAnesthesiologist[1]->text() +
                                    QStringLiteral(" ");
        const QTime at = operation.time();
        // Rebuilt from hour, minute and second, which drops any milliseconds: 14:30:00.250 is sent
        // as 14:30:00.
        const QDateTime start = text::ZoneFree(operation.date(), QTime(at.hour(), at.minute(), at.second()));
        // The schedule's page is the part this save is made from: kept with its answer lost, the entry goes as after
        // its save, and no other tab's work is touched.
        ui::HoldsEntries(tabSSTab1->widget(7), [this, scheduleNow] { FillScheduleEntry(scheduleNow); });
        // The values are matched to the question marks by position alone, so their order must not
        // change. The start goes in twice, as first and third value. Without a current user the
        // employee code is sent empty.
        Db().Execute(QStringLiteral("SCHEDULE..sp_Save_RequestORSchedule ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?"),
                     {start, description, start, txtId->text(), CurrentUser ? CurrentUser->EmployeeCode : QString(),
                      txtOperation[0]->text(), txtSurgeon[0]->text(), txtAnesthesiologist[0]->text(), txtPno->text(),
                      StationCode, ui::TextOf(txtScheduleRemarks)});
        // Reached only when the write has not thrown, so the nurse sees this message only after
        // the database has taken the request.
        ui::MsgBox(QStringLiteral("Schedule Data Successfully Saved."), ui::Buttons::OKOnly, kScheduleNotification,
                   ui::Icon::Information);
        // Uses the same clock reading the request was tested against, so the new date range begins
        // at the scheduling server's time and not at the run's.
        FillScheduleEntry(scheduleNow);
    } catch (const std::exception& e) {
        // When the write throws, the refill above is skipped, so the typed request stays on the
        // form for another try.
        ShowErrorMessage(e);
    }
}
