#pragma once
#include "core/frmUser.h"

class QCheckBox;
class QListWidget;

// User Settings: a privileged user searches a nurse of the station, marks the rights the nurse holds and saves
// them as the nurse's rights text.
class frmUserRights : public UserSearchDialog {
public:
    explicit frmUserRights(QWidget* parent = nullptr);

    QLabel* Label1;
    QGroupBox* Frame1;
    QGroupBox* Frame2;
    QListWidget* lstRights;
    QCheckBox* chkSelectAll;
    QPushButton* cmdSave;
    QPushButton* cmdClose;

    // The item data role that carries each right's code.
    static constexpr int CodeRole = Qt::UserRole;

    void Form_Load();
    void txtEmployeeID_Change();
    void grdUsers_DblClick();
    void grdUsers_KeyPress(int& KeyAscii);
    void chkSelectAll_Click();
    void cmdSave_Click();
    void cmdClose_Click();

    // The rights text of the marked entries, in list order: "|" before each code.
    QString MarkedRightsText() const;

    // The signed-in user holds the right to manage users; otherwise shows the refusal and writes the attempt to
    // the station log.
    static bool MayManageUsers();

private:
    void PickUser(int row);
    void MarkAll(bool marked);
    void DropPick();

    // The employee whose rights are on screen; saving writes to this employee only.
    QString pickedEmployee_;
    // The picked employee's rights as stored when they were picked: saved only over those.
    QStringList seenRights_;
};
