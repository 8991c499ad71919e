/*
 * Starts the test program twice as stations on one folder and judges what the two printed, round
 * by round. The lead passes shape, folder and station name in environment variables, which a
 * station reads back to learn its part. Stations keep in step through empty mark files in the
 * folder; their results come back as lines on standard output, which Run sorts into tables by
 * round and station. Run comes first, then OneSavedOneRefused, whose list of winners
 * EachSavedOverWhatItShowed follows from save to save.
 */
#include "TwoStations.h"

#include "StartLine.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <memory>

namespace two_stations {

namespace {
const char* const kShapeVariable = "QUELLMAR_TWO_STATIONS_SHAPE";
const char* const kFolderVariable = "QUELLMAR_TWO_STATIONS_FOLDER";
const char* const kStationVariable = "QUELLMAR_TWO_STATIONS_STATION";

// The lead's mark in the folder that a station's process has ended.
QString EndedMark(const QString& folder, const QString& station) {
    // Meet writes its marks into the same folder as point.station, so no meeting point may be
    // called "ended": its mark would read as a station's end.
    return QDir(folder).filePath(QStringLiteral("ended.") + station);
}
} // namespace

// An unset or empty folder gives false even where the shape matches, so a process started without
// a lead is not taken for a station.
bool IsStation(const QString& shape) {
    return !qEnvironmentVariable(kFolderVariable).isEmpty() && qEnvironmentVariable(kShapeVariable) == shape;
}
QString Folder() {
    return qEnvironmentVariable(kFolderVariable);
}
QString Station() {
    return qEnvironmentVariable(kStationVariable);
}

void Meet(const QString& point) { Meet(Folder(), Station(), point); }

// Leaves this station's mark, then polls for the other's: at point "r1" station A writes r1.A and
// waits for r1.B. The marks are not removed here, so each meeting needs a name not yet used in the
// folder; an old mark would let a station through at once.
void Meet(const QString& folder, const QString& station, const QString& point) {
    QFile mine(QDir(folder).filePath(point + u'.' + station));
    if (mine.open(QIODevice::WriteOnly)) mine.close();
    const QString name = station == QLatin1String("A") ? QStringLiteral("B") : QStringLiteral("A");
    const QString other = QDir(folder).filePath(point + u'.' + name);
    const QString ended = EndedMark(folder, name);
    // The other's mark is looked for again once its end is seen: it may have reached the point and
    // ended between the two checks, and that counts as a meeting.
    while (!QFileInfo::exists(other)) {
        // The other station ended before this point (a failed assertion, a crash): nobody is coming.
        if (QFileInfo::exists(ended) && !QFileInfo::exists(other)) {
            // The failure is recorded but the caller runs on. The ended mark stays, so later
            // meetings the other never reached return without waiting too.
            ADD_FAILURE() << "station " << qPrintable(name) << " ended before meeting at " << qPrintable(point);
            return;
        }
        QThread::msleep(2);
    }
}

// Prints the lines Run's pattern reads back, such as "round 3 told Saved". Two messages X and Y
// arrive as X|Y. Line breaks in them become spaces because the lead reads line by line; `saw` and
// `mine` are printed as given, so they have to be single lines.
void Report(int round, const QStringList& told, const QString& saw, const QString& mine) {
    QString text = told.join(u'|');
    text.replace(u'\n', u' ').replace(u'\r', u' ');
    std::printf("round %d told %s\n", round, qPrintable(text));
    std::printf("round %d saw %s\n", round, qPrintable(saw));
    std::printf("round %d mine %s\n", round, qPrintable(mine));
    // Output to a pipe is buffered; flushing hands the round over even if the process crashes
    // later.
    std::fflush(stdout);
}

// Questions leave no trace in `told`; a box with any other buttons is recorded and answered OK.
ui::Answer RecordingPrompter::MsgBox(const QString& text, ui::Buttons buttons, const QString&, ui::Icon, int) {
    // Her questions she answers yes (to save, or, told another station changed it, to take up what is stored now);
    // what she is told is what the round reports.
    if (buttons == ui::Buttons::YesNo || buttons == ui::Buttons::YesNoCancel) return ui::Answer::Yes;
    told << text;
    return ui::Answer::OK;
}

int RecordingPrompter::ShowModal(QDialog& dialog) {
    return Pending() > 0 ? ScriptedPrompter::ShowModal(dialog) : int(QDialog::Accepted);
}

// Blocks until both stations have ended or ten minutes have passed. `env` is a copy, so the
// variables set here stay out of the caller's environment.
Rounds Run(const QString& shape, const QString& workerTest, QProcessEnvironment env, const QString& folder) {
    // A folder an earlier run used keeps its marks: its stations' ends and its start line are not this run's.
    for (const QString name : {QStringLiteral("A"), QStringLiteral("B")}) QFile::remove(EndedMark(folder, name));
    start_line::Redraw(folder);
    std::vector<std::unique_ptr<QProcess>> stations;
    for (const QString name : {QStringLiteral("A"), QStringLiteral("B")}) {
        auto p = std::make_unique<QProcess>();
        env.insert(QString::fromLatin1(kShapeVariable), shape);
        env.insert(QString::fromLatin1(kFolderVariable), folder);
        env.insert(QString::fromLatin1(kStationVariable), name);
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::MergedChannels);
        // The child is this same program; the filter keeps it to the worker test, or it would run
        // the other tests as well.
        p->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + workerTest});
        stations.push_back(std::move(p));
    }
    // A station's end is marked as soon as it comes, whichever ends first, so that one that fails early never leaves
    // the other waiting for it at a meeting point.
    QEventLoop bothEnded;
    int running = int(stations.size());
    for (size_t s = 0; s < stations.size(); ++s) {
        const QString name = s == 0 ? QStringLiteral("A") : QStringLiteral("B");
        // The loop is the connection's context and is destroyed before `stations`, so a process
        // killed in that clean-up cannot call this handler after the locals it refers to are gone.
        QObject::connect(stations[s].get(), &QProcess::finished, &bothEnded, [&, name] {
            QFile mark(EndedMark(folder, name));
            if (mark.open(QIODevice::WriteOnly)) mark.close();
            if (--running == 0) bothEnded.quit();
        });
    }
    Rounds rounds;
    // Entry 0 stays unused so that a round's number is its index: 11 entries for rounds 1 to 10.
    rounds.told.resize(kRounds + 1);
    rounds.saw.resize(kRounds + 1);
    rounds.mine.resize(kRounds + 1);
    EXPECT_TRUE(start_line::Release(stations, folder));
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, &bothEnded, &QEventLoop::quit);
    giveUp.start(600000);
    // Both may have ended by now. Their quit came before the loop ran and has no effect on it, so
    // entering it would wait for the timer.
    if (running > 0) bothEnded.exec();
    const QRegularExpression toldLine(QStringLiteral("^round (\\d+) (told|saw|mine) (.*)$"));
    for (size_t s = 0; s < stations.size(); ++s) {
        QProcess& p = *stations[s];
        // A station still running after the time-out fails here; what it has printed so far is
        // still read.
        EXPECT_EQ(p.state(), QProcess::NotRunning) << "a workstation never finished";
        const QString out = QString::fromLocal8Bit(p.readAll());
        EXPECT_EQ(p.exitCode(), 0) << out.toStdString();
        for (const QString& line : out.split(u'\n'))
            if (const auto m = toldLine.match(line); m.hasMatch()) {
                const int round = m.captured(1).toInt();
                if (round < 1 || round > kRounds) continue;
                auto& into = m.captured(2) == QLatin1String("told")  ? rounds.told
                             : m.captured(2) == QLatin1String("saw") ? rounds.saw
                                                                     : rounds.mine;
                // "round 3 saw 5" from station B lands in saw[3][1]. A line printed twice for a
                // round keeps the later text.
                into[static_cast<size_t>(round)][s] = m.captured(3);
            }
        rounds.output += QStringLiteral("---- station %1\n").arg(QChar(s == 0 ? u'A' : u'B')) + out;
    }
    return rounds;
}

::testing::AssertionResult OneSavedOneRefused(const Rounds& rounds, const QString& saved, const QString& refused,
                                              QStringList* winners) {
    QStringList wrong;
    // A station's messages are compared as one joined text, so an extra message makes the round
    // wrong, and so does a missing report, which leaves the text empty.
    for (int round = 1; round <= kRounds; ++round) {
        const auto& both = rounds.told[static_cast<size_t>(round)];
        const bool aSaved = both[0] == saved && both[1] == refused;
        const bool bSaved = both[1] == saved && both[0] == refused;
        // Only a good round adds a winner, so round n stands at n - 1 only if the list came in
        // empty and no earlier round went wrong.
        if (!aSaved && !bSaved)
            wrong << QStringLiteral("round %1: A told \"%2\", B told \"%3\"").arg(round).arg(both[0], both[1]);
        else if (winners)
            *winners << (aSaved ? QStringLiteral("A") : QStringLiteral("B"));
    }
    if (wrong.isEmpty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << wrong.join(u'\n').toStdString() << "\n" << rounds.output.toStdString();
}

::testing::AssertionResult EachSavedOverWhatItShowed(const Rounds& rounds, const QStringList& winners,
                                                     const QString& first) {
    QStringList wrong;
    // With `first` "5", a winner of round 1 must have seen "5"; if it typed "6", the winner of
    // round 2 must have seen "6".
    QString stored = first;
    for (int round = 1; round <= kRounds && round <= winners.size(); ++round) {
        const size_t s = winners[round - 1] == QLatin1String("A") ? 0 : 1;
        const auto r = static_cast<size_t>(round);
        if (rounds.saw[r][s] != stored)
            wrong << QStringLiteral("round %1: station %2 saved %3 over %4, its window showing %5")
                         .arg(round)
                         .arg(winners[round - 1], rounds.mine[r][s], stored, rounds.saw[r][s]);
        // Moves on even after a mismatch, so one stale window is not reported again in the rounds
        // after it.
        stored = rounds.mine[r][s];
    }
    if (wrong.isEmpty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << wrong.join(u'\n').toStdString() << "\n" << rounds.output.toStdString();
}

} // namespace two_stations
