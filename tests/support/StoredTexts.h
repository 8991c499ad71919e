#pragma once
// Every kind of character a stored text can hold that a road through a box or a database may change, as a table,
// so that a text made from it carries each kind and a comparison byte for byte sees any of them lost.
#include <QString>
#include <vector>

namespace stored_texts {

// Where a kind of character shows what a road does with it: at the very start (a byte-order mark, leading blanks),
// between words, or at the very end (trailing blanks).
enum class Place { Start, Middle, End };

struct CharacterClass {
    const char* name;
    QString text;
    Place place;
};

const std::vector<CharacterClass>& CharacterClasses();

// `words` carrying every character class: the start class numbered `opening` (counted among the Start classes,
// round) opens the text, the other start classes stand between the words with the middle ones, the end ones close it.
QString WithEveryClass(const QString& words, int opening = 0);

// How many start classes there are: the texts of one test open with each in turn.
int Openings();

// What a road that loses characters makes of a text: line breaks of every kind one LF, a no-break space a space,
// byte-order marks and format characters gone, blanks run together and trimmed, letters composed. Two texts alike
// here and different byte for byte differ only by such a loss.
QString Loosened(const QString& text);

// Why `now` is not `stored` byte for byte, naming the classes it lost; empty where they are the same.
QString WhatWasLost(const QString& stored, const QString& now);

} // namespace stored_texts
