// The discharge order sent as the nurse sends it: the chart's Discharge Order button, the order filled by keys,
// Send, the question and the validation answered, the window closed by the send.
#include "BillingGestures.h"
#include "DischargeOrderFixture.h"
#include "ServerRoad.h"
#include "core/modGlobals.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

using Press = ScriptedPrompter::Press;

namespace {

const QString kSent = QStringLiteral("Final discharge order was successfully sent to the Billing department.");

// On each road: the embedded database, and the demo behind a server through the installed driver.
class DischargeOrderGestures : public server_road::OnEachRoad<DischargeOrderTest> {
protected:
    void SetUp() override {
        DischargeOrderTest::SetUp();
        Hospital(QStringLiteral("isClearFinalDiag"), 1);
        Hospital(QStringLiteral("RequireNurseMedicalFee"), 1);
        Hospital(QStringLiteral("RequireCaseRateTag"), 1);
        Hospital(QStringLiteral("EnableSaveButtonDischargeOrder"), 1);
        Db().Execute(QStringLiteral("DELETE FROM STATION..tbNurseCommunicationFile WHERE IDNum = '2612001'"));
    }
    QString Status() {
        return Text(QStringLiteral("SELECT ISNULL(MAX(RecordStatus), '') FROM STATION..tbNurseDischargeNotice "
                                   "WHERE IDNum = '2612001'"));
    }
    // The case-rate order of the first patient, a stroke added below the first diagnosis, shown.
    frmHBPSCaseRate* ShowWithStroke() {
        Db().Execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatientDiagnosis (IDNum, DiagnosisID, OrderNumber, "
                                    "PrimaryDiagnosis) VALUES ('2612001', 'I63.9', '2', 'N')"));
        Open(QStringLiteral("2612001"));
        frmHBPSCaseRate* w = LoadCaseRate(QStringLiteral("2612001"));
        if (w) gesture::Show(w);
        return w;
    }
};

} // namespace

// The case-rate order: the first case rate doctor's fee typed into his grid, remarks typed; Enter on the send
// question is No and sends nothing; Yes and the validation send it and close the window.
TEST_P(DischargeOrderGestures, CaseRateOrderFilledByKeysAndSent) {
    frmFinal* chart = Open(QStringLiteral("2612001"));
    ASSERT_NE(chart, nullptr);
    gesture::Show(chart);
    ASSERT_TRUE(chart->cmdNextPatient[6]->isEnabled());
    bool shown = false;
    prompter().ExpectModal<frmHBPSCaseRate>([&](frmHBPSCaseRate& w) {
        shown = true;
        // The first doctor's amount made current as the nurse's click makes it.
        w.flxCaseRate1Dr->SetRow(1);
        w.flxCaseRate1Dr->SetCol(2);
        w.flxCaseRate1Dr_Click();
        ASSERT_FALSE(w.txtCase1Dr->isHidden());
        gesture::Click(w.txtCase1Dr);
        gesture::Type(QStringLiteral("3000"));
        gesture::Enter();
        EXPECT_EQ(w.flxCaseRate1Dr->TextMatrix(1, 2), QStringLiteral("3,000"));
        gesture::Click(w.txtRemarks);
        gesture::Type(QStringLiteral("HOME TODAY"));
        prompter().ExpectMessagePressing(kSendFinal, Press::Enter);
        gesture::Click(w.Command1[1]);
        EXPECT_EQ(prompter().Messages().back().preselected, ui::Answer::No);
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(Status().isEmpty());
        prompter().ExpectMessage(kSendFinal, ui::Answer::Yes);
        AnswerUserValidation(prompter(), QStringLiteral("N1002"), QStringLiteral("nurse2"));
        // Told once the order is with billing; the send's transaction has ended by then.
        prompter().ExpectMessagePressing(kSent, Press::Enter);
        gesture::Click(w.Command1[1]);
    });
    gesture::Click(chart->cmdNextPatient[6]);
    prompter().VerifyDone();
    ASSERT_TRUE(shown);
    EXPECT_EQ(Status(), QStringLiteral("F"));
    EXPECT_EQ(Text(QStringLiteral("SELECT Remarks FROM STATION..tbNurseDischargeNotice WHERE IDNum = '2612001'")),
              QStringLiteral("HOME TODAY"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseProfFees WHERE IDNum = '2612001' AND "
                                   "CaseType = '1' AND PF = 3000")),
              1);
    EXPECT_EQ(ui::Forms::Find<frmHBPSCaseRate>(), nullptr);
}

// The plain order: the diagnosis, the fees and the remarks typed into their boxes, sent and closed.
TEST_P(DischargeOrderGestures, PlainOrderTypedAndSent) {
    PlainSite();
    frmFinal* chart = Open(QStringLiteral("2612001"));
    ASSERT_NE(chart, nullptr);
    gesture::Show(chart);
    ASSERT_TRUE(chart->cmdNextPatient[6]->isEnabled());
    bool shown = false;
    prompter().ExpectModal<frmHBPS>([&](frmHBPS& w) {
        shown = true;
        gesture::Click(w.txtMedDiagnosis);
        w.txtMedDiagnosis->selectAll();
        gesture::Type(QStringLiteral("acute mi"));
        gesture::Click(w.txtMedicalFees);
        w.txtMedicalFees->selectAll();
        gesture::Type(QStringLiteral("DR. CASTILLO 25,000"));
        gesture::Click(w.txtRemarks);
        gesture::Type(QStringLiteral("home today"));
        AnswerUserValidation(prompter(), QStringLiteral("N1002"), QStringLiteral("nurse2"));
        gesture::Click(w.Command1[1]);
    });
    gesture::Click(chart->cmdNextPatient[6]);
    prompter().VerifyDone();
    ASSERT_TRUE(shown);
    const db::Recordset rs = Db().Open(QStringLiteral("SELECT RecordStatus, FinalDiagnosis, MedicalFees, Remarks, "
                                                      "UserID FROM STATION..tbNurseDischargeNotice WHERE IDNum = "
                                                      "'2612001'"));
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Fields(QStringLiteral("RecordStatus")).Text(), QStringLiteral("F"));
    EXPECT_EQ(rs.Fields(QStringLiteral("FinalDiagnosis")).Text(), QStringLiteral("ACUTE MI"));
    EXPECT_EQ(rs.Fields(QStringLiteral("MedicalFees")).Text(), QStringLiteral("DR. CASTILLO 25,000"));
    EXPECT_EQ(rs.Fields(QStringLiteral("Remarks")).Text(), QStringLiteral("HOME TODAY"));
    EXPECT_EQ(rs.Fields(QStringLiteral("UserID")).Text(), QStringLiteral("N1002"));
    EXPECT_EQ(ui::Forms::Find<frmHBPS>(), nullptr);
}

namespace {

// The item clicked on the popup menu that `open` opens.
void ChooseOnMenu(QAction* item, const std::function<void()>& open) {
    bool chosen = false;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        chosen = true;
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    });
    open();
    EXPECT_TRUE(chosen);
}

// The right button on a diagnosis row, and the item clicked on the popup menu it opens.
void ChooseOnRow(frmHBPSCaseRate& w, int row, QAction* item) {
    ChooseOnMenu(item, [&w, row] {
        QWidget* viewport = w.mshflxICD->viewport();
        const QRect cell = w.mshflxICD->visualRect(w.mshflxICD->model()->index(row, 3));
        QContextMenuEvent click(QContextMenuEvent::Mouse, cell.center(), viewport->mapToGlobal(cell.center()));
        QApplication::sendEvent(viewport, &click);
    });
}

INSTANTIATE_TEST_SUITE_P(Roads, DischargeOrderGestures, ::testing::ValuesIn(server_road::kRoads), server_road::RoadName);

} // namespace

// A case-rate doctor's fee belongs to the diagnosis claimed when it was typed: tagging the same row again keeps it,
// moving the tag to another row clears it, and a second case rate that moves loses its doctors' fees too.
TEST_P(DischargeOrderGestures, MovingACaseRateTagClearsItsDoctorsFees) {
    frmHBPSCaseRate* w = ShowWithStroke();
    ASSERT_NE(w, nullptr);
    const auto typeFee = [](ui::FlexGrid* grid, QLineEdit* box, const QString& fee) {
        gesture::ClickCell(grid, 1, 2);
        ASSERT_FALSE(box->isHidden());
        gesture::Click(box);
        gesture::Type(fee);
        gesture::Enter();
    };
    typeFee(w->flxCaseRate1Dr, w->txtCase1Dr, QStringLiteral("3000"));
    ASSERT_EQ(w->flxCaseRate1Dr->TextMatrix(1, 2), QStringLiteral("3,000"));
    ASSERT_EQ(w->RowTag(1), frmHBPSCaseRate::FirstCaseRateColor);
    // The infarction tagged first again: its doctor's fee stays.
    ChooseOnRow(*w, 1, w->mnuCase1);
    EXPECT_EQ(w->flxCaseRate1Dr->TextMatrix(1, 2), QStringLiteral("3,000"));
    // The stroke tagged first instead: the fee typed for the infarction goes.
    ChooseOnRow(*w, 2, w->mnuCase1);
    EXPECT_EQ(w->RowTag(2), frmHBPSCaseRate::FirstCaseRateColor);
    EXPECT_TRUE(w->flxCaseRate1Dr->TextMatrix(1, 2).isEmpty());
    EXPECT_EQ(w->lblCase1->text(), QStringLiteral("Case Rate1 Doctor:"));
    EXPECT_EQ(w->FirstCaseRatePF(), 0) << "the stroke's package pays no professional fee";

    // The infarction as second case rate while the stroke's doctor's fee is typed; then the infarction tagged
    // first: it leaves the second case rate, and the fee typed for the stroke goes.
    ChooseOnRow(*w, 1, w->mnuCase2);
    ASSERT_EQ(w->RowTag(1), frmHBPSCaseRate::SecondCaseRateColor);
    ASSERT_TRUE(w->flxCaseRate2Dr->isEnabled());
    typeFee(w->flxCaseRate1Dr, w->txtCase1Dr, QStringLiteral("2000"));
    ASSERT_EQ(w->flxCaseRate1Dr->TextMatrix(1, 2), QStringLiteral("2,000"));
    ChooseOnRow(*w, 1, w->mnuCase1);
    EXPECT_EQ(w->RowTag(1), frmHBPSCaseRate::FirstCaseRateColor);
    EXPECT_FALSE(w->flxCaseRate2Dr->isEnabled());
    EXPECT_TRUE(w->flxCaseRate1Dr->TextMatrix(1, 2).isEmpty());
    EXPECT_TRUE(w->flxCaseRate2Dr->TextMatrix(1, 2).isEmpty());
    prompter().VerifyDone();
    ui::Forms::Unload(w);
}

// The case-rate menu opens on the current diagnosis row by the keyboard's menu key, or by Shift+F10, as the right
// button opens it on the row clicked.
TEST_P(DischargeOrderGestures, TheCaseRateMenuOpensByTheMenuKeyOnTheCurrentRow) {
    frmHBPSCaseRate* w = ShowWithStroke();
    ASSERT_NE(w, nullptr);
    // The nurse comes to the list below its rows, then to the stroke's row by the arrows, and opens the menu there.
    QWidget* rows = w->mshflxICD->viewport();
    const auto toStroke = [w, rows] {
        gesture::Click(rows, QPoint(rows->width() / 2, rows->height() - 4));
        ASSERT_EQ(gesture::Focused(), w->mshflxICD);
        gesture::Press(Qt::Key_Home, Qt::ControlModifier);
        gesture::Press(Qt::Key_Down);
        ASSERT_EQ(w->mshflxICD->Row(), 2);
    };
    toStroke();
    ChooseOnMenu(w->mnuCase1, [] { gesture::Press(Qt::Key_Menu); });
    EXPECT_EQ(w->RowTag(2), frmHBPSCaseRate::FirstCaseRateColor);
    toStroke();
    ChooseOnMenu(w->mnuUntag, [] { gesture::Press(Qt::Key_F10, Qt::ShiftModifier); });
    EXPECT_NE(w->RowTag(2), frmHBPSCaseRate::FirstCaseRateColor);
}

// Opened by the keyboard, the menu stands at the row it acts on, wherever the mouse pointer happens to rest.
TEST_P(DischargeOrderGestures, TheKeyboardsCaseRateMenuStandsAtItsRow) {
    frmHBPSCaseRate* w = ShowWithStroke();
    ASSERT_NE(w, nullptr);
    QWidget* rows = w->mshflxICD->viewport();
    gesture::Click(rows, QPoint(rows->width() / 2, rows->height() - 4));
    ASSERT_EQ(gesture::Focused(), w->mshflxICD);
    gesture::Press(Qt::Key_Home, Qt::ControlModifier);
    gesture::Press(Qt::Key_Down);
    ASSERT_EQ(w->mshflxICD->Row(), 2);
    const QRect cell = w->mshflxICD->visualRect(w->mshflxICD->model()->index(2, 3));
    const QRect onScreen(rows->mapToGlobal(QPoint(0, cell.top())), QSize(rows->width(), cell.height()));
    QPoint shownAt(-1, -1);
    QTimer::singleShot(0, [&shownAt] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            shownAt = menu->pos();
            menu->close();
        }
    });
    gesture::Press(Qt::Key_Menu);
    EXPECT_TRUE(onScreen.contains(shownAt)) << shownAt.x() << "," << shownAt.y();
}

// An order billing has forwarded ("Y") opens with the buttons its state gives it, and a second later says so and
// closes: until it has closed, Send and Revoke of the plain order, Save and Send of the case-rate order, stay so.
TEST_P(DischargeOrderGestures, AForwardedPlainOrderKeepsSendAndRevokeUntilItCloses) {
    PlainSite();
    Notice(QStringLiteral("2612001"), QStringLiteral("Y"));
    frmFinal* chart = Open(QStringLiteral("2612001"));
    ASSERT_NE(chart, nullptr);
    gesture::Show(chart);
    bool shown = false;
    prompter().ExpectModal<frmHBPS>([&](frmHBPS& w) {
        shown = true;
        EXPECT_TRUE(w.Command1[1]->isEnabled());
        EXPECT_TRUE(w.cmdRevoke->isEnabled());
        prompter()
            .ExpectMessage(QStringLiteral("The patient`s processing sheet has been forwarded to Billing."))
            .WhileShown([&] {
                EXPECT_TRUE(w.Command1[1]->isEnabled());
                EXPECT_TRUE(w.cmdRevoke->isEnabled());
            });
        // It closes by itself, however long the machine takes to get there.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !w.isVisible(); }, 30000));
    });
    gesture::Click(chart->cmdNextPatient[6]);
    prompter().VerifyDone();
    ASSERT_TRUE(shown);
    EXPECT_EQ(ui::Forms::Find<frmHBPS>(), nullptr);
}

TEST_P(DischargeOrderGestures, AForwardedCaseRateOrderKeepsSaveAndSendUntilItCloses) {
    Notice(QStringLiteral("2612001"), QStringLiteral("Y"));
    frmFinal* chart = Open(QStringLiteral("2612001"));
    ASSERT_NE(chart, nullptr);
    gesture::Show(chart);
    bool shown = false;
    const auto asStated = [](frmHBPSCaseRate& w) {
        EXPECT_TRUE(w.Command1[0]->isEnabled());
        EXPECT_TRUE(w.Command1[1]->isEnabled());
        EXPECT_FALSE(w.cmdRevoke->isEnabled());
    };
    prompter().ExpectModal<frmHBPSCaseRate>([&](frmHBPSCaseRate& w) {
        shown = true;
        asStated(w);
        prompter()
            .ExpectMessage(QStringLiteral("The patient`s processing sheet has been forwarded to Billing."))
            .WhileShown([&] { asStated(w); });
        EXPECT_TRUE(QTest::qWaitFor([&] { return !w.isVisible(); }, 30000));
    });
    gesture::Click(chart->cmdNextPatient[6]);
    prompter().VerifyDone();
    ASSERT_TRUE(shown);
    EXPECT_EQ(ui::Forms::Find<frmHBPSCaseRate>(), nullptr);
}
