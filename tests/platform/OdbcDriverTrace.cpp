/*
 * Turns the driver manager's trace on for an open connection found among Qt's named ones, and off
 * through the same handle on destruction, so that connection must outlive the object.
 */
#include "OdbcDriverTrace.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <sql.h>
#include <sqlext.h>

OdbcDriverTrace::OdbcDriverTrace(const QString& file) : file_(file) {
    for (const QString& name : QSqlDatabase::connectionNames()) {
        if (!name.startsWith(QLatin1String("quellmar-odbc-"))) continue;
        const QSqlDatabase db = QSqlDatabase::database(name, false);
        const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
        // The QVariant stores the handle itself, so data() is its address and is read through
        // once; among several matches the last wins.
        if (handle.isValid() && handle.data()) connection_ = *static_cast<void* const*>(handle.data());
    }
    if (!connection_) return;
    const QByteArray path = file_.toLocal8Bit();
    // The file is named first, so that tracing starts in it.
    SQLSetConnectAttr(connection_, SQL_ATTR_TRACEFILE, const_cast<char*>(path.constData()), SQL_NTS);
    SQLSetConnectAttr(connection_, SQL_ATTR_TRACE, reinterpret_cast<SQLPOINTER>(SQL_OPT_TRACE_ON), 0);
}

OdbcDriverTrace::~OdbcDriverTrace() {
    // The driver manager's trace is its own for the whole process: off again for every later test.
    if (connection_) SQLSetConnectAttr(connection_, SQL_ATTR_TRACE, reinterpret_cast<SQLPOINTER>(SQL_OPT_TRACE_OFF), 0);
}
