/*
 * Lets a nurse pick a patient from the station's list, enter final diagnosis, result, disposition
 * and reason, and then discharge the admission or, under NurseResultDispositionOnly, save those
 * details alone. Form_Load resets the window and reads the list; a double click copies a row into
 * the selected fields, takes a snapshot of the stored outcome and fills the second tab. Save then
 * checks the entries, compares the snapshot with the tables inside a transaction, and writes.
 * Result and disposition come from option buttons or, by a station setting, from two combo boxes;
 * either way they end as the code strings selectedResultID_ and selectedDispositionID_. Without a
 * pick selectedIdNum_ is empty and the save ends at once.
 */
#include "discharge/frmDischargeComm.h"
#include "platform/ui/StoredText.h"
#include "components/clsPatientSearch.h"
#include "core/Guards.h"
#include "core/HospitalSettings.h"
#include "core/Validation.h"
#include "core/clsParameters.h"
#include "core/modGlobals.h"
#include "discharge/RoomFile.h"
#include "discharge/clsSearcher.h"
#include "platform/db/Connection.h"
#include "platform/db/SeenRows.h"
#include "platform/text/Text.h"
#include "platform/ui/ChangedElsewhere.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyAdapter.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/Units.h"
#include "platform/ui/TypedDateTime.h"
#include "platform/ui/UnsavedEntries.h"
#include "platform/text/ZoneFree.h"

#include <QKeyEvent>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace discharge {

using namespace modGlobals;

namespace {

// The position is the stored code less one: "Died" stands at 3 and is saved as "4". Reordering
// these captions would change the meaning of codes already on file.
const char* const kResults[] = {"Recovered", "Improved", "Unimproved", "Died", "Diagnosis Only"};
// Positions follow the same rule as the results: "Transferred" at 1 is code 2 and "DAMA/HAMA" at 4
// is code 5. Those are the two codes the reason handling compares with.
const char* const kDispositions[] = {"Discharged", "Transferred", "Absconded", "Autopsied", "DAMA/HAMA", "HPR"};
const QString kInvalidDischargeDate = QStringLiteral("Invalid discharge date.");
// These four are button positions, not stored codes. kDied and kAutopsied are both 3 but index
// different arrays, optResults and optDisposition.
constexpr int kDied = 3;
constexpr int kTransferred = 1;
constexpr int kAutopsied = 3;
constexpr int kHama = 4;

// The first field of the first row as text; empty when no row comes back.
QString FirstText(const QString& sql, const db::Params& params, const char* field) {
    // Inside the discharge's save the codes are read as the writer reads them.
    const db::Recordset rs = Db().OpenGuarding(sql, params);
    // A missing row and an empty field look the same to the callers, who take both as nothing
    // stored.
    if (rs.Eof()) return QString();
    return rs.Fields(QLatin1String(field)).Text();
}

// What the save writes of the picked patient, as stored: it is written only over what the nurse started from.
const QString kStoredOutcome = QStringLiteral(
    "SELECT h.FinalDiagnosis, h.HAMAReason, p.DispositionID, p.ResultID, p.ReasonReferredTo, p.ReferredTo, p.HospID "
    "FROM PATIENT_DATA..tbPatient p LEFT JOIN PATIENT_DATA..tbPatientHistory h ON h.IDNum = p.IDNum "
    "WHERE p.IDNum = ?");
const QString kThisOutcome = QStringLiteral("the discharge details of this patient");

void Notify(const QString& text, ui::Icon icon) { ui::MsgBox(text, ui::Buttons::OKOnly, QStringLiteral("Notification"), icon); }

QDateTime ToSecond(const QDateTime& t) {
    return text::ZoneFree(t.date(), QTime(t.time().hour(), t.time().minute(), t.time().second()));
}

} // namespace

// Builds the widgets and wires their signals, but loads no patients and applies no settings.
// Form_Load does both, so it has to run before the window is of use.
frmDischargeComm::frmDischargeComm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmDischargeComm"));
    setWindowTitle(QStringLiteral("Discharge Menu"));
    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    lblInfo = new QLabel(QStringLiteral("Discharge Menu"), this);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    QFont big = lblInfo->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    lblInfo->setFont(big);
    lblPatient = new QLabel(this);
    lblPatient->setObjectName(QStringLiteral("lblPatient"));
    lblPatient->setFont(big);
    imgLegend = new QPushButton(QStringLiteral("X"), this);
    imgLegend->setObjectName(QStringLiteral("imgLegend"));
    imgLegend->setToolTip(QStringLiteral("Exit"));
    imgLegend->setFixedWidth(28);
    top->addWidget(lblInfo);
    top->addSpacing(20);
    top->addWidget(lblPatient, 1);
    top->addWidget(imgLegend);
    root->addLayout(top);

    tabDcr = new QTabWidget(this);
    tabDcr->setObjectName(QStringLiteral("tabDcr"));
    root->addWidget(tabDcr);
    // Made without a parent, as is the second page below: addTab hands both to the tab widget,
    // which then owns and deletes them.
    mshFlexDcrList = new ui::FlexGrid;
    mshFlexDcrList->setObjectName(QStringLiteral("mshFlexDcrList"));
    tabDcr->addTab(mshFlexDcrList, QStringLiteral("List of Patients for Discharge"));

    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    Frame2 = new QGroupBox(QStringLiteral("Discharge Information"), page);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto* f2 = new QGridLayout(Frame2);
    txtADMDate = new QLineEdit(Frame2);
    txtADMDate->setObjectName(QStringLiteral("txtADMDate"));
    txtADMDate->setReadOnly(true);
    txtADMTime = new QLineEdit(Frame2);
    txtADMTime->setObjectName(QStringLiteral("txtADMTime"));
    txtADMTime->setReadOnly(true);
    dtpDCR = ui::NewTypedBox<QDateTimeEdit>(Frame2);
    dtpDCR->setObjectName(QStringLiteral("dtpDCR"));
    dtpDCR->setDisplayFormat(QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
    dtpDCR->setCalendarPopup(true);
    lblDcrDate = new QLabel(QStringLiteral("Discharge Date"), Frame2);
    lblDcrTime = new QLabel(QStringLiteral("Discharge Time"), Frame2);
    f2->addWidget(new QLabel(QStringLiteral("Admission Date"), Frame2), 0, 0);
    f2->addWidget(txtADMDate, 0, 1);
    f2->addWidget(new QLabel(QStringLiteral("Admission Time"), Frame2), 1, 0);
    f2->addWidget(txtADMTime, 1, 1);
    f2->addWidget(lblDcrDate, 2, 0);
    // One picker holds the discharge date and time: both labels stand beside it, the rows packed at the top.
    f2->addWidget(dtpDCR, 2, 1, 2, 1);
    f2->addWidget(lblDcrTime, 3, 0);
    f2->setRowStretch(4, 1);
    grid->addWidget(Frame2, 0, 0);

    auto* fraFinaldiagnosis = new QGroupBox(QStringLiteral("Final Diagnosis"), page);
    fraFinaldiagnosis->setObjectName(QStringLiteral("fraFinaldiagnosis"));
    auto* fd = new QVBoxLayout(fraFinaldiagnosis);
    txtFinalDiagnosis = new QTextEdit(fraFinaldiagnosis);
    txtFinalDiagnosis->setObjectName(QStringLiteral("txtFinalDiagnosis"));
    txtFinalDiagnosis->setAcceptRichText(false);
    fd->addWidget(txtFinalDiagnosis);
    grid->addWidget(fraFinaldiagnosis, 0, 1);

    const QString red = QStringLiteral("QGroupBox::title { color: red; }");
    Frame4 = new QGroupBox(QStringLiteral("Result"), page);
    Frame4->setObjectName(QStringLiteral("Frame4"));
    Frame4->setStyleSheet(red);
    auto* f4 = new QVBoxLayout(Frame4);
    for (int i = 0; i < 5; ++i) {
        optResults[i] = new QRadioButton(QString::fromLatin1(kResults[i]), Frame4);
        optResults[i]->setObjectName(QStringLiteral("optResults%1").arg(i));
        // With auto-exclusion on, Qt will not let the checked button of a group be unchecked, so
        // ClearChoices could not empty the frame for the next patient. The rule of one result at a
        // time is therefore kept by hand in optResults_Click.
        optResults[i]->setAutoExclusive(false);
        // The clicked signal comes from the user and not from setChecked, so ChooseResult can set
        // the button itself without being called again. It has to set it, because without
        // auto-exclusion a second click on a checked button unchecks it.
        connect(optResults[i], &QRadioButton::clicked, this, [this, i] { ChooseResult(i); });
        f4->addWidget(optResults[i]);
    }
    Frame5 = new QGroupBox(QStringLiteral("Disposition"), page);
    Frame5->setObjectName(QStringLiteral("Frame5"));
    Frame5->setStyleSheet(red);
    auto* f5 = new QGridLayout(Frame5);
    for (int i = 0; i < 6; ++i) {
        optDisposition[i] = new QRadioButton(QString::fromLatin1(kDispositions[i]), Frame5);
        optDisposition[i]->setObjectName(QStringLiteral("optDisposition%1").arg(i));
        // Off for the same reason as for the results; optDisposition_Click unchecks the other
        // five.
        optDisposition[i]->setAutoExclusive(false);
        connect(optDisposition[i], &QRadioButton::clicked, this, [this, i] { ChooseDisposition(i); });
        f5->addWidget(optDisposition[i], i, 0);
    }
    pctTransferred = new QPushButton(QStringLiteral("..."), Frame5);
    pctTransferred->setObjectName(QStringLiteral("pctTransferred"));
    pctTransferred->setToolTip(QStringLiteral("Reason for Transfer"));
    pctHama = new QPushButton(QStringLiteral("..."), Frame5);
    pctHama->setObjectName(QStringLiteral("pctHama"));
    pctHama->setToolTip(QStringLiteral("Reason for DAMA/HAMA"));
    // Each "..." button sits in the grid row of its own disposition, so the row numbers are the
    // button positions and must move with kDispositions.
    f5->addWidget(pctTransferred, kTransferred, 1);
    f5->addWidget(pctHama, kHama, 1);
    grid->addWidget(Frame4, 1, 0);
    grid->addWidget(Frame5, 1, 1);

    frmNewDisposition = new QGroupBox(page);
    frmNewDisposition->setObjectName(QStringLiteral("frmNewDisposition"));
    auto* nd = new QGridLayout(frmNewDisposition);
    cboDisposition = new QComboBox(frmNewDisposition);
    cboDisposition->setObjectName(QStringLiteral("cboDisposition"));
    // Being editable, the box can hold a text that is in no list. The save therefore looks the
    // text up in the table and refuses it when no row matches. It also lets setCurrentText show a
    // stored name that is not among the items.
    cboDisposition->setEditable(true);
    cboResult = new QComboBox(frmNewDisposition);
    cboResult->setObjectName(QStringLiteral("cboResult"));
    cboResult->setEditable(true);
    pctNewReason = new QPushButton(QStringLiteral("..."), frmNewDisposition);
    pctNewReason->setObjectName(QStringLiteral("pctNewReason"));
    auto* l1 = new QLabel(QStringLiteral("Disposition:"), frmNewDisposition);
    auto* l2 = new QLabel(QStringLiteral("Result:"), frmNewDisposition);
    l1->setStyleSheet(QStringLiteral("color: red;"));
    l2->setStyleSheet(QStringLiteral("color: red;"));
    nd->addWidget(l1, 0, 0);
    nd->addWidget(cboDisposition, 0, 1);
    nd->addWidget(pctNewReason, 0, 2);
    nd->addWidget(l2, 1, 0);
    nd->addWidget(cboResult, 1, 1);
    grid->addWidget(frmNewDisposition, 2, 0, 1, 2);
    frmNewDisposition->hide();

    frReason = new QGroupBox(QStringLiteral("Reason for"), page);
    frReason->setObjectName(QStringLiteral("frReason"));
    auto* fr = new QGridLayout(frReason);
    txtReason = new QTextEdit(frReason);
    txtReason->setObjectName(QStringLiteral("txtReason"));
    txtReason->setAcceptRichText(false);
    txtReason->setFixedHeight(ui::TwipsToPixels(825));
    lblTransferTo = new QLabel(QStringLiteral("Transferred to:"), frReason);
    lblTransferTo->setObjectName(QStringLiteral("lblTransferTo"));
    txtTransferTo = new QLineEdit(frReason);
    txtTransferTo->setObjectName(QStringLiteral("txtTransferTo"));
    cmdSearchHosp = new QPushButton(QStringLiteral("?"), frReason);
    cmdSearchHosp->setObjectName(QStringLiteral("cmdSearchHosp"));
    cmdSearchHosp->setToolTip(QStringLiteral("Search hospital"));
    cmdCloseHama = new QPushButton(QStringLiteral("OK"), frReason);
    cmdCloseHama->setObjectName(QStringLiteral("cmdCloseHama"));
    fr->addWidget(new QLabel(QStringLiteral("Descriptive reason:"), frReason), 0, 0, 1, 3);
    fr->addWidget(txtReason, 1, 0, 1, 3);
    fr->addWidget(lblTransferTo, 2, 0);
    fr->addWidget(txtTransferTo, 2, 1);
    fr->addWidget(cmdSearchHosp, 2, 2);
    fr->addWidget(cmdCloseHama, 3, 2);
    grid->addWidget(frReason, 3, 0, 1, 2);
    frReason->hide();
    pctTransferred->hide();
    pctHama->hide();
    pctNewReason->hide();

    auto* buttons = new QHBoxLayout;
    const char* captions[] = {"Close", "Discharge"};
    for (int i = 0; i < 2; ++i) {
        // Position 0 closes and position 1 saves, which is what lblExit_Click tests. The layout
        // below adds them in reverse, so Close stands last.
        lblExit[i] = new QPushButton(QString::fromLatin1(captions[i]), page);
        lblExit[i]->setObjectName(QStringLiteral("lblExit%1").arg(i));
        connect(lblExit[i], &QPushButton::clicked, this, [this, i] { lblExit_Click(i); });
    }
    buttons->addStretch();
    buttons->addWidget(lblExit[1]);
    buttons->addWidget(lblExit[0]);
    grid->addLayout(buttons, 4, 0, 1, 2);
    tabDcr->addTab(page, QStringLiteral("Discharge Patient"));

    connect(imgLegend, &QPushButton::clicked, this, [this] { lblExit_Click(0); });
    // tabBarClicked answers a click on the tab even when it is already current, and stays silent
    // when the code calls setCurrentIndex. With currentChanged, the switch to the list inside
    // Form_Load could start a second load. Clicking the list tab reads the list again and drops
    // the current pick with its unsaved entries.
    connect(tabDcr, &QTabWidget::tabBarClicked, this, [this](int index) {
        if (index == 0) tabDcr_Click();
    });
    connect(mshFlexDcrList, &QTableWidget::cellDoubleClicked, this, [this] { mshFlexDcrList_DblClick(); });
    // activated is sent for a choice made by the user, not for setCurrentText, so filling the box
    // during a pick does not run the handler and wipe the reason.
    connect(cboDisposition, &QComboBox::activated, this, [this] { cboDisposition_Click(); });
    connect(pctTransferred, &QPushButton::clicked, this, [this] { pctTransferred_Click(); });
    connect(pctHama, &QPushButton::clicked, this, [this] { pctHama_Click(); });
    connect(pctNewReason, &QPushButton::clicked, this, [this] { pctNewReason_Click(); });
    connect(cmdCloseHama, &QPushButton::clicked, this, [this] { cmdCloseHama_Click(); });
    connect(cmdSearchHosp, &QPushButton::clicked, this, [this] { cmdSearchHosp_Click(); });
    ui::KeyAdapter::Of(txtTransferTo).UpperCase().OnKeyDown([this](int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            key = 0;
            cmdSearchHosp_Click();
        }
    });
    ui::KeyPreview(this).DropApostrophe().OnKeyDown([this](int& key, Qt::KeyboardModifiers shift) {
        Form_KeyDown(key, shift);
    });
    // Enter never closes the window or discharges: in the one-line boxes, the picker, the lists and the choices it
    // moves on to the next box; the diagnosis and the reason take it as a new line; the hospital box looks up.
    KeepEnterFromButtons(this);
    QList<QWidget*> movesOn{txtADMDate, txtADMTime, dtpDCR, cboResult, cboDisposition};
    for (QRadioButton* o : optResults) movesOn << o;
    for (QRadioButton* o : optDisposition) movesOn << o;
    for (QWidget* box : movesOn) ui::KeyAdapter::Of(box).EnterAsTab();
    resize(900, 640);
}

// ---- the list --------------------------------------------------------------------------------------------------

void frmDischargeComm::Form_Load() {
    // The pick goes first: once selectedIdNum_ is empty, no save can reach the earlier patient
    // whatever happens in the rest of the load. This runs again on each return to the list, both
    // after a save and after a discharge that found the admission closed.
    selectedIdNum_.clear();
    selectedRoom_.clear();
    selectedDoctorCode_.clear();
    ClearPatientEntries();
    // The list is made current before the second tab is disabled. That tab is enabled again only
    // by a pick, and then only when AllowNurseToDischarge is set.
    tabDcr->setCurrentIndex(0);
    tabDcr->setTabEnabled(1, false);
    LoadDischargeList();

    // In this mode no discharge time is asked for, so the picker and its labels are hidden, and
    // SaveChecked skips the date and last-move checks to match.
    const bool saveOnly = NurseResultDispositionOnly;
    lblDcrDate->setVisible(!saveOnly);
    lblDcrTime->setVisible(!saveOnly);
    dtpDCR->setVisible(!saveOnly);
    lblExit[1]->setText(saveOnly ? QStringLiteral("Save") : QStringLiteral("Discharge"));
    tabDcr->setTabText(1, saveOnly ? QStringLiteral("Discharge Information") : QStringLiteral("Discharge Patient"));
    Frame2->setTitle(saveOnly ? QStringLiteral("Admission Information") : QStringLiteral("Discharge Information"));

    listLayout_ = GetShowNewResultSetting();
    if (listLayout_) {
        Frame4->hide();
        Frame5->hide();
        frmNewDisposition->show();
        // When the query gives no row the box is left as it was, old items included; otherwise it
        // is emptied and filled anew, so repeated loads do not pile up duplicates.
        auto fill = [](QComboBox* box, const QString& sql, const char* field) {
            db::Recordset rs = Db().Open(sql);
            if (rs.Eof()) return;
            box->clear();
            for (; !rs.Eof(); rs.MoveNext()) box->addItem(rs.Fields(QLatin1String(field)).Text());
            // Adding an item to an empty combo box makes it the current one. Without this reset
            // the first disposition would stand there as if the nurse had chosen it, and would
            // pass the check for an empty box in SaveChecked.
            box->setCurrentIndex(-1);
            box->setCurrentText(QString());
        };
        // Rows with Status = 1 are offered here, while GetDispositionName and GetResultName look a
        // code up without that filter. A patient stored with a disposition since withdrawn from
        // the list thus still shows its name.
        fill(cboDisposition,
             QStringLiteral("SELECT Disposition FROM PATIENT_DATA..tbAdmDisposition WHERE Status = 1"), "Disposition");
        fill(cboResult, QStringLiteral("SELECT Result FROM PATIENT_DATA..tbAdmResult WHERE Status = 1"), "result");
    }
}

// Empties what belongs to one patient, so nothing typed for the last one is carried to the next.
// It leaves the selected fields and the picker alone: Form_Load clears the former, and a pick sets
// both anew.
void frmDischargeComm::ClearPatientEntries() {
    oneDayStayOverride_ = false;
    savedFinalDiagnosis_.clear();
    txtFinalDiagnosis->clear();
    txtADMDate->clear();
    txtADMTime->clear();
    lblPatient->clear();
    lblPatient->hide();
    ClearChoices();
    for (QComboBox* box : {cboDisposition, cboResult}) {
        box->setCurrentIndex(-1);
        box->setCurrentText(QString());
    }
    txtReason->clear();
    txtTransferTo->clear();
    frReason->hide();
    pctNewReason->hide();
    pctTransferred->hide();
    pctHama->hide();
}

void frmDischargeComm::ClearChoices() {
    for (QRadioButton* o : optDisposition) o->setChecked(false);
    for (QRadioButton* o : optResults) o->setChecked(false);
}

// Puts the first nine fields of the procedure into columns 1 to 9, column 0 being the blank fixed
// one. The pick reads by position: 1 is the admission's IDNum, 3 the name shown, 6 the admission
// time, 7 the room and 8 the doctor's code. A change in the procedure's field order therefore
// changes what is picked.
void frmDischargeComm::LoadDischargeList() {
    ui::FlexGrid& g = *mshFlexDcrList;
    g.setUpdatesEnabled(false);
    g.clear();
    g.SetCols(10);
    g.SetRows(2);
    g.SetFixedRows(1);
    g.SetFixedCols(1);
    g.SetEditable(false);
    // Columns 1, 6, 7 and 8 have width 0 but are not spare: mshFlexDcrList_DblClick takes the
    // patient's data from them.
    const int widths[] = {0, 0, 0, 2800, 2000, 2000, 0, 0, 0, 2000};
    for (int c = 0; c < 10; ++c) g.SetColWidth(c, widths[c]);
    db::Recordset rs = Db().Open(QStringLiteral("STATION..sp_Nurse_Get_Patient_ForDischarge ?"), {StationCode.trimmed()});
    const QStringList names = rs.FieldNames();
    for (int c = 0; c < names.size() && c < 9; ++c) g.SetTextMatrix(0, c + 1, names.at(c));
    g.ClearData();
    for (; !rs.Eof(); rs.MoveNext()) {
        // The leading blank cell fills fixed column 0, so that field c lands under its heading in
        // column c + 1.
        QStringList cells{QString()};
        for (int c = 0; c < names.size() && c < 9; ++c) {
            // Columns 4, 5, 6 and 9 are dates; field 5, for example, goes to column 6. That column
            // is parsed back by ParseDateTime at the pick, so its format must stay one that can be
            // read back. A null date becomes an empty cell.
            const bool isDate = c + 1 == 4 || c + 1 == 5 || c + 1 == 6 || c + 1 == 9;
            const db::Field f = rs.Fields(names.at(c));
            cells << (isDate ? (f.IsNull() ? QString() : text::FormatDateTime(f.DateTime())) : f.Text());
        }
        g.AddDataRow(cells);
    }
    g.setEnabled(g.DataRowCount() > 0);
    g.setUpdatesEnabled(true);
}

// Makes one row the current pick. The order matters: old entries out, picker range set, snapshot
// taken, and only then the stored values read and shown. The heading row and rows without an IDNum
// are ignored, and the previous pick then stays as it was.
void frmDischargeComm::mshFlexDcrList_DblClick() {
    ui::FlexGrid& g = *mshFlexDcrList;
    const int row = g.Row();
    if (row < 1 || g.TextMatrix(row, 1).trimmed().isEmpty()) return;
    RefreshServerDate();
    ClearPatientEntries();
    // While this is set, optDisposition_Click keeps the reason texts and does not open the reason
    // frame. It has to be set before ChooseDisposition is called below, and that call also resets
    // it.
    isLoadingPatient_ = true;
    // A cell that cannot be parsed gives an invalid time: both admission boxes stay empty and the
    // picker gets no lower limit from it. The save does not rely on this text, since
    // IsValidDischargeDate takes the admission date from the patient record.
    const QDateTime admitted = text::ParseDateTime(g.TextMatrix(row, 6)).value_or(QDateTime());
    txtADMDate->setText(admitted.isValid() ? text::FormatDate(admitted) : QString());
    txtADMTime->setText(admitted.isValid() ? text::FormatTime(admitted) : QString());
    // The range is set wide first, so a later server time of this pick never clashes with the previous pick's range.
    const QDateTime now = ToSecond(ServerNow);
    dtpDCR->setDateTimeRange(text::ZoneFree(QDate(1900, 1, 1), QTime(0, 0)), text::ZoneFree(QDate(9999, 12, 31), QTime(23, 59)));
    dtpDCR->setDateTime(now);
    // For an admission on 03/01 at 08:00 picked on 03/04 at 14:20:05, the picker runs from the
    // first time to the second and starts at the second. These limits only guide the entry;
    // SaveChecked judges the date again.
    if (admitted.isValid()) dtpDCR->setMinimumDateTime(ToSecond(admitted));
    dtpDCR->setMaximumDateTime(now);
    selectedIdNum_ = g.TextMatrix(row, 1).trimmed();
    // Taken before the entries are read: a change made in between is then refused, never written over.
    seenOutcome_ = db::SeenValues(Db().Open(kStoredOutcome, {selectedIdNum_}));
    selectedRoom_ = g.TextMatrix(row, 7).trimmed();
    selectedDoctorCode_ = g.TextMatrix(row, 8).trimmed();
    lblPatient->setText(g.TextMatrix(row, 3).trimmed());
    lblPatient->show();

    const QString result = GetSavedResultID(selectedIdNum_).trimmed();
    const QString disposition = GetSavedDispositionID(selectedIdNum_).trimmed();
    listLayout_ = GetShowNewResultSetting();
    if (listLayout_) {
        cboDisposition->setCurrentText(GetDispositionName(disposition));
        cboResult->setCurrentText(GetResultName(result));
    }
    ClearChoices();
    // toInt gives 0 for an empty or non-numeric code, so such a patient gets no button checked. A
    // stored "4" checks position 3, Died; a code above 5 is likewise left unchosen here.
    const int r = result.toInt();
    if (r >= 1 && r <= 5) ChooseResult(r - 1);
    const int d = disposition.toInt();
    // Here d is the stored code, so 2 is a transfer and 5 is DAMA/HAMA, one higher than
    // kTransferred and kHama.
    if (d == 2) {
        ShowStoredReason(GetReasonReferredTo(selectedIdNum_));
        txtTransferTo->setText(GetTransferredTo(selectedIdNum_));
    } else if (d == 5) {
        ShowStoredReason(GetHAMAReason(selectedIdNum_));
    }
    // Comes after the result, so the disposition's rules win. With a stored result of 4 and a
    // disposition of 2, Died is checked first and then unchecked by the transfer; in the button
    // layout the save will then ask for a result.
    if (d >= 1 && d <= 6) ChooseDisposition(d - 1);
    // Nothing stored: the nurse's first choice is hers, not part of the pick.
    isLoadingPatient_ = false;

    // The diagnosis is read after a refresh and also kept in savedFinalDiagnosis_, from which
    // SaveChecked can put it back if the nurse empties the box. When the admission is not
    // validated, box and copy stay empty from the clearing above.
    if (PatientRecord().ValidateAdmission(selectedIdNum_)) {
        PatientRecord().Admission().Refresh();
        savedFinalDiagnosis_ = PatientRecord().Admission().History.FinalDiagnosis;
        ui::ShowText(txtFinalDiagnosis, savedFinalDiagnosis_);
    }
    if (AllowNurseToDischarge) {
        tabDcr->setTabEnabled(1, true);
        tabDcr->setCurrentIndex(1);
    }
}

void frmDischargeComm::tabDcr_Click() { Form_Load(); }

void frmDischargeComm::lblExit_Click(int index) {
    if (index == 0) {
        reject();
        return;
    }
    Save();
}

// Every key that reaches this handler first withdraws the one-day-stay override, so a grant cannot
// linger while the nurse goes on typing. F2 asks for a new one, and only when PHICOneDay is set.
void frmDischargeComm::Form_KeyDown(int& keyCode, Qt::KeyboardModifiers) {
    oneDayStayOverride_ = false;
    if (keyCode != Qt::Key_F2 || !PHICOneDay) return;
    keyCode = 0;
    // The override is granted for the patient picked; before a pick there is nobody to grant it for.
    if (selectedIdNum_.isEmpty()) return;
    oneDayStayOverride_ = AskOneDayStayOverride(selectedIdNum_);
    keyCode = 0;
    if (!oneDayStayOverride_) return;
    // The save follows the grant at once, because the next key would take the override away again.
    Save();
}

// ---- result, disposition and reasons ---------------------------------------------------------------------------

void frmDischargeComm::ChooseResult(int index) {
    // Clicks and the loading of a stored code both pass through here, so the rules between result
    // and disposition are applied the same way in both cases.
    optResults[index]->setChecked(true);
    optResults_Click(index);
}

void frmDischargeComm::ChooseDisposition(int index) {
    optDisposition[index]->setChecked(true);
    optDisposition_Click(index);
}

void frmDischargeComm::optResults_Click(int index) {
    // One result at a time; Autopsied goes only with Died.
    for (int i = 0; i < 5; ++i)
        if (i != index) optResults[i]->setChecked(false);
    if (index != kDied) optDisposition[kAutopsied]->setChecked(false);
}

// Takes the stored code, 2 for a transfer and otherwise DAMA/HAMA, not a button position. Red
// means a reason is demanded, blue that it is optional. This is display only: SaveChecked reads
// the same two parameters itself.
void frmDischargeComm::MarkReason(int code) {
    const bool demanded = code == 2 ? clsParameters::Shared().AskForReasonTransfer : clsParameters::Shared().AskForHAMADetails;
    frReason->setStyleSheet(demanded ? QStringLiteral("QGroupBox::title { color: rgb(255,0,0); }")
                                     : QStringLiteral("QGroupBox::title { color: rgb(0,0,192); }"));
    frReason->setProperty("demanded", demanded);
}

// A DAMA/HAMA reason has no hospital, so its row is hidden and the reason box grows from 825 to
// 1485 twips to use the space.
void frmDischargeComm::ShowTransferRow(bool shown) {
    txtTransferTo->setVisible(shown);
    lblTransferTo->setVisible(shown);
    cmdSearchHosp->setVisible(shown);
    txtReason->setFixedHeight(ui::TwipsToPixels(shown ? 825 : 1485));
}

// Keeps one disposition checked, brings the result into line and shapes the reason frame. For a
// transfer or DAMA/HAMA the reason is read from the tables on every choice, so going to another
// disposition and back shows the stored reason again, not what was typed in between.
void frmDischargeComm::optDisposition_Click(int index) {
    for (int i = 0; i < 6; ++i)
        if (i != index) optDisposition[i]->setChecked(false);
    if (!isLoadingPatient_) {
        txtReason->clear();
        txtTransferTo->clear();
    }
    // Transferred, Absconded, DAMA/HAMA and HPR cannot stand beside Died. Discharged is not in the
    // test, so a death may be recorded with it.
    if (index == 1 || index == 2 || index == 4 || index == 5) optResults[kDied]->setChecked(false);
    // Autopsied brings Died with it. The call does not undo itself: optResults_Click unchecks
    // Autopsied for every result except Died.
    if (index == kAutopsied) ChooseResult(kDied);
    if (index == kHama) {
        MarkReason(5);
        ShowStoredReason(GetHAMAReason(selectedIdNum_));
        pctTransferred->hide();
        pctHama->show();
        frReason->setTitle(QStringLiteral("Reason for DAMA/HAMA"));
        ShowTransferRow(false);
    } else if (index == kTransferred) {
        MarkReason(2);
        ShowStoredReason(GetReasonReferredTo(selectedIdNum_));
        txtTransferTo->setText(GetTransferredTo(selectedIdNum_));
        pctHama->hide();
        pctTransferred->show();
        frReason->setTitle(QStringLiteral("Reason for Transfer"));
        ShowTransferRow(true);
    } else {
        pctHama->hide();
        pctTransferred->hide();
        frReason->hide();
        txtReason->clear();
        txtTransferTo->clear();
    }
    // After a pick the frame stays closed and the "..." button beside the disposition opens it; a
    // choice by the nurse opens it directly.
    if ((index == kTransferred || index == kHama) && !isLoadingPatient_) frReason->show();
    isLoadingPatient_ = false;
}

// The combo box counterpart of optDisposition_Click. It works from the code looked up for the
// text, and starts the reason and the hospital empty instead of reading the stored ones. An
// unknown text gives an empty code, which takes the branch that hides the frame.
void frmDischargeComm::cboDisposition_Click() {
    if (isLoadingPatient_) {
        isLoadingPatient_ = false;
    } else {
        txtReason->clear();
        txtTransferTo->clear();
    }
    const QString code = GetDispositionID(cboDisposition->currentText()).trimmed();
    if (code == QLatin1String("2") || code == QLatin1String("5")) {
        const bool transfer = code == QLatin1String("2");
        MarkReason(transfer ? 2 : 5);
        frReason->setTitle(transfer ? QStringLiteral("Reason for Transfer") : QStringLiteral("Reason for DAMA/HAMA"));
        // The frame takes the shape of the chosen reason, as the option buttons give it.
        ShowTransferRow(transfer);
        pctNewReason->show();
        frReason->show();
    } else {
        pctNewReason->hide();
        frReason->hide();
        txtReason->clear();
        txtTransferTo->clear();
    }
}

void frmDischargeComm::pctTransferred_Click() {
    MarkReason(2);
    frReason->show();
}

void frmDischargeComm::pctHama_Click() {
    MarkReason(5);
    frReason->show();
}

void frmDischargeComm::pctNewReason_Click() {
    const QString code = GetDispositionID(cboDisposition->currentText()).trimmed();
    if (code.isEmpty()) return; // told already: nothing to reopen for a text that is no disposition
    if (code.toInt() == 2) MarkReason(2);
    if (code.toInt() == 5) MarkReason(5);
    frReason->show();
}

// Closes the frame without judging or clearing anything. The text stays in the hidden boxes and is
// checked and written by the save.
void frmDischargeComm::cmdCloseHama_Click() { frReason->hide(); }

void frmDischargeComm::cmdSearchHosp_Click() {
    clsSearcher searcher;
    // A search that returns false leaves the typed text alone. Only the name is taken over; the
    // hospital's code is looked up from that name when the save writes it.
    if (searcher.SearchHospital(txtTransferTo->text())) txtTransferTo->setText(searcher.Description);
}

// The argument completes the message, as in "Please provide reason for transfer." The length is
// taken after trimming: 7 characters are refused and 8 pass. A refusal opens the frame, which may
// be hidden, so the nurse can see the box she must fill.
bool frmDischargeComm::CheckReasonLength(const QString& what) {
    const QString t = ui::TextOf(txtReason).trimmed();
    if (t.isEmpty()) {
        Notify(QStringLiteral("Please provide ") + what + QStringLiteral("."), ui::Icon::Information);
        frReason->show();
        return false;
    }
    if (t.size() < 8) {
        Notify(QStringLiteral("Length of ") + what + QStringLiteral(" too short."), ui::Icon::Information);
        frReason->show();
        return false;
    }
    return true;
}

// ---- stored values ---------------------------------------------------------------------------------------------

bool frmDischargeComm::GetShowNewResultSetting() {
    // Anything that goes wrong here, such as a missing settings row or a failed query, means the
    // option button layout. It is the one query in this window whose failure is not passed on, so
    // a pick or a save can continue without the setting.
    try {
        const db::Recordset rs = Db().Open(QStringLiteral("SELECT isnull(isAllowShowNewResult,0) as isAllowShowNewResult "
                                                          "FROM STATION..TBNURSING_SETTINGS"));
        return !rs.Eof() && rs.Fields(QStringLiteral("isAllowShowNewResult")).Value().toInt() != 0;
    } catch (const std::exception&) {
        return false;
    }
}

QString frmDischargeComm::GetSavedDispositionID(const QString& IdNum) {
    return FirstText(QStringLiteral("SELECT ISNULL(DispositionID,'') AS DispositionID FROM PATIENT_DATA..TBPATIENT "
                                    "WHERE IDNUM = ?"),
                     {IdNum.trimmed()}, "DispositionID");
}

QString frmDischargeComm::GetSavedResultID(const QString& IdNum) {
    return FirstText(QStringLiteral("SELECT ISNULL(ResultID,'') AS ResultID FROM PATIENT_DATA..TBPATIENT WHERE IDNUM = ?"),
                     {IdNum.trimmed()}, "ResultID");
}

QString frmDischargeComm::GetHAMAReason(const QString& IdNum) {
    return FirstText(QStringLiteral("SELECT ISNULL(HAMAReason,'') AS HAMAReason FROM PATIENT_DATA..tbPatientHistory "
                                    "WHERE IDNUM = ?"),
                     {IdNum.trimmed()}, "HAMAReason");
}

QString frmDischargeComm::GetReasonReferredTo(const QString& IdNum) {
    return FirstText(QStringLiteral("SELECT ISNULL(ReasonReferredTo,'') AS ReasonReferredTo FROM PATIENT_DATA..tbPatient "
                                    "WHERE IDNUM = ?"),
                     {IdNum.trimmed()}, "ReasonReferredTo");
}

QString frmDischargeComm::GetTransferredTo(const QString& IdNum) {
    // The hospital's name from the master file comes first, and the text stored with the patient
    // is used when HospID matches no hospital. The outer join keeps the patient's row in that
    // second case.
    return FirstText(QStringLiteral("SELECT ISNULL(H.HospitalName,P.ReferredTo) AS TransferredTo, P.HospID "
                                    "FROM PATIENT_DATA..tbPatient P "
                                    "LEFT OUTER JOIN Build_File..tbCoHospital H on H.HospitalID = P.HospID "
                                    "WHERE IDNUM = ?"),
                     {IdNum.trimmed()}, "TransferredTo");
}

QString frmDischargeComm::GetDispositionName(const QString& code) {
    return FirstText(QStringLiteral("SELECT ISNULL(Disposition,'') AS Disposition FROM PATIENT_DATA..tbadmdisposition "
                                    "WHERE dispositionid = ?"),
                     {code.trimmed()}, "Disposition");
}

QString frmDischargeComm::GetResultName(const QString& code) {
    return FirstText(QStringLiteral("SELECT ISNULL(Result,'') AS Result FROM PATIENT_DATA..tbadmresult WHERE resultid = ?"),
                     {code.trimmed()}, "Result");
}

// Tells the nurse itself when the text is no disposition, so callers just stop on an empty result
// and need no message of their own. GetResultID works the same way for results.
QString frmDischargeComm::GetDispositionID(const QString& text) {
    const db::Recordset rs = Db().Open(
        QStringLiteral("SELECT DispositionID FROM PATIENT_DATA..tbAdmDisposition WHERE Disposition = ?"), {text});
    if (rs.Eof()) {
        Notify(QStringLiteral("Invalid selection for DISPOSITION."), ui::Icon::Critical);
        return QString();
    }
    return rs.Fields(QStringLiteral("DispositionID")).Text();
}

QString frmDischargeComm::GetResultID(const QString& text) {
    const db::Recordset rs =
        Db().Open(QStringLiteral("SELECT ResultID FROM PATIENT_DATA..tbAdmResult WHERE Result = ?"), {text});
    if (rs.Eof()) {
        Notify(QStringLiteral("Invalid selection for RESULT."), ui::Icon::Critical);
        return QString();
    }
    return rs.Fields(QStringLiteral("ResultID")).Text();
}

QString frmDischargeComm::GetHospitalID(const QString& name) {
    return FirstText(QStringLiteral("SELECT HospitalID FROM BUILD_FILE..tbCoHospital WHERE HospitalName = ?"),
                     {name.trimmed()}, "HospitalID");
}

// Both ends count as valid, and the fractions are cut on both sides. An admission stored at
// 08:00:00.400 accepts a discharge given as 08:00:00, which would otherwise be refused as earlier
// than the admission.
bool frmDischargeComm::IsValidDischargeDate(const QDateTime& value) {
    const QDateTime admitted = ToSecond(PatientRecord().Admission().AdmissionDate);
    const QDateTime given = ToSecond(value);
    return admitted <= given && given <= ToSecond(ServerNow);
}

// ---- the save --------------------------------------------------------------------------------------------------

QString frmDischargeComm::ChosenResultCode() const {
    // Turns the position back into the stored code, so Died at 3 gives "4". Empty means no button
    // is checked, which SaveChecked reports to the nurse.
    for (int i = 0; i < 5; ++i)
        if (optResults[i]->isChecked()) return QString::number(i + 1);
    return QString();
}

QString frmDischargeComm::ChosenDispositionCode() const {
    for (int i = 0; i < 6; ++i)
        if (optDisposition[i]->isChecked()) return QString::number(i + 1);
    return QString();
}

void frmDischargeComm::Save() {
    // The one place where a failed query or write inside the save is caught; the functions below
    // let it pass so that the transaction is left uncommitted. The guard object has to live until
    // SaveChecked has returned.
    try {
        // Found kept after its answer was lost, the save goes back to the list as after a plain save.
        const ui::OwnSave own(this, [this] { Form_Load(); });
        SaveChecked();
    } catch (const std::exception& e) {
        // Nothing of the save stays: the transaction, if open, was rolled back on the way out.
        ShowErrorMessage(e);
    }
}

// Returns true only after a commit. The checks run before any transaction is open, so no lock is
// held while the nurse answers questions. A refused check keeps the pick and the window open for
// correction.
bool frmDischargeComm::SaveChecked() {
    if (selectedIdNum_.isEmpty()) return false;
    const bool saveOnly = NurseResultDispositionOnly;
    listLayout_ = GetShowNewResultSetting();
    // The codes first, from the lists or the buttons, so the insurer's rule judges what the nurse chose.
    if (listLayout_) {
        if (cboResult->currentText().trimmed().isEmpty() || cboDisposition->currentText().trimmed().isEmpty()) {
            Notify(QStringLiteral("Please provide RESULT and DISPOSITION."), ui::Icon::Critical);
            return false;
        }
    }
    // Copied and cleared before the checks that follow, so one grant serves one attempt. If the
    // date is then refused, the next try needs F2 again.
    const bool override = oneDayStayOverride_;
    oneDayStayOverride_ = false;
    if (!saveOnly && !IsValidDischargeDate(dtpDCR->dateTime())) {
        Notify(kInvalidDischargeDate, ui::Icon::Exclamation);
        return false;
    }
    // A discharge or a death dated at or before the last move would end his stay in that room before it began; her
    // time stays in the picker for her to correct.
    if (!saveOnly) {
        if (const auto last = LastMoveNotBefore(selectedIdNum_, dtpDCR->dateTime())) {
            Notify(DischargeBeforeLastMoveText(kInvalidDischargeDate, *last), ui::Icon::Exclamation);
            return false;
        }
    }
    QString diagnosis = ui::TextOf(txtFinalDiagnosis);
    // This copy serves only the test for an empty box. WriteEntries reads the box again, so line
    // breaks inside the diagnosis are kept in what is stored.
    diagnosis.remove(u'\n').remove(u'\r');
    if (diagnosis.trimmed().isEmpty()) {
        Notify(QStringLiteral("Please enter FINAL DIAGNOSIS."), ui::Icon::Critical);
        txtFinalDiagnosis->setFocus();
        // The stored diagnosis is put back for her to see, but the save still stops; it goes on
        // only when she starts it again.
        if (!savedFinalDiagnosis_.trimmed().isEmpty()) ui::ShowText(txtFinalDiagnosis, savedFinalDiagnosis_);
        return false;
    }
    if (listLayout_) {
        selectedResultID_ = GetResultID(cboResult->currentText());
        if (selectedResultID_.isEmpty()) return false;
        selectedDispositionID_ = GetDispositionID(cboDisposition->currentText());
        if (selectedDispositionID_.isEmpty()) return false;
    } else {
        selectedResultID_ = ChosenResultCode();
        if (selectedResultID_.isEmpty()) {
            Notify(QStringLiteral("Please choose discharge result for the patient."), ui::Icon::Information);
            return false;
        }
        selectedDispositionID_ = ChosenDispositionCode();
        if (selectedDispositionID_.trimmed().isEmpty()) {
            Notify(QStringLiteral("Please choose discharge disposition for the patient."), ui::Icon::Information);
            return false;
        }
    }
    // From here on these are stored codes, one higher than the button positions, whichever layout
    // they came from.
    const int result = selectedResultID_.trimmed().toInt();
    const int disposition = selectedDispositionID_.trimmed().toInt();
    // The one-day-stay rule is passed over for result 4 and dispositions 2, 3 and 5, in button
    // terms Died, Transferred, Absconded and DAMA/HAMA. Recovered with Discharged, 1 and 1, is
    // tested. The stay is checked only for a patient that IsValidPHICPatient accepts, and not when
    // the override was granted for this attempt.
    if (PHICOneDay && !override && result != 4 && disposition != 2 && disposition != 3 && disposition != 5) {
        if (IsValidPHICPatient(selectedIdNum_) && !CheckPHICOneDayStay(selectedIdNum_)) return false;
    }
    // Without the parameter a transfer may be saved with no reason and no hospital; with it both
    // are needed.
    if (disposition == 2 && clsParameters::Shared().AskForReasonTransfer) {
        if (!CheckReasonLength(QStringLiteral("reason for transfer"))) return false;
        if (txtTransferTo->text().trimmed().isEmpty()) {
            Notify(QStringLiteral("Please provide where patient was transferred to."), ui::Icon::Critical);
            frReason->show();
            return false;
        }
    }
    if (disposition == 5 && clsParameters::Shared().AskForHAMADetails) {
        if (!CheckReasonLength(QStringLiteral("reason for DAMA/HAMA"))) return false;
    }

    if (saveOnly) {
        if (!validation::AskUserUntilAccepted(QStringLiteral("Do you really want to save this information?")))
            return false;
        {
            db::Transaction tx(Db());
            // The details alone are saved only on an admission still open, never over a discharge recorded
            // meanwhile (which may have kept the result and disposition on file).
            if (!db::StillAsSeen(Db(), kStoredOutcome, {selectedIdNum_}, seenOutcome_) ||
                !components::clsPatientSearch::IsOpenLocked(Db(), selectedIdNum_)) {
                // Rolled back before the message is shown, so no lock is held at other stations
                // while the box waits for an answer. The discharge below keeps the same order.
                tx.Rollback();
                ui::TellChangedAtAnotherStation(kThisOutcome);
                return false;
            }
            WriteEntries(false);
            tx.Commit();
        }
        // The save has just changed the stored outcome itself, so the snapshot from the pick no
        // longer matches. Without a new one, a further save of this pick would be refused as
        // changed elsewhere.
        seenOutcome_ = db::SeenValues(Db().Open(kStoredOutcome, {selectedIdNum_}));
        Notify(QStringLiteral("Information successfully saved."), ui::Icon::Information);
        Form_Load();
        return true;
    }

    // Fixed once, before the questions, so the last-move check under the lock and the discharge
    // itself use the same second.
    const QDateTime dischargeAt = ToSecond(dtpDCR->dateTime());
    if (ui::MsgBox(QStringLiteral("The patient is about to be discharged. Do you want to proceed?"), ui::Buttons::YesNo,
                   QStringLiteral("WARNING"), ui::Icon::Critical) != ui::Answer::Yes)
        return false;
    if (!validation::AskUserUntilAccepted(QStringLiteral("Selected patient will not be discharged. \n"
                                                         "Are you sure you want to discharge this patient?")))
        return false;
    bool discharged = false;
    {
        db::Transaction tx(Db());
        // The snapshot dates from the pick. If the diagnosis, a reason, the result, the
        // disposition or the hospital has changed since, nothing is written. The snapshot is not
        // renewed here, so the nurse has to pick the patient again to go on from the current
        // values.
        if (!db::StillAsSeen(Db(), kStoredOutcome, {selectedIdNum_}, seenOutcome_)) {
            tx.Rollback();
            ui::TellChangedAtAnotherStation(kThisOutcome);
            return false;
        }
        // A move recorded since the check above (another station, admitting) is seen under the lock.
        if (const auto last = LastMoveNotBefore(selectedIdNum_, dischargeAt)) {
            tx.Rollback();
            Notify(DischargeBeforeLastMoveText(kInvalidDischargeDate, *last), ui::Icon::Exclamation);
            return false;
        }
        discharged = PatientRecord().Admission().DischargePatient(selectedIdNum_, dischargeAt, selectedResultID_,
                                                                  selectedDispositionID_, ValidatedUserID.trimmed(),
                                                                  selectedRoom_, selectedDoctorCode_);
        // When the discharge is declined nothing is committed, and the transaction ends with this
        // block. The message for either outcome comes after the block, once the transaction is
        // over.
        if (discharged) {
            WriteEntries(true);
            tx.Commit();
        }
    }
    if (discharged) {
        Notify(QStringLiteral("Patient successfully discharged."), ui::Icon::Information);
    } else {
        Notify(QStringLiteral("The patient was not discharged: the admission is no longer open for discharge. "
                              "The list is read again."),
               ui::Icon::Exclamation);
    }
    // Both outcomes return to a fresh list, since the pick is either discharged or no longer open.
    // The refusals above leave early instead and keep her entries.
    Form_Load();
    return discharged;
}

// Must run inside the caller's transaction, because the diagnosis, the patient row and the reasons
// go out as separate statements. The history row comes first: SaveHAMAReason only updates, so on
// an admission without a history row its reason would otherwise be lost.
void frmDischargeComm::WriteEntries(bool discharging) {
    const QString id = selectedIdNum_.trimmed();
    const QString diagnosis = ui::TextOf(txtFinalDiagnosis).trimmed();
    // A diagnosis row is made when the admission has none yet, so the diagnosis is never silently dropped.
    if (Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatientHistory SET FinalDiagnosis = ? WHERE IDNum = ?"),
                     {diagnosis, id}) == 0)
        Db().Execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatientHistory (IDNum, FinalDiagnosis) VALUES (?, ?)"),
                     {id, diagnosis});
    if (!discharging) {
        // Needed only when details are saved alone. In a discharge the two codes were already
        // passed to DischargePatient.
        Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET DispositionID = ?, ResultID = ? WHERE IDNum = ?"),
                     {selectedDispositionID_, selectedResultID_, id});
    } else if (AutoBillingDate) {
        // A billing date already on file is kept; only an empty one is filled, with the database
        // server's time.
        Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET BillingDate = getdate() "
                                    "WHERE IDNum = ? and BillingDate is NULL"),
                     {id});
    }
    SaveReasons();
    WriteStationLog(selectedIdNum_,
                    QStringLiteral("Discharged patient; Saved Result: ") + selectedResultID_ +
                        QStringLiteral(";Saved Final Diagnosis: ") + diagnosis + QStringLiteral(";Saved Disposition: ") +
                        selectedDispositionID_ + QStringLiteral(";Saved Reason: ") + ui::TextOf(txtReason) +
                        QStringLiteral(";Saved TransferTo: ") + txtTransferTo->text(),
                    ValidatedUserID, StationCode);
}

// Keeps the reason twice, as stored and as the box gives it back, since a text box may change it.
// If "A\r\nB" comes back as "A\nB", comparing the box with the stored text would wrongly look like
// an edit. ReasonToWrite compares with the second copy.
void frmDischargeComm::ShowStoredReason(const QString& stored) {
    storedReason_ = stored;
    ui::ShowText(txtReason, stored);
    shownReason_ = ui::TextOf(txtReason);
}

QString frmDischargeComm::ReasonToWrite() const {
    // The reason she left as the record gave it is written back as stored; what she typed, trimmed.
    const QString shown = ui::TextOf(txtReason);
    // An empty shownReason_ does not count as left alone, so an empty box writes an empty text
    // whatever storedReason_ holds.
    return shown == shownReason_ && !shownReason_.isEmpty() ? storedReason_ : shown.trimmed();
}

// Every branch writes both kinds of reason, one of them empty, so a changed disposition leaves
// nothing behind. Going from DAMA/HAMA to a transfer, 5 to 2, empties HAMAReason and fills the
// transfer fields; any other code empties both.
void frmDischargeComm::SaveReasons() {
    const int disposition = selectedDispositionID_.trimmed().toInt();
    if (disposition == 2) {
        SaveHAMAReason(QString());
        SaveTransferDetails(ReasonToWrite(), txtTransferTo->text());
    } else if (disposition == 5) {
        SaveTransferDetails(QString(), QString());
        SaveHAMAReason(ReasonToWrite());
    } else {
        SaveTransferDetails(QString(), QString());
        SaveHAMAReason(QString());
    }
}

// The savers run inside the save's transaction: their failure fails the whole save.
void frmDischargeComm::SaveHAMAReason(const QString& reason) {
    Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatientHistory SET HAMAReason = ? WHERE IDNum = ?"),
                 {reason, selectedIdNum_.trimmed()});
}

void frmDischargeComm::SaveTransferDetails(const QString& reason, const QString& hospital) {
    // No hospital, no hospital code (a master-file row without a name is never taken for one).
    const QString code = hospital.trimmed().isEmpty() ? QString() : GetHospitalID(hospital).trimmed();
    Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET ReasonReferredTo = ?, ReferredTo = ?, HospID = ? "
                                "WHERE IDNum = ?"),
                 {reason, hospital, code, selectedIdNum_.trimmed()});
}

} // namespace discharge
