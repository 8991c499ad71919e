// Texts of the record in multi-line boxes that the nurse did not touch go back byte for byte, on each road, whatever
// kind of character another system stored in them; where she edits one, only her edit changes.
#include "NursingFixture.h"
#include "ServerRoad.h"
#include "StoredTexts.h"
#include "nursing/frmCheckData.h"
#include "nursing/frmPostDiet.h"
#include "nursing/frmPrecautions.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Seeds texts holding unusual characters straight into the database, lets a form load and save
// them, and compares the column with the seed. Each test loops over the openings that stored_texts
// offers and drives the form with real clicks and keys, because a text box may alter characters
// merely by holding them. Where a test also edits, the expected value is the seed with the typed
// ending added. Seeds are written anew for each pass, so a loss in one pass is not carried into
// the next.
class MultiLineStoredTexts : public server_road::OnEachRoad<NursingTest> {
protected:
    void SetUp() override {
        NursingTest::SetUp();
        GrantRight(QStringLiteral("N1001"), QStringLiteral("6"));
        GrantRight(QStringLiteral("N1001"), QStringLiteral("8"));
    }
    // Table and column names cannot be bound as parameters, so they are placed in the statement's
    // text; the callers here pass literals. A NULL comes back as an empty string.
    QString Stored(const char* table, const char* column) {
        return Scalar(QStringLiteral("SELECT %1 FROM PATIENT_DATA..%2 WHERE IDNum = '2612001'")
                          .arg(QLatin1String(column), QLatin1String(table)))
            .toString();
    }
    // The text itself is bound, and it is read back at once so that a later difference can be put
    // down to the form and not to the seeding. A failed ASSERT here returns from Store alone; the
    // calling test goes on.
    void Store(const char* table, const char* column, const QString& text) {
        Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..%2 SET %1 = ? WHERE IDNum = '2612001'")
                         .arg(QLatin1String(column), QLatin1String(table)),
                     {text});
        ASSERT_EQ(Stored(table, column), text) << "the road itself changed the seeded text";
    }
    // Compares as UTF-8 and adds what WhatWasLost finds, since two texts that differ in an
    // invisible character would look alike in a failure message.
    static void ExpectSame(const QString& stored, const QString& now, const std::string& what) {
        EXPECT_EQ(now.toStdString(), stored.toStdString()) << what << ": " << stored_texts::WhatWasLost(stored, now).toStdString();
    }
};

// Save pressed with nothing changed, and with only the chief complaints edited: every character of what she left
// goes back as stored.
TEST_P(MultiLineStoredTexts, AdmissionDataKeepsWhatSheDidNotTouch) {
    frmFinal* chart = Open(QStringLiteral("2612001"));
    for (int opening = 0; opening < stored_texts::Openings(); ++opening) {
        const QString diagnosis = stored_texts::WithEveryClass(QStringLiteral("Acute myocardial infarction"), opening);
        // The complaint is seeded one opening further on than the diagnosis. In the last pass it
        // gets the number Openings() itself, so WithEveryClass has to accept a number one past the
        // loop's range.
        const QString complaint = stored_texts::WithEveryClass(QStringLiteral("Chest pain"), opening + 1);
        Store("tbPatientHistory", "AdmDiagnosis", diagnosis);
        Store("tbPatientHistory", "ChiefComplaint", complaint);
        for (const bool edits : {false, true}) {
            const std::string what =
                (edits ? "chief complaints edited, opening " : "nothing changed, opening ") + std::to_string(opening);
            // Here the validation is queued ahead of the dialog, because the chart asks for it
            // before the admission data opens. For the diet and the precautions it belongs to the
            // save and is queued after the dialog.
            AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
            prompter().ExpectModal<frmCheckData>([&](frmCheckData& w) {
                if (edits) {
                    gesture::Click(w.txtEntry[1]);
                    // The click may leave the cursor inside the text, so it is moved to the end
                    // first; the expected value has the typed words added there.
                    w.txtEntry[1]->moveCursor(QTextCursor::End);
                    gesture::Type(QStringLiteral(" at rest"));
                }
                gesture::Click(w.cmdOption[0]);
            });
            gesture::Click(chart->cmdNextPatient[12]);
            prompter().VerifyDone();
            ExpectSame(diagnosis, Stored("tbPatientHistory", "AdmDiagnosis"), what);
            ExpectSame(edits ? complaint + QStringLiteral(" at rest") : complaint,
                       Stored("tbPatientHistory", "ChiefComplaint"), what);
            // Puts the seeded complaint back after each save, so the edited pass does not start
            // from a text that the untouched pass may have changed.
            Store("tbPatientHistory", "ChiefComplaint", complaint);
        }
    }
}

// A save with nothing changed writes nothing: it goes without the history's procedure.
TEST_P(MultiLineStoredTexts, AdmissionDataSavedUnchangedWritesNothing) {
    frmFinal* chart = Open(QStringLiteral("2612001"));
    // With the procedure gone, a save that still called it would fail. The dialog closing without
    // any further message therefore shows that it was not called.
    RemoveProcedure(QStringLiteral("Nurse_UpdatePatientHistory"));
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    bool closed = false;
    prompter().ExpectModal<frmCheckData>([&](frmCheckData& w) {
        gesture::Click(w.cmdOption[0]);
        closed = !w.isVisible();
        // Closes a dialog that stayed open after a failed save, so the modal script can end and
        // the test reports the failure through closed.
        if (!closed) w.cmdOption[1]->click();
    });
    gesture::Click(chart->cmdNextPatient[12]);
    prompter().VerifyDone();
    EXPECT_TRUE(closed);
}

// The diet's remarks go back as stored when she posts with the diet unchanged and another entry ticked.
TEST_P(MultiLineStoredTexts, DietRemarksKeepWhatSheDidNotTouch) {
    frmFinal* chart = Open(QStringLiteral("2612001"));
    for (int opening = 0; opening < stored_texts::Openings(); ++opening) {
        const QString remarks = stored_texts::WithEveryClass(QStringLiteral("No added salt; 1.5 L limit"), opening);
        Store("tbPatient2", "DietRemarks", remarks);
        prompter().ExpectModal<frmPostDiet>([](frmPostDiet& w) {
            // Flips the tick from whatever the previous pass stored, so each pass posts a real
            // change while the remarks stay untouched.
            w.chkExtraMeal->setChecked(!w.chkExtraMeal->isChecked());
            gesture::Click(w.Command1[0]);
        });
        AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
        prompter().ExpectMessage(QStringLiteral("Successfully updated patient's diet."));
        gesture::Click(chart->cmdNextPatient[3]);
        prompter().VerifyDone();
        ExpectSame(remarks, Stored("tbPatient2", "DietRemarks"), "opening " + std::to_string(opening));
    }
}

// The precautions go back as stored when she presses Edit and Save without changing them; an edit of hers at their
// end changes only that end.
TEST_P(MultiLineStoredTexts, PrecautionsKeepWhatSheDidNotTouch) {
    frmFinal* chart = Open(QStringLiteral("2612001"));
    for (int opening = 0; opening < stored_texts::Openings(); ++opening) {
        for (const bool edits : {false, true}) {
            // Seeded inside the inner loop, because the edited pass leaves its added ending in the
            // column.
            const QString precautions = stored_texts::WithEveryClass(QStringLiteral("Fall precaution"), opening);
            Store("tbPatientHistory", "Precautions", precautions);
            prompter().ExpectModal<frmPrecautions>([&](frmPrecautions& w) {
                gesture::Click(w.cmdBtn[1]);
                if (edits) {
                    w.txtPrecautions->moveCursor(QTextCursor::End);
                    gesture::Type(QStringLiteral("; rails up"));
                }
                gesture::Click(w.cmdBtn[1]);
            });
            prompter().ExpectMessage(QStringLiteral("You are about to save the changes made. Do you want to continue?"),
                                     ui::Answer::Yes);
            AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
            prompter().ExpectMessage(QStringLiteral("Successfully updated precautions for the patient."));
            gesture::Click(chart->cmdPrecautions);
            prompter().VerifyDone();
            ExpectSame(edits ? precautions + QStringLiteral("; rails up") : precautions,
                       Stored("tbPatientHistory", "Precautions"),
                       (edits ? "edited, opening " : "untouched, opening ") + std::to_string(opening));
        }
    }
}

// Runs the tests above once for each entry of kRoads, with RoadName supplying the suffix that
// tells the runs apart.
INSTANTIATE_TEST_SUITE_P(Roads, MultiLineStoredTexts, ::testing::ValuesIn(server_road::kRoads), server_road::RoadName);

} // namespace
