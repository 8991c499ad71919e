#pragma once
// The station report commands of the main window's Reports and Inquiry menus: each asks its right, its dates,
// prepares its rows where the report needs it, opens its layout with its parameters and previews it.
#include <QString>
#include <QVariantList>
#include <functional>
#include <vector>

class mdiICUMenu;

namespace rights {
struct Right;
}

// Makes every station report command of the menus usable.
void RegisterStationReports(mdiICUMenu& menu);
// The inventory and stock monitoring commands, which ask through windows of their own.
void RegisterInventoryReports(mdiICUMenu& menu);

namespace stationreports {

enum class Prompt { None, Day, Month, Year, YearAndMonth, Range, MonthlyRange };

// One report command as the menu runs it.
struct Command {
    const char* menu;
    // "BRAV": only at that site; "!BRAV": at every other site; empty: everywhere.
    const char* site;
    Prompt prompt;
    // The range prompt's caption; empty keeps the prompt's own.
    const char* promptCaption;
    const rights::Right* right;
    // Runs after the prompt, before the report opens: the report's rows are prepared in the database.
    std::function<void()> prepare;
    const char* file;
    std::function<QVariantList()> parameters;
    const char* caption;
    bool groupTree;
    // The income reports are offered as a workbook where the station exports them: the workbook's name.
    const char* exportName;
    // Asked before the dates (the drug of the drug consumption report); False ends the command.
    std::function<bool()> pickFirst = nullptr;
    // The report opens even when its date prompt was cancelled, with empty dates.
    bool opensWithoutDates = false;
};

// Every command row, census and movement first, then income, charges and the picked patient's reports.
const std::vector<Command>& CensusCommands();
const std::vector<Command>& IncomeCommands();
const std::vector<Command>& LaboratoryCommands();

// The row of a menu item for the signed-in site; null when none applies.
const Command* FindCommand(const QString& menu);
void Run(const Command& command);

// The month's key "yyyy-mm" that the occupancy rows are kept under as text.
QString AsYearMonth(const QString& date);

} // namespace stationreports
