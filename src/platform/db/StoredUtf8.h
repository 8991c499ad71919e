#pragma once
// The embedded database's texts come as UTF-8. QString::fromUtf8 drops a byte-order mark at a text's start; a stored
// text that begins with one (U+FEFF) keeps it here, as the server's nvarchar keeps it.
#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>

namespace db::embedded {

inline QString StoredUtf8(const char* bytes, qsizetype size) {
    if (size >= 3 && static_cast<unsigned char>(bytes[0]) == 0xEF && static_cast<unsigned char>(bytes[1]) == 0xBB &&
        static_cast<unsigned char>(bytes[2]) == 0xBF) {
        QStringDecoder whole(QStringConverter::Utf8,
                             QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
        return whole(QByteArrayView(bytes, size));
    }
    return QString::fromUtf8(bytes, size);
}

} // namespace db::embedded
