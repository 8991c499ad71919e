// A window fitted to the station's screen before it shows keeps the state it asked for.
#include "platform/ui/ScreenFit.h"
#include "QuellmarTest.h"

#include <QDialog>
#include <gtest/gtest.h>

namespace {

class ScreenFitRule : public QuellmarTest {};

// A report viewer opens maximized; fitting it to a smaller work area must not turn it into a plain window.
TEST_F(ScreenFitRule, AMaximizedWindowStaysMaximized) {
    QDialog viewer;
    viewer.resize(1600, 1000);
    viewer.setWindowState(Qt::WindowMaximized);
    ui::FitOnScreen(&viewer, QRect(0, 0, 1366, 728));
    EXPECT_TRUE(viewer.isMaximized());
}

} // namespace
