#pragma once
// The ODBC driver manager's own trace of one connection: what the driver was handed, as the driver sees it.
#include <QString>

class OdbcDriverTrace {
public:
    // Traces the one connection the station has open to a server into `file`, until destroyed.
    explicit OdbcDriverTrace(const QString& file);
    ~OdbcDriverTrace();
    OdbcDriverTrace(const OdbcDriverTrace&) = delete;
    OdbcDriverTrace& operator=(const OdbcDriverTrace&) = delete;

    bool On() const { return connection_ != nullptr; }

private:
    void* connection_ = nullptr;
    QString file_;
};
