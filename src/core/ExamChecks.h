#pragma once
// The checks the ordering windows run while a nurse picks an exam, a medicine or a supply, before the pick becomes
// an order row: already requested or processed, the laboratory exam's specimen and priority, laboratory profiles
// against the orders, the most units one order may carry.
#include <QString>
#include <array>

class QListWidget;
class QRadioButton;
namespace ui {
class FlexGrid;
}

namespace modGlobals {

// Set by the chart when it initialises; empty before.
extern QString ExamPendingMessageHead;
extern QString ExamPendingMessageTail;
// The specimen of the laboratory exam being ordered ("0": none) and whether the nurse must choose one.
extern QString SelectedSpecimenCode;
extern bool HasMultipleSpecimens;
void ResetExamChecks();

// The same item pending for the admission: the nurse is told when it was requested; True drops the pick.
bool WarnExamAlreadyRequested(const QString& IdNum, const QString& ItemCode, const QString& DepartmentCode);
// Processed today: True when the nurse does not want to repeat it.
bool ConfirmRepeatProcessedExam(const QString& IdNum, const QString& ItemCode, const QString& DepartmentCode);
// Posted today (the charge window): True when the nurse does not want to repeat it. A failure shows the common
// error message and answers False.
bool ConfirmRepeatPostedItem(const QString& IdNum, const QString& ItemCode, const QString& DepartmentCode);

// The specimen description of a laboratory exam ("None" without one, empty when there are several).
QString LoadLabExamSpecimens(const QString& ExamCode, QString& SpecimenCode);

// The remarks dialog's priority options: element 0 "Routine", 1 "Stat", 2 "Schedule".
using PriorityOptions = std::array<QRadioButton*, 3>;
void SetStatOptionForLabExam(const QString& ExamCode, const PriorityOptions& Option1);

// Laboratory profiles: a profile is one orderable exam standing for its member exams. The profile list grid
// holds, from row 1, the member code, member name, profile code and profile name in columns 1 to 4.
bool LoadProfileExams(const QString& ExamCode, ui::FlexGrid& ProfileList);
// The order grid holds the exam code in `CodeColumn` (2 in the chart's orders grid, 1 in the entry grid).
bool WarnOrderListExamInProfile(const ui::FlexGrid& ProfileList, const ui::FlexGrid& Orders, qint16 CodeColumn);
// With code column 2 the orders' entries go back, unselected, to the chart's laboratory list `LabList`.
void RemoveProfileExamsFromOrders(const ui::FlexGrid& ProfileList, ui::FlexGrid& Orders, qint16 CodeColumn,
                                  QListWidget* LabList = nullptr);
bool WarnExamInProfile(const QString& ExamCode, const ui::FlexGrid& ProfileList);
void RemoveExamFromGrid(const QString& ProfileCode, ui::FlexGrid& ProfileList);

// The most units of the exam one order may carry (1 unless it is a procedure with open quantity).
double GetLabExamMaxQty(const QString& ExamCode);
double GetXrayExamMaxQty(const QString& ExamCode);
double GetUltrasoundExamMaxQty(const QString& ExamCode);

// Medicines of the item requested before and not yet administered. A failure shows a warning and answers False.
bool WarnNotAdministeredMeds(const QString& IdNum, const QString& ItemCode, qint16 Count);
// The request is marked to be included with an earlier sample. A failure answers False silently.
bool IsCommunicationIncluded(const QString& RequestNum);

} // namespace modGlobals
