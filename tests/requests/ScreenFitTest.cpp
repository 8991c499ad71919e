/*
 * Checks that the request windows stay within a small screen and keep their controls reachable.
 * The first test builds the windows one after another, fits each to a fixed work area and examines
 * it while shown; the second lets a visible window grow and holds it to the real screen. Both open
 * a chart first, so the windows have a patient to work on.
 */
#include "RequestsFixture.h"
#include "ScreenFit.h"
#include "platform/ui/ScreenFit.h"
#include "requests/LabFormReprints.h"
#include "requests/frmExamChecklist.h"
#include "requests/frmListMSSReferrals.h"
#include "requests/frmMSSReferral.h"
#include "requests/frmNotificationforHemodialysis.h"
#include "requests/frmPTRequestEntry.h"
#include "requests/frmRequest.h"
#include "requests/frmScheduleRequestStatus.h"

#include <QDialog>
#include <QScreen>
#include <memory>

namespace {

using ScreenFit = RequestsTest;

// Each request window as the station shows it on a 1366x768 screen: no larger than the work area, and every control
// within reach.
TEST_F(ScreenFit, EveryRequestWindowFitsASmallScreen) {
    frmFinal* chart = OpenChart(OpenList(), QStringLiteral("2612009"));
    ASSERT_NE(chart, nullptr);
    // Holds functions, not windows, so each window is built only at its turn and destroyed before
    // the next. The checklist also takes the chart by reference, so the chart must stay open
    // throughout.
    const std::pair<const char*, std::function<std::unique_ptr<QDialog>()>> windows[] = {
        {"frmRequest", [] { return std::make_unique<frmRequest>(); }},
        {"frmPTRequestEntry", [] { return std::make_unique<frmPTRequestEntry>(); }},
        {"frmScheduleRequestStatus", [] { return std::make_unique<frmScheduleRequestStatus>(); }},
        {"frmNotificationforHemodialysis", [] { return std::make_unique<frmNotificationforHemodialysis>(); }},
        {"frmMSSReferral", [] { return std::make_unique<frmMSSReferral>(); }},
        {"frmListMSSReferrals", [] { return std::make_unique<frmListMSSReferrals>(); }},
        {"frmReprintLabForm", [] { return std::make_unique<frmReprintLabForm>(); }},
        {"frmReprintLabForm_BRAV", [] { return std::make_unique<frmReprintLabForm_BRAV>(); }},
        {"frmExamChecklist",
         [chart] { return std::make_unique<requests::frmExamChecklist>(requests::ChecklistMembers().front(), *chart); }},
    };
    for (const auto& [name, make] : windows) {
        std::unique_ptr<QDialog> window = make();
        ui::FitOnScreen(window.get(), kSmallScreenWorkArea);
        EXPECT_LE(window->width(), kSmallScreenWorkArea.width()) << name;
        // Qt's height() leaves out the window frame, so 30 pixels are kept free for the title bar.
        EXPECT_LE(window->height(), kSmallScreenWorkArea.height() - 30) << name << " leaves no room for its title bar";
        window->show();
        ExpectEveryControlReachable(window.get(), QString::fromLatin1(name));
        window->hide();
    }
}

// The hemodialysis notice's list makes the window taller than a small screen: it keeps to the screen and scrolls.
TEST_F(ScreenFit, TheHemodialysisNoticeWithItsListKeepsToTheScreen) {
    ASSERT_NE(OpenChart(OpenList(), QStringLiteral("2612002")), nullptr);
    frmNotificationforHemodialysis window;
    window.show();
    // The list is opened after show(), so the window has to limit its own growth; FitOnScreen is
    // not called here.
    window.cmdList_Click();
    // Measured against the screen the window is really on, not the fixed small work area.
    const QRect area = window.screen()->availableGeometry();
    EXPECT_LE(window.height(), area.height() - 30);
    ExpectEveryControlReachable(&window, QStringLiteral("frmNotificationforHemodialysis with its list"));
}

} // namespace
