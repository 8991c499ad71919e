#pragma once
#include <QDialog>
#include <array>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QRadioButton;

// "User Logs -  Search Options": collects the criteria of the nurse log (one type of transaction, or one user,
// over a date range) and previews NurseLogs.RPT in the modal viewer.
class frmUserLogs : public QDialog {
public:
    explicit frmUserLogs(QWidget* parent = nullptr);

    std::array<QRadioButton*, 2> Option1; // 0 "Transaction", 1 "User"
    QGroupBox* fTransactions;
    QComboBox* cboTransactions;
    QDateEdit* dtpStartDate;
    QDateEdit* dtpEndDate;
    QPushButton* lblSearch;
    QGroupBox* fUser;
    QLineEdit* txtEmployee;
    QPushButton* cmdSearch;
    QLineEdit* txtCode;
    QDateEdit* dtpStartUser;
    QDateEdit* dtpEndUser;
    QPushButton* lblViewUser;
    QPushButton* lblClose;

    void Form_Load();
    void Option1_Click(int Index);
    void cmdSearch_Click();
    void lblSearch_Click();
    void lblViewUser_Click();
    void lblClose_Click();
    // However the window is closed, it unloads.
    void done(int result) override;

    // The one-letter code of a transaction type's list text; empty for a text that is none of them.
    static QString TransactionCode(const QString& listText);

private:
    void PrintNurseLog(const QString& code, const QDate& from, const QDate& to, const QString& employeeCode);
};
