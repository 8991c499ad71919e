// The medication administration record: the posted medicines of the chart's patient, each administration recorded
// under the nurse validated at the chart, advance quantities written with their administration, the doctor's order
// date and the quantity from the patient, unused and going-home quantities, and the medication sheet.
#include "Golden.h"
#include "MedicationFixture.h"
#include "ServerRoad.h"
#include "StartLine.h"
#include "TwoStations.h"
#include "ValidationScript.h"
#include "components/clsCurrentuser.h"
#include "core/ExamChecks.h"
#include "pharmacy/frmAdministeredMeds.h"
#include "pharmacy/frmMedQuantity.h"
#include "platform/db/Connection.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "platform/text/Text.h"
#include "platform/ui/ChangedElsewhere.h"
#include "shell/frmReportMedicationsheet.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Drives the medication administration record against a seeded database and checks labels, prompts
// and stored rows. Most tests load the form without its modal loop, pick a medicine, type an
// entry, queue the expected prompts and call the save handler. What can be given follows from the
// posted quantity, what was given before and what came from the patient, so tests that change
// these behind the form reload it, unless the stale list is the point. The later fixtures start
// two workstations on one data folder, which meet before and after each save, and the parent test
// then judges their reports and the tables.
const QString kSaveQuestion = QStringLiteral("Save administered medicine?");
const QString kSaved = QStringLiteral("Administered medicines successfully recorded.");
const QString kInvalid = QStringLiteral("You have entered an invalid quantity.");

// Holds the steps shared by the tests here. They depend on order: load the record, pick a
// medicine, fill in the entry, queue the prompts, then save. The later fixtures derive from it, so
// the two postings of its SetUp are the starting stock for them too.
class AdministrationRecord : public MedicationTest {
protected:
    // The limits used further on come from these two postings: three ampules of MED05 and five
    // tablets of MED01. The last argument is the stock card's SequenceNumber, by which later tests
    // reach the line directly, such as 70002 for the tablets.
    void SetUp() override {
        MedicationTest::SetUp();
        Post(QStringLiteral("PH-300001"), QStringLiteral("MED05"), 3, 20, 70001); // Midazolam ampules
        Post(QStringLiteral("PH-300002"), QStringLiteral("MED01"), 5, 10, 70002); // Paracetamol tablets
    }

    // The record as the chart's button opens it after the nurse's validation, without its modal loop.
    frmAdministeredMeds* Record(const QString& user = QStringLiteral("N1001")) {
        Open();
        return Loaded(user);
    }
    // For a patient other than the default one. Loaded takes no patient, so the chart has to be
    // open on the right one before the record is loaded.
    frmAdministeredMeds* RecordOf(const QString& idNum) {
        Open(idNum);
        return Loaded(QStringLiteral("N1001"));
    }
    // Does the work of the chart's button without a validation prompt: the given nurse is set
    // first and then Form_Load is called by hand. Administrations saved from this window carry
    // that nurse until an update is validated by another. Calling Form_Load again later re-reads
    // the list in the same window.
    frmAdministeredMeds* Loaded(const QString& user) {
        auto* w = ui::Forms::Load<frmAdministeredMeds>();
        w->SetAdministeringUser(user);
        w->Form_Load();
        return w;
    }
    // Row 0 holds the headings, so the search starts at 1 and a medicine's row is always above
    // zero. Returns -1 when the code is not listed; callers test for a result greater than 0.
    static int RowOf(frmAdministeredMeds* w, const QString& code) {
        for (int r = 1; r < w->mshflexList->Rows(); ++r)
            if (w->mshflexList->TextMatrix(r, frmAdministeredMeds::colCode) == code) return r;
        return -1;
    }
    // Sets the current cell and then runs the click handler by hand, which fills the entry from
    // that row. A missing code fails the ASSERT, which returns from Pick alone, so a caller that
    // loops has to look at HasFatalFailure itself.
    static void Pick(frmAdministeredMeds* w, const QString& code) {
        const int row = RowOf(w, code);
        ASSERT_GT(row, 0) << code.toStdString();
        w->mshflexList->setCurrentCell(row, frmAdministeredMeds::colCode);
        w->mshflexList_Click();
    }
    // Gives the quantity at the given time and answers the question and the notice.
    void Give(frmAdministeredMeds* w, const QString& quantity, const QDateTime& at, const QString& remarks = {}) {
        // A medicine must have been picked before. The remarks are set even when none are passed,
        // so text left from an earlier entry is not saved again. Both prompts are queued before
        // the handler runs, because it shows them before it returns.
        w->dtpADM->setDateTime(at);
        w->txtQuantity->setText(quantity);
        w->txtRemarks->setText(remarks);
        prompter().ExpectMessage(kSaveQuestion, ui::Answer::Yes).ExpectMessage(kSaved);
        w->cmdOption_Click(0);
        EXPECT_EQ(prompter().Pending(), 0);
    }
    // Counts the administration rows of the default patient for one medicine. Given reads the
    // running total kept in another table, so tests that look at both notice a save that reached
    // one and not the other.
    qint64 Administrations(const QString& drug = QStringLiteral("MED05")) {
        return Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurse_AdministeredMedicines WHERE IDNum = ? "
                                    "AND DrugID = ?"),
                     {QString::fromLatin1(kPatient), drug});
    }
    // Reads the total of the patient's medicine row, which the remaining quantity is worked out
    // from. A missing row would read as 0.0, the same as nothing given.
    double Given(const QString& drug = QStringLiteral("MED05")) {
        return Scalar(QStringLiteral("SELECT QtyAdministered FROM STATION..tbNursePatientMedicines WHERE IDNum = ? "
                                     "AND ItemID = ?"),
                      {QString::fromLatin1(kPatient), drug})
            .toDouble();
    }
};

// Gives 1 and then 2 of the 3 ampules in one opening of the window. The medicine is picked again
// after each save so that the labels and the details show what was stored: the given quantity goes
// from 0 to 1, and the total ends at 3.
TEST_F(AdministrationRecord, TheChartsButtonOpensItAfterValidationAndTheNurseRecordsTwoAdministrations) {
    frmFinal* chart = Open();
    ASSERT_TRUE(chart->cmdNextPatient[9]->isEnabled());
    AnswerUserValidation(prompter(), QStringLiteral("N1002"), QStringLiteral("nurse2"));
    prompter().ExpectModal<frmAdministeredMeds>([this](frmAdministeredMeds& w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Entry for Administered Medicines"));
        EXPECT_FALSE(w.fraEntry->isEnabled());
        EXPECT_FALSE(w.cmdUpdate->isEnabled());
        EXPECT_EQ(w.mshflexList->TextMatrix(1, 2), QStringLiteral("Midazolam 15 mg/3 mL ampule"));
        EXPECT_EQ(w.mshflexList->TextMatrix(2, 2), QStringLiteral("Paracetamol 500 mg tablet"));
        Pick(&w, QStringLiteral("MED05"));
        EXPECT_TRUE(w.fraEntry->isEnabled());
        EXPECT_EQ(w.lblMed[5]->text(), QStringLiteral(" Midazolam 15 mg/3 mL ampule"));
        EXPECT_EQ(w.lblMed[6]->text(), QStringLiteral(" 3"));
        EXPECT_EQ(w.lblMed[7]->text(), QStringLiteral(" 0"));
        EXPECT_EQ(w.tabAdministered->tabText(0),
                  QStringLiteral("Detailed Transaction of ( Midazolam 15 mg/3 mL ampule )"));
        // The posting and its issue line on the stock card.
        EXPECT_EQ(w.mshflexMeds->TextMatrix(1, 1), QStringLiteral("12/11/2026 01:30:00 PM"));
        EXPECT_EQ(w.mshFlexTrans->TextMatrix(1, 6), QStringLiteral("Issued"));
        EXPECT_EQ(w.mshFlexTrans->TextMatrix(1, 2), QStringLiteral("PH-300001"));
        Give(&w, QStringLiteral("1"), QDateTime(QDate(2026, 12, 12), QTime(6, 0)), QStringLiteral("IV push"));
        Pick(&w, QStringLiteral("MED05"));
        EXPECT_EQ(w.lblMed[7]->text(), QStringLiteral(" 1"));
        Give(&w, QStringLiteral("2"), QDateTime(QDate(2026, 12, 12), QTime(8, 15)));
        Pick(&w, QStringLiteral("MED05"));
        // The details list the latest administration first: the one of 08:15 is in row 1 and the
        // one of 06:00 has moved to row 2.
        EXPECT_EQ(w.mshflexDetails->TextMatrix(1, 2), QStringLiteral("12/12/2026 08:15:00 AM"));
        EXPECT_EQ(w.mshflexDetails->TextMatrix(2, 3), QStringLiteral("Reyes, Jose"));
        w.cmdOption_Click(1);
    });
    chart->cmdNextPatient_Click(9);
    EXPECT_EQ(prompter().Pending(), 0);
    EXPECT_EQ(Administrations(), 2);
    EXPECT_EQ(Given(), 3.0);
    // Both under the nurse the chart validated, never the one signed in.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurse_AdministeredMedicines WHERE "
                                   "IDNum = '2612002' AND AdministeredBy = 'N1002' AND EncodedBy = 'N1002'")),
              2);
    EXPECT_EQ(Text(QStringLiteral("SELECT Remarks FROM STATION..tbNurse_AdministeredMedicines WHERE IDNum = '2612002' "
                                  "AND Quantity = 1")),
              QStringLiteral("IV push"));
}

TEST_F(AdministrationRecord, ARefusedValidationAtTheChartOpensNothing) {
    frmFinal* chart = Open();
    RefuseUserValidation(prompter());
    chart->cmdNextPatient_Click(9);
    EXPECT_EQ(prompter().Pending(), 0);
    // The form is looked up in the registry rather than checked for visibility, so the test also
    // fails if the record was loaded but not shown.
    EXPECT_EQ(ui::Forms::Find<frmAdministeredMeds>(), nullptr);
}

// Three ampules are posted and none given. 4 and 3.5 are above what is left, 0 and the empty box
// give nothing, and abc is not a number; 3 takes exactly the rest and is accepted. That case has
// to stay last, because after it no quantity would be accepted.
TEST_F(AdministrationRecord, QuantitiesOutsideWhatIsLeftAreRefused) {
    const struct {
        const char* typed;
        bool accepted;
    } cases[] = {{"", false}, {"0", false}, {"4", false}, {"3.5", false}, {"abc", false}, {"3", true}};
    for (const auto& c : cases) {
        auto* w = Record();
        Pick(w, QStringLiteral("MED05"));
        w->txtQuantity->setText(QLatin1String(c.typed));
        if (c.accepted)
            prompter().ExpectMessage(kSaveQuestion, ui::Answer::Yes).ExpectMessage(kSaved);
        else
            prompter().ExpectMessage(kInvalid);
        w->cmdOption_Click(0);
        EXPECT_EQ(prompter().Pending(), 0) << c.typed;
        EXPECT_EQ(Administrations(), c.accepted ? 1 : 0) << c.typed;
        // Each case works in a new window, so neither the text nor the picked row of the case
        // before plays a part.
        ui::Forms::DestroyAll();
    }
    // Nothing is left now: focusing the box says so, and any quantity is refused.
    auto* w = Record();
    Pick(w, QStringLiteral("MED05"));
    // The two blanks before the name belong to the expected text: the label that holds the
    // medicine's name starts with a blank of its own, as lblMed[5] shows in the first test.
    prompter().ExpectMessage(QStringLiteral("No more available  Midazolam 15 mg/3 mL ampule to administer. Please "
                                            "request from Pharmacy department."));
    // Called directly because the form is not shown here, so the test does not depend on real
    // keyboard focus.
    w->txtQuantity_GotFocus();
    w->txtQuantity->setText(QStringLiteral("1"));
    prompter().ExpectMessage(kInvalid);
    w->cmdOption_Click(0);
    EXPECT_EQ(prompter().Pending(), 0);
}

TEST_F(AdministrationRecord, NoAtTheQuestionRecordsNothing) {
    auto* w = Record();
    Pick(w, QStringLiteral("MED05"));
    w->txtQuantity->setText(QStringLiteral("1"));
    prompter().ExpectMessage(kSaveQuestion, ui::Answer::No);
    w->cmdOption_Click(0);
    EXPECT_EQ(Administrations(), 0);
}

// What another station gave meanwhile counts: the quantity is checked again when it is written.
TEST_F(AdministrationRecord, AnAdministrationRecordedElsewhereMeanwhileIsCounted) {
    auto* w = Record();
    Pick(w, QStringLiteral("MED05"));
    // Changes the total behind the loaded form. Its list still shows 3 left, so the typed 2 passes
    // the first check and the question is asked; the check at writing finds 3 - 2 = 1 left and
    // refuses.
    Db().Execute(QStringLiteral("UPDATE STATION..tbNursePatientMedicines SET QtyAdministered = 2 WHERE IDNum = "
                                "'2612002' AND ItemID = 'MED05'"));
    w->txtQuantity->setText(QStringLiteral("2"));
    prompter()
        .ExpectMessage(kSaveQuestion, ui::Answer::Yes)
        .ExpectMessage(QStringLiteral("Only 1 of Midazolam 15 mg/3 mL ampule is left to administer: another "
                                      "administration was recorded meanwhile."));
    w->cmdOption_Click(0);
    EXPECT_EQ(prompter().Pending(), 0);
    EXPECT_EQ(Administrations(), 0);
    EXPECT_EQ(Given(), 2.0);
}

TEST_F(AdministrationRecord, AnAdvanceQuantityIsWrittenWithTheAdministrationItBelongsTo) {
    // This setting makes the advance quantity button visible, which the test checks before using
    // it.
    Nursing(QStringLiteral("AdmMedsAdvQty"), 1);
    auto* w = Record();
    EXPECT_TRUE(w->cmdAdvQty->isVisibleTo(w));
    Pick(w, QStringLiteral("MED05"));
    // A row written meanwhile by another station must not be the one the advance entry names.
    prompter().ExpectModal<frmMedQuantity>([](frmMedQuantity& d) {
        EXPECT_EQ(d.lblPosted->text(), QStringLiteral("3"));
        EXPECT_FALSE(d.txtUnit->isReadOnly()); // the first entry for the drug: open and empty
        EXPECT_TRUE(d.txtCurrentAmt->text().isEmpty());
        d.txtUnit->setText(QStringLiteral("mL"));
        d.txtAmtPosted->setText(QStringLiteral("3"));
        d.txtCurrentAmt->setText(QStringLiteral("3"));
        d.txtAmtAdministered->setText(QStringLiteral("1"));
        d.cmdSave->click();
    });
    w->cmdAdvQty_Click();
    // The quantity is the amount administered divided by the current amount, times the ampules
    // left: 1 / 3 * 3 = 1. The box is then read-only, so it cannot drift from the entry that is to
    // be saved with it.
    EXPECT_EQ(w->txtQuantity->text(), QStringLiteral("1"));
    EXPECT_TRUE(w->txtQuantity->isReadOnly());
    EXPECT_EQ(w->lblEquivalent->text(), QStringLiteral("= 1 mL"));
    // This row for another patient goes in between the dialog and the save. An entry that had
    // fixed its number when the dialog closed, by reckoning the next one, would now name this row.
    Db().Execute(QStringLiteral("INSERT INTO STATION..tbNurse_AdministeredMedicines (IDNum, DrugID, Quantity, "
                                "AdministeredDate, TransDate) VALUES ('2612009', 'MED01', 1, GETDATE(), GETDATE())"));
    Give(w, w->txtQuantity->text(), QDateTime(QDate(2026, 12, 12), QTime(7, 0)));
    // The patient has a single administration at this point, so the query gives one number, and
    // the advance entry's TransNo must be that same number.
    const QString transNum = Text(QStringLiteral("SELECT TransNum FROM STATION..tbNurse_AdministeredMedicines WHERE "
                                                 "IDNum = '2612002'"));
    EXPECT_EQ(Text(QStringLiteral("SELECT TransNo FROM STATION..tbAdvMedicineQty")), transNum);
    // The name is stored with the leading blank of the label it was taken from, which the expected
    // text therefore keeps.
    EXPECT_EQ(Text(QStringLiteral("SELECT NurseID + '|' + Unit + '|' + CurrentAmount + '|' + AmountAdministered + "
                                  "'|' + DrugName FROM STATION..tbAdvMedicineQty")),
              QStringLiteral("N1001|mL|3|1| Midazolam 15 mg/3 mL ampule"));

    // The next entry finds the unit and amounts of the last one, the current amount less what was given.
    Pick(w, QStringLiteral("MED05"));
    prompter().ExpectModal<frmMedQuantity>([](frmMedQuantity& d) {
        EXPECT_TRUE(d.txtUnit->isReadOnly());
        EXPECT_EQ(d.txtUnit->text(), QStringLiteral("mL"));
        // The last entry had 3 mL and gave 1, so 2 is offered. With two ampules left, giving 1 mL
        // comes to 1 / 2 * 2 = 1 ampule again.
        EXPECT_EQ(d.txtCurrentAmt->text(), QStringLiteral("2"));
        d.txtAmtAdministered->setText(QStringLiteral("1"));
        d.cmdSave->click();
    });
    w->cmdAdvQty_Click();
    // One of two remaining millilitres of two remaining ampules.
    EXPECT_EQ(w->txtQuantity->text(), QStringLiteral("1"));
    prompter().ExpectMessage(kSaveQuestion, ui::Answer::Yes).ExpectMessage(kSaved);
    w->cmdOption_Click(0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbAdvMedicineQty")), 2);
}

// The advance entry and the administration go in together: a failure leaves neither.
TEST_F(AdministrationRecord, AFailedSaveLeavesNeitherTheAdvanceEntryNorTheAdministration) {
    Nursing(QStringLiteral("AdmMedsAdvQty"), 1);
    auto* w = Record();
    Pick(w, QStringLiteral("MED05"));
    // Hands the form what the dialog would have handed it: the entry's fields, the quantity and
    // the text of the equivalent. The test is about the save, so the dialog is left out.
    w->TakeAdvanceEntry({QStringLiteral("2612002"), QStringLiteral("MED05"), QStringLiteral(" Midazolam"),
                         QStringLiteral("mL"), QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("1")},
                        QStringLiteral("1"), QStringLiteral("= 1 mL"));
    // Takes the save procedure out of the catalogue, so the save fails after the question was
    // answered. The checks below then look for traces in all three places: the administrations,
    // the advance entries and the running total.
    Db().Execute(QStringLiteral("DELETE FROM main.catalogue_procedures WHERE name = "
                                "'sp_Nurse_Save_Patient_AdministeredMedicines'"));
    prompter().ExpectMessage(kSaveQuestion, ui::Answer::Yes).ExpectRefusal(QStringLiteral("sp_Nurse_Save"));
    w->cmdOption_Click(0);
    EXPECT_EQ(prompter().Pending(), 0);
    EXPECT_EQ(Administrations(), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbAdvMedicineQty")), 0);
    EXPECT_EQ(Given(), 0.0);
    // The entry stays for another try.
    EXPECT_TRUE(w->AdvanceQtyQuery.has_value());
}

TEST_F(AdministrationRecord, TheAdvanceDialogWorksOutTheQuantityAndRefusesWhatCannotBeGiven) {
    Nursing(QStringLiteral("AdmMedsAdvQty"), 1);
    auto* w = Record();
    Pick(w, QStringLiteral("MED05"));
    Db().Execute(QStringLiteral("UPDATE STATION..tbNursePatientMedicines SET QtyAdministered = 2 WHERE IDNum = "
                                "'2612002' AND ItemID = 'MED05'"));
    // The list was read before the total was changed, so it is loaded again; otherwise the pick
    // would still work with three ampules left instead of one.
    w->Form_Load();
    Pick(w, QStringLiteral("MED05")); // posted 3, given 2
    // Built by hand and not run modally, so that several refusals can be tried on one dialog. The
    // record is its parent and receives the accepted entry, as the checks on w further down show.
    auto* d = new frmMedQuantity(w);
    ui::Forms::Add(d);
    d->IdNum = QStringLiteral("2612002");
    d->DrugID = QStringLiteral("MED05");
    d->SetDrugName(w->lblMed[5]->text());
    // CInt rounds a half to the even neighbour, so 2.5 becomes 2 while 3.5 becomes 4. Rounding
    // halves upward would give 3 for the first.
    for (const auto& [posted, shown] : {std::pair{2.5, "2"}, std::pair{3.5, "4"}}) {
        d->SetQtyPosted(text::CInt(posted));
        EXPECT_EQ(d->lblPosted->text(), QLatin1String(shown));
    }
    // Refusals, in order.
    const struct {
        const char *unit, *current, *given, *message;
    } refusals[] = {
        {"", "10", "2", "Please enter unit."},
        {"mL", "", "", "Please enter current amount."},
        {"mL", "10", "", "Please enter amount administered."},
        {"mL", "0", "0", "Current amount must be a number greater than zero, and amount administered a number."},
        {"mL", ".", "0", "Current amount must be a number greater than zero, and amount administered a number."},
    };
    for (const auto& r : refusals) {
        d->txtUnit->setText(QLatin1String(r.unit));
        d->txtCurrentAmt->setText(QLatin1String(r.current));
        d->txtAmtAdministered->setText(QLatin1String(r.given));
        prompter().ExpectMessage(QLatin1String(r.message));
        d->cmdSave_Click();
        EXPECT_EQ(prompter().Pending(), 0) << r.message;
    }
    // More than the current amount is refused as it is typed and emptied; as much is accepted.
    d->txtCurrentAmt->setText(QStringLiteral("10"));
    // Queued before the text is set, because the comparison runs as the box changes and not at the
    // save: 11 against 10 is refused and the box emptied at once.
    prompter().ExpectMessage(QStringLiteral("Amount administered must not be greater than current amount."));
    d->txtAmtAdministered->setText(QStringLiteral("11"));
    EXPECT_TRUE(d->txtAmtAdministered->text().isEmpty());
    d->txtAmtAdministered->setText(QStringLiteral("2"));
    d->cmdSave_Click();
    EXPECT_EQ(prompter().Pending(), 0);
    // One ampule is left, so 2 of 10 mL is 2 / 10 * 1 = 0.2. The posted figure of 4 last set on
    // the dialog does not enter into it, or the result would be 0.8.
    EXPECT_EQ(w->txtQuantity->text(), QStringLiteral("0.2"));
    EXPECT_EQ(w->lblEquivalent->text(), QStringLiteral("= 2 mL"));
    // Reset frees the quantity box and drops the entry.
    w->cmdReset_Click();
    EXPECT_FALSE(w->AdvanceQtyQuery.has_value());
    EXPECT_FALSE(w->txtQuantity->isReadOnly());
    EXPECT_TRUE(w->txtQuantity->text().isEmpty());
}

TEST_F(AdministrationRecord, AdvanceEntryWithNothingLeftShowsTheNoticeAndNoDialog) {
    Nursing(QStringLiteral("AdmMedsAdvQty"), 1);
    auto* w = Record();
    // All three ampules count as given, so nothing is left for the dialog to divide. The list is
    // reloaded below so that the form knows it, and the notice is the single prompt queued.
    Db().Execute(QStringLiteral("UPDATE STATION..tbNursePatientMedicines SET QtyAdministered = 3 WHERE IDNum = "
                                "'2612002' AND ItemID = 'MED05'"));
    w->Form_Load();
    Pick(w, QStringLiteral("MED05"));
    prompter().ExpectMessage(QStringLiteral("No more available  Midazolam 15 mg/3 mL ampule to administer. Please "
                                            "request from Pharmacy department."));
    w->cmdAdvQty_Click();
    EXPECT_EQ(prompter().Pending(), 0);
}

// Updates the two optional entries one after the other in the same window. First the quantity from
// the patient is saved with the order date unticked, then the order date is saved after its own
// question. The validating nurse changes in between, which shows whose name each save takes.
TEST_F(AdministrationRecord, TheOrderDateAndTheQuantityFromThePatientAreUpdatedAfterValidation) {
    auto* w = Record();
    Pick(w, QStringLiteral("MED05"));
    EXPECT_FALSE(w->chkOrder->isChecked());
    EXPECT_FALSE(w->dtpOrder->isEnabled());
    w->chkFromPx->setChecked(true);
    EXPECT_TRUE(w->cmdUpdate->isEnabled());
    w->txtRecievedFromPx->setText(QStringLiteral("1"));
    AnswerUserValidation(prompter(), QStringLiteral("N1002"), QStringLiteral("nurse2"));
    prompter().ExpectMessage(QStringLiteral("Medicine : Midazolam 15 mg/3 mL ampule Successfully Updated."));
    w->cmdUpdate_Click();
    EXPECT_EQ(prompter().Pending(), 0);
    // ISNULL keeps the row readable: joining a NULL order date to the other parts would make the
    // whole text NULL. The expected null in the middle means that no date was written, since its
    // box was not ticked.
    EXPECT_EQ(Text(QStringLiteral("SELECT CONVERT(varchar(10), QtyFromPatient) + '|' + ISNULL(OrderDate, 'null') + "
                                  "'|' + UpdatedBy FROM STATION..tbNursePatientMedicines WHERE IDNum = '2612002' AND "
                                  "ItemID = 'MED05'")),
              QStringLiteral("1|null|N1002"));
    // The nurse who validated for the update records what follows.
    EXPECT_EQ(w->AdministeringUser(), QStringLiteral("N1002"));
    // What came from the patient is not the pharmacy's to give.
    Pick(w, QStringLiteral("MED05"));
    // Three were posted and one now counts as the patient's own, so 3 - 1 = 2 are shown.
    EXPECT_EQ(w->lblMed[6]->text(), QStringLiteral(" 2"));

    // The order date: No at the question writes nothing; a stored date is shown when the medicine is picked.
    w->chkOrder->setChecked(true);
    w->dtpOrder->setDateTime(QDateTime(QDate(2026, 12, 11), QTime(14, 0)));
    // No validation is queued after the No, because the question about the date comes first and a
    // No ends the update there.
    prompter().ExpectMessage(QStringLiteral("Are you sure you entered the correct Order Date of the Doctor?"),
                             ui::Answer::No);
    w->cmdUpdate_Click();
    EXPECT_EQ(Text(QStringLiteral("SELECT ISNULL(OrderDate, '') FROM STATION..tbNursePatientMedicines WHERE "
                                  "IDNum = '2612002' AND ItemID = 'MED05'")),
              QString());
    prompter().ExpectMessage(QStringLiteral("Are you sure you entered the correct Order Date of the Doctor?"),
                             ui::Answer::Yes);
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    prompter().ExpectMessage(QStringLiteral("Medicine : Midazolam 15 mg/3 mL ampule Successfully Updated."));
    w->cmdUpdate_Click();
    EXPECT_EQ(prompter().Pending(), 0);
    Pick(w, QStringLiteral("MED05"));
    EXPECT_TRUE(w->chkOrder->isChecked());
    EXPECT_EQ(w->dtpOrder->dateTime(), QDateTime(QDate(2026, 12, 11), QTime(14, 0)));
}

// The quantity from the patient and the order date saved at another station while this nurse enters hers are
// not written over: her update is refused with her entries kept.
TEST_F(AdministrationRecord, AnUpdateMadeAtAnotherStationMeanwhileIsNotWrittenOver) {
    auto* w = Record();
    Pick(w, QStringLiteral("MED05"));
    w->chkFromPx->setChecked(true);
    w->txtRecievedFromPx->setText(QStringLiteral("1"));
    // A second connection to the same data folder plays the other station, so its write reaches
    // the database without passing through this form.
    const auto otherStation = db::Connection::OpenEmbedded(DataFolder());
    // lblMed[4] holds the key of the medicine's row, padded like the other labels, so it is
    // trimmed before it becomes a number. The other station stores 2 and its own nurse; these must
    // survive the update tried below.
    otherStation->Execute(QStringLiteral("STATION..sp_Nurse_Update_PatientMedicines ?, ?, ?, ?"),
                          {w->lblMed[4]->text().trimmed().toLongLong(), 2.0,
                           QDateTime(QDate(2026, 12, 11), QTime(9, 0)), QStringLiteral("N1003")});
    AnswerUserValidation(prompter(), QStringLiteral("N1002"), QStringLiteral("nurse2"));
    // The refusal comes after the validation: the comparison with the stored row belongs to the
    // write, so a change made while the nurse types or validates is noticed as well.
    prompter().ExpectMessage(ui::ChangedAtAnotherStationText(QStringLiteral("this medicine's record")));
    w->cmdUpdate->click();
    prompter().VerifyDone();
    EXPECT_EQ(Text(QStringLiteral("SELECT CONVERT(varchar(10), QtyFromPatient) + '|' + UpdatedBy FROM "
                                  "STATION..tbNursePatientMedicines WHERE IDNum = '2612002' AND ItemID = 'MED05'")),
              QStringLiteral("2|N1003"));
    EXPECT_EQ(w->txtRecievedFromPx->text(), QStringLiteral("1"));
}

// Another station's update lands after this nurse's list was read and before she picks the medicine: her row still
// shows what was there before, so her update is refused rather than written over a value she never saw.
TEST_F(AdministrationRecord, AnUpdateMadeAtAnotherStationBeforeThePickIsNotWrittenOver) {
    auto* w = Record();
    const auto otherStation = db::Connection::OpenEmbedded(DataFolder());
    otherStation->Execute(QStringLiteral("UPDATE STATION..tbNursePatientMedicines SET QtyFromPatient = 2, UpdatedBy = "
                                         "'N1003' WHERE IDNum = '2612002' AND ItemID = 'MED05'"));
    Pick(w, QStringLiteral("MED05"));
    // The pick shows the 0 that the list was read with, although 2 is already stored. The update
    // has to be judged against this shown value; taking the stored one at the pick would hide the
    // change from her and let the save through.
    EXPECT_EQ(w->txtRecievedFromPx->text(), QStringLiteral("0"));
    w->chkFromPx->setChecked(true);
    w->txtRecievedFromPx->setText(QStringLiteral("1"));
    AnswerUserValidation(prompter(), QStringLiteral("N1002"), QStringLiteral("nurse2"));
    prompter().ExpectMessage(ui::ChangedAtAnotherStationText(QStringLiteral("this medicine's record")));
    w->cmdUpdate->click();
    prompter().VerifyDone();
    EXPECT_EQ(Text(QStringLiteral("SELECT CONVERT(varchar(10), QtyFromPatient) + '|' + UpdatedBy FROM "
                                  "STATION..tbNursePatientMedicines WHERE IDNum = '2612002' AND ItemID = 'MED05'")),
              QStringLiteral("2|N1003"));
}

// A refused validation is followed by a question, and No gives the update up. The window was
// opened for N1002, and the administration saved afterwards must still carry that name, so the
// refused attempt may not clear or replace the nurse.
TEST_F(AdministrationRecord, ARefusedValidationAtUpdateWritesNothingAndKeepsTheAdministeringNurse) {
    auto* w = Record(QStringLiteral("N1002"));
    Pick(w, QStringLiteral("MED05"));
    w->chkFromPx->setChecked(true);
    w->txtRecievedFromPx->setText(QStringLiteral("2"));
    RefuseUserValidation(prompter());
    prompter().ExpectMessage(QStringLiteral("Transaction data will not be saved! \r\nAre you sure you want to save "
                                            "this transaction?"),
                             ui::Answer::No);
    w->cmdUpdate_Click();
    EXPECT_EQ(prompter().Pending(), 0);
    EXPECT_EQ(Text(QStringLiteral("SELECT CONVERT(varchar(10), QtyFromPatient) FROM STATION..tbNursePatientMedicines "
                                  "WHERE IDNum = '2612002' AND ItemID = 'MED05'")),
              QStringLiteral("0"));
    // A later administration still carries the nurse who opened the window, never an empty user.
    w->txtQuantity->setText(QStringLiteral("1"));
    prompter().ExpectMessage(kSaveQuestion, ui::Answer::Yes).ExpectMessage(kSaved);
    w->cmdOption_Click(0);
    EXPECT_EQ(Text(QStringLiteral("SELECT AdministeredBy FROM STATION..tbNurse_AdministeredMedicines WHERE IDNum = "
                                  "'2612002'")),
              QStringLiteral("N1002"));
}

// Works on the five tablets of MED01 with three of them given, which leaves two that can be
// entered as unused. It inherits the tools of the administration tests and adds the steps that
// open the unused entry.
class UnusedMedicines : public AdministrationRecord {
protected:
    // Returns a window ready for typing an unused quantity. The total is changed behind the form
    // and the list read again, so the limit is 5 - 3 = 2. The frame is disabled until a medicine
    // is picked, and the box is opened by its tick.
    frmAdministeredMeds* Entry() {
        auto* w = Record();
        Db().Execute(QStringLiteral("UPDATE STATION..tbNursePatientMedicines SET QtyAdministered = 3 WHERE IDNum "
                                    "= '2612002' AND ItemID = 'MED01'"));
        w->Form_Load();
        EXPECT_FALSE(w->fraUnusedMeds->isEnabled());
        Pick(w, QStringLiteral("MED01")); // posted 5, given 3
        EXPECT_TRUE(w->fraUnusedMeds->isEnabled());
        w->chkUnusedEntry->setChecked(true);
        // The entry opens on what is stored.
        EXPECT_EQ(w->txtUnused->text(),
                  w->mshflexList->TextMatrix(w->mshflexList->Row(), frmAdministeredMeds::colUnused));
        return w;
    }
    // Shows a quantity that was not entered as -1, because a NULL would swallow the whole text and
    // an entered zero must look different: -1|0 is untouched, 0|0 is a saved zero.
    QString Stored() {
        return Text(QStringLiteral("SELECT CONVERT(varchar(10), ISNULL(QuantityRec, -1)) + '|' + CONVERT(varchar(1), "
                                   "HomeMeds) FROM INVENTORY..tbInvStockCard WHERE SequenceNumber = 70002"));
    }
};

TEST_F(UnusedMedicines, QuantitiesUpToWhatWasNotGivenAreSavedAfterValidationWithALogLine) {
    // A quantity above zero sets HomeMeds and a zero clears it. The zero comes second on purpose
    // of the data: it runs on the row the first case left at 2|1, so it shows that both columns
    // are set back.
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {{"2", "2|1"}, {"0", "0|0"}};
    for (const auto& c : cases) {
        auto* w = Entry();
        w->txtUnused->setText(QLatin1String(c.typed));
        AnswerUserValidation(prompter(), QStringLiteral("N1002"), QStringLiteral("nurse2"));
        prompter().ExpectMessage(QStringLiteral("Unused medicine(s) successfully saved."));
        w->cmdUpdateUnusedMeds_Click();
        EXPECT_EQ(prompter().Pending(), 0) << c.typed;
        EXPECT_EQ(Stored(), QLatin1String(c.stored));
        EXPECT_FALSE(w->fraUnusedMeds->isEnabled()); // the reload closes the entry
        ui::Forms::DestroyAll();
    }
    // One line for each of the two saves, so entering zero is logged too. The pattern asks for the
    // medicine's name and the posting's number and leaves the text between them open.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE Idnum = '2612002' AND UserID = "
                                   "'N1002' AND Remarks LIKE 'Unused/going-home Paracetamol%PH-300002%'")),
              2);
}

// The rest of the medicine given at another station while this nurse enters what was not used: the limit she was
// shown no longer holds, so her quantity is refused and the stock card keeps what it had.
TEST_F(UnusedMedicines, AnAdministrationRecordedAtAnotherStationMeanwhileRefusesTheUnusedQuantity) {
    auto* w = Entry();
    const QString before = Stored();
    w->txtUnused->setText(QStringLiteral("2"));
    const auto otherStation = db::Connection::OpenEmbedded(DataFolder());
    // Five of five are now given, so nothing is left, while the window still allows 2. The
    // quantity passes the check on the screen and is refused at the write, after the validation.
    otherStation->Execute(QStringLiteral("UPDATE STATION..tbNursePatientMedicines SET QtyAdministered = 5 WHERE IDNum "
                                         "= '2612002' AND ItemID = 'MED01'"));
    AnswerUserValidation(prompter(), QStringLiteral("N1002"), QStringLiteral("nurse2"));
    prompter().ExpectMessage(ui::ChangedAtAnotherStationText(QStringLiteral("this medicine's record")));
    w->cmdUpdateUnusedMeds->click();
    prompter().VerifyDone();
    EXPECT_EQ(Stored(), before);
    EXPECT_EQ(w->txtUnused->text(), QStringLiteral("2"));
}

TEST_F(UnusedMedicines, RefusedQuantitiesAndARefusedValidationChangeNothing) {
    // The first three are stopped by the text itself, before any validation: nothing typed, 3
    // above the limit of 2, and a fraction that does not read as a number. The 1 is a valid
    // quantity, so there it is the refused validation alone that stops the save.
    const struct {
        const char* typed;
        QString message;
        bool validation;
    } cases[] = {
        {"", QStringLiteral("Please enter quantity of unused medicine(s)."), false},
        {"3", QStringLiteral("Invalid quantity entered! It should be <= 2"), false},
        {"1/2", QStringLiteral("Please enter the quantity of unused medicine(s) as a number, such as 2 or 0.5."),
         false},
        {"1", QString(), true},
    };
    for (const auto& c : cases) {
        auto* w = Entry();
        w->txtUnused->setText(QLatin1String(c.typed));
        if (c.validation)
            RefuseUserValidation(prompter());
        else
            prompter().ExpectMessage(c.message);
        w->cmdUpdateUnusedMeds_Click();
        EXPECT_EQ(prompter().Pending(), 0) << c.typed;
        // -1|0 is the untouched row: no quantity entered and the flag not set.
        EXPECT_EQ(Stored(), QStringLiteral("-1|0")) << c.typed;
        ui::Forms::DestroyAll();
    }
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE Idnum = '2612002'")), 0);
}

TEST_F(UnusedMedicines, ALimitBelowZeroIsShownWithItsSignAndAMissingStockLineIsSaidSo) {
    auto* w = Entry();
    // Six given of five posted makes the limit 5 - 6 = -1, so even the 0 typed below is too much.
    Db().Execute(QStringLiteral("UPDATE STATION..tbNursePatientMedicines SET QtyAdministered = 6 WHERE IDNum = "
                                "'2612002' AND ItemID = 'MED01'"));
    w->Form_Load();
    Pick(w, QStringLiteral("MED01"));
    w->chkUnusedEntry->setChecked(true);
    w->txtUnused->setText(QStringLiteral("0"));
    // A limit that is not negative has a blank where the sign would stand, as in "<= 2"; here the
    // minus takes that place, so no blank follows the equals sign.
    prompter().ExpectMessage(QStringLiteral("Invalid quantity entered! It should be <=-1"));
    w->cmdUpdateUnusedMeds_Click();

    Db().Execute(QStringLiteral("UPDATE STATION..tbNursePatientMedicines SET QtyAdministered = 3 WHERE IDNum = "
                                "'2612002' AND ItemID = 'MED01'"));
    w->Form_Load();
    Pick(w, QStringLiteral("MED01"));
    // Changed after the pick, so the row on the screen still names PH-300002 while the stock card
    // no longer has it. The save must notice that it found no line, and may not leave a log entry
    // for a quantity it did not store.
    Db().Execute(QStringLiteral("UPDATE INVENTORY..tbInvStockCard SET RefNum = 'PH-399999' WHERE SequenceNumber = "
                                "70002"));
    w->chkUnusedEntry->setChecked(true);
    w->txtUnused->setText(QStringLiteral("1"));
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    prompter().ExpectMessage(QStringLiteral("The pharmacy's posting of Paracetamol 500 mg tablet was not found on the "
                                            "stock card; the unused quantity was not saved."));
    w->cmdUpdateUnusedMeds_Click();
    EXPECT_EQ(prompter().Pending(), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE Idnum = '2612002'")), 0);
    // Unticking closes the entry and its frame until a medicine is picked again.
    w->chkUnusedEntry->setChecked(false);
    EXPECT_FALSE(w->fraUnusedMeds->isEnabled());
    Pick(w, QStringLiteral("MED01"));
    EXPECT_TRUE(w->fraUnusedMeds->isEnabled());
}

// A new issue is taken in when the record opens, less what was returned of it; what was given stays.
TEST_F(AdministrationRecord, TheListTakesInNewIssuesLessTheirReturns) {
    // This patient's issues and returns come with the fixture's data. Each row is checked as
    // quantity/given, so 8/4 means eight tablets after returns, four of them given, and the order
    // is by description.
    auto* w = RecordOf(QStringLiteral("2612007"));
    QStringList rows;
    for (int r = 1; r < w->mshflexList->Rows(); ++r)
        rows << w->mshflexList->TextMatrix(r, frmAdministeredMeds::colDescription) + QStringLiteral(" ") +
                    w->mshflexList->TextMatrix(r, frmAdministeredMeds::colQty) + QStringLiteral("/") +
                    w->mshflexList->TextMatrix(r, frmAdministeredMeds::colAdministered);
    EXPECT_EQ(rows, (QStringList{QStringLiteral("Meropenem 1 g vial 4/0"), QStringLiteral("Midazolam 15 mg/3 mL ampule 3/1"),
                                 QStringLiteral("Norepinephrine 4 mg/4 mL ampule 3/0"),
                                 QStringLiteral("Paracetamol 500 mg tablet 8/4")}));
    // The nurse sees every row, not only the model behind the list.
    EXPECT_EQ(w->mshflexList->verticalHeader()->count(), 5);
    // Opening again takes in nothing twice.
    w->Form_Load();
    EXPECT_EQ(w->mshflexList->Rows(), 5);
}

// One patient's medicines are the same wherever they show: the administration record, the clinical summary's
// medication entries and the chart's list of posted medicines name the same medicines in the same quantities.
TEST_F(AdministrationRecord, ThePatientsMedicinesAreTheSameOnTheRecordTheSummaryAndThePostedList) {
    // The record's list is taken as the reference, each row cut down to name and quantity. The
    // three sources order their rows differently, so each list is sorted before it is compared.
    auto* w = RecordOf(QStringLiteral("2612007"));
    QStringList record;
    for (int r = 1; r < w->mshflexList->Rows(); ++r)
        record << w->mshflexList->TextMatrix(r, frmAdministeredMeds::colDescription) + QStringLiteral(" | ") +
                      w->mshflexList->TextMatrix(r, frmAdministeredMeds::colQty);
    record.sort();
    report::SetLayoutFolder(TestsPath("/../Reports"));
    // Opens a layout on the test's connection and fills its parameters by position, so the values
    // must be passed in the layout's own order. Returns the printed lines as plain text.
    auto lines = [this](const char* layout, const QVariantList& values) {
        auto r = report::Report::Open(QString::fromLatin1(layout));
        r->SetConnection(&Db());
        for (int i = 0; i < values.size(); ++i)
            r->ParameterFields()[i].AddCurrentValue(values[i]);
        return r->PrintedLines();
    };
    // "12/10/2026 | Paracetamol 500 mg tablet | 8": the date, the medicine, its dosage when given, the quantity.
    const QStringList summary = lines("Clinical_Summary.RPT", {QStringLiteral("2612007"), QStringLiteral("Manila")});
    const qsizetype heading = summary.indexOf(QStringLiteral("Rx Date | Brand Name | Dosage | Qty"));
    ASSERT_GE(heading, 0) << summary.join(u'\n').toStdString();
    QStringList summarised;
    // Reads from the heading to the closing line with the count. The dosage is printed only when
    // there is one, so the name is taken as the second part from the left and the quantity as the
    // last part, which holds with or without it.
    for (qsizetype i = heading + 1; i < summary.size() && !summary[i].endsWith(QStringLiteral("medication entries")); ++i)
        summarised << summary[i].section(QStringLiteral(" | "), 1, 1) + QStringLiteral(" | ") +
                          summary[i].section(QStringLiteral(" | "), -1);
    summarised.sort();
    EXPECT_EQ(summarised, record) << summary.join(u'\n').toStdString();
    EXPECT_TRUE(summary.contains(QStringLiteral("%1 medication entries").arg(record.size())))
        << summary.join(u'\n').toStdString();
    // The posted list: "05:30 PM | PH-100240 | MED01 | Paracetamol 500 mg tablet | TAB | 8 | …".
    QStringList posted;
    // The rows of medicines start with a time such as "05:30 PM | "; headings and totals do not
    // and are passed over. Counting from zero, part 3 of such a row is the name and part 5 the
    // quantity.
    static const QRegularExpression postedAt(QStringLiteral("^\\d\\d:\\d\\d [AP]M \\| "));
    for (const QString& line : lines("Posted Medicines.RPT", {QStringLiteral("2612007"), true}))
        if (postedAt.match(line).hasMatch())
            posted << line.section(QStringLiteral(" | "), 3, 3) + QStringLiteral(" | ") +
                          line.section(QStringLiteral(" | "), 5, 5);
    posted.sort();
    EXPECT_EQ(posted, record);
    // The folder is a setting of the report module and not of this test, so it is put back for the
    // tests that follow.
    report::SetLayoutFolder(QString());
}

// An issue of the pharmacy after the record opened is taken in at the next opening, once.
TEST_F(AdministrationRecord, AnIssueAfterTheOpeningIsTakenInOnceAtTheNext) {
    // Two medicines and the heading make three rows. After the new posting the list has four, and
    // a further load keeps four, so the issue was not taken in a second time.
    auto* w = Record();
    ASSERT_EQ(w->mshflexList->Rows(), 3);
    Post(QStringLiteral("PH-300003"), QStringLiteral("MED03"), 2, 1, 70003);
    w->Form_Load();
    EXPECT_EQ(w->mshflexList->Rows(), 4);
    EXPECT_GT(RowOf(w, QStringLiteral("MED03")), 0);
    w->Form_Load();
    EXPECT_EQ(w->mshflexList->Rows(), 4);
}

TEST_F(AdministrationRecord, AnIssueMeetsTheRequestItAnswers) {
    // Adds the nurse's request for the three ampules that SetUp already posted, in the
    // communication file and the log book under one request number. Issue and request must end as
    // one row, on the screen and in the table, and not as one each.
    Db().Execute(QStringLiteral("INSERT INTO STATION..tbNurseCommunicationFile (RequestNum, IDNum, RevenueID, ItemID, "
                                "StationID, RecordStatus, RequestDate) VALUES ('RQ-26-900001', '2612002', 'PH', "
                                "'MED05', 'ICU', 'X', ?)"),
                 {FixedNow().addSecs(-3600 * 22)});
    Db().Execute(QStringLiteral("INSERT INTO STATION..tbNurseLogBook (IDNum, RequestNum, RevenueID, ItemID, Quantity, "
                                "TransDate) VALUES ('2612002', 'RQ-26-900001', 'PH', 'MED05', 3, ?)"),
                 {FixedNow().addSecs(-3600 * 22)});
    auto* w = Record();
    int rows = 0;
    for (int r = 1; r < w->mshflexList->Rows(); ++r)
        if (w->mshflexList->TextMatrix(r, frmAdministeredMeds::colCode) == u"MED05") ++rows;
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNursePatientMedicines WHERE IDNum = '2612002' AND "
                                   "ItemID = 'MED05'")),
              1);
    // Given in full, it is no longer a medicine waiting to be administered.
    Pick(w, QStringLiteral("MED05"));
    Give(w, QStringLiteral("3"), QDateTime(QDate(2026, 12, 12), QTime(7, 0)));
    // All three are given at this point, so the warning about medicines not yet administered must
    // be off for this item.
    EXPECT_FALSE(modGlobals::WarnNotAdministeredMeds(QStringLiteral("2612002"), QStringLiteral("MED05"), 2));
}

// With no row to pick, the headings are still set and the controls that would work on a medicine
// are disabled, so nothing can be saved or printed for an empty list.
TEST_F(AdministrationRecord, APatientWithoutPostedMedicinesShowsTheEmptyList) {
    Open(QStringLiteral("2612003"));
    auto* w = ui::Forms::Load<frmAdministeredMeds>();
    w->SetAdministeringUser(QStringLiteral("N1001"));
    w->Form_Load();
    EXPECT_EQ(w->mshflexList->TextMatrix(0, 2), QStringLiteral("Description"));
    EXPECT_FALSE(w->cmdOption[0]->isEnabled());
    EXPECT_FALSE(w->chkFromPx->isEnabled());
    EXPECT_FALSE(w->cmdPrintMedsSheet->isEnabled());
}

// Gives 1 and later 0.5 of the ampules, which stays within the three posted, with the tablets in
// between. The sheet therefore has a medicine with two times and a dose that is not whole, and one
// of the entries has no remarks.
TEST_F(AdministrationRecord, TheMedicationSheetListsTheMedicinesByTimeGivenWithDoseAndNurse) {
    report::SetLayoutFolder(TestsPath("/../Reports"));
    auto* w = Record();
    Pick(w, QStringLiteral("MED05"));
    Give(w, QStringLiteral("1"), QDateTime(QDate(2026, 12, 11), QTime(22, 0)), QStringLiteral("IV push"));
    Pick(w, QStringLiteral("MED01"));
    Give(w, QStringLiteral("2"), QDateTime(QDate(2026, 12, 12), QTime(6, 0)));
    Pick(w, QStringLiteral("MED05"));
    Give(w, QStringLiteral("0.5"), QDateTime(QDate(2026, 12, 12), QTime(8, 30)), QStringLiteral("Agitated"));
    QStringList page;
    QStringList parameters;
    prompter().ExpectModal<frmReportMedicationsheet>([&](frmReportMedicationsheet& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Medication Sheet"));
        auto report = d.CRViewer1->ReportSource();
        for (const auto& p : report->ParameterFields())
            parameters << p.CurrentValue().toString();
        for (const QString& line : report->PageText()) {
            // Keeps the first page: the first marker line is taken in while the list is still
            // empty, and the next marker ends the loop.
            if (!page.isEmpty() && line.startsWith(QStringLiteral("--- page "))) break;
            page << line;
        }
        d.reject();
    });
    w->cmdPrintMedsSheet_Click();
    EXPECT_EQ(prompter().Pending(), 0);
    // An ASSERT, because the next line reads the first parameter and must not run on an empty
    // list.
    ASSERT_EQ(parameters.size(), 3);
    EXPECT_EQ(parameters[0], QStringLiteral("2612002"));
    ExpectGolden(QStringLiteral("pharmacy/golden/Medication_Sheet.txt"), page);
    report::SetLayoutFolder(QString());
}

} // namespace

// ---- two workstations ------------------------------------------------------------------------------------------

namespace {

// What the medication record's saves tell the nurse, and the record's refusal.
const QString kFromPatientSaved = QStringLiteral("Medicine : Midazolam 15 mg/3 mL ampule Successfully Updated.");
const QString kUnusedSaved = QStringLiteral("Unused medicine(s) successfully saved.");
QString MedicineChangedElsewhere() {
    return ui::ChangedAtAnotherStationText(QStringLiteral("this medicine's record"));
}

// What the nurse saw of the stored value in a round, and what she typed over it.
struct Entered {
    // saw is read from the box before typing, and mine is what replaces it. The parent test uses
    // the pair to check that a saved value was typed over the one then stored.
    QString saw, mine;
};

// Its tests are the work of one station, started by name through Run from the parent tests. Run as
// ordinary tests they skip themselves. Two of them must be at work together, because each waits
// for the other at the meetings.
class MedicationRecordStation : public AdministrationRecord {
protected:
    // One workstation of `shape`: the record is opened once, as a nurse keeps it open; in every round `enter`
    // picks the medicine in the list as it stands on her screen and types this station's entry, both stations meet,
    // and `save` clicks the save. What she was told is reported.
    void Work(const QString& shape, const std::function<Entered(frmAdministeredMeds*, int)>& enter,
              const std::function<void(frmAdministeredMeds*)>& save) {
        if (!two_stations::IsStation(shape)) GTEST_SKIP() << "run by the two-station tests only";
        // Gives this station a connection of its own to the shared folder, before the sign-in and
        // the loading of the record, so both go through it.
        modGlobals::CurrentUser->UseConnection(db::Connection::OpenEmbedded(two_stations::Folder()));
        SignInAs(QStringLiteral("N1001"), QStringLiteral("nurse1"));
        auto* w = Record();
        // The recording prompter takes the scripted one's place for the rounds. The ui module owns
        // it from here on, so the reference nurse holds until the scripted prompter is put back
        // after the loop.
        auto recording = std::make_unique<two_stations::RecordingPrompter>();
        two_stations::RecordingPrompter& nurse = *recording;
        auto scripted = ui::SetPrompter(std::move(recording));
        start_line::Wait(two_stations::Folder());
        for (int round = 1; round <= two_stations::kRounds; ++round) {
            // Each station picks and types before the meeting, so both entries rest on the value
            // stored before the round. Were the pick to come after it, one station might already
            // see the other's save and there would be no conflict to test.
            const Entered entered = enter(w, round);
            // A failed Pick inside enter returns from that call only, so the loop has to check for
            // it before going on with an entry that was not made.
            if (HasFatalFailure()) break;
            AnswerUserValidation(nurse, QStringLiteral("N1001"), QStringLiteral("nurse1"));
            two_stations::Meet(QStringLiteral("entered%1").arg(round));
            // Cleared just before the save, so the report holds what this save said and nothing
            // from the entry.
            nurse.told.clear();
            save(w);
            // Drops answers that the save did not use, so they cannot answer a prompt of the next
            // round.
            nurse.ClearPending();
            two_stations::Report(round, nurse.told, entered.saw, entered.mine);
            // The second meeting keeps a station from picking for the next round while the other
            // is still saving this one.
            two_stations::Meet(QStringLiteral("saved%1").arg(round));
        }
        ui::SetPrompter(std::move(scripted));
    }
    // This station's own value in a round, never the other station's nor what the round before left.
    static QString Mine(int round, const char* a, const char* b, const char* a2, const char* b2) {
        // Odd rounds take the first pair and even rounds the second. With 1, 2, 3, 4, station A
        // types 1 and B types 2 in round one, then 3 and 4 in round two, then 1 and 2 again, so a
        // new value differs from both of the round before.
        const bool first = two_stations::Station() == QLatin1String("A");
        return QLatin1String(round % 2 ? (first ? a : b) : (first ? a2 : b2));
    }
    // Puts the fixture's name before the worker's, so worker has to be spelled exactly as a test
    // of MedicationRecordStation, and shape has to match the text that test passes to Work.
    two_stations::Rounds Run(const QString& shape, const QString& worker) {
        return two_stations::Run(shape, QStringLiteral("MedicationRecordStation.") + worker, WorkstationEnvironment(),
                                 DataFolder());
    }
};

TEST_F(MedicationRecordStation, UpdatesTheQuantityFromThePatient) {
    Work(
        QStringLiteral("from patient"),
        [](frmAdministeredMeds* w, int round) {
            Pick(w, QStringLiteral("MED05"));
            // The box is read before it is overwritten, so saw is what the list showed at the
            // pick.
            Entered e{w->txtRecievedFromPx->text(), Mine(round, "1", "2", "3", "4")};
            w->chkFromPx->setChecked(true);
            w->txtRecievedFromPx->setText(e.mine);
            return e;
        },
        [](frmAdministeredMeds* w) { w->cmdUpdate->click(); });
}

TEST_F(MedicationRecordStation, SavesTheUnusedQuantity) {
    Work(
        QStringLiteral("unused"),
        [](frmAdministeredMeds* w, int round) {
            Pick(w, QStringLiteral("MED01"));
            w->chkUnusedEntry->setChecked(true);
            // All four values stay within the limit of 2 that the parent test sets up by marking
            // three of the five tablets as given, so a refusal can come from the other station's
            // save and not from the quantity.
            Entered e{w->txtUnused->text(), Mine(round, "1", "0.5", "2", "1.5")};
            w->txtUnused->setText(e.mine);
            return e;
        },
        [](frmAdministeredMeds* w) { w->cmdUpdateUnusedMeds->click(); });
}

TEST_F(MedicationRecordStation, RecordsAnAdministration) {
    Work(
        QStringLiteral("administer"),
        [](frmAdministeredMeds* w, int) {
            Pick(w, QStringLiteral("MED05"));
            w->dtpADM->setDateTime(FixedNow().addSecs(-3600));
            w->txtQuantity->setText(QStringLiteral("1"));
            // An administration adds a row and writes over nothing, so there is no pair of values
            // to report.
            return Entered{};
        },
        [](frmAdministeredMeds* w) { w->cmdOption[0]->click(); });
}

class MedicationRecordAtTwoStations : public MedicationRecordStation {};

// Ten rounds of two workstations saving the quantity the patient brought at once: one is told it is updated, the
// other that another station changed the record, and each value saved was typed over the one its nurse saw.
TEST_F(MedicationRecordAtTwoStations, TheQuantityFromThePatientIsSavedOnceARound) {
    const two_stations::Rounds rounds =
        Run(QStringLiteral("from patient"), QStringLiteral("UpdatesTheQuantityFromThePatient"));
    QStringList winners;
    // An ASSERT, since it also fills winners, and the next check means nothing without one winner
    // for each round.
    ASSERT_TRUE(two_stations::OneSavedOneRefused(rounds, kFromPatientSaved, MedicineChangedElsewhere(), &winners));
    // The last argument is the value stored before round one; from then on each winner must have
    // seen what the winner before it saved.
    EXPECT_TRUE(two_stations::EachSavedOverWhatItShowed(rounds, winners, QStringLiteral("0")));
}

TEST_F(MedicationRecordAtTwoStations, TheUnusedQuantityIsSavedOnceARound) {
    Db().Execute(QStringLiteral("UPDATE STATION..tbNursePatientMedicines SET QtyAdministered = 3 WHERE IDNum = "
                                "'2612002' AND ItemID = 'MED01'"));
    const two_stations::Rounds rounds = Run(QStringLiteral("unused"), QStringLiteral("SavesTheUnusedQuantity"));
    QStringList winners;
    ASSERT_TRUE(two_stations::OneSavedOneRefused(rounds, kUnusedSaved, MedicineChangedElsewhere(), &winners));
    // The unused quantity is NULL until someone enters it, so the starting value is taken from
    // what the first station's box showed in round one. Rounds are counted from 1, stations from
    // 0.
    EXPECT_TRUE(two_stations::EachSavedOverWhatItShowed(rounds, winners, rounds.saw[1][0]));
}

// Administrations of one medicine at two stations are both kept: each round gives one ampule at each.
TEST_F(MedicationRecordAtTwoStations, AdministrationsAtBothAreBothKept) {
    // The pharmacy issued enough for every round.
    Db().Execute(QStringLiteral("UPDATE INVENTORY..tbInvStockCard SET Quantity = 30 WHERE SequenceNumber = 70001"));
    const double before = Given();
    const two_stations::Rounds rounds = Run(QStringLiteral("administer"), QStringLiteral("RecordsAnAdministration"));
    for (int round = 1; round <= two_stations::kRounds; ++round)
        for (size_t s = 0; s < 2; ++s)
            EXPECT_EQ(rounds.told[static_cast<size_t>(round)][s], kSaved) << "round " << round << "\n"
                                                                          << rounds.output.toStdString();
    // The total must have grown by both stations' quantities. If one save had written a total it
    // read before the other's, a round would add one instead of two while the rows were still all
    // there.
    EXPECT_DOUBLE_EQ(Given(), before + 2 * two_stations::kRounds);
    EXPECT_EQ(Administrations(), 2 * two_stations::kRounds);
}

// On each road, two workstations give a part of an ampule of the same medicine at once, each through the advance
// entry: every entry names the administration its own save recorded, never the other station's.
class AdvanceEntryAtTwoStations : public server_road::OnEachRoad<AdministrationRecord> {};

TEST_P(AdvanceEntryAtTwoStations, GivesAPartOfAnAmpule) {
    if (!two_stations::IsStation(QStringLiteral("advance entry"))) GTEST_SKIP() << "run by the two-station tests only";
    // Connects by the road under test, which may lead through a server, where the other station
    // tests open the embedded database directly.
    ConnectWorkstation(two_stations::Folder());
    SignInAs(QStringLiteral("N1001"), QStringLiteral("nurse1"));
    auto recording = std::make_unique<two_stations::RecordingPrompter>();
    two_stations::RecordingPrompter& nurse = *recording;
    auto scripted = ui::SetPrompter(std::move(recording));
    start_line::Wait(two_stations::Folder());
    // The record opened at one station, then at the other, each under a nurse of its own validated at the chart.
    const bool first = two_stations::Station() == QLatin1String("A");
    // Station A loads the record before the meeting and B after it, so the first taking in of the
    // issues does not happen at both at once. The two nurses differ so that the parent test can
    // tell whose entry is whose.
    frmAdministeredMeds* w = first ? Record(QStringLiteral("N1001")) : nullptr;
    two_stations::Meet(QStringLiteral("opened"));
    if (!first) w = Record(QStringLiteral("N1002"));
    for (int round = 1; round <= two_stations::kRounds; ++round) {
        Pick(w, QStringLiteral("MED05"));
        if (HasFatalFailure()) break;
        nurse.ExpectModal<frmMedQuantity>([](frmMedQuantity& d) {
            // The unit is open as long as no entry for the medicine exists, which can be so at
            // both stations in round one. A current amount of 100 leaves room for 1 mL from each
            // station in each round; with 30 ampules left, 1 mL comes to 1 / 100 * 30 = 0.3 of an
            // ampule.
            if (!d.txtUnit->isReadOnly()) { // the first entry for the medicine, at either station
                d.txtUnit->setText(QStringLiteral("mL"));
                d.txtAmtPosted->setText(QStringLiteral("100"));
                d.txtCurrentAmt->setText(QStringLiteral("100"));
            }
            d.txtAmtAdministered->setText(QStringLiteral("1"));
            d.cmdSave->click();
        });
        w->cmdAdvQty->click();
        // Both advance entries are complete before either station saves, so the two
        // administrations are written as close together as the test can bring them.
        two_stations::Meet(QStringLiteral("entered%1").arg(round));
        nurse.told.clear();
        w->cmdOption[0]->click();
        nurse.ClearPending();
        two_stations::Report(round, nurse.told, QString(), QString());
        two_stations::Meet(QStringLiteral("saved%1").arg(round));
    }
    ui::SetPrompter(std::move(scripted));
}

TEST_P(AdvanceEntryAtTwoStations, EachEntryNamesTheAdministrationItWasGivenIn) {
    Nursing(QStringLiteral("AdmMedsAdvQty"), 1);
    // The pharmacy issued enough for every round.
    Db().Execute(QStringLiteral("UPDATE INVENTORY..tbInvStockCard SET Quantity = 30 WHERE SequenceNumber = 70001"));
    const two_stations::Rounds rounds =
        two_stations::Run(QStringLiteral("advance entry"),
                          OnThisRoad(QStringLiteral("AdvanceEntryAtTwoStations.GivesAPartOfAnAmpule")),
                          WorkstationEnvironment(), DataFolder());
    for (int round = 1; round <= two_stations::kRounds; ++round)
        for (size_t s = 0; s < 2; ++s)
            EXPECT_EQ(rounds.told[static_cast<size_t>(round)][s], kSaved) << "round " << round << "\n"
                                                                          << rounds.output.toStdString();
    EXPECT_EQ(Administrations(), 2 * two_stations::kRounds);
    // Counts distinct numbers, so two entries that name the same administration make the result
    // too small.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(DISTINCT TransNo) FROM STATION..tbAdvMedicineQty")),
              2 * two_stations::kRounds);
    // Each entry and the administration it names were saved by the same nurse at the same station.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbAdvMedicineQty q "
                                   "JOIN STATION..tbNurse_AdministeredMedicines a ON CONVERT(varchar(12), a.TransNum) = "
                                   "q.TransNo AND a.EncodedBy = q.NurseID WHERE a.IDNum = '2612002'")),
              2 * two_stations::kRounds);
}

// Both tests are made for each road, the worker included, so the parent test can start the worker
// belonging to its own road through OnThisRoad.
INSTANTIATE_TEST_SUITE_P(Roads, AdvanceEntryAtTwoStations, ::testing::ValuesIn(server_road::kRoads),
                         server_road::RoadName);

} // namespace
