#pragma once
// Boxes emptied for the next patient and filled from its header. A box that is empty already, with nothing to undo,
// is left alone when it is to stay empty: clearing it again changes nothing the nurse sees and costs a relayout of
// its text at every chart opening. An emptied box keeps nothing to undo: Ctrl+Z never brings the last patient's
// text back.
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextEdit>

namespace chart {

inline void ClearBox(QLineEdit* box) {
    if (!box->text().isEmpty() || box->isUndoAvailable() || box->isRedoAvailable()) box->setText(QString());
}

inline void ShowText(QLineEdit* box, const QString& text) {
    if (text.isEmpty() && box->text().isEmpty() && !box->isUndoAvailable() && !box->isRedoAvailable()) return;
    box->setText(text);
}

inline bool HoldsNothing(const QTextDocument* document) {
    return document->isEmpty() && !document->isUndoAvailable() && !document->isRedoAvailable();
}

inline void ClearBox(QPlainTextEdit* box) {
    if (!HoldsNothing(box->document())) box->clear();
}

inline void ClearBox(QTextEdit* box) {
    if (!HoldsNothing(box->document())) box->clear();
}

// A caption emptied for the next patient; one empty already is left alone.
inline void ClearCaption(QLabel* label) {
    if (!label->text().isEmpty() || !label->pixmap().isNull()) label->clear();
}

} // namespace chart
