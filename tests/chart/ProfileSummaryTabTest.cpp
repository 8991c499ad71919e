// The chart's patient profile and clinical summary tabs as the nurses use them: Santos (2612001) has no profile yet;
// O'Connor (00100011) is admitted as 2612011 with Penicillin and House Dust on file, and came through the emergency
// room visit 2611201B.
#include "ChartFixture.h"
#include "ServerRoad.h"
#include "Golden.h"
#include "components/FamilyComponents.h"
#include "components/clsPatientSearch.h"
#include "core/Guards.h"
#include "core/HospitalSettings.h"
#include "platform/db/Connection.h"
#include "platform/report/Report.h"
#include "platform/text/Text.h"
#include "shell/ReportWrapper.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextEdit>

using namespace modGlobals;

namespace {

const QString kOConnor = QStringLiteral("2612011");

// On each road: the embedded database, and the demo behind a server through the installed driver.
class ProfileSummaryTabTest : public server_road::OnEachRoad<ChartTest> {
protected:
    // The update has no WHERE clause, so all room-transfer rows stand at status C before a test
    // opens a chart. The two hospital texts are assigned after the base set-up, and their lengths
    // feed the centring sums the summary tests check.
    void SetUp() override {
        ChartTest::SetUp();
        Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbRoom_Transfer_Communication SET RecordStatus = 'C'"));
        HospitalName = QStringLiteral("San Rafael Medical Center");          // 25 characters
        HospitalAddress = QStringLiteral("1120 Rizal Avenue, Santa Cruz, Manila"); // 37 characters
    }
    // Layout folder, current report and site code are globals that outlive a test. They are put
    // back before the base tear-down, so a test that stops halfway does not hand its site or its
    // report to the next one.
    void TearDown() override {
        report::SetLayoutFolder(QString());
        CurrentReport.reset();
        SiteCode.clear();
        ChartTest::TearDown();
    }
    // Gives back null when the chart does not open, which is why the callers assert on the result
    // before they touch a control. The tab index counts from 0: the tests use 5 for the profile
    // and 6 for the summary.
    frmFinal* Open(const QString& IdNum, int tab) {
        frmFinal* chart = OpenChart(OpenList(), IdNum);
        if (chart) chart->tabSSTab1->setCurrentIndex(tab);
        return chart;
    }
    // Takes any container of box pointers and lists the captions in the container's order,
    // whatever the order of the clicks. That is why the expected lists below name the boxes by
    // position.
    static QStringList Ticked(const auto& boxes) {
        QStringList out;
        for (auto* b : boxes)
            if (b->isChecked()) out << b->text();
        return out;
    }
    // The answers are queued before the click, because the click runs the whole save, dialogs
    // included, before it returns. The check run while a message is up proves that no transaction
    // is held open while the program waits for the nurse. VerifyDone then fails if a queued answer
    // was not used.
    void Save(frmFinal* c) {
        AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
        prompter().ExpectMessage(QStringLiteral("Patient Profile Successfully Updated."));
        prompter().WhileShown([this] { EXPECT_FALSE(Db().InTransaction()); });
        c->cmdSaveprofile->click();
        prompter().VerifyDone();
    }
    // The summary's plain text, line by line.
    static QStringList Lines(QTextEdit* box) { return box->toPlainText().split(u'\n'); }
    // The style of the run that holds the first occurrence of the text.
    static QTextCharFormat StyleAt(QTextEdit* box, const QString& text) {
        // find() leaves the cursor at the end of the match and charFormat() reads the character
        // before the cursor, so the style returned is that of the last character found. A text
        // that is missing is reported here, and the caller goes on with the default format of a
        // null cursor.
        QTextCursor c = box->document()->find(text);
        EXPECT_FALSE(c.isNull()) << text.toStdString();
        return c.charFormat();
    }
    // Row 0 holds the headings, so the search starts at 1 and 0 is free to mean that the stay is
    // not listed. Column 1 carries the stay's number.
    static int Row(frmFinal* c, const QString& IdNum) {
        for (int r = 1; r < c->mshflexClin->Rows(); ++r)
            if (c->mshflexClin->TextMatrix(r, 1) == IdNum) return r;
        return 0;
    }
    // The row is set first, then the grid's click handler is called directly, then the button
    // builds the summary for that stay. The assertion ends only this helper: a calling test
    // carries on and fails at its own checks.
    void View(frmFinal* c, const QString& IdNum) {
        const int row = Row(c, IdNum);
        ASSERT_GT(row, 0);
        c->mshflexClin->SetRow(row);
        c->mshflexClin_Click();
        c->cmdClinical[0]->click();
    }
};

TEST_P(ProfileSummaryTabTest, TheLimitsOfEachGroupOfBoxes) {
    frmFinal* c = Open(kSantos, 5);
    ASSERT_NE(c, nullptr);
    struct Case {
        const char* name;
        std::vector<QCheckBox*> boxes;
        int limit;
        // Null where the test does not try to go past the limit; the refusal step is then skipped.
        const char* message;
    } cases[] = {
        {"allergies", {c->chkAllergy.begin(), c->chkAllergy.end()}, 5, "You may only choose five(5) allergies."},
        {"family", {c->chkFH.begin(), c->chkFH.end()}, 4, "You may only choose four(4) items."},
        {"past", {c->chkPH.begin(), c->chkPH.end()}, 4, "You may only choose four(4) items."},
        {"personal", {c->chkPSH.begin(), c->chkPSH.end()}, 3, nullptr},
    };
    for (const Case& k : cases) {
        // Ticked from the last box back: the refused one is the clicked one, not the highest.
        for (int i = 0; i < k.limit; ++i) k.boxes[k.boxes.size() - 1 - i]->click();
        // The limit is reached by now, so box 0 is one too many. With allergies, the last five
        // boxes are ticked and the click on box 0 must bring the message and leave that box clear.
        if (k.message) {
            prompter().ExpectMessage(QString::fromLatin1(k.message));
            k.boxes[0]->click();
            prompter().VerifyDone();
            EXPECT_FALSE(k.boxes[0]->isChecked()) << k.name;
        }
        int ticked = 0;
        // A bool adds as 0 or 1, so the sum is the number of ticked boxes. It shows that the
        // refusal did not clear one of the boxes accepted before it.
        for (auto* b : k.boxes) ticked += b->isChecked();
        EXPECT_EQ(ticked, k.limit) << k.name;
    }
}

TEST_P(ProfileSummaryTabTest, AProfileSavedIsFoundWhenTheChartIsOpenedAgain) {
    frmFinal* c = Open(kOConnor, 5);
    ASSERT_NE(c, nullptr);
    // On file: the allergies and the admission's own history.
    EXPECT_EQ(Ticked(c->chkAllergy), (QStringList{"Penicillin", "House Dust"}));
    EXPECT_EQ(c->txtAllergyOthers->text(), QStringLiteral("Latex"));
    EXPECT_TRUE(c->txtBriefHistory->toPlainText().startsWith(QStringLiteral("Two weeks of productive cough")));
    // The profile opens locked: nothing can be typed or saved until Update is clicked, and a
    // successful save locks it again.
    EXPECT_FALSE(c->cmdSaveprofile->isEnabled());
    EXPECT_TRUE(c->txtBriefHistory->isReadOnly());
    c->cmdUpdate->click();
    EXPECT_TRUE(c->cmdSaveprofile->isEnabled());
    EXPECT_FALSE(c->txtBriefHistory->isReadOnly());
    EXPECT_FALSE(c->txtADMDiagnosis->isReadOnly());
    // The nurse takes House Dust off, adds Eggs; slots follow the boxes, not the order of ticking.
    c->chkAllergy[11]->click();
    c->chkAllergy[1]->click();
    // House Dust, on file and so ticked at opening, is box 11. The first click cleared it and this
    // one ticks it again after Eggs, box 1. Stored in order of ticking it would come after Eggs
    // and Penicillin only by chance, so Eggs in the first slot is the real proof.
    c->chkAllergy[11]->click();
    c->chkPH[11]->click();
    c->chkPH[0]->click();
    c->chkFH[3]->click();
    c->chkPSH[0]->click();
    c->txtFMOthers->setText(QStringLiteral("Father's side: hypertension"));
    c->txtSkin->setText(QStringLiteral("Warm, dry"));
    c->txtExtremeties->setText(QStringLiteral("No edema"));
    // The blanks at both ends are deliberate: the two tables that receive this text treat them
    // differently, as the checks below show.
    c->txtOtherPE->setPlainText(QStringLiteral("  Bronchial breath sounds, right upper lobe  "));
    c->txtChiefComplaints->setText(QStringLiteral("Cough and fever"));
    Save(c);
    EXPECT_FALSE(c->cmdSaveprofile->isEnabled());
    EXPECT_TRUE(c->txtSkin->isReadOnly());

    // Allergies are kept under the patient's hospital number, while the nurse profile read further
    // down is kept under the number of the stay.
    const db::Recordset a = Db().Open(QStringLiteral("SELECT * FROM PATIENT_DATA..tbMasterAllergies WHERE Hospnum = ?"),
                                      {QStringLiteral("00100011")});
    QStringList slots;
    // Three boxes are ticked, so slots 1 to 3 hold codes and slots 4 and 5 must read as empty
    // text, with no gap in between.
    for (int n = 1; n <= 5; ++n) slots << a[QStringLiteral("AllergyID%1").arg(n)].Text();
    EXPECT_EQ(slots, (QStringList{"F2", "M1", "O2", "", ""}));
    const db::Recordset p = Db().Open(QStringLiteral("SELECT * FROM STATION..tbNurseProfile WHERE IDNum = ?"), {kOConnor});
    ASSERT_FALSE(p.Eof());
    // The stored code is the box's index plus one: box 0 gives 1 and box 11 gives 12. With the
    // third slot empty, the joined text is "1" + "12" + "" = "112".
    EXPECT_EQ(p[QStringLiteral("PH1")].Text() + p[QStringLiteral("PH2")].Text() + p[QStringLiteral("PH3")].Text(),
              QStringLiteral("112"));
    // The same rule for the other groups: family box 3 is stored as 4 and personal box 0 as 1.
    EXPECT_EQ(p[QStringLiteral("FH1")].Text(), QStringLiteral("4"));
    EXPECT_EQ(p[QStringLiteral("PSH1")].Text(), QStringLiteral("1"));
    EXPECT_EQ(p[QStringLiteral("Others")].Text(), QStringLiteral("Father's side: hypertension"));
    // The nurse profile keeps the blanks as typed, while the patient history read next holds the
    // trimmed text.
    EXPECT_EQ(p[QStringLiteral("PEOthers")].Text(), QStringLiteral("  Bronchial breath sounds, right upper lobe  "));
    EXPECT_EQ(p[QStringLiteral("UserID")].Text(), QStringLiteral("N1001"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT PhysicalExamination FROM PATIENT_DATA..tbPatientHistory WHERE IDNum = ?"),
                     {kOConnor})
                  .toString(),
              QStringLiteral("Bronchial breath sounds, right upper lobe"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT ChiefComplaint FROM PATIENT_DATA..tbPatientHistory WHERE IDNum = ?"),
                     {kOConnor})
                  .toString(),
              QStringLiteral("Cough and fever"));

    // The chart opened again shows what was saved.
    prompter().ExpectMessage(QStringLiteral("Do you really want to exit?"), ui::Answer::Yes);
    // The form is closed through its own question, so the second Open has to read the values from
    // the database. The old pointer is not used after this.
    c->close();
    c = Open(kOConnor, 5);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(Ticked(c->chkAllergy), (QStringList{"Eggs", "Penicillin", "House Dust"}));
    EXPECT_EQ(Ticked(c->chkPH), (QStringList{"Measles", "Asthma"}));
    EXPECT_EQ(Ticked(c->chkFH), (QStringList{"Heart Disease"}));
    EXPECT_EQ(Ticked(c->chkPSH), (QStringList{"Smoking"}));
    EXPECT_EQ(c->txtSkin->text(), QStringLiteral("Warm, dry"));
    EXPECT_EQ(c->txtExtremeties->text(), QStringLiteral("No edema"));
    // The text comes back without its outer blanks, so the patient history's copy is shown in
    // preference to the nurse profile's untrimmed one.
    EXPECT_EQ(c->txtOtherPE->toPlainText(), QStringLiteral("Bronchial breath sounds, right upper lobe"));
}

TEST_P(ProfileSummaryTabTest, AnEmptyHistoryLeavesTheNursesTextAndStrangeCodesTickNothing) {
    // Code 19 matches no box and must be passed over without an error. Code 3 stands in two slots
    // but belongs to one box, index 2, so only Mumps is ticked.
    Db().Execute(QStringLiteral("INSERT INTO STATION..tbNurseProfile (Hospnum, IDNum, PH1, PH2, PH3, BriefHistory, "
                                "PEOthers) VALUES ('00100001', ?, '19', '3', '3', 'Chest pain at rest', 'S3 gallop')"),
                 {kSantos});
    // X9 belongs to no box and F7 to Anchovy Sauce: an unknown code in the first slot must not
    // stop the reading of the second.
    Db().Execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbMasterAllergies (Hospnum, AllergyID1, AllergyID2) "
                                "VALUES ('00100001', 'X9', 'F7')"));
    frmFinal* c = Open(kSantos, 5);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(Ticked(c->chkPH), (QStringList{"Mumps"}));
    EXPECT_EQ(Ticked(c->chkAllergy), (QStringList{"Anchovy Sauce"}));
    // Santos's history row holds no brief history or examination: the nurses' own texts stay.
    EXPECT_EQ(c->txtBriefHistory->toPlainText(), QStringLiteral("Chest pain at rest"));
    EXPECT_EQ(c->txtOtherPE->toPlainText(), QStringLiteral("S3 gallop"));
    c->cmdUpdate->click();
    Save(c);
    // Unlocking and saving without a change must write back the text that was shown, not overwrite
    // it with the empty history.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT PEOthers FROM STATION..tbNurseProfile WHERE IDNum = ?"), {kSantos}).toString(),
              QStringLiteral("S3 gallop"));
}

TEST_P(ProfileSummaryTabTest, AVisitOrTheZentoSiteKeepsTheAdmittingDataLocked) {
    frmFinal* c = Open(kOConnor, 5);
    ASSERT_NE(c, nullptr);
    // Set after the chart is open, which works because the Update click reads the site at that
    // moment. The diagnosis and the complaints stay locked, but the brief history can still be
    // edited.
    SiteCode = QStringLiteral("ZENTO");
    c->cmdUpdate->click();
    EXPECT_TRUE(c->txtADMDiagnosis->isReadOnly());
    EXPECT_TRUE(c->txtChiefComplaints->isReadOnly());
    EXPECT_FALSE(c->txtBriefHistory->isReadOnly());
    SiteCode.clear();
    // A visit: only the two procedures run, the admission history is not touched.
    c->txtId->setText(QStringLiteral("2611201B"));
    c->cmdUpdate->click();
    EXPECT_TRUE(c->txtADMDiagnosis->isReadOnly());
    // Read before the save and compared after it, so the test does not depend on the wording on
    // file.
    const QVariant before =
        Scalar(QStringLiteral("SELECT BriefHistory FROM PATIENT_DATA..tbPatientHistory WHERE IDNum = ?"), {kOConnor});
    c->txtBriefHistory->setPlainText(QStringLiteral("Seen at the emergency room"));
    Save(c);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseProfile WHERE IDNum = '2611201B'")), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT BriefHistory FROM PATIENT_DATA..tbPatientHistory WHERE IDNum = ?"),
                     {kOConnor}),
              before);
}

TEST_P(ProfileSummaryTabTest, ASaveThatFailsLeavesNothingAndCanBeTriedAgain) {
    frmFinal* c = Open(kSantos, 5);
    ASSERT_NE(c, nullptr);
    c->cmdUpdate->click();
    c->chkAllergy[0]->click();
    // Dropped only after the chart is open and unlocked, so that the failure falls inside the save
    // itself and not in loading the profile.
    Db().Execute(QStringLiteral("DROP TABLE STATION..tbNurseProfile"));
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    prompter().ExpectRefusal(QStringLiteral("tbNurseProfile"), QStringLiteral("The patient profile was not saved."),
                             QStringLiteral("Error While Saving Patient Profile  "));
    c->cmdSaveprofile->click();
    prompter().VerifyDone();
    EXPECT_TRUE(prompter().Messages().back().text.startsWith(QStringLiteral("Error While Saving Patient Profile  ")));
    EXPECT_TRUE(LoggedDatabaseFailure(QStringLiteral("tbNurseProfile")));
    // Allergy box 0 was ticked, so the save had an allergy row to write. None may remain once the
    // profile's own write has failed.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbMasterAllergies WHERE Hospnum = '00100001'")), 0);
    EXPECT_TRUE(c->cmdSaveprofile->isEnabled());
}

TEST_P(ProfileSummaryTabTest, TheSummaryOfTheAdmissionWithItsStylesAndResults) {
    frmFinal* c = Open(kOConnor, 6);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->lblClinHEad[9]->text(), QStringLiteral("6 Taft Ave., Manila"));
    EXPECT_EQ(c->lblClinHEad[16]->text(), QStringLiteral("Dennis O'Connor"));
    // Three rows are the heading row plus two stays.
    EXPECT_EQ(c->mshflexClin->Rows(), 3); // the admission and the emergency visit, no empty row
    EXPECT_EQ(c->ProgressBarMeter->value(), 100);
    // Printing needs a stay that has been viewed: the button is off until View has run.
    EXPECT_FALSE(c->cmdClinicalOption[1]->isEnabled());
    View(c, kOConnor);
    EXPECT_TRUE(c->cmdClinicalOption[1]->isEnabled());
    const QStringList lines = Lines(c->rtbClinical);
    // Guards the fixed indexes below, the highest of which is 17.
    ASSERT_GT(lines.size(), 20);
    EXPECT_EQ(lines[1], QString(28, u' ') + QStringLiteral("San Rafael Medical Center")); // 40 - 12.5 = 27.5 -> 28
    EXPECT_EQ(lines[3], QString(62, u' ') + QStringLiteral("Clinical Summary"));
    // The values are padded to fixed widths so that the labels line up: 16 characters for the
    // names, 11 for age and sex. "O'Connor" takes 8 blanks and "Brenda" 10.
    EXPECT_EQ(lines[5], QStringLiteral("Lastname   : O'Connor        Age         : 51         Admission Number : 2612011"));
    EXPECT_EQ(lines[6], QStringLiteral("Firstname  : Brenda          Sex         : Female     Hospital Number  : 00100011"));
    EXPECT_TRUE(lines[7].endsWith(QStringLiteral("Room/Ward Number : ICU-11")));
    EXPECT_EQ(lines[8], QStringLiteral("Birthdate  : 05/05/1975"));
    EXPECT_TRUE(lines.contains(QStringLiteral("Admitting Diagnosis  :     Pulmonary tuberculosis; respiratory failure")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Date Discharged      :     ")));
    // The medicines the unit's stock rooms issued to her stay; no imaging: those sections have no headings.
    EXPECT_EQ(lines[17], QStringLiteral("Final Diagnosis      :     "));
    EXPECT_TRUE(lines.contains(QStringLiteral("Medications :")));
    // contains() on a string list compares whole lines, while filter() finds a part of a line. The
    // medicine's row also holds other columns, so it needs filter().
    EXPECT_FALSE(lines.filter(QStringLiteral("Paracetamol 500 mg tablet")).isEmpty());
    // The part shared by the X-ray and CT-scan headings, so one check rules out both.
    EXPECT_TRUE(lines.filter(QStringLiteral("Examinations :")).isEmpty());
    const QTextCharFormat title = StyleAt(c->rtbClinical, QStringLiteral("Clinical Summary"));
    EXPECT_EQ(title.fontFamilies().toStringList().value(0), QStringLiteral("Monotype Corsiva"));
    EXPECT_EQ(title.foreground().color(), QColor(0, 0, 255));
    const QTextCharFormat label = StyleAt(c->rtbClinical, QStringLiteral("Final Diagnosis"));
    EXPECT_EQ(label.fontFamilies().toStringList().value(0), QStringLiteral("Courier New"));
    EXPECT_TRUE(label.fontWeight() == QFont::Bold);
    const QTextCharFormat value = StyleAt(c->rtbClinical, QStringLiteral("O'Connor"));
    EXPECT_EQ(value.foreground().color(), QColor(0, 0, 0));
    EXPECT_EQ(value.fontPointSize(), 10);
    EXPECT_TRUE(value.fontFamilies().toStringList().contains(QStringLiteral("Liberation Mono")));
}

TEST_P(ProfileSummaryTabTest, AVisitsSummaryAndAPastStayLeaveTheChartsAdmissionAlone) {
    frmFinal* c = Open(kOConnor, 6);
    ASSERT_NE(c, nullptr);
    components::clsPatientSearch& record = PatientRecord();
    // Loads the admission into the shared patient record first, so that the check after View can
    // tell whether viewing another stay replaced it.
    ASSERT_TRUE(record.ValidateAdmission(kOConnor));
    View(c, QStringLiteral("2611201B"));
    const QStringList lines = Lines(c->rtbClinical);
    EXPECT_TRUE(lines[7].endsWith(QStringLiteral("Room/Ward Number : ER/OPD")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Admitting Doctor     :     ")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Admitting Diagnosis  :     ")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Chief Complaints     :     Difficulty of breathing")));
    EXPECT_TRUE(lines.contains(
        QStringLiteral("Final Diagnosis      :     Pulmonary tuberculosis, acute respiratory failure")));
    EXPECT_EQ(record.Admission().IdNum, kOConnor);
    // Print takes the stay last clicked.
    report::SetLayoutFolder(TestsPath("/../Reports"));
    c->cmdClinicalOption[1]->click();
    ASSERT_TRUE(CurrentReport);
    // Printing switches the button off again.
    EXPECT_FALSE(c->cmdClinicalOption[1]->isEnabled());
    EXPECT_TRUE(FirstPage(*CurrentReport).join(u'\n').contains(QStringLiteral("2611201B")));
}

TEST_P(ProfileSummaryTabTest, AHospitalNameWiderThanThePageStartsAtTheMargin) {
    frmFinal* c = Open(kSantos, 6);
    ASSERT_NE(c, nullptr);
    // A text of 90 characters would start at 40 - 45 = -5; the start is held at 0, so the line has
    // no leading blanks. Both texts are changed after the chart is open, since the summary reads
    // them when it is built.
    HospitalName = QString(90, u'X');
    HospitalAddress = QString(21, u'A'); // 40 - 10.5 = 29.5 -> 30
    View(c, kSantos);
    const QStringList lines = Lines(c->rtbClinical);
    EXPECT_EQ(lines[1], QString(90, u'X'));
    EXPECT_EQ(lines[2], QString(30, u' ') + QString(21, u'A'));
    // Santos's stay has medicines and imaging: each section with its heading.
    const int meds = lines.indexOf(QStringLiteral("Medications :"));
    // indexOf gives -1 when the heading is missing, so this must stop the test before the next
    // line is indexed.
    ASSERT_GT(meds, 0);
    EXPECT_TRUE(lines[meds + 1].startsWith(QStringLiteral("       Rx Date          Brand Name")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Xray Examinations :")));
    EXPECT_TRUE(lines.contains(QStringLiteral("CT-Scan Examinations :")));
    EXPECT_EQ(c->ProgressBarMeter->value(), 100);
}

TEST_P(ProfileSummaryTabTest, TheClinicalSummaryPrintout) {
    report::SetLayoutFolder(TestsPath("/../Reports"));
    frmFinal* c = Open(kSantos, 5);
    ASSERT_NE(c, nullptr);
    c->cmdViewSummary->click();
    ASSERT_TRUE(CurrentReport);
    // Only the first page is compared with the stored text.
    ExpectGolden(QStringLiteral("chart/golden/Clinical_Summary.txt"), FirstPage(*CurrentReport));
}

} // namespace

namespace {

// The frames of the profile read as written: an ampersand in a caption shows as one, not as a key under the blank
// after it.
TEST_P(ProfileSummaryTabTest, TheHistoryFramesShowTheirCaptionsAsWritten) {
    frmFinal* chart = OpenChart(OpenList(), QStringLiteral("2612001"));
    ASSERT_NE(chart, nullptr);
    QStringList shown;
    for (QGroupBox* frame : chart->findChildren<QGroupBox*>()) {
        // What the frame shows: "&&" one ampersand, a single "&" only marks the key.
        QString title = frame->title();
        // The order matters: double ampersands are parked as \x01 before single ones are removed,
        // then turned back. "A && B" thus gives "A & B", while "A & B" loses its ampersand and
        // would fail the check below.
        title.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(u'&').replace(u'\x01', u'&');
        shown << title;
    }
    EXPECT_TRUE(shown.contains(QStringLiteral("Personal & Social History"))) << shown.join(u'|').toStdString();
}

// Runs each TEST_P of both namespace blocks once per road and adds the road's name to the test's
// name.
INSTANTIATE_TEST_SUITE_P(Roads, ProfileSummaryTabTest, ::testing::ValuesIn(server_road::kRoads), server_road::RoadName);

} // namespace
