#pragma once
// A stand-in for a hospital's SQL Server on the loopback: it speaks the server's wire protocol (TDS 7.x) to the
// installed FreeTDS driver, decodes every request (batches, procedure calls with their bound values, transaction
// requests) and answers as the server does, long texts as nvarchar(max). It keeps a small table of its own so that
// what a save sent can be read back, and can drop the link on a statement, as a network blip does.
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
    QVariantList values; // its bound values, decoded
};

struct TdsAnswer {
    bool dropLink = false;                   // close the connection without a word, as a lost link does
    QStringList columns;                     // an answer with rows: its columns (texts go as nvarchar(max))
    std::vector<std::vector<QVariant>> rows; // each a QString, an int or a null
    qint64 rowsAffected = 0;
    QString error; // the server's refusal (a procedure's RAISERROR, severity 16), answered instead of rows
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

private:
    void Serve();
    void Talk(int socket);

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> logins_{0};
    std::atomic<int> refusing_{0};
    std::atomic<int> refused_{0};
    std::atomic<int> generation_{0};
    mutable std::mutex mutex_;
    Handler handler_;
    QStringList statements_;
    QStringList loginsTaken_;
    std::thread thread_;
    std::vector<std::thread> talks_; // the connections served, each on its own thread
};
