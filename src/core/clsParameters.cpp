#include "core/clsParameters.h"
#include "core/HospitalSettings.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"

#include <QDebug>
#include <QHash>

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
    try {
        setting.Set(text::CInt(value));
    } catch (const std::exception& e) {
        qWarning().noquote() << "Station setting row skipped:" << row.Fields(QStringLiteral("Field")).Text() << "="
                             << value << "(" << e.what() << ")";
    }
}

void clsParameters::ApplyInt32(StationSetting<qint32>& setting, const QString& value, const db::Recordset& row) {
    if (value.isEmpty()) return;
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

void clsParameters::LoadParameters() {
    // Field names are compared exactly: case and blanks count.
    static const QHash<QString, Apply> rows = {
#define QUELLMAR_MAP_STATION_SWITCH(kind, property, field, byDefault)                                                  \
    {QStringLiteral(field),                                                                                            \
     [](clsParameters& p, const QString& value, const db::Recordset& row) { p.Apply##kind(p.property, value, row); }},
        QUELLMAR_STATION_SWITCHES(QUELLMAR_MAP_STATION_SWITCH)
#undef QUELLMAR_MAP_STATION_SWITCH
    };

    // Read into fresh values, so that a load that cannot read the rows leaves the previous switches in place.
    clsParameters fresh;
    fresh.SetDefaults();
    try {
        // The columns a row is applied from, found once for all the rows.
        db::Recordset rs = modGlobals::Db().Open(
            QStringLiteral("select Field, value, Description from STATION..tbNurseSetup where status = '1'"));
        const db::Field fieldColumn = rs.Fields(QStringLiteral("Field"));
        const db::Field valueColumn = rs.Fields(QStringLiteral("value"));
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString field = fieldColumn.Text();
            const QString value = valueColumn.Text();
            if (const auto it = rows.constFind(field); it != rows.cend()) {
                it.value()(fresh, value, rs);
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
