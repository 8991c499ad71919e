// The final-diagnosis picker as the nurse leaves it: Escape and the close box are Cancel, so the row keeps what it
// had and the next row's picker starts empty.
#include "BillingGestures.h"
#include "DischargeOrderFixture.h"

#include <QLineEdit>
#include <QPlainTextEdit>

using Press = ScriptedPrompter::Press;

namespace {

class ICDPickerGesturesTest : public DischargeOrderTest {
protected:
    // The order shown; the nurse clicks the row's ICD cell, types the code and presses Enter.
    static void TypeCode(frmHBPSCaseRate* w, int row, const QString& code) {
        // The row's cell is made current as the nurse's click makes it.
        w->mshflxICD->SetRow(row);
        w->mshflxICD->SetCol(1);
        w->mshflxICD_Click();
        ASSERT_FALSE(w->txtDiagEntry->isHidden());
        gesture::Click(w->txtDiagEntry);
        gesture::Type(code);
        gesture::Enter();
    }
};

} // namespace

TEST_F(ICDPickerGesturesTest, EscapeAndCloseBoxCancelThePicker) {
    const struct {
        const char* how;
        std::function<void(frmSpecificDiagnosis&)> leave;
    } cases[] = {
        {"Escape", [](frmSpecificDiagnosis&) { gesture::Escape(); }},
        {"close box", [](frmSpecificDiagnosis& d) { EXPECT_TRUE(gesture::CloseBox(&d)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        Open(QStringLiteral("2612006"));
        frmHBPSCaseRate* w = LoadCaseRate(QStringLiteral("2612006"));
        gesture::Show(w);
        const QStringList before{w->mshflxICD->TextMatrix(2, 0), w->mshflxICD->TextMatrix(2, 1),
                                 w->mshflxICD->TextMatrix(2, 3)};
        // The nurse picks a description, then thinks better of it and leaves.
        prompter().ExpectModal<frmSpecificDiagnosis>([&](frmSpecificDiagnosis& d) {
            d.flxDiagnoses_DblClick(2);
            ASSERT_FALSE(d.txtFinal->toPlainText().isEmpty());
            c.leave(d);
        });
        TypeCode(w, 2, QStringLiteral("J18.91"));
        prompter().VerifyDone();
        EXPECT_TRUE(w->blnCanceled);
        EXPECT_EQ((QStringList{w->mshflxICD->TextMatrix(2, 0), w->mshflxICD->TextMatrix(2, 1),
                               w->mshflxICD->TextMatrix(2, 3)}),
                  before);
        // The next row's picker starts without the text left in the one cancelled.
        prompter().ExpectModal<frmSpecificDiagnosis>([](frmSpecificDiagnosis& d) {
            EXPECT_TRUE(d.txtFinal->toPlainText().isEmpty()) << d.txtFinal->toPlainText().toStdString();
            EXPECT_FALSE(d.txtFinal->isEnabled());
            d.flxDiagnoses_DblClick(1);
            gesture::Click(d.cmdOk);
        });
        TypeCode(w, 3, QStringLiteral("J18.91"));
        prompter().VerifyDone();
        EXPECT_EQ(w->mshflxICD->TextMatrix(3, 1), QStringLiteral("J18.91"));
        EXPECT_EQ(w->mshflxICD->TextMatrix(3, 3), QStringLiteral("Pneumonia, high risk, in the immunocompromised"));
        ui::Forms::DestroyAll();
    }
}

// A description is taken from the list by Enter on its row, as a double-click takes it; OK then keeps it.
TEST_F(ICDPickerGesturesTest, EnterOnADescriptionTakesItAsADoubleClickDoes) {
    Open(QStringLiteral("2612006"));
    frmHBPSCaseRate* w = LoadCaseRate(QStringLiteral("2612006"));
    gesture::Show(w);
    QString picked;
    prompter().ExpectModal<frmSpecificDiagnosis>([&picked](frmSpecificDiagnosis& d) {
        ASSERT_GE(d.flxDiagnoses->Rows(), 3);
        gesture::ClickCell(d.flxDiagnoses, 1, 0);
        gesture::Press(Qt::Key_Down);
        gesture::Enter();
        picked = d.flxDiagnoses->TextMatrix(2, 0);
        EXPECT_EQ(d.txtFinal->toPlainText(), picked);
        gesture::Click(d.cmdOk);
    });
    TypeCode(w, 3, QStringLiteral("J18.91"));
    prompter().VerifyDone();
    EXPECT_FALSE(picked.isEmpty());
    EXPECT_EQ(w->mshflxICD->TextMatrix(3, 3), picked);
    ui::Forms::DestroyAll();
}
