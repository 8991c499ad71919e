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
#include <QApplication>
#include <QPointer>
#include <QSet>
#include <QTest>
#include <functional>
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

namespace {

// Every action of the menu (its own, and those of the menus it holds).
void ActionsOf(const QMenu& menu, QList<QAction*>& into) {
    for (QAction* a : menu.actions()) {
        into << a;
        if (a->menu()) ActionsOf(*a->menu(), into);
    }
}

// The item is shown on its menu, and its menu is reached from the bar through live menus only.
bool ShownOnItsMenu(const QAction* item) { return item->isVisible() && !item->isSeparator(); }

QKeySequence AltLetter(const QString& caption) { return QKeySequence::mnemonic(caption); }

// The keys of a live command, tab or item: another greyed one sharing them is left to it.
QSet<QKeySequence> LiveKeys(QWidget& window, QMenuBar* bar) {
    QSet<QKeySequence> live;
    const auto add = [&live](const QKeySequence& key) {
        if (!key.isEmpty()) live.insert(key);
    };
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>()) {
        if (!b->isVisible() || !b->isEnabled()) continue;
        add(AltLetter(b->text()));
        add(b->shortcut());
        add(b->property("quellmarSecondKey").value<QKeySequence>());
    }
    for (QTabBar* tabs : window.findChildren<QTabBar*>())
        if (tabs->isVisible() && tabs->isEnabled())
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->isTabVisible(i) && tabs->isTabEnabled(i)) add(AltLetter(tabs->tabText(i)));
    QList<QAction*> actions = window.findChildren<QAction*>();
    actions << window.actions();
    if (bar) {
        for (QAction* a : bar->actions()) {
            if (a->isVisible() && a->isEnabled()) add(AltLetter(a->text()));
            actions << a;
            if (a->menu()) ActionsOf(*a->menu(), actions);
        }
    }
    for (QAction* a : actions)
        if (a->isEnabled())
            for (const QKeySequence& key : a->shortcuts()) add(key);
    return live;
}

void PressSequence(const QKeySequence& key) {
    const QKeyCombination k = key[0];
    QWidget* target = QApplication::focusWidget();
    if (!target) target = QApplication::activeWindow();
    if (!target) return;
    QTest::keyClick(target, k.key(), k.keyboardModifiers());
    QCoreApplication::processEvents();
}

// Shut again whatever the key left open: a drop-down, the menu bar holding the keyboard.
void LeaveMenus(QWidget* workingIn) {
    for (int i = 0; i < 5 && QApplication::activePopupWidget(); ++i) {
        QWidget* popup = QApplication::activePopupWidget();
        QTest::keyClick(popup, Qt::Key_Escape);
        QCoreApplication::processEvents();
        if (QApplication::activePopupWidget() == popup) popup->close();
    }
    for (int i = 0; i < 3 && qobject_cast<QMenuBar*>(QApplication::focusWidget()); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCoreApplication::processEvents();
    }
    if (workingIn && workingIn->isVisible() && QApplication::focusWidget() != workingIn) {
        workingIn->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
    }
}

struct Shut {
    QString name;
    QList<QKeySequence> keys;           // pressed one at a time
    QList<QKeySequence> opening;        // pressed first: the live menus that hold it
    std::function<QString()> answered; // what the key did, empty for nothing
};

} // namespace

void ExpectNoGreyedCommandAnswersItsKeys(QWidget& window, const QString& what) {
    const std::string where = what.toStdString();
    auto* main = qobject_cast<QMainWindow*>(window.window());
    QMenuBar* bar = main ? main->menuBar() : nullptr;
    if (bar && (!bar->isVisible() || !bar->isEnabled())) bar = nullptr;
    const QSet<QKeySequence> live = LiveKeys(window, bar);
    // A menu's letter opens the menu where the window in front shows it on nothing live.
    const QSet<QKeySequence> liveInWindow = LiveKeys(window, nullptr);
    std::vector<Shut> shut;
    QList<QMetaObject::Connection> watching;
    auto done = std::make_shared<QStringList>();

    // Buttons: pressed or clicked at all.
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>()) {
        if (!OwnedBy(b, window) || b->isEnabled()) continue;
        const QString name = (b->text().isEmpty() ? b->objectName() : b->text()) + QStringLiteral(" (") +
                             QString::fromLatin1(b->metaObject()->className()) + u')';
        QList<QKeySequence> keys;
        for (const QKeySequence& key : {AltLetter(b->text()), b->shortcut(),
                                        b->property("quellmarSecondKey").value<QKeySequence>()})
            if (!key.isEmpty() && !keys.contains(key)) keys << key;
        if (keys.isEmpty()) continue;
        watching << QObject::connect(b, &QAbstractButton::pressed, [done, name] { *done << name + " pressed"; });
        watching << QObject::connect(b, &QAbstractButton::clicked, [done, name] { *done << name + " clicked"; });
        shut.push_back({name, keys, {}, {}});
    }
    // Greyed tabs: turned to.
    for (QTabBar* tabs : window.findChildren<QTabBar*>()) {
        if (!OwnedBy(tabs, window)) continue;
        for (int i = 0; i < tabs->count(); ++i) {
            if (!tabs->isTabVisible(i) || (tabs->isEnabled() && tabs->isTabEnabled(i))) continue;
            const QKeySequence key = AltLetter(tabs->tabText(i));
            if (key.isEmpty()) continue;
            QPointer<QTabBar> guard(tabs);
            shut.push_back({QStringLiteral("tab ") + tabs->tabText(i), {key}, {}, [guard, i] {
                                return guard && guard->currentIndex() == i ? QStringLiteral("turned to") : QString();
                            }});
        }
    }
    // Actions: run, or, a menu, opened; a greyed menu keeps every item it holds shut too.
    const auto watchAction = [&](QAction* a, const QString& name) {
        QList<QAction*> held{a};
        if (a->menu()) ActionsOf(*a->menu(), held);
        for (QAction* h : held)
            watching << QObject::connect(h, &QAction::triggered,
                                         [done, name, text = h->text()] { *done << name + ": ran " + text; });
        if (!a->menu()) return std::function<QString()>{};
        QList<QPointer<QMenu>> menus;
        for (QAction* h : held)
            if (h->menu()) menus << QPointer<QMenu>(h->menu());
        return std::function<QString()>([menus] {
            for (const QPointer<QMenu>& menu : menus)
                if (menu && menu->isVisible()) return QStringLiteral("opened ") + menu->title();
            return QString();
        });
    };
    QList<QAction*> own = window.findChildren<QAction*>();
    own << window.actions();
    for (QAction* a : own) {
        if (a->isEnabled() || a->shortcuts().isEmpty()) continue;
        shut.push_back({QStringLiteral("action ") + a->text(), a->shortcuts(), {}, watchAction(a, a->text())});
    }
    if (bar) {
        for (QAction* top : bar->actions()) {
            if (!ShownOnItsMenu(top)) continue;
            if (!top->isEnabled()) {
                QList<QKeySequence> keys = top->shortcuts();
                if (const QKeySequence key = AltLetter(top->text()); !key.isEmpty()) keys.prepend(key);
                if (!keys.isEmpty())
                    shut.push_back({QStringLiteral("menu bar's ") + top->text(), keys, {},
                                    watchAction(top, top->text())});
                continue;
            }
            if (!top->menu()) continue;
            // The greyed items of a live menu: by their letter with the menu open, and by their shortcut.
            const QKeySequence opening = AltLetter(top->text());
            QSet<QKeySequence> liveItems;
            for (QAction* item : top->menu()->actions())
                if (ShownOnItsMenu(item) && item->isEnabled()) liveItems.insert(AltLetter(item->text()));
            QList<QAction*> items;
            ActionsOf(*top->menu(), items);
            for (QAction* item : items) {
                if (!ShownOnItsMenu(item) || item->isEnabled()) continue;
                const QString name = top->text() + QStringLiteral(" > ") + item->text();
                const std::function<QString()> opened = watchAction(item, name);
                if (!item->shortcuts().isEmpty()) shut.push_back({name, item->shortcuts(), {}, opened});
                const QKeySequence letter = AltLetter(item->text());
                const bool onTheTopMenu = top->menu()->actions().contains(item);
                if (onTheTopMenu && !opening.isEmpty() && !liveInWindow.contains(opening) && !letter.isEmpty() &&
                    !liveItems.contains(letter))
                    shut.push_back({name, {QKeySequence(letter[0].key())}, {opening}, opened});
            }
        }
    }

    QPointer<QWidget> workingIn = QApplication::focusWidget();
    for (const Shut& s : shut) {
        for (const QKeySequence& key : s.keys) {
            if (live.contains(key)) continue; // a live command's key
            // Keys with Alt or Ctrl only (a letter alone inside an opened menu): a plain or function key may be the
            // window's own key for something else.
            const Qt::KeyboardModifiers modifiers = key[0].keyboardModifiers();
            if (s.opening.isEmpty() && !(modifiers & (Qt::AltModifier | Qt::ControlModifier))) continue;
            done->clear();
            for (const QKeySequence& open : s.opening) PressSequence(open);
            PressSequence(key);
            QString answered = s.answered ? s.answered() : QString();
            // The menu bar marked by the key: the nurse opens the marked menu by Down or Enter.
            if (answered.isEmpty() && s.opening.isEmpty() && qobject_cast<QMenuBar*>(QApplication::focusWidget())) {
                for (const Qt::Key then : {Qt::Key_Down, Qt::Key_Return}) {
                    if (!qobject_cast<QMenuBar*>(QApplication::focusWidget())) break;
                    QTest::keyClick(QApplication::focusWidget(), then);
                    QCoreApplication::processEvents();
                    if (s.answered) answered = s.answered();
                    if (!answered.isEmpty()) break;
                }
            }
            EXPECT_TRUE(answered.isEmpty() && done->isEmpty())
                << where << ": the greyed " << s.name.toStdString() << " answered "
                << key.toString().toStdString() << ": " << answered.toStdString() << ' '
                << done->join(QStringLiteral(", ")).toStdString();
            LeaveMenus(workingIn);
        }
    }
    for (const QMetaObject::Connection& c : watching) QObject::disconnect(c);
}
