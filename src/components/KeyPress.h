#pragma once
#include "components/ComponentRegistry.h"

#include <memory>

namespace components {

// The key filter component ("Kelvoran.KeyPress"): rules for typed character codes (0..255, Latin-1).
class KeyPress : public Component {
public:
    // The code of the typed character's upper-case form; codes without one in Latin-1 come back unchanged.
    int AllUppers(int KeyAscii) const;
};

// The run's key filter: the one start-up created, or a new one made by its name when start-up has not.
std::shared_ptr<KeyPress> SharedKeyFilter();

} // namespace components

namespace modGlobals {
// Set by start-up for the whole run.
extern std::shared_ptr<components::KeyPress> KeyFilter;
} // namespace modGlobals
