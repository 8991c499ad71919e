#pragma once
// How the patient list and the chart reach the loaded main window: its patient-bound menu items and its work
// area. Without a main window (tests of one window) there is nothing to switch and windows stand alone.
#include <QPoint>
#include <QString>

#include <initializer_list>
#include <utility>

class QWidget;

namespace chart {

// Enables or disables the main window's menu item (or whole menu) of that name.
void SetMainMenuEnabled(const QString& name, bool enabled);
// Several items at once, in their order: the main window is looked up once.
void SetMainMenusEnabled(std::initializer_list<std::pair<QString, bool>> items);
bool IsMainMenuEnabled(const QString& name);
// Pops the main window's menu of that name up at the screen position; false when there is none.
bool PopUpMainMenu(const QString& name, const QPoint& at);
// Shows the window as a child of the main window's work area, or on its own when there is no main window.
void ShowInMainWindow(QWidget* window);
// Closes the child frame the work area gave the window, if any.
void CloseMainWindowFrame(QWidget* window);

} // namespace chart
