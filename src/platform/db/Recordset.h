#pragma once
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

namespace db {

class Recordset;

// A value of an answer as its field's Text reads it: null as empty text, a whole number without a trailing ".0".
// Loops over many rows read their row's values by index with it, without a field per cell.
QString TextOf(const QVariant& value);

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

// The rows of one answer, held in memory, with a cursor.
class Recordset {
public:
    Recordset() = default;
    Recordset(QStringList fields, std::vector<std::vector<QVariant>> rows);

    bool EOF_() const { return pos_ >= static_cast<qsizetype>(rows_->size()); }
    bool Eof() const { return EOF_(); }
    bool Bof() const { return pos_ < 0 || rows_->empty(); }
    void MoveNext();
    void MoveFirst() { pos_ = 0; }
    void MoveLast() { pos_ = static_cast<qsizetype>(rows_->size()) - 1; }
    void MovePrevious() { --pos_; }
    qsizetype AbsolutePosition() const { return pos_; }
    void Move(qsizetype index) { pos_ = index; }
    qsizetype RecordCount() const { return static_cast<qsizetype>(rows_->size()); }
    bool Empty() const { return rows_->empty(); }

    int FieldCount() const { return static_cast<int>(fields_->size()); }
    const QStringList& FieldNames() const { return *fields_; }
    bool HasField(const QString& name) const { return IndexOf(name) >= 0; }
    // The column of a field by name (any case), -1 when there is none: a loop over many rows finds its columns
    // once and reads each row by index.
    int IndexOf(const QString& name) const;
    Field Fields(const QString& name) const;
    Field Fields(int index) const;
    Field operator[](const QString& name) const { return Fields(name); }

    QVariant ValueAt(int column) const;
    const std::vector<QVariant>& RowAt(qsizetype row) const { return (*rows_)[row]; }

private:
    std::shared_ptr<const QStringList> fields_ = std::make_shared<QStringList>();
    std::shared_ptr<const std::vector<std::vector<QVariant>>> rows_ =
        std::make_shared<std::vector<std::vector<QVariant>>>();
    qsizetype pos_ = 0;
};

} // namespace db
