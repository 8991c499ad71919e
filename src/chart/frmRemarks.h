#pragma once
// The per-exam remarks: routine or STAT, the specimen of a laboratory exam, remarks, the reason of the procedure,
// the portable machine, the AM pick-up and to-include tags, and the schedule when the station asks for one.
#include "core/PatientInfo.h"

#include <QDateTime>
#include <QDialog>
#include <QString>
#include <optional>

class QCheckBox;
class QDateEdit;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTimeEdit;
class QWidget;
namespace ui {
class FlexGrid;
}

namespace modGlobals {
// The results of the last accepted remarks, for the callers that read them by name.
extern bool RemarksCancelled;
extern QString RequestStatFlag;
extern QString RequestRemarks;
extern QString RequestReason;
extern bool UsePortableMachine;
extern bool AMPickUpRequested;
extern bool ToIncludePreviousSample;
extern QString RequestScheduleDateTime;
} // namespace modGlobals

struct RemarksResult {
    QString statFlag;   // "Y" STAT, "N" routine
    QString remarks;
    QString reason;
    QString specimenCode; // "0" without specimen
    bool portable = false;
    bool amPickUp = false;
    bool toInclude = false;
    QString transplantCode;
    QString dialysisCode;
    QString schedule; // "mm/dd/yyyy hh:mm:ss AM/PM" when the station asks for a schedule
};

class frmRemarks : public QDialog {
public:
    explicit frmRemarks(QWidget* parent = nullptr);

    // Shows the dialog for one exam of the department; nothing when the nurse leaves it with Esc.
    static std::optional<RemarksResult> Ask(const QString& DeptID, const QString& ExamID = QString());

    QString DeptID;
    QString ExamID;

    std::array<QRadioButton*, 3> Option1{}; // 0 Routine, 1 Stat (2 unused)
    QCheckBox *chkAMPickUp, *chkPortable, *chkToInclude;
    std::array<QLabel*, 2> lblSpecimen{};
    QPushButton *cmdSpecimen, *Command1;
    QPlainTextEdit *txtRemarks, *txtReason;
    QWidget* fraSchedule;
    QDateEdit* dtpDateSched;
    QTimeEdit* dtpTimeSched;
    QWidget* Picture1;
    ui::FlexGrid* mshflexSpecimen;

    void Form_Load();
    void Option1_Click(int Index);
    void chkAMPickUp_Click();
    void chkToInclude_Click();
    void cmdSpecimen_Click();
    void mshflexSpecimen_Click();
    void Command1_Click();
    void Form_Escape();

    const std::optional<RemarksResult>& Result() const { return result_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void FillSpecimens();
    bool Refuse(const QString& text, int icon);
    std::optional<RemarksResult> result_;
    bool statOnly_ = false;
    modGlobals::OtherInfo shownStatus_; // the patient's transplant and dialysis status as the chart showed it
};
