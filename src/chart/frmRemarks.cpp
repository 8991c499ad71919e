/*
 * Runs the modal dialog that collects the remarks, reason, stat choice, specimen and optional
 * schedule for one requested exam. Ask() stores the department and exam codes, has Form_Load() put
 * the reused fields back to their starting state, shows the dialog, and returns what
 * Command1_Click() stored in result_, or nothing when the user backs out. An accepted entry leaves
 * by two routes that must agree: the returned RemarksResult and the modGlobals variables, which
 * other code can read. Command1_Click() therefore validates first, saves the patient status next,
 * and publishes both copies last.
 */
#include "chart/frmRemarks.h"
#include "platform/ui/StoredText.h"

#include "chart/frmFinal.h"
#include "core/ExamChecks.h"
#include "core/HospitalSettings.h"
#include "core/PatientInfo.h"
#include "core/clsParameters.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"
#include "platform/ui/ChangedElsewhere.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Forms.h"
#include "platform/ui/KeyAdapter.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/Units.h"
#include "platform/ui/TypedDateTime.h"
#include "platform/text/ZoneFree.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace modGlobals {
// Apart from RemarksCancelled, these mirror fields of RemarksResult and get their final values in
// Command1_Click(). RequestScheduleDateTime is also an input: Form_Load() reads it back to preset
// the date and time boxes.
bool RemarksCancelled = false;
QString RequestStatFlag;
QString RequestRemarks;
QString RequestReason;
bool UsePortableMachine = false;
bool AMPickUpRequested = false;
bool ToIncludePreviousSample = false;
QString RequestScheduleDateTime;

namespace {
// Must cover every variable declared above; one that is left out would carry its old value past a
// shared reset.
void ResetRemarksResults() {
    RemarksCancelled = false;
    RequestStatFlag.clear();
    RequestRemarks.clear();
    RequestReason.clear();
    UsePortableMachine = false;
    AMPickUpRequested = false;
    ToIncludePreviousSample = false;
    RequestScheduleDateTime.clear();
}
// The constant exists so that the call runs during static initialisation, which registers the
// reset without any start-up code having to name this dialog.
const bool joinedRemarksReset = JoinSharedStateReset(&ResetRemarksResults);
} // namespace
} // namespace modGlobals

using namespace modGlobals;

namespace {
const QString kRemarksTitle = QStringLiteral("Notification");
// Decides which departments can be made to give a reason before Enter is accepted. The match is
// exact and case-sensitive: "CT" gives true, "LB" and "ct" give false.
bool IsRadiology(const QString& dept) {
    static const QStringList kReasoned = {QStringLiteral("MR"), QStringLiteral("MI"), QStringLiteral("CT"),
                                          QStringLiteral("US"), QStringLiteral("XR")};
    return kReasoned.contains(dept);
}
} // namespace

frmRemarks::frmRemarks(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmRemarks"));
    setWindowTitle(QStringLiteral("Remarks Entry"));
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Examination Type"), this), 0, 0);
    Option1[0] = new QRadioButton(QStringLiteral("Routine"), this);
    Option1[1] = new QRadioButton(QStringLiteral("Stat"), this);
    Option1[2] = new QRadioButton(QStringLiteral("Schedule"), this);
    // This third button is never shown, placed in the layout or connected, but the slot must hold
    // a real button: the loop below names all three, and the whole array is passed to
    // SetStatOptionForLabExam().
    Option1[2]->hide();
    for (int i = 0; i < 3; ++i) Option1[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
    layout->addWidget(Option1[0], 0, 1);
    layout->addWidget(Option1[1], 0, 2);
    chkAMPickUp = new QCheckBox(QStringLiteral("In AM Pick UP"), this);
    chkAMPickUp->setObjectName(QStringLiteral("chkAMPickUp"));
    layout->addWidget(chkAMPickUp, 1, 0, 1, 3);
    lblSpecimen[0] = new QLabel(QStringLiteral("Specimen"), this);
    lblSpecimen[1] = new QLabel(this);
    lblSpecimen[1]->setObjectName(QStringLiteral("lblSpecimen_1"));
    lblSpecimen[1]->setStyleSheet(QStringLiteral("background: white"));
    cmdSpecimen = new QPushButton(QStringLiteral("..."), this);
    cmdSpecimen->setObjectName(QStringLiteral("cmdSpecimen"));
    layout->addWidget(lblSpecimen[0], 2, 0);
    layout->addWidget(lblSpecimen[1], 2, 1);
    layout->addWidget(cmdSpecimen, 2, 2);
    chkPortable = new QCheckBox(QStringLiteral("Use Portable Machine"), this);
    chkPortable->setObjectName(QStringLiteral("chkPortable"));
    layout->addWidget(chkPortable, 3, 0, 1, 3);
    txtRemarks = new QPlainTextEdit(this);
    txtRemarks->setObjectName(QStringLiteral("txtRemarks"));
    txtReason = new QPlainTextEdit(this);
    txtReason->setObjectName(QStringLiteral("txtReason"));
    layout->addWidget(new QLabel(QStringLiteral("Remarks"), this), 4, 0, 1, 3);
    layout->addWidget(txtRemarks, 5, 0, 1, 3);
    layout->addWidget(new QLabel(QStringLiteral("Reason of Procedure ( Excluding Additional Requests )"), this), 6, 0,
                      1, 3);
    layout->addWidget(txtReason, 7, 0, 1, 3);
    fraSchedule = new QWidget(this);
    fraSchedule->setObjectName(QStringLiteral("fraSchedule"));
    auto* schedule = new QHBoxLayout(fraSchedule);
    schedule->addWidget(new QLabel(QStringLiteral("Date and Time to be Tested"), fraSchedule));
    dtpDateSched = ui::NewTypedBox<QDateEdit>(fraSchedule);
    dtpDateSched->setObjectName(QStringLiteral("dtpDateSched"));
    dtpDateSched->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    dtpTimeSched = ui::NewTypedBox<QTimeEdit>(fraSchedule);
    dtpTimeSched->setObjectName(QStringLiteral("dtpTimeSched"));
    dtpTimeSched->setDisplayFormat(QStringLiteral("hh:mm:ss AP"));
    schedule->addWidget(dtpDateSched);
    schedule->addWidget(dtpTimeSched);
    layout->addWidget(fraSchedule, 8, 0, 1, 3);
    chkToInclude = new QCheckBox(QStringLiteral("To Include (Previous Sample)"), this);
    chkToInclude->setObjectName(QStringLiteral("chkToInclude"));
    chkToInclude->setStyleSheet(QStringLiteral("color: blue"));
    Command1 = new QPushButton(QStringLiteral("Enter"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    layout->addWidget(chkToInclude, 9, 0, 1, 2);
    layout->addWidget(Command1, 9, 2);
    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    auto* pop = new QVBoxLayout(Picture1);
    pop->addWidget(new QLabel(QStringLiteral("Click on the list to select specimen"), Picture1));
    mshflexSpecimen = new ui::FlexGrid(Picture1);
    mshflexSpecimen->setObjectName(QStringLiteral("mshflexSpecimen"));
    pop->addWidget(mshflexSpecimen);
    layout->addWidget(Picture1, 10, 0, 1, 3);
    Picture1->hide();

    for (QWidget* box : {static_cast<QWidget*>(txtRemarks), static_cast<QWidget*>(txtReason)})
        ui::KeyAdapter::Of(box).UpperCase().DropApostrophe();
    // The clicked signal fires for user clicks only, not for setChecked(). Form_Load() and the
    // handlers can therefore set buttons freely, but must fill in the matching remarks text
    // themselves.
    connect(Option1[0], &QRadioButton::clicked, this, [this] { Option1_Click(0); });
    connect(Option1[1], &QRadioButton::clicked, this, [this] { Option1_Click(1); });
    connect(chkAMPickUp, &QCheckBox::clicked, this, [this] { chkAMPickUp_Click(); });
    connect(chkToInclude, &QCheckBox::clicked, this, [this] { chkToInclude_Click(); });
    connect(cmdSpecimen, &QPushButton::clicked, this, [this] { cmdSpecimen_Click(); });
    connect(mshflexSpecimen, &QTableWidget::cellClicked, this, [this] { mshflexSpecimen_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
}

// Form_Load() is called here and not from the constructor because Load may hand back a dialog that
// was used before. The two codes must be set first, since Form_Load() chooses the visible fields
// and loads the specimens from them.
std::optional<RemarksResult> frmRemarks::Ask(const QString& DeptID, const QString& ExamID) {
    frmRemarks* dialog = ui::Forms::Load<frmRemarks>();
    dialog->DeptID = DeptID;
    dialog->ExamID = ExamID;
    dialog->Form_Load();
    ui::ShowModal(*dialog);
    // Form_Escape() raises the flag, so it is lowered again here once the dialog has closed. An
    // empty result is the only sign of cancelling that the caller gets, and closing the window
    // gives the same one, because Form_Load() emptied result_.
    if (!dialog->result_) RemarksCancelled = false; // the caller drops the exam
    return dialog->result_;
}

void frmRemarks::Form_Load() {
    const auto& p = clsParameters::Shared();
    result_.reset();
    // Remembers the status as it stood on opening. Command1_Click() hands this to
    // SaveRequestOtherInfo() as the baseline for noticing a change made elsewhere in the meantime.
    shownStatus_ = {TransplantCode, DialysisCode};
    lblSpecimen[1]->setEnabled(true);
    cmdSpecimen->setEnabled(true);
    RequestRemarks.clear();
    // "0" is the code for an exam without a specimen; the laboratory branch below replaces it.
    SelectedSpecimenCode = QStringLiteral("0");
    RemarksCancelled = false;
    AMPickUpRequested = false;
    ToIncludePreviousSample = false;
    UsePortableMachine = false;
    txtRemarks->clear();
    txtReason->clear();
    chkAMPickUp->setChecked(false);
    chkToInclude->setChecked(false);
    chkPortable->setChecked(false);
    lblSpecimen[1]->clear();
    Picture1->hide();
    const bool lab = DeptID == QStringLiteral("LB");
    if (lab) {
        QString code;
        lblSpecimen[1]->setText(LoadLabExamSpecimens(text::Trim(ExamID), code));
        SelectedSpecimenCode = code;
        FillSpecimens();
    } else {
        // Specimens belong to laboratory exams only.
        lblSpecimen[1]->setEnabled(false);
        cmdSpecimen->setEnabled(false);
    }
    chkToInclude->setVisible(lab && p.LabToInclude);
    chkPortable->setVisible(DeptID == QStringLiteral("US") || DeptID == QStringLiteral("XR"));
    chkAMPickUp->setVisible(lab || p.EnableAMPickUPNonLB);
    // When this is set, Stat is preselected and both choices are locked. It is kept in a member
    // because chkAMPickUp_Click() needs it later to decide whether Stat may be enabled again.
    statOnly_ = ICUClinicalDFStat;
    Option1[1]->setChecked(statOnly_);
    // The radio buttons share a parent and so exclude one another. Qt ignores unchecking the
    // currently checked one, so it is checking Routine here that really clears a Stat left from an
    // earlier opening.
    Option1[0]->setChecked(!statOnly_);
    Option1[0]->setEnabled(!statOnly_);
    Option1[1]->setEnabled(!statOnly_);
    if (statOnly_) ui::ShowText(txtRemarks, ICUAutoRemarks);
    fraSchedule->setVisible(p.ShowSchedExamReq);
    if (p.ShowSchedExamReq) {
        // A schedule accepted for an earlier exam is offered again, so several exams can share one
        // time. Without a readable one, the boxes start at ServerNow.
        const auto preset = text::ParseDateTime(RequestScheduleDateTime);
        const QDateTime at = preset ? *preset : ServerNow;
        dtpDateSched->setDate(at.date());
        dtpTimeSched->setTime(at.time());
    }
}

// Every opening starts in the first box, the remarks, wherever the last one was left (on Enter, pressed by its key):
// a space typed at once goes into the remarks, it does not press Enter. Set once the dialog shows, since a box of a
// hidden dialog does not keep the keyboard for it.
void frmRemarks::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example on restoring a minimised
    // window; skipping them leaves the focus where the user had it.
    if (!event->spontaneous()) txtRemarks->setFocus(Qt::OtherFocusReason);
}

// Either choice replaces whatever was typed in the remarks. This also happens when the button
// clicked is already the checked one, since clicked still fires.
void frmRemarks::Option1_Click(int Index) {
    if (Index == 0) txtRemarks->clear();
    else ui::ShowText(txtRemarks, ICUAutoRemarks);
}

// AM pick-up excludes both Stat and the previous-sample box: ticking it forces Routine and hides
// chkToInclude. Unticking wipes the remarks, and for laboratory exams works out the stat choice
// afresh instead of restoring the earlier one.
void frmRemarks::chkAMPickUp_Click() {
    if (chkAMPickUp->isChecked()) {
        Option1[1]->setEnabled(false);
        Option1[0]->setChecked(true);
        ui::ShowText(txtRemarks, QStringLiteral("In AM PICK UP"));
        AMPickUpRequested = true;
        chkToInclude->hide();
        return;
    }
    txtRemarks->clear();
    Option1[1]->setEnabled(!statOnly_);
    AMPickUpRequested = false;
    if (DeptID == QStringLiteral("LB")) {
        SetStatOptionForLabExam(text::Trim(ExamID), Option1);
        if (Option1[1]->isChecked()) ui::ShowText(txtRemarks, ICUAutoRemarks);
        chkToInclude->setVisible(clsParameters::Shared().LabToInclude);
    }
}

// The other half of that exclusion. Showing the box again needs no parameter check, because
// chkToInclude appears only for "LB", where Form_Load() always shows the AM pick-up box.
void frmRemarks::chkToInclude_Click() { chkAMPickUp->setVisible(!chkToInclude->isChecked()); }

void frmRemarks::cmdSpecimen_Click() { FillSpecimens(); }

// Builds the pick list, and shows it only when the exam has several specimens and the query
// returns rows. Columns 0 and 1 have zero width: column 1 carries the code that
// mshflexSpecimen_Click() reads, while the user sees just the description in column 2.
void frmRemarks::FillSpecimens() {
    mshflexSpecimen->clear();
    mshflexSpecimen->SetRows(2);
    mshflexSpecimen->SetCols(3);
    mshflexSpecimen->SetColWidth(0, 0);
    mshflexSpecimen->SetColWidth(1, 0);
    mshflexSpecimen->SetColWidth(2, 3000);
    mshflexSpecimen->SetTextMatrix(0, 2, QStringLiteral("List of Specimens"));
    if (!HasMultipleSpecimens) {
        Picture1->hide();
        return;
    }
    const db::Recordset rs =
        Db().Open(QStringLiteral("STATION..sp_Nurse_GetLabExam_Specimen ?"), {text::Trim(ExamID)});
    if (rs.Eof()) return;
    // The loop walks a copy because rs is const and MoveNext() changes the recordset's position.
    for (db::Recordset r = rs; !r.Eof(); r.MoveNext())
        mshflexSpecimen->AddDataRow({QString(), r.Fields(QStringLiteral("Code")).Text(),
                                     r.Fields(QStringLiteral("Description")).Text()});
    Picture1->show();
}

void frmRemarks::mshflexSpecimen_Click() {
    const int row = mshflexSpecimen->Row();
    // Row 0 is the heading, so a click there selects nothing.
    if (row < 1) return;
    SelectedSpecimenCode = mshflexSpecimen->TextMatrix(row, 1);
    lblSpecimen[1]->setText(mshflexSpecimen->TextMatrix(row, 2));
    Picture1->hide();
}

// The icon number also controls the title: 1 gives a critical box and 2 an exclamation box, both
// titled "Notification", while -1 gives an exclamation box with no title passed. The result is
// always false.
bool frmRemarks::Refuse(const QString& text, int icon) {
    ui::MsgBox(text, ui::Buttons::OKOnly, icon < 0 ? QString() : kRemarksTitle,
               icon == 1 ? ui::Icon::Critical : ui::Icon::Exclamation);
    return false;
}

void frmRemarks::Command1_Click() {
    const auto& p = clsParameters::Shared();
    // Every field is checked before anything is kept, so a refusal never leaves half a result behind.
    if (p.LabToInclude && (ui::TextOf(txtRemarks).toUpper().contains(QStringLiteral("TO INCLUDE")) ||
                           ui::TextOf(txtReason).toUpper().contains(QStringLiteral("TO INCLUDE")))) {
        Refuse(QStringLiteral("Please use the checkbox below to tag exam as TO INCLUDE."), 1);
        return;
    }
    // Trimming makes a reason of blanks count as missing. The rule applies at site "WAZ"
    // regardless of RequireRadioReason, and elsewhere only when that setting is on.
    if ((SiteCode == QStringLiteral("WAZ") || RequireRadioReason) && IsRadiology(DeptID) &&
        text::Trim(ui::TextOf(txtReason)).isEmpty()) {
        Refuse(QStringLiteral("Please enter reason of procedure."), 1);
        txtReason->setFocus();
        return;
    }
    if (DeptID == QStringLiteral("LB") && (text::Trim(SelectedSpecimenCode).isEmpty() ||
                                          text::Trim(lblSpecimen[1]->text()).isEmpty())) {
        Refuse(QStringLiteral("Please select specimen."), 2);
        FillSpecimens();
        return;
    }
    QString schedule;
    if (p.ShowSchedExamReq) {
        const QDateTime at = text::ZoneFree(dtpDateSched->date(), dtpTimeSched->time());
        // A time equal to ServerNow passes; only an earlier one is refused.
        if (at < ServerNow) {
            Refuse(QStringLiteral("Invalid date or time. Must not be earlier than the current date or time."), -1);
            return;
        }
        schedule = text::FormatDateTime(at);
    }

    RemarksResult r;
    // Visibility has to be read before accept(), because Qt reports every child of a hidden dialog
    // as not visible.
    r.portable = chkPortable->isVisible() && chkPortable->isChecked();
    r.statFlag = Option1[1]->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
    r.remarks = ui::TextOf(txtRemarks);
    r.reason = ui::TextOf(txtReason);
    r.specimenCode = DeptID == QStringLiteral("LB") ? SelectedSpecimenCode : QStringLiteral("0");
    r.amPickUp = chkAMPickUp->isChecked();
    r.toInclude = chkToInclude->isChecked();
    r.schedule = schedule;
    // The patient's transplant and dialysis status travels with the order and is written back once.
    frmFinal* chart = ui::Forms::Find<frmFinal>();
    const QString IdNum = chart ? chart->txtId->text() : CurrentIdNum;
    const std::optional<OtherInfo> elsewhere = SaveRequestOtherInfo(IdNum, shownStatus_);
    // The title is rebuilt from BaseCaption(), not from the title on display, and this happens
    // before the early return below so that the chart also shows a status recorded elsewhere.
    QString caption = chart ? chart->BaseCaption() : QString();
    GetPatientTagText(caption, IdNum, true);
    if (chart) chart->setWindowTitle(caption);
    if (elsewhere) {
        // The chart now holds the status recorded elsewhere; the next Enter goes on with it.
        shownStatus_ = {TransplantCode, DialysisCode};
        ui::TellChangedAtAnotherStation(QStringLiteral("this patient's transplant and dialysis status (now ") +
                                        OtherInfoText(*elsewhere) + u')');
        return;
    }
    // Copied only after the save, so the result carries the status as it stands once the save has
    // gone through.
    r.transplantCode = TransplantCode;
    r.dialysisCode = DialysisCode;

    UsePortableMachine = r.portable;
    RequestStatFlag = r.statFlag;
    RequestRemarks = r.remarks;
    RequestReason = r.reason;
    SelectedSpecimenCode = r.specimenCode;
    AMPickUpRequested = r.amPickUp;
    ToIncludePreviousSample = r.toInclude;
    if (p.ShowSchedExamReq) RequestScheduleDateTime = schedule;
    // Cleared last, since the department code is still needed above for the specimen code. Ask()
    // sets both again for the next exam.
    ExamID.clear();
    DeptID.clear();
    // Must be set before accept() ends the modal loop, because Ask() reads it as soon as
    // ShowModal() returns.
    result_ = r;
    accept();
}

void frmRemarks::Form_Escape() {
    RemarksCancelled = true;
    result_.reset();
    reject();
}

// QDialog would reject on Escape by itself; catching the key first makes sure RemarksCancelled is
// raised and result_ emptied.
void frmRemarks::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        Form_Escape();
        return;
    }
    QDialog::keyPressEvent(event);
}
