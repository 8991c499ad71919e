// The chart's command bar and header buttons: each button's guards, then its window by name.
#include "chart/DepartmentGate.h"
#include "chart/frmFinal.h"
#include "components/clsCurrentuser.h"
#include "components/clsPatientSearch.h"
#include "core/Guards.h"
#include "core/HospitalSettings.h"
#include "core/Lookup.h"
#include "core/PatientInfo.h"
#include "core/UserRights.h"
#include "core/Validation.h"
#include "core/modGlobals.h"
#include "platform/text/Text.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Forms.h"
#include "platform/ui/KeyAdapter.h"
#include "platform/ui/Prompter.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

using namespace modGlobals;

namespace {

// Modal notice with a single OK button; it reports and decides nothing, so a caller that must stop
// has to return by itself afterwards.
void CommandNotice(const QString& text, ui::Icon icon) {
    ui::MsgBox(text, ui::Buttons::OKOnly, QStringLiteral("Notification"), icon);
}

bool CommandWindowAvailable(const QString& window) { return ui::IsWindowAvailable(window); }

} // namespace

// Wires the sixteen command buttons, the two header buttons and the form's key handler. Each
// lambda copies i, so a button keeps its own number; capturing i by reference would leave every
// button with a dead loop variable. The number is the case label in RunCommand, so the button
// array and that switch must stay in the same order.
void frmFinal::ConnectCommands() {
    for (int i = 0; i < 16; ++i)
        connect(cmdNextPatient[i], &QPushButton::clicked, this, [this, i] { cmdNextPatient_Click(i); });
    connect(cmdShowdoctor, &QPushButton::clicked, this, [this] { cmdShowdoctor_Click(); });
    connect(cmdPrecautions, &QPushButton::clicked, this, [this] { cmdPrecautions_Click(); });
    ui::OnKeyDown(this, [this](int& key, Qt::KeyboardModifiers shift) { Form_KeyDown(key, shift); });
}

// The range test stands first because permitted_ is indexed right after it; with -1 or 16 the
// short-circuit ends the line before the array is read. What RunCommand throws is shown as a
// message here, since an exception must not leave a Qt slot.
void frmFinal::cmdNextPatient_Click(int Index) {
    // A button whose window is not built yet stays greyed; a stray call does nothing either.
    if (Index < 0 || Index >= 16 || !permitted_[Index] || !CommandWindowAvailable(CommandTarget(Index))) return;
    try {
        RunCommand(Index);
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
    }
}

// Runs one command by its button number. The patient's number is read once, before any window
// opens, so the gate, the questions and the window of one command work with the same patient.
void frmFinal::RunCommand(int index) {
    const QString id = txtId->text();
    switch (index) {
    case 0:
        ui::OpenWindow(QStringLiteral("frmHtWt"));
        break;
    case 1:
    case 2: {
        // Pharmacy and central supply share one path and differ in the right, the gate and the
        // revenue code. With index 2, pharmacy is false: the central supply right and gate apply,
        // the medicine notice is skipped and the window gets "CS".
        const bool pharmacy = index == 1;
        if (!CheckUserRight(pharmacy ? rights::RequestMedicines : rights::RequestCentralSupplies)) return;
        chart::RunDepartmentGate(pharmacy ? chart::PharmacyMenuGate() : chart::CentralSupplyMenuGate(), id,
                                 txtPatient->text(), [&] {
                                     // The notice informs and does not block; the request window
                                     // opens after it. The flag is looked up for pharmacy alone,
                                     // because && stops at the first false operand.
                                     if (pharmacy && GetPatientsMedFlag(text::Trim(id)))
                                         CommandNotice(QStringLiteral("Records indicate that this Patient is under "
                                                               "patients medicine."),
                                                ui::Icon::Information);
                                     ui::OpenWindow(QStringLiteral("frmPharmacyRequest"),
                                                    {{QStringLiteral("SetRevenue"),
                                                      pharmacy ? QStringLiteral("PH") : QStringLiteral("CS")}});
                                     // Reloads the chart's request lists once OpenWindow has
                                     // returned.
                                     Get_CanPenProc();
                                 });
        break;
    }
    case 3:
        if (!CheckUserRight(rights::PostNewDiet)) return;
        // A false answer from the gate leaves the diet box as it was; the diet is read again after
        // a true one.
        if (!chart::RunDepartmentGate(chart::DietGate(), id, txtPatient->text(),
                                      [] { ui::OpenWindow(QStringLiteral("frmPostDiet")); }))
            return;
        txtAdiet->setText(ReadDiet());
        break;
    case 4:
        OpenRoomTransfer();
        break;
    case 5:
        if (CheckUserRight(rights::PostCharges)) OpenPostCharges();
        break;
    case 6:
        SendDischargeOrder();
        break;
    case 7:
        if (CheckUserRight(rights::AssessmentEntry)) OpenCashAssessment();
        break;
    case 8:
        ui::OpenWindow(QStringLiteral("frmNotificationforHemodialysis"),
                       {{QStringLiteral("IdNum"), id}, {QStringLiteral("HospNum"), txtPno->text()}});
        break;
    case 9:
        // An answer that is empty or holds blanks alone counts as no signature, and the window
        // stays shut.
        if (!text::Trim(validation::AskUser()).isEmpty()) ui::OpenWindow(QStringLiteral("frmAdministeredMeds"));
        break;
    case 10:
        cmdShowdoctor_Click();
        break;
    case 11:
        OpenClinicalAssessment();
        break;
    case 12:
        if (!CheckUserRight(rights::AdmittingDiagnosis)) return;
        // This site wants a supervisor to sign before missing admission data is entered.
        if (SiteCode == QStringLiteral("ZENTO")) {
            // Repeats until a supervisor's answer is not blank. Any reply but Yes to the question
            // leaves RunCommand altogether, so the user is not asked to sign below.
            while (text::Trim(validation::AskSupervisor()).isEmpty()) {
                if (ui::MsgBox(QStringLiteral("Selected transaction will not continue. \r\nDo you want to try again?"),
                               ui::Buttons::YesNo, QStringLiteral("Confirmation"),
                               ui::Icon::Information) != ui::Answer::Yes)
                    return;
            }
        }
        if (!text::Trim(validation::AskUser()).isEmpty()) ui::OpenWindow(QStringLiteral("frmCheckData"));
        break;
    case 13:
        ui::OpenWindow(QStringLiteral("frmDCRInstructionMedicationSheet"));
        break;
    case 14: {
        auto& admission = PatientRecord().Admission();
        // Refresh comes before the billed and cash-basis tests, which read this same admission
        // object by reference.
        admission.Refresh();
        // The answer has three outcomes: Failed ends the command without a message from here, Yes
        // ends it with the cleared wording, and the remaining one goes on. The tests run in order
        // and the first that applies speaks, so an account both cleared and billed gets the
        // cleared message alone.
        const CheckAnswer cleared = IsDepartmentCleared(id, QStringLiteral("LB"));
        if (cleared == CheckAnswer::Failed) return;
        if (cleared == CheckAnswer::Yes) {
            chart::ShowClearedMessage(chart::ClearedWording::Requests, QStringLiteral("Laboratory Department"));
            return;
        }
        // This button words the closed account in its own way.
        if (admission.IsBilled()) {
            CommandNotice(QStringLiteral("The patient's account has already been closed . If you have charges to make, notify "
                                  "the Billing staff immediately for further instructions."),
                   ui::Icon::Exclamation);
            return;
        }
        if (!admission.OkeyLab) {
            CommandNotice(QStringLiteral("The patient's account has been placed under cash basis for ( Laboratory Charges ) "
                                  "by the Billing Officer. Please refer to Billing Department for further "
                                  "instructions."),
                   ui::Icon::Exclamation);
            return;
        }
        // CurrentUser may be null; the window then receives an empty employee name.
        ui::OpenWindow(QStringLiteral("HistopathRequest"),
                       {{QStringLiteral("IdNum"), id},
                        {QStringLiteral("Flag"), false},
                        {QStringLiteral("EmployeeName"), CurrentUser ? CurrentUser->EmployeeName : QString()}});
        break;
    }
    case 15:
        ui::OpenWindow(QStringLiteral("frmReprintLabForm_BRAV"));
        break;
    default:
        break;
    }
}

// Reached from the header button and from command 10, so it tests for the window itself. The
// admission is refreshed before ShowDoctors redraws the names.
void frmFinal::cmdShowdoctor_Click() {
    if (!CommandWindowAvailable(QStringLiteral("frmDoctors"))) return;
    ui::OpenWindow(QStringLiteral("frmDoctors"),
                   {{QStringLiteral("IdNum"), txtId->text()}, {QStringLiteral("PName"), txtPatient->text()}});
    PatientRecord().Admission().Refresh();
    ShowDoctors();
}

void frmFinal::cmdPrecautions_Click() {
    if (!CommandWindowAvailable(QStringLiteral("frmPrecautions"))) return;
    ui::OpenWindow(QStringLiteral("frmPrecautions"));
    // Calls the timer's routine directly, so the chart is brought up to date without waiting for a
    // tick.
    tmrPrecautions_Timer();
}

// The checks run from cheapest to dearest: permission and window, then the user's right, then the
// pending requests, which need a reload of the grid.
void frmFinal::OpenRoomTransfer() {
    // The unit that transfers no patients refuses a click that reaches the greyed button.
    if (!permitted_[4] || !CommandWindowAvailable(QStringLiteral("frmDischargeMenu"))) return;
    if (!CheckUserRight(rights::TransferRoom)) return;
    // Where the setting allows a transfer with pending requests, && skips HasPendingRequests and
    // with it the reload. The argument false asks for the pending list alone.
    if (!AllowRoomTransferWithPendingRequest && HasPendingRequests(false)) {
        CommandNotice(QStringLiteral("Patient can't be transferred at this time. There are still pending requests."),
               ui::Icon::Information);
        return;
    }
    ui::OpenWindow(QStringLiteral("frmDischargeMenu"));
}

// Opens the same window as OpenRoomTransfer, but hands it the admission date and time as text. An
// invalid date is sent as two empty strings, so no made-up date reaches the boxes.
void frmFinal::OpenTransferWindow() {
    if (!ui::IsWindowAvailable(QStringLiteral("frmDischargeMenu"))) return;
    const QDateTime admitted = PatientRecord().Admission().AdmissionDate;
    ui::OpenWindow(QStringLiteral("frmDischargeMenu"),
                   {{QStringLiteral("txtADMDate"), admitted.isValid() ? text::FormatDate(admitted) : QString()},
                    {QStringLiteral("txtADMTime"), admitted.isValid() ? text::FormatTime(admitted) : QString()}});
}

bool frmFinal::HasPendingRequests(bool reloadAll) {
    // The answer is what the nurse sees: the pending grid, reloaded first.
    if (reloadAll) Get_CanPenProc();
    else Reload_PendingRequests();
    // Row 0 holds the headings, so cell (1, 1) belongs to the first data row; if it is empty, the
    // list counts as having no requests. The reload above must come first, or the answer would
    // describe an older list.
    return !mshflexProcessed[1]->TextMatrix(1, 1).isEmpty();
}

// The window is tested before the gate, so nobody is taken through the gate's checks for a window
// that cannot open. The opening and the reload of the lists sit in the action handed to the gate.
void frmFinal::CSR() {
    if (!CommandWindowAvailable(QStringLiteral("frmCSREntry"))) return;
    chart::RunDepartmentGate(chart::CentralSupplyEntryGate(), txtId->text(), txtPatient->text(), [this] {
        ui::OpenWindow(QStringLiteral("frmCSREntry"));
        Get_CanPenProc();
    });
}

// Follows the same course as CSR, with the pharmacy's entry gate and window.
void frmFinal::OpenPharmacyRequest() {
    if (!CommandWindowAvailable(QStringLiteral("frmPHEntry"))) return;
    chart::RunDepartmentGate(chart::PharmacyEntryGate(), txtId->text(), txtPatient->text(), [this] {
        ui::OpenWindow(QStringLiteral("frmPHEntry"));
        Get_CanPenProc();
    });
}
