// The chart worked by Tab alone: on every page of its tabs, Tab goes round the chart's header, its commands and the
// page shown, reaching every box and command there, and never leaves the chart for the main window.
#include "ChartInMainWindowFixture.h"
#include "TabWalk.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <gtest/gtest-spi.h>

namespace {

class ChartByTab : public ChartInMainWindowTest {};

TEST_F(ChartByTab, TabGoesRoundEveryPageAndStaysInTheChart) {
    frmFinal* chart = OpenByDoubleClick(kSantos);
    ASSERT_NE(chart, nullptr);
    for (int page = 0; page < chart->tabSSTab1->count(); ++page) {
        if (!chart->tabSSTab1->isTabVisible(page) || !chart->tabSSTab1->isTabEnabled(page)) continue;
        ClickTab(chart->tabSSTab1, page);
        ExpectTabWalksRound(*chart, chart->tabSSTab1->tabText(page));
    }
    prompter().VerifyDone();
}

} // namespace

// The walk itself sees what a nurse working by keys would miss: a made-up window with one fault each.
namespace walk_sees {

struct Fault {
    const char* what;
    std::function<void(QWidget& window, QLineEdit& entry, QPushButton& command)> make;
    QRect workArea;
    const char* failure;
};

class TabWalkSees : public ::testing::TestWithParam<Fault> {};

TEST_P(TabWalkSees, TheFault) {
    QWidget window;
    window.setObjectName(QStringLiteral("wndMadeUp"));
    window.resize(300, 200);
    auto* entry = new QLineEdit(&window);
    entry->setObjectName(QStringLiteral("txtEntry"));
    entry->setGeometry(10, 10, 120, 24);
    auto* command = new QPushButton(QStringLiteral("&Save"), &window);
    command->setObjectName(QStringLiteral("cmdSave"));
    command->setGeometry(10, 50, 80, 24);
    GetParam().make(window, *entry, *command);
    gesture::Show(&window);
    EXPECT_NONFATAL_FAILURE(ExpectTabWalksRound(window, QStringLiteral("wndMadeUp"), {}, GetParam().workArea),
                            GetParam().failure);
}

INSTANTIATE_TEST_SUITE_P(
    MadeUpWindows, TabWalkSees,
    ::testing::Values(
        Fault{"CommandTheMouseAloneReaches",
              [](QWidget&, QLineEdit&, QPushButton& command) { command.setFocusPolicy(Qt::NoFocus); }, QRect(),
              "Tab never reaches QPushButton cmdSave"},
        Fault{"CommandPastTheWindowsEdge",
              [](QWidget&, QLineEdit&, QPushButton& command) { command.move(250, 50); }, QRect(),
              "QPushButton cmdSave is cut off by QWidget wndMadeUp"},
        Fault{"CommandUnderAPanel",
              [](QWidget& window, QLineEdit&, QPushButton&) {
                  auto* panel = new QLabel(QStringLiteral("Loading"), &window);
                  panel->setObjectName(QStringLiteral("lblPanel"));
                  panel->setAutoFillBackground(true);
                  panel->setGeometry(40, 40, 200, 60);
              },
              QRect(), "QPushButton cmdSave is covered by QLabel lblPanel"},
        // The window stands on a screen whose work area is elsewhere.
        Fault{"CommandOffTheScreen", [](QWidget&, QLineEdit&, QPushButton&) {}, QRect(-5000, -5000, 600, 400),
              "is off the screen's work area (-5000, -5000, 600x400)"}),
    [](const ::testing::TestParamInfo<Fault>& info) { return std::string(info.param.what); });

} // namespace walk_sees
