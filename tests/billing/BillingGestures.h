#pragma once
// The nurse's hands on the billing windows: a value typed into the box over the current cell and Enter.
#include "Gestures.h"
#include "ScriptedPrompter.h"
#include "components/FamilyComponents.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"

#include <QString>
#include <QTableWidget>

namespace billing_gesture {

// Types the value into the focused box and presses Enter, as the nurse completes a cell.
inline void EnterValue(const QString& value) {
    gesture::Type(value);
    gesture::Enter();
}

// The list of items the typed name brings: the nurse double-clicks the row of `code`. `listedFor` gets the text the
// list opened with.
inline void PickFromItemList(ScriptedPrompter& prompter, const QString& code, QString* listedFor = nullptr) {
    prompter.ExpectModal<components::frmDrugList>([code, listedFor](components::frmDrugList& list) {
        if (listedFor) *listedFor = list.txtSearch->text();
        for (int r = 0; r < list.lstItems->rowCount(); ++r)
            if (list.lstItems->item(r, 0)->text() == code) gesture::DoubleClickCell(list.lstItems, r, 0);
    });
}

// The department and then the item's code typed into the focused box, each with Enter, where the code goes to the list
// of items and the nurse picks `code` there. Answers the text the list opened with.
inline QString EnterThroughItemList(ScriptedPrompter& prompter, const QString& dept, const QString& code) {
    QString listedFor;
    EnterValue(dept);
    PickFromItemList(prompter, code, &listedFor);
    EnterValue(code);
    prompter.VerifyDone();
    return listedFor;
}

// An item code typed in a department that keeps stock: a code with letters first opens the list of items, where the
// nurse picks it; a number is looked up as typed.
inline void PickIfListed(ScriptedPrompter& prompter, const QString& dept, const QString& code) {
    if (text::Val(code) > 0) return;
    const db::Recordset rs = modGlobals::Db().Open(
        QStringLiteral("SELECT ISNULL(LocationID, '') AS LocationID FROM BUILD_FILE..tbCoRevenueCode WHERE RevenueID = ?"),
        {text::Trim(dept)});
    if (!rs.Eof() && !rs.Fields(QStringLiteral("LocationID")).Text().isEmpty()) PickFromItemList(prompter, code);
}

} // namespace billing_gesture
