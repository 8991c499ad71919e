/*
 * Decides whether a request to a hospital department may be opened for an admission, and runs the
 * caller's `open` callback when it may. Each launcher is described by a constant GateMember
 * record, and RunDepartmentGate reads its fields to choose which checks and bypasses apply. A
 * failed check shows its message and ends the run, except the cash basis, which may go on to the
 * plain bypass and then to OfferStatBypass. The one piece of state kept here is a flag that is up
 * while a STAT-marked `open` runs, which other windows read through IsStatBypassOpen.
 */
#include "chart/DepartmentGate.h"
#include "components/clsPatientSearch.h"
#include "core/Guards.h"
#include "core/HospitalSettings.h"
#include "core/Validation.h"
#include "core/clsParameters.h"
#include "core/modGlobals.h"
#include "platform/text/Text.h"
#include "platform/ui/PlainText.h"
#include "platform/ui/Prompter.h"

using namespace modGlobals;

namespace chart {

namespace {

bool statBypassOpen = false;

void ResetGateState() { statBypassOpen = false; }
// The constant exists for its initializer: setting it up registers ResetGateState during static
// initialization, so the shared reset also lowers the flag.
const bool joinedReset = modGlobals::JoinSharedStateReset(&ResetGateState);

// Holds the STAT-bypass mode for as long as the window opened under it is open, however it ends.
class StatBypassScope {
public:
    // The flag is a plain bool with no depth count, so scopes must not nest: the end of an inner
    // one would clear the mode for the outer one too.
    StatBypassScope() { statBypassOpen = true; }
    ~StatBypassScope() { statBypassOpen = false; }
    // A copy would lower the flag in its own destructor while the first scope is still alive, so
    // copying is ruled out.
    StatBypassScope(const StatBypassScope&) = delete;
    StatBypassScope& operator=(const StatBypassScope&) = delete;
};

const QString kNotification = QStringLiteral("Notification");

bool GateNotice(const QString& text, ui::Icon icon) {
    ui::MsgBox(text, ui::Buttons::OKOnly, kNotification, icon);
    return false;
}

bool GateAsk(const QString& text) {
    return ui::MsgBox(text, ui::Buttons::YesNo, QStringLiteral("Confirmation"), ui::Icon::Information) ==
           ui::Answer::Yes;
}

} // namespace

const StatOfferWording& ByPassWording() {
    // Being static, the wording lives as long as the program, so a GateMember may keep a pointer
    // to it in statWording.
    static const StatOfferWording wording{
        .note = QStringLiteral("Note: You can by pass the cash basis condition if the request is really a 'STAT'."),
        .question = QStringLiteral("Do You want to Proceed?"),
        .refusalHead = QStringLiteral("Selected transaction will not continue! "),
        .retry = QStringLiteral(
            "Are you sure you want to by pass the cash basis condition if the request is really a 'STAT'?")};
    return wording;
}

const StatOfferWording& BypassWording() {
    static const StatOfferWording wording{
        .note = QStringLiteral("Note: You can bypass the cash basis condition if the request is really a 'STAT'."),
        .question = QStringLiteral("Do you want to proceed?"),
        .refusalHead = QStringLiteral("Selected transaction will not continue. "),
        .retry = QStringLiteral(
            "Are you sure you want to bypass the cash basis condition if the request is really a 'STAT'?")};
    return wording;
}

// Asks first whether to go on, then loops until a supervisor is named or the user gives up; `open`
// runs at most once, and the result is true exactly when it ran.
bool OfferStatBypass(const GateMember& member, const std::function<void()>& open) {
    const StatOfferWording& words = member.statWording ? *member.statWording : ByPassWording();
    const QString offer = words.note + QStringLiteral("\n\r") +
                          QStringLiteral("Provided that you will enter the reason for the STAT request and a "
                                         "Supervisor Log-in.") +
                          QStringLiteral("\n\r\n\r") + words.question;
    if (ui::MsgBox(offer, ui::Buttons::YesNo, QStringLiteral("Confirmation"),
                   words.offerAsQuestion ? ui::Icon::Question : ui::Icon::Information) != ui::Answer::Yes)
        return false;
    for (;;) {
        const QString supervisor = text::Trim(validation::AskSupervisor());
        // The answer is trimmed first, so one made of blanks counts as no supervisor and leads to
        // the retry question.
        if (!supervisor.isEmpty()) {
            // Set before `open` runs, so the request window already finds the supervisor's ID in
            // the global.
            ValidatedUserID = SupervisorID;
            if (member.marksStat) {
                // The mode lasts exactly as long as this call, so `open` must not return before
                // its window is closed. The destructor also ends the mode if `open` throws.
                StatBypassScope stat;
                open();
            } else {
                open();
            }
            return true;
        }
        if (!GateAsk(words.refusalHead + QStringLiteral("\r\n") + words.retry)) return false;
    }
}

const GateMember& CentralSupplyEntryGate() {
    static const GateMember member{.departmentCode = QStringLiteral("CS"),
                                   .departmentPhrase = QStringLiteral("Central Supply Department"),
                                   .wording = ClearedWording::PleaseRequests,
                                   .credit = &components::clsAdmission::OkeyCS,
                                   .chargesPhrase = QStringLiteral("Central Supply Charges"),
                                   .honoursPlainBypass = true,
                                   .offersStat = true,
                                   .marksStat = true};
    return member;
}

// Has a credit flag but neither bypass, so without credit the gate ends at the cash-basis message
// and returns false.
const GateMember& PharmacyEntryGate() {
    static const GateMember member{.departmentCode = QStringLiteral("PH"),
                                   .departmentPhrase = QStringLiteral("Pharmacy Department"),
                                   .wording = ClearedWording::PleaseRequests,
                                   .credit = &components::clsAdmission::OkeyPH,
                                   .chargesPhrase = QStringLiteral("Pharmacy Charges")};
    return member;
}

const GateMember& PharmacyMenuGate() {
    static const GateMember member{.departmentCode = QStringLiteral("PH"),
                                   .departmentPhrase = QStringLiteral("Pharmacy Department")};
    return member;
}

const GateMember& CentralSupplyMenuGate() {
    static const GateMember member{.departmentCode = QStringLiteral("CS"),
                                   .departmentPhrase = QStringLiteral("Central Supply Department")};
    return member;
}

// With no credit flag and the final-notice test off, just the closed account and the department's
// clearance can stop this one.
const GateMember& DietGate() {
    static const GateMember member{.departmentCode = QStringLiteral("DT"),
                                   .departmentPhrase = QStringLiteral("Dietary Department"),
                                   .testsFinalNotice = false};
    return member;
}

void ShowClearedMessage(ClearedWording wording, const QString& departmentPhrase) {
    const QString ending = wording == ClearedWording::PleaseRequests
                               ? QStringLiteral("If you have requests to make, please notify")
                           : wording == ClearedWording::Requests
                               ? QStringLiteral("If you have requests to make, notify")
                               : QStringLiteral("If you have charges to make, please notify");
    GateNotice(QStringLiteral("Patient is already cleared by (") + departmentPhrase + QStringLiteral("). ") + ending +
               QStringLiteral(" the Billing staff immediately for further instructions."),
           ui::Icon::Information);
}

void ShowFinalNoticeMessage(const QString& PatientName) {
    GateNotice(QStringLiteral("Final discharge order was already sent for ") + ui::Isolated(PatientName) + QLatin1Char('.'),
           ui::Icon::Critical);
}

void ShowCashBasisMessage(const QString& chargesPhrase) {
    GateNotice(QStringLiteral("The patient's account has been placed under cash basis for ( ") + chargesPhrase +
               QStringLiteral(" ) by the Billing Officer. Please advise the patient/watcher to see the Billing staff "
                              "immediately for further instructions."),
           ui::Icon::Exclamation);
}

// Uses the admission already loaded when its number matches, ignoring case, and otherwise looks
// the number up. An admission that is not found counts as having no credit.
bool HasCredit(const QString& IdNum, bool components::clsAdmission::*credit) {
    auto& record = PatientRecord();
    if (record.Admission().IdNum.compare(text::Trim(IdNum), Qt::CaseInsensitive) == 0)
        return record.Admission().*credit;
    const auto other = record.FindAdmission(text::Trim(IdNum));
    return other && (*other).*credit;
}

bool RunDepartmentGate(const GateMember& member, const QString& IdNum, const QString& PatientName,
                       const std::function<void()>& open) {
    if (IsAccountClosed(IdNum)) return false;
    // The answer has three values: a failed check stops the request just as a clearance does, but
    // without the cleared message.
    const CheckAnswer cleared = IsDepartmentCleared(IdNum, member.departmentCode);
    if (cleared == CheckAnswer::Failed) return false;
    if (cleared == CheckAnswer::Yes) {
        ShowClearedMessage(member.wording, member.departmentPhrase);
        return false;
    }
    // The discharge notice is looked up last, when both the member and the hospital setting call
    // for it.
    if (member.testsFinalNotice && NoRequestingAfterFinalNotice && HasDischargeNotice(IdNum)) {
        ShowFinalNoticeMessage(PatientName);
        return false;
    }
    if (!member.credit || HasCredit(IdNum, member.credit)) {
        open();
        return true;
    }
    ShowCashBasisMessage(member.chargesPhrase);
    // The station's plain bypass opens the request; the supervisor's STAT bypass is still offered after it, and
    // opens the request a second time as a STAT request, which billing sees signed off by the supervisor.
    bool opened = false;
    if (member.honoursPlainBypass && clsParameters::Shared().AllowByPassCashBasis) {
        open();
        opened = true;
    }
    // Returns `opened` rather than false, so a request let through by the plain bypass is still
    // reported when no STAT offer follows.
    if (!member.offersStat || !AllowByPassClinicalCashBasis) return opened;
    // The offer must stay on the left of `||`: with `opened` first, a plain bypass would
    // short-circuit it and the supervisor would never be asked. If the plain bypass opened the
    // request and the offer is declined, the result is false || true, so true.
    return OfferStatBypass(member, open) || opened;
}

bool IsStatBypassOpen() { return statBypassOpen; }

} // namespace chart
