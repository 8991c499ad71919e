// The clinical assessment: exams, services, medicines and doctors' fees priced for a patient of the unit, each item
// with its remarks and, for a laboratory exam, its specimen.
#include "AssessmentFixture.h"
#include "Gestures.h"
#include "ServerRoad.h"
#include "billing/assessments/frmClinicalAssessmentRemarks.h"

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

class ClinicalTestFixture : public AssessmentTest {
protected:
    void SetUp() override {
        AssessmentTest::SetUp();
        Hospital(QStringLiteral("IsShowAmount"), 1);
    }
    // The remarks dialog answered with remarks, and a specimen picked from the list when one is offered.
    void Remarks(const QString& remarks, const QString& pick = QString()) {
        prompter().ExpectModal<frmClinicalAssessmentRemarks>([remarks, pick](frmClinicalAssessmentRemarks& d) {
            d.txtRemarks->setPlainText(remarks);
            if (!pick.isEmpty()) {
                for (int r = 1; r < d.mshflexSpecimen->Rows(); ++r)
                    if (d.mshflexSpecimen->TextMatrix(r, 1) == pick) d.mshflexSpecimen->SetRow(r);
                d.mshflexSpecimen_Click();
            }
            d.cmdOption->click();
        });
    }
};

// On each road: the embedded database, and the demo behind a server through the installed driver.
class ClinicalTest : public server_road::OnEachRoad<ClinicalTestFixture> {};

TEST_P(ClinicalTest, LaboratoryExamWithItsSpecimenAndRemarks) {
    frmAssessmentClinical* w = Clinical();
    EXPECT_EQ(w->mshflexEntry->Cols(), 18);
    Remarks(QStringLiteral("fasting since\nmidnight, patient's request"));
    Item(w, QStringLiteral("LB"), QStringLiteral("CBC1"));
    EXPECT_EQ(Cell(w, 1, AssessmentFrame::colUnitPrice), QStringLiteral("250")); // the clinical class A
    EXPECT_EQ(Cell(w, 1, AssessmentFrame::colAmount), QStringLiteral("250"));
    EXPECT_EQ(Cell(w, 1, AssessmentFrame::colSpecimen), QStringLiteral("BLD"));
    EXPECT_EQ(Cell(w, 1, AssessmentFrame::colRemarks), QStringLiteral("fasting since midnight, patient`s request"));
    EXPECT_EQ(w->mshflexEntry->Col(), AssessmentFrame::colQty);
    // One unit of an exam that is no open-quantity procedure.
    prompter().ExpectMessage(QStringLiteral("Quantity should be > 0 and <= 1."));
    Type(w, QStringLiteral("2"));
    prompter().VerifyDone();
}

// An exam run on several specimens waits for the nurse's pick; the close box gives the exam up.
TEST_P(ClinicalTest, SpecimenChosenOrItemGivenUp) {
    frmAssessmentClinical* w = Clinical();
    prompter().ExpectModal<frmClinicalAssessmentRemarks>([this](frmClinicalAssessmentRemarks& d) {
        EXPECT_FALSE(d.fraSpecimen->isHidden());
        EXPECT_TRUE(d.lblSpecimen[1]->text().isEmpty());
        prompter().ExpectMessage(QStringLiteral("Please select specimen."));
        d.cmdOption->click();
        EXPECT_TRUE(d.isVisible() || d.result() != QDialog::Accepted);
        d.reject();
    });
    Item(w, QStringLiteral("LB"), QStringLiteral("ELEC"));
    EXPECT_TRUE(Cell(w, 1, AssessmentFrame::colCode).isEmpty());
    EXPECT_EQ(Cell(w, 1, AssessmentFrame::colDept), QStringLiteral("LB"));
    EXPECT_EQ(w->mshflexEntry->Col(), AssessmentFrame::colCode);
    Remarks(QString(), QStringLiteral("PLS"));
    Type(w, QStringLiteral("ELEC"));
    EXPECT_EQ(Cell(w, 1, AssessmentFrame::colSpecimen), QStringLiteral("PLS"));
    EXPECT_TRUE(Cell(w, 1, AssessmentFrame::colRemarks).isEmpty());
    prompter().VerifyDone();
}

// The specimens of an exam with several are read again each time the dialog becomes the active window, so the list
// comes back after a pick; a click on the dialog's background puts it away, and the pick stays.
TEST_P(ClinicalTest, SpecimenListComesBackOnActivationAndGoesOnABackgroundClick) {
    frmAssessmentClinical* w = Clinical();
    prompter().ExpectModal<frmClinicalAssessmentRemarks>([](frmClinicalAssessmentRemarks& d) {
        ASSERT_TRUE(d.Picture1->isVisible());
        int pls = -1;
        for (int r = 1; r < d.mshflexSpecimen->Rows(); ++r)
            if (d.mshflexSpecimen->TextMatrix(r, 1) == u"PLS") pls = r;
        ASSERT_GT(pls, 0);
        const QString plasma = d.mshflexSpecimen->TextMatrix(pls, 2);
        const int listed = d.mshflexSpecimen->Rows();
        gesture::ClickCell(d.mshflexSpecimen, pls, 2);
        ASSERT_FALSE(d.Picture1->isVisible());
        EXPECT_EQ(d.lblSpecimen[1]->text(), plasma);

        gesture::ActivationComesBack(&d);
        EXPECT_TRUE(d.Picture1->isVisible()) << "the list is not read again on activation";
        EXPECT_EQ(d.mshflexSpecimen->Rows(), listed);
        EXPECT_EQ(d.lblSpecimen[1]->text(), plasma);

        const QPoint background(2, 2);
        ASSERT_EQ(d.childAt(background), nullptr);
        gesture::Click(&d, background);
        EXPECT_FALSE(d.Picture1->isVisible()) << "a click on the background leaves the list";
        gesture::Click(d.cmdOption);
    });
    Item(w, QStringLiteral("LB"), QStringLiteral("ELEC"));
    prompter().VerifyDone();
    EXPECT_EQ(Cell(w, 1, AssessmentFrame::colSpecimen), QStringLiteral("PLS"));
}

TEST_P(ClinicalTest, DoctorsFeeIsTyped) {
    frmAssessmentClinical* w = Clinical();
    Item(w, QStringLiteral("MD"), QStringLiteral("103"));
    EXPECT_EQ(Cell(w, 1, AssessmentFrame::colUnitPrice), QStringLiteral("0"));
    Type(w, QStringLiteral("1"));
    EXPECT_FALSE(w->entry->CompleteRow(1));
    EXPECT_EQ(w->mshflexEntry->Col(), AssessmentFrame::colUnitPrice);
    Type(w, QStringLiteral("500"));
    EXPECT_EQ(Cell(w, 1, AssessmentFrame::colAmount), QStringLiteral("500"));
    EXPECT_EQ(w->mshflexEntry->Row(), 2);
    EXPECT_EQ(w->mshflexEntry->Col(), AssessmentFrame::colDept);
    prompter().VerifyDone();
}

// The surcharge on every unit, and it stays with the row answered.
TEST_P(ClinicalTest, StatSurchargeOnEveryUnitOfItsRow) {
    Hospital(QStringLiteral("isStat"), 1);
    Hospital(QStringLiteral("CashStatRate"), 20);
    frmAssessmentClinical* w = Clinical();
    Item(w, QStringLiteral("MD"), QStringLiteral("103"));
    prompter().ExpectMessage(QStringLiteral("Is it Stat/Holiday?"), ui::Answer::Yes);
    Type(w, QStringLiteral("2"));
    Type(w, QStringLiteral("100"));
    EXPECT_EQ(Cell(w, 1, AssessmentFrame::colAmount), QStringLiteral("240"));
    EXPECT_EQ(Cell(w, 1, AssessmentFrame::colUnitPrice), QStringLiteral("100"));
    prompter().VerifyDone();
}

// Exams typed by the first letters of their catalogue names, which the rate master bills under short names of its
// own, so the exam listings price them: the bedside chest film (rates A 700, B 760, D 890 of the patient's room, G 800,
// ICU 940; the portable machine 350 more) and the GGT (A 480, B 520), beside a film the rate master has no price for.
class ClinicalExamTest : public ClinicalTest {
protected:
    void SetUp() override {
        ClinicalTest::SetUp();
        site_ = modGlobals::SiteCode;
        Db().Execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoXrayExam (XrayExamID, XrayExamName, Status, Common) "
                                    "VALUES ('BABN', 'Ward Abdomen AP', 'A', 'N')"));
    }
    void TearDown() override {
        modGlobals::SiteCode = site_;
        ClinicalTest::TearDown();
    }
    QString site_;
};

TEST_P(ClinicalExamTest, RateRulesOfTheExamListings) {
    struct Case {
        const char* name;
        const char* dept;
        const char* typed;
        const char* site;
        bool byAccommodation, radiologyAtICURate, icuRates;
        int portable; // -1: not asked, 0: No, 1: Yes
        const char* code;
        const char* price;
    } const cases[] = {
        {"clinical class A", "XR", "Bedside", "MAIN", false, false, false, 0, "PCXB", "700"},
        {"portable machine's surcharge of the station", "XR", "Bedside", "MAIN", false, false, false, 1, "PCXB",
         "1050"},
        {"unit patient at the radiology ICU rate", "XR", "Bedside", "MAIN", false, true, false, 0, "PCXB", "800"},
        {"rate class of the room", "XR", "Bedside", "MAIN", true, false, false, 0, "PCXB", "890"},
        {"ICU rates of the station", "XR", "Bedside", "MAIN", false, false, true, 0, "PCXB", "940"},
        {"KELBO takes rate B over the ICU rate", "XR", "Bedside", "KELBO", false, true, true, 1, "PCXB", "1110"},
        {"laboratory never at the radiology ICU rate", "LB", "Gamma", "MAIN", false, true, false, -1, "GGT1", "480"},
        {"laboratory by the room at KELBO", "LB", "Gamma", "KELBO", true, false, false, -1, "GGT1", "520"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hospital(QStringLiteral("IsRateforClinicalAssessmentByAccomodation"), c.byAccommodation ? 1 : 0);
        Nursing(QStringLiteral("ICU_RadioExams_ICURate"), c.radiologyAtICURate ? 1 : 0);
        Switch(QStringLiteral("UseICURatesClinical"), c.icuRates);
        Hospital(QStringLiteral("ClientName"), QString::fromLatin1(c.site));
        frmAssessmentClinical* w = Clinical();
        if (c.portable >= 0)
            prompter().ExpectMessage(QStringLiteral("Use Portable Machine?"),
                                     c.portable ? ui::Answer::Yes : ui::Answer::No);
        Remarks(QString());
        Item(w, QString::fromLatin1(c.dept), QString::fromLatin1(c.typed));
        prompter().VerifyDone();
        EXPECT_EQ(Cell(w, 1, AssessmentFrame::colCode), QString::fromLatin1(c.code));
        EXPECT_FALSE(Cell(w, 1, AssessmentFrame::colDescription).isEmpty());
        EXPECT_EQ(Cell(w, 1, AssessmentFrame::colUnitPrice).toStdString(), c.price);
        EXPECT_EQ(Cell(w, 1, AssessmentFrame::colAmount).toStdString(), c.price);
        EXPECT_EQ(Cell(w, 1, AssessmentFrame::colQty), QStringLiteral("1"));
        EXPECT_EQ(Cell(w, 1, AssessmentFrame::colSpecimen), QString::fromLatin1(*c.dept == 'L' ? "SER" : ""));
        EXPECT_EQ(w->mshflexEntry->Col(), AssessmentFrame::colQty);
        ui::Forms::DestroyAll(); // the next case opens the window afresh
    }
}

// The film the rate master has no price for is refused on its zero base rate: the portable machine's surcharge never
// makes a price of it, and the question is not asked.
TEST_P(ClinicalExamTest, UnpricedFilmRefusedBeforeThePortableQuestion) {
    frmAssessmentClinical* w = Clinical();
    prompter().ExpectMessage(QStringLiteral("Record(s) indicate that the amount of the item is zero(0). \r\nPlease "
                                            "contact EDP for further assistance."));
    Item(w, QStringLiteral("XR"), QStringLiteral("Ward Abd"));
    prompter().VerifyDone();
    for (int c = AssessmentFrame::colCode; c < w->mshflexEntry->Cols(); ++c)
        EXPECT_TRUE(Cell(w, 1, c).isEmpty()) << c;
    EXPECT_EQ(w->mshflexEntry->Row(), 1);
}

// The same exam twice is refused; its code typed in full is the department's service, taken before the exam.
TEST_P(ClinicalExamTest, SameExamTwiceAndTheServiceFirst) {
    frmAssessmentClinical* w = Clinical();
    prompter().ExpectMessage(QStringLiteral("Use Portable Machine?"), ui::Answer::No);
    Remarks(QString());
    Item(w, QStringLiteral("XR"), QStringLiteral("Bedside"));
    Type(w, QStringLiteral("1"));
    ASSERT_EQ(w->mshflexEntry->Row(), 2);
    prompter().ExpectMessage(QStringLiteral("Can't charge the same exam."));
    Item(w, QStringLiteral("XR"), QStringLiteral("Bedside"));
    EXPECT_TRUE(Cell(w, 2, AssessmentFrame::colCode).isEmpty());
    prompter().VerifyDone();
    prompter().ExpectMessage(QStringLiteral("Can't charge the same service."));
    Type(w, QStringLiteral("PCXB"));
    prompter().VerifyDone();
}

// Opened from the chart's button: a dialog over the chart until the nurse closes it.
TEST_P(ClinicalTest, OpensModallyAndCloses) {
    billing::RegisterWindows();
    prompter().ExpectModal<QDialog>([this](QDialog& d) {
        auto* w = ui::Forms::Find<frmAssessmentClinical>();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->txtId->text(), QStringLiteral("2612004"));
        EXPECT_GT(w->lvwDepartments->topLevelItemCount(), 0);
        prompter().ExpectMessage(QStringLiteral("Are you sure you want to leave Clinical Assessment?"),
                                 ui::Answer::Yes);
        w->Command1[2]->click();
        EXPECT_EQ(d.result(), QDialog::Accepted);
    });
    ui::OpenWindow(QStringLiteral("frmAssessmentClinical"), {{QStringLiteral("txtId"), QStringLiteral("2612004")},
                                                             {QStringLiteral("lblDeptCode"), QStringLiteral("ICU")},
                                                             {QStringLiteral("lvwDepartments"), Departments()}});
    prompter().VerifyDone();
    EXPECT_EQ(ui::Forms::Find<frmAssessmentClinical>(), nullptr);
    ui::UnregisterWindow(QStringLiteral("frmAssessmentClinical"));
    ui::UnregisterWindow(QStringLiteral("frmAssessmentEntry"));
}

INSTANTIATE_TEST_SUITE_P(Roads, ClinicalTest, ::testing::ValuesIn(server_road::kRoads), server_road::RoadName);
INSTANTIATE_TEST_SUITE_P(Roads, ClinicalExamTest, ::testing::ValuesIn(server_road::kRoads), server_road::RoadName);

} // namespace
