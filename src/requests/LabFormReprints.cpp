/*
 * Lists a patient's laboratory exams in a grid and prints the request form again for the one
 * picked. Both dialogs follow the same path: the procedure called with '0' fills the grid, and
 * called with '1' and the picked group or slip it returns the exams for the form. Those exams and
 * a header are written and laid out in one transaction, and the report is shown after the commit.
 * The patient record and the transplant and dialysis texts are shared state that a reprint may
 * change.
 */
#include "requests/LabFormReprints.h"
#include "chart/LabRequestForm.h"
#include "chart/frmFinal.h"
#include "components/clsCurrentuser.h"
#include "components/clsPatientSearch.h"
#include "core/Guards.h"
#include "core/PatientInfo.h"
#include "core/Validation.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Prompter.h"
#include "shell/ReportWrapper.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace modGlobals;

namespace {

// An empty or invalid date gives an empty text. The clock runs on twelve hours, so 14:05:09 is
// written as 02:05:09 PM.
QString FormDate(const db::Field& f) {
    const QDateTime at = f.DateTime();
    return at.isValid() ? at.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP")) : QString();
}

// The patient record on the admission whose form is printed (the patient list normally left it there).
const components::clsAdmission& AdmissionOf(const QString& IdNum) {
    // The record is shared and is loaded again only when it holds another admission, so repeated
    // calls for the same one cost no lookup. The result refers into that record: a later call for
    // a different admission changes what an earlier reference shows.
    auto& record = PatientRecord();
    if (text::Trim(record.Admission().IdNum).compare(text::Trim(IdNum), Qt::CaseInsensitive) != 0)
        record.ValidateAdmission(text::Trim(IdNum));
    return record.Admission();
}

// The form's patient status texts from the stored codes: the shared presets change only for a known code, the form
// prints nothing for an unknown one.
void ApplyStoredStatus(chart::LabFormHeader& h, const QString& transplant, const QString& dialysis) {
    h.transplantStatus = chart::TransplantStatusOf(transplant);
    h.dialysisStatus = chart::DialysisStatusOf(dialysis);
    if (!h.transplantStatus.isEmpty()) TransplantStatusText = h.transplantStatus;
    if (!h.dialysisStatus.isEmpty()) DialysisStatusText = h.dialysisStatus;
}

void Notify(const QString& text) {
    ui::MsgBox(text, ui::Buttons::OKOnly, QStringLiteral("Notification"), ui::Icon::Information);
}

QPushButton* Button(const QString& caption, const QString& name, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setMinimumWidth(90);
    return b;
}

} // namespace

// ---- reprint by print group --------------------------------------------------------------------------------------

frmReprintLabForm::frmReprintLabForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmReprintLabForm"));
    setWindowTitle(QStringLiteral("List of Requested Laboratory Exams"));
    mshflexLabList = new ui::FlexGrid(this);
    mshflexLabList->setObjectName(QStringLiteral("mshflexLabList"));
    cmdOption[0] = Button(QStringLiteral("&Reprint"), QStringLiteral("cmdOption_0"), this);
    cmdOption[1] = Button(QStringLiteral("&Close"), QStringLiteral("cmdOption_1"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : cmdOption) buttons->addWidget(b);
    auto* whole = new QVBoxLayout(this);
    whole->addWidget(mshflexLabList, 1);
    whole->addLayout(buttons);
    resize(1000, 420);
    // The position in cmdOption is the Index that cmdOption_Click decides on, so the order of the
    // array matters.
    for (int i = 0; i < 2; ++i) connect(cmdOption[i], &QPushButton::clicked, this, [this, i] { cmdOption_Click(i); });
    connect(mshflexLabList, &QTableWidget::cellClicked, this, [this] { mshflexLabList_Click(); });
}

void frmReprintLabForm::FormatLabList() {
    auto* g = mshflexLabList;
    // The heading row and one blank row; ClearData then empties what an earlier load left.
    g->SetRows(2);
    g->SetCols(12);
    g->ClearData();
    // A width of 0 hides a column but keeps its cells. Columns 8, 9 and 10 carry the request
    // number, print group and charge slip this way, and SaveLabRequestForm reads 9 and 10 from the
    // picked row.
    const int widths[12] = {0, 800, 4000, 2000, 2000, 2000, 800, 1000, 0, 0, 0, 2000};
    const char* const headers[12] = {"", "Code", "Description", "Request Date", "Requested By", "Section", "Type",
                                     "Specimen", "", "", "", "Remarks"};
    for (int c = 0; c < 12; ++c) {
        g->SetColWidth(c, widths[c]);
        g->SetTextMatrix(0, c, QString::fromLatin1(headers[c]));
    }
}

// Needs SetIDNum and PxName to be set beforehand. A database error is shown here and the window
// still opens.
void frmReprintLabForm::Form_Load() {
    FormatLabList();
    try {
        // The empty group together with '0' asks for the whole list; SaveLabRequestForm calls the
        // same procedure with a group and '1' for the exams of one form.
        db::Recordset rs = Db().Open(QStringLiteral("STATION..Get_LaboratoryRequests ?, ?, '', '0'"),
                                     {SetIDNum, StationCode});
        mshflexLabList->setEnabled(!rs.Eof());
        for (; !rs.Eof(); rs.MoveNext()) {
            const auto f = [&rs](const char* name) { return rs.Fields(QString::fromLatin1(name)).Text(); };
            // The cells must follow the column order of FormatLabList. A type of "Y" is listed as
            // STAT, and any other value, a blank one included, as ROUTINE.
            mshflexLabList->AddDataRow(
                {QString(), f("Code"), f("Description"), FormDate(rs.Fields(QStringLiteral("Requestdate"))),
                 f("RequestedBy"), f("Section"),
                 text::Trim(f("Type")) == QLatin1String("Y") ? QStringLiteral("STAT") : QStringLiteral("ROUTINE"),
                 f("Specimen"), f("RequestNum"), f("PrintGroup"), f("ChargeSlip"), f("Remarks")});
        }
        // The empty row below the exams is current until the nurse picks one.
        if (mshflexLabList->DataRowCount() > 0) mshflexLabList->SetRows(mshflexLabList->Rows() + 1);
        // The current row has no code, so pressing Reprint before picking an exam ends in the
        // notice of cmdOption_Click instead of printing the last exam.
        mshflexLabList->SetRow(mshflexLabList->Rows() - 1);
        setWindowTitle(QStringLiteral("List of Requested Laboratory Exams - ") + PxName);
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
    }
}

void frmReprintLabForm::mshflexLabList_Click() { cmdOption[0]->setEnabled(true); }

void frmReprintLabForm::cmdOption_Click(int Index) {
    if (Index != 0) {
        close();
        return;
    }
    const int row = mshflexLabList->Row();
    // Row 0 is the heading, and a row without a code is the blank one; neither names an exam to
    // print.
    if (row < 1 || text::Trim(mshflexLabList->TextMatrix(row, 1)).isEmpty()) {
        Notify(QStringLiteral("No laboratory exams was selected."));
        return;
    }
    // A blank answer ends the reprint before anything is read or written for the form.
    if (text::Trim(validation::AskUser()).isEmpty()) return;
    SaveLabRequestForm();
}

// Prints the whole print group of the picked exam, not just that exam. The caller has already made
// sure that the current row holds one.
void frmReprintLabForm::SaveLabRequestForm() {
    const int row = mshflexLabList->Row();
    // Column 9 is the hidden print group and column 10 the hidden charge slip, as Form_Load filled
    // them.
    const QString group = text::Trim(mshflexLabList->TextMatrix(row, 9));
    const QString chargeSlip = text::Trim(mshflexLabList->TextMatrix(row, 10));
    try {
        std::vector<chart::LabFormExam> exams;
        chart::LabFormHeader h;
        {
            // The inner block closes this recordset before the transaction starts on the same
            // connection.
            db::Recordset rs = Db().Open(QStringLiteral("STATION..Get_LaboratoryRequests ?, ?, ?, '1'"),
                                         {SetIDNum, StationCode, group});
            // A group without rows prints nothing. The check also guarantees at least one exam,
            // which exams.back() below relies on.
            if (rs.Eof()) return;
            // Priority and patient status describe the form as a whole and are taken from the
            // first row, so they are read before the loop moves on.
            h.priority = chart::LabFormPriority(rs.Fields(QStringLiteral("Type")).Text());
            ApplyStoredStatus(h, rs.Fields(QStringLiteral("TRANSPLANT")).Text(),
                              rs.Fields(QStringLiteral("DIALYSIS")).Text());
            // The group's exams say nothing of a doctor: the form names the doctor the station last had requesting,
            // its rows the admission's attending doctor.
            h.doctor = RequestingDoctorName;
            const QString attending = AdmissionOf(SetIDNum).AttendingDoctor1.Code;
            for (; !rs.Eof(); rs.MoveNext()) {
                const auto f = [&rs](const char* name) { return rs.Fields(QString::fromLatin1(name)).Text(); };
                // The values are matched to LabFormExam by position, so their order must follow
                // its fields. The row's sixth value, the request number, comes before the doctor
                // and the date.
                exams.push_back({f("Code"), f("SpecimenID"), f("SectionID"), f("ProcessBy"), f("Type"),
                                 f("RequestNum"), attending, FormDate(rs.Fields(QStringLiteral("Requestdate")))});
            }
        }
        // The admission was loaded for the attending doctor above, so this normally finds the
        // shared record already in place.
        const auto& admission = AdmissionOf(SetIDNum);
        h.hospNum = CurrentHospNum;
        h.idNum = SetIDNum;
        h.patientName = PxName;
        h.age = admission.Age;
        h.sex = admission.Patient.Sex;
        h.room = admission.Room.RoomID;
        h.accommodation = admission.Room.Accomodation.Description;
        h.reference = chargeSlip;
        h.user = text::Trim(ValidatedUserID);
        // The form has a single section, and it is taken from the last exam of the group.
        h.section = exams.back().section;
        h.mode = QStringLiteral("D");
        {
            // The nurse's form rows and the pages laid out from them, in one transaction.
            db::Transaction transaction(Db());
            // The rows are written first because the layout is built from them. An exception in
            // either call skips the Commit and the report, and only the error message appears.
            chart::WriteLabFormRows(h.user, admission.Account.AccountNumber, exams);
            chart::LayOutLabForm(ReportFilePath(QStringLiteral("LabRequestForm.RPT")), chart::LabFormParameters(h));
            transaction.Commit();
        }
        // Comes after the commit, so the report is opened only once the rows and pages are stored.
        ShowReport(false, QStringLiteral("REPRINT LABORATORY REQUEST FORM"), false, true);
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
    }
}

// ---- reprint of posted exams by charge slip ----------------------------------------------------------------------

frmReprintLabForm_BRAV::frmReprintLabForm_BRAV(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmReprintLabForm_BRAV"));
    setWindowTitle(QStringLiteral("List of Posted Laboratory Exams"));
    mshflexLabList = new ui::FlexGrid(this);
    mshflexLabList->setObjectName(QStringLiteral("mshflexLabList"));
    cmdOption[0] = Button(QStringLiteral("Reprint"), QStringLiteral("cmdOption_0"), this);
    cmdOption[1] = Button(QStringLiteral("Exit"), QStringLiteral("cmdOption_1"), this);
    cmdOption[2] = Button(QStringLiteral("Refresh"), QStringLiteral("cmdOption_2"), this);
    // There is nothing to reprint until an exam is picked.
    cmdOption[0]->setEnabled(false);
    // Reprint takes the slip of the exam she picked, found by its code, slip and request when the list is read again.
    mshflexLabList->SetKeyCols({1, 3, 10});
    mshflexLabList->SetRowCommands({cmdOption[0]});
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    // The buttons stand as Refresh, Reprint, Exit, while their indexes stay 2, 0, 1 for
    // cmdOption_Click.
    for (int i : {2, 0, 1}) buttons->addWidget(cmdOption[i]);
    auto* whole = new QVBoxLayout(this);
    whole->addWidget(mshflexLabList, 1);
    whole->addLayout(buttons);
    resize(1100, 420);
    for (int i = 0; i < 3; ++i) connect(cmdOption[i], &QPushButton::clicked, this, [this, i] { cmdOption_Click(i); });
    connect(mshflexLabList, &QTableWidget::cellClicked, this, [this] { mshflexLabList_Click(); });
}

void frmReprintLabForm_BRAV::Form_Load() { LoadPostedLabExams(); }

// The button alone does not decide: SavePostedLabRequestForm checks for a pick again before it
// prints.
void frmReprintLabForm_BRAV::mshflexLabList_Click() { cmdOption[0]->setEnabled(true); }

void frmReprintLabForm_BRAV::cmdOption_Click(int Index) {
    if (Index == 0) SavePostedLabRequestForm();
    else if (Index == 2) LoadPostedLabExams();
    else close();
}

// Serves both the first load and Refresh. The grid is emptied before the query, so a refresh
// replaces the list instead of adding to it, and after an error no old rows remain.
void frmReprintLabForm_BRAV::LoadPostedLabExams() {
    auto* g = mshflexLabList;
    g->SetRows(2);
    g->SetCols(13);
    g->ClearData();
    const int widths[13] = {0, 800, 3000, 1400, 2500, 1000, 800, 1000, 1000, 1000, 1000, 2500, 2500};
    const char* const headers[13] = {"",     "Code",       "DESCRIPTION", "CHARGE SLIP", "CHARGE DATE/TIME",
                                     "SECTION", "TYPE",    "SPECIMEN",    "DIALYSIS",    "TRANSPLANT",
                                     "REQUESTNUM", "NURSE", "CNURSE"};
    for (int c = 0; c < 13; ++c) {
        g->SetColWidth(c, widths[c]);
        g->SetTextMatrix(0, c, QString::fromLatin1(headers[c]));
    }
    try {
        const frmFinal* chart = ui::Forms::Find<frmFinal>();
        // An open chart decides whose exams are listed; without one the current admission is used.
        // SavePostedLabRequestForm chooses in the same way, so the two must stay alike.
        const QString IdNum = chart ? chart->txtId->text() : CurrentIdNum;
        db::Recordset rs = Db().Open(QStringLiteral("STATION..sp_Nurse_Get_LaboratoryExamPosted ?, ?, '', '0'"),
                                     {IdNum, StationCode});
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList cells{QString()};
            // Fields are read by position, and the blank first cell shifts them by one: field 0,
            // the code, lands in column 1 and field 11 in column 12. The procedure therefore has
            // to return twelve fields in the order of the headings.
            for (int c = 0; c < 12; ++c) cells << rs.Fields(c).Text();
            // Field 3 is the charge date, which the shift puts in column 4; the raw text is
            // replaced by the form's date format.
            cells[4] = FormDate(rs.Fields(3));
            g->AddDataRow(cells);
        }
        g->setEnabled(g->DataRowCount() > 0);
    } catch (const std::exception& e) {
        // Disabled before the message, so a list that failed to load cannot be clicked afterwards.
        g->setEnabled(false);
        ShowErrorMessage(e);
    }
}

// Prints every exam the procedure returns for the picked exam's charge slip. It differs from the
// print group reprint in that the header comes from the open chart and the user from the current
// login.
void frmReprintLabForm_BRAV::SavePostedLabRequestForm() {
    // Only the exam she picked is reprinted, never the row that took its place.
    if (!mshflexLabList->HasPick()) {
        Notify(QStringLiteral("No laboratory exams was selected."));
        return;
    }
    try {
        const frmFinal* chart = ui::Forms::Find<frmFinal>();
        const QString IdNum = chart ? chart->txtId->text() : CurrentIdNum;
        // Column 3 is the charge slip. The lower bound of 1 keeps the heading text from being read
        // as a slip number.
        const QString chargeSlip = text::Trim(mshflexLabList->TextMatrix(std::max(1, mshflexLabList->Row()), 3));
        std::vector<chart::LabFormExam> exams;
        chart::LabFormHeader h;
        QString firstType;
        {
            db::Recordset rs = Db().Open(QStringLiteral("STATION..sp_Nurse_Get_LaboratoryExamPosted ?, ?, ?, '1'"),
                                         {IdNum, StationCode, chargeSlip});
            // An empty result ends the reprint quietly and keeps exams.back() below from being
            // called on an empty list.
            if (rs.Eof()) return;
            // Kept from the first row, since the loop below leaves the recordset at its end before
            // the priority is set.
            firstType = rs.Fields(QStringLiteral("Type")).Text();
            ApplyStoredStatus(h, rs.Fields(QStringLiteral("TRANSPLANT")).Text(),
                              rs.Fields(QStringLiteral("DIALYSIS")).Text());
            // The charge slip's exams say nothing of a doctor: the admission's attending doctor goes on each row.
            const QString attending = AdmissionOf(IdNum).AttendingDoctor1.Code;
            for (; !rs.Eof(); rs.MoveNext()) {
                const auto f = [&rs](const char* name) { return rs.Fields(QString::fromLatin1(name)).Text(); };
                // The order of values is that of LabFormExam, as in the other reprint, but this
                // procedure has its own field names: the nurse takes the place of ProcessBy, and
                // the date is read from "CHARGE DATE".
                exams.push_back({f("Code"), f("Specimen"), f("Section"), f("NURSE"), f("Type"), f("RequestNum"),
                                 attending, FormDate(rs.Fields(QStringLiteral("CHARGE DATE")))});
            }
        }
        const auto& admission = AdmissionOf(IdNum);
        // Without a logged-in user the form rows are written under an empty user.
        const QString user = CurrentUser ? CurrentUser->EmployeeCode : QString();
        // These details are copied as the chart displays them. Without an open chart they keep the
        // header's defaults, while the admission still supplies the accommodation.
        if (chart) {
            h.hospNum = chart->txtPno->text();
            h.patientName = chart->txtPatient->text();
            h.age = chart->txtAge->text();
            h.sex = chart->txtSex->text();
            h.room = chart->txtRoom->text();
            h.doctor = chart->txtDoctor2->text();
        }
        h.idNum = IdNum;
        h.accommodation = admission.Room.Accomodation.Description;
        h.reference = chargeSlip;
        h.priority = chart::LabFormPriority(firstType);
        h.user = user;
        h.section = exams.back().section;
        {
            // Rows and layout are committed together, and the report is shown only after that; an
            // exception in between leads straight to the error message.
            db::Transaction transaction(Db());
            chart::WriteLabFormRows(user, admission.Account.AccountNumber, exams);
            chart::LayOutLabForm(ReportFilePath(QStringLiteral("LabRequestForm_Reprint.RPT")),
                                 chart::LabFormParameters(h));
            transaction.Commit();
        }
        ShowReport(false, QStringLiteral("RE-PRINT LABORATORY REQUEST FORM"), true, false);
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
    }
}

namespace requests {

// Both windows are local objects that end with the modal call, so nothing has to be unloaded. The
// first needs its inputs before Form_Load runs its query; the second takes none and finds the
// patient itself.
void RegisterLabFormReprints() {
    ui::RegisterWindow(QStringLiteral("frmReprintLabForm"), [](const QVariantMap& inputs) {
        frmReprintLabForm window;
        window.PxName = inputs.value(QStringLiteral("PxName")).toString();
        window.SetIDNum = inputs.value(QStringLiteral("SetIDNum")).toString();
        window.Form_Load();
        ui::ShowModal(window);
        return QVariantMap();
    });
    ui::RegisterWindow(QStringLiteral("frmReprintLabForm_BRAV"), [](const QVariantMap&) {
        frmReprintLabForm_BRAV window;
        window.Form_Load();
        ui::ShowModal(window);
        return QVariantMap();
    });
}

} // namespace requests
