// Ordering from the other departments and the exam searches: each runs the department request gate for the
// current patient, then opens the department's own entry window by name (the checklist, the exam request entry
// or the rehabilitation request), which adds the orders or saves the request itself.
#include "chart/DepartmentGate.h"
#include "chart/ExamCatalogues.h"
#include "chart/frmFinal.h"
#include "components/clsPatientSearch.h"
#include "core/Guards.h"
#include "core/HospitalSettings.h"
#include "core/UserRights.h"
#include "core/clsParameters.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Prompter.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <functional>
#include <optional>
#include <vector>

using namespace modGlobals;

namespace {

const QString kOthersNotice = QStringLiteral("Notification");
// Shared by the three exam searches and by the departments that have no checklist window of their
// own.
const QString kEntryGrid = QStringLiteral("frmRequest");
const QString kRehabilitationEntry = QStringLiteral("frmPTRequestEntry");

// A request entry window opens only once it is built; until then nothing opens.
bool OpenIfBuilt(const QString& window, const QVariantMap& inputs) {
    // False tells the caller that nothing opened, so no window will give the ticked item back and
    // the caller has to clear it.
    if (!ui::IsWindowAvailable(window)) return false;
    ui::OpenWindow(window, inputs);
    return true;
}

// The trimmed code goes in under two input names, so the window finds the department under either
// one.
bool OpenEntryGrid(const QString& caption, const QString& department) {
    const QString code = text::Trim(department);
    return OpenIfBuilt(kEntryGrid, {{QStringLiteral("Caption"), caption},
                                    {QStringLiteral("txtDept"), code},
                                    {QStringLiteral("Department"), code}});
}

// ---- Exam searches ----

struct ExamSearch {
    const char* department;
    const char* refusal;
    const char* departmentPhrase;
    // A pointer to a member of clsAdmission: the gate applies it to the patient's admission, so
    // the table can name the credit without having a patient.
    bool components::clsAdmission::*credit;
    const char* chargesPhrase;
    const char* caption;
    // Kept as a function pointer, so building this table at start-up calls nothing; the wording is
    // fetched when a search runs.
    const chart::StatOfferWording& (*wording)();
};

// The order is laboratory, ultrasound, X-ray, which differs from kFamilies in the orders code,
// where X-ray comes second. The three button methods use these positions. The X-ray row takes
// BypassWording and the others ByPassWording: two separate functions whose names differ only in
// the capital P.
const ExamSearch kSearches[3] = {
    {"LB", "Sorry, you don't have access right to Request Laboratory Exams.", "Laboratory Department",
     &components::clsAdmission::OkeyLab, "Laboratory Charges", "Laboratory Request Entry", &chart::ByPassWording},
    {"US", "Sorry, you don't have access right to Request Ultrasound Exams.", "Ultrasound Department",
     &components::clsAdmission::OkeyUltra, "Ultrasound Charges", "Ultrasound Request Entry", &chart::ByPassWording},
    {"XR", "Sorry, you don't have access right to Request Xray Exams.", "Xray Department",
     &components::clsAdmission::OkeyXray, "Xray Charges", "Xray Request Entry", &chart::BypassWording},
};

// Follows the start of ExamClick, the right and then the gate, but touches neither the orders grid
// nor a list. It also lets the gate offer the STAT way, which ExamClick does not ask for.
void RunExamSearch(frmFinal& chart, const ExamSearch& search) {
    if (!HasUserRight(QStringLiteral("1"))) {
        ui::MsgBox(QString::fromLatin1(search.refusal), ui::Buttons::OKOnly, kOthersNotice, ui::Icon::Information);
        return;
    }
    const chart::GateMember member{.departmentCode = QString::fromLatin1(search.department),
                                   .departmentPhrase = QString::fromLatin1(search.departmentPhrase),
                                   .wording = chart::ClearedWording::Requests,
                                   .credit = search.credit,
                                   .chargesPhrase = QString::fromLatin1(search.chargesPhrase),
                                   .honoursPlainBypass = true,
                                   .offersStat = true,
                                   .statWording = &search.wording()};
    // The entry window opens only from this callback, so a refusal by the gate ends the search.
    // The row is captured by reference, which holds because kSearches lasts as long as the
    // program.
    chart::RunDepartmentGate(member, chart.txtId->text(), chart.txtPatient->text(), [&search] {
        OpenEntryGrid(QString::fromLatin1(search.caption), QString::fromLatin1(search.department));
    });
}

// ---- Other departments ----

// How the cash-basis warning of a department is worded.
enum class CashBasisWording { Billing, Credit, CreditWithBreaks };

// Where a department's clearance for charging comes from.
enum class CreditSource { Admission, None, PatientFlag, Procedure };

// Describes how one department is cleared and what it opens. lstListOthers_Click picks its path
// from it: a row with a window takes the checklist path, one cleared by a patient flag opens the
// entry grid, and anything else asks the procedure. A new row must therefore fill the fields its
// path reads.
struct OtherDepartment {
    // One row may answer to several codes, as the MRI does for MI and MR.
    QStringList codes;
    QString name; // in the cleared message; empty: the item's own name
    CreditSource clearance;
    // Needed when the clearance comes from the admission, as HasCredit reads it there. It stays
    // null for the other sources, whose paths never reach that call.
    bool components::clsAdmission::*credit = nullptr;
    QString flagColumn{};   // of PATIENT_DATA..tbPatient2, for a patient flag
    QString window{};       // a checklist window; empty: the exam request entry grid
    QString departmentBox{}; // the checklist's box that receives the item's text
    QString charges{};      // inside the warning; empty: the procedure's answer
    CashBasisWording warning = CashBasisWording::Billing;
    bool plainBypass = false; // the station's bypass opens the department's form after the warning
    QString caption{};        // of the entry grid when cleared; empty: the item's own name
};

const std::vector<OtherDepartment>& OtherDepartments() {
    // Built on the first call and constant afterwards, so the pointers that DepartmentOf gives out
    // stay valid.
    static const std::vector<OtherDepartment> departments = {
        {{QStringLiteral("PT")}, QStringLiteral("Physical Therapy"), CreditSource::Admission,
         &components::clsAdmission::OkeyPT, {}, QStringLiteral("frmPTFile"), QStringLiteral("txtPtDept"),
         QStringLiteral("Physical Therapy Charges"), CashBasisWording::Billing, true},
        {{QStringLiteral("CT")}, QStringLiteral("CT-Scan "), CreditSource::Admission, &components::clsAdmission::OkeyCT,
         {}, QStringLiteral("frmCTfile"), QStringLiteral("txtCtdept"), QStringLiteral("CT Scan Charges"),
         CashBasisWording::Billing, true},
        {{QStringLiteral("PA")}, QStringLiteral("Pulmonary"), CreditSource::Admission,
         &components::clsAdmission::OkeyRTS, {}, QStringLiteral("frmRTfile"), QStringLiteral("txtRTdept"),
         QStringLiteral("Pulmonary/RTS Charges"), CashBasisWording::Billing, true},
        {{QStringLiteral("AU")}, QStringLiteral("Audiometry"), CreditSource::Admission, &components::clsAdmission::OkeyAU,
         {}, QStringLiteral("frmAudio"), QStringLiteral("txtAUDept"), QStringLiteral("Audiometry Charges"),
         CashBasisWording::Credit, false},
        {{QStringLiteral("NU")}, QStringLiteral("Nuclear Medicine"), CreditSource::Admission,
         &components::clsAdmission::OkeyNU, {}, QStringLiteral("frmNuclear"), QStringLiteral("txtNUDept"),
         QStringLiteral("Nuclear Medicine Charges"), CashBasisWording::Billing, false},
        {{QStringLiteral("NE")}, QStringLiteral("Neurology"), CreditSource::None, nullptr, {},
         QStringLiteral("frmNeuRoExams"), QStringLiteral("txtNEDept")},
        {{QStringLiteral("HS")}, QStringLiteral("Heart Station"), CreditSource::Admission,
         &components::clsAdmission::OkeyHS, {}, QStringLiteral("frmHeart"), QStringLiteral("txtHSDept"),
         QStringLiteral("Heart Station/Cardio Charges"), CashBasisWording::Billing, true},
        {{QStringLiteral("MI"), QStringLiteral("MR")}, QStringLiteral("MAGNETIC RESONANCE IMAGING"),
         CreditSource::PatientFlag, nullptr, QStringLiteral("okeymri"), {}, {}, QStringLiteral("MRI Charges"),
         CashBasisWording::CreditWithBreaks, false, QStringLiteral("MRI Request Entry")},
        // The women's centre: its entry and charges are named after the OB ultrasound while the station's bypass
        // is on; the STAT way always opens the centre's own entry.
        {{QStringLiteral("WC")}, QStringLiteral("CENTRE FOR WOMEN"), CreditSource::PatientFlag, nullptr,
         QStringLiteral("okeymammo"), {}, {}, QStringLiteral("Center For Women Charges"), CashBasisWording::CreditWithBreaks,
         true, QStringLiteral("Centre for Women Request Entry")},
    };
    return departments;
}

// Stands in for a code the table does not hold. The empty name and window make the click use the
// item's own name and the entry grid, and the procedure supplies both the answer and the charges
// text.
OtherDepartment AnyOtherDepartment() {
    return {{}, {}, CreditSource::Procedure, nullptr, {}, {}, {}, {}, CashBasisWording::CreditWithBreaks, true};
}

// Null means the code has no row of its own, and the caller falls back to AnyOtherDepartment.
const OtherDepartment* DepartmentOf(const QString& code) {
    for (const auto& d : OtherDepartments())
        if (d.codes.contains(code)) return &d;
    return nullptr;
}

// The Billing wording names the Billing Officer, and the other two the Credit & Collection
// Officer. For MRI Charges with breaks, the middle line reads "for ( MRI Charges ) by the Credit &
// Collection Officer." between the opening sentence and the advice.
void ShowDepartmentCashBasis(CashBasisWording warning, const QString& charges) {
    const QString head = QStringLiteral("The patient's account has been placed under cash basis ");
    const QString phrase = warning == CashBasisWording::Billing
                               ? QStringLiteral("for ( %1 ) by the Billing Officer. ").arg(charges)
                               : QStringLiteral("for ( %1 ) by the Credit & Collection Officer. ").arg(charges);
    QString text;
    switch (warning) {
    case CashBasisWording::Billing:
        text = head + phrase +
               QStringLiteral("Please advise the patient/watcher to see the Billing staff immediately for further "
                              "instructions.");
        break;
    case CashBasisWording::Credit:
        text = head + phrase + QStringLiteral("Please refer to Credit & Collection Department for further instructions.");
        break;
    case CashBasisWording::CreditWithBreaks:
        text = head + QLatin1Char('\r') + phrase + QLatin1Char('\r') +
               QStringLiteral("Please refer to Credit & Collection Department for further instructions.");
        break;
    }
    ui::MsgBox(text, ui::Buttons::OKOnly, kOthersNotice, ui::Icon::Exclamation);
}

// The other departments' STAT offer: "bypass" in its note and question, "by pass" in its retry.
const chart::StatOfferWording& OtherDepartmentsWording() {
    // Static because a GateMember holds only the address of its wording, which must outlive the
    // call that asks for it.
    static const chart::StatOfferWording wording{
        .note = chart::BypassWording().note,
        .question = chart::BypassWording().question,
        .refusalHead = chart::BypassWording().refusalHead,
        .retry = chart::ByPassWording().retry,
        .offerAsQuestion = true};
    return wording;
}

// The department's clearance for charging from the patient's own row; nothing when the admission has no row.
std::optional<bool> PatientFlag(const QString& column, const QString& IdNum) {
    // A column name cannot be a bound parameter, so it is put into the text from the department
    // table's flagColumn, while the patient's number is bound. Whatever the column, it comes back
    // under the alias OkeyMRI, so the women's centre flag is read by that name as well.
    const db::Recordset rs =
        Db().Open(QStringLiteral("Select isnull(%1,0) OkeyMRI from patient_data..tbpatient2 where idnum = ?").arg(column),
                  {text::Trim(IdNum)});
    if (rs.Eof()) return std::nullopt;
    // The query turns a null flag into 0, so it reads as not cleared; that differs from the empty
    // answer given when there is no row.
    return rs.Fields(QStringLiteral("OkeyMRI")).Int() != 0;
}

// The department text comes from the procedure and is used as the charges inside the cash-basis
// warning.
struct ProcedureAnswer {
    bool cashBasis;
    QString department;
};

std::optional<ProcedureAnswer> OtherDepartmentCashBasis(const QString& IdNum, const QString& code) {
    const db::Recordset rs = Db().Open(QStringLiteral("STATION..sp_Nurse_Check_OtherDept_If_CashBasis ?, ?"),
                                       {text::Trim(IdNum), code});
    if (rs.Eof()) return std::nullopt;
    const db::Field cash = rs.Fields(QStringLiteral("CashBasis"));
    // Null and blank are sorted out before the value is read as a yes or no, and both count as not
    // on cash basis.
    return ProcedureAnswer{!cash.IsNull() && !text::Trim(cash.Text()).isEmpty() && cash.Bool(),
                           text::Trim(rs.Fields(QStringLiteral("Department")).Text())};
}

} // namespace

// Wires the list and the three search buttons, then sets whether the buttons can be used at all.
void frmFinal::ConnectOtherDepartments() {
    connect(lstListOthers, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (lstListOthers->signalsBlocked()) return;
        // lstListOthers_Click works on the current item, and the box that changed may be on
        // another row. NoUpdate keeps the selection as it is.
        lstListOthers->setCurrentItem(item, QItemSelectionModel::NoUpdate);
        lstListOthers_Click();
    });
    connect(cmdLabMore, &QPushButton::clicked, this, [this] { cmdLabMore_Click(); });
    connect(cmdUltraMore, &QPushButton::clicked, this, [this] { cmdUltraMore_Click(); });
    connect(cmdXrayMore, &QPushButton::clicked, this, [this] { cmdXrayMore_Click(); });
    EnableExamSearches();
}

// Reflects which windows exist at the moment of the call; the buttons do not follow later changes
// unless it is called again.
void frmFinal::EnableExamSearches() {
    const bool built = ui::IsWindowAvailable(kEntryGrid);
    for (QPushButton* search : {cmdLabMore, cmdUltraMore, cmdXrayMore}) search->setEnabled(built);
}

void frmFinal::cmdLabMore_Click() { RunExamSearch(*this, kSearches[0]); }
void frmFinal::cmdUltraMore_Click() { RunExamSearch(*this, kSearches[1]); }
void frmFinal::cmdXrayMore_Click() { RunExamSearch(*this, kSearches[2]); }

// Handles a tick among the other departments, where nothing is put into the orders grid from here.
// After the right, the closed account, the cleared department and the final notice, it takes one
// of three paths: checklist, patient flag or procedure. Each path opens its form for a patient
// with clearance and returns, or shows the cash-basis warning and goes on to the STAT offer at the
// end.
void frmFinal::lstListOthers_Click() {
    QListWidgetItem* item = lstListOthers->currentItem();
    if (!item) return;
    // The item may be moved or refilled by the windows it opens: it is found again by its text.
    const QString itemText = item->text();
    const bool ticked = item->checkState() == Qt::Checked;
    // The department code closes the item's text; the name, without the blanks that hide the code, opens it.
    const QString trimmed = text::Trim(itemText);
    // For "Audiometry", six blanks and "AU", the trimmed text has 18 characters: the last 2 give
    // AU, and the first 16, trimmed again, give Audiometry. A text of fewer than two characters
    // becomes all code and leaves the name empty.
    const QString code = trimmed.right(2);
    const QString itemName = text::Trim(trimmed.left(trimmed.size() - code.size()));
    const QString IdNum = txtId->text();
    // Passes the untrimmed text, since UntickOtherDepartment looks for an exact match.
    const auto untick = [this, &itemText] { UntickOtherDepartment(itemText); };

    if (!HasUserRight(QStringLiteral("1"))) {
        ui::MsgBox(QStringLiteral("Sorry, you don't have access right to Request Exams."), ui::Buttons::OKOnly,
                   QStringLiteral("Notification "), ui::Icon::Information);
        return untick();
    }
    if (IsAccountClosed(IdNum)) return;
    const OtherDepartment* known = DepartmentOf(code);
    // Taken as a copy, so that the fallback and a table row are used alike and both last until the
    // method ends, as the callbacks below need.
    const OtherDepartment department = known ? *known : AnyOtherDepartment();
    const QString name = department.name.isEmpty() ? itemName : department.name;
    const CheckAnswer cleared = IsDepartmentCleared(IdNum, code);
    // When the check itself fails there is no answer to act on, so the tick is taken back and
    // nothing opens.
    if (cleared == CheckAnswer::Failed) return untick();
    if (cleared == CheckAnswer::Yes) {
        chart::ShowClearedMessage(chart::ClearedWording::Requests, name + QStringLiteral(" Department"));
        return untick();
    }
    if (NoRequestingAfterFinalNotice && HasDischargeNotice(IdNum)) {
        // Only a tick is told about the final notice; unticking an item requests nothing.
        if (ticked) chart::ShowFinalNoticeMessage(txtPatient->text());
        return;
    }
    // From here on every path opens a form or warns, which an untick must not do.
    if (!ticked) return;

    // This is the station's bypass. The STAT offer at the end depends on a different setting,
    // AllowByPassClinicalCashBasis, so either can be on without the other.
    const bool plainBypass = clsParameters::Shared().AllowByPassCashBasis;
    const bool checklist = !department.window.isEmpty();
    // The checklist gets the whole item text, blanks and code included, under the name of the box
    // that shows it. Trimmed text would no longer match the list when the item has to be unticked
    // by it.
    const QVariantMap checklistInputs{{department.departmentBox, itemText}};
    // The form the STAT way opens.
    std::function<void()> openOnStat;
    // The station's bypass opens the form after the warning, and the STAT offer still follows it: the same
    // department's form may open a second time under the supervisor's sign-off.
    bool onCashBasis = false;

    // This department needs no clearance for charging, so its checklist opens without a credit
    // check, a warning or a STAT offer. The tick stays while the checklist is open and is taken
    // back at once only if nothing opened.
    if (checklist && department.clearance == CreditSource::None) {
        if (!OpenIfBuilt(department.window, checklistInputs)) untick();
        return;
    }
    if (checklist) {
        // The callback holds references to this method's local values, so it must not be run after
        // the method returns. The same goes for the callbacks set in the two paths below.
        openOnStat = [&] { OpenIfBuilt(department.window, checklistInputs); };
        if (chart::HasCredit(IdNum, department.credit)) {
            // With free typing on, physical therapy uses a request form filled with the patient's
            // details instead of the checklist. That form is not given the item's text, so the
            // item is unticked here, whether or not the form opened.
            if (code == QStringLiteral("PT") && clsParameters::Shared().FreeTypingPT) {
                OpenIfBuilt(kRehabilitationEntry,
                            {{QStringLiteral("PName"), txtPatient->text()}, {QStringLiteral("AdmMD"), txtDoctor1->text()},
                             {QStringLiteral("AtnMD"), txtDoctor2->text()}, {QStringLiteral("ID"), txtId->text()},
                             {QStringLiteral("Hosp"), txtPno->text()}, {QStringLiteral("Room"), txtRoom->text()},
                             {QStringLiteral("AdmDate"), txtDateAdmitted->text()},
                             {QStringLiteral("Bdate"), txtDob->text()}, {QStringLiteral("Sex"), txtSex->text()},
                             {QStringLiteral("Age"), txtAge->text()}});
                return untick();
            }
            // The checklist's Close gives the item back unticked; a checklist not built yet leaves it clear now.
            if (!OpenIfBuilt(department.window, checklistInputs)) untick();
            return;
        }
        onCashBasis = true;
        ShowDepartmentCashBasis(department.warning, department.charges);
        // Both the station's setting and the department's own mark are needed. Audiometry and
        // nuclear medicine do not have the mark, so for them the warning opens nothing even with
        // the station's bypass on; the STAT offer can still follow.
        if (plainBypass && department.plainBypass) {
            OpenIfBuilt(department.window, checklistInputs);
        }
        untick();
    } else if (department.clearance == CreditSource::PatientFlag) {
        // This value hides the earlier one of the same name: here it is the charging flag of the
        // patient's row, not the answer about a cleared department.
        const std::optional<bool> cleared = PatientFlag(department.flagColumn, IdNum);
        if (!cleared) return;
        const bool womensCentre = code == QStringLiteral("WC");
        const QString obUltrasound = QStringLiteral("OB-Ultrasound");
        openOnStat = [&] { OpenEntryGrid(department.caption, code); };
        if (*cleared) {
            // With the station's bypass on, WC opens as OB-Ultrasound, otherwise under its table
            // caption. The code passed is the one read from the item, so an MRI request goes in as
            // MI or MR according to the item ticked.
            OpenEntryGrid(womensCentre && plainBypass ? obUltrasound : department.caption, code);
            return untick();
        }
        onCashBasis = true;
        ShowDepartmentCashBasis(department.warning, womensCentre && plainBypass
                                                        ? QStringLiteral("OB-Ultrasound Charges")
                                                        : department.charges);
        // Of the departments cleared by a patient flag, only the women's centre opens its entry on
        // the station's bypass; for the MRI the STAT offer is the one way left.
        if (womensCentre && plainBypass) {
            OpenEntryGrid(obUltrasound, code);
        }
        untick();
    } else {
        // Reached for codes outside the table: the procedure decides on the cash basis, and its
        // department text fills the warning that other departments take from their own charges.
        const std::optional<ProcedureAnswer> answer = OtherDepartmentCashBasis(IdNum, code);
        if (!answer) return;
        openOnStat = [&] { OpenEntryGrid(itemName, code); };
        if (!answer->cashBasis) {
            OpenEntryGrid(itemName, code);
            return untick();
        }
        onCashBasis = true;
        ShowDepartmentCashBasis(department.warning, answer->department);
        if (plainBypass) {
            OpenEntryGrid(itemName, code);
        }
        untick();
    }

    // Patients with clearance have already returned, so this is reached after a cash-basis
    // warning, with the item already unticked. Whatever the answer to the offer, the list needs no
    // further change.
    if (!onCashBasis || !AllowByPassClinicalCashBasis) return;
    // No supervisor is called for a form that is not built yet.
    if (!ui::IsWindowAvailable(checklist ? department.window : kEntryGrid)) return;
    // Only the STAT fields are set, because the offer is made directly here without running the
    // department gate.
    const chart::GateMember member{.offersStat = true, .statWording = &OtherDepartmentsWording()};
    chart::OfferStatBypass(member, openOnStat);
}
