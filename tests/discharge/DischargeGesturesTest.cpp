// The discharge window as the nurse works it: opened from the main window's button, the patient double-clicked,
// the tab filled by keys with Enter between the boxes, the discharge clicked, the window closed.
#include "DischargeFixture.h"
#include "DischargeGestures.h"
#include "platform/ui/Forms.h"

#include <QApplication>

using discharge::frmDischargeComm;

namespace {

int RowOf(ui::FlexGrid& g, const QString& idNum) {
    for (int r = 1; r < g.Rows(); ++r)
        if (g.TextMatrix(r, 1) == idNum) return r;
    return -1;
}

bool Inside(const QWidget* widget, const QWidget* container) {
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (w == container) return true;
    return false;
}

} // namespace

class DischargeGestures : public DischargeTest {
protected:
    // Opens the window as the main window's button does and runs `act` on it while it is shown.
    void WorkInWindow(const std::function<void(frmDischargeComm&)>& act) {
        prompter().ExpectModal<frmDischargeComm>([act](frmDischargeComm& w) { act(w); });
        ui::OpenWindow(QStringLiteral("frmDischargeComm"));
    }

    static void PickByDoubleClick(frmDischargeComm& w, const QString& idNum) {
        const int row = RowOf(*w.mshFlexDcrList, idNum);
        ASSERT_GT(row, 0) << "not on the discharge list: " << idNum.toStdString();
        discharge_gesture::DoubleClickCell(w.mshFlexDcrList, row, 3);
    }
};

// Enter in a read-only box, the date picker, the result list and the hospital box never presses a button: the
// window stays with what was typed, Enter in the hospital box looks the hospital up, and the discharge goes through.
TEST_F(DischargeGestures, EnterBetweenTheBoxesKeepsTheWindowAndTheEntries) {
    WorkInWindow([this](frmDischargeComm& w) {
        ASSERT_NO_FATAL_FAILURE(PickByDoubleClick(w, QStringLiteral("2612005")));
        ASSERT_EQ(w.tabDcr->currentIndex(), 1);

        gesture::Click(w.txtFinalDiagnosis);
        gesture::Type(QStringLiteral("Cerebral infarction"));
        gesture::Click(w.txtADMDate);
        gesture::Enter();
        EXPECT_TRUE(w.isVisible()) << "Enter in the admission date closed the window";
        EXPECT_NE(gesture::Focused(), w.txtADMDate) << "Enter moves on from a read-only box";
        gesture::Click(w.dtpDCR);
        gesture::Enter();
        EXPECT_TRUE(w.isVisible()) << "Enter in the discharge date closed the window";

        discharge_gesture::ClickMark(w.optResults[1]);
        discharge_gesture::ClickMark(w.optDisposition[1]);
        ASSERT_TRUE(w.frReason->isVisible());
        gesture::Click(w.txtReason);
        gesture::Type(QStringLiteral("For cardiac surgery"));
        gesture::Click(w.txtTransferTo);
        gesture::Type(QStringLiteral("lung"));
        gesture::Enter();
        EXPECT_TRUE(w.isVisible()) << "Enter in the hospital box closed the window";
        EXPECT_EQ(w.txtTransferTo->text(), QStringLiteral("LUNG CENTER OF THE PHILIPPINES"));

        EXPECT_EQ(w.txtFinalDiagnosis->toPlainText(), QStringLiteral("Cerebral infarction"));
        EXPECT_EQ(w.txtReason->toPlainText(), QStringLiteral("For cardiac surgery"));
        EXPECT_TRUE(w.optResults[1]->isChecked());
        EXPECT_TRUE(w.optDisposition[1]->isChecked());
        EXPECT_EQ(prompter().Messages().size(), 0u);

        ExpectDischargeQuestions();
        prompter().ExpectMessage(QStringLiteral("Patient successfully discharged."));
        gesture::Click(w.lblExit[1]);
        EXPECT_EQ(w.tabDcr->currentIndex(), 0);
        gesture::Click(w.imgLegend);
    });
    prompter().VerifyDone();
    EXPECT_EQ(PatientText("DispositionID"), QStringLiteral("2"));
    EXPECT_EQ(PatientText("HospID"), QStringLiteral("H003"));
    EXPECT_EQ(PatientText("ReasonReferredTo"), QStringLiteral("For cardiac surgery"));
    EXPECT_FALSE(PatientText("DcrDate").isEmpty());
}

// Enter on the patient list and in the result and disposition lists of the list layout: nothing is pressed.
TEST_F(DischargeGestures, EnterOnTheListAndInTheDropDownListsPressesNothing) {
    Setting(QStringLiteral("STATION..tbNursing_Settings"), QStringLiteral("isAllowShowNewResult"), 1);
    WorkInWindow([this](frmDischargeComm& w) {
        const int row = RowOf(*w.mshFlexDcrList, QStringLiteral("2612005"));
        ASSERT_GT(row, 0);
        gesture::ClickCell(w.mshFlexDcrList, row, 3);
        gesture::Enter();
        EXPECT_TRUE(w.isVisible()) << "Enter on the patient list closed the window";
        discharge_gesture::DoubleClickCell(w.mshFlexDcrList, row, 3);
        ASSERT_EQ(w.tabDcr->currentIndex(), 1);
        ASSERT_TRUE(w.cboResult->isVisible());
        gesture::Click(w.cboResult);
        if (QApplication::activePopupWidget()) gesture::Escape(); // the list dropped down: closed, window kept
        EXPECT_TRUE(w.isVisible());
        gesture::Enter();
        EXPECT_TRUE(w.isVisible()) << "Enter in the result list closed the window";
        EXPECT_EQ(w.SelectedIdNum(), QStringLiteral("2612005"));
        gesture::Click(w.imgLegend);
    });
    prompter().VerifyDone();
    EXPECT_EQ(PatientText("DcrDate"), QString());
}

// Tab order on the discharge tab runs from the diagnosis through the choices to the buttons; Enter in the one-line
// boxes moves on as Tab does, and a multi-line box keeps Enter as a new line.
TEST_F(DischargeGestures, EnterInTheDiagnosisStartsANewLine) {
    WorkInWindow([this](frmDischargeComm& w) {
        ASSERT_NO_FATAL_FAILURE(PickByDoubleClick(w, QStringLiteral("2612005")));
        gesture::Click(w.txtFinalDiagnosis);
        w.txtFinalDiagnosis->clear();
        gesture::Type(QStringLiteral("Stroke"));
        gesture::Enter();
        gesture::Type(QStringLiteral("Hypertension"));
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.txtFinalDiagnosis->toPlainText(), QStringLiteral("Stroke\nHypertension"));
        EXPECT_TRUE(Inside(gesture::Focused(), w.txtFinalDiagnosis));
        gesture::Click(w.imgLegend);
    });
    prompter().VerifyDone();
}
