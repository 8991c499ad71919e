// Typing the doctors' professional fees into the case-rate discharge order's three fee grids: the floating entry
// box, the doctor-code lookup, the least total of a case-rate doctors' grid, the doctors' roles and Reset.
#include "billing/dischargeorder/DischargeOrder.h"
#include "billing/dischargeorder/frmHBPSCaseRate.h"
#include "components/KeyPress.h"
#include "components/clsCodeSearch.h"
#include "components/clsCurrentuser.h"
#include "core/HospitalSettings.h"
#include "core/clsParameters.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyAdapter.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/Units.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <cmath>

using namespace modGlobals;
namespace dcr = billing::dcr;

namespace {

constexpr quint32 AttendingDoctorBlue = 0xFF0000;
// The carriage return code, accepted beside Qt's own key values, which are different numbers.
constexpr int KeyEnter = 13;

// An amount as the grids show it: thousands separators, "0" kept as typed.
QString AmountText(const QString& typed) {
    if (typed == QStringLiteral("0")) return typed;
    return text::FormatNumber(typed, u"#,###");
}

} // namespace

// Wires the three grids alike: a key is filtered, the edited text is echoed into the cell, and
// Enter commits it and moves on. The grid's current cell tells these handlers which cell the box
// stands for, so moving the box also means moving the current cell.
void frmHBPSCaseRate::ConnectFeeEntry() {
    const std::array<std::tuple<ui::FlexGrid*, QLineEdit*, qint16>, 3> grids{
        {{mshflxPF, txtEntry, 1}, {flxCaseRate1Dr, txtCase1Dr, 2}, {flxCaseRate2Dr, txtCase2Dr, 3}}};
    for (const auto& [grid, box, number] : grids) {
        // The pointers are copied into each handler because the array and the loop's names are
        // gone when this method returns.
        ui::OnKeyPress(box, [this, grid = grid](int& key) { key = FilterFeeEntryKey(key, grid); });
        ui::OnKeyDown(box, [this, grid = grid, box = box, number = number](int& code, Qt::KeyboardModifiers) {
            CommitFeeEntry(code, grid, box, number);
        });
        // textEdited fires for the user's typing but not for setText, so EchoFeeEntry can rewrite
        // the box without calling itself again.
        connect(box, &QLineEdit::textEdited, this, [this, grid = grid, box = box] { EchoFeeEntry(grid, box); });
        // The box lies over the grid rather than in it and would stay behind over the wrong cell
        // when the grid scrolls.
        connect(grid->verticalScrollBar(), &QScrollBar::valueChanged, box, &QWidget::hide);
        connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, box, &QWidget::hide);
    }
    connect(mshflxPF, &QTableWidget::cellClicked, this, [this] { mshflxPF_Click(); });
    connect(flxCaseRate1Dr, &QTableWidget::cellClicked, this, [this] { flxCaseRate1Dr_Click(); });
    connect(flxCaseRate2Dr, &QTableWidget::cellClicked, this, [this] { flxCaseRate2Dr_Click(); });
    connect(cmdResetDoctors, &QPushButton::clicked, this, [this] { cmdResetDoctors_Click(); });
    // The roles menu opens over the other doctors' grid where the station shows roles.
    mshflxPF->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(mshflxPF, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        const int row = mshflxPF->rowAt(at.y());
        // Ignores the header and the area below the last row, where rowAt gives -1.
        // LoadDoctorRoles overwrites the first item's text, so one still reading "Doctor Role"
        // means there are no roles to offer.
        if (row < 1 || mnuRoles.empty() || mnuRoles.front()->text() == QStringLiteral("Doctor Role")) return;
        // The row is made current before the menu opens, as mnuRoles_Click gives the role to the
        // current row.
        mshflxPF->SetRow(row);
        // exec returns null when the menu is closed without a choice.
        if (QAction* chosen = mnuDocClass->exec(mshflxPF->viewport()->mapToGlobal(at))) {
            const auto it = std::find(mnuRoles.begin(), mnuRoles.end(), chosen);
            if (it != mnuRoles.end()) mnuRoles_Click(static_cast<int>(it - mnuRoles.begin()));
        }
    });
}

// The cell's rectangle is relative to the grid's viewport, so the grid's position and frame width
// are added: a grid at x = 100 with a frame of 1 and a cell at 50 puts the box at 151, plus the
// small inset. The current cell is not changed; callers do that themselves.
void frmHBPSCaseRate::ShowFeeEditor(int col, int row, ui::FlexGrid* grid, QLineEdit* box) {
    const QRect cell = grid->visualRect(grid->model()->index(row, col));
    const int frame = grid->frameWidth();
    box->setGeometry(grid->x() + frame + cell.x() + ui::TwipsToPixels(30),
                     grid->y() + frame + cell.y() + ui::TwipsToPixels(25), std::max(1, cell.width()),
                     std::max(1, cell.height()));
    box->setText(grid->TextMatrix(row, col));
    box->show();
    box->raise();
}

// Decides whether the clicked cell may be edited. The code always may, the name only for a doctor
// entered with code "0", and the amount only once the row has a name.
void frmHBPSCaseRate::flxDx_Click(ui::FlexGrid* grid, QLineEdit* box) {
    const int row = grid->Row();
    const int col = grid->Col();
    if (row < 1) return;
    if (col == 1 && grid->TextMatrix(row, 0) != QStringLiteral("0")) {
        box->hide(); // a looked-up name is not edited
        return;
    }
    if (col == 2 && text::Trim(grid->TextMatrix(row, 1)).isEmpty()) {
        box->hide(); // no amount without a doctor
        return;
    }
    ShowFeeEditor(col, row, grid, box);
    box->setFocus();
    box->setCursorPosition(static_cast<int>(box->text().size()));
}

// A sent order's fees belong to billing: none of the grids takes an edit then.
void frmHBPSCaseRate::mshflxPF_Click() {
    if (!maySend_) return;
    flxDx_Click(mshflxPF, txtEntry);
    // Hiding the other two boxes leaves at most one entry box open.
    txtCase1Dr->hide();
    txtCase2Dr->hide();
}

void frmHBPSCaseRate::flxCaseRate1Dr_Click() {
    if (!maySend_) return;
    flxDx_Click(flxCaseRate1Dr, txtCase1Dr);
    txtEntry->hide();
    txtCase2Dr->hide();
}

void frmHBPSCaseRate::flxCaseRate2Dr_Click() {
    if (!maySend_) return;
    flxDx_Click(flxCaseRate2Dr, txtCase2Dr);
    txtEntry->hide();
    txtCase1Dr->hide();
}

// The grid's current column decides the filter: the amount column passes through the digit filter
// first, and the upper-case filter then handles the key in whichever column it was typed.
int frmHBPSCaseRate::FilterFeeEntryKey(int KeyAscii, const ui::FlexGrid* grid) const {
    if (grid->Col() == 2) FilterDigitKey(KeyAscii);
    return components::SharedKeyFilter()->AllUppers(KeyAscii);
}

// Copies names and amounts into the grid at each keystroke, so the least-total check already
// counts the amount being typed. A code is not copied; it enters the grid only after
// CommitDoctorCode has looked it up.
void frmHBPSCaseRate::EchoFeeEntry(ui::FlexGrid* grid, QLineEdit* box) {
    const int row = grid->Row();
    const int col = grid->Col();
    if (row < 1) return;
    if (col > 0) {
        grid->SetTextMatrix(row, col, box->text());
        // A lone "0" is left as typed; other amounts are regrouped while typing, so "1500" shows
        // as "1,500" in both box and cell.
        if (col == 2 && box->text() != QStringLiteral("0")) {
            box->setText(AmountText(box->text()));
            grid->SetTextMatrix(row, col, box->text());
        }
    }
    // The cursor goes to the end after each edit, because setText above may have changed the
    // length of the text.
    box->setCursorPosition(static_cast<int>(box->text().size()));
    // A new code typed over a listed doctor: the row no longer names him.
    if (col == 0 && grid->TextMatrix(row, 0) != box->text())
        for (int c = 0; c <= 2; ++c) grid->SetTextMatrix(row, c, QString());
}

void frmHBPSCaseRate::txtEntry_KeyDown(int KeyCode) {
    CommitFeeEntry(KeyCode, mshflxPF, txtEntry, 1);
}

// Handles Enter only. A row is filled from code to amount; "0" as code leads to the name column,
// while a real code is looked up and leads straight to the amount.
void frmHBPSCaseRate::CommitFeeEntry(int KeyCode, ui::FlexGrid* grid, QLineEdit* box, qint16 gridNumber) {
    if (KeyCode != KeyEnter && KeyCode != Qt::Key_Return && KeyCode != Qt::Key_Enter) return;
    const int row = grid->Row();
    const int col = grid->Col();
    if (row < 1) return;
    if (col == 0) {
        if (box->text() == QStringLiteral("0")) {
            grid->SetTextMatrix(row, 0, QStringLiteral("0"));
            ShowFeeEditor(1, row, grid, box);
            grid->SetCol(1);
            return;
        }
        CommitDoctorCode(grid, box, gridNumber);
        return;
    }
    // Must come before the amount is written and the box moves on: a refused amount leaves the
    // entry on the same cell.
    if (col == 2 && gridNumber != 1 && !MultipleDxNurseCaseRate && RefusesLeastTotal(grid, gridNumber)) return;
    grid->SetTextMatrix(row, col, col == 2 ? AmountText(box->text()) : box->text());
    // Without multiple doctors for a case rate, Enter ends the entry in a case-rate grid instead
    // of opening a further row.
    if (gridNumber != 1 && !MultipleDxNurseCaseRate) {
        box->hide();
        return;
    }
    if (col == 2) {
        // Enter on the last row's amount adds a row, so the list can be continued: in a grid of 3
        // rows, row 2 is the last and row 3 is created.
        if (row == grid->Rows() - 1) {
            grid->SetRows(grid->Rows() + 1);
            box->clear();
        }
        ShowFeeEditor(0, row + 1, grid, box);
        if (box->isEnabled()) box->setFocus();
        grid->SetRow(row + 1);
        grid->SetCol(0);
        grid->scrollToItem(grid->item(row + 1, 0));
        return;
    }
    // Reached from the name column, so the box moves on to the amount.
    ShowFeeEditor(col + 1, row, grid, box);
    grid->SetCol(col + 1);
}

// Compares the whole grid's total with the case rate's minimum; an equal total passes. With a
// minimum of 5,000, fees of 3,000 and 1,500 total 4,500, so the amount just entered is cleared and
// the nurse is told.
bool frmHBPSCaseRate::RefusesLeastTotal(ui::FlexGrid* grid, qint16 gridNumber) {
    const int least = gridNumber == 2 ? firstCaseRatePF_ : secondCaseRatePF_;
    if (ComputeTotalPF(grid) >= least) return false;
    // Grid 2 belongs to case rate 1 and grid 3 to case rate 2, hence the subtraction.
    dcr::Notify(QStringLiteral("The total amount for 'Case Rate %1 Doctor' must not be less than ").arg(gridNumber - 1) +
                 text::FormatNumber(least, u"#,###") + u'.');
    grid->SetTextMatrix(grid->Row(), 2, QString());
    return true;
}

// Looks the typed code up, refuses an unknown or already listed doctor, then fills in code and
// name and moves the box to the amount. An unknown code empties the row; a duplicate leaves the
// row as it was.
void frmHBPSCaseRate::CommitDoctorCode(ui::FlexGrid* grid, QLineEdit* box, qint16 gridNumber) {
    const int row = grid->Row();
    // Held for the whole look-up: the shared search may have no other owner, and would go with the statement.
    const std::shared_ptr<components::clsCodeSearch> search = components::SharedCodeSearch();
    components::clsCodeSearch& lookup = *search;
    if (!lookup.SearchListing(text::Trim(box->text()), components::clsCodeSearch::DoctorListing)) {
        for (int c = 0; c <= 2; ++c) grid->SetTextMatrix(row, c, QString());
        dcr::Notify(QStringLiteral("You have entered an invalid doctor code."));
        if (grid->isEnabled()) grid->setFocus();
        return;
    }
    const components::clsDoctorRecord doctor = lookup.DoctorRecord();
    // The code the search returns is used from here on, not the typed text.
    const QString code = doctor.ResultCode;
    if (IsDoctorListed(code, row, gridNumber)) {
        dcr::Notify(QStringLiteral("Name of doctor already exists. Please double-check the list."));
        return;
    }
    if (!IsBrav() || gridNumber != 1) {
        // Colour 0 is written on purpose: the row may still have the blue of an attending doctor
        // it held before.
        grid->SetRowForeColor(row, code == AttendingDoctorCode ? AttendingDoctorBlue : 0);
    } else if (code == AttendingDoctorCode) {
        grid->SetRowForeColor(row, AttendingDoctorBlue);
        grid->SetTextMatrix(row, 3, QStringLiteral("PHYSICIAN"));
    } else {
        // Goes from the doctor's code to a role ID and from that to the role's name. ColorizeDx
        // works on the current row of mshflxPF, which is this row because the grid number is 1
        // here.
        const QString role = GetRoleName(GetDoctorPHICRole(code));
        ColorizeDx(role);
        grid->SetTextMatrix(row, 3, role);
    }
    grid->SetCol(0);
    grid->SetTextMatrix(row, 0, code);
    grid->SetTextMatrix(row, 1, text::Trim(doctor.Lastname) + QStringLiteral(", ") + text::Trim(doctor.FirstName) +
                                    u' ' + text::Trim(doctor.MiddleName));
    ShowFeeEditor(2, row, grid, box);
    grid->SetCol(2);
    if (box->isEnabled()) box->setFocus();
}

// An unknown doctor, a NULL role and a failed query all give an empty ID, so the doctor can still
// be entered.
QString frmHBPSCaseRate::GetDoctorPHICRole(const QString& code) {
    try {
        const db::Recordset rs = Db().Open(
            QStringLiteral("Select isnull(PHICRole,'') as PHICRole FROM BUILD_FILE..tbcoDoctor Where DoctorID = ?"), {code});
        return rs.Eof() ? QString() : rs.Fields(QStringLiteral("PHICRole")).Text();
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
        return {};
    }
}

QString frmHBPSCaseRate::GetRoleName(const QString& roleID) {
    try {
        const db::Recordset rs =
            Db().Open(QStringLiteral("Select Role From STATION..tbPHICDxRole Where RoleID = ?"), {roleID});
        return rs.Eof() ? QString() : rs.Fields(QStringLiteral("Role")).Text();
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
        return {};
    }
}

// Acts on the current row, so callers must have selected it; the header row is left alone.
void frmHBPSCaseRate::ColorizeDx(const QString& role) {
    const int col = mshflxPF->Col();
    const int row = mshflxPF->Row();
    if (row >= 1) {
        mshflxPF->SetRowForeColor(row, static_cast<quint32>(GetRoleColor(role)));
        mshflxPF->SetTextMatrix(row, 3, role.toUpper());
    }
    mshflxPF->SetCol(col);
}

void frmHBPSCaseRate::mnuRoles_Click(int index) {
    // The right-click menu opens without looking at the order's state, so a sent order is refused
    // here.
    if (!maySend_) {
        dcr::Notify(QStringLiteral("Sorry, discharge order was already sent. You can no longer modify the data."),
                     ui::Icon::Critical);
        return;
    }
    if (index < 0 || index >= static_cast<int>(mnuRoles.size())) return;
    const QString role = mnuRoles[static_cast<size_t>(index)]->text();
    const int row = mshflxPF->Row();
    if (row < 1) return;
    mshflxPF->SetRowForeColor(row, static_cast<quint32>(GetRoleColor(role)));
    mshflxPF->SetCol(0);
    mshflxPF->SetTextMatrix(row, 3, role.toUpper());
}

void frmHBPSCaseRate::cmdResetDoctors_Click() {
    if (!DOrderCaseRate) return;
    if (!maySend_) {
        dcr::Notify(QStringLiteral("Sorry, discharge order was already sent. You can no longer modify the data."),
                     ui::Icon::Critical);
        return;
    }
    if (ui::MsgBox(QStringLiteral("Previous changes on list of professional fees will be deleted."), ui::Buttons::YesNo,
                   QStringLiteral("Confirmation"), ui::Icon::Question) != ui::Answer::Yes)
        return;
    try {
        // The list is rebuilt here only: the saved fees stay until the next save or send replaces them, so a reset
        // the nurse does not save loses nothing.
        WriteStationLog(idNum_, QStringLiteral("Reset doctors"), CurrentUser ? CurrentUser->EmployeeCode : QString(),
                        StationCode);
        // Rebuilds the list in the same order as a first loading. A first attending doctor still
        // standing in the first case-rate grid is recognised by IsDoctorListed and not added
        // twice.
        SetUpOtherDoctorsGrid();
        // The box may still float over a cell whose row has just been replaced.
        txtEntry->hide();
        PreListDoctors();
        if (!IsBrav()) LoadAdditionalDoctors();
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
        return;
    }
    dcr::Notify(QStringLiteral("Successfully reset list of professional fees."));
}
