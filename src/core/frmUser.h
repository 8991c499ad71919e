#pragma once
#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class FlexGrid;
}

// The station-user search that frmUser and frmUserRights share: the code box, the name box, the search button and
// the result grid in its frame. Enter in the code box searches, Down moves into a filled grid, the apostrophe is
// never typed.
class UserSearchDialog : public QDialog {
public:
    QLineEdit* txtEmployeeID;
    QLineEdit* txtEmployee;
    QPushButton* cmdSearch;
    QGroupBox* fmeUsers;
    ui::FlexGrid* grdUsers;

    void cmdSearch_Click();
    void txtEmployeeID_KeyPress(int& KeyAscii);
    void txtEmployeeID_KeyDown(int& KeyCode);

    // However the window is closed (Close, Escape, the title bar), it is unloaded, so the next showing starts with
    // no search and no pick.
    void done(int result) override;

protected:
    explicit UserSearchDialog(QWidget* parent);
    // True when the grid row holds a nurse.
    bool IsUserRow(int row) const;
};

// The user picker: the caller shows it modally and reads PickedEmployeeCode and PickedEmployeeName.
class frmUser : public UserSearchDialog {
public:
    explicit frmUser(QWidget* parent = nullptr);

    QLabel* Label1;
    QPushButton* cmdClose;

    void Form_Load();
    void grdUsers_DblClick(int row);
    void cmdClose_Click();
};
