/*
 * Lays out an admission's laboratory results as a grid with exams down the side and calendar days
 * across. One query gives the number of day columns and the first day, a second gives the results,
 * which are written in a single pass. That pass depends on the order of the records: a change of
 * section starts a new header row, and consecutive records of the same exam share one row. The
 * admission number must be set before Load_Results, and the object is shared, so it keeps the last
 * one given.
 */
#include "results/clsLaboratoryTabularFormat.h"
#include "components/clsCurrentuser.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"
#include "platform/ui/FlexGrid.h"

#include <QHash>
#include <QPalette>

namespace {

constexpr int kExamWidth = 3500, kNormalWidth = 2000, kDayWidth = 800;
constexpr quint32 kResultBack = 0xC0C0FF; // red 255, green 192, blue 192

// Serves both as a column's heading and as the key that matches a result to its column, so both
// sides must go through this format.
QString DayText(const QDate& d) {
    return d.toString(QStringLiteral("MM/dd/yy"));
}

// Accepts a real date-time or text that parses as a date. Null or unreadable values give no date,
// which later means no day column.
std::optional<QDate> DateOf(const db::Field& f) {
    if (f.IsNull()) return std::nullopt;
    const QDateTime dt = f.DateTime();
    if (dt.isValid()) return dt.date();
    return text::ParseDate(f.Text());
}

// Needs at least three columns: exam, normal values and the exam ID, which goes last with width 0.
void SetUp(ui::FlexGrid& grid, int cols, int rows) {
    grid.clear();
    grid.SetCols(cols);
    grid.SetRows(rows);
    grid.SetFixedCols(2);
    grid.SetColWidth(0, kExamWidth);
    grid.SetColWidth(1, kNormalWidth);
    grid.SetColWidth(cols - 1, 0);
}

void SetBackground(ui::FlexGrid& grid) {
    QPalette p = grid.palette();
    const QColor back(0xFF, 0xC0, 0xC0);
    // Setting a palette makes the widget repaint, so nothing is done when the colour is already
    // there.
    if (p.color(QPalette::Base) == back) return;
    p.setColor(QPalette::Base, back);
    grid.setPalette(p);
}

} // namespace

void clsLaboratoryTabularFormat::Load_Results(ui::FlexGrid& grid) {
    db::Connection& db = db::RunConnection();
    const QString admission = text::Trim(admissionNumber_);
    int maxcol = 0;
    std::optional<QDate> startDate;
    {
        const db::Recordset rs =
            db.Open(QStringLiteral("STATION..sp_Nurse_GetPatient_LabResult_MaxCol ?"), {admission});
        if (!rs.Eof()) {
            // A negative count is raised to 0, so the grid never has fewer than its three standing
            // columns.
            maxcol = std::max<int>(0, text::CInt(rs.Fields(QStringLiteral("maxcol")).Double()));
            startDate = DateOf(rs.Fields(QStringLiteral("StartDate")));
        }
    }
    db::Recordset rs = db.Open(QStringLiteral("STATION..sp_Nurse_GetPatient_LabResult_NormalValues ?"), {admission});
    // With maxcol 5 there are 8 columns: 0 for the exam, 1 for normal values, 2 to 6 for the days
    // and 7 for the exam ID.
    const int cols = maxcol + 3;
    const int last = cols - 1;
    grid.setUpdatesEnabled(false);
    if (rs.Eof()) {
        SetUp(grid, cols, 3);
    } else {
        SetUp(grid, cols, 2);
        // The day columns by their header; a first day of "01/01/00" means the stay has no dated result.
        QHash<QString, int> dayColumn;
        const bool dated = startDate && DayText(*startDate) != QLatin1String("01/01/00");
        for (int c = 2; c < last; ++c) {
            grid.SetColWidth(c, kDayWidth);
            if (!dated) continue;
            // Days are consecutive, whether or not they have results. From 05/06/24, column 2 is
            // that day and column 4 is 05/08/24.
            const QString day = DayText(startDate->addDays(c - 2));
            grid.SetTextMatrix(0, c, day);
            dayColumn.insert(day, c);
        }
        grid.SetTextMatrix(0, 0, QStringLiteral("             EXAMINATION"));
        grid.SetTextMatrix(0, 1, QStringLiteral("NORMAL VALUES"));

        // A missing section, exam, date or result reads as empty text. Fields are found once, days by their text.
        const auto index = [&](const char* name) {
            const QStringList& names = rs.FieldNames();
            for (int i = 0; i < names.size(); ++i)
                if (names[i].compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return i;
            rs.Fields(QLatin1String(name)); // reports the missing field
            return -1;
        };
        const int fSection = index("Section"), fExam = index("Exam"), fNormal = index("NormalValue"),
                  fExamID = index("LabExamID"), fDate = index("Resultdate"), fResult = index("result");
        // Remembers the column for each raw date text, so repeated dates are parsed once. The
        // value -1 is remembered as well and stands for a date outside the day columns.
        QHash<QString, int> columnOfDate;
        const auto columnOf = [&](const db::Field& f) {
            const QString raw = f.Text();
            const auto found = columnOfDate.constFind(raw);
            if (found != columnOfDate.constEnd()) return *found;
            const std::optional<QDate> day = DateOf(f);
            const int col = day ? dayColumn.value(DayText(*day), -1) : -1;
            columnOfDate.insert(raw, col);
            return col;
        };
        // Writing a cell costs a model change: a text already there is left alone.
        const auto put = [&grid](int row, int col, const QString& text) {
            if (grid.TextMatrix(row, col) != text) grid.SetTextMatrix(row, col, text);
        };
        // Starting with the first record's section, and the header pending, writes the first
        // header without adding a row for it.
        QString section = rs.Fields(fSection).Text();
        bool headerPending = true;
        int nextHeaderRow = 1;
        QString previousExam;
        bool coloured = false;
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString rowSection = rs.Fields(fSection).Text();
            const QString exam = rs.Fields(fExam).Text();
            const QString result = text::Trim(rs.Fields(fResult).Text());
            const int dayCol = columnOf(rs.Fields(fDate));
            // The added row makes room for the header, which takes the spare row at the bottom.
            // Clearing previousExam gives an exam of the same name its own row in the new section.
            if (text::Trim(rowSection) != text::Trim(section)) {
                section = rowSection;
                headerPending = true;
                previousExam.clear();
                grid.SetRows(grid.Rows() + 1);
            }
            if (headerPending) {
                grid.SetTextMatrix(nextHeaderRow, 0, text::Trim(rowSection));
                ++nextHeaderRow;
                headerPending = false;
            }
            if (grid.Rows() == 2) grid.SetRows(3);
            if (!coloured) SetBackground(grid);
            coloured = true;
            // After each new exam a blank row is kept at the end, so the exam last written is at
            // Rows() - 2 and a new one goes to Rows() - 1. Only neighbouring records are joined:
            // an exam that returns after another one gets a second row.
            if (!previousExam.isNull() && exam == previousExam) {
                const int row = grid.Rows() - 2;
                put(row, 0, QStringLiteral(" ") + exam);
                put(row, 1, text::Trim(rs.Fields(fNormal).Text()));
                if (dayCol >= 0) {
                    const QString held = text::Trim(grid.TextMatrix(row, dayCol));
                    // Several results on one day share the cell in record order: "5.1" followed by
                    // "5.4" reads "5.1, 5.4".
                    grid.SetTextMatrix(row, dayCol, held.isEmpty() ? result : held + QStringLiteral(", ") + result);
                }
            } else {
                previousExam = exam;
                const int row = grid.Rows() - 1;
                grid.SetTextMatrix(row, 0, QStringLiteral(" ") + exam);
                grid.SetTextMatrix(row, 1, rs.Fields(fNormal).Text());
                grid.SetTextMatrix(row, last, rs.Fields(fExamID).Text());
                if (dayCol >= 0) grid.SetTextMatrix(row, dayCol, result);
                // Keeps the next header just below the last exam. Section A with two exams fills
                // rows 1 to 3, so section B's header goes to row 4 and its first exam to row 5.
                ++nextHeaderRow;
                grid.SetRows(grid.Rows() + 1);
            }
        }
        // Takes away the spare row left after the last exam.
        if (grid.Rows() > 2) grid.SetRows(grid.Rows() - 1);
    }
    // Days on which no exam has a result take no room.
    for (int c = 2; c <= last; ++c) {
        bool any = false;
        // The search starts below the heading, so a date in row 0 does not keep an otherwise empty
        // day visible.
        for (int r = 1; r < grid.Rows() && !any; ++r)
            any = !grid.TextMatrix(r, c).isEmpty();
        if (!any) grid.SetColWidth(c, 0);
    }
    grid.setUpdatesEnabled(true);
}

namespace results {
clsLaboratoryTabularFormat& LaboratoryTabular() {
    // Created on the first call and kept for the rest of the run, together with the admission and
    // exam numbers set on it.
    static clsLaboratoryTabularFormat shared;
    return shared;
}
} // namespace results
