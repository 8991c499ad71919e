/*
 * Decides when a typed doctor code is due for checking, and fills the code and name boxes from the
 * doctor listing.
 */
#include "core/DoctorBoxes.h"
#include "components/clsCodeSearch.h"
#include "platform/text/Text.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>

namespace validation {

bool IsLeavingWithinWindow(const QWidget* window, const QEvent* event) {
    if (event->type() != QEvent::FocusOut) return false;
    const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
    // Popup, menu bar and window-activation reasons are left out, so opening a context menu does
    // not start the check.
    const bool moved = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                       reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason ||
                       reason == Qt::OtherFocusReason;
    // A plain setFocus call also reports OtherFocusReason, so the reason alone is not enough: the
    // window must still be the active one.
    return moved && QApplication::activeWindow() == window;
}

bool FillDoctorFromFile(const QString& code, QLineEdit* codeBox, QLineEdit* nameBox) {
    // A box left empty names no doctor; the whole list is the lookup button's.
    if (text::Trim(code).isEmpty()) return false;
    const auto search = components::SharedCodeSearch();
    if (!search->SearchListing(text::Trim(code), components::clsCodeSearch::DoctorListing)) return false;
    const components::clsDoctorRecord& doctor = search->DoctorRecord();
    codeBox->setText(doctor.ResultCode);
    nameBox->setText(text::Trim(doctor.Lastname) + QStringLiteral(", ") + text::Trim(doctor.FirstName));
    return true;
}

} // namespace validation
