// The server driver module: the ODBC library is opened with the first connection to a hospital's server.
#include "platform/db/ServerDriver.h"
#include "platform/module/Module.h"

#include <sql.h>
#include <sqlext.h>
#include <type_traits>

namespace {

QString Diagnostics(SQLHANDLE statement) {
    SQLCHAR state[6] = {};
    SQLCHAR text[512] = {};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    if (!SQL_SUCCEEDED(SQLGetDiagRec(SQL_HANDLE_STMT, statement, 1, state, &native, text, sizeof text, &length)))
        return QStringLiteral("no message");
    return QString::fromUtf8(reinterpret_cast<const char*>(text)) + QStringLiteral(" (") +
           QString::fromLatin1(reinterpret_cast<const char*>(state)) + QStringLiteral(")");
}

} // namespace

QUELLMAR_MODULE_FUNCTION bool quellmar_set_query_timeout(void* statement, int seconds, int* taken, QString* refusal) {
    static_assert(std::is_same_v<decltype(quellmar_set_query_timeout), db::SetQueryTimeoutFunction>);
    const SQLRETURN rc = SQLSetStmtAttr(statement, SQL_ATTR_QUERY_TIMEOUT,
                                        reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(seconds)), SQL_IS_UINTEGER);
    if (!SQL_SUCCEEDED(rc)) {
        *refusal = Diagnostics(statement);
        return false;
    }
    // A driver that changed the value says so (SQL_SUCCESS_WITH_INFO): then it is read back.
    SQLULEN value = static_cast<SQLULEN>(seconds);
    if (rc == SQL_SUCCESS_WITH_INFO) SQLGetStmtAttr(statement, SQL_ATTR_QUERY_TIMEOUT, &value, 0, nullptr);
    *taken = static_cast<int>(value);
    return true;
}
