#pragma once
// The family's shared windows for the picked patient: the national insurer's claim form 4 entry and the patient's
// problem list.
#include "components/ComponentRegistry.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QCloseEvent;
class QComboBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
namespace db {
class Connection;
}
namespace report {
class Report;
}

namespace components {

// One clinical entry of the claim form: its column in the admission's row and its caption on the window.
struct CF4Entry {
    const char* column;
    const char* control;
    const char* caption;
};
// The clinical entries of the national insurer's claim form 4, in the order the form lists them.
const std::vector<CF4Entry>& CF4Entries();
// The outcomes of treatment the form offers.
const QStringList& CF4Outcomes();

// The claim-form 4 object: the caller sets who and where, then ShowEntry opens the admission's clinical entries
// and ValidateRequirements tells whether they are complete.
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
    // The family's connection; without it the run's shared one.
    db::Connection* Connection = nullptr;

    // Shows the entry window modally with what the caller set.
    void ShowEntry();
    // True when every entry of the admission's claim form is filled in. Otherwise its own window says what is
    // missing, and the answer is False; a database failure shows the common error message and answers False.
    bool ValidateRequirements();
    // The captions of the entries the admission's form still lacks (all of them when it has none).
    QStringList MissingEntries();
    // The form printed last (for reading it back).
    const std::shared_ptr<report::Report>& LastPrint() const { return lastPrint_; }
    // Prints the admission's form from the report folder; the printer's name or the saved file.
    QString Print();

    db::Connection& connection() const;

private:
    std::shared_ptr<report::Report> lastPrint_;
};

class frmCF4Entry : public QDialog {
public:
    explicit frmCF4Entry(clsCF4& form, QWidget* parent = nullptr);
    QLabel* lblIdNum;
    QLabel* lblStation;
    QLabel* lblHospital;
    QLabel* lblEmployee;
    // One box per clinical entry, in the order of CF4Entries() (the outcome is cboOutcome).
    std::vector<QPlainTextEdit*> txtEntry;
    QComboBox* cboOutcome;
    QPushButton* cmdSave;
    QPushButton* cmdPrint;
    QPushButton* cmdClose;

    // Reads the admission's entries into the boxes.
    void Form_Load();
    // Keeps the entries for the admission in one transaction; true when written.
    bool cmdSave_Click();
    void cmdPrint_Click();
    void cmdClose_Click();
    bool Changed() const { return changed_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    // Asks about unsaved entries; true when the window may close.
    bool MayClose();
    clsCF4& form_;
    bool changed_ = false;
    QStringList loaded_; // the admission's entries as this window read them

};

// The claim form's own word on an incomplete form: what is still to be entered.
class frmCF4Requirements : public QDialog {
public:
    frmCF4Requirements(const QString& idNum, const QStringList& missing, QWidget* parent = nullptr);
    QLabel* lblMessage;
    QListWidget* lstMissing;
    QPushButton* cmdOK;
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
    QStringList seen_; // the problems recorded when the list was read
};

} // namespace components

namespace modGlobals {
// The claim-form object start-up keeps when the station shows the claim form.
extern std::shared_ptr<components::clsCF4> CF4Form;
} // namespace modGlobals
