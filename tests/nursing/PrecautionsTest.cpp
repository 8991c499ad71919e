// The precautions of the chart's patient: viewed, edited after a confirmation and the nurse's validation, saved with
// the station log in one transaction.
#include "NursingFixture.h"
#include "ServerRoad.h"
#include "nursing/frmPrecautions.h"

#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Checks the precautions dialog through the chart's own button, against what ends up in the
// patient's history row and the station log. A test queues the dialog script, the confirmation,
// the validation and the closing notice with the prompter, then clicks cmdPrecautions, and the
// queue is used up while that click runs. cmdBtn[1] is Edit at first and Save after the first
// click, so the scripts press it twice. The refusals share one table and compare the database
// before and after.
const QString kConfirm = QStringLiteral("You are about to save the changes made. Do you want to continue?");

// On each road: the embedded database, and the demo behind a server through the installed driver.
class Precautions : public server_road::OnEachRoad<NursingTest> {
protected:
    // Returns the raw QVariant rather than text, so that the refusal test can compare the column
    // before and after without turning a NULL into an empty string.
    QVariant Stored(const QString& IdNum) {
        return Scalar(QStringLiteral("SELECT Precautions FROM PATIENT_DATA..tbPatientHistory WHERE IDNum = ?"),
                      {IdNum});
    }
};

TEST_P(Precautions, TheNurseEditsAndSavesThemAsTyped) {
    frmFinal* chart = Open(QStringLiteral("2612001"));
    ASSERT_TRUE(chart->cmdPrecautions->isEnabled());
    // The apostrophe and the semicolon would break or cut short a statement that pasted the text
    // in unescaped. The stored value and the log line are both compared with this same string.
    const QString typed = QStringLiteral("Fall precaution; O'Neil's bed rails up at all times");
    prompter().ExpectModal<frmPrecautions>([&](frmPrecautions& w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Precautions Entry"));
        EXPECT_EQ(w.txtPrecautions->toPlainText(), QStringLiteral("Fall precaution"));
        EXPECT_TRUE(w.txtPrecautions->isReadOnly());
        w.cmdBtn[1]->click();
        EXPECT_FALSE(w.txtPrecautions->isReadOnly());
        // The ampersand marks the button's shortcut key and is stripped, so the check holds
        // wherever the mnemonic sits.
        EXPECT_EQ(w.cmdBtn[1]->text().remove(u'&'), QStringLiteral("Save"));
        w.txtPrecautions->setPlainText(typed);
        w.cmdBtn[1]->click();
    });
    prompter().ExpectMessage(kConfirm, ui::Answer::Yes);
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    prompter().ExpectMessage(QStringLiteral("Successfully updated precautions for the patient."));
    chart->cmdPrecautions->click();
    EXPECT_EQ(prompter().Pending(), 0);
    EXPECT_EQ(Stored(QStringLiteral("2612001")).toString(), typed);
    EXPECT_EQ(Logged(QStringLiteral("2612001"), QStringLiteral("UPDATE PRECAUTIONS: ") + typed), 1);
}

TEST_P(Precautions, AnEmptyBoxClearsThem) {
    frmFinal* chart = Open(QStringLiteral("2612001"));
    prompter().ExpectModal<frmPrecautions>([](frmPrecautions& w) {
        w.cmdBtn[1]->click();
        w.txtPrecautions->clear();
        w.cmdBtn[1]->click();
    });
    prompter().ExpectMessage(kConfirm, ui::Answer::Yes);
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    prompter().ExpectMessage(QStringLiteral("Successfully updated precautions for the patient."));
    chart->cmdPrecautions->click();
    // An empty QString equals a null one, so this accepts either a NULL column or an empty text as
    // cleared.
    EXPECT_EQ(Stored(QStringLiteral("2612001")).toString(), QString());
}

// Each refusal keeps the dialog in edit mode with the typed text, and nothing is written.
TEST_P(Precautions, RefusalsWriteNothing) {
    const QString noHistory = QStringLiteral("The precautions were not saved: the patient's admission has no history "
                                             "record yet. Please refer to the Admission department.");
    // The row without a history record must stay last: its DELETE is not undone between cases, and
    // the two before it need the row in place.
    const struct {
        const char* what;
        const char* before; // what the database holds first
        std::function<void(ScriptedPrompter&)> answers;
    } cases[] = {
        {"the nurse answers No", nullptr, [](ScriptedPrompter& p) { p.ExpectMessage(kConfirm, ui::Answer::No); }},
        {"the validation is refused", nullptr,
         [](ScriptedPrompter& p) {
             p.ExpectMessage(kConfirm, ui::Answer::Yes);
             RefuseUserValidation(p);
         }},
        {"the admission has no history row", "DELETE FROM PATIENT_DATA..tbPatientHistory WHERE IDNum = '2612001'",
         [&](ScriptedPrompter& p) {
             p.ExpectMessage(kConfirm, ui::Answer::Yes);
             AnswerUserValidation(p, QStringLiteral("N1001"), QStringLiteral("nurse1"));
             p.ExpectMessage(noHistory);
         }},
    };
    for (const auto& c : cases) {
        if (c.before) Db().Execute(QString::fromLatin1(c.before));
        frmFinal* chart = Open(QStringLiteral("2612001"));
        const QVariant before = Stored(QStringLiteral("2612001"));
        // With the history row gone there is no old value to compare, so the count shows whether
        // the save inserted a row instead of refusing.
        const qint64 histories = Count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbPatientHistory"));
        prompter().ExpectModal<frmPrecautions>([&](frmPrecautions& w) {
            w.cmdBtn[1]->click();
            w.txtPrecautions->setPlainText(QStringLiteral("Airborne isolation"));
            w.cmdBtn[1]->click();
            EXPECT_EQ(w.cmdBtn[1]->text().remove(u'&'), QStringLiteral("Save")) << c.what;
            EXPECT_EQ(w.txtPrecautions->toPlainText(), QStringLiteral("Airborne isolation")) << c.what;
            // A refused save leaves the dialog open, so the script closes it itself with
            // cmdBtn[0]; no further question is queued for that.
            w.cmdBtn[0]->click();
        });
        c.answers(prompter());
        chart->cmdPrecautions->click();
        EXPECT_EQ(prompter().Pending(), 0) << c.what;
        EXPECT_EQ(Stored(QStringLiteral("2612001")), before) << c.what;
        EXPECT_EQ(LogRows(QStringLiteral("2612001")), 0) << c.what;
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbPatientHistory")), histories) << c.what;
        // The chart is unloaded and all forms destroyed so that the next case opens a fresh chart
        // on the data its own preparation left.
        chart->Form_Unload();
        ui::Forms::DestroyAll();
    }
}

INSTANTIATE_TEST_SUITE_P(Roads, Precautions, ::testing::ValuesIn(server_road::kRoads), server_road::RoadName);

} // namespace
