// The clinical assessment: exams, services, medicines and doctors' fees priced for a patient of the unit, each item
// with its remarks and, for a laboratory exam, its specimen.
#include "AssessmentFixture.h"
#include "billing/frmClinicalAssessmentRemarks.h"

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

using W = AssessmentFrame;

namespace {

class ClinicalTest : public AssessmentTest {
protected:
    void SetUp() override {
        AssessmentTest::SetUp();
        Hospital(QStringLiteral("IsShowAmount"), 1);
    }
    frmAssessmentClinical* Clinical() {
        auto* w = ui::Forms::Load<frmAssessmentClinical>();
        FillDepartments(w);
        w->txtId->setText(QStringLiteral("2612004"));
        w->txtPno->setText(QStringLiteral("00100004"));
        w->txtRoom->setText(QStringLiteral("ICU-04"));
        w->txtPatient->setText(QStringLiteral("MENDOZA, LILIA RAMOS"));
        return w;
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

TEST_F(ClinicalTest, LaboratoryExamWithItsSpecimenAndRemarks) {
    frmAssessmentClinical* w = Clinical();
    EXPECT_EQ(w->mshflexEntry->Cols(), 18);
    Remarks(QStringLiteral("fasting since\nmidnight, patient's request"));
    Item(w, QStringLiteral("LB"), QStringLiteral("CBC1"));
    EXPECT_EQ(Cell(w, 1, W::colUnitPrice), QStringLiteral("250")); // the clinical class A
    EXPECT_EQ(Cell(w, 1, W::colAmount), QStringLiteral("250"));
    EXPECT_EQ(Cell(w, 1, W::colSpecimen), QStringLiteral("BLD"));
    EXPECT_EQ(Cell(w, 1, W::colRemarks), QStringLiteral("fasting since midnight, patient`s request"));
    EXPECT_EQ(w->mshflexEntry->Col(), W::colQty);
    // One unit of an exam that is no open-quantity procedure.
    prompter().ExpectMessage(QStringLiteral("Quantity should be > 0 and <= 1."));
    Type(w, QStringLiteral("2"));
    prompter().VerifyDone();
}

// An exam run on several specimens waits for the nurse's pick; the close box gives the exam up.
TEST_F(ClinicalTest, SpecimenChosenOrItemGivenUp) {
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
    EXPECT_TRUE(Cell(w, 1, W::colCode).isEmpty());
    EXPECT_EQ(Cell(w, 1, W::colDept), QStringLiteral("LB"));
    EXPECT_EQ(w->mshflexEntry->Col(), W::colCode);
    Remarks(QString(), QStringLiteral("PLS"));
    Type(w, QStringLiteral("ELEC"));
    EXPECT_EQ(Cell(w, 1, W::colSpecimen), QStringLiteral("PLS"));
    EXPECT_TRUE(Cell(w, 1, W::colRemarks).isEmpty());
    prompter().VerifyDone();
}

TEST_F(ClinicalTest, DoctorsFeeIsTyped) {
    frmAssessmentClinical* w = Clinical();
    Item(w, QStringLiteral("MD"), QStringLiteral("103"));
    EXPECT_EQ(Cell(w, 1, W::colUnitPrice), QStringLiteral("0"));
    Type(w, QStringLiteral("1"));
    EXPECT_FALSE(w->entry->CompleteRow(1));
    EXPECT_EQ(w->mshflexEntry->Col(), W::colUnitPrice);
    Type(w, QStringLiteral("500"));
    EXPECT_EQ(Cell(w, 1, W::colAmount), QStringLiteral("500"));
    EXPECT_EQ(w->mshflexEntry->Row(), 2);
    EXPECT_EQ(w->mshflexEntry->Col(), W::colDept);
    prompter().VerifyDone();
}

// The surcharge on every unit, and it stays with the row answered.
TEST_F(ClinicalTest, StatSurchargeOnEveryUnitOfItsRow) {
    Hospital(QStringLiteral("isStat"), 1);
    Hospital(QStringLiteral("CashStatRate"), 20);
    frmAssessmentClinical* w = Clinical();
    Item(w, QStringLiteral("MD"), QStringLiteral("103"));
    prompter().ExpectMessage(QStringLiteral("Is it Stat/Holiday?"), ui::Answer::Yes);
    Type(w, QStringLiteral("2"));
    Type(w, QStringLiteral("100"));
    EXPECT_EQ(Cell(w, 1, W::colAmount), QStringLiteral("240"));
    EXPECT_EQ(Cell(w, 1, W::colUnitPrice), QStringLiteral("100"));
    prompter().VerifyDone();
}

// Opened from the chart's button: a dialog over the chart until the nurse closes it.
TEST_F(ClinicalTest, OpensModallyAndCloses) {
    billing::RegisterWindows();
    prompter().ExpectModal<QDialog>([this](QDialog& d) {
        auto* w = ui::Forms::Find<frmAssessmentClinical>();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->txtId->text(), QStringLiteral("2612004"));
        EXPECT_GT(w->lvwDepartments->topLevelItemCount(), 0);
        prompter().ExpectMessage(QStringLiteral("Are you sure you want to leave Clinical Assessment?"), ui::Answer::Yes);
        w->Command1[2]->click();
        EXPECT_EQ(d.result(), QDialog::Accepted);
    });
    ui::OpenWindow(QStringLiteral("frmAssessmentClinical"),
                   {{QStringLiteral("txtId"), QStringLiteral("2612004")},
                    {QStringLiteral("lblDeptCode"), QStringLiteral("ICU")},
                    {QStringLiteral("lvwDepartments"), Departments()}});
    prompter().VerifyDone();
    EXPECT_EQ(ui::Forms::Find<frmAssessmentClinical>(), nullptr);
    ui::UnregisterWindow(QStringLiteral("frmAssessmentClinical"));
    ui::UnregisterWindow(QStringLiteral("frmAssessmentEntry"));
}

} // namespace
