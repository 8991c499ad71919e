#pragma once
// What the server connection asks of the ODBC library itself, in a module opened with the first connection to a
// hospital's server (the embedded database never needs it).
#include <QString>

namespace db {

// Sets the query time-out on an ODBC statement handle. False when the driver refused it, with its diagnostics in
// `refusal`; otherwise `taken` gets the time-out the driver took (a driver may round it).
using SetQueryTimeoutFunction = bool(void* statement, int seconds, int* taken, QString* refusal);

} // namespace db
