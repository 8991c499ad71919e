// The fluid intake and output sheet: opened from the main window's menu on the picked patient, each column saved on
// its own after the nurse's validation, and printed. The sheet keeps its patient when the list moves on.
#include "DataFolderFault.h"
#include "ServerRoad.h"
#include "Golden.h"
#include "NursingFixture.h"
#include "nursing/frmFluid.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "shell/frmReportViewer.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Each test runs once per road. SetUp picks admission 2612001 in the patient list, OpenSheet opens
// the sheet on that current patient, and the test then works the boxes and buttons directly and
// reads STATION..tbNurseFluid back to see what was stored. Messages and validation answers are
// queued on the prompter before the click that raises them, in the order they appear. The table's
// IDNum column holds the hospital number, so the rows of 2612001 are looked up as 00100001.
const QString kInvalidUser =
    QStringLiteral("Invalid user information. \r\nDo you really want to save this transaction?");

// On each road: the embedded database, and the demo behind a server through the installed driver.
class FluidSheet : public server_road::OnEachRoad<NursingTest> {
protected:
    // The base set-up comes first because the list needs its database and windows. Clicking the
    // row makes the patient current, which OpenSheet relies on.
    void SetUp() override {
        NursingTest::SetUp();
        list_ = OpenList();
        Click(list_, QStringLiteral("2612001"));
    }
    // The menu item "Fluid Input and Output", as it hands over the picked patient.
    frmFluid* OpenSheet() {
        // The globals are read at the moment of the call, so the sheet gets whichever patient is
        // current then; a later click in the list does not pass through here again.
        ui::OpenWindow(QStringLiteral("frmFluid"), {{QStringLiteral("lblID"), modGlobals::CurrentIdNum},
                                                    {QStringLiteral("lblPatient"), modGlobals::CurrentPatientName},
                                                    {QStringLiteral("HospNum"), modGlobals::CurrentHospNum}});
        auto* sheet = ui::Forms::Find<frmFluid>();
        // A function that returns a value cannot use ASSERT_NE, so a missing sheet is recorded as
        // a failure and the null pointer is still returned.
        EXPECT_NE(sheet, nullptr);
        return sheet;
    }
    static void Fill(frmFluid* w, int column, const QStringList& values) {
        // The boxes stand in the same order as the columns Row reads, so a list given to Fill can
        // be compared with Row's result once the nurse's ID is added at the end. Columns 0 to 2
        // are the shifts and 3 is the 24-hour total.
        const std::array<QLineEdit*, 7> boxes{
            w->txtOral[column],     w->txtParenteral[column], w->txtInputTotal[column], w->txtUrine[column],
            w->txtDrainage[column], w->txtOthers[column],     w->txtOutputTotal[column]};
        // A short list empties the boxes it does not reach, because value() gives an empty string
        // past the end: {"999"} puts 999 in Oral and clears the other six.
        for (int b = 0; b < 7; ++b)
            boxes[b]->setText(values.value(b));
    }
    QStringList Row(const QString& hospNum, const QString& date, int shift) {
        const db::Recordset rs = Db().Open(QStringLiteral("SELECT * FROM STATION..tbNurseFluid WHERE IDNum = ? AND "
                                                          "DateEntered = ? AND Shift = ?"),
                                           {hospNum, date, QString::number(shift)});
        // An empty list means that no row is stored, which differs from a row of empty values:
        // that one still has eight entries. Callers that take value(0) of a missing row get an
        // empty string.
        if (rs.Eof()) return {};
        QStringList out;
        for (const char* c :
             {"Oral", "Parenteral", "InputTotal", "Urine", "Drainage", "Others", "OutputTotal", "NurseID"})
            out << rs.Fields(QLatin1String(c)).Text();
        return out;
    }
    // Counts over all dates and shifts, so zero means that nothing at all is stored for the
    // patient.
    qint64 Rows(const QString& hospNum) {
        return Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseFluid WHERE IDNum = ?"), {hospNum});
    }
    // The report of the viewer opened last.
    static report::Report* Printed() {
        // Later viewers overwrite earlier ones in the loop, so the result follows the order in
        // which Forms lists its windows. It is null when no viewer is loaded. The pointer is
        // borrowed, so callers ask again after each print.
        report::Report* last = nullptr;
        for (QWidget* w : ui::Forms::Loaded())
            if (auto* viewer = dynamic_cast<frmReportViewer*>(w)) last = viewer->CRViewer1->ReportSource().get();
        return last;
    }

    frmSearch* list_ = nullptr;
};

TEST_P(FluidSheet, OpensOnTodayWithWhatIsRecorded) {
    frmFluid* w = OpenSheet();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Fluid Intake and Output Entry"));
    EXPECT_EQ(w->lblID->text(), QStringLiteral("2612001"));
    // The key is the hospital number, while lblID shows the admission number.
    EXPECT_EQ(w->Key(), QStringLiteral("00100001"));
    EXPECT_EQ(w->dtpDate->date(), QDate(2026, 12, 12));
    EXPECT_EQ(w->txtOral[0]->text(), QStringLiteral("150"));
    EXPECT_EQ(w->txtOutputTotal[0]->text(), QStringLiteral("640"));
    EXPECT_TRUE(w->txtOral[1]->text().isEmpty());
    // The first shift has figures but the 24-hour column is empty: the total is a stored row of
    // its own and is not added up from the shifts on loading.
    EXPECT_TRUE(w->txtInputTotal[3]->text().isEmpty());
    EXPECT_EQ(w->lblShift[0]->text(), QStringLiteral("7 AM - 3 PM"));
    EXPECT_EQ(w->lblShift[3]->text(), QStringLiteral("24 Hrs. TOTAL"));
    // Another date reads that date's rows, every column.
    w->dtpDate->setDate(QDate(2026, 12, 11));
    EXPECT_EQ(w->txtUrine[1]->text(), QStringLiteral("550"));
    EXPECT_EQ(w->txtInputTotal[3]->text(), QStringLiteral("2350"));
    // No row exists for the 10th, so the figures of the 11th must be cleared. Left standing, they
    // could be saved under the wrong date.
    w->dtpDate->setDate(QDate(2026, 12, 10));
    EXPECT_TRUE(w->txtOral[0]->text().isEmpty());
    EXPECT_TRUE(w->txtInputTotal[3]->text().isEmpty());
}

TEST_P(FluidSheet, TheStationOnSixOClockShiftsRelabelsTheColumnsOnly) {
    // Set before the sheet opens, so that the sheet is built with the switch already on.
    Switch(QStringLiteral("NurseShift6AMTime"), true);
    frmFluid* w = OpenSheet();
    EXPECT_EQ(w->lblShift[0]->text(), QStringLiteral("6 AM - 2 PM"));
    EXPECT_EQ(w->lblShift[2]->text(), QStringLiteral("10 PM  -  6 AM"));
    // The row of shift 0 still lands in column 0: the stored shift numbers mean the same columns
    // under either set of labels.
    EXPECT_EQ(w->txtOral[0]->text(), QStringLiteral("150"));
}

TEST_P(FluidSheet, EachColumnIsSavedOnItsOwnAndASecondSaveReplacesTheFirst) {
    frmFluid* w = OpenSheet();
    Fill(w, 1, {"200", "500", "700", "450", "30", "0", "480"});
    // Typed but never saved. The 999 must neither reach the table with column 1's save nor be
    // wiped from the screen by it.
    Fill(w, 3, {"999"});
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    prompter().ExpectMessage(QStringLiteral("Record updated."));
    // The button's index is the column and also the Shift value stored, here 1.
    w->cmdSave[1]->click();
    EXPECT_EQ(Row(QStringLiteral("00100001"), QStringLiteral("2026-12-12"), 1),
              (QStringList{"200", "500", "700", "450", "30", "0", "480", "N1001"}));
    EXPECT_TRUE(Row(QStringLiteral("00100001"), QStringLiteral("2026-12-12"), 3).isEmpty());

    // The apostrophe must survive the trip into the database, and the words show that a box takes
    // more than numbers. Only three values are given, so the earlier 450, 30, 0 and 480 must
    // become empty rather than stay from the first save.
    Fill(w, 1, {"O'Neil's 220", "500", "720"});
    AnswerUserValidation(prompter(), QStringLiteral("N1002"), QStringLiteral("nurse2"));
    prompter().ExpectMessage(QStringLiteral("Record updated."));
    w->cmdSave[1]->click();
    EXPECT_EQ(Row(QStringLiteral("00100001"), QStringLiteral("2026-12-12"), 1),
              (QStringList{"O'Neil's 220", "500", "720", "", "", "", "", "N1002"}));
    // Row looks at the first record only, so a count is needed to prove that the second save left
    // no duplicate.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseFluid WHERE IDNum = '00100001' AND "
                                   "DateEntered = '2026-12-12' AND Shift = '1'")),
              1);
    EXPECT_EQ(w->txtOral[3]->text(), QStringLiteral("999")); // the other columns keep what is typed
}

TEST_P(FluidSheet, TheSheetKeepsItsPatientWhenTheListMovesOn) {
    frmFluid* w = OpenSheet();
    Click(list_, QStringLiteral("2612002"));
    // Unless the current patient has really changed, the checks below would prove nothing.
    ASSERT_EQ(modGlobals::CurrentHospNum, QStringLiteral("00100002"));
    Fill(w, 2, {"0", "600", "600", "500", "0", "0", "500"});
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    prompter().ExpectMessage(QStringLiteral("Record updated."));
    w->cmdSave[2]->click();
    EXPECT_EQ(Row(QStringLiteral("00100001"), QStringLiteral("2026-12-12"), 2).value(1), QStringLiteral("600"));
    EXPECT_EQ(Rows(QStringLiteral("00100002")), 0);
    // Reading another date must also use the sheet's own patient: 550 is what 00100001 has for the
    // second shift on the 11th.
    w->dtpDate->setDate(QDate(2026, 12, 11));
    EXPECT_EQ(w->txtUrine[1]->text(), QStringLiteral("550"));
    w->Command1[1]->click();
    report::Report* printed = Printed();
    ASSERT_NE(printed, nullptr);
    // Parameter 0 is the hospital number, 1 the date or ALL, and 2 the patient's name.
    EXPECT_EQ(printed->ParameterFields()[0].CurrentValue().toString(), QStringLiteral("00100001"));
    EXPECT_EQ(printed->ParameterFields()[2].CurrentValue().toString(), w->lblPatient->text());
}

TEST_P(FluidSheet, ARefusedValidationSavesOnlyWhenTheNurseTriesAgain) {
    frmFluid* w = OpenSheet();
    Fill(w, 0, {"100"});
    RefuseUserValidation(prompter());
    prompter().ExpectMessage(kInvalidUser, ui::Answer::No);
    w->cmdSave[0]->click();
    // Nothing pending means that the validation and the question were both met. After No, the
    // stored 150 stays although the box says 100.
    EXPECT_EQ(prompter().Pending(), 0);
    EXPECT_EQ(Row(QStringLiteral("00100001"), QStringLiteral("2026-12-12"), 0).value(0), QStringLiteral("150"));

    // One click runs through all four steps: escaping the validation raises the same question as a
    // refusal, Yes asks for the validation again, and the second nurse's answer lets the save go
    // through.
    EscapeUserValidation(prompter());
    prompter().ExpectMessage(kInvalidUser, ui::Answer::Yes);
    AnswerUserValidation(prompter(), QStringLiteral("N1002"), QStringLiteral("nurse2"));
    prompter().ExpectMessage(QStringLiteral("Record updated."));
    w->cmdSave[0]->click();
    EXPECT_EQ(Row(QStringLiteral("00100001"), QStringLiteral("2026-12-12"), 0).value(0), QStringLiteral("100"));
    // Entry 7 is NurseID: the row carries the nurse who finally validated.
    EXPECT_EQ(Row(QStringLiteral("00100001"), QStringLiteral("2026-12-12"), 0).value(7), QStringLiteral("N1002"));
}

// The shift's old row goes only when the new one is written.
TEST_P(FluidSheet, AFailedSaveKeepsTheShiftsRow) {
    frmFluid* w = OpenSheet();
    // Dropped after the sheet has loaded, so that only the save fails. Row does not read Hostname
    // and can still check what is stored.
    Db().Execute(QStringLiteral("ALTER TABLE STATION..tbNurseFluid DROP COLUMN Hostname"));
    Fill(w, 0, {"100"});
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    prompter().ExpectRefusal(QStringLiteral("Hostname"));
    w->cmdSave[0]->click();
    EXPECT_EQ(prompter().Pending(), 0);
    EXPECT_EQ(Row(QStringLiteral("00100001"), QStringLiteral("2026-12-12"), 0).value(0), QStringLiteral("150"));
    EXPECT_EQ(w->txtOral[0]->text(), QStringLiteral("100"));
}

// A save the database cannot take says what was not saved and why, as the other saves do.
TEST_P(FluidSheet, ASaveIntoAFolderThatTakesNoWritesSaysTheSheetWasNotSavedAndWhy) {
    frmFluid* w = OpenSheet();
    Fill(w, 0, {"100"});
    // The folder is locked only after the sheet has opened and loaded. The skip comes before
    // anything is queued on the prompter.
    if (!data_folder::MakeReadOnly(DataFolder())) GTEST_SKIP() << "no way to make a folder read-only here";
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    prompter().ExpectMessage(
        QStringLiteral("The hospital database takes no changes at the moment: its data folder or its files have been "
                       "made read-only.\n\nPlease notify your IT department.\n\nThe fluid sheet was not saved. "
                       "Your entries are kept on the screen."));
    w->cmdSave[0]->click();
    // Unlocked straight after the click, ahead of the checks, so the folder does not stay
    // read-only whatever they find.
    data_folder::MakeWritable(DataFolder());
    EXPECT_EQ(prompter().Pending(), 0);
    EXPECT_EQ(w->txtOral[0]->text(), QStringLiteral("100"));
}

TEST_P(FluidSheet, AShiftThatIsNoColumnIsReportedWhenLoading) {
    Db().Execute(QStringLiteral("UPDATE STATION..tbNurseFluid SET Shift = '7' WHERE IDNum = '00100001' AND "
                                "DateEntered = '2026-12-12'"));
    // Queued before the sheet opens, because the rows are read while it opens. Shift 7 is outside
    // columns 0 to 3, so its figures must be shown in none of them.
    prompter().ExpectMessageContaining(QStringLiteral("shift \"7\""));
    frmFluid* w = OpenSheet();
    EXPECT_EQ(prompter().Pending(), 0);
    EXPECT_TRUE(w->txtOral[0]->text().isEmpty());
}

TEST_P(FluidSheet, TheDaysSheetPrintsItsShiftsAndTotals) {
    frmFluid* w = OpenSheet();
    w->dtpDate->setDate(QDate(2026, 12, 11));
    w->Command1[1]->click();
    report::Report* printed = Printed();
    ASSERT_NE(printed, nullptr);
    EXPECT_EQ(printed->ParameterFields()[1].CurrentValue().toString(), QStringLiteral("2026-12-11"));
    QStringList page;
    for (const QString& line : printed->PageText()) {
        // Keeps the first page only. A page marker on the very first line is kept because the list
        // is still empty then; the next marker ends the loop.
        if (!page.isEmpty() && line.startsWith(QStringLiteral("--- page "))) break;
        page << line;
    }
    ExpectGolden(QStringLiteral("nursing/golden/FluidInOut.txt"), page);

    w->Command1[2]->click();
    printed = Printed();
    ASSERT_NE(printed, nullptr);
    EXPECT_EQ(printed->ParameterFields()[1].CurrentValue().toString(), QStringLiteral("ALL"));
    // The sheet still stands on the 11th, so finding the 12th shows that this button prints every
    // date.
    EXPECT_TRUE(printed->PageText().join(u'\n').contains(QStringLiteral("12/12/2026\nShift")));

    w->dtpDate->setDate(QDate(2026, 12, 10));
    w->Command1[1]->click();
    printed = Printed();
    ASSERT_NE(printed, nullptr);
    // A day without rows still opens a report, which says so in words.
    EXPECT_TRUE(printed->PageText().join(u'\n').contains(
        QStringLiteral("No intake or output was recorded for this patient on the date asked for.")));
}

TEST_P(FluidSheet, CloseUnloadsTheSheet) {
    frmFluid* w = OpenSheet();
    w->Command1[0]->click();
    // Lets the events posted by the close run before the sheet is looked for.
    QCoreApplication::processEvents();
    EXPECT_EQ(ui::Forms::Find<frmFluid>(), nullptr);
}

// The TEST_P bodies run only through this line, once for each road in kRoads.
INSTANTIATE_TEST_SUITE_P(Roads, FluidSheet, ::testing::ValuesIn(server_road::kRoads), server_road::RoadName);

} // namespace
