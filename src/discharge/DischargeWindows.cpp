#include "discharge/DischargeWindows.h"
#include "discharge/frmCancelMaintainedRoom.h"
#include "discharge/frmClearPatient.h"
#include "discharge/frmDischargeNotice.h"
#include "discharge/frmDischargeComm.h"
#include "discharge/frmDischargeMenu.h"
#include "discharge/frmMaintainedRoom.h"
#include "discharge/frmNewPatients.h"
#include "discharge/frmProcessNotification.h"
#include "discharge/instructions/frmDCRInstructionMedicationSheet.h"
#include "core/DischargeSheetMode.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Prompter.h"

namespace discharge {

void RegisterWindows() {
    ui::RegisterWindow(QStringLiteral("frmDischargeComm"), [](const QVariantMap&) {
        frmDischargeComm window;
        window.Form_Load();
        ui::ShowModal(window);
        return QVariantMap();
    });
    // The chart's Room Transfer button and F8: the window takes the chart's patient at load.
    ui::RegisterWindow(QStringLiteral("frmDischargeMenu"), [](const QVariantMap&) {
        frmDischargeMenu window;
        window.Form_Load();
        ui::ShowModal(window);
        return QVariantMap();
    });
    // The main window's notice button: ShowType 1 lists the notices addressed to this station.
    ui::RegisterWindow(QStringLiteral("frmProcessNotification"), [](const QVariantMap& inputs) {
        frmProcessNotification window;
        window.ShowType = qint16(inputs.value(QStringLiteral("ShowType"), 0).toInt());
        if (window.Form_Load()) ui::ShowModal(window);
        return QVariantMap{{QStringLiteral("Confirmed"), window.Confirmed()}};
    });
    // The discharge-notice list hands the chosen notice back; the main window then opens its clearance.
    ui::RegisterWindow(QStringLiteral("frmDischargeNotice"), [](const QVariantMap&) {
        frmDischargeNotice window;
        if (window.Form_Load()) ui::ShowModal(window);
        return QVariantMap{{QStringLiteral("Valid"), window.Valid}, {QStringLiteral("IdNum"), window.IdNum}};
    });
    ui::RegisterWindow(QStringLiteral("frmClearPatient"), [](const QVariantMap& inputs) {
        frmClearPatient window;
        window.IdNum = inputs.value(QStringLiteral("IdNum")).toString();
        window.Form_Load();
        ui::ShowModal(window);
        return QVariantMap{{QStringLiteral("Cleared"), window.Cleared()}};
    });
    // The new-patient button; the window closes by itself when nobody is left to take in.
    ui::RegisterWindow(QStringLiteral("frmNewPatients"), [](const QVariantMap&) {
        frmNewPatients window;
        if (window.Refresh()) ui::ShowModal(window);
        return QVariantMap();
    });
    // The maintained-room menu: both windows act on the admission the patient list picked.
    ui::RegisterWindow(QStringLiteral("frmMaintainedRoom"), [](const QVariantMap&) {
        frmMaintainedRoom window;
        window.Form_Load();
        ui::ShowModal(window);
        return QVariantMap();
    });
    ui::RegisterWindow(QStringLiteral("frmCancelMaintainedRoom"), [](const QVariantMap&) {
        frmCancelMaintainedRoom window;
        window.Form_Load();
        ui::ShowModal(window);
        return QVariantMap();
    });
    // The discharge instruction sheets: the main window's button opens the list, the discharge order windows the
    // chart's patient; the chart's button opens the sheet in whichever way was set last.
    using Sheet = frmDCRInstructionMedicationSheet;
    for (const Sheet::Variant variant : {Sheet::Variant::Sheet, Sheet::Variant::New}) {
        const QString name = variant == Sheet::Variant::New ? QStringLiteral("frmDCRInstructionMedicationSheetNew")
                                                            : QStringLiteral("frmDCRInstructionMedicationSheet");
        ui::RegisterWindow(name, [variant](const QVariantMap& inputs) {
            const auto mode = inputs.find(QStringLiteral("DCRSheetFromCaseRate"));
            if (mode != inputs.end()) modGlobals::DCRSheetFromCaseRate = mode->toBool();
            Sheet window(variant);
            window.Form_Load();
            ui::ShowModal(window);
            return QVariantMap();
        });
    }
}

} // namespace discharge
