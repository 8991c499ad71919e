#include "nursing/NursingRecords.h"
#include "chart/frmFinal.h"
#include "core/Lookup.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Prompter.h"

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
    return modGlobals::lookup::FirstText(
        QStringLiteral("SELECT ISNULL(D.Diet, '') AS Diet FROM PATIENT_DATA..tbPatient2 P "
                       "LEFT OUTER JOIN BUILD_FILE..tbCoDiet D ON D.DietID = P.DietID WHERE P.IDNum = ?"),
        {text::Trim(IdNum)}, QStringLiteral("Diet"));
}

void ShowNotice(const QString& text, const QString& title) {
    ui::MsgBox(text, ui::Buttons::OKOnly, title, ui::Icon::Information);
}

} // namespace nursing
