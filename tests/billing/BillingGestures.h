#pragma once
// The nurse's hands on the billing windows: a value typed into the box over the current cell and Enter.
#include "Gestures.h"

#include <QString>

namespace billing_gesture {

// Types the value into the focused box and presses Enter, as the nurse completes a cell.
inline void EnterValue(const QString& value) {
    gesture::Type(value);
    gesture::Enter();
}

} // namespace billing_gesture
