#pragma once
#include <QString>
#include <exception>

namespace db {

// The message of a failure shown to the nurse: what was not saved (see SaveNotice) and that her entries are kept,
// and the cause in plain words where there is one, else the driver's own text. Any other failure gives its text.
QString FailureMessage(const std::exception& error);

// The driver's own text of a failure whose message gave its cause in plain words, for the station log and the IT
// department; empty when the message already gave it.
QString FailureDetails(const std::exception& error);

} // namespace db
