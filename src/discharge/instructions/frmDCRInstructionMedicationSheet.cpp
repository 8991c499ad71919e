/*
 * Builds and fills a three-tab discharge dialog: a station's patient list, the discharge
 * instructions and medications sheet, and the home care plan. Form_Load runs Form_Initialize,
 * which either opens the chart's patient straight on the sheet or leaves the sheet tabs closed
 * until a list row is double-clicked. Both ways end in LoadDischargeSheet, which fills the boxes
 * and keeps the rows as they were read. Changing patient goes through a shared list of stale
 * boxes: ClearPatient notes them, Put takes a box off as it is filled, SettleBoxes empties the
 * rest. IsNew() picks between a medicines grid and a plain medicines text box.
 */
#include "discharge/instructions/frmDCRInstructionMedicationSheet.h"
#include "platform/ui/StoredText.h"
#include "chart/frmFinal.h"
#include "components/clsPatientSearch.h"
#include "core/DischargeSheetMode.h"
#include "core/Guards.h"
#include "core/clsParameters.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/db/SeenRows.h"
#include "platform/text/Text.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Forms.h"
#include "platform/ui/KeyAdapter.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/Units.h"
#include "platform/ui/TypedDateTime.h"

#include <QKeyEvent>
#include <QApplication>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

namespace discharge {

using namespace modGlobals;

namespace {

// Colours are packed with blue in the high byte and red in the low one: 0x0040C0 is red 0xC0,
// green 0x40, blue 0, which is the rgb(192, 64, 0) of the legend. Reading them as red-green-blue
// would swap the tints.
constexpr quint32 kForDischarge = 0x008000;  // green
constexpr quint32 kDischarged = 0x0040C0;    // brown-orange
constexpr quint32 kOddRow = 0xFFFFFF;        // white
constexpr quint32 kEvenRow = 0xFEE2C5;       // light blue
// Column 0 is a blank fixed column and the query's fields follow from column 1. Other code relies
// on these positions: 1 is the admission number, 3 the patient's name, 4 the discharge date and 6
// the admission date. Columns 6 to 8 get no width, yet column 6 is still read when a row is
// double-clicked.
constexpr int kListCols = 9;
const int kListWidths[kListCols] = {0, 1000, 1300, 3000, 2700, 2700, 0, 0, 0};

// Read-only stops typing but not setText, so the load methods can still fill the box.
QLineEdit* ShownBox(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setReadOnly(true);
    return box;
}

QLineEdit* TypedBox(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

// Tab moves on to the next box instead of typing a tab character, so the form can be walked by
// keyboard through its multi-line boxes.
QPlainTextEdit* TextBox(QWidget* parent, const char* name, bool readOnly = false) {
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setReadOnly(readOnly);
    box->setTabChangesFocus(true);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return box;
}

QDateEdit* DatePicker(QWidget* parent, const char* name) {
    auto* d = ui::NewTypedBox<QDateEdit>(parent);
    d->setObjectName(QLatin1String(name));
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    return d;
}

// A list date as the list shows it; an empty value stays empty.
QString ListDate(const db::Field& f) {
    // A value that does not convert to a date is shown as its own text rather than lost. The
    // double-click handler later parses these cells back, so the format written here must stay one
    // that text::ParseDateTime reads.
    if (f.IsNull()) return QString();
    const QDateTime t = f.DateTime();
    return t.isValid() ? text::FormatDateTime(t) : f.Text();
}

// A column of the first row as text; a column without a value is empty text.
QString Column(const db::Recordset& rs, const char* name) {
    const db::Field f = rs.Fields(QLatin1String(name));
    return f.IsNull() ? QString() : f.Text();
}

// Tries the field as a date-time first, then parses its text. A null or unreadable value gives an
// invalid QDate, which callers must test with isValid() before setting a picker.
QDate ColumnDate(const db::Recordset& rs, const char* name) {
    const db::Field f = rs.Fields(QLatin1String(name));
    if (f.IsNull()) return QDate();
    const QDateTime t = f.DateTime();
    return t.isValid() ? t.date() : text::ParseDate(f.Text()).value_or(QDate());
}

} // namespace

// Leaves at least one body row, blank when there is nothing to show: with one fixed row, no data
// gives 2 rows and five patients give 6. Cells beyond the grid's columns are dropped, so the
// caller sets the column count first. Code that reads a row must allow for the blank one.
void FillGridRows(ui::FlexGrid& grid, const QList<QStringList>& rows) {
    grid.ClearData();
    grid.SetRows(grid.FixedRows() + std::max<int>(1, rows.size()));
    const ui::FlexGrid::BulkFill quiet(grid);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size() && c < grid.Cols(); ++c)
            grid.SetTextMatrix(grid.FixedRows() + r, c, rows[r][c]);
}

// The tabs are built before any signal is connected. The handlers use the boxes the Build methods
// create, and adding the first page already changes the current tab, which would otherwise run
// tabDcr_Click and so Form_Initialize on a half-built form.
frmDCRInstructionMedicationSheet::frmDCRInstructionMedicationSheet(Variant v, QWidget* parent)
    : QDialog(parent), variant(v) {
    setObjectName(IsNew() ? QStringLiteral("frmDCRInstructionMedicationSheetNew")
                          : QStringLiteral("frmDCRInstructionMedicationSheet"));
    // The frame shows the sheet's heading: a frame left blank would show the program's bare name.
    setWindowTitle(QStringLiteral("Discharge Instructions & Medications Sheet / Home Care Plan"));
    // Only the title is asked for, so the frame carries no close button; the X in the banner,
    // which calls close(), stands in for it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Shorter than its pages on a small screen: the sheet scrolls to them.
    auto* root = new QVBoxLayout(ui::ScrollingContent(this));

    auto* banner = new QFrame(this);
    banner->setAutoFillBackground(true);
    banner->setStyleSheet(QStringLiteral("QFrame { background: #1f3a68; } QLabel { color: white; }"));
    auto* top = new QHBoxLayout(banner);
    lblInfo = new QLabel(QStringLiteral("Discharge Instructions & Medications Sheet / Home Care Plan"), banner);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    QFont big = lblInfo->font();
    big.setPointSize(big.pointSize() + 3);
    big.setBold(true);
    lblInfo->setFont(big);
    imgPatient = new QLabel(banner);
    imgPatient->setObjectName(QStringLiteral("imgPatient"));
    imgPatient->setPixmap(style()->standardIcon(QStyle::SP_DirHomeIcon).pixmap(20, 20));
    lblPatient = new QLabel(banner);
    lblPatient->setObjectName(QStringLiteral("lblPatient"));
    lblPatient->setFont(big);
    lblPatient->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0); background: white; padding: 1px 4px;"));
    imgLegend = new QPushButton(QStringLiteral("X"), banner);
    imgLegend->setObjectName(QStringLiteral("imgLegend"));
    imgLegend->setToolTip(QStringLiteral("Exit"));
    imgLegend->setFixedWidth(28);
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter in a line edit would
    // then press one. The other buttons on this form switch it off for the same reason.
    imgLegend->setAutoDefault(false);
    top->addWidget(lblInfo);
    top->addSpacing(16);
    top->addWidget(imgPatient);
    top->addWidget(lblPatient);
    top->addStretch();
    top->addWidget(imgLegend);
    root->addWidget(banner);

    tabDcr = new QTabWidget(this);
    tabDcr->setObjectName(QStringLiteral("tabDcr"));
    root->addWidget(tabDcr, 1);
    // The order fixes the tab numbers used throughout: 0 list, 1 sheet, 2 plan. BuildPlanTab must
    // also come after BuildEntryTab, because it ends by colouring the bars of both tabs.
    BuildListTab();
    BuildEntryTab();
    BuildPlanTab();

    connect(imgLegend, &QPushButton::clicked, this, [this] { imgLegend_Click(); });
    connect(tabDcr, &QTabWidget::currentChanged, this, [this] { tabDcr_Click(); });
    connect(cmdRefreshList, &QPushButton::clicked, this, [this] { cmdRefreshList_Click(); });
    connect(mshFlexDcrList, &QTableWidget::cellDoubleClicked, this, [this] { mshFlexDcrList_DblClick(); });
    connect(mshFlexDcrList, &QTableWidget::currentCellChanged, this, [this] { mshFlexDcrList_EnterCell(); });
    // The index is captured by value, so each button reports its own number: 0 close, 1 save and
    // print, 2 draft. The event filter goes on the sheet tab's labels, whose hover colours
    // lblExit_MouseMove sets.
    for (int i = 0; i < 3; ++i) {
        connect(lblExit[i], &QPushButton::clicked, this, [this, i] { lblExit_Click(i); });
        connect(lblHomeCare[i], &QPushButton::clicked, this, [this, i] { lblHomeCare_Click(i); });
        lblExit[i]->installEventFilter(this);
    }
    // Without mouse tracking the page gets move events only while a button is held. It needs them
    // on a plain hover to turn the bars blue again once the pointer has left a label.
    tabDcr->widget(1)->setMouseTracking(true);
    tabDcr->widget(1)->installEventFilter(this);

    // The window's client area is 10440 x 8805 twips; it never grows past the station's screen.
    resize(ui::TwipsToPixels(10440) + 260, ui::TwipsToPixels(8805) + 110);
    // The patient's icon and name stay hidden until a row of the list is opened; ClearPatient
    // hides them again.
    imgPatient->hide();
    lblPatient->hide();
}

// Reads back the number SetBar stored on the frame, so the bar's state does not have to be worked
// out from its style sheet. The index is the bar's number, not the label's.
int frmDCRInstructionMedicationSheet::BarImage(int index) const {
    return imgOption[index]->property("image").toInt();
}

// Only watches: the event is passed on to the base class whatever happens here, so clicks and
// painting go on as usual. Enter is handled as well as MouseMove because the labels have no mouse
// tracking of their own and would not report a plain hover by moves.
bool frmDCRInstructionMedicationSheet::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) {
        for (int i = 0; i < 3; ++i)
            if (watched == lblExit[i]) lblExit_MouseMove(i);
        if (watched == tabDcr->widget(1) && event->type() == QEvent::MouseMove) tabDcr_MouseMove();
    }
    return QDialog::eventFilter(watched, event);
}

void frmDCRInstructionMedicationSheet::BuildListTab() {
    // The page is made without a parent; addTab at the end takes it into the tab widget, which
    // then owns it.
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    mshFlexDcrList = new ui::FlexGrid(page);
    mshFlexDcrList->setObjectName(QStringLiteral("mshFlexDcrList"));
    mshFlexDcrList->SetEditable(false);
    mshFlexDcrList->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->addWidget(mshFlexDcrList, 1);
    auto* legend = new QHBoxLayout;
    lblLegend = new QLabel(QStringLiteral(" LEGEND: "), page);
    lblLegend->setObjectName(QStringLiteral("lblLegend"));
    lblLegend->setStyleSheet(QStringLiteral("background: rgb(192, 192, 192); font-weight: bold;"));
    legend->addWidget(lblLegend);
    // The legend writes its colours out as style text, apart from kForDischarge and kDischarged
    // that colour the rows. A change to one must be made to the other, or the legend no longer
    // matches the list.
    const auto swatch = [page, legend](const QString& colour, const QString& caption) {
        auto* square = new QLabel(page);
        square->setFixedSize(14, 14);
        square->setStyleSheet(QStringLiteral("background: %1;").arg(colour));
        auto* label = new QLabel(caption, page);
        label->setStyleSheet(QStringLiteral("color: %1;").arg(colour));
        legend->addSpacing(12);
        legend->addWidget(square);
        legend->addWidget(label);
    };
    swatch(QStringLiteral("rgb(0, 128, 0)"), QStringLiteral("For Discharge"));
    swatch(QStringLiteral("rgb(192, 64, 0)"), QStringLiteral("Discharged Patient(s)"));
    legend->addStretch();
    cmdRefreshList = new QPushButton(QStringLiteral("Refresh List"), page);
    cmdRefreshList->setObjectName(QStringLiteral("cmdRefreshList"));
    cmdRefreshList->setAutoDefault(false);
    legend->addWidget(cmdRefreshList);
    v->addLayout(legend);
    tabDcr->addTab(page, QStringLiteral("List of Patients for Discharge or Discharged Today"));
}

namespace {

// An action label over its bar picture: the bar is the frame behind the flat label.
QFrame* Bar(QWidget* parent, int index, QPushButton*& label, const char* name, int labelIndex, const QString& caption) {
    // Hands the button back through `label` and returns the frame, so the caller keeps both. The
    // two are numbered separately: bar 4 of the sheet tab holds label 2, giving the object names
    // imgOption_4 and lblExit_2. Hiding the frame hides the label with it.
    auto* bar = new QFrame(parent);
    bar->setObjectName(QStringLiteral("imgOption_%1").arg(index));
    auto* l = new QHBoxLayout(bar);
    l->setContentsMargins(2, 2, 2, 2);
    label = new QPushButton(caption, bar);
    label->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(labelIndex));
    label->setFlat(true);
    label->setAutoDefault(false);
    label->setCursor(Qt::PointingHandCursor);
    label->setMinimumWidth(110);
    l->addWidget(label);
    return bar;
}

// Stores the image number as a property, for BarImage, together with the matching look, so the two
// cannot drift apart while bars are coloured only through here. Any number other than YellowBar
// gives blue.
void SetBar(QFrame* bar, int image) {
    bar->setProperty("image", image);
    bar->setStyleSheet(image == frmDCRInstructionMedicationSheet::YellowBar
                           ? QStringLiteral("QFrame { background: rgb(255, 214, 64); border-radius: 4px; }")
                           : QStringLiteral("QFrame { background: rgb(120, 160, 220); border-radius: 4px; }"));
}

} // namespace

// Lays out four grid rows: patient information, instructions with medicines, follow-up, action
// labels. The variant decides which boxes exist: grdDrugs, SSTab2, dtpFollowUp and txtDiet are
// made only when IsNew(), txtDCRMedications and txtCheckInOn only otherwise. Code shared by both
// must test these pointers or branch on IsNew() before using them.
void frmDCRInstructionMedicationSheet::BuildEntryTab() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);

    auto* info = new QGroupBox(QStringLiteral("Patient Information"), page);
    auto* ig = new QGridLayout(info);
    txtFinalDiagnosis = TextBox(info, "txtFinalDiagnosis", true);
    txtFinalDiagnosis->setMaximumHeight(52);
    txtDoctors = ShownBox(info, "txtDoctors");
    txtCS = ShownBox(info, "txtCS");
    txtAge = ShownBox(info, "txtAge");
    txtSex = ShownBox(info, "txtSex");
    txtIDnum = ShownBox(info, "txtIDnum");
    txtADMDate = ShownBox(info, "txtADMDate");
    txtADMTime = ShownBox(info, "txtADMTime");
    txtDcrDate = ShownBox(info, "txtDcrDate");
    txtDcrTime = ShownBox(info, "txtDcrTime");
    // The caption takes one cell and the box starts in the next, over `span` columns. Final
    // Diagnosis at column 0 with span 5 has its caption in column 0 and its box over columns 1 to
    // 5, the full width of the three pairs in the rows below.
    const auto add = [info, ig](const QString& caption, QWidget* box, int row, int col, int span = 1) {
        ig->addWidget(new QLabel(caption, info), row, col);
        ig->addWidget(box, row, col + 1, 1, span);
    };
    add(QStringLiteral("Final Diagnosis"), txtFinalDiagnosis, 0, 0, 5);
    add(QStringLiteral("Attending Physician(s)"), txtDoctors, 1, 0, 3);
    add(QStringLiteral("Admission No."), txtIDnum, 1, 4);
    add(QStringLiteral("Civil Status"), txtCS, 2, 0);
    add(QStringLiteral("Age"), txtAge, 2, 2);
    add(QStringLiteral("Sex"), txtSex, 2, 4);
    add(QStringLiteral("Admission Date"), txtADMDate, 3, 0);
    add(QStringLiteral("Admission Time"), txtADMTime, 3, 2);
    add(QStringLiteral("Discharge Date"), txtDcrDate, 4, 0);
    add(QStringLiteral("Discharge Time"), txtDcrTime, 4, 2);
    grid->addWidget(info, 0, 0, 1, 2);

    // Made without a parent because its place depends on the variant: a page of SSTab2 in the new
    // one, a cell of the page's grid in the other. Whichever takes it becomes its owner.
    auto* instructions = new QGroupBox(QStringLiteral("Discharge Instructions"));
    auto* iv = new QVBoxLayout(instructions);
    txtDCRInstructions = TextBox(instructions, "txtDCRInstructions");
    iv->addWidget(txtDCRInstructions);
    if (IsNew()) {
        SSTab2 = new QTabWidget(page);
        SSTab2->setObjectName(QStringLiteral("SSTab2"));
        SSTab2->addTab(instructions, QStringLiteral("SPECIAL INSTRUCTIONS"));
        auto* drugs = new QWidget;
        auto* dv = new QVBoxLayout(drugs);
        grdDrugs = new ui::FlexGrid(drugs);
        grdDrugs->setObjectName(QStringLiteral("grdDrugs"));
        grdDrugs->SetEditable(false);
        dv->addWidget(grdDrugs);
        // The entry box and the find button are children of the grid's viewport, so they can lie
        // over a cell and are clipped to the visible area. Click focus keeps the box out of the
        // form's Tab order.
        txtEntry = new QLineEdit(grdDrugs->viewport());
        txtEntry->setObjectName(QStringLiteral("txtEntry"));
        txtEntry->hide();
        txtEntry->setFocusPolicy(Qt::ClickFocus);
        cmdFind = new QPushButton(QStringLiteral("..."), grdDrugs->viewport());
        cmdFind->setObjectName(QStringLiteral("cmdFind"));
        cmdFind->setFixedWidth(24);
        cmdFind->setAutoDefault(false);
        cmdFind->hide();
        SSTab2->addTab(drugs, QStringLiteral("DISCHARGE MEDICATIONS"));
        grid->addWidget(SSTab2, 1, 0, 1, 2);
        connect(SSTab2, &QTabWidget::currentChanged, this, [this] { SSTab2_Click(); });
        // movingInGrid_ mutes this while code itself moves the current cell, which would otherwise
        // call these handlers again from within. The old cell is left before the new one is
        // entered; a previous row of -1 (no cell before) or 0 (the heading) has nothing to leave.
        connect(grdDrugs, &QTableWidget::currentCellChanged, this, [this](int, int, int prevRow, int prevCol) {
            if (movingInGrid_) return;
            if (prevRow >= 1) grdDrugs_LeaveCell(prevRow, prevCol);
            grdDrugs_EnterCell();
        });
        // Clicking the cell that is already current raises no currentCellChanged, so the click has
        // to enter the cell itself.
        connect(grdDrugs, &QTableWidget::cellClicked, this, [this] {
            if (!movingInGrid_) grdDrugs_EnterCell();
        });
        connect(cmdFind, &QPushButton::clicked, this, [this] { cmdFind_Click(); });
        ui::KeyAdapter::Of(txtEntry).OnKeyDown([this](int& key, Qt::KeyboardModifiers) { txtEntry_KeyDown(key); });
        // An empty admission number stands for no patient; the same call is used wherever the grid
        // must be put back to no one's medicines.
        LoadDischargeMedications(QString());
    } else {
        grid->addWidget(instructions, 1, 0);
        auto* meds = new QGroupBox(QStringLiteral("Discharge Medications"), page);
        auto* mv = new QVBoxLayout(meds);
        txtDCRMedications = TextBox(meds, "txtDCRMedications");
        mv->addWidget(txtDCRMedications);
        grid->addWidget(meds, 1, 1);
    }

    auto* follow = new QHBoxLayout;
    follow->addWidget(new QLabel(IsNew() ? QStringLiteral("Follow-up/Check-up with") : QStringLiteral("Follow-up/Check-up With"), page));
    txtCheckUp = TypedBox(page, "txtCheckUp");
    follow->addWidget(txtCheckUp, 2);
    if (IsNew()) {
        cmdSearchDoctor = new QPushButton(page);
        cmdSearchDoctor->setObjectName(QStringLiteral("cmdSearchDoctor"));
        cmdSearchDoctor->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
        cmdSearchDoctor->setToolTip(QStringLiteral("Show All Doctors"));
        cmdSearchDoctor->setAutoDefault(false);
        follow->addWidget(cmdSearchDoctor);
        connect(cmdSearchDoctor, &QPushButton::clicked, this, [this] { cmdSearchDoctor_Click(); });
        follow->addWidget(new QLabel(QStringLiteral("On/In"), page));
        dtpFollowUp = DatePicker(page, "dtpFollowUp");
        follow->addWidget(dtpFollowUp);
        follow->addWidget(new QLabel(QStringLiteral("Diet:"), page));
        txtDiet = TypedBox(page, "txtDiet");
        follow->addWidget(txtDiet, 1);
        ui::KeyAdapter::Of(txtCheckUp).OnKeyPress([this](int& key) { txtCheckUp_KeyPress(key); });
    } else {
        follow->addWidget(new QLabel(QStringLiteral("On/In"), page));
        txtCheckInOn = TypedBox(page, "txtCheckInOn");
        follow->addWidget(txtCheckInOn, 1);
    }
    grid->addLayout(follow, 2, 0, 1, 2);

    // Bars 1, 4 and 0 belong to this tab and 2, 5 and 3 to the plan tab, so together they fill
    // imgOption 0 to 5 without overlap. SetArrangement relies on 1 and 2 being the print bars and
    // 4 and 5 the draft bars.
    AddActions(page, grid, lblExit, "lblExit", {1, 4, 0}, QStringLiteral("Save as Draft"));
    tabDcr->addTab(page, QStringLiteral("Discharge Instructions && Medications Sheet Entry"));
}

// A tab's three action labels on their bars, "Save && Print" and the draft label in one place: `bars` gives the bar
// of each label in the order print, draft, close.
void frmDCRInstructionMedicationSheet::AddActions(QWidget* page, QGridLayout* grid, std::array<QPushButton*, 3>& labels,
                                                  const char* name, std::array<int, 3> bars, const QString& draft) {
    // Labels keep one numbering on both tabs (1 print, 2 draft, 0 close) while the bar numbers
    // differ. Print and draft are neighbours in the row, and a hidden widget takes no room in a
    // layout, so whichever SetArrangement shows appears in the same spot. Row 3 of the grid is
    // assumed free, and row 1 gets the spare height.
    auto* actions = new QHBoxLayout;
    actions->addStretch();
    imgOption[bars[0]] = Bar(page, bars[0], labels[1], name, 1, QStringLiteral("Save && Print"));
    imgOption[bars[1]] = Bar(page, bars[1], labels[2], name, 2, draft);
    imgOption[bars[2]] = Bar(page, bars[2], labels[0], name, 0, QStringLiteral("Close"));
    for (int i : bars) actions->addWidget(imgOption[i]);
    grid->addLayout(actions, 3, 0, 1, 2);
    grid->setRowStretch(1, 1);
}

// Lays out the plan from the same patient's data as the sheet tab but in boxes of its own: age,
// physician and admission number each stand on both tabs, so code that fills one must fill its
// twin.
void frmDCRInstructionMedicationSheet::BuildPlanTab() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    auto* info = new QGroupBox(QStringLiteral("Patient Information"), page);
    auto* ig = new QGridLayout(info);
    txtName = ShownBox(info, "txtName");
    txtPhysician = ShownBox(info, "txtPhysician");
    txtAge2 = ShownBox(info, "txtAge2");
    txtAdmNum = ShownBox(info, "txtAdmNum");
    dtpOrder = DatePicker(info, "dtpOrder");
    ig->addWidget(new QLabel(QStringLiteral("Patient Name"), info), 0, 0);
    ig->addWidget(txtName, 0, 1, 1, 3);
    ig->addWidget(new QLabel(QStringLiteral("Age"), info), 0, 4);
    ig->addWidget(txtAge2, 0, 5);
    ig->addWidget(new QLabel(QStringLiteral("Attending Physician(s)"), info), 1, 0);
    ig->addWidget(txtPhysician, 1, 1, 1, 3);
    ig->addWidget(new QLabel(QStringLiteral("Admission No."), info), 1, 4);
    ig->addWidget(txtAdmNum, 1, 5);
    ig->addWidget(new QLabel(QStringLiteral("Date"), info), 0, 6);
    ig->addWidget(dtpOrder, 0, 7);
    ig->setColumnStretch(1, 3);
    ig->setColumnStretch(5, 1);
    grid->addWidget(info, 0, 0, 1, 2);

    auto* plan = new QGroupBox(QStringLiteral("Home Care Plan"), page);
    auto* pg = new QGridLayout(plan);
    txtSearch = TypedBox(plan, "txtSearch");
    // Never shown: it carries the id stored with the plan's description, while txtSearch shows the
    // description's text.
    txtDescID = ShownBox(plan, "txtDescID");
    txtDescID->hide();
    pg->addWidget(new QLabel(QStringLiteral("Search Home Care Plan"), plan), 0, 0);
    pg->addWidget(txtSearch, 0, 1, 1, 3);
    txtActivityLevel = TextBox(plan, "txtActivityLevel");
    txtDietInstructions = TextBox(plan, "txtDietInstructions");
    txtTreatments = TextBox(plan, "txtTreatments");
    txtObserve = TextBox(plan, "txtObserve");
    txtConsideration = TextBox(plan, "txtConsideration");
    // The caption sits above its box, so each use takes two grid rows and two columns. Treatments
    // at row 3, column 0 has its caption in row 3 and its box in row 4 over columns 0 and 1; the
    // next pair must therefore start at row 5.
    const auto text = [plan, pg](const QString& caption, QPlainTextEdit* box, int row, int col) {
        pg->addWidget(new QLabel(caption, plan), row, col);
        pg->addWidget(box, row + 1, col, 1, 2);
    };
    text(QStringLiteral("Activity Level"), txtActivityLevel, 1, 0);
    text(QStringLiteral("Diet Instructions"), txtDietInstructions, 1, 2);
    text(QStringLiteral("Treatments"), txtTreatments, 3, 0);
    text(QStringLiteral("What To Observe"), txtObserve, 3, 2);
    text(QStringLiteral("Other Considerations"), txtConsideration, 5, 0);
    grid->addWidget(plan, 1, 0, 1, 2);

    auto* follow = new QGroupBox(QStringLiteral("Follow-Up Information"), page);
    auto* fg = new QGridLayout(follow);
    // Disabled as well as read-only, so it takes no focus. It is filled from code, with the same
    // check-up name that the sheet tab shows in txtCheckUp.
    txtDoc = ShownBox(follow, "txtDoc");
    txtDoc->setEnabled(false);
    cmdShowdoctor = new QPushButton(follow);
    cmdShowdoctor->setObjectName(QStringLiteral("cmdShowdoctor"));
    cmdShowdoctor->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    cmdShowdoctor->setToolTip(QStringLiteral("Show All Doctors"));
    cmdShowdoctor->setAutoDefault(false);
    dtDocDate = DatePicker(follow, "dtDocDate");
    txtReceivedBy = TypedBox(follow, "txtReceivedBy");
    dtReceivedDate = DatePicker(follow, "dtReceivedDate");
    txtGuardian = TypedBox(follow, "txtGuardian");
    txtDiscNurse = TypedBox(follow, "txtDiscNurse");
    fg->addWidget(new QLabel(QStringLiteral("Follow-up/Check-up With"), follow), 0, 0);
    fg->addWidget(txtDoc, 0, 1);
    fg->addWidget(cmdShowdoctor, 0, 2);
    fg->addWidget(new QLabel(QStringLiteral("On/In"), follow), 0, 3);
    fg->addWidget(dtDocDate, 0, 4);
    fg->addWidget(new QLabel(QStringLiteral("Received By:"), follow), 1, 0);
    fg->addWidget(txtReceivedBy, 1, 1, 1, 2);
    fg->addWidget(new QLabel(QStringLiteral("Date"), follow), 1, 3);
    fg->addWidget(dtReceivedDate, 1, 4);
    fg->addWidget(new QLabel(QStringLiteral("Parent/Guardian:"), follow), 2, 0);
    fg->addWidget(txtGuardian, 2, 1, 1, 2);
    fg->addWidget(new QLabel(QStringLiteral("Discharge Nurse"), follow), 2, 3);
    fg->addWidget(txtDiscNurse, 2, 4);
    grid->addWidget(follow, 2, 0, 1, 2);

    AddActions(page, grid, lblHomeCare, "lblHomeCare", {2, 5, 3}, QStringLiteral("Save As Draft"));
    tabDcr->addTab(page, QStringLiteral("Home Care Plan"));
    // Gives each bar its first colour and its "image" property. It touches the sheet tab's bars
    // too, so they must exist by now.
    for (QFrame* bar : imgOption) SetBar(bar, BlueBar);

    connect(cmdShowdoctor, &QPushButton::clicked, this, [this] { cmdShowdoctor_Click(); });
    ui::KeyAdapter::Of(txtSearch).UpperCase().OnKeyPress([this](int& key) { txtSearch_KeyPress(key); });
}

// ---- arrangement and hover ------------------------------------------------------------------------------------

void frmDCRInstructionMedicationSheet::SetArrangement(bool print) {
    // Switches both tabs together between "Save & Print" (bars 1 and 2) and the draft (bars 4 and
    // 5). The close bars 0 and 3 are left alone and stay visible in either arrangement.
    for (int i : {1, 2}) imgOption[i]->setVisible(print);
    for (int i : {4, 5}) imgOption[i]->setVisible(!print);
    lblExit[1]->setVisible(print);
    lblHomeCare[1]->setVisible(print);
    lblExit[2]->setVisible(!print);
    lblHomeCare[2]->setVisible(!print);
}

void frmDCRInstructionMedicationSheet::ShowSaveAndPrintOptions() { SetArrangement(true); }

// Lights the bar under the pointer and turns the other blue. For this tab's close and print labels
// the bar has the same number as the label, 0 or 1; the draft label, index 2, matches neither, so
// both go blue.
void frmDCRInstructionMedicationSheet::lblExit_MouseMove(int index) {
    for (int i : {0, 1}) SetBar(imgOption[i], i == index ? YellowBar : BlueBar);
}

void frmDCRInstructionMedicationSheet::tabDcr_MouseMove() {
    for (int i : {0, 1}) SetBar(imgOption[i], BlueBar);
}

// ---- reset, opening and the list ---------------------------------------------------------------------------------

// Every box that shows something of one patient, emptied so that nothing of the patient before ever shows.
void frmDCRInstructionMedicationSheet::ClearPatient(bool withMedicines) {
    // The stored and loaded values are reset at once, but the boxes are only noted, not emptied: a
    // box that gets the same text again is then never touched. SettleBoxes must follow once the
    // new patient's values are in, or the old text stays on screen. Boxes this variant lacks are
    // null and skipped. The date pickers are not included; PresetDates resets those.
    SheetTransNum = 0;
    StoredSheet.clear();
    StoredMedications.clear();
    StoredPlan.clear();
    LoadedInstructions.clear();
    LoadedMedications.clear();
    LoadedCheckUpTo.clear();
    LoadedCheckUpInOn.clear();
    ReportPatientName.clear();
    staleBoxes_.clear();
    for (QLineEdit* box : {txtADMDate, txtADMTime, txtDcrDate, txtDcrTime, txtAge, txtSex, txtCS, txtDoctors, txtIDnum,
                           txtCheckUp, txtName, txtPhysician, txtAge2, txtAdmNum, txtSearch, txtDescID, txtDoc,
                           txtReceivedBy, txtGuardian, txtDiscNurse, txtCheckInOn, txtDiet})
        if (box && !box->text().isEmpty()) staleBoxes_.push_back(box);
    for (QPlainTextEdit* box : {txtFinalDiagnosis, txtDCRInstructions, txtActivityLevel, txtDietInstructions,
                                txtObserve, txtTreatments, txtConsideration, txtDCRMedications})
        if (box && !box->document()->isEmpty()) staleBoxes_.push_back(box);
    // A caller that is about to read a patient's medicines passes false to save laying out an
    // empty grid first. If that read then fails, the caller must empty the grid itself.
    if (grdDrugs && withMedicines) LoadDischargeMedications(QString());
    imgPatient->hide();
    lblPatient->hide();
    lblPatient->clear();
}

// Empties what ClearPatient noted and no Put has filled since. The list holds plain widgets, so
// each one is cast back to the kind it is before clearing.
void frmDCRInstructionMedicationSheet::SettleBoxes() {
    for (QWidget* box : staleBoxes_) {
        if (auto* line = qobject_cast<QLineEdit*>(box))
            line->clear();
        else if (auto* text = qobject_cast<QPlainTextEdit*>(box))
            text->clear();
    }
    staleBoxes_.clear();
}

// Marks the box as dealt with even when the new text is empty or unchanged, so SettleBoxes leaves
// it alone. Equal text is not set again, which spares the box a change signal and a moved cursor.
// The box must exist: variant-only boxes are passed only under a check of IsNew().
void frmDCRInstructionMedicationSheet::Put(QLineEdit* box, const QString& text) {
    std::erase(staleBoxes_, box);
    if (box->text() != text) box->setText(text);
}

void frmDCRInstructionMedicationSheet::Put(QPlainTextEdit* box, const QString& text) {
    std::erase(staleBoxes_, box);
    if (ui::TextOf(box) != text) ui::ShowText(box, text);
}

// The day comes from ServerNow, refreshed just before, not from the station's own clock. Call it
// before LoadDischargeSheet, whose stored dates would otherwise be overwritten. The refresh is
// treated as able to throw, so callers keep it inside a try.
void frmDCRInstructionMedicationSheet::PresetDates() {
    RefreshServerDate();
    for (QDateEdit* d : {dtpOrder, dtDocDate, dtReceivedDate, dtpFollowUp})
        if (d) d->setDate(ServerNow.date());
}

void frmDCRInstructionMedicationSheet::Form_Initialize() {
    // The global is copied once per initialisation, and the rest of the form goes by the copy, so
    // a later change of the global takes effect only at the next Form_Initialize.
    fromCaseRate_ = DCRSheetFromCaseRate;
    {
        // Going to tab 0 would otherwise raise currentChanged, and tabDcr_Click would run this
        // whole method a second time from within itself.
        const QSignalBlocker quiet(tabDcr);
        // The chart's patient found goes straight to the sheet's tab with the medicines read for it: the list's tab
        // and the empty medicines are laid out only where they stay.
        ClearPatient(!fromCaseRate_);
        if (!fromCaseRate_) tabDcr->setCurrentIndex(0);
    }
    if (!fromCaseRate_) {
        // With no patient picked there is nothing to enter, so the sheet and the plan open only
        // after a row is double-clicked.
        tabDcr->setTabEnabled(1, false);
        tabDcr->setTabEnabled(2, false);
    } else if (!FillFromPatientRecord()) {
        // Reached when the chart gives no valid admission or the reading failed. The medicines
        // grid was left as it was by ClearPatient(false), so it has to be emptied here before
        // SettleBoxes clears the remaining boxes.
        const QSignalBlocker quiet(tabDcr);
        tabDcr->setCurrentIndex(0);
        if (grdDrugs) LoadDischargeMedications(QString());
    }
    SettleBoxes();
    if (clsParameters::Shared().AllowPrintHCPDraft) ShowSaveAndPrintOptions();
}

// The chart's patient: the header from the patient record, the dates preset, the stored sheet and plan loaded.
bool frmDCRInstructionMedicationSheet::FillFromPatientRecord() {
    try {
        auto& record = PatientRecord();
        // The chart's patient; the discharge order windows are opened from the chart.
        const frmFinal* chart = ui::Forms::Find<frmFinal>();
        // The open chart window decides which patient it is; the global current number is used
        // only when no such window is found.
        const QString id = chart ? chart->txtId->text() : CurrentIdNum;
        // Validating the chart's admission reads it afresh: the record's own admission is read first only when it
        // is another one.
        if (id.trimmed().isEmpty() || record.Admission().IdNum.trimmed().compare(id.trimmed(), Qt::CaseInsensitive) != 0)
            record.Admission().Refresh();
        // A blank number or an admission that does not validate returns false without a message,
        // and Form_Initialize falls back to the empty form.
        if (id.trimmed().isEmpty() || !record.ValidateAdmission(id.trimmed())) return false;
        const components::clsAdmission& a = record.Admission();
        const auto& p = a.Patient;
        Put(txtName, p.Lastname.trimmed() + QStringLiteral(", ") + p.FirstName.trimmed() + QLatin1Char(' ') +
            p.MiddleName.trimmed());
        Put(txtSex, p.Sex);
        Put(txtCS, p.CivilStatus.Description);
        Put(txtFinalDiagnosis, a.History.admittingdiagnosis);
        Put(txtAge, a.Age);
        Put(txtAge2, a.Age);
        Put(txtIDnum, a.IdNum);
        Put(txtAdmNum, a.IdNum);
        Put(txtADMDate, text::FormatDate(a.AdmissionDate));
        Put(txtADMTime, text::FormatTime(a.AdmissionDate));
        // A patient not yet discharged has no valid discharge date, and both boxes are then put as
        // empty text instead of a formatted invalid date.
        Put(txtDcrDate, a.DischargeDate.isValid() ? text::FormatDate(a.DischargeDate) : QString());
        Put(txtDcrTime, a.DischargeDate.isValid() ? text::FormatTime(a.DischargeDate) : QString());
        const QString doctor = a.AttendingDoctor1.Code.isEmpty() ? QString() : a.AttendingDoctor1.CompleteName;
        Put(txtDoctors, doctor);
        Put(txtPhysician, doctor);
        // The order matters: the admission's particulars go in first, then the preset dates, then
        // the stored sheet and plan, which replace whatever they hold values for. A patient
        // without a stored sheet keeps the particulars and today's dates.
        PresetDates();
        LoadDischargeSheet();
        ShowSheetOnly();
        return true;
    } catch (const std::exception& e) {
        {
            // The form is put in order before the error is shown: list tab, empty medicines and
            // the noted boxes cleared, so the previous patient's leftover text does not stand
            // behind the message.
            const QSignalBlocker quiet(tabDcr);
            tabDcr->setCurrentIndex(0);
        }
        if (grdDrugs) LoadDischargeMedications(QString());
        SettleBoxes();
        ShowErrorMessage(e);
    }
    return false;
}

// Also what Refresh List runs. In list mode it resets the form and reads the list. For the chart's
// patient the sheet tabs are opened even when filling them failed, as the list is not offered in
// that mode.
void frmDCRInstructionMedicationSheet::Form_Load() {
    Form_Initialize();
    if (!fromCaseRate_) {
        LoadInstructionSheetList();
        return;
    }
    ShowSheetOnly();
    // ShowSheetOnly has just switched back to the draft labels, undoing what Form_Initialize
    // chose, so the parameter has to be applied once more.
    if (clsParameters::Shared().AllowPrintHCPDraft) ShowSaveAndPrintOptions();
}

// The one patient's sheet and plan; the list cannot be chosen, and the labels offer the draft.
void frmDCRInstructionMedicationSheet::ShowSheetOnly() {
    {
        // The sheet's tab is enabled and made current before the list's tab is disabled, because
        // Qt picks another tab by itself when the current one is disabled. Signals are blocked so
        // that tabDcr_Click does not react to the moves.
        const QSignalBlocker quiet(tabDcr);
        tabDcr->setTabEnabled(1, true);
        tabDcr->setTabEnabled(2, true);
        tabDcr->setCurrentIndex(1);
        tabDcr->setTabEnabled(0, false);
    }
    SetArrangement(false);
}

void frmDCRInstructionMedicationSheet::LoadInstructionSheetList() {
    ui::FlexGrid& g = *mshFlexDcrList;
    try {
        // The grid is rebuilt from nothing on each load, back to one heading row and one blank
        // row, so a failed query leaves an empty list and not the old patients.
        g.clear();
        g.SetCols(kListCols);
        g.SetRows(2);
        g.SetFixedRows(1);
        g.SetFixedCols(1);
        for (int c = 0; c < kListCols; ++c) g.SetColWidth(c, kListWidths[c]);
        db::Recordset rs =
            Db().Open(QStringLiteral("STATION..sp_Nurse_Get_Patient_ForDischargeInstructions_MedicationSheet ?"),
                      {StationCode.trimmed()});
        // Headings come from the query's own field names, shifted by one for the blank first
        // column: field 0 goes to column 1. With 9 columns at most 8 fields are shown and further
        // ones are ignored.
        const QStringList names = rs.FieldNames();
        for (int c = 0; c < names.size() && c + 1 < kListCols; ++c) g.SetTextMatrix(0, c + 1, names.at(c));
        QList<QStringList> rows;
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList cells{QString()};
            for (int c = 0; c < names.size() && c + 1 < kListCols; ++c) {
                const int col = c + 1;
                const db::Field f = rs.Fields(names.at(c));
                // Columns 4 to 6, the query's fields 3 to 5, are written as dates and the others
                // as plain text; a null becomes an empty cell. A change in the query's field order
                // would break this and the fixed column numbers used elsewhere.
                cells << ((col >= 4 && col <= 6) ? ListDate(f) : (f.IsNull() ? QString() : f.Text()));
            }
            rows << cells;
        }
        FillGridRows(g, rows);
        // An empty list still has its one blank row; disabling the grid keeps that row from being
        // opened, and the double-click handler tests for it.
        g.setEnabled(!rows.isEmpty());
        const ui::FlexGrid::BulkFill quiet(g);
        for (int r = 1; !rows.isEmpty() && r < g.Rows(); ++r) {
            // The discharge date decides the status: blank is still for discharge and green,
            // anything else is discharged and brown-orange. Backgrounds alternate from white in
            // row 1 to light blue in row 2. Column 0 is not coloured.
            const quint32 fore = g.TextMatrix(r, 4).trimmed().isEmpty() ? kForDischarge : kDischarged;
            for (int c = 1; c < g.Cols(); ++c) {
                g.SetCellBackColor(r, c, r % 2 == 1 ? kOddRow : kEvenRow);
                g.SetCellForeColor(r, c, fore);
            }
        }
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
    }
    // Stands outside the try, so the labels are set even when the list could not be read. The
    // dates get a try of their own, so a failure there is reported without discarding a list that
    // did load.
    SetArrangement(true);
    try {
        PresetDates();
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
    }
    if (clsParameters::Shared().AllowPrintHCPDraft) ShowSaveAndPrintOptions();
}

void frmDCRInstructionMedicationSheet::mshFlexDcrList_EnterCell() {
    ui::FlexGrid& g = *mshFlexDcrList;
    const int row = g.Row();
    // The current row can be missing or the heading while the grid is cleared and resized, and
    // there is no status to read then.
    if (row < 1 || g.Cols() < 2) return;
    // A selected row keeps its status colour.
    const QColor fore = ui::ToQColor(g.TextMatrix(row, 4).trimmed().isEmpty() ? kForDischarge : kDischarged);
    // Qt draws a selected row in the palette's highlight colours, which would hide the status
    // colour, so the palette is changed each time the current row changes.
    QPalette pal = g.palette();
    pal.setColor(QPalette::HighlightedText, fore);
    pal.setColor(QPalette::Highlight, QColor(255, 250, 205));
    g.setPalette(pal);
}

void frmDCRInstructionMedicationSheet::mshFlexDcrList_DblClick() {
    ui::FlexGrid& g = *mshFlexDcrList;
    const int row = g.Row();
    // Ignores the heading, the blank row of an empty list, a disabled grid and the chart's-patient
    // mode, in which the list plays no part.
    if (fromCaseRate_ || !g.isEnabled() || row < 1 || g.TextMatrix(row, 1).trimmed().isEmpty()) return;
    // The boxes are settled at once here, unlike in Form_Initialize, because the lines below set
    // text directly and not through Put. Settling later would wipe what they had just written.
    ClearPatient();
    SettleBoxes();
    // The dates are parsed back from the cells' text, admission from column 6 and discharge from
    // column 4. A blank or unreadable cell leaves both of its boxes empty.
    const auto admitted = text::ParseDateTime(g.TextMatrix(row, 6));
    txtADMDate->setText(admitted ? text::FormatDate(*admitted) : QString());
    txtADMTime->setText(admitted ? text::FormatTime(*admitted) : QString());
    const auto discharged = text::ParseDateTime(g.TextMatrix(row, 4));
    txtDcrDate->setText(discharged ? text::FormatDate(*discharged) : QString());
    txtDcrTime->setText(discharged ? text::FormatTime(*discharged) : QString());
    txtIDnum->setText(g.TextMatrix(row, 1));
    imgPatient->show();
    lblPatient->show();
    ReportPatientName = g.TextMatrix(row, 3).trimmed();
    lblPatient->setText(ReportPatientName);
    txtName->setText(ReportPatientName);
    txtAdmNum->setText(g.TextMatrix(row, 1));
    try {
        // Header first, then preset dates, then the stored sheet, each later step replacing the
        // earlier where it has values. If one throws, the error is shown and the sheet still opens
        // with what was filled so far.
        FillHeaderOf(g.TextMatrix(row, 1).trimmed());
        PresetDates();
        LoadDischargeSheet();
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
    }
    const QSignalBlocker quiet(tabDcr);
    // The list's tab stays enabled here, unlike in ShowSheetOnly, so the nurse can go back and
    // pick another patient.
    tabDcr->setTabEnabled(1, true);
    tabDcr->setTabEnabled(2, true);
    tabDcr->setCurrentIndex(1);
}

// A patient picked from the list whose sheet is not written yet still shows who the patient is: the admission's
// particulars, read without changing the chart's current patient. A stored sheet overwrites them.
void frmDCRInstructionMedicationSheet::FillHeaderOf(const QString& idNum) {
    // When no admission is found the boxes simply stay empty, as the caller has already cleared
    // them. That is also why plain setText is enough here. The doctor is shown only when the
    // admission has a doctor's code.
    const auto a = PatientRecord().FindAdmission(idNum);
    if (!a) return;
    txtSex->setText(a->Patient.Sex);
    txtCS->setText(a->Patient.CivilStatus.Description);
    ui::ShowText(txtFinalDiagnosis, a->History.admittingdiagnosis);
    txtAge->setText(a->Age);
    txtAge2->setText(a->Age);
    const QString doctor = a->AttendingDoctor1.Code.isEmpty() ? QString() : a->AttendingDoctor1.CompleteName;
    txtDoctors->setText(doctor);
    txtPhysician->setText(doctor);
}

void frmDCRInstructionMedicationSheet::tabDcr_Click() {
    // Moving between the sheet and the plan must not reset anything, so only a change to the
    // list's tab goes on.
    if (tabDcr->currentIndex() != 0) return;
    // Back to the list: the sheet is emptied and the nurse picks again.
    Form_Initialize();
    // The list's rows are not read again on the way back; Refresh List does that. For the chart's
    // patient Form_Initialize has filled the sheet anew, so its tab is kept open and the draft
    // labels restored before the print parameter is applied.
    if (fromCaseRate_) {
        tabDcr->setTabEnabled(1, true);
        SetArrangement(false);
    }
    if (clsParameters::Shared().AllowPrintHCPDraft) ShowSaveAndPrintOptions();
}

void frmDCRInstructionMedicationSheet::imgLegend_Click() { close(); }

void frmDCRInstructionMedicationSheet::cmdRefreshList_Click() { Form_Load(); }

// ---- the stored sheet and plan ---------------------------------------------------------------------------------

QStringList frmDCRInstructionMedicationSheet::SheetAsStored(const db::Recordset& sheet) {
    // The sheet's own columns: the patient's particulars beside them are not the nurses' to save.
    QStringList columns;
    // Columns the result lacks are left out, since not each result has Diet, for one. The fixed
    // order of the names keeps two snapshots of the same sheet in the same order.
    for (const char* c : {"Instructions", "Medications", "CheckUpTo", "CheckUpInOn", "TransNum", "Diet"})
        if (RecordsetHasField(sheet, QLatin1String(c))) columns << QLatin1String(c);
    return db::SeenRow(sheet, columns);
}

// Needs the admission number already in txtIDnum and txtAdmNum, and boxes either settled or noted
// as stale. Errors are not caught here; both callers show them. Each block closes over its own
// recordset, so the sheet's is released before the plan's query is opened.
void frmDCRInstructionMedicationSheet::LoadDischargeSheet() {
    {
        const db::Recordset rs = Db().Open(
            QStringLiteral("STATION..sp_Nurse_Get_DischargeInstructions_MedicationsSheet ?"), {txtIDnum->text().trimmed()});
        // The snapshot is taken before the check for a row, so a patient without a stored sheet
        // gets a fresh one too instead of keeping an earlier patient's.
        StoredSheet = SheetAsStored(rs);
        if (!rs.Eof()) {
            Put(txtCS, Column(rs, "CivilStatus"));
            Put(txtSex, Column(rs, "Sex"));
            Put(txtAge, Column(rs, "Age"));
            Put(txtAge2, Column(rs, "Age"));
            Put(txtDoctors, Column(rs, "physician"));
            Put(txtPhysician, Column(rs, "physician"));
            Put(txtFinalDiagnosis, Column(rs, "FinalDiagnosis"));
            // The Loaded values keep the text as it was read, apart from the box, which the nurse
            // may edit afterwards.
            LoadedInstructions = Column(rs, "Instructions");
            Put(txtDCRInstructions, LoadedInstructions);
            if (!IsNew()) {
                LoadedMedications = Column(rs, "Medications");
                Put(txtDCRMedications, LoadedMedications);
            }
            LoadedCheckUpTo = Column(rs, "CheckUpTo");
            Put(txtCheckUp, LoadedCheckUpTo);
            Put(txtDoc, LoadedCheckUpTo);
            LoadedCheckUpInOn = Column(rs, "CheckUpInOn");
            if (IsNew()) {
                // The column is text, and only what parses as a date moves the picker; free
                // wording leaves the preset day standing, though LoadedCheckUpInOn still holds it.
                // The other variant shows the wording as it is.
                if (const auto day = text::ParseDate(LoadedCheckUpInOn)) dtpFollowUp->setDate(*day);
                if (RecordsetHasField(rs, QStringLiteral("Diet"))) Put(txtDiet, Column(rs, "Diet"));
            } else {
                Put(txtCheckInOn, LoadedCheckUpInOn);
            }
            // An empty or non-numeric value converts to 0, the same number ClearPatient sets when
            // no sheet is loaded.
            SheetTransNum = Column(rs, "TransNum").toLongLong();
        }
    }
    {
        const db::Recordset rs =
            Db().Open(QStringLiteral("STATION..NurseHomeCarePlan_Retrieve ?"), {txtAdmNum->text().trimmed()});
        // Taken over the whole row, unlike the sheet's snapshot, which is limited to its own
        // columns, and also when no plan is stored.
        StoredPlan = db::SeenValues(rs);
        if (!rs.Eof()) {
            Put(txtActivityLevel, Column(rs, "Activitylevel"));
            Put(txtDietInstructions, Column(rs, "dietinstruction"));
            Put(txtConsideration, Column(rs, "consideration"));
            Put(txtObserve, Column(rs, "whattoobserve"));
            Put(txtTreatments, Column(rs, "treatment"));
            Put(txtReceivedBy, Column(rs, "receivedby"));
            Put(txtGuardian, Column(rs, "guardianname"));
            Put(txtDiscNurse, Column(rs, "dischargenurse"));
            // A plan stored without its dates keeps the dates preset from the server's clock.
            if (const QDate d = ColumnDate(rs, "docdate"); d.isValid()) dtDocDate->setDate(d);
            if (const QDate d = ColumnDate(rs, "receiveddate"); d.isValid()) dtReceivedDate->setDate(d);
            Put(txtDescID, Column(rs, "descriptionid"));
            Put(txtSearch, Column(rs, "Description"));
        }
    }
    if (IsNew()) {
        // In this variant the medicines are rows of their own, so they get a separate snapshot and
        // the grid is then filled by admission number. This runs whether or not a sheet was found,
        // so the grid is loaded for the patient now shown in either case.
        StoredMedications = db::SeenValues(Db().Open(kStoredMedications, {txtIDnum->text().trimmed()}));
        LoadDischargeMedications(txtIDnum->text());
    }
}

} // namespace discharge
