#pragma once
// A stand-in for a hospital's SQL Server on the loopback: it speaks the server's wire protocol (TDS 7.x) to the
// installed FreeTDS driver, decodes every request (batches, procedure calls with their bound values, transaction
// requests) and answers as the server does, long texts as nvarchar(max). What it answers is a handler's: one for every
// link (a small table of a test's own), or one of each link's own session (the demo hospital behind the wire, see
// DemoServer.h); it can drop the link on a statement, as a network blip does.
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

struct TdsRequest {
    QString sql;         // the statement as the driver sent it (a procedure call's statement text where it has one)
    QVariantList values; // its bound values, decoded (a datetime as a QDateTime)
    // A COMMIT or ROLLBACK request that begins the next transaction at once (the driver's way while autocommit is off).
    bool beginsAnew = false;
};

// One answer with columns (texts go as nvarchar(max), whole numbers as int or bigint, others as float).
struct TdsRows {
    QStringList columns;
    std::vector<std::vector<QVariant>> rows; // each a QString, an int, a qlonglong, a double, a QByteArray or a null
};

struct TdsAnswer {
    bool dropLink = false;                   // close the connection without a word, as a lost link does
    // Never answer, neither this statement nor the cancel the driver sends after it, as a server that stopped
    // answering: the link stays open until the station closes it (or the stand-in's guard lets it go).
    bool hang = false;
    QStringList columns;                     // an answer with rows: its columns (texts go as nvarchar(max))
    std::vector<std::vector<QVariant>> rows; // each a QString, an int or a null
    qint64 rowsAffected = 0;
    QString error; // the server's refusal (a procedure's RAISERROR, severity 16), answered instead of rows
    // Further answers of the same batch, after the first (`columns` and `rows`), in their order.
    std::vector<TdsRows> moreResults;
};

class TdsListener {
public:
    // What the listener answers a statement; the default answers every statement with no rows.
    using Handler = std::function<TdsAnswer(const TdsRequest&)>;

    TdsListener();
    ~TdsListener();
    TdsListener(const TdsListener&) = delete;
    TdsListener& operator=(const TdsListener&) = delete;

    bool Listening() const { return port_ > 0; }
    int Port() const { return port_; }
    // The FreeTDS connection string that reaches it.
    QString ConnectionString(const QString& tdsVersion = QStringLiteral("7.4")) const;

    void SetHandler(Handler handler);
    // Each new link gets a handler of its own from `open`, made as its login is taken and let go when the link ends
    // (however it ends): a session of the link's own. It is used instead of the one SetHandler gives.
    void SetSessions(std::function<Handler()> open);
    // How many logins it has taken, and the statements sent so far (each as sent), across logins.
    int Logins() const { return logins_; }
    // Each login's user and database, in the order taken ("station@STATION").
    QStringList LoginsTaken() const;
    QStringList Statements() const;

    // The next `count` new links are refused as a server still coming back refuses them: taken and closed at once.
    void RefuseNextLinks(int count) { refusing_ = count; }
    int LinksRefused() const { return refused_; }
    // Every open link is closed, as a server restarted or a network cut closes them; each session sees it before it
    // answers its next request.
    void DropAllLinks() { ++generation_; }
    // The next `count` new links are taken and never answered, their login neither: a server that hangs.
    void HangNextLinks(int count) { hangingLinks_ = count; }
    int LinksHung() const { return linksHung_; }
    // Statements left unanswered (TdsAnswer::hang), and the cancels the driver sent after them, unanswered too.
    int StatementsHung() const { return statementsHung_; }
    int CancelsUnanswered() const { return cancelsUnanswered_; }
    // How many links are open now: a hung one counts until the station closes it.
    int OpenLinks() const { return openLinks_; }
    // A link left hanging is let go after this long, so that a station that waits for ever (no time-out set) still
    // ends its wait: a failing test ends instead of holding the suite. Far beyond any time-out a test gives.
    static constexpr int kHangGuardMs = 8000;

private:
    void Serve();
    void Talk(int socket);
    // Reads and drops what the station sends on a link the stand-in no longer answers, until the station closes it,
    // the stand-in stops or its guard runs out.
    void Hang(int socket, bool inLogin);

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> logins_{0};
    std::atomic<int> refusing_{0};
    std::atomic<int> refused_{0};
    std::atomic<int> generation_{0};
    std::atomic<int> hangingLinks_{0};
    std::atomic<int> linksHung_{0};
    std::atomic<int> statementsHung_{0};
    std::atomic<int> cancelsUnanswered_{0};
    std::atomic<int> openLinks_{0};
    mutable std::mutex mutex_;
    Handler handler_;
    std::function<Handler()> sessions_;
    QStringList statements_;
    QStringList loginsTaken_;
    std::thread thread_;
    std::vector<std::thread> talks_; // the connections served, each on its own thread
};
