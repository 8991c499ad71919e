#pragma once
#include <QString>
#include <exception>

namespace db {

// The message of a failure shown to the nurse: what was not saved (see SaveNotice) and that her entries are kept,
// the cause in plain words, then the driver's own text for the IT department. Any other failure gives its text.
QString FailureMessage(const std::exception& error);

} // namespace db
