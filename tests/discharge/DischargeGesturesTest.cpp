// The discharge window as the nurse works it: opened from the main window's button, the patient double-clicked,
// the tab filled by keys with Enter between the boxes, the discharge clicked, the window closed.
#include "DischargeGestures.h"
#include "DischargeFixture.h"
#include "ServerRoad.h"
#include "LostAnswerLink.h"
#include "platform/ui/Forms.h"

#include <QApplication>

using discharge::frmDischargeComm;

namespace {

bool Inside(const QWidget* widget, const QWidget* container) {
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (w == container) return true;
    return false;
}

} // namespace

class DischargeGesturesFixture : public DischargeTest {
protected:
    // Opens the window as the main window's button does and runs `act` on it while it is shown.
    void WorkInWindow(const std::function<void(frmDischargeComm&)>& act) {
        prompter().ExpectModal<frmDischargeComm>([act](frmDischargeComm& w) { act(w); });
        ui::OpenWindow(QStringLiteral("frmDischargeComm"));
    }

    static void PickByDoubleClick(frmDischargeComm& w, const QString& idNum) {
        const int row = RowOfPatient(*w.mshFlexDcrList, idNum);
        ASSERT_GT(row, 0) << "not on the discharge list: " << idNum.toStdString();
        gesture::DoubleClickCell(w.mshFlexDcrList, row, 3);
    }
};

// On each road: the embedded database, and the demo behind a server through the installed driver.
class DischargeGestures : public server_road::OnEachRoad<DischargeGesturesFixture> {};

// Enter in a read-only box, the date picker, the result list and the hospital box never presses a button: the
// window stays with what was typed, Enter in the hospital box looks the hospital up, and the discharge goes through.
TEST_P(DischargeGestures, EnterBetweenTheBoxesKeepsTheWindowAndTheEntries) {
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

// Enter on the patient list picks the cleared patient as a double-click does; Enter in the result and disposition
// lists of the list layout presses nothing.
TEST_P(DischargeGestures, EnterOnTheListPicksThePatientAndInTheDropDownListsPressesNothing) {
    Setting(QStringLiteral("STATION..tbNursing_Settings"), QStringLiteral("isAllowShowNewResult"), 1);
    WorkInWindow([this](frmDischargeComm& w) {
        const int row = RowOfPatient(*w.mshFlexDcrList, QStringLiteral("2612005"));
        ASSERT_GT(row, 0);
        gesture::ClickCell(w.mshFlexDcrList, row, 3);
        gesture::Enter();
        EXPECT_TRUE(w.isVisible()) << "Enter on the patient list closed the window";
        ASSERT_EQ(w.tabDcr->currentIndex(), 1) << "Enter on the row picks the patient";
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

// The discharge saved on a link that loses the COMMIT's answer after the server kept it, the server then away: she is
// told the station cannot tell, and the window stays on the patient. With the server back, Discharge pressed again, or
// the close box, first finds the discharge kept: the window goes back to the list as after a plain save, nothing is
// asked or sent again, and the patient is discharged once.
class DischargeKept : public lost_answer::Over<DischargeGesturesFixture>, public testing::WithParamInterface<bool> {};

TEST_P(DischargeKept, TheDischargeFoundKeptGoesBackToTheList) {
    const bool dischargeAgain = GetParam();
    WorkInWindow([this, dischargeAgain](frmDischargeComm& w) {
        ASSERT_NO_FATAL_FAILURE(PickByDoubleClick(w, QStringLiteral("2612005")));
        gesture::Click(w.txtFinalDiagnosis);
        gesture::Type(QStringLiteral("Cerebral infarction"));
        discharge_gesture::ClickMark(w.optResults[1]);
        discharge_gesture::ClickMark(w.optDisposition[0]);
        link_->nextCommit = lost_answer::Loss::KeptThenLost;
        link_->away = true;
        ExpectDischargeQuestions();
        prompter().ExpectMessageContaining(
            QStringLiteral("The link to the hospital database was lost just as this save was being completed"));
        gesture::Click(w.lblExit[1]);
        prompter().VerifyDone();
        ASSERT_EQ(w.tabDcr->currentIndex(), 1) << "the window stays on the patient while the station cannot tell";
        ASSERT_NO_FATAL_FAILURE(ServerBack());
        const int commits = link_->commits;
        const size_t said = prompter().Messages().size();
        // She is told that her save was kept, and asked nothing.
        prompter().ExpectMessageContainingAnyTime(QStringLiteral("Your save was kept"));
        if (dischargeAgain) {
            gesture::Click(w.lblExit[1]);
            EXPECT_EQ(w.tabDcr->currentIndex(), 0) << "the window stays on the discharged patient";
            EXPECT_EQ(RowOfPatient(*w.mshFlexDcrList, QStringLiteral("2612005")), -1) << "the list was not read again";
            gesture::Click(w.imgLegend);
        } else {
            gesture::CloseBox(&w);
        }
        prompter().VerifyDone();
        EXPECT_EQ(prompter().Messages().size(), said + 1) << "something was asked of the kept discharge";
        EXPECT_EQ(link_->commits, commits) << "something was sent again";
    });
    prompter().VerifyDone();
    EXPECT_FALSE(PatientText("DcrDate").isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Roads, DischargeKept, testing::Values(true, false),
                         [](const auto& info) { return std::string(info.param ? "DischargeAgain" : "TheCloseBox"); });

// Tab order on the discharge tab runs from the diagnosis through the choices to the buttons; Enter in the one-line
// boxes moves on as Tab does, and a multi-line box keeps Enter as a new line.
TEST_P(DischargeGestures, EnterInTheDiagnosisStartsANewLine) {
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
        // Its X asks before the typed diagnosis goes, as its close box does.
        prompter().ExpectMessage(QString::fromLatin1(ui::kLoseEntriesQuestion), ui::Answer::Yes);
        gesture::Click(w.imgLegend);
    });
    prompter().VerifyDone();
}
// The window's own Close, Escape and the close box ask first when something was typed (Enter takes No and keeps the
// window and the entries). Nothing is written.
TEST_P(DischargeGestures, CloseLeavesAtOnceAndEscapeAsksFirst) {
    const QString question = QStringLiteral("Close and lose what you typed?");
    enum class Way { Close, Escape, CloseBox };
    for (const Way way : {Way::Close, Way::Escape, Way::CloseBox}) {
        SCOPED_TRACE(static_cast<int>(way));
        const size_t before = prompter().Messages().size();
        WorkInWindow([this, way, question](frmDischargeComm& w) {
            ASSERT_NO_FATAL_FAILURE(PickByDoubleClick(w, QStringLiteral("2612005")));
            gesture::Click(w.txtFinalDiagnosis);
            gesture::Type(QStringLiteral("Pneumonia"));
            discharge_gesture::ClickMark(w.optResults[0]);
            switch (way) {
            case Way::Close:
                prompter().ExpectMessagePressing(question, ScriptedPrompter::Press::Enter);
                gesture::Click(w.lblExit[0]);
                EXPECT_TRUE(w.isVisible());
                prompter().ExpectMessage(question, ui::Answer::Yes);
                gesture::Click(w.lblExit[0]);
                break;
            case Way::Escape:
                gesture::Click(w.txtFinalDiagnosis);
                prompter().ExpectMessagePressing(question, ScriptedPrompter::Press::Enter);
                gesture::Escape();
                EXPECT_TRUE(w.isVisible());
                EXPECT_TRUE(w.txtFinalDiagnosis->toPlainText().contains(QStringLiteral("Pneumonia")));
                prompter().ExpectMessage(question, ui::Answer::Yes);
                gesture::Escape();
                break;
            case Way::CloseBox:
                prompter().ExpectMessage(question, ui::Answer::Yes);
                EXPECT_TRUE(gesture::CloseBox(&w));
                break;
            }
            EXPECT_FALSE(w.isVisible());
        });
        prompter().VerifyDone();
        EXPECT_EQ(prompter().Messages().size() - before, way == Way::CloseBox ? 1u : 2u);
        EXPECT_EQ(PatientText("ResultID"), QString());
        EXPECT_EQ(PatientText("DcrDate"), QString());
    }
}

// The one-day-stay override: F2, the validation, then the insurer's warning with No preselected; Enter takes No,
// so nothing is discharged and the refusal is logged only as the allowed attempt.
TEST_P(DischargeGestures, OverrideWarningTakesNoOnEnterAndEscape) {
    Setting(QStringLiteral("STATION..tbNursing_Settings"), QStringLiteral("PHICOneDay"), 1);
    const QString warning =
        QStringLiteral("Using this feature will allow you to discharge PhilHealth or non-PhilHealth patients. \r\n"
                       "PhilHealth requires that patients be confined for at least 24 hours in order to avail "
                       "PhilHealth benefits.\r\n\r\nPlease verify first from the patient if he/she has PhilHealth "
                       "benefits before discharging.\r\n\r\nTo proceed, click Yes. You will have to provide again "
                       "your login information for verification.");
    for (const auto press : {ScriptedPrompter::Press::Enter, ScriptedPrompter::Press::Escape}) {
        WorkInWindow([&](frmDischargeComm& w) {
            ASSERT_NO_FATAL_FAILURE(PickByDoubleClick(w, QStringLiteral("2612005")));
            gesture::Click(w.txtFinalDiagnosis);
            gesture::Type(QStringLiteral("Pneumonia"));
            AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
            prompter().ExpectMessagePressing(warning, press);
            gesture::Press(Qt::Key_F2);
            EXPECT_FALSE(w.OneDayStayOverride());
            EXPECT_TRUE(w.isVisible());
            EXPECT_EQ(w.txtFinalDiagnosis->toPlainText(), QStringLiteral("Pneumonia"));
            gesture::Click(w.imgLegend);
        });
        prompter().VerifyDone();
        ASSERT_FALSE(prompter().Messages().empty());
        EXPECT_EQ(prompter().Messages().back().preselected, ui::Answer::No);
        EXPECT_EQ(PatientText("DcrDate"), QString());
    }
    EXPECT_EQ(Count("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE IDNum = '2612005' AND Remarks = "
                    "'ALLOW DISCHARGE PHIC PATIENT LESS THAN ONE DAY STAY: ALLOWED'"),
              2);
}

INSTANTIATE_TEST_SUITE_P(Roads, DischargeGestures, ::testing::ValuesIn(server_road::kRoads), server_road::RoadName);
