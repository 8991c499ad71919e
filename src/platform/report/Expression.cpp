/*
 * Reads the small expression language of the report layouts, evaluates it row by row and prints
 * the results in the layouts' formats. A recursive descent parser turns text into a tree of nodes;
 * EvaluateNode then walks that tree, asking the caller's scope for names and totals and leaving
 * the rest to the comparison, arithmetic and function helpers here. A template cuts a layout text
 * into literal pieces and braced expressions, each with its format classified at parsing, so that
 * rendering a row repeats neither step. Null runs through the whole chain: arithmetic passes it
 * on, a condition takes it as false, and printing turns it into nothing or, for a ratio, into a
 * dash.
 */
#include "platform/report/Expression.h"
#include "platform/report/Error.h"
#include "platform/text/Rtf.h"
#include "platform/text/Text.h"
#include "platform/text/ZoneFree.h"

#include <QDateTime>
#include <QRegularExpression>
#include <cmath>

namespace report {

// What a format string asks for, told by KindOf. A template part keeps its kind beside the format
// text, because Picture, Percent and DatePicture still need that text when they print. Unknown is
// refused by Formatted when a value is printed, not when the template is read.
enum class FormatKind : unsigned char {
    Plain,
    Text,
    Date,
    DateTime,
    Time,
    ShortTime,
    Money,
    Picture,
    Percent,
    DatePicture,
    Unknown
};

// One step of a parsed expression, filled in by the parser and shared as const afterwards. The
// kind decides what args holds: none for a literal or a name, one for a unary operator or a total,
// two for a binary operator, and for a call as many as the arity table in Parser::Call allows. A
// literal without a value is the word null.
struct Node {
    enum class Kind { Literal, Name, Unary, Binary, Call, Total };
    // The operator or function, told once when the expression is read rather than by its name on every row.
    enum class Op {
        None, Not, Negate, And, Or, Concat, Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual, Arithmetic,
        If, IsNull, Coalesce, Format, Text, Upper, PlainText, Lower, Trim, Len, Left, Right, Val, Round, Date, DateDiff
    };
    Kind kind = Kind::Literal;
    // Stays None for literals, names and totals, which EvaluateNode tells apart by kind alone. The
    // four operators + - * / share Op::Arithmetic and are told apart by name, so name must be kept
    // even where op is set.
    Op op = Op::None;
    QVariant value;   // Literal
    QString name;     // Name (lower-cased), operator, or function (lower-cased)
    Aggregate aggregate = Aggregate::Sum;
    QString resetBy;  // Total: the group that resets it
    std::vector<std::shared_ptr<const Node>> args;
};

namespace {

// The database's own "yyyy-MM-dd[ HH:mm[:ss[.zzz]]]" read without the local time zone: a list of thousands of
// rows would otherwise look the zone up for every date it prints.
bool IsoParts(const QVariant& v, QDate* date, QTime* time) {
    // Works on the string inside the variant without copying it, which is why the type must be
    // checked first. The two outputs are written only once everything has been accepted, so a
    // caller's variables stay as they were on failure, and either pointer may be null.
    if (v.typeId() != QMetaType::QString) return false;
    const QString& s = *static_cast<const QString*>(v.constData());
    const qsizetype n = s.size();
    const QChar* c = s.constData();
    // Reads a fixed-width number, or gives -1 when the text ends early or holds another character.
    // QDate and QTime refuse -1 as a month, day, hour, minute, second or millisecond, so the
    // validity checks below catch it there.
    auto digits = [&](qsizetype at, qsizetype count) {
        int out = 0;
        for (qsizetype i = at; i < at + count; ++i) {
            if (i >= n) return -1;
            const char16_t u = c[i].unicode();
            if (u < u'0' || u > u'9') return -1;
            out = out * 10 + (u - u'0');
        }
        return out;
    };
    if (n < 10 || c[4] != u'-' || c[7] != u'-') return false;
    const QDate d(digits(0, 4), digits(5, 2), digits(8, 2));
    if (!d.isValid()) return false;
    QTime t(0, 0);
    // Ten characters are a day alone and mean midnight. Anything longer must at least reach the
    // minutes: "2026-11-12 14:05" has 16 characters and gives 14:05:00.000, while "2026-11-12 14"
    // is turned down and left to the general date reader in DateTimeOf.
    if (n > 10) {
        if ((c[10] != u' ' && c[10] != u'T') || n < 16 || c[13] != u':') return false;
        const int seconds = n >= 19 && c[16] == u':' ? digits(17, 2) : 0;
        const int ms = n >= 23 && c[19] == u'.' ? digits(20, 3) : 0;
        t = QTime(digits(11, 2), digits(14, 2), seconds, ms);
        if (!t.isValid()) return false;
    }
    if (date) *date = d;
    if (time) *time = t;
    return true;
}

// True for Bool as well, so negating or adding truth values gives whole numbers. IsNumber leaves
// Bool out again, because a truth value is not a figure to print.
bool IsIntegral(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

// Positions are counted from 0 in the code and from 1 in the message. Being noreturn lets Primary
// end on a call to it without a return.
[[noreturn]] void Fault(const QString& text, qsizetype pos, const QString& what) {
    throw Error(QStringLiteral("The expression \"%1\" cannot be read at character %2: %3.").arg(text).arg(pos + 1).arg(what));
}

// Recursive descent, one method for each level of precedence, loosest first: or, and, not,
// comparison, &, + and -, * and /, unary minus, primary. Each method calls the next tighter one
// for its operands, so "a & b + 1" reads as a & (b + 1) and "not a = b" as not (a = b). A new
// operator belongs in the method of its level and, unless it is plain arithmetic, in OpOf too.
class Parser {
public:
    Parser(const QString& text, qsizetype pos) : t_(text), p_(pos) {}

    std::shared_ptr<const Node> Expression() { return Or(); }
    // Steps over trailing blanks first, so that the caller sees the first character that does not
    // belong to the expression, or the end of the text.
    qsizetype Pos() {
        Skip();
        return p_;
    }

private:
    void Skip() {
        while (p_ < t_.size() && t_[p_].isSpace())
            ++p_;
    }
    // Looks ahead without taking the symbol, though the blanks before it are consumed. At the end
    // of the text mid() gives an empty string, which matches no symbol, so callers need no bounds
    // check of their own.
    bool Peek(QStringView s) {
        Skip();
        return t_.mid(p_, s.size()).compare(s, Qt::CaseInsensitive) == 0;
    }
    // Takes a keyword only where the word ends. Without the look at the next character, "a or
    // order" would be in order, but a name such as "organ" after an operand would be split into
    // "or" and "gan".
    bool Word(QStringView w) {
        Skip();
        if (!Peek(w)) return false;
        const qsizetype end = p_ + w.size();
        if (end < t_.size() && (t_[end].isLetterOrNumber() || t_[end] == u'_')) return false;
        p_ = end;
        return true;
    }
    bool Symbol(QStringView s) {
        if (!Peek(s)) return false;
        p_ += s.size();
        return true;
    }
    static std::shared_ptr<Node> Make(Node::Kind k, QString name, std::vector<std::shared_ptr<const Node>> args) {
        auto n = std::make_shared<Node>();
        n->kind = k;
        n->name = std::move(name);
        n->args = std::move(args);
        n->op = OpOf(k, n->name);
        return n;
    }
    // Looks the name up exactly, so names must arrive lower-cased. A binary operator missing from
    // its table counts as arithmetic, and a function missing from its table gets None, on which
    // evaluation throws "No function named"; a new function therefore needs an entry here, one in
    // the arity table and a case in the free function Call.
    static Node::Op OpOf(Node::Kind k, const QString& name) {
        using Op = Node::Op;
        static const QHash<QString, Op> unary = {{QStringLiteral("not"), Op::Not}, {QStringLiteral("-"), Op::Negate}};
        static const QHash<QString, Op> binary = {
            {QStringLiteral("and"), Op::And},       {QStringLiteral("or"), Op::Or},
            {QStringLiteral("&"), Op::Concat},      {QStringLiteral("="), Op::Equal},
            {QStringLiteral("<>"), Op::NotEqual},   {QStringLiteral("<"), Op::Less},
            {QStringLiteral("<="), Op::LessOrEqual}, {QStringLiteral(">"), Op::Greater},
            {QStringLiteral(">="), Op::GreaterOrEqual}};
        static const QHash<QString, Op> calls = {
            {QStringLiteral("if"), Op::If},         {QStringLiteral("isnull"), Op::IsNull},
            {QStringLiteral("coalesce"), Op::Coalesce}, {QStringLiteral("format"), Op::Format},
            {QStringLiteral("text"), Op::Text},     {QStringLiteral("upper"), Op::Upper},
            {QStringLiteral("plaintext"), Op::PlainText}, {QStringLiteral("lower"), Op::Lower},
            {QStringLiteral("trim"), Op::Trim},     {QStringLiteral("len"), Op::Len},
            {QStringLiteral("left"), Op::Left},     {QStringLiteral("right"), Op::Right},
            {QStringLiteral("val"), Op::Val},       {QStringLiteral("round"), Op::Round},
            {QStringLiteral("date"), Op::Date},     {QStringLiteral("datediff"), Op::DateDiff}};
        switch (k) {
        case Node::Kind::Unary: return unary.value(name, Op::None);
        case Node::Kind::Binary: return binary.value(name, Op::Arithmetic);
        case Node::Kind::Call: return calls.value(name, Op::None);
        default: return Op::None;
        }
    }

    std::shared_ptr<const Node> Or() {
        auto l = And();
        while (Word(u"or"))
            l = Make(Node::Kind::Binary, QStringLiteral("or"), {l, And()});
        return l;
    }
    std::shared_ptr<const Node> And() {
        auto l = Not();
        while (Word(u"and"))
            l = Make(Node::Kind::Binary, QStringLiteral("and"), {l, Not()});
        return l;
    }
    std::shared_ptr<const Node> Not() {
        if (Word(u"not")) return Make(Node::Kind::Unary, QStringLiteral("not"), {Not()});
        return Comparison();
    }
    // Takes at most one comparison, so "a < b < c" stops before the second "<", and
    // Expression::Parse then reports it as unexpected.
    std::shared_ptr<const Node> Comparison() {
        auto l = Concat();
        // The two-character operators come before their first characters; with "<" tried first,
        // "<=" would be cut in two and the "=" left where an operand should begin. "!=" is stored
        // as "<>", so evaluation knows one spelling of it.
        for (const QStringView op : {u"<>", u"!=", u"<=", u">=", u"=", u"<", u">"}) {
            if (Symbol(op)) {
                const QString name = op == u"!=" ? QStringLiteral("<>") : op.toString();
                return Make(Node::Kind::Binary, name, {l, Concat()});
            }
        }
        return l;
    }
    std::shared_ptr<const Node> Concat() {
        auto l = Additive();
        while (Symbol(u"&"))
            l = Make(Node::Kind::Binary, QStringLiteral("&"), {l, Additive()});
        return l;
    }
    // The loop builds the tree to the left: 10 - 4 - 3 becomes (10 - 4) - 3, which is 3. Recursing
    // on the right side would give 10 - (4 - 3), which is 9. Multiplicative works the same way for
    // division.
    std::shared_ptr<const Node> Additive() {
        auto l = Multiplicative();
        for (;;) {
            if (Symbol(u"+"))
                l = Make(Node::Kind::Binary, QStringLiteral("+"), {l, Multiplicative()});
            else if (Symbol(u"-"))
                l = Make(Node::Kind::Binary, QStringLiteral("-"), {l, Multiplicative()});
            else
                return l;
        }
    }
    std::shared_ptr<const Node> Multiplicative() {
        auto l = Unary();
        for (;;) {
            if (Symbol(u"*"))
                l = Make(Node::Kind::Binary, QStringLiteral("*"), {l, Unary()});
            else if (Symbol(u"/"))
                l = Make(Node::Kind::Binary, QStringLiteral("/"), {l, Unary()});
            else
                return l;
        }
    }
    // Binds tighter than * and /, so "-a * b" is (-a) * b. The sign is a node of its own and not
    // part of a number literal.
    std::shared_ptr<const Node> Unary() {
        if (Symbol(u"-")) return Make(Node::Kind::Unary, QStringLiteral("-"), {Unary()});
        return Primary();
    }
    // Skips blanks before it looks at the character, since the literal readers it hands over to
    // start exactly at p_.
    std::shared_ptr<const Node> Primary() {
        Skip();
        if (p_ >= t_.size()) Fault(t_, p_, QStringLiteral("the expression ends too soon"));
        const QChar c = t_[p_];
        if (Symbol(u"(")) {
            auto e = Or();
            if (!Symbol(u")")) Fault(t_, p_, QStringLiteral("\")\" expected"));
            return e;
        }
        if (c == u'\'' || c == u'"') return StringLiteral(c);
        if (c.isDigit() || (c == u'.' && p_ + 1 < t_.size() && t_[p_ + 1].isDigit())) return NumberLiteral();
        // A name in brackets may hold blanks and may equal a keyword: "[Slip Date]" becomes the
        // name "slip date", and "[null]" is a name, not the null literal. It is lower-cased like a
        // bare name, so the scope sees one form of both.
        if (c == u'[') {
            const qsizetype end = t_.indexOf(u']', p_);
            if (end < 0) Fault(t_, p_, QStringLiteral("\"]\" expected"));
            auto n = Make(Node::Kind::Name, t_.mid(p_ + 1, end - p_ - 1).trimmed().toLower(), {});
            p_ = end + 1;
            return n;
        }
        if (c.isLetter() || c == u'_') {
            const qsizetype start = p_;
            while (p_ < t_.size() && (t_[p_].isLetterOrNumber() || t_[p_] == u'_'))
                ++p_;
            const QString word = t_.mid(start, p_ - start).toLower();
            if (word == QLatin1String("true") || word == QLatin1String("false")) {
                auto n = Make(Node::Kind::Literal, {}, {});
                n->value = word == QLatin1String("true");
                return n;
            }
            if (word == QLatin1String("null")) return Make(Node::Kind::Literal, {}, {});
            // Blanks between the word and "(" are allowed, as Symbol skips them. A word without
            // "(" is a name even if a function is called the same, so a field named "date" can
            // stand beside date(x).
            if (Symbol(u"(")) return Call(word);
            return Make(Node::Kind::Name, word, {});
        }
        Fault(t_, p_, QStringLiteral("unexpected \"%1\"").arg(c));
    }
    // The quote that opened the text must close it, and the same quote doubled inside stands for
    // itself: 'the nurse''s note' gives "the nurse's note". The other kind of quote is an ordinary
    // character.
    std::shared_ptr<const Node> StringLiteral(QChar quote) {
        QString s;
        ++p_;
        for (;;) {
            if (p_ >= t_.size()) Fault(t_, p_, QStringLiteral("the text is not closed"));
            if (t_[p_] == quote) {
                if (p_ + 1 < t_.size() && t_[p_ + 1] == quote) {
                    s += quote;
                    p_ += 2;
                    continue;
                }
                ++p_;
                break;
            }
            s += t_[p_++];
        }
        auto n = Make(Node::Kind::Literal, {}, {});
        n->value = s;
        return n;
    }
    std::shared_ptr<const Node> NumberLiteral() {
        const qsizetype start = p_;
        while (p_ < t_.size() && (t_[p_].isDigit() || t_[p_] == u'.'))
            ++p_;
        const QString digits = t_.mid(start, p_ - start);
        auto n = Make(Node::Kind::Literal, {}, {});
        // Only a decimal point makes a double. A whole number stays a 64-bit integer, which lets
        // Arithmetic keep 2 + 3 as the integer 5.
        if (digits.contains(u'.'))
            n->value = digits.toDouble();
        else
            n->value = digits.toLongLong();
        return n;
    }
    // Entered after the opening "(" has been taken. Totals are sorted out before the ordinary
    // functions, because their argument is not evaluated like the others but handed to the scope
    // as a node.
    std::shared_ptr<const Node> Call(const QString& fn) {
        std::vector<std::shared_ptr<const Node>> args;
        if (!Symbol(u")")) {
            do
                args.push_back(Or());
            while (Symbol(u","));
            if (!Symbol(u")")) Fault(t_, p_, QStringLiteral("\")\" expected after the arguments of %1").arg(fn));
        }
        static const QHash<QString, Aggregate> totals = {
            {QStringLiteral("sum"), Aggregate::Sum},           {QStringLiteral("count"), Aggregate::Count},
            {QStringLiteral("min"), Aggregate::Min},           {QStringLiteral("max"), Aggregate::Max},
            {QStringLiteral("avg"), Aggregate::Avg},           {QStringLiteral("average"), Aggregate::Avg},
            {QStringLiteral("distinctcount"), Aggregate::DistinctCount}};
        if (const auto it = totals.find(fn); it != totals.end()) {
            if (args.empty() || args.size() > 2) Fault(t_, p_, QStringLiteral("%1 takes a value and a group").arg(fn));
            auto n = Make(Node::Kind::Total, fn, {args[0]});
            n->aggregate = *it;
            // The group may be written as a name or as a quoted text; sum(amount, Ward) and
            // sum(amount, 'Ward') both store "ward". Without a second argument resetBy stays
            // empty.
            if (args.size() == 2) {
                if (args[1]->kind != Node::Kind::Name && args[1]->kind != Node::Kind::Literal)
                    Fault(t_, p_, QStringLiteral("the group of %1 is a name").arg(fn));
                n->resetBy = args[1]->kind == Node::Kind::Name ? args[1]->name : args[1]->value.toString().toLower();
            }
            return n;
        }
        static const QHash<QString, std::pair<int, int>> arity = {
            {QStringLiteral("if"), {3, 3}},       {QStringLiteral("isnull"), {1, 1}},
            {QStringLiteral("format"), {2, 2}},   {QStringLiteral("text"), {1, 1}},
            {QStringLiteral("upper"), {1, 1}},    {QStringLiteral("lower"), {1, 1}},
            {QStringLiteral("trim"), {1, 1}},     {QStringLiteral("len"), {1, 1}},
            {QStringLiteral("left"), {2, 2}},     {QStringLiteral("right"), {2, 2}},
            {QStringLiteral("round"), {1, 2}},    {QStringLiteral("val"), {1, 1}},
            {QStringLiteral("date"), {1, 1}},     {QStringLiteral("coalesce"), {1, 9}},
            {QStringLiteral("datediff"), {2, 2}}, {QStringLiteral("plaintext"), {1, 1}},
        };
        const auto a = arity.find(fn);
        if (a == arity.end()) Fault(t_, p_, QStringLiteral("no function named %1").arg(fn));
        // Checked while reading, so a wrong count is reported with its position and evaluation can
        // index args without looking at their number. Only round and coalesce take a varying
        // count.
        if (static_cast<int>(args.size()) < a->first || static_cast<int>(args.size()) > a->second)
            Fault(t_, p_, QStringLiteral("%1 takes %2 values").arg(fn).arg(a->first));
        return Make(Node::Kind::Call, fn, std::move(args));
    }

    // A reference, not a copy: the text must outlive the parser.
    const QString& t_;
    qsizetype p_;
};

// The text of a value wherever one is needed: joining, comparing, text functions and plain
// printing. Null gives an empty text. Fifteen significant digits hide the noise of binary
// fractions, so 0.1 + 0.2 prints as 0.3 and not as 0.30000000000000004.
QString Str(const QVariant& v) {
    if (v.typeId() == QMetaType::QString) return *static_cast<const QString*>(v.constData());
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::Double) return QString::number(v.toDouble(), 'g', 15);
    if (v.typeId() == QMetaType::Bool) return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    if (v.typeId() == QMetaType::QDateTime) return text::FormatDateTime(v.toDateTime());
    if (v.typeId() == QMetaType::QDate) return text::FormatDate(v.toDate());
    return v.toString();
}

// What counts as true in a condition: null and an empty text do not, nor does a number equal to
// zero or the word "false" in any case; other texts do. A text that reads as a number is judged as
// that number.
bool Truth(const QVariant& v) {
    if (v.isNull()) return false;
    if (v.typeId() == QMetaType::Bool) return v.toBool();
    if (const auto n = NumberOf(v)) return *n != 0;
    const QString s = v.toString();
    return !s.isEmpty() && s.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0;
}

} // namespace

// Orders two values by the first reading that fits both: null, day, number, date, then text
// without regard to case. Null equals null and comes before everything else, so "x < 5" holds for
// a null x, unlike in SQL. The texts "10" and "9" compare as numbers, 10 being the greater; as
// texts they would come out the other way round.
int CompareValues(const QVariant& a, const QVariant& b) {
    if (a.isNull() || b.isNull()) return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
    if (a.typeId() == QMetaType::QDate && b.typeId() == QMetaType::QDate) { // a day's group key, row after row
        const QDate x = *static_cast<const QDate*>(a.constData()), y = *static_cast<const QDate*>(b.constData());
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    const auto na = NumberOf(a), nb = NumberOf(b);
    if (na && nb) return *na < *nb ? -1 : (*na > *nb ? 1 : 0);
    const bool dateA = a.typeId() == QMetaType::QDateTime || a.typeId() == QMetaType::QDate;
    const bool dateB = b.typeId() == QMetaType::QDateTime || b.typeId() == QMetaType::QDate;
    // One real date is enough to try reading the other side as a date, so a date column can be
    // compared with a written date. Two texts are not tried as dates and are compared as texts
    // below.
    if (dateA || dateB) {
        const auto da = DateTimeOf(a), db = DateTimeOf(b);
        if (da && db) return *da < *db ? -1 : (*da > *db ? 1 : 0);
    }
    return Str(a).compare(Str(b), Qt::CaseInsensitive);
}

namespace {

QVariant Arithmetic(const QString& op, const QVariant& a, const QVariant& b) {
    if (a.isNull() || b.isNull()) return {};
    // "+" has three meanings, tried in this order: a sum when both sides are numbers, a date moved
    // by whole days when the left is a date and the right a number, and otherwise the two texts
    // joined. The date must stand on the left; with the number first the result is joined text.
    if (op == QLatin1String("+") && (!NumberOf(a) || !NumberOf(b))) {
        if (const auto d = DateTimeOf(a); d && NumberOf(b)) return d->addDays(static_cast<qint64>(*NumberOf(b)));
        return Str(a) + Str(b);
    }
    const auto x = NumberOf(a), y = NumberOf(b);
    if (!x || !y) throw Error(QStringLiteral("\"%1\" %2 \"%3\" is no number.").arg(Str(a), op, Str(b)));
    if (op == QLatin1String("/")) {
        // Division by zero gives null rather than an error, so one empty group does not stop a
        // report; Template::Render shows such a ratio as a dash.
        if (*y == 0) return {};
        return *x / *y;
    }
    const bool integral = IsIntegral(a) && IsIntegral(b);
    double r = op == QLatin1String("+") ? *x + *y : op == QLatin1String("-") ? *x - *y : *x * *y;
    // A sum, difference or product of two integers is turned back into an integer, so 2 * 3 gives
    // 6 as a whole number. Division has returned above and always gives a double: 7 / 2 is 3.5.
    return integral ? QVariant(static_cast<qint64>(r)) : QVariant(r);
}

QVariant Call(const Node& n, Scope& s) {
    // Arguments are evaluated when asked for, not beforehand. So if() works out only the branch it
    // takes, and coalesce stops at its first value that is not null; an error in an argument that
    // is not reached does not arise.
    auto arg = [&](size_t i) { return EvaluateNode(*n.args[i], s); };
    using Op = Node::Op;
    switch (n.op) {
    case Op::If: return Truth(arg(0)) ? arg(1) : arg(2);
    case Op::IsNull: return arg(0).isNull();
    case Op::Coalesce:
        for (size_t i = 0; i < n.args.size(); ++i)
            if (QVariant v = arg(i); !v.isNull()) return v;
        return {};
    case Op::Format: return FormatValue(arg(0), Str(arg(1)));
    case Op::Text: return Str(arg(0));
    case Op::Upper: return Str(arg(0)).toUpper();
    case Op::PlainText: return text::RtfToPlainText(Str(arg(0)));
    case Op::Lower: return Str(arg(0)).toLower();
    case Op::Trim: return Str(arg(0)).trimmed();
    case Op::Len: return static_cast<qint64>(Str(arg(0)).size());
    case Op::Left: return Str(arg(0)).left(arg(1).toInt());
    case Op::Right: return Str(arg(0)).right(arg(1).toInt());
    case Op::Val: return text::Val(Str(arg(0)));
    case Op::Round: {
        const auto x = NumberOf(arg(0));
        if (!x) return {};
        return text::Round(*x, n.args.size() > 1 ? arg(1).toInt() : 0);
    }
    case Op::Date: {
        const QVariant v = arg(0);
        // The short way for the database's own text, without building a date-time. The result is a
        // QDate, which CompareValues orders without converting when both sides are one.
        if (QDate d; IsoParts(v, &d, nullptr)) return d;
        const auto d = DateTimeOf(v);
        return d ? QVariant(d->date()) : QVariant();
    }
    case Op::DateDiff: { // whole days from the first date to the second
        const auto a = DateTimeOf(arg(0)), b = DateTimeOf(arg(1));
        if (!a || !b) return {};
        // The times of day are dropped before counting: from 23:00 on one day to 01:00 on the next
        // is 1. The result is negative when the second date is the earlier one.
        return a->date().daysTo(b->date());
    }
    default: break;
    }
    throw Error(QStringLiteral("No function named %1.").arg(n.name));
}

} // namespace

bool IsNumber(const QVariant& v) {
    return IsIntegral(v) && v.typeId() != QMetaType::Bool ? true : v.typeId() == QMetaType::Double;
}

// A number from a number, a truth value (1 or 0) or a text that reads as one; nothing for null,
// dates and other texts. Callers use the empty result to choose another reading, so it must not
// become a 0.
std::optional<double> NumberOf(const QVariant& v) {
    if (v.isNull()) return std::nullopt;
    if (IsNumber(v) || v.typeId() == QMetaType::Bool) return v.toDouble();
    if (v.typeId() == QMetaType::QString) {
        QString s = v.toString().trimmed();
        if (s.isEmpty() || !text::IsNumeric(s)) return std::nullopt;
        s.remove(u','); // an amount as printed ("3,100.00") is the amount, not the digits before its comma
        return text::Val(s);
    }
    return std::nullopt;
}

namespace {

std::optional<QDateTime> IsoDateTime(const QVariant& v) {
    QDate d;
    QTime t;
    if (!IsoParts(v, &d, &t)) return std::nullopt;
    return text::ZoneFree(d, t);
}

} // namespace

// Each source ends as a zone-free date-time made of its wall-clock parts, a day alone meaning
// midnight. The fixed ISO form is tried first because it is the cheap one; other spellings go to
// text::ParseDateTime.
std::optional<QDateTime> DateTimeOf(const QVariant& v) {
    if (v.typeId() == QMetaType::QDateTime) {
        const QDateTime d = v.toDateTime();
        return text::ZoneFree(d.date(), d.time());
    }
    if (v.typeId() == QMetaType::QDate) return text::ZoneFree(v.toDate(), QTime(0, 0));
    if (v.typeId() == QMetaType::QString) {
        if (auto iso = IsoDateTime(v)) return iso;
        const QString s = v.toString();
        // Wall-clock times throughout, so that dates read either way compare alike.
        if (const auto d = text::ParseDateTime(s)) return text::ZoneFree(d->date(), d->time());
        return std::nullopt;
    }
    return std::nullopt;
}

QVariant EvaluateNode(const Node& n, Scope& s) {
    switch (n.kind) {
    case Node::Kind::Literal:
        return n.value;
    case Node::Kind::Name:
        return s.Name(n.name);
    case Node::Kind::Unary: {
        const QVariant v = EvaluateNode(*n.args[0], s);
        // Null is false in Truth, so "not" of a null is true rather than null.
        if (n.op == Node::Op::Not) return !Truth(v);
        if (v.isNull()) return {};
        // Integers are negated as integers, so the result keeps printing and adding as a whole
        // number; a text such as "3.5" goes through NumberOf and becomes a double.
        if (IsIntegral(v)) return -v.toLongLong();
        const auto x = NumberOf(v);
        if (!x) throw Error(QStringLiteral("\"%1\" is no number.").arg(Str(v)));
        return -*x;
    }
    case Node::Kind::Binary: {
        using Op = Node::Op;
        // The right side is evaluated only if the left does not settle the answer, so a test on
        // the left can guard the expression on the right.
        if (n.op == Op::And) return Truth(EvaluateNode(*n.args[0], s)) && Truth(EvaluateNode(*n.args[1], s));
        if (n.op == Op::Or) return Truth(EvaluateNode(*n.args[0], s)) || Truth(EvaluateNode(*n.args[1], s));
        const QVariant a = EvaluateNode(*n.args[0], s), b = EvaluateNode(*n.args[1], s);
        switch (n.op) {
        case Op::Concat: return Str(a) + Str(b);
        case Op::Equal: return CompareValues(a, b) == 0;
        case Op::NotEqual: return CompareValues(a, b) != 0;
        case Op::Less: return CompareValues(a, b) < 0;
        case Op::LessOrEqual: return CompareValues(a, b) <= 0;
        case Op::Greater: return CompareValues(a, b) > 0;
        case Op::GreaterOrEqual: return CompareValues(a, b) >= 0;
        default: return Arithmetic(n.name, a, b);
        }
    }
    case Node::Kind::Call:
        return Call(n, s);
    case Node::Kind::Total:
        // The argument is passed on as a node, unevaluated, because a total runs over many rows
        // and the scope decides which. The address of this node goes along and tells two totals
        // apart even when they are written alike.
        return s.Total(n.aggregate, *n.args[0], n.resetBy, &n);
    }
    return {};
}

// The whole text must be one expression. In "a b" the parser stops after a, and the rest is
// reported as unexpected at character 3.
std::shared_ptr<const Expression> Expression::Parse(const QString& text) {
    qsizetype pos = 0;
    Parser p(text, 0);
    auto e = std::make_shared<Expression>();
    e->text_ = text;
    e->root = p.Expression();
    pos = p.Pos();
    if (pos < text.size()) Fault(text, pos, QStringLiteral("unexpected \"%1\"").arg(text.mid(pos)));
    return e;
}

// Reads one expression out of a longer text and moves pos to the first character after it that is
// not blank. What may follow is for the caller to check, as Template::Parse does with ":" and "}".
// text_ keeps just the expression's own slice.
std::shared_ptr<const Expression> Expression::ParseAt(const QString& text, qsizetype& pos) {
    Parser p(text, pos);
    auto e = std::make_shared<Expression>();
    e->root = p.Expression();
    const qsizetype end = p.Pos();
    e->text_ = text.mid(pos, end - pos).trimmed();
    pos = end;
    return e;
}

QVariant Expression::Evaluate(Scope& scope) const {
    return EvaluateNode(*root, scope);
}

bool Expression::IsTrue(Scope& scope) const {
    return Truth(Evaluate(scope));
}

bool Expression::IsName() const {
    return root->kind == Node::Kind::Name;
}

bool IsPercentPicture(const QString& format) {
    static const QRegularExpression percent(QStringLiteral(R"(^[#0,]*\.?[#0]* ?%$)"));
    return format.size() > 1 && percent.match(format).hasMatch();
}

namespace {

// The order of the tests matters. Empty must come first, as the number picture also matches an
// empty text; the fixed words come before the patterns, which look for letters such as "dd"
// anywhere in the text. The words are matched in any case.
FormatKind KindOf(const QString& format) {
    if (format.isEmpty()) return FormatKind::Plain;
    const QString f = format.toLower();
    if (f == QLatin1String("text")) return FormatKind::Text;
    if (f == QLatin1String("date")) return FormatKind::Date;
    if (f == QLatin1String("datetime")) return FormatKind::DateTime;
    if (f == QLatin1String("time")) return FormatKind::Time;
    if (f == QLatin1String("shorttime")) return FormatKind::ShortTime;
    if (f == QLatin1String("money")) return FormatKind::Money;
    static const QRegularExpression picture(QStringLiteral(R"(^[#0,]*\.?[#0]*$)"));
    if (picture.match(format).hasMatch()) return FormatKind::Picture;
    if (IsPercentPicture(format)) return FormatKind::Percent;
    static const QRegularExpression datePicture(QStringLiteral("(yy|dd|mm|hh|MM)"));
    if (datePicture.match(format).hasMatch()) return FormatKind::DatePicture;
    return FormatKind::Unknown;
}

// "hh:mm AM", as text::FormatShortTime prints it: the day's 1,440 texts made once and shared by every cell of a
// long list.
QString ShortTime(const QTime& t) {
    static const std::vector<QString> minutes = [] {
        std::vector<QString> all;
        all.reserve(24 * 60);
        for (int minute = 0; minute < 24 * 60; ++minute)
            all.push_back(text::FormatShortTime(QTime(minute / 60, minute % 60)));
        return all;
    }();
    // The index is the minute of the day: 14:05 gives 14 * 60 + 5 = 845. The time must be valid,
    // since an invalid QTime has the hour -1 and would point before the table.
    return minutes[t.hour() * 60 + t.minute()];
}

// A value that is not null, as its format prints it.
QString Formatted(const QVariant& value, FormatKind kind, const QString& format) {
    if (value.isNull()) return {};
    switch (kind) {
    case FormatKind::Plain:
    case FormatKind::Text: return Str(value);
    case FormatKind::Date:
    case FormatKind::DateTime:
    case FormatKind::Time:
    case FormatKind::ShortTime: {
        QDate date;
        QTime time;
        // Date and ShortTime are done from the parts directly; DateTime and Time go on to
        // DateTimeOf below. A value that is no date at all prints as its own text, as the number
        // formats do with a value that is no number.
        if (IsoParts(value, &date, &time)) { // the database's own text: no date object to build
            if (kind == FormatKind::Date) return text::FormatDate(date);
            if (kind == FormatKind::ShortTime) return ShortTime(time);
        }
        const auto d = DateTimeOf(value);
        if (!d) return Str(value);
        if (kind == FormatKind::Date) return text::FormatDate(*d);
        if (kind == FormatKind::DateTime) return text::FormatDateTime(*d);
        if (kind == FormatKind::Time) return text::FormatTime(*d);
        return ShortTime(d->time());
    }
    case FormatKind::Money: {
        const auto number = NumberOf(value);
        return number ? text::FormatNumber(*number, text::PostedAmountFormat) : Str(value);
    }
    case FormatKind::Picture: {
        const auto number = NumberOf(value);
        return number ? text::FormatNumber(*number, format) : Str(value);
    }
    case FormatKind::Percent: {
        // A rate kept as its fraction (0.058) prints as its hundredths ("5.8 %"), as a spreadsheet shows it.
        const auto number = NumberOf(value);
        if (!number) return Str(value);
        // For "0.0 %" the picture before the sign is "0.0 " with its blank. The blank is
        // remembered and trimmed off, 0.058 * 100 is printed with "0.0" as "5.8", and then the
        // blank and the sign are put back.
        const qsizetype sign = format.indexOf(u'%');
        QString picture = format.left(sign);
        const QString space = picture.endsWith(u' ') ? QStringLiteral(" ") : QString();
        return text::FormatNumber(*number * 100, picture.trimmed()) + space + u'%';
    }
    case FormatKind::DatePicture: {
        const auto d = DateTimeOf(value);
        if (!d) return Str(value);
        QString qt = format;
        // The layouts write months as "mm" and minutes as "nn", as the station's other formats do.
        for (int n = 4; n >= 1; --n)
            qt.replace(QString(n, u'm'), QString(n, u'M'));
        // Must come after the months have become "MM". The other way round, the minutes just
        // written as "mm" would be turned into months too. "mm/dd/yyyy hh:nn" ends as "MM/dd/yyyy
        // hh:mm". The C locale keeps month and day names in English on every station.
        qt.replace(QLatin1String("nn"), QLatin1String("mm"));
        return QLocale::c().toString(*d, qt);
    }
    case FormatKind::Unknown: break;
    }
    throw Error(QStringLiteral("Unknown format \"%1\" in the report layout.").arg(format));
}

} // namespace

// Cuts the text into literal and expression parts: "Total: {sum(amount):money}" gives the literal
// "Total: " and an expression with the format "money". Empty literals are not stored, so a text
// that is one braced expression has exactly one part. A doubled brace stands for itself, and a
// single "}" outside an expression is kept as text.
Template Template::Parse(const QString& text) {
    Template t;
    t.source_ = text;
    QString literal;
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text[i];
        if ((c == u'{' || c == u'}') && i + 1 < text.size() && text[i + 1] == c) {
            literal += c;
            i += 2;
            continue;
        }
        if (c != u'{') {
            literal += c;
            ++i;
            continue;
        }
        if (!literal.isEmpty()) t.parts_.push_back({literal, nullptr, {}});
        literal.clear();
        qsizetype pos = i + 1;
        Part part;
        part.expression = Expression::ParseAt(text, pos);
        // The expression reader has stopped at this colon, so one inside a quoted text does not
        // count. The format runs to the next "}" and may itself hold colons, as "hh:nn" does.
        if (pos < text.size() && text[pos] == u':') {
            const qsizetype end = text.indexOf(u'}', pos);
            if (end < 0) Fault(text, pos, QStringLiteral("\"}\" expected"));
            part.format = text.mid(pos + 1, end - pos - 1).trimmed();
            part.kind = KindOf(part.format);
            pos = end;
        }
        if (pos >= text.size() || text[pos] != u'}') Fault(text, pos, QStringLiteral("\"}\" expected"));
        t.parts_.push_back(std::move(part));
        i = pos + 1;
    }
    if (!literal.isEmpty()) t.parts_.push_back({literal, nullptr, {}});
    return t;
}

namespace {

// An average or a rate (a division, or a round or format of one): over no rows it has no value, and prints a dash.
bool IsRatio(const Node& n) {
    if (n.kind == Node::Kind::Total) return n.aggregate == Aggregate::Avg;
    if (n.kind == Node::Kind::Binary) return n.name == QLatin1String("/");
    if (n.kind == Node::Kind::Call && !n.args.empty() &&
        (n.name == QLatin1String("round") || n.name == QLatin1String("format")))
        return IsRatio(*n.args[0]);
    return false;
}

const QString kNoValue = QStringLiteral("\u2013");

// A figure a spreadsheet can sum: a number printed as a number, not as a date or a text.
bool IsFigure(const QVariant& v, FormatKind kind) {
    return IsNumber(v) && (kind == FormatKind::Plain || kind == FormatKind::Money || kind == FormatKind::Picture ||
                           kind == FormatKind::Percent);
}

} // namespace

// Joins the parts for the current row. With figures given, it also records each number with the
// words since the one before: "Paid {x:money} of {y:money} due" gives "Paid" with x, "of" with y,
// and a last entry "due" with a null value. The list is cleared first, so a template of plain text
// leaves it empty.
QString Template::Render(Scope& scope, std::vector<TextFigure>* figures) const {
    if (figures) figures->clear();
    if (parts_.size() == 1 && !parts_[0].expression) return parts_[0].literal;
    QString out;
    qsizetype words = 0; // where the words since the last figure begin
    bool dash = false;
    for (const Part& p : parts_) {
        if (!p.expression) {
            // "– %" reads as no rate; a lone "%" after the dash does not.
            const qsizetype percent = p.literal.indexOf(u'%');
            // Applies only to the literal directly after a dash, and only if nothing but blanks
            // stands before its percent sign: " % of cases" loses the sign, " (5%)" keeps it.
            const bool lone = dash && percent >= 0 && p.literal.left(percent).trimmed().isEmpty();
            out += lone ? p.literal.mid(percent + 1) : p.literal;
            dash = false;
            continue;
        }
        const QVariant v = p.expression->Evaluate(scope);
        // A dash is text and not a figure; it stays among the words that lead to the next figure.
        dash = v.isNull() && IsRatio(*p.expression->root);
        if (figures && !dash && IsFigure(v, p.kind)) {
            figures->push_back({out.mid(words).trimmed(), v, p.kind == FormatKind::Plain ? QString() : p.format});
            out += Formatted(v, p.kind, p.format);
            words = out.size();
            continue;
        }
        out += dash ? kNoValue : Formatted(v, p.kind, p.format);
    }
    if (figures && !figures->empty() && !out.mid(words).trimmed().isEmpty())
        figures->push_back({out.mid(words).trimmed(), QVariant(), QString()});
    return out;
}

// Prints a value the caller already has, such as one from SingleValue, without evaluating again.
// It must follow the same dash rule as Render, or the two would show a missing ratio differently.
QString Template::FormatSingle(const QVariant& value) const {
    if (!IsSingle()) return {};
    if (value.isNull() && IsRatio(*parts_[0].expression->root)) return kNoValue;
    return Formatted(value, parts_[0].kind, parts_[0].format);
}

// Null is returned both for a template that is not single and for a single one whose value is
// null, so a caller who must tell them apart has to ask IsSingle.
QVariant Template::SingleValue(Scope& scope) const {
    return IsSingle() ? parts_[0].expression->Evaluate(scope) : QVariant();
}

const QString* NameOf(const Node& node) {
    return node.kind == Node::Kind::Name ? &node.name : nullptr;
}

// Points into the template's own tree, so it holds only as long as that expression lives. The name
// is lower-cased; null means that the template is more than one bare name.
const QString* Template::SingleName() const {
    return IsSingle() && parts_[0].expression->IsName() ? &parts_[0].expression->root->name : nullptr;
}

// A search in the source text, not in the tree: "name" is also found within "surname" or in a
// literal. False is certain, true means only that the name may be used.
bool Template::Mentions(const QString& lowerName) const {
    return source_.contains(lowerName, Qt::CaseInsensitive);
}

// True for "mm/dd" and also for a pure time such as "hh:nn". The fixed words, such as "date", have
// kinds of their own and give false.
bool IsDatePictureWithoutYear(const QString& format) {
    return KindOf(format) == FormatKind::DatePicture && !format.contains(QLatin1String("yy"), Qt::CaseInsensitive);
}

// True for "mm/yyyy": month and year, with neither a day nor an hour.
bool IsDatePictureWithoutDay(const QString& format) {
    return KindOf(format) == FormatKind::DatePicture && format.contains(QLatin1String("mm"), Qt::CaseInsensitive) &&
           format.contains(QLatin1String("yy"), Qt::CaseInsensitive) &&
           !format.contains(QLatin1String("d"), Qt::CaseInsensitive) &&
           !format.contains(QLatin1String("h"), Qt::CaseInsensitive);
}

// Classifies the format on each call, where a template does so once at parsing. Null returns
// before the format is looked at, so an unknown format throws only with a value to print.
QString FormatValue(const QVariant& value, const QString& format) {
    if (value.isNull()) return {};
    return Formatted(value, KindOf(format), format);
}

} // namespace report
