// The same nurses' note or vital-sign reading corrected at two stations. A correction is written only over the
// entry as this station showed it: the first station to save is told it is done, the second that another station
// changed it, with nothing written and her correction kept on the screen. The other station is either a second
// connection on the same data folder writing as its save writes, or this test program run again as a workstation.
#include "ChartInMainWindowFixture.h"
#include "StartLine.h"
#include "TwoStations.h"
#include "ValidationScript.h"
#include "components/clsCurrentuser.h"
#include "platform/db/Connection.h"
#include "platform/ui/ChangedElsewhere.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <map>
#include <memory>
#include <vector>

using namespace modGlobals;

namespace {

// Dela Cruz's (N1001) note of Santos's second night, and a reading of Santos taken at 1:30 this morning.
const QString kEditedReading = QStringLiteral("VS00000004");
const QString kNoteUpdated = QStringLiteral("Nurses notes successfully updated.");

QString NoteChangedElsewhere() {
    return ui::ChangedAtAnotherStationText(QStringLiteral("this nurses' note"));
}
QString ReadingChangedElsewhere(ui::Elsewhere how = ui::Elsewhere::Changed) {
    return ui::ChangedAtAnotherStationText(QStringLiteral("this vital-sign reading"), how);
}

// Gestures both kinds of station make on Santos's chart.
struct EditingNurse {
    frmFinal* chart;

    int NoteRow(const QString& trans) const {
        for (int r = 1; r < chart->mshflexPrevNotes->Rows(); ++r)
            if (chart->mshflexPrevNotes->TextMatrix(r, 5) == trans) return r;
        return 0;
    }
    int ReadingRow(const QString& trans) const {
        for (int r = 1; r < chart->mshflexProcessed[3]->Rows(); ++r)
            if (chart->mshflexProcessed[3]->TextMatrix(r, 13) == trans) return r;
        return 0;
    }
    // Picks the note in the list, opens it with Edit (signing as its author) and writes `correction` over it.
    void CorrectNote(ScriptedPrompter& prompter, const QString& trans, const QString& correction) const {
        const int row = NoteRow(trans);
        ASSERT_GT(row, 0);
        gesture::ClickCell(chart->mshflexPrevNotes, row, 1);
        AnswerUserValidation(prompter, QStringLiteral("N1001"), QStringLiteral("nurse1"));
        gesture::Click(chart->cmdSaveNotes[1]);
        ASSERT_TRUE(chart->cmdSaveNotes[2]->isEnabled());
        gesture::Click(chart->txtPrevNotes);
        gesture::Press(Qt::Key_A, Qt::ControlModifier);
        gesture::Type(correction);
    }
    // Picks the reading in the list, takes it into the boxes with Edit and types `temperature` over its temperature.
    void CorrectReading(const QString& trans, const QString& temperature) const {
        const int row = ReadingRow(trans);
        ASSERT_GT(row, 0);
        gesture::ClickCell(chart->mshflexProcessed[3], row, 1);
        gesture::Click(chart->cmdEditVitalSigns);
        ASSERT_FALSE(chart->cmdCancelEditVitalSigns->isHidden());
        gesture::Click(chart->txtTemperature);
        gesture::Press(Qt::Key_End);
        for (int i = 0; i < 8 && !chart->txtTemperature->text().isEmpty(); ++i) gesture::Press(Qt::Key_Backspace);
        gesture::Type(temperature);
        ASSERT_EQ(chart->txtTemperature->text(), temperature);
    }
};

class ConcurrentEdit : public ChartInMainWindowTest {
protected:
    void SetUp() override {
        ChartInMainWindowTest::SetUp();
        Nursing(QStringLiteral("AllowEditDeleteVitalSigns"), 1);
        otherStation_ = db::Connection::OpenEmbedded(DataFolder());
    }
    void TearDown() override {
        otherStation_.reset();
        ChartInMainWindowTest::TearDown();
    }
    frmFinal* OpenOn(int tab) {
        frmFinal* c = OpenByDoubleClick(kSantos);
        if (c) ClickTab(c->tabSSTab1, tab);
        return c;
    }
    QString NoteText(const QString& trans) {
        return Scalar(QStringLiteral("SELECT Notes FROM STATION..tbNurseNotes WHERE TransNum = ?"), {trans.toLongLong()})
            .toString();
    }
    QString Temperature() {
        return Scalar(QStringLiteral("SELECT TEMPERATURE FROM STATION..tbNurseVitalSigns WHERE TRANSNUM = ?"),
                      {kEditedReading})
            .toString();
    }
    qint64 CorrectionLogs() {
        return Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE Remarks LIKE 'UPDATE VITAL "
                                    "SIGNS: %'"));
    }
    // The other station's correction of the note, as its Update writes it.
    void NoteCorrectedAtTheOtherStation(const QString& trans, const QString& text) {
        otherStation_->Execute(QStringLiteral("STATION..sp_Nurse_Update_NurseNotes_New ?, ?, ?, ?"),
                               {QStringLiteral("10PM-6AM"), QDateTime(QDate(2026, 12, 11), QTime(22, 30)), text,
                                trans.toLongLong()});
    }
    // The other station's correction of the reading, as its save writes it: the reading and its log row.
    void ReadingCorrectedAtTheOtherStation(const QString& temperature) {
        otherStation_->Execute(QStringLiteral("UPDATE STATION..tbNurseVitalSigns SET TEMPERATURE = ?, NInitial = "
                                              "'N1002' WHERE TRANSNUM = ?"),
                               {temperature, kEditedReading});
        otherStation_->Execute(QStringLiteral("INSERT INTO STATION..tbStationLogs (Idnum, Transdate, Remarks, UserID, "
                                              "Hostname, StationID) VALUES (?, GETDATE(), ?, 'N1002', HOST_NAME(), "
                                              "'ICU')"),
                               {kSantos, QStringLiteral("UPDATE VITAL SIGNS: ") + kEditedReading});
    }

    std::unique_ptr<db::Connection> otherStation_;
};

// The other station corrects the note while this nurse is correcting it: she is not told it worked, the note keeps
// the other station's text, and her correction stays in the box, open, for her to keep what she needs.
TEST_F(ConcurrentEdit, ANoteCorrectedAtAnotherStationMeanwhileIsNotOverwritten) {
    frmFinal* c = OpenOn(4);
    ASSERT_NE(c, nullptr);
    ClickTab(c->SSNotebookNotes, 1);
    const QString trans = c->mshflexPrevNotes->TextMatrix(2, 5);
    const EditingNurse nurse{c};
    nurse.CorrectNote(prompter(), trans, QStringLiteral("Slept through the night."));
    NoteCorrectedAtTheOtherStation(trans, QStringLiteral("Restless until 3AM; given warm milk."));
    prompter().ExpectMessage(NoteChangedElsewhere());
    gesture::Click(c->cmdSaveNotes[2]);
    prompter().VerifyDone();
    EXPECT_EQ(NoteText(trans), QStringLiteral("Restless until 3AM; given warm milk."));
    EXPECT_EQ(c->txtPrevNotes->toPlainText(), QStringLiteral("Slept through the night."));
    EXPECT_FALSE(c->txtPrevNotes->isReadOnly());
    // Picked again, her correction let go, the note shows what the other station saved, and a correction of that is
    // written.
    prompter().ExpectMessage(QStringLiteral("Show the note picked and lose what you typed?"), ui::Answer::Yes);
    nurse.CorrectNote(prompter(), trans, QStringLiteral("Restless until 3AM; slept after warm milk."));
    prompter().ExpectMessage(kNoteUpdated);
    gesture::Click(c->cmdSaveNotes[2]);
    prompter().VerifyDone();
    EXPECT_EQ(NoteText(trans), QStringLiteral("Restless until 3AM; slept after warm milk."));
}

// A note deleted at another station while this nurse corrected it is not written back.
TEST_F(ConcurrentEdit, ANoteDeletedAtAnotherStationMeanwhileIsNotWrittenBack) {
    frmFinal* c = OpenOn(4);
    ASSERT_NE(c, nullptr);
    ClickTab(c->SSNotebookNotes, 1);
    const QString trans = c->mshflexPrevNotes->TextMatrix(2, 5);
    EditingNurse{c}.CorrectNote(prompter(), trans, QStringLiteral("Slept through the night."));
    otherStation_->Execute(QStringLiteral("DELETE FROM STATION..tbNurseNotes WHERE TransNum = ?"), {trans.toLongLong()});
    prompter().ExpectMessage(
        ui::ChangedAtAnotherStationText(QStringLiteral("this nurses' note"), ui::Elsewhere::Deleted));
    gesture::Click(c->cmdSaveNotes[2]);
    prompter().VerifyDone();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseNotes WHERE TransNum = ?"),
                    {trans.toLongLong()}),
              0);
    EXPECT_EQ(c->txtPrevNotes->toPlainText(), QStringLiteral("Slept through the night."));
}

// The other station corrects the reading while this nurse is correcting it: nothing of hers is written, no second
// log row tells of a correction that is not there, and the tab stays in editing mode with what she typed.
TEST_F(ConcurrentEdit, AReadingCorrectedAtAnotherStationMeanwhileIsNotOverwritten) {
    frmFinal* c = OpenOn(3);
    ASSERT_NE(c, nullptr);
    const qint64 logs = CorrectionLogs();
    const EditingNurse nurse{c};
    nurse.CorrectReading(kEditedReading, QStringLiteral("37.9"));
    ReadingCorrectedAtTheOtherStation(QStringLiteral("38.1"));
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    prompter().ExpectMessage(ReadingChangedElsewhere());
    gesture::Click(c->cmdSaveVitalSign);
    prompter().VerifyDone();
    EXPECT_EQ(Temperature(), QStringLiteral("38.1"));
    EXPECT_EQ(CorrectionLogs(), logs + 1);
    EXPECT_FALSE(c->cmdCancelEditVitalSigns->isHidden());
    EXPECT_EQ(c->txtTemperature->text(), QStringLiteral("37.9"));
    // Refreshed, her correction let go, the list shows the other station's reading, and a correction of that is
    // written.
    prompter().ExpectMessage(QStringLiteral("Refresh and lose what you typed?"), ui::Answer::Yes);
    gesture::Click(c->cmdVitalExit[1]);
    nurse.CorrectReading(kEditedReading, QStringLiteral("38.0"));
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    gesture::Click(c->cmdSaveVitalSign);
    prompter().VerifyDone();
    EXPECT_EQ(Temperature(), QStringLiteral("38.0"));
    EXPECT_EQ(CorrectionLogs(), logs + 2);
    EXPECT_TRUE(c->cmdCancelEditVitalSigns->isHidden());
}

// A reading deleted at another station while this nurse corrected it is not written back, nor logged.
TEST_F(ConcurrentEdit, AReadingDeletedAtAnotherStationMeanwhileIsNotWrittenBack) {
    frmFinal* c = OpenOn(3);
    ASSERT_NE(c, nullptr);
    const qint64 logs = CorrectionLogs();
    EditingNurse{c}.CorrectReading(kEditedReading, QStringLiteral("37.9"));
    otherStation_->Execute(QStringLiteral("DELETE STATION..TBNURSEVITALSIGNS WHERE TransNum = ?"), {kEditedReading});
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    prompter().ExpectMessage(ReadingChangedElsewhere(ui::Elsewhere::Deleted));
    gesture::Click(c->cmdSaveVitalSign);
    prompter().VerifyDone();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseVitalSigns WHERE TRANSNUM = ?"),
                    {kEditedReading}),
              0);
    EXPECT_EQ(CorrectionLogs(), logs);
    EXPECT_EQ(c->txtTemperature->text(), QStringLiteral("37.9"));
}

// The admission's history changed at another station while this nurse edits the profile: her profile is not
// written over it, and what she typed stays.
TEST_F(ConcurrentEdit, AProfileChangedAtAnotherStationMeanwhileIsNotOverwritten) {
    frmFinal* c = OpenOn(5);
    ASSERT_NE(c, nullptr);
    gesture::Click(c->cmdUpdate);
    gesture::Click(c->txtSkin);
    gesture::Press(Qt::Key_A, Qt::ControlModifier);
    gesture::Type(QStringLiteral("Warm, dry"));
    otherStation_->Execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatientHistory SET BriefHistory = 'Chest pain since "
                                          "morning; seen by cardiology.' WHERE IDNum = ?"),
                           {kSantos});
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    prompter().ExpectMessage(ui::ChangedAtAnotherStationText(QStringLiteral("the profile of this patient")));
    gesture::Click(c->cmdSaveprofile);
    prompter().VerifyDone();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT BriefHistory FROM PATIENT_DATA..tbPatientHistory WHERE IDNum = ?"),
                     {kSantos})
                  .toString(),
              QStringLiteral("Chest pain since morning; seen by cardiology."));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseProfile WHERE IDNum = ? AND PEskin = 'Warm, "
                                   "dry'"),
                    {kSantos}),
              0);
    EXPECT_EQ(c->txtSkin->text(), QStringLiteral("Warm, dry"));
    EXPECT_TRUE(c->cmdSaveprofile->isEnabled());
}

// ---- two workstations ------------------------------------------------------------------------------------------

const char* const kEditFolderVariable = "QUELLMAR_EDIT_WORKER_FOLDER";
const char* const kEditStationVariable = "QUELLMAR_EDIT_WORKER_STATION"; // "A" or "B"
const char* const kEditKindVariable = "QUELLMAR_EDIT_WORKER_KIND";       // "note" or "reading"
constexpr int kEditRounds = 10;

// A workstation's prompter: the signature dialog is answered as scripted; each message is recorded and answered
// OK, since which station is told what is decided by which saves first.
class RecordingPrompter : public ScriptedPrompter {
public:
    ui::Answer MsgBox(const QString& text, ui::Buttons, const QString&, ui::Icon, int) override {
        // Told another station changed the entry, she lets her own correction go to take up the other's.
        if (text.endsWith(QStringLiteral(" and lose what you typed?"))) return ui::Answer::Yes;
        told << text;
        return ui::Answer::OK;
    }
    QStringList told;
};

class ConcurrentEditWorker : public ChartTest {};

// One workstation: Santos's chart, the same note or reading corrected in every round, saved when the other station
// has its correction typed too. Each round prints what this station was told and what it saw at the round's start.
TEST_F(ConcurrentEditWorker, CorrectsTheSameEntry) {
    const QString folder = qEnvironmentVariable(kEditFolderVariable);
    if (folder.isEmpty()) GTEST_SKIP() << "run by the concurrent edit tests only";
    const QString station = qEnvironmentVariable(kEditStationVariable);
    const bool notes = qEnvironmentVariable(kEditKindVariable) == QStringLiteral("note");
    CurrentUser->UseConnection(db::Connection::OpenEmbedded(folder));
    SignInAs(QStringLiteral("N1001"), QStringLiteral("nurse1"));
    frmFinal* chart = OpenChart(OpenList(), kSantos);
    ASSERT_NE(chart, nullptr);
    gesture::Show(chart);
    chart->tabSSTab1->setCurrentIndex(notes ? 4 : 3);
    if (notes) chart->SSNotebookNotes->setCurrentIndex(1);
    auto recording = std::make_unique<RecordingPrompter>();
    RecordingPrompter& prompter = *recording;
    auto scripted = ui::SetPrompter(std::move(recording));
    const EditingNurse nurse{chart};
    const QString trans = notes ? chart->mshflexPrevNotes->TextMatrix(2, 5) : kEditedReading;
    start_line::Wait(folder);
    for (int round = 1; round <= kEditRounds; ++round) {
        // Never what is on file already (37.2 at first), nor what the round before left: each correction changes it.
        const QString mine = notes ? QStringLiteral("Round %1 at station %2.").arg(round).arg(station)
                                   : QStringLiteral("%1.%2").arg(38 + round % 3).arg(station == QLatin1String("A") ? 3 : 4);
        if (notes) {
            const int row = nurse.NoteRow(trans);
            ASSERT_GT(row, 0);
            gesture::ClickCell(chart->mshflexPrevNotes, row, 1); // the note as it stands now
            printf("round %d saw %s\n", round, qPrintable(chart->txtPrevNotes->toPlainText()));
            nurse.CorrectNote(prompter, trans, mine);
        } else {
            gesture::Click(chart->cmdVitalExit[1]); // the list as it stands now
            const int row = nurse.ReadingRow(trans);
            ASSERT_GT(row, 0);
            printf("round %d saw %s\n", round, qPrintable(chart->mshflexProcessed[3]->TextMatrix(row, 3)));
            nurse.CorrectReading(trans, mine);
            AnswerUserValidation(prompter, QStringLiteral("N1001"), QStringLiteral("nurse1"));
        }
        if (HasFatalFailure()) return;
        two_stations::Meet(folder, station, QStringLiteral("typed%1").arg(round));
        prompter.told.clear();
        gesture::Click(notes ? chart->cmdSaveNotes[2] : chart->cmdSaveVitalSign);
        prompter.VerifyDone();
        const QString told = prompter.told.join(u'|');
        const QString refusal = notes ? NoteChangedElsewhere() : ReadingChangedElsewhere();
        const QString success = notes ? kNoteUpdated : QString();
        if (told == success) printf("round %d saved %s\n", round, qPrintable(mine));
        else if (told == refusal) printf("round %d refused\n", round);
        else printf("round %d told %s\n", round, qPrintable(told));
        fflush(stdout);
        two_stations::Meet(folder, station, QStringLiteral("saved%1").arg(round));
    }
    ui::SetPrompter(std::move(scripted));
}

class ConcurrentEditRounds : public ChartTest {
protected:
    std::unique_ptr<QProcess> Station(const QString& name, const QString& kind) {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = WorkstationEnvironment();
        env.insert(QString::fromLatin1(kEditFolderVariable), DataFolder());
        env.insert(QString::fromLatin1(kEditStationVariable), name);
        env.insert(QString::fromLatin1(kEditKindVariable), kind);
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_filter=ConcurrentEditWorker.CorrectsTheSameEntry")});
        return p;
    }
    // Runs both stations to their end; what each saved by round (empty when refused).
    std::vector<std::array<QString, 2>> Rounds(const QString& kind) {
        std::vector<std::unique_ptr<QProcess>> stations;
        stations.push_back(Station(QStringLiteral("A"), kind));
        stations.push_back(Station(QStringLiteral("B"), kind));
        std::vector<std::array<QString, 2>> saved(kEditRounds + 1);
        EXPECT_TRUE(start_line::Release(stations, DataFolder()));
        const QRegularExpression savedLine(QStringLiteral("^round (\\d+) saved (.*)$"));
        const QRegularExpression refusedLine(QStringLiteral("^round (\\d+) refused$"));
        const QRegularExpression sawLine(QStringLiteral("^round (\\d+) saw (.*)$"));
        for (size_t s = 0; s < stations.size(); ++s) {
            QProcess& p = *stations[s];
            EXPECT_TRUE(p.waitForFinished(300000)) << "a workstation never finished";
            const QString out = QString::fromLocal8Bit(p.readAll());
            EXPECT_EQ(p.exitCode(), 0) << out.toStdString();
            int answered = 0;
            for (const QString& line : out.split(u'\n')) {
                if (const auto m = savedLine.match(line); m.hasMatch()) {
                    saved[static_cast<size_t>(m.captured(1).toInt())][s] = m.captured(2);
                    ++answered;
                } else if (refusedLine.match(line).hasMatch()) {
                    ++answered;
                } else if (const auto m = sawLine.match(line); m.hasMatch()) {
                    seen_[s][m.captured(1).toInt()] = m.captured(2);
                }
            }
            EXPECT_EQ(answered, kEditRounds) << out.toStdString();
            outputs_ += out;
        }
        return saved;
    }
    // In every round exactly one station saved; the winner of each round is returned, in order.
    QStringList Winners(const std::vector<std::array<QString, 2>>& saved) {
        QStringList winners;
        for (int round = 1; round <= kEditRounds; ++round) {
            const auto& both = saved[static_cast<size_t>(round)];
            EXPECT_TRUE(both[0].isEmpty() != both[1].isEmpty())
                << "round " << round << ": A saved \"" << both[0].toStdString() << "\", B saved \""
                << both[1].toStdString() << "\"\n"
                << outputs_.toStdString();
            winners << (both[0].isEmpty() ? both[1] : both[0]);
            // Each round starts from what the last round's winner saved, at both stations.
            if (round > 1)
                for (size_t station = 0; station < 2; ++station)
                    EXPECT_EQ(seen_[station][round], winners[round - 2]) << "round " << round << " station " << station;
        }
        return winners;
    }
    std::array<std::map<int, QString>, 2> seen_;
    QString outputs_; // both stations' own words, for a round that went wrong
};

// Ten rounds of two workstations correcting the same note at once: one is told it is updated, the other that
// another station changed it; the note keeps the correction of the one told it was updated.
TEST_F(ConcurrentEditRounds, TwoStationsCorrectingOneNoteLoseNothing) {
    const QString trans = Scalar(QStringLiteral("SELECT MIN(TransNum) FROM STATION..tbNurseNotes WHERE IdNum = ? AND "
                                                "UserID = 'N1001'"),
                                 {kSantos})
                              .toString();
    const QStringList winners = Winners(Rounds(QStringLiteral("note")));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Notes FROM STATION..tbNurseNotes WHERE TransNum = ?"), {trans.toLongLong()})
                  .toString(),
              winners.value(kEditRounds - 1));
}

// Ten rounds of two workstations correcting the same reading at once: one saves, the other is told; each saved
// correction has its one log row, and the reading keeps the last one saved.
TEST_F(ConcurrentEditRounds, TwoStationsCorrectingOneReadingLoseNothing) {
    Nursing(QStringLiteral("AllowEditDeleteVitalSigns"), 1);
    const QStringList winners = Winners(Rounds(QStringLiteral("reading")));
    const QStringList logs = [this] {
        QStringList remarks;
        for (db::Recordset rs = Db().Inspect(QStringLiteral("SELECT Remarks FROM STATION..tbStationLogs WHERE "
                                                            "Remarks LIKE 'UPDATE VITAL SIGNS: %' ORDER BY rowid"));
             !rs.Eof(); rs.MoveNext())
            remarks << rs.Fields(QStringLiteral("Remarks")).Text();
        return remarks;
    }();
    ASSERT_EQ(logs.size(), kEditRounds);
    for (int round = 0; round < kEditRounds; ++round)
        EXPECT_TRUE(logs[round].contains(QStringLiteral(";128/82;") + winners[round] + u';')) << logs[round].toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT TEMPERATURE FROM STATION..tbNurseVitalSigns WHERE TRANSNUM = ?"),
                     {kEditedReading})
                  .toString(),
              winners.value(kEditRounds - 1));
}

} // namespace
