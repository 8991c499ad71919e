// The discharge window from one patient to the next: the override, the choices and the reasons given for one
// patient are never the next one's.
#include "DischargeFixture.h"
#include "ServerRoad.h"
#include "DischargeGestures.h"
#include "platform/ui/Forms.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QScopeGuard>
#include <QTest>

using discharge::frmDischargeComm;

namespace {

// On each road: the embedded database, and the demo behind a server through the installed driver.
class DischargeNextPatient : public server_road::OnEachRoad<DischargeTest> {
protected:
    void SetUp() override {
        DischargeTest::SetUp();
        // A second patient cleared for discharge.
        Db().Execute(QStringLiteral("UPDATE STATION..tbNurseDischargeNotice SET ClearDate = DATEADD(hour, -1, "
                                    "GETDATE()) WHERE IDNum = '2612008'"));
    }
    void WorkInWindow(const std::function<void(frmDischargeComm&)>& act) {
        prompter().ExpectModal<frmDischargeComm>([act](frmDischargeComm& w) { act(w); });
        ui::OpenWindow(QStringLiteral("frmDischargeComm"));
    }
    static void PickByDoubleClick(frmDischargeComm& w, const QString& idNum) {
        const int row = RowOfPatient(*w.mshFlexDcrList, idNum);
        ASSERT_GT(row, 0) << "not on the discharge list: " << idNum.toStdString();
        gesture::ClickCell(w.mshFlexDcrList, row, 3);
        gesture::DoubleClickCell(w.mshFlexDcrList, row, 3);
        ASSERT_EQ(w.SelectedIdNum(), idNum);
    }
    // The nurse drops the list down by its arrow and clicks the entry.
    static void Choose(QComboBox* box, const QString& entry) {
        // The list takes no click while the press that dropped it could still be part of a double-click: with no
        // such span it takes the click once the list is up, as it does once the nurse's hand has moved.
        const int interval = QApplication::doubleClickInterval();
        QApplication::setDoubleClickInterval(0);
        const auto restore = qScopeGuard([interval] { QApplication::setDoubleClickInterval(interval); });
        gesture::Click(box, QPoint(box->width() - 6, box->height() / 2));
        QAbstractItemView* view = box->view();
        ASSERT_TRUE(view->isVisible());
        const int row = box->findText(entry);
        ASSERT_GE(row, 0) << entry.toStdString();
        const QModelIndex index = view->model()->index(row, box->modelColumn());
        view->scrollTo(index);
        QCoreApplication::processEvents();
        gesture::Click(view->viewport(), view->visualRect(index).center());
        ASSERT_EQ(box->currentText(), entry);
    }
};

// F2 before any patient is picked overrides nothing: no validation is asked and no attempt logged, and the next
// patient picked is held to the insurer's 24-hour rule.
TEST_P(DischargeNextPatient, F2BeforeAPatientIsPickedLiftsNoRuleForTheNext) {
    Setting(QStringLiteral("STATION..tbNursing_Settings"), QStringLiteral("PHICOneDay"), 1);
    Db().Execute("UPDATE PATIENT_DATA..tbPatient SET AdmDate = DATEADD(hour, -2, GETDATE()) WHERE IDNum = '2612005'");
    WorkInWindow([this](frmDischargeComm& w) {
        gesture::Click(w.mshFlexDcrList);
        gesture::Press(Qt::Key_F2);
        EXPECT_FALSE(w.OneDayStayOverride());
        ASSERT_NO_FATAL_FAILURE(PickByDoubleClick(w, QStringLiteral("2612005")));
        EXPECT_FALSE(w.OneDayStayOverride());
        gesture::Click(w.txtFinalDiagnosis);
        gesture::Type(QStringLiteral("Syncope"));
        discharge_gesture::ClickMark(w.optResults[0]);
        discharge_gesture::ClickMark(w.optDisposition[0]);
        prompter().ExpectMessage(QStringLiteral(
            "PhilHealth requires a 24 hour hospital stay: you may not proceed until the time has expired."));
        gesture::Click(w.lblExit[1]);
        // Its X asks before the typed diagnosis goes, as its close box does.
        prompter().ExpectMessage(QString::fromLatin1(ui::kLoseEntriesQuestion), ui::Answer::Yes);
        gesture::Click(w.imgLegend);
    });
    prompter().VerifyDone();
    EXPECT_EQ(PatientText("DcrDate"), QString());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE Remarks LIKE 'ALLOW DISCHARGE PHIC%'"), 0);
}

// In the list layout the reason for transfer typed for one patient is not the next one's: picked, the next patient
// starts with empty choices and reasons, and what is saved for him is his own.
TEST_P(DischargeNextPatient, TheListLayoutSavesNoReasonOfTheLastPatientForTheNext) {
    Setting(QStringLiteral("STATION..tbNursing_Settings"), QStringLiteral("isAllowShowNewResult"), 1);
    WorkInWindow([this](frmDischargeComm& w) {
        ASSERT_NO_FATAL_FAILURE(PickByDoubleClick(w, QStringLiteral("2612005")));
        ASSERT_NO_FATAL_FAILURE(Choose(w.cboDisposition, QStringLiteral("TRANSFERRED")));
        ASSERT_TRUE(w.frReason->isVisible());
        gesture::Click(w.txtReason);
        gesture::Type(QStringLiteral("For cardiac surgery"));
        gesture::Click(w.txtTransferTo);
        gesture::Type(QStringLiteral("lung"));
        gesture::Enter();
        ASSERT_EQ(w.txtTransferTo->text(), QStringLiteral("LUNG CENTER OF THE PHILIPPINES"));

        // The nurse turns to the other patient without saving.
        ASSERT_NO_FATAL_FAILURE(PickByDoubleClick(w, QStringLiteral("2612008")));
        EXPECT_EQ(w.txtReason->toPlainText(), QString());
        EXPECT_EQ(w.txtTransferTo->text(), QString());
        EXPECT_EQ(w.cboDisposition->currentText(), QString());
        EXPECT_EQ(w.cboResult->currentText(), QString());
        EXPECT_FALSE(w.frReason->isVisible());

        // She types his result and disposition into the boxes and discharges him.
        gesture::Click(w.txtFinalDiagnosis);
        gesture::Type(QStringLiteral("Community-acquired pneumonia"));
        gesture::Click(w.cboResult);
        gesture::Type(QStringLiteral("IMPROVED"));
        gesture::Click(w.cboDisposition);
        gesture::Type(QStringLiteral("TRANSFERRED"));
        gesture::Tab();
        ExpectDischargeQuestions();
        prompter().ExpectMessage(QStringLiteral("Patient successfully discharged."));
        gesture::Click(w.lblExit[1]);
        gesture::Click(w.imgLegend);
    });
    prompter().VerifyDone();
    EXPECT_EQ(PatientText("ReasonReferredTo", QStringLiteral("2612008")), QString());
    EXPECT_EQ(PatientText("HospID", QStringLiteral("2612008")), QString());
    EXPECT_FALSE(PatientText("DcrDate", QStringLiteral("2612008")).isEmpty());
    EXPECT_EQ(PatientText("DcrDate"), QString());
}

INSTANTIATE_TEST_SUITE_P(Roads, DischargeNextPatient, ::testing::ValuesIn(server_road::kRoads), server_road::RoadName);

} // namespace
