#pragma once
// Gestures of the discharge tests beyond the shared ones.
#include "Gestures.h"

#include <QAbstractButton>

namespace discharge_gesture {

// A click on an option button or tick box where the nurse clicks it: on its mark, at its left, not in the empty
// middle of a box that its layout stretched.
inline void ClickMark(QAbstractButton* button) {
    gesture::Click(button, QPoint(8, button->height() / 2));
}

using gesture::ClickTab;

} // namespace discharge_gesture
