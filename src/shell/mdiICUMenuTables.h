#pragma once
// The main window's menu tree and its show/hide rules by site and by station switch, as tables.
#include <QString>
#include <vector>

class clsParameters;

namespace shellmenus {

enum class Before { Shown, Hidden, Off };

struct MenuRow {
    int level;
    const char* name;
    const char* caption;
    Before before;
    const char* window;
};

struct SiteRow {
    const char* site;
    std::vector<const char*> items;
};

struct SwitchRow {
    const char* item;
    bool (*shown)(const clsParameters&);
};

const std::vector<MenuRow>& MenuTree();
const std::vector<SiteRow>& SiteMenus();
const std::vector<SwitchRow>& SwitchMenus();

// The menu command a drop-down item of the toolbar's "View Reports" button runs.
inline QString ReportDropDownCommand(const QString& key) {
    if (key == QLatin1String("Audit")) return QStringLiteral("mnuAudit");
    if (key == QLatin1String("Month")) return QStringLiteral("mnuMonthly");
    if (key == QLatin1String("Diet")) return QStringLiteral("mnuDiet");
    if (key == QLatin1String("Census")) return QStringLiteral("mnuCensus");
    if (key == QLatin1String("Discharge")) return QStringLiteral("mnuDischarge");
    return QString();
}

} // namespace shellmenus
