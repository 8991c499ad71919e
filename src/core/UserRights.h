#pragma once
// User rights: the rights text of STATION..tbNurseUserRights ("|" before each granted code), the shared test, the
// guards of the system with their refusal texts, and the picked-user results of frmUser.
#include <QString>
#include <QStringList>
#include <QStringView>

namespace ui {
class FlexGrid;
}

// The guarded commands: each names its right code and the refusal the nurse sees without it (empty where the
// guard shows none). Guards call modGlobals::CheckUserRight(rights::PostCharges) so that every refusal reads the
// same wherever it is tested.
namespace rights {

struct Right {
    QStringView code;
    QStringView refusal = {};
    QStringView title = u"Notification";
};

inline constexpr Right RequestLaboratoryExams{u"1", u"Sorry, you don't have access right to Request Laboratory Exams."};
inline constexpr Right RequestXrayExams{u"1", u"Sorry, you don't have access right to Request Xray Exams."};
inline constexpr Right RequestUltrasoundExams{u"1", u"Sorry, you don't have access right to Request Ultrasound Exams."};
inline constexpr Right RequestOtherExams{u"1", u"Sorry, you don't have access right to Request Exams.",
                                         u"Notification "};
inline constexpr Right RequestMedicines{u"1", u"Sorry, you don't have access right to Request Medicines."};
inline constexpr Right RequestCentralSupplies{u"1", u"Sorry, you don't have access right to Request Central Supplies."};
inline constexpr Right RequestMedicinesKey{u"1", u"Sorry, you don't have access right to request medicines."}; // F6
inline constexpr Right RequestCentralSuppliesKey{
    u"1", u"Sorry, you don't have access right to request from Central Supplies."}; // F7
inline constexpr Right CancelRequestedExams{u"2", u"Sorry, you don't have access right to Cancel Requested Exams."};
inline constexpr Right PostCharges{u"3", u"Sorry, you don't have access right to Post Charges."};
inline constexpr Right DischargePatients{u"4", u"You have no user rights to discharge patients."};
inline constexpr Right DischargeTab{u"4"}; // the discharge menu only disables its tab
inline constexpr Right TransferRoom{u"5", u"Sorry, you don't have access right to transfer patient to other rooms."};
inline constexpr Right TransferTab{u"5"};
inline constexpr Right PostNewDiet{u"6", u"Sorry, you don't have access right to Post New Diet."};
inline constexpr Right SendDischargeOrder{u"6",
                                          u"Sorry, you don't have access right to Send Clearance/Discharge Order."};
inline constexpr Right AdmittingDiagnosis{
    u"8", u"Sorry, you don't have access right to enter Admitting Diagnosis/Chief Complaints."};
inline constexpr Right AssessmentEntry{u"9", u"Sorry, you don't have access right for Assessment Entry."};
inline constexpr Right ViewResults{u"10", u"Sorry, you don't have access right to View Results."};
inline constexpr Right UpdatePatientProfile{u"11", u"Sorry, you don't have access right to Update Patient Profile."};
inline constexpr Right ScheduleOperation{u"12", u"Sorry, you don't have access right to Schedule Operation."};
inline constexpr Right ReceivableEntry{u"13", u"Sorry, you don't have access right for Receivable Entry."};
inline constexpr Right PrintResults{u"16"};            // the answer becomes ReportPrintEnabled
inline constexpr Right PrintStatementOfAccount{u"17"}; // likewise, after ViewStatementOfAccount
inline constexpr Right DetailedIncomeReport{u"18",
                                            u"Sorry, you don't have access right to view Detailed Income Report."};
inline constexpr Right ViewStatementOfAccount{u"19",
                                              u"Sorry, you don't have access right to View Statement Of Account."};
inline constexpr Right ChargeSlipSetting{u"20"}; // tested for the validated user only
inline constexpr Right SummaryIncomeReport{u"21", u"Sorry, you don't have access right to view Summary Income Report."};
inline constexpr Right RevokeCharges{u"22", u"Sorry, you don't have access right to revoke charges."};
inline constexpr Right CancelCharges{u"22", u"Sorry, you don't have access right to cancel charge(s)."};
inline constexpr Right RevokeAssessments{u"22", u"Sorry, you don't have access right to revoke Assessment(s)."};
inline constexpr Right Supervisory{u"29", u"Sorry, you don't have supervisory rights."};
// Granting and withdrawing rights in User Settings (the IT administrator's in the demo data).
inline constexpr Right ManageUsers{u"28", u"Sorry, you don't have access right to manage users."};

} // namespace rights

namespace modGlobals {

// The nurse picked in frmUser; both empty when the picker was closed without a pick.
extern QString PickedEmployeeCode;
extern QString PickedEmployeeName;
void ResetPickedEmployee();

// True when the employee holds the right. An empty employee means the signed-in nurse, except for right "20",
// which is always tested for the given user. Nothing is cached: every test reads the table again. A failure shows
// the common error message and answers False.
bool HasUserRight(const QString& RightCode, const QString& EmployeeID = QString());

// HasUserRight for a guarded command; without the right its refusal is shown (information icon, OK).
bool CheckUserRight(const rights::Right& right, const QString& EmployeeID = QString());

// The employee's rights text, empty for a missing row or a null; database errors reach the caller.
QString ReadUserRightsText(const QString& EmployeeID);

// The codes of a rights text as stored, untrimmed: every element after the first "|". Fewer than two characters
// hold no code.
QStringList RightCodesOf(const QString& RightsText);

// The station's nurses matching the typed text (code or name), into the user grid of frmUserRights and frmUser:
// heading " | Employee Code | Employee Name | Position ", one row per nurse. True when someone was found. A failed
// search shows the common error message and finds nobody.
bool SearchStationNurses(ui::FlexGrid& grid, const QString& TypedText);

} // namespace modGlobals
