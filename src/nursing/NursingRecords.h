#pragma once
// What the chart's record editors share: the chart they work for, the station-log row of a save and the diet the
// admission holds.
#include <QString>
#include <array>
#include <functional>

class frmFinal;
class QHBoxLayout;
class QPushButton;
class QWidget;

namespace nursing {

// The open chart whose header boxes the editor reads and writes. An editor opens only from the chart; without one
// it is an error.
frmFinal& Chart();

// The station log's row of a save, through the station's procedure, so it belongs to the save's transaction.
void SaveStationLogs(const QString& IdNum, const QString& Remarks, const QString& UserID);

// The name of the diet the admission holds ("" when none): what the chart shows is what was stored.
QString StoredDietName(const QString& IdNum);

// An information message, titled "Notification" unless told otherwise.
void ShowNotice(const QString& text, const QString& title = QStringLiteral("Notification"));

// The editor's "&Save" (0) and "&Close" (1) buttons, named `name`_0 and _1, in a row at the right; a click calls
// `click` with the button's index.
QHBoxLayout* SaveCloseButtons(QWidget* dialog, const char* name, std::array<QPushButton*, 2>& buttons,
                              std::function<void(int)> click);

} // namespace nursing
