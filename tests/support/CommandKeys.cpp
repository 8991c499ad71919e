#include "CommandKeys.h"

#include <QAbstractButton>
#include <QButtonGroup>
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
#include <QStackedWidget>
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

// A caption without a letter is reached as the toolkit reaches any control: Tab stops on it, or, an option of a
// group, Tab stops on the group and the arrows move to it.
bool ReachedByTab(const QAbstractButton* b) {
    if (b->focusProxy()) return false;
    if (b->focusPolicy() & Qt::TabFocus) return true;
    if (!b->isCheckable() || !(b->group() || b->autoExclusive())) return false;
    QList<QAbstractButton*> group;
    if (b->group())
        group = b->group()->buttons();
    else if (b->parentWidget())
        group = b->parentWidget()->findChildren<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
    return std::any_of(group.cbegin(), group.cend(), [b](const QAbstractButton* other) {
        return other != b && other->isVisibleTo(b->window()) && (other->focusPolicy() & Qt::TabFocus) &&
               (b->group() || other->autoExclusive());
    });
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

namespace {

// How many pages deep the widget stands in its window: 0 for what shows with every page.
int PageDepth(const QWidget* w, const QWidget& window) {
    int depth = 0;
    for (const QWidget* p = w->parentWidget(); p && p != &window; p = p->parentWidget())
        if (qobject_cast<const QStackedWidget*>(p)) ++depth;
    return depth;
}

constexpr int kCommandRank = 1000;
constexpr int kLabelRank = 1000000; // a label's letter is its own: the station's rule does not choose among labels

} // namespace

void ExpectEachCommandHasItsOwnKey(QWidget& window, const QString& what, CommandKeyRules rules) {
    const std::string where = what.toStdString();
    // Each key with those shown that answer it, and how near the nurse's work each stands: the station's Alt key rule
    // gives a shared letter to a command before a tab, and to the one on the page in front before one shown with
    // every page. The nearest must be one alone.
    struct Claim {
        QString caption;
        int rank;
    };
    QMap<QKeySequence, QList<Claim>> claims;
    const auto claim = [&](const QKeySequence& key, const QString& caption, int rank) {
        if (!key.isEmpty()) claims[key].append({caption, rank});
    };
    // The main window's menus answer Alt and their letter while a window stands in it, where the window does not
    // show the letter itself: the menus' letters are checked among themselves.
    if (auto* main = qobject_cast<QMainWindow*>(window.window()); main && main->menuBar())
        ExpectEachMenuHasItsOwnKey(*main->menuBar(), what);
    // Each tab of the window's tab bars, whichever page is shown; the tab in front has nothing to bring up.
    for (QTabBar* bar : window.findChildren<QTabBar*>())
        if (OwnedBy(bar, window))
            for (int i = 0; i < bar->count(); ++i)
                if (bar->isTabVisible(i) && bar->isTabEnabled(i))
                    claim(QKeySequence::mnemonic(bar->tabText(i)), bar->tabText(i),
                          i == bar->currentIndex() ? -1 : PageDepth(bar, window));
    // A label's letter takes the nurse to its box: the buttons' letters must differ from it.
    for (QLabel* label : window.findChildren<QLabel*>())
        if (label->buddy() && OwnedBy(label, window) && label->buddy()->isEnabled())
            claim(QKeySequence::mnemonic(label->text()), label->text(), kLabelRank);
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
        // for an action answers the action's key. A command may answer a second key beside its letter.
        QKeySequence key = b->shortcut().isEmpty() ? mnemonic : b->shortcut();
        if (auto* tool = qobject_cast<QToolButton*>(b); key.isEmpty() && tool && tool->defaultAction())
            key = tool->defaultAction()->shortcut();
        const auto second = b->property("quellmarSecondKey").value<QKeySequence>();
        EXPECT_TRUE(!key.isEmpty() || !second.isEmpty() || ReachedByTab(b))
            << where << ": \"" << name.toStdString() << "\" (" << b->metaObject()->className() << ' '
            << b->objectName().toStdString() << ") has no key and Tab does not reach it";
        const int rank = kCommandRank + PageDepth(b, window);
        claim(key, name, rank);
        claim(second, name, rank);
    }
    for (auto it = claims.cbegin(); it != claims.cend(); ++it) {
        const QList<Claim>& all = it.value();
        const int nearest =
            std::max_element(all.begin(), all.end(), [](const Claim& a, const Claim& b) { return a.rank < b.rank; })->rank;
        if (nearest < 0) continue; // only tabs in front
        // The rule chooses among Alt letters only; a label's letter and any other key are one command's alone.
        const bool chosen = it.key()[0].keyboardModifiers() == Qt::AltModifier && nearest < kLabelRank;
        QStringList first;
        for (const Claim& c : all)
            if (!chosen || c.rank == nearest) first << c.caption;
        EXPECT_LE(first.size(), 1) << where << ": \"" << first.join(QStringLiteral("\" and \"")).toStdString()
                                   << "\" share " << it.key().toString().toStdString();
    }
}
