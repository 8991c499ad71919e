#include "chart/frmSearch.h"
#include "chart/BoxTexts.h"
#include "chart/MainWindowLink.h"
#include "chart/frmFinal.h"
#include "components/clsPatientSearch.h"
#include "core/Guards.h"
#include "core/HospitalSettings.h"
#include "core/Lookup.h"
#include "core/PatientInfo.h"
#include "core/PatientList.h"
#include "core/Validation.h"
#include "core/clsParameters.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"
#include "platform/ui/ChangedElsewhere.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Forms.h"
#include "platform/ui/KeptEntries.h"
#include "platform/ui/KeyAdapter.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/Units.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QCursor>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace modGlobals;
using chart::PopUpMainMenu;
using chart::SetMainMenuEnabled;

namespace {

constexpr quint32 kBilledBlue = 0xFF0000;    // (0, 0, 255)
constexpr quint32 kCashBasisRed = 0x0000FF;  // (255, 0, 0)
constexpr quint32 kMultiDiagnosis = 0x000040; // (64, 0, 0)
constexpr quint32 kOddRow = 0xFFFFFF;
constexpr quint32 kEvenRow = 0xFEE2C5; // (197, 226, 254)

const QString kNotification = QStringLiteral("Notification");
const QString kConfirmation = QStringLiteral("Confirmation");

// Her confirmation of a notice whose rooms were corrected after she was asked: nothing was kept.
QString NoticeChangedBeforeConfirmedText() {
    return QStringLiteral("This room transfer notice was changed at another station after you were asked; nothing "
                          "was confirmed. The patient list is read again: open the patient again to answer the notice "
                          "as it stands now.");
}

QString PendingRequestRefusal() {
    return QStringLiteral("Patient has a pending request for room transfer.\r\n\r\n"
                          "Please call Admitting department to process or cancel it.");
}

void Inform(const QString& text) { ui::MsgBox(text, ui::Buttons::OKOnly, kNotification, ui::Icon::Information); }

bool AskYes(const QString& text, ui::Icon icon, ui::Answer preselected = ui::Answer::Yes) {
    return ui::MsgBox(text, ui::Buttons::YesNo, kConfirmation, icon, preselected) == ui::Answer::Yes;
}

// Asked when the sign-in was refused or left: Yes signs in again, so Enter takes No, as Escape does, and the nurse
// who left the sign-in is not sent back into it.
bool AskToSignInAgain(const QString& text) { return AskYes(text, ui::Icon::Information, ui::Answer::No); }

struct Column {
    const char* heading;
    int twips;
};
constexpr Column kColumns[9] = {{"", 1},
                                {"Hospital #", 960},
                                {"ADM. Num.", 960},
                                {"Patient Name", 3840},
                                {"Admission Date", 2160},
                                {"Discharged Date", 2160},
                                {"Billing Date", 2160},
                                {"", 1},
                                {"", 1}};

// A date of the list as the station shows it; "no date" stays empty. The stored form is read by position, without
// a local date-time made of it: a long list shows thousands.
QString ListDate(const QVariant& value) {
    if (value.metaType().id() == QMetaType::QString) {
        // "yyyy-MM-dd[ HH:mm:ss[.zzz]]" written straight as "MM/dd/yyyy hh:mm:ss AM": no date is made of it. Its
        // digits are in place, so the text orders as the day does.
        const QString& t = *static_cast<const QString*>(value.constData());
        if (QString shown = text::StoredDateTimeText(t); !shown.isEmpty())
            return QStringView(t).left(10) < u"1900-01-02" ? QString() : shown;
    }
    const QDateTime d = components::ReadDate(value);
    return d.isValid() ? text::FormatDateTime(d) : QString();
}

// The cash-basis mark of a listed stay: 1 marks it. The list gives "0" or "1"; another text is read as a number.
bool CashBasisMark(const QString& mark) {
    if (mark == u"1") return true;
    if (mark == u"0" || mark.isEmpty()) return false;
    return text::Val(text::Trim(mark)) == 1;
}

// The legend colour of a listed stay, from its cells (the hospital number first); a billed stay loses its
// cash-basis flag.
quint32 RowColour(QStringList& cells, const QSet<QString>& separateClaim) {
    quint32 fore = ui::vbWindowText;
    if (!text::Trim(cells[5]).isEmpty()) {
        fore = kBilledBlue;
        cells[6] = QStringLiteral("0");
    } else if (CashBasisMark(cells[6])) {
        fore = kCashBasisRed;
    }
    if (separateClaim.contains(text::Trim(cells[1]))) fore = kMultiDiagnosis;
    return fore;
}

QPushButton* Link(const QString& caption, const QString& name, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setFlat(true);
    b->setCursor(Qt::PointingHandCursor);
    // Underlined only while the mouse is over it, as the station's links are, or while it holds the keyboard (Tab
    // reaches it as any command): the nurse sees which one Space or Enter opens.
    b->setStyleSheet(QStringLiteral("QPushButton { color: blue; text-align: left; border: none; }"
                                    "QPushButton:hover, QPushButton:focus { text-decoration: underline; }"
                                    "QPushButton:disabled { color: gray; }"));
    return b;
}

QLabel* LegendBox(quint32 colour, QWidget* parent) {
    auto* box = new QLabel(parent);
    box->setFixedSize(14, 14);
    box->setAutoFillBackground(true);
    QPalette p = box->palette();
    p.setColor(QPalette::Window, ui::ToQColor(colour));
    box->setPalette(p);
    box->setFrameShape(QFrame::Box);
    return box;
}

} // namespace

frmSearch::frmSearch(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmSearch"));
    setWindowTitle(QStringLiteral("Patient List"));
    // Her searches and the search type find a patient: no work of hers to keep.
    ui::TypedToFind(this);

    Frame1 = new QGroupBox(QStringLiteral("Patient Searching"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* searchLayout = new QVBoxLayout(Frame1);
    const QString labels[3] = {QStringLiteral("Enter Lastname :"), QStringLiteral("Enter Hospital Number :"),
                               QStringLiteral("Enter Admission Number :")};
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(labels[i], Frame1);
        searchLayout->addWidget(label);
        txtSearch[i] = new QLineEdit(Frame1);
        txtSearch[i]->setObjectName(QStringLiteral("txtSearch_%1").arg(i));
        searchLayout->addWidget(txtSearch[i]);
        connect(txtSearch[i], &QLineEdit::textChanged, this, [this, i] { txtSearch_Change(i); });
        txtSearch[i]->installEventFilter(this);
        // Enter searches; the last-name box refuses digits and types capitals.
        ui::OnKeyPress(txtSearch[i], [this, i](int& key) {
            if (key == 13) {
                key = 0;
                cmdSearch_Click();
            } else if (i == 0 && key >= '0' && key <= '9') {
                key = 0;
            }
        });
        if (i == 0) ui::KeyAdapter::Of(txtSearch[i]).UpperCase();
    }
    auto* buttons = new QHBoxLayout;
    cmdSearch = new QPushButton(QStringLiteral("&Search"), Frame1);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setEnabled(false);
    cmdRefresh = new QPushButton(QStringLiteral("&Refresh"), Frame1);
    cmdRefresh->setObjectName(QStringLiteral("cmdRefresh"));
    buttons->addWidget(cmdSearch);
    buttons->addWidget(cmdRefresh);
    searchLayout->addLayout(buttons);
    connect(cmdSearch, &QPushButton::clicked, this, [this] { cmdSearch_Click(); });
    connect(cmdRefresh, &QPushButton::clicked, this, [this] { cmdRefresh_Click(); });

    Frame2 = new QGroupBox(QStringLiteral("Search Type"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto* typeLayout = new QVBoxLayout(Frame2);
    const QString types[2] = {QStringLiteral("ICU Patients"), QStringLiteral("All Patients")};
    for (int i = 0; i < 2; ++i) {
        optSearchType[i] = new QRadioButton(types[i], Frame2);
        optSearchType[i]->setObjectName(QStringLiteral("optSearchType_%1").arg(i));
        typeLayout->addWidget(optSearchType[i]);
        connect(optSearchType[i], &QRadioButton::clicked, this, [this, i] { optSearchType_Click(i); });
    }
    optSearchType[0]->setChecked(true);

    Picture1 = new QFrame(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    auto* pictureLayout = new QVBoxLayout(Picture1);
    // Close lines: the column keeps to a short screen's height beside the list.
    pictureLayout->setSpacing(2);
    // Headings in bold: labels show their text as written.
    const auto heading = [this](const QString& caption) {
        auto* label = new QLabel(caption, Picture1);
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        return label;
    };
    pictureLayout->addWidget(heading(QStringLiteral("Search Category")));
    auto* patientTypes = new QWidget(Picture1);
    auto* patientTypeLayout = new QVBoxLayout(patientTypes);
    patientTypeLayout->setContentsMargins(0, 0, 0, 0);
    const QString patientTypeCaptions[2] = {QStringLiteral("In Patient"), QStringLiteral("Out Patient")};
    for (int i = 0; i < 2; ++i) {
        optPatientType[i] = new QRadioButton(patientTypeCaptions[i], patientTypes);
        optPatientType[i]->setObjectName(QStringLiteral("optPatientType_%1").arg(i));
        patientTypeLayout->addWidget(optPatientType[i]);
    }
    optPatientType[0]->setChecked(true);
    pictureLayout->addWidget(patientTypes);
    pictureLayout->addWidget(heading(QStringLiteral("Clinical Procedures")));
    const QString links[3] = {QStringLiteral("Send Requests / Post charges"), QStringLiteral("View Clinical Results"),
                              QStringLiteral("Clinical Summary")};
    for (int i = 0; i < 3; ++i) {
        lblProcedures[i] = Link(links[i], QStringLiteral("lblProcedures_%1").arg(i), Picture1);
        pictureLayout->addWidget(lblProcedures[i]);
        connect(lblProcedures[i], &QPushButton::clicked, this, [this, i] { lblProcedures_Click(i); });
    }
    auto* counter = new QHBoxLayout;
    counter->addWidget(new QLabel(QStringLiteral("Rec. No."), Picture1));
    lblRecNum = new QLabel(Picture1);
    lblRecNum->setObjectName(QStringLiteral("lblRecNum"));
    counter->addWidget(lblRecNum, 1);
    pictureLayout->addLayout(counter);
    lblLegend[0] = new QLabel(QStringLiteral("LEGEND:"), Picture1);
    lblLegend[1] = new QLabel(Picture1);
    lblLegend[1]->setObjectName(QStringLiteral("lblLegend_1"));
    lblLegend[1]->setStyleSheet(QStringLiteral("color: red;"));
    lblLegend[1]->setWordWrap(true);
    pictureLayout->addWidget(lblLegend[0]);
    auto legendEntry = [&](quint32 colour, const QString& caption, QFrame** box) {
        auto* row = new QHBoxLayout;
        QLabel* b = LegendBox(colour, Picture1);
        if (box) *box = b;
        auto* label = new QLabel(caption, Picture1);
        row->addWidget(b);
        row->addWidget(label, 1);
        pictureLayout->addLayout(row);
        return label;
    };
    legendEntry(kBilledBlue, QStringLiteral("Billed Patient"), nullptr);
    legendEntry(kCashBasisRed, QStringLiteral("Cash Basis Patient"), nullptr);
    lblMultiDiagnosis = legendEntry(kMultiDiagnosis, QStringLiteral("Multi-Diagnosis Patient"), &Shape5);
    lblMultiDiagnosis->setObjectName(QStringLiteral("Label1_5"));
    pictureLayout->addWidget(lblLegend[1]);
    pictureLayout->addStretch(1);

    mshflexList = new ui::FlexGrid(this);
    mshflexList->setObjectName(QStringLiteral("mshflexList"));
    mshflexList->setSelectionBehavior(QAbstractItemView::SelectRows);
    mshflexList->setSelectionMode(QAbstractItemView::SingleSelection);
    mshflexList->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(mshflexList, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous, int) {
        if (!loading_ && row != previous) mshflexList_EnterCell();
    });
    connect(mshflexList, &QTableWidget::cellClicked, this, [this] { mshflexList_Click(); });
    connect(mshflexList, &QTableWidget::cellDoubleClicked, this, [this] { mshflexList_DblClick(); });
    connect(mshflexList, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // The row under the mouse becomes the current row first, wherever the press left it.
        if (const int row = mshflexList->rowAt(at.y()); row >= 1 && row != mshflexList->Row()) mshflexList->SetRow(row);
        mshflexList_RightClick();
    });
    // Enter in the grid picks the row and opens it. A letter typed on the grid starts a new last name: back from
    // a chart the nurse types the next patient's name where the list left her keyboard.
    ui::OnKeyPress(mshflexList, [this](int& key) {
        if (QChar(key).isLetter() && key < 128) {
            const int letter = key;
            key = 0;
            StartLastName(letter);
            return;
        }
        if (key != 13) return;
        key = 0;
        mshflexList_Click();
        mshflexList_DblClick();
    });

    auto* left = new QVBoxLayout;
    left->addWidget(Frame1);
    left->addWidget(Frame2);
    left->addWidget(Picture1, 1);
    auto* whole = new QHBoxLayout(ui::ScrollingContent(this));
    whole->addLayout(left);
    whole->addWidget(mshflexList, 1);

    // The apostrophe never reaches any box of the list.
    ui::KeyPreview(this, [](int& key) {
        if (key == '\'') key = 0;
    });
    resize(1000, 600);
    Form_Load();
}

frmSearch::~frmSearch() { SetPatientListAccess({}); }

void frmSearch::Form_Load() {
    SelectedPatientRow = 0;
    lblLegend[1]->hide();
    SetLinksEnabled(false);
    mshflexList->SetCols(9);
    for (int c = 0; c < 9; ++c) mshflexList->SetColWidth(c, kColumns[c].twips);
    mshflexList->setEnabled(false);
    // A row is a patient's admission, known by its number.
    mshflexList->SetKeyCols({2});
    SetPatientListAccess({[this](int row) -> std::optional<PatientListRow> {
                              if (row < 1 || row >= mshflexList->Rows()) return std::nullopt;
                              return PatientListRow{mshflexList->TextMatrix(row, 1), mshflexList->TextMatrix(row, 2),
                                                    mshflexList->TextMatrix(row, 3), mshflexList->TextMatrix(row, 4)};
                          },
                          [this] { return mshflexList->Row(); },
                          [this] { return optPatientType[0]->isChecked(); }});
    cmdSearch_Click();
}

void frmSearch::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // In the main window the list searches again each time the nurse comes back to it from another window.
    auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (!frame || !frame->mdiArea() || activationWatched_) return;
    activationWatched_ = true;
    connect(frame->mdiArea(), &QMdiArea::subWindowActivated, this, [this, frame](QMdiSubWindow* active) {
        if (!active) return;
        if (active == frame && lastActive_ && lastActive_ != frame) Form_Activate();
        lastActive_ = active;
    });
}

bool frmSearch::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn)
        for (int i = 0; i < 3; ++i)
            if (watched == txtSearch[i]) txtSearch_GotFocus(i);
    return QWidget::eventFilter(watched, event);
}

void frmSearch::Form_Activate() { Search(true); }

void frmSearch::cmdSearch_Click() { Search(false); }

void frmSearch::cmdRefresh_Click() { Search(false); }

void frmSearch::Search(bool keepPickedPatient) {
    const QString picked = keepPickedPatient ? openedIdNum_ : QString();
    ClearPickedPatient();
    LoadPatientList();
    SelectedPatientRow = 1;
    // The menus that act on the picked patient wait for a pick: hers again when she is still listed.
    for (const char* item : {"mnuInquiry", "mnuRS", "mnuInfo", "mnuLedger"})
        SetMainMenuEnabled(QString::fromLatin1(item), false);
    const bool problems = clsParameters::Shared().ShowCovidPatients;
    lblMultiDiagnosis->setVisible(problems);
    Shape5->setVisible(problems);
    // Coming back to the list keeps the patient the nurse had picked, picked whole; otherwise nobody is picked.
    if (!picked.isEmpty()) PickAdmission(picked);
}

bool frmSearch::PickAdmission(const QString& IdNum) {
    for (int row = 1; row < mshflexList->Rows(); ++row) {
        if (mshflexList->TextMatrix(row, 2).compare(IdNum, Qt::CaseInsensitive) != 0) continue;
        loading_ = true;
        mshflexList->SetRow(row);
        loading_ = false;
        mshflexList_EnterCell();
        mshflexList_Click();
        return true;
    }
    return false;
}

// Nothing describes a patient until the nurse picks one: the numbers and every value the click fills.
void frmSearch::ClearPickedPatient() {
    CurrentHospNum.clear();
    CurrentIdNum.clear();
    ClearPatientValues();
    openedIdNum_.clear();
    openedRow_ = 0;
    SetLinksEnabled(false);
}

void frmSearch::ClearPatientValues() {
    for (QString* value : {&CurrentPatientName, &CurrentPatientAddress, &CurrentRoomID, &CurrentRoomClass,
                           &CurrentRoomRate, &CurrentAdmissionDate, &CurrentDischargeDate, &CurrentAccountNum,
                           &CurrentCompanyName, &PayPatientLabel})
        value->clear();
}

void frmSearch::LoadPatientList() {
    CurrentHospNum.clear();
    CurrentIdNum.clear();
    lblRecNum->clear();
    loading_ = true;
    mshflexList->setEnabled(true);
    mshflexList->setUpdatesEnabled(false);
    // The headings and the first row start afresh; the cells of the rows below are written over by the new list
    // (text and colours), not freed and made again, and what it does not fill is dropped.
    const auto freshRow = [this](int row) {
        for (int c = 0; c < mshflexList->Cols(); ++c) delete mshflexList->takeItem(row, c);
    };
    const auto emptyList = [this, &freshRow] {
        mshflexList->SetRows(2);
        freshRow(1);
        for (int c = 0; c < 9; ++c) mshflexList->SetTextMatrix(1, c, QString());
    };
    freshRow(0);
    if (mshflexList->Rows() < 2) mshflexList->SetRows(2);
    freshRow(1);
    mshflexList->SetCols(9);
    for (int c = 0; c < 9; ++c) {
        mshflexList->SetTextMatrix(0, c, QString::fromLatin1(kColumns[c].heading));
        mshflexList->SetColWidth(c, kColumns[c].twips);
        if (c >= 1 && c <= 6) mshflexList->item(0, c)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    for (int c = 0; c < 9; ++c) mshflexList->SetTextMatrix(1, c, QString());
    PatientTypeCode = QStringLiteral("I");
    try {
        // The typed texts travel as parameters: a name such as O'Brien is searched as typed.
        const db::Recordset rs =
            Db().Open(QStringLiteral("STATION..sp_Get_ICU_PatientList ?, ?, ?, ?"),
                      {optSearchType[0]->isChecked() ? QStringLiteral("C") : QStringLiteral("A"),
                       txtSearch[0]->text(), txtSearch[1]->text(), txtSearch[2]->text()});
        if (!rs.Empty()) {
            const int count = static_cast<int>(rs.RecordCount());
            // A list of one row without a hospital number is shown empty and uncoloured.
            const auto& first = rs.RowAt(0);
            const bool listed = count > 1 || (!first.empty() && !text::Trim(first[0].toString()).isEmpty());
            // The patients with a separate-claim problem, asked once for the whole list.
            QSet<QString> separateClaim;
            if (listed && clsParameters::Shared().ShowCovidPatients) {
                QStringList admissions;
                for (int r = 0; r < count; ++r) {
                    const auto& values = rs.RowAt(r);
                    if (values.size() > 1) admissions << text::Trim(values[1].toString());
                }
                separateClaim = WithSeparateClaimProblem(admissions);
            }
            // Numbers and dates show whole in the station's font, however narrow their design width: a listed
            // row's texts are measured as they are written, the headings' with them.
            constexpr int kWidened[] = {1, 2, 4, 5, 6};
            const ui::FlexGrid::TextMeasure measure(*mshflexList);
            int widest[9] = {};
            for (int c : kWidened) widest[c] = measure(QString::fromLatin1(kColumns[c].heading));
            {
                const ui::FlexGrid::BulkFill filling(*mshflexList);
                mshflexList->SetRows(count + 1);
                QStringList cells;
                for (int r = 0; r < count; ++r) {
                    const auto& values = rs.RowAt(r);
                    const int row = r + 1;
                    cells.clear();
                    for (int c = 0; c < 8 && c < static_cast<int>(values.size()); ++c)
                        cells << ((c >= 3 && c <= 5) ? ListDate(values[c]) : db::VariantText(values[c]));
                    if (!listed) {
                        for (int c = 0; c < cells.size(); ++c) mshflexList->SetTextMatrix(row, c + 1, cells[c]);
                        continue;
                    }
                    while (cells.size() < 8) cells << QString();
                    const quint32 fore = RowColour(cells, separateClaim);
                    mshflexList->SetRowCells(row, 1, cells, fore, row % 2 == 1 ? kOddRow : kEvenRow);
                    for (int c : kWidened) widest[c] = std::max(widest[c], measure(cells[c - 1]));
                }
            }
            for (int c : kWidened) {
                if (listed)
                    mshflexList->WidenToWidest(c, widest[c]);
                else
                    mshflexList->WidenToContents(c);
            }
            if (listed) {
                mshflexList->setEnabled(true);
                mshflexList->SetRow(1);
                mshflexList->SetCol(1);
                if (mshflexList->isVisible()) mshflexList->setFocus();
                loading_ = false;
                // Row 1 is entered as any row is: its note, its selection colour and its patient.
                mshflexList_EnterCell();
            } else {
                mshflexList->SetRows(2);
                mshflexList->setEnabled(false);
            }
        } else {
            emptyList();
        }
    } catch (const std::exception& e) {
        emptyList();
        ShowErrorMessage(e);
    }
    loading_ = false;
    mshflexList->setUpdatesEnabled(true);
}

void frmSearch::mshflexList_EnterCell() {
    const int row = mshflexList->Row();
    if (row < 1 || row >= mshflexList->Rows()) return;
    ShowRowState(row);
    // Every move of the current row (a click, an arrow key, a right-click) moves the whole current patient, so no
    // menu ever works on one row's admission under another row's name.
    PickPatientOfRow(row, false);
}

bool frmSearch::PickPatientOfRow(int row, bool tell) {
    const QString idNum = mshflexList->TextMatrix(row, 2);
    if (openedRow_ == row && !openedIdNum_.isEmpty() && idNum.compare(openedIdNum_, Qt::CaseInsensitive) == 0)
        return true;
    openedIdNum_.clear();
    openedRow_ = 0;
    ClearPatientValues();
    if (text::Trim(idNum).isEmpty()) return false;
    bool opened = false;
    try {
        // The row's reads, its room checks included, in one read transaction; the message comes after it ended.
        const db::ReadTransaction reads(DbIfOpen());
        opened = PickRow(row);
    } catch (const std::exception& e) {
        ClearPatientValues();
        if (tell) ShowErrorMessage(e);
        return false;
    }
    if (!opened) {
        ClearPatientValues();
        if (tell) Inform(QStringLiteral("No records found."));
        return false;
    }
    openedIdNum_ = CurrentIdNum;
    openedRow_ = row;
    return true;
}

void frmSearch::ShowRowState(int row) {
    CurrentHospNum = mshflexList->TextMatrix(row, 1);
    CurrentIdNum = mshflexList->TextMatrix(row, 2);
    ChosenPatientListRow = SelectedPatientRow = static_cast<qint16>(row);
    // A selected row keeps its legend colour.
    const QColor fore = mshflexList->item(row, 1) ? mshflexList->item(row, 1)->foreground().color() : QColor();
    const QColor legend[] = {ui::ToQColor(ui::vbWindowText), ui::ToQColor(kBilledBlue), ui::ToQColor(kCashBasisRed)};
    if (std::find(std::begin(legend), std::end(legend), fore) != std::end(legend)) {
        // A list whose own palette already highlights in this colour, in every state, is given nothing new.
        const QPalette& now = mshflexList->palette();
        const QBrush highlight(fore);
        bool given = mshflexList->testAttribute(Qt::WA_SetPalette);
        for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            given = given && now.isBrushSet(group, QPalette::Highlight) &&
                    now.brush(group, QPalette::Highlight) == highlight;
        if (!given) {
            QPalette p = now;
            p.setColor(QPalette::Highlight, fore);
            mshflexList->setPalette(p);
        }
    }
    chart::ClearCaption(lblLegend[1]);
    if (CashBasisMark(mshflexList->TextMatrix(row, 7))) {
        const QString note = text::Trim(mshflexList->TextMatrix(row, 8));
        lblLegend[1]->setText(note.left(note.size() - 1));
        lblLegend[1]->show();
    } else {
        lblLegend[1]->hide();
    }
    ShowRecordCounter();
}

void frmSearch::ShowRecordCounter() {
    lblRecNum->setText(QString::number(mshflexList->Row()) + QStringLiteral("  out of  ") +
                       QString::number(mshflexList->Rows() - 1));
}

void frmSearch::txtSearch_Change(int Index) {
    cmdSearch->setEnabled(!txtSearch[Index]->text().isEmpty());
}

void frmSearch::txtSearch_GotFocus(int Index) {
    for (int i = 0; i < 3; ++i)
        if (i != Index) txtSearch[i]->clear();
}

void frmSearch::optSearchType_Click(int) {
    CurrentHospNum.clear();
    CurrentIdNum.clear();
    lblRecNum->clear();
    Form_Load();
    txtSearch[0]->setFocus();
}

void frmSearch::StartLastName(int letter) {
    QLineEdit* box = txtSearch[0];
    box->setFocus(Qt::OtherFocusReason);
    txtSearch_GotFocus(0);
    box->clear();
    // The letter goes through the box's own key rules (capitals, no digits) as if typed there.
    const QChar typed(letter);
    QKeyEvent press(QEvent::KeyPress, typed.toUpper().unicode(), Qt::NoModifier, QString(typed));
    QCoreApplication::sendEvent(box, &press);
}

void frmSearch::ReturnFromChart() {
    SetLinksEnabled(false);
    mshflexList->setFocus();
}

void frmSearch::SetLinksEnabled(bool enabled) {
    for (auto* link : lblProcedures) link->setEnabled(enabled);
}

bool frmSearch::PickRow(int row) {
    CurrentHospNum.clear();
    CurrentIdNum.clear();
    CurrentHospNum = mshflexList->TextMatrix(row, 1);
    CurrentIdNum = mshflexList->TextMatrix(row, 2);
    ChosenPatientListRow = SelectedPatientRow = static_cast<qint16>(row);
    auto& record = PatientRecord();
    const auto showPatient = [&record] {
        const auto& m = record.PatientMaster();
        CurrentPatientName = text::Trim(m.Lastname) + QStringLiteral(", ") + text::Trim(m.FirstName) +
                             QStringLiteral(" ") + text::Trim(m.MiddleName);
        CurrentPatientAddress = m.Address.CompleteAddress;
    };
    const bool inPatient = optPatientType[0]->isChecked();
    // An in-patient's admission is read with its patient and particulars in one statement. The row's patient is
    // read apart only when the admission is not found or is another patient's, which then is read again so that it
    // stays the current one with its own patient.
    bool admitted = inPatient && record.ValidateAdmission(CurrentIdNum);
    const auto patientsOwn = [&] {
        return text::Trim(record.Admission().HospNum).compare(text::Trim(CurrentHospNum), Qt::CaseInsensitive) == 0;
    };
    if (admitted && patientsOwn()) {
        showPatient();
    } else {
        if (record.ValidatePatient(text::Trim(CurrentHospNum))) showPatient();
        if (admitted) admitted = record.ValidateAdmission(CurrentIdNum);
    }
    const auto dateText = [](const QDateTime& d) { return d.isValid() ? text::FormatDateTime(d) : QString(); };
    if (inPatient) {
        if (!admitted) return false;
        const auto& a = record.Admission();
        CurrentRoomClass = a.Room.RoomClassID;
        CurrentRoomID = a.Room.RoomID;
        CurrentRoomRate = a.Room.RoomRate;
        CurrentAdmissionDate = dateText(a.AdmissionDate);
        CurrentDischargeDate = dateText(a.DischargeDate);
        const QString hospital = text::Trim(CurrentHospNum);
        const QString account = text::Trim(a.Account.AccountNumber);
        CurrentAccountNum = account.isEmpty() ? hospital : account;
        CurrentCompanyName = text::Trim(CurrentAccountNum) != hospital ? a.Account.Company : QStringLiteral("PERSONAL");
        PayPatientLabel.clear();
        const QString& patientClass = a.Particulars.PatientClass;
        if (patientClass == QStringLiteral("P")) PayPatientLabel = QStringLiteral("PAY PATIENT");
        if (patientClass == QStringLiteral("S")) PayPatientLabel = QStringLiteral("SERVICE PATIENT");
        return true;
    }
    auto& visit = record.PatientClass().clsOutPatient;
    if (!visit.OpenOutPatient(CurrentIdNum, CurrentHospNum)) return false;
    CurrentRoomClass = QStringLiteral("A");
    CurrentAdmissionDate = dateText(visit.AdmissionDate);
    CurrentDischargeDate = dateText(visit.DischargeDate);
    CurrentRoomID = QStringLiteral("OPD");
    CurrentRoomRate.clear();
    return true;
}

void frmSearch::mshflexList_Click() {
    const int row = mshflexList->Row();
    if (row < 1 || row >= mshflexList->Rows() || text::Trim(mshflexList->TextMatrix(row, 2)).isEmpty()) return;
    SetLinksEnabled(true);
    // A click on the row already current shows its note and colour again.
    ShowRowState(row);
    if (!PickPatientOfRow(row, true)) return;
    const db::ReadTransaction reads(DbIfOpen());
    // A failed check has shown its error; the inquiry stays closed as for a pending request.
    const bool refused = clsParameters::Shared().DisableRoomTransferNotice &&
                         HasPendingRoomTransfer(mshflexList->TextMatrix(row, 2)) != CheckAnswer::No;
    chart::SetMainMenusEnabled({{QStringLiteral("mnuInquiry"), !refused},
                                {QStringLiteral("mnuRS"), true},
                                {QStringLiteral("mnuInfo"), true},
                                {QStringLiteral("mnuLedger"), true}});
    SetMainMenuEnabled(QStringLiteral("mnuMaintained"), HasMaintainedRoom(CurrentIdNum));
}

bool frmSearch::PendingRequestRefused(const QString& IdNum, bool alwaysCheck) {
    if (!alwaysCheck || !clsParameters::Shared().DisableRoomTransferNotice) return false;
    switch (HasPendingRoomTransfer(IdNum)) {
    case CheckAnswer::No:
        return false;
    case CheckAnswer::Failed:
        return true; // its error has been shown
    case CheckAnswer::Yes:
        break;
    }
    Inform(PendingRequestRefusal());
    return true;
}

void frmSearch::mshflexList_DblClick() {
    const int row = mshflexList->Row();
    // Only the admission the click opened is opened in the chart.
    if (openedIdNum_.isEmpty() || openedRow_ != row ||
        mshflexList->TextMatrix(row, 2).compare(openedIdNum_, Qt::CaseInsensitive) != 0)
        return;
    // The opening's reads (the transfer check, the chart's set-up) in one read transaction; a message ends it first.
    const db::ReadTransaction reads(DbIfOpen());
    SetChartTabsPending(true);
    if (ConfirmPendingRoomTransfer()) {
        Form_Load();
        return;
    }
    if (PendingRequestRefused(mshflexList->TextMatrix(row, 2), SiteCode != QStringLiteral("BRAV"))) return;
    OpenChart(ChosenPatientListRow, 0, true);
}

void frmSearch::lblProcedures_Click(int Index) {
    const int row = mshflexList->Row();
    if (row < 1 || row >= mshflexList->Rows()) return;
    if (PendingRequestRefused(mshflexList->TextMatrix(row, 2), true)) return;
    SetChartTabsPending(true);
    constexpr int kTabOfLink[3] = {0, 2, 6};
    OpenChart(row, kTabOfLink[Index], false);
}

void frmSearch::OpenChart(int row, int tab, bool withProblemLabel) {
    QString problem;
    bool showProblem = false;
    if (withProblemLabel && clsParameters::Shared().ShowCovidPatients) {
        showProblem = true;
        try {
            problem = GetPatientProblemList(mshflexList->TextMatrix(mshflexList->Row(), 2));
        } catch (const std::exception& e) {
            ShowErrorMessage(e);
        }
    }
    if (frmFinal::OpenPatient(mshflexList->TextMatrix(row, 1), mshflexList->TextMatrix(row, 2), tab,
                              showProblem ? std::optional<QString>(problem) : std::nullopt))
        return;
    // The nurse stayed with the chart's patient: she is the current patient again, with her row picked.
    if (const frmFinal* chart = ui::Forms::Find<frmFinal>(); chart && !PickAdmission(text::Trim(chart->txtId->text())))
        ClearPickedPatient();
}

void frmSearch::mshflexList_RightClick() {
    const int row = mshflexList->Row();
    if (row >= 1 && row < mshflexList->Rows()) {
        // The menu works on the row under it: picked whole, as a click picks it, before it shows.
        mshflexList_Click();
        if (openedRow_ != row) return;
        if (PendingRequestRefused(mshflexList->TextMatrix(row, 2), true)) return;
    }
    PopUpMainMenu(QStringLiteral("mnuInquiry"), QCursor::pos());
}

bool frmSearch::ConfirmPendingRoomTransfer() {
    if (SiteCode == QStringLiteral("BRAV") || clsParameters::Shared().DisableRoomTransferNotice) return false;
    // A failure is shown and keeps the chart closed: the nurse stays in the list with the notice unanswered.
    try {
        const db::Recordset rs = Db().Open(
            QStringLiteral("Select Isnull(RecordStatus,'') As Status, OriginalRoomID As OldRoomID, "
                           "DestinationRoomID As NewRoomID, TransNum from Patient_data..tbRoom_Transfer_Communication "
                           "Where IDNum = ? and Isnull(RecordStatus,'') = ''"),
            {text::Trim(CurrentIdNum)});
        if (rs.Eof() || !text::Trim(rs.Fields(QStringLiteral("Status")).Text()).isEmpty()) return false;
        const QString oldRoom = text::Trim(rs.Fields(QStringLiteral("OldRoomID")).Text());
        const QString newRoom = text::Trim(rs.Fields(QStringLiteral("NewRoomID")).Text());
        const QString transNum = text::Trim(rs.Fields(QStringLiteral("TransNum")).Text());
        // The notice is answered once, and only as her question showed it: when another station answered it
        // since it was read here, or its rooms were corrected meanwhile, this answer writes nothing (neither the
        // notice nor its log line) and the nurse is told, after the transaction.
        enum class OnFile { AsShown, Changed, Answered, Gone };
        const auto answer = [&](int code) {
            db::Transaction t(Db());
            const db::Recordset now = Db().OpenLocked(
                QStringLiteral("Select OriginalRoomID, DestinationRoomID, Isnull(RecordStatus,'') As Status from "
                               "Patient_data..tbRoom_Transfer_Communication Where TransNum = ? and IDNum = ?"),
                {transNum.toLongLong(), text::Trim(CurrentIdNum)});
            if (now.Eof()) return OnFile::Gone;
            if (!text::Trim(now.Fields(QStringLiteral("Status")).Text()).isEmpty()) return OnFile::Answered;
            if (text::Trim(now.Fields(0).Text()) != oldRoom || text::Trim(now.Fields(1).Text()) != newRoom)
                return OnFile::Changed;
            // The log line names the rooms acted on: those just compared.
            Db().Execute(QStringLiteral("STATION..sp_Nurse_Update_NotificationForRoomTransfer ?, ?, ?, ?, ?, ?, ?"),
                         {text::Trim(CurrentHospNum), text::Trim(CurrentIdNum), ValidatedUserID, oldRoom,
                          newRoom, transNum.toLongLong(), code});
            t.Commit();
            return OnFile::AsShown;
        };
        const auto notAnswered = [](OnFile found, bool confirming) {
            if (found == OnFile::Changed)
                ui::MsgBox(confirming ? NoticeChangedBeforeConfirmedText()
                                      : ui::ChangedBeforeItWentText(QStringLiteral("this room transfer notice"),
                                                                    ui::Gone::Revoked),
                           ui::Buttons::OKOnly, kNotification, ui::Icon::Exclamation);
            else if (found == OnFile::Gone)
                ui::TellChangedBeforeItWent(QStringLiteral("this room transfer notice"),
                                            confirming ? ui::Gone::Confirmed : ui::Gone::Revoked,
                                            ui::Elsewhere::Deleted);
            else
                ui::MsgBox(QStringLiteral("This room transfer has already been answered at another station, so your "
                                          "answer was not saved. The patient list is read again."),
                           ui::Buttons::OKOnly, kNotification, ui::Icon::Exclamation);
            return true;
        };
        const auto validated = [] { return !validation::AskUser().isEmpty(); };
        if (AskYes(QStringLiteral("Record(s) indicate that this patient was transfered from Room:") + oldRoom +
                       QStringLiteral(" To:") + newRoom +
                       QStringLiteral("\n\rPlease confirm first the transfer before doing any transactions.\n\r"
                                      "Do you want to confirm the Room Transfer?"),
                   ui::Icon::Critical)) {
            for (;;) {
                if (validated()) {
                    if (!AskYes(QStringLiteral("Are you sure you want to Confirm this transfer?"), ui::Icon::Question))
                        return true;
                    RefreshServerDate();
                    if (const OnFile found = answer(1); found != OnFile::AsShown) return notAnswered(found, true);
                    Inform(QStringLiteral("Room transfer successfully confirmed."));
                    return false;
                }
                if (!AskToSignInAgain(QStringLiteral("Transaction will not be saved. \r\n"
                                                     "Do you want to save and confirm the room transfer?")))
                    return true;
            }
        }
        if (!AskYes(QStringLiteral("Do you want to revoke/cancel the Room Transfer request?"), ui::Icon::Critical))
            return true;
        for (;;) {
            if (validated()) {
                if (const OnFile found = answer(2); found != OnFile::AsShown) return notAnswered(found, false);
                Inform(QStringLiteral("Room transfer successfully revoked."));
                return true;
            }
            if (!AskToSignInAgain(QStringLiteral("Transaction will not be save! \r\n"
                                                 "Do you want to save and confirm the room transfer?")))
                return true;
        }
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
        return true;
    }
}

void frmSearch::Form_Unload() {
    if (unloaded_) return;
    unloaded_ = true;
    for (const char* item : {"mnuRS", "mnuMaintained", "mnuInfo", "mnuLedger"})
        SetMainMenuEnabled(QString::fromLatin1(item), false);
    SetPatientListAccess({});
    chart::CloseMainWindowFrame(this);
    ui::Forms::Unload(this);
}

void frmSearch::closeEvent(QCloseEvent* event) {
    Form_Unload();
    event->accept();
}
