#pragma once
// The print lines of a credit memo slip. A return's post and a reprint from the ledger both write them, per user,
// account and memo, and the slip prints the lines of the user who printed it.
#include <QString>
#include <optional>

namespace components {
class clsDrug;
}

namespace pharmacy {

// How the slip names a returned item: generic, unit and brand for a medicine with a generic, else name and unit,
// with the class of an "I" item. Nothing when the catalogue does not stock the item at the location: the slip
// leaves it out. Database failures reach the caller.
std::optional<QString> CreditMemoLineDescription(components::clsDrug& catalogue, const QString& itemCode,
                                                 const QString& location);

} // namespace pharmacy
