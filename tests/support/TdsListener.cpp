/*
 * Plays a database server on the loopback address, so a test can let a real TDS client log in and
 * run statements against answers it scripts. One thread accepts connections and gives each its own
 * thread, which reads a whole message, turns it into a request, asks the handler for an answer and
 * writes that back as reply tokens. The free functions in tds_wire do the wire work: Reader takes
 * requests apart, the Put functions build replies, and ReadMessage and Send handle the packets.
 * Handlers, recorded statements and logins are shared between the test and the connection threads
 * under one mutex. The waiting loops wake every 50 ms to look at the stop flag, which lets the
 * destructor join all threads.
 */
#include "TdsListener.h"

#include <QByteArray>
#include <QDateTime>
#include <QMap>
#include <arpa/inet.h>
#include <chrono>
#include <limits>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tds_wire {

// Packet types of the protocol.
constexpr quint8 kBatch = 0x01, kRpc = 0x03, kReply = 0x04, kAttention = 0x06, kLogin = 0x10, kTransaction = 0x0E,
                 kPrelogin = 0x12;
// Tokens of a reply.
constexpr quint8 kError = 0xAA, kColumns = 0x81, kRow = 0xD1, kDone = 0xFD, kDoneProc = 0xFE, kDoneInProc = 0xFF,
                 kEnvironment = 0xE3, kLoginAck = 0xAD, kReturnStatus = 0x79, kReturnValue = 0xAC;
// Types.
constexpr quint8 kIntN = 0x26, kNVarChar = 0xE7, kVarChar = 0xA7, kNChar = 0xEF, kChar = 0xAF, kVarBinary = 0xA5,
                 kBinary = 0xAD, kBitN = 0x68, kFloatN = 0x6D, kDateTimeN = 0x6F, kMoneyN = 0x6E, kDecimalN = 0x6A,
                 kNumericN = 0x6C, kDateN = 0x28, kTimeN = 0x29, kDateTime2N = 0x2A, kDateTimeOffsetN = 0x2B,
                 kGuid = 0x24, kText = 0x23, kNText = 0x63, kImage = 0x22;
const QByteArray kCollation = QByteArray::fromHex("0904d00034"); // Latin1_General_CI_AS

// A text of the wire, UTF-16 in the byte order of the machine: taken as the characters it holds, as the server takes
// them (QString::fromUtf16 would drop a byte-order mark at its start).
QString Utf16(const QByteArray& b) {
    // The size is halved because it counts bytes and a character takes two; an odd last byte is
    // dropped, so 7 bytes give 3 characters.
    return QString(reinterpret_cast<const QChar*>(b.constData()), b.size() / 2);
}

// recv may hand over fewer bytes than asked, so it is repeated until the count is reached. Zero
// (the client closed) and an error both end it with false. A size of 0 succeeds at once, as for a
// packet that is all header.
bool ReadAll(int socket, char* into, qsizetype size) {
    while (size > 0) {
        const ssize_t n = ::recv(socket, into, static_cast<size_t>(size), 0);
        if (n <= 0) return false;
        into += n;
        size -= n;
    }
    return true;
}

// One message: its packets' payloads joined. False when the client left.
bool ReadMessage(int socket, quint8* type, QByteArray* message) {
    message->clear();
    for (;;) {
        char header[8];
        if (!ReadAll(socket, header, 8)) return false;
        *type = static_cast<quint8>(header[0]);
        // The length is high byte first, unlike the numbers inside a message, and counts the
        // header's own 8 bytes: 0x00 0x12 is 18, so 10 bytes of payload follow.
        const int length = (static_cast<quint8>(header[2]) << 8) | static_cast<quint8>(header[3]);
        QByteArray payload(length - 8, '\0');
        if (!ReadAll(socket, payload.data(), payload.size())) return false;
        message->append(payload);
        // The lowest status bit marks the message's last packet; until it comes, further payloads
        // are appended.
        if (header[1] & 0x01) return true;
    }
}

// Cuts a message into packets of at most 4096 bytes, header included, so 4088 bytes of payload
// each: 5000 bytes go as 4088 and then 912, the second marked as last. An empty message still
// makes one packet, since the loop tests at its end. MSG_NOSIGNAL keeps a client that has left
// from ending the test process with SIGPIPE.
void Send(int socket, quint8 type, const QByteArray& message) {
    constexpr int kPacket = 4096;
    qsizetype at = 0;
    quint8 id = 1;
    do {
        const qsizetype chunk = std::min<qsizetype>(kPacket - 8, message.size() - at);
        QByteArray packet;
        packet.append(static_cast<char>(type));
        packet.append(static_cast<char>(at + chunk >= message.size() ? 0x01 : 0x00));
        packet.append(static_cast<char>(((chunk + 8) >> 8) & 0xFF));
        packet.append(static_cast<char>((chunk + 8) & 0xFF));
        packet.append(QByteArray::fromHex("0034"));
        // The packet number is one byte and wraps from 255 to 0 in a long message.
        packet.append(static_cast<char>(id++));
        packet.append('\0');
        packet.append(message.mid(at, chunk));
        ::send(socket, packet.constData(), static_cast<size_t>(packet.size()), MSG_NOSIGNAL);
        at += chunk;
    } while (at < message.size());
}

// Writes a whole number lowest byte first whatever the machine's order; a negative one keeps its
// two's complement, so qint32 -1 gives four 0xFF bytes. A double must come as its bits, because
// the cast would turn 2.5 into 2.
template <class T> void Put(QByteArray* out, T value) {
    for (size_t i = 0; i < sizeof(T); ++i)
        out->append(static_cast<char>((static_cast<quint64>(value) >> (8 * i)) & 0xFF));
}
// Writes the characters alone, with neither length nor terminator; the caller writes the length
// first where the field needs one.
void PutUcs2(QByteArray* out, const QString& text) {
    out->append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}
// The length is a single byte and counts characters, not bytes, so the text may have at most 255
// of them.
void PutBVarChar(QByteArray* out, const QString& text) {
    Put<quint8>(out, static_cast<quint8>(text.size()));
    PutUcs2(out, text);
}
// Closes a result or a reply. The token says what ended (a statement, a statement inside a
// procedure, the procedure itself) and the status carries the flags, among them that more follows
// or that the statement failed.
void PutDone(QByteArray* out, quint8 token, quint16 status, qint64 rows) {
    Put<quint8>(out, token);
    Put<quint16>(out, status);
    Put<quint16>(out, 0xC1); // the command: a SELECT
    Put<quint64>(out, static_cast<quint64>(rows));
}
// Both values must bring their own length byte, as BVarChar gives it. The token's length counts
// the type byte too: a collation of 1 + 5 bytes with an empty old value of 1 byte makes 1 + 6 + 1
// = 8.
void PutEnvironment(QByteArray* out, quint8 type, const QByteArray& value, const QByteArray& old) {
    Put<quint8>(out, kEnvironment);
    Put<quint16>(out, static_cast<quint16>(1 + value.size() + old.size()));
    Put<quint8>(out, type);
    out->append(value);
    out->append(old);
}
QByteArray BVarChar(const QString& text) {
    QByteArray b;
    PutBVarChar(&b, text);
    return b;
}

// What is read of a request, front to back.
class Reader {
public:
    explicit Reader(const QByteArray& data) : data_(data) {}
    bool Ok() const { return ok_; }
    bool AtEnd() const { return at_ >= data_.size(); }
    // Reads a number lowest byte first. Past the end it gives zero, marks the reader failed and
    // moves to the end, so callers may read on without a check after each field and ask Ok() once,
    // and their loops still finish.
    template <class T> T Get() {
        if (at_ + qsizetype(sizeof(T)) > data_.size()) {
            ok_ = false;
            at_ = data_.size();
            return T{};
        }
        quint64 v = 0;
        for (size_t i = 0; i < sizeof(T); ++i)
            v |= static_cast<quint64>(static_cast<quint8>(data_[at_ + qsizetype(i)])) << (8 * i);
        at_ += sizeof(T);
        return static_cast<T>(v);
    }
    // A negative count fails just as one past the end does; ReadValue uses that to give up on a
    // type it does not know.
    QByteArray Bytes(qsizetype n) {
        if (n < 0 || at_ + n > data_.size()) {
            ok_ = false;
            at_ = data_.size();
            return {};
        }
        const QByteArray b = data_.mid(at_, n);
        at_ += n;
        return b;
    }
    QString Ucs2(qsizetype characters) {
        const QByteArray b = Bytes(characters * 2);
        return Utf16(b);
    }
    // The total counts its own four bytes, already read here: a total of 22 skips 18 more. A total
    // under 4 makes the count negative and fails the reader.
    void SkipHeaders() {
        const quint32 total = Get<quint32>();
        Bytes(static_cast<qsizetype>(total) - 4);
    }

private:
    // A reference, not a copy: the array must outlive the reader, so a temporary must not be
    // passed in.
    const QByteArray& data_;
    qsizetype at_ = 0;
    bool ok_ = true;
};

// A value of a procedure call's parameter, by its type.
QVariant ReadValue(Reader& r) {
    // Each type states its own layout, so a value must be read to its last byte even where its
    // content goes unused; otherwise the next parameter would start in the wrong place.
    const quint8 type = r.Get<quint8>();
    switch (type) {
    case kIntN:
    case kBitN:
    case kFloatN:
    case kDateTimeN:
    case kMoneyN:
    case kGuid: {
        r.Get<quint8>(); // the longest
        const quint8 length = r.Get<quint8>();
        const QByteArray b = r.Bytes(length);
        if (type == kDateTimeN) {
            // Length 0 is the wire's null. The variant is null but keeps a type, so a handler can
            // tell a null date from a null number.
            if (length == 0) return QVariant(QMetaType::fromType<QDateTime>());
            Reader v(b);
            if (length == 4) { // smalldatetime: days since 1900, minutes
                const quint16 days = v.Get<quint16>();
                const quint16 minutes = v.Get<quint16>();
                return QDateTime(QDate(1900, 1, 1).addDays(days), QTime(0, 0).addSecs(minutes * 60));
            }
            const qint32 days = v.Get<qint32>();
            // Ticks of 1/300 second become milliseconds, and adding 150 before the division rounds
            // to the nearest: 1 tick gives 3 ms, 2 give 7, 299 give 997. The product is taken in
            // 64 bits, since a day's 25,920,000 ticks times 1000 do not fit 32.
            const quint32 ticks = v.Get<quint32>(); // three hundredths of a second
            return QDateTime(QDate(1900, 1, 1).addDays(days),
                             QTime(0, 0).addMSecs(static_cast<int>((qint64(ticks) * 1000 + 150) / 300)));
        }
        if (length == 0) return QVariant(QMetaType::fromType<int>());
        Reader v(b);
        if (type == kIntN || type == kBitN) {
            // One byte is read unsigned, as tinyint and bit are; the longer ones are signed. Up to
            // four bytes the handler gets an int, at eight a qlonglong.
            if (length == 1) return int(v.Get<quint8>());
            if (length == 2) return int(v.Get<qint16>());
            if (length == 4) return int(v.Get<qint32>());
            return qlonglong(v.Get<qint64>());
        }
        if (type == kFloatN) {
            if (length == 8) {
                // The bits are assembled as a whole number and then copied into the double, which
                // leaves the value untouched; a cast would convert it.
                const quint64 bits = v.Get<quint64>();
                double d;
                memcpy(&d, &bits, 8);
                return d;
            }
            const quint32 bits = v.Get<quint32>();
            float f;
            memcpy(&f, &bits, 4);
            return double(f);
        }
        // Money and GUIDs reach the handler as the raw bytes of the wire.
        return b;
    }
    case kDecimalN:
    case kNumericN: {
        // Longest size, precision and scale are passed over; the number is handed on as its raw
        // bytes, without the scale applied.
        r.Get<quint8>();
        r.Get<quint8>();
        r.Get<quint8>();
        return r.Bytes(r.Get<quint8>());
    }
    case kDateN: {
        const QByteArray b = r.Bytes(r.Get<quint8>());
        // A date takes exactly three bytes; a null comes with length 0 and gives a null QDate.
        if (b.size() != 3) return QVariant(QMetaType::fromType<QDate>());
        Reader v(b);
        const quint32 days = v.Get<quint16>() | (quint32(v.Get<quint8>()) << 16);
        return QDate(1, 1, 1).addDays(days);
    }
    case kDateTime2N: {
        const int scale = r.Get<quint8>();
        const QByteArray b = r.Bytes(r.Get<quint8>());
        if (b.size() < 4) return QVariant(QMetaType::fromType<QDateTime>());
        // The time in units of 10^-scale seconds, then the day since 0001-01-01 in three bytes.
        quint64 units = 0;
        for (qsizetype i = 0; i < b.size() - 3; ++i)
            units |= quint64(static_cast<quint8>(b[i])) << (8 * i);
        quint32 days = 0;
        for (int i = 0; i < 3; ++i)
            days |= quint32(static_cast<quint8>(b[b.size() - 3 + i])) << (8 * i);
        // Brings the units to milliseconds, dropping what is finer. At scale 7, 452967890000 units
        // times 1000 over 10^7 is 45296789 ms, which is 12:34:56.789.
        quint64 perSecond = 1;
        for (int i = 0; i < scale; ++i)
            perSecond *= 10;
        const qint64 ms = static_cast<qint64>(units * 1000 / perSecond);
        return QDateTime(QDate(1, 1, 1).addDays(days), QTime(0, 0).addMSecs(static_cast<int>(ms)));
    }
    case kTimeN:
    case kDateTimeOffsetN: {
        r.Get<quint8>(); // the scale
        return r.Bytes(r.Get<quint8>());
    }
    case kNVarChar:
    case kVarChar:
    case kNChar:
    case kChar:
    case kVarBinary:
    case kBinary: {
        const quint16 longest = r.Get<quint16>();
        const bool text = type != kVarBinary && type != kBinary;
        // Texts carry a five-byte collation before the value and binaries do not, so it is skipped
        // for texts only.
        if (text) r.Bytes(5);
        QByteArray b;
        bool null = false;
        if (longest == 0xFFFF) { // a long value, in pieces
            // Only the null mark is taken from the total. The pieces are read until one of length
            // 0, so the total need not match them; in a message cut short Get returns 0 and the
            // loop ends as well.
            const quint64 total = r.Get<quint64>();
            null = total == ~quint64(0);
            if (!null)
                for (quint32 piece = r.Get<quint32>(); piece != 0 && r.Ok(); piece = r.Get<quint32>())
                    b.append(r.Bytes(piece));
        } else {
            const quint16 length = r.Get<quint16>();
            // In the short form 0xFFFF as the length means null, while 0 is an empty value; the
            // two stay apart in the variant returned.
            null = length == 0xFFFF;
            if (!null) b = r.Bytes(length);
        }
        if (!text) return null ? QVariant(QMetaType::fromType<QByteArray>()) : QVariant(b);
        if (null) return QVariant(QMetaType::fromType<QString>());
        if (type == kNVarChar || type == kNChar)
            return Utf16(b);
        // Single-byte text is taken as Latin-1, whatever collation came with it.
        return QString::fromLatin1(b);
    }
    case kText:
    case kNText:
    case kImage: {
        r.Get<quint32>();
        // An image has no collation, so these five bytes are there for the two text types only.
        if (type != kImage) r.Bytes(5);
        const quint32 length = r.Get<quint32>();
        if (length == 0xFFFFFFFF) return QVariant(QMetaType::fromType<QString>());
        const QByteArray b = r.Bytes(length);
        if (type == kNText) return Utf16(b);
        return QString::fromLatin1(b);
    }
    default: {
        // A fixed-length type: its size is in its number.
        static const QMap<quint8, int> sizes = {{0x30, 1}, {0x32, 1}, {0x34, 2}, {0x38, 4}, {0x7F, 8}, {0x3E, 8},
                                                {0x3B, 4}, {0x3D, 8}, {0x3A, 4}, {0x3C, 8}, {0x7A, 4}};
        if (!sizes.contains(type)) {
            // Without a known size the next parameter's start cannot be found. The failed read
            // puts the reader at its end, which stops the loop in ReadCall.
            r.Bytes(-1); // unknown: the request cannot be read on
            return {};
        }
        return r.Bytes(sizes.value(type));
    }
    }
}

// A procedure call: its statement and values. sp_executesql (10), sp_prepexec (13), sp_execute (12) and
// sp_prepare (11) carry the statement by position; another procedure is named by its name.
struct Call {
    // Stays 0 when the call gives a name; Talk then falls to its default case and uses the name.
    int procedure = 0;
    QString name;
    QVariantList parameters;
};

Call ReadCall(const QByteArray& message) {
    Reader r(message);
    r.SkipHeaders();
    Call call;
    // 0xFFFF in place of a name's length says that a procedure number follows instead.
    const quint16 nameLength = r.Get<quint16>();
    if (nameLength == 0xFFFF)
        call.procedure = r.Get<quint16>();
    else
        call.name = r.Ucs2(nameLength);
    r.Get<quint16>(); // options
    while (!r.AtEnd() && r.Ok()) {
        // The parameters' names and status bytes are read past, not kept: output parameters stand
        // in the list with the others. That is why Talk finds the statement of sp_prepexec at
        // index 2, after the handle and the declarations.
        const quint8 nameChars = r.Get<quint8>();
        r.Ucs2(nameChars);
        r.Get<quint8>(); // status
        call.parameters << ReadValue(r);
    }
    return call;
}

// The server's refusal of a statement: its message, as RAISERROR gives it (user error 50000, severity 16).
void PutError(QByteArray* out, const QString& text) {
    // Built apart because its length in bytes goes before it. Inside, the text's length counts
    // characters: "no" is written as 2 and takes 4 bytes.
    QByteArray body;
    Put<qint32>(&body, 50000);
    Put<quint8>(&body, 1);  // state
    Put<quint8>(&body, 16); // severity: the statement fails
    Put<quint16>(&body, static_cast<quint16>(text.size()));
    PutUcs2(&body, text);
    PutBVarChar(&body, QStringLiteral("STANDIN"));
    PutBVarChar(&body, QString());
    Put<qint32>(&body, 1); // line
    Put<quint8>(out, kError);
    Put<quint16>(out, static_cast<quint16>(body.size()));
    out->append(body);
}

// A column's type, from its values: whole numbers as int (bigint past its range), other numbers as float, bytes as
// varbinary(max), anything else as nvarchar(max).
enum class ColumnType { Int, BigInt, Float, Bytes, Text };

// One type must serve the whole column, since it is sent once before the rows. Nulls have no say,
// and a column of nulls or without rows is Text. 1 and 2.5 give Float, 1 and 3000000000 give
// BigInt, 1 and "a" give Text; a bool counts as no number and makes the column Text. Every row
// must have a cell for each column.
ColumnType TypeOf(const TdsRows& answer, int c) {
    bool any = false, whole = true, big = false, number = true, bytes = true;
    for (const auto& row : answer.rows) {
        const QVariant& v = row[size_t(c)];
        if (v.isNull()) continue;
        any = true;
        const int t = v.typeId();
        const bool isWhole = t == QMetaType::Int || t == QMetaType::LongLong || t == QMetaType::UInt ||
                             t == QMetaType::Long;
        if (isWhole && (v.toLongLong() > std::numeric_limits<qint32>::max() ||
                        v.toLongLong() < std::numeric_limits<qint32>::min()))
            big = true;
        whole = whole && isWhole;
        number = number && (isWhole || t == QMetaType::Double);
        bytes = bytes && t == QMetaType::QByteArray;
    }
    if (!any) return ColumnType::Text;
    if (whole) return big ? ColumnType::BigInt : ColumnType::Int;
    if (number) return ColumnType::Float;
    if (bytes) return ColumnType::Bytes;
    return ColumnType::Text;
}

// A long value in pieces, as a server sends one.
void PutPieces(QByteArray* out, const QByteArray& bytes) {
    // The total, then pieces of up to 2000 bytes, each after its length, then a length of 0: 4500
    // bytes go as 2000, 2000, 500, 0. An empty value is a total of 0 and the closing 0, which
    // differs from null, written by the caller as a total of all ones.
    Put<quint64>(out, static_cast<quint64>(bytes.size()));
    for (qsizetype at = 0; at < bytes.size(); at += 2000) {
        const QByteArray piece = bytes.mid(at, 2000);
        Put<quint32>(out, static_cast<quint32>(piece.size()));
        out->append(piece);
    }
    Put<quint32>(out, 0);
}

// Describes the columns, then writes the rows. Both halves must agree on each column's type, so it
// is settled once in `types`: a cell written in another form than announced would make the client
// misread everything after it.
void PutRows(QByteArray* out, const TdsRows& answer) {
    Put<quint8>(out, kColumns);
    Put<quint16>(out, static_cast<quint16>(answer.columns.size()));
    QList<ColumnType> types;
    for (int c = 0; c < answer.columns.size(); ++c) {
        types << TypeOf(answer, c);
        Put<quint32>(out, 0);      // user type
        Put<quint16>(out, 0x0009); // nullable, updatable unknown
        switch (types.back()) {
        case ColumnType::Int:
        case ColumnType::BigInt:
            Put<quint8>(out, kIntN);
            Put<quint8>(out, types.back() == ColumnType::Int ? 4 : 8);
            break;
        case ColumnType::Float:
            Put<quint8>(out, kFloatN);
            Put<quint8>(out, 8);
            break;
        case ColumnType::Bytes:
            Put<quint8>(out, kVarBinary);
            // 0xFFFF as the longest size announces the form in pieces, which the cells below must
            // then use, with its own mark for null.
            Put<quint16>(out, 0xFFFF);
            break;
        case ColumnType::Text:
            Put<quint8>(out, kNVarChar);
            Put<quint16>(out, 0xFFFF);
            out->append(kCollation);
            break;
        }
        PutBVarChar(out, answer.columns[c]);
    }
    for (const auto& row : answer.rows) {
        Put<quint8>(out, kRow);
        for (int c = 0; c < answer.columns.size(); ++c) {
            const QVariant& v = row[size_t(c)];
            switch (types[c]) {
            case ColumnType::Int:
            case ColumnType::BigInt:
                if (v.isNull()) {
                    Put<quint8>(out, 0);
                } else if (types[c] == ColumnType::Int) {
                    Put<quint8>(out, 4);
                    // TypeOf chose Int only if each value of the column fits 32 bits, so the cast
                    // loses nothing.
                    Put<qint32>(out, static_cast<qint32>(v.toLongLong()));
                } else {
                    Put<quint8>(out, 8);
                    Put<qint64>(out, v.toLongLong());
                }
                break;
            case ColumnType::Float:
                if (v.isNull()) {
                    Put<quint8>(out, 0);
                } else {
                    const double d = v.toDouble();
                    quint64 bits;
                    memcpy(&bits, &d, 8);
                    Put<quint8>(out, 8);
                    Put<quint64>(out, bits);
                }
                break;
            case ColumnType::Bytes:
                if (v.isNull())
                    Put<quint64>(out, ~quint64(0));
                else
                    PutPieces(out, v.toByteArray());
                break;
            case ColumnType::Text:
                if (v.isNull()) {
                    Put<quint64>(out, ~quint64(0));
                } else {
                    // A double lands here when its column also holds something that is no number.
                    // Seventeen significant digits let the client read back the same double, so
                    // 0.1 is sent as 0.10000000000000001.
                    const QString text = v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'g', 17)
                                                                         : v.toString();
                    PutPieces(out, QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2));
                }
                break;
            }
        }
    }
}

// Puts a whole reply together. A refusal sends the error and none of the answer's rows.
// `procedure` picks the closing tokens: a batch ends with kDone, a call with its return status, an
// output handle if there is one, and kDoneProc.
QByteArray Reply(const TdsAnswer& answer, bool procedure, int handle) {
    QByteArray out;
    const bool refused = !answer.error.isEmpty();
    if (refused) PutError(&out, answer.error);
    std::vector<TdsRows> results;
    if (!refused) {
        // The answer's own rows come first, then moreResults. An answer without columns adds no
        // result here; its rowsAffected is sent only if moreResults is empty too.
        if (!answer.columns.isEmpty()) results.push_back({answer.columns, answer.rows});
        results.insert(results.end(), answer.moreResults.begin(), answer.moreResults.end());
    }
    // Every answer but the last says more follows.
    for (size_t i = 0; i < results.size(); ++i) {
        PutRows(&out, results[i]);
        const bool last = i + 1 == results.size();
        // Inside a call even the last result says that more follows, because the return status and
        // kDoneProc are still to come. In a batch the last one must not, or the client would wait
        // for another result.
        if (procedure)
            PutDone(&out, kDoneInProc, 0x0011, qint64(results[i].rows.size()));
        else if (!last)
            PutDone(&out, kDone, 0x0011, qint64(results[i].rows.size()));
        else
            PutDone(&out, kDone, 0x0010, qint64(results[i].rows.size()));
    }
    if (!procedure) {
        // A statement without rows still needs its closing token: it carries the failure after an
        // error, otherwise the count of rows affected.
        if (results.empty()) PutDone(&out, kDone, refused ? 0x0002 : 0x0010, refused ? 0 : answer.rowsAffected);
        return out;
    }
    if (!refused && results.empty()) PutDone(&out, kDoneInProc, 0x0011, answer.rowsAffected); // the call's count
    Put<quint8>(&out, kReturnStatus);
    Put<qint32>(&out, 0);
    // Handles start at 1, so 0 means that the call asked for none. sp_prepare's handle goes back
    // this way too.
    if (handle > 0) { // sp_prepexec's handle, given back as its output value
        Put<quint8>(&out, kReturnValue);
        Put<quint16>(&out, 0);
        PutBVarChar(&out, QStringLiteral("@handle"));
        Put<quint8>(&out, 0x01);
        Put<quint32>(&out, 0);
        Put<quint16>(&out, 0x0009);
        Put<quint8>(&out, kIntN);
        Put<quint8>(&out, 4);
        Put<quint8>(&out, 4);
        Put<qint32>(&out, handle);
    }
    PutDone(&out, kDoneProc, refused ? 0x0002 : 0x0000, 0);
    return out;
}

} // namespace tds_wire

TdsListener::TdsListener() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listener_ < 0) return;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free one, so tests running side by side do not collide;
    // getsockname then tells which it was.
    address.sin_port = 0;
    socklen_t size = sizeof address;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener_, 4) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        ::close(listener_);
        // Marks the failure for the destructor, which closes the listener only if it is not
        // negative. No thread has been started on this path.
        listener_ = -1;
        return;
    }
    port_ = ntohs(address.sin_port);
    // Started last, when the socket listens and the port is known.
    thread_ = std::thread([this] { Serve(); });
}

TdsListener::~TdsListener() {
    // The order matters: the flag ends the loops, the join waits for Serve, which itself joins the
    // connection threads, and only then is the socket closed that Serve polls. A handler still
    // running holds the destructor up until it returns.
    stopping_ = true;
    if (thread_.joinable()) thread_.join();
    if (listener_ >= 0) ::close(listener_);
}

QString TdsListener::ConnectionString(const QString& tdsVersion) const {
    // The port is filled in from the constructor, so the string leads somewhere only if listening
    // succeeded.
    return QStringLiteral("DRIVER={FreeTDS};SERVER=127.0.0.1;PORT=%1;DATABASE=STATION;UID=station;PWD=secret;"
                          "TDS_Version=%2;ClientCharset=UTF-8")
        .arg(port_)
        .arg(tdsVersion);
}

// Holds from the next request on, also for links already open; a request being answered keeps the
// copy it took. A link with a handler of its own from SetSessions does not use this one.
void TdsListener::SetHandler(Handler handler) {
    std::lock_guard<std::mutex> lock(mutex_);
    handler_ = std::move(handler);
}

// `open` is called once for each login that follows, and the handler it returns serves that link
// alone, so it can keep state for it. Links already logged in stay as they are, and an empty
// handler falls back to the common one.
void TdsListener::SetSessions(std::function<Handler()> open) {
    std::lock_guard<std::mutex> lock(mutex_);
    sessions_ = std::move(open);
}

// A copy, so the test can look at it while links go on adding. A statement is entered before its
// handler runs, so finding it here does not mean it has been answered; entries such as "--
// prepared" stand for calls that run no statement.
QStringList TdsListener::Statements() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return statements_;
}

// Each entry is the login's user and database joined by @, in the order the logins were read.
QStringList TdsListener::LoginsTaken() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return loginsTaken_;
}

void TdsListener::Serve() {
    while (!stopping_) {
        pollfd waiting{listener_, POLLIN, 0};
        if (::poll(&waiting, 1, 50) <= 0) continue;
        const int socket = ::accept(listener_, nullptr, nullptr);
        if (socket < 0) continue;
        // The connection is accepted and closed at once, so the client sees a link that breaks
        // before any reply, not a port where nobody listens.
        if (refusing_ > 0) {
            --refusing_;
            ++refused_;
            ::close(socket);
            continue;
        }
        // Settled here, before the link's thread exists, so the hanging links are the next ones in
        // order of arrival.
        const bool hang = hangingLinks_ > 0;
        if (hang) {
            --hangingLinks_;
            ++linksHung_;
        }
        // Each station's connection is served on its own, as a server does.
        ++openLinks_;
        // `socket` and `hang` are captured by value because they belong to this turn of the loop.
        // The thread owns the socket and closes it after Hang or Talk returns, so neither of them
        // may close it.
        talks_.emplace_back([this, socket, hang] {
            if (hang)
                Hang(socket, true);
            else
                Talk(socket);
            ::close(socket);
            --openLinks_;
        });
    }
    // Only this loop starts such threads, so none is added any more. Each ends by itself once it
    // sees the stop flag.
    for (std::thread& talk : talks_)
        talk.join();
}

// Keeps a link open without answering. It goes on reading so that it notices when the client
// leaves, and in a statement it counts the cancels it leaves unanswered. It ends with the client's
// leaving, the stop flag or the guard time; a change of generation_ does not end it.
void TdsListener::Hang(int socket, bool inLogin) {
    using namespace std::chrono;
    const auto guard = steady_clock::now() + milliseconds(kHangGuardMs);
    while (!stopping_ && steady_clock::now() < guard) {
        pollfd waiting{socket, POLLIN, 0};
        if (::poll(&waiting, 1, 50) <= 0) continue;
        quint8 type = 0;
        QByteArray message;
        if (!tds_wire::ReadMessage(socket, &type, &message)) return; // the station closed the link
        if (!inLogin && type == tds_wire::kAttention) ++cancelsUnanswered_;
    }
}

// One client's session, request by request, until it leaves or the link is dropped.
void TdsListener::Talk(int socket) {
    using namespace tds_wire;
    // Handles belong to one link, as the statements prepared under them do, so both live in this
    // thread and need no lock.
    QMap<int, QString> prepared;
    int nextHandle = 1;
    // Remembered at the start: once generation_ moves on, this link ends within one poll, while
    // links opened later carry the new number and stay.
    const int generation = generation_;
    Handler own; // the link's own session, when the test gives each link one; it ends with the link
    for (;;) {
        pollfd waiting{socket, POLLIN, 0};
        const int ready = ::poll(&waiting, 1, 50);
        // Checked before the message is read, so a request arriving after the links were dropped
        // gets no answer.
        if (stopping_ || generation != generation_) return;
        if (ready <= 0) continue;
        quint8 type = 0;
        QByteArray message;
        if (!ReadMessage(socket, &type, &message)) return;
        QByteArray out;
        if (type == kPrelogin) {
            // The server's version, and no encryption.
            const QByteArray version = QByteArray::fromHex("0f0007d00000");
            QByteArray head;
            const int options = 2;
            // Each option entry takes 5 bytes (its number, then place and length, two bytes each,
            // high byte first) and one 0xFF ends the list: 2 * 5 + 1 = 11. The version's 6 bytes
            // therefore start at 11 and the encryption byte at 17. Another option would move both.
            const int dataAt = options * 5 + 1;
            head.append('\x00');
            head.append(char(0)), head.append(char(dataAt)), head.append(char(0)), head.append(char(6));
            head.append('\x01');
            head.append(char(0)), head.append(char(dataAt + 6)), head.append(char(0)), head.append(char(1));
            head.append('\xff');
            head.append(version);
            head.append('\x02');
            Send(socket, kReply, head);
            continue;
        }
        if (type == kLogin) {
            ++logins_;
            Reader r(message);
            r.Get<quint32>();
            const quint32 version = r.Get<quint32>();
            // The login's user and database, each named by its place and length in characters.
            const auto field = [&message](int at) {
                // Each field is looked up from the message's start, because the place it names
                // counts bytes from there. The place is in bytes and the length in characters,
                // which Ucs2 doubles.
                Reader place(message);
                place.Bytes(at);
                const quint16 offset = place.Get<quint16>();
                const quint16 characters = place.Get<quint16>();
                Reader text(message);
                text.Bytes(offset);
                return text.Ucs2(characters);
            };
            std::function<Handler()> sessions;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                loginsTaken_ << field(40) + u'@' + field(68);
                sessions = sessions_;
            }
            // Called outside the lock, so the test's function may itself use the listener's locked
            // methods without a deadlock.
            if (sessions) own = sessions();
            PutEnvironment(&out, 1, BVarChar(QStringLiteral("STATION")), BVarChar(QStringLiteral("master")));
            QByteArray collation;
            Put<quint8>(&collation, 5);
            collation.append(kCollation);
            PutEnvironment(&out, 7, collation, QByteArray(1, '\0'));
            // The packet size told to the client must match the one Send cuts to.
            PutEnvironment(&out, 4, BVarChar(QStringLiteral("4096")), BVarChar(QStringLiteral("4096")));
            QByteArray ack;
            Put<quint8>(&ack, 1);
            // The client's protocol version is given back as asked, but high byte first, though it
            // was read lowest byte first: 0x01020304 goes out as 01 02 03 04.
            for (int shift = 24; shift >= 0; shift -= 8)
                ack.append(static_cast<char>((version >> shift) & 0xFF));
            PutBVarChar(&ack, QStringLiteral("Microsoft SQL Server"));
            ack.append(QByteArray::fromHex("0f0007d0"));
            Put<quint8>(&out, kLoginAck);
            Put<quint16>(&out, static_cast<quint16>(ack.size()));
            out.append(ack);
            PutDone(&out, kDone, 0, 0);
            Send(socket, kReply, out);
            continue;
        }
        TdsRequest request;
        bool procedure = false;
        int handle = 0;
        if (type == kBatch) {
            // From TDS 7.2 on the text follows the request's headers, which give their length first.
            Reader r(message);
            const quint32 headers = r.Get<quint32>();
            // Tells headers from bare text by the first four bytes. A text starting with "SE"
            // reads as 0x00450053, far above 256, so it is taken from byte 0; a plausible length
            // such as 22 is skipped.
            const qsizetype at = headers >= 4 && headers < 256 && qsizetype(headers) <= message.size() ? headers : 0;
            request.sql = QString::fromUtf16(reinterpret_cast<const char16_t*>(message.constData() + at),
                                             (message.size() - at) / 2);
        } else if (type == kTransaction) {
            Reader r(message);
            r.SkipHeaders();
            const quint16 what = r.Get<quint16>();
            // Transaction requests become statements, so a handler sees them like any other.
            // Another kind becomes a comment, which the handler is not asked about and which is
            // answered as done.
            request.sql = what == 5   ? QStringLiteral("BEGIN TRANSACTION")
                          : what == 7 ? QStringLiteral("COMMIT TRANSACTION")
                          : what == 8 ? QStringLiteral("ROLLBACK TRANSACTION")
                                      : QStringLiteral("-- transaction request %1").arg(what);
            if (what == 7 || what == 8) {
                // The transaction's name, then whether the next one begins at once.
                r.Bytes(qsizetype(r.Get<quint8>()) * 2);
                // A message that ends after the name leaves this false.
                request.beginsAnew = r.Ok() && !r.AtEnd() && r.Get<quint8>() != 0;
            }
            // The client learns the transaction's state from these changes: on a begin the
            // descriptor is the new value and the old one is empty, on a commit or rollback the
            // other way round.
            if (what == 5) PutEnvironment(&out, 8, QByteArray::fromHex("080100000000000000"), QByteArray(1, '\0'));
            if (what == 7 || what == 8)
                PutEnvironment(&out, what == 7 ? 9 : 10, QByteArray(1, '\0'),
                               QByteArray::fromHex("080100000000000000"));
        } else if (type == kRpc) {
            procedure = true;
            const Call call = ReadCall(message);
            QVariantList values = call.parameters;
            switch (call.procedure) {
            case 10: // sp_executesql @stmt, @params, values
                // The values after the statement and its parameter declarations are the
                // statement's own. Taking value() and mid() past the end is allowed in a QList, so
                // a call with the statement alone gives an empty list.
                request.sql = values.value(0).toString();
                values = values.mid(2);
                break;
            case 13: // sp_prepexec @handle out, @params, @stmt, values
                handle = nextHandle++;
                request.sql = values.value(2).toString();
                prepared.insert(handle, request.sql);
                values = values.mid(3);
                break;
            case 11: // sp_prepare @handle out, @params, @stmt
                handle = nextHandle++;
                // Only remembered: the statement reaches the handler when sp_execute names the
                // handle.
                prepared.insert(handle, values.value(2).toString());
                request.sql = QStringLiteral("-- prepared");
                values.clear();
                break;
            case 12: // sp_execute @handle, values
                // The handle is looked up among this link's own; an unknown one gives an empty
                // statement, which still goes to the handler.
                request.sql = prepared.value(values.value(0).toInt());
                values = values.mid(1);
                break;
            case 15: // sp_unprepare @handle
                request.sql = QStringLiteral("-- unprepared");
                values.clear();
                break;
            default:
                request.sql =
                    QStringLiteral("EXEC ") + (call.name.isEmpty() ? QString::number(call.procedure) : call.name);
            }
            request.values = values;
        } else if (type == kAttention) {
            // A cancel read here is only acknowledged, neither recorded nor shown to the handler.
            // Messages are taken one after another, so one sent while a handler runs is read after
            // that handler's reply.
            PutDone(&out, kDone, 0x0020, 0);
            Send(socket, kReply, out);
            continue;
        } else {
            return; // nothing the stand-in knows
        }
        Handler handler;
        {
            // The lock covers only the entry and the copy of the handler. The handler runs after
            // it is released, so it may call SetHandler or Statements, and a slow one does not
            // hold up the other links.
            std::lock_guard<std::mutex> lock(mutex_);
            statements_ << request.sql;
            handler = own ? own : handler_;
        }
        const TdsAnswer answer =
            handler && !request.sql.startsWith(QLatin1String("--")) ? handler(request) : TdsAnswer{};
        // Leaving without a reply makes the thread close the socket, so the client loses the link
        // in mid-statement.
        if (answer.dropLink) return;
        if (answer.hang) {
            ++statementsHung_;
            Hang(socket, false);
            return;
        }
        if (type == kTransaction) {
            // A refused begin, commit or rollback must not report a change of transaction, so the
            // change already written to `out` is thrown away before the error goes in.
            if (!answer.error.isEmpty()) {
                out.clear();
                PutError(&out, answer.error);
            }
            PutDone(&out, kDone, answer.error.isEmpty() ? 0 : 0x0002, 0);
            Send(socket, kReply, out);
            continue;
        }
        out.append(Reply(answer, procedure, handle));
        Send(socket, kReply, out);
    }
}
