/*
 * Takes late charges for a patient found by the window's own search, and lists the posted ones for
 * reprinting or revoking. A pick in the search sets the Receivable fields, LoadReceivablePatient
 * fills the header boxes and Patient from them, and for a different patient Form_Load and
 * Get_Charges then start the grid and the posted list afresh. The header boxes are shared state:
 * the posted list and the kept entries are both looked up by their texts. headerLoaded_ records
 * whether the last load succeeded and decides whether Save is enabled.
 */
#include "billing/receivable/frmRecievable.h"
#include "billing/ChargeLines.h"
#include "billing/ChargeWindowParts.h"
#include "billing/receivable/frmSearchRecievable.h"
#include "chart/MainWindowLink.h"
#include "components/FamilyComponents.h"
#include "components/clsCodeSearch.h"
#include "components/clsPatientSearch.h"
#include "core/Charging.h"
#include "core/HospitalSettings.h"
#include "core/PatientInfo.h"
#include "core/clsParameters.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Forms.h"
#include "platform/ui/KeptEntries.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/UnsavedEntries.h"
#include "shell/mdiICUMenu.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace modGlobals;
using text::Trim;
using text::Val;

namespace receivable_window {

// An invalid date gives an empty text, so a missing discharge date shows as an empty box.
QString DateTimeText(const QDateTime& when) {
    return when.isValid() ? text::FormatDateTime(when) : QString();
}

} // namespace receivable_window

namespace {
// Her lines are kept, if nobody answers the station's end, for the patient the window holds: the one found by its own
// search, never the unit's highlighted patient.
void NameKeptEntries(frmRecievable& w) {
    // The texts are read at the moment of the call, so this must run again whenever the header
    // boxes change; the constructor and LoadReceivablePatient both do so.
    ui::EntriesTypedFor(&w, ui::KeptEntriesPatient(w.txtPatient->text(), w.txtPno->text(), w.txtId->text()));
}
} // namespace

// The order matters: the grid's hooks reach mshflexEntry through Cell, so the widgets come first,
// then the configuration. Form_Load comes near the end because it starts from the configured grid
// and also touches the posted list and the buttons.
frmRecievable::frmRecievable(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmRecievable"));
    setWindowTitle(QStringLiteral("Receivable Update"));
    // Escape leaves the window as its Exit and its close box do, asking first.
    ui::EscapeLeaves(this, [this] { Leave(); });

    // ---- patient header ----
    const billing::PatientHeader h = billing::BuildPatientHeader(this);
    QGroupBox* header = h.frame;
    txtPatient = h.txtPatient;
    txtSex = h.txtSex;
    txtStatus = h.txtStatus;
    txtDob = h.txtDob;
    txtDiagnosis = h.txtDiagnosis;
    txtAge = h.txtAge;
    txtPno = h.txtPno;
    txtId = h.txtId;
    txtRoom = h.txtRoom;
    txtDateAdmitted = h.txtDateAdmitted;
    txtDateDischarged = h.txtDateDischarged;
    txtDoctor1 = h.txtDoctor1;
    txtDoctor2 = h.txtDoctor2;
    txtDoctor3 = h.txtDoctor3;
    txtBloodType = h.txtBloodType;
    txtAdiet = h.txtAdiet;

    // ---- departments ----
    QGroupBox* fraDepartments = nullptr;
    lvwDepartments = billing::BuildDepartmentList(this, fraDepartments);
    connect(lvwDepartments, &QTreeWidget::itemDoubleClicked, this, [this] { lvwDepartments_DblClick(); });

    // ---- entry grid ----
    auto* fraEntry = new QGroupBox(QStringLiteral("Late Charges"), this);
    entry = new ui::EntryGrid(fraEntry);
    entry->setObjectName(QStringLiteral("entry"));
    mshflexEntry = entry->mshflexEntry;
    txtEntry = entry->txtEntry;
    lblMessage = entry->lblMessage;
    (new QVBoxLayout(fraEntry))->addWidget(entry);
    // The prompt label is made by the entry grid but displayed in this separate box. Adding it to
    // the box's layout gives it a new parent, and the explicit show makes sure it is visible
    // there.
    auto* fraMessage = new QGroupBox(QStringLiteral("Message"), this);
    (new QHBoxLayout(fraMessage))->addWidget(lblMessage, 1);
    lblMessage->show();

    // ---- posted charges ----
    auto* fraList = new QGroupBox(QStringLiteral("List of Charges Entered"), this);
    auto* listLayout = new QGridLayout(fraList);
    mshflexList = new ui::FlexGrid(fraList);
    mshflexList->setObjectName(QStringLiteral("mshflexList"));
    mshflexList->setSelectionBehavior(QAbstractItemView::SelectRows);
    txtMessage = new QLabel(QStringLiteral("No Charges Entered"), fraList);
    txtMessage->setObjectName(QStringLiteral("txtMessage"));
    txtMessage->setAlignment(Qt::AlignCenter);
    txtMessage->setStyleSheet(QStringLiteral("font-weight: bold; color: #800000;"));
    // The label lies over the posted list in the same layout cell. Without this it would catch the
    // clicks meant for the grid beneath it.
    txtMessage->setAttribute(Qt::WA_TransparentForMouseEvents);
    listLayout->addWidget(mshflexList, 0, 0);
    listLayout->addWidget(txtMessage, 0, 0);
    connect(mshflexList, &QTableWidget::cellClicked, this, [this] { mshflexList_Click(); });
    connect(mshflexList, &QTableWidget::cellDoubleClicked, this, [this] { mshflexList_DblClick(); });

    lblNote =
        new QLabel(QStringLiteral("Note  :  To cancel charges, click on the list of charges entered.Use the Arrow "
                                  "Keys to choose and then press the Enter Key or Double Click the Charges.."),
                   this);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    lblNote->setWordWrap(true);

    // ---- commands ----
    const char* captions[6] = {"&Save", "&Ignore", "&Close", "Search Patient", "&Delete", "Refresh"};
    // The position of a caption is the Index that Command1_Click switches on, so reordering the
    // captions would change what the buttons do. Their order on screen is set separately, in the
    // button layout below.
    for (int i = 0; i < 6; ++i) {
        Command1[i] = new QPushButton(QString::fromLatin1(captions[i]), this);
        Command1[i]->setObjectName(QStringLiteral("Command1_%1").arg(i));
        Command1[i]->setAutoDefault(false);
        // Reached by Tab from the grids; a click leaves the keyboard in the entry.
        Command1[i]->setFocusPolicy(Qt::TabFocus);
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    }
    // Index 0 reprints and 1 revokes. Form_Load switches both off, and a click on a posted line
    // switches them on again.
    const char* options[2] = {"Reprint", "Revoke"};
    for (int i = 0; i < 2; ++i) {
        cmdOption[i] = new QPushButton(QString::fromLatin1(options[i]), this);
        cmdOption[i]->setObjectName(QStringLiteral("cmdOption_%1").arg(i));
        cmdOption[i]->setAutoDefault(false);
        cmdOption[i]->setFocusPolicy(Qt::TabFocus);
        connect(cmdOption[i], &QPushButton::clicked, this, [this, i] { cmdOption_Click(i); });
    }
    billing::KeepPickedPostedLine(*mshflexList, {cmdOption[0], cmdOption[1]});
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command1[3]);
    buttons->addWidget(Command1[0]);
    buttons->addWidget(Command1[1]);
    buttons->addWidget(Command1[4]);
    buttons->addStretch();
    buttons->addWidget(cmdOption[0]);
    buttons->addWidget(cmdOption[1]);
    buttons->addWidget(Command1[5]);
    buttons->addWidget(Command1[2]);

    auto* upper = new QHBoxLayout;
    upper->addWidget(fraDepartments);
    auto* entryColumn = new QVBoxLayout;
    entryColumn->addWidget(fraEntry, 1);
    entryColumn->addWidget(fraMessage);
    upper->addLayout(entryColumn, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(header);
    layout->addLayout(upper, 1);
    layout->addWidget(fraList, 1);
    layout->addWidget(lblNote);
    layout->addLayout(buttons);
    resize(1300, 680);

    // ---- the entry grid's configuration ----
    ui::EntryGridConfig config = billing::ChargeGridConfig(QStringLiteral("frmRecievable"), colCount);
    config.numericCols = {colQty, colAmount};
    config.prompts = {{colDept, QStringLiteral("Type the Charging Code..(See Department Codes for the list)")},
                      {colCode, QStringLiteral("Type the Service Code or First letters of Service Name then Press the "
                                               "<Enter> Key")},
                      {colQty, QStringLiteral("Type how many quantity to charge.")},
                      {colAmount, QStringLiteral("Type the total amount to charge.")}};
    config.lastEntryCol = colAmount;
    config.keys = ui::EnterKey | ui::UpDownKeys | ui::HomeEndKeys;

    ui::EntryGridHooks hooks;
    hooks.enter = [this](int col, int row) { return txtEntry_Enter(col, row); };
    // Unit price and amount must both be above 0, while for the quantity it is enough that
    // something is entered. A row with quantity 2 and an empty unit price is therefore incomplete.
    hooks.completeRow = [this](int row) {
        return Val(Cell(row, colUnitPrice)) > 0 && Val(Cell(row, colAmount)) > 0 && !Cell(row, colQty).isEmpty() &&
               !Cell(row, colCode).isEmpty() && !Cell(row, colDept).isEmpty();
    };
    // The hook is given only the column, so the row is taken from the grid's cursor at the time of
    // the call.
    hooks.exempt = [this](int col) { return ColumnExempt(col, mshflexEntry->Row()); };
    hooks.deleteQuestion = [this](int row) {
        return QStringLiteral("Are you sure to delete ") + Cell(row, colDescription) + QStringLiteral("?");
    };
    hooks.reportError = [](const ui::EntryGridError& e) {
        ShowErrorMessage(e.Description() + QStringLiteral("\n\nError While Posting Charges"));
    };
    // Must come before Form_Load, which reads this configuration back and replaces only the column
    // widths.
    entry->Configure(config, hooks);
    entry->InstallWindowKeys(this);

    // The window's own patient record: a pick here never changes whose chart the unit has open.
    record_ = components::CreateAs<components::clsPatientSearch>(QStringLiteral("Quorvel.clsPatientSearch"));
    QString server;
    record_->InitConnection(&Db(), server);
    // A save found kept after its answer was lost leaves the window as its own save does: the grid afresh, the posted
    // lines read again, the next slip number shown.
    ui::HoldsEntries(this, [this] {
        // Form_Load goes first because it switches the posted list and its buttons off, which
        // would undo whatever Get_Charges had set.
        Form_Load();
        txtEntry->setFocus();
        Get_Charges();
        try {
            // The label belongs to the main menu window; when that window is not open there is
            // nothing to refresh.
            if (auto* menu = ui::Forms::Find<mdiICUMenu>()) RefreshNextChargeSlipLabel(*menu->lblCS[1]);
        } catch (const std::exception& e) {
            ShowErrorMessage(e);
        }
    });
    Form_Load();
    LoadDepartments();
    NameKeptEntries(*this);
}

frmRecievable::~frmRecievable() = default;

// ---- loading ----

void frmRecievable::Form_Load() {
    try {
        txtEntry->clear();
        LoadHospitalSettings();
        ui::EntryGridConfig config = entry->Config();
        // Text width is in pixels and column width in twips, at 15 twips a pixel. A heading 60
        // pixels wide gives 60 * 15 + 120 = 1020; the number column then gets 1020 / 3 + 50 = 390,
        // and the department and code columns 2 * 390 - 300 = 480 each.
        const int headingTwips =
            mshflexEntry->fontMetrics().horizontalAdvance(config.headers[colDescription]) * 15 + 120;
        QVector<int> widths(colCount, 0);
        widths[colQty] = 1000;
        widths[colNumber] = headingTwips / 3 + 50;
        widths[colDept] = widths[colCode] = 2 * widths[colNumber] - 300;
        widths[colDescription] = 4 * widths[colQty];
        // A width of 0 takes the prices out of sight, but the cells keep their values, and the
        // completeRow hook still requires both to be above 0.
        widths[colUnitPrice] = widths[colAmount] = ShowAmounts ? 1000 : 0;
        for (int c = colLocation; c <= colUnused10; ++c)
            widths[c] = 1;
        widths[colDosageID] = mshflexEntry->fontMetrics().horizontalAdvance(config.headers[colDosageID]) * 15 + 120;
        // The description gives up what the dosage column takes, 4000 becoming 3000, so showing
        // dosages does not widen the grid by that column.
        if (clsParameters::Shared().ShowDosagePostMedicines) {
            widths[colDosageID] = 1000;
            widths[colDescription] -= 1000;
        }
        config.colWidths = widths;
        // Configure takes the settings and the hooks together, so the present hooks are handed
        // back unchanged. Load follows it so that the grid is loaded with the new widths.
        entry->Configure(config, entry->Hooks());
        entry->Load();
        mshflexList->setEnabled(false);
        cmdOption[0]->setEnabled(false);
        cmdOption[1]->setEnabled(false);
        Command1[0]->setEnabled(headerLoaded_);
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
    }
}

void frmRecievable::LoadDepartments() {
    // The list is more than a display, since CheckDepartment checks codes against it. It is
    // emptied before the query, so after an error it holds at most the codes read up to that
    // point.
    lvwDepartments->clear();
    try {
        for (db::Recordset rs = Db().Open(QStringLiteral("STATION..sp_ICU_ChargingCodes")); !rs.Eof(); rs.MoveNext())
            lvwDepartments->addTopLevelItem(new QTreeWidgetItem(QStringList{
                rs.Fields(QStringLiteral("RevenueID")).Text(), rs.Fields(QStringLiteral("ItemName")).Text()}));
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
    }
}

// Made at the first search and kept for later ones. It works on the window's own record_, so a
// search can change which admission that record holds. Leave takes a null search_ to mean that no
// search was opened.
frmSearchRecievable& frmRecievable::SearchDialog() {
    if (!search_) search_ = new frmSearchRecievable(*record_, this);
    return *search_;
}

// Loads the admission named by ReceivableIdNum, which the caller must set first. headerLoaded_ is
// cleared at the start and set only at the very end, so an admission that fails validation (the
// false return) or a database error leaves it false, with the boxes empty or partly filled.
bool frmRecievable::LoadReceivablePatient() {
    // The guard runs on every way out, including the early return and an exception, so typed lines
    // are not kept under the name of the patient shown before.
    const auto named = qScopeGuard([this] { NameKeptEntries(*this); });
    for (QLineEdit* box :
         {txtPatient, txtSex, txtStatus, txtDob, txtDiagnosis, txtAge, txtPno, txtId, txtRoom, txtDateAdmitted,
          txtDateDischarged, txtDoctor1, txtDoctor2, txtDoctor3, txtBloodType, txtAdiet})
        box->clear();
    headerLoaded_ = false;
    Patient = modGlobals::PatientContext();
    // Emptied here because the membership query further down sets them only when it returns a row;
    // otherwise the previous patient's values would carry over.
    ReceivableMembership.clear();
    ReceivableAdmType.clear();
    // A number ending in B, in either case, is an out-patient visit: 12345B and 12345b give type
    // O, 12345 gives type I.
    const bool outPatient = Trim(ReceivableIdNum).endsWith(u'B', Qt::CaseInsensitive);
    ReceivablePatientType = outPatient ? QStringLiteral("O") : QStringLiteral("I");
    if (!record_->ValidateAdmission(ReceivableIdNum)) return false;
    const components::clsAdmission& a = record_->Admission();
    const components::PatientOfAdmission& p = a.Patient;
    txtPatient->setText(Trim(p.Lastname) + QStringLiteral(", ") + Trim(p.FirstName) + u' ' + Trim(p.MiddleName));
    txtSex->setText(p.Sex);
    txtStatus->setText(p.CivilStatus.Description);
    txtDob->setText(p.BirthDate.isValid() ? text::FormatDate(p.BirthDate) : QString());
    txtAge->setText(a.Age);
    txtId->setText(a.IdNum);
    txtPno->setText(a.HospNum);
    txtDateAdmitted->setText(receivable_window::DateTimeText(a.AdmissionDate));
    txtDateDischarged->setText(receivable_window::DateTimeText(a.DischargeDate));
    // Out-patients get a fixed room text and room class in place of a room record, and the
    // diagnosis, station, blood type and diet are not read for them.
    if (outPatient) {
        RoomClass = QStringLiteral("A");
        txtRoom->setText(QStringLiteral("ER/OPD"));
        StationDescription = QStringLiteral("ER/OP Department");
        txtDoctor1->setText(a.AttendingDoctor1.CompleteName);
        txtDoctor2->setText(a.AttendingDoctor1.CompleteName);
        txtDoctor3->setText(a.AttendingDoctor2.CompleteName);
    } else {
        RoomClass = a.Room.RoomClassID;
        txtRoom->setText(a.Room.RoomID);
        txtDiagnosis->setText(a.History.admittingdiagnosis);
        txtDoctor1->setText(a.AdmittingDoctor.CompleteName);
        txtDoctor2->setText(a.AttendingDoctor1.CompleteName);
        txtDoctor3->setText(a.AttendingDoctor2.CompleteName);
        const db::Recordset station =
            Db().Open(QStringLiteral("SELECT ISNULL(StationID, '') AS StationID FROM BUILD_FILE..tbCoRoom WHERE "
                                     "RoomID = ?"),
                      {a.Room.RoomID});
        const QString stationID = station.Eof() ? QString() : station.Fields(QStringLiteral("StationID")).Text();
        // A room of this unit's own station shows the station's name; a room of another station
        // shows the bare StationID. A room not found in the table gives an empty ID.
        StationDescription = Trim(stationID).compare(StationCode, Qt::CaseInsensitive) == 0 ? StationName : stationID;
        if (record_->PatientMaster().LoadPatient(a.HospNum)) txtBloodType->setText(record_->PatientMaster().BloodType);
        const db::Recordset diet = Db().Open(
            QStringLiteral("SELECT tbCoDiet.Diet,tbpatient2.DietID FROM PATIENT_DATA..tbpatient2 AS tbpatient2 LEFT "
                           "OUTER JOIN BUILD_FILE..tbCoDiet AS tbCoDiet ON tbpatient2.DietID = tbCoDiet.DietID where "
                           "tbpatient2.Idnum = ?"),
            {txtId->text()});
        if (!diet.Eof()) txtAdiet->setText(diet.Fields(QStringLiteral("Diet")).Text());
    }
    const db::Recordset membership =
        Db().Open(QStringLiteral("Station..sp_Get_Patient_ADMTypeMembership ?"), {Trim(txtId->text())});
    if (!membership.Eof()) {
        ReceivableMembership = membership.Fields(QStringLiteral("Membership")).Text();
        ReceivableAdmType = membership.Fields(QStringLiteral("ADMType")).Text();
    }
    // Filled only after the reads above, so an error in one of them leaves Patient as the blank
    // context set at the start and not as a mix of two patients.
    Patient = modGlobals::PatientContext();
    Patient.HospNum = txtPno->text();
    Patient.IdNum = txtId->text();
    Patient.PatientName = txtPatient->text();
    Patient.Membership = ReceivableMembership;
    Patient.Company = ReceivableCompany;
    Patient.AdmType = ReceivableAdmType;
    if (!outPatient) Patient.PayLabel = PayPatientLabelOf(GetPatientClass(Trim(txtId->text())));
    Patient.RoomID = txtRoom->text();
    Patient.RoomClass = RoomClass;
    headerLoaded_ = true;
    return true;
}

// ---- commands ----

bool frmRecievable::Leave() {
    // Escape, the Close button and the window's close box all end up here. A refusal returns false
    // before anything has been changed, so the window carries on as it was.
    if (!ui::AskToLeave(this, QStringLiteral("Are you sure you want to leave Receivable Entry?"),
                        billing::HoldsTypedLines(*mshflexEntry, *txtEntry, colDept, colCode)))
        return false;
    // The search goes with the window: the patient-bound menus wait for the patient list's next pick.
    if (search_) {
        search_->RestoreUnitPatient();
        chart::SetMainMenusEnabled(
            {{QStringLiteral("mnuInfo"), false}, {QStringLiteral("mnuLedger"), false}, {QStringLiteral("mnuRS"), false}});
    }
    chart::CloseMainWindowFrame(this);
    // Treat the window as gone after this call: nothing that uses its members should be added
    // below it.
    ui::Forms::Unload(this);
    return true;
}

// The event has to be ignored after a refusal, or Qt would close the window in spite of the
// answer.
void frmRecievable::closeEvent(QCloseEvent* e) {
    if (Leave()) e->accept();
    else e->ignore();
}

void frmRecievable::Command1_Click(int Index) {
    switch (Index) {
    case 0:
        SaveLateCharges();
        break;
    // Rows are deleted from the bottom up because a deletion moves the rows below it. With rows 1
    // to 4 the loop removes 4, 3 and 2, and row 1 is then deleted by itself with the cursor placed
    // on it.
    case 1: {
        // Every row goes; the first one stays, empty.
        for (int r = mshflexEntry->Rows() - 1; r > 1; --r)
            entry->DeleteRow(r);
        entry->MoveTo(1, colDept);
        entry->DeleteRow(1);
        entry->MoveTo(1, colDept);
        entry->mshflexEntry_EnterCell();
        txtEntry->setFocus();
        break;
    }
    case 2: Leave(); break;
    case 3: {
        frmSearchRecievable& search = SearchDialog();
        ui::ShowModal(search);
        // The pick is copied and then reset because the dialog is reused. A pick left in it would
        // be taken again the next time the search was closed without choosing anyone.
        const frmSearchRecievable::Pick pick = search.Picked;
        search.Picked = frmSearchRecievable::Pick();
        if (!pick.HospNum.isEmpty() && !pick.IdNum.isEmpty()) {
            // Picking the patient already shown reloads the header but keeps the typed rows. Only
            // a different patient leads to the question below, a fresh grid and a new reading of
            // the posted charges.
            const bool another = Trim(pick.IdNum) != Trim(txtId->text());
            bool typed = false;
            for (int r = 1; r < mshflexEntry->Rows(); ++r)
                typed = typed || entry->QualifiedRow(r);
            // The rows typed belong to the patient they were typed for.
            if (another && typed && headerLoaded_ &&
                ui::MsgBox(QStringLiteral("The charges entered for ") + txtPatient->text() +
                               QStringLiteral(" will be removed.\r\n\r\nAre you sure you want to continue?"),
                           ui::Buttons::YesNo, QStringLiteral("Confirmation"), ui::Icon::Question,
                           ui::Answer::No) != ui::Answer::Yes) {
                // The search loaded the other patient into the window's record; the window keeps its own.
                try {
                    // ReceivableIdNum still names the patient on screen, because the pick is
                    // copied into the Receivable fields only after this question. Moving those
                    // assignments up would reload the wrong admission here.
                    record_->ValidateAdmission(ReceivableIdNum);
                } catch (const std::exception& e) {
                    ShowErrorMessage(e);
                }
                txtEntry->setFocus();
                return;
            }
            ReceivableHospNum = pick.HospNum;
            ReceivableIdNum = pick.IdNum;
            ReceivableCompany = pick.Company;
            try {
                LoadReceivablePatient();
            } catch (const std::exception& e) {
                ShowErrorMessage(e);
                headerLoaded_ = false;
            }
            if (another) {
                Form_Load();
                Get_Charges();
            }
            // Form_Load sets this button too, but it is skipped when the same patient is picked
            // again, so the button is matched to the new load result here.
            Command1[0]->setEnabled(headerLoaded_);
        }
        txtEntry->setFocus();
        break;
    }
    case 4:
        try {
            entry->DeleteCommand();
        } catch (const std::exception& e) {
            ShowErrorMessage(e);
        }
        break;
    case 5:
        Get_Charges();
        break;
    default:
        break;
    }
}

// Revoke goes through the double-click handler to get the same check that a posted line is
// selected.
void frmRecievable::cmdOption_Click(int Index) {
    if (Index == 0)
        ReprintChargeSlip();
    else
        mshflexList_DblClick();
}

void frmRecievable::mshflexList_Click() {
    // Row 0 holds the headings, and a row with nothing in column 6 is not treated as a posted
    // charge, so neither enables the buttons.
    if (mshflexList->Row() < 1 || Trim(mshflexList->TextMatrix(mshflexList->Row(), 6)).isEmpty()) return;
    // Reprinting depends on the PrintChargeSlip setting; revoking is offered for any posted line.
    cmdOption[0]->setEnabled(PrintChargeSlip);
    cmdOption[1]->setEnabled(true);
    cmdOption[1]->show();
}

void frmRecievable::mshflexList_DblClick() {
    if (mshflexList->Row() < 1 || Trim(mshflexList->TextMatrix(mshflexList->Row(), 6)).isEmpty()) return;
    RevokeCharge();
}

void frmRecievable::lvwDepartments_DblClick() {
    // Accepted only while the entry cursor is in the department column; elsewhere the code would
    // land in the edit box of another field. It is put into the edit box and not straight into the
    // cell.
    if (mshflexEntry->Col() != colDept || !lvwDepartments->currentItem()) return;
    txtEntry->setText(lvwDepartments->currentItem()->text(0));
    txtEntry->show();
    txtEntry->setFocus();
}

// ---- lists ----

bool frmRecievable::CheckDepartment(const QString& code) const {
    return billing::DepartmentListed(*lvwDepartments, code);
}

// Tells whether another row already has this code under the same department. The current row is
// skipped so that entering its own code again is no duplicate. If the current row is PH, code 100
// counts as a duplicate when another row holds PH and 100, but not when that row holds LB and 100.
bool frmRecievable::Check_Code(const QString& code) const {
    const int current = mshflexEntry->Row();
    const QString dept = Trim(Cell(current, colDept));
    for (int r = 1; r < mshflexEntry->Rows(); ++r)
        if (r != current && Trim(Cell(r, colDept)) == dept && Trim(Cell(r, colCode)) == Trim(code)) return true;
    return false;
}

// The patient is taken from the header boxes, so after a pick LoadReceivablePatient must have
// filled them before this runs.
void frmRecievable::Get_Charges() {
    try {
        billing::LoadPostedCharges(*mshflexList, *txtMessage, txtPno->text(), txtId->text());
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
    }
}

// ---- cells and components ----

QString frmRecievable::Cell(int row, int col) const {
    return mshflexEntry->TextMatrix(row, col);
}

void frmRecievable::SetCell(int row, int col, const QString& text) {
    mshflexEntry->SetTextMatrix(row, col, text);
}

// Both ends are included: from 3 to 5 empties three cells. A from above to empties none.
void frmRecievable::EmptyCells(int row, int from, int to) {
    for (int c = from; c <= to; ++c)
        SetCell(row, c, QString());
}

// Obtained at first use and then kept, as is the code search in Lookup, so a window that never
// needs them never asks for them.
components::clsDrug& frmRecievable::Catalogue() {
    if (!catalogue_) catalogue_ = billing::StationCatalogue();
    return *catalogue_;
}

components::clsCodeSearch& frmRecievable::Lookup() {
    if (!codeSearch_) codeSearch_ = components::SharedCodeSearch();
    return *codeSearch_;
}

// ---- opening by name ----

namespace billing {

void RegisterReceivables() {
    // A window already open is found and shown again with its patient and typed rows; a new one is
    // made only when none exists. AsksItself fits closeEvent, where the window puts its own
    // question through Leave.
    ui::RegisterWindow(QStringLiteral("frmRecievable"), [](const QVariantMap&) {
        frmRecievable* window = ui::Forms::Find<frmRecievable>();
        if (!window) window = ui::Forms::Load<frmRecievable>();
        chart::ShowInMainWindow(window);
        // Run after the window is shown, on the reused window as well as a new one, so that entry
        // resumes at the grid's current cell.
        window->entry->mshflexEntry_EnterCell();
        return QVariantMap();
    }, ui::Closing::AsksItself);
}

} // namespace billing
