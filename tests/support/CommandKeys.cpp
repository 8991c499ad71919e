#include "CommandKeys.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QAction>
#include <QKeySequence>
#include <QLabel>
#include <QMainWindow>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QToolButton>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// The widget belongs to `window` itself, not to a dialog or a child window standing inside it.
bool OwnedBy(const QWidget* w, const QWidget& window) {
    for (const QWidget* p = w; p && p != &window; p = p->parentWidget())
        if (p->isWindow() || p->inherits("QMdiSubWindow")) return false;
    return w->isVisibleTo(&window);
}

bool IsCommand(const QAbstractButton* b) {
    return qobject_cast<const QPushButton*>(b) || qobject_cast<const QToolButton*>(b);
}

} // namespace

namespace {

// The items of one menu, each shown item's letter its own; a menu inside it is checked the same way.
void ExpectEachItemHasItsOwnKey(const QMenu& menu, const std::string& where) {
    QMap<QKeySequence, QString> taken;
    for (const QAction* item : menu.actions()) {
        if (!item->isVisible() || item->isSeparator()) continue;
        const QKeySequence key = QKeySequence::mnemonic(item->text());
        EXPECT_TRUE(key.isEmpty() || !taken.contains(key))
            << where << ", menu \"" << menu.title().toStdString() << "\": \"" << item->text().toStdString()
            << "\" and \"" << taken.value(key).toStdString() << "\" share " << key.toString().toStdString();
        if (!key.isEmpty()) taken.insert(key, item->text());
        if (item->menu()) ExpectEachItemHasItsOwnKey(*item->menu(), where);
    }
}

} // namespace

void ExpectEachMenuHasItsOwnKey(const QMenuBar& bar, const QString& what) {
    const std::string where = what.toStdString();
    QMap<QKeySequence, QString> taken;
    for (const QAction* menu : bar.actions()) {
        if (!menu->isVisible() || menu->isSeparator()) continue;
        const QKeySequence key = QKeySequence::mnemonic(menu->text());
        // A menu is opened by its letter; a command standing on the bar itself may go without one.
        EXPECT_TRUE(!key.isEmpty() || !menu->menu())
            << where << ": the menu \"" << menu->text().toStdString() << "\" has no key";
        EXPECT_TRUE(key.isEmpty() || !taken.contains(key))
            << where << ": the menus \"" << menu->text().toStdString() << "\" and \""
            << taken.value(key).toStdString() << "\" share " << key.toString().toStdString();
        if (!key.isEmpty()) taken.insert(key, menu->text());
        if (menu->menu()) ExpectEachItemHasItsOwnKey(*menu->menu(), where);
    }
}

void ExpectEachCommandHasItsOwnKey(QWidget& window, const QString& what, CommandKeyRules rules) {
    const std::string where = what.toStdString();
    QMap<QKeySequence, QString> taken;
    const auto take = [&](const QKeySequence& key, const QString& caption) {
        if (key.isEmpty()) return;
        EXPECT_FALSE(taken.contains(key)) << where << ": \"" << caption.toStdString() << "\" and \""
                                          << taken.value(key).toStdString() << "\" share "
                                          << key.toString().toStdString();
        taken.insert(key, caption);
    };
    // The main window's menus answer Alt and their letter while a window stands in it, where the window does not
    // show the letter itself: the menus' letters are checked among themselves.
    if (auto* main = qobject_cast<QMainWindow*>(window.window()); main && main->menuBar())
        ExpectEachMenuHasItsOwnKey(*main->menuBar(), what);
    // So does each tab of the window's tab bars, whichever page is shown; a command shown on the page in front goes
    // before a tab that brings up another page (the station's Alt key rule), so those tabs are taken last.
    QList<QPair<QKeySequence, QString>> otherPages;
    for (QTabBar* bar : window.findChildren<QTabBar*>())
        if (OwnedBy(bar, window))
            for (int i = 0; i < bar->count(); ++i)
                if (bar->isTabVisible(i) && bar->isTabEnabled(i)) {
                    if (i == bar->currentIndex()) take(QKeySequence::mnemonic(bar->tabText(i)), bar->tabText(i));
                    else otherPages.append({QKeySequence::mnemonic(bar->tabText(i)), bar->tabText(i)});
                }
    QMap<QKeySequence, QString> commands;
    // A label's letter takes the nurse to its box: the buttons' letters must differ from it.
    for (QLabel* label : window.findChildren<QLabel*>())
        if (label->buddy() && OwnedBy(label, window) && label->buddy()->isEnabled())
            take(QKeySequence::mnemonic(label->text()), label->text());
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>()) {
        const bool box = qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b);
        if (!(IsCommand(b) || (box && rules.boxesToo)) || !OwnedBy(b, window) || (!b->isEnabled() && !rules.greyedToo))
            continue;
        if (qobject_cast<QToolButton*>(b) && (b->text().isEmpty() || b->objectName().startsWith(u"qt_")))
            continue; // a scroll or tab-bar arrow, a calendar's own month and year
        const QString caption = b->text();
        const QString name = caption.isEmpty() ? b->objectName() : caption;
        const bool lettered = std::any_of(caption.cbegin(), caption.cend(), [](QChar c) { return c.isLetter(); });
        const QKeySequence mnemonic = QKeySequence::mnemonic(caption);
        if (caption.isEmpty() || !lettered) {
            continue;
        }
        // A caption's letter is the button's shortcut until another key is set in its place; a tool button standing
        // for an action answers the action's key.
        QKeySequence key = b->shortcut().isEmpty() ? mnemonic : b->shortcut();
        if (auto* tool = qobject_cast<QToolButton*>(b); key.isEmpty() && tool && tool->defaultAction())
            key = tool->defaultAction()->shortcut();
        EXPECT_FALSE(key.isEmpty()) << where << ": \"" << name.toStdString() << "\" (" << b->metaObject()->className()
                                    << ' ' << b->objectName().toStdString() << ") has no key";
        take(key, name);
        if (b->isVisible()) commands.insert(key, name);
    }
    for (const auto& [key, caption] : otherPages)
        if (!commands.contains(key)) take(key, caption);
}
