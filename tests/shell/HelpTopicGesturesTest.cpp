// F1 in a window of the station opens the help at the page about that window, inside the screen's work area.
#include "../pharmacy/PharmacyFixture.h"
#include "Gestures.h"
#include "ScreenFit.h"
#include "platform/agent/Agent.h"
#include "pharmacy/frmPharmacyRequest.h"
#include "platform/ui/HelpWindow.h"
#include "platform/ui/Prompter.h"
#include "shell/mdiICUMenu.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>

namespace {

// Shows the main menu in a small work area, presses real keys and clicks on it, and checks what
// opens. SetUp prepares the base fixture first, then the menu, then the help file that F1 needs.
// Each gesture test registers a handler for the modal window it expects before the gesture that
// opens it, and VerifyDone comes last. TearDown closes a help window still showing before the base
// fixture goes. The last test needs no window and reads the help pages from disk.
class HelpTopicGestures : public PharmacyTest {
protected:
    void SetUp() override {
        PharmacyTest::SetUp();
        menu = ui::Forms::Load<mdiICUMenu>();
        // Only the top edge moves, 30 pixels down, so the menu ends up 30 pixels shorter and keeps
        // its other three edges.
        menu->setGeometry(kSmallScreenWorkArea.adjusted(0, 30, 0, 0));
        gesture::Show(menu);
        ui::SetHelpFile(agent::ProgramFile(QStringLiteral("help/index.html")));
    }
    void TearDown() override {
        if (ui::HelpWindow* help = Help()) help->close();
        ui::SetHelpFile(QString());
        PharmacyTest::TearDown();
    }
    static ui::HelpWindow* Help() {
        // allWidgets also lists child and hidden widgets, so both the cast and the visibility
        // check are needed; a closed help window counts as none.
        for (QWidget* w : QApplication::allWidgets())
            if (auto* h = dynamic_cast<ui::HelpWindow*>(w); h && h->isVisible()) return h;
        return nullptr;
    }
    mdiICUMenu* menu = nullptr;
};

TEST_F(HelpTopicGestures, F1InPharmacyRequestEntryOpensItsPageWithinTheScreen) {
    gesture::Click(chart->txtPatient);
    prompter().ExpectModal<pharmacy::frmPHEntry>([](pharmacy::frmPHEntry& w) {
        gesture::Press(Qt::Key_F1);
        ui::HelpWindow* help = Help();
        ASSERT_NE(help, nullptr) << "F1 opened no help";
        EXPECT_TRUE(help->browser()->source().toString().endsWith(QStringLiteral("help/requests.html")))
            << help->browser()->source().toString().toStdString();
        EXPECT_EQ(help->browser()->documentTitle(), QStringLiteral("Pharmacy and supplies requests"));
        const QRect room = help->screen()->availableGeometry();
        // frameGeometry takes in the title bar and borders, which geometry would leave out.
        EXPECT_TRUE(room.contains(help->frameGeometry())) << "the help runs past the screen";
        gesture::Escape();
        // The pointer is read after Escape, so closing the help must not delete it at once.
        EXPECT_FALSE(help->isVisible());
        gesture::Click(w.cmdMedOption[1]);
    });
    gesture::Press(Qt::Key_F6);
    prompter().VerifyDone();
}

// A small window of the chart is at least as wide as its title with the frame's icon and buttons beside it.
TEST_F(HelpTopicGestures, ThePharmacyMenuReadsItsWholeTitle) {
    int width = 0;
    QString title;
    // The size and title are copied out while the window is open and compared after it has gone.
    prompter().ExpectModal<pharmacy::frmPharmacyRequest>([&](pharmacy::frmPharmacyRequest& m) {
        width = m.width();
        title = m.windowTitle();
        gesture::Click(m.cmdRequest[3]);
    });
    gesture::Click(chart->cmdNextPatient[1]);
    prompter().VerifyDone();
    EXPECT_EQ(title, QStringLiteral("Pharmacy Menu"));
    EXPECT_GE(width, ui::TitleBarWidth(title));
}

// Every help page describes the program as it is: none puts off to a later version what this one does.
TEST(HelpPages, NoPageSaysWhatTheProgramDoesComesLater) {
    const QDir folder(TestsPath("/../resources/help"));
    const QStringList pages = folder.entryList({QStringLiteral("*.html")}, QDir::Files);
    // A missing or empty folder would otherwise pass with nothing read.
    ASSERT_FALSE(pages.isEmpty());
    for (const QString& page : pages) {
        QFile file(folder.filePath(page));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << page.toStdString();
        // Runs of white space become one space, so "not" at a line's end and "yet" on the next
        // still match "not yet".
        const QString text = QString::fromUtf8(file.readAll()).simplified();
        // These match inside longer words too: "become without" counts as "come with".
        for (const char* later : {"later version", "this version", "not yet", "come with"})
            EXPECT_FALSE(text.contains(QLatin1String(later), Qt::CaseInsensitive))
                << page.toStdString() << " says \"" << later << "\"";
    }
}

} // namespace
