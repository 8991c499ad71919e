/*
 * Turns an answer's rows into one flat array of QVariants and converts the values under the cursor
 * to text, numbers, flags and dates. Looking up a field yields only a pointer to the recordset and
 * a column number; its readers go back through ValueAt, so a Field kept across a move reads the
 * new row, and the recordset must outlive it. Unknown columns, reads without a current row and
 * text that won't convert to a number or date end in a thrown Error.
 */
#include "platform/db/Recordset.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"
#include "platform/db/Error.h"
#include "platform/text/ZoneFree.h"

#include <algorithm>
#include <cmath>

namespace db {

namespace {
const QString kMissingField = QStringLiteral(
    "Item cannot be found in the collection corresponding to the requested name or ordinal.");
const QString kNoCurrentRecord = QStringLiteral(
    "Either BOF or EOF is True, or the current record has been deleted. Requested operation requires a current "
    "record.");
} // namespace

// The widest row sets the width: two fields with rows of 3 and 1 values give width 3 and six
// cells. The surplus column has no name, so Fields refuses it, but RowAt includes it.
Recordset::Recordset(QStringList fields, std::vector<std::vector<QVariant>> rows)
    : fields_(std::make_shared<const QStringList>(std::move(fields))), rows_(static_cast<qsizetype>(rows.size())) {
    // A row shorter than the fields reads null in the columns it lacks.
    width_ = fields_->size();
    for (const auto& row : rows) width_ = std::max(width_, static_cast<qsizetype>(row.size()));
    if (rows_ == 0 || width_ == 0) return;
    std::vector<QVariant> values(static_cast<size_t>(rows_ * width_));
    auto to = values.begin();
    for (auto& row : rows) {
        std::move(row.begin(), row.end(), to);
        // Steps by the full width, not the row's own size, so row r starts at r * width_ and the
        // cells a short row skips stay null.
        to += width_;
    }
    values_ = std::make_shared<const std::vector<QVariant>>(std::move(values));
    cells_ = values_->data();
}

// The caller must pass rows * fields->size() values; the count isn't checked here. The width reads
// the member fields_, which is declared earlier and so already holds the moved pointer.
Recordset::Recordset(std::shared_ptr<const QStringList> fields, std::vector<QVariant> values, qsizetype rows)
    : fields_(std::move(fields)), rows_(rows), width_(fields_ ? fields_->size() : 0) {
    if (values.empty()) return;
    values_ = std::make_shared<const std::vector<QVariant>>(std::move(values));
    cells_ = values_->data();
}

const QStringList& Recordset::FieldNames() const {
    static const QStringList none;
    return fields_ ? *fields_ : none;
}

void Recordset::RenameFields(QStringList names) {
    // The count is checked before anything changes. A new list then replaces the pointer, so
    // copies sharing the old list keep their names.
    if (names.size() != FieldCount()) throw Error(QStringLiteral("The answer has %1 columns, not %2.").arg(FieldCount()).arg(names.size()));
    fields_ = std::make_shared<const QStringList>(std::move(names));
}

void Recordset::MoveNext() {
    // Stepping off the last row is allowed: with 3 rows, position 2 moves to 3, which is EOF, and
    // only the next call throws.
    if (EOF_()) throw Error(kNoCurrentRecord);
    ++pos_;
}

int Recordset::IndexOf(const QString& name) const {
    if (!fields_) return -1;
    // Names of another length never match (letters are compared one for one), so most are passed over unread.
    const qsizetype size = name.size();
    const QString* names = fields_->constData();
    // When two columns share a name, the first one wins.
    for (qsizetype i = 0, n = fields_->size(); i < n; ++i)
        if (names[i].size() == size && names[i].compare(name, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
    return -1;
}

int RowTexts::Column(const QString& name) const {
    const int i = IndexOf(name);
    if (i < 0) throw Error(kMissingField);
    return i;
}

Field Recordset::Fields(const QString& name) const {
    const int i = IndexOf(name);
    if (i < 0) throw Error(kMissingField);
    return Field(this, i);
}

Field Recordset::Fields(int index) const {
    if (index < 0 || index >= FieldCount()) throw Error(kMissingField);
    return Field(this, index);
}

QVariant Recordset::ValueAt(int column) const {
    if (pos_ < 0 || EOF_()) throw Error(kNoCurrentRecord);
    // With width 3, column 1 of row 2 is cell 7. The column isn't checked here; Fields checks it
    // beforehand.
    return cells_[pos_ * width_ + column];
}

QString Field::Name() const { return rs_->FieldNames().at(column_); }
QVariant Field::Value() const { return rs_->ValueAt(column_); }

QString Field::Text() const { return TextOf(rs_->ValueAt(column_)); }

QString TextOf(const QVariant& v) {
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::QString) return *static_cast<const QString*>(v.constData());
    if (v.typeId() == QMetaType::Double) {
        const double d = v.toDouble();
        // Below 1e15 the cast to qint64 is exact, so 3.0 gives "3"; infinity and NaN fail this
        // test.
        if (std::floor(d) == d && std::fabs(d) < 1e15) return QString::number(static_cast<qint64>(d));
        // Fifteen digits hide binary rounding: 0.1 + 0.2 reads "0.3".
        return QString::number(d, 'g', 15);
    }
    return v.toString();
}

QString VariantText(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::QString: return *static_cast<const QString*>(v.constData());
    case QMetaType::LongLong: return QString::number(*static_cast<const qlonglong*>(v.constData()));
    case QMetaType::Int: return QString::number(*static_cast<const int*>(v.constData()));
    case QMetaType::Double: {
        // A whole quantity below 100000 reads as its digits in the shortest form too; other numbers (and -0) take
        // that form's own path, which may write an exponent.
        const double d = *static_cast<const double*>(v.constData());
        // Negative zero is kept out because the cast would drop its sign.
        if (std::fabs(d) < 100000 && std::floor(d) == d && !(d == 0 && std::signbit(d)))
            return QString::number(static_cast<qint64>(d));
        return v.toString();
    }
    default: return v.isNull() ? QString() : v.toString();
    }
}

// Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3. Text such as "12.5" fails the
// integer reading and is rounded from its double, to 13. Null gives 0, but empty text throws.
qint64 Field::Int() const {
    const QVariant v = Value();
    if (v.isNull()) return 0;
    if (v.typeId() == QMetaType::Double) return static_cast<qint64>(std::llround(v.toDouble()));
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    if (ok) return n;
    const double d = v.toString().trimmed().toDouble(&ok);
    if (!ok) throw Error(QStringLiteral("Type mismatch: '%1' is not a number.").arg(v.toString()));
    return static_cast<qint64>(std::llround(d));
}

double Field::Double() const {
    const QVariant v = Value();
    if (v.isNull()) return 0;
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    if (!ok && v.typeId() != QMetaType::Double)
        throw Error(QStringLiteral("Type mismatch: '%1' is not a number.").arg(v.toString()));
    // A value held as a double never throws: should its text not read back, the number itself is
    // returned.
    return ok ? d : v.toDouble();
}

bool Field::Bool() const {
    const QVariant v = Value();
    if (v.isNull()) return false;
    const QString t = v.toString().trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || t.compare(QLatin1String("y"), Qt::CaseInsensitive) == 0)
        return true;
    bool ok = false;
    const double d = t.toDouble(&ok);
    // Text that is no number, such as "N" or "False", is false rather than an error; any nonzero
    // number is true.
    return ok && d != 0;
}


QDateTime Field::DateTime() const {
    const QVariant v = Value();
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::QDateTime) return text::ZoneFree(v.toDateTime());
    if (v.typeId() == QMetaType::QDate) return text::ZoneFree(v.toDate());
    const QString t = v.toString().trimmed();
    if (QDateTime d = text::StoredDateTime(t); d.isValid()) return d;
    for (const char* fmt : {"yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss.zzz",
                            "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-dd", "MM/dd/yyyy hh:mm:ss AP",
                            "M/d/yyyy h:mm:ss AP", "MM/dd/yyyy"}) {
        // Read as the day and time of day they name: a local reading would lose an hour a clock change skips.
        QDateTime d = QDateTime::fromString(t, QLatin1String(fmt));
        // Relabels the same day and clock time as UTC without converting, and must come before the
        // validity test. Slashed dates are month first: "03/04/2024" is 4 March.
        d.setTimeSpec(Qt::UTC);
        if (d.isValid()) return d;
    }
    throw Error(QStringLiteral("Type mismatch: '%1' is not a date.").arg(t));
}

} // namespace db
