// Keys as the keyboard sends them to the shown order window: Enter belongs to the box being typed in.
#include "DischargeOrderFixture.h"
#include "Gestures.h"
#include "platform/ui/Forms.h"

#include <QApplication>
#include <QTest>

namespace {

class DischargeOrderKeyboard : public DischargeOrderTest {};

TEST_F(DischargeOrderKeyboard, EnterInTheCodeBoxEntersTheCodeAndPressesNoButton) {
    Open(QStringLiteral("2612002"));
    frmHBPSCaseRate* w = LoadCaseRate(QStringLiteral("2612002"));
    w->show();
    QApplication::setActiveWindow(w);
    const QRect cell = w->mshflxICD->visualRect(w->mshflxICD->model()->index(4, 1));
    QTest::mouseClick(w->mshflxICD->viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_EQ(QApplication::focusWidget(), w->txtDiagEntry);
    QTest::keyClicks(w->txtDiagEntry, QStringLiteral("i63.9"));
    QTest::keyClick(w->txtDiagEntry, Qt::Key_Return);
    EXPECT_EQ(w->mshflxICD->TextMatrix(4, 1), QStringLiteral("I63.9"));
    EXPECT_EQ(w->mshflxICD->TextMatrix(1, 1), QStringLiteral("J18.91"));
    w->hide();
}

// The nurse who never takes the mouse reaches the empty row's code cell by the arrows and opens its box from there:
// by Enter or F2, or by typing the code straight on the cell.
TEST_F(DischargeOrderKeyboard, CodeCellOpensItsBoxFromTheKeyboard) {
    struct Case {
        const char* how;
        Qt::Key opener;
    } cases[] = {{"Enter", Qt::Key_Return}, {"F2", Qt::Key_F2}, {"typed on the cell", Qt::Key_unknown}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        Open(QStringLiteral("2612002"));
        frmHBPSCaseRate* w = LoadCaseRate(QStringLiteral("2612002"));
        gesture::Show(w);
        ASSERT_EQ(gesture::Focused(), w->mshflxICD);
        for (int i = 0; i < 3; ++i) gesture::Press(Qt::Key_Down);
        ASSERT_EQ(w->mshflxICD->Row(), 4);
        if (c.opener != Qt::Key_unknown) gesture::Press(c.opener);
        gesture::Type(QStringLiteral("i63.9"));
        ASSERT_EQ(gesture::Focused(), w->txtDiagEntry);
        EXPECT_EQ(w->txtDiagEntry->text(), QStringLiteral("I63.9"));
        gesture::Enter();
        EXPECT_EQ(w->mshflxICD->TextMatrix(4, 1), QStringLiteral("I63.9"));
        EXPECT_EQ(w->mshflxICD->TextMatrix(1, 1), QStringLiteral("J18.91"));
        // The code entered, the keyboard is back in the grid: the arrows and the menu key work on from there.
        EXPECT_EQ(gesture::Focused(), w->mshflxICD);
        ui::Forms::Unload(w);
    }
}

TEST_F(DischargeOrderKeyboard, EnterInThePlainOrderSendsNothing) {
    PlainSite();
    Open(QStringLiteral("2612001"));
    frmHBPS* w = LoadPlain();
    w->show();
    QApplication::setActiveWindow(w);
    w->dtpBill->setFocus();
    QTest::keyClick(w->dtpBill, Qt::Key_Return);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseDischargeNotice WHERE IDNum = '2612001'")), 0);
    w->hide();
}

TEST_F(DischargeOrderKeyboard, TabFromTheDiagnosesReachesTheRemarksAndTheCommands) {
    Open(QStringLiteral("2612002"));
    frmHBPSCaseRate* w = LoadCaseRate(QStringLiteral("2612002"));
    w->show();
    QApplication::setActiveWindow(w);
    w->mshflxICD->setFocus();
    QTest::keyClick(w->mshflxICD, Qt::Key_Tab, Qt::ControlModifier);
    QStringList walked;
    bool remarks = false;
    for (int i = 0; i < 60 && !remarks; ++i) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        walked << focus->objectName();
        remarks = focus == w->txtRemarks;
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    EXPECT_TRUE(remarks) << walked.join(u' ').toStdString();
    // The posted procedures' grid lies under the diagnoses here: Tab never walks a grid the nurse cannot see.
    EXPECT_FALSE(walked.contains(QStringLiteral("flxRVS"))) << walked.join(u' ').toStdString();
    w->hide();
}

} // namespace
