/*
 * Lets a nurse enter one pathology request after another for an admission and see those already
 * filed. RegisterHistopathRequest builds a window per opening and calls showform before showing
 * it, because showform fills txtId and requestedBy_, which both the list query and the insert
 * read. The doctor code is checked through CheckDoctor from three places: Enter in the box, focus
 * leaving it, and Save. A successful Save commits one row, empties the entry fields and calls
 * LoadRequests, so the new row appears in the list with its status.
 */
#include "requests/frmHistopathRequest.h"
#include "platform/ui/StoredText.h"
#include "components/clsCurrentuser.h"
#include "core/DoctorBoxes.h"
#include "core/Guards.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Forms.h"
#include "platform/ui/KeyAdapter.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/Units.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTextCursor>
#include <QVBoxLayout>

using namespace modGlobals;

namespace {

// Save passes the exclamation icon for its refusals; the other callers keep the default
// information icon.
void NotifyHistopath(const QString& text, ui::Icon icon = ui::Icon::Information) {
    ui::MsgBox(text, ui::Buttons::OKOnly, QStringLiteral("Notification"), icon);
}

// The examination as the laboratory files it.
const char* const kExamCodes[2] = {"C", "S"};

} // namespace

// Builds the widgets and their connections but reads no data, so the window is blank until
// showform runs. Object names are set explicitly for each field.
frmHistopathRequest::frmHistopathRequest(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmHistopathRequest"));
    setWindowTitle(QStringLiteral("Cytology & Surgical Pathology Request"));
    // Read-only boxes also refuse focus, so Tab and mouse clicks pass over them and stay with the
    // fields the nurse can fill.
    const auto readOnly = [this](const char* name) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::NoFocus);
        return box;
    };
    txtId = readOnly("txtId");
    txtPatient = readOnly("txtPatient");
    auto* header = new QGridLayout;
    header->addWidget(new QLabel(QStringLiteral("Admission No."), this), 0, 0);
    header->addWidget(txtId, 0, 1);
    header->addWidget(new QLabel(QStringLiteral("Patient Name"), this), 0, 2);
    header->addWidget(txtPatient, 0, 3);
    header->setColumnStretch(3, 1);

    auto* entry = new QGroupBox(QStringLiteral("New Request"), this);
    // Kept as a member because Save has to switch its exclusivity off and on again. The button ids
    // equal the optExam indexes, 0 and 1.
    exams_ = new QButtonGroup(this);
    QButtonGroup* exams = exams_;
    const char* const examCaptions[2] = {"&Cytology", "Surgical &Pathology"};
    auto* examRow = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        optExam[i] = new QRadioButton(QString::fromLatin1(examCaptions[i]), entry);
        optExam[i]->setObjectName(QStringLiteral("optExam_%1").arg(i));
        exams->addButton(optExam[i], i);
        examRow->addWidget(optExam[i]);
    }
    examRow->addStretch(1);
    txtSpecimen = new QLineEdit(entry);
    txtSpecimen->setObjectName(QStringLiteral("txtSpecimen"));
    txtSpecimen->setMaxLength(MaxSpecimen);
    txtDoctorCode = new QLineEdit(entry);
    txtDoctorCode->setObjectName(QStringLiteral("txtDoctorCode"));
    txtDoctorCode->setFixedWidth(ui::TwipsToPixels(900));
    // Sends the box's focus events to eventFilter, which checks the code when the nurse moves on
    // without pressing Enter.
    txtDoctorCode->installEventFilter(this);
    txtDoctorName = new QLineEdit(entry);
    txtDoctorName->setObjectName(QStringLiteral("txtDoctorName"));
    txtDoctorName->setReadOnly(true);
    txtDoctorName->setFocusPolicy(Qt::NoFocus);
    // The name shown always belongs to the code: another code takes the old name away.
    connect(txtDoctorCode, &QLineEdit::textEdited, txtDoctorName, &QLineEdit::clear);
    // Enter (13) checks the code and moves on if the doctor is found; otherwise focus stays here
    // for a correction. Setting key to 0 uses up the keystroke.
    ui::OnKeyPress(txtDoctorCode, [this](int& key) {
        if (key != 13) return;
        key = 0;
        if (CheckDoctor()) ui::FocusNext(txtDoctorCode);
    });
    txtClinicalData = new QPlainTextEdit(entry);
    txtClinicalData->setObjectName(QStringLiteral("txtClinicalData"));
    // Without this, Tab would insert a tab character into the text instead of moving to Save.
    txtClinicalData->setTabChangesFocus(true);
    txtClinicalData->setMaximumHeight(ui::TwipsToPixels(1200));
    // QPlainTextEdit has no maximum length of its own, unlike the line edit used for the specimen,
    // so the limit is attached from outside.
    ui::LimitLength(txtClinicalData, MaxClinicalData);
    auto* form = new QGridLayout(entry);
    form->addWidget(new QLabel(QStringLiteral("Examination:"), entry), 0, 0);
    form->addLayout(examRow, 0, 1);
    auto* specimen = new QLabel(QStringLiteral("Spec&imen:"), entry);
    specimen->setBuddy(txtSpecimen);
    form->addWidget(specimen, 1, 0);
    form->addWidget(txtSpecimen, 1, 1);
    auto* doctor = new QHBoxLayout;
    doctor->addWidget(txtDoctorCode);
    doctor->addWidget(txtDoctorName, 1);
    form->addWidget(new QLabel(QStringLiteral("Requesting MD:"), entry), 2, 0);
    form->addLayout(doctor, 2, 1);
    form->addWidget(new QLabel(QStringLiteral("Clinical Data:"), entry), 3, 0, Qt::AlignTop);
    form->addWidget(txtClinicalData, 3, 1);

    auto* list = new QGroupBox(QStringLiteral("Requests of this Admission"), this);
    mshflexList = new ui::FlexGrid(list);
    mshflexList->setObjectName(QStringLiteral("mshflexList"));
    mshflexList->setSelectionBehavior(QAbstractItemView::SelectRows);
    mshflexList->setMinimumHeight(ui::TwipsToPixels(1800));
    (new QVBoxLayout(list))->addWidget(mshflexList);

    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdClose = new QPushButton(QStringLiteral("C&lose"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    // In a QDialog, Enter in a line edit presses an auto-default button. With that off, Enter in
    // the doctor box checks the code and does not also save or close.
    for (QPushButton* b : {cmdSave, cmdClose}) b->setAutoDefault(false);
    connect(cmdSave, &QPushButton::clicked, this, [this] { Save(); });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClose);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addWidget(entry);
    layout->addWidget(list, 1);
    layout->addLayout(buttons);
    resize(ui::TwipsToPixels(10500), ui::TwipsToPixels(7200));
    setTabOrder(optExam[0], optExam[1]);
    setTabOrder(optExam[1], txtSpecimen);
    setTabOrder(txtSpecimen, txtDoctorCode);
    setTabOrder(txtDoctorCode, txtClinicalData);
    setTabOrder(txtClinicalData, cmdSave);
    setTabOrder(cmdSave, cmdClose);
}

// Fills the window for one admission. The trimmed number must be in txtId first, since
// FindAdmission and LoadRequests both read it from there. When the admission is not found the
// patient name stays empty and the rest still loads.
void frmHistopathRequest::showform(const QString& idNum, bool viewOnly, const QString& requestedBy) {
    txtId->setText(text::Trim(idNum));
    requestedBy_ = requestedBy;
    // The patient's name as the patient component reads it.
    if (const auto admission = PatientRecord().FindAdmission(txtId->text())) {
        const components::PatientOfAdmission& who = admission->Patient;
        // Gives the form "Cruz, Ana Reyes" from last name Cruz, first name Ana and middle name
        // Reyes.
        txtPatient->setText(text::Trim(who.Lastname) + QStringLiteral(", ") + text::Trim(who.FirstName) + u' ' +
                            text::Trim(who.MiddleName));
    }
    // In view-only mode every entry field and Save are disabled; the list and Close stay usable,
    // which is why focus then goes to Close.
    for (QWidget* w : std::initializer_list<QWidget*>{optExam[0], optExam[1], txtSpecimen, txtDoctorCode,
                                                      txtClinicalData, cmdSave})
        w->setEnabled(!viewOnly);
    LoadRequests();
    (viewOnly ? static_cast<QWidget*>(cmdClose) : optExam[0])->setFocus();
}

// Rebuilds the grid from scratch, headings included, so it can be called again after each save.
// Database errors are not caught here and pass to the caller.
void frmHistopathRequest::LoadRequests() {
    mshflexList->ClearData();
    // Column 0 is the grid's row-header column, kept out of sight.
    const char* const headings[] = {"", "Date Requested", "Examination", "Specimen", "Requesting MD", "Requested By",
                                    "Status"};
    constexpr int widths[] = {0, 1900, 1700, 2200, 2200, 2200, 1100};
    mshflexList->SetCols(7);
    // One heading row and one blank row, which is what remains on screen when the admission has no
    // requests.
    mshflexList->SetRows(2);
    for (int c = 0; c < 7; ++c) {
        mshflexList->SetTextMatrix(0, c, QString::fromLatin1(headings[c]));
        mshflexList->SetColWidth(c, widths[c]);
    }
    // The left join keeps requests whose doctor is not in the doctor file and shows the bare code
    // for them. Any exam type other than C reads as surgical pathology, and any status other than
    // P reads as processed.
    db::Recordset rs = Db().Open(
        QStringLiteral("SELECT r.RequestDate, CASE r.ExamType WHEN 'C' THEN 'CYTOLOGY' ELSE 'SURGICAL PATHOLOGY' END, "
                       "r.Specimen, CASE WHEN d.DoctorID IS NULL THEN r.RequestDocID ELSE RTRIM(d.Lastname) + ', ' + "
                       "RTRIM(d.Firstname) END, r.RequestedBy, CASE r.Status WHEN 'P' THEN 'PENDING' ELSE "
                       "'PROCESSED' END FROM STATION..tbNurseHistopathRequest r LEFT JOIN BUILD_FILE..tbCoDoctor d "
                       "ON d.DoctorID = r.RequestDocID WHERE r.IDNum = ? ORDER BY r.RequestNum"),
        {txtId->text()});
    // One extra row for the headings: three requests give four rows, with data in rows 1 to 3.
    if (!rs.Empty()) mshflexList->SetRows(static_cast<int>(rs.RecordCount()) + 1);
    for (int r = 1; !rs.Eof(); ++r, rs.MoveNext()) {
        const db::Field when = rs.Fields(0);
        mshflexList->SetTextMatrix(r, 1, when.IsNull() ? QString() : text::FormatDateTime(when.DateTime()));
        // Field 0, the date, was formatted above. The others move one column right past the hidden
        // column 0, so field 1 goes to column 2 and the status, field 5, to column 6.
        for (int c = 1; c < 6 && c < rs.FieldCount(); ++c) mshflexList->SetTextMatrix(r, c + 1, rs.Fields(c).Text());
    }
}

// Checks a non-empty doctor code when focus moves elsewhere in this window and brings focus back
// if it is unknown. An empty box may be left; Save refuses it later. The event still goes to the
// base class either way.
bool frmHistopathRequest::eventFilter(QObject* watched, QEvent* event) {
    // Leaving for Close checks nothing: the nurse is asked about her entries there instead.
    if (watched == txtDoctorCode && event->type() == QEvent::FocusOut && !checkingDoctor_ &&
        validation::IsLeavingWithinWindow(this, event) && QApplication::focusWidget() != cmdClose &&
        !text::Trim(txtDoctorCode->text()).isEmpty() && !CheckDoctor())
        txtDoctorCode->setFocus();
    return QDialog::eventFilter(watched, event);
}

// Looks the code up and fills the name box, or clears the name and tells the nurse. The guard is
// needed because the message box takes focus, and the resulting focus-out event could otherwise
// start a second check from eventFilter. It is restored on both return paths.
bool frmHistopathRequest::CheckDoctor() {
    const QScopedValueRollback guard(checkingDoctor_, true);
    if (validation::FillDoctorFromFile(text::Trim(txtDoctorCode->text()), txtDoctorCode, txtDoctorName)) return true;
    txtDoctorName->clear();
    NotifyHistopath(QStringLiteral("Doctor code does not exist."));
    return false;
}

// Tests the fields from top to bottom and stops at the first that fails, putting focus there, so
// nothing is written until all of them pass.
void frmHistopathRequest::Save() {
    // The index picks the stored letter from kExamCodes: 0 files "C", 1 files "S", and -1 means
    // nothing is chosen and is refused before the array is read.
    const int exam = optExam[0]->isChecked() ? 0 : optExam[1]->isChecked() ? 1 : -1;
    const auto refuse = [](const QString& text, QWidget* where) {
        NotifyHistopath(text, ui::Icon::Exclamation);
        where->setFocus();
    };
    if (exam < 0) return refuse(QStringLiteral("Please choose the examination: Cytology or Surgical Pathology."),
                                optExam[0]);
    if (text::Trim(txtSpecimen->text()).isEmpty()) return refuse(QStringLiteral("Please enter the specimen."),
                                                                 txtSpecimen);
    if (text::Trim(txtDoctorCode->text()).isEmpty())
        return refuse(QStringLiteral("Please provide requesting doctor."), txtDoctorCode);
    // CheckDoctor has already shown its message, so just the focus is set. The check is repeated
    // here so that the save does not depend on the focus-out check having run.
    if (!CheckDoctor()) return txtDoctorCode->setFocus();
    if (text::Trim(ui::TextOf(txtClinicalData)).isEmpty())
        return refuse(QStringLiteral("Please enter the clinical data."), txtClinicalData);
    try {
        const db::SaveNotice notice(QStringLiteral("The histopathology request was not saved."));
        db::Transaction work(Db());
        // The request date comes from the database server's clock, and status 'P' is what
        // LoadRequests shows as PENDING. Without a current user the nurse code is stored empty.
        // Clinical data is tested trimmed but stored as typed.
        Db().Execute(QStringLiteral("INSERT INTO STATION..tbNurseHistopathRequest (IDNum, ExamType, Specimen, "
                                    "ClinicalData, RequestDocID, RequestedBy, NurseID, StationID, RequestDate, Status) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, GETDATE(), 'P')"),
                     {txtId->text(), QString::fromLatin1(kExamCodes[exam]), text::Trim(txtSpecimen->text()),
                      ui::TextOf(txtClinicalData), text::Trim(txtDoctorCode->text()), requestedBy_,
                      CurrentUser ? CurrentUser->EmployeeCode : QString(), StationCode});
        work.Commit();
    } catch (const std::exception& e) {
        // Returning here skips the clearing below, so the nurse's entries stay in the window and
        // can be saved again.
        ShowErrorMessage(e);
        return;
    }
    ui::EntriesSaved();
    NotifyHistopath(QStringLiteral("Histopathology request successfully saved."));
    // The next request starts with no examination chosen.
    exams_->setExclusive(false);
    // An exclusive group does not let its checked button be unchecked, so both buttons can be
    // cleared only while exclusivity is off.
    for (QRadioButton* o : optExam) o->setChecked(false);
    exams_->setExclusive(true);
    txtSpecimen->clear();
    txtDoctorCode->clear();
    // Cleared separately because the connection that empties the name reacts to typing, not to the
    // code being cleared by the program.
    txtDoctorName->clear();
    txtClinicalData->clear();
    // The admission number is left in place, so the list reloads for the same patient with the new
    // request in it.
    LoadRequests();
    optExam[0]->setFocus();
}

namespace requests {

void RegisterHistopathRequest() {
    // Each opening gets a fresh window on the stack that lives until the modal call returns.
    // "Flag" becomes viewOnly; an absent input arrives as an empty string or false. The empty map
    // means the caller gets no result.
    ui::RegisterWindow(QStringLiteral("HistopathRequest"), [](const QVariantMap& inputs) {
        frmHistopathRequest window;
        window.showform(inputs.value(QStringLiteral("IdNum")).toString(), inputs.value(QStringLiteral("Flag")).toBool(),
                        inputs.value(QStringLiteral("EmployeeName")).toString());
        ui::ShowModal(window);
        return QVariantMap();
    });
}

} // namespace requests
