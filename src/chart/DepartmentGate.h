#pragma once
// The department request gate: before the chart lets a nurse request anything from a department for the current
// patient, one chain of checks runs: the closed account, the department's clearance, the final discharge order,
// and the cash basis with its two ways round (the station's plain bypass, and a supervisor's STAT bypass).
// Every request launcher of the chart is a member of the gate with its own department and choices.
#include <QString>
#include <functional>

namespace components {
class clsAdmission;
}

namespace chart {

// How the cleared message ends: "If you have requests to make, please notify …", the same without "please", or
// "If you have charges to make, please notify …".
enum class ClearedWording { PleaseRequests, Requests, PleaseCharges };

// The words of the STAT offer and of the question that follows a missing supervisor; launchers word them
// differently ("by pass" or "bypass", "Do You want to Proceed?" or "Do you want to proceed?").
struct StatOfferWording {
    QString note{};
    QString question{};
    QString refusalHead{}; // before the retry question, on its own line
    QString retry{};
    bool offerAsQuestion = false; // the offer shows the question icon instead of the information icon
};
const StatOfferWording& ByPassWording(); // "by pass" … "Do You want to Proceed?"
const StatOfferWording& BypassWording(); // "bypass" … "Do you want to proceed?"

// One member of the gate.
struct GateMember {
    QString departmentCode{};   // for the clearance: "CS", "PH", "DT", "LB", …
    QString departmentPhrase{}; // inside the cleared message: "Central Supply Department"
    ClearedWording wording = ClearedWording::Requests;
    // The final discharge order stops the request when the hospital forbids requests after it.
    bool testsFinalNotice = true;
    // The department's credit flag of the admission; null: the member has no cash-basis step.
    bool components::clsAdmission::*credit = nullptr;
    QString chargesPhrase{}; // inside the cash-basis message: "Central Supply Charges"
    // After the cash-basis warning the station's plain bypass (isAllowByPassCashBasis) lets the request through.
    bool honoursPlainBypass = false;
    // After the cash-basis warning a supervisor may let a STAT request through.
    bool offersStat = false;
    // The request window opened under the STAT bypass works in STAT-bypass mode.
    bool marksStat = false;
    // The offer's words; null: ByPassWording.
    const StatOfferWording* statWording = nullptr;
};

// The members the chart launches itself.
const GateMember& CentralSupplyEntryGate(); // the central-supply request entry (F7, the supplies menu)
const GateMember& PharmacyEntryGate();      // the base pharmacy request entry (F6)
const GateMember& PharmacyMenuGate();       // command bar "&Pharmacy"
const GateMember& CentralSupplyMenuGate();  // command bar "Central Supply"
const GateMember& DietGate();               // command bar "Change &Diet"

// The department's credit flag on the admission, read from the shared patient record (which the closed-account
// check has just refreshed).
bool HasCredit(const QString& IdNum, bool components::clsAdmission::*credit);

// Runs the gate on the admission; `open` runs when it passes: once, or twice on a cash basis where both the
// station's plain bypass and the supervisor's STAT bypass let the request through. True when `open` ran.
bool RunDepartmentGate(const GateMember& member, const QString& IdNum, const QString& PatientName,
                       const std::function<void()>& open);

// The supervisor's STAT bypass on its own: the offer, the supervisor, the retry question. `open` runs once when a
// supervisor signed (ValidatedUserID then holds the supervisor). True when it ran.
bool OfferStatBypass(const GateMember& member, const std::function<void()>& open);

// The gate's messages, shown as the gate shows them (title "Notification", OK).
void ShowClearedMessage(ClearedWording wording, const QString& departmentPhrase);
void ShowFinalNoticeMessage(const QString& PatientName);
void ShowCashBasisMessage(const QString& chargesPhrase);

// True only while a request window opened under a supervisor's STAT bypass is open: the request entry windows
// then work in STAT-bypass mode and the per-exam remarks offer STAT only. Kept apart from the hospital's setting
// ICUClinicalDFStat, so a settings reload never switches it on.
bool IsStatBypassOpen();

} // namespace chart
