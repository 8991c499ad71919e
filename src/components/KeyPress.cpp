/*
 * Upper-cases single character codes within Latin-1 and hands out the shared filter object.
 */
#include "components/KeyPress.h"

#include <QChar>

namespace modGlobals {
std::shared_ptr<components::KeyPress> KeyFilter;
}

namespace components {

int KeyPress::AllUppers(int KeyAscii) const {
    if (KeyAscii < 32 || KeyAscii > 255) return KeyAscii;
    const char16_t upper = QChar(static_cast<char16_t>(KeyAscii)).toUpper().unicode();
    // Code 255 (ÿ) upper-cases to 376, outside Latin-1, so 255 itself comes back.
    return upper <= 255 ? upper : KeyAscii;
}

std::shared_ptr<KeyPress> SharedKeyFilter() {
    if (modGlobals::KeyFilter) return modGlobals::KeyFilter;
    return CreateAs<KeyPress>(QStringLiteral("Kelvoran.KeyPress"));
}

} // namespace components
