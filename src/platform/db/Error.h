#pragma once
#include <QString>
#include <stdexcept>

namespace db {

// A failed database call. Its description is the driver's own message, kept for the IT department; its cause says
// in the nurse's words why the database refused, so a failed save can tell her what happened.
class Error : public std::runtime_error {
public:
    enum class Cause {
        Other,       // a statement the database refused for its own reasons
        ReadOnly,    // the data folder, its files or the server's database take no writes
        FolderGone,  // the data folder was moved or removed, or its disk failed (an input/output error)
        DiskFull,    // no room left on the disk that holds the database
        Busy,        // another workstation held the database longer than a statement may wait
        Unreachable, // the database server cannot be reached over the network
        // The server stopped this statement so that another station's save over the same rows could finish (chosen
        // as a deadlock's victim): the transaction is undone, nothing of it kept, and the same save may be tried
        // again at once.
        DeadlockVictim,
        // The link to the server was lost once open (the network, or the server gone for a moment): what the open
        // transaction had written is undone by the server, and the next action links anew.
        LinkLost,
        // The link was lost while the answer to a save's COMMIT was on its way, and the station could not link to the
        // server again to look for the save's mark: the save may or may not have been kept.
        OutcomeUnknown,
        // The save was about to be made again from entries an earlier save holds, whose answer was lost and which the
        // server was found to keep as the link came back: nothing was sent, and the entries count as saved.
        SavedAlready,
    };

    explicit Error(const QString& description, Cause cause = Cause::Other)
        : std::runtime_error(description.toStdString()), description_(description), cause_(cause) {}
    const QString& Description() const { return description_; }
    Cause Kind() const { return cause_; }

    // The cause in plain words, naming the server (and the connection profile that names it) where there is one;
    // empty for Other.
    QString PlainCause() const;

    // What was lost, as the saving window says it ("The vital signs were not saved."); empty when no window said.
    const QString& NotSaved() const { return notSaved_; }
    void SetNotSaved(const QString& notSaved) { notSaved_ = notSaved; }
    // The failure came while writing: a statement that changes rows, or inside a save's transaction.
    bool Writing() const { return writing_; }
    void SetWriting(bool writing) { writing_ = writing; }
    // Where the connection leads, for a cause that names it.
    const QString& Server() const { return server_; }
    const QString& Profile() const { return profile_; }
    // Which statement failed ("procedure STATION..Nurse_SaveNotes", "UPDATE STATION..tbHtWt") and the state the
    // driver gave (an ODBC SQL state, the embedded engine's result code): for the IT department's log.
    const QString& Statement() const { return statement_; }
    void SetStatement(const QString& statement) { statement_ = statement; }
    const QString& SqlState() const { return sqlState_; }
    void SetSqlState(const QString& state) { sqlState_ = state; }
    // The mark of a save whose outcome is not known (OutcomeUnknown): what the station looks for on the server once it
    // answers again.
    const QString& Mark() const { return mark_; }
    void SetMark(const QString& mark) { mark_ = mark; }
    // A server's refusal of new links for the rest of one gesture (see Connection::Away): the same number for each
    // call it failed, so the nurse is told once.
    int Refusal() const { return refusal_; }
    void SetRefusal(int refusal) { refusal_ = refusal; }
    void SetWhere(const QString& server, const QString& profile) {
        server_ = server;
        profile_ = profile;
    }

private:
    QString description_;
    Cause cause_;
    QString notSaved_;
    bool writing_ = false;
    QString server_;
    QString profile_;
    QString statement_;
    QString sqlState_;
    QString mark_;
    int refusal_ = 0;
};

} // namespace db
