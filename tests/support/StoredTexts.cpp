/*
 * Builds texts that carry the characters in one table and reports which of them a text has lost.
 * WithEveryClass and WhatWasLost both walk that table, so a new row takes part in the building and
 * the comparison alike. Loosened works apart from the table, with rules of its own.
 */
#include "StoredTexts.h"

#include <QStringList>

namespace stored_texts {

const std::vector<CharacterClass>& CharacterClasses() {
    static const std::vector<CharacterClass> classes{
        {"a byte-order mark", QStringLiteral("\uFEFF"), Place::Start},
        {"leading blanks", QStringLiteral("  "), Place::Start},
        {"a CR LF", QStringLiteral("\r\n"), Place::Middle},
        {"a lone CR", QStringLiteral("\r"), Place::Middle},
        {"a line feed", QStringLiteral("\n"), Place::Middle},
        {"a tab", QStringLiteral("\t"), Place::Middle},
        {"a no-break space", QStringLiteral("\u00A0"), Place::Middle},
        {"a line separator", QStringLiteral("\u2028"), Place::Middle},
        {"a paragraph separator", QStringLiteral("\u2029"), Place::Middle},
        {"a direction mark", QStringLiteral("\u200F"), Place::Middle},
        {"a combining mark", QStringLiteral("e\u0301"), Place::Middle},
        {"a character beyond the basic plane", QStringLiteral("\U0001F489"), Place::Middle},
        {"trailing blanks", QStringLiteral("  "), Place::End},
    };
    return classes;
}

int Openings() {
    int n = 0;
    for (const CharacterClass& c : CharacterClasses())
        if (c.place == Place::Start) ++n;
    return n;
}

// The remainder picks the opening class, so with two Start classes an opening of 3 acts as 1: the
// byte-order mark goes into the middle and the blanks open the text. The table must keep at least
// one Start class, or this divides by zero. The x before each middle piece keeps neighbours apart,
// so the lone CR and the line feed do not join into a CR LF.
QString WithEveryClass(const QString& words, int opening) {
    QString start, middle, end;
    int n = 0;
    const int first = opening % Openings();
    for (const CharacterClass& c : CharacterClasses()) {
        if (c.place == Place::Start && n++ == first) start = c.text;
        else if (c.place == Place::End) end += c.text;
        else middle += QStringLiteral("x") + c.text;
    }
    return start + words + middle + QStringLiteral(" ends") + end;
}

QString Loosened(const QString& text) {
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QString out;
    for (const QChar c : t) {
        if (c.category() == QChar::Other_Format) continue; // byte-order mark, direction marks
        if (c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator) out += u'\n';
        else if (c == QChar::Nbsp) out += u' ';
        else out += c;
    }
    // Here simplified() turns a run of white space, line feeds included, into one space, and
    // composition makes e with its accent one letter.
    return out.normalized(QString::NormalizationForm_C).simplified();
}

QString WhatWasLost(const QString& stored, const QString& now) {
    if (stored == now) return {};
    QStringList lost;
    for (const CharacterClass& c : CharacterClasses()) {
        const bool startOrEnd = c.place != Place::Middle;
        const bool had = c.place == Place::Start  ? stored.startsWith(c.text)
                         : c.place == Place::End ? stored.endsWith(c.text)
                                                 : stored.contains(c.text);
        // Middle classes are counted, so losing one of several shows. A CR LF turned into LF is
        // reported as both a CR LF and a lone CR, since the table's CR is found inside the pair.
        const bool has = c.place == Place::Start  ? now.startsWith(c.text)
                         : c.place == Place::End ? now.endsWith(c.text)
                                                 : now.count(c.text) >= stored.count(c.text);
        // When nothing is left of the text, middle classes go unnamed and just the lost start and
        // end ones are listed.
        if (had && !has && (startOrEnd || !now.isEmpty())) lost << QString::fromLatin1(c.name);
    }
    // A difference that touches no class in the table, such as another word, is reported as
    // changed.
    return lost.isEmpty() ? QStringLiteral("changed") : QStringLiteral("lost ") + lost.join(QStringLiteral(", "));
}

} // namespace stored_texts
