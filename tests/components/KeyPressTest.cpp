/*
 * Checks that the key filter gives a typed character's Latin-1 capital, 0xE9 becoming 0xC9, and
 * hands back any other code in the table unchanged; 0xF7 stays, though subtracting 0x20 would make
 * it 0xD7, the multiplication sign.
 */
#include "components/KeyPress.h"

#include <gtest/gtest.h>

namespace {

TEST(KeyFilter, AllUppersGivesTheUpperCaseCode) {
    // No fixture runs here, so the test registers the components before creating one by name.
    components::RegisterAll();
    auto filter = components::CreateAs<components::KeyPress>(QStringLiteral("Kelvoran.KeyPress"));
    const struct {
        int typed;
        int expected;
    } cases[] = {{'a', 'A'},
                 {'z', 'Z'},
                 {'M', 'M'},
                 {'5', '5'},
                 {'\'', '\''},
                 {' ', ' '},
                 {13, 13},
                 {8, 8},
                 {0, 0},
                 {0xF1, 0xD1} /* n tilde */,
                 {0xE9, 0xC9} /* e acute */,
                 {0xFF, 0xFF} /* no Latin-1 capital */,
                 {0xDF, 0xDF} /* sharp s */,
                 {0xF7, 0xF7} /* division sign */};
    for (const auto& c : cases)
        EXPECT_EQ(filter->AllUppers(c.typed), c.expected) << c.typed;
}

} // namespace
