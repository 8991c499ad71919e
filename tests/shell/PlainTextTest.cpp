// The station's Latin texts are drawn without shaping, in the fonts the desktop gives its own kinds of widget too:
// the menu bar is measured again at every window opened maximised, and shaping its captions was most of that.
#include "MainWindowFixture.h"
#include "platform/ui/StandardIcons.h"
#include "shell/frmReportViewer.h"

#include <QApplication>
#include <QLabel>
#include <QMenuBar>

namespace {

class PlainText : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        application_ = QApplication::font();
        menuBar_ = QApplication::font("QMenuBar");
        // A fresh start on a desktop whose theme gives the menu bar a font of its own (a style set anew takes the
        // theme's fonts again, so the station's style is set first).
        ui::KeepStandardIcons();
        QFont shaped = application_;
        shaped.setStyleStrategy(QFont::PreferDefault);
        QApplication::setFont(shaped);
        QFont desktops(QStringLiteral("DejaVu Serif"));
        desktops.setPointSize(13);
        QApplication::setFont(desktops, "QMenuBar");
    }
    void TearDown() override {
        ui::Forms::DestroyAll();
        QApplication::setFont(menuBar_, "QMenuBar");
        QApplication::setFont(application_);
        MainWindowTest::TearDown();
    }
    static bool Unshaped(const QFont& f) { return f.styleStrategy() & QFont::PreferNoShaping; }
    QFont application_, menuBar_;
};

TEST_F(PlainText, TheStationDrawsItsTextsUnshapedInTheDesktopsFontsAsInItsOwn) {
    mdiICUMenu* menu = StartSignedIn();
    EXPECT_TRUE(Unshaped(QApplication::font()));
    // The desktop's font stays the menu bar's, unshaped.
    const QFont bar = menu->menuBar()->font();
    EXPECT_TRUE(Unshaped(bar));
    EXPECT_EQ(bar.family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(bar.pointSize(), 13);
    // A label given a font of its own by name and size (the slip's placard) follows.
    auto* viewer = ui::Forms::Load<frmReportViewer>();
    EXPECT_TRUE(Unshaped(viewer->Label1->font()));
    EXPECT_EQ(viewer->Label1->font().family(), QStringLiteral("Arial"));
}

} // namespace
