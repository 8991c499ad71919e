#include "platform/ui/AltKeys.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QShortcutEvent>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <algorithm>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

namespace ui {

namespace {

// Alt with a key of its own: Alt held with Ctrl is AltGr typing a character on keyboards that send it so.
bool IsAltKey(const QKeyEvent* key) {
    const Qt::KeyboardModifiers mods = key->modifiers();
    if (!(mods & Qt::AltModifier) || (mods & (Qt::ControlModifier | Qt::MetaModifier))) return false;
    switch (key->key()) {
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case 0:
    case Qt::Key_unknown:
        return false;
    default:
        return true;
    }
}

bool TypesText(const QKeyEvent* key) {
    const QString text = key->text();
    return !text.isEmpty() && text.at(0).isPrint();
}

QKeySequence Pressed(const QKeyEvent* key) {
    return QKeySequence(QKeyCombination(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key())));
}

bool InMenus(const QObject* receiver) {
    return qobject_cast<const QMenu*>(receiver) || qobject_cast<const QMenuBar*>(receiver);
}

// The menu bar of the main window the nurse works in, while she works in it (no menu open, no dialog above it).
QMenuBar* WorkingMenuBar(const QObject* receiver) {
    if (QApplication::activePopupWidget() || InMenus(receiver)) return nullptr;
    auto* main = qobject_cast<QMainWindow*>(QApplication::activeWindow());
    if (!main) return nullptr;
    QMenuBar* bar = main->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly);
    return bar && bar->isVisible() && bar->isEnabled() ? bar : nullptr;
}

// A menu or command shown on the bar with that letter; `live`: one that is not greyed.
bool BarClaims(const QMenuBar* bar, const QKeySequence& pressed, bool live = false) {
    const QList<QAction*> actions = bar->actions();
    return std::any_of(actions.begin(), actions.end(), [&](const QAction* a) {
        return a->isVisible() && (!live || a->isEnabled()) && QKeySequence::mnemonic(a->text()) == pressed;
    });
}

// The main window's toolbar that holds `w`, or null.
QToolBar* ToolbarOf(const QWidget* w) {
    for (const QWidget* p = w; p && !p->isWindow(); p = p->parentWidget())
        if (auto* bar = qobject_cast<const QToolBar*>(p)) return const_cast<QToolBar*>(bar);
    return nullptr;
}

// The menu bar and the toolbar: the nurse passes through them to a command, she never works in them.
bool OnCommandStrip(const QWidget* w) { return qobject_cast<const QMenuBar*>(w) || ToolbarOf(w); }

// The window standing in front in the main window's workspace, the one holding the keyboard.
QWidget* FrontWindow(QWidget* focus) {
    for (QWidget* w = focus; w; w = w->parentWidget()) {
        if (auto* frame = qobject_cast<QMdiSubWindow*>(w)) return frame->widget();
        if (w->isWindow()) return nullptr;
    }
    return nullptr;
}

// A greyed command or tab the window shows answers to the key once it comes alive.
bool GreyedClaim(QWidget* window, const QKeySequence& pressed) {
    if (!window) return false;
    for (const QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (!b->isEnabled() && b->isVisibleTo(window) && b->shortcut() == pressed) return true;
    for (const QTabBar* bar : window->findChildren<QTabBar*>()) {
        if (!bar->isVisibleTo(window)) continue;
        for (int i = 0; i < bar->count(); ++i)
            if (bar->isTabVisible(i) && (!bar->isEnabled() || !bar->isTabEnabled(i)) &&
                QKeySequence::mnemonic(bar->tabText(i)) == pressed)
                return true;
    }
    return false;
}

class AltKeyRule : public QObject {
public:
    explicit AltKeyRule(QObject* parent) : QObject(parent) {
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) { FocusMoved(old, now); });
    }

    // Back where the keyboard was before the menu bar or the toolbar holding it took it.
    void LeaveMenuBar() {
        QWidget* focus = QApplication::focusWidget();
        if (!focus || focus != barHolding_ || !cameFrom_ || !cameFrom_->isVisible() || !cameFrom_->isEnabled())
            return;
        cameFrom_->setFocus(Qt::MenuBarFocusReason);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (probing_ && event->type() == QEvent::Shortcut) {
            // A command of the window takes the key; the menu bar is back before the command runs, since it may
            // open a window of its own.
            EndProbe(true);
            return false;
        }
        if (!watched->isWidgetType()) return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (auto* bar = qobject_cast<QMenuBar*>(widget); bar && ShutOnTheBar(bar, event)) {
            QApplication::beep();
            return true;
        }
        if (event->type() == QEvent::ShortcutOverride) return Override(widget, static_cast<QKeyEvent*>(event));
        if (event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        // Escape on the toolbar goes back to the box the nurse came from, as on the menu bar.
        if (key->key() == Qt::Key_Escape && !key->modifiers() && widget == barHolding_ && ToolbarOf(widget) &&
            widget == QApplication::focusWidget() && cameFrom_) {
            LeaveMenuBar();
            return true;
        }
        if (probing_) {
            // Nothing in the window took the key: the menu bar's turn.
            if (IsAltKey(key)) {
                EndProbe(false);
                return true;
            }
            return false;
        }
        if (settled_ && IsAltKey(key) && Pressed(key) == *settled_) {
            settled_.reset(); // the window's own command took the key already
            return true;
        }
        settled_.reset();
        // F10 that came up to the main window unused: no window in front took it for a key of its own.
        if (key->key() == Qt::Key_F10 && !(key->modifiers() & ~Qt::KeypadModifier) &&
            qobject_cast<QMainWindow*>(widget)) {
            if (QMenuBar* bar = WorkingMenuBar(widget)) {
                QWidget* focus = QApplication::focusWidget();
                ReachMenuBar(bar, focus ? focus : widget);
                return true;
            }
            return false;
        }
        if (IsAltKey(key) && TypesText(key) && !InMenus(widget)) {
            QApplication::beep();
            return true;
        }
        return false;
    }

private:
    // A key that would reach only greyed menus or commands of the bar: their letter pressed with Alt, or alone while
    // the bar holds the keyboard. The toolkit marks a greyed menu so reached, and Down or Enter then opens it.
    static bool ShutOnTheBar(const QMenuBar* bar, const QEvent* event) {
        QKeySequence letter;
        if (event->type() == QEvent::Shortcut) {
            letter = static_cast<const QShortcutEvent*>(event)->key();
        } else if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<const QKeyEvent*>(event);
            if ((key->modifiers() & ~(Qt::AltModifier | Qt::KeypadModifier)) || !TypesText(key)) return false;
            letter = QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(key->key())));
        } else {
            return false;
        }
        return BarClaims(bar, letter) && !BarClaims(bar, letter, true);
    }

    void FocusMoved(QWidget* old, QWidget* now) {
        if (now && OnCommandStrip(now)) {
            // Taken from a box or list of the strip's own window, not from a drop-down or a window that closed;
            // walking along the strip keeps the box it came from.
            if (old && OnCommandStrip(old) && old->window() == now->window() && cameFrom_) {
                barHolding_ = now;
            } else if (old && !InMenus(old) && !OnCommandStrip(old) && old->window() == now->window()) {
                barHolding_ = now;
                cameFrom_ = old;
            }
        }
    }

    // Asked before any shortcut is looked for: where the menu bar and the window in front both could take the key,
    // the window is asked alone first.
    bool Override(QWidget* receiver, QKeyEvent* key) {
        if (probing_ || !IsAltKey(key)) return false;
        // Once, at the control with the keyboard, not again as the key goes up to its parents.
        if (QWidget* focus = QApplication::focusWidget(); focus && receiver != focus) return false;
        QMenuBar* bar = WorkingMenuBar(receiver);
        const QKeySequence pressed = Pressed(key);
        if (PageGoesFirst(receiver, key, bar, pressed)) return true;
        if (!bar || !BarClaims(bar, pressed)) return false;
        const bool taken = AskWithoutBar(receiver, bar, key);
        // A greyed menu of the bar opens by no key: its letter is no one's while only greyed ones show it.
        if (!taken && BarClaims(bar, pressed, true) && !GreyedClaim(FrontWindow(QApplication::focusWidget()), pressed))
            return false;
        // Settled here: the key comes on to the box as a plain key press, which is dropped.
        settled_ = pressed;
        if (!taken) QApplication::beep();
        key->accept();
        return true;
    }

    // Where the window shows one letter more than once, the one nearest the nurse's work takes it: a command before a
    // tab, and of two commands or two tabs the one on the page in front before one shown with every page (the side
    // bar's commands, the window's own tabs). The others answer their letter wherever the first is not shown, and
    // Ctrl+Page Up and Down reach every tab. A greyed command that goes first keeps its letter too: the key does
    // nothing rather than press another command or turn the page.
    bool PageGoesFirst(QWidget* receiver, QKeyEvent* key, QMenuBar* bar, const QKeySequence& pressed) {
        QWidget* focus = QApplication::focusWidget();
        QWidget* window = FrontWindow(focus ? focus : receiver);
        if (!window) window = (focus ? focus : receiver)->window();
        struct Claim {
            QPointer<QAbstractButton> button;
            QPointer<QTabBar> tabBar;
            int tab = -1;
            int rank = 0;
            bool alive = false;
        };
        std::vector<Claim> claims;
        for (QTabBar* tabBar : window->findChildren<QTabBar*>()) {
            if (!tabBar->isVisible() || !tabBar->isEnabled()) continue;
            for (int i = 0; i < tabBar->count(); ++i)
                if (tabBar->isTabVisible(i) && tabBar->isTabEnabled(i) &&
                    QKeySequence::mnemonic(tabBar->tabText(i)) == pressed)
                    // The tab in front has nothing to bring up: it goes last.
                    claims.push_back({nullptr, tabBar, i, i == tabBar->currentIndex() ? -1 : PageDepth(tabBar, window),
                                      true});
        }
        for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
            if (b->isVisible() && b->shortcut() == pressed)
                claims.push_back({b, nullptr, -1, kCommandRank + PageDepth(b, window), b->isEnabled()});
        if (claims.size() < 2) return false;
        const int first = std::max_element(claims.begin(), claims.end(), [](const Claim& a, const Claim& b) {
                              return a.rank < b.rank;
                          })->rank;
        const bool shared = std::all_of(claims.begin(), claims.end(), [&](const Claim& c) { return c.rank == first; });
        if (shared) return false; // alike: as the toolkit has it, the key walks among them
        const bool alive =
            std::any_of(claims.begin(), claims.end(), [&](const Claim& c) { return c.rank == first && c.alive; });
        bool taken = false;
        if (alive) {
            // The others put aside while the key is delivered once more, and back at once.
            std::vector<std::pair<QPointer<QAbstractButton>, QKeySequence>> buttons;
            std::vector<std::pair<QPointer<QTabBar>, int>> tabs;
            std::vector<std::tuple<QPointer<QTabBar>, int, QString>> captions;
            for (const Claim& c : claims) {
                if (c.rank == first) continue;
                if (c.button) {
                    buttons.emplace_back(c.button, c.button->shortcut());
                    c.button->setShortcut(QKeySequence());
                } else if (c.tab != c.tabBar->currentIndex()) {
                    tabs.emplace_back(c.tabBar, c.tab);
                    c.tabBar->setTabEnabled(c.tab, false);
                } else {
                    // The tab in front cannot be greyed without turning the page: its letter is left out a moment.
                    captions.emplace_back(c.tabBar, c.tab, c.tabBar->tabText(c.tab));
                    c.tabBar->setTabText(c.tab, PlainCaption(c.tabBar->tabText(c.tab)));
                }
            }
            taken = AskWithoutBar(receiver, bar && BarClaims(bar, pressed) ? bar : nullptr, key);
            for (auto& [b, shortcut] : buttons)
                if (b) b->setShortcut(shortcut);
            for (auto& [tabBar, i] : tabs)
                if (tabBar) tabBar->setTabEnabled(i, true);
            for (auto& [tabBar, i, caption] : captions)
                if (tabBar) tabBar->setTabText(i, caption);
        }
        settled_ = pressed;
        if (!taken) QApplication::beep();
        key->accept();
        return true;
    }

    static constexpr int kCommandRank = 1000;

    // How many pages deep the widget stands in its window: 0 for what shows with every page.
    static int PageDepth(const QWidget* w, const QWidget* window) {
        int depth = 0;
        for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
            if (qobject_cast<const QStackedWidget*>(p)) ++depth;
        return depth;
    }

    // The caption without its letter ("&&" stays, a shown ampersand).
    static QString PlainCaption(QString caption) {
        caption.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(u'&');
        return caption.replace(u'\x01', QStringLiteral("&&"));
    }

    // The key delivered once more with the menu bar (where given) out of the way: true when a command of the window
    // took it.
    bool AskWithoutBar(QWidget* receiver, QMenuBar* bar, const QKeyEvent* key) {
        QKeyEvent again(QEvent::KeyPress, key->key(), key->modifiers(), key->text(), key->isAutoRepeat(),
                        key->count());
        probing_ = true;
        taken_ = false;
        barAside_ = bar;
        if (bar) {
            // A menu of the bar is the bar's child and takes its state: the bar enabled again would bring every
            // greyed menu back to life, so each is greyed again after.
            barStates_.clear();
            for (QAction* a : bar->actions()) barStates_.emplace_back(a, a->isEnabled());
            bar->setEnabled(false);
        }
        QCoreApplication::sendEvent(receiver, &again);
        if (probing_) EndProbe(false);
        return taken_;
    }

    void EndProbe(bool taken) {
        probing_ = false;
        taken_ = taken;
        if (barAside_) {
            barAside_->setEnabled(true);
            for (const auto& [action, enabled] : barStates_)
                if (action && action->isEnabled() != enabled) action->setEnabled(enabled);
        }
        barStates_.clear();
        barAside_ = nullptr;
    }

    // As Alt pressed and let go alone: the menu bar takes the keyboard with its first menu marked, the arrows and
    // Enter open it, Escape gives the keyboard back. A style without that opens the first menu.
    static void ReachMenuBar(QMenuBar* bar, QWidget* receiver) {
        if (bar->style()->styleHint(QStyle::SH_MenuBar_AltKeyNavigation, nullptr, bar)) {
            QKeyEvent down(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::AltModifier);
            QCoreApplication::sendEvent(receiver, &down);
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
            QCoreApplication::sendEvent(receiver, &press);
            QKeyEvent up(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
            QCoreApplication::sendEvent(receiver, &up);
            if (bar->hasFocus()) return;
        }
        for (QAction* a : bar->actions())
            if (a->isVisible() && a->isEnabled() && !a->isSeparator()) {
                bar->setActiveAction(a);
                return;
            }
    }

    bool probing_ = false;
    bool taken_ = false;
    QPointer<QMenuBar> barAside_;
    std::vector<std::pair<QPointer<QAction>, bool>> barStates_;
    std::optional<QKeySequence> settled_;
    QPointer<QWidget> barHolding_;
    QPointer<QWidget> cameFrom_;
};

// A window in the work area hidden while it holds the keyboard (the chart put behind a report shown maximized)
// remembers the box that held it: hiding moves the keyboard on to the window's next control. When the window in front
// that holds the keyboard goes (the report closed) and the remembered window stands in front again, the box has it
// back.
class WorkAreaKeyboardRule : public QObject {
public:
    explicit WorkAreaKeyboardRule(QObject* parent) : QObject(parent) {
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { FocusMoved(now); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Hide) return false;
        auto* sub = qobject_cast<QMdiSubWindow*>(watched);
        if (!sub) return false;
        // Sent before the keyboard moves on: the box still holds it.
        QWidget* focus = QApplication::focusWidget();
        if (!focus || !sub->isAncestorOf(focus)) return false;
        Remember(sub, focus);
        // Once the work area has chosen the window in front and the control it gives the keyboard to.
        if (QMdiArea* area = sub->mdiArea())
            QTimer::singleShot(0, this, [this, work = QPointer<QMdiArea>(area)] { GiveBack(work); });
        return false;
    }

private:
    struct Kept {
        QPointer<QMdiSubWindow> frame;
        QPointer<QWidget> box;
        bool behind = false; // another window of the work area has held the keyboard since
    };

    static QMdiSubWindow* FrameOf(QWidget* w) {
        for (; w && !w->isWindow(); w = w->parentWidget())
            if (auto* frame = qobject_cast<QMdiSubWindow*>(w)) return frame;
        return nullptr;
    }

    void FocusMoved(QWidget* now) {
        QMdiSubWindow* frame = FrameOf(now);
        if (!frame) return;
        for (Kept& k : kept_)
            if (k.frame && k.frame != frame && k.frame->mdiArea() == frame->mdiArea()) k.behind = true;
    }

    Kept* Find(const QMdiSubWindow* sub) {
        std::erase_if(kept_, [](const Kept& k) { return !k.frame || !k.box; });
        for (Kept& k : kept_)
            if (k.frame == sub) return &k;
        return nullptr;
    }

    void Remember(QMdiSubWindow* sub, QWidget* box) {
        if (Kept* k = Find(sub))
            *k = Kept{sub, box};
        else
            kept_.push_back({sub, box});
    }

    // Only to the window standing in front with the keyboard inside it, when it came to the front as the window
    // that held the keyboard went; a window the nurse brings to the front herself keeps what she chose.
    void GiveBack(QMdiArea* area) {
        QMdiSubWindow* sub = area ? area->activeSubWindow() : nullptr;
        if (!sub || !sub->isVisible()) return;
        Kept* k = Find(sub);
        if (!k || !k->behind) return;
        QWidget* box = k->box;
        std::erase_if(kept_, [&](const Kept& kept) { return kept.frame == sub; });
        QWidget* focus = QApplication::focusWidget();
        if (QApplication::activePopupWidget() || (focus && !sub->isAncestorOf(focus)) || focus == box) return;
        if (box->isVisible() && box->isEnabled() && box->focusPolicy() != Qt::NoFocus && sub->isAncestorOf(box))
            box->setFocus(Qt::OtherFocusReason);
    }

    std::vector<Kept> kept_;
};

QPointer<AltKeyRule>& Rule() {
    static QPointer<AltKeyRule> rule;
    return rule;
}

} // namespace

void InstallAltKeys() {
    QPointer<AltKeyRule>& rule = Rule();
    if (rule || !qApp) return;
    rule = new AltKeyRule(qApp);
    qApp->installEventFilter(rule);
    qApp->installEventFilter(new WorkAreaKeyboardRule(rule));
}

void LeaveMenuBar() {
    if (AltKeyRule* rule = Rule()) rule->LeaveMenuBar();
}

} // namespace ui
