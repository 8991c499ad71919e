#pragma once
// The demo hospital behind the stand-in server: every link the installed FreeTDS driver opens is a session of its own
// on the embedded engine over a data folder (the test's copy of the template hospital), so that what the station
// sends over the wire runs on the same tables the embedded road uses and reads back from them. Each statement and
// procedure call is run there as sent (its bound values in their places), its answers go back as the server's result
// sets, its row counts and refusals as the server's messages. A transaction holds the engine's writer lock from its
// first locking read or write to its end, as the server's update locks hold what a save read; a link that ends undoes
// what its open transaction did.
#include "TdsListener.h"

#include <QString>
#include <functional>
#include <memory>
#include <mutex>

class DemoServer {
public:
    explicit DemoServer(const QString& folder);
    ~DemoServer();
    DemoServer(const DemoServer&) = delete;
    DemoServer& operator=(const DemoServer&) = delete;

    TdsListener& Listener() { return listener_; }
    QString ConnectionString() const { return listener_.ConnectionString(); }

    // The next `times` statements whose text contains `part` are never answered (the link hangs), or drop the link.
    void HangOn(const QString& part, int times = 1);
    void DropLinkOn(const QString& part, int times = 1);
    // The answer to the next COMMIT of a transaction that wrote is lost with its link: after the server kept the
    // save, or after it undid it, or while the server is still completing it (a slow log write): that save is kept
    // once the next look at the save marks has read them, after it or before it as the look's reading of committed
    // rows decides (ReadCommittedSnapshot).
    enum class CommitLoss { None, KeptThenLost, LostUnkept, KeptSlowly };
    void LoseNextCommitAnswer(CommitLoss loss);
    // The hospital's database reads committed rows by their versions (READ_COMMITTED_SNAPSHOT on): a plain read
    // takes the rows as last committed, never waiting for a COMMIT still under way. Off (the server's default), or
    // under the READCOMMITTEDLOCK hint, it waits for that COMMIT and reads what it kept.
    void SetReadCommittedSnapshot(bool on);
    // The transactions that wrote and were kept, whatever became of their COMMITs' answers.
    int CommitsKept() const;
    // The next save's first write (a statement that writes, or a procedure called in a transaction that holds the
    // writer's lock) drops its link, as a network blip does; how many saves lost their links so.
    void DropLinkInNextSave(bool drop = true);
    int SavesDropped() const;
    // Runs once, on the session's own thread, as a session first waits for another's lock (another station's save in
    // the middle of its transaction, say, ending it meanwhile).
    void WhileASessionWaits(std::function<void()> meanwhile);
    // The same, as the next save writes its mark, its last statement before the COMMIT: all of it written, none of it
    // kept.
    void DropLinkAtNextSavesMark(bool drop = true);
    // The next save's first write is never answered, as a server that stopped answering; how many saves hung so. The
    // link's transaction is undone when the station gives the link up.
    void HangInNextSave(bool hang = true);
    int SavesHung() const;
    // Statements sent on every link so far, as run on the engine (each value in its place as `?`).
    QStringList Run() const;
    // Those of them sent inside a transaction that wrote (a save's), whether it was kept or not.
    QStringList RunInTransactions() const;

    // How long a session waits for another session's lock before the server refuses the statement.
    static constexpr int kLockWaitSeconds = 6;

    struct Faults;

private:
    std::shared_ptr<Faults> faults_;
    QString folder_;
    TdsListener listener_; // last: its sessions use the rest
};

// The station's statement as the driver sent it, its values' markers (@P1, @P2, …) put back as `?` in order.
QString WithMarkers(const QString& sent);
