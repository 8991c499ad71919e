#pragma once
// The requesting-doctor boxes that several windows share: a code box and a name box filled from the doctor file.
#include <QString>

class QEvent;
class QLineEdit;
class QWidget;

namespace validation {

// True for a focus-out that moves the focus to another control of `window` (Tab, a click, a shortcut), not for a
// message box taking the focus for a moment: only such a move checks what was typed.
bool IsLeavingWithinWindow(const QWidget* window, const QEvent* event);

// Looks the code up in the doctor file. Found: the code box takes the file's code and the name box
// "Lastname, FirstName"; the boxes are left alone otherwise.
bool FillDoctorFromFile(const QString& code, QLineEdit* codeBox, QLineEdit* nameBox);

} // namespace validation
