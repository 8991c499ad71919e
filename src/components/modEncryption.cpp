/*
 * Scrambles text into pairs of hexadecimal characters and turns such text back, and gives access
 * codes their stored form. Each character is added to a running chain value, combined with the
 * next key letter by exclusive-or, and the result becomes the chain for the following character,
 * so one changed character alters what comes after it.
 */
#include "components/modEncryption.h"

#include "platform/text/Text.h"

#include <stdexcept>

namespace modEncryption {

static_assert(sizeof(AccessCodeKey) - 1 == 13, "the access-code key has 13 letters");
static_assert(Seed >= 0x10 && Seed <= 0xFF, "the seed shows as two hexadecimal digits");
static_assert(Modulus <= 256, "every scrambled value fits one byte");

namespace {

// A scrambled value as two characters, blank-padded rather than zero-padded below 16.
QString group(int value) {
    // The blank keeps each value two characters wide, so 10 gives " A" and the reader can step by
    // twos.
    return QStringLiteral("%1").arg(value, 2, 16, QChar(u' ')).toUpper();
}

int hexValue(const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok, 16);
    return ok ? value : 0;
}

} // namespace

QString ScrambleText(const QString& mode, const QString& key, const QString& text) {
    if (mode != u"E" && mode != u"D") return QString();
    if (key.isEmpty()) throw std::invalid_argument("The scrambling key is empty");
    const QByteArray keyCodes = key.toLatin1();
    qsizetype keyPos = -1;
    // Starts at -1 so the first call takes the first key letter; after the last letter the key
    // begins again.
    const auto nextKeyCode = [&] {
        keyPos = (keyPos + 1) % keyCodes.size();
        return static_cast<unsigned char>(keyCodes[keyPos]);
    };

    if (mode == u"E") {
        int chain = Seed;
        QString result = group(Seed);
        for (const char c : text.toLatin1()) {
            // With key "K" and text "A": 0x41 + 0x5A = 0x9B, exclusive-or 0x4B gives 0xD0, so the
            // result is "5AD0".
            int v = (static_cast<unsigned char>(c) + chain) % Modulus;
            v ^= nextKeyCode();
            result += group(v);
            chain = v;
        }
        return result;
    }

    int chain = hexValue(text.left(2).trimmed());
    QByteArray plain;
    for (qsizetype at = 2; at < text.size(); at += 2) {
        const int c = hexValue(text.mid(at, 2).remove(u' '));
        int x = c ^ nextKeyCode();
        // Undoes the addition; a value not above the chain had wrapped past 255, so the modulus is
        // added back first.
        x = x <= chain ? x + Modulus - chain : x - chain;
        plain += static_cast<char>(x & 0xFF);
        // The chain is the scrambled value, not the plain one, to match mode "E".
        chain = c;
    }
    return QString::fromLatin1(plain);
}

QString ScrambleAccessCode(const QString& typed) {
    return text::Trim(ScrambleText(QStringLiteral("E"), QString::fromLatin1(AccessCodeKey), text::Trim(typed)));
}

} // namespace modEncryption
