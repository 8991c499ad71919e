#pragma once
// What a window showed of stored rows, kept to find out inside its save whether another station has changed them
// since: the save reads the same rows again with the locking read and writes only when they are still as seen.
#include "platform/db/Connection.h"

#include <QStringList>

namespace db {

// Every value of every row of an answer as text, row after row (the first `columns` of each row when given).
QStringList SeenValues(const Recordset& rows, int columns = -1);

// The named values of the current row, as SeenValues gives them; nothing at the end of the answer.
QStringList SeenRow(const Recordset& rows, const QStringList& columns);

// Inside the save's transaction: reads the rows again through the locking read and answers whether they are still
// what the window showed. Otherwise the save writes nothing, ends its transaction and then tells the nurse.
bool StillAsSeen(Connection& connection, const QString& sql, const Params& params, const QStringList& seen);

} // namespace db
