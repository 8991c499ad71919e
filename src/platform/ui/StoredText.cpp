#include "platform/ui/StoredText.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QStringList>
#include <QTextDocument>
#include <QTextEdit>
#include <QVariant>
#include <algorithm>
#include <vector>

namespace ui {

namespace {

// A character the document reads back as a line break.
bool BreaksTheLine(char16_t c) {
    return c == u'\n' || c == u'\r' || c == 0x2028 || c == 0x2029 || c == 0xFDD0 || c == 0xFDD1;
}

// Shown(stored), with what each of its characters stands for in `stored`.
QString ShownWithSources(const QString& stored, std::vector<QString>* sources) {
    QString shown;
    shown.reserve(stored.size());
    for (qsizetype i = 0; i < stored.size(); ++i) {
        const char16_t c = stored[i].unicode();
        qsizetype length = 1;
        if (c == u'\r' && i + 1 < stored.size() && stored[i + 1] == u'\n') {
            shown += u'\n';
            length = 2;
        } else if (BreaksTheLine(c)) {
            shown += u'\n';
        } else if (c == 0x00A0) {
            shown += u' ';
        } else {
            shown += stored[i];
        }
        if (sources) sources->push_back(stored.mid(i, length));
        i += length - 1;
    }
    return shown;
}

// What a box shows, each character with what it stands for in the stored text it was given (a null text for a
// character of hers), followed change by change.
class StoredInBox : public QObject {
public:
    StoredInBox(QObject* box, QTextDocument* document) : QObject(box), document_(document) {
        connect(document, &QTextDocument::contentsChange, this, [this](int at, int removed, int added) {
            Follow(at, removed, added);
        });
    }
    void Show(const QString& stored) {
        sources_.clear();
        shown_ = ShownWithSources(stored, &sources_);
        given_ = shown_.size();
        // A text the document reads back otherwise than Shown gives is taken as it reads back.
        if (document_->toPlainText() != shown_) Forget();
    }
    QString Text() const {
        const QString now = document_->toPlainText();
        if (now != shown_) return now;
        QString text;
        text.reserve(now.size());
        for (qsizetype i = 0; i < now.size(); ++i)
            text += sources_[static_cast<size_t>(i)].isNull() ? QString(now[i]) : sources_[static_cast<size_t>(i)];
        return text;
    }
    qsizetype Given() const { return given_; }
    bool showing = false;

private:
    void Forget() {
        shown_ = document_->toPlainText();
        sources_.assign(static_cast<size_t>(shown_.size()), QString());
        given_ = 0;
    }
    // One edit: what the box showed before it and after it differ in one stretch, starting at `at` unless the whole
    // text was given anew; the characters outside it keep what they stand for.
    void Follow(int at, int removed, int added) {
        if (showing) return;
        const QString now = document_->toPlainText();
        if (now == shown_) return;
        // A text given anew empties the box first, then fills it: it is compared with what the box held before.
        if (now.isEmpty()) {
            if (!shown_.isEmpty()) emptied_ = {shown_, sources_};
            shown_.clear();
            sources_.clear();
            return;
        }
        bool anew = at <= 0 && (removed >= shown_.size() || added >= now.size());
        if (shown_.isEmpty() && !emptied_.first.isEmpty() && added > 1) {
            shown_ = emptied_.first;
            sources_ = emptied_.second;
            anew = true;
        }
        emptied_ = {};
        const qsizetype common = std::min(now.size(), shown_.size());
        qsizetype head = 0;
        while (head < common && now[head] == shown_[head])
            ++head;
        if (!anew) head = std::min<qsizetype>(head, std::max(at, 0));
        qsizetype tail = 0;
        while (tail < common - head && now[now.size() - 1 - tail] == shown_[shown_.size() - 1 - tail])
            ++tail;
        std::vector<QString> sources(sources_.begin(), sources_.begin() + head);
        sources.resize(static_cast<size_t>(now.size() - tail));
        sources.insert(sources.end(), sources_.end() - tail, sources_.end());
        sources_ = std::move(sources);
        shown_ = now;
    }

    QTextDocument* document_;
    QString shown_;
    std::vector<QString> sources_;
    // What the box held before it was emptied, until it is filled again.
    std::pair<QString, std::vector<QString>> emptied_;
    qsizetype given_ = 0;
};

constexpr const char* kKeptName = "quellmarStoredText";

template <class Box> StoredInBox* Of(const Box* box) {
    for (QObject* child : box->children())
        if (child->objectName() == QLatin1String(kKeptName))
            if (auto* kept = dynamic_cast<StoredInBox*>(child)) return kept;
    return nullptr;
}

template <class Box> void Show(Box* box, const QString& text) {
    StoredInBox* kept = Of(box);
    if (!kept) {
        kept = new StoredInBox(box, box->document());
        kept->setObjectName(QLatin1String(kKeptName));
    }
    // Marked before the box shows it: a length rule watching the box lets the stored text in whole.
    kept->showing = true;
    box->setProperty("quellmarStoredLength", ShownWithSources(text, nullptr).size());
    box->setPlainText(text);
    kept->showing = false;
    kept->Show(text);
    box->setProperty("quellmarStoredLength", kept->Given());
}

template <class Box> QString Read(const Box* box) {
    const StoredInBox* kept = Of(box);
    return kept ? kept->Text() : box->toPlainText();
}

} // namespace

namespace stored_text {

QString Shown(const QString& stored) { return ShownWithSources(stored, nullptr); }

QStringList Lines(const QString& stored) {
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < stored.size(); ++i) {
        if (!BreaksTheLine(stored[i].unicode())) continue;
        lines << stored.mid(start, i - start);
        if (stored[i] == u'\r' && i + 1 < stored.size() && stored[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    lines << stored.mid(start);
    return lines;
}

bool HasLineBreak(const QString& text) {
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return BreaksTheLine(c.unicode()); });
}

} // namespace stored_text

void ShowText(QPlainTextEdit* box, const QString& text) { Show(box, text); }
void ShowText(QTextEdit* box, const QString& text) { Show(box, text); }

QString TextOf(const QPlainTextEdit* box) { return Read(box); }
QString TextOf(const QTextEdit* box) { return Read(box); }

int ShownStoredLength(const QPlainTextEdit* box) { return box->property("quellmarStoredLength").toInt(); }

} // namespace ui
