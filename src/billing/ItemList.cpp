#include "billing/ItemList.h"
#include "components/FamilyComponents.h"
#include "platform/text/Text.h"

#include <QLineEdit>

namespace billing {

bool ItemCodeFromListUnlessNumber(QLineEdit& box) {
    if (text::Val(box.text()) > 0) return false;
    PickFromItemList(box);
    return true;
}

void PickFromItemList(QLineEdit& box) {
    // The picker start-up made when there is one; otherwise one for this pick.
    const auto picker = modGlobals::DrugCSRListPicker ? modGlobals::DrugCSRListPicker
                                          : components::CreateAs<components::clsListDrugs>(
                                                QStringLiteral("Morvath.clsListDrugs"));
    box.setText(picker->ShowList(box.text(), false));
}

} // namespace billing
