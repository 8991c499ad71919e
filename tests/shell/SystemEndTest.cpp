// The desktop's session ending or the system shutting down sends the station SIGTERM. The station then leaves as its
// Exit leaves: the chart asks about the note the nurse typed and did not save, as its close box asks, and her answer
// decides. Where nobody answers, the station keeps the note aside and ends all the same. Each case runs the station
// in a process of its own, which the test ends with a real SIGTERM.
#include "../chart/LooksAtOtherPages.h"
#include "DemoServer.h"
#include "Gestures.h"
#include "MainWindowFixture.h"
#include "ServerRoad.h"
#include "StationStart.h"
#include "ValidationScript.h"
#include "app/StationWindows.h"
#include "chart/frmFinal.h"
#include "chart/frmSearch.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/TerminationRequest.h"
#include "platform/ui/UnsavedEntries.h"
#include "shell/frmReportViewer.h"

#include "shell/frmSplash.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTabWidget>
#include <QTest>
#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

const char* const kChild = "QUELLMAR_SYSTEM_END_CHILD";
const char* const kReady = "station-ready-for-sigterm";
const QString kNote = QStringLiteral("Suctioned; moderate whitish secretions.");
const QString kNoteQuestion =
    QStringLiteral("The nurses' note typed for Santos, Ramon Cruz has not been saved.\n\nSave it now?");
const QString kExitQuestion = QStringLiteral("Do you really want to exit?");

// How the nurse answers the chart's questions once the system asks the station to end, and what follows.
struct Case {
    const char* name;
    std::function<void(ScriptedPrompter&)> answer;
    bool ends;
    qint64 notesSaved;
    QString left; // what the note's box holds when the station stays
    // What she looks at on another page of the chart before she goes back to her note, if anything.
    const chart_looks::Look* look = nullptr;
};

const Case kCases[] = {
    {"saves the note, then leaves",
     [](ScriptedPrompter& p) {
         p.ExpectMessage(kNoteQuestion, ui::Answer::Yes);
         AnswerUserValidation(p, QStringLiteral("N1001"), QStringLiteral("nurse1"));
         p.ExpectMessage(kExitQuestion, ui::Answer::Yes);
     },
     true, 1, QString()},
    {"lets the note go, then leaves",
     [](ScriptedPrompter& p) {
         p.ExpectMessage(kNoteQuestion, ui::Answer::No);
         p.ExpectMessage(kExitQuestion, ui::Answer::Yes);
     },
     true, 0, QString()},
    {"stays in the chart with her note",
     [](ScriptedPrompter& p) {
         p.ExpectMessage(kNoteQuestion, ui::Answer::No);
         p.ExpectMessage(kExitQuestion, ui::Answer::No);
     },
     false, 0, kNote},
    // Nobody at the station: the question is shown and stays unanswered past the station's bound.
    {"nobody answers", nullptr, true, 0, QString()},
    // Each look fills a print table: her note is still hers, and kept aside.
    {"nobody answers, a stay's clinical summary looked at by its View", nullptr, true, 0, QString(),
     &chart_looks::kLooks[0]},
    {"nobody answers, a stay's clinical summary looked at by a double-click", nullptr, true, 0, QString(),
     &chart_looks::kLooks[1]},
    {"nobody answers, an x-ray result viewed", nullptr, true, 0, QString(), &chart_looks::kLooks[2]},
};

class SystemEnd : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        app::RegisterStationWindows();
    }
    void TearDown() override {
        ui::StopFollowingTerminationRequests();
        MainWindowTest::TearDown();
    }
    // Santos's chart opened from the patient list, a note typed on its notes tab and not saved.
    frmFinal* NoteTypedInSantossChart() {
        auto* list = ui::Forms::Find<frmSearch>();
        if (!list) return nullptr;
        int row = 0;
        for (int r = 1; r < list->mshflexList->Rows() && !row; ++r)
            if (list->mshflexList->TextMatrix(r, 2) == QLatin1String("2612001")) row = r;
        if (!row) return nullptr;
        list->mshflexList->SetRow(row);
        list->mshflexList_Click();
        list->mshflexList_DblClick();
        auto* chart = ui::Forms::Find<frmFinal>();
        if (!chart) return nullptr;
        if (chart->Timer1->isActive()) chart->Timer1_Timer();
        chart->tabSSTab1->setCurrentIndex(4);
        gesture::Click(chart->txtNotesEntry);
        gesture::Type(kNote);
        return chart;
    }
    // Read on a connection of the test's own: the station's goes with it.
    qint64 Notes() {
        auto c = db::Connection::OpenEmbedded(DataFolder());
        return c->Open(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseNotes WHERE IdNum = '2612001'"))
            .Fields(0)
            .Int();
    }
};

// Run by the test below in a process of its own: the station signed in, a note typed in Santos's chart, then the
// system's SIGTERM, sent by the test once the station says it is ready.
TEST_F(SystemEnd, EndedBySigtermInItsOwnProcess) {
    const int which = qEnvironmentVariableIntValue(kChild);
    if (which < 1 || which > int(std::size(kCases)))
        GTEST_SKIP() << "run in its own process by SystemEnd.SigtermEndsTheStationAsItsExitDoes";
    const Case& k = kCases[which - 1];
    // No pending room transfer asks on the way into the chart.
    Setup(QStringLiteral("UPDATE PATIENT_DATA..tbRoom_Transfer_Communication SET RecordStatus = 'C'"));
    mdiICUMenu* menu = StartSignedIn();
    gesture::Show(menu);
    // The watches stay quiet while the test waits for the signal: only the end is looked at here.
    for (QTimer* t : menu->findChildren<QTimer*>())
        t->stop();
    menu->EndWhenTheSystemAsks();

    frmFinal* chart = NoteTypedInSantossChart();
    ASSERT_NE(chart, nullptr);
    if (k.look) {
        k.look->look(chart);
        ASSERT_FALSE(HasFatalFailure()) << k.name;
        chart_looks::ClickTab(chart->tabSSTab1, 4);
    }
    const qint64 before = Notes();
    if (!k.answer) {
        // The first loop to run after the signal is the question's own: the bound passes while it is shown.
        QStringList shown;
        std::unique_ptr<ui::Prompter> scripted =
            ui::SetPrompter(std::make_unique<station_start::ShownQuestions>(&shown));
        mdiICUMenu::SetUnansweredEndBound(1);
        std::printf("%s\n", kReady);
        std::fflush(stdout);
        // As the program's own loop: it ends with the station's status.
        const int rc = QCoreApplication::exec();
        mdiICUMenu::SetUnansweredEndBound(0);
        ui::SetPrompter(std::move(scripted));
        EXPECT_EQ(rc, mdiICUMenu::kEndedBySystem);
        EXPECT_EQ(menu->ExitCode(), mdiICUMenu::kEndedBySystem);
        ASSERT_FALSE(shown.isEmpty());
        EXPECT_EQ(shown.first(), kNoteQuestion);
        EXPECT_EQ(Notes(), before);
        // What she typed is kept aside, readable by the station's account only.
        QDir folder(mdiICUMenu::KeptEntriesFolder());
        const QStringList kept = folder.entryList({QStringLiteral("*.txt")}, QDir::Files);
        ASSERT_EQ(kept.size(), 1) << folder.path().toStdString();
        QFile file(folder.filePath(kept.first()));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(QString::fromUtf8(file.readAll()).contains(kNote));
        EXPECT_EQ(file.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
        folder.removeRecursively();
        return;
    }
    k.answer(prompter());

    std::printf("%s\n", kReady);
    std::fflush(stdout);
    // The signal comes from the test; the station then asks, and leaves or stays.
    ASSERT_TRUE(QTest::qWaitFor([&] { return prompter().Pending() == 0 && (!k.ends || !menu->isVisible()); }, 240000))
        << k.name << ": the station never asked, or never left";
    QCoreApplication::processEvents();
    prompter().VerifyDone();
    EXPECT_EQ(Notes(), before + k.notesSaved) << k.name;
    if (k.ends) {
        EXPECT_EQ(menu->ExitCode(), mdiICUMenu::kEndedBySystem) << k.name;
        EXPECT_EQ(modGlobals::CurrentUser, nullptr) << k.name; // everything let go, as Exit lets go
    } else {
        EXPECT_TRUE(menu->isVisible()) << k.name;
        EXPECT_EQ(ui::Forms::Find<frmFinal>(), chart) << k.name;
        EXPECT_EQ(chart->txtNotesEntry->toPlainText(), k.left) << k.name;
        EXPECT_EQ(menu->ExitCode(), 0) << k.name;
    }
}

// SIGTERM reaches the station in each case; it asks as the chart's close box asks, and ends cleanly or stays as the
// nurse answers. Never killed by the signal. A terminal's Ctrl+C (SIGINT) and its closing (SIGHUP) end it the same way.
TEST_F(SystemEnd, SigtermEndsTheStationAsItsExitDoes) {
    if (qEnvironmentVariableIsSet(kChild)) GTEST_SKIP() << "the child's own run";
    struct Road {
        int which;
        int signal;
    };
    std::vector<Road> roads;
    for (int which = 1; which <= int(std::size(kCases)); ++which)
        roads.push_back({which, SIGTERM});
    // Her answer let go, and nobody there: the two ends the other signals must reach as SIGTERM does.
    for (const int signal : {SIGINT, SIGHUP})
        for (const int which : {2, 4})
            roads.push_back({which, signal});
    for (const Road& road : roads) {
        const Case& k = kCases[road.which - 1];
        SCOPED_TRACE(std::string(k.name) + " / signal " + std::to_string(road.signal));
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kChild), QString::number(road.which));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=SystemEnd.EndedBySigtermInItsOwnProcess")});
        ASSERT_TRUE(child.waitForStarted());
        QByteArray said;
        // A bound far above any machine's pace.
        QTest::qWaitFor(
            [&] {
                said += child.readAll();
                return said.contains(kReady) || child.state() != QProcess::Running;
            },
            240000);
        ASSERT_TRUE(said.contains(kReady)) << said.toStdString();
        ::kill(static_cast<pid_t>(child.processId()), road.signal);
        const bool ended = child.waitForFinished(240000);
        if (!ended) {
            child.kill();
            child.waitForFinished(-1);
        }
        said += child.readAll();
        ASSERT_TRUE(ended) << "the station hung after the signal:\n" << said.toStdString();
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << said.toStdString();
        EXPECT_EQ(child.exitCode(), 0) << said.toStdString();
        EXPECT_TRUE(said.contains("[  PASSED  ] 1 test")) << said.toStdString();
    }
}

} // namespace

namespace {

// Entries an unanswered end kept aside are named to the nurse at the next start, once, and stay where only the
// station's account reads them.
TEST_F(SystemEnd, EntriesKeptAsideAreNamedAtTheNextStartOnce) {
    QDir folder(mdiICUMenu::KeptEntriesFolder());
    ASSERT_TRUE(folder.mkpath(QStringLiteral(".")));
    const QString name = QStringLiteral("2026-12-16_03-10-00-000.txt");
    QFile file(folder.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Santos\n  txtNotesEntry: Suctioned.\n");
    file.close();

    mdiICUMenu* menu = LoadSignedIn();
    prompter().ExpectModal<frmSplash>([](frmSplash& s) { s.Timer1_Timer(); });
    prompter().ExpectMessageContaining(QStringLiteral("Entries typed at this station were not saved when the system "
                                                      "ended it while nobody answered its question."));
    menu->Timer1_Timer();
    prompter().VerifyDone();
    EXPECT_TRUE(prompter().Messages().back().text.contains(name));
    EXPECT_FALSE(folder.exists(name));
    EXPECT_TRUE(folder.exists(QStringLiteral("told/") + name));
    // Told once: the next start says nothing of it.
    prompter().ExpectModal<frmSplash>([](frmSplash& s) { s.Timer1_Timer(); });
    menu->Timer1_Timer();
    prompter().VerifyDone();
    folder.removeRecursively();
}

} // namespace

namespace {

// The desktop's session manager asks before a logout: the chart asks about the typed note as its close box asks, and
// her No calls the logout off with the station and the note as they were.
TEST_F(SystemEnd, TheSessionsEndAsksAboutTheTypedNoteAsTheCloseBoxAsks) {
    Setup(QStringLiteral("UPDATE PATIENT_DATA..tbRoom_Transfer_Communication SET RecordStatus = 'C'"));
    mdiICUMenu* menu = StartSignedIn();
    gesture::Show(menu);
    frmFinal* chart = NoteTypedInSantossChart();
    ASSERT_NE(chart, nullptr);
    prompter().ExpectMessage(kNoteQuestion, ui::Answer::No);
    prompter().ExpectMessage(kExitQuestion, ui::Answer::No);
    EXPECT_FALSE(menu->EndForTheSession());
    prompter().VerifyDone();
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(ui::Forms::Find<frmFinal>(), chart);
    EXPECT_EQ(chart->txtNotesEntry->toPlainText(), kNote);
    EXPECT_EQ(menu->ExitCode(), 0);

    // She lets the note go and leaves: the station ends with the system's status.
    prompter().ExpectMessage(kNoteQuestion, ui::Answer::No);
    prompter().ExpectMessage(kExitQuestion, ui::Answer::Yes);
    EXPECT_TRUE(menu->EndForTheSession());
    prompter().VerifyDone();
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(menu->ExitCode(), mdiICUMenu::kEndedBySystem);
}

} // namespace

namespace {

// A note typed in the chart, then all the notes printed to the viewer in front of it: what an end nobody answers keeps
// aside still holds the note, and the station's Exit still asks about it.
TEST_F(SystemEnd, ANoteTypedBehindTheNotesViewerIsKeptAndAskedAbout) {
    Setup(QStringLiteral("UPDATE PATIENT_DATA..tbRoom_Transfer_Communication SET RecordStatus = 'C'"));
    mdiICUMenu* menu = StartSignedIn();
    gesture::Show(menu);
    frmFinal* chart = NoteTypedInSantossChart();
    ASSERT_NE(chart, nullptr);
    ASSERT_TRUE(ui::UnsavedEntriesText().contains(kNote));
    gesture::Click(chart->cmdPrintAll);
    QCoreApplication::processEvents();
    ASSERT_NE(ui::Forms::Find<frmReportViewer>(), nullptr) << "no viewer came in front of the chart";
    QCoreApplication::processEvents();
    EXPECT_TRUE(ui::UnsavedEntriesText().contains(kNote)) << ui::UnsavedEntriesText().toStdString();
    prompter().ExpectMessage(kNoteQuestion, ui::Answer::No);
    prompter().ExpectMessage(kExitQuestion, ui::Answer::No);
    EXPECT_FALSE(menu->EndForTheSession());
    prompter().VerifyDone();
    EXPECT_EQ(chart->txtNotesEntry->toPlainText(), kNote);
}

} // namespace

namespace {

// The note's save kept by the server while its COMMIT's answer is lost and the server is away: the station's Exit says
// that the save's outcome is not known yet, naming it, and the next start, the server back, looks it up and tells her
// that it was kept. The note is on file once.
class SystemEndOverTheWire : public server_road::OnTheWire<SystemEnd> {};

TEST_F(SystemEndOverTheWire, ASaveWhoseOutcomeIsUnknownIsNamedAtTheExitAndToldAtTheNextStart) {
    Setup(QStringLiteral("UPDATE PATIENT_DATA..tbRoom_Transfer_Communication SET RecordStatus = 'C'"));
    mdiICUMenu* menu = StartSignedIn();
    server = server_road::OnStation(DataFolder());
    gesture::Show(menu);
    for (QTimer* t : menu->findChildren<QTimer*>())
        t->stop();
    frmFinal* chart = NoteTypedInSantossChart();
    ASSERT_NE(chart, nullptr);
    const qint64 before = Notes();
    server->LoseNextCommitAnswer(DemoServer::CommitLoss::KeptThenLost);
    server->Listener().RefuseNextLinks(1000);
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    prompter().ExpectMessageContaining(QStringLiteral("could not link to it again"));
    gesture::Click(chart->cmdSaveNotes[0]);
    prompter().VerifyDone();
    EXPECT_EQ(Notes(), before + 1);

    // She ends the station, the server still away.
    const size_t said = prompter().Messages().size();
    prompter().ExpectMessageContaining(QStringLiteral("is not known yet"), ui::Answer::Yes);
    prompter().ExpectMessage(kExitQuestion, ui::Answer::Yes);
    // The patient list the chart goes back to cannot be read again.
    prompter().ExpectMessageContainingAnyTime(QStringLiteral("cannot be reached"));
    menu->mnuExitApps_Click();
    prompter().VerifyDone();
    ASSERT_GT(prompter().Messages().size(), said);
    const ScriptedPrompter::Shown& asked = prompter().Messages()[said];
    EXPECT_TRUE(asked.text.contains(kNote) && asked.text.contains(QStringLiteral("Santos"), Qt::CaseInsensitive))
        << asked.text.toStdString();
    EXPECT_EQ(asked.preselected, ui::Answer::No);
    EXPECT_FALSE(menu->isVisible());

    // She starts it again once the server is back.
    ui::Forms::Unload(menu);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    modGlobals::ResetSharedState();
    RegisterSignIn();
    server->Listener().RefuseNextLinks(0);
    menu = LoadSignedIn();
    server_road::OnStation(*server, DataFolder());
    for (QTimer* t : menu->findChildren<QTimer*>())
        if (t != menu->Timer1) t->stop();
    prompter().ExpectModal<frmSplash>([](frmSplash& s) { s.Timer1_Timer(); });
    prompter().ExpectMessageContaining(QStringLiteral("Your save was kept"));
    menu->Timer1_Timer();
    EXPECT_TRUE(QTest::qWaitFor([this] { return prompter().Pending() == 0; })) << "never told at the start";
    prompter().VerifyDone();
    const QString told = prompter().Messages().back().text;
    EXPECT_TRUE(told.contains(kNote) && told.contains(QStringLiteral("Santos"), Qt::CaseInsensitive))
        << told.toStdString();
    EXPECT_EQ(Notes(), before + 1);
    EXPECT_TRUE(ui::UnsettledSavesText().isEmpty());
}

} // namespace
