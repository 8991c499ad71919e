/*
 * Turns statements written for SQL Server into text that SQLite runs, and answers questions about
 * a statement, such as which tables it reads, which one it changes or what one engine would
 * refuse. The work rests on Tokenize, which cuts the text into tokens without losing a character,
 * and Join, which puts them back together. Rewrites alter the text of tokens in place and leave
 * the vector's length alone, so an index found by one step still holds in the next. Translate runs
 * those steps in a fixed order: hints, names and functions, clauses SQLite lacks, collation, and
 * TOP last. Nothing is kept between calls but constant word lists and patterns.
 */
#include "platform/db/Dialect.h"

#include <QRegularExpression>

#include <QDate>
#include <QSet>

#include <algorithm>

namespace db::dialect {

namespace {

// Literal is text in single quotes, Quoted a name in brackets or double quotes. The difference
// matters because Is matches Word and Punct only: [Order] and 'ORDER' are not taken for the
// keyword ORDER.
enum class Kind { Word, Literal, Quoted, Number, Punct, Space, Comment, Param };

// A rewrite drops a token by clearing its text and leaves the kind as it was, so a dropped word
// still counts as Significant but no longer as Live.
struct Token {
    Kind kind;
    QString text;
};

// The "#" lets a temporary table's name such as #tmp be one word. "@" is left out, since Tokenize
// makes a parameter of it.
bool IsWordStart(QChar c) { return c.isLetter() || c == u'_' || c == u'#'; }
bool IsWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'#' || c == u'$'; }

// One pass, in which each branch moves i past at least one character and stores exactly the text
// it passed, so Join(Tokenize(s)) gives s back. The order of the branches matters: comments are
// tried before "-" and "/" can become operators, and quotes before words. A comment, literal or
// quoted name that is not closed runs to the end of the text.
std::vector<Token> Tokenize(const QString& s) {
    std::vector<Token> out;
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = s[i];
        const qsizetype start = i;
        if (c.isSpace()) {
            while (i < n && s[i].isSpace()) ++i;
            out.push_back({Kind::Space, s.mid(start, i - start)});
        } else if (c == u'-' && i + 1 < n && s[i + 1] == u'-') {
            while (i < n && s[i] != u'\n') ++i;
            out.push_back({Kind::Comment, s.mid(start, i - start)});
        } else if (c == u'/' && i + 1 < n && s[i + 1] == u'*') {
            const qsizetype end = s.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
            out.push_back({Kind::Comment, s.mid(start, i - start)});
        } else if (c == u'\'') {
            ++i;
            while (i < n) {
                if (s[i] == u'\'') {
                    // A doubled quote is a quote inside the text, so the literal goes on:
                    // 'O''Brien' is one token, not two.
                    if (i + 1 < n && s[i + 1] == u'\'') {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            out.push_back({Kind::Literal, s.mid(start, i - start)});
        } else if (c == u'[' || c == u'"') {
            const QChar close = c == u'[' ? u']' : u'"';
            const qsizetype end = s.indexOf(close, i + 1);
            i = end < 0 ? n : end + 1;
            out.push_back({Kind::Quoted, s.mid(start, i - start)});
        } else if (c.isDigit() || (c == u'.' && i + 1 < n && s[i + 1].isDigit() &&
                                   (out.empty() || out.back().kind != Kind::Word))) {
            while (i < n && (s[i].isDigit() || s[i] == u'.')) ++i;
            // An exponent belongs to the number only when a digit follows it, with or without a
            // sign: "1.5e-3" is one number, while in "1e" the e is left to start a word. A leading
            // minus is not part of the number; ParseProcedureCall joins the two itself.
            if (i < n && (s[i] == u'e' || s[i] == u'E') && i + 1 < n &&
                (s[i + 1].isDigit() || ((s[i + 1] == u'+' || s[i + 1] == u'-') && i + 2 < n && s[i + 2].isDigit()))) {
                i += 2;
                while (i < n && s[i].isDigit()) ++i;
            }
            out.push_back({Kind::Number, s.mid(start, i - start)});
        } else if (c == u'?') {
            ++i;
            out.push_back({Kind::Param, QStringLiteral("?")});
        } else if (c == u'@' || c == u':') {
            ++i;
            while (i < n && IsWordChar(s[i])) ++i;
            // A lone "@" or ":" is punctuation. "@@DATEFIRST" therefore becomes "@" followed by
            // the parameter "@DATEFIRST", the pair Translate looks for.
            if (i - start > 1)
                out.push_back({Kind::Param, s.mid(start, i - start)});
            else
                out.push_back({Kind::Punct, s.mid(start, 1)});
        } else if (IsWordStart(c)) {
            while (i < n && IsWordChar(s[i])) ++i;
            out.push_back({Kind::Word, s.mid(start, i - start)});
        } else {
            // Two-character operators stay one token so "<>" and "||" survive a rewrite.
            static const QSet<QString> pairs{"<>", "<=", ">=", "!=", "||", "=="};
            if (i + 1 < n && pairs.contains(s.mid(i, 2))) {
                i += 2;
            } else {
                ++i;
            }
            out.push_back({Kind::Punct, s.mid(start, i - start)});
        }
    }
    return out;
}

QString Join(const std::vector<Token>& tokens) {
    QString s;
    for (const auto& t : tokens) s += t.text;
    return s;
}

// Spaces and comments stay in the vector so that Join can restore them; code that reads the
// grammar steps over them with this test.
bool Significant(const Token& t) { return t.kind != Kind::Space && t.kind != Kind::Comment; }

// The copy has its own indexes. It serves functions that only read a statement; those that rewrite
// it or cut pieces out of it work on the full vector.
std::vector<Token> SignificantOnly(const std::vector<Token>& tokens) {
    std::vector<Token> out;
    for (const auto& t : tokens)
        if (Significant(t)) out.push_back(t);
    return out;
}

// Compares without regard to case and by the whole token, so Is(t, "<") does not match "<=". A
// token whose text was cleared matches no word.
bool Is(const Token& t, const char* word) {
    return (t.kind == Kind::Word || t.kind == Kind::Punct) && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

QString Unquote(const Token& t) {
    if (t.kind == Kind::Quoted) return t.text.mid(1, t.text.size() - 2);
    return t.text;
}

// Strips the outer quotes and halves the doubled ones: 'O''Brien' gives O'Brien. Expects the
// token's text with both its quotes.
QString LiteralValue(const QString& literal) {
    QString inner = literal.mid(1, literal.size() - 2);
    inner.replace(QLatin1String("''"), QLatin1String("'"));
    return inner;
}

// Words that begin a statement. ParseProcedureCall needs them because a procedure may be called by
// its bare name, and "COMMIT" alone would otherwise read as a call. Only unquoted words are
// checked against the list.
const QSet<QString>& StatementKeywords() {
    static const QSet<QString> words{
        "SELECT", "INSERT", "UPDATE", "DELETE", "WITH", "CREATE", "DROP", "ALTER", "BEGIN", "COMMIT", "ROLLBACK",
        "PRAGMA", "ATTACH", "DETACH", "REPLACE", "VALUES", "EXPLAIN", "SET", "DECLARE", "IF", "USE", "ANALYZE",
        "VACUUM", "REINDEX", "SAVEPOINT", "RELEASE", "END", "TRUNCATE", "MERGE", "PRINT", "RETURN", "GO"};
    return words;
}

// Index of the next significant token at or after i, or -1.
qsizetype NextSig(const std::vector<Token>& t, qsizetype i) {
    while (i < static_cast<qsizetype>(t.size()) && !Significant(t[i])) ++i;
    return i < static_cast<qsizetype>(t.size()) ? i : -1;
}

// The last significant token at or before i, or -1 when there is none; the counterpart of NextSig.
qsizetype PrevSig(const std::vector<Token>& t, qsizetype i) {
    while (i >= 0 && !Significant(t[i])) --i;
    return i;
}


// Where the operand that ends at token p begins: a name (a.b.c), a call or a bracketed expression; -1 otherwise.
qsizetype OperandStart(const std::vector<Token>& t, qsizetype p) {
    // Walks back to the matching "(" and takes a word before it as the function's name: from the
    // last token of "LEFT(a, 2)" it gives LEFT, from that of "(a + b)" the opening bracket.
    if (Is(t[p], ")")) {
        int depth = 0;
        for (; p >= 0; --p) {
            if (Is(t[p], ")")) ++depth;
            else if (Is(t[p], "(") && --depth == 0) break;
        }
        if (p < 0) return -1;
        const qsizetype name = PrevSig(t, p - 1);
        return name >= 0 && t[name].kind == Kind::Word ? name : p;
    }
    while (p >= 0 && (t[p].kind == Kind::Word || t[p].kind == Kind::Quoted)) {
        const qsizetype dot = PrevSig(t, p - 1);
        if (dot < 0 || t[dot].kind != Kind::Punct || !(t[dot].text == u'.' || t[dot].text == QLatin1String("..")))
            return p;
        p = PrevSig(t, dot - 1);
    }
    // A literal, a number or a parameter ends up here, so callers read -1 as "not a name, call or
    // bracket".
    return -1;
}

// A token still present after the rewrites (a rewrite clears the text of what it drops).
bool Live(const Token& t) { return Significant(t) && !t.text.isEmpty(); }

// Looks no further than end, so that a search inside one pair of brackets does not run on into the
// statement around it.
qsizetype NextLive(const std::vector<Token>& t, qsizetype i, qsizetype end) {
    while (i < end && !Live(t[i])) ++i;
    return i < end ? i : -1;
}

// The ")" that closes the "(" at `open`, or `end` when it is not closed.
qsizetype Closing(const std::vector<Token>& t, qsizetype open, qsizetype end) {
    // The count starts at the bracket at open itself, so nested pairs cancel out and the first
    // return to zero is its partner. Callers compare the result with end before they use it as a
    // token.
    int depth = 0;
    for (qsizetype i = open; i < end; ++i) {
        if (!Live(t[i])) continue;
        if (Is(t[i], "(")) ++depth;
        if (Is(t[i], ")") && --depth == 0) return i;
    }
    return end;
}

// "SELECT [DISTINCT|ALL] TOP n" / "TOP (n)" becomes "LIMIT n" at the end of that SELECT, in every nesting level
// [begin, end) holds: a subquery keeps its own limit, and a member of a UNION is limited on its own (SQLite allows a
// limit only at the end of the whole compound, so the member becomes a subquery).
void TranslateTop(std::vector<Token>& t, qsizetype begin, qsizetype end) {
    // The tokens of this level, nested parentheses handled on their own.
    std::vector<qsizetype> level;
    for (qsizetype i = begin; i < end; ++i) {
        if (!Live(t[i])) continue;
        level.push_back(i);
        // The inner level is rewritten first, and only its two brackets enter this level. An inner
        // SELECT, UNION or ORDER BY therefore cannot be mistaken for one of this level, while a
        // closing ")" can still be the token a LIMIT is put after.
        if (Is(t[i], "(")) {
            const qsizetype close = Closing(t, i, end);
            TranslateTop(t, i + 1, close);
            if (close < end) level.push_back(close);
            i = close;
        }
    }
    while (!level.empty() && Is(t[level.back()], ";")) level.pop_back();

    // Splits the level at its set operators; each member holds the token indexes of one SELECT.
    // The ALL or DISTINCT after an operator is skipped with it.
    std::vector<std::vector<qsizetype>> members(1);
    for (size_t k = 0; k < level.size(); ++k) {
        const Token& tok = t[level[k]];
        if (Is(tok, "UNION") || Is(tok, "EXCEPT") || Is(tok, "INTERSECT")) {
            if (k + 1 < level.size() && (Is(t[level[k + 1]], "ALL") || Is(t[level[k + 1]], "DISTINCT"))) ++k;
            members.emplace_back();
        } else {
            members.back().push_back(level[k]);
        }
    }
    const bool compound = members.size() > 1;
    for (size_t m = 0; m < members.size(); ++m) {
        auto& member = members[m];
        auto select = std::find_if(member.begin(), member.end(), [&t](qsizetype i) { return Is(t[i], "SELECT"); });
        if (select == member.end()) continue;
        auto k = select + 1;
        if (k != member.end() && (Is(t[*k], "DISTINCT") || Is(t[*k], "ALL"))) ++k;
        if (k == member.end() || !Is(t[*k], "TOP")) continue;
        // Accepts a number or a "?" with or without brackets, "TOP 5" or "TOP (5)". With another
        // expression the TOP is left as it stands.
        const qsizetype top = *k;
        qsizetype v = NextLive(t, top + 1, end);
        const bool paren = v >= 0 && Is(t[v], "(");
        if (paren) v = NextLive(t, v + 1, end);
        if (v < 0 || (t[v].kind != Kind::Number && t[v].text != u'?')) continue;
        // A bound count moves to the end; only safe when no later placeholder would change places with it.
        if (t[v].text == u'?' && CountPlaceholders(Join({t.begin() + v + 1, t.begin() + end})) > 0) continue;
        const QString count = t[v].text;
        const qsizetype last = paren ? NextLive(t, v + 1, end) : v;
        for (qsizetype x = top; x <= last; ++x) t[x].text.clear();

        // The compound's closing ORDER BY belongs to the whole union, not to its last member.
        qsizetype tail = member.back();
        if (compound && m + 1 == members.size()) {
            for (auto o = select; o != member.end(); ++o)
                if (Is(t[*o], "ORDER") && o + 1 != member.end() && Is(t[*(o + 1)], "BY")) {
                    tail = *(o - 1);
                    break;
                }
        }
        if (compound) {
            // For example "SELECT TOP 1 a FROM x UNION SELECT TOP 2 b FROM y ORDER BY a" becomes
            // "SELECT * FROM (SELECT a FROM x LIMIT 1) UNION SELECT * FROM (SELECT b FROM y LIMIT
            // 2) ORDER BY a", blanks aside. The texts go onto existing tokens, so the indexes held
            // in the other members stay right.
            t[*select].text.prepend(QStringLiteral("SELECT * FROM ("));
            t[tail].text += QStringLiteral(" LIMIT ") + count + QStringLiteral(")");
        } else {
            t[tail].text += QStringLiteral(" LIMIT ") + count;
        }
    }
}

// A table's "WITH (UPDLOCK, HOLDLOCK)" starting at token i: the index of its ")", or -1 when none starts there.
qsizetype TableHintEnd(const std::vector<Token>& t, qsizetype i) {
    // Known hint words are listed because WITH also opens a common table expression. One unknown
    // word between the brackets makes the whole thing no hint, and an empty pair of brackets is
    // none either.
    static const QSet<QString> hints{"NOLOCK",       "UPDLOCK",       "HOLDLOCK",         "ROWLOCK",
                                     "PAGLOCK",      "TABLOCK",       "TABLOCKX",         "XLOCK",
                                     "READPAST",     "READCOMMITTED", "READUNCOMMITTED",  "REPEATABLEREAD",
                                     "SERIALIZABLE", "NOWAIT",        "READCOMMITTEDLOCK"};
    const auto n = static_cast<qsizetype>(t.size());
    if (i < 0 || i >= n || !Is(t[i], "WITH")) return -1;
    qsizetype j = NextSig(t, i + 1);
    if (j < 0 || !Is(t[j], "(")) return -1;
    bool word = false;
    for (j = NextSig(t, j + 1); j >= 0; j = NextSig(t, j + 1)) {
        if (Is(t[j], ")")) return word ? j : -1;
        if (Is(t[j], ",")) continue;
        if (t[j].kind != Kind::Word || !hints.contains(t[j].text.toUpper())) return -1;
        word = true;
    }
    return -1;
}

// Every table hint cleared from the tokens: the embedded database has no use for them.
void DropTableHints(std::vector<Token>& t) {
    for (qsizetype i = 0; i < static_cast<qsizetype>(t.size()); ++i)
        if (const qsizetype end = TableHintEnd(t, i); end >= 0)
            for (qsizetype k = i; k <= end; ++k)
                t[k] = {Kind::Space, QString()};
}

// A table's name of one to three parts starting at `first` ("tbA", "dbo.tbA", "STATION..tbA", "STATION.dbo.tbA",
// a procedure body's "PATIENT_DATA.tbPatient"): its own name, its database where the name gives one (an owner such
// as dbo is none), and the index of its last part.
struct TableName {
    // Kept in upper case, so that names can be compared and listed once however the statement
    // spells them.
    QString own;      // upper-cased
    QString database; // upper-cased; empty when the name gives none
    // Code that goes on reading after the name starts from the token behind this index.
    qsizetype last;
    int parts;
};

// Reads on as long as a dot and another name follow. "STATION..tbA" has two parts and a double
// dot, so its database is STATION; "STATION.dbo.tbA" has one because it has three parts;
// "PATIENT_DATA.tbPatient" because its first part is not dbo; "dbo.tbA" and "tbA" have none. The
// token at first must be a word or a quoted name.
TableName ReadTableName(const std::vector<Token>& t, qsizetype first) {
    const QString head = Unquote(t[first]);
    TableName name{head, QString(), first, 1};
    bool doubleDot = false;
    for (qsizetype k = NextSig(t, first + 1); k >= 0 && Is(t[k], ".");) {
        qsizetype m = NextSig(t, k + 1);
        const bool skipped = m >= 0 && Is(t[m], ".");
        if (skipped) m = NextSig(t, m + 1);
        if (m < 0 || (t[m].kind != Kind::Word && t[m].kind != Kind::Quoted)) break;
        doubleDot = doubleDot || skipped;
        name.last = m;
        ++name.parts;
        name.own = Unquote(t[m]);
        k = NextSig(t, m + 1);
    }
    name.own = name.own.toUpper();
    if (name.parts > 2 || doubleDot || (name.parts == 2 && head.compare(u"dbo", Qt::CaseInsensitive) != 0))
        name.database = head.toUpper();
    return name;
}

// The one spelling of a table used in the answers: "STATION..TBA" with a database, "TBA" without.
QString Key(const TableName& name) {
    return QualifiedTable(name.own, name.database);
}

// The tables a SELECT reads: for each, the token its hint follows (its name or alias) and whether it has one.
struct TableRead {
    // An index into the same token vector, so it can be used only with the tokens it was read
    // from.
    qsizetype last;
    bool hinted;
    QString name;  // by database and table as QualifiedTable gives it
    QString own;   // the table's own name, without its database or owner, upper-cased
    QString alias; // upper-cased; empty when it has none
};

// A statement that begins with WITH may lead to a change, so one INSERT, UPDATE, DELETE or MERGE
// anywhere in it makes it no read. Words in literals, comments or brackets do not count. An empty
// statement is no read.
bool IsSelect(const std::vector<Token>& t) {
    const qsizetype first = NextSig(t, 0);
    if (first < 0) return false;
    if (Is(t[first], "SELECT")) return true;
    if (!Is(t[first], "WITH")) return false;
    for (const Token& tok : t)
        if (Is(tok, "INSERT") || Is(tok, "UPDATE") || Is(tok, "DELETE") || Is(tok, "MERGE")) return false;
    return true;
}

// Looks at each FROM and JOIN in the tokens, whatever its nesting. Tables of subqueries are found
// by the same pass, which is why a bracketed source is stepped over rather than entered. The
// result follows the order of the text, and a table read twice appears twice.
std::vector<TableRead> TablesRead(const std::vector<Token>& t) {
    // Keywords that can follow a table's name. Without them "tbA WHERE" would take WHERE as the
    // alias, and the hint LockedRead writes would land behind it.
    static const QSet<QString> notAlias{"WHERE",     "JOIN", "INNER",  "LEFT",  "RIGHT",  "FULL",  "OUTER",
                                        "CROSS",     "ON",   "ORDER",  "GROUP", "HAVING", "UNION", "EXCEPT",
                                        "INTERSECT", "WITH", "OPTION", "FOR",   "SELECT", "AS",    "INTO",
                                        "APPLY",     "WHEN", "THEN",   "ELSE",  "END",    "AND",   "OR",
                                        "NOT",       "IN",   "IS",     "FROM",  "OUTER",  "PIVOT", "UNPIVOT"};
    std::vector<TableRead> out;
    const auto n = static_cast<qsizetype>(t.size());
    // The names a WITH gives its common table expressions are no tables.
    QSet<QString> named;
    for (qsizetype i = NextSig(t, 0); i >= 0 && Is(t[i], "WITH");) {
        qsizetype name = NextSig(t, i + 1);
        if (name < 0 || (t[name].kind != Kind::Word && t[name].kind != Kind::Quoted)) break;
        named.insert(Unquote(t[name]).toUpper());
        qsizetype j = NextSig(t, name + 1);
        if (j >= 0 && Is(t[j], "(")) j = NextSig(t, Closing(t, j, n) + 1);
        if (j < 0 || !Is(t[j], "AS")) break;
        j = NextSig(t, j + 1);
        if (j < 0 || !Is(t[j], "(")) break;
        j = NextSig(t, Closing(t, j, n) + 1);
        if (j < 0 || !Is(t[j], ",")) break;
        i = j; // the next expression after the comma is read as after WITH
    }
    const auto source = [&](qsizetype j) -> qsizetype {
        // One table source at j; gives the index of the token after it.
        if (j < 0) return -1;
        // The last token of the source so far: the end of its name or the closing bracket, then
        // its alias if one follows. A hint stands after the alias, so this is the place to look
        // for one or to add one.
        qsizetype last;
        bool table = false;
        TableName name;
        if (Is(t[j], "(")) {
            last = Closing(t, j, n);
            if (last >= n) return -1;
        } else if (t[j].kind == Kind::Word || t[j].kind == Kind::Quoted) {
            if (t[j].kind == Kind::Word && notAlias.contains(t[j].text.toUpper())) return j;
            name = ReadTableName(t, j);
            last = name.last;
            const qsizetype after = NextSig(t, last + 1);
            if (after >= 0 && Is(t[after], "(")) return NextSig(t, Closing(t, after, n) + 1); // a function's rows
            // A one-part name that a WITH defined is a named query, not a stored table. With a
            // database or owner in front it can only be a table.
            table = !(name.parts == 1 && named.contains(name.own));
        } else {
            return j;
        }
        qsizetype k = NextSig(t, last + 1);
        QString alias;
        if (k >= 0 && Is(t[k], "AS")) {
            const qsizetype a = NextSig(t, k + 1);
            if (a >= 0) {
                last = a;
                alias = Unquote(t[a]).toUpper();
            }
            k = NextSig(t, last + 1);
        } else if (k >= 0 && (t[k].kind == Kind::Quoted ||
                              (t[k].kind == Kind::Word && !notAlias.contains(t[k].text.toUpper())))) {
            last = k;
            alias = Unquote(t[k]).toUpper();
            k = NextSig(t, k + 1);
        }
        const qsizetype hintEnd = TableHintEnd(t, k);
        if (table) out.push_back({last, hintEnd >= 0, Key(name), name.own, alias});
        // Hands back the token after the source and its hint, so the caller can see whether a
        // comma brings another source.
        return hintEnd >= 0 ? NextSig(t, hintEnd + 1) : k;
    };
    for (qsizetype i = 0; i < n; ++i) {
        if (!Is(t[i], "FROM") && !Is(t[i], "JOIN")) continue;
        const bool from = Is(t[i], "FROM");
        qsizetype next = source(NextSig(t, i + 1));
        // Commas are followed only after FROM. After a JOIN the next comma may belong to something
        // else.
        while (from && next >= 0 && Is(t[next], ","))
            next = source(NextSig(t, next + 1));
    }
    return out;
}

// Walks back over cleared tokens as well, as code that runs after the rewrites must.
qsizetype PrevLive(const std::vector<Token>& t, qsizetype i) {
    while (i >= 0 && !Live(t[i]))
        --i;
    return i;
}

// Words that stand where a value does but name no column.
bool ValueWord(const Token& tok) {
    static const QSet<QString> words{"NULL", "END", "CASE", "SELECT", "NOT", "EXISTS", "ALL", "ANY", "SOME"};
    return tok.kind == Kind::Word && words.contains(tok.text.toUpper());
}

// True when tokens [from, to] are one column's name: "col", "t.col", "db.t.col".
bool BareColumn(const std::vector<Token>& t, qsizetype from, qsizetype to) {
    if (from < 0 || to < from) return false;
    bool name = true; // a name is expected next
    for (qsizetype i = from; i <= to; ++i) {
        if (!Live(t[i])) continue;
        if (name) {
            if ((t[i].kind != Kind::Word && t[i].kind != Kind::Quoted) || ValueWord(t[i])) return false;
        } else if (!Is(t[i], ".")) {
            return false;
        }
        name = !name;
    }
    return !name;
}

// The last token of the operand that starts at `q` (a name, a call, a bracketed expression, a value).
qsizetype OperandEnd(const std::vector<Token>& t, qsizetype q, qsizetype end) {
    if (q < 0) return -1;
    if (Is(t[q], "(")) return Closing(t, q, end);
    if (t[q].kind != Kind::Word && t[q].kind != Kind::Quoted) return q;
    qsizetype last = q;
    for (qsizetype k = NextLive(t, last + 1, end); k >= 0 && Is(t[k], ".");) {
        const qsizetype m = NextLive(t, k + 1, end);
        if (m < 0 || (t[m].kind != Kind::Word && t[m].kind != Kind::Quoted)) break;
        last = m;
        k = NextLive(t, m + 1, end);
    }
    const qsizetype after = NextLive(t, last + 1, end);
    if (after >= 0 && Is(t[after], "(")) return Closing(t, after, end);
    return last;
}

// Comparisons and orderings on values that are not columns take the server's collation (see Translate): the
// tokens after which it is written.
std::vector<qsizetype> CollationPoints(const std::vector<Token>& t) {
    std::vector<qsizetype> points;
    const auto n = static_cast<qsizetype>(t.size());
    for (qsizetype i = 0; i < n; ++i) {
        const Token& op = t[i];
        const bool comparison =
            op.kind == Kind::Punct &&
            (op.text == u'=' || op.text == u'<' || op.text == u'>' || op.text == QLatin1String("<>") ||
             op.text == QLatin1String("!=") || op.text == QLatin1String("<=") || op.text == QLatin1String(">="));
        const bool in = Is(op, "IN");
        if (!comparison && !in) continue;
        qsizetype p = PrevLive(t, i - 1);
        // In "a NOT IN (...)" the left operand stands before the NOT.
        if (in && p >= 0 && Is(t[p], "NOT")) p = PrevLive(t, p - 1);
        if (p < 0) continue;
        const qsizetype start = OperandStart(t, p);
        if (BareColumn(t, start, p)) continue;
        const qsizetype q = NextLive(t, i + 1, n);
        if (q < 0) continue;
        // A column on the right brings its collation to the comparison just as one on the left
        // does. For IN the right side is not asked, since SQLite uses the collation of the left
        // operand there.
        if (comparison && BareColumn(t, q, OperandEnd(t, q, n))) continue;
        // A list or a subquery after IN: a column on the left was the only collation it could take.
        points.push_back(p);
    }
    // ORDER BY and GROUP BY terms that are not columns (nor a column's place): the server groups two texts that
    // differ only by case or trailing blanks as one.
    for (qsizetype i = 0; i < n; ++i) {
        if (!Is(t[i], "ORDER") && !Is(t[i], "GROUP")) continue;
        const qsizetype by = NextLive(t, i + 1, n);
        if (by < 0 || !Is(t[by], "BY")) continue;
        qsizetype term = NextLive(t, by + 1, n);
        while (term >= 0) {
            // The term runs to a comma, the end of its level, or the clause's end.
            qsizetype last = -1;
            qsizetype k = term;
            int depth = 0;
            for (; k < n; ++k) {
                if (!Live(t[k])) continue;
                if (Is(t[k], "("))
                    ++depth;
                else if (Is(t[k], ")") && --depth < 0)
                    break;
                // These words and signs end a term only outside its own brackets. In "ORDER BY
                // f(a, b) DESC, c" the comma inside f does not split it, and the first term ends
                // at the ")", so the collation is written before DESC, where SQLite expects it.
                if (depth == 0 && (Is(t[k], ",") || Is(t[k], ";") || Is(t[k], "ASC") || Is(t[k], "DESC") ||
                                   Is(t[k], "OPTION") || Is(t[k], "FOR") || Is(t[k], "UNION") || Is(t[k], "LIMIT") ||
                                   Is(t[k], "HAVING") || Is(t[k], "ORDER") || Is(t[k], "EXCEPT") ||
                                   Is(t[k], "INTERSECT") || Is(t[k], "WITH")))
                    break;
                last = k;
            }
            // A single number, as in "ORDER BY 2", points to a column of the result. With a
            // collation behind it, it would become an ordinary constant and no longer name that
            // column.
            if (last >= 0 && !BareColumn(t, term, last) && !(term == last && t[term].kind == Kind::Number))
                points.push_back(last);
            while (k < n && !Live(t[k]))
                ++k;
            if (k < n && (Is(t[k], "ASC") || Is(t[k], "DESC"))) k = NextLive(t, k + 1, n);
            if (k < 0 || k >= n || !Is(t[k], ",")) break;
            term = NextLive(t, k + 1, n);
        }
    }
    return points;
}

} // namespace

// A short name for a statement. A procedure call is tried first, then the verb and target of a
// change, then the first FROM, and last the first word. "insert into tbA(x) ..." gives "INSERT
// INTO tbA", "EXEC STATION..spX 1" gives "procedure STATION..spX", and "begin transaction" gives
// "BEGIN". The target keeps the spelling it has in the statement.
QString StatementName(const QString& sql) {
    if (const auto call = ParseProcedureCall(sql))
        return QStringLiteral("procedure ") + (call->database.isEmpty() ? QString() : call->database + QStringLiteral("..")) +
               call->name;
    // The longer form of each verb comes before the shorter one. With INSERT tried first, "INSERT
    // INTO tbA" would give INTO as the table.
    static const QRegularExpression write(
        QStringLiteral(R"(^\s*(INSERT\s+INTO|INSERT|UPDATE|DELETE\s+FROM|DELETE|MERGE\s+INTO|MERGE)\s+([^\s(,;]+))"),
        QRegularExpression::CaseInsensitiveOption);
    if (const auto m = write.match(sql); m.hasMatch())
        return m.captured(1).simplified().toUpper() + u' ' + m.captured(2);
    static const QRegularExpression read(QStringLiteral(R"(\bFROM\s+([^\s(,;]+))"),
                                         QRegularExpression::CaseInsensitiveOption);
    if (const auto m = read.match(sql); m.hasMatch()) return QStringLiteral("SELECT FROM ") + m.captured(1);
    return sql.simplified().section(u' ', 0, 0).toUpper();
}

// Reads "[EXEC] name arg, arg ..." and gives no value as soon as a token does not fit, so ordinary
// statements fall through. The arguments must be plain values: "spX @Id = ?, 'Ann', -5" is a call
// with a bound argument named @Id, a text and a number, while an expression, a variable as a
// value, a missing comma or a closing comma makes it no call.
std::optional<ProcCall> ParseProcedureCall(const QString& sql) {
    auto t = SignificantOnly(Tokenize(sql));
    while (!t.empty() && Is(t.back(), ";")) t.pop_back();
    size_t i = 0;
    if (i < t.size() && (Is(t[i], "EXEC") || Is(t[i], "EXECUTE"))) ++i;
    if (i >= t.size() || (t[i].kind != Kind::Word && t[i].kind != Kind::Quoted)) return std::nullopt;
    if (t[i].kind == Kind::Word && StatementKeywords().contains(t[i].text.toUpper())) return std::nullopt;

    // name: a | db..a | db.owner.a | db.a
    QStringList parts{Unquote(t[i++])};
    while (i < t.size() && Is(t[i], ".")) {
        ++i;
        if (i < t.size() && Is(t[i], ".")) {
            // The empty part stands for the owner left out in "db..a", which then counts three
            // parts like "db.owner.a". The database is the first part and the name the last in
            // both.
            parts << QString();
            continue;
        }
        if (i >= t.size() || (t[i].kind != Kind::Word && t[i].kind != Kind::Quoted)) return std::nullopt;
        parts << Unquote(t[i++]);
    }
    ProcCall call;
    call.name = parts.last();
    if (parts.size() >= 2) call.database = parts.first();
    if (parts.size() > 3 || call.name.isEmpty()) return std::nullopt;

    while (i < t.size()) {
        ProcArg arg;
        // The name is taken only when "=" follows. "@Id" without it would be a variable passed as
        // a value, which the checks below refuse.
        if (t[i].kind == Kind::Param && t[i].text.startsWith(u'@') && i + 1 < t.size() && Is(t[i + 1], "=")) {
            arg.name = t[i].text;
            i += 2;
        }
        if (i >= t.size()) return std::nullopt;
        const Token& v = t[i];
        if (v.kind == Kind::Param && v.text == u'?') {
            arg.bound = true;
        } else if (v.kind == Kind::Literal) {
            // The text goes into the argument without its quotes, and a number below becomes a
            // real number, so the values can be used without parsing SQL again.
            arg.value = LiteralValue(v.text);
        } else if (v.kind == Kind::Word && v.text.compare(QLatin1String("N"), Qt::CaseInsensitive) == 0 &&
                   i + 1 < t.size() && t[i + 1].kind == Kind::Literal) {
            arg.value = LiteralValue(t[++i].text);
        } else if (v.kind == Kind::Number || (Is(v, "-") && i + 1 < t.size() && t[i + 1].kind == Kind::Number)) {
            QString num = v.kind == Kind::Number ? v.text : QStringLiteral("-") + t[++i].text;
            bool ok = false;
            const qlonglong n = num.toLongLong(&ok);
            // Whole numbers stay whole. One with a fraction, or too large for 64 bits, becomes a
            // double, which may lose digits.
            arg.value = ok ? QVariant(n) : QVariant(num.toDouble());
        } else if (v.kind == Kind::Word && Is(v, "NULL")) {
            arg.value = QVariant();
        } else if (v.kind == Kind::Word) {
            arg.value = v.text; // T-SQL takes a bare word as text
        } else {
            return std::nullopt;
        }
        ++i;
        call.args.push_back(arg);
        if (i < t.size()) {
            if (!Is(t[i], ",")) return std::nullopt;
            ++i;
            // After a comma another argument must follow.
            if (i >= t.size()) return std::nullopt;
        }
    }
    return call;
}

// The server accepts a procedure's bare name only as the first statement of a batch, so the EXEC
// is written out: "spX 1" becomes "EXEC spX 1". Text that is no call, or has its EXEC already,
// comes back unchanged.
QString ServerStatement(const QString& sql) {
    if (!ParseProcedureCall(sql)) return sql;
    const auto t = SignificantOnly(Tokenize(sql));
    if (!t.empty() && (Is(t[0], "EXEC") || Is(t[0], "EXECUTE"))) return sql;
    return QStringLiteral("EXEC ") + sql.trimmed();
}

// Gives the database's name without its brackets and in the statement's own spelling, or no value
// when there is more to the statement than USE, one name and closing semicolons.
std::optional<QString> ParseUse(const QString& sql) {
    auto t = SignificantOnly(Tokenize(sql));
    while (!t.empty() && Is(t.back(), ";")) t.pop_back();
    if (t.size() == 2 && Is(t[0], "USE") && (t[1].kind == Kind::Word || t[1].kind == Kind::Quoted))
        return Unquote(t[1]);
    return std::nullopt;
}

// Cuts at semicolon tokens, so one inside a literal, a quoted name or a comment does not split.
// The semicolons are dropped, comments stay with the statement they stand in, and a piece of
// nothing but blanks and comments is left out.
QStringList SplitStatements(const QString& sql) {
    QStringList out;
    QString current;
    bool meaningful = false;
    for (const auto& t : Tokenize(sql)) {
        if (t.kind == Kind::Punct && t.text == u';') {
            if (meaningful) out << current;
            current.clear();
            meaningful = false;
            continue;
        }
        current += t.text;
        if (Significant(t)) meaningful = true;
    }
    if (meaningful) out << current;
    return out;
}

// Returns the first construct that SQLite would run and the server would refuse, in a form fit for
// a message, or an empty string. It shows up mistakes that a run against the embedded database
// alone would hide. A name in brackets is not looked at, so a column can still be called [Limit].
QString SqliteOnlySyntax(const QString& statement) {
    const auto t = SignificantOnly(Tokenize(statement));
    // Functions SQLite has and SQL Server has not, refused where they are called.
    static const QSet<QString> functions{"IFNULL", "SUBSTR", "STRFTIME", "DATETIME", "JULIANDAY", "GROUP_CONCAT",
                                         "PRINTF", "INSTR", "LAST_INSERT_ROWID", "CHANGES"};
    for (size_t i = 0; i < t.size(); ++i) {
        const Token& tok = t[i];
        if (tok.kind == Kind::Punct && tok.text == QLatin1String("||")) return QStringLiteral("||");
        if (tok.kind != Kind::Word) continue;
        const QString upper = tok.text.toUpper();
        const bool call = i + 1 < t.size() && Is(t[i + 1], "(");
        // A column named like a function ("X.DateTime") is no call.
        const bool member = i > 0 && Is(t[i - 1], ".");
        if (call && !member && functions.contains(upper)) return upper;
        if (upper == QLatin1String("LIMIT") || upper == QLatin1String("RETURNING")) return upper;
        if (upper == QLatin1String("ROWID") || upper == QLatin1String("_ROWID_")) return tok.text;
        if (upper == QLatin1String("INSERT") && i + 1 < t.size() && Is(t[i + 1], "OR"))
            return QStringLiteral("INSERT OR ") + (i + 2 < t.size() ? t[i + 2].text.toUpper() : QString());
        // Only as the first word: REPLACE(text, a, b) is a function both engines have.
        if (upper == QLatin1String("REPLACE") && i == 0) return QStringLiteral("REPLACE INTO");
    }
    return {};
}

// SQL Server stops a recursive query with an error after 100 levels unless OPTION (MAXRECURSION n)
// says otherwise, while SQLite has no such default. A query that needs more levels would pass on
// the embedded database and fail on the server.
bool RecursionWithoutLimit(const QString& statement) {
    const auto t = SignificantOnly(Tokenize(statement));
    const auto n = t.size();
    bool recursive = false;
    for (size_t i = 0; i + 1 < n && !recursive; ++i) {
        if (!Is(t[i], "WITH") || t[i + 1].kind != Kind::Word) continue;
        const QString name = t[i + 1].text;
        size_t k = i + 2;
        if (k < n && Is(t[k], "(")) // the column list
            while (k < n && !Is(t[k], ")")) ++k;
        if (k + 2 >= n || !Is(t[k + 1], "AS") || !Is(t[k + 2], "(")) continue;
        int depth = 0;
        // Counts from the expression's opening bracket and stops at its partner, so only a mention
        // of the name inside its own body makes it recursive. The SELECT that follows names it as
        // well, and that is no recursion.
        for (size_t j = k + 2; j < n; ++j) {
            if (Is(t[j], "(")) ++depth;
            if (Is(t[j], ")") && --depth == 0) break;
            if (t[j].kind == Kind::Word && t[j].text.compare(name, Qt::CaseInsensitive) == 0) recursive = true;
        }
    }
    if (!recursive) return false;
    // The presence of the option is enough; its number is not looked at.
    for (size_t i = 0; i + 2 < n; ++i)
        if (Is(t[i], "OPTION") && Is(t[i + 1], "(") && Is(t[i + 2], "MAXRECURSION")) return false;
    return true;
}

QString ReservedWordAsName(const QString& statement) {
    // The server's reserved words that the station's statements never use as keywords: one written bare can only
    // be meant as a name, and the server stops the statement at it.
    static const QSet<QString> reserved{
        "AUTHORIZATION", "BACKUP", "BROWSE", "BULK", "CHECKPOINT", "CLOSE", "COMPUTE", "CONTAINS", "CONTAINSTABLE",
        "CURRENT", "CURRENT_USER", "CURSOR", "DBCC", "DEALLOCATE", "DENY", "DISK", "DISTRIBUTED", "DUMP", "ERRLVL",
        "EXIT", "EXTERNAL", "FETCH", "FILE", "FILLFACTOR", "FREETEXT", "FREETEXTTABLE", "GOTO", "GRANT", "HOLDLOCK",
        "IDENTITYCOL", "KEY", "KILL", "LINENO", "LOAD", "NATIONAL", "NOCHECK", "OF", "OFF", "OFFSETS", "OPEN",
        "OPENDATASOURCE", "OPENQUERY", "OPENROWSET", "OPENXML", "PERCENT", "PLAN", "PRECISION", "PRINT", "PUBLIC",
        "RAISERROR", "READ", "READTEXT", "RECONFIGURE", "REPLICATION", "RESTORE", "RESTRICT", "REVERT", "REVOKE",
        "ROWGUIDCOL", "RULE", "SAVE", "SECURITYAUDIT", "SESSION_USER", "SETUSER", "SHUTDOWN", "SOME", "STATISTICS",
        "SYSTEM_USER", "TABLESAMPLE", "TEXTSIZE", "TSEQUAL", "UPDATETEXT", "USER", "VARYING", "WAITFOR", "WITHIN",
        "WRITETEXT"};
    std::vector<Token> t = Tokenize(statement);
    DropTableHints(t); // a lock's HOLDLOCK is no name
    for (const Token& tok : t)
        if (tok.kind == Kind::Word && reserved.contains(tok.text.toUpper())) return tok.text;
    return {};
}

// A bound pattern is typed text, in which %, _ and [ work as wildcards unless an ESCAPE goes with
// them. "name LIKE ? AND x = 1" gives true, "name LIKE ? ESCAPE '!'" gives false, and so does a
// pattern written out as a literal.
bool LikeWithoutEscape(const QString& statement) {
    const auto t = SignificantOnly(Tokenize(statement));
    for (size_t i = 0; i < t.size(); ++i) {
        if (!Is(t[i], "LIKE")) continue;
        bool bound = false;
        int depth = 0;
        for (size_t j = i + 1; j < t.size(); ++j) {
            if (Is(t[j], "(")) ++depth;
            if (Is(t[j], ")") && --depth < 0) break;
            if (depth == 0 && (Is(t[j], "ESCAPE") || Is(t[j], "AND") || Is(t[j], "OR") || Is(t[j], "ORDER") ||
                               Is(t[j], "GROUP") || Is(t[j], "THEN") || Is(t[j], "UNION") || Is(t[j], ";"))) {
                // ESCAPE settles this LIKE; another word that ends the pattern shows there is
                // none. The flag is cleared so that the check after the loop does not fire, and
                // the search goes on to the next LIKE.
                if (bound && !Is(t[j], "ESCAPE")) return true;
                bound = false;
                break;
            }
            // A placeholder counts at any depth, so "LIKE '%' + ? + '%'" and "LIKE (?)" are bound
            // patterns too.
            if (t[j].kind == Kind::Param) bound = true;
        }
        // Reached with the flag set when the pattern ran to the end of the statement or to the
        // bracket around the LIKE.
        if (bound) return true;
    }
    return false;
}

// Judges the shape only: "3/4/2024", "2024/03/04 10:15" and even "99/99/9999" pass. Each run has
// one to four digits, and what stands behind the blank or T is not read.
bool SlashedDate(QStringView text) {
    const QStringView t = text.trimmed();
    // Three runs of digits joined by two slashes, and nothing but a time after them.
    qsizetype i = 0;
    for (int run = 0; run < 3; ++run) {
        const qsizetype start = i;
        while (i < t.size() && t[i].isDigit()) ++i;
        if (i == start || i - start > 4) return false;
        if (run < 2) {
            if (i >= t.size() || t[i] != u'/') return false;
            ++i;
        }
    }
    return i == t.size() || t[i] == u' ' || t[i] == u'T';
}

// True when the text reads as month, day and four-digit year and that day exists. "03/25/2024"
// passes; "25/03/2024" fails because there is no month 25, "02/30/2024" because there is no such
// day, and "2024/03/04" because its last run has two digits. "03/04/2024" passes as March 4.
bool MonthFirstDate(QStringView text) {
    if (!SlashedDate(text)) return false;
    const QStringView t = text.trimmed();
    const qsizetype first = t.indexOf(u'/');
    const qsizetype second = t.indexOf(u'/', first + 1);
    qsizetype end = second + 1;
    while (end < t.size() && t[end].isDigit())
        ++end;
    if (end - second - 1 != 4) return false;
    const int month = t.first(first).toInt();
    const int day = t.sliced(first + 1, second - first - 1).toInt();
    const int year = t.sliced(second + 1, 4).toInt();
    return QDate(year, month, day).isValid();
}

// Finds the placeholders whose values are compared by order, not just for equality. For "a = ? AND
// b >= ? AND c BETWEEN ? AND ?" the places are 1, 2 and 3, counted from 0 over the "?" marks.
// Named parameters go into names, once each regardless of case. Either pointer may be null, and
// the lists are added to, not cleared.
void PlaceholdersComparedInOrder(const QString& statement, std::vector<int>* places, QStringList* names) {
    const auto t = SignificantOnly(Tokenize(statement));
    const auto ordering = [](const Token& k) {
        return k.kind == Kind::Punct &&
               (k.text == u'<' || k.text == u'>' || k.text == QLatin1String("<=") || k.text == QLatin1String(">="));
    };
    // The AND that closes a BETWEEN: read back over its lower bound to the BETWEEN.
    const auto closesBetween = [&t](qsizetype and_) {
        int depth = 0;
        for (qsizetype j = and_ - 1; j >= 0; --j) {
            if (Is(t[j], ")")) ++depth;
            else if (Is(t[j], "(") && --depth < 0) return false;
            else if (depth > 0) continue;
            else if (Is(t[j], "BETWEEN")) return true;
            else if (Is(t[j], "AND") || Is(t[j], "OR") || Is(t[j], "WHERE") || Is(t[j], "ON") || Is(t[j], "WHEN") ||
                     Is(t[j], "THEN") || Is(t[j], "SELECT") || Is(t[j], ",") || Is(t[j], "HAVING"))
                return false;
        }
        return false;
    };
    int place = 0;
    const auto size = static_cast<qsizetype>(t.size());
    for (qsizetype i = 0; i < size; ++i) {
        if (t[i].kind != Kind::Param) continue;
        const bool bound = t[i].text == u'?';
        const bool compared = (i > 0 && (ordering(t[i - 1]) || Is(t[i - 1], "BETWEEN") ||
                                         (Is(t[i - 1], "AND") && closesBetween(i - 1)))) ||
                              (i + 1 < size && ordering(t[i + 1]));
        if (compared) {
            if (bound && places) places->push_back(place);
            if (!bound && names && !names->contains(t[i].text, Qt::CaseInsensitive)) names->append(t[i].text);
        }
        // Counted whether or not it was compared, so that the places match the order in which
        // values are bound.
        if (bound) ++place;
    }
}

// On the server UPDLOCK keeps others from taking the same rows for update, and HOLDLOCK holds the
// locks, with the gaps between the rows, to the end of the transaction. A table that has a hint
// keeps its own, and a statement that is no read comes back as it was.
QString LockedRead(const QString& statement) {
    std::vector<Token> t = Tokenize(statement);
    if (!IsSelect(t)) return statement;
    // The hint is added to the text of an existing token, so the indexes of the tables still to
    // come stay right: "FROM tbA a, tbB" becomes "FROM tbA a WITH (UPDLOCK, HOLDLOCK), tbB WITH
    // (UPDLOCK, HOLDLOCK)".
    for (const TableRead& read : TablesRead(t))
        if (!read.hinted) t[read.last].text += QStringLiteral(" WITH (UPDLOCK, HOLDLOCK)");
    return Join(t);
}

// Keeps a SELECT's FROM and conditions but asks for row numbers in place of its columns. "SELECT
// a.x, ? FROM tbA a WHERE a.k = ?" becomes "SELECT a.rowid FROM tbA a WHERE a.k = ?" with dropped
// at 1. No value is given where row numbers would not fit: a statement that does not begin with
// SELECT, a compound, an INTO, a TOP whose count is not a bare number, or no table in the outer
// FROM.
std::optional<RowsRead> RowsReadBy(const QString& statement) {
    const std::vector<Token> t = Tokenize(statement);
    const auto n = static_cast<qsizetype>(t.size());
    const qsizetype select = NextSig(t, 0);
    if (select < 0 || !Is(t[select], "SELECT")) return std::nullopt;
    qsizetype listStart = NextSig(t, select + 1);
    QString top;
    if (listStart >= 0 && (Is(t[listStart], "DISTINCT") || Is(t[listStart], "ALL")))
        listStart = NextSig(t, listStart + 1);
    if (listStart >= 0 && Is(t[listStart], "TOP")) {
        const qsizetype count = NextSig(t, listStart + 1);
        if (count < 0 || t[count].kind != Kind::Number) return std::nullopt;
        top = QStringLiteral("TOP ") + t[count].text + u' ';
        listStart = NextSig(t, count + 1);
    }
    if (listStart < 0) return std::nullopt;
    // The outermost FROM, and the clauses of the outermost statement.
    qsizetype from = -1, group = -1;
    int depth = 0;
    // The nesting of each token, kept so that the tables found below can be told apart by level.
    std::vector<int> depthAt(static_cast<size_t>(n), 0);
    for (qsizetype i = select; i < n; ++i) {
        depthAt[static_cast<size_t>(i)] = depth;
        if (!Live(t[i])) continue;
        if (Is(t[i], "("))
            ++depth;
        else if (Is(t[i], ")"))
            --depth;
        else if (depth == 0) {
            if (Is(t[i], "UNION") || Is(t[i], "EXCEPT") || Is(t[i], "INTERSECT") || Is(t[i], "INTO"))
                return std::nullopt;
            if (Is(t[i], "FROM") && from < 0) from = i;
            if (Is(t[i], "GROUP") && group < 0) group = i;
        }
    }
    if (from < 0) return std::nullopt;
    RowsRead rows;
    // Placeholders of the column list vanish with it. As they stand before the FROM, their values
    // are the first ones bound, and a caller has to leave out that many from the front.
    for (qsizetype i = listStart; i < from; ++i)
        if (t[i].kind == Kind::Param) ++rows.dropped;
    // The rows grouped are all read: their groups and the order of the groups are left out.
    qsizetype end = n;
    if (group >= 0) {
        // With GROUP BY a TOP limits the groups, not the rows read, so it cannot be carried over
        // to the rows.
        if (!top.isEmpty()) return std::nullopt;
        end = group;
    }
    QStringList columns;
    for (const TableRead& r : TablesRead(t)) {
        // Only tables of the outer FROM count. The row number of a table inside a subquery cannot
        // be named from outside it.
        if (r.last <= from || r.last >= end || depthAt[static_cast<size_t>(r.last)] != 0) continue;
        // A table that has an alias can be named only by that alias in its statement.
        const QString name = r.alias.isEmpty() ? r.own : r.alias;
        columns << name + QStringLiteral(".rowid");
        // Added in step with the columns, so the table at an index is the one whose row number
        // stands in that column.
        rows.tables << r.name;
    }
    if (columns.isEmpty()) return std::nullopt;
    std::vector<Token> tail(t.begin() + from, t.begin() + end);
    rows.sql = QStringLiteral("SELECT ") + top + columns.join(QStringLiteral(", ")) + u' ' + Join(tail);
    return rows;
}

// Adds the row numbers of RowsReadBy behind the statement's own columns, so one run gives both:
// "SELECT TOP 5 a.x FROM tbA a" becomes "SELECT TOP 5 a.x, a.rowid FROM tbA a". The statement's
// columns keep their places. It works only where each row of the answer comes from one row of the
// tables.
std::optional<RowsRead> RowsReadWithAnswer(const QString& statement) {
    std::optional<RowsRead> rows = RowsReadBy(statement);
    if (!rows) return std::nullopt;
    // The server's aggregates: a program statement calls no other (SqliteOnlySyntax refuses the embedded engine's).
    static const QSet<QString> aggregates{"COUNT", "COUNT_BIG", "SUM",        "MIN",          "MAX",
                                          "AVG",   "STDEV",     "STDEVP",     "VAR",          "VARP",
                                          "GROUPING", "STRING_AGG", "CHECKSUM_AGG", "GROUPING_ID"};
    const std::vector<Token> t = Tokenize(statement);
    const auto n = static_cast<qsizetype>(t.size());
    const qsizetype select = NextSig(t, 0);
    qsizetype listStart = NextSig(t, select + 1);
    // With row numbers beside them, equal rows would differ and DISTINCT would no longer merge
    // them.
    if (listStart < 0 || Is(t[listStart], "DISTINCT")) return std::nullopt;
    qsizetype from = -1;
    int depth = 0;
    for (qsizetype i = select; i < n; ++i) {
        if (!Live(t[i])) continue;
        if (Is(t[i], "("))
            ++depth;
        else if (Is(t[i], ")"))
            --depth;
        else if (depth == 0 && (Is(t[i], "GROUP") || Is(t[i], "HAVING")))
            return std::nullopt;
        else if (depth == 0 && Is(t[i], "FROM") && from < 0)
            from = i;
        // An aggregate makes one row out of many, so no single row number belongs to it. The words
        // are looked for at any depth before the outer FROM, so one in a subquery of the column
        // list also gives no value.
        if (from < 0 && t[i].kind == Kind::Word && aggregates.contains(t[i].text.toUpper())) return std::nullopt;
    }
    if (from < 0) return std::nullopt;
    // RowsReadBy's text is "SELECT [TOP n ]<row numbers> <the statement from its FROM on>".
    const QString tail = Join(std::vector<Token>(t.begin() + from, t.end()));
    // Steps over "SELECT " and, when there is one, "TOP n " to the first row number. The text was
    // put together with single blanks by RowsReadBy, and this count relies on it; a change to that
    // format has to be made here too.
    qsizetype columnsAt = rows->sql.indexOf(u' ') + 1;
    if (rows->sql.mid(columnsAt, 4).compare(QLatin1String("TOP "), Qt::CaseInsensitive) == 0)
        columnsAt = rows->sql.indexOf(u' ', columnsAt + 4) + 1;
    const qsizetype columnsEnd = rows->sql.size() - tail.size() - 1;
    // Without a GROUP BY both functions cut the same tail, so the text must end with it. The check
    // keeps a mismatch from cutting the columns at the wrong place.
    if (columnsAt <= 0 || columnsEnd <= columnsAt || !rows->sql.endsWith(tail)) return std::nullopt;
    QString head = Join(std::vector<Token>(t.begin(), t.begin() + from));
    while (!head.isEmpty() && head.back().isSpace())
        head.chop(1);
    rows->sql = head + QStringLiteral(", ") + rows->sql.mid(columnsAt, columnsEnd - columnsAt) + u' ' + tail;
    // The column list stays in this form, and its placeholders with it, so the values are bound as
    // for the original statement.
    rows->dropped = 0;
    return rows;
}

bool IsRead(const QString& statement) {
    return IsSelect(Tokenize(statement));
}

// True when at least one table of a read has no hint; a hint of any kind on a table counts. A
// statement that changes data gives false, as does a read without tables.
bool ReadsTablesUnlocked(const QString& statement) {
    const std::vector<Token> t = Tokenize(statement);
    if (!IsSelect(t)) return false;
    const auto reads = TablesRead(t);
    return std::any_of(reads.begin(), reads.end(), [](const TableRead& r) { return !r.hinted; });
}

// Each table once, in order of first mention and spelled as Key gives it. For a statement that is
// no read the list is empty.
QStringList ReadTables(const QString& statement) {
    const std::vector<Token> t = Tokenize(statement);
    QStringList names;
    if (!IsSelect(t)) return names;
    for (const TableRead& r : TablesRead(t))
        if (!names.contains(r.name)) names << r.name;
    return names;
}

// The table an UPDATE or DELETE works on, spelled as ReadTables spells it so that the two can be
// compared. Other statements, INSERT and MERGE among them, give an empty string.
QString ChangedTable(const QString& statement) {
    const std::vector<Token> t = Tokenize(statement);
    const auto n = static_cast<qsizetype>(t.size());
    qsizetype i = NextSig(t, 0);
    if (i < 0) return {};
    if (Is(t[i], "WITH")) {
        // The statement a WITH's expressions lead to: the first UPDATE or DELETE outside their brackets.
        int depth = 0;
        for (; i < n; ++i) {
            if (Is(t[i], "("))
                ++depth;
            else if (Is(t[i], ")"))
                --depth;
            else if (depth == 0 && (Is(t[i], "UPDATE") || Is(t[i], "DELETE")))
                break;
        }
        if (i >= n) return {};
    }
    if (!Is(t[i], "UPDATE") && !Is(t[i], "DELETE")) return {};
    qsizetype j = NextSig(t, i + 1);
    // Steps over "TOP n" or "TOP (n)" to reach the name, as in "DELETE TOP (10) FROM tbX".
    if (j >= 0 && Is(t[j], "TOP")) {
        j = NextSig(t, j + 1);
        if (j >= 0 && Is(t[j], "(")) j = Closing(t, j, n);
        j = j >= 0 && j < n ? NextSig(t, j + 1) : -1;
    }
    if (j >= 0 && Is(t[i], "DELETE") && Is(t[j], "FROM")) j = NextSig(t, j + 1);
    if (j >= 0 && Is(t[i], "UPDATE") && Is(t[j], "OR")) j = NextSig(t, NextSig(t, j + 1) + 1); // SQLite's OR IGNORE
    if (j < 0 || (t[j].kind != Kind::Word && t[j].kind != Kind::Quoted)) return {};
    const TableName target = ReadTableName(t, j);
    // "UPDATE p SET … FROM tbPatient p", "DELETE d FROM tbX d JOIN …": the name is an alias its FROM gives.
    if (target.parts == 1)
        for (const TableRead& r : TablesRead(t))
            if (r.alias == target.own) return r.name;
    return Key(target);
}

// A name that holds ".." already has its database and is returned as it is, so qualifying twice
// does no harm. Only the database is put in upper case here; the table's case is up to the caller.
QString QualifiedTable(const QString& table, const QString& database) {
    if (table.isEmpty() || database.isEmpty() || table.contains(QLatin1String(".."))) return table;
    return database.toUpper() + QLatin1String("..") + table;
}

// True for an UPDATE whose assignments each add to or take from the column they set, as in "SET n
// = n + 1, m = m - ?". Such a statement builds on what the row holds, so running it twice moves
// the values twice. One plain assignment, as in "SET n = n + 1, d = ?", makes it false.
bool StepsItsOwnValues(const QString& statement) {
    const std::vector<Token> all = Tokenize(statement);
    const std::vector<Token> t = SignificantOnly(all);
    const auto n = static_cast<qsizetype>(t.size());
    if (n == 0 || !Is(t[0], "UPDATE")) return false;
    qsizetype i = 1;
    while (i < n && !Is(t[i], "SET"))
        ++i;
    if (i >= n) return false;
    // One assignment after another up to the end of the SET list.
    const auto name = [&](qsizetype& k) -> QString {
        QString last;
        while (k < n && (t[k].kind == Kind::Word || t[k].kind == Kind::Quoted)) {
            last = Unquote(t[k]).toUpper();
            ++k;
            if (k < n && Is(t[k], "."))
                ++k;
            else
                break;
        }
        return last;
    };
    for (qsizetype k = i + 1; k < n;) {
        const QString column = name(k);
        if (column.isEmpty() || k >= n || !Is(t[k], "=")) return false;
        ++k;
        if (name(k) != column || k >= n || !(Is(t[k], "+") || Is(t[k], "-"))) return false;
        // Skips the rest of the expression. Commas within brackets, as in "n = n + ISNULL(?, 0)",
        // do not end it.
        int depth = 0;
        for (; k < n; ++k) {
            if (Is(t[k], "("))
                ++depth;
            else if (Is(t[k], ")"))
                --depth;
            else if (depth == 0 &&
                     (Is(t[k], ",") || Is(t[k], "WHERE") || Is(t[k], "FROM") || Is(t[k], "OUTPUT") || Is(t[k], ";")))
                break;
        }
        if (k >= n || !Is(t[k], ",")) return true;
        ++k;
    }
    return true;
}

// A "?" within a literal or a comment is part of that token and is not counted; named parameters
// are not counted either.
int CountPlaceholders(const QString& statement) {
    int n = 0;
    for (const auto& t : Tokenize(statement))
        if (t.kind == Kind::Param && t.text == u'?') ++n;
    return n;
}

// Rewrites one statement; a script has to go through SplitStatements first, since TOP moves to the
// end of what is given. schemaOf maps a database's name to the schema it is attached as and
// answers empty for a name it does not know. The functions with the TSQL_ prefix and the DATE
// functions must exist on the SQLite connection. A null collation means none is written.
QString Translate(const QString& statement, const SchemaOf& schemaOf, const char* collation) {
    std::vector<Token> t = Tokenize(statement);
    DropTableHints(t);
    const qsizetype n = static_cast<qsizetype>(t.size());
    for (qsizetype i = 0; i < n; ++i) {
        Token& tok = t[i];
        if (tok.kind == Kind::Word || tok.kind == Kind::Quoted) {
            const qsizetype d1 = i + 1 < n ? i + 1 : -1;
            // db..name, db.owner.name, db.name
            if (tok.kind == Kind::Word || tok.kind == Kind::Quoted) {
                const QString word = Unquote(tok);
                if (d1 > 0 && Is(t[d1], ".")) {
                    // A word after a dot is a table, owner or column, so it is not looked up as a
                    // database even if one has the same name.
                    const bool prevIsDot = i > 0 && Is(t[i - 1], ".");
                    const QString schema = prevIsDot ? QString() : schemaOf(word);
                    if (!schema.isEmpty()) {
                        tok = {Kind::Word, schema};
                        // drop the empty or owner part between the dots
                        qsizetype member = -1;
                        // With STATION attached as station, "STATION..tbA" loses its second dot
                        // and "STATION.dbo.tbA" loses "dbo" and a dot, so both become
                        // "station.tbA". "STATION.tbA" needs only its first part replaced.
                        if (d1 + 1 < n && Is(t[d1 + 1], ".")) {
                            t[d1 + 1].text.clear();
                            member = d1 + 2;
                        } else if (d1 + 2 < n && (t[d1 + 1].kind == Kind::Word || t[d1 + 1].kind == Kind::Quoted) &&
                                   Is(t[d1 + 2], ".") && d1 + 3 < n &&
                                   (t[d1 + 3].kind == Kind::Word || t[d1 + 3].kind == Kind::Quoted)) {
                            t[d1 + 1].text.clear();
                            t[d1 + 2].text.clear();
                            member = d1 + 3;
                        } else {
                            member = d1 + 1;
                        }
                        // A database's scalar function is called by its bare name; a table's column list
                        // after INSERT INTO is not a call.
                        const qsizetype after = member < n ? NextSig(t, member + 1) : -1;
                        const qsizetype before = PrevSig(t, i - 1);
                        const bool intoTable = before >= 0 && t[before].kind == Kind::Word &&
                                               (t[before].text.compare(QLatin1String("INTO"), Qt::CaseInsensitive) == 0 ||
                                                t[before].text.compare(QLatin1String("TABLE"), Qt::CaseInsensitive) == 0);
                        // SQLite's functions belong to no schema, so "STATION.dbo.fnAge(x)" has to
                        // become "fnAge(x)". In "INSERT INTO STATION..tbA (a, b)" the bracket
                        // after the name opens a column list, and the schema must stay.
                        if (after >= 0 && Is(t[after], "(") && !intoTable) {
                            tok.text.clear();
                            t[d1].text.clear();
                        }
                        continue;
                    }
                    if (!prevIsDot && d1 + 1 < n && Is(t[d1 + 1], ".")) {
                        // An unknown database: "X..y" becomes "X.y" so SQLite names the missing schema.
                        t[d1 + 1].text.clear();
                        continue;
                    }
                    if (!prevIsDot && d1 + 1 < n && t[d1 + 1].kind == Kind::Word) {
                        const QString member = t[d1 + 1].text.toLower();
                        const QString lower = word.toLower();
                        // The server's catalogue views are read from objects in SQLite's main
                        // schema, whose names use an underscore where the server has a dot.
                        if (lower == QLatin1String("sys") && member == QLatin1String("procedures")) {
                            tok.text = QStringLiteral("main");
                            t[d1 + 1].text = QStringLiteral("sys_procedures");
                            continue;
                        }
                        if (lower == QLatin1String("information_schema") && member == QLatin1String("parameters")) {
                            tok.text = QStringLiteral("main");
                            t[d1 + 1].text = QStringLiteral("information_schema_parameters");
                            continue;
                        }
                    }
                }
            }
            // A quoted name ends here, so a column called [Left] is not turned into a function.
            if (tok.kind != Kind::Word) continue;
            const qsizetype next = NextSig(t, i + 1);
            const bool call = next >= 0 && Is(t[next], "(");
            const QString upper = tok.text.toUpper();
            // SQLite has no N prefix and would take the N before N'text' as a name.
            if (upper == QLatin1String("N") && i + 1 < n && t[i + 1].kind == Kind::Literal) {
                tok.text.clear();
            } else if (call && upper == QLatin1String("ISNULL")) {
                tok.text = QStringLiteral("IFNULL");
            } else if (call && (upper == QLatin1String("LEFT") || upper == QLatin1String("RIGHT"))) {
                tok.text = QStringLiteral("TSQL_") + upper;
            } else if (call && (upper == QLatin1String("DATEDIFF") || upper == QLatin1String("DATEADD") ||
                                upper == QLatin1String("DATEPART") || upper == QLatin1String("DATENAME"))) {
                const qsizetype part = NextSig(t, next + 1);
                // In DATEDIFF(day, a, b) the bare word day would be looked up as a column, so it
                // is passed as the text 'day'.
                if (part >= 0 && t[part].kind == Kind::Word) t[part] = {Kind::Literal, "'" + t[part].text + "'"};
            } else if (call && upper == QLatin1String("CONVERT")) {
                // CONVERT(varchar(10), x, 101): the target type becomes a text argument.
                tok.text = QStringLiteral("TSQL_CONVERT");
                qsizetype j = next + 1;
                int depth = 0;
                QString type;
                while (j < n) {
                    // The type ends at the first comma outside its own brackets, so "decimal(10,
                    // 2)" stays whole. Its full text goes into the first token as one literal and
                    // the tokens behind it are cleared.
                    if (depth == 0 && Is(t[j], ",")) break;
                    if (Is(t[j], "(")) ++depth;
                    if (Is(t[j], ")")) --depth;
                    type += t[j].text;
                    if (j > next + 1) t[j].text.clear();
                    ++j;
                }
                if (next + 1 < n) t[next + 1] = {Kind::Literal, "'" + type.trimmed() + "'"};
            }
        } else if (tok.kind == Kind::Punct && tok.text == u'@' && i + 1 < n && t[i + 1].kind == Kind::Param &&
                   t[i + 1].text.compare(QLatin1String("@DATEFIRST"), Qt::CaseInsensitive) == 0) {
            // The server's first day of the week, which the embedded database keeps as a setting.
            tok.text = QStringLiteral("TSQL_DATEFIRST()");
            t[i + 1].text.clear();
        } else if (tok.kind == Kind::Punct && tok.text == u'+') {
            // String concatenation: SQL Server's "+" beside a text literal.
            const qsizetype p = PrevSig(t, i - 1);
            const qsizetype q = NextSig(t, i + 1);
            if ((p >= 0 && t[p].kind == Kind::Literal) || (q >= 0 && t[q].kind == Kind::Literal))
                tok.text = QStringLiteral("||");
            // A "+" whose left operand follows a concatenation adds to a text, so it joins too ("a + ', ' + b + c").
            else if (const qsizetype start = p >= 0 ? OperandStart(t, p) : -1; start > 0) {
                const qsizetype before = PrevSig(t, start - 1);
                if (before >= 0 && t[before].kind == Kind::Punct && t[before].text == QLatin1String("||"))
                    tok.text = QStringLiteral("||");
            }
        }
    }
    // "DELETE STATION..tbX WHERE ...": the server's FROM is optional, SQLite's is not.
    if (const qsizetype first = NextSig(t, 0); first >= 0 && Is(t[first], "DELETE")) {
        const qsizetype next = NextSig(t, first + 1);
        if (next >= 0 && !Is(t[next], "FROM") && (t[next].kind == Kind::Word || t[next].kind == Kind::Quoted))
            t[first].text += QStringLiteral(" FROM");
    }
    // "OPTION (MAXRECURSION n)" ends a statement for the server's planner; SQLite has no such clause.
    for (qsizetype i = 0; i < n; ++i) {
        if (!Is(t[i], "OPTION")) continue;
        const qsizetype open = NextSig(t, i + 1);
        if (open < 0 || !Is(t[open], "(")) continue;
        qsizetype end = open;
        for (int depth = 0; end < n; ++end) {
            if (Is(t[end], "(")) ++depth;
            if (Is(t[end], ")") && --depth == 0) break;
        }
        for (qsizetype k = i; k <= end && k < n; ++k) t[k].text.clear();
    }
    // The points are found before TOP moves to the end, and written right after their own token's text.
    std::vector<std::pair<qsizetype, qsizetype>> collateAt;
    if (collation)
        for (const qsizetype at : CollationPoints(t))
            collateAt.emplace_back(at, t[at].text.size());
    TranslateTop(t, 0, n);
    for (const auto& [at, length] : collateAt)
        t[at].text.insert(length, QStringLiteral(" COLLATE ") + QLatin1String(collation));
    return Join(t);
}

} // namespace db::dialect
