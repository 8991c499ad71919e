#include "core/clsParameters.h"
#include "core/HospitalSettings.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"

#include <QDebug>
#include <algorithm>
#include <cstring>
#include <vector>

clsParameters& clsParameters::Shared() {
    static clsParameters p;
    return p;
}

namespace {

using Apply = void (*)(clsParameters&, const StationSwitchRow& row);

QVariant AsVariant(bool v) {
    return v;
}
QVariant AsVariant(const QString& v) {
    return v;
}
QVariant AsVariant(qint16 v) {
    return static_cast<int>(v);
}
QVariant AsVariant(qint32 v) {
    return static_cast<int>(v);
}
template <class T> QVariant AsVariant(const StationSetting<T>& s) {
    return AsVariant(s());
}

constexpr QByteArrayView kZeroOnHandRow("NurseAllowZeroOnHand");
constexpr QByteArrayView kNoteRow("NurseNotifyRevokedNote");
constexpr QByteArrayView kOn("1");
constexpr QByteArrayView kOff("0");

// A number of at most `digits` plain digits, which fits the setting and reads as the full conversion reads it;
// nothing for any other text, which takes the full conversion.
std::optional<int> PlainNumber(const QString& value, qsizetype digits) {
    if (value.isEmpty() || value.size() > digits) return std::nullopt;
    for (QChar c : value)
        if (c < u'0' || c > u'9') return std::nullopt;
    return value.toInt();
}

} // namespace

void clsParameters::SetDefaults() {
#define QUELLMAR_DEFAULT_STATION_SWITCH(kind, property, field, byDefault) Put(property, byDefault);
    QUELLMAR_STATION_SWITCHES(QUELLMAR_DEFAULT_STATION_SWITCH)
#undef QUELLMAR_DEFAULT_STATION_SWITCH
    zeroOnHandRow_.reset();
}

QVariantMap clsParameters::Properties() const {
    QVariantMap all;
#define QUELLMAR_LIST_STATION_SWITCH(kind, property, field, byDefault)                                                 \
    all.insert(QStringLiteral(#property), AsVariant(property));
    QUELLMAR_STATION_SWITCHES(QUELLMAR_LIST_STATION_SWITCH)
#undef QUELLMAR_LIST_STATION_SWITCH
    return all;
}

void clsParameters::ApplyFlag(StationSetting<bool>& setting, const StationSwitchRow& row) {
    if (row.value == kOn) setting.Set(true);
}

void clsParameters::ApplyOpenFlag(bool& setting, const StationSwitchRow& row) {
    if (row.value == kOn) setting = true;
}

void clsParameters::ApplyText(StationSetting<QString>& setting, const StationSwitchRow& row) {
    if (!row.value.isEmpty()) setting.Set(QString::fromUtf8(row.value));
}

void clsParameters::ApplyNote(StationSetting<QString>& setting, const StationSwitchRow& row) {
    if (row.value == kOn) setting.Set(QString::fromUtf8(row.description));
}

// A number row that is not a number or does not fit is one bad row: it is skipped so that the switches after it
// still load.
void clsParameters::ApplyInt16(StationSetting<qint16>& setting, const StationSwitchRow& row) {
    if (row.value.isEmpty()) return;
    const QString value = QString::fromUtf8(row.value);
    if (const auto plain = PlainNumber(value, 4)) return setting.Set(static_cast<qint16>(*plain));
    try {
        setting.Set(text::CInt(value));
    } catch (const std::exception& e) {
        qWarning().noquote() << "Station setting row skipped:" << QString::fromUtf8(row.field) << "=" << value << "("
                             << e.what() << ")";
    }
}

void clsParameters::ApplyInt32(StationSetting<qint32>& setting, const StationSwitchRow& row) {
    if (row.value.isEmpty()) return;
    const QString value = QString::fromUtf8(row.value);
    if (const auto plain = PlainNumber(value, 9)) return setting.Set(*plain);
    try {
        setting.Set(text::CLng(value));
    } catch (const std::exception& e) {
        qWarning().noquote() << "Station setting row skipped:" << QString::fromUtf8(row.field) << "=" << value << "("
                             << e.what() << ")";
    }
}

void clsParameters::ApplyHospitalWideRows() const {
    if (zeroOnHandRow_) modGlobals::AllowZeroOnHand = *zeroOnHandRow_;
    if (NoChargesAfterDOrder) modGlobals::NoRequestingAfterFinalNotice = true;
}

namespace {

// A station switch row: its Field exactly as stored and what it sets.
struct SwitchRow {
    QLatin1StringView field;
    Apply apply;
};

// Fields ordered by length, then byte by byte (case and blanks count): most Fields a search passes by differ in
// length, and are passed without comparing their letters. The switches' Fields are plain ASCII, the same bytes in
// UTF-8.
bool FieldBefore(QByteArrayView a, QByteArrayView b) {
    if (a.size() != b.size()) return a.size() < b.size();
    return !a.isEmpty() && std::memcmp(a.data(), b.data(), static_cast<size_t>(a.size())) < 0;
}

QByteArrayView Bytes(QLatin1StringView field) {
    return QByteArrayView(field.data(), field.size());
}

std::vector<SwitchRow> Sorted(std::vector<SwitchRow> all) {
    std::sort(all.begin(), all.end(),
              [](const SwitchRow& a, const SwitchRow& b) { return FieldBefore(Bytes(a.field), Bytes(b.field)); });
    return all;
}

// The switch of a Field, nothing for a row that sets none.
const SwitchRow* SwitchOf(const std::vector<SwitchRow>& rows, QByteArrayView field) {
    const auto it = std::lower_bound(rows.begin(), rows.end(), field, [](const SwitchRow& row, QByteArrayView wanted) {
        return FieldBefore(Bytes(row.field), wanted);
    });
    return it != rows.end() && Bytes(it->field) == field ? &*it : nullptr;
}

} // namespace

void clsParameters::LoadParameters() {
    static const std::vector<SwitchRow> known = Sorted({
#define QUELLMAR_MAP_STATION_SWITCH(kind, property, field, byDefault)                                                  \
    {QLatin1StringView(field),                                                                                         \
     [](clsParameters& p, const StationSwitchRow& row) { p.Apply##kind(p.property, row); }},
        QUELLMAR_STATION_SWITCHES(QUELLMAR_MAP_STATION_SWITCH)
#undef QUELLMAR_MAP_STATION_SWITCH
    });

    // The rows are read at every opening of a chart or an entry window and seldom change between two readings: the
    // bytes of the last reading are kept with the switches they made, and the same bytes read again give those
    // switches without being converted row by row.
    struct Reading {
        QByteArray rows;
        std::optional<clsParameters> switches;
    };
    static Reading last;

    // Each row's Field, value and Description, each as its length (-1 for a null) and its bytes. While the rows
    // agree with the last reading they are only compared with it, in place; from the first that differs they are
    // kept.
    const QByteArray& before = last.rows;
    qsizetype agreed = 0; // the bytes of the last reading this one has agreed with
    bool agrees = last.switches.has_value();
    QByteArray rows;
    const auto put = [&](QByteArrayView text) {
        const qint32 size = text.isNull() ? -1 : static_cast<qint32>(text.size());
        const qsizetype bytes = sizeof size + std::max<qint32>(size, 0);
        if (agrees) {
            qint32 was = 0;
            if (agreed + bytes <= before.size()) std::memcpy(&was, before.constData() + agreed, sizeof size);
            if (agreed + bytes <= before.size() && was == size &&
                (size <= 0 || std::memcmp(before.constData() + agreed + sizeof size, text.data(), size) == 0)) {
                agreed += bytes;
                return;
            }
            agrees = false;
            rows = before.left(agreed);
        }
        rows.append(reinterpret_cast<const char*>(&size), sizeof size);
        rows.append(text);
    };
    try {
        // The rows are read as texts, front to back. The columns a row is applied from are found at the first row.
        // Only the note switched on uses its Description: any other row keeps none, which costs less than reading
        // every row's or asking the database to compare each row's Field with the note's.
        int fieldColumn = -1, valueColumn = -1, descriptionColumn = -1;
        modGlobals::Db().ReadRows(
            QStringLiteral("select Field, value, Description from STATION..tbNurseSetup where status = '1'"),
            {}, [&](const db::RowTexts& row) {
                if (fieldColumn < 0) {
                    fieldColumn = row.Column(QStringLiteral("Field"));
                    valueColumn = row.Column(QStringLiteral("value"));
                    descriptionColumn = row.IndexOf(QStringLiteral("Description"));
                }
                const QByteArrayView field = row.Text(fieldColumn);
                put(field);
                const QByteArrayView value = row.Text(valueColumn);
                put(value);
                put(value == kOn && field == kNoteRow ? row.Text(descriptionColumn) : QByteArrayView());
            });
    } catch (...) {
        // A load that cannot read the rows leaves the previous switches in place.
        ApplyHospitalWideRows();
        throw;
    }
    if (agrees && agreed < before.size()) {
        // Rows have gone since the last reading.
        agrees = false;
        rows = before.left(agreed);
    }
    if (!agrees) {
        clsParameters fresh;
        fresh.SetDefaults();
        const char* at = rows.constData();
        const auto take = [&at]() {
            qint32 size = 0;
            std::memcpy(&size, at, sizeof size);
            at += sizeof size;
            if (size < 0) return QByteArrayView();
            const QByteArrayView text(at, size);
            at += size;
            return text;
        };
        while (at < rows.constData() + rows.size()) {
            StationSwitchRow read;
            read.field = take();
            read.value = take();
            read.description = take();
            if (const SwitchRow* which = SwitchOf(known, read.field)) {
                which->apply(fresh, read);
            } else if (read.field == kZeroOnHandRow) {
                if (read.value == kOn)
                    fresh.zeroOnHandRow_ = true;
                else if (read.value == kOff)
                    fresh.zeroOnHandRow_ = false;
            }
        }
        last.switches = std::move(fresh);
        last.rows = std::move(rows);
    }
    *this = *last.switches;
    ApplyHospitalWideRows();
}
