/*
 * Tests loading a picture from beside the program, and the help window with its page history. Each
 * help test first sets the help file, which is state shared by the whole program, then calls
 * ShowHelp and works the returned window through its buttons and its text browser. The tests end
 * by setting an empty help file, so that the next one does not inherit a page.
 */
#include "platform/agent/Agent.h"
#include "platform/ui/HelpWindow.h"

#include <QPixmap>
#include <QTextBrowser>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The first name begins with a backslash and must still lead to the file. A missing file gives a
// null picture, not an exception.
TEST(Picture, BackgroundBesideTheProgramLoadsAndAMissingOneIsNull) {
    EXPECT_FALSE(ui::LoadPictureFile(agent::ProgramFile(QStringLiteral("\\Main Menu1.jpg"))).isNull());
    EXPECT_TRUE(ui::LoadPictureFile(agent::ProgramFile(QStringLiteral("no such picture.jpg"))).isNull());
}

// A path without a file and an empty name both make ShowHelp return null, so its result has to be
// checked before use.
TEST(Help, MissingHelpFileOpensNothing) {
    ui::SetHelpFile(agent::ProgramFile(QStringLiteral("ICU.Hlp")));
    EXPECT_EQ(ui::ShowHelp(), nullptr);
    ui::SetHelpFile(QString());
    EXPECT_EQ(ui::ShowHelp(), nullptr);
}

TEST(Help, OpensAtContentsAndWalksBackForwardAndHome) {
    ui::SetHelpFile(agent::ProgramFile(QStringLiteral("help/index.html")));
    ui::HelpWindow* help = ui::ShowHelp();
    ASSERT_NE(help, nullptr);
    QTextBrowser* page = help->txtPage;
    EXPECT_EQ(page->documentTitle(), QStringLiteral("Contents"));
    EXPECT_FALSE(help->cmdBack->isEnabled());

    // QTextBrowser resolves a relative address against the page it shows, so this one is looked
    // for beside index.html.
    page->setSource(QUrl(QStringLiteral("signin.html")));
    EXPECT_EQ(page->documentTitle(), QStringLiteral("Signing in"));
    EXPECT_TRUE(page->toPlainText().contains(QStringLiteral("Access Code")));
    // click() does nothing on a disabled button, so the button's state is asserted first.
    ASSERT_TRUE(help->cmdBack->isEnabled());
    help->cmdBack->click();
    EXPECT_EQ(page->documentTitle(), QStringLiteral("Contents"));
    ASSERT_TRUE(help->cmdForward->isEnabled());
    help->cmdForward->click();
    EXPECT_EQ(page->documentTitle(), QStringLiteral("Signing in"));
    help->cmdHome->click();
    EXPECT_EQ(page->documentTitle(), QStringLiteral("Contents"));

    // Asking for help again brings the same window forward at the contents.
    page->setSource(QUrl(QStringLiteral("reports.html")));
    EXPECT_EQ(ui::ShowHelp(), help);
    EXPECT_EQ(page->documentTitle(), QStringLiteral("Contents"));
    help->close();
    ui::SetHelpFile(QString());
}

TEST(Help, EveryContentsLinkLeadsToAPage) {
    ui::SetHelpFile(agent::ProgramFile(QStringLiteral("help/index.html")));
    ui::HelpWindow* help = ui::ShowHelp();
    ASSERT_NE(help, nullptr);
    QTextBrowser* page = help->txtPage;
    // Taken before the loop, because the browser holds another page once the first link is
    // followed.
    const QString contents = page->toHtml();
    ASSERT_EQ(page->documentTitle(), QStringLiteral("Contents"));
    const QStringList links{"signin.html", "mainwindow.html", "patients.html", "reports.html", "notifications.html"};
    for (const QString& link : links) {
        EXPECT_TRUE(contents.contains(link)) << link.toStdString() << contents.toStdString();
        page->setSource(QUrl(link));
        EXPECT_FALSE(page->documentTitle().isEmpty()) << link.toStdString();
        EXPECT_FALSE(page->toPlainText().trimmed().isEmpty()) << link.toStdString();
        // Back to the contents, so that each link is opened from there and not from the page
        // before it.
        page->home();
    }
    help->close();
    ui::SetHelpFile(QString());
}

} // namespace
