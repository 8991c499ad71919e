/*
 * Tests the discharge instruction sheet and the home care plan, mostly by calling the window's own
 * handlers and then reading the boxes, the stored rows or the printed pages. The window opens
 * either on the list of patients or for the open chart's patient; the global DCRSheetFromCaseRate
 * chooses which and has to be set before Form_Load runs. Dialogs follow a script: a test queues
 * the expected validation, messages and modal windows on prompter() before the click that raises
 * them, and VerifyDone() then settles that they came. The last tests put several kinds of line
 * break into stored texts and compare the printed lines with the text in the box.
 */
#include "../chart/ChartFixture.h"
#include "Gestures.h"
#include "Golden.h"
#include "ScreenFit.h"
#include "ServerRoad.h"
#include "ValidationScript.h"
#include "components/clsCodeSearch.h"
#include "core/DischargeSheetMode.h"
#include "core/clsParameters.h"
#include "discharge/DischargeWindows.h"
#include "discharge/instructions/frmDCRInstructionMedicationSheet.h"
#include "platform/db/Connection.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/ChangedElsewhere.h"
#include "platform/ui/StoredText.h"
#include "shell/frmReportMedicationsheet.h"
#include "shell/frmReportViewer.h"

#include <QDateEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <algorithm>

using namespace modGlobals;
using discharge::frmDCRInstructionMedicationSheet;
using Variant = frmDCRInstructionMedicationSheet::Variant;

// The demo unit's sheets: 2612005 (Villanueva) has a sheet, three take-home medicines and a plan on file; 2612008
// (Dela Paz) has nothing yet. Both are on the list of patients for discharge.
// On each road: the embedded database, and the demo behind a server through the installed driver.
class InstructionSheetTest : public server_road::OnEachRoad<ChartTest> {
protected:
    void SetUp() override {
        ChartTest::SetUp();
        // The windows have to be registered before a test opens one by name through ui::OpenWindow
        // or asks IsWindowAvailable for it.
        discharge::RegisterWindows();
        RefreshServerDate();
        CodeSearch = components::CreateAs<components::clsCodeSearch>(QStringLiteral("Brisnel.clsCodeSearch"));
    }
    void TearDown() override {
        CodeSearch.reset();
        // OpenForChart may have set a site such as QEV, which changes the columns of the medicine
        // grid. SiteCode is a global, so it is emptied here to keep that layout out of the next
        // test.
        SiteCode.clear();
        server_road::OnEachRoad<ChartTest>::TearDown();
    }

    // Form_Load is called directly and the window is not shown. Tests that use this window
    // therefore ask isVisibleTo(w.get()), which tells whether a control would appear if the window
    // did; a test that needs real mouse gestures calls show() itself.
    std::unique_ptr<frmDCRInstructionMedicationSheet> OpenList(Variant variant = Variant::Sheet) {
        DCRSheetFromCaseRate = false;
        auto w = std::make_unique<frmDCRInstructionMedicationSheet>(variant);
        w->Form_Load();
        return w;
    }
    // The window opened from a discharge order window, for the chart's patient.
    std::unique_ptr<frmDCRInstructionMedicationSheet> OpenForChart(const QString& idNum, Variant variant,
                                                                   const QString& site = QString()) {
        // The chart comes first because the window takes its patient from it. The base class has
        // to be named, since the OpenList of this class hides the chart list's function of the
        // same name.
        OpenChart(ChartTest::OpenList(), idNum);
        // The site is set before the window is built and loaded, because the grid's columns are
        // laid out for the site. An empty argument leaves SiteCode as it stands.
        if (!site.isEmpty()) SiteCode = site;
        DCRSheetFromCaseRate = true;
        auto w = std::make_unique<frmDCRInstructionMedicationSheet>(variant);
        w->Form_Load();
        return w;
    }
    // Finds the patient by the IDNum in column 1, starting at row 1 because row 0 is the header.
    // The cell is made current before the handler is called, as the handler is given no row and
    // has to work from the grid's current one.
    void Pick(frmDCRInstructionMedicationSheet& w, const QString& idNum) {
        ui::FlexGrid& g = *w.mshFlexDcrList;
        for (int r = 1; r < g.Rows(); ++r) {
            if (g.TextMatrix(r, 1) == idNum) {
                g.setCurrentCell(r, 3);
                w.mshFlexDcrList_DblClick();
                return;
            }
        }
        FAIL() << "not on the list: " << idNum.toStdString();
    }
    // A column name cannot be bound to a placeholder, so it is put into the SQL text itself and
    // should be a literal from the test; the IDNum is bound. ISNULL makes a null column read as an
    // empty string, so a test cannot tell the two apart through this method.
    QString Stored(const QString& column, const QString& idNum) {
        return Scalar(QStringLiteral("SELECT ISNULL(%1, '') FROM STATION..tbNurseDischargeInstructions WHERE IDNum = ?")
                          .arg(column),
                      {idNum})
            .toString();
    }
    // Gives one string for each stored medicine, drug and frequency joined by a bar, as in
    // "AMLODIPINE 5MG TAB|OD". The order by MedNum lets a test compare the whole list at once,
    // including its sequence.
    QStringList StoredDrugs(const QString& idNum) {
        QStringList drugs;
        db::Recordset rs = Db().Open(
            QStringLiteral("SELECT Drug, Frequency FROM STATION..tbNurseDischargeMedications WHERE IDNum = ? ORDER BY MedNum"),
            {idNum});
        for (; !rs.Eof(); rs.MoveNext())
            drugs << rs.Fields(QStringLiteral("Drug")).Text() + QLatin1Char('|') + rs.Fields(QStringLiteral("Frequency")).Text();
        return drugs;
    }
    // Types into the grid's floating box and presses Enter, as the nurse does.
    static void Enter(frmDCRInstructionMedicationSheet& w, const QString& text) {
        // The text goes in before the key, because the key handler takes what the box holds at
        // that moment. The box stands for the grid's current cell and a taken entry moves it on,
        // so calls in a row fill one cell after another.
        w.txtEntry->setText(text);
        int key = Qt::Key_Return;
        w.txtEntry_KeyDown(key);
    }
    // Static, so that the lambdas handed to ExpectModal can call it without capturing the test.
    static QStringList FirstPageOf(report::Report& r) { return FirstPage(r); }
};

// Picked from the list by double-clicks, one patient after the other: the second patient's sheet shows nothing of
// the first's, and the first picked again shows all of his.
TEST_P(InstructionSheetTest, PatientsPickedOneAfterTheOtherFromTheListShowOnlyTheirOwnSheet) {
    auto w = OpenList();
    w->show();
    // Mouse gestures need a window that is really on the screen, so the test waits for it before
    // the first click.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    // An ASSERT inside this lambda leaves only the lambda. The calls below are wrapped in
    // ASSERT_NO_FATAL_FAILURE so that a failed pick also ends the test.
    const auto pick = [&](const QString& idNum) {
        // A pick leaves the window on the sheet's tab, so from the second pick on the way back to
        // the list goes through the tab bar, as it does for the nurse.
        if (w->tabDcr->currentIndex() != 0)
            gesture::Click(w->tabDcr->tabBar(), w->tabDcr->tabBar()->tabRect(0).center());
        ASSERT_EQ(w->tabDcr->currentIndex(), 0);
        ui::FlexGrid& g = *w->mshFlexDcrList;
        for (int r = 1; r < g.Rows(); ++r) {
            if (g.TextMatrix(r, 1) != idNum) continue;
            gesture::ClickCell(&g, r, 3);
            gesture::DoubleClickCell(&g, r, 3);
            ASSERT_EQ(w->txtIDnum->text(), idNum);
            return;
        }
        FAIL() << "not on the list: " << idNum.toStdString();
    };
    ASSERT_NO_FATAL_FAILURE(pick(QStringLiteral("2612005")));
    EXPECT_EQ(w->txtName->text(), QStringLiteral("Villanueva, Ernesto Sy"));
    EXPECT_EQ(w->txtGuardian->text(), QStringLiteral("Teresa Villanueva"));
    EXPECT_TRUE(w->txtDCRInstructions->toPlainText().startsWith(QStringLiteral("Keep the head of the bed")));

    ASSERT_NO_FATAL_FAILURE(pick(QStringLiteral("2612008")));
    // The name box is checked for the absence of the first patient's name and not for being empty,
    // since it is filled from her own records even without a sheet.
    EXPECT_FALSE(w->txtName->text().contains(QStringLiteral("Villanueva")));
    for (QLineEdit* box : {w->txtCheckUp, w->txtSearch, w->txtGuardian, w->txtReceivedBy, w->txtDiscNurse})
        EXPECT_TRUE(box->text().isEmpty()) << box->objectName().toStdString();
    for (QPlainTextEdit* box : {w->txtDCRInstructions, w->txtActivityLevel, w->txtObserve, w->txtTreatments})
        EXPECT_TRUE(box->toPlainText().isEmpty()) << box->objectName().toStdString();

    // The first patient is picked again to show that the clearing touched the boxes and not his
    // stored sheet and plan.
    ASSERT_NO_FATAL_FAILURE(pick(QStringLiteral("2612005")));
    EXPECT_EQ(w->txtName->text(), QStringLiteral("Villanueva, Ernesto Sy"));
    EXPECT_EQ(w->txtGuardian->text(), QStringLiteral("Teresa Villanueva"));
    EXPECT_TRUE(w->txtDCRInstructions->toPlainText().startsWith(QStringLiteral("Keep the head of the bed")));
}

TEST_P(InstructionSheetTest, TheListShowsThePatientsForDischargeInTheirColours) {
    // Dela Paz went home an hour ago: still on today's list, in the colour of the discharged.
    Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET DcrDate = DATEADD(hour, -1, GETDATE()) WHERE IDNum = '2612008'"));
    auto w = OpenList();
    ui::FlexGrid& g = *w->mshFlexDcrList;
    // The header and the two patients for discharge make three rows.
    ASSERT_EQ(g.Rows(), 3);
    EXPECT_EQ(w->tabDcr->currentIndex(), 0);
    EXPECT_FALSE(w->tabDcr->isTabEnabled(1));
    EXPECT_FALSE(w->tabDcr->isTabEnabled(2));
    EXPECT_TRUE(w->lblExit[1]->isVisibleTo(w.get()) || !w->lblExit[2]->isVisibleTo(w.get()));
    for (int r = 1; r < g.Rows(); ++r) {
        // A filled column 4 marks a patient who has gone home. The text colour follows from that
        // and not from the row's position.
        const bool discharged = !g.TextMatrix(r, 4).isEmpty();
        EXPECT_EQ(g.item(r, 3)->foreground().color(), discharged ? QColor(192, 64, 0) : QColor(0, 128, 0));
        // The background alternates by row number: row 1 is odd and white, row 2 is even and light
        // blue.
        EXPECT_EQ(g.item(r, 3)->background().color(), r % 2 ? QColor(255, 255, 255) : QColor(197, 226, 254));
    }
    // An empty list leaves nothing to pick.
    Db().Execute(QStringLiteral("DELETE FROM STATION..tbNurseDischargeNotice"));
    w->cmdRefreshList_Click();
    // An emptied grid still has two rows, the header and one more. The row count alone does not
    // say that the list is empty, so the grid is disabled to keep that row from being picked.
    EXPECT_EQ(g.Rows(), 2);
    EXPECT_FALSE(g.isEnabled());
}

TEST_P(InstructionSheetTest, NothingOfOnePatientShowsOnTheNext) {
    auto w = OpenList();
    Pick(*w, QStringLiteral("2612005"));
    EXPECT_EQ(w->tabDcr->currentIndex(), 1);
    EXPECT_EQ(w->lblPatient->text(), QStringLiteral("Villanueva, Ernesto Sy"));
    EXPECT_TRUE(w->txtDCRInstructions->toPlainText().startsWith(QStringLiteral("Keep the head of the bed")));
    EXPECT_TRUE(w->txtDCRMedications->toPlainText().startsWith(QStringLiteral("Clopidogrel")));
    EXPECT_EQ(w->txtCheckUp->text(), QStringLiteral("Gonzales, Paolo"));
    EXPECT_EQ(w->txtDoc->text(), QStringLiteral("Gonzales, Paolo"));
    EXPECT_EQ(w->txtSearch->text(), QStringLiteral("POST STROKE CARE"));
    EXPECT_EQ(w->txtGuardian->text(), QStringLiteral("Teresa Villanueva"));
    EXPECT_EQ(w->txtFinalDiagnosis->toPlainText(), QStringLiteral("Stroke, ischemic"));
    EXPECT_TRUE(w->txtDcrDate->text().isEmpty());
    // SheetTransNum is above zero when the loaded patient has a stored sheet, and zero when there
    // is none, as the second patient shows further down.
    EXPECT_GT(w->SheetTransNum, 0);

    // Back to the list: the sheet is emptied and only the list can be used.
    w->tabDcr->setCurrentIndex(0);
    // Leaving for the list has to lock the sheet's tab again. Otherwise the nurse could go to an
    // emptied sheet with no patient picked.
    EXPECT_FALSE(w->tabDcr->isTabEnabled(1));
    EXPECT_TRUE(w->txtDCRInstructions->toPlainText().isEmpty());

    Pick(*w, QStringLiteral("2612008"));
    EXPECT_EQ(w->txtIDnum->text(), QStringLiteral("2612008"));
    EXPECT_EQ(w->SheetTransNum, 0);
    for (QLineEdit* box : {w->txtCheckUp, w->txtCheckInOn, w->txtDoc, w->txtSearch, w->txtDescID, w->txtGuardian,
                           w->txtReceivedBy, w->txtDiscNurse})
        EXPECT_TRUE(box->text().isEmpty()) << box->objectName().toStdString();
    // Her own particulars, though no sheet of hers is on file.
    EXPECT_TRUE(w->txtDoctors->text().startsWith(QStringLiteral("Hernandez, Cristina")));
    EXPECT_EQ(w->txtPhysician->text(), w->txtDoctors->text());
    // Her final diagnosis may come from her own records, so the box need not be empty; it just
    // must not hold the first patient's.
    EXPECT_NE(w->txtFinalDiagnosis->toPlainText(), QStringLiteral("Stroke, ischemic"));
    EXPECT_FALSE(w->txtAge2->text().isEmpty());
    for (QPlainTextEdit* box : {w->txtDCRInstructions, w->txtDCRMedications, w->txtActivityLevel,
                                w->txtDietInstructions, w->txtTreatments, w->txtObserve, w->txtConsideration})
        EXPECT_TRUE(box->toPlainText().isEmpty()) << box->objectName().toStdString();
    // The name stands in two places, on the sheet and on the plan. Both have to change with the
    // pick, or the plan would carry another patient's name.
    EXPECT_EQ(w->txtName->text(), w->lblPatient->text());
    EXPECT_FALSE(w->txtName->text().contains(QStringLiteral("Villanueva")));
}

TEST_P(InstructionSheetTest, EachWindowOpensForTheChartsPatientWithItsLabels) {
    // Both variants are run with the print switch off and on. The last column is the expected
    // answer: with the switch off the draft label shows, with it on the print label takes its
    // place.
    const struct {
        Variant variant;
        bool printSetting;
        bool printShown;
    } cases[] = {{Variant::Sheet, false, false}, {Variant::New, false, false}, {Variant::Sheet, true, true},
                 {Variant::New, true, true}};
    for (const auto& c : cases) {
        // Puts both settings into one number for the failure message. A variant with the value 1
        // and the switch on gives 1 * 10 + 1 = 11.
        SCOPED_TRACE(int(c.variant) * 10 + c.printSetting);
        // The switch is set before the window is opened, because the labels to show are settled
        // while the window loads.
        Switch(QStringLiteral("AllowPrintHCPDraft"), c.printSetting);
        auto w = OpenForChart(QStringLiteral("2612005"), c.variant);
        EXPECT_EQ(w->tabDcr->currentIndex(), 1);
        // For the chart's patient the list is locked, so that the nurse cannot move from here to
        // somebody else's sheet.
        EXPECT_FALSE(w->tabDcr->isTabEnabled(0));
        EXPECT_TRUE(w->tabDcr->isTabEnabled(2));
        EXPECT_EQ(w->txtIDnum->text(), QStringLiteral("2612005"));
        EXPECT_EQ(w->txtName->text(), QStringLiteral("Villanueva, Ernesto Sy"));
        EXPECT_FALSE(w->lblPatient->isVisibleTo(w.get()));
        EXPECT_EQ(w->lblExit[1]->isVisibleTo(w.get()), c.printShown);
        EXPECT_EQ(w->lblExit[2]->isVisibleTo(w.get()), !c.printShown);
        // isHidden asks for the label's own state and ignores its parents. isVisibleTo would also
        // depend on whether the tab that holds the label is the current one, and here the current
        // tab is 1.
        EXPECT_EQ(!w->lblHomeCare[1]->isHidden(), c.printShown);
        EXPECT_EQ(!w->lblHomeCare[2]->isHidden(), !c.printShown);
        if (c.variant == Variant::New) {
            EXPECT_EQ(w->grdDrugs->Rows(), 4); // three stored medicines, no empty row
            EXPECT_EQ(w->grdDrugs->TextMatrix(2, 1), QStringLiteral("ATORVASTATIN 40MG TAB"));
            EXPECT_EQ(w->txtDiet->text(), QStringLiteral("Soft, low salt"));
            // The expected date is counted from the fixed clock of the tests, so it does not move
            // with the day on which they run.
            EXPECT_EQ(w->dtpFollowUp->date(), FixedNow().date().addDays(10));
        }
        // The chart is closed so that the next round opens its own.
        ui::Forms::Unload(Chart());
    }
}

// The new sheet loaded again after the chart moved to another patient: the boxes the second patient's records
// fill show hers, every other box is empty, and loading the first patient again shows all of his once more.
TEST_P(InstructionSheetTest, TheSheetLoadedAgainForTheNextChartPatientShowsNothingOfTheFirst) {
    // One window object is kept through the whole test and loaded three times. A new window for
    // each patient would start with empty boxes and could not show anything left behind.
    auto w = OpenForChart(QStringLiteral("2612005"), Variant::New);
    ASSERT_EQ(w->txtGuardian->text(), QStringLiteral("Teresa Villanueva"));
    ASSERT_EQ(w->grdDrugs->Rows(), 4);
    // These checks run twice, after the first load and after the last one, so that both are held
    // to the same values.
    const auto villanueva = [&] {
        EXPECT_EQ(w->txtIDnum->text(), QStringLiteral("2612005"));
        EXPECT_EQ(w->txtName->text(), QStringLiteral("Villanueva, Ernesto Sy"));
        EXPECT_TRUE(w->txtDCRInstructions->toPlainText().startsWith(QStringLiteral("Keep the head of the bed")));
        EXPECT_EQ(w->txtCheckUp->text(), QStringLiteral("Gonzales, Paolo"));
        EXPECT_EQ(w->txtSearch->text(), QStringLiteral("POST STROKE CARE"));
        EXPECT_EQ(w->txtGuardian->text(), QStringLiteral("Teresa Villanueva"));
        EXPECT_EQ(w->txtDiet->text(), QStringLiteral("Soft, low salt"));
        EXPECT_EQ(w->grdDrugs->Rows(), 4);
        EXPECT_EQ(w->grdDrugs->TextMatrix(2, 1), QStringLiteral("ATORVASTATIN 40MG TAB"));
    };
    villanueva();

    // The order matters: the chart is closed, opened for the next patient, and only then is the
    // sheet loaded again, since Form_Load reads the patient from the open chart.
    ui::Forms::Unload(Chart());
    OpenChart(ChartTest::OpenList(), QStringLiteral("2612008"));
    w->Form_Load();
    EXPECT_EQ(w->txtIDnum->text(), QStringLiteral("2612008"));
    EXPECT_EQ(w->SheetTransNum, 0);
    EXPECT_FALSE(w->txtName->text().contains(QStringLiteral("Villanueva")));
    EXPECT_TRUE(w->txtDoctors->text().startsWith(QStringLiteral("Hernandez, Cristina")));
    for (QLineEdit* box : {w->txtCheckUp, w->txtDoc, w->txtSearch, w->txtDescID, w->txtGuardian, w->txtReceivedBy,
                           w->txtDiscNurse, w->txtDiet})
        EXPECT_TRUE(box->text().isEmpty()) << box->objectName().toStdString();
    for (QPlainTextEdit* box : {w->txtDCRInstructions, w->txtActivityLevel, w->txtDietInstructions, w->txtTreatments,
                                w->txtObserve, w->txtConsideration})
        EXPECT_TRUE(box->toPlainText().isEmpty()) << box->objectName().toStdString();
    EXPECT_NE(w->txtFinalDiagnosis->toPlainText(), QStringLiteral("Stroke, ischemic"));
    // One row under the header stays for typing the first medicine. The three medicines of the
    // first patient made 1 + 3 = 4 rows; with none it is 1 + 1 = 2.
    EXPECT_EQ(w->grdDrugs->Rows(), 2);
    EXPECT_TRUE(w->grdDrugs->TextMatrix(1, 1).isEmpty());

    ui::Forms::Unload(Chart());
    OpenChart(ChartTest::OpenList(), QStringLiteral("2612005"));
    w->Form_Load();
    villanueva();
    ui::Forms::Unload(Chart());
}

TEST_P(InstructionSheetTest, HoveringTheLabelsLightsOnlyTheirBar) {
    auto w = OpenList();
    using S = frmDCRInstructionMedicationSheet;
    w->lblExit_MouseMove(1);
    EXPECT_EQ(w->BarImage(1), S::YellowBar);
    EXPECT_EQ(w->BarImage(0), S::BlueBar);
    // Moving on to label 2 has to put out bar 1, which the step before had lit, and it lights none
    // of the bars checked here.
    w->lblExit_MouseMove(2);
    EXPECT_EQ(w->BarImage(0), S::BlueBar);
    EXPECT_EQ(w->BarImage(1), S::BlueBar);
    EXPECT_EQ(w->BarImage(4), S::BlueBar);
}

TEST_P(InstructionSheetTest, TheOldSheetAsksForInstructionsAndMedicinesAndStoresThemAsTyped) {
    auto w = OpenList();
    Pick(*w, QStringLiteral("2612008"));
    w->txtDCRInstructions->setPlainText(QStringLiteral("Follow the doctor's advice on the patient's wound."));
    // Only the instructions are filled so far. The old sheet needs both texts, so the save stops
    // at this message before any validation is asked, and no row is written.
    prompter().ExpectMessage(QStringLiteral("Please enter discharge instructions and discharge medications."));
    w->lblExit_Click(2);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseDischargeInstructions WHERE IDNum = '2612008'")), 0);

    w->txtDCRMedications->setPlainText(QStringLiteral("Co-amoxiclav 625 mg three times a day"));
    w->txtCheckInOn->setText(QStringLiteral("in one week"));
    // The nurse leaves the validation, then thinks better of it and signs.
    EscapeUserValidation(prompter());
    // The script follows the order of the dialogs: the validation is left, the question is
    // answered with Yes, the validation comes a second time and is signed, and the success message
    // closes the save.
    prompter().ExpectMessage(QStringLiteral("Selected transaction(s) will not be saved! \nAre you sure you want to save "
                                            "Discharge Instructions and Medications?"),
                             ui::Answer::Yes);
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    prompter().ExpectMessage(QStringLiteral("Discharge Instructions and Medications successfully saved."));
    w->lblExit_Click(2);
    prompter().VerifyDone();
    EXPECT_EQ(Stored(QStringLiteral("Instructions"), QStringLiteral("2612008")),
              QStringLiteral("Follow the doctor's advice on the patient's wound."));
    EXPECT_EQ(Stored(QStringLiteral("CheckUpInOn"), QStringLiteral("2612008")), QStringLiteral("in one week"));
    // The stored mark is 1 because the text differs from what was loaded, which was nothing. The
    // second save below stores 0.
    EXPECT_EQ(Stored(QStringLiteral("Changed"), QStringLiteral("2612008")), QStringLiteral("1"));
    EXPECT_FALSE(w->isVisible());

    // A loaded sheet saved again unchanged (blanks aside) stays one sheet, marked unchanged.
    auto again = OpenList();
    Pick(*again, QStringLiteral("2612008"));
    // Two blanks at the end are no change: SheetChanged leaves them out of account, and the stored
    // mark is 0 after this save.
    again->txtDCRInstructions->setPlainText(again->txtDCRInstructions->toPlainText() + QStringLiteral("  "));
    EXPECT_FALSE(again->SheetChanged());
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    prompter().ExpectMessage(QStringLiteral("Discharge Instructions and Medications successfully saved."));
    again->lblExit_Click(2);
    // The count shows that saving a loaded sheet again writes to the row on file and does not add
    // a second one.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseDischargeInstructions WHERE IDNum = '2612008'")), 1);
    EXPECT_EQ(Stored(QStringLiteral("Changed"), QStringLiteral("2612008")), QStringLiteral("0"));
}

TEST_P(InstructionSheetTest, NoToTheQuestionSavesNothingAndKeepsTheWindow) {
    auto w = OpenList();
    Pick(*w, QStringLiteral("2612008"));
    w->txtDCRInstructions->setPlainText(QStringLiteral("Rest"));
    w->txtDCRMedications->setPlainText(QStringLiteral("Paracetamol"));
    EscapeUserValidation(prompter());
    // Here the question is answered with No, so no second validation follows, no row is written
    // and the typed text stays in its box.
    prompter().ExpectMessageContaining(QStringLiteral("Selected transaction(s) will not be saved!"), ui::Answer::No);
    w->lblExit_Click(1);
    prompter().VerifyDone();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseDischargeInstructions WHERE IDNum = '2612008'")), 0);
    EXPECT_EQ(w->txtDCRInstructions->toPlainText(), QStringLiteral("Rest"));
}

// Walks one row through its columns: drug, dose, frequency and duration in 1 to 4, then the times
// of day in 5 to 7. A new row is added only when a time of day has been given.
TEST_P(InstructionSheetTest, TheMedicationGridTakesARowColumnByColumn) {
    auto w = OpenForChart(QStringLiteral("2612008"), Variant::New);
    ASSERT_EQ(w->grdDrugs->Rows(), 2);
    // Going to this page puts the entry box on the drug cell of the first row, so the test can
    // type at once.
    w->SSTab2->setCurrentIndex(1);
    EXPECT_TRUE(w->txtEntry->isVisibleTo(w.get()));
    EXPECT_EQ(w->grdDrugs->Col(), 1);
    Enter(*w, QStringLiteral("CEFUROXIME 500MG TAB"));
    Enter(*w, QStringLiteral("500 mg"));
    // An unknown frequency stops the nurse on the cell.
    prompter().ExpectMessage(QStringLiteral("Dosage code does not exist."));
    // A refused frequency leaves the box on column 3 and writes nothing to the cell. The "BID"
    // that follows is therefore typed into the same cell.
    Enter(*w, QStringLiteral("ZZZ"));
    EXPECT_EQ(w->grdDrugs->Col(), 3);
    EXPECT_TRUE(w->grdDrugs->TextMatrix(1, 3).isEmpty());
    Enter(*w, QStringLiteral("BID"));
    // From here the columns are 4 for "7 days" and then 5, 6 and 7, each left empty by its own
    // Enter.
    Enter(*w, QStringLiteral("7 days"));
    Enter(*w, QString());
    Enter(*w, QString());
    // No time of day yet: Enter on "N" goes back to the drug of the same row.
    Enter(*w, QString());
    EXPECT_EQ(w->grdDrugs->Rows(), 2);
    EXPECT_EQ(w->grdDrugs->Row(), 1);
    EXPECT_EQ(w->grdDrugs->Col(), 1);
    // Goes through columns 1 to 6 again, entering what each cell already holds, so the row is
    // unchanged when the box reaches column 7. The time typed there completes the row and opens
    // the next one.
    for (int i = 0; i < 6; ++i) Enter(*w, w->grdDrugs->TextMatrix(1, w->grdDrugs->Col()));
    Enter(*w, QStringLiteral("9 PM"));
    ASSERT_EQ(w->grdDrugs->Rows(), 3);
    // Column 0 carries the number of the row, which the new row gets as soon as it is added.
    EXPECT_EQ(w->grdDrugs->TextMatrix(2, 0), QStringLiteral("2"));
    EXPECT_EQ(w->grdDrugs->Row(), 2);
    EXPECT_EQ(w->grdDrugs->Col(), 1);
    // Up and Down move only to rows with a drug.
    int up = Qt::Key_Up;
    w->txtEntry_KeyDown(up);
    EXPECT_EQ(w->grdDrugs->Row(), 1);
    // Text that is left with an arrow key and not with Enter is dropped, so the drug in row 1 is
    // still the one entered before.
    w->txtEntry->setText(QStringLiteral("typed and left"));
    int down = Qt::Key_Down;
    w->txtEntry_KeyDown(down);
    EXPECT_EQ(w->grdDrugs->Row(), 2);
    EXPECT_EQ(w->grdDrugs->TextMatrix(1, 1), QStringLiteral("CEFUROXIME 500MG TAB"));
}

TEST_P(InstructionSheetTest, AtQEVTheGridTakesDrugFrequencyAndRemarks) {
    auto w = OpenForChart(QStringLiteral("2612008"), Variant::New, QStringLiteral("QEV"));
    ASSERT_EQ(w->grdDrugs->Cols(), 9);
    // The dose column is still there at this site, with no width. The column numbers therefore
    // stay the same and Enter goes from 1 to 3 and then to 8, passing over the columns that are
    // not asked for.
    EXPECT_EQ(w->grdDrugs->ColWidth(2), 0);
    w->SSTab2->setCurrentIndex(1);
    Enter(*w, QStringLiteral("O'NEIL'S COUGH SYRUP"));
    EXPECT_EQ(w->grdDrugs->Col(), 3);
    Enter(*w, QStringLiteral("TID"));
    EXPECT_EQ(w->grdDrugs->Col(), 8);
    Enter(*w, QStringLiteral("after meals"));
    // The row is complete after the remarks, though no time of day was given; at this site that is
    // not needed for a new row.
    EXPECT_EQ(w->grdDrugs->Rows(), 3);
    w->txtDCRInstructions->setPlainText(QStringLiteral("Rest at home"));
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    prompter().ExpectMessage(QStringLiteral("Discharge Instructions and Medications successfully saved."));
    w->lblExit_Click(2);
    // The grid has two rows under the header, and the second has no drug. Only the first is
    // stored, with its apostrophes as typed.
    EXPECT_EQ(StoredDrugs(QStringLiteral("2612008")), QStringList{QStringLiteral("O'NEIL'S COUGH SYRUP|TID")});
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Remarks FROM STATION..tbNurseDischargeMedications WHERE IDNum = '2612008'")).toString(),
              QStringLiteral("after meals"));
}

TEST_P(InstructionSheetTest, TheSheetAndItsMedicinesAreSavedTogetherOrNotAtAll) {
    auto w = OpenForChart(QStringLiteral("2612005"), Variant::New);
    ui::FlexGrid& g = *w->grdDrugs;
    // A free-typed drug with an apostrophe, and a row whose drug was emptied: not stored.
    g.SetTextMatrix(1, 1, QStringLiteral("MOTHER'S BEST MULTIVITAMIN"));
    // A drug of blanks counts as empty. Of the three loaded medicines, row 1 is stored under its
    // new name, row 2 is left out and row 3 is stored as it was, which gives the two entries
    // expected below.
    g.SetTextMatrix(2, 1, QStringLiteral("  "));
    w->txtDCRInstructions->setPlainText(QStringLiteral("Keep the patient's head raised."));
    w->txtDiet->setText(QStringLiteral("Soft diet "));
    AnswerUserValidation(prompter(), QStringLiteral("N1002"), QStringLiteral("nurse2"));
    prompter().ExpectMessage(QStringLiteral("Discharge Instructions and Medications successfully saved."));
    w->lblExit_Click(2);
    prompter().VerifyDone();
    EXPECT_EQ(StoredDrugs(QStringLiteral("2612005")),
              (QStringList{QStringLiteral("MOTHER'S BEST MULTIVITAMIN|OD"), QStringLiteral("AMLODIPINE 5MG TAB|OD")}));
    // The diet is stored as typed, with the blank at its end. The texts of the home care plan are
    // trimmed when they are saved, as another test shows.
    EXPECT_EQ(Stored(QStringLiteral("Diet"), QStringLiteral("2612005")), QStringLiteral("Soft diet "));
    EXPECT_EQ(Stored(QStringLiteral("UpdatedBy"), QStringLiteral("2612005")), QStringLiteral("N1002"));

    // The medicines cannot be written: the sheet is not written either, the stored medicines stay.
    auto again = OpenForChart(QStringLiteral("2612005"), Variant::New);
    // Renaming a column makes the writing of the medicines fail inside the save, and the refusal
    // names the missing column. This is how the test reaches a save that breaks off halfway.
    Db().Inspect(QStringLiteral("ALTER TABLE STATION.tbNurseDischargeMedications RENAME COLUMN TimeC TO TimeNight"));
    again->txtDCRInstructions->setPlainText(QStringLiteral("Changed instructions"));
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    prompter().ExpectRefusal(QStringLiteral("TimeC"));
    again->lblExit_Click(2);
    prompter().VerifyDone();
    // The instructions of the earlier save are still on file. Had the sheet been written apart
    // from its medicines, the changed text would stand here beside the old medicines.
    EXPECT_EQ(Stored(QStringLiteral("Instructions"), QStringLiteral("2612005")), QStringLiteral("Keep the patient's head raised."));
    Db().Inspect(QStringLiteral("ALTER TABLE STATION.tbNurseDischargeMedications RENAME COLUMN TimeNight TO TimeC"));
    EXPECT_EQ(StoredDrugs(QStringLiteral("2612005")).size(), 2);
    // After a refused save the nurse's text has to stay in the box, or she would have to type it
    // again.
    EXPECT_EQ(again->txtDCRInstructions->toPlainText(), QStringLiteral("Changed instructions"));
}

TEST_P(InstructionSheetTest, ATemplateFillsThePlanAndThePlanIsStoredForAPatientWithAnApostrophe) {
    // Two apostrophes inside an SQL literal stand for one, so the stored name is O'Brien. It then
    // passes through the loading and saving of the plan.
    Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET LastName = 'O''Brien' WHERE HospNum = "
                                "(SELECT HospNum FROM PATIENT_DATA..tbPatient WHERE IDNum = '2612008')"));
    auto w = OpenForChart(QStringLiteral("2612008"), Variant::Sheet);
    w->tabDcr->setCurrentIndex(2);
    prompter().ExpectModal<discharge::frmSearchHCP>([](discharge::frmSearchHCP& p) {
        // The search was typed in small letters and arrives in the template window in capitals.
        EXPECT_EQ(p.txtSearchStr->text(), QStringLiteral("POST"));
        // Active templates of this station only.
        ASSERT_EQ(p.grdDispWindow->Rows(), 3);
        EXPECT_EQ(p.grdDispWindow->TextMatrix(1, 3), QStringLiteral("ACTIVE"));
        // The cell is made current first, because the double-click handler works on the current
        // row.
        p.grdDispWindow->setCurrentCell(1, 2);
        p.grdDispWindow_DblClick();
    });
    w->txtSearch->setFocus();
    // The \r at the end is the Enter that starts the search. The call therefore comes back only
    // after the template window scripted above has been answered.
    TypeKeys(w->txtSearch, QStringLiteral("post\r"));
    prompter().VerifyDone();
    // The pick brings the template's code along with its description. The plan is stored with the
    // code, so both have to belong to the same template.
    EXPECT_EQ(w->txtDescID->text(), QStringLiteral("HCP02"));
    EXPECT_EQ(w->txtSearch->text(), QStringLiteral("POST MYOCARDIAL INFARCTION"));
    EXPECT_TRUE(w->txtTreatments->toPlainText().startsWith(QStringLiteral("Take the medicines")));
    EXPECT_TRUE(w->txtName->text().startsWith(QStringLiteral("O'Brien, ")));

    // The follow-up doctor as the sheet left it, completed by the doctors' list.
    w->txtDoc->setText(QStringLiteral("  Gonz "));
    w->cmdShowdoctor_Click();
    EXPECT_EQ(w->txtDoc->text(), QStringLiteral("Gonzales, Paolo"));
    w->txtObserve->setPlainText(QStringLiteral("  Chest pain at the patient's rest  "));
    w->txtGuardian->setText(QStringLiteral("Liam O'Brien"));
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    prompter().ExpectMessage(QStringLiteral("Home care plan successfully saved."));
    w->lblHomeCare_Click(2);
    prompter().VerifyDone();
    db::Recordset rs = Db().Open(QStringLiteral("STATION..NurseHomeCarePlan_Retrieve ?"), {QStringLiteral("2612008")});
    ASSERT_FALSE(rs.Eof());
    // The box held two blanks before and after the text. The stored plan has none, so the saving
    // trims them.
    EXPECT_EQ(rs.Fields(QStringLiteral("whattoobserve")).Text(), QStringLiteral("Chest pain at the patient's rest"));
    EXPECT_EQ(rs.Fields(QStringLiteral("guardianname")).Text(), QStringLiteral("Liam O'Brien"));
    EXPECT_EQ(rs.Fields(QStringLiteral("Description")).Text(), QStringLiteral("POST MYOCARDIAL INFARCTION"));
    EXPECT_FALSE(w->txtDoc->text().isEmpty());
    // The hospital's plan read answers no follow-up doctor: the stored row holds it.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT FollowUpDoctor FROM STATION..tbNurseHomeCarePlan WHERE IDNum = '2612008'"))
                  .toString(),
              w->txtDoc->text());
    EXPECT_EQ(rs.Fields(QStringLiteral("docdate")).DateTime().date(), FixedNow().date());
}

// A home care plan saved at another station while this nurse writes hers is not replaced by it: her save is
// refused with her entries kept.
TEST_P(InstructionSheetTest, AHomeCarePlanSavedAtAnotherStationMeanwhileIsNotReplaced) {
    // The window is loaded while no plan is on file. That is the state her save is compared with,
    // so the order of loading, typing and the other station's insert must stay as it is.
    auto w = OpenForChart(QStringLiteral("2612008"), Variant::Sheet);
    w->tabDcr->setCurrentIndex(2);
    w->txtObserve->setPlainText(QStringLiteral("Breathlessness on walking"));
    const auto otherStation = db::Connection::OpenEmbedded(DataFolder());
    // The row is inserted directly over a second connection, as another station would leave it,
    // without passing through this window.
    otherStation->Execute(QStringLiteral("INSERT INTO STATION..tbNurseHomeCarePlan (IDNum, WhatToObserve, UserID) "
                                         "VALUES ('2612008', 'Swelling of the ankles', 'N1002')"));
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    prompter().ExpectMessage(ui::ChangedAtAnotherStationText(QStringLiteral("the home care plan of this patient")));
    gesture::Click(w->lblHomeCare[2]);
    prompter().VerifyDone();
    db::Recordset rs = Db().Open(QStringLiteral("STATION..NurseHomeCarePlan_Retrieve ?"), {QStringLiteral("2612008")});
    ASSERT_FALSE(rs.Eof());
    // The plan of the other station has to be the one read back, while her own text is still in
    // her box below, so neither nurse loses what she wrote.
    EXPECT_EQ(rs.Fields(QStringLiteral("whattoobserve")).Text(), QStringLiteral("Swelling of the ankles"));
    EXPECT_EQ(w->txtObserve->toPlainText(), QStringLiteral("Breathlessness on walking"));
}

TEST_P(InstructionSheetTest, TheFollowUpDoctorIsLookedUpByEnter) {
    auto w = OpenForChart(QStringLiteral("2612008"), Variant::New);
    // A part of the name is enough. Enter replaces it with the full name from the doctors' list,
    // here "Gonzales, Paolo".
    w->txtCheckUp->setText(QStringLiteral("Gonzales"));
    int enter = 13;
    w->txtCheckUp_KeyPress(enter);
    EXPECT_EQ(w->txtCheckUp->text(), QStringLiteral("Gonzales, Paolo"));
    // Nobody of that name: the typed text stands.
    w->txtCheckUp->setText(QStringLiteral("Dr. Quack"));
    enter = 13;
    w->txtCheckUp_KeyPress(enter);
    EXPECT_EQ(w->txtCheckUp->text(), QStringLiteral("Dr. Quack"));
}

TEST_P(InstructionSheetTest, ThePrintedSheetsAndPlan) {
    // The old window prints in the modal viewer and returns to the list.
    auto w = OpenList();
    Pick(*w, QStringLiteral("2612005"));
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    prompter().ExpectMessage(QStringLiteral("Discharge Instructions and Medications successfully saved."));
    // This viewer is modal, so the printed page is compared inside the callback, while the viewer
    // is open. It then has to be closed there, or the click on the label would not return.
    prompter().ExpectModal<frmReportMedicationsheet>([](frmReportMedicationsheet& v) {
        ExpectGolden(QStringLiteral("discharge/golden/DischargeInstructions_MedicationSheet.txt"),
                     FirstPageOf(*v.CRViewer1->ReportSource()));
        v.reject();
    });
    w->lblExit_Click(1);
    prompter().VerifyDone();
    EXPECT_EQ(w->tabDcr->currentIndex(), 0);

    // The new window's sheet and the plan stay open in their viewers.
    auto n = OpenForChart(QStringLiteral("2612005"), Variant::New);
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    prompter().ExpectMessage(QStringLiteral("Discharge Instructions and Medications successfully saved."));
    n->lblExit_Click(1);
    // The new window prints into a viewer that is not modal, so it is still open after the click
    // and is looked up by its type.
    auto* viewer = ui::Forms::Find<frmReportViewer>();
    ASSERT_NE(viewer, nullptr);
    ExpectGolden(QStringLiteral("discharge/golden/DischargeInstructions_MedicationSheetNew.txt"),
                 FirstPageOf(*viewer->CRViewer1->ReportSource()));
    // The viewer is unloaded before the plan is printed. The lookup goes by type alone, so a
    // viewer left open could be taken for the plan's.
    ui::Forms::Unload(viewer);
    // Unlike the old window opened from the list, this one stays on the sheet after printing and
    // keeps the number of the saved sheet.
    EXPECT_EQ(n->tabDcr->currentIndex(), 1);
    EXPECT_GT(n->SheetTransNum, 0);

    // The plan is saved on its own and asks for a validation of its own, though the sheet was
    // signed just before.
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    prompter().ExpectMessage(QStringLiteral("Home care plan successfully saved."));
    n->lblHomeCare_Click(1);
    viewer = ui::Forms::Find<frmReportViewer>();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Home Care Plan"));
    ExpectGolden(QStringLiteral("discharge/golden/NurseHomeCarePlan.txt"), FirstPageOf(*viewer->CRViewer1->ReportSource()));
    ui::Forms::Unload(viewer);
    prompter().VerifyDone();
}

TEST_P(InstructionSheetTest, TheMainWindowAndChartButtonsOpenTheSheet) {
    EXPECT_TRUE(ui::IsWindowAvailable(QStringLiteral("frmDCRInstructionMedicationSheet")));
    EXPECT_TRUE(ui::IsWindowAvailable(QStringLiteral("frmDCRInstructionMedicationSheetNew")));
    // The discharge order window opened the sheet for the chart's patient; the chart's button then does too.
    frmFinal* chart = OpenChart(ChartTest::OpenList(), QStringLiteral("2612005"));
    prompter().ExpectModal<frmDCRInstructionMedicationSheet>([](frmDCRInstructionMedicationSheet& w) {
        EXPECT_TRUE(w.SinglePatientMode());
        w.imgLegend_Click();
    });
    // The mode is passed as DCRSheetFromCaseRate and stays set after the window has closed, which
    // the chart's button relies on next.
    ui::OpenWindow(QStringLiteral("frmDCRInstructionMedicationSheetNew"), {{QStringLiteral("DCRSheetFromCaseRate"), true}});
    prompter().ExpectModal<frmDCRInstructionMedicationSheet>([](frmDCRInstructionMedicationSheet& w) {
        EXPECT_TRUE(w.SinglePatientMode());
        EXPECT_FALSE(w.IsNew());
        w.lblExit_Click(0);
    });
    // This button opens the old variant and sets no mode of its own. It takes the one the last
    // opener left, so it shows the chart's patient here and the list after the main window has
    // opened it below.
    chart->cmdNextPatient[13]->click();
    // The main window's button opens the list; the chart's button follows it.
    prompter().ExpectModal<frmDCRInstructionMedicationSheet>([](frmDCRInstructionMedicationSheet& w) {
        EXPECT_FALSE(w.SinglePatientMode());
        w.close();
    });
    ui::OpenWindow(QStringLiteral("frmDCRInstructionMedicationSheet"), {{QStringLiteral("DCRSheetFromCaseRate"), false}});
    prompter().ExpectModal<frmDCRInstructionMedicationSheet>([](frmDCRInstructionMedicationSheet& w) {
        EXPECT_FALSE(w.SinglePatientMode());
        w.close();
    });
    chart->cmdNextPatient[13]->click();
    prompter().VerifyDone();
}

TEST_P(InstructionSheetTest, BothWindowsFitTheStationsScreen) {
    for (const Variant variant : {Variant::Sheet, Variant::New}) {
        auto w = OpenForChart(QStringLiteral("2612005"), variant);
        // The window has to be shown, because the positions of the controls are settled only when
        // the layout has been applied.
        w->show();
        ExpectEveryControlReachable(w.get(), w->objectName());
        ui::Forms::Unload(Chart());
    }
}

// A stored text prints whole, each line break the box shows as a line break on paper: the home care plan, the
// discharge instruction sheet and the nurse's note, each printed by its own command over a text that holds the
// break. The kinds of break are a table; each is judged by the printed lines against what the box shows.
namespace {

// One row of the table of breaks: a name for the failure trace and the whole text that goes into
// the database.
struct StoredBreak {
    const char* name;
    QString text;
};

// Puts the given break in both gaps between three sentences, so a text with "\n" has three lines.
// With two gaps, a conversion that stops after the first break is found out as well.
QString Broken(const QString& between) {
    return QStringLiteral("Watch for fever.") + between + QStringLiteral("Call the ward if it rises.") + between +
           QStringLiteral("Keep this card.");
}

// Every kind of break a stored text may hold, each between the words of one text.
const std::vector<StoredBreak>& StoredBreaks() {
    // The last entry mixes two kinds in one text, which catches a conversion that settles on the
    // first kind it meets. CR LF has to count as one break; taken as two it would print an empty
    // line in between.
    static const std::vector<StoredBreak> breaks = {
        {"line feed", Broken(QStringLiteral("\n"))},
        {"CR LF", Broken(QStringLiteral("\r\n"))},
        {"lone CR", Broken(QStringLiteral("\r"))},
        {"line separator", Broken(QString(QChar(0x2028)))},
        {"paragraph separator", Broken(QString(QChar(0x2029)))},
        {"CR LF then a line separator", QStringLiteral("Watch for fever.\r\nCall the ward if it rises.") +
                                            QChar(0x2028) + QStringLiteral("Keep this card.")},
    };
    return breaks;
}

// The lines of every page of the report the open viewer shows; the viewer then goes.
QStringList PrintedAndClosed() {
    auto* viewer = ui::Forms::Find<frmReportViewer>();
    if (!viewer) {
        ADD_FAILURE() << "no report was shown";
        return {};
    }
    // The lines are taken before the viewer is unloaded, since the report is reached through the
    // viewer.
    QStringList lines = viewer->CRViewer1->ReportSource()->PageText();
    ui::Forms::Unload(viewer);
    return lines;
}

// The box shows the stored text whole, and the printed lines hold it line for line as the box shows it, with no
// printed line holding a break of its own.
void ExpectPrintedAsShown(const QString& shownInBox, const QStringList& printed, const QString& stored) {
    // Shown gives the text as a box displays it, with each break as "\n". Splitting it there gives
    // the expected lines, three for each text in the table.
    const QString shown = ui::stored_text::Shown(stored);
    EXPECT_EQ(shownInBox, shown) << "the box shows the stored text whole";
    const QStringList lines = shown.split(u'\n');
    // Looks for the lines as one unbroken run among the printed ones. A line that is missing, cut
    // short, joined to its neighbour or parted from it by another line makes the search fail.
    EXPECT_TRUE(std::search(printed.begin(), printed.end(), lines.begin(), lines.end()) != printed.end())
        << "printed:\n"
        << printed.join(u'\n').toStdString();
    // The run alone would not notice a break character left inside some other printed line. Each
    // line is put through Shown again, which would turn such a character into "\n".
    for (const QString& line : printed)
        EXPECT_FALSE(ui::stored_text::Shown(line).contains(u'\n'))
            << "a printed line holds a break: " << line.toStdString();
}

} // namespace

// The plan and the sheet, each saved by its own Save & Print over the text stored in one of its boxes: the save writes
// back what she did not change, and the print holds every line of it.
TEST_P(InstructionSheetTest, TheHomeCarePlanAndTheDischargeInstructionSheetPrintAStoredTextWhole) {
    // The plan and the sheet take the same steps and differ only in the table, the box, the
    // handler and the message. The box and the handler are held as pointers to members, so one
    // loop serves both; both handlers take the index of the clicked label.
    const struct {
        const char* what;
        QString column; // table and column of the stored text
        QPlainTextEdit* frmDCRInstructionMedicationSheet::*box;
        void (frmDCRInstructionMedicationSheet::*saveAndPrint)(int);
        QString saved;
    } sheets[] = {
        {"home care plan", QStringLiteral("STATION..tbNurseHomeCarePlan|WhatToObserve"),
         &frmDCRInstructionMedicationSheet::txtObserve, &frmDCRInstructionMedicationSheet::lblHomeCare_Click,
         QStringLiteral("Home care plan successfully saved.")},
        {"discharge instruction sheet", QStringLiteral("STATION..tbNurseDischargeInstructions|Instructions"),
         &frmDCRInstructionMedicationSheet::txtDCRInstructions, &frmDCRInstructionMedicationSheet::lblExit_Click,
         QStringLiteral("Discharge Instructions and Medications successfully saved.")},
    };
    for (const auto& sheet : sheets)
        for (const StoredBreak& b : StoredBreaks()) {
            SCOPED_TRACE(std::string(sheet.what) + ", " + b.name);
            // The part before the bar is the table and the part after it the column, such as
            // STATION..tbNurseHomeCarePlan and WhatToObserve. Neither can be bound as a parameter,
            // so they go into the SQL text.
            const QString table = sheet.column.section(u'|', 0, 0), column = sheet.column.section(u'|', 1);
            Db().Execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE IDNum = ?").arg(table, column),
                         {b.text, QStringLiteral("2612005")});
            // The text is stored before the window opens, so that it is loaded from the database
            // as an old text would be. The new variant is used because its sheet prints into the
            // frmReportViewer that PrintedAndClosed looks for.
            auto w = OpenForChart(QStringLiteral("2612005"), Variant::New);
            // Read before the save, so that the printed page is held against what the nurse saw
            // when she clicked.
            const QString shown = ((*w).*sheet.box)->toPlainText();
            AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
            prompter().ExpectMessage(sheet.saved);
            ((*w).*sheet.saveAndPrint)(1);
            prompter().VerifyDone();
            // The box shows the breaks as "\n", but the stored text must keep its own kind. A text
            // loaded with a lone CR, for example, has to be written back with a lone CR.
            EXPECT_EQ(Scalar(QStringLiteral("SELECT %2 FROM %1 WHERE IDNum = ?").arg(table, column),
                             {QStringLiteral("2612005")})
                          .toString(),
                      b.text)
                << "the save writes back what she did not change";
            // PrintedAndClosed also closes the viewer, so the next round finds its own report and
            // not this one.
            ExpectPrintedAsShown(shown, PrintedAndClosed(), b.text);
        }
}

TEST_P(InstructionSheetTest, TheNursesNotePrintsAStoredTextWhole) {
    for (const StoredBreak& b : StoredBreaks()) {
        SCOPED_TRACE(b.name);
        // The note with the lowest number is taken, so each round writes its text over the same
        // note and the test knows which one to look for in the chart.
        const QVariant first =
            Scalar(QStringLiteral("SELECT MIN(TransNum) FROM STATION..tbNurseNotes WHERE IdNum = ?"), {kSantos});
        Db().Execute(QStringLiteral("UPDATE STATION..tbNurseNotes SET Notes = ? WHERE TransNum = ?"), {b.text, first});
        frmFinal* c = OpenChart(ChartTest::OpenList(), kSantos);
        ASSERT_NE(c, nullptr);
        gesture::Show(c);
        gesture::ClickTab(c->tabSSTab1, 4);
        gesture::ClickTab(c->SSNotebookNotes, 1);
        // Column 5 of the list holds the number of the note. The row limit is tested first, so the
        // search ends at the last row, and the ASSERT below tells a missing note from a found one.
        int row = 1;
        while (row < c->mshflexPrevNotes->Rows() &&
               c->mshflexPrevNotes->TextMatrix(row, 5).trimmed() != first.toString())
            ++row;
        ASSERT_LT(row, c->mshflexPrevNotes->Rows()) << "the note is listed";
        // The click on the row brings the note into the box, so it has to come before the print
        // button.
        gesture::ClickCell(c->mshflexPrevNotes, row, 1);
        gesture::Click(c->cmdNotesPrint);
        ExpectPrintedAsShown(c->txtPrevNotes->toPlainText(), PrintedAndClosed(), b.text);
    }
}

// Runs the tests of this fixture once on each road in kRoads; RoadName puts the road into the
// test's name, so a failure tells where it happened.
INSTANTIATE_TEST_SUITE_P(Roads, InstructionSheetTest, ::testing::ValuesIn(server_road::kRoads), server_road::RoadName);
