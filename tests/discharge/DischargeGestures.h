#pragma once
// Gestures of the discharge tests beyond the shared ones.
#include "Gestures.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QTabBar>
#include <QTabWidget>

namespace discharge_gesture {

// A double-click on a cell as the mouse gives it: press and release, then the double-click. Qt's test events for a
// widget send the double-click alone, which an item view takes for a first press and never reports as a
// double-click.
inline void DoubleClickCell(QAbstractItemView* view, int row, int column) {
    gesture::ClickCell(view, row, column);
    gesture::DoubleClickCell(view, row, column);
}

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
