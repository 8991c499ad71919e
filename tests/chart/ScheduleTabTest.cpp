/*
 * Drives the chart's operating-room tab through its widgets and checks the planner, the entry
 * fields and the rows written to the request table. The fixture stores its own room and bookings
 * first and only then opens the chart and shows the tab, because the first showing is what reads
 * them. Tests queue the message or dialog they expect before the click or call that raises it,
 * then check that nothing is left pending. Requests are counted from the highest RequestID found
 * at set-up, so the demo's earlier ones do not matter. The whole suite is repeated for each entry
 * of the road list.
 */
#include "ChartFixture.h"
#include "ServerRoad.h"
#include "components/clsCodeSearch.h"
#include "platform/db/EmbeddedDatabase.h"
#include "platform/ui/DayPlanner.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFrame>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>

using namespace modGlobals;

namespace {

const QString kAdmission = QStringLiteral("2612001"); // Santos, Ramon Cruz
const QString kIncomplete = QStringLiteral("Can't save incomplete data.");
const QString kInvalidTime = QStringLiteral("Invalid Time of Operation");
const QString kSaved = QStringLiteral("Schedule Data Successfully Saved.");
const QString kCleared = QStringLiteral(
    "Patient is already cleared by (Operating Room Department). If you have requests to make, notify the Billing "
    "staff immediately for further instructions.");

// The nurse opens the chart of the demo patient and goes to the operating-room tab; the day's bookings are
// the test's own, in a room of its own.
// On each road: the embedded database, and the demo behind a server through the installed driver.
class ScheduleTab : public server_road::OnEachRoad<ChartTest> {
protected:
    // The order matters: rows inserted after the tab has been shown would not reach the planner,
    // since a second showing for the same patient reads nothing.
    void SetUp() override {
        ChartTest::SetUp();
        // The high SortOrder puts this room behind the demo's four, so it is the planner's fifth
        // column, index 4.
        Db().Execute(QStringLiteral("INSERT INTO SCHEDULE..tbORRooms (RoomName, SortOrder, Status) "
                                    "VALUES ('Test Theatre', 99, 'A')"));
        Book(QDate(2026, 12, 12), QTime(13, 0), 90, QStringLiteral("Today's test case"));
        Book(QDate(2026, 12, 20), QTime(8, 0), 60, QStringLiteral("Test case of the twentieth"));
        // IFNULL gives 0 for an empty table, and then every request counts as new.
        lastBefore_ = Scalar(QStringLiteral("SELECT IFNULL(MAX(RequestID), 0) FROM SCHEDULE..tbORScheduleRequest"))
                          .toLongLong();
        chart_ = OpenChart(OpenList(), kAdmission);
        ASSERT_NE(chart_, nullptr);
        // Changing to this page is what loads the rooms, the day and the presets; no test calls
        // for that first load itself.
        chart_->tabSSTab1->setCurrentIndex(7);
    }
    void Book(const QDate& day, const QTime& at, int minutes, const QString& what) {
        Db().Execute(QStringLiteral("INSERT INTO SCHEDULE..tbORSchedule (RoomName, StartTime, Length, Description, "
                                    "CategoryName) VALUES ('Test Theatre', ?, ?, ?, 'Elective')"),
                     {QDateTime(day, at), minutes, what});
    }
    // The test room's bookings as the planner holds them.
    QStringList TestBookings() const {
        // Other rooms may hold demo bookings, so they are filtered out. One entry reads
        // "2026-12-12 13:00 90 Today's test case": day, start, length, description.
        QStringList seen;
        for (const auto& a : chart_->Schedule1->Appointments())
            if (a.Room == QStringLiteral("Test Theatre"))
                seen << a.Day.toString(Qt::ISODate) + u' ' + a.Start.toString(QStringLiteral("HH:mm")) + u' ' +
                            QString::number(a.Length) + u' ' + a.Description;
        return seen;
    }
    // The nurse's entry: codes as a lookup leaves them, names as shown.
    void Enter(const QString& procedure, const QString& surgeon, const QDate& day, const QString& start) {
        // Index 0 of each pair is the code and index 1 the name. Setting both directly goes round
        // the lookup, and an empty code empties its name too, so nothing is left from an earlier
        // case.
        chart_->txtOperation[0]->setText(procedure);
        chart_->txtOperation[1]->setText(procedure.isEmpty() ? QString() : QStringLiteral("APPENDECTOMY"));
        chart_->txtSurgeon[0]->setText(surgeon);
        chart_->txtSurgeon[1]->setText(surgeon.isEmpty() ? QString() : QStringLiteral("Estrada, Antonio"));
        chart_->dtpSchedule->setDate(day);
        // Set as edit text rather than by index, so that times missing from the list and plain
        // words can be entered as well.
        chart_->cboStartTime->setEditText(start);
    }
    // The patient's requests saved by this test.
    qint64 RequestsOfThePatient() {
        return Count(QStringLiteral("SELECT COUNT(*) FROM SCHEDULE..tbORScheduleRequest WHERE IDNum = ? AND "
                                    "RequestID > ?"),
                     {kAdmission, lastBefore_});
    }

    frmFinal* chart_ = nullptr;
    // The highest RequestID before the test; only rows above it are taken as the test's own.
    qint64 lastBefore_ = 0;
};

// ---- showing the day -----------------------------------------------------------------------------------------

TEST_P(ScheduleTab, FirstShowingLoadsRoomsDayLayoutAndTodaysBookingsAndPresetsTheEntry) {
    EXPECT_EQ(chart_->Schedule1->Rooms(),
              QStringList({"OR 1", "OR 2", "OR 3 Cardiac", "Minor OR", "Test Theatre"})); // not the closed room
    EXPECT_EQ(chart_->Schedule1->DayStart(), QTime(6, 0));
    EXPECT_EQ(chart_->Schedule1->DayLength(), 840);
    EXPECT_EQ(chart_->Schedule1->ScheduleIncrement(), 30);
    EXPECT_EQ(chart_->Schedule1->Date(), QDate(2026, 12, 12));
    EXPECT_EQ(TestBookings(), QStringList({"2026-12-12 13:00 90 Today's test case"}));
    // The first showing has done its work and lowered the flag; the end of this test shows that
    // coming back does not load again.
    EXPECT_FALSE(ScheduleTabPending);
    // From now to six days ahead, the current hour preset.
    EXPECT_EQ(chart_->dtpSchedule->dateTime(), FixedNow());
    EXPECT_EQ(chart_->dtpSchedule->minimumDate(), QDate(2026, 12, 12));
    EXPECT_EQ(chart_->dtpSchedule->maximumDate(), QDate(2026, 12, 18));
    EXPECT_EQ(chart_->cboStartTime->currentText(), QStringLiteral("9:00:00 AM"));
    // Entry i stands for hour i + 1, from 1 AM at 0 to 11 PM at 22. That makes 23 entries, with
    // midnight left out.
    EXPECT_EQ(chart_->cboStartTime->count(), 23);
    EXPECT_EQ(chart_->cboStartTime->itemText(0), QStringLiteral("1:00:00 AM"));
    EXPECT_EQ(chart_->cboStartTime->itemText(11), QStringLiteral("12:00:00 PM"));
    EXPECT_EQ(chart_->cboStartTime->itemText(22), QStringLiteral("11:00:00 PM"));

    // Shown again for the same patient, nothing is read again.
    Book(QDate(2026, 12, 12), QTime(15, 0), 30, QStringLiteral("Booked meanwhile"));
    // Leaving the tab and returning is the whole check: the 15:00 booking is in the table by now,
    // yet the planner still holds one booking for the room.
    chart_->tabSSTab1->setCurrentIndex(0);
    chart_->tabSSTab1->setCurrentIndex(7);
    EXPECT_EQ(TestBookings().size(), 1);
}

TEST_P(ScheduleTab, WithoutADayLayoutTheDesignValuesStayAndAFailedReadShowsTheCommonMessage) {
    // With no layout row to read, LoadORRooms has to leave the planner's day start alone.
    Db().Execute(QStringLiteral("DELETE FROM SCHEDULE..tbORApplication"));
    // Eight o'clock differs from the six o'clock the first load set, so a value written by mistake
    // would show.
    chart_->Schedule1->SetDayStart(QDateTime(QDate(2026, 1, 1), QTime(8, 0)));
    chart_->LoadORRooms();
    EXPECT_EQ(chart_->Schedule1->DayStart(), QTime(8, 0));

    // A server's refusal of a reading is said in the station's words, its own in the logs.
    const QString failedRead = OnTheServer()
                                   ? QStringLiteral("The hospital database refused to give what the station asked for")
                                   : QStringLiteral("no such table");
    // Dropping the table is a sure way to make the next reading fail, on either road.
    Db().Execute(QStringLiteral("DROP TABLE SCHEDULE..tbORRooms"));
    prompter().ExpectMessageContaining(failedRead);
    chart_->LoadORRooms();
    EXPECT_TRUE(chart_->Schedule1->Rooms().contains(QStringLiteral("Test Theatre"))); // as far as it was filled

    Db().Execute(QStringLiteral("DROP TABLE SCHEDULE..tbORSchedule"));
    prompter().ExpectMessageContaining(failedRead);
    chart_->LoadORSchedule();
    // Unlike the rooms, the bookings do not survive a failed reading: the planner ends up empty
    // rather than showing an old day.
    EXPECT_TRUE(chart_->Schedule1->Appointments().empty());
}

TEST_P(ScheduleTab, OnlyTheCurrentMonthOfTheCurrentYearCanBeViewed) {
    // A null message means the day is shown; a null booking then means that the test room has
    // nothing on it.
    struct Case {
        QDate clicked;
        const char* message; // none: the day is shown
        const char* booking;
    } cases[] = {
        {QDate(2026, 12, 20), nullptr, "2026-12-20 08:00 60 Test case of the twentieth"},
        {QDate(2026, 12, 1), nullptr, nullptr},
        {QDate(2026, 11, 30), "Can't view last month's schedule.", nullptr},
        {QDate(2027, 1, 4), "Can't view next month's schedule.", nullptr},
        // December of other years is another month, not this one.
        {QDate(2025, 12, 20), "Can't view last month's schedule.", nullptr},
        {QDate(2027, 12, 20), "Can't view next month's schedule.", nullptr},
        {QDate(2025, 1, 20), "Can't view last month's schedule.", nullptr},
    };
    // The years in these cases matter as much as the months. December 2025 would pass if months
    // alone were compared, and January 2027 has the smaller month number but still counts as next
    // month.
    for (const auto& c : cases) {
        const std::string at = c.clicked.toString(Qt::ISODate).toStdString();
        // The handler is called directly, so the selection is moved by hand first, as a real click
        // would have moved it. Without this the check that a refusal puts it back on the 12th
        // would prove nothing.
        chart_->MonthView1->setSelectedDate(c.clicked);
        if (c.message) prompter().ExpectMessage(QString::fromLatin1(c.message));
        chart_->MonthView1_DateClick(c.clicked);
        // Zero pending means the expected message did come. The assertion stops the test here
        // because a message left over would be matched against the next case.
        ASSERT_EQ(prompter().Pending(), 0) << at;
        if (c.message) {
            EXPECT_EQ(prompter().Messages().back().buttons, ui::Buttons::OKOnly) << at;
            EXPECT_EQ(prompter().Messages().back().title, QString()) << at;
            EXPECT_EQ(chart_->MonthView1->selectedDate(), QDate(2026, 12, 12)) << at;
            // After a refusal only the box and the selection are checked, not the planner's day.
            continue;
        }
        EXPECT_EQ(chart_->Schedule1->Date(), c.clicked) << at;
        EXPECT_EQ(TestBookings(), c.booking ? QStringList{QString::fromLatin1(c.booking)} : QStringList()) << at;
    }
}

TEST_P(ScheduleTab, AChosenBookingShowsItsDetailsUntilExit) {
    const auto& bookings = chart_->Schedule1->Appointments();
    const auto it = std::find_if(bookings.begin(), bookings.end(),
                                 [](const auto& a) { return a.Room == QStringLiteral("Test Theatre"); });
    ASSERT_NE(it, bookings.end());
    // AppointmentRect counts through the bookings of all rooms, so the position in the full list
    // is needed, not one among the test room's.
    const int index = static_cast<int>(it - bookings.begin());
    // Beside every booking: the box stays hidden.
    chart_->Schedule1->ClickAt(chart_->Schedule1->CellRect(chart_->Schedule1->RowCount() - 1, 4).center());
    // The click fell in the last row of column 4, the test room's own, where neither of its
    // bookings reaches.
    EXPECT_TRUE(chart_->pictSchedule->isHidden());
    chart_->Schedule1->ClickAt(chart_->Schedule1->AppointmentRect(index).center());
    EXPECT_FALSE(chart_->pictSchedule->isHidden());
    EXPECT_EQ(chart_->txtScheduleRoom->text(), QStringLiteral("Test Theatre"));
    EXPECT_EQ(chart_->txtDuration[5]->text(), QStringLiteral("12/12/2026"));
    // The details box pads the hour with a zero, unlike the entries of the start-time list.
    EXPECT_EQ(chart_->txtDuration[2]->text(), QStringLiteral("01:00:00 PM"));
    EXPECT_EQ(chart_->txtDuration[3]->text(), QStringLiteral("90"));
    EXPECT_EQ(chart_->txtScheduleDetails->toPlainText(), QStringLiteral("Today's test case"));
    // Button 2 closes the details box; 0 saves the request and 3 opens the request list.
    chart_->cmdSaveSchedule[2]->click();
    EXPECT_TRUE(chart_->pictSchedule->isHidden());
}

// ---- the request ------------------------------------------------------------------------------------------------

TEST_P(ScheduleTab, TheSaveNeedsAProcedureOrASurgeonAndATimeStillAheadOnTheSchedulingClock) {
    struct Case {
        const char* procedure;
        const char* surgeon;
        QDate day;
        const char* start;
        QString message;
    } cases[] = {
        {"", "", QDate(2026, 12, 14), "2:00:00 PM", kIncomplete},
        // One of the two is enough: the other is saved empty.
        {"OR0101", "", QDate(2026, 12, 15), "2:00:00 PM", kSaved},
        {"", "105", QDate(2026, 12, 16), "2:00:00 PM", kSaved},
        {"OR0101", "105", QDate(2026, 12, 12), "9:00:00 AM", kInvalidTime}, // the preset hour has begun
        {"OR0101", "105", QDate(2026, 12, 12), "9:30:00 AM", kInvalidTime}, // not later than now
        {"OR0101", "105", QDate(2026, 12, 12), "AFTER LUNCH", kInvalidTime},
        {"OR0101", "105", QDate(2026, 12, 12), "10:00:00 AM", kSaved},
        {"OR0101", "105", QDate(2026, 12, 18), "12:00:00 AM", kSaved}, // typed: midnight is not in the list
    };
    // Requests pile up through the loop, so each case is compared with a running total: a refused
    // case must leave it as it was, a saved one raises it by one.
    qint64 saved = 0;
    for (const auto& c : cases) {
        const std::string what = std::string(c.procedure) + "/" + c.surgeon + " " + c.start;
        // All fields are entered anew for each case, because a save clears them while a refusal
        // keeps them.
        Enter(QString::fromLatin1(c.procedure), QString::fromLatin1(c.surgeon), c.day, QString::fromLatin1(c.start));
        prompter().ExpectMessage(c.message);
        chart_->cmdSaveSchedule[0]->click();
        ASSERT_EQ(prompter().Pending(), 0) << what;
        const auto& shown = prompter().Messages().back();
        EXPECT_EQ(shown.title, QStringLiteral("Notification")) << what;
        // Only the invalid time is shown as critical; the incomplete entry and the success both
        // come as information.
        EXPECT_EQ(shown.icon, c.message == kInvalidTime ? ui::Icon::Critical : ui::Icon::Information) << what;
        if (c.message == kSaved) ++saved;
        else EXPECT_EQ(chart_->txtOperation[0]->text(), QString::fromLatin1(c.procedure)) << what; // entry kept
        EXPECT_EQ(RequestsOfThePatient(), saved) << what;
    }
    // "12:00:00 AM" must become the first moment of the 18th, not noon and not the following day.
    // It is also the last day the date field allows.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM SCHEDULE..tbORScheduleRequest WHERE IDNum = ? AND "
                                   "RequestID > ? AND ScheduleDate = '2026-12-18 00:00:00.000'"),
                    {kAdmission, lastBefore_}),
              1);
}

TEST_P(ScheduleTab, ANurseLooksUpProcedureAndDoctorsAndSavesTheRequestAsTyped) {
    // The carriage return is the Enter key, which starts the lookup. "append" is the beginning of
    // one operating-room item only, so it is filled in without a list.
    TypeKeys(chart_->txtOperation[1], QStringLiteral("append\r"));
    EXPECT_EQ(chart_->txtOperation[0]->text(), QStringLiteral("OR0101"));
    EXPECT_EQ(chart_->txtOperation[1]->text(), QStringLiteral("APPENDECTOMY"));
    chart_->txtSurgeon[1]->setFocus();
    // Typed without Enter at first, so that the upper-casing can be seen before the lookup
    // replaces the text with the full name.
    TypeKeys(chart_->txtSurgeon[1], QStringLiteral("estr"));
    EXPECT_EQ(chart_->txtSurgeon[1]->text(), QStringLiteral("ESTR")); // upper-cased as typed
    TypeKeys(chart_->txtSurgeon[1], QStringLiteral("\r"));
    EXPECT_EQ(chart_->txtSurgeon[0]->text(), QStringLiteral("105"));
    EXPECT_EQ(chart_->txtSurgeon[1]->text(), QStringLiteral("Estrada, Antonio"));
    // A code typed into the name box is found as well: the button's lookup moves 106 into the code
    // box and puts the doctor's name in its place.
    chart_->txtAnesthesiologist[1]->setText(QStringLiteral("106"));
    chart_->Command2->click();
    EXPECT_EQ(chart_->txtAnesthesiologist[0]->text(), QStringLiteral("106"));
    EXPECT_EQ(chart_->txtAnesthesiologist[1]->text(), QStringLiteral("Fernandez, Lourdes"));
    // A patient's name and remarks with quotes go in as they stand.
    chart_->txtPatient->setText(QStringLiteral("D'Souza, Ana"));
    chart_->txtScheduleRemarks->setPlainText(QStringLiteral("Family's consent signed; NPO after midnight"));
    chart_->dtpSchedule->setDate(QDate(2026, 12, 14));
    chart_->cboStartTime->setCurrentIndex(13); // 2:00:00 PM

    prompter().ExpectMessage(kSaved);
    chart_->cmdSaveSchedule[0]->click();
    const db::Recordset rs = Db().Open(
        QStringLiteral("SELECT ScheduleDate, StartTime, Description, UserID, ProcedureCode, SurgeonCode, "
                       "AnesthesiologistCode, HospNum, StationID, Remarks, Status FROM SCHEDULE..tbORScheduleRequest "
                       "WHERE IDNum = ? AND RequestID > ?"),
        {kAdmission, lastBefore_});
    // Exactly one row: the save must neither fail quietly nor write twice.
    ASSERT_EQ(rs.RecordCount(), 1);
    // In the order of the SELECT above, which must change together with this list. Both date
    // columns hold day and time together, and the description is built from the names shown, while
    // the codes have columns of their own. Its trailing space belongs to it.
    const QStringList expected = {
        "2026-12-14 14:00:00.000", "2026-12-14 14:00:00.000",
        "Patient Name :D'Souza, Ana Procedure :APPENDECTOMY Surgeon:Estrada, Antonio Anesthesiologist :Fernandez, "
        "Lourdes ",
        "N1001", "OR0101", "105", "106", "00100001", "ICU", "Family's consent signed; NPO after midnight", "Pending"};
    for (int i = 0; i < expected.size(); ++i) EXPECT_EQ(rs.Fields(i).Text(), expected[i]) << i;
    // The entry starts over.
    for (auto* boxes : {&chart_->txtOperation, &chart_->txtSurgeon, &chart_->txtAnesthesiologist})
        for (QLineEdit* box : *boxes) EXPECT_TRUE(box->text().isEmpty());
    EXPECT_TRUE(chart_->txtScheduleRemarks->toPlainText().isEmpty());
    // The preset returns to the current hour, not to the 2 PM just saved.
    EXPECT_EQ(chart_->cboStartTime->currentText(), QStringLiteral("9:00:00 AM"));
}

TEST_P(ScheduleTab, LookupsThatFindNothingChangeNothingAndTypedNamesStillNeedTheirCodes) {
    // The boxes are held by pointer, so each case works on the chart's real fields. A case that
    // lists candidates has no kind, because no message is expected then.
    struct Case {
        std::array<QLineEdit*, 2>* boxes;
        QPushButton* button;
        const char* typed;
        bool listed; // several entries begin so (or the box is empty: all of them): the nurse closes their list
        const char* kind; // what the lookup says it did not find, when nothing is listed
    } cases[] = {
        {&chart_->txtOperation, chart_->cmdProcedure, "AMBULANCE", false, "exam or service"}, // another section's
        {&chart_->txtOperation, chart_->cmdProcedure, "DL0001", false, "exam or service"},    // another section's code
        {&chart_->txtOperation, chart_->cmdProcedure, "TRACHEO", true, nullptr},              // two items begin so
        {&chart_->txtOperation, chart_->cmdProcedure, "%", false, "exam or service"},
        {&chart_->txtOperation, chart_->cmdProcedure, "", true, nullptr},
        {&chart_->txtSurgeon, chart_->Command1, "NOBODY", false, "doctor"},
        {&chart_->txtSurgeon, chart_->Command1, "", true, nullptr},
        {&chart_->txtAnesthesiologist, chart_->Command2, "_", false, "doctor"},
        {&chart_->txtAnesthesiologist, chart_->Command2, "", true, nullptr},
    };
    // "%" and "_" are typed as ordinary characters. Taken as SQL wildcards they would match
    // entries and open a list, so the "not found" message shows that they are searched for
    // literally.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        (*c.boxes)[0]->clear();
        (*c.boxes)[1]->setText(QString::fromLatin1(c.typed));
        if (c.listed)
            prompter().ExpectModal<components::CodeSearchList>([](components::CodeSearchList& list) { list.reject(); });
        else
            prompter().ExpectMessage(QStringLiteral("No %1 has the code or a name beginning with \"%2\".")
                                         .arg(QLatin1String(c.kind), QLatin1String(c.typed)));
        // The button starts the same lookup as Enter, here with whatever stands in the name box,
        // even nothing.
        c.button->click();
        EXPECT_EQ(prompter().Pending(), 0);
        // Whether the list was closed or nothing was found, no code may appear and the typed text
        // must stay for correction.
        EXPECT_TRUE((*c.boxes)[0]->text().isEmpty()) << c.typed;
        EXPECT_EQ((*c.boxes)[1]->text(), QString::fromLatin1(c.typed)) << c.typed;
    }
    // Enter in a doctor's box that finds nobody keeps the focus there.
    chart_->txtSurgeon[1]->clear();
    chart_->txtSurgeon[1]->setFocus();
    prompter().ExpectMessage(QStringLiteral("No doctor has the code or a name beginning with \"ZZ\"."));
    // Typed in small letters but quoted as "ZZ" in the message, since the box upper-cases before
    // the lookup runs.
    TypeKeys(chart_->txtSurgeon[1], QStringLiteral("zz\r"));
    EXPECT_TRUE(chart_->txtSurgeon[0]->text().isEmpty());
    // The surgeon's box shows text but has no code behind it, and the save goes by codes, so the
    // entry counts as incomplete.
    prompter().ExpectMessage(kIncomplete);
    chart_->cmdSaveSchedule[0]->click();
    EXPECT_EQ(RequestsOfThePatient(), 0);
}

TEST_P(ScheduleTab, AProcedureWhoseLettersBeginTwoItemsIsPickedFromTheirList) {
    QStringList offered;
    // This runs while the list is open, so it has to be queued before the typing that opens it.
    // Column 1 holds the names, and Pick counts from 0, so Pick(1) takes the second row.
    prompter().ExpectModal<components::CodeSearchList>([&](components::CodeSearchList& list) {
        for (int r = 0; r < list.lvwCandidates->rowCount(); ++r)
            offered << list.lvwCandidates->item(r, 1)->text();
        list.Pick(1);
    });
    TypeKeys(chart_->txtOperation[1], QStringLiteral("tracheo\r"));
    EXPECT_EQ(offered, QStringList({QStringLiteral("TRACHEOSTOMY"), QStringLiteral("TRACHEOSTOMY REVISION")}));
    EXPECT_EQ(chart_->txtOperation[0]->text(), QStringLiteral("OR0110"));
    EXPECT_EQ(chart_->txtOperation[1]->text(), QStringLiteral("TRACHEOSTOMY REVISION"));
}

TEST_P(ScheduleTab, TheSchedulingClockStaysWithTheSaveAndResetsTheEntry) {
    // The scheduling server runs an hour ahead of the time the station read last.
    db::clock::Fix(FixedNow().addSecs(3600));
    // Ten o'clock is still ahead of the time the station read, but already past on the scheduling
    // clock, which is an hour further on. The refusal shows which of the two decides.
    Enter(QStringLiteral("OR0101"), QStringLiteral("105"), QDate(2026, 12, 12), QStringLiteral("10:00:00 AM"));
    prompter().ExpectMessage(kInvalidTime);
    chart_->cmdSaveSchedule[0]->click();
    // Reading the other clock for the check must not overwrite the station's own time.
    EXPECT_EQ(ServerNow, FixedNow());

    // Only the time is changed: the refusal kept the procedure, the surgeon and the day.
    chart_->cboStartTime->setEditText(QStringLiteral("11:00:00 AM"));
    prompter().ExpectMessage(kSaved);
    chart_->cmdSaveSchedule[0]->click();
    EXPECT_EQ(RequestsOfThePatient(), 1);
    EXPECT_EQ(ServerNow, FixedNow());
    // The entry is reset from the scheduling server's reading.
    EXPECT_EQ(chart_->cboStartTime->currentText(), QStringLiteral("10:00:00 AM"));
    // The date field follows the later clock too, so the next entry starts from the time its save
    // will be judged by.
    EXPECT_EQ(chart_->dtpSchedule->dateTime(), FixedNow().addSecs(3600));
}

TEST_P(ScheduleTab, AFailingSaveShowsTheCommonMessageWithItsCauseAndSavesNothing) {
    // The entry itself is complete and its time valid, so the save gets as far as writing and
    // fails there.
    Db().Execute(QStringLiteral("DROP TABLE SCHEDULE..tbORScheduleRequest"));
    Enter(QStringLiteral("OR0101"), QStringLiteral("105"), QDate(2026, 12, 14), QStringLiteral("2:00:00 PM"));
    prompter().ExpectRefusal(QStringLiteral("no such table"));
    chart_->cmdSaveSchedule[0]->click();
    EXPECT_TRUE(prompter().Messages().back().text.contains(QStringLiteral("Please notify your IT department.")));
    EXPECT_EQ(chart_->txtOperation[0]->text(), QStringLiteral("OR0101")); // the entry stays for another try
}

TEST_P(ScheduleTab, APatientClearedByTheOperatingRoomIsRefusedAtEveryButton) {
    // The refusal hangs on a clearance row for this admission from department 'OR'.
    Db().Execute(QStringLiteral("INSERT INTO STATION..tbNurseDischargeClearance (IDNum, DepartmentCode, ClearDate, "
                                "ClearedBy) VALUES (?, 'OR', '2026-12-12 08:00:00.000', 'OR01')"),
                 {kAdmission});
    // A stand-in that fails the test if the list opens at all: the refusal comes before any window.
    ui::RegisterWindow(QStringLiteral("frmScheduleRequestStatus"), [](const QVariantMap&) {
        ADD_FAILURE() << "the list opened for a cleared patient";
        return QVariantMap();
    });
    // Lets the list button notice the window just registered. While disabled it would ignore the
    // click, and the message expected for index 3 would never come.
    chart_->FillScheduleTimes();
    // Shown on purpose, so that a refused exit can be told from a carried-out one: the box must
    // still be open after the loop.
    chart_->pictSchedule->show();
    Enter(QStringLiteral("OR0101"), QStringLiteral("105"), QDate(2026, 12, 14), QStringLiteral("2:00:00 PM"));
    // Save, exit and list are each refused with the same message, even the exit that would only
    // hide a box.
    for (int index : {0, 2, 3}) {
        prompter().ExpectMessage(kCleared);
        chart_->cmdSaveSchedule[index]->click();
        ASSERT_EQ(prompter().Pending(), 0) << index;
        EXPECT_EQ(prompter().Messages().back().title, QStringLiteral("Notification"));
    }
    EXPECT_FALSE(chart_->pictSchedule->isHidden());
    EXPECT_EQ(RequestsOfThePatient(), 0);
    // The registration is not tied to the chart. Left in place, it would enable the list button in
    // a later test that expects it disabled.
    ui::UnregisterWindow(QStringLiteral("frmScheduleRequestStatus"));
}

TEST_P(ScheduleTab, TheListButtonWaitsForItsWindow) {
    // No window of that name is registered yet, so the button is greyed.
    EXPECT_FALSE(chart_->cmdSaveSchedule[3]->isEnabled());
    int opened = 0;
    // A stand-in that counts: the button's enabling follows the registry, which the window's own tests open.
    ui::RegisterWindow(QStringLiteral("frmScheduleRequestStatus"), [&](const QVariantMap&) {
        ++opened;
        return QVariantMap();
    });
    // Registering alone changes nothing on a chart already open; this call looks at the registry
    // again and enables the button.
    chart_->FillScheduleTimes();
    ASSERT_TRUE(chart_->cmdSaveSchedule[3]->isEnabled());
    chart_->cmdSaveSchedule[3]->click();
    EXPECT_EQ(opened, 1);
    // The registered function refers to the local counter, so it must be gone before the test
    // returns.
    ui::UnregisterWindow(QStringLiteral("frmScheduleRequestStatus"));
}

// Parameterised tests run only when instantiated: each one above runs once for every road, and
// RoadName supplies the suffix that tells them apart in the results.
INSTANTIATE_TEST_SUITE_P(Roads, ScheduleTab, ::testing::ValuesIn(server_road::kRoads), server_road::RoadName);

} // namespace
