#pragma once
// The small expression language of the layouts: field and parameter names, special fields, numbers, 'texts',
// arithmetic, comparison, and/or/not, & to join texts, if(), isnull(), format() and the totals sum, count, min,
// max, avg and distinctcount. Templates print texts with {expression} or {expression:format} in them.
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

namespace report {

enum class Aggregate { Sum, Count, Min, Max, Avg, DistinctCount };
// A format of the layouts as told once when it is read.
enum class FormatKind : unsigned char;

struct Node;

// What an expression reads: names (lower-cased) and totals over the rows in scope.
class Scope {
public:
    virtual ~Scope() = default;
    virtual QVariant Name(const QString& lowerName) const = 0;
    // `resetBy` names the group whose start resets a running total (empty: the scope's own rows).
    virtual QVariant Total(Aggregate fn, const Node& argument, const QString& resetBy, const void* key) = 0;
};

class Expression {
public:
    // Throws report::Error with the text and the place of the fault.
    static std::shared_ptr<const Expression> Parse(const QString& text);
    QVariant Evaluate(Scope& scope) const;
    bool IsTrue(Scope& scope) const;
    const QString& Text() const { return text_; }
    // A bare name, with no operator or call: the group field of a layout is often one.
    bool IsName() const;

    // Parses from `pos` up to the first top-level ':' or '}' (templates); moves `pos` there.
    static std::shared_ptr<const Expression> ParseAt(const QString& text, qsizetype& pos);
    std::shared_ptr<const Node> root;

private:
    QString text_;
};

QVariant EvaluateNode(const Node& node, Scope& scope);
// The name a node of a bare name reads (lower-cased), null for any other node.
const QString* NameOf(const Node& node);

// A printed text as a workbook gets it: each figure in a cell of its own, after the words before it.
struct TextFigure {
    QString label;  // the words before the figure (trimmed); after the last figure, the closing words alone
    QVariant value; // the figure; null for the closing words
    QString format;
};

// A printed text with expressions in braces. "{{" and "}}" print a brace.
class Template {
public:
    static Template Parse(const QString& text);
    // The printed text; with `figures`, also its figures with their labels (left empty when it holds no number).
    QString Render(Scope& scope, std::vector<TextFigure>* figures = nullptr) const;
    // The value of a template that is a single expression and nothing else (for real cells in Excel); null otherwise.
    QVariant SingleValue(Scope& scope) const;
    // The printed text of a single expression's value: an average or rate without a value prints a dash.
    QString FormatSingle(const QVariant& value) const;
    bool IsSingle() const { return parts_.size() == 1 && parts_[0].expression; }
    // The name a template of a bare name reads (lower-cased), null for any other template.
    const QString* SingleName() const;
    const QString& SingleFormat() const { return parts_[0].format; }
    bool Empty() const { return parts_.empty(); }
    // Whether a name occurs anywhere in the template (page numbers make a band depend on the page).
    bool Mentions(const QString& lowerName) const;

private:
    struct Part {
        QString literal;
        std::shared_ptr<const Expression> expression;
        QString format;
        FormatKind kind{};
    };
    std::vector<Part> parts_;
    QString source_;
};

// A value as the layout's format prints it: date, datetime, time, shorttime, money, a numeric picture
// (#,##0.00), a date picture (mmm dd, yyyy), or text. Null prints nothing.
QString FormatValue(const QVariant& value, const QString& format);
// A percent picture ("#,##0.0 %"): the value is the fraction, printed in hundredths.
bool IsPercentPicture(const QString& format);
// A date picture that leaves the year out ("mm/dd", "mmm d").
bool IsDatePictureWithoutYear(const QString& format);
// A date picture of a month and its year, without the day ("mmmm yyyy").
bool IsDatePictureWithoutDay(const QString& format);
bool IsNumber(const QVariant& value);
// Numbers as numbers, dates as dates, anything else as text without regard to case; null sorts first.
int CompareValues(const QVariant& a, const QVariant& b);
// A number of a value read from the database (texts of digits included); nullopt for anything else.
std::optional<double> NumberOf(const QVariant& value);
std::optional<QDateTime> DateTimeOf(const QVariant& value);

} // namespace report
