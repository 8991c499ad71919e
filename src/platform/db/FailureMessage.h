#pragma once
#include <QString>
#include <exception>
#include <functional>

namespace db {

// The common message of a failure shown to the nurse: the cause in plain words where there is one (a server's refusal,
// of a save or of a reading, included), else the driver's own text, and whom to tell; then what the station adds:
// what was not saved (see SaveNotice) and that her entries are kept. Any other failure gives its text.
QString FailureMessage(const std::exception& error);
// The message of a failure whose window opens it with words of its own before the error's description ("Error While
// Saving Patient Profile  "): those words and the description (the cause in plain words where there is one), then
// what the station adds: what was not saved and that her entries are kept, then whom to tell.
QString FailureMessage(const QString& opening, const std::exception& error);
// The error's description alone, as those messages give it (the cause in plain words where there is one), for a
// window that words the rest of its message itself.
QString FailureDescription(const std::exception& error);

// The driver's own text of a failure whose message gave its cause in plain words, or of a write or a server's reading
// the database refused for a cause of its own, with the statement's name and the driver's state first: for the station
// log, the program's log and the IT department; empty when the message already gave it.
QString FailureDetails(const std::exception& error);

// The message of a failure about to be shown to the nurse, its details (FailureDetails) given first to the logger
// the station set (its station log and the program's log).
QString ReportFailure(const std::exception& error);
QString ReportFailure(const QString& opening, const std::exception& error);
QString ReportFailureDescription(const std::exception& error);
void SetFailureLogger(std::function<void(const QString& details)> logger);

// What the nurse's gesture takes away, as her question or signature said it ("deleted", "revoked", "cancelled"): a
// save of that gesture that fails without naming itself (SaveNotice) says that nothing was, not that her entries were
// not saved. Let go when the gesture ends (the event loop that ran it has control again).
void NoteWithdrawal(const QString& done);
// The same, from the words of a question she answered yes to: the first of delete, revoke, cancel, remove, void or
// withdraw that she is asked whether she wants (or is sure) to do, if any.
void NoteWithdrawalAsked(const QString& question);
// What the current gesture takes away; empty when it takes nothing away.
QString WithdrawalOfTheGesture();

// A server away for the rest of a gesture fails each of its later calls with the same refusal: true when the nurse
// has been told of this one already; RefusalSaid notes that she has.
bool RefusalAlreadySaid(const std::exception& error);
void RefusalSaid(const std::exception& error);

} // namespace db
