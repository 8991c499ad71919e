#pragma once
// Boxes emptied for the next patient. A box that is empty already, with nothing to undo, is left alone: clearing it
// again changes nothing the nurse sees and costs a relayout of its text at every chart opening.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextEdit>

namespace chart {

inline void ClearBox(QLineEdit* box) {
    if (!box->text().isEmpty() || box->isUndoAvailable() || box->isRedoAvailable()) box->clear();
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

} // namespace chart
