// A deletion goes only if the entry still holds what her question showed. Station B asks to delete a vital-sign
// reading or a nurses' note, answers Yes, and while her signature is open station A corrects that entry and is told
// it is saved; B then signs: nothing is deleted, B is told plainly, and A's correction stays on file.
#include "ChartFixture.h"
#include "Gestures.h"
#include "StartLine.h"
#include "TwoStations.h"
#include "ValidationScript.h"
#include "components/clsCurrentuser.h"
#include "core/Lookup.h"
#include "platform/db/Connection.h"
#include "platform/ui/ChangedElsewhere.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

using namespace modGlobals;

namespace {

// Both stations find the reading by this fixed key, and the launching test uses the same key to
// look it up on file afterwards.
const QString kReading = QStringLiteral("VS00000004"); // Santos's reading of 1:30 this morning
// A shape is the name that ties a launching test to its station test: the first passes it to Run,
// the second asks IsStation for it and skips itself otherwise. The two shapes must differ, or the
// station test of one pair would also run for the other.
const QString kReadingShape = QStringLiteral("reading deleted while corrected");
const QString kNoteShape = QStringLiteral("note deleted while corrected");
const QString kCorrectedTemperature = QStringLiteral("38.2");
const QString kCorrectedNote = QStringLiteral("Febrile at 2AM; paracetamol given, doctor informed.");

// Searches from row 1 because row 0 is the heading. That leaves 0 free to mean "not found", which
// is why callers assert that the row is greater than 0 before clicking on it.
int RowHolding(const ui::FlexGrid& list, int col, const QString& key) {
    for (int r = 1; r < list.Rows(); ++r)
        if (list.TextMatrix(r, col) == key) return r;
    return 0;
}

// The tests come in pairs. One plays a station and takes A's or B's part by what Station()
// returns; the other sets the switches, launches both stations through Run and judges what each
// was told and what the database holds.
class DeletionTwoStations : public ChartTest {
protected:
    // A workstation of `shape`: Dela Cruz (N1001) signed in on the lead's data folder, Santos's chart open on `tab`.
    frmFinal* OpenStation(int tab) {
        // The connection is switched before anything is read, so that the sign-in, the settings
        // and the chart all come from the shared folder. Both stations sign in as the same nurse,
        // so the user alone does not tell their changes apart.
        CurrentUser->UseConnection(db::Connection::OpenEmbedded(two_stations::Folder()));
        lookup::ResetLookupState();
        SignInAs(QStringLiteral("N1001"), QStringLiteral("nurse1"));
        LoadHospitalSettings();
        frmFinal* c = OpenChart(OpenList(), kSantos);
        if (!c) return c;
        gesture::Show(c);
        c->tabSSTab1->setCurrentIndex(tab);
        return c;
    }
    // Station B's signature stays open until station A has saved its correction.
    static void SignWhenTheOtherHasCorrected(ScriptedPrompter& nurse) {
        // The two meetings are B's half of the handshake. "asked" lets A begin, "corrected" holds
        // B until A has saved. A's branch must meet under the same names in the same order, or
        // each station would wait for the other.
        AnswerUserValidation(nurse, QStringLiteral("N1001"), QStringLiteral("nurse1"), {}, [] {
            two_stations::Meet(QStringLiteral("asked"));
            two_stations::Meet(QStringLiteral("corrected"));
        });
    }
    // The expected text is built by the application's own function, so a change of wording there
    // does not break these tests; only a different kind of message does.
    static QString Refusal(const QString& what) { return ui::ChangedBeforeItWentText(what, ui::Gone::Deleted); }
};

TEST_F(DeletionTwoStations, DeletesOrCorrectsTheReading) {
    if (!two_stations::IsStation(kReadingShape)) GTEST_SKIP() << "run by the two-station tests";
    // The reference is taken before the prompter is moved away, since the unique_ptr is empty
    // after the move. It stays usable only while this prompter is installed.
    auto recording = std::make_unique<two_stations::RecordingPrompter>();
    two_stations::RecordingPrompter& nurse = *recording;
    auto scripted = ui::SetPrompter(std::move(recording));
    frmFinal* c = OpenStation(3);
    ASSERT_NE(c, nullptr);
    ui::FlexGrid* list = c->mshflexProcessed[3];
    // Waiting comes after the chart is open, so both stations have loaded the uncorrected reading
    // before either acts on it.
    start_line::Wait(two_stations::Folder());
    const int row = RowHolding(*list, 13, kReading);
    ASSERT_GT(row, 0);
    // Kept before any click, so the report carries what this station had on its screen at the
    // start.
    const QString saw = list->TextMatrix(row, 3);
    gesture::ClickCell(list, row, 2);
    if (two_stations::Station() == QLatin1String("B")) {
        SignWhenTheOtherHasCorrected(nurse);
        gesture::Click(c->cmdDeleteVitalSign);
    } else {
        // A holds back until B's signature is open. A correction made earlier would not fall
        // between B's question and B's signature, which is the case under test.
        two_stations::Meet(QStringLiteral("asked"));
        gesture::Click(c->cmdEditVitalSigns);
        gesture::Click(c->txtTemperature);
        gesture::Press(Qt::Key_End);
        // Deletes from the end, one character a press: a value such as 38.2 takes four. The limit
        // of 8 keeps a box that will not empty from looping forever; the check on the typed text
        // then fails instead.
        for (int i = 0; i < 8 && !c->txtTemperature->text().isEmpty(); ++i)
            gesture::Press(Qt::Key_Backspace);
        gesture::Type(kCorrectedTemperature);
        ASSERT_EQ(c->txtTemperature->text(), kCorrectedTemperature);
        // Queued before the save is clicked, because the signature is asked for while that click
        // is still being handled.
        AnswerUserValidation(nurse, QStringLiteral("N1001"), QStringLiteral("nurse1"));
        gesture::Click(c->cmdSaveVitalSign);
        two_stations::Meet(QStringLiteral("corrected"));
    }
    // Nothing pending means the signature really was asked for. EXPECT lets a failing station go
    // on to the last meeting and its report instead of leaving the other one waiting.
    EXPECT_EQ(nurse.Pending(), 0);
    nurse.ClearPending();
    two_stations::Meet(QStringLiteral("done"));
    // The report must come before the old prompter is put back: that call hands back the recording
    // one, which is then destroyed together with the messages it holds.
    two_stations::Report(1, nurse.told, saw);
    ui::SetPrompter(std::move(scripted));
}

TEST_F(DeletionTwoStations, AReadingCorrectedWhileHerDeletionWaitsForHerSignatureIsNotDeleted) {
    // Set before Run, because each station loads the settings as it opens.
    Nursing(QStringLiteral("AllowEditDeleteVitalSigns"), 1);
    Nursing(QStringLiteral("EditVSByAuthor"), 0);
    const two_stations::Rounds rounds =
        two_stations::Run(kReadingShape, QStringLiteral("DeletionTwoStations.DeletesOrCorrectsTheReading"),
                          WorkstationEnvironment(), DataFolder());
    // A's correction is saved without a word; B is told nothing was deleted.
    EXPECT_EQ(rounds.told[1][0].toStdString(), "") << rounds.output.toStdString();
    // The first index is the round given to Report, the second the station: 0 is A, 1 is B.
    EXPECT_EQ(rounds.told[1][1].toStdString(), Refusal(QStringLiteral("this vital-sign reading")).toStdString())
        << rounds.output.toStdString();
    EXPECT_EQ(
        Scalar(QStringLiteral("SELECT TEMPERATURE FROM STATION..tbNurseVitalSigns WHERE TRANSNUM = ?"), {kReading})
            .toString(),
        kCorrectedTemperature);
    // Counts the whole log, not just this reading, so the test data must hold no such row
    // beforehand.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE Remarks LIKE 'DELETE VITAL %'")),
              0);
}

TEST_F(DeletionTwoStations, DeletesOrCorrectsTheNote) {
    if (!two_stations::IsStation(kNoteShape)) GTEST_SKIP() << "run by the two-station tests";
    auto recording = std::make_unique<two_stations::RecordingPrompter>();
    two_stations::RecordingPrompter& nurse = *recording;
    auto scripted = ui::SetPrompter(std::move(recording));
    frmFinal* c = OpenStation(4);
    ASSERT_NE(c, nullptr);
    c->SSNotebookNotes->setCurrentIndex(1);
    ui::FlexGrid* list = c->mshflexPrevNotes;
    start_line::Wait(two_stations::Folder());
    // The note's key is looked up by the launching test at run time, so it reaches the stations
    // through the environment instead of a constant.
    const QString trans = qEnvironmentVariable("QUELLMAR_DELETED_NOTE");
    const int row = RowHolding(*list, 5, trans);
    ASSERT_GT(row, 0);
    gesture::ClickCell(list, row, 1); // the note read into the box
    const QString saw = c->txtPrevNotes->toPlainText();
    if (two_stations::Station() == QLatin1String("B")) {
        SignWhenTheOtherHasCorrected(nurse);
        gesture::Click(c->cmdDeleteNote);
    } else {
        two_stations::Meet(QStringLiteral("asked"));
        // The signature is queued ahead of the first click, so it is ready whenever the edit or
        // the save asks for it.
        AnswerUserValidation(nurse, QStringLiteral("N1001"), QStringLiteral("nurse1"));
        gesture::Click(c->cmdSaveNotes[1]);
        gesture::Click(c->txtPrevNotes);
        // Selecting everything makes the typed text replace the old note; otherwise it would be
        // added to it and the final comparison would fail.
        gesture::Press(Qt::Key_A, Qt::ControlModifier);
        gesture::Type(kCorrectedNote);
        gesture::Click(c->cmdSaveNotes[2]);
        two_stations::Meet(QStringLiteral("corrected"));
    }
    EXPECT_EQ(nurse.Pending(), 0);
    nurse.ClearPending();
    two_stations::Meet(QStringLiteral("done"));
    two_stations::Report(1, nurse.told, saw);
    ui::SetPrompter(std::move(scripted));
}

TEST_F(DeletionTwoStations, ANoteCorrectedWhileHerDeletionWaitsForHerSignatureIsNotDeleted) {
    const QString trans = Scalar(QStringLiteral("SELECT MIN(TransNum) FROM STATION..tbNurseNotes WHERE IdNum = ? AND "
                                                "UserID = 'N1001'"),
                                 {kSantos})
                              .toString();
    // With no matching note MIN gives null, which reads as empty text. An empty key could match a
    // blank cell in the grid, so the test stops before any station starts.
    ASSERT_FALSE(trans.isEmpty());
    QProcessEnvironment env = WorkstationEnvironment();
    env.insert(QStringLiteral("QUELLMAR_DELETED_NOTE"), trans);
    const two_stations::Rounds rounds = two_stations::Run(
        kNoteShape, QStringLiteral("DeletionTwoStations.DeletesOrCorrectsTheNote"), env, DataFolder());
    // Unlike the reading, a corrected note is confirmed with a message, so A's record is not empty
    // here.
    EXPECT_EQ(rounds.told[1][0].toStdString(), "Nurses notes successfully updated.") << rounds.output.toStdString();
    EXPECT_EQ(rounds.told[1][1].toStdString(), Refusal(QStringLiteral("this nurses' note")).toStdString())
        << rounds.output.toStdString();
    // The key travels as text for the environment and the grid, and is turned back into a number
    // for the query.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Notes FROM STATION..tbNurseNotes WHERE TransNum = ?"), {trans.toLongLong()})
                  .toString(),
              kCorrectedNote);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE Remarks LIKE 'DELETED NURSE "
                                   "NOTES%'")),
              0);
}

} // namespace
