/*
 * Shows a small menu of request commands, as the pharmacy menu when the revenue is "PH" and as the
 * supplies menu otherwise. Form_Load sets captions, positions and window height for that mode and
 * then calls Form_Activate, which reads the settings again and enables the buttons. Form_Activate
 * also runs whenever the window is activated and after a command other than Close. Commands open
 * their windows by name with a map of inputs, but pharmacy request entry has to pass the
 * department gate first. SetRevenue must come before Form_Load, because the mode decides the whole
 * layout.
 */
#include "pharmacy/frmPharmacyRequest.h"

#include "chart/DepartmentGate.h"
#include "chart/frmFinal.h"
#include "components/clsPatientSearch.h"
#include "core/HospitalSettings.h"
#include "core/Validation.h"
#include "core/clsParameters.h"
#include "core/modGlobals.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Units.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace modGlobals;

namespace pharmacy {

namespace {

// The pharmacy's own words for the STAT bypass: "by pass" in the note and the retry, a plain question between.
const chart::StatOfferWording& PharmacyStatWording() {
    // Static because the gate member below keeps a pointer to it, which must stay valid after this
    // function returns.
    static const chart::StatOfferWording wording{
        .note = QStringLiteral("Note: You can by pass the cash basis condition if the request is really a 'STAT'."),
        .question = QStringLiteral("Do you want to proceed?"),
        .refusalHead = QStringLiteral("Selected transaction will not continue! "),
        .retry = QStringLiteral(
            "Are you sure you want to by pass the cash basis condition if the request is really a 'STAT'?")};
    return wording;
}

// Describes the pharmacy to the shared department gate: its code and phrases, the bypasses it
// allows and, as a pointer to member, which field of clsAdmission holds its credit. The rules
// themselves are run by RunDepartmentGate.
const chart::GateMember& PharmacyRequestGate() {
    static const chart::GateMember member{.departmentCode = QStringLiteral("PH"),
                                          .departmentPhrase = QStringLiteral("Pharmacy Department"),
                                          .wording = chart::ClearedWording::Requests,
                                          .credit = &components::clsAdmission::OkeyPH,
                                          .chargesPhrase = QStringLiteral("Pharmacy Charges"),
                                          .honoursPlainBypass = true,
                                          .offersStat = true,
                                          .marksStat = true,
                                          .statWording = &PharmacyStatWording()};
    return member;
}

// The open chart's text box comes before the global, which serves only when no chart window is
// found. ChartPatientName chooses in the same way, so the number and the name come from the same
// source.
QString ChartIdNum() {
    const frmFinal* chart = ui::Forms::Find<frmFinal>();
    return chart ? chart->txtId->text() : CurrentIdNum;
}

QString ChartPatientName() {
    const frmFinal* chart = ui::Forms::Find<frmFinal>();
    return chart ? chart->txtPatient->text() : CurrentPatientName;
}

// Measured in twips like the tops given to Place, and converted to pixels only when the geometry
// is set.
constexpr int kLeft = 120;
constexpr int kWidth = 2475;
constexpr int kHeight = 435;

} // namespace

frmPharmacyRequest::frmPharmacyRequest(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmPharmacyRequest"));
    lblPharmacy = new QLabel(this);
    lblPharmacy->setObjectName(QStringLiteral("lblPharmacy"));
    lblPharmacy->setAlignment(Qt::AlignCenter);
    QFont heading = lblPharmacy->font();
    heading.setBold(true);
    heading.setPointSize(heading.pointSize() + 2);
    lblPharmacy->setFont(heading);
    lblPharmacy->setGeometry(ui::TwipsToPixels(kLeft), ui::TwipsToPixels(60), ui::TwipsToPixels(kWidth),
                             ui::TwipsToPixels(360));
    // The menu is worked by keyboard alone: a command without a letter is reached by Tab and pressed by Enter.
    const std::array<const char*, 6> captions{"Request Entry",         "Post Returned Medicines",
                                              "Take Home Medicines",   "Close",
                                              "Reprint Request Forms", "Transcription Request Entry"};
    // The index is the command's identity: the caption, the object name and the case in
    // cmdRequest_Click all depend on it. Reordering the captions alone would make buttons run the
    // wrong command.
    for (int i = 0; i < 6; ++i) {
        cmdRequest[i] = new QPushButton(QString::fromLatin1(captions[i]), this);
        cmdRequest[i]->setObjectName(QStringLiteral("cmdRequest_%1").arg(i));
        cmdRequest[i]->setAutoDefault(false);
        // Tops run 480, 1020, 1560 and so on; with a height of 435 this leaves 105 twips between
        // buttons. Form_Load moves some of them later.
        Place(i, 480 + 540 * i);
        connect(cmdRequest[i], &QPushButton::clicked, this, [this, i] { cmdRequest_Click(i); });
    }
    // Button 5 shares the place of button 0, so it is hidden and disabled, and button 0 is raised
    // above it.
    Place(5, 480);
    cmdRequest[5]->hide();
    cmdRequest[5]->setEnabled(false);
    cmdRequest[0]->raise();
}

void frmPharmacyRequest::Place(int index, int top) {
    cmdRequest[index]->setGeometry(ui::TwipsToPixels(kLeft), ui::TwipsToPixels(top), ui::TwipsToPixels(kWidth),
                                   ui::TwipsToPixels(kHeight));
}

void frmPharmacyRequest::Form_Load() {
    const bool print = PrintPHCSRequest;
    int windowHeight = 0;
    if (IsPharmacy()) {
        lblPharmacy->setText(QStringLiteral("Pharmacy Menu"));
        cmdRequest[2]->setEnabled(false);
        // With printing on, Reprint takes the slot at 2100 and Close moves down to 2640. Otherwise
        // Close keeps 2100, and Reprint stays at 2640, below the shorter window.
        if (print) {
            Place(4, 2100);
            Place(3, 2640);
            windowHeight = 3280;
        } else {
            windowHeight = 2730;
        }
    } else {
        lblPharmacy->setText(QStringLiteral("Supplies Menu"));
        cmdRequest[1]->setText(QStringLiteral("Post Returned Supplies"));
        cmdRequest[2]->hide();
        // Hiding the take-home button frees the slot at 1560. Reprint takes it when printing is
        // on, with Close left at 2100; otherwise Close moves up into it.
        if (print) {
            Place(4, 1560);
            windowHeight = 2730;
        } else {
            windowHeight = 2100 + 100;
            Place(3, 1560);
        }
    }
    // The frame names the menu as its heading does, never the program's bare name.
    setWindowTitle(lblPharmacy->text());
    // The design height includes the window's frame; a button below the client area cannot be reached.
    const int client = ui::TwipsToPixels(windowHeight - 150);
    setFixedSize(ui::TwipsToPixels(kLeft * 2 + kWidth), client);
    // This is what removes Reprint when printing is off. In the pharmacy menu a height of 2730
    // leaves 2580 for the client area: Close ends at 2100 + 435 = 2535 and fits, while Reprint
    // starts at 2640 and is hidden.
    for (QPushButton* b : cmdRequest)
        if (b->geometry().bottom() > client) b->hide();
    Form_Activate();
}

// The settings are loaded first because the switches tested below depend on them. Only the enabled
// states change here; a change of PrintPHCSRequest moves no button until Form_Load runs again.
void frmPharmacyRequest::Form_Activate() {
    LoadHospitalSettings();
    const bool pharmacy = IsPharmacy();
    // Tests the same window that a click would open, so the layout name has to come from
    // ChosenLayout in both places.
    cmdRequest[0]->setEnabled(ui::IsWindowAvailable(pharmacy ? ChosenLayout() : QStringLiteral("frmCSREntry")));
    cmdRequest[1]->setEnabled(AllowPostReturnMedicinesInICU && ui::IsWindowAvailable(QStringLiteral("frmReturn")));
    if (pharmacy) cmdRequest[2]->setEnabled(TakeHomeMeds && ui::IsWindowAvailable(QStringLiteral("frmHomeMeds")));
    cmdRequest[4]->setEnabled(ui::IsWindowAvailable(QStringLiteral("frmRequestReprint")));
}

bool frmPharmacyRequest::event(QEvent* e) {
    // Refreshes the buttons and then still passes the event on, so QDialog does its own work on
    // activation.
    if (e->type() == QEvent::WindowActivate) Form_Activate();
    return QDialog::event(e);
}

// Dosage is tested first, so it wins when both switches are on.
QString frmPharmacyRequest::ChosenLayout() {
    const auto& params = clsParameters::Shared();
    if (params.NurseShowDosage) return QStringLiteral("frmPHEntrywithDosage");
    if (params.NurseShowRoute) return QStringLiteral("frmPHEntrywithRouting");
    return QStringLiteral("frmPHEntry");
}

void frmPharmacyRequest::cmdRequest_Click(int Index) {
    // The method is public and can be called without a click, so the index and the enabled state
    // are checked here as well.
    if (Index < 0 || Index >= 6 || !cmdRequest[Index]->isEnabled()) return;
    const bool pharmacy = IsPharmacy();
    switch (Index) {
    case 0:
        // A supplies request is started by the chart window itself; with no chart open, the
        // command does nothing.
        if (pharmacy) {
            RequestEntry();
        } else if (frmFinal* chart = ui::Forms::Find<frmFinal>()) {
            chart->CSR();
        }
        break;
    case 1:
        ui::OpenWindow(QStringLiteral("frmReturn"), {{QStringLiteral("isCSRMode"), !pharmacy},
                                                     {QStringLiteral("PatientID"), ChartIdNum()},
                                                     {QStringLiteral("ReturnOrAdjustment"), 1}});
        break;
    case 2:
        ui::OpenWindow(QStringLiteral("frmHomeMeds"));
        break;
    case 3:
        reject();
        // Returns instead of breaking, so a menu that has just been closed is not refreshed by the
        // call at the end.
        return;
    case 5:
        if (pharmacy && ui::IsWindowAvailable(QStringLiteral("frmTranscription")))
            ui::OpenWindow(QStringLiteral("frmTranscription"));
        break;
    case 4:
        ui::OpenWindow(QStringLiteral("frmRequestReprint"),
                       {{QStringLiteral("RevenueID"), pharmacy ? QStringLiteral("PH") : QStringLiteral("CS")}});
        break;
    default:
        break;
    }
    Form_Activate();
}

// The layout is chosen before the gate runs, so a switch changed meanwhile does not alter this
// request. The callback holds the local name by reference and must therefore be called before
// RunDepartmentGate returns.
void frmPharmacyRequest::RequestEntry() {
    const QString layout = ChosenLayout();
    chart::RunDepartmentGate(PharmacyRequestGate(), ChartIdNum(), ChartPatientName(), [&layout] {
        QVariantMap inputs;
        // Only a supervisor who signed for this request lets it through the cash basis.
        if (chart::IsStatBypassOpen()) {
            inputs.insert(QStringLiteral("BypassSupervisor"), SupervisorID);
            inputs.insert(QStringLiteral("BypassRemarks"), ValidationRemarks);
        }
        ui::OpenWindow(layout, inputs);
    });
}

} // namespace pharmacy
