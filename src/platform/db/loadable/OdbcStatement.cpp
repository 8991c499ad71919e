// The server driver module: the ODBC library is opened with the first connection to a hospital's server.
#include "platform/db/ServerDriver.h"
#include "platform/module/Module.h"

#include <QDateTime>
#include <algorithm>
#include <sql.h>
#include <sqlext.h>
#include <type_traits>
#include <vector>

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

namespace {

QString TypeName(SQLSMALLINT type, SQLULEN size) {
    switch (type) {
    case SQL_WVARCHAR:
        return QStringLiteral("nvarchar(%1)").arg(size);
    case SQL_WLONGVARCHAR:
        return QStringLiteral("nvarchar(max)");
    case SQL_VARBINARY:
        return size == 0 ? QStringLiteral("varbinary(max)") : QStringLiteral("varbinary(%1)").arg(size);
    case SQL_BIT:
        return QStringLiteral("bit");
    case SQL_INTEGER:
        return QStringLiteral("int");
    case SQL_BIGINT:
        return QStringLiteral("bigint");
    case SQL_DOUBLE:
        return QStringLiteral("float");
    case SQL_TYPE_TIMESTAMP:
        return QStringLiteral("datetime");
    default:
        return QStringLiteral("type %1").arg(type);
    }
}

// The longest nvarchar a server takes with a length. FreeTDS declares a longer SQL_WVARCHAR as nvarchar(4000) and
// the server cuts it there without a word; the long-text type goes as nvarchar(max) from TDS 7.2 on, whole.
constexpr qsizetype kLongestText = 4000;
constexpr qsizetype kLongestBinary = 8000;

template <class T> QByteArray Raw(const T& value) {
    return QByteArray(reinterpret_cast<const char*>(&value), sizeof value);
}

} // namespace

QUELLMAR_MODULE_FUNCTION bool quellmar_bind_values(void* statement, const QVariantList& values, db::BoundValues* kept,
                                                   QString* refusal) {
    static_assert(std::is_same_v<decltype(quellmar_bind_values), db::BindValuesFunction>);
    const auto count = values.size();
    kept->buffers.assign(static_cast<size_t>(count), QByteArray());
    kept->lengths = QByteArray(static_cast<qsizetype>(sizeof(SQLLEN)) * count, '\0');
    kept->types.clear();
    auto* lengths = reinterpret_cast<SQLLEN*>(kept->lengths.data());
    for (qsizetype i = 0; i < count; ++i) {
        const QVariant& v = values[i];
        if (!v.isValid()) {
            *refusal = QStringLiteral("Value %1 is a null without a type, which the server takes as a binary null: "
                                      "bind a null with its type.")
                           .arg(i + 1);
            return false;
        }
        const bool null = v.isNull();
        QByteArray& buffer = kept->buffers[static_cast<size_t>(i)];
        SQLSMALLINT cType;
        SQLSMALLINT sqlType;
        SQLULEN size = 0;
        SQLSMALLINT digits = 0;
        switch (v.typeId()) {
        case QMetaType::Bool:
            cType = SQL_C_BIT;
            sqlType = SQL_BIT;
            size = 1;
            buffer = Raw(static_cast<unsigned char>(v.toBool() ? 1 : 0));
            break;
        case QMetaType::Int:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
        case QMetaType::UChar:
        case QMetaType::SChar:
            cType = SQL_C_SLONG;
            sqlType = SQL_INTEGER;
            size = 10;
            buffer = Raw(static_cast<SQLINTEGER>(v.toInt()));
            break;
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            cType = SQL_C_SBIGINT;
            sqlType = SQL_BIGINT;
            size = 19;
            buffer = Raw(static_cast<SQLBIGINT>(v.toLongLong()));
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            cType = SQL_C_DOUBLE;
            sqlType = SQL_DOUBLE;
            size = 15;
            buffer = Raw(v.toDouble());
            break;
        case QMetaType::QDate:
        case QMetaType::QDateTime: {
            // A date goes as a date value, which the server reads whatever its login's language, and as the day and
            // time of day it names: the server's datetime has no zone, so none of the station's is applied (a day
            // whose midnight the zone skips, or a time in the hour a clock change skips, goes as typed).
            const QDate day = v.typeId() == QMetaType::QDate ? v.toDate() : v.toDateTime().date();
            const QTime time = v.typeId() == QMetaType::QDate ? QTime(0, 0) : v.toDateTime().time();
            SQL_TIMESTAMP_STRUCT ts{};
            ts.year = static_cast<SQLSMALLINT>(day.year());
            ts.month = static_cast<SQLUSMALLINT>(day.month());
            ts.day = static_cast<SQLUSMALLINT>(day.day());
            ts.hour = static_cast<SQLUSMALLINT>(time.hour());
            ts.minute = static_cast<SQLUSMALLINT>(time.minute());
            ts.second = static_cast<SQLUSMALLINT>(time.second());
            ts.fraction = static_cast<SQLUINTEGER>(time.msec()) * 1000000u;
            cType = SQL_C_TYPE_TIMESTAMP;
            sqlType = SQL_TYPE_TIMESTAMP;
            size = 23;
            digits = 3;
            buffer = Raw(ts);
            break;
        }
        case QMetaType::QByteArray:
            cType = SQL_C_BINARY;
            sqlType = SQL_VARBINARY;
            buffer = v.toByteArray();
            size = buffer.size() > kLongestBinary ? 0 : static_cast<SQLULEN>(std::max<qsizetype>(1, buffer.size()));
            break;
        default: {
            // Texts, and anything else as its text, go as nvarchar: UTF-16, as SQLWCHAR is.
            static_assert(sizeof(SQLWCHAR) == sizeof(char16_t));
            const QString text = v.toString();
            cType = SQL_C_WCHAR;
            sqlType = text.size() > kLongestText ? SQL_WLONGVARCHAR : SQL_WVARCHAR;
            size = static_cast<SQLULEN>(std::max<qsizetype>(1, text.size()));
            buffer = QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
            break;
        }
        }
        if (buffer.isEmpty()) buffer = QByteArray(2, '\0'); // a place to point at, even for an empty value
        lengths[i] = null ? SQL_NULL_DATA : (cType == SQL_C_WCHAR || cType == SQL_C_BINARY ? buffer.size() : 0);
        if (cType == SQL_C_WCHAR && !null && v.toString().isEmpty()) lengths[i] = 0;
        const SQLRETURN rc = SQLBindParameter(statement, static_cast<SQLUSMALLINT>(i + 1), SQL_PARAM_INPUT, cType,
                                              sqlType, size, digits, buffer.data(), buffer.size(), &lengths[i]);
        if (!SQL_SUCCEEDED(rc)) {
            *refusal = QStringLiteral("Value %1 could not be bound: %2").arg(i + 1).arg(Diagnostics(statement));
            return false;
        }
        kept->types << TypeName(sqlType, size);
    }
    return true;
}

QUELLMAR_MODULE_FUNCTION QString quellmar_statement_state(void* statement) {
    static_assert(std::is_same_v<decltype(quellmar_statement_state), db::StatementStateFunction>);
    QStringList states;
    for (SQLSMALLINT record = 1;; ++record) {
        SQLCHAR state[6] = {};
        SQLINTEGER native = 0;
        SQLSMALLINT length = 0;
        if (!SQL_SUCCEEDED(SQLGetDiagRec(SQL_HANDLE_STMT, statement, record, state, &native, nullptr, 0, &length)))
            break;
        const QString text = QString::fromLatin1(reinterpret_cast<const char*>(state));
        if (!text.isEmpty() && !states.contains(text)) states << text;
    }
    return states.join(u';');
}

namespace {

bool IsText(SQLSMALLINT type) {
    return type == SQL_CHAR || type == SQL_VARCHAR || type == SQL_LONGVARCHAR || type == SQL_WCHAR ||
           type == SQL_WVARCHAR || type == SQL_WLONGVARCHAR;
}

// What the drivers give as the size of a text without a stated length (ntext, a varchar(max) below TDS 7.2).
constexpr SQLULEN kUnbounded = 0x3FFFFFFF;

} // namespace

QUELLMAR_MODULE_FUNCTION QList<int> quellmar_long_text_columns(void* statement) {
    static_assert(std::is_same_v<decltype(quellmar_long_text_columns), db::LongTextColumnsFunction>);
    QList<int> columns;
    SQLSMALLINT count = 0;
    if (!SQL_SUCCEEDED(SQLNumResultCols(statement, &count))) return columns;
    for (SQLSMALLINT c = 1; c <= count; ++c) {
        SQLSMALLINT type = 0;
        SQLULEN size = 0;
        SQLSMALLINT name = 0;
        if (!SQL_SUCCEEDED(SQLDescribeCol(statement, c, nullptr, 0, &name, &type, &size, nullptr, nullptr))) continue;
        if (IsText(type) && (size == 0 || size >= kUnbounded || type == SQL_LONGVARCHAR || type == SQL_WLONGVARCHAR))
            columns << c - 1;
    }
    return columns;
}

QUELLMAR_MODULE_FUNCTION bool quellmar_read_long_text(void* statement, int column, QVariant* value, QString* refusal) {
    static_assert(std::is_same_v<decltype(quellmar_read_long_text), db::ReadLongTextFunction>);
    static_assert(sizeof(SQLWCHAR) == sizeof(char16_t));
    constexpr SQLLEN kPiece = 4096; // characters a call, with room for the driver's closing zero
    std::vector<SQLWCHAR> buffer(static_cast<size_t>(kPiece));
    QString text;
    for (;;) {
        SQLLEN length = 0;
        const SQLRETURN rc = SQLGetData(statement, static_cast<SQLUSMALLINT>(column + 1), SQL_C_WCHAR, buffer.data(),
                                        kPiece * static_cast<SQLLEN>(sizeof(SQLWCHAR)), &length);
        if (rc == SQL_NO_DATA) break;
        if (!SQL_SUCCEEDED(rc)) {
            *refusal = Diagnostics(statement);
            return false;
        }
        if (length == SQL_NULL_DATA) {
            *value = QVariant(QMetaType::fromType<QString>());
            return true;
        }
        // A piece that did not fit fills the buffer but for its closing zero; the last one says its own length.
        const bool more = rc == SQL_SUCCESS_WITH_INFO &&
                          (length == SQL_NO_TOTAL || length >= kPiece * static_cast<SQLLEN>(sizeof(SQLWCHAR)));
        const SQLLEN characters = more ? kPiece - 1 : std::min<SQLLEN>(length / 2, kPiece - 1);
        // Taken as the characters they are: a piece that begins with U+FEFF keeps it.
        text.append(QStringView(reinterpret_cast<const char16_t*>(buffer.data()), characters));
        if (!more) break;
    }
    *value = text;
    return true;
}

QUELLMAR_MODULE_FUNCTION bool quellmar_connection_dead(void* connection) {
    static_assert(std::is_same_v<decltype(quellmar_connection_dead), db::ConnectionDeadFunction>);
    SQLUINTEGER dead = SQL_CD_FALSE;
    // A driver that cannot say is taken at its word that the link holds.
    if (!SQL_SUCCEEDED(SQLGetConnectAttr(connection, SQL_ATTR_CONNECTION_DEAD, &dead, 0, nullptr))) return false;
    return dead == SQL_CD_TRUE;
}

QUELLMAR_MODULE_FUNCTION QString quellmar_product_name(void* connection) {
    static_assert(std::is_same_v<decltype(quellmar_product_name), db::ProductNameFunction>);
    SQLCHAR name[256] = {};
    SQLSMALLINT length = 0;
    if (!SQL_SUCCEEDED(SQLGetInfo(connection, SQL_DBMS_NAME, name, sizeof name, &length))) return {};
    return QString::fromUtf8(reinterpret_cast<const char*>(name));
}
