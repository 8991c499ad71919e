/*
 * Tries the charts and sound modules both absent and present. The absent cases share a fixture
 * that points the module search at an empty temporary folder, then hands back an empty list; the
 * present case sets no folders and draws a real chart. A missing charts module has to reach the
 * caller as an error, a missing sound module only as a log message.
 */
#include "platform/module/Module.h"
#include "platform/report/Chart.h"
#include "platform/report/Error.h"
#include "platform/sound/Sound.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Qt's message handler is a plain function and can capture nothing, so the test lends it a list
// through this pointer; while it is null, messages are dropped.
QStringList* moduleLog = nullptr;

void CaptureModuleLog(QtMsgType, const QMessageLogContext&, const QString& text) {
    if (moduleLog) moduleLog->append(text);
}

// A program installed without its modules: the folders searched hold none.
class ModuleMissing : public ::testing::Test {
protected:
    void SetUp() override { module::SetSearchFolders({empty_.path()}); }
    // Runs before empty_ is destroyed, so the search never names a folder already deleted.
    void TearDown() override { module::SetSearchFolders({}); }
    QTemporaryDir empty_;
};

TEST_F(ModuleMissing, AChartSaysWhichPartOfTheProgramIsMissing) {
    report::ChartData data{QStringLiteral("line"), QStringLiteral("Temperature"), {QStringLiteral("08:00")},
                           {{QString(), {37.5}}}};
    try {
        report::RenderChart(data, QSizeF(200, 100));
        FAIL() << "a chart was drawn without the charts module";
    } catch (const report::Error& e) {
        const QString said = QString::fromStdString(e.what());
        EXPECT_TRUE(said.startsWith(QStringLiteral("The part of Quellmar for the reports' charts (libquellmar_charts.so) "
                                                   "is missing beside the program")))
            << said.toStdString();
        EXPECT_TRUE(said.contains(QStringLiteral("Install the program again with all its files."))) << said.toStdString();
    }
}

TEST_F(ModuleMissing, AnAlertSoundIsLoggedOnceAndTheAlertGoesOn) {
    const QString file = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("PanicValue.wav"));
    QStringList log;
    moduleLog = &log;
    const QtMessageHandler previous = qInstallMessageHandler(CaptureModuleLog);
    sound::PlayAsync(file);
    sound::PlayAsync(file);
    // The handler goes back before the checks, since a failed ASSERT_EQ leaves the test at once
    // and log dies with it.
    qInstallMessageHandler(previous);
    moduleLog = nullptr;
    // Two plays, one message: the second has to stay silent.
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log.front().contains(QStringLiteral("libquellmar_sound.so"))) << log.front().toStdString();
}

TEST(Module, TheModulesAreFoundBesideTheProgramAndOneFolderAbove) {
    report::ChartData data{QStringLiteral("bar"), QStringLiteral("Intake"), {QStringLiteral("Day 1")},
                           {{QString(), {1200.0}}}};
    const auto picture = report::RenderChart(data, QSizeF(200, 100));
    ASSERT_TRUE(picture);
    EXPECT_FALSE(picture->isNull());
}

} // namespace
