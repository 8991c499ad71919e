// Every window the station opens by name, opened for a demo patient on a 1366x768 screen and on a 1920x1080 screen
// at 1.5 scale: the window keeps to the work area and every command stays in sight or within a scroll bar's reach.
#include "EveryWindowFixture.h"
#include "SafeAnswers.h"
#include "TabWalk.h"
#include "platform/ui/ScreenFit.h"

#include <QPushButton>
#include <QSet>
#include <map>

namespace {

// What the nurse types into a box that keeps the keyboard until it holds a value, by window and box.
const std::map<QString, std::map<QString, QString>> kWalkEntries = {
    {QStringLiteral("frmPTRequestEntry"), {{QStringLiteral("txtRequestingDoctor_1"), QStringLiteral("101")}}},
};

struct WorkArea {
    const char* screen;
    QRect area;
};
const WorkArea kWorkAreas[] = {{"1366x768", kSmallScreenWorkArea}, {"1920x1080 at 1.5 scale", kScaledScreenWorkArea}};

class FitsBothScreens : public EveryWindowTest {
protected:
    // The window at each size: a dialog fitted to the work area, a child window inside the main window's.
    void ExpectFitsEverySize(QWidget* window, const QString& name) {
        for (const WorkArea& w : kWorkAreas) {
            const QString what = name + QStringLiteral(" on ") + QLatin1String(w.screen);
            if (qobject_cast<QMdiSubWindow*>(window->parentWidget())) {
                ShowMainWindowOn(w.area);
                const QRect inside(QPoint(0, 0), menu->mdiArea->viewport()->size());
                EXPECT_TRUE(inside.contains(window->parentWidget()->geometry())) << what.toStdString();
            } else {
                ui::FitOnScreen(window, w.area);
                QCoreApplication::processEvents();
                EXPECT_LE(window->width(), w.area.width() - 8) << what.toStdString();
                EXPECT_LE(window->height(), w.area.height() - 30)
                    << what.toStdString() << " leaves no room for its title bar";
            }
            ExpectEveryControlReachable(window, what);
            // Worked by Tab on this screen: every box and command reached, each in view as the keyboard reaches it.
            const auto entries = kWalkEntries.find(name);
            ForEachPage(window, what, [&](const QString& where) {
                SafeAnswers answering;
                ExpectTabWalksRound(*window, where, entries == kWalkEntries.end() ? std::map<QString, QString>{}
                                                                                 : entries->second,
                                    w.area);
            });
        }
    }
};

// The chart itself, each of its tabs and the tabs inside them.
TEST_F(FitsBothScreens, TheChartWithEachOfItsTabs) {
    ExpectFitsEverySize(chart, QStringLiteral("frmFinal"));
}

// The whole of a widget shows: nothing of it is cut off by a scrolling area or the window's edge.
bool WhollyInView(QWidget* w) {
    return w->isVisible() && QRegion(w->rect()).subtracted(w->visibleRegion()).isEmpty();
}

// The charge window's commands on both screens: in view as it opens, and each reached by Tab from the entry, in view
// when the keyboard is on it.
TEST_F(FitsBothScreens, TheChargeWindowsCommandsAreInViewAndReachedByTab) {
    WhileOpen(QStringLiteral("frmCharge"), [&](QWidget& window) {
        QList<QPushButton*> commands;
        for (QPushButton* b : window.findChildren<QPushButton*>())
            if (b->objectName().startsWith(QStringLiteral("Command1_"))) commands << b;
        ASSERT_EQ(commands.size(), 6);
        for (const WorkArea& w : kWorkAreas) {
            SCOPED_TRACE(w.screen);
            ShowMainWindowOn(w.area);
            for (QPushButton* b : commands)
                if (b->isVisibleTo(&window))
                    EXPECT_TRUE(WhollyInView(b)) << b->text().toStdString() << " is not in view";
            window.activateWindow();
            QSet<QPushButton*> reached;
            for (int i = 0; i < 200 && reached.size() < commands.size(); ++i) {
                gesture::Tab();
                auto* b = qobject_cast<QPushButton*>(gesture::Focused());
                if (!b || !commands.contains(b)) continue;
                reached.insert(b);
                EXPECT_TRUE(WhollyInView(b)) << b->text().toStdString() << " has the keyboard out of view";
            }
            for (QPushButton* b : commands)
                if (b->isVisibleTo(&window) && b->isEnabled())
                    EXPECT_TRUE(reached.contains(b)) << b->text().toStdString() << " is never reached by Tab";
        }
    });
    prompter().VerifyDone();
}

class EveryWindowFits : public FitsBothScreens, public ::testing::WithParamInterface<std::string> {};

TEST_P(EveryWindowFits, OnBothScreens) {
    const QString name = QString::fromStdString(GetParam());
    WhileOpen(name, [&](QWidget& window) { ExpectFitsEverySize(&window, name); });
    prompter().VerifyDone();
}

INSTANTIATE_TEST_SUITE_P(Registered, EveryWindowFits, ::testing::ValuesIn(EveryRegisteredWindow()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

} // namespace
