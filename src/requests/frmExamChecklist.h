#pragma once
// The other departments' exam checklists: audiometry, CT scan, heart station, nuclear medicine, physical therapy,
// pulmonary and neurology. One window design, told apart by its member of the table in ChecklistMembers(). The
// chart keeps each department's exam list (filled when it initialises); the window shows that list while it is
// open, so the ticks stay with the chart until it refills the lists after a save.
#include <QDialog>
#include <QString>
#include <span>

class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class frmFinal;
namespace components {
class clsAdmission;
}

namespace requests {

// How a department prices its exams.
enum class ChecklistPricing {
    None,              // no amount is written
    RateProcedure,     // the exam-amount procedure only (ICU rate or the room class)
    SpecialRate,       // as above, but a patient of rate class "F" pays the catalogue's rateF
    SpecialAndIcuRate, // as above, and one lying in the ICU pays RateG when radiology is at the ICU rate
};

struct ChecklistMember {
    const char* window;      // frmCTfile
    const char* caption;     // CT Scan Examinations
    const char* dept;        // CT
    const char* list;        // lstListCT, the chart's list of the department's exams
    const char* deptBox;     // txtCtdept, the chart's other-departments entry that opened the window
    const char* closeButton; // cmdCTExit
    // The department's clearance of the admission; null: the department never restricts cash-basis patients.
    bool components::clsAdmission::*clearance;
    const char* examTable; // Build_File..TbCoCTExam: restriction and special rates; null without one
    const char* examKey;   // CTExamID
    ChecklistPricing pricing;
};

std::span<const ChecklistMember> ChecklistMembers();
const ChecklistMember* FindChecklistMember(const QString& window);

class frmExamChecklist : public QDialog {
public:
    // Borrows the chart's list of the department for as long as the window lives.
    frmExamChecklist(const ChecklistMember& member, frmFinal& chart);
    ~frmExamChecklist() override;

    QListWidget* lstList; // the chart's list, named as the chart names it (lstListCT)
    QLineEdit* txtDept;   // txtCtdept
    QPushButton* cmdExit; // cmdCTExit, "&Close"

    // The item last clicked and whether the orders grid already holds its row.
    QString ClickedItemText;
    bool ItemHasOrderRow = false;

    // The nurse ticked or unticked the list's current item (or clicked one that stays ticked).
    void lstList_Click();
    // Unticks the chart's department entry and closes the window; the close box and Esc do the same.
    void cmdExit_Click();
    void CheckItemInOrders();
    void RemoveItemOrderRow();

    const ChecklistMember& Member() const { return member_; }

    void reject() override;

private:
    // Refusals and a cancelled remarks dialog leave no order; the tick then shows what the orders grid holds.
    void ShowOrderState(QListWidgetItem* item);
    bool PassesGuards(const QString& code);
    bool IsRestrictedForCashBasis(const QString& code);
    void OrderExam(QListWidgetItem* item);

    const ChecklistMember& member_;
    frmFinal& chart_;
    QWidget* listHome_;
    bool closing_ = false;
};

// Registers the seven checklists by their window names. The chart opens one with its department entry's text
// under the department box's name ({"txtCtdept", text}); the window shows modally and hands nothing back.
void RegisterExamChecklists();

} // namespace requests
