#pragma once
// The family's shared windows for the picked patient: the national insurer's claim form 4 entry and the patient's
// problem list.
#include "components/ComponentRegistry.h"

#include <QDialog>
#include <QString>
#include <memory>

class QLabel;
class QListWidget;
class QPushButton;
namespace db {
class Connection;
}

namespace components {

// The claim-form 4 object: the caller sets who and where, then ShowEntry shows them in the entry window.
class clsCF4 : public Component {
public:
    QString IdNum;
    QString StationID;
    QString Title;
    bool ShowPrint = false;
    QString HospitalName;
    QString HospitalAddress;
    QString ReportPath;
    QString EmployeeCode;

    // Shows the entry window modally with what the caller set.
    void ShowEntry();
};

class frmCF4Entry : public QDialog {
public:
    explicit frmCF4Entry(const clsCF4& form, QWidget* parent = nullptr);
    QLabel* lblIdNum;
    QLabel* lblStation;
    QLabel* lblHospital;
    QLabel* lblEmployee;
    QPushButton* cmdClose;
};

// The problems recorded for one admission, ticked against the hospital's list of problem codes.
class frmPatientProblems : public QDialog {
public:
    frmPatientProblems(db::Connection& connection, const QString& hospNum, const QString& idNum,
                       QWidget* parent = nullptr);
    QLabel* lblPatient;
    // One row per problem code; ticked when the admission has it. Item data: the code.
    QListWidget* lstProblems;
    QPushButton* cmdSave;
    QPushButton* cmdClose;

    void Form_Load();
    // Keeps exactly the ticked problems for the admission, in one transaction.
    void cmdSave_Click();

private:
    db::Connection& connection_;
    QString hospNum_;
    QString idNum_;
};

} // namespace components

namespace modGlobals {
// The claim-form object start-up keeps when the station shows the claim form.
extern std::shared_ptr<components::clsCF4> CF4Form;
} // namespace modGlobals
