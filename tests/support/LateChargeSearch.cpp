/*
 * Registers the steps that work the patient search when it opens, capturing the admission number
 * by value since they run after this call returns.
 */
#include "LateChargeSearch.h"
#include "Gestures.h"
#include "ScriptedPrompter.h"
#include "billing/receivable/frmSearchRecievable.h"
#include "platform/ui/FlexGrid.h"

#include <QPushButton>
#include <QRadioButton>

namespace late_charges {

void FindInTheSearch(ScriptedPrompter& nurse, const QString& admission) {
    nurse.ExpectModal<frmSearchRecievable>([admission](frmSearchRecievable& d) {
        gesture::Click(d.optPatientType[0]);
        gesture::Click(d.txtSearch[2]);
        gesture::Type(admission);
        gesture::Click(d.Command1);
        // Row 0 is not searched. The loop ends at the first match, since the double-click may
        // close the search.
        for (int r = 1; r < d.mshflexList->Rows(); ++r)
            if (d.mshflexList->TextMatrix(r, 2) == admission) {
                gesture::DoubleClickCell(d.mshflexList, r, 2);
                break;
            }
        if (d.isVisible()) gesture::Click(d.Command2);
    });
}

} // namespace late_charges
