#pragma once
// The statement of account of an admission: the billing component's connection object and its statement window.
#include "components/ComponentRegistry.h"

#include <QDialog>
#include <QString>
#include <memory>

class QLabel;
class QPushButton;
class QTableWidget;
namespace db {
class Connection;
}
namespace report {
class Report;
}

namespace components {

// "Zembrach.clsOpenConnection": signs the statement component on to the hospital's server.
class clsOpenConnection : public Component {
public:
    // True when the run's connection is open on that server and database.
    bool EstablishedConnection(const QString& serverName, const QString& database, const QString& password);
};

// "Zembrach.clsSOA": the admission's statement of account, from the billing tables.
class clsSOA : public Component {
public:
    QString AdmissionNumber;
    QString HospitalNumber;
    QString UserID;
    QString UserName;
    // Where the statement's print layout is found; empty: the program's report folder.
    QString ReportPath;

    // Shows the statement of the admission modally; Print prints it.
    void ShowSOA(const QString& idNum);
    // Prints the statement of the admission; the printer's name or the saved file.
    QString Print(const QString& idNum);
    // The statement printed last (for reading it back).
    const std::shared_ptr<report::Report>& LastPrint() const { return lastPrint_; }

private:
    std::shared_ptr<report::Report> lastPrint_;
};

class clsCurrentuser;

// Signs the connection object on with the user's server and shows the admission's statement (both objects made
// afresh by the caller); a refused sign-on says "Unable to initialize Zembrach.Dll" and shows nothing.
void ShowStatementOfAccount(clsOpenConnection& connection, clsSOA& statement, const clsCurrentuser& user,
                            const QString& idNum, const QString& hospNum);

// The statement of account window: charges by department, payments and adjustments, and the balance.
class frmSOA : public QDialog {
public:
    frmSOA(clsSOA& statement, const QString& idNum, QWidget* parent = nullptr);
    QLabel* lblPatient;
    QTableWidget* grdStatement;
    QLabel* lblCharges;
    QLabel* lblPayments;
    QLabel* lblAdjustments;
    QLabel* lblBalance;
    QPushButton* cmdPrint;
    QPushButton* cmdClose;

    void Form_Load();
    void cmdPrint_Click();

private:
    clsSOA& statement_;
    QString idNum_;
};

// The statement's rows: one per department charged, payment and adjustment, in that order. Section 1 charges,
// 2 payments (taken off the balance), 3 adjustments (as billing keeps them, less than zero when they reduce it).
QString StatementRowsSql();

} // namespace components
