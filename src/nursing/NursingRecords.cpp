/*
 * Gives the chart's record editors their common database calls and dialog pieces. The functions
 * keep no state of their own and catch no exceptions, so a closed chart or a failed query ends up
 * in the calling editor's own error handling.
 */
#include "nursing/NursingRecords.h"
#include "chart/frmFinal.h"
#include "core/Lookup.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Prompter.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <stdexcept>

namespace nursing {

frmFinal& Chart() {
    frmFinal* chart = ui::Forms::Find<frmFinal>();
    if (!chart) throw std::runtime_error("The patient's chart is not open.");
    return *chart;
}

void SaveStationLogs(const QString& IdNum, const QString& Remarks, const QString& UserID) {
    modGlobals::Db().Execute(QStringLiteral(" STATION..sp_Save_Station_Logs ?, ?, ?, ?"),
                             {text::Trim(IdNum), Remarks, UserID, modGlobals::StationCode});
}

QString StoredDietName(const QString& IdNum) {
    // The outer join keeps the patient's row when no diet matches its DietID, and ISNULL then
    // turns the missing name into empty text.
    return modGlobals::lookup::FirstText(
        QStringLiteral("SELECT ISNULL(D.Diet, '') AS Diet FROM PATIENT_DATA..tbPatient2 P "
                       "LEFT OUTER JOIN BUILD_FILE..tbCoDiet D ON D.DietID = P.DietID WHERE P.IDNum = ?"),
        {text::Trim(IdNum)}, QStringLiteral("Diet"));
}

void ShowNotice(const QString& text, const QString& title) {
    ui::MsgBox(text, ui::Buttons::OKOnly, title, ui::Icon::Information);
}

// Fills the caller's array and returns a row without a parent, so the caller must add it to a
// layout of the dialog.
QHBoxLayout* SaveCloseButtons(QWidget* dialog, const char* name, std::array<QPushButton*, 2>& buttons,
                              std::function<void(int)> click) {
    const char* captions[2] = {"&Save", "&Close"};
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (int i = 0; i < 2; ++i) {
        buttons[i] = new QPushButton(QString::fromLatin1(captions[i]), dialog);
        buttons[i]->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(i));
        buttons[i]->setAutoDefault(false);
        row->addWidget(buttons[i]);
        // The handler and the index are copied into the connection, which outlives this function;
        // the dialog as context ends the connection when it is destroyed.
        QObject::connect(buttons[i], &QPushButton::clicked, dialog, [click, i] { click(i); });
    }
    return row;
}

} // namespace nursing
