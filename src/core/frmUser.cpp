/*
 * Searches a station's nurses by code and lets one be picked from the result grid. The base dialog
 * creates the search widgets and their key handling but leaves their place in the window to
 * frmUser and frmUserRights, which lay them out in their own constructors. In the picker, a
 * double-click on a filled row copies code and name into modGlobals and accepts. The pick is kept
 * there because the window is unloaded as it closes.
 */
#include "core/frmUser.h"
#include "core/UserRights.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Forms.h"
#include "platform/ui/KeyAdapter.h"
#include "platform/ui/Units.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

UserSearchDialog::UserSearchDialog(QWidget* parent) : QDialog(parent) {
    setModal(true);
    txtEmployeeID = new QLineEdit(this);
    txtEmployeeID->setObjectName(QStringLiteral("txtEmployeeID"));
    txtEmployee = new QLineEdit(this);
    txtEmployee->setObjectName(QStringLiteral("txtEmployee"));
    txtEmployee->setReadOnly(true);
    cmdSearch = new QPushButton(QStringLiteral("Searc&h"), this);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    // An auto-default button in a dialog is pressed by Enter in a line edit; Enter in the code box
    // is handled by its own key hook instead.
    cmdSearch->setAutoDefault(false);

    fmeUsers = new QGroupBox(this);
    fmeUsers->setObjectName(QStringLiteral("fmeUsers"));
    grdUsers = new ui::FlexGrid(fmeUsers);
    grdUsers->setObjectName(QStringLiteral("grdUsers"));
    grdUsers->setSelectionBehavior(QAbstractItemView::SelectRows);
    auto* users = new QVBoxLayout(fmeUsers);
    users->addWidget(grdUsers);
    fmeUsers->hide();

    ui::KeyPreview(this).DropApostrophe();
    ui::OnKeyPress(txtEmployeeID, [this](int& key) { txtEmployeeID_KeyPress(key); });
    ui::OnKeyDown(txtEmployeeID, [this](int& key, Qt::KeyboardModifiers) { txtEmployeeID_KeyDown(key); });
    connect(cmdSearch, &QPushButton::clicked, this, [this] { cmdSearch_Click(); });
}

void UserSearchDialog::done(int result) {
    QDialog::done(result);
    ui::Forms::Unload(this);
}

// Row 0 is never a user, and the bounds are tested before the cell is read. With Rows() at 3, only
// rows 1 and 2 can pass, and only with a code in column 1.
bool UserSearchDialog::IsUserRow(int row) const {
    return row >= 1 && row < grdUsers->Rows() && !grdUsers->TextMatrix(row, 1).isEmpty();
}

// The frame is shown whatever the search finds: a hit selects row 1 and moves the focus there, no
// hit leaves the frame visible but disabled.
void UserSearchDialog::cmdSearch_Click() {
    fmeUsers->show();
    if (modGlobals::SearchStationNurses(*grdUsers, txtEmployeeID->text())) {
        fmeUsers->setEnabled(true);
        grdUsers->SetRow(1);
        grdUsers->setFocus();
    } else {
        fmeUsers->setEnabled(false);
    }
}

void UserSearchDialog::txtEmployeeID_KeyPress(int& KeyAscii) {
    if (KeyAscii != 13) return;
    KeyAscii = 0;
    cmdSearch_Click();
}

void UserSearchDialog::txtEmployeeID_KeyDown(int& KeyCode) {
    if (KeyCode != Qt::Key_Down || !IsUserRow(1)) return;
    grdUsers->SetRow(1);
    grdUsers->setFocus();
}

frmUser::frmUser(QWidget* parent) : UserSearchDialog(parent) {
    setObjectName(QStringLiteral("frmUser"));
    setWindowTitle(QStringLiteral("Users"));

    Label1 = new QLabel(QStringLiteral("List Of Users"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont heading = Label1->font();
    heading.setBold(true);
    heading.setPointSize(heading.pointSize() + 4);
    Label1->setFont(heading);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setAutoDefault(false);

    auto* search = new QHBoxLayout;
    search->addWidget(txtEmployeeID, 1);
    search->addWidget(cmdSearch);
    search->addWidget(txtEmployee, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(search);
    layout->addWidget(fmeUsers, 1);
    layout->addWidget(cmdClose, 0, Qt::AlignRight);
    resize(ui::TwipsToPixels(7500), ui::TwipsToPixels(5000));

    connect(grdUsers, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { grdUsers_DblClick(row); });
    // A user is picked by the double-click only: Enter in the list picks nobody.
    grdUsers->SetEnterPicksRow(false);
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });

    Form_Load();
}

void frmUser::Form_Load() {
    txtEmployee->clear();
    txtEmployeeID->clear();
    modGlobals::ResetPickedEmployee();
}

// Column 1 holds the code, column 2 the name. Both are copied before accept(), which runs done()
// and so unloads the window. A double-click on an empty row does nothing and leaves the window
// open.
void frmUser::grdUsers_DblClick(int row) {
    if (!IsUserRow(row)) return;
    txtEmployeeID->setText(grdUsers->TextMatrix(row, 1));
    txtEmployee->setText(grdUsers->TextMatrix(row, 2));
    modGlobals::PickedEmployeeCode = grdUsers->TextMatrix(row, 1);
    modGlobals::PickedEmployeeName = grdUsers->TextMatrix(row, 2);
    accept();
}

// Escape skips this reset, but no pick can be left then: Form_Load cleared it, and setting one
// closes the window at once.
void frmUser::cmdClose_Click() {
    modGlobals::ResetPickedEmployee();
    reject();
}
