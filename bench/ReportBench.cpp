// Reports on a busy station's million log rows: a month of one user's nurse log, a 50-page list of a station's
// record edits laid out as pages, and a one-page printed form.
#include "BenchPaths.h"
#include "HospitalScale.h"
#include "platform/report/Report.h"
#include "shell/ReportWrapper.h"

#include <QDate>
#include <QDateTime>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QRectF>
#include <array>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

// The dates go as the window sends them: date values.
void OpenNurseLog(const QString& code, const QDate& from, const QDate& to, const QString& user) {
    // The opened report is left in modGlobals::CurrentReport, where the callers ask for its page
    // count. The values go in a fixed order: hospital, address, code, first day, last day, user.
    modGlobals::OpenReportFile(
        modGlobals::ReportFilePath(QStringLiteral("NurseLogs.RPT")),
        {QStringLiteral("Hospital"), QStringLiteral("Address"), code, from, to, user, QString()});
}

// Every pass opens the report anew and asks for its page count, so opening and paging are both in
// the figure.
void BM_NurseLogOneUserOneMonth(benchmark::State& state) {
    bench::OpenHospital();
    report::SetLayoutFolder(BenchPath::Scale("/../../Reports"));
    for (auto _ : state) {
        OpenNurseLog(QStringLiteral("V"), QDate(2024, 3, 1), QDate(2024, 3, 31),
                     QStringLiteral("N0001"));
        benchmark::DoNotOptimize(modGlobals::CurrentReport->PageCount());
    }
}
QUELLMAR_BENCHMARK(BM_NurseLogOneUserOneMonth)->Unit(benchmark::kMillisecond);

void BM_NurseLogRecordEditsAsPages(benchmark::State& state) {
    bench::OpenHospital();
    report::SetLayoutFolder(BenchPath::Scale("/../../Reports"));
    int pages = 0;
    for (auto _ : state) {
        // The first and last day are the same, which asks for one whole day.
        OpenNurseLog(QStringLiteral("D"), QDate(2024, 3, 12), QDate(2024, 3, 12), QString());
        pages = modGlobals::CurrentReport->PageCount();
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = pages;
}
QUELLMAR_BENCHMARK(BM_NurseLogRecordEditsAsPages)->Unit(benchmark::kMillisecond);

// By hand: the day's record edits read in one statement and laid out on Letter pages as the nurse log prints them
// (its header, each page's print date, page number and captions, a group per day with its count, the total), the
// long remarks wrapped in their column. Texts are measured at the printer's resolution by their letters, as a
// careful layout would, with each font's letters measured once for the run.
// The station's record edits of a period, by hand.
constexpr const char* kRecordEdits = R"(
SELECT l.Transdate, l.Idnum, l.UserID, COALESCE(m.LastName || ', ' || m.FirstName, ''), l.Remarks, l.Hostname
FROM main.tbStationLogs l LEFT JOIN OTHERS.tbPasswordMain m ON m.EmployeeID = l.UserID
WHERE l.StationID = 'ICU' AND l.Transdate >= ?1 AND l.Transdate < ?2
  AND (l.Remarks LIKE 'UPDATE %' OR l.Remarks LIKE 'DELETE%' OR l.Remarks LIKE 'EDIT%PROFILE%'
       OR l.Remarks LIKE '%- DOCTORS' OR l.Remarks = 'Reset doctors')
ORDER BY l.Transdate, l.UserID)";

// One user's entries of a period, by hand: the station's log and the log book's requests he made.
constexpr const char* kOneUser = R"(
SELECT l.Transdate, l.Idnum, l.UserID, COALESCE(m.LastName || ', ' || m.FirstName, ''), l.Remarks, l.Hostname
FROM main.tbStationLogs l LEFT JOIN OTHERS.tbPasswordMain m ON m.EmployeeID = l.UserID
WHERE l.StationID = 'ICU' AND l.Transdate >= ?1 AND l.Transdate < ?2 AND l.UserID = ?3
UNION ALL
SELECT b.TransDate, b.IDNum, b.UserID, COALESCE(m.LastName || ', ' || m.FirstName, ''),
       'Request ' || b.RequestNum || ' ' || b.RevenueID || ' ' || b.ItemID, ''
FROM main.tbNurseLogBook b LEFT JOIN OTHERS.tbPasswordMain m ON m.EmployeeID = b.UserID
WHERE b.StationID = 'ICU' AND b.TransDate >= ?1 AND b.TransDate < ?2 AND b.UserID = ?3
ORDER BY 1, 3)";

// Each pass first reads all the rows, then lays them out in memory as placed texts. The fonts are
// measured before the loop, so their cost is outside the figure. The query must give six columns
// in the order of the captions, sorted by time, because the day groups are made from neighbouring
// rows.
void NurseLogPagesFloor(benchmark::State& state, const char* sql, const QDate& from, const QDate& to,
                        const QByteArray& user = {}) {
    bench::Floor floor(bench::OpenHospital());
    sqlite3_stmt* logs = floor.Prepare(sql);
    // The end is the day after the last one and is excluded by the queries: for March 12 alone the
    // range is from 2024-03-12 up to, but not including, 2024-03-13. ISO dates compare as text in
    // time order. Both arrays outlive the loop, as SQLITE_STATIC requires.
    const QByteArray start = from.toString(Qt::ISODate).toLatin1(),
                     end = to.addDays(1).toString(Qt::ISODate).toLatin1();
    const QString period =
        QStringLiteral("From %1 to %2")
            .arg(from.toString(QStringLiteral("MM/dd/yyyy")), to.toString(QStringLiteral("MM/dd/yyyy")));
    // A font with its line height and the widths of 256 characters, in points. A text's width is
    // the sum of its letters, so wrapping needs no further font calls.
    struct Face {
        QFont font;
        double line = 0;
        std::array<double, 256> letters{};
        double Width(const QString& text) const {
            double w = 0;
            // The mask keeps the index between 0 and 255, so no character can read past the table.
            for (const QChar c : text)
                w += letters[c.unicode() & 0xff];
            return w;
        }
    };
    // One pixel is enough, because the image serves just to give the font metrics a resolution:
    // 1200 dots an inch, or 47,244 a metre.
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(qRound(1200 / 0.0254));
    device.setDotsPerMeterY(qRound(1200 / 0.0254));
    auto face = [&](int size, bool bold) {
        Face f;
        f.font = QFont(QStringLiteral("Arial"));
        f.font.setPointSizeF(size);
        f.font.setBold(bold);
        const QFontMetricsF fm(f.font, &device);
        // Metrics come in dots of the 1200 dpi device; times 72/1200 they become points, so 200
        // dots are 12 points.
        f.line = fm.lineSpacing() * 72 / 1200;
        for (int c = 0; c < 256; ++c)
            f.letters[c] = fm.horizontalAdvance(QString(QChar(c))) * 72 / 1200;
        return f;
    };
    // The placed texts keep pointers to these faces, so the faces must outlive the pages built in
    // the loop.
    const Face plain = face(8, false), bold = face(8, true), title = face(12, true), heading = face(11, true);
    struct Item {
        QRectF rect;
        QString text;
        const Face* face;
    };
    using Page = std::vector<Item>;
    // All places are in points. Letter paper is 612 by 792, and the 12 mm margin is about 34,
    // which leaves a width of about 544.
    const double mm = 72 / 25.4, left = 12 * mm, top = 12 * mm, width = 612 - 24 * mm, bottom = 792 - 12 * mm;
    // The column shares are percentages of the width and add up to 100. Remarks, at 40, gets about
    // 218 points.
    const std::array<double, 6> share = {10, 12, 8, 18, 40, 12};
    const QStringList captions = {QStringLiteral("Time"), QStringLiteral("Admission #"), QStringLiteral("User"),
                                  QStringLiteral("Name"), QStringLiteral("Remarks"), QStringLiteral("Workstation")};
    int pageCount = 0;
    for (auto _ : state) {
        std::vector<std::array<QString, 6>> rows;
        // The transaction spans the whole read, so the rows all come from one state of the
        // database.
        floor.Exec("BEGIN");
        sqlite3_bind_text(logs, 1, start.constData(), int(start.size()), SQLITE_STATIC);
        sqlite3_bind_text(logs, 2, end.constData(), int(end.size()), SQLITE_STATIC);
        // Just the one-user query has a third parameter, so it is bound only when a user is given.
        if (!user.isEmpty()) sqlite3_bind_text(logs, 3, user.constData(), int(user.size()), SQLITE_STATIC);
        while (sqlite3_step(logs) == SQLITE_ROW) {
            auto& r = rows.emplace_back();
            for (int c = 0; c < 6; ++c)
                r[c] = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(logs, c)),
                                         sqlite3_column_bytes(logs, c));
        }
        // The reset lets the next pass step the statement from its start.
        sqlite3_reset(logs);
        floor.Exec("COMMIT");

        // There is a page from the beginning, so pages.back() is valid for the first text.
        std::vector<Page> pages(1);
        double y = top;
        // Places a text at the current height without moving down; each caller advances y itself.
        // That lets several texts share one line, such as the captions.
        auto line = [&](const QString& text, const Face& f, double x, double w) {
            pages.back().push_back(Item{QRectF(x, y, w, f.line), text, &f});
        };
        auto header = [&] {
            line(QStringLiteral("Printed 03/12/2024 09:30 AM"), plain, left, width / 2);
            line(QString(), plain, left + width / 2, width / 2); // the page number, once the pages are counted
            y += 5 * mm;
            double x = left;
            for (int c = 0; c < 6; ++c) {
                // Each column is inset by 2 points on both sides, hence x + 2 and a width less 4.
                // The cells below use the same inset and so line up with their captions.
                line(captions[c], bold, x + 2, width * share[c] / 100 - 4);
                x += width * share[c] / 100;
            }
            y += bold.line + 1.5 * mm;
        };
        // Called before a block is placed. A block that ends exactly at the bottom still fits;
        // otherwise a new page begins with its header, and y stands below the captions.
        auto room = [&](double h) {
            if (y + h <= bottom) return;
            pages.emplace_back();
            y = top;
            header();
        };
        // These four texts are on the first page alone and come before its header. The page
        // number's index there depends on their count.
        line(QStringLiteral("Hospital"), title, left, width);
        y += title.line;
        line(QStringLiteral("Address"), plain, left, width);
        y += plain.line + 2 * mm;
        line(QStringLiteral("NURSE LOG"), heading, left, width);
        y += heading.line;
        line(period, plain, left, width);
        y += plain.line + 3 * mm;
        header();
        QString day;
        int inDay = 0;
        // Uses the current day and its count, so it must run before either is changed for the next
        // day.
        auto closeDay = [&] {
            room(bold.line + 2 * mm);
            line(QStringLiteral("Entries on %1: %2").arg(day).arg(inDay), bold, left, width);
            y += bold.line + 2 * mm;
        };
        for (const auto& r : rows) {
            // Picks the parts out of the ISO text by position: 2024-03-12 becomes 03/12/2024.
            const QString date = r[0].mid(5, 2) + u'/' + r[0].mid(8, 2) + u'/' + r[0].left(4);
            if (date != day) {
                if (!day.isEmpty()) closeDay();
                day = date;
                inDay = 0;
                // Asks for room for the gap, the day's heading and one line of text together, so
                // the heading is not left alone at the foot of a page when its first entry is one
                // line high.
                room(2 * mm + bold.line + plain.line);
                y += 2 * mm;
                line(day, bold, left, width);
                y += bold.line;
            }
            ++inDay;
            const int hour = r[0].mid(11, 2).toInt();
            std::array<QStringList, 6> cells;
            // Turns the 24-hour clock into twelve hours: 0 gives (0 + 11) % 12 + 1 = 12 AM, 12
            // gives 12 PM and 13 gives 01 PM.
            cells[0] << QStringLiteral("%1:%2 %3")
                            .arg((hour + 11) % 12 + 1, 2, 10, QChar(u'0'))
                            .arg(r[0].mid(14, 2), hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
            size_t lines = 1;
            // Starts at 1 because the time in column 0 is never wrapped. The other cells are
            // filled word by word until the next word would pass the column's width.
            for (int c = 1; c < 6; ++c) {
                const double w = width * share[c] / 100 - 4;
                QString current;
                for (const QString& word : r[c].split(u' ')) {
                    const QString next = current.isEmpty() ? word : current + u' ' + word;
                    // A line is closed only if it already holds something, so a single word wider
                    // than the column gets its own line and no blank line before it.
                    if (!current.isEmpty() && plain.Width(next) > w) {
                        cells[c] << current;
                        current = word;
                    } else {
                        current = next;
                    }
                }
                // The last line is added even when it is empty, so an empty cell still counts as
                // one line.
                cells[c] << current;
                lines = std::max<size_t>(lines, cells[c].size());
            }
            // The row's height is that of its tallest cell, and room is asked for all of it at
            // once, so the cells of a row stay on the same page.
            room(lines * plain.line);
            double x = left;
            for (int c = 0; c < 6; ++c) {
                const double w = width * share[c] / 100;
                for (qsizetype i = 0; i < cells[c].size(); ++i)
                    pages.back().push_back(Item{QRectF(x + 2, y + i * plain.line, w - 4, plain.line), cells[c][i], &plain});
                x += w;
            }
            y += lines * plain.line;
        }
        // The last day has no later date to close it. With no rows there is no day, and no count
        // is printed.
        if (!day.isEmpty()) closeDay();
        room(2 * mm + bold.line);
        y += 2 * mm;
        line(QStringLiteral("Total entries: %1").arg(rows.size()), bold, left, width);
        pageCount = static_cast<int>(pages.size());
        // The total is known only now, so the blank texts left by the header are filled in. On
        // page one, four title texts and the print date come first, which makes the number item 5;
        // on later pages it is item 1.
        for (int p = 0; p < pageCount; ++p)
            pages[p][p == 0 ? 5 : 1].text = QStringLiteral("Page %1 of %2").arg(p + 1).arg(pageCount);
        benchmark::DoNotOptimize(pages.data());
    }
    state.counters["pages"] = pageCount;
}

void BM_NurseLogRecordEditsAsPages_Floor(benchmark::State& state) {
    NurseLogPagesFloor(state, kRecordEdits, QDate(2024, 3, 12), QDate(2024, 3, 12));
}
QUELLMAR_BENCHMARK(BM_NurseLogRecordEditsAsPages_Floor)->Unit(benchmark::kMillisecond);

// The user goes to ?3, which appears in both halves of the query, so the station log and the log
// book are held to the same person.
void BM_NurseLogOneUserOneMonth_Floor(benchmark::State& state) {
    NurseLogPagesFloor(state, kOneUser, QDate(2024, 3, 1), QDate(2024, 3, 31), "N0001");
}
QUELLMAR_BENCHMARK(BM_NurseLogOneUserOneMonth_Floor)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// About 3,000 of the station's record edits over fourteen days: fifty pages of Letter paper.
void BM_NurseLogFiftyPages(benchmark::State& state) {
    bench::OpenHospital();
    report::SetLayoutFolder(BenchPath::Scale("/../../Reports"));
    int pages = 0;
    // Fourteen days inclusive, March 1 to 14; the hand-made counterpart below is given the same
    // dates.
    for (auto _ : state) {
        OpenNurseLog(QStringLiteral("D"), QDate(2024, 3, 1), QDate(2024, 3, 14), QString());
        pages = modGlobals::CurrentReport->PageCount();
    }
    state.counters["pages"] = pages;
}
QUELLMAR_BENCHMARK(BM_NurseLogFiftyPages)->Unit(benchmark::kMillisecond);

void BM_NurseLogFiftyPages_Floor(benchmark::State& state) {
    NurseLogPagesFloor(state, kRecordEdits, QDate(2024, 3, 1), QDate(2024, 3, 14));
}
QUELLMAR_BENCHMARK(BM_NurseLogFiftyPages_Floor)->Unit(benchmark::kMillisecond);

// A printed slip of one admission: fixed fields, a box, lines and a record section on a half-letter page.
void BM_ChargeSlipOnePageForm(benchmark::State& state) {
    bench::OpenHospital();
    // The layout is measured in twips, twenty to a point, so the page is 612 by 396 points. With
    // margins of 360 on each side, the usable width is 12240 - 720 = 11520, the width of the title
    // and the box.
    const QByteArray layout = R"~({
        "unit": "twips", "parameters": ["IdNum"],
        "paper": {"size": {"width": 12240, "height": 7920}, "margins": 360},
        "data": [{"name": "Last", "sql": "SELECT TOP 1 Idnum, Transdate, Remarks, UserID, Hostname FROM STATION..tbStationLogs WHERE Idnum = @IdNum ORDER BY Transdate DESC"}],
        "reportHeader": {"height": 1440, "fields": [
            {"x": 0, "y": 0, "width": 11520, "text": "CHARGE SLIP", "align": "center", "font": {"size": 12, "bold": true}},
            {"x": 0, "y": 400, "width": 5000, "text": "Adm. # {IdNum}"},
            {"x": 6000, "y": 400, "width": 5520, "text": "Printed {PrintDate:date} {PrintTime}", "align": "right"}],
            "boxes": [{"x": 0, "y": 360, "width": 11520, "height": 320}]},
        "detail": [{"record": {"columns": 2, "labelWidth": 1440, "items": [["Posted", "{Transdate:datetime}"],
                    ["By", "{UserID}"], ["Station", "{Hostname}"], ["Remarks", "{Remarks}"]]}},
                   {"height": 2000, "fields": [{"x": 0, "y": 200, "width": 11520, "text": "{Remarks}", "grow": true}],
                    "lines": [{"x1": 0, "y1": 1900, "x2": 11520, "y2": 1900}]}],
        "pageFooter": {"text": "Page {PageNumber} of {PageCount}", "align": "right"}
    })~";
    for (auto _ : state) {
        // The layout is parsed again in every pass, so its reading is part of the figure.
        auto slip = report::Report::FromJson(layout, QStringLiteral("ChargeSlip.rpt"));
        // IdNum is the layout's one parameter, hence index 0. It is given before the page count is
        // asked for, because the data query selects by it.
        slip->ParameterFields()[0].AddCurrentValue(QStringLiteral("0000000001"));
        benchmark::DoNotOptimize(slip->PageCount());
    }
}
QUELLMAR_BENCHMARK(BM_ChargeSlipOnePageForm)->Unit(benchmark::kMillisecond);

// By hand: the admission's last log row read, and the slip's texts, box and line placed at their fixed places on the
// half-letter page, its dates written out.
void BM_ChargeSlipOnePageForm_Floor(benchmark::State& state) {
    bench::Floor floor(bench::OpenHospital());
    sqlite3_stmt* last =
        floor.Prepare("SELECT Idnum, Transdate, Remarks, UserID, Hostname FROM main.tbStationLogs WHERE Idnum = ?1 "
                      "ORDER BY Transdate DESC LIMIT 1");
    struct Item {
        QRectF rect;
        QString text;
    };
    const double twip = 1 / 20.0;
    for (auto _ : state) {
        std::vector<QStringList> rows;
        floor.Exec("BEGIN");
        sqlite3_bind_text(last, 1, "0000000001", -1, SQLITE_STATIC);
        floor.Collect(last, rows);
        floor.Exec("COMMIT");
        // Without a log row, five empty texts stand in, so the indexes 0 to 4 used below stay
        // valid and the slip is placed with blanks.
        const QStringList row = rows.empty() ? QStringList(5) : rows.front();
        const QString posted =
            row[1].mid(5, 2) + u'/' + row[1].mid(8, 2) + u'/' + row[1].left(4) + u' ' + row[1].mid(11, 8);
        std::vector<Item> page;
        // Takes twips measured from the margins, adds the 360 margin and converts to points: x =
        // 6000 becomes 6360 / 20 = 318.
        auto at = [&](double x, double y, double w, double h, const QString& text) {
            page.push_back({QRectF((360 + x) * twip, (360 + y) * twip, w * twip, h * twip), text});
        };
        at(0, 0, 11520, 300, QStringLiteral("CHARGE SLIP"));
        at(0, 360, 11520, 320, QString()); // the box
        at(0, 400, 5000, 240, QStringLiteral("Adm. # ") + row[0]);
        at(6000, 400, 5520, 240,
           QStringLiteral("Printed ") + QDateTime::currentDateTime().toString(QStringLiteral("MM/dd/yyyy hh:mm AP")));
        const QString labels[] = {QStringLiteral("Posted"), QStringLiteral("By"), QStringLiteral("Station"),
                                  QStringLiteral("Remarks")};
        // Put in the order of the labels, not of the query, which gives the remarks before the
        // user and the workstation.
        const QString values[] = {posted, row[3], row[4], row[2]};
        // Two columns, filled across: k = 3 lands at x = 5760 and y = 1440 + 240 = 1680. A label
        // of 1440 and a value of 4320 fill one column of 5760.
        for (int k = 0; k < 4; ++k) {
            at((k % 2) * 5760, 1440 + (k / 2) * 240, 1440, 240, labels[k]);
            at((k % 2) * 5760 + 1440, 1440 + (k / 2) * 240, 4320, 240, values[k]);
        }
        at(0, 2120, 11520, 240, row[2]);
        at(0, 3820, 11520, 0, QString()); // the line
        at(0, 7200 - 720, 11520, 240, QStringLiteral("Page 1 of 1"));
        benchmark::DoNotOptimize(page.data());
    }
}
QUELLMAR_BENCHMARK(BM_ChargeSlipOnePageForm_Floor)->Unit(benchmark::kMillisecond);

} // namespace
