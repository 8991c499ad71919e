#include "chart/MainWindowLink.h"
#include "platform/ui/Forms.h"
#include "shell/mdiICUMenu.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

namespace chart {

namespace {

// Menu items are actions; a whole menu ("&Inquiry") is reached through its menu's action.
QAction* MenuAction(const mdiICUMenu* menu, const QString& name) {
    if (!menu) return nullptr;
    if (auto* action = menu->findChild<QAction*>(name)) return action;
    if (auto* popup = menu->findChild<QMenu*>(name)) return popup->menuAction();
    return nullptr;
}

QAction* MenuAction(const QString& name) { return MenuAction(ui::Forms::Find<mdiICUMenu>(), name); }

} // namespace

void SetMainMenuEnabled(const QString& name, bool enabled) {
    if (QAction* action = MenuAction(name)) action->setEnabled(enabled);
}

void SetMainMenusEnabled(std::initializer_list<std::pair<QString, bool>> items) {
    const auto* menu = ui::Forms::Find<mdiICUMenu>();
    if (!menu) return;
    for (const auto& [name, enabled] : items)
        if (QAction* action = MenuAction(menu, name)) action->setEnabled(enabled);
}

bool IsMainMenuEnabled(const QString& name) {
    QAction* action = MenuAction(name);
    return action && action->isEnabled();
}

bool PopUpMainMenu(const QString& name, const QPoint& at) {
    QAction* action = MenuAction(name);
    if (!action || !action->menu()) return false;
    action->menu()->popup(at);
    return true;
}

void ShowInMainWindow(QWidget* window) {
    auto* menu = ui::Forms::Find<mdiICUMenu>();
    if (menu && menu->mdiArea && !qobject_cast<QMdiSubWindow*>(window->parentWidget())) {
        QMdiSubWindow* frame = menu->mdiArea->addSubWindow(window);
        frame->setAttribute(Qt::WA_DeleteOnClose, false);
        frame->showMaximized();
    }
    window->show();
    window->raise();
    window->activateWindow();
    if (auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget())) {
        frame->show();
        if (auto* area = frame->mdiArea()) area->setActiveSubWindow(frame);
    }
}

void CloseMainWindowFrame(QWidget* window) {
    auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    if (!frame) return;
    // Showing a window maximized restored the one behind it (one maximized window at a time); when a maximized
    // window closes, the window that comes back to the front takes its place maximized again, as it was.
    const bool wasMaximized = frame->isMaximized();
    QMdiArea* area = frame->mdiArea();
    frame->hide();
    frame->deleteLater();
    if (!wasMaximized || !area) return;
    const QList<QMdiSubWindow*> history = area->subWindowList(QMdiArea::ActivationHistoryOrder);
    for (auto it = history.crbegin(); it != history.crend(); ++it) {
        if (*it == frame || (*it)->isHidden()) continue;
        (*it)->showMaximized();
        area->setActiveSubWindow(*it);
        return;
    }
}

} // namespace chart
