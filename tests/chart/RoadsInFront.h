#pragma once
// The roads by which the nurse brings another window in front of the one she works in, read from the main window
// itself as it stands: every button of its toolbar and item of their drop-down menus, every command of its menu bar
// and every entry of its Window menu, as far as it is shown and not greyed. The station's exits are not among them:
// they end the station.
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

class mdiICUMenu;

namespace roads {

struct Road {
    // As the nurse names it: where it sits and its caption ("toolbar › Patient List", "File › Open").
    QString name;
    // Takes the road as she takes it: a click on the toolbar's button or the menu bar's command, a menu item chosen.
    std::function<void()> take;
};

// The roads that bring another window in front, as the main window offers them now.
std::vector<Road> InFront(mdiICUMenu& menu);

// The Window menu's entry for the window: her road back to it. Null where the menu lists no such entry.
std::function<void()> BackTo(mdiICUMenu& menu, QWidget* window);

// What the road brought that was not there before it (windows loaded, windows on the screen), taken away as its own
// work takes it away: a dialog rejected, the notes' viewer closed, a window of the workspace closed and unloaded.
class Arrivals {
public:
    Arrivals();
    void TakeAway(const QWidget* keep);

private:
    std::vector<QWidget*> loaded_;
    QWidgetList tops_;
};

} // namespace roads
