#include "chart/frmFinal.h"
#include "platform/ui/StoredText.h"
#include "chart/ChartResultTabs.h"
#include "chart/BoxTexts.h"
#include "chart/MainWindowLink.h"
#include "chart/frmSearch.h"
#include "components/clsCurrentuser.h"
#include "components/clsPatientSearch.h"
#include "core/Guards.h"
#include "core/HospitalSettings.h"
#include "core/Lookup.h"
#include "core/PatientInfo.h"
#include "core/Rates.h"
#include "core/UserRights.h"
#include "core/Validation.h"
#include "core/clsParameters.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"
#include "platform/ui/CommandKey.h"
#include "platform/ui/FaceButton.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Forms.h"
#include "platform/ui/KeptEntries.h"
#include "platform/ui/KeyAdapter.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/Units.h"
#include "shell/DialogAnswers.h"
#include "platform/ui/UnsavedEntries.h"
#include "shell/frmMessage.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QAbstractScrollArea>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace modGlobals;

namespace {

// An exam's line holds its name and, pushed out of sight by spaces, its code: the list shows the name, whole.
class ExamNameDelegate : public QStyledItemDelegate {
public:
    explicit ExamNameDelegate(QListWidget* list) : QStyledItemDelegate(list), list_(list) {}

    // A long name goes on over as many lines as the list's width asks. A long catalogue measures one line for all
    // (uniform sizes): that line is as tall as the longest name needs.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem wrapped = option;
        wrapped.rect = QRect(0, 0, std::max(1, list_->viewport()->width()), 1);
        QModelIndex measured = index;
        if (list_->uniformItemSizes()) {
            const QFontMetrics fm(list_->font());
            int widest = -1;
            for (int row = 0; row < list_->count(); ++row)
                if (const int w = fm.horizontalAdvance(Name(list_->item(row)->text())); w > widest) {
                    widest = w;
                    measured = list_->model()->index(row, 0);
                }
        }
        return QStyledItemDelegate::sizeHint(wrapped, measured);
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->text = Name(option->text);
    }

private:
    static QString Name(const QString& line) {
        const qsizetype gap = line.indexOf(QLatin1String("  "));
        return gap > 0 ? line.left(gap) : line;
    }
    QListWidget* list_;
};

QMap<QString, frmFinal::Routine>& Routines() {
    static QMap<QString, frmFinal::Routine> routines;
    return routines;
}

// The command bar: caption and the window each button opens (empty: the chart's own launcher, built later).
struct Command {
    const char* caption;
    const char* window;
    bool shown;
};
constexpr Command kCommands[16] = {
    {"Height and Weight", "frmHtWt", true},
    {"&Pharmacy", "frmPharmacyRequest", true},
    {"&Central Supply", "frmPharmacyRequest", true},
    {"Change &Diet", "frmPostDiet", true},
    {"Room Transfer", "frmDischargeMenu", true},
    {"Post Charges", "frmCharge", true},
    {"Discharge Order", "frmHBPS", true},
    {"CASH Assessment", "frmCashAssessment", true},
    {"Notification for Hemo", "frmNotificationforHemodialysis", false},
    {"Medicines Administered", "frmAdministeredMeds", true},
    {"Additional Doctors", "frmDoctors", true},
    {"Clinical Assessment", "frmAssessmentClinical", true},
    {"Adm. Diagnosis / Chief Complaints", "frmCheckData", true},
    {"Dcr. Instructions/Home Care Plan", "frmDCRInstructionMedicationSheet", false},
    {"Cytology && Surg. Pathology Exam", "HistopathRequest", false},
    {"Reprint Laboratory Req. Form", "frmReprintLabForm_BRAV", false},
};
// The bar's captions without a letter answer Alt and a digit, down the bar; three more, past the ten digits, answer
// Ctrl+Shift and an initial of what they do.
constexpr int kDigitKeyed[10] = {0, 5, 7, 11, 9, 10, 12, 13, 8, 14};
constexpr int kDischargeOrder = 6;
constexpr QKeyCombination kDischargeOrderKey = Qt::CTRL | Qt::SHIFT | Qt::Key_D;
constexpr std::pair<int, QKeyCombination> kOtherBarKeys[3] = {
    {4, Qt::CTRL | Qt::SHIFT | Qt::Key_T}, {kDischargeOrder, kDischargeOrderKey}, {15, Qt::CTRL | Qt::SHIFT | Qt::Key_R}};
constexpr int kClinicalAssessment = 11;

const char* const kTabCaptions[8] = {"&Send Requests",    "Nurses Activity Request", "&View  Results",
                                     "Vita&L Signs",      "&Nurses Notes",           "Patient Pro&File",
                                     "&Clinical Summary", "Schedule Operation"};

// The blink colours of the precautions button by step, as red-green-blue.
constexpr quint32 kBlink[12] = {0xC0FFFF, 0x80FFFF, 0x00FFFF, 0x00C0C0, 0x008080, 0x004040,
                                0x004040, 0x008080, 0x00C0C0, 0x00FFFF, 0x80FFFF, 0xC0FFFF};

QLineEdit* HeaderBox(const QString& name, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    ui::ShowFromStart(box);
    // Names, numbers and dates in the station's Latin script: laid out by their characters' widths and kerning,
    // without the shaping pass that scripts needing it still get. Each opening fills every header box.
    QFont simple;
    simple.setStyleStrategy(QFont::PreferNoShaping);
    box->setFont(simple);
    return box;
}

QString HeaderDate(const QDateTime& d) { return d.isValid() ? text::FormatDateTime(d) : QString(); }

// Until the header is loaded the nurse may not work in the tabs: a clear pane over them takes the mouse, and the
// clicks and keys meant for anything on them go nowhere. The pages are not greyed one widget at a time, which costs every
// widget on them two changes at each opening; they are held for a moment only. The pane paints nothing and stays
// over the tabs once it has been shown, letting the mouse through while the tabs are free: showing and hiding it
// cost more at each opening than all the rest of holding them.
class InputHold : public QWidget {
public:
    explicit InputHold(QWidget* held) : QWidget(held), held_(held) {
        setObjectName(QStringLiteral("tabsHold"));
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

    void Hold() {
        setGeometry(held_->rect());
        raise();
        setAttribute(Qt::WA_TransparentForMouseEvents, false);
        if (isHidden()) show();
        qApp->installEventFilter(this);
    }
    void Release() {
        qApp->removeEventFilter(this);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Resize:
            if (watched == held_) setGeometry(held_->rect());
            return false;
        case QEvent::FocusIn:
            if (static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason) return false;
            return Held(watched);
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut: return Held(watched);
        default: return false;
        }
    }

protected:
    bool event(QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop: event->accept(); return true;
        default: return QWidget::event(event);
        }
    }

private:
    // Sent straight to a widget on the tabs, past the pane.
    bool Held(QObject* watched) const {
        auto* widget = qobject_cast<QWidget*>(watched);
        return widget && widget != this && held_->isAncestorOf(widget);
    }

    QWidget* held_;
};

} // namespace

frmFinal::frmFinal(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmFinal"));
    setWindowTitle(QStringLiteral("Clinical Procedures"));
    // Its own close asks about the note, the correction, the readings and the orders by name, then whether to exit.
    ui::WatchEntries(this, ui::Closing::AsksItself);

    auto* header = new QWidget(this);
    header_ = header;
    BuildHeader(header);

    tabSSTab1 = new QTabWidget(this);
    tabSSTab1->setObjectName(QStringLiteral("tabSSTab1"));
    for (int i = 0; i < 8; ++i) {
        auto* page = new QWidget(tabSSTab1);
        page->setObjectName(QStringLiteral("tabSSTab1_%1").arg(i));
        tabSSTab1->addTab(page, QString::fromLatin1(kTabCaptions[i]));
    }
    BuildOrderingTab(tabSSTab1->widget(0));
    BuildReportList(tabSSTab1->widget(1));
    BuildExamOrdering();
    ConnectOtherDepartments();
    txtADMDiagnosis = HeaderBox(QStringLiteral("txtADMDiagnosis"), tabSSTab1->widget(5));
    txtChiefComplaints = HeaderBox(QStringLiteral("txtChiefComplaints"), tabSSTab1->widget(5));
    txtImpression = HeaderBox(QStringLiteral("txtImpression"), tabSSTab1->widget(5));
    txtMannerOfAdmission = HeaderBox(QStringLiteral("txtMannerOfAdmission"), tabSSTab1->widget(5));
    BuildProfileTab(tabSSTab1->widget(5));
    BuildSummaryTab(tabSSTab1->widget(6));
    BuildResultsTab(tabSSTab1->widget(2));
    BuildVitalSignsTab(tabSSTab1->widget(3));
    BuildNotesTab(tabSSTab1->widget(4));
    // The operating-room calendar and request form are the tallest page: on a short screen it scrolls on its own.
    BuildScheduleTab(ui::ScrollingContent(tabSSTab1->widget(7)));
    connect(tabSSTab1, &QTabWidget::currentChanged, this, [this] { tabSSTab1_Click(); });
    for (QTabWidget* tabs : {tabSSTab1, SSNotebookNotes, tabPatientProfile, tabSSTab2})
        connect(tabs, &QTabWidget::currentChanged, this, [this, tabs] { KeyboardToPageShown(tabs); });
    tabsHold_ = new InputHold(tabSSTab1);
    HoldTabs();

    BuildCommandBar();

    pctMeter = new QFrame(this);
    pctMeter->setObjectName(QStringLiteral("pctMeter"));
    pctMeter->setFrameStyle(QFrame::Panel | QFrame::Raised);
    pctMeter->setAutoFillBackground(true);
    lblMeter = new QLabel(QStringLiteral("Loading Patient Records"), pctMeter);
    lblMeter->setObjectName(QStringLiteral("lblMeter"));
    (new QHBoxLayout(pctMeter))->addWidget(lblMeter);
    pctMeter->hide();
    BuildActivityTab(tabSSTab1->widget(1));
    KeyPageCommands();
    // The results, vital signs, notes, profile and summary pages need more height than the station's screen leaves
    // under the patient's header: each scrolls on its own, so the header and the command buttons stay in sight.
    for (int i : {2, 3, 4, 5, 6}) {
        QWidget* page = tabSSTab1->widget(i);
        const QString caption = tabSSTab1->tabText(i);
        auto* area = new QScrollArea;
        area->setObjectName(QStringLiteral("scrPage_%1").arg(i));
        area->setFrameShape(QFrame::NoFrame);
        // It only scrolls: Tab passes it by for what the page holds.
        area->setFocusPolicy(Qt::NoFocus);
        area->setWidgetResizable(true);
        const QSignalBlocker quiet(tabSSTab1);
        tabSSTab1->removeTab(i);
        area->setWidget(page);
        tabSSTab1->insertTab(i, area, caption);
    }

    auto* body = new QHBoxLayout;
    body->addWidget(tabSSTab1, 1);
    body->addWidget(frmCommand);
    QWidget* content = ui::ScrollingContent(this);
    auto* whole = new QVBoxLayout(content);
    whole->addWidget(header);
    whole->addLayout(body, 1);
    // The progress panel floats over the top of the tabs while the lists load: the page under it stays in place.
    // It lies on the page's view, beside the page, so showing it does not lay the page out again.
    pctMeter->setParent(content->parentWidget());
    pctMeter->hide();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    tmrPrecautions = new QTimer(this);
    tmrPrecautions->setObjectName(QStringLiteral("tmrPrecautions"));
    tmrPrecautions->setInterval(60000);
    connect(tmrPrecautions, &QTimer::timeout, this, [this] { tmrPrecautions_Timer(); });
    tmrBlinkPrecautions = new QTimer(this);
    tmrBlinkPrecautions->setObjectName(QStringLiteral("tmrBlinkPrecautions"));
    tmrBlinkPrecautions->setInterval(50);
    connect(tmrBlinkPrecautions, &QTimer::timeout, this, [this] { tmrBlinkPrecautions_Timer(); });

    ConnectCommands();
    // A date, time or number box shows its own value: the text box inside it is never emptied, which would only
    // make it read the empty text and write its value back.
    for (QLineEdit* box : findChildren<QLineEdit*>())
        if (!qobject_cast<QAbstractSpinBox*>(box->parentWidget())) boxes_ << box;
    WatchScrolling(this);
    OrderTabStops();

    // The apostrophe never reaches a box of the chart, but for the nurses' notes, which are kept as typed.
    ui::KeyPreview(this, [this](int& key) {
        if (key == '\'' && !(focusWidget() && focusWidget()->property("keepsApostrophe").toBool())) key = 0;
    });
    resize(1100, 720);
}

void frmFinal::BuildHeader(QWidget* header) {
    auto* grid = new QGridLayout(header);
    grid->setContentsMargins(0, 0, 0, 0);
    struct Field {
        QLineEdit** box;
        const char* name;
        const char* caption;
        int row, col, span;
    };
    const Field fields[] = {
        {&txtPatient, "txtPatient", "Patient Name", 0, 0, 3}, {&txtPno, "txtPno", "Hospital#", 0, 4, 1},
        {&txtId, "txtId", "Admission#", 0, 6, 1},             {&txtDob, "txtDob", "Birthdate", 1, 0, 1},
        {&txtAge, "txtAge", "Age", 1, 2, 1},                  {&txtSex, "txtSex", "Sex", 1, 4, 1},
        {&txtStatus, "txtStatus", "Status", 1, 6, 1},         {&txtRoom, "txtRoom", "Room #", 2, 0, 1},
        {&txtDateAdmitted, "txtDateAdmitted", "Admission Date", 2, 2, 1},
        {&txtDateDischarged, "txtDateDischarged", "DCR. Date", 2, 4, 1},
        {&txtBloodType, "txtBloodType", "BloodType", 2, 6, 1},
        {&txtDoctor2, "txtDoctor2", "Attending Doctor", 3, 0, 1},
        {&txtDoctor1, "txtDoctor1", "Admitting Dr.:", 3, 2, 1},
        {&txtDoctor3, "txtDoctor3", "Attending Dr.:", 3, 4, 1}, {&txtAdiet, "txtAdiet", "Diet", 3, 6, 1},
        {&txtPatientType, "txtPatientType", "Patient Type", 4, 0, 1},
        {&txtPxAccount, "txtPxAccount", "Patient Account:", 4, 2, 1},
        {&txtHt, "txtHt", "Height (cm)", 4, 4, 1},            {&txtWt, "txtWt", "Weight (kg)", 4, 6, 1},
        {&txtDiagnosis, "txtDiagnosis", "Admitting Diagnosis", 5, 0, 5},
    };
    for (const auto& f : fields) {
        *f.box = HeaderBox(QString::fromLatin1(f.name), header);
        // Read, never typed into: a click still selects a name or number to copy, Tab passes by.
        (*f.box)->setFocusPolicy(Qt::ClickFocus);
        grid->addWidget(new QLabel(QString::fromLatin1(f.caption), header), f.row, f.col);
        grid->addWidget(*f.box, f.row, f.col + 1, 1, f.span == 1 ? 1 : f.span);
    }
    // The second column of boxes holds the patient's account, a company's whole name: it takes the larger share.
    for (const auto& [col, share] : {std::pair{1, 2}, std::pair{3, 3}, std::pair{5, 2}, std::pair{7, 2}})
        grid->setColumnStretch(col, share);
    lblPhilhealth[0] = new QLabel(QStringLiteral("PHIC TYPE "), header);
    lblPhilhealth[1] = new QLabel(header);
    lblPhilhealth[1]->setObjectName(QStringLiteral("lblPhilhealth_1"));
    lblPhilhealth[1]->setStyleSheet(QStringLiteral("font-weight: bold; color: darkgreen;"));
    grid->addWidget(lblPhilhealth[0], 5, 6);
    grid->addWidget(lblPhilhealth[1], 5, 7);
    Label2[0] = new QLabel(header);
    Label2[1] = new QLabel(header);
    Label2[1]->setObjectName(QStringLiteral("Label2_1"));
    Label2[1]->setStyleSheet(QStringLiteral("color: rgb(64, 0, 0); font-weight: bold;"));
    Shape2 = new QFrame(header);
    Shape2->setObjectName(QStringLiteral("Shape2"));
    Shape2->setFixedSize(14, 14);
    Shape2->setStyleSheet(QStringLiteral("background: rgb(64, 0, 0);"));
    cmdShowdoctor = new QPushButton(QStringLiteral("..."), header);
    cmdShowdoctor->setObjectName(QStringLiteral("cmdShowdoctor"));
    cmdShowdoctor->setEnabled(ui::IsWindowAvailable(QStringLiteral("frmDoctors")));
    cmdPrecautions = new ui::FaceButton(QStringLiteral("Precautions"), header);
    cmdPrecautions->setObjectName(QStringLiteral("cmdPrecautions"));
    ui::GiveCommandKey(cmdPrecautions, QKeySequence(Qt::Key_F12)); // every letter of it is the bar's or a tab's
    cmdPrecautions->setEnabled(ui::IsWindowAvailable(QStringLiteral("frmPrecautions")));
    cmdPrecautions->hide();
    auto* marks = new QHBoxLayout;
    marks->addWidget(Shape2);
    marks->addWidget(Label2[1], 1);
    marks->addWidget(cmdShowdoctor);
    marks->addWidget(cmdPrecautions);
    grid->addLayout(marks, 6, 0, 1, 8);
}

void frmFinal::BuildOrderingTab(QWidget* page) {
    Frame2 = new QGroupBox(page);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    (new QVBoxLayout(page))->addWidget(Frame2);
    lstListLaboratory = new QListWidget(Frame2);
    lstListXray = new QListWidget(Frame2);
    lstListUltra = new QListWidget(Frame2);
    lstListOthers = new QListWidget(Frame2);
    cmdLabMore = new QPushButton(QStringLiteral("Search Laboratory Exams"), Frame2);
    cmdXrayMore = new QPushButton(QStringLiteral("Search Xray Exams"), Frame2);
    cmdUltraMore = new QPushButton(QStringLiteral("Search Ultrasound Exams"), Frame2);
    const QString listNames[4] = {QStringLiteral("lstListLaboratory"), QStringLiteral("lstListXray"),
                                  QStringLiteral("lstListUltra"), QStringLiteral("lstListOthers")};
    const QString listCaptions[4] = {QStringLiteral("Laboratory"), QStringLiteral("Xray"), QStringLiteral("Ultrasound"),
                                     QStringLiteral("Other Departments")};
    QListWidget* lists[4] = {lstListLaboratory, lstListXray, lstListUltra, lstListOthers};
    QPushButton* more[3] = {cmdLabMore, cmdXrayMore, cmdUltraMore};
    const QString moreNames[3] = {QStringLiteral("cmdLabMore"), QStringLiteral("cmdXrayMore"),
                                  QStringLiteral("cmdUltraMore")};
    auto* row = new QHBoxLayout(Frame2);
    // lblInfo counts from the right: 0 other departments, 3 laboratory.
    for (int i = 0; i < 4; ++i) {
        lists[i]->setObjectName(listNames[i]);
        // Narrow on a small screen: a long exam name goes on over two lines rather than being cut off.
        lists[i]->setWordWrap(true);
        lists[i]->setTextElideMode(Qt::ElideNone);
        lists[i]->setResizeMode(QListView::Adjust);
        lists[i]->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        lists[i]->setItemDelegate(new ExamNameDelegate(lists[i]));
        lblInfo[3 - i] = new QLabel(listCaptions[i], Frame2);
        auto* column = new QVBoxLayout;
        column->addWidget(lblInfo[3 - i]);
        column->addWidget(lists[i], 1);
        if (i < 3) {
            more[i]->setObjectName(moreNames[i]);
            // Greyed until the exam request entry is built (EnableExamSearches).
            more[i]->setEnabled(false);
            column->addWidget(more[i]);
        }
        row->addLayout(column, 3);
    }
    auto* orders = new QVBoxLayout;
    auto* lblLabel16 = new QLabel(QStringLiteral("ORDER LIST"), Frame2);
    lblLabel16->setObjectName(QStringLiteral("lblLabel16"));
    mshflexOrders = new ui::FlexGrid(Frame2);
    mshflexOrders->setObjectName(QStringLiteral("mshflexOrders"));
    cmdSave = new QPushButton(QStringLiteral("&Save"), Frame2);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdDelete = new QPushButton(QStringLiteral("&Delete"), Frame2);
    cmdDelete->setObjectName(QStringLiteral("cmdDelete"));
    cmdDelete->setEnabled(false);
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    // Orders whose save the server kept, its answer lost, are sent: the grid starts afresh.
    ui::HoldsEntries(Frame2, [this] { mshflexOrders->ClearData(); });
    auto* saveRow = new QHBoxLayout;
    saveRow->addStretch(1);
    saveRow->addWidget(cmdSave);
    saveRow->addWidget(cmdDelete);
    orders->addWidget(lblLabel16);
    orders->addWidget(mshflexOrders, 1);
    orders->addLayout(saveRow);
    row->addLayout(orders, 8);
}

void frmFinal::BuildCommandBar() {
    frmCommand = new QGroupBox(this);
    frmCommand->setObjectName(QStringLiteral("frmCommand"));
    auto* bar = new QVBoxLayout(frmCommand);
    // On a short screen the commands scroll within the bar; the way back to the list stays in sight below them.
    auto* scroll = new QScrollArea(frmCommand);
    scroll->setObjectName(QStringLiteral("scrCommands"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* commands = new QWidget(scroll);
    auto* column = new QVBoxLayout(commands);
    column->setContentsMargins(0, 0, 0, 0);
    // The buttons stand in the order of their design positions.
    std::array<int, 16> order{};
    for (int i = 0; i < 16; ++i) order[i] = i;
    constexpr int kTop[16] = {1395, 360,  705,  1050, 3135, 2085, 1725, 2430,
                              4890, 3495, 3855, 2790, 4200, 4545, 5250, 5610};
    std::sort(order.begin(), order.end(), [&](int a, int b) { return kTop[a] < kTop[b]; });
    for (int i = 0; i < 16; ++i) {
        cmdNextPatient[i] = new QPushButton(QString::fromLatin1(kCommands[i].caption), commands);
        cmdNextPatient[i]->setObjectName(QStringLiteral("cmdNextPatient_%1").arg(i));
        cmdNextPatient[i]->setVisible(kCommands[i].shown);
        cmdNextPatient[i]->setEnabled(false);
        // Each takes the bar's width, whether or not its scroll bar shows.
        cmdNextPatient[i]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    }
    for (int i = 0; i < 10; ++i)
        ui::GiveCommandKey(cmdNextPatient[kDigitKeyed[i]],
                           QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(Qt::Key_0 + (i + 1) % 10))));
    for (const auto& [i, key] : kOtherBarKeys) ui::GiveCommandKey(cmdNextPatient[i], QKeySequence(key));
    for (int i : order) column->addWidget(cmdNextPatient[i]);
    column->addStretch(1);
    scroll->setWidget(commands);
    bar->addWidget(scroll, 1);
    // Wide enough for the longest caption beside the scroll bar.
    int widest = 0;
    for (QPushButton* b : cmdNextPatient) widest = std::max(widest, b->sizeHint().width());
    const QMargins m = bar->contentsMargins();
    frmCommand->setFixedWidth(std::max(ui::TwipsToPixels(3225 + 240),
                                       widest + scroll->verticalScrollBar()->sizeHint().width() + m.left() + m.right() + 8));
    cmdExit = new QPushButton(QStringLiteral("&Back to Patient list"), frmCommand);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
    bar->addWidget(cmdExit);
}

// The pages' commands answer the same keys on every page, Ctrl and the initial of what they do: in place of a letter
// where the caption has none, beside the caption's own letter where it has one.
void frmFinal::KeyPageCommands() {
    struct Keyed {
        std::vector<QPushButton*> buttons;
        QKeySequence key;
    };
    const Keyed keyed[] = {
        {{cmdSave, cmdSaveVitalSign, cmdSaveNotes[0], cmdSaveNotes[2], cmdSaveprofile, cmdSaveSchedule[0]},
         QKeySequence(Qt::CTRL | Qt::Key_S)},
        {{cmdDelete, cmdDeleteVitalSign, cmdDeleteNote}, QKeySequence(Qt::CTRL | Qt::Key_D)},
        {{cmdView[0], cmdResultX[0], cmdResultU[0], cmdCTExit[0], cmdMRIResult[0], cmdResultWC[3], cmdExitResultE[1],
          cmdPulmo[0], cmdVitalExit[1], cmdProfileRefresh, cmdClinicalOption[0]},
         QKeySequence(Qt::CTRL | Qt::Key_R)},
        {{cmdResultX[2], cmdResultU[2], cmdCTExit[2], cmdMRIResult[2], cmdResultWC[1], cmdExitResultE[2], cmdPulmo[2],
          cmdClinical[0], cmdViewSummary},
         QKeySequence(Qt::CTRL | Qt::Key_O)},
        {{cmdEditVitalSigns, cmdSaveNotes[1], cmdUpdate}, QKeySequence(Qt::CTRL | Qt::Key_E)},
        {{cmdPrintVitalSigns, cmdNotesPrint, cmdClinicalOption[1]}, QKeySequence(Qt::CTRL | Qt::Key_P)},
        {{cmdPrintAll}, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P)},
        {{cmdCancelEditVitalSigns}, QKeySequence(Qt::CTRL | Qt::Key_L)},
        // The exam searches, as their lists stand from the left.
        {{cmdLabMore}, QKeySequence(Qt::CTRL | Qt::Key_1)},
        {{cmdXrayMore}, QKeySequence(Qt::CTRL | Qt::Key_2)},
        {{cmdUltraMore}, QKeySequence(Qt::CTRL | Qt::Key_3)},
        {{cmdSaveSchedule[2]}, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_X)},
        {{cmdSaveSchedule[3]}, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_U)},
    };
    for (const Keyed& k : keyed)
        for (QPushButton* b : k.buttons)
            if (b) GiveKeyOfItsKind(b, k.key);
}

void frmFinal::GiveKeyOfItsKind(QPushButton* button, const QKeySequence& key) {
    if (QKeySequence::mnemonic(button->text()).isEmpty())
        ui::GiveCommandKey(button, key);
    else
        ui::GiveSecondKey(button, key);
}

// ---- opening ---------------------------------------------------------------------------------------------------

bool frmFinal::OpenPatient(const QString& HospNum, const QString& IdNum, int tab,
                           const std::optional<QString>& problem) {
    const SettingsReadOnce opening;
    frmFinal* chart = ui::Forms::Find<frmFinal>();
    const bool fresh = chart == nullptr;
    const bool another =
        !fresh && text::Trim(chart->txtId->text()).compare(text::Trim(IdNum), Qt::CaseInsensitive) != 0;
    // The nurse who stays with the patient shown finds her chart in front, as she left it.
    if (another && !chart->SettleBeforeAnotherPatient()) {
        chart::ShowInMainWindow(chart);
        return false;
    }
    // A supervisor's approval was given for one patient's request; it never follows the nurse to another.
    if (fresh || another) {
        SupervisorID.clear();
        ValidationRemarks.clear();
    }
    if (fresh) {
        chart = ui::Forms::Load<frmFinal>();
        chart->Form_Load();
    } else if (another) {
        // Another patient, what was typed for the old one settled above: the chart starts over for the new one. Its
        // numbers take the old ones' places below, before anything is shown; a set-up that fails empties them.
        chart->ClearPatient();
        try {
            chart->Form_Load();
        } catch (...) {
            chart::ClearBox(chart->txtPno);
            chart::ClearBox(chart->txtId);
            throw;
        }
    }
    chart->txtPno->setText(HospNum);
    chart->txtId->setText(IdNum);
    chart->tabSSTab1->setCurrentIndex(tab);
    if (problem) chart->Label2[1]->setText(*problem);
    chart::ShowInMainWindow(chart);
    // Shown already, the chart is only brought to the front: its activation is run as a newly shown chart runs it.
    if (another) chart->Form_Activate();
    if (fresh || another) {
        chart->ScrollToTop();
        chart->KeyboardToFirstEntry();
    }
    chart->settingsReadAtOpening_ = SettingsReadInAction();
    return true;
}

bool frmFinal::SettleBeforeAnotherPatient() {
    if (!SettleUnsavedNote(true)) return false;
    if (!SettleNoteCorrection(true)) return false;
    if (!SettleTypedVitalSigns(true)) return false;
    if (!SettleTypedProfileAndRequest(true)) return false;
    if (!HasUnsentOrders()) return true;
    frmMessage message;
    // Besides sending or dropping the orders, the nurse may stay with this patient: Cancel, Escape or the close box.
    auto* stay = new QPushButton(QStringLiteral("&Cancel"), &message);
    stay->setObjectName(QStringLiteral("cmdStay"));
    const int step = message.cmdOption[1]->x() - message.cmdOption[0]->x();
    stay->setGeometry(message.cmdOption[1]->geometry().translated(step, 0));
    connect(stay, &QPushButton::clicked, &message, &QDialog::reject);
    MessageFirstOption = false;
    if (ui::ShowModal(message) != QDialog::Accepted) return false;
    if (MessageFirstOption) {
        tabSSTab1->setCurrentIndex(0);
        cmdSave_Click();
        // A save refused or failed keeps the orders, and the nurse with them.
        if (HasUnsentOrders()) return false;
    }
    // Dropped as she said: nothing of the old patient may stay to be saved against the new one.
    mshflexOrders->ClearData();
    return true;
}

void frmFinal::ClearPatient() {
    // The results' department tabs go back to the first before any is greyed for the next patient: a greyed current
    // tab would hand its place to the next one, whose list would load for the patient leaving.
    tabSSTab2->setCurrentIndex(0);
    // The patient's numbers are given the next patient's by the opening itself.
    for (const QPointer<QLineEdit>& box : std::as_const(boxes_))
        if (box && box != txtPno && box != txtId) chart::ClearBox(box);
    lblPhilhealth[1]->setText(QStringLiteral(" "));
    Label2[1]->clear();
    mshflexOrders->ClearData();
    // The activity lists read for the last patient are never shown for the next.
    activityListsRead_.reset();
    ClearNursingTabs();
    chart::ClearResultTabs(*this);
    RunRoutine(QStringLiteral("ClearLaboratoryResults"));
    for (QListWidget* list : {lstListLaboratory, lstListXray, lstListUltra, lstListOthers}) list->clearSelection();
    tmrPrecautions->stop();
    tmrBlinkPrecautions->stop();
    cmdPrecautions->SetFace(ui::vbButtonFace);
    HoldTabs();
    // The next patient's tab is entered afresh, so its lists load for that patient and none of this one's stays.
    tabSSTab1->setCurrentIndex(0);
}

void frmFinal::Form_Load() {
    loaded_ = true;
    // The set-up's reads (reports, settings, catalogues, the caption) in one read transaction: none of them shows a
    // message.
    std::optional<db::ReadTransaction> reads(std::in_place, Db());
    Form_Initialize();
    EnableExamSearches();
    for (int i = 5; i <= 8; ++i) tabSSTab2->setTabEnabled(i, false);
    for (auto* view : {cmdResultX[2], cmdResultU[2], cmdCTExit[2]}) view->setVisible(NursePrint);
    Timer1->start();
    packageAtOpening_.reset();
    try {
        // The list's click has just read the in-patient's admission with its package.
        auto& record = PatientRecord();
        const bool packageRead = record.AdmissionReadWithin(CurrentIdNum, QApplication::doubleClickInterval()) &&
                                 !record.Admission().OutPatient;
        packageAtOpening_ = {text::Trim(CurrentIdNum),
                             packageRead ? record.Admission().Particulars.Package
                                         : GetPatientPackageName(CurrentIdNum, QStringLiteral("I"))};
    } catch (const std::exception&) {
        // the caption only: the header load reports what cannot be read
    }
    const QString caption = packageAtOpening_ ? text::Trim(packageAtOpening_->second) : QString();
    reads.reset();
    baseCaption_ = caption.isEmpty() ? QStringLiteral("Clinical Procedure") : QStringLiteral("Package Type : ") + caption;
    setWindowTitle(baseCaption_);
    if (clsParameters::Shared().HBPSDoctorAccess) {
        cmdNextPatient[kDischargeOrder]->setText(CurrentUser && IsUserDoctor(CurrentUser->EmployeeCode)
                                                     ? QStringLiteral("ICD/RVS")
                                                     : QStringLiteral("Discharge Order"));
        // The caption set took the button's key away.
        ui::GiveCommandKey(cmdNextPatient[kDischargeOrder], QKeySequence(kDischargeOrderKey));
    }
    const bool problems = clsParameters::Shared().ShowCovidPatients;
    Shape2->setVisible(problems);
    Label2[1]->setVisible(problems);
    cmdNextPatient[13]->setVisible(ShowDischargeInstructions);
    cmdNextPatient[8]->setVisible(clsParameters::Shared().ShowHemoNotice);
    cmdNextPatient[14]->setVisible(clsParameters::Shared().ShowHistopathRequest);
    cmdNextPatient[15]->setVisible(SiteCode == QStringLiteral("BRAV"));
    for (int i : {0, 3, 8, 9, 10, 12, 13, 14, 15}) PermitCommand(i, true);
    PermitCommand(4, !NoRoomTransfer);
    cmdSave->setEnabled(true);
    ArrangeChartLayout();
    ArrangeActivityGrids();
    ArrangeScheduleLayout();
}

void frmFinal::PermitCommand(int index, bool permitted) {
    permitted_[index] = permitted;
    cmdNextPatient[index]->setEnabled(permitted && ui::IsWindowAvailable(CommandTarget(index)));
}

QString frmFinal::CommandTarget(int index) const {
    // The discharge order goes to the case-rate window where the hospital bills by case rate.
    if (index == 6 && (SiteCode == QStringLiteral("WAZ") || DOrderCaseRate)) return QStringLiteral("frmHBPSCaseRate");
    static const auto windows = text::LatinTexts(kCommands, &Command::window);
    return windows[static_cast<size_t>(index)];
}

void frmFinal::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    Form_Activate();
}

void frmFinal::Form_Activate() {
    if (!clsParameters::Shared().EnablePulmoResultPrint) return;
    tabSSTab2->setTabEnabled(7, true);
    ArrangePulmonaryTab();
}

// ---- scrolled places ------------------------------------------------------------------------------------------

void frmFinal::WatchScrolling(QWidget* within) {
    for (QAbstractScrollArea* area : within->findChildren<QAbstractScrollArea*>()) {
        if (watchedAreas_.contains(area)) continue;
        watchedAreas_ << area;
        for (QScrollBar* bar : {area->verticalScrollBar(), area->horizontalScrollBar()}) {
            connect(bar, &QAbstractSlider::valueChanged, this, [this, area](int value) {
                if (value != 0 && !scrolledAreas_.contains(area)) scrolledAreas_ << area;
            });
            if (bar->value() != 0 && !scrolledAreas_.contains(area)) scrolledAreas_ << area;
        }
    }
}

frmFinal::~frmFinal() {
    // The lists of scrolled places go before the places themselves, which may still move as they are taken down.
    for (const QPointer<QAbstractScrollArea>& area : std::as_const(watchedAreas_)) {
        if (!area) continue;
        area->verticalScrollBar()->disconnect(this);
        area->horizontalScrollBar()->disconnect(this);
    }
}

// A patient's chart opens at its top: nothing the nurse scrolled to for the last patient carries over. Every place
// that left its beginning, the page and its lists and boxes alike, goes back there.
void frmFinal::ScrollToTop() {
    const QList<QPointer<QAbstractScrollArea>> scrolled = std::exchange(scrolledAreas_, {});
    for (const QPointer<QAbstractScrollArea>& area : scrolled) {
        if (!area) continue;
        area->verticalScrollBar()->setValue(0);
        area->horizontalScrollBar()->setValue(0);
    }
}

// ---- header ---------------------------------------------------------------------------------------------------

void frmFinal::HoldTabs() {
    tabSSTab1->tabBar()->setEnabled(false);
    if (tabsHeld_) return;
    tabsHeld_ = true;
    static_cast<InputHold*>(tabsHold_)->Hold();
}

void frmFinal::ReleaseTabs() {
    tabSSTab1->tabBar()->setEnabled(true);
    if (!tabsHeld_) return;
    tabsHeld_ = false;
    static_cast<InputHold*>(tabsHold_)->Release();
}

void frmFinal::Timer1_Timer() {
    const SettingsReadOnce headerLoad(std::exchange(settingsReadAtOpening_, false));
    Timer1->stop();
    try {
        // The header, the activity lists, the caption's tags and the precautions in one read transaction; a message
        // ends it first.
        const db::ReadTransaction reads(DbIfOpen());
        LoadPatientHeader();
        tabSSTab2->setCurrentIndex(0);
        // The header's admission has been read with its precautions: the first check shows them; the minute's
        // checks read them afresh.
        std::optional<QString> precautions = std::exchange(precautionsRead_, std::nullopt);
        if (ShowPrecautions) {
            cmdPrecautions->show();
            tmrPrecautions->start();
            ShowPrecautionsState(precautions ? *precautions : GetPatientPrecautions(txtId->text()));
        }
    } catch (const std::exception& e) {
        // A timer's tick: what could not be read is said here, and the chart stays usable.
        pctMeter->hide();
        ReleaseTabs();
        ShowErrorMessage(e);
    }
}

void frmFinal::LoadPatientHeader() {
    const auto packageAtOpening = std::exchange(packageAtOpening_, std::nullopt);
    patient_ = {};
    precautionsRead_.reset();
    PatientMembership.clear();
    PatientAdmType.clear();
    QString insurer;
    lblPhilhealth[1]->setText(QStringLiteral(" "));
    ui::EntriesTypedFor(this, ui::KeptEntriesPatient(QString(), QString(), txtId->text()));
    try {
        auto& record = PatientRecord();
        // The header's reads in one read transaction; a message ends it first.
        const db::ReadTransaction reads(Db());
        // The admission is read once: as the chart's own when it exists, else the last one is kept up to date.
        // A double-click on the list has read it at its first click, moments ago: that read is the one shown.
        const bool found = record.AdmissionReadWithin(txtId->text(), QApplication::doubleClickInterval()) ||
                           record.ValidateAdmission(txtId->text());
        if (!found) record.Admission().Refresh();
        if (found) {
            const auto& a = record.Admission();
            chart::ShowText(txtPatient, a.Patient.Lastname.trimmed() + QStringLiteral(", ") +
                                            a.Patient.FirstName.trimmed() + QStringLiteral(" ") +
                                            a.Patient.MiddleName.trimmed());
            chart::ShowText(txtSex, a.Patient.Sex);
            chart::ShowText(txtStatus, a.Patient.CivilStatus.Description);
            chart::ShowText(txtDob, a.Patient.BirthDate.isValid() ? text::FormatDate(a.Patient.BirthDate) : QString());
            chart::ShowText(txtDiagnosis, a.History.admittingdiagnosis);
            // The profile's diagnosis and complaint being written stay as the nurse is writing them.
            if (!HoldsTypedWork(TypedWork::Profile)) {
                chart::ShowText(txtADMDiagnosis, a.History.admittingdiagnosis);
                chart::ShowText(txtChiefComplaints, a.History.ChiefComplaint);
                if (!profileFrom_.isEmpty()) profileFrom_ = ProfileShown();
            }
            chart::ShowText(txtImpression, a.History.AdmittingImpression);
            chart::ShowText(txtHt, a.History.Height);
            chart::ShowText(txtWt, a.History.Weight);
            CurrentAdmissionDate = HeaderDate(a.AdmissionDate);
            CurrentDischargeDate = HeaderDate(a.DischargeDate);
            chart::ShowText(txtAge, a.Age);
            chart::ShowText(txtRoom, a.Room.RoomID);
            CurrentRoomClass = a.Room.RoomClassID;
            if (clsParameters::Shared().EnableHMORate && IsHMOPatientForRequest(txtId->text()))
                CurrentRoomClass = QStringLiteral("H");
            CurrentRoomRate = a.Room.RoomRate;
            chart::ShowText(txtDateAdmitted, HeaderDate(a.AdmissionDate));
            chart::ShowText(txtDateDischarged, HeaderDate(a.DischargeDate));
            chart::ShowText(txtMannerOfAdmission, a.HowAdmitted.Description);
            ShowDoctors();
            // The admission's read has just loaded its patient's master: it is read again only for another number.
            const QString hospNum = txtPno->text().trimmed();
            const bool masterRead = (!hospNum.isEmpty() && record.PatientMaster().HospNum == hospNum) ||
                                    record.PatientMaster().LoadPatient(hospNum);
            if (masterRead) {
                ChartPatientAddress = record.PatientMaster().Address.CompleteAddress;
                chart::ShowText(txtBloodType, record.PatientMaster().BloodType);
                // An in-patient's admission has been read with both guarantors.
                chart::ShowText(txtPxAccount, a.OutPatient ? GetPatientAccountInfo(txtId->text()) : GuarantorsOf(a));
            }
            // And with its particulars: the diet, the tags and the package.
            chart::ShowText(txtAdiet, a.OutPatient ? ReadDiet() : a.Particulars.Diet);
            precautionsRead_ = a.History.Precautions;
            const db::Recordset membership = Db().Open(
                QStringLiteral("Station..sp_Get_Patient_ADMTypeMembership ?"), {text::Trim(txtId->text())});
            if (!membership.Eof()) {
                PatientMembership = membership.Fields(QStringLiteral("Membership")).Text();
                PatientAdmType = membership.Fields(QStringLiteral("ADMType")).Text();
                chart::ShowText(txtPatientType, PatientAdmType);
                insurer = PatientMembership;
            }
            SetInsurerLabel(insurer);
            patient_ =
                PatientContext::OfChartPatient(txtPno->text(), txtId->text(), txtPatient->text(), txtRoom->text());
            // The chart moves on from patient to patient: what is typed in it now is typed for this one.
            ui::EntriesTypedFor(this, ui::KeptEntriesPatient(txtPatient->text(), txtPno->text(), txtId->text()));
            ReadActivityLists();
            QString caption = baseCaption_;
            if (!a.OutPatient) {
                GetPatientTagText(caption, a, false);
            } else {
                // The opening has just read the package for the caption; it is not read again.
                const QString id = text::Trim(txtId->text());
                const bool packageRead = packageAtOpening && packageAtOpening->first == id &&
                                         !lookup::IsOutPatientNumber(id);
                GetPatientTagText(caption, txtId->text(), false,
                                  packageRead ? std::optional<QString>(packageAtOpening->second) : std::nullopt);
            }
            setWindowTitle(caption);
            ApplyDepartmentCreditFlags();
        }
    } catch (const std::exception& e) {
        pctMeter->hide();
        ShowErrorMessage(e);
    }
    ReleaseTabs();
}

void frmFinal::ShowMeter() {
    const QRect tabs(tabSSTab1->mapTo(pctMeter->parentWidget(), QPoint()), tabSSTab1->size());
    const QSize hint = pctMeter->sizeHint();
    const int width = std::min(tabs.width(), std::max(hint.width(), tabs.width() / 2));
    pctMeter->setGeometry(tabs.x() + (tabs.width() - width) / 2, tabs.y(), width, hint.height());
    pctMeter->raise();
    pctMeter->show();
}

void frmFinal::ShowDoctors() {
    const auto& a = PatientRecord().Admission();
    AttendingDoctorCode = a.AttendingDoctor1.Code;
    chart::ShowText(txtDoctor2, a.AttendingDoctor1.CompleteName);
    chart::ShowText(txtDoctor3, a.AttendingDoctor2.CompleteName);
    chart::ShowText(txtDoctor1, a.AdmittingDoctor.CompleteName);
}

QString frmFinal::ReadDiet() const {
    return lookup::FirstText(
        QStringLiteral("SELECT tbCoDiet.Diet, tbpatient2.DietID FROM PATIENT_DATA..tbpatient2 AS tbpatient2 "
                       "LEFT OUTER JOIN BUILD_FILE..tbCoDiet AS tbCoDiet ON tbpatient2.DietID = "
                       "tbCoDiet.DietID WHERE tbpatient2.Idnum = ?"),
        {txtId->text()}, QStringLiteral("Diet"));
}

void frmFinal::SetInsurerLabel(const QString& status) {
    const QString id = text::Trim(txtId->text()).toUpper();
    if (!id.endsWith(u'B')) {
        const QString shown = text::Trim(status);
        lblPhilhealth[1]->setText(QStringLiteral(" ") + (shown.isEmpty() ? QStringLiteral("NON-PHIC") : shown));
        return;
    }
    // An out-patient is with the insurer only when the master says so; no row is no insurer.
    const QString philhealth = lookup::FirstText(
        QStringLiteral("SELECT Isnull(Philhealth,'0') As Philhealth FROM PATIENT_DATA..tbMaster2 WHERE Hospnum = ?"),
        {text::Trim(txtPno->text())}, QStringLiteral("Philhealth"));
    const QString trimmed = text::Trim(philhealth);
    const bool none = trimmed.isEmpty() || trimmed == QStringLiteral("0");
    lblPhilhealth[1]->setText(QStringLiteral(" ") + (none ? QStringLiteral("NON-PHIC") : QStringLiteral("WITH-PHIC")));
}

void frmFinal::ApplyDepartmentCreditFlags() {
    LoadHospitalSettings();
    // The billing commands follow their own rules, whatever the departments' credit says.
    for (int i : {5, 6, 7}) PermitCommand(i, true);
    // The chart is reused from patient to patient: what the last patient's credit opened is shut again first, as
    // in a chart opened anew (its exam lists open, the pharmacy and central supply shut).
    if (AllowClinicalAssessmentWithoutValidation) {
        PermitCommand(kClinicalAssessment, true);
        for (QListWidget* list : {lstListLaboratory, lstListXray, lstListUltra}) list->setEnabled(true);
        PermitCommand(1, false);
        PermitCommand(2, false);
        return;
    }
    // The header load has just read the admission with its credit flags. The clinical assessment is for a patient
    // on cash basis with any department: the command is settled once, from all of them.
    const auto& a = PatientRecord().Admission();
    lstListLaboratory->setEnabled(a.OkeyLab);
    lstListXray->setEnabled(a.OkeyXray);
    lstListUltra->setEnabled(a.OkeyUltra);
    PermitCommand(1, a.OkeyPH);
    PermitCommand(2, a.OkeyCS);
    bool cashBasis = false;
    for (bool okey : {a.OkeyLab, a.OkeyXray, a.OkeyUltra, a.OkeyPH, a.OkeyCS, a.OkeyCT, a.OkeyPT, a.OkeyHS, a.OkeyRTS,
                      a.OkeyNU})
        cashBasis = cashBasis || !okey;
    PermitCommand(kClinicalAssessment, cashBasis);
}

// ---- precautions -----------------------------------------------------------------------------------------------

void frmFinal::tmrPrecautions_Timer() {
    ShowPrecautionsState(GetPatientPrecautions(txtId->text()));
}

void frmFinal::ShowPrecautionsState(const QString& precautions) {
    if (!text::Trim(precautions).isEmpty()) {
        tmrBlinkPrecautions->start();
    } else {
        tmrBlinkPrecautions->stop();
        cmdPrecautions->SetFace(ui::vbButtonFace);
    }
}

void frmFinal::tmrBlinkPrecautions_Timer() {
    cmdPrecautions->SetFace(kBlink[BlinkStep % 12]);
    BlinkStep = static_cast<qint16>((BlinkStep + 1) % 12);
}

// ---- tabs ------------------------------------------------------------------------------------------------------

bool frmFinal::RunRoutine(const QString& name) {
    const auto it = Routines().constFind(name);
    if (it == Routines().constEnd() || !*it) return false;
    (*it)(*this);
    return true;
}

void frmFinal::RegisterRoutine(const QString& name, Routine routine) {
    if (routine) Routines().insert(name, std::move(routine));
    else Routines().remove(name);
}

bool frmFinal::HasRoutine(const QString& name) { return Routines().contains(name); }

void frmFinal::ResetRoutines() { Routines().clear(); }

void frmFinal::tabSSTab1_Click() {
    const auto refuse = [this](const rights::Right& right) {
        if (CheckUserRight(right)) return false;
        tabSSTab1->setCurrentIndex(0);
        return true;
    };
    switch (tabSSTab1->currentIndex()) {
    case 1:
        ShowActivityListsRead();
        break;
    case 2:
        if (refuse(rights::ViewResults)) return;
        ReportPrintEnabled = HasUserRight(QString(rights::PrintResults.code.toString()));
        if (XrayTabPending) {
            // A list that cannot be read is reported and tried again at the next showing; the chart stays.
            try {
                LoadXrayResults();
                XrayTabPending = false;
            } catch (const std::exception& e) {
                ShowErrorMessage(e);
            }
        }
        break;
    case 3:
        // The same patient opened again over readings she typed: they stay, and the list reads again at a showing
        // with nothing typed, or by Refresh.
        if (VitalSignsTabPending && !HoldsTypedWork(TypedWork::Readings)) {
            Get_VitalSigns();
            VitalSignsTabPending = false;
        }
        break;
    case 4:
        LoadNurseNotes();
        break;
    case 5:
        if (refuse(rights::UpdatePatientProfile)) return;
        // A profile being written is shown as she left it; its Refresh reads it again.
        if (!HoldsTypedWork(TypedWork::Profile)) LoadPatientProfile();
        break;
    case 6:
        if (ClinicalSummaryTabPending) {
            LoadClinicalSummary();
            ClinicalSummaryTabPending = false;
        }
        break;
    case 7:
        if (refuse(rights::ScheduleOperation)) return;
        // Loaded when the tab is first shown for a patient; the calendar opens on the server's day.
        if (ScheduleTabPending && !HoldsTypedWork(TypedWork::OperatingRoomRequest)) {
            MonthView1->setSelectedDate(ServerNow.date());
            LoadORRooms();
            FillScheduleTimes();
            ScheduleTabPending = false;
        }
        break;
    default:
        break;
    }
}

// The ordering tab keeps its lists equal and the orders grid at two fifths of the frame; the layouts hold these
// proportions whatever the main window's size.
void frmFinal::ArrangeChartLayout() {
    auto* row = qobject_cast<QHBoxLayout*>(Frame2->layout());
    if (!row) return;
    for (int i = 0; i < 4; ++i) row->setStretch(i, 3);
    row->setStretch(4, 8);
}

// ---- leaving ---------------------------------------------------------------------------------------------------

bool frmFinal::HoldsTypedWork(TypedWork where) const {
    // Readings whose save's outcome is not known yet are neither saved nor unsaved until it is settled.
    if (where == TypedWork::Readings && ui::EntriesUnsettled(fraVitalSigns)) return false;
    if (where == TypedWork::NewNote && ui::EntriesUnsettled(txtNotesEntry)) return false;
    if (where == TypedWork::NoteCorrection && ui::EntriesUnsettled(txtPrevNotes)) return false;
    if (where == TypedWork::Profile && ui::EntriesUnsettled(cmdSaveprofile)) return false;
    if (where == TypedWork::OperatingRoomRequest && ui::EntriesUnsettled(tabSSTab1->widget(7))) return false;
    switch (where) {
    case TypedWork::NewNote:
        return !ui::TextOf(txtNotesEntry).isEmpty();
    case TypedWork::NoteCorrection:
        return !editedNoteTransNum_.isEmpty() && CorrectionShown() != correctionFrom_;
    case TypedWork::Readings:
        return HasTypedVitalSigns();
    case TypedWork::Profile:
        return !profileFrom_.isEmpty() && ProfileShown() != profileFrom_;
    case TypedWork::OperatingRoomRequest:
        return !requestFrom_.isEmpty() && RequestShown() != requestFrom_;
    }
    return false;
}

bool frmFinal::MayDropTypedWork(TypedWork where, const QString& action) const {
    if (!HoldsTypedWork(where)) return true;
    return ui::MsgBox(action + QStringLiteral(" and lose what you typed?"), ui::Buttons::YesNo,
                      QStringLiteral("Confirmation"), ui::Icon::Question, ui::Answer::No) == ui::Answer::Yes;
}

bool frmFinal::SettleTypedWork(TypedWork where, const QString& what, const std::function<void()>& save,
                               bool mayStay) {
    if (!HoldsTypedWork(where)) return true;
    const ui::Answer answer = AskToSaveTyped(what, mayStay);
    if (answer == ui::Answer::Cancel) return false;
    if (answer != ui::Answer::Yes) return true;
    save();
    // A save refused or failed has said why and keeps the work for her.
    return !HoldsTypedWork(where);
}

bool frmFinal::SettleTypedProfileAndRequest(bool mayStay) {
    return SettleTypedWork(TypedWork::Profile, QStringLiteral("The patient profile typed for "),
                           [this] { cmdSaveprofile_Click(); }, mayStay) &&
           SettleTypedWork(TypedWork::OperatingRoomRequest, QStringLiteral("The operating-room request typed for "),
                           [this] { cmdSaveSchedule_Click(0); }, mayStay);
}

bool frmFinal::HasUnsentOrders() const {
    if (ui::EntriesUnsettled(Frame2)) return false;
    return mshflexOrders->Rows() > 2 ||
           (mshflexOrders->Rows() == 2 && mshflexOrders->Cols() > 1 && !mshflexOrders->TextMatrix(1, 1).isEmpty());
}


void frmFinal::cmdExit_Click() {
    // The button, the frame's close box, Escape and the main window's exits all leave through the close below.
    close();
}

void frmFinal::Form_Unload() {
    if (unloaded_) return;
    unloaded_ = true;
    Timer1->stop();
    tmrPrecautions->stop();
    tmrBlinkPrecautions->stop();
    chart::CloseMainWindowFrame(this);
    ui::Forms::Unload(this);
}

void frmFinal::closeEvent(QCloseEvent* event) {
    // A chart already unloaded (a room transfer, a discharge) has nothing left to ask.
    if (!unloaded_) {
        // A save she asked for and that was refused (or its sign-in left) keeps her in the chart with her work.
        if (!SettleUnsavedNote() || !SettleNoteCorrection() || !SettleTypedVitalSigns() ||
            !SettleTypedProfileAndRequest(false)) {
            event->ignore();
            return;
        }
        if (HasUnsentOrders()) {
            frmMessage message;
            ui::ShowModal(message);
            if (MessageFirstOption) {
                tabSSTab1->setCurrentIndex(0);
                cmdSave_Click();
            }
        }
        // What she typed and chose not to save now goes with the chart: Enter then keeps it. The orders she has
        // just chosen not to send (the ticks that made them among her entries) are hers to drop.
        bool typedWork = ui::HasUnsavedEntries(this) && !HasUnsentOrders();
        for (const TypedWork where : {TypedWork::NewNote, TypedWork::NoteCorrection, TypedWork::Readings,
                                      TypedWork::Profile, TypedWork::OperatingRoomRequest})
            typedWork = typedWork || HoldsTypedWork(where);
        if (ui::MsgBox(QStringLiteral("Do you really want to exit?"), ui::Buttons::YesNo,
                       QStringLiteral("Confirmation"), ui::Icon::Question,
                       typedWork ? ui::Answer::No : ui::Answer::Yes) != ui::Answer::Yes) {
            // The nurse stays in the chart with whatever she has not sent.
            event->ignore();
            return;
        }
        Form_Unload();
        // Back on the list, its links go grey until she picks a patient again.
        if (auto* list = ui::Forms::Find<frmSearch>()) list->ReturnFromChart();
    }
    event->accept();
}
