#pragma once
// Tests learn which stored rows a gesture wrote: every row a program's statement adds, changes or removes on the
// embedded database, heard before the change.
#include <QString>
#include <functional>

namespace db {

enum class RowChange { Added, Changed, Removed };
// Hears each row by its table ("DB..NAME", upper-cased) and row number; empty hears nothing.
void SetRowWatch(std::function<void(const QString& table, qint64 row, RowChange change)> watch);

} // namespace db
