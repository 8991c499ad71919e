/*
 * Looks an item up in the catalogue and joins its trimmed names into one line of text for the
 * slip.
 */
#include "pharmacy/CreditMemoLines.h"
#include "components/FamilyComponents.h"
#include "platform/text/Text.h"

using text::Trim;

namespace pharmacy {

std::optional<QString> CreditMemoLineDescription(components::clsDrug& catalogue, const QString& itemCode,
                                                 const QString& location) {
    // A copy, so whatever the search does with the location cannot reach the caller's string.
    QString at = location;
    if (!catalogue.SearchDrug(Trim(itemCode), at)) return std::nullopt;
    const components::clsDrugItem& drug = catalogue.Drug;
    // Generic G, brand B and description 10 mg give "G 10 mg (B)"; without a generic it is "B 10
    // mg".
    QString description = Trim(drug.GenericName).isEmpty()
                              ? Trim(drug.DrugName) + u' ' + Trim(drug.Description)
                              : Trim(drug.GenericName) + u' ' + Trim(drug.Description) + QStringLiteral(" (") +
                                    Trim(drug.DrugName) + u')';
    if (Trim(drug.Classification.ClassificationCode) == QStringLiteral("I"))
        description += QStringLiteral(" (") + Trim(drug.Classification.Classification) + u')';
    return description;
}

} // namespace pharmacy
