#pragma once
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <span>
#include <vector>

namespace db {

class Recordset;

// A value of an answer as its field's Text reads it: null as empty text, a whole number without a trailing ".0".
// Loops over many rows read their row's values by index with it, without a field per cell.
QString TextOf(const QVariant& value);
// A value as the variant writes it, a text shared as it is held, null as empty text: what a list shows of a column
// given as it comes.
QString VariantText(const QVariant& value);

// One field of the current row. Reading through a field of a recordset that is
// at EOF or BOF is an error, as on the original platform.
class Field {
public:
    Field(const Recordset* rs, int column) : rs_(rs), column_(column) {}
    QString Name() const;
    QVariant Value() const;
    bool IsNull() const { return Value().isNull(); }
    // Null reads as empty text; numbers read without a trailing ".0".
    QString Text() const;
    qint64 Int() const;
    double Double() const;
    // bit columns: 1/0, "1"/"0", "True"/"False", "Y"/"N".
    bool Bool() const;
    QDateTime DateTime() const;

private:
    const Recordset* rs_;
    int column_;
};

// One row of an answer: its values by column, read in place.
using Row = std::span<const QVariant>;

// The rows of one answer, held in memory, with a cursor. The values lie row after row in one block, shared by
// the copies of a recordset; each copy has its own cursor.
class Recordset {
public:
    Recordset() = default;
    Recordset(QStringList fields, std::vector<std::vector<QVariant>> rows);
    // An answer of `rows` rows of `fields->size()` values each, laid out row after row in `values`: the column names
    // may be shared by every answer of one statement.
    Recordset(std::shared_ptr<const QStringList> fields, std::vector<QVariant> values, qsizetype rows);

    bool EOF_() const { return pos_ >= rows_; }
    bool Eof() const { return EOF_(); }
    bool Bof() const { return pos_ < 0 || rows_ == 0; }
    void MoveNext();
    void MoveFirst() { pos_ = 0; }
    void MoveLast() { pos_ = rows_ - 1; }
    void MovePrevious() { --pos_; }
    qsizetype AbsolutePosition() const { return pos_; }
    void Move(qsizetype index) { pos_ = index; }
    qsizetype RecordCount() const { return rows_; }
    bool Empty() const { return rows_ == 0; }

    int FieldCount() const { return fields_ ? static_cast<int>(fields_->size()) : 0; }
    const QStringList& FieldNames() const;
    // The same columns under other names, one for each.
    void RenameFields(QStringList names);
    bool HasField(const QString& name) const { return IndexOf(name) >= 0; }
    // The column of a field by name (any case), -1 when there is none: a loop over many rows finds its columns
    // once and reads each row by index.
    int IndexOf(const QString& name) const;
    Field Fields(const QString& name) const;
    Field Fields(int index) const;
    Field operator[](const QString& name) const { return Fields(name); }

    QVariant ValueAt(int column) const;
    Row RowAt(qsizetype row) const { return Row(cells_ + row * width_, static_cast<size_t>(width_)); }

private:
    std::shared_ptr<const QStringList> fields_;
    std::shared_ptr<const std::vector<QVariant>> values_;
    const QVariant* cells_ = nullptr; // values_'s first value
    qsizetype rows_ = 0;
    qsizetype width_ = 0; // values per row
    qsizetype pos_ = 0;
};

} // namespace db
