/*
 * An event filter on a window's text boxes raises a flag at the first key press that could change
 * what a box holds, and the question before closing depends on that flag. Boxes made after the
 * constructor has run are not watched, so it belongs after the window is built.
 */
#include "discharge/TypedEntries.h"
#include "platform/ui/Prompter.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace discharge {

TypedEntries::TypedEntries(QWidget* window) : QObject(window) {
    for (QWidget* box : window->findChildren<QWidget*>())
        if (qobject_cast<QLineEdit*>(box) || qobject_cast<QPlainTextEdit*>(box) || qobject_cast<QTextEdit*>(box))
            box->installEventFilter(this);
}

bool TypedEntries::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool readOnly = watched->property("readOnly").toBool();
        // Backspace and Delete are named because their text is not printable; arrows, Tab and
        // Enter do not count.
        const bool edits = key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete ||
                           (!key->text().isEmpty() && key->text().at(0).isPrint());
        if (edits && !readOnly) typed_ = true;
    }
    // False lets the box handle the key as usual.
    return false;
}

bool TypedEntries::EscapeMayClose() const {
    if (!typed_) return true;
    return ui::MsgBox(QStringLiteral("What you typed in this window has not been saved. Close it anyway?"),
                      ui::Buttons::YesNo, QStringLiteral("Confirmation"), ui::Icon::Question,
                      ui::Answer::No) == ui::Answer::Yes;
}

} // namespace discharge
