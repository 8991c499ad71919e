#include "TwoStations.h"

#include "StartLine.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <cstdio>
#include <memory>

namespace two_stations {

namespace {
const char* const kShapeVariable = "QUELLMAR_TWO_STATIONS_SHAPE";
const char* const kFolderVariable = "QUELLMAR_TWO_STATIONS_FOLDER";
const char* const kStationVariable = "QUELLMAR_TWO_STATIONS_STATION";
} // namespace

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

void Meet(const QString& folder, const QString& station, const QString& point) {
    QFile mine(QDir(folder).filePath(point + u'.' + station));
    if (mine.open(QIODevice::WriteOnly)) mine.close();
    const QString other =
        QDir(folder).filePath(point + u'.' + (station == QLatin1String("A") ? QStringLiteral("B") : QStringLiteral("A")));
    while (!QFileInfo::exists(other))
        QThread::msleep(2);
}

void Report(int round, const QStringList& told, const QString& saw, const QString& mine) {
    QString text = told.join(u'|');
    text.replace(u'\n', u' ').replace(u'\r', u' ');
    std::printf("round %d told %s\n", round, qPrintable(text));
    std::printf("round %d saw %s\n", round, qPrintable(saw));
    std::printf("round %d mine %s\n", round, qPrintable(mine));
    std::fflush(stdout);
}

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

Rounds Run(const QString& shape, const QString& workerTest, QProcessEnvironment env, const QString& folder) {
    std::vector<std::unique_ptr<QProcess>> stations;
    for (const QString name : {QStringLiteral("A"), QStringLiteral("B")}) {
        auto p = std::make_unique<QProcess>();
        env.insert(QString::fromLatin1(kShapeVariable), shape);
        env.insert(QString::fromLatin1(kFolderVariable), folder);
        env.insert(QString::fromLatin1(kStationVariable), name);
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + workerTest});
        stations.push_back(std::move(p));
    }
    Rounds rounds;
    rounds.told.resize(kRounds + 1);
    rounds.saw.resize(kRounds + 1);
    rounds.mine.resize(kRounds + 1);
    EXPECT_TRUE(start_line::Release(stations, folder));
    const QRegularExpression toldLine(QStringLiteral("^round (\\d+) (told|saw|mine) (.*)$"));
    for (size_t s = 0; s < stations.size(); ++s) {
        QProcess& p = *stations[s];
        EXPECT_TRUE(p.waitForFinished(600000)) << "a workstation never finished";
        const QString out = QString::fromLocal8Bit(p.readAll());
        EXPECT_EQ(p.exitCode(), 0) << out.toStdString();
        for (const QString& line : out.split(u'\n'))
            if (const auto m = toldLine.match(line); m.hasMatch()) {
                const int round = m.captured(1).toInt();
                if (round < 1 || round > kRounds) continue;
                auto& into = m.captured(2) == QLatin1String("told")  ? rounds.told
                             : m.captured(2) == QLatin1String("saw") ? rounds.saw
                                                                     : rounds.mine;
                into[static_cast<size_t>(round)][s] = m.captured(3);
            }
        rounds.output += QStringLiteral("---- station %1\n").arg(s == 0 ? u'A' : u'B') + out;
    }
    return rounds;
}

::testing::AssertionResult OneSavedOneRefused(const Rounds& rounds, const QString& saved, const QString& refused,
                                              QStringList* winners) {
    QStringList wrong;
    for (int round = 1; round <= kRounds; ++round) {
        const auto& both = rounds.told[static_cast<size_t>(round)];
        const bool aSaved = both[0] == saved && both[1] == refused;
        const bool bSaved = both[1] == saved && both[0] == refused;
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
    QString stored = first;
    for (int round = 1; round <= kRounds && round <= winners.size(); ++round) {
        const size_t s = winners[round - 1] == QLatin1String("A") ? 0 : 1;
        const auto r = static_cast<size_t>(round);
        if (rounds.saw[r][s] != stored)
            wrong << QStringLiteral("round %1: station %2 saved %3 over %4, its window showing %5")
                         .arg(round)
                         .arg(winners[round - 1], rounds.mine[r][s], stored, rounds.saw[r][s]);
        stored = rounds.mine[r][s];
    }
    if (wrong.isEmpty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << wrong.join(u'\n').toStdString() << "\n" << rounds.output.toStdString();
}

} // namespace two_stations
