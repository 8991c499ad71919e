/*
 * Checks the drawing, selection and keyboard behaviour of ui::DayPlanner, a day grid with time
 * steps as rows and rooms as columns. The layout and selection tests mostly start from one
 * prepared planner, add bookings to it and keep each booking's index to ask where it is drawn.
 * Positions are compared with the planner's own cell rectangles, so a test names a row and a
 * column, both counted from 0, instead of fixed pixels. Clicks are sent as mouse events to the
 * canvas and their effect is read back through the selection. The last test needs a real window,
 * since it depends on focus, painting and scrolling.
 */
#include "platform/ui/DayPlanner.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using ui::DayPlanner;

namespace {

const QDate kDay(2026, 12, 14);

// Delivers the event directly and returns once it is handled, so its effects can be checked on the
// next line. The target need not be shown or have the spot scrolled into view. The held-button
// state is empty on a release and left otherwise, which makes a move between press and release
// read as a drag.
void press(QWidget* target, QPoint at, QEvent::Type type = QEvent::MouseButtonPress) {
    QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

// Two theatres from 7:00 AM for twelve hours in half-hour steps, 150 pixels a room and 24 a step.
struct Theatres : DayPlanner {
    // With these settings row r starts at 7:00 AM plus 30 × r minutes: row 4 is 9:00 AM and row 10
    // is noon. Columns follow the order of the AddRoom calls, so OR 1 is column 0 and OR 2 is
    // column 1.
    Theatres() {
        SetColumnWidth(150);
        SetRowHeight(24);
        SetDate(kDay);
        AddRoom("OR 1");
        AddRoom("OR 2");
        // Only the time of day matters here: bookings on kDay are still laid out although this
        // value carries another date.
        SetDayStart(QDateTime(QDate(1899, 12, 30), QTime(7, 0)));
        SetDayLength(12 * 60);
        SetScheduleIncrement(30);
        resize(500, 400);
    }
    // Returns the new booking's index, which relies on AddAppointment placing it last in
    // Appointments(). The index stops being valid once the bookings are cleared.
    int Book(const QString& room, QTime start, int minutes, const QString& what = "CASE",
             const QDate& day = kDay) {
        AddAppointment({}, day, room, start, minutes, what, "Elective");
        return static_cast<int>(Appointments().size()) - 1;
    }
};

// ---- layout ----------------------------------------------------------------------------------------------------

TEST(DayPlannerLayout, RowsRunFromTheDayStartInScheduleSteps) {
    struct Case {
        QTime start;
        int length, step;
        int rows;
        const char* first;
        const char* last;
    };
    // Rows are the length divided by the step, rounded up and cut at midnight: 100 minutes in
    // steps of 30 give 4 rows, while a 24-hour day from 8:00 PM has only 240 minutes left and so 4
    // rows of an hour.
    const Case cases[] = {
        {QTime(7, 0), 720, 30, 24, "7:00 AM", "6:30 PM"},
        {QTime(6, 30), 60, 15, 4, "6:30 AM", "7:15 AM"},
        {QTime(8, 0), 100, 30, 4, "8:00 AM", "9:30 AM"},      // a part step still gets its row
        {QTime(20, 0), 24 * 60, 60, 4, "8:00 PM", "11:00 PM"}, // never past midnight
        {QTime(0, 0), 0, 0, 1, "12:00 AM", "12:00 AM"},       // nonsense values keep one row of one minute
    };
    for (const auto& c : cases) {
        DayPlanner planner;
        planner.SetDayStart(QDateTime(kDay, c.start));
        planner.SetDayLength(c.length);
        planner.SetScheduleIncrement(c.step);
        const std::string at = c.start.toString().toStdString();
        EXPECT_EQ(planner.RowCount(), c.rows) << at;
        EXPECT_EQ(planner.RowCaption(0), QString::fromLatin1(c.first)) << at;
        // A caption gives the start of its row, so the last one lies a step before the day's end:
        // 7:00 AM plus 23 half hours is 6:30 PM.
        EXPECT_EQ(planner.RowCaption(planner.RowCount() - 1), QString::fromLatin1(c.last)) << at;
    }
}

TEST(DayPlannerLayout, RoomsStandInColumnsInTheOrderAddedAndAreReplacedWhole) {
    Theatres planner;
    planner.AddRoom("OR 1"); // already there
    EXPECT_EQ(planner.Rooms(), QStringList({"OR 1", "OR 2"}));
    EXPECT_EQ(planner.CellRect(0, 1).left() - planner.CellRect(0, 0).left(), 150);
    EXPECT_EQ(planner.CellRect(1, 0).top() - planner.CellRect(0, 0).top(), 24);

    planner.ClearRooms();
    planner.AddRoom("Cardiac OR");
    EXPECT_EQ(planner.Rooms(), QStringList({"Cardiac OR"}));
    // The drawing grows with the rooms and the day.
    EXPECT_GE(planner.Canvas()->width(), planner.CellRect(0, 0).right());
    EXPECT_GE(planner.Canvas()->height(), planner.CellRect(planner.RowCount() - 1, 0).bottom());
}

TEST(DayPlannerLayout, ABookingCoversItsRoomFromItsStartForItsLength) {
    Theatres planner;
    const int hernia = planner.Book("OR 2", QTime(9, 0), 90);
    const QRect r = planner.AppointmentRect(hernia);
    const QRect first = planner.CellRect(4, 1); // 9:00 AM in the second room
    const QRect last = planner.CellRect(6, 1);  // 10:00 AM, the third half hour
    // The two pixels of tolerance leave room for a margin between a booking and the grid lines.
    EXPECT_NEAR(r.top(), first.top(), 2);
    EXPECT_NEAR(r.bottom(), last.bottom(), 2);
    EXPECT_GE(r.left(), first.left());
    EXPECT_LE(r.right(), first.right());
    // A booking with no overlap takes nearly the whole 150-pixel column.
    EXPECT_GT(r.width(), 140);
}

TEST(DayPlannerLayout, BookingsOutsideTheDayOrItsRoomsAreNotDrawnAndEdgesAreClipped) {
    Theatres planner;
    const int otherDay = planner.Book("OR 1", QTime(9, 0), 60, "CASE", kDay.addDays(1));
    const int noRoom = planner.Book("OR 9", QTime(9, 0), 60);
    // The day runs from 7:00 AM for twelve hours, so a booking at 7:00 PM starts exactly at its
    // end and has nothing left to show.
    const int afterDay = planner.Book("OR 1", QTime(19, 0), 60);
    const int early = planner.Book("OR 1", QTime(6, 0), 120);
    const int late = planner.Book("OR 2", QTime(18, 0), 120);
    EXPECT_TRUE(planner.AppointmentRect(otherDay).isEmpty());
    EXPECT_TRUE(planner.AppointmentRect(noRoom).isEmpty());
    EXPECT_TRUE(planner.AppointmentRect(afterDay).isEmpty());
    // 6:00 to 8:00 shows from the first slot to 8:00; 6:00 PM to 8:00 PM up to the day's end.
    EXPECT_NEAR(planner.AppointmentRect(early).top(), planner.CellRect(0, 0).top(), 2);
    // Row 1 is the half hour from 7:30, so its bottom edge stands for 8:00 AM.
    EXPECT_NEAR(planner.AppointmentRect(early).bottom(), planner.CellRect(1, 0).bottom(), 2);
    EXPECT_NEAR(planner.AppointmentRect(late).bottom(), planner.CellRect(planner.RowCount() - 1, 1).bottom(), 2);
    // The room returns: its booking is drawn again.
    planner.AddRoom("OR 9");
    // A booking whose room has no column is kept, merely not drawn, so its old index works again
    // once the room is added.
    EXPECT_FALSE(planner.AppointmentRect(noRoom).isEmpty());
}

TEST(DayPlannerLayout, OverlappingCasesOfOneRoomShareItsColumnSideBySide) {
    Theatres planner;
    // The cases run 8:00 to 9:30, 9:00 to 10:00 and 9:30 to 10:30. At most two overlap at any
    // moment, so two lanes are enough; an end that equals another's start does not count as an
    // overlap.
    const int a = planner.Book("OR 1", QTime(8, 0), 90);
    const int b = planner.Book("OR 1", QTime(9, 0), 60);
    const int c = planner.Book("OR 1", QTime(9, 30), 60); // begins as a ends, beside b: takes a's lane
    const int d = planner.Book("OR 1", QTime(13, 0), 60); // alone again: the whole column
    const int e = planner.Book("OR 2", QTime(8, 0), 60);  // another room is not affected
    const QRect ra = planner.AppointmentRect(a), rb = planner.AppointmentRect(b), rc = planner.AppointmentRect(c);
    EXPECT_FALSE(ra.intersects(rb));
    EXPECT_FALSE(rb.intersects(rc));
    EXPECT_EQ(ra.left(), rc.left());
    // Two lanes in a 150-pixel column leave about 75 pixels each, hence the bound of 80.
    EXPECT_LT(ra.width(), 80);
    EXPECT_LT(rc.width(), 80);
    EXPECT_GT(planner.AppointmentRect(d).width(), 140);
    EXPECT_GT(planner.AppointmentRect(e).width(), 140);
}

// ---- selection -------------------------------------------------------------------------------------------------

TEST(DayPlannerSelection, AClickOnABookingSelectsItAndRaisesTheEvent) {
    Theatres planner;
    planner.Book("OR 1", QTime(8, 0), 60, "FIRST");
    const int second = planner.Book("OR 2", QTime(10, 30), 45, "Patient Name :DELA CRUZ, JUAN Procedure :APPENDECTOMY");
    int raised = 0;
    QObject::connect(&planner, &DayPlanner::AppointmentSelected, [&](int&) { ++raised; });
    press(planner.Canvas(), planner.AppointmentRect(second).center());
    // The handler runs inside the click, so the count is already final here.
    ASSERT_EQ(raised, 1);
    const auto chosen = planner.SelectedAppointment();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->Room, QStringLiteral("OR 2"));
    EXPECT_EQ(chosen->Day, kDay);
    EXPECT_EQ(chosen->Start, QTime(10, 30));
    EXPECT_EQ(chosen->Length, 45);
    EXPECT_TRUE(chosen->Description.startsWith("Patient Name :DELA CRUZ"));
}

TEST(DayPlannerSelection, AClickBesideEveryBookingSelectsNothingAndTheArgumentCanBeReleased) {
    Theatres planner;
    const int booked = planner.Book("OR 1", QTime(8, 0), 60);
    std::optional<DayPlanner::Appointment> seen;
    // The argument is passed by reference: ReleaseSelection sets it back to 0 and drops the
    // selection. The handler must therefore copy the selected booking before it releases it.
    QObject::connect(&planner, &DayPlanner::AppointmentSelected, [&](int& cancel) {
        seen = planner.SelectedAppointment();
        cancel = 7;
        planner.ReleaseSelection(cancel);
        EXPECT_EQ(cancel, 0);
    });
    press(planner.Canvas(), planner.CellRect(10, 1).center());
    EXPECT_FALSE(seen);
    // A booking selected first is let go by ReleaseSelection.
    press(planner.Canvas(), planner.AppointmentRect(booked).center());
    // The copy taken in the handler outlives the release, which shows that the click did select
    // the booking before it was let go.
    EXPECT_TRUE(seen);
    EXPECT_FALSE(planner.SelectedAppointment());
}

TEST(DayPlannerSelection, TheUserCannotAddMoveOrEditBookings) {
    Theatres planner;
    const int booked = planner.Book("OR 1", QTime(8, 0), 60);
    const QRect before = planner.AppointmentRect(booked);
    // Double-click an empty slot, then drag the booking down an hour.
    const QPoint empty = planner.CellRect(12, 1).center();
    press(planner.Canvas(), empty);
    press(planner.Canvas(), empty, QEvent::MouseButtonDblClick);
    press(planner.Canvas(), empty, QEvent::MouseButtonRelease);
    press(planner.Canvas(), before.center());
    // 48 pixels are two rows of 24, one hour down; had the drag worked, the booking would start at
    // 9:00 AM.
    press(planner.Canvas(), before.center() + QPoint(0, 48), QEvent::MouseMove);
    press(planner.Canvas(), before.center() + QPoint(0, 48), QEvent::MouseButtonRelease);
    EXPECT_EQ(planner.Appointments().size(), 1u);
    EXPECT_EQ(planner.AppointmentRect(booked), before);
    EXPECT_EQ(planner.Appointments()[0].Start, QTime(8, 0));
}

TEST(DayPlannerSelection, ClearingTheBookingsDropsTheSelection) {
    Theatres planner;
    const int booked = planner.Book("OR 1", QTime(8, 0), 60);
    planner.ClickAt(planner.AppointmentRect(booked).center());
    // Without a selection at this point the check after clearing would pass without proving
    // anything.
    ASSERT_TRUE(planner.SelectedAppointment());
    planner.ClearAppointments();
    EXPECT_FALSE(planner.SelectedAppointment());
    // Row 2 of the first room is 8:00 AM, where the booking stood, so a hit here would mean it is
    // still found after clearing.
    EXPECT_FALSE(planner.AppointmentAt(planner.CellRect(2, 0).center()));
}

} // namespace

namespace {

// The day scrolls by the arrow keys once Tab reaches it, and its frame shows it holds the keyboard.
TEST(DayPlannerKeys, TabReachesTheDayWhichShowsItAndScrollsByTheArrows) {
    QWidget window;
    auto* before = new QLineEdit(&window);
    // The window takes ownership through setParent and deletes the planner along with itself.
    auto* planner = new Theatres;
    planner->setParent(&window);
    planner->move(0, 30);
    // At 200 pixels high the view is far shorter than the 24 rows of 24 pixels, 576 in all, so
    // there is something to scroll.
    planner->resize(400, 200);
    window.resize(420, 240);
    window.show();
    // Keyboard focus only takes hold in an active window, so showing, activating and the event
    // processing below must come before the focus checks.
    window.activateWindow();
    before->setFocus();
    QCoreApplication::processEvents();
    auto* day = planner->findChild<QScrollArea*>(QStringLiteral("scrPlanner"));
    ASSERT_NE(day, nullptr);
    const QColor highlight = day->palette().color(QPalette::Highlight);
    // The pixel at x = 1, halfway down the left edge, lies on the frame rather than in the day's
    // drawing.
    EXPECT_NE(day->grab().toImage().pixelColor(1, 100), highlight) << "no mark while another box holds the keyboard";

    QTest::keyClick(before, Qt::Key_Tab);
    ASSERT_TRUE(day->hasFocus());
    EXPECT_EQ(day->grab().toImage().pixelColor(1, 100), highlight);
    QTest::keyClick(day, Qt::Key_Down);
    // The view starts at the top with its scroll bar at 0, so any value above that comes from the
    // Down key.
    EXPECT_GT(day->verticalScrollBar()->value(), 0) << "Down scrolls the day";
}

} // namespace
