/*
 * Checks how a laboratory result table is laid out in a grid: examinations as rows under their
 * section heading, days as columns. Each test stores its result rows, if any, under admission T-1,
 * gives that number to the table object and then loads a grid. The grid is flattened to text and
 * compared whole, so a misplaced or extra cell fails as surely as a wrong value. Column widths are
 * checked apart from the text, because a hidden column still holds its cells.
 */
#include "QuellmarTest.h"
#include "platform/ui/FlexGrid.h"
#include "results/clsLaboratoryTabularFormat.h"

#include <QPalette>

namespace {

class LaboratoryTabular : public QuellmarTest {
protected:
    struct Result {
        const char* section; // the laboratory's section code
        const char* exam;
        // A null pointer is stored as SQL NULL, not as an empty string.
        const char* normal;
        int day; // days after the first day; -1: no result date
        // Hours and minutes as HH:mm; not read when day is negative.
        const char* at;
        const char* result;
    };
    // All rows share one request, panel and sequence number, so only section, examination, values
    // and time tell them apart.
    void Insert(const QDate& first, std::initializer_list<Result> rows) {
        for (const Result& r : rows)
            Db().Execute(QStringLiteral("INSERT INTO LABORATORY..tbLabResults (IDNum, RequestNum, SectionID, ExamName, "
                                        "Seq, TestName, Result, NormalValues, ResultDate) VALUES ('T-1', 'LB-1', ?, "
                                        "'Panel', 1, ?, ?, ?, ?)"),
                         {QString::fromLatin1(r.section), QString::fromLatin1(r.exam), QString::fromLatin1(r.result),
                          r.normal ? QVariant(QString::fromLatin1(r.normal)) : db::Null<QString>(),
                          r.day < 0
                              ? db::Null<QDateTime>()
                              : QVariant(QDateTime(first.addDays(r.day),
                                                   QTime::fromString(QLatin1String(r.at), QStringLiteral("HH:mm"))))});
    }
    // Every row as its cells joined by "|", and the columns shown (width above 0).
    static QStringList Rows(const ui::FlexGrid& g) {
        QStringList rows;
        for (int r = 0; r < g.Rows(); ++r) {
            QStringList cells;
            // Empty cells are kept, so the bars also prove the column count: four columns always
            // give three bars.
            for (int c = 0; c < g.Cols(); ++c)
                cells << g.TextMatrix(r, c);
            rows << cells.join(u'|');
        }
        return rows;
    }
    static QList<int> Shown(const ui::FlexGrid& g) {
        QList<int> cols;
        for (int c = 0; c < g.Cols(); ++c)
            if (g.ColWidth(c) > 0) cols << c;
        return cols;
    }
    static QString Day(const QDate& d) { return d.toString(QStringLiteral("MM/dd/yy")); }
};

TEST_F(LaboratoryTabular, PlacesEachResultInItsDaysColumnUnderItsSectionAndExam) {
    // The cases reach at most two days past this date, so their latest result falls on the day
    // before the fixed today.
    const QDate d = FixedNow().date().addDays(-3);
    const QString head = QStringLiteral("             EXAMINATION|NORMAL VALUES");
    struct Case {
        const char* what;
        std::initializer_list<Result> rows;
        QStringList expected;
        QList<int> shown;
    };
    // The last column repeats the examination name and is hidden. With results on days 0 and 2,
    // columns 2 to 4 hold the three days; column 3 has no result and is hidden too, leaving 0, 1,
    // 2 and 4 shown.
    const Case cases[] = {
        {"one exam twice a day",
         {{"CH", "Sodium", "135 - 145", 0, "08:00", "134"}, {"CH", "Sodium", "135 - 145", 0, "14:00", " 138 "}},
         {head + "|" + Day(d) + "|", "CLINICAL CHEMISTRY|||", " Sodium|135 - 145|134, 138|Sodium"},
         {0, 1, 2}},
        {"a day without any result",
         {{"CH", "Potassium", "3.5 - 5.1", 0, "08:00", "4.2"}, {"CH", "Sodium", "135 - 145", 2, "08:00", "140"}},
         {head + "|" + Day(d) + "|" + Day(d.addDays(1)) + "|" + Day(d.addDays(2)) + "|", "CLINICAL CHEMISTRY|||||",
          " Potassium|3.5 - 5.1|4.2|||Potassium", " Sodium|135 - 145|||140|Sodium"},
         {0, 1, 2, 4}},
        {"two sections",
         {{"CH", "Sodium", "135 - 145", 0, "08:00", "140"}, {"HE", "Hemoglobin", "130 - 170", 1, "08:00", "118"}},
         {head + "|" + Day(d) + "|" + Day(d.addDays(1)) + "|", "CLINICAL CHEMISTRY||||",
          " Sodium|135 - 145|140||Sodium", "HEMATOLOGY||||", " Hemoglobin|130 - 170||118|Hemoglobin"},
         {0, 1, 2, 3}},
        {"a result without its date and one without normal values",
         {{"MS", "Color", nullptr, -1, "", "Yellow"}, {"MS", "pH", nullptr, 0, "08:00", "6.0"}},
         {head + "|" + Day(d) + "|", "CLINICAL MICROSCOPY|||", " Color|||Color", " pH||6.0|pH"},
         {0, 1, 2}},
    };
    for (const Case& c : cases) {
        // The cases share one admission; without this, rows of an earlier case would appear in the
        // next grid.
        Db().Execute(QStringLiteral("DELETE FROM LABORATORY..tbLabResults WHERE IDNum = 'T-1'"));
        Insert(d, c.rows);
        ui::FlexGrid grid;
        clsLaboratoryTabularFormat table;
        // The padded number must still find the rows stored under T-1.
        table.SetAdmissionNumber(QStringLiteral(" T-1 "));
        table.Load_Results(grid);
        EXPECT_EQ(Rows(grid), c.expected) << c.what;
        EXPECT_EQ(Shown(grid), c.shown) << c.what;
        EXPECT_EQ(grid.FixedCols(), 2) << c.what;
        EXPECT_NEAR(grid.ColWidth(0), 3500, 15) << c.what; // whole pixels
        EXPECT_EQ(grid.palette().color(QPalette::Base), QColor(255, 192, 192)) << c.what;
    }
}

// Results on days 0 and 2 still make three day columns, six in all, but their headings and values
// stay blank and they are hidden.
TEST_F(LaboratoryTabular, AStayStartingOnTheFirstOfJanuary2000ShowsNoDays) {
    Insert(QDate(2000, 1, 1),
           {{"CH", "Sodium", "135 - 145", 0, "08:00", "140"}, {"CH", "Sodium", "135 - 145", 2, "08:00", "141"}});
    ui::FlexGrid grid;
    clsLaboratoryTabularFormat table;
    table.SetAdmissionNumber(QStringLiteral("T-1"));
    table.Load_Results(grid);
    EXPECT_EQ(Rows(grid), (QStringList{"             EXAMINATION|NORMAL VALUES||||", "CLINICAL CHEMISTRY|||||",
                                       " Sodium|135 - 145||||Sodium"}));
    EXPECT_EQ(Shown(grid), (QList<int>{0, 1}));
}

TEST_F(LaboratoryTabular, AnAdmissionWithoutResultsLeavesThreeEmptyRows) {
    ui::FlexGrid grid;
    clsLaboratoryTabularFormat table;
    table.SetAdmissionNumber(QStringLiteral("T-1"));
    table.Load_Results(grid);
    EXPECT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.Cols(), 3);
    // Not even the heading texts are written when nothing is found.
    EXPECT_EQ(Rows(grid), (QStringList{"||", "||", "||"}));
    EXPECT_EQ(Shown(grid), (QList<int>{0, 1}));
}

} // namespace
