#pragma once
// What a department checklist charges for one exam, and whether a cash-basis patient may have it. The checklists
// keep their own rule, apart from the chart's exam lists: special patients (rate class "F") pay the catalogue's
// rateF and the CT scan of a patient lying in the ICU its RateG; an HMO room's price follows the one HMO rule of
// PriceAtHMORate.
#include <QString>

namespace requests {

struct ChecklistMember;

// The amount as the orders grid shows it: empty when no rate applies. Also left in SelectedExamRate. Database
// errors reach the caller.
QString PriceChecklistExam(const ChecklistMember& member, const QString& code, const QString& IdNum,
                           const QString& RoomID, const QString& roomClass);

enum class CashBasisRestriction { Unrestricted, Restricted, NotInCatalogue };
// The exam's mark in a department's exam table (Build_File..TbCoCTExam keyed by CTExamID): only "0" (or no mark)
// restricts; a code the table does not hold is reported as such. The other revenue items are looked up within
// their department's section when one is given. Database errors reach the caller.
CashBasisRestriction RestrictionOf(const QString& examTable, const QString& examKey, const QString& code,
                                   const QString& section = QString());
CashBasisRestriction RestrictionOf(const ChecklistMember& member, const QString& code);

} // namespace requests
