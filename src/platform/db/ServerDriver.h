#pragma once
// What the server connection asks of the ODBC library itself, in a module opened with the first connection to a
// hospital's server (the embedded database never needs it).
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <vector>

namespace db {

// Sets the query time-out on an ODBC statement handle. False when the driver refused it, with its diagnostics in
// `refusal`; otherwise `taken` gets the time-out the driver took (a driver may round it).
using SetQueryTimeoutFunction = bool(void* statement, int seconds, int* taken, QString* refusal);

// The values of a statement bound by the module, kept until the statement has run: the driver reads them there.
struct BoundValues {
    std::vector<QByteArray> buffers;
    QByteArray lengths; // one length or null mark per value, as the driver reads them
    QStringList types;  // the server type each value went as ("nvarchar(300)", "datetime", "int")
};

// Binds `values` to the prepared statement by position, each as its own type: a text as nvarchar of its length, one
// past 4000 characters as the long-text type, which reaches the server whole as nvarchar(max); a null with the type
// its value names. A value without a type is refused: the server would take it as a binary null. False with the
// reason in `refusal` when a value cannot be bound.
using BindValuesFunction = bool(void* statement, const QVariantList& values, BoundValues* kept, QString* refusal);

// The SQL states of a statement's last failure ("23000", several joined by ';'), for the IT department's log; empty
// when the driver kept none.
using StatementStateFunction = QString(void* statement);

// The columns (0 for the first) of a statement's current answer that hold texts of no stated length: those whose size
// the driver gives as 0 or unbounded (nvarchar(max), varchar(max), ntext). They are read in pieces
// (ReadLongTextFunction), so that a long note saved whole reads back whole.
using LongTextColumnsFunction = QList<int>(void* statement);

// Reads the text of a column of the current row in pieces; a null as a null text. False with the driver's words in
// `refusal` when the driver fails.
using ReadLongTextFunction = bool(void* statement, int column, QVariant* value, QString* refusal);

// Whether the driver finds the connection's link to the server dead (lost since it was opened).
using ConnectionDeadFunction = bool(void* connection);

// The database product a connection leads to ("Microsoft SQL Server"), from its connection handle.
using ProductNameFunction = QString(void* connection);

} // namespace db
