/*
 * Checks the questions and warnings raised when an exam, charge or medicine is ordered: whether it
 * is already pending, processed or posted today, which specimen and priority it takes, and how
 * many units it may carry. Most tests put rows into the test database or rely on its seeded ones,
 * queue the expected message on the prompter, call the function and then look at its result and
 * the last message shown. For the warning functions true means the pick is to be dropped, and
 * false lets it through. A second fixture adds two grids and a list, to follow a profile as it
 * replaces its member exams in the order list.
 */
#include "QuellmarTest.h"
#include "core/ExamChecks.h"
#include "core/modGlobals.h"
#include "platform/db/EmbeddedDatabase.h"
#include "platform/ui/FlexGrid.h"

#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace modGlobals;

namespace {

// The two message halves are globals of modGlobals, so the fixture sets them anew before each
// test; the text expected for a pending exam is head, date and tail joined together.
class ExamChecks : public QuellmarTest {
protected:
    void SetUp() override {
        QuellmarTest::SetUp();
        // As the chart sets them when it initialises.
        ExamPendingMessageHead = QStringLiteral("The same exam had been requested at...");
        // The leading spaces belong to the text: the date is put directly before this half, with
        // nothing added between them.
        ExamPendingMessageTail = QStringLiteral("   and it is pending.");
    }
    // Adds a request with status 'X', the one the processed-today check looks for, for patient
    // 2612001. The same time goes into RequestDate and ProcessDate, and the request number is
    // built from the item, so CBC1 becomes RQ-T-CBC1.
    void Processed(const QString& item, const QString& dept, const QString& when) {
        Db().Execute(QStringLiteral("INSERT INTO STATION..tbNurseCommunicationFile (RequestNum, IDNum, RevenueID, ItemID, "
                                    "StationID, RecordStatus, RequestDate, ProcessDate) VALUES (?, '2612001', ?, ?, "
                                    "'ICU', 'X', ?, ?)"),
                     {QStringLiteral("RQ-T-") + item, dept, item, when, when});
    }
};

// The codes are passed with stray blanks (" 2612001 ", "ELEC ", " LB") and must still match the
// stored request. One message is queued for the first call only; the three calls after it must
// return false.
TEST_F(ExamChecks, PendingRequestIsToldOnceWithItsDateAndDropsThePick) {
    prompter().ExpectMessage(QStringLiteral("The same exam had been requested at...12/12/2026 06:30:00 AM   and it is pending."));
    EXPECT_TRUE(WarnExamAlreadyRequested(QStringLiteral(" 2612001 "), QStringLiteral("ELEC "), QStringLiteral(" LB")));
    EXPECT_EQ(prompter().Messages().back().title, QStringLiteral("Confirmation"));
    EXPECT_EQ(prompter().Messages().back().icon, ui::Icon::None);
    // Another department, another patient, or a request no longer pending: nothing is shown.
    EXPECT_FALSE(WarnExamAlreadyRequested(QStringLiteral("2612001"), QStringLiteral("ELEC"), QStringLiteral("XR")));
    EXPECT_FALSE(WarnExamAlreadyRequested(QStringLiteral("2612002"), QStringLiteral("ELEC"), QStringLiteral("LB")));
    EXPECT_FALSE(WarnExamAlreadyRequested(QStringLiteral("2612002"), QStringLiteral("CBC1"), QStringLiteral("LB")));
}

// The date of the process row decides, not the hours passed: 07:15 on 12 December 2026 is today
// for this test, while 23:59 on the 11th is not.
TEST_F(ExamChecks, ProcessedTodayAsksWhetherToRepeat) {
    Processed(QStringLiteral("CBC1"), QStringLiteral("LB"), QStringLiteral("2026-12-12 07:15:00"));
    Processed(QStringLiteral("URIN"), QStringLiteral("LB"), QStringLiteral("2026-12-11 23:59:00")); // yesterday
    const QString question =
        QStringLiteral("This Request has been PROCCESSED TODAY AT 12/12/2026 07:15:00 AM! Do you wish to REPEAT it ?");
    prompter().ExpectMessage(question, ui::Answer::Yes);
    // The result is the reverse of the answer: Yes, repeat it, gives false and the order goes on;
    // No gives true and the pick is dropped.
    EXPECT_FALSE(ConfirmRepeatProcessedExam(QStringLiteral("2612001"), QStringLiteral("CBC1"), QStringLiteral("LB")));
    prompter().ExpectMessage(question, ui::Answer::No);
    EXPECT_TRUE(ConfirmRepeatProcessedExam(QStringLiteral("2612001"), QStringLiteral("CBC1"), QStringLiteral("LB")));
    // The title ends in a blank, unlike the "Confirmation" of the pending and posted messages, and
    // the comparison is exact.
    EXPECT_EQ(prompter().Messages().back().title, QStringLiteral("Confirmation "));
    EXPECT_EQ(prompter().Messages().back().icon, ui::Icon::Critical);
    // No question is queued for this call, since the only URIN row added here is yesterday's.
    EXPECT_FALSE(ConfirmRepeatProcessedExam(QStringLiteral("2612001"), QStringLiteral("URIN"), QStringLiteral("LB")));
}

// Posted charges are looked up in tbNurseLogBook, not in the communication file, and the question
// has its own wording. The answer works as for processed exams: No gives true.
TEST_F(ExamChecks, ChargePostedTodayAsksWhetherToRepeatAndAFailureRefusesNothing) {
    Db().Execute(QStringLiteral("INSERT INTO STATION..tbNurseLogBook (IDNum, RevenueID, ItemID, RecordStatus, TransDate) "
                                "VALUES ('2612001', 'CS', 'SYR10', '', '2026-12-12 08:05:00')"));
    prompter().ExpectMessage(
        QStringLiteral("This item has been POSTED TODAY AT 12/12/2026 08:05:00 AM. Do you wish to REPEAT it ?"),
        ui::Answer::No);
    EXPECT_TRUE(ConfirmRepeatPostedItem(QStringLiteral("2612001"), QStringLiteral("SYR10"), QStringLiteral("CS")));
    EXPECT_EQ(prompter().Messages().back().title, QStringLiteral("Confirmation"));

    // With the table gone the lookup itself fails. The failure is shown, but the result is false,
    // so an unreadable log book does not stop the nurse from charging the item.
    Db().Execute(QStringLiteral("DROP TABLE STATION..tbNurseLogBook"));
    prompter().ExpectMessageContaining(QStringLiteral("Please notify your IT department."));
    EXPECT_FALSE(ConfirmRepeatPostedItem(QStringLiteral("2612001"), QStringLiteral("SYR10"), QStringLiteral("CS")));
}

// The specimen comes back in four places: the description as the return value, the code in the
// caller's variable and in SelectedSpecimenCode, and HasMultipleSpecimens. An exam with several
// specimens, such as ELEC, gives an empty description and code and sets the flag, leaving the
// choice open.
TEST_F(ExamChecks, SpecimenOfALaboratoryExam) {
    struct Case {
        const char* exam;
        const char* description;
        const char* code;
        bool several;
    } cases[] = {
        {"URIN", "Urine", "URN", false},
        {" CBC1 ", "Whole Blood", "BLD", false},
        {"TROP", "None", "0", false},
        {"ELEC", "", "", true},
    };
    for (const auto& c : cases) {
        // Starting from a leftover value shows that the code is overwritten even when the answer
        // is empty, as for ELEC.
        QString code = QStringLiteral("stale");
        EXPECT_EQ(LoadLabExamSpecimens(QString::fromUtf8(c.exam), code), QString::fromUtf8(c.description)) << c.exam;
        EXPECT_EQ(code, QString::fromUtf8(c.code)) << c.exam;
        EXPECT_EQ(SelectedSpecimenCode, QString::fromUtf8(c.code)) << c.exam;
        EXPECT_EQ(HasMultipleSpecimens, c.several) << c.exam;
    }
}

// TROP and LIPD have a fixed priority whatever the hour: TROP is stat at nine in the morning, LIPD
// routine at ten at night, and only the matching button is enabled. CBC1 goes by the clock with
// both buttons enabled: on Friday 17:00:00 is still routine and 17:00:01 is stat, Saturday at
// eight is stat and Sunday at eight routine.
TEST_F(ExamChecks, PriorityFollowsTheMasterOrTheClock) {
    struct Case {
        const char* exam;
        QDateTime at;
        int checked; // 0 routine, 1 stat, -1 untouched
        bool routineEnabled;
        bool statEnabled;
    } cases[] = {
        {"TROP", QDateTime(QDate(2026, 12, 10), QTime(9, 0)), 1, false, true},
        {"LIPD", QDateTime(QDate(2026, 12, 10), QTime(22, 0)), 0, true, false},
        {"CBC1", QDateTime(QDate(2026, 12, 11), QTime(17, 0, 0)), 0, true, true},  // a Friday, at five exactly
        {"CBC1", QDateTime(QDate(2026, 12, 11), QTime(17, 0, 1)), 1, true, true},  // one second later
        {"CBC1", QDateTime(QDate(2026, 12, 12), QTime(8, 0)), 1, true, true},      // Saturday morning
        {"CBC1", QDateTime(QDate(2026, 12, 13), QTime(8, 0)), 0, true, true},      // Sunday morning
        {"NONE", QDateTime(QDate(2026, 12, 10), QTime(9, 0)), -1, false, false},   // not in the master
    };
    // Saturday is Saturday whichever day the server's week starts on (a US-English login's Sunday, or Monday).
    for (const int dateFirst : {7, 1}) {
        // The first day of the week changes how a server numbers weekdays, so a rule written
        // against a bare weekday number would pass under one setting and fail under the other.
        db::embedded::ScopedDateFirst week(dateFirst);
        for (const auto& c : cases) {
            // The clock must be fixed before the call, because the priority of exams such as CBC1
            // is worked out from the current time.
            db::clock::Fix(c.at);
            // Adding the buttons to the dialog's layout makes them its children. That makes them
            // exclude one another, so checking Routine or Stat clears Schedule, and it also has
            // the dialog delete them at the end of each case.
            QWidget dialog;
            auto* layout = new QVBoxLayout(&dialog);
            PriorityOptions options{new QRadioButton(QStringLiteral("Routine")), new QRadioButton(QStringLiteral("Stat")),
                                    new QRadioButton(QStringLiteral("Schedule"))};
            for (auto* o : options) layout->addWidget(o);
            // Schedule starts checked and the other two disabled, so that any change the function
            // makes can be seen. For an exam not in the master this starting state must remain.
            options[2]->setChecked(true);
            options[0]->setEnabled(false);
            options[1]->setEnabled(false);
            SetStatOptionForLabExam(QString::fromUtf8(c.exam), options);
            const std::string where =
                std::string(c.exam) + " " + c.at.toString().toStdString() + " first day " + std::to_string(dateFirst);
            if (c.checked < 0) {
                EXPECT_TRUE(options[2]->isChecked()) << where;
            } else {
                EXPECT_TRUE(options[c.checked]->isChecked()) << where;
            }
            EXPECT_EQ(options[0]->isEnabled(), c.routineEnabled) << where;
            EXPECT_EQ(options[1]->isEnabled(), c.statEnabled) << where;
        }
    }
}

// The chart's orders grid (code in column 2, list text and index in 10 and 11) and its profile list.
class Profiles : public ExamChecks {
protected:
    // Two rows mean a heading row and one blank row, which is how an empty grid looks here. List
    // entries hold the name, padding and the code, as the removal has to find them again from the
    // order row.
    void SetUp() override {
        ExamChecks::SetUp();
        profiles.SetCols(5);
        profiles.SetRows(2);
        orders.SetCols(16);
        orders.SetRows(2);
        for (const char* entry : {"Complete Blood Count        CBC1", "Creatinine                  CREA",
                                  "Blood Urea Nitrogen         BUN1"})
            lab.addItem(QString::fromUtf8(entry));
    }
    // Fills the blank first row if column 1 is empty there, else adds a row. The first order thus
    // lands in row 1, and the second finds two rows, uses index 2 and makes the count three. It
    // selects the list entry but leaves it in the list.
    void Order(int listIndex, const QString& code) {
        const int row = orders.TextMatrix(1, 1).isEmpty() ? 1 : orders.Rows();
        if (row == orders.Rows()) orders.SetRows(row + 1);
        orders.SetTextMatrix(row, 1, QStringLiteral("LB"));
        orders.SetTextMatrix(row, 2, code);
        orders.SetTextMatrix(row, 10, lab.item(listIndex)->text());
        orders.SetTextMatrix(row, 11, QString::number(listIndex));
        lab.item(listIndex)->setSelected(true);
    }

    ui::FlexGrid profiles;
    ui::FlexGrid orders;
    QListWidget lab;
};

// Follows one profile through its whole course: load its members, warn about those already
// ordered, take them off the orders, then refuse a member picked later.
TEST_F(Profiles, OrderingAProfileRemovesItsMembersAlreadyOrdered) {
    // Two entries are selected below; a single-selection list would drop the first when the second
    // is selected.
    lab.setSelectionMode(QAbstractItemView::MultiSelection);
    Order(0, QStringLiteral("CBC1"));
    Order(1, QStringLiteral("CREA"));
    // CBC1 is an exam and not a profile, so nothing is loaded and the grid stays blank.
    EXPECT_FALSE(LoadProfileExams(QStringLiteral("CBC1"), profiles));
    EXPECT_TRUE(profiles.TextMatrix(1, 1).isEmpty());

    // RENP brings three members, giving four rows with the heading. Column 1 holds the member's
    // code, 2 its name and 4 the profile's name.
    ASSERT_TRUE(LoadProfileExams(QStringLiteral(" RENP "), profiles));
    ASSERT_EQ(profiles.Rows(), 4);
    EXPECT_EQ(profiles.TextMatrix(1, 1), QStringLiteral("BUN1"));
    EXPECT_EQ(profiles.TextMatrix(2, 2), QStringLiteral("Creatinine"));
    EXPECT_EQ(profiles.TextMatrix(3, 4), QStringLiteral("Renal Profile"));

    prompter().ExpectMessage(QStringLiteral("The Exam Creatinine in the ORDER LIST is included in this Profile(Renal Profile)"));
    // The last argument is the column of the order grid that holds the exam code. CREA in row 2
    // matches a member; CBC1 in row 1 does not and must survive the removal.
    ASSERT_TRUE(WarnOrderListExamInProfile(profiles, orders, 2));
    EXPECT_EQ(prompter().Messages().back().icon, ui::Icon::Exclamation);
    RemoveProfileExamsFromOrders(profiles, orders, 2, &lab);
    ASSERT_EQ(orders.Rows(), 2);
    EXPECT_EQ(orders.TextMatrix(1, 2), QStringLiteral("CBC1"));
    // The creatinine entry is back in the laboratory list, unselected.
    ASSERT_EQ(lab.count(), 3);
    // The entry stood at index 1 and is now last, with the count still three, so it was moved and
    // not added twice.
    EXPECT_EQ(lab.item(2)->text(), QStringLiteral("Creatinine                  CREA"));
    EXPECT_FALSE(lab.item(2)->isSelected());

    // A member exam picked afterwards is dropped with a warning.
    prompter().ExpectMessage(QStringLiteral("This Exam Blood Urea Nitrogen is included in this Profile(Renal Profile)"));
    EXPECT_TRUE(WarnExamInProfile(QStringLiteral("BUN1"), profiles));
    EXPECT_FALSE(WarnExamInProfile(QStringLiteral("CBC1"), profiles));
}

// The grid never falls below its heading and one row, so the last order is blanked in columns 1 to
// 15 where another would have its row deleted.
TEST_F(Profiles, RemovingTheOnlyOrderRowClearsItsCells) {
    Order(2, QStringLiteral("BUN1"));
    LoadProfileExams(QStringLiteral("RENP"), profiles);
    RemoveProfileExamsFromOrders(profiles, orders, 2, &lab);
    ASSERT_EQ(orders.Rows(), 2);
    for (int c = 1; c <= 15; ++c) EXPECT_TRUE(orders.TextMatrix(1, c).isEmpty()) << c;
    // The blanked row must not count as a member of the profile; no message is queued.
    EXPECT_FALSE(WarnOrderListExamInProfile(profiles, orders, 2));
}

// Rows are removed by the profile code in column 3. One row of another profile is added to the
// three of RENP; after RENP is unticked only that row is left, moved up to row 1.
TEST_F(Profiles, UntickingAProfileTakesItsMembersOffTheList) {
    LoadProfileExams(QStringLiteral("RENP"), profiles);
    profiles.SetRows(profiles.Rows() + 1);
    const int other = profiles.Rows() - 1;
    for (int c = 1; c <= 4; ++c) profiles.SetTextMatrix(other, c, QStringLiteral("X%1").arg(c));
    RemoveExamFromGrid(QStringLiteral("RENP "), profiles);
    ASSERT_EQ(profiles.Rows(), 2);
    EXPECT_EQ(profiles.TextMatrix(1, 3), QStringLiteral("X3"));
    // This takes away the last profile, so the row is blanked and the grid keeps two rows.
    RemoveExamFromGrid(QStringLiteral("X3"), profiles);
    ASSERT_EQ(profiles.Rows(), 2);
    EXPECT_TRUE(profiles.TextMatrix(1, 1).isEmpty());
}

// An exam that is not in the master gets the same limit of 1 as an ordinary one, so callers need
// no separate case for unknown codes.
TEST_F(ExamChecks, MostUnitsOneOrderMayCarry) {
    EXPECT_EQ(GetLabExamMaxQty(QStringLiteral(" BLDC ")), 3);
    EXPECT_EQ(GetLabExamMaxQty(QStringLiteral("CBC1")), 1);
    EXPECT_EQ(GetLabExamMaxQty(QStringLiteral("NONE")), 1);
    EXPECT_EQ(GetXrayExamMaxQty(QStringLiteral("FLUO")), 4);
    EXPECT_EQ(GetXrayExamMaxQty(QStringLiteral("SKUL")), 1); // a procedure, but not of open quantity
    EXPECT_EQ(GetXrayExamMaxQty(QStringLiteral("CXRP")), 1);
    EXPECT_EQ(GetUltrasoundExamMaxQty(QStringLiteral("DOPL")), 2);
    EXPECT_EQ(GetUltrasoundExamMaxQty(QStringLiteral("NONE")), 1);
}

// True means the patient still has doses of this medicine not given. If the table cannot be read,
// the database's own words are shown under "Warning" and the result is false.
TEST_F(ExamChecks, MedicinesNotYetGiven) {
    EXPECT_TRUE(WarnNotAdministeredMeds(QStringLiteral("2612001"), QStringLiteral("MED01"), 2));
    EXPECT_FALSE(WarnNotAdministeredMeds(QStringLiteral("2612001"), QStringLiteral("10011"), 2)); // all given
    EXPECT_FALSE(WarnNotAdministeredMeds(QStringLiteral("2612002"), QStringLiteral("MED02"), 2)); // long ago
    Db().Execute(QStringLiteral("DROP TABLE STATION..tbNursePatientMedicines"));
    prompter().ExpectMessageContaining(QStringLiteral("no such table"));
    EXPECT_FALSE(WarnNotAdministeredMeds(QStringLiteral("2612001"), QStringLiteral("MED01"), 2));
    EXPECT_EQ(prompter().Messages().back().title, QStringLiteral("Warning"));
    EXPECT_EQ(prompter().Messages().back().icon, ui::Icon::Critical);
}

// Unlike the other lookups, a failure here shows no message and simply reads as not included.
TEST_F(ExamChecks, RequestMarkedToIncludeAnEarlierSample) {
    EXPECT_TRUE(IsCommunicationIncluded(QStringLiteral("RQ-26-000501")));
    EXPECT_FALSE(IsCommunicationIncluded(QStringLiteral("RQ-26-000488")));
    Db().Execute(QStringLiteral("DROP TABLE STATION..tbNurseCommunicationFile"));
    EXPECT_FALSE(IsCommunicationIncluded(QStringLiteral("RQ-26-000501"))); // silently
}

} // namespace
