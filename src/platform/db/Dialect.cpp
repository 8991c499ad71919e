#include "platform/db/Dialect.h"

#include <QSet>

namespace db::dialect {

namespace {

enum class Kind { Word, Literal, Quoted, Number, Punct, Space, Comment, Param };

struct Token {
    Kind kind;
    QString text;
};

bool IsWordStart(QChar c) { return c.isLetter() || c == u'_' || c == u'#'; }
bool IsWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'#' || c == u'$'; }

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

bool Significant(const Token& t) { return t.kind != Kind::Space && t.kind != Kind::Comment; }

std::vector<Token> SignificantOnly(const std::vector<Token>& tokens) {
    std::vector<Token> out;
    for (const auto& t : tokens)
        if (Significant(t)) out.push_back(t);
    return out;
}

bool Is(const Token& t, const char* word) {
    return (t.kind == Kind::Word || t.kind == Kind::Punct) && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

QString Unquote(const Token& t) {
    if (t.kind == Kind::Quoted) return t.text.mid(1, t.text.size() - 2);
    return t.text;
}

QString LiteralValue(const QString& literal) {
    QString inner = literal.mid(1, literal.size() - 2);
    inner.replace(QLatin1String("''"), QLatin1String("'"));
    return inner;
}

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

qsizetype PrevSig(const std::vector<Token>& t, qsizetype i) {
    while (i >= 0 && !Significant(t[i])) --i;
    return i;
}

} // namespace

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
        if (t[i].kind == Kind::Param && t[i].text.startsWith(u'@') && i + 1 < t.size() && Is(t[i + 1], "=")) {
            arg.name = t[i].text;
            i += 2;
        }
        if (i >= t.size()) return std::nullopt;
        const Token& v = t[i];
        if (v.kind == Kind::Param && v.text == u'?') {
            arg.bound = true;
        } else if (v.kind == Kind::Literal) {
            arg.value = LiteralValue(v.text);
        } else if (v.kind == Kind::Word && v.text.compare(QLatin1String("N"), Qt::CaseInsensitive) == 0 &&
                   i + 1 < t.size() && t[i + 1].kind == Kind::Literal) {
            arg.value = LiteralValue(t[++i].text);
        } else if (v.kind == Kind::Number || (Is(v, "-") && i + 1 < t.size() && t[i + 1].kind == Kind::Number)) {
            QString num = v.kind == Kind::Number ? v.text : QStringLiteral("-") + t[++i].text;
            bool ok = false;
            const qlonglong n = num.toLongLong(&ok);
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
            if (i >= t.size()) return std::nullopt;
        }
    }
    return call;
}

std::optional<QString> ParseUse(const QString& sql) {
    auto t = SignificantOnly(Tokenize(sql));
    while (!t.empty() && Is(t.back(), ";")) t.pop_back();
    if (t.size() == 2 && Is(t[0], "USE") && (t[1].kind == Kind::Word || t[1].kind == Kind::Quoted))
        return Unquote(t[1]);
    return std::nullopt;
}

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

int CountPlaceholders(const QString& statement) {
    int n = 0;
    for (const auto& t : Tokenize(statement))
        if (t.kind == Kind::Param && t.text == u'?') ++n;
    return n;
}

QString Translate(const QString& statement, const SchemaOf& schemaOf) {
    std::vector<Token> t = Tokenize(statement);
    const qsizetype n = static_cast<qsizetype>(t.size());
    QString limit;
    bool firstSelectSeen = false;

    for (qsizetype i = 0; i < n; ++i) {
        Token& tok = t[i];
        if (tok.kind == Kind::Word || tok.kind == Kind::Quoted) {
            const qsizetype d1 = i + 1 < n ? i + 1 : -1;
            // db..name, db.owner.name, db.name
            if (tok.kind == Kind::Word || tok.kind == Kind::Quoted) {
                const QString word = Unquote(tok);
                if (d1 > 0 && Is(t[d1], ".")) {
                    const bool prevIsDot = i > 0 && Is(t[i - 1], ".");
                    const QString schema = prevIsDot ? QString() : schemaOf(word);
                    if (!schema.isEmpty()) {
                        tok = {Kind::Word, schema};
                        // drop the empty or owner part between the dots
                        qsizetype member = -1;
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
                        // A database's scalar function is called by its bare name.
                        const qsizetype after = member < n ? NextSig(t, member + 1) : -1;
                        if (after >= 0 && Is(t[after], "(")) {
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
            if (tok.kind != Kind::Word) continue;
            const qsizetype next = NextSig(t, i + 1);
            const bool call = next >= 0 && Is(t[next], "(");
            const QString upper = tok.text.toUpper();
            if (upper == QLatin1String("N") && i + 1 < n && t[i + 1].kind == Kind::Literal) {
                tok.text.clear();
            } else if (call && upper == QLatin1String("ISNULL")) {
                tok.text = QStringLiteral("IFNULL");
            } else if (call && (upper == QLatin1String("LEFT") || upper == QLatin1String("RIGHT"))) {
                tok.text = QStringLiteral("TSQL_") + upper;
            } else if (call && (upper == QLatin1String("DATEDIFF") || upper == QLatin1String("DATEADD") ||
                                upper == QLatin1String("DATEPART") || upper == QLatin1String("DATENAME"))) {
                const qsizetype part = NextSig(t, next + 1);
                if (part >= 0 && t[part].kind == Kind::Word) t[part] = {Kind::Literal, "'" + t[part].text + "'"};
            } else if (call && upper == QLatin1String("CONVERT")) {
                // CONVERT(varchar(10), x, 101): the target type becomes a text argument.
                tok.text = QStringLiteral("TSQL_CONVERT");
                qsizetype j = next + 1;
                int depth = 0;
                QString type;
                while (j < n) {
                    if (depth == 0 && Is(t[j], ",")) break;
                    if (Is(t[j], "(")) ++depth;
                    if (Is(t[j], ")")) --depth;
                    type += t[j].text;
                    if (j > next + 1) t[j].text.clear();
                    ++j;
                }
                if (next + 1 < n) t[next + 1] = {Kind::Literal, "'" + type.trimmed() + "'"};
            } else if (upper == QLatin1String("SELECT") && !firstSelectSeen) {
                firstSelectSeen = true;
                qsizetype k = NextSig(t, i + 1);
                if (k >= 0 && (Is(t[k], "DISTINCT") || Is(t[k], "ALL"))) k = NextSig(t, k + 1);
                if (k >= 0 && Is(t[k], "TOP")) {
                    qsizetype v = NextSig(t, k + 1);
                    const bool paren = v >= 0 && Is(t[v], "(");
                    if (paren) v = NextSig(t, v + 1);
                    if (v >= 0 && (t[v].kind == Kind::Number || t[v].kind == Kind::Param)) {
                        limit = t[v].text;
                        qsizetype end = v;
                        if (paren) end = NextSig(t, v + 1);
                        for (qsizetype x = k; x <= end; ++x) t[x].text.clear();
                    }
                }
            }
        } else if (tok.kind == Kind::Punct && tok.text == u'+') {
            // String concatenation: SQL Server's "+" beside a text literal.
            const qsizetype p = PrevSig(t, i - 1);
            const qsizetype q = NextSig(t, i + 1);
            if ((p >= 0 && t[p].kind == Kind::Literal) || (q >= 0 && t[q].kind == Kind::Literal))
                tok.text = QStringLiteral("||");
        }
    }
    QString out = Join(t);
    if (!limit.isEmpty()) {
        // A trailing ";" stays last.
        QString trimmed = out.trimmed();
        const bool semi = trimmed.endsWith(u';');
        if (semi) trimmed.chop(1);
        out = trimmed + QStringLiteral(" LIMIT ") + limit + (semi ? QStringLiteral(";") : QString());
    }
    return out;
}

} // namespace db::dialect
