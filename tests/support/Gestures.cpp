/*
 * Plays mouse, key and close gestures to real widgets, draining the event queue after mouse and
 * key gestures so a test sees the outcome at once. Mouse gestures activate the widget's window
 * first; those for cells and tabs work out a point and hand it to the widget gestures. Keyboard
 * gestures name no widget: KeyTarget picks one from the current focus, so an earlier click or Show
 * decides where typing lands.
 */
#include "Gestures.h"
#include "ScreenFit.h"
#include "platform/ui/ScreenFit.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QMdiSubWindow>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QtTest/qtestspontaneevent.h>

namespace gesture {

namespace {
// Starts at the widget itself and takes the nearest workspace frame. For a workspace child,
// window() alone would give the main window, and CloseBox would close that instead.
QWidget* Frame(QWidget* widget) {
    for (QWidget* w = widget; w; w = w->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) return sub;
    return widget->window();
}

QPoint Centre(QWidget* widget, QPoint at) {
    return at == QPoint(-1, -1) ? widget->rect().center() : at;
}

// Null when the application has no active window either; Type then stops and Press sends nothing.
QWidget* KeyTarget() {
    if (QWidget* w = QApplication::focusWidget()) return w;
    if (QWidget* w = QApplication::activeModalWidget()) return w;
    return QApplication::activeWindow();
}
} // namespace

void Show(QWidget* window) {
    QWidget* top = window->window();
    if (!top->isVisible()) {
        if (top == window) ui::FitOnScreen(top, kSmallScreenWorkArea);
        window->show();
    }
    top->raise();
    QApplication::setActiveWindow(top);
    QCoreApplication::processEvents();
}

QWidget* Focused() {
    return QApplication::focusWidget();
}

void Click(QWidget* widget, QPoint at) {
    QApplication::setActiveWindow(widget->window());
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, Centre(widget, at));
    QCoreApplication::processEvents();
}

void DoubleClick(QWidget* widget, QPoint at) {
    QApplication::setActiveWindow(widget->window());
    const QPoint p = Centre(widget, at);
    // As the window system sends it: a click, then the second press as the double-click, and its release.
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, p);
    QTest::mouseDClick(widget, Qt::LeftButton, Qt::NoModifier, p);
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, p);
    QCoreApplication::processEvents();
}

void ClickCell(QAbstractItemView* view, int row, int column) {
    const QModelIndex index = view->model()->index(row, column);
    // The cell's rectangle is in viewport coordinates and moves with scrolling, so it is read only
    // after scrollTo, and the click goes to the viewport.
    view->scrollTo(index);
    Click(view->viewport(), view->visualRect(index).center());
}

void ClickTab(QTabWidget* tabs, int index) {
    Click(tabs->tabBar(), tabs->tabBar()->tabRect(index).center());
}

void DoubleClickCell(QAbstractItemView* view, int row, int column) {
    const QModelIndex index = view->model()->index(row, column);
    view->scrollTo(index);
    DoubleClick(view->viewport(), view->visualRect(index).center());
}

void RightClickCell(QAbstractItemView* view, int row, int column) {
    const QModelIndex index = view->model()->index(row, column);
    view->scrollTo(index);
    RightClick(view->viewport(), view->visualRect(index).center());
}

void RightClick(QWidget* area, QPoint at) {
    const QPoint p = Centre(area, at);
    QApplication::setActiveWindow(area->window());
    QTest::mousePress(area, Qt::RightButton, Qt::NoModifier, p);
    // Sent by hand because a QTest press makes no context-menu request. If the handler runs its
    // menu with exec(), the release below waits until that menu has closed.
    QContextMenuEvent menu(QContextMenuEvent::Mouse, p, area->mapToGlobal(p));
    QSpontaneKeyEvent::setSpontaneous(&menu);
    QApplication::sendEvent(area, &menu);
    QTest::mouseRelease(area, Qt::RightButton, Qt::NoModifier, p);
    QCoreApplication::processEvents();
}

// True means a visible item was found and clicked, not that it did anything: a disabled item is
// clicked too. With equal captions the first visible one wins.
bool ClickMenuItem(const QString& caption) {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return false;
    for (QAction* action : menu->actions()) {
        // `&Save\tCtrl+S` is cut at the tab to `&Save` and then loses its mark, giving `Save`.
        QString shown = action->text().section(u'\t', 0, 0);
        shown.remove(u'&');
        if (shown != caption || !action->isVisible()) continue;
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(action).center());
        QCoreApplication::processEvents();
        return true;
    }
    menu->close();
    QCoreApplication::processEvents();
    return false;
}

void Copy(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}

void Type(const QString& text) {
    for (const QChar c : text) {
        // Looked up afresh for each character, as a key may move the focus or close the window;
        // the rest then goes to the new target.
        QWidget* target = KeyTarget();
        if (!target) return;
        QTest::keyClicks(target, QString(c));
    }
    QCoreApplication::processEvents();
}

void Press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    if (QWidget* target = KeyTarget()) QTest::keyClick(target, key, modifiers);
    QCoreApplication::processEvents();
}

void ActivationComesBack(QWidget* window) {
    // Qt ignores activating the window that is already active, so activation is first taken away
    // to make the events happen.
    QApplication::setActiveWindow(nullptr);
    QApplication::setActiveWindow(window->window());
    QCoreApplication::processEvents();
}

bool CloseBox(QWidget* widget) {
    QWidget* frame = Frame(widget);
    bool closed = false;
    if (QWindow* handle = frame->windowHandle(); handle && frame->isWindow()) {
        // As the window system sends it when the nurse clicks the frame's close box.
        QCloseEvent event;
        QSpontaneKeyEvent::setSpontaneous(&event);
        QCoreApplication::sendEvent(handle, &event);
        closed = event.isAccepted();
    } else {
        closed = frame->close();
    }
    QCoreApplication::processEvents();
    return closed;
}

} // namespace gesture
