/*
 * Turns a live main window into a list of named closures a test can run one after another, and
 * cleans up what each brought. InFront gathers them from the toolbar, then the menu bar, then the
 * Window menu. The closures hold guarded pointers or look their entry up again when run, since one
 * road may destroy what another was read from. Arrivals remembers the windows present when it is
 * constructed, so it must be made before a road is taken; TakeAway then removes what has been
 * added since.
 */
#include "RoadsInFront.h"
#include "Gestures.h"
#include "chart/MainWindowLink.h"
#include "chart/frmSearch.h"
#include "platform/ui/Forms.h"
#include "shell/frmReportViewer.h"
#include "shell/mdiICUMenu.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <gtest/gtest.h>

namespace roads {

namespace {

// Cuts the shortcut after the tab and drops the mnemonic marks: "&Open\tCtrl+O" becomes "Open".
QString Caption(const QString& text) {
    return QString(text).section(u'\t', 0, 0).remove(u'&').trimmed();
}

// The Window menu as it shows when she opens it: one entry for each window of the workspace.
QList<QAction*> WindowEntries(mdiICUMenu& menu) {
    QMenu* windows = menu.mnuWindow ? menu.mnuWindow->menu() : nullptr;
    if (!windows) return {};
    // Emitted by hand so that slots filling the menu on opening run without a popup on the screen.
    Q_EMIT windows->aboutToShow();
    return windows->actions();
}

// Keeps the title, not the action, because the menu may be filled anew at each opening. The first
// enabled entry of that title is taken. The main window is held by reference and must outlive the
// closure.
std::function<void()> WindowEntry(mdiICUMenu& menu, const QString& title) {
    return [&menu, title] {
        for (QAction* a : WindowEntries(menu))
            if (a->text() == title && a->isEnabled()) {
                a->trigger();
                return;
            }
        ADD_FAILURE_AT(__FILE__, __LINE__) << "the Window menu no longer lists " << title.toStdString();
    };
}

// The commands of a menu and of the menus inside it, where she reaches them: shown and not greyed.
void Commands(QMenu* within, const QString& path, const QList<QAction*>& skip, std::vector<Road>& out) {
    for (QAction* a : within->actions()) {
        // A skipped or greyed submenu is left out with everything inside it.
        if (a->isSeparator() || !a->isVisible() || !a->isEnabled() || skip.contains(a)) continue;
        const QString name = path + QStringLiteral(" › ") + Caption(a->text());
        if (a->menu()) {
            Commands(a->menu(), name, skip, out);
            continue;
        }
        out.push_back({name, [a = QPointer<QAction>(a)] {
                           if (a) a->trigger();
                       }});
    }
}

} // namespace

std::vector<Road> InFront(mdiICUMenu& menu) {
    std::vector<Road> out;
    // The station's exits end it: they are the ends, tried on their own.
    QToolButton* exitButton = menu.ToolbarButton(QStringLiteral("Exit"));
    // The Window menu stands here for another reason: its entries are added at the end, by title.
    QList<QAction*> exits{menu.mnuExitApps, menu.mnuExit, menu.mnuWindow};
    if (exitButton && exitButton->menu()) exits << exitButton->menu()->actions();

    for (QToolButton* b : menu.Toolbar1->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
        // Names beginning with "qt_" belong to Qt's own helpers, such as the toolbar's extension
        // button.
        if (b == exitButton || !b->isVisible() || !b->isEnabled() || b->objectName().startsWith(QLatin1String("qt_")))
            continue;
        const QString name = QStringLiteral("toolbar › ") + Caption(b->text());
        out.push_back({name, [b = QPointer<QToolButton>(b)] {
                           // Left of the middle, away from the right edge where a split button has
                           // its arrow.
                           if (b) gesture::Click(b, QPoint(b->width() / 3, b->height() / 2));
                       }});
        if (b->menu()) Commands(b->menu(), name, exits, out);
    }

    QMenuBar* bar = menu.menuBar();
    for (QAction* a : bar->actions()) {
        if (a->isSeparator() || !a->isVisible() || !a->isEnabled() || exits.contains(a)) continue;
        if (a->menu()) {
            Commands(a->menu(), Caption(a->text()), exits, out);
            continue;
        }
        // A command on the menu bar itself: her click on it.
        out.push_back({Caption(a->text()), [bar = QPointer<QMenuBar>(bar), a = QPointer<QAction>(a)] {
                           if (bar && a) gesture::Click(bar, bar->actionGeometry(a).center());
                       }});
    }

    for (QAction* a : WindowEntries(menu))
        out.push_back({QStringLiteral("Window › ") + a->text(), WindowEntry(menu, a->text())});
    return out;
}

std::function<void()> BackTo(mdiICUMenu& menu, QWidget* window) {
    // Only a window sitting directly in a workspace frame has an entry, and it is matched by the
    // frame's title.
    auto* frame = window ? qobject_cast<QMdiSubWindow*>(window->parentWidget()) : nullptr;
    if (!frame) return nullptr;
    for (QAction* a : WindowEntries(menu))
        if (a->text() == frame->windowTitle()) return WindowEntry(menu, a->text());
    return nullptr;
}

Arrivals::Arrivals() : loaded_(ui::Forms::Loaded()), tops_(QApplication::topLevelWidgets()) {}

void Arrivals::TakeAway(const QWidget* keep) {
    // Guarded pointers, since closing one window may delete another still waiting in this list.
    std::vector<QPointer<QWidget>> arrived;
    for (QWidget* w : ui::Forms::Loaded())
        if (w != keep && std::find(loaded_.begin(), loaded_.end(), w) == loaded_.end()) arrived.emplace_back(w);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != keep && w->isVisible() && !tops_.contains(w) && !qobject_cast<QMenu*>(w) &&
            std::find(arrived.begin(), arrived.end(), w) == arrived.end())
            arrived.emplace_back(w);
    for (const QPointer<QWidget>& w : arrived) {
        // The station keeps its patient list.
        if (!w || dynamic_cast<frmSearch*>(w.data())) continue;
        if (dynamic_cast<frmReportViewer*>(w.data())) {
            w->close();
        } else if (auto* dialog = qobject_cast<QDialog*>(w.data()); dialog && dialog->isVisible()) {
            // The qualified call goes past any override of done, so the dialog's own closing code
            // there does not run.
            dialog->QDialog::done(QDialog::Rejected);
        } else {
            chart::CloseMainWindowFrame(w);
            const std::vector<QWidget*> loaded = ui::Forms::Loaded();
            // Closing the frame may already have unloaded or deleted the window, so both are
            // looked at again before unloading.
            if (w && std::find(loaded.begin(), loaded.end(), w.data()) != loaded.end()) ui::Forms::Unload(w);
            else if (w) w->hide();
        }
    }
    // Deferred deletions are sent explicitly because processEvents alone may leave them for an
    // outer event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

} // namespace roads
