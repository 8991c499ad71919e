#include "platform/ui/StoredText.h"

#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextEdit>
#include <QVariant>
#include <vector>

namespace ui {

namespace {

// The text the box was given, kept on the box until it is given another or emptied.
constexpr const char* kStoredText = "quellmarStoredText";
constexpr const char* kWatched = "quellmarStoredTextWatched";
constexpr const char* kShowing = "quellmarStoredTextShowing";

// A character the document reads back as a line break.
bool BreaksTheLine(char16_t c) {
    return c == u'\n' || c == u'\r' || c == 0x2028 || c == 0x2029 || c == 0xFDD0 || c == 0xFDD1;
}

// Shown(stored), with where each of its characters starts in `stored` (and, last, the end of `stored`).
QString ShownWithPlaces(const QString& stored, std::vector<qsizetype>* places) {
    QString shown;
    shown.reserve(stored.size());
    if (places) places->reserve(static_cast<size_t>(stored.size()) + 1);
    for (qsizetype i = 0; i < stored.size(); ++i) {
        if (places) places->push_back(i);
        const char16_t c = stored[i].unicode();
        if (c == u'\r' && i + 1 < stored.size() && stored[i + 1] == u'\n') {
            shown += u'\n';
            ++i;
        } else if (BreaksTheLine(c)) {
            shown += u'\n';
        } else if (c == 0x00A0) {
            shown += u' ';
        } else {
            shown += stored[i];
        }
    }
    if (places) places->push_back(stored.size());
    return shown;
}

template <class Box> void Show(Box* box, const QString& text) {
    if (!box->property(kWatched).toBool()) {
        box->setProperty(kWatched, true);
        // Emptied, the box holds nothing of the record any more: what comes in next is all hers.
        QObject::connect(box->document(), &QTextDocument::contentsChanged, box, [box] {
            if (!box->property(kShowing).toBool() && box->document()->isEmpty())
                box->setProperty(kStoredText, QVariant());
        });
    }
    // Kept before the box shows it: a length rule watching the box lets the stored text in whole.
    box->setProperty(kStoredText, text);
    box->setProperty(kShowing, true);
    box->setPlainText(text);
    box->setProperty(kShowing, false);
    // A text the document reads back otherwise than Shown gives is taken as it reads back.
    if (box->toPlainText() != stored_text::Shown(text)) box->setProperty(kStoredText, QVariant());
}

template <class Box> QString Read(const Box* box) {
    const QString now = box->toPlainText();
    const QVariant stored = box->property(kStoredText);
    if (!stored.isValid()) return now;
    return stored_text::Merged(stored.toString(), now);
}

} // namespace

namespace stored_text {

QString Shown(const QString& stored) { return ShownWithPlaces(stored, nullptr); }

QString Merged(const QString& stored, const QString& now) {
    std::vector<qsizetype> places;
    const QString shown = ShownWithPlaces(stored, &places);
    if (now == shown) return stored;
    const qsizetype common = std::min(shown.size(), now.size());
    qsizetype head = 0;
    while (head < common && shown[head] == now[head])
        ++head;
    qsizetype tail = 0;
    while (tail < common - head && shown[shown.size() - 1 - tail] == now[now.size() - 1 - tail])
        ++tail;
    return stored.left(places[static_cast<size_t>(head)]) + now.mid(head, now.size() - tail - head) +
           stored.mid(places[static_cast<size_t>(shown.size() - tail)]);
}

} // namespace stored_text

void ShowText(QPlainTextEdit* box, const QString& text) { Show(box, text); }
void ShowText(QTextEdit* box, const QString& text) { Show(box, text); }

QString TextOf(const QPlainTextEdit* box) { return Read(box); }
QString TextOf(const QTextEdit* box) { return Read(box); }

int ShownStoredLength(const QPlainTextEdit* box) {
    const QVariant stored = box->property(kStoredText);
    return stored.isValid() ? static_cast<int>(stored_text::Shown(stored.toString()).size()) : 0;
}

} // namespace ui
