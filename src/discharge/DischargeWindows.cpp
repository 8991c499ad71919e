#include "discharge/DischargeWindows.h"
#include "discharge/frmCancelMaintainedRoom.h"
#include "discharge/frmDischargeComm.h"
#include "discharge/frmDischargeMenu.h"
#include "discharge/frmMaintainedRoom.h"
#include "discharge/frmProcessNotification.h"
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
}

} // namespace discharge
