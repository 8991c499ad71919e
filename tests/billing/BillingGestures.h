#pragma once
// The nurse's hands on the billing windows: a value typed into the box over the current cell and Enter.
#include "Gestures.h"
#include "ScriptedPrompter.h"
#include "components/FamilyComponents.h"

#include <QString>
#include <QTableWidget>

namespace billing_gesture {

// Types the value into the focused box and presses Enter, as the nurse completes a cell.
inline void EnterValue(const QString& value) {
    gesture::Type(value);
    gesture::Enter();
}

// The list of items the typed name brings: the nurse double-clicks the row of `code`.
inline void PickFromItemList(ScriptedPrompter& prompter, const QString& code) {
    prompter.ExpectModal<components::frmDrugList>([code](components::frmDrugList& list) {
        for (int r = 0; r < list.lstItems->rowCount(); ++r)
            if (list.lstItems->item(r, 0)->text() == code) gesture::DoubleClickCell(list.lstItems, r, 0);
    });
}

} // namespace billing_gesture
