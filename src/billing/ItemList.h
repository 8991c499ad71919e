#pragma once
// How the billing windows find a medicine or supply from the item-code box of a department that keeps stock.
class QLineEdit;

namespace billing {

// A number is an item code and is searched as typed. Anything else (a name, its first letters, a code with letters
// first, nothing) is looked for in the list of items first, and the code the nurse picks there replaces the box's
// text (empty when she picks none). True when the list was shown: the item then counts as picked from the list.
bool ItemCodeFromListUnlessNumber(QLineEdit& box);

// Shows the list of items with the box's text as its filter; the code picked replaces the box's text.
void PickFromItemList(QLineEdit& box);

} // namespace billing
