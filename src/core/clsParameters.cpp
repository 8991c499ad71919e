#include "core/clsParameters.h"
#include "core/HospitalSettings.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"

#include <QDebug>
#include <algorithm>
#include <vector>

clsParameters& clsParameters::Shared() {
    static clsParameters p;
    return p;
}

namespace {

using Apply = void (*)(clsParameters&, const QString& value, const db::Recordset& row);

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

const QString kZeroOnHandRow = QStringLiteral("NurseAllowZeroOnHand");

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

void clsParameters::ApplyFlag(StationSetting<bool>& setting, const QString& value, const db::Recordset&) {
    if (value == QLatin1String("1")) setting.Set(true);
}

void clsParameters::ApplyOpenFlag(bool& setting, const QString& value, const db::Recordset&) {
    if (value == QLatin1String("1")) setting = true;
}

void clsParameters::ApplyText(StationSetting<QString>& setting, const QString& value, const db::Recordset&) {
    if (!value.isEmpty()) setting.Set(value);
}

void clsParameters::ApplyNote(StationSetting<QString>& setting, const QString& value, const db::Recordset& row) {
    if (value == QLatin1String("1")) setting.Set(row.Fields(QStringLiteral("Description")).Text());
}

// A number row that is not a number or does not fit is one bad row: it is skipped so that the switches after it
// still load.
void clsParameters::ApplyInt16(StationSetting<qint16>& setting, const QString& value, const db::Recordset& row) {
    if (value.isEmpty()) return;
    if (const auto plain = PlainNumber(value, 4)) return setting.Set(static_cast<qint16>(*plain));
    try {
        setting.Set(text::CInt(value));
    } catch (const std::exception& e) {
        qWarning().noquote() << "Station setting row skipped:" << row.Fields(QStringLiteral("Field")).Text() << "="
                             << value << "(" << e.what() << ")";
    }
}

void clsParameters::ApplyInt32(StationSetting<qint32>& setting, const QString& value, const db::Recordset& row) {
    if (value.isEmpty()) return;
    if (const auto plain = PlainNumber(value, 9)) return setting.Set(*plain);
    try {
        setting.Set(text::CLng(value));
    } catch (const std::exception& e) {
        qWarning().noquote() << "Station setting row skipped:" << row.Fields(QStringLiteral("Field")).Text() << "="
                             << value << "(" << e.what() << ")";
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

// Fields ordered by length, then code unit by code unit (case and blanks count): most Fields a search passes by
// differ in length, and are passed without comparing their letters.
template <class Other> bool FieldBefore(QLatin1StringView a, Other b) {
    if (a.size() != b.size()) return a.size() < b.size();
    return QtPrivate::compareStrings(a, b) < 0;
}

std::vector<SwitchRow> Sorted(std::vector<SwitchRow> all) {
    std::sort(all.begin(), all.end(),
              [](const SwitchRow& a, const SwitchRow& b) { return FieldBefore(a.field, b.field); });
    return all;
}

// A cell's text, read where the answer holds it when it is a text (every row of the table is read at each chart
// opening); any other value made into text in `made`.
const QString& TextIn(const QVariant& cell, QString& made) {
    if (cell.typeId() == QMetaType::QString) return *static_cast<const QString*>(cell.constData());
    made = db::TextOf(cell);
    return made;
}

// The switch of a Field, nothing for a row that sets none.
const SwitchRow* SwitchOf(const std::vector<SwitchRow>& rows, const QString& field) {
    const auto it = std::lower_bound(rows.begin(), rows.end(), field, [](const SwitchRow& row, QStringView wanted) {
        return FieldBefore(row.field, wanted);
    });
    return it != rows.end() && it->field == field ? &*it : nullptr;
}

} // namespace

void clsParameters::LoadParameters() {
    static const std::vector<SwitchRow> rows = Sorted({
#define QUELLMAR_MAP_STATION_SWITCH(kind, property, field, byDefault)                                                  \
    {QLatin1StringView(field),                                                                                         \
     [](clsParameters& p, const QString& value, const db::Recordset& row) { p.Apply##kind(p.property, value, row); }},
        QUELLMAR_STATION_SWITCHES(QUELLMAR_MAP_STATION_SWITCH)
#undef QUELLMAR_MAP_STATION_SWITCH
    });

    // Read into fresh values, so that a load that cannot read the rows leaves the previous switches in place.
    clsParameters fresh;
    fresh.SetDefaults();
    try {
        // The columns a row is applied from, found once for all the rows.
        // Only the note's row needs its Description (the server may compare the Field more loosely than the
        // station does: the row's own Field still decides).
        db::Recordset rs = modGlobals::Db().Open(
            QStringLiteral("select Field, value, CASE WHEN Field = 'NurseNotifyRevokedNote' THEN Description END "
                           "AS Description from STATION..tbNurseSetup where status = '1'"));
        const int fieldColumn = rs.IndexOf(QStringLiteral("Field"));
        const int valueColumn = rs.IndexOf(QStringLiteral("value"));
        if (fieldColumn < 0) rs.Fields(QStringLiteral("Field")); // the missing column's error
        if (valueColumn < 0) rs.Fields(QStringLiteral("value"));
        for (; !rs.Eof(); rs.MoveNext()) {
            const auto& row = rs.RowAt(rs.AbsolutePosition());
            QString fieldRead, valueRead;
            const QString& field = TextIn(row[static_cast<size_t>(fieldColumn)], fieldRead);
            const QString& value = TextIn(row[static_cast<size_t>(valueColumn)], valueRead);
            if (const SwitchRow* which = SwitchOf(rows, field)) {
                which->apply(fresh, value, rs);
            } else if (field == kZeroOnHandRow) {
                if (value == QLatin1String("1"))
                    fresh.zeroOnHandRow_ = true;
                else if (value == QLatin1String("0"))
                    fresh.zeroOnHandRow_ = false;
            }
        }
    } catch (...) {
        ApplyHospitalWideRows();
        throw;
    }
    *this = fresh;
    ApplyHospitalWideRows();
}
