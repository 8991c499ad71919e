#pragma once
#include <QString>
#include <exception>
#include <functional>

namespace db {

// The message of a failure shown to the nurse: what was not saved (see SaveNotice) and that her entries are kept,
// and the cause in plain words where there is one (a server's refusal, of a save or of a reading, included), else
// the driver's own text. Any other failure gives its text.
QString FailureMessage(const std::exception& error);

// The driver's own text of a failure whose message gave its cause in plain words, or of a write or a server's reading
// the database refused for a cause of its own, with the statement's name and the driver's state first: for the station
// log, the program's log and the IT department; empty when the message already gave it.
QString FailureDetails(const std::exception& error);

// The message of a failure about to be shown to the nurse, its details (FailureDetails) given first to the logger
// the station set (its station log and the program's log).
QString ReportFailure(const std::exception& error);
void SetFailureLogger(std::function<void(const QString& details)> logger);

// A server away for the rest of a gesture fails each of its later calls with the same refusal: true when the nurse
// has been told of this one already; RefusalSaid notes that she has.
bool RefusalAlreadySaid(const std::exception& error);
void RefusalSaid(const std::exception& error);

} // namespace db
