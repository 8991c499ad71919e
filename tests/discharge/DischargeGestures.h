#pragma once
// Gestures of the discharge tests beyond the shared ones.
#include "Gestures.h"

#include <QAbstractButton>
#include <QTabBar>
#include <QTabWidget>

namespace discharge_gesture {

// A click on an option button or tick box where the nurse clicks it: on its mark, at its left, not in the empty
// middle of a box that its layout stretched.
inline void ClickMark(QAbstractButton* button) {
    gesture::Click(button, QPoint(8, button->height() / 2));
}

// A click on a tab's caption.
inline void ClickTab(QTabWidget* tabs, int index) {
    gesture::Click(tabs->tabBar(), tabs->tabBar()->tabRect(index).center());
}

} // namespace discharge_gesture
