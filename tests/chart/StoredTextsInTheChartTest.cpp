// The chart's multi-line texts of the record that the nurse did not touch go back byte for byte, on each road: the
// profile's brief history and other examination (and the admitting diagnosis and chief complaints beside them) when
// she changes another box, and a past note corrected where only the shift changed.
#include "ChartFixture.h"
#include "ServerRoad.h"
#include "StoredTexts.h"
#include "platform/ui/FlexGrid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

// Stores awkward texts straight into the database, lets a scripted nurse open the chart, change
// one other thing and save, then reads the columns back and compares them with what was stored.
// Both tests repeat this for each opening that stored_texts offers, and the whole suite runs once
// per entry of kRoads. Prompts are queued on the prompter before the click that raises them, and
// VerifyDone confirms that they were used. Each pass ends by closing the chart and destroying the
// forms, so the next one loads its texts afresh.
class ChartStoredTexts : public server_road::OnEachRoad<ChartTest> {
protected:
    // Settling the room transfers keeps the list from asking about them before the chart opens, a
    // question that neither test scripts.
    void SetUp() override {
        ChartTest::SetUp();
        Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbRoom_Transfer_Communication SET RecordStatus = 'C'"));
    }
    // kSantos is the only value bound, so the query needs exactly one placeholder.
    QString Read(const QString& sql) { return Scalar(sql, {kSantos}).toString(); }
    // WhatWasLost is worked out only when the comparison fails, because the streamed message is
    // not evaluated otherwise.
    static void ExpectSame(const QString& stored, const QString& now, const std::string& what) {
        EXPECT_EQ(now.toStdString(), stored.toStdString()) << what << ": " << stored_texts::WhatWasLost(stored, now).toStdString();
    }
};

TEST_P(ChartStoredTexts, TheProfileKeepsWhatSheDidNotTouch) {
    for (int opening = 0; opening < stored_texts::Openings(); ++opening) {
        SCOPED_TRACE(opening);
        const QString brief = stored_texts::WithEveryClass(QStringLiteral("Chest pain at rest"), opening);
        // Taking opening + 1 gives neighbouring boxes different openings in the same pass. On the
        // last pass this equals Openings(), so WithEveryClass must accept an index one past the
        // loop's range.
        const QString exam = stored_texts::WithEveryClass(QStringLiteral("S3 gallop"), opening + 1);
        const QString diagnosis = stored_texts::WithEveryClass(QStringLiteral("Acute myocardial infarction"), opening);
        const QString complaint = stored_texts::WithEveryClass(QStringLiteral("Chest pain"), opening + 1);
        // The save of the previous pass leaves a profile row behind; deleting it first leaves this
        // pass's texts as the only ones to load.
        Db().Execute(QStringLiteral("DELETE FROM STATION..tbNurseProfile WHERE IDNum = ?"), {kSantos});
        Db().Execute(QStringLiteral("INSERT INTO STATION..tbNurseProfile (Hospnum, IDNum, BriefHistory, PEOthers) "
                                    "VALUES ('00100001', ?, ?, ?)"),
                     {kSantos, brief, exam});
        // The admission's own history and examination are reset on each pass, so the last two
        // checks depend on what this save writes there.
        Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatientHistory SET BriefHistory = '', "
                                    "PhysicalExamination = '', ADMDiagnosis = ?, ChiefComplaint = ? WHERE IDNum = ?"),
                     {diagnosis, complaint, kSantos});
        frmFinal* c = OpenChart(OpenList(), kSantos);
        ASSERT_NE(c, nullptr);
        c->tabSSTab1->setCurrentIndex(5);
        gesture::Show(c);
        gesture::Click(c->cmdUpdate);
        // The skin box is the only one typed into, so the four stored texts go through load and
        // save untouched.
        gesture::Click(c->txtSkin);
        gesture::Type(QStringLiteral("Warm, dry"));
        AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
        prompter().ExpectMessage(QStringLiteral("Patient Profile Successfully Updated."));
        gesture::Click(c->cmdSaveprofile);
        prompter().VerifyDone();
        ExpectSame(brief, Read(QStringLiteral("SELECT BriefHistory FROM STATION..tbNurseProfile WHERE IDNum = ?")),
                   "the nurses' brief history");
        ExpectSame(exam, Read(QStringLiteral("SELECT PEOthers FROM STATION..tbNurseProfile WHERE IDNum = ?")),
                   "the nurses' other examination");
        ExpectSame(diagnosis,
                   Read(QStringLiteral("SELECT ADMDiagnosis FROM PATIENT_DATA..tbPatientHistory WHERE IDNum = ?")),
                   "the admitting diagnosis");
        ExpectSame(complaint,
                   Read(QStringLiteral("SELECT ChiefComplaint FROM PATIENT_DATA..tbPatientHistory WHERE IDNum = ?")),
                   "the chief complaints");
        // The profile's save also writes the nurses' two texts to the admission's record, and that
        // copy must match as exactly as the profile's own.
        ExpectSame(brief, Read(QStringLiteral("SELECT BriefHistory FROM PATIENT_DATA..tbPatientHistory WHERE IDNum = ?")),
                   "the admission's brief history");
        ExpectSame(exam,
                   Read(QStringLiteral("SELECT PhysicalExamination FROM PATIENT_DATA..tbPatientHistory WHERE IDNum = ?")),
                   "the admission's examination");
        prompter().ExpectMessage(QStringLiteral("Do you really want to exit?"), ui::Answer::Yes);
        c->close();
        // Deferred deletes need this explicit flush, since no event loop is running to carry them
        // out. The chart pointer must not be used from here on.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ui::Forms::DestroyAll();
    }
}

TEST_P(ChartStoredTexts, APastNoteCorrectedOnlyInItsShiftKeepsItsText) {
    for (int opening = 0; opening < stored_texts::Openings(); ++opening) {
        SCOPED_TRACE(opening);
        const QString note = stored_texts::WithEveryClass(QStringLiteral("Patient resting comfortably"), opening);
        // The earliest note of N1001, the same user who validates below. No such note gives 0 and
        // stops the test at the next check.
        const qint64 trans =
            Scalar(QStringLiteral("SELECT MIN(TransNum) FROM STATION..tbNurseNotes WHERE IdNum = ? AND UserID = 'N1001'"),
                   {kSantos})
                .toLongLong();
        ASSERT_GT(trans, 0);
        Db().Execute(QStringLiteral("UPDATE STATION..tbNurseNotes SET Notes = ? WHERE TransNum = ?"), {note, trans});
        frmFinal* c = OpenChart(OpenList(), kSantos);
        ASSERT_NE(c, nullptr);
        c->tabSSTab1->setCurrentIndex(4);
        c->SSNotebookNotes->setCurrentIndex(1);
        gesture::Show(c);
        ui::FlexGrid* grid = c->mshflexPrevNotes;
        int row = 0;
        // Any column may hold the transaction number, so all are searched below the heading row.
        // Text that is not a number converts to 0 and cannot match, as trans is above 0; row stays
        // 0 when nothing is found.
        for (int r = 1; r < grid->Rows(); ++r)
            for (int col = 0; col < grid->Cols(); ++col)
                if (grid->TextMatrix(r, col).toLongLong() == trans) row = r;
        ASSERT_GT(row, 0);
        gesture::ClickCell(grid, row, 1);
        AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
        gesture::Click(c->cmdSaveNotes[1]);
        prompter().VerifyDone();
        // Button 1 opens the note for correction after validation, and button 2 saves it. A click
        // on a disabled button would do nothing, so its state is checked first.
        ASSERT_TRUE(c->cmdSaveNotes[2]->isEnabled());
        QComboBox* shift = c->cboShift[1];
        // Moves to the next shift and wraps at the end: with three shifts, index 2 becomes (2 + 1)
        // % 3 = 0. The note's text is left alone.
        shift->setCurrentIndex((shift->currentIndex() + 1) % shift->count());
        prompter().ExpectMessage(QStringLiteral("Nurses notes successfully updated."));
        gesture::Click(c->cmdSaveNotes[2]);
        prompter().VerifyDone();
        ExpectSame(note,
                   Scalar(QStringLiteral("SELECT Notes FROM STATION..tbNurseNotes WHERE TransNum = ?"), {trans}).toString(),
                   "the corrected note");
        prompter().ExpectMessage(QStringLiteral("Do you really want to exit?"), ui::Answer::Yes);
        c->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ui::Forms::DestroyAll();
    }
}

INSTANTIATE_TEST_SUITE_P(Roads, ChartStoredTexts, ::testing::ValuesIn(server_road::kRoads), server_road::RoadName);

} // namespace
