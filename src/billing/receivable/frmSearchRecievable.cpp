/*
 * Finds the patient whose late charges are to be entered and makes that patient the main window's
 * current one. A search by one of three criteria fills the list and colours its rows, and a double
 * click or Enter on a row checks the account and the admission before the pick is accepted. The
 * result is left in Picked and copied into the shared values of modGlobals, whose former contents
 * are kept at the first pick. RestoreUnitPatient has to be called afterwards to put them back. The
 * in or out patient choice is read again at searching, colouring and picking, so changing it
 * empties the list.
 */
#include "billing/receivable/frmSearchRecievable.h"
#include "chart/MainWindowLink.h"
#include "components/clsPatientSearch.h"
#include "core/Charging.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyAdapter.h"
#include "platform/ui/Prompter.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using modGlobals::Db;
using text::Trim;

namespace receivable_search {

// Blue stands in the high byte and red in the low one, the reverse of the usual RRGGBB: 0xFF0000
// is blue here and 0x0000FF is red.
constexpr quint32 kBlue = 0xFF0000; // 0xBBGGRR
constexpr quint32 kRed = 0x0000FF;
// Not a mixed colour: the high bit marks a Windows system colour, and 8 is the index of the window
// text.
constexpr quint32 kWindowText = 0x80000008;

// The order fixes the columns that other methods address by number: 1 is the hospital number, 2
// the admission number and 6 the billing date. A new column has to go in here, in FormatList and
// in the rows SearchPatients adds.
const QStringList& Headings() {
    static const QStringList headings{QStringLiteral("  "),
                                      QStringLiteral("Hospital #"),
                                      QStringLiteral("ADM. Num."),
                                      QStringLiteral(" Patient Name                    "),
                                      QStringLiteral("Admission Date     "),
                                      QStringLiteral("Discharged Date    "),
                                      QStringLiteral("Billing Date       ")};
    return headings;
}

// A date of the admission as the search shows it; empty for none.
QString DateText(const QDateTime& when) {
    return when.isValid() ? text::FormatDateTime(when) : QString();
}

// A date of the result as the station writes dates and times; a text that is no date stays as it is.
QString StoredDate(const db::Recordset& rs, const char* field) {
    const QString stored = rs.Fields(QLatin1String(field)).Text();
    const auto when = text::ParseDateTime(stored);
    return when ? text::FormatDateTime(*when) : stored;
}

} // namespace receivable_search

// Builds the widgets and connects them, and calls Form_Load last, because that works on the
// buttons, the list and the progress bar made here.
frmSearchRecievable::frmSearchRecievable(components::clsPatientSearch& record, QWidget* parent)
    : QDialog(parent), record_(record) {
    setObjectName(QStringLiteral("frmSearchRecievable"));
    setWindowTitle(QStringLiteral("Search Patient"));

    auto* criteria = new QGroupBox(this);
    auto* grid = new QGridLayout(criteria);
    const char* captions[3] = {"Enter Lastname :", "Enter Hospital Number :", "Enter Admission Number :"};
    // The position of a box is its meaning: name, hospital number, admission number, in the order
    // SearchPatients passes them to the procedure. The handlers capture the index by value, so
    // they keep their own number after the loop.
    for (int i = 0; i < 3; ++i) {
        txtSearch[i] = new QLineEdit(criteria);
        txtSearch[i]->setObjectName(QStringLiteral("txtSearch_%1").arg(i));
        grid->addWidget(new QLabel(QString::fromLatin1(captions[i]), criteria), i, 0);
        grid->addWidget(txtSearch[i], i, 1);
        txtSearch[i]->installEventFilter(this);
        connect(txtSearch[i], &QLineEdit::textChanged, this, [this, i] { txtSearch_Change(i); });
        ui::KeyAdapter::Of(txtSearch[i]).OnKeyPress([this, i](int& key) { txtSearch_KeyPress(i, key); });
    }
    txtSearch[0]->setMaxLength(50);
    const char* types[2] = {"In Patient", "Out Patient"};
    for (int i = 0; i < 2; ++i) {
        optPatientType[i] = new QRadioButton(QString::fromLatin1(types[i]), criteria);
        optPatientType[i]->setObjectName(QStringLiteral("optPatientType_%1").arg(i));
        grid->addWidget(optPatientType[i], i, 2);
        // Rows found under one type must not be picked under the other, since the type is not
        // stored with a row but read from these buttons at the pick. The clicked signal is not
        // sent by setChecked, so Form_Load does not set this off.
        connect(optPatientType[i], &QRadioButton::clicked, this, [this] { ResetPatientList(); });
    }
    Command1 = new QPushButton(QStringLiteral("&Search"), criteria);
    Command1->setObjectName(QStringLiteral("Command1"));
    // Push buttons in a Qt dialog are auto-default unless told otherwise and would take Enter;
    // here that key belongs to the search boxes and the list.
    Command1->setAutoDefault(false);
    Command2 = new QPushButton(QStringLiteral("&Close"), criteria);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setAutoDefault(false);
    grid->addWidget(Command1, 0, 3);
    grid->addWidget(Command2, 1, 3);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });

    mshflexList = new ui::FlexGrid(this);
    mshflexList->setObjectName(QStringLiteral("mshflexList"));
    mshflexList->setSelectionBehavior(QAbstractItemView::SelectRows);
    mshflexList->installEventFilter(this);
    connect(mshflexList, &QTableWidget::cellDoubleClicked, this, [this] { mshflexList_DblClick(); });

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    lblMessage = new QLabel(QStringLiteral("Loading..."), this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    auto* legend = new QHBoxLayout;
    auto* billed = new QLabel(QStringLiteral("Billed Patient"), this);
    billed->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
    auto* cash = new QLabel(QStringLiteral("Cash Basis Patient"), this);
    cash->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    legend->addWidget(billed);
    legend->addWidget(cash);
    legend->addStretch();
    legend->addWidget(lblMessage);
    legend->addWidget(ProgressBar1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(criteria);
    layout->addWidget(mshflexList, 1);
    layout->addLayout(legend);
    resize(1000, 520);

    // The apostrophe never reaches a box of the dialog.
    ui::KeyPreview(this, [](int& key) {
        if (key == 39) key = 0;
    });
    Form_Load();
}

// Starts with in-patients, an empty list and the search button off. The button comes on through
// txtSearch_Change once something is typed.
void frmSearchRecievable::Form_Load() {
    optPatientType[0]->setChecked(true);
    Command1->setEnabled(false);
    ProgressBar1->hide();
    lblMessage->hide();
    FormatList();
    mshflexList->setEnabled(false);
}

QString frmSearchRecievable::PatientTypeCode() const {
    return optPatientType[0]->isChecked() ? QStringLiteral("I") : QStringLiteral("O");
}

// Going down to no rows first throws away the old texts and colours. What remains is the heading
// and one blank row, which the other methods recognise by its empty hospital number.
void frmSearchRecievable::FormatList() {
    mshflexList->SetRows(0);
    mshflexList->SetCols(7);
    mshflexList->SetRows(2);
    for (int c = 0; c < 7; ++c)
        mshflexList->SetTextMatrix(0, c, receivable_search::Headings()[c]);
    // A list narrower than 900 counts as 900: 900 * 15 = 13500, and 13500 / 13 + 350 rounds to
    // 1388 for a number column. The name then gets 5552 and a date column 2438.
    const int width = static_cast<int>(std::lround(std::max(mshflexList->width(), 900) * 15.0));
    const int number = static_cast<int>(std::lround(width / 13.0 + 350));
    mshflexList->SetColWidth(0, 300);
    mshflexList->SetColWidth(1, number);
    mshflexList->SetColWidth(2, number);
    mshflexList->SetColWidth(3, 4 * number);
    for (int c = 4; c <= 6; ++c)
        mshflexList->SetColWidth(c, number + 1050);
}

// The list is disabled as well as emptied, so its blank row can't be double-clicked.
void frmSearchRecievable::ResetPatientList() {
    FormatList();
    mshflexList->setEnabled(false);
}

void frmSearchRecievable::SearchPatients() {
    mshflexList->setEnabled(true);
    mshflexList->setUpdatesEnabled(false);
    FormatList();
    try {
        // One criterion at a time; the others are empty.
        db::Recordset rs = Db().Open(QStringLiteral("STATION..sp_Get_Recievable_ICPatient ?, ?, ?, ?"),
                                     {PatientTypeCode() == u"I" ? QStringLiteral("A") : QStringLiteral("O"),
                                      txtSearch[0]->text(), txtSearch[1]->text(), txtSearch[2]->text()});
        // The count only sizes the progress bar; the loop below follows the records to their end
        // by itself.
        const int count = rs.RecordCount();
        if (count > 0) {
            ProgressBar1->show();
            lblMessage->show();
            ProgressBar1->setRange(0, count);
        }
        // With no match the list goes back to being disabled, showing only the blank row
        // FormatList left.
        if (rs.Eof()) {
            mshflexList->setEnabled(false);
        } else {
            int loaded = 0;
            for (; !rs.Eof(); rs.MoveNext()) {
                mshflexList->AddDataRow({QString(), rs.Fields(QStringLiteral("Hospital #")).Text(),
                                         rs.Fields(QStringLiteral("Admission #")).Text(),
                                         rs.Fields(QStringLiteral("Patient Name")).Text(),
                                         receivable_search::StoredDate(rs, "Admission Date"),
                                         receivable_search::StoredDate(rs, "Discharged Date"),
                                         receivable_search::StoredDate(rs, "Billing Date")});
                ProgressBar1->setValue(++loaded);
            }
            // The first patient is selected and the list gets the focus, so Enter picks her
            // without the mouse.
            mshflexList->SetRow(1);
            mshflexList->setFocus();
        }
        // Done after loading, because it may query the database for single rows. If such a query
        // fails, the patients already listed stay.
        ColorPatientRows();
    } catch (const std::exception& e) {
        modGlobals::ShowErrorMessage(e);
    }
    mshflexList->setUpdatesEnabled(true);
    ProgressBar1->hide();
    lblMessage->hide();
}

// A billing date wins: that row turns blue without a query. For the others the procedure is asked
// row by row, and a returned record means cash basis and red, so 200 unbilled patients cost 200
// queries. A billed patient on cash basis therefore shows blue.
void frmSearchRecievable::ColorPatientRows() {
    const QString type = PatientTypeCode();
    for (int r = 1; r < mshflexList->Rows(); ++r) {
        if (Trim(mshflexList->TextMatrix(r, 1)).isEmpty()) continue;
        for (int c = 1; c <= 6; ++c)
            mshflexList->SetCellForeColor(r, c, receivable_search::kWindowText);
        quint32 colour = receivable_search::kWindowText;
        if (!Trim(mshflexList->TextMatrix(r, 6)).isEmpty()) {
            colour = receivable_search::kBlue;
        } else if (!Db().Open(QStringLiteral("Station..sp_Nurse_Check_Patient_If_CashBasis ?, ?"),
                              {Trim(mshflexList->TextMatrix(r, 2)), type})
                        .Eof()) {
            colour = receivable_search::kRed;
        }
        if (colour != receivable_search::kWindowText)
            for (int c = 1; c <= 6; ++c)
                mshflexList->SetCellForeColor(r, c, colour);
    }
}

// Also serves the Enter key in the list. A refusal or an error leaves the dialog open with an
// empty Picked; on success the shared values are switched and the dialog closes as accepted.
void frmSearchRecievable::mshflexList_DblClick() {
    const int row = mshflexList->Row();
    // Emptied before any test, so that a refused choice can't leave the patient of an earlier pick
    // behind.
    Picked = Pick();
    if (row < 1 || Trim(mshflexList->TextMatrix(row, 1)).isEmpty()) return;
    const QString hospNum = mshflexList->TextMatrix(row, 1);
    const QString idNum = mshflexList->TextMatrix(row, 2);
    const auto refuse = [](const QString& text, bool withIcon) {
        ui::MsgBox(text, ui::Buttons::OKOnly,
                   withIcon ? QStringLiteral("Notification") : QApplication::applicationName(),
                   withIcon ? ui::Icon::Information : ui::Icon::None);
    };
    try {
        // Refuses an invoiced account before any charge is typed. The late charge window asks the
        // same again when it posts, as the account may be invoiced in between.
        if (!modGlobals::CheckReceivableUpdate(idNum)) {
            refuse(QStringLiteral("Record indicates that the Patient's Account was already been invoiced ! \r\n "
                                  "Please contact Accounts Receivable Section."),
                   true);
            return;
        }
        // Filled in a local copy and handed to Picked only when complete, so an exception halfway
        // leaves no half-filled pick.
        Pick pick;
        pick.HospNum = hospNum;
        pick.IdNum = idNum;
        pick.PatientType = PatientTypeCode();
        if (record_.ValidatePatient(Trim(hospNum))) {
            const components::clsPatientMaster& m = record_.PatientMaster();
            pick.PatientName = Trim(m.Lastname) + QStringLiteral(", ") + Trim(m.FirstName) + u' ' + Trim(m.MiddleName);
            pick.Address = m.Address.CompleteAddress;
        }
        // An admission or visit that does not open is no pick: the window loads nobody.
        if (!record_.ValidateAdmission(idNum)) {
            refuse(QStringLiteral("No Records Found."), pick.PatientType == u"I");
            return;
        }
        const components::clsAdmission& a = record_.Admission();
        pick.RoomID = pick.PatientType == u"I" ? a.Room.RoomID : QStringLiteral("OPD");
        pick.AdmissionDate = receivable_search::DateText(a.AdmissionDate);
        pick.DischargeDate = receivable_search::DateText(a.DischargeDate);
        // Without an account number the hospital number takes its place, and an account equal to
        // the hospital number is the patient's own. Hospital number 1001 with a blank account
        // gives account 1001 and PERSONAL; account 2002 gives the company of that account.
        pick.AccountNum = Trim(a.Account.AccountNumber).isEmpty() ? Trim(hospNum) : Trim(a.Account.AccountNumber);
        pick.Company = Trim(pick.AccountNum) == Trim(hospNum) ? QStringLiteral("PERSONAL") : a.Account.Company;
        Picked = pick;
    } catch (const std::exception& e) {
        modGlobals::ShowErrorMessage(e);
        return;
    }
    // The main window's ledger and request status report on the picked patient, whole: her name, address, account
    // and admission, never another patient's numbers beside them. The unit's own patient comes back when the nurse
    // leaves late charges.
    using namespace modGlobals;
    // Kept only at the first pick. Without this test a second pick would store the first picked
    // patient as the unit's own. The ten values stand in the same order as the fields in
    // RestoreUnitPatient, which matches them by position.
    if (!unitPatient_)
        unitPatient_ = std::array<QString, 10>{
            CurrentHospNum,       CurrentIdNum,      CurrentPatientName, CurrentPatientAddress,
            CurrentRoomID,        CurrentAdmissionDate, CurrentDischargeDate, CurrentAccountNum,
            CurrentCompanyName,   modGlobals::PatientTypeCode};
    CurrentHospNum = Picked.HospNum;
    CurrentIdNum = Picked.IdNum;
    if (!Picked.PatientName.isEmpty()) {
        CurrentPatientName = Picked.PatientName;
        CurrentPatientAddress = Picked.Address;
    }
    CurrentRoomID = Picked.RoomID;
    CurrentAdmissionDate = Picked.AdmissionDate;
    CurrentDischargeDate = Picked.DischargeDate;
    CurrentAccountNum = Picked.AccountNum;
    CurrentCompanyName = Picked.Company;
    // The qualifier is needed: inside this class the plain name means the method PatientTypeCode,
    // not the shared value.
    modGlobals::PatientTypeCode = Picked.PatientType;
    chart::SetMainMenusEnabled({{QStringLiteral("mnuLedger"), true}, {QStringLiteral("mnuRS"), true}});
    hide();
    accept();
}

// Does nothing if no patient was picked, or if the values were already put back. Emptying the
// store at the end lets the next pick keep the unit's patient afresh.
void frmSearchRecievable::RestoreUnitPatient() {
    if (!unitPatient_) return;
    using namespace modGlobals;
    // Pairs with the stored array by index. A value added or moved in mshflexList_DblClick has to
    // be added or moved here too, or it lands in the wrong field.
    QString* fields[] = {&CurrentHospNum,     &CurrentIdNum,         &CurrentPatientName, &CurrentPatientAddress,
                         &CurrentRoomID,      &CurrentAdmissionDate, &CurrentDischargeDate, &CurrentAccountNum,
                         &CurrentCompanyName, &modGlobals::PatientTypeCode};
    for (size_t i = 0; i < std::size(fields); ++i) *fields[i] = (*unitPatient_)[i];
    unitPatient_.reset();
}

void frmSearchRecievable::paintEvent(QPaintEvent* event) {
    // The dialog's picture laid in tiles from the top-left corner over its whole face.
    QPainter painter(this);
    painter.drawTiledPixmap(rect(), BackgroundTile());
    QDialog::paintEvent(event);
}

// The tile is made at the first call, when the application object already exists; Qt does not
// allow a QPixmap before that, so it can't become a static outside the function.
const QPixmap& frmSearchRecievable::BackgroundTile() {
    // A soft woven pattern of the hospital's pale blue, drawn once.
    static const QPixmap tile = [] {
        QPixmap p(48, 48);
        p.fill(QColor(0xE4, 0xEC, 0xF4));
        QPainter painter(&p);
        painter.setPen(QColor(0xD2, 0xDE, 0xEC));
        // Draws slanting lines across the upper left corner and the lower right one. At i = 6 they
        // run from (6, 0) to (0, 6) and from (47, 6) to (6, 47).
        for (int i = 0; i < 48; i += 6) {
            painter.drawLine(i, 0, 0, i);
            painter.drawLine(47, i, i, 47);
        }
        painter.setPen(QColor(0xF2, 0xF6, 0xFA));
        // A one pixel outline of width 47 covers pixels 0 to 47, the full edge of the 48 pixel
        // tile.
        painter.drawRect(0, 0, 47, 47);
        return p;
    }();
    return tile;
}

void frmSearchRecievable::Command1_Click() {
    SearchPatients();
}

void frmSearchRecievable::Command2_Click() {
    reject();
}

// Clearing a filled box also sends textChanged, which turns the search button off. After a name is
// typed, moving to the hospital number empties the name, and the button stays off until a number
// is entered.
void frmSearchRecievable::txtSearch_GotFocus(int Index) {
    // One criterion at a time.
    for (int i = 0; i < 3; ++i)
        if (i != Index) txtSearch[i]->clear();
}

void frmSearchRecievable::txtSearch_Change(int Index) {
    Command1->setEnabled(!txtSearch[Index]->text().isEmpty());
}

// Setting the key to 0 swallows it. Enter searches from any of the three boxes; the rest applies
// to the name box, where digits are dropped and letters raised: 'a' (97) becomes 'A' (65), '7'
// (55) becomes 0.
void frmSearchRecievable::txtSearch_KeyPress(int Index, int& KeyAscii) {
    if (KeyAscii == 13) {
        KeyAscii = 0;
        SearchPatients();
        return;
    }
    // Codes below 32 are control keys such as backspace and have to pass unchanged, or the name
    // could not be corrected.
    if (Index != 0 || KeyAscii < 32) return;
    if (KeyAscii >= '0' && KeyAscii <= '9') {
        KeyAscii = 0;
        return;
    }
    KeyAscii = QChar(KeyAscii).toUpper().unicode();
}

// Focus events are acted on but passed along, since the box still has to handle its own focus.
// Enter on the list is consumed after it has served as a double click, so neither the list nor the
// dialog acts on it again.
bool frmSearchRecievable::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        for (int i = 0; i < 3; ++i)
            if (watched == txtSearch[i]) txtSearch_GotFocus(i);
    }
    if (watched == mshflexList && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            mshflexList_DblClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
