// The case-rate discharge order's window: its frames and grids by the hospital's settings, the loading order and
// the state the order's notice gives its buttons.
#include "billing/dischargeorder/frmHBPSCaseRate.h"
#include "platform/ui/StoredText.h"
#include "billing/dischargeorder/DischargeOrder.h"
#include "components/KeyPress.h"
#include "components/clsCurrentuser.h"
#include "components/clsPatientSearch.h"
#include "core/DischargeSheetMode.h"
#include "core/Guards.h"
#include "core/HospitalSettings.h"
#include "core/Validation.h"
#include "core/clsParameters.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Forms.h"
#include "platform/ui/KeyAdapter.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/Units.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFont>
#include <QGroupBox>
#include <QHeaderView>
#include <QScrollBar>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTimeEdit>
#include <QTimer>

using namespace modGlobals;
namespace dcr = billing::dcr;
using billing::dcr::DatePicker;
using billing::dcr::Named;
using billing::dcr::SetBackColor;
using billing::dcr::SetForeColor;
using billing::dcr::TimePicker;

namespace {

// Both values are in colorRef order, with blue in the high byte and red in the low one, so
// 0x0000FF is red and 0xC00000 a dark blue. They have to pass through ui::ToQColor; read as
// ordinary RGB, the two ends would swap.
constexpr quint32 FrameCaptionColor = 0xC00000;
constexpr quint32 RequiredCaptionColor = 0x0000FF;

// Positions count from the parent's corner, not the window's: a control inside a frame keeps its
// place when the frame is moved, which MoveCheckListAside relies on.
void PlaceTwips(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(ui::TwipsToPixels(left), ui::TwipsToPixels(top), ui::TwipsToPixels(width),
                   ui::TwipsToPixels(height));
}

// Only the caption takes the colour, not the controls inside the frame.
void SetCaptionColor(QGroupBox* frame, quint32 colorRef) {
    // Setting a style sheet replaces the one the frame had. Form_Load can therefore recolour a
    // caption simply by calling this again, but any other rule put on the frame's own sheet would
    // be lost with that call.
    frame->setStyleSheet(QStringLiteral("QGroupBox::title { color: %1; }").arg(ui::ToQColor(colorRef).name()));
}

// The parent owns the frame it gets here, so nothing in this window deletes its controls. Each
// frame starts with the ordinary caption colour; Form_Load repaints those whose content the
// hospital requires.
QGroupBox* OrderFrame(QWidget* parent, const QString& name, const QString& caption, int l, int t, int w, int h) {
    auto* f = Named(new QGroupBox(caption, parent), name);
    PlaceTwips(f, l, t, w, h);
    SetCaptionColor(f, FrameCaptionColor);
    // Frames that share a place (the posted procedures under the diagnoses) never show through each other.
    f->setAutoFillBackground(true);
    return f;
}

QLabel* OrderLabel(QWidget* parent, const QString& name, const QString& caption, int l, int t, int w, int h) {
    auto* label = Named(new QLabel(caption, parent), name);
    PlaceTwips(label, l, t, w, h);
    return label;
}

// An editor is a sibling of its grid, not a cell widget. Qt stacks later siblings on top, so it
// must be created after the grid or it would open behind it. It also doesn't move when the grid
// scrolls; whoever scrolls the grid has to hide or move it.
QLineEdit* FloatingEditor(QWidget* parent, const QString& name, quint32 back) {
    auto* e = Named(new QLineEdit(parent), name);
    SetBackColor(e, back);
    e->hide();
    return e;
}

// Columns: heading and width in twips.
void SetUpOrderGrid(ui::FlexGrid* grid, int rows, const std::vector<std::pair<QString, int>>& columns) {
    // Dropping to zero rows first discards the old contents, so call this before loading rows, not
    // after. The row count includes the heading row: 2 gives the headings in row 0 and one empty
    // row to type in. A column of width 0 keeps its number but takes no room.
    grid->setRowCount(0);
    grid->SetFixedCols(0);
    grid->SetCols(static_cast<int>(columns.size()));
    grid->SetRows(rows);
    for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
        grid->SetTextMatrix(0, c, columns[static_cast<size_t>(c)].first);
        grid->SetColWidth(c, columns[static_cast<size_t>(c)].second);
    }
}

const QString BravSite = QStringLiteral("BRAV");

} // namespace

// Only builds and connects; the order itself is read in Form_Load, once SetIdNum has said whose
// order it is. BuildLayout has to come before the connections, because they use the control
// pointers it fills.
frmHBPSCaseRate::frmHBPSCaseRate(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmHBPSCaseRate"));
    setWindowTitle(QStringLiteral("Discharge Order"));
    // The order's layout is measured for the small dialog font of the station's desktop.
    QFont small = font();
    small.setPointSize(8);
    setFont(small);
    BuildLayout();
    // Every key passes the window first: the apostrophe never reaches a box.
    ui::KeyPreview(this, [](int& key) {
        if (key == '\'') key = 0;
    });
    // Key handlers get the key by reference: writing another value replaces what is typed, and
    // writing 0 swallows it. The same filter serves the three plain boxes here and, behind a
    // check, the remarks.
    const auto upper = [](int& key) { key = components::SharedKeyFilter()->AllUppers(key); };
    for (QPlainTextEdit* box : {txtMedDiagnosis, txtMedicalFees, txtOperation})
        ui::OnKeyPress(box, upper);
    // The remarks take no key once the order is out of the station's hands.
    ui::KeyAdapter::Of(txtRemarks)
        .OnKeyDown([this](int& code, Qt::KeyboardModifiers) {
            // maySend_ is read at each key press, not when the handler is attached, so the box
            // follows whatever Check_Notice decides later. Both handlers are needed: one stops
            // keys such as Delete, the other the typed characters.
            if (!maySend_) code = 0;
        })
        .OnKeyPress([this, upper](int& key) {
            if (!maySend_) key = 0;
            else upper(key);
        });
    ui::OnKeyPress(txtDiagEntry, [this](int& key) { txtDiagEntry_KeyPress(key); });
    ui::OnKeyDown(txtDiagEntry, [this](int& code, Qt::KeyboardModifiers) { txtDiagEntry_KeyDown(code); });
    // textEdited fires for the user's typing only, not when the program fills the box with
    // setText, so placing the editor on a cell with its old text doesn't run the handler.
    connect(txtDiagEntry, &QLineEdit::textEdited, this, [this] { txtDiagEntry_KeyUp(); });
    ConnectFeeEntry();
    // The click handler takes no row, so the clicked row is made the grid's current one before it
    // runs.
    connect(mshFlexCheckList, &QTableWidget::cellClicked, this, [this](int row) {
        mshFlexCheckList->SetRow(row);
        mshFlexCheckList_Click();
    });

    dcr::StartClock(tmrServerDateTime, this, [this] { tmrServerDateTime_Timer(); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    // The admission date is handed over as a function rather than a value: at this point the
    // patient's record may not yet be refreshed, and the limit must follow the record as it stands
    // when a date is checked.
    Dates().KeepWithinStay(this, [this] { return AdmissionDate(); });
    // clicked, unlike toggled, isn't sent when code calls setChecked. That is why Form_Load and
    // Check_Notice call optWithOperation_Click themselves after checking a button; without that
    // the date, time and procedure boxes would keep their old state.
    for (int i = 0; i < 2; ++i)
        connect(optWithOperation[i], &QRadioButton::clicked, this, [this, i] { optWithOperation_Click(i); });
    connect(btnDischargeMedication, &QPushButton::clicked, this, [this] { btnDischargeMedication_Click(); });
    connect(cmdSMSDoctor, &QPushButton::clicked, this, [this] { cmdSMSDoctor_Click(); });
    for (int i = 0; i < 3; ++i) connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    connect(cmdRevoke, &QPushButton::clicked, this, [this] { cmdRevoke_Click(); });
    for (int i = 0; i < static_cast<int>(cmdICDSearch.size()); ++i)
        connect(cmdICDSearch[i], &QPushButton::clicked, this, [this, i] { cmdICDSearch_Click(i); });
    connect(mshflxICD, &QTableWidget::cellClicked, this, [this] { mshflxICD_Click(); });
    ConnectCodeCellKeys();
    mshflxICD->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(mshflxICD, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) {
                // For a scrolling widget Qt gives the position in viewport coordinates, so it goes
                // straight to rowAt and is mapped from the viewport, not from the grid. rowAt
                // returns -1 for a click below the last row, and the handler receives that value
                // as it is.
                mshflxICD_MouseDown(Qt::RightButton, mshflxICD->rowAt(at.y()), mshflxICD->viewport()->mapToGlobal(at));
            });
    // The entry box and the search buttons lie beside or over the grid and don't scroll with it.
    // On every scroll the box is hidden, so a code can't be typed over the wrong row, and the
    // buttons are set against the rows now in view.
    connect(mshflxICD->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        txtDiagEntry->hide();
        PlaceICDSearchButtons();
    });
}

// Builds every control whatever the hospital's settings are, including alternatives that share one
// place; Form_Load then picks which of them show. Code elsewhere can thus touch any control
// without a null check, as long as it runs after this.
void frmHBPSCaseRate::BuildLayout() {
    setFixedSize(ui::TwipsToPixels(14520), ui::TwipsToPixels(8985 + 360));

    fraICDDiagnosis = OrderFrame(this, QStringLiteral("fraICDDiagnosis"), QStringLiteral("Final Diagnosis (ICD)"), 60, 30,
                            14430, 4110);
    mshflxICD = Named(new ui::FlexGrid(fraICDDiagnosis), QStringLiteral("mshflxICD"));
    PlaceTwips(mshflxICD, 420, 270, 13890, 2700);
    mshflxICD->horizontalHeader()->hide();
    mshflxICD->verticalHeader()->hide();
    txtDiagEntry = FloatingEditor(fraICDDiagnosis, QStringLiteral("txtDiagEntry"), 0xC0C0FF);
    // All the search buttons start on the same spot beside the grid's top row, hidden apart from
    // the first, which shows disabled. PlaceICDSearchButtons moves them to their rows once the
    // rows are loaded, and again on showing and scrolling.
    for (int i = 0; i < static_cast<int>(cmdICDSearch.size()); ++i) {
        cmdICDSearch[i] = Named(new QPushButton(QStringLiteral("..."), fraICDDiagnosis),
                                QStringLiteral("cmdICDSearch%1").arg(i));
        cmdICDSearch[i]->setToolTip(QStringLiteral("Search the ICD code of this row"));
        PlaceTwips(cmdICDSearch[i], 60, 270, 330, 255);
        cmdICDSearch[i]->hide();
    }
    cmdICDSearch[0]->show();
    cmdICDSearch[0]->setEnabled(false);
    cmdCommon = Named(new QPushButton(QStringLiteral("Common ICD10"), fraICDDiagnosis), QStringLiteral("cmdCommon"));
    PlaceTwips(cmdCommon, 120, 3700, 1400, 330);
    cmdCommon->hide();
    Label7[0] = OrderLabel(fraICDDiagnosis, QStringLiteral("Label7_0"), QStringLiteral("LEGEND:"), 420, 3050, 800, 255);
    const QString pad(11, u' ');
    Label7[1] = OrderLabel(fraICDDiagnosis, QStringLiteral("Label7_1"), pad + QStringLiteral("PHIC First Case Rate"), 1260,
                      3050, 2900, 255);
    SetBackColor(Label7[1], FirstCaseRateColor);
    Label7[2] = OrderLabel(fraICDDiagnosis, QStringLiteral("Label7_2"), pad + QStringLiteral("PHIC Second Case Rate"), 4260,
                      3050, 2900, 255);
    SetBackColor(Label7[2], SecondCaseRateColor);
    lblNote = OrderLabel(fraICDDiagnosis, QStringLiteral("lblNote"),
                    QStringLiteral("NOTE: Right-click on diagnosis to tag as PHIC First Case Rate or Second Case Rate."),
                    420, 3400, 8400, 255);
    Shape1 = Named(new QFrame(fraICDDiagnosis), QStringLiteral("Shape1"));
    Shape1->setFrameShape(QFrame::Box);
    PlaceTwips(Shape1, 9300, 3000, 5000, 1020);
    lblTotalPHICLegend = OrderLabel(fraICDDiagnosis, QStringLiteral("lblTotalPHICLegend"),
                               QStringLiteral("Total PhilHealth Benefit"), 9400, 3040, 3000, 255);
    Label12[0] = OrderLabel(fraICDDiagnosis, QStringLiteral("Label12_0"), QStringLiteral("Total Hospital Fee      :"), 9400,
                       3360, 2300, 255);
    Label12[1] = OrderLabel(fraICDDiagnosis, QStringLiteral("Label12_1"), QStringLiteral("Total Professional Fee :"), 9400,
                       3660, 2300, 255);
    lblHF = OrderLabel(fraICDDiagnosis, QStringLiteral("lblHF"), QString(), 11800, 3360, 1600, 255);
    lblPF = OrderLabel(fraICDDiagnosis, QStringLiteral("lblPF"), QString(), 11800, 3660, 1600, 255);
    for (QLabel* amount : {lblHF, lblPF})
        amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    fraICDDiagnosis->hide();

    fraOldDiagnosis = OrderFrame(this, QStringLiteral("fraOldDiagnosis"), QStringLiteral("Final Diagnosis"), 75, 30, 14400,
                            1815);
    txtMedDiagnosis = Named(new QPlainTextEdit(fraOldDiagnosis), QStringLiteral("txtMedDiagnosis"));
    PlaceTwips(txtMedDiagnosis, 120, 270, 14160, 1440);

    // The posted procedures lie under the diagnosis frame where both are used: they are copied into its grid.
    fraNewOR = OrderFrame(this, QStringLiteral("fraNewOR"), QStringLiteral("Operation Information"), 2880, 1900, 10245,
                     2070);
    // This frame runs from 1900 to 3970 twips down the window, wholly inside the diagnosis frame's
    // 30 to 4140, so it is visible only when the diagnosis frame stays hidden.
    flxRVS = Named(new ui::FlexGrid(fraNewOR), QStringLiteral("flxRVS"));
    PlaceTwips(flxRVS, 120, 270, 10000, 1680);
    flxRVS->horizontalHeader()->hide();
    flxRVS->verticalHeader()->hide();
    txtOREntry = FloatingEditor(fraNewOR, QStringLiteral("txtOREntry"), 0xFFFFC0);
    fraNewOR->hide();

    fraOperationBRAV = OrderFrame(this, QStringLiteral("fraOperationBRAV"), QString(), 60, 3360, 14385, 855);
    lblWOperation = OrderLabel(fraOperationBRAV, QStringLiteral("lblWOperation"), QStringLiteral("With Operation?"), 120, 150,
                          1400, 255);
    optWithOperation[0] = Named(new QRadioButton(QStringLiteral("Yes"), fraOperationBRAV),
                                QStringLiteral("optWithOperation0"));
    optWithOperation[1] = Named(new QRadioButton(QStringLiteral("No"), fraOperationBRAV),
                                QStringLiteral("optWithOperation1"));
    PlaceTwips(optWithOperation[0], 120, 450, 700, 285);
    PlaceTwips(optWithOperation[1], 840, 450, 700, 285);
    for (QRadioButton* o : optWithOperation)
        SetForeColor(o, ui::vbRed);
    OrderLabel(fraOperationBRAV, QStringLiteral("Label8"), QStringLiteral("Operation Date"), 1700, 150, 1400, 255);
    dtpOperation = DatePicker(fraOperationBRAV, QStringLiteral("dtpOperation"));
    PlaceTwips(dtpOperation, 1700, 420, 1500, 315);
    OrderLabel(fraOperationBRAV, QStringLiteral("Label9"), QStringLiteral("Operation Time"), 3300, 150, 1400, 255);
    dtpOperTime = TimePicker(fraOperationBRAV, QStringLiteral("dtpOperTime"));
    PlaceTwips(dtpOperTime, 3300, 420, 1500, 315);
    OrderLabel(fraOperationBRAV, QStringLiteral("Label10"), QStringLiteral("Operation Procedure "), 4900, 150, 1800, 255);
    txtOperation = Named(new QPlainTextEdit(fraOperationBRAV), QStringLiteral("txtOperation"));
    PlaceTwips(txtOperation, 6700, 150, 6700, 600);
    // Disabled and grey is the state for "No" operation, the same one SetOperationControls(false,
    // 0xE0E0E0) gives, so the box looks right before either option has been clicked.
    txtOperation->setEnabled(false);
    SetBackColor(txtOperation, 0xE0E0E0);
    chkNoOperation = Named(new QCheckBox(QStringLiteral("NONE"), fraOperationBRAV), QStringLiteral("chkNoOperation"));
    PlaceTwips(chkNoOperation, 13500, 300, 800, 285);
    chkNoOperation->hide();
    fraOperationBRAV->hide();

    fraCheckList = OrderFrame(this, QStringLiteral("fraCheckList"), QStringLiteral("Billing Checklist"), 60, 4230, 4095,
                         3945);
    SetCaptionColor(fraCheckList, 0x0000C0);
    mshFlexCheckList = Named(new ui::FlexGrid(fraCheckList), QStringLiteral("mshFlexCheckList"));
    PlaceTwips(mshFlexCheckList, 120, 270, 3855, 2835);
    mshFlexCheckList->horizontalHeader()->hide();
    mshFlexCheckList->verticalHeader()->hide();
    mshFlexCheckList->setEnabled(false);
    OrderLabel(fraCheckList, QStringLiteral("lblMessage_0"),
               QStringLiteral("LEGEND:   \u2713 Checked/Done   \u2717 Pending"), 120, 3150, 3855, 255);
    OrderLabel(fraCheckList, QStringLiteral("lblMessage_1"),
               QStringLiteral("Guideline: Click on the item to Select/Unselect"), 120, 3405, 3855, 480)
        ->setWordWrap(true);

    fraDcrInfo = OrderFrame(this, QStringLiteral("fraDcrInfo"), QStringLiteral("Discharge Information"), 4200, 4215, 3570,
                       1725);
    OrderLabel(fraDcrInfo, QStringLiteral("Label1_0"), QStringLiteral("Date Ordered"), 120, 330, 1300, 255);
    dtpOrder = DatePicker(fraDcrInfo, QStringLiteral("dtpOrder"));
    PlaceTwips(dtpOrder, 1500, 300, 1900, 315);
    OrderLabel(fraDcrInfo, QStringLiteral("Label2"), QStringLiteral("Time Ordered"), 120, 780, 1300, 255);
    dtpOrderTime = TimePicker(fraDcrInfo, QStringLiteral("dtpOrderTime"));
    PlaceTwips(dtpOrderTime, 1500, 750, 1900, 315);
    // The label has exactly the time picker's place and size. Form_Load shows one or the other:
    // the label for a new order, the picker once a notice exists.
    lblAuto = OrderLabel(fraDcrInfo, QStringLiteral("lblAuto"), QStringLiteral(" Auto (Server Time)"), 1500, 750, 1900, 315);
    OrderLabel(fraDcrInfo, QStringLiteral("Label3"), QStringLiteral("Bill Up To"), 120, 1230, 1300, 255);
    dtpBill = DatePicker(fraDcrInfo, QStringLiteral("dtpBill"));
    PlaceTwips(dtpBill, 1500, 1200, 1900, 315);

    fraRemarks = OrderFrame(this, QStringLiteral("fraRemarks"), QStringLiteral("Remarks"), 4200, 6060, 3570, 2115);
    txtRemarks = Named(new QPlainTextEdit(fraRemarks), QStringLiteral("txtRemarks"));
    PlaceTwips(txtRemarks, 120, 270, 3330, 1725);

    fraOldPF = OrderFrame(this, QStringLiteral("fraOldPF"), QStringLiteral("Professional Fees"), 7800, 4200, 6300, 3975);
    lblMed = OrderLabel(fraOldPF, QStringLiteral("lblMed"),
                   QStringLiteral("Doctor's Name") + QString(50, u' ') + QStringLiteral("Amount"), 120, 270, 6000, 255);
    txtMedicalFees = Named(new QPlainTextEdit(fraOldPF), QStringLiteral("txtMedicalFees"));
    PlaceTwips(txtMedicalFees, 120, 540, 6060, 3300);

    // Shares its top left corner with fraOldPF. Form_Load shows this frame and hides the other
    // when DOrderCaseRate is set; otherwise the plain text box for the fees stays.
    fraGridPF = OrderFrame(this, QStringLiteral("fraGridPF"), QStringLiteral("Professional Fees"), 7800, 4200, 6690, 3975);
    lblCase1 = OrderLabel(fraGridPF, QStringLiteral("lblCase1"), QStringLiteral("Case Rate 1 Doctor:"), 120, 240, 3000, 255);
    flxCaseRate1Dr = Named(new ui::FlexGrid(fraGridPF), QStringLiteral("flxCaseRate1Dr"));
    PlaceTwips(flxCaseRate1Dr, 120, 480, 6450, 720);
    txtCase1Dr = FloatingEditor(fraGridPF, QStringLiteral("txtCase1Dr"), 0xC0C0FF);
    lblcase2 = OrderLabel(fraGridPF, QStringLiteral("lblcase2"), QStringLiteral("Case Rate 2 Doctor:"), 120, 1230, 3000, 255);
    flxCaseRate2Dr = Named(new ui::FlexGrid(fraGridPF), QStringLiteral("flxCaseRate2Dr"));
    PlaceTwips(flxCaseRate2Dr, 120, 1470, 6450, 720);
    txtCase2Dr = FloatingEditor(fraGridPF, QStringLiteral("txtCase2Dr"), 0xC0C0FF);
    Label13[0] = OrderLabel(fraGridPF, QStringLiteral("Label13_0"), QStringLiteral("Other Doctors:"), 120, 2220, 3000, 255);
    mshflxPF = Named(new ui::FlexGrid(fraGridPF), QStringLiteral("mshflxPF"));
    PlaceTwips(mshflxPF, 120, 2460, 6450, 1080);
    txtEntry = FloatingEditor(fraGridPF, QStringLiteral("txtEntry"), 0xC0C0FF);
    for (ui::FlexGrid* g : {flxCaseRate1Dr, flxCaseRate2Dr, mshflxPF}) {
        g->horizontalHeader()->hide();
        g->verticalHeader()->hide();
    }
    // The role labels sit on the same line as Label5, the VAT note, so only one of the two can
    // show. HideCaseRateOptions hides the note before it loads the roles. Each label starts 1300
    // twips after the last and is 1250 wide, which leaves a gap of 50.
    for (int i = 0; i < static_cast<int>(lblRoles.size()); ++i) {
        lblRoles[i] = OrderLabel(fraGridPF, QStringLiteral("lblRoles%1").arg(i), QString(), 120 + i * 1300, 3600, 1250, 255);
        lblRoles[i]->hide();
    }
    Label5 = OrderLabel(fraGridPF, QStringLiteral("Label5"), QStringLiteral("All amounts must be VAT-inclusive."), 120, 3600,
                   3600, 255);
    SetForeColor(Label5, 0x0000C0);
    cmdResetDoctors = Named(new QPushButton(QStringLiteral("Reset"), fraGridPF), QStringLiteral("cmdResetDoctors"));
    PlaceTwips(cmdResetDoctors, 5600, 3560, 960, 330);
    fraGridPF->hide();

    btnDischargeMedication =
        Named(new QPushButton(QStringLiteral("Discharge Instructions and Medications Sheet/Home Care Plan"), this),
              QStringLiteral("btnDischargeMedication"));
    PlaceTwips(btnDischargeMedication, 60, 8220, 5220, 420);
    cmdSMSDoctor = Named(new QPushButton(QStringLiteral("SMS Doctor"), this), QStringLiteral("cmdSMSDoctor"));
    PlaceTwips(cmdSMSDoctor, 5340, 8220, 1080, 420);
    cmdSMSDoctor->hide();
    // The index of a Command1 button is what Command1_Click receives: 0 saves, 1 sends to billing,
    // 2 closes. Save is hidden here until Form_Load has looked at the hospital's setting.
    Command1[0] = Named(new QPushButton(QStringLiteral("&Save"), this), QStringLiteral("Command1_0"));
    PlaceTwips(Command1[0], 6480, 8220, 1080, 420);
    Command1[0]->hide();
    cmdRevoke = Named(new QPushButton(QStringLiteral("Revoke Discharge Order"), this), QStringLiteral("cmdRevoke"));
    PlaceTwips(cmdRevoke, 7620, 8220, 2220, 420);
    cmdRevoke->setEnabled(false);
    Command1[1] = Named(new QPushButton(QStringLiteral("Send Final Discharge Order to Billing"), this),
                        QStringLiteral("Command1_1"));
    PlaceTwips(Command1[1], 9900, 8220, 3435, 420);
    QFont bold = Command1[1]->font();
    bold.setBold(true);
    Command1[1]->setFont(bold);
    Command1[2] = Named(new QPushButton(QStringLiteral("&Close"), this), QStringLiteral("Command1_2"));
    PlaceTwips(Command1[2], 13380, 8220, 1080, 420);
    lblServerDateTime = OrderLabel(this, QStringLiteral("lblServerDateTime"), QString(), 8865, 45, 5580, 255);
    lblServerDateTime->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    StatusBar1 = Named(new QStatusBar(this), QStringLiteral("StatusBar1"));
    PlaceTwips(StatusBar1, 0, 8985 - 300 + 60, 14520, 600);
    StatusBar1->setSizeGripEnabled(false);
    const std::array<QString, 7> captions{QString(),       QStringLiteral("USERID"), QString(),
                                          QStringLiteral("BILLING DATE"), QString(),
                                          QStringLiteral("NOTICE DATE"), QString()};
    // Panel numbers start at 1, and slot 0 is a null pointer that must not be used. Odd panels
    // hold a caption and even ones the value after it: 2 the user, 4 the billing date, 6 the
    // notice date. The value panels alone stretch.
    Panels[0] = nullptr;
    for (int i = 1; i <= 6; ++i) {
        Panels[i] = Named(new QLabel(captions[static_cast<size_t>(i)], StatusBar1), QStringLiteral("Panel%1").arg(i));
        StatusBar1->addWidget(Panels[i], i % 2 == 0 ? 1 : 0);
    }
    mnuDocClass = Named(new QMenu(QStringLiteral("DoctorClass"), this), QStringLiteral("mnuDocClass"));
    mnuRoles.push_back(mnuDocClass->addAction(QStringLiteral("Doctor Role")));
    mnuPop = Named(new QMenu(QStringLiteral("PopMenu"), this), QStringLiteral("mnuPop"));
    // An entry only records its number in CaseRateMenuChoice; the work is left to the code that
    // opens the menu. Closing the menu without choosing triggers nothing, so the number from the
    // previous choice stays.
    const auto item = [this](const char* name, const QString& caption, int choice) {
        QAction* a = mnuPop->addAction(caption);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, [this, choice] { CaseRateMenuChoice = choice; });
        return a;
    };
    mnuCase1 = item("mnuCase1", QStringLiteral("PHIC First Case Rate"), 0);
    mnuCase2 = item("mnuCase2", QStringLiteral("PHIC Second Case Rate"), 1);
    mnuUntag = item("mnuUntag", QStringLiteral("Untag"), 2);
    mnuEdit = item("mnuEdit", QStringLiteral("Edit ICD Description"), 3);
    mnuEditRVS = item("mnuEditRVS", QStringLiteral("Edit RVS Description"), 4);
    // Enter belongs to the box being typed in (a code, a fee): no button of the order answers it.
    for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);
    Timer1 = Named(new QTimer(this), QStringLiteral("Timer1"));
    tmrServerDateTime = Named(new QTimer(this), QStringLiteral("tmrServerDateTime"));
    // The diagnosis frame was created first and would lie lowest, so it is raised over the posted
    // procedures. The clock line at 45 twips falls inside that frame's area and is raised after
    // it; in the opposite order the frame would cover the clock.
    fraICDDiagnosis->raise();
    lblServerDateTime->raise();
}

// Must be called before Form_Load, which uses this number to read the stored order and the notice.
// Trimming matters because the number is also compared with the IDNUM column when an order is
// revoked.
void frmHBPSCaseRate::SetIdNum(const QString& value) {
    idNum_ = text::Trim(value);
}

void frmHBPSCaseRate::SetPName(const QString& value) {
    pName_ = text::Trim(value);
}

// An exact comparison, so the case and any spaces in SiteCode count. At this site the order
// doesn't load posted procedures or work out case-rate totals, and the diagnosis grid gives their
// room to the descriptions.
bool frmHBPSCaseRate::IsBrav() const {
    return SiteCode == BravSite;
}

// The five pickers go in by position: order date, order time, bill date, operation date, operation
// time. Swapping two of the same kind would compile and mix up the dates. The bundle holds the
// pickers and not their dates, so it can be made anew for each call.
billing::dcr::OrderDates frmHBPSCaseRate::Dates() const {
    return {dtpOrder, dtpOrderTime, dtpBill, dtpOperation, dtpOperTime};
}

// Taken from the shared patient record and not looked up by idNum_, so the record must already be
// this patient's. It is read afresh on each call, which lets a Refresh take effect, and the time
// of admission is dropped.
QDate frmHBPSCaseRate::AdmissionDate() const {
    return PatientRecord().Admission().AdmissionDate.date();
}

namespace {

// The fee grids are drawn at the order's design size; rows one text line high keep the heading and a doctor's
// row in view, so the fee box is never placed on a row cut off below.
void CompactRows(ui::FlexGrid* grid) {
    // The header's minimum section size can be more than one line of text, so it is lowered first;
    // otherwise it could hold the rows taller than asked.
    QHeaderView* rows = grid->verticalHeader();
    rows->setMinimumSectionSize(1);
    // Six pixels are added to the text height for the cell's margins: a font 13 pixels high gives
    // rows of 19. The default serves rows added later, and the loop sets those already there.
    rows->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    for (int r = 0; r < grid->rowCount(); ++r) grid->setRowHeight(r, rows->defaultSectionSize());
}

} // namespace

// Empties the grids as well as giving them headings, so it runs before the fees and posted
// procedures are loaded. The rows are compacted last, because setting up a grid removes its rows
// and makes new ones.
void frmHBPSCaseRate::SetUpGrids() {
    SetUpOrderGrid(flxRVS, 2,
              {{QStringLiteral("RVS Code"), 1000},
               {QStringLiteral("Description"), 4000},
               {QStringLiteral("RUV Points"), 1000},
               {QStringLiteral("Operation Date"), 1300},
               {QStringLiteral("Hospital Fee"), 1200},
               {QStringLiteral("Professional Fee"), 1500},
               {QStringLiteral("Case Rate"), 4000}});
    SetUpOtherDoctorsGrid();
    for (ui::FlexGrid* g : {flxCaseRate1Dr, flxCaseRate2Dr})
        SetUpOrderGrid(g, 2,
                  {{QStringLiteral("Doctor's ID"), 1200},
                   {QStringLiteral("Doctor's Name"), 3800},
                   {QStringLiteral("Amount"), 1000}});
    for (ui::FlexGrid* g : {flxCaseRate1Dr, flxCaseRate2Dr, mshflxPF}) CompactRows(g);
}

// Kept apart from SetUpGrids so this grid can be emptied without touching the two case-rate grids.
// The fourth column has neither heading nor width: what is put there stays out of the nurse's
// sight.
void frmHBPSCaseRate::SetUpOtherDoctorsGrid() {
    SetUpOrderGrid(mshflxPF, 2,
              {{QStringLiteral("Doctor's ID"), 1200},
               {QStringLiteral("Doctor's Name"), 3800},
               {QStringLiteral("Amount"), 1000},
               {QString(), 0}});
}

// The grid has the same nine columns at every site, and unwanted ones get width 0 instead of being
// left out, so a column number means the same cell position everywhere. Without BRAV the widths
// add up to 15300 twips in a grid 13890 wide and it scrolls sideways; at BRAV they come to 13500,
// or 12500 without the RVS search, and fit.
void frmHBPSCaseRate::SetUpDiagnosisGrid() {
    const bool brav = IsBrav();
    const bool searchRVS = clsParameters::Shared().HBPSSearchRVS;
    const bool bravRVS = brav && searchRVS;
    SetUpOrderGrid(mshflxICD, 3,
              {{QString(), 0},
               {QStringLiteral("ICD"), 1000},
               {QStringLiteral("RVS Code"), brav && !searchRVS ? 0 : 1000},
               {bravRVS ? QStringLiteral("ICD Description") : QStringLiteral("Description/Diagnosis"),
                brav ? 5750 : 4300},
               {bravRVS ? QStringLiteral("RVS Description") : QStringLiteral("RUV Pts."), brav ? 5750 : 1000},
               {QStringLiteral("Case Rate/Subgroup"), brav ? 0 : 4000},
               {QStringLiteral("Hosp. Fee"), brav ? 0 : 1000},
               {QStringLiteral("Prof. Fee"), brav ? 0 : 1000},
               {QStringLiteral("Operation Date"), brav ? 0 : 2000}});
    // Row 0 holds the headings and column 0 has no width, so row 1, column 1 is the first cell a
    // user can work in.
    mshflxICD->SetRow(1);
    mshflxICD->SetCol(1);
}

// Needs idNum_ set and the layout built. The steps run from stored data to what the user may do:
// grids, then the notice, then the settings that hide or move things, and the buttons last. An
// error from Check_Notice leaves this method at once, so nothing after it is done.
void frmHBPSCaseRate::Form_Load() {
    Panels[4]->clear();
    Panels[6]->clear();
    // The instruction sheet opened from here is the one of this order's patient.
    DCRSheetFromCaseRate = true;
    dtpOperation->setEnabled(false);
    dtpOperTime->setEnabled(false);
    txtOperation->setEnabled(false);
    // This setting decides only whether Save is seen. Whether it can be pressed depends on the
    // notice and is applied at the end by ApplyOrderButtons.
    Command1[0]->setVisible(EnableSaveButtonDischargeOrder);
    // Both diagnosis frames are recoloured, since which of the two will show is settled only
    // further down. The fee frames below are treated the same way.
    if (ClearFinalDiag)
        for (QGroupBox* f : {fraOldDiagnosis, fraICDDiagnosis}) SetCaptionColor(f, RequiredCaptionColor);
    if (RequireNurseMedicalFee)
        for (QGroupBox* f : {fraOldPF, fraGridPF}) SetCaptionColor(f, RequiredCaptionColor);
    lblCase1->setText(MultipleDxNurseCaseRate ? QStringLiteral("Case Rate 1 Doctors:")
                                              : QStringLiteral("Case Rate 1 Doctor:"));
    lblcase2->setText(MultipleDxNurseCaseRate ? QStringLiteral("Case Rate 2 Doctors:")
                                              : QStringLiteral("Case Rate 2 Doctor:"));
    // Taken before the order is read into the window: a change made in between is refused, never written over.
    storedOrder_ = dcr::StoredOrder(idNum_);
    // Case-rate fees and ICD diagnoses are separate settings, so a hospital can have either, both
    // or none. With this one off, the plain fee box stays in view and the fee grids are not set
    // up.
    if (DOrderCaseRate) {
        fraGridPF->show();
        fraOldPF->hide();
        fraNewOR->show();
        lblWOperation->hide();
        SetUpGrids();
        for (QLineEdit* e : {txtEntry, txtOREntry, txtCase1Dr, txtCase2Dr})
            e->hide();
        LoadProfessionalFees();
        if (!IsBrav()) LoadPostedProcedures();
    }
    if (UseICDNurseDischarge) {
        fraICDDiagnosis->show();
        fraOldDiagnosis->hide();
        SetUpDiagnosisGrid();
        LoadDiagnosisRows();
        // The list opens at its first row, made current once its rows are written.
        mshflxICD->SetRow(1);
        mshflxICD->SetCol(1);
        PlaceICDSearchButtons();
        if (!IsBrav()) {
            // The posted procedures were read into flxRVS above and are now added after the stored
            // diagnoses. The totals are computed last so that they see the completed grid.
            AddPostedProceduresToDiagnoses();
            ComputeCaseRateTotals();
        }
        // The posted procedures' grid lies under the diagnoses: Tab passes it by as the nurse cannot see it.
        if (fraNewOR->isVisibleTo(this)) flxRVS->setFocusPolicy(Qt::NoFocus);
    }
    // Sets the three button permissions too, and fills the window from the stored notice if there
    // is one. Without a notice the order starts as a new one: no operation, and today's dates.
    hasNotice_ = Check_Notice();
    auto& admission = PatientRecord().Admission();
    if (hasNotice_) {
        admission.Refresh();
        Panels[4]->setText(admission.BillingDate.isValid() ? text::FormatDateTime(admission.BillingDate) : QString());
    } else {
        optWithOperation[1]->setChecked(true);
        optWithOperation_Click(1);
        admission.Refresh();
        Dates().StartToday();
    }
    dtpOrder->setEnabled(!AutoSaveDischargeOrderDateTime);
    dtpOrderTime->setEnabled(!AutoSaveDischargeOrderDateTime);
    lblAuto->setEnabled(!hasNotice_);
    lblAuto->setVisible(!hasNotice_);
    dtpOrderTime->setVisible(hasNotice_);
    Panels[2]->setText(CurrentUser ? CurrentUser->EmployeeCode : QString());
    // Gives the one-second delay before a forwarded order closes itself. For other statuses the
    // tick returns at once and does nothing.
    Timer1->setInterval(1000);
    Timer1->start();
    if (!clsParameters::Shared().HideBillingCheckList) LoadBillingCheckList();
    else MoveCheckListAside();
    if (clsParameters::Shared().HideCaseRateOptions) HideCaseRateOptions();
    cmdSMSDoctor->setVisible(clsParameters::Shared().SMSDischargeOrder);
    cmdSMSDoctor->setEnabled(ui::IsWindowAvailable(QStringLiteral("frmDoctors")));
    // Has to come after the lines that show the Save and SMS buttons, because doctor mode hides or
    // moves some of them; done earlier, they would come back. With doctor access on, the diagnoses
    // belong to the doctor, and for anyone else the frame is disabled.
    if (clsParameters::Shared().HBPSDoctorAccess) {
        if (IsUserDoctor(ValidatedUserID)) {
            EnterDoctorMode();
        } else {
            fraICDDiagnosis->setEnabled(false);
            doctorMode_ = false;
        }
    }
    btnDischargeMedication->setVisible(ShowDischargeInstructions);
    btnDischargeMedication->setEnabled(dcr::InstructionSheetAvailable());
    // By now no later step changes the permissions, so the buttons get their final state here.
    ApplyOrderButtons();
}

// With the checklist hidden, the discharge information and the remarks take over its space on the
// left. A hidden frame keeps its geometry, so its left edge can still be read after hide().
void frmHBPSCaseRate::MoveCheckListAside() {
    fraCheckList->hide();
    const QRect checklist = fraCheckList->geometry();
    QRect info = fraDcrInfo->geometry();
    QRect remarks = fraRemarks->geometry();
    info.moveLeft(checklist.left());
    remarks.moveLeft(checklist.left());
    // Stops the frame as far short of the fees as it starts from the window's edge. In twips: the
    // fees begin at 7800 and the left margin is 60, so the width is 7800 - 120 = 7680 and the
    // frame ends at 7740.
    info.setWidth(fraGridPF->geometry().left() - 2 * info.left());
    remarks.setWidth(info.width());
    fraDcrInfo->setGeometry(info);
    fraRemarks->setGeometry(remarks);
    // Children don't grow with their frame, as there is no layout manager. The box keeps its own
    // left margin on both sides: 7680 - 2 * 120 = 7440 twips.
    txtRemarks->resize(remarks.width() - 2 * txtRemarks->x(), txtRemarks->height());
}

// Turns the case-rate order into a plain one: the two case-rate doctor grids, the legend and the
// totals go, and the remaining doctors' grid and the operation frame use the room. It must follow
// the part of Form_Load that hides lblWOperation, since that label is shown again here.
void frmHBPSCaseRate::HideCaseRateOptions() {
    for (QWidget* w : std::initializer_list<QWidget*>{lblCase1, flxCaseRate1Dr, txtCase1Dr, lblcase2, flxCaseRate2Dr,
                                                      txtCase2Dr, lblNote, Label7[0], Label7[1], Label7[2], Shape1,
                                                      lblTotalPHICLegend, Label12[0], Label12[1], lblHF, lblPF, Label5})
        w->hide();
    // The remaining doctors' label and grid move up to where Case Rate 1 was. The grid then
    // reaches from 480 twips to 300 above the frame's bottom, a height of 3975 - 300 - 480 = 3195
    // instead of 1080.
    Label13[0]->move(Label13[0]->x(), lblCase1->y());
    mshflxPF->setGeometry(mshflxPF->x(), flxCaseRate1Dr->y(), mshflxPF->width(),
                          fraGridPF->height() - ui::TwipsToPixels(300) - flxCaseRate1Dr->y());
    fraOperationBRAV->show();
    lblWOperation->show();
    // Shortened to make way for the operation frame: starting at 30 and 3330 high, the diagnoses
    // end at 3360, exactly where fraOperationBRAV begins. At the full 4110 the raised frame would
    // cover it.
    fraICDDiagnosis->resize(fraICDDiagnosis->width(), ui::TwipsToPixels(3330));
    Label13[0]->setText(QStringLiteral("Doctors"));
    if (clsParameters::Shared().ShowDoctorRoles) LoadDoctorRoles();
}

// Leaves the doctor the diagnoses and Save, and takes away sending, revoking, texting and the
// nurse's entries. Nothing here is undone later, so the mode lasts until the window closes.
void frmHBPSCaseRate::EnterDoctorMode() {
    doctorMode_ = true;
    Command1[1]->hide();
    cmdRevoke->hide();
    cmdSMSDoctor->hide();
    // Save moves to the right end of the hidden Send button's place, next to Close: 9900 + 3435 -
    // 1080 = 12255 twips. It ends at 13335, 45 before Close.
    Command1[0]->move(Command1[1]->x() + Command1[1]->width() - Command1[0]->width(), Command1[0]->y());
    mshflxPF->setEnabled(false);
    txtRemarks->setReadOnly(true);
    fraDcrInfo->setEnabled(false);
    cmdResetDoctors->hide();
    fraICDDiagnosis->setEnabled(true);
}

// The flags are the one source for these buttons. Code that changes a permission must call this
// afterwards, or the button goes on showing the old one.
void frmHBPSCaseRate::ApplyOrderButtons() {
    Command1[0]->setEnabled(maySave_);
    Command1[1]->setEnabled(maySend_);
    cmdRevoke->setEnabled(mayRevoke_);
}

// Reads the order's notice, turns its status into the three permissions and shows its stored
// values. Returns false when there is no notice; the permissions then keep the values they had.
bool frmHBPSCaseRate::Check_Notice() {
    doctorMayResend_ = false;
    std::optional<db::Recordset> notice;
    try {
        notice = dcr::ReadNotice(idNum_);
    } catch (const std::exception&) {
        // An order that cannot be read is never taken for a new one: the loading ends with the error.
        noticeUnreadable_ = true;
        // All three are withdrawn before the error goes on to the caller, and noticeUnreadable_
        // makes cmdRevoke_Click refuse as well, whatever the buttons look like.
        maySave_ = maySend_ = mayRevoke_ = false;
        throw;
    }
    if (!notice) return false;
    // The status alone gives the first answer. "P" and "F" bar sending, and allow saving only at
    // the WAZ site; "F" is the one that allows revoking; "R" allows just saving. So "F" at another
    // site leaves only Revoke enabled.
    const QString s = text::Trim(dcr::StatusOf(notice));
    const bool waz = SiteCode == QStringLiteral("WAZ");
    if (s == QStringLiteral("P")) {
        maySave_ = waz;
        maySend_ = false;
        mayRevoke_ = false;
    } else if (s == QStringLiteral("F")) {
        maySave_ = waz;
        maySend_ = false;
        mayRevoke_ = true;
    } else if (s == QStringLiteral("R")) {
        maySave_ = true;
        maySend_ = false;
        mayRevoke_ = false;
    } else {
        // Any other status, a forwarded order ("Y") as well: it closes itself a second after it opened.
        maySave_ = true;
        maySend_ = true;
    }
    // A second look at "F" for a doctor. While the time limit hasn't passed, saving and sending
    // are allowed again over what the status said, and doctorMayResend_ marks why. After the limit
    // the status's answer stands. It must follow the status branches, which would otherwise
    // overwrite it.
    if (clsParameters::Shared().HBPSDoctorAccess && s == QStringLiteral("F")) {
        if (IsUserDoctor(ValidatedUserID)) {
            doctorMode_ = true;
            if (!HasHBPSPassedTimeLimit(idNum_)) {
                maySave_ = maySend_ = true;
                doctorMayResend_ = true;
            }
        } else {
            doctorMode_ = false;
        }
    }
    Dates().ShowStored(*notice, AdmissionDate());
    // Setting the stored operation date sends no change signal, so no handler reacts to it as if
    // the user had typed it. The blocker lasts until the method returns.
    const QSignalBlocker quietOperation(dtpOperation);
    const db::Field operationDate = notice->Fields(QStringLiteral("OperationDate"));
    const QString procedures = dcr::Text(*notice, QStringLiteral("procedures"));
    if (operationDate.IsNull()) {
        optWithOperation[1]->setChecked(true);
        optWithOperation_Click(1);
    } else {
        // A stored date alone doesn't mean an operation: with procedures empty or "NONE" in any
        // letter case, the order shows "No". So "none" selects index 1, and "Appendectomy" index
        // 0. The click handler runs before the stored date is set, so its limit to the stay works
        // on the picker's earlier date.
        const bool none = procedures.toUpper() == QStringLiteral("NONE") || procedures.isEmpty();
        optWithOperation[none ? 1 : 0]->setChecked(true);
        optWithOperation_Click(none ? 1 : 0);
        // Replaces the background that the click handler has just set, so it has to come after
        // that call.
        SetBackColor(txtOperation, none ? ui::vbButtonFace : ui::vbWindowBackground);
        chkNoOperation->setChecked(none);
        dtpOperation->setDate(operationDate.DateTime().date());
        dtpOperTime->setTime(operationDate.DateTime().time());
        ui::ShowText(txtOperation, procedures);
    }
    dcr::ShowStoredTexts(*notice, txtMedicalFees, txtRemarks, txtMedDiagnosis);
    Panels[6]->setText(dcr::NoticeDateText(*notice));
    // Set once everything has been shown. Timer1_Timer watches this value, so a forwarded order
    // isn't closed while it is still being filled in.
    noticeStatus_ = dcr::StatusOf(notice);
    return true;
}

void frmHBPSCaseRate::SetOperationControls(bool on, quint32 textBack) {
    dtpOperation->setEnabled(on);
    dtpOperTime->setEnabled(on);
    txtOperation->setEnabled(on);
    SetBackColor(txtOperation, textBack);
}

// Index 0 is "Yes" and 1 is "No". The operation date is brought within the stay either way; with
// "No" the boxes are only disabled, and their contents stay.
void frmHBPSCaseRate::optWithOperation_Click(int Index) {
    dcr::LimitToStay(dtpOperation, AdmissionDate(), true);
    if (Index == 0) SetOperationControls(true, ui::vbWhite);
    else SetOperationControls(false, 0xE0E0E0);
}

void frmHBPSCaseRate::dtpOrder_Validate() {
    dcr::LimitToStay(dtpOrder, AdmissionDate(), true);
}

void frmHBPSCaseRate::dtpBill_Validate() {
    dcr::LimitToStay(dtpBill, AdmissionDate(), false);
}

void frmHBPSCaseRate::dtpOperation_Validate() {
    dcr::LimitToStay(dtpOperation, AdmissionDate(), true);
}

// Qt sends this each time the window is shown, so what runs here must bear repeating: it refreshes
// the clock line without waiting for the first tick, and places the search buttons again now that
// the grid is on screen.
void frmHBPSCaseRate::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Form_Activate();
    PlaceICDSearchButtons();
}

void frmHBPSCaseRate::Form_Activate() {
    tmrServerDateTime_Timer();
}

void frmHBPSCaseRate::tmrServerDateTime_Timer() {
    lblServerDateTime->setText(dcr::ServerClockLine());
}

void frmHBPSCaseRate::Timer1_Timer() {
    if (noticeStatus_ != QStringLiteral("Y")) return;
    // Stopped before the announcement: while a message waits for its answer, timers go on ticking,
    // and the next tick would announce and close a second time.
    Timer1->stop();
    dcr::AnnounceForwarded();
    Unload();
}

void frmHBPSCaseRate::btnDischargeMedication_Click() {
    dcr::OpenInstructionSheet();
}

void frmHBPSCaseRate::cmdSMSDoctor_Click() {
    // Checked again at the click, because the button's state was set when the order was loaded and
    // doesn't follow later changes.
    if (!ui::IsWindowAvailable(QStringLiteral("frmDoctors"))) return;
    ui::OpenWindow(QStringLiteral("frmDoctors"), {{QStringLiteral("SMSMode"), true},
                                                  {QStringLiteral("PName"), pName_},
                                                  {QStringLiteral("IdNum"), idNum_}});
}

// Asks for a confirmation and a validated user first, and only then opens the transaction, so no
// rows stay locked while someone is typing. On success the window closes; on refusal or error it
// stays open.
void frmHBPSCaseRate::cmdRevoke_Click() {
    if (!mayRevoke_ || noticeUnreadable_) return;
    const QString warning = IsBrav() ? QStringLiteral("Revoking discharge order will unclear departments so they will be "
                                                      "able to perform transactions on patient's account.")
                                     : QStringLiteral("Revoking discharge order will also delete entered final "
                                                      "diagnosis and professional fees. ");
    if (ui::MsgBox(warning + QStringLiteral("\r\n\r\nAre you sure you want to revoke the discharge order?"),
                   ui::Buttons::YesNo, QStringLiteral("Notification"), ui::Icon::Question) != ui::Answer::Yes)
        return;
    // An empty answer means that the user wasn't validated. The question then repeats until the
    // validation succeeds or the user answers No; the ValidatedUserID and ValidationRemarks passed
    // to the procedure below are read only after this.
    while (validation::AskUser(validation::ValidationMode::Cancellation).isEmpty())
        if (ui::MsgBox(QStringLiteral("You have entered invalid user information. \r\n"
                                      "Are you sure you want to revoke the discharge order?"),
                       ui::Buttons::YesNo, QStringLiteral("Notification"), ui::Icon::Information) != ui::Answer::Yes)
            return;
    // The stored rows go with the order, in the order's one transaction: a failure takes nothing away.
    try {
        db::Transaction tx(Db());
        // Compares the order with the copy taken at the start of Form_Load, inside the transaction
        // that will change it. If someone else has altered it since, the transaction is ended
        // first and the user told afterwards, so the message doesn't keep it open.
        if (!dcr::StoredOrderStillAsSeen(idNum_, storedOrder_)) {
            tx.Rollback();
            dcr::NotifyChangedMeanwhile();
            return;
        }
        // The entered rows are deleted unless the hospital keeps them, and only from the tables
        // its settings use: fees with DOrderCaseRate, diagnoses and procedures with
        // UseICDNurseDischarge. The revoking procedure runs in either case.
        if (!clsParameters::Shared().RetainDataRevokeDischarge) {
            if (DOrderCaseRate) Db().Execute(QStringLiteral("DELETE STATION..tbNurseProfFees WHERE IDNUM = ?"), {idNum_});
            if (UseICDNurseDischarge) {
                Db().Execute(QStringLiteral("DELETE PATIENT_DATA..tbPatientDiagnosis WHERE IDNUM = ?"), {idNum_});
                Db().Execute(QStringLiteral("DELETE STATION..tbPxICDRVS WHERE IDNUM = ?"), {idNum_});
            }
        }
        Db().Execute(QStringLiteral("BILLING..sp_Billing_RevokeHBPS ?, ?, ?"),
                     {text::Trim(idNum_), ValidatedUserID, ValidationRemarks});
        tx.Commit();
    } catch (const std::exception& e) {
        // Leaving the try block has already destroyed the transaction object, so the message isn't
        // shown from inside it.
        ShowErrorMessage(e);
        return;
    }
    dcr::Notify(QStringLiteral("Discharge order was successfully revoked."));
    Unload();
}

// Both clocks are stopped before closing, so no tick reaches a window that is on its way out. The
// result is Accepted both for a revoked and for a forwarded order.
void frmHBPSCaseRate::Unload() {
    Timer1->stop();
    tmrServerDateTime->stop();
    done(QDialog::Accepted);
}

// Overrides the point where a dialog's closing comes together: Unload calls it directly, and Qt's
// reject, from Escape or the close box, ends here too. Cleanup put here therefore runs for each of
// these ways.
void frmHBPSCaseRate::done(int result) {
    // The description pickers belong to this opening of the order.
    if (!closing_) {
        // Set before the other windows are unloaded, so that if closing one of them leads back
        // here, the loop isn't started again. The base class is still called each time.
        closing_ = true;
        for (QWidget* w : ui::Forms::Loaded())
            if (w != this && (w->objectName() == QStringLiteral("frmSpecificDiagnosis") ||
                              w->objectName() == QStringLiteral("frmSpecificProcedure")))
                ui::Forms::Unload(w);
    }
    QDialog::done(result);
}
