#pragma once
// Access codes never travel to the database as typed: they are scrambled here, and the stored codes of the
// users were produced with the same key, seed and modulus, so none of these may change.
#include <QString>

namespace modEncryption {

// The fixed key of every user's access code: 13 upper-case letters.
inline constexpr char AccessCodeKey[] = "QUELLMARNURSE";
// Starts every scrambled text (as "5A") and the chaining. Any byte from 0x10 up keeps two hexadecimal digits.
inline constexpr int Seed = 0x5A;
// With 256 every character code from 1 to 255 unscrambles exactly; only code 0 does not come back.
inline constexpr int Modulus = 256;

// Mode "E" scrambles, "D" unscrambles; any other mode (lower case included) gives empty text. Characters
// are taken as Latin-1 codes; a character outside Latin-1 counts as "?". Throws std::invalid_argument when
// the key is empty.
QString ScrambleText(const QString& mode, const QString& key, const QString& text);

// The form in which an access code is stored and checked: the typed code without its surrounding blanks,
// scrambled with the fixed key.
QString ScrambleAccessCode(const QString& typed);

} // namespace modEncryption
