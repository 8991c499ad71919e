#include "chart/ChartReports.h"
#include "core/HospitalSettings.h"
#include "core/UserRights.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/text/DateValue.h"
#include "platform/text/Text.h"
#include "shell/DialogAnswers.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Units.h"

#include <QHash>
#include <QImage>
#include <QPainter>

using namespace modGlobals;

namespace chart {

namespace {

// The admission of the chart that runs the report.
QString& ChartAdmission() {
    static QString idNum;
    return idNum;
}

// The prompt's dates, sent as date values.
QVariant From() {
    return text::DateValue(ReportDateFrom);
}
QVariant To() {
    return text::DateValue(ReportDateTo);
}

// A report page with a coloured heading band and ruled lines. The list gives pictures by row, not by report, so no
// picture names a report.
QPixmap PagePicture(QColor band) {
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(QColor(96, 96, 96));
    p.setBrush(Qt::white);
    p.drawRect(2, 0, 11, 15);
    p.fillRect(3, 1, 10, 4, band);
    p.setPen(band.darker(140));
    for (int y = 7; y <= 13; y += 3) p.drawLine(4, y, 11, y);
    p.end();
    return QPixmap::fromImage(image);
}

// A round badge in the lower right corner on white, laid over a page.
QPixmap BadgePicture(QColor colour) {
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(colour.darker(150));
    p.setBrush(colour);
    p.drawEllipse(8, 8, 7, 7);
    p.end();
    return QPixmap::fromImage(image);
}

} // namespace

const QList<QPixmap>& ReportImages() {
    static const QList<QPixmap> images = [] {
        QList<QPixmap> list;
        // Pictures 4 and 5 are the badges laid over pages 3 and 6.
        list << PagePicture(QColor(0, 128, 0)) << PagePicture(QColor(0, 64, 160)) << PagePicture(QColor(128, 0, 128))
             << BadgePicture(QColor(255, 160, 0)) << BadgePicture(QColor(0, 160, 64))
             << PagePicture(QColor(160, 32, 32));
        const QColor bands[10] = {QColor(0, 128, 128), QColor(96, 96, 0),   QColor(192, 96, 0),
                                  QColor(64, 64, 192), QColor(0, 96, 64),   QColor(128, 64, 0),
                                  QColor(0, 64, 160),  QColor(160, 0, 96),  QColor(64, 128, 0),
                                  QColor(96, 0, 160)};
        for (const QColor& band : bands) list << PagePicture(band);
        return list;
    }();
    return images;
}

RowPicture ReportRowPicture(int row, int imageCount) {
    RowPicture p;
    switch (row) {
    case 3:
        p = {3, 4};
        break;
    case 4:
        p = {6, 5};
        break;
    default:
        p.picture = row <= 5 ? row : row + 1;
        break;
    }
    if (row < 1 || p.picture > imageCount || p.overlay > imageCount) return {};
    return p;
}

QPixmap OverlayPicture(const QPixmap& picture, const QPixmap& overlay) {
    QImage out = picture.toImage().convertToFormat(QImage::Format_RGB32);
    const QImage top = overlay.toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb white = qRgb(255, 255, 255);
    for (int y = 0; y < qMin(out.height(), top.height()); ++y)
        for (int x = 0; x < qMin(out.width(), top.width()); ++x)
            if (top.pixel(x, y) != white) out.setPixel(x, y, top.pixel(x, y));
    return QPixmap::fromImage(out);
}

namespace {

// The picture of a list row, overlays laid once per run: the images never change while the program runs.
const QPixmap* ReportListPicture(int row) {
    static QHash<int, QPixmap> laid;
    const QList<QPixmap>& images = ReportImages();
    const RowPicture p = ReportRowPicture(row, static_cast<int>(images.size()));
    if (!p.picture) return nullptr;
    if (!p.overlay) return &images[p.picture - 1];
    auto it = laid.find(row);
    if (it == laid.end()) it = laid.insert(row, OverlayPicture(images[p.picture - 1], images[p.overlay - 1]));
    return &*it;
}

void ResetReportGrid(ui::FlexGrid& grid) {
    grid.clear();
    grid.SetCols(4);
    grid.SetRows(2);
    grid.ClearData();
    grid.SetTextMatrix(0, 1, QString());
    grid.SetTextMatrix(0, 2, QString());
    grid.SetTextMatrix(0, 3, QStringLiteral("Report Name"));
}

// Whether a cell shows a report's type as the list writes it. A type held as a whole number is compared by its
// digits, without a text made of it for every report at every opening.
bool ShowsType(const QString& shown, const QVariant& type) {
    if (type.typeId() != QMetaType::LongLong || type.isNull()) return shown == db::TextOf(type);
    const qlonglong n = *static_cast<const qlonglong*>(type.constData());
    char16_t digits[24];
    qsizetype at = std::size(digits);
    unsigned long long rest = n < 0 ? 0ULL - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
    do {
        digits[--at] = static_cast<char16_t>(u'0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    if (n < 0) digits[--at] = u'-';
    return QStringView(shown) == QStringView(digits + at, std::size(digits) - at);
}

using ReportRows = QList<std::pair<QVariant, QString>>; // type and name

// The grid the last load filled, its mark then and the reports it listed.
struct LastLoad {
    const ui::FlexGrid* grid = nullptr;
    quint64 mark = 0;
    ReportRows reports;
};
LastLoad& LastReportLoad() {
    static LastLoad last;
    return last;
}

bool SameReports(const ReportRows& a, const ReportRows& b) {
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i].first.typeId() != b[i].first.typeId() || a[i].first != b[i].first || a[i].second != b[i].second)
            return false;
    return true;
}

// The grid already lists exactly these reports, as the last load left it.
bool ListsReports(const ui::FlexGrid& grid, const ReportRows& reports) {
    // Untouched since the last load, which listed the same: its cells need no reading.
    if (const LastLoad& last = LastReportLoad();
        last.grid == &grid && grid.ContentMark() == last.mark && SameReports(last.reports, reports))
        return true;
    if (grid.Cols() != 4 || grid.Rows() != std::max<int>(static_cast<int>(reports.size()), 1) + 1 ||
        grid.TextMatrix(0, 3) != QStringLiteral("Report Name"))
        return false;
    if (reports.isEmpty()) return grid.TextMatrix(1, 1).isEmpty() && grid.TextMatrix(1, 3).isEmpty();
    for (int r = 0; r < reports.size(); ++r)
        if (!ShowsType(grid.TextMatrix(r + 1, 1), reports[r].first) || grid.TextMatrix(r + 1, 3) != reports[r].second)
            return false;
    return true;
}

} // namespace

void LoadReportList(ui::FlexGrid& grid, bool activeOnly) {
    // The setting's test reads a missing mark as an empty text, which is never 1.
    const QString sql =
        activeOnly ? QStringLiteral("SELECT ReportType, '', ReportName AS [Report Name] FROM STATION..tbNurse_ReportList "
                                    "WHERE RecordStatus = 1 AND ISNULL(ICUActive, '') = 1 ORDER BY ReportName")
                   : QStringLiteral("SELECT ReportType, '', ReportName AS [Report Name] FROM STATION..tbNurse_ReportList "
                                    "WHERE RecordStatus = 1 ORDER BY ReportName");
    ReportRows reports;
    try {
        db::Recordset rs = Db().Open(sql);
        reports.reserve(rs.RecordCount());
        for (; !rs.Eof(); rs.MoveNext()) {
            const db::Row row = rs.RowAt(rs.AbsolutePosition());
            if (row.size() < 3) rs.Fields(2); // the missing column's error
            reports.append({row[0], db::TextOf(row[2])});
        }
    } catch (...) {
        ResetReportGrid(grid);
        throw;
    }
    // The chart is reused from patient to patient: a list that has not changed is only given back its place.
    if (!ListsReports(grid, reports)) {
        ResetReportGrid(grid);
        for (const auto& [type, name] : reports)
            grid.AddDataRow({QString(), db::TextOf(type), QString(), name});
        for (int row = 1; row < grid.Rows(); ++row) {
            const QPixmap* picture = ReportListPicture(row);
            if (!picture) continue;
            grid.SetTextMatrix(row, 2, QString());
            if (QTableWidgetItem* cell = grid.item(row, 2)) cell->setData(Qt::DecorationRole, *picture);
        }
    }
    grid.SetColWidth(0, 0);
    grid.SetColWidth(1, 0);
    grid.SetColWidth(2, 350);
    grid.SetColWidth(3, 4800);
    // The list is reloaded at every opening: a row already shown at its height is left as it is.
    const int rowPixels = ui::TwipsToPixels(280);
    for (int row = 1; row < grid.Rows(); ++row)
        if (grid.isRowHidden(row) || grid.rowHeight(row) != rowPixels) grid.SetRowHeight(row, 280);
    grid.setEnabled(!reports.isEmpty());
    grid.PlaceAt(grid.Rows() - 1, 2);
    LastReportLoad() = {&grid, grid.ContentMark(), std::move(reports)};
}

const std::vector<ChartReport>& ChartReportTypes() {
    using P = stationreports::Prompt;
    const auto serverDate = [] { return ServerNow.date(); };
    static const std::vector<ChartReport> rows{
        {"0",
         {"0", "", P::None, "", nullptr, nullptr, "Diet_List.Rpt",
          [] {
              return QVariantList{StationCode, text::Trim(HospitalName), text::Trim(HospitalAddress),
                                  text::Trim(StationName) + QStringLiteral(" - Diet List")};
          },
          "Diet List", false, nullptr}},
        // The census table is filled for the server's day before the report reads it.
        {"1",
         {"1", "!BRAV", P::None, "", nullptr,
          [] {
              Db().Execute(QStringLiteral("PATIENT_DATA..sp_Adm_CensusByStation ?, ?"),
                           {ServerNow.date(), text::Trim(StationCode)});
          },
          "CensusByStation_NUV.rpt", [serverDate] { return QVariantList{serverDate()}; }, "Census Report by Station",
          false, nullptr}},
        {"1",
         {"1", "BRAV", P::Day, "", nullptr, nullptr, "ICUDailyCensus.rpt",
          [] { return QVariantList{From()}; }, "Daily Census Report", false, nullptr}},
        {"2",
         {"2", "", P::Day, "", nullptr,
          [] {
              Db().Execute(QStringLiteral("STATION..Nurse_DischargeList ?, ?"),
                           {text::Trim(StationCode), From()});
          },
          "NurseDischargeReport.rpt",
          [] {
              return QVariantList{text::Trim(StationName), text::Trim(HospitalName), text::Trim(HospitalAddress)};
          },
          "Discharged List", false, nullptr}},
        {"3",
         {"3", "!BRAV", P::Range, "", nullptr, nullptr, "List_Of_Proccess_Request_AllPatient.rpt",
          [] { return QVariantList{From(), To(), StationCode, StationName}; }, "List of Request and Orders", true,
          nullptr}},
        {"3",
         {"3", "BRAV", P::None, "", nullptr, nullptr, "List_of_RequestOrders.Rpt",
          [] { return QVariantList{ChartAdmission()}; }, "", true, nullptr}},
        {"4",
         {"4", "", P::None, "", nullptr, nullptr, "Posted Medicines.RPT",
          [] { return QVariantList{ChartAdmission(), ShowAmounts}; }, "", false, nullptr}},
        {"5",
         {"5", "", P::None, "", nullptr, nullptr, "Posted Supplies.RPT",
          [] { return QVariantList{ChartAdmission(), ShowAmounts}; }, "", false, nullptr}},
        {"6",
         {"6", "!BRAV", P::None, "", nullptr, nullptr, "List_Of_Proccess_Request_New.rpt",
          [] { return QVariantList{ChartAdmission(), StationCode}; }, "List of Processed Request", false, nullptr}},
        {"6",
         {"6", "BRAV", P::Range, "", nullptr, nullptr, "List_Of_Proccess_Request.rpt",
          [] {
              return QVariantList{From(), To(), StationCode,
                                  QStringLiteral("STATION ( ") + text::Trim(StationCode) + QStringLiteral(" )"),
                                  QStringLiteral("AS OF ") + text::Trim(ReportDateFrom) + QStringLiteral(" - ") +
                                      text::Trim(ReportDateTo)};
          },
          "List of Processed Request", false, nullptr}},
        {"7",
         {"7", "", P::None, "", nullptr, nullptr, "PatientDischargeNoticeStatus.RPT",
          [] { return QVariantList{StationCode}; }, "Patient Discharge Notice Status", false, nullptr}},
        {"8",
         {"8", "", P::Range, "Enter Report Date for Income Report", &rights::DetailedIncomeReport, nullptr,
          "Nurse_Station_Income_Detailed.RPT",
          [] { return QVariantList{From(), To(), StationCode, ShowAmounts}; }, "Income Report (Detailed)", false,
          nullptr}},
        {"9",
         {"9", "", P::Range, "Enter Report Date for Income Report", &rights::SummaryIncomeReport, nullptr,
          "Nurse_Station_Income_Summary.RPT",
          [] { return QVariantList{From(), To(), StationCode, ShowAmounts}; }, "Income Report (Summary)", false,
          nullptr}},
        {"10",
         {"10", "", P::None, "", nullptr, nullptr, "LevelOfCare.RPT", [] { return QVariantList{StationCode}; },
          "Level Of Care", false, nullptr}},
        {"13",
         {"13", "", P::None, "", nullptr, nullptr, "CensusAllPatient_NUV.rpt",
          [serverDate] { return QVariantList{serverDate(), QString()}; }, "Census Report (All Station)", false,
          nullptr}},
        // Its dates are not tested: a cancelled prompt still opens it, with empty dates.
        {"14",
         {"14", "", P::Range, "Enter Report Date for Room Transfer", nullptr, nullptr,
          "DailySummaryOfRoomTransfer.rpt",
          [] { return QVariantList{From(), To(), 2}; }, "Room Transfer (By Date)",
          false, nullptr, nullptr, true}},
        // The list is of this moment: the clock is read again first.
        {"16",
         {"16", "", P::None, "", nullptr, [] { RefreshServerDate(); }, "DoctorPxList.rpt",
          [serverDate] { return QVariantList{serverDate(), QString()}; }, "Patient List (Group by doctor)", true,
          nullptr}},
    };
    return rows;
}

const stationreports::Command* FindChartReport(const QString& type) {
    for (const ChartReport& r : ChartReportTypes()) {
        if (type != QLatin1String(r.type)) continue;
        const QString site = QString::fromLatin1(r.command.site);
        if (site.isEmpty() || (site.startsWith(u'!') ? SiteCode != site.mid(1) : SiteCode == site))
            return &r.command;
    }
    return nullptr;
}

void RunChartReport(const QString& type, const QString& IdNum) {
    const stationreports::Command* command = FindChartReport(text::Trim(type));
    if (!command) return;
    ChartAdmission() = IdNum;
    try {
        stationreports::Run(*command);
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
    }
}

} // namespace chart
