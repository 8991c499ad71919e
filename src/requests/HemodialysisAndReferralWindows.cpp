/*
 * Registers three windows under their names, each with a function that loads the form, copies the
 * caller's inputs into it, runs Form_Load and shows it modally. The inputs are set before
 * Form_Load so that it can use them; a missing key arrives as an empty text or false. The
 * functions return an empty map, so callers get no result back.
 */
#include "requests/HemodialysisAndReferralWindows.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Prompter.h"
#include "requests/frmListMSSReferrals.h"
#include "requests/frmMSSReferral.h"
#include "requests/frmNotificationforHemodialysis.h"

namespace requests {

void RegisterHemodialysisAndReferralWindows() {
    ui::RegisterWindow(QStringLiteral("frmNotificationforHemodialysis"), [](const QVariantMap& in) {
        auto* w = ui::Forms::Load<frmNotificationforHemodialysis>();
        w->IdNum = in.value(QStringLiteral("IdNum")).toString();
        w->HospNum = in.value(QStringLiteral("HospNum")).toString();
        // This form can decline to open. It is already loaded by then, so it has to be unloaded
        // here instead of being shown.
        if (w->Form_Load())
            ui::ShowModal(*w);
        else
            ui::Forms::Unload(w);
        return QVariantMap();
    });
    ui::RegisterWindow(QStringLiteral("frmMSSReferral"), [](const QVariantMap& in) {
        auto* w = ui::Forms::Load<frmMSSReferral>();
        w->ViewMode = in.value(QStringLiteral("ViewMode")).toBool();
        w->ReferralNo = in.value(QStringLiteral("ReferralNo")).toString();
        w->IDNo = in.value(QStringLiteral("IDNo")).toString();
        w->HospNo = in.value(QStringLiteral("HospNo")).toString();
        w->PName = in.value(QStringLiteral("PName")).toString();
        w->Diagnosis = in.value(QStringLiteral("Diagnosis")).toString();
        w->Form_Load();
        ui::ShowModal(*w);
        return QVariantMap();
    });
    ui::RegisterWindow(QStringLiteral("frmListMSSReferrals"), [](const QVariantMap&) {
        auto* w = ui::Forms::Load<frmListMSSReferrals>();
        w->Form_Load();
        ui::ShowModal(*w);
        return QVariantMap();
    });
}

} // namespace requests
