// Every layout of Reports/ laid out on the demo unit and on a harder one (long names, a long note, many days of
// results, an empty month): every text stands whole inside its box and on the paper, and every figure a
// spreadsheet gets is a number or a date.
#include "InstalledLayouts.h"
#include "platform/report/Pages.h"
#include "platform/report/Report.h"

#include <QDir>
#include <QRegularExpression>

namespace {

class LayoutFit : public InstalledLayoutsTest {
protected:

    static QStringList Layouts() {
        QStringList out;
        for (const QFileInfo& f : QDir(TestsPath("/../Reports")).entryInfoList(QDir::Files, QDir::Name))
            if (f.suffix().compare(QLatin1String("md"), Qt::CaseInsensitive) != 0) out << f.fileName();
        return out;
    }

    // The value a caller gives a parameter of that name: the demo's first patient, its request and the month of
    // November (or a month without a patient when `empty`).
    static QVariant ValueFor(const QString& parameter, bool empty, bool halfYear = false) {
        const QString n = parameter.toLower();
        // The slips print the lines kept under their number.
        if (n == QLatin1String("slipnumber") || n == QLatin1String("chargeslip") || n == QLatin1String("assessnum"))
            return QStringLiteral("IC990");
        if (halfYear && (n == QLatin1String("datefrom") || n == QLatin1String("startdate"))) return QDate(2026, 6, 1);
        if (halfYear && (n == QLatin1String("dateto") || n == QLatin1String("enddate"))) return QDate(2026, 11, 29);
        if (n == QLatin1String("showamounts")) return true;
        if (n.contains(QLatin1String("idnum")) || n == QLatin1String("admnum") || n == QLatin1String("idnumber"))
            return QStringLiteral("2612001");
        if (n.contains(QLatin1String("hospnum")) || n == QLatin1String("hospitalnumber")) return QStringLiteral("00100001");
        if (n == QLatin1String("requestnum")) return QStringLiteral("HS-26-0101");
        if (n == QLatin1String("stationcode") || n == QLatin1String("stationid")) return QStringLiteral("ICU");
        if (n == QLatin1String("occupancymonth")) return empty ? QStringLiteral("2020-02") : QStringLiteral("2026-11");
        // Dates go as date values, as the callers send them.
        if (n == QLatin1String("datefrom") || n == QLatin1String("startdate"))
            return empty ? QDate(2020, 2, 1) : QDate(2026, 11, 1);
        if (n == QLatin1String("dateto") || n == QLatin1String("enddate"))
            return empty ? QDate(2020, 2, 29) : QDate(2026, 11, 30);
        if (n == QLatin1String("reportdate")) return empty ? QDate(2020, 2, 3) : QDate(2026, 11, 3);
        if (n.contains(QLatin1String("date"))) return QDate(2026, 12, 11);
        if (n == QLatin1String("hospitalname") || n == QLatin1String("hospital")) return QStringLiteral("Quellmar General Hospital");
        if (n.contains(QLatin1String("address")) || n == QLatin1String("hospitaladdr")) return QStringLiteral("1 Rizal Avenue, Quezon City");
        if (n.contains(QLatin1String("doctor")) || n == QLatin1String("attending") || n == QLatin1String("cardiologist"))
            return QStringLiteral("Dr. Maximiliano Bartolome Villanueva-Santisteban III");
        if (n.contains(QLatin1String("name")) || n == QLatin1String("patient"))
            return QStringLiteral("Villanueva-Santisteban, Maria Concepcion Esperanza");
        return QString();
    }

    // What does not fit in one layout, each line naming the layout.
    QStringList Check(const QString& file, bool empty, bool halfYear = false) {
        QStringList out;
        try {
            auto r = report::Report::Open(file);
            r->SetConnection(&Db());
            r->SetHospitalName(QStringLiteral("Quellmar General Hospital"));
            r->SetHospitalAddress(QStringLiteral("1 Rizal Avenue, Quezon City"));
            for (auto& p : r->ParameterFields())
                p.AddCurrentValue(ValueFor(p.Name(), empty, halfYear));
            for (const QString& m : r->Misfits())
                out << file + QStringLiteral(": ") + m;
            // A figure or a date handed to a spreadsheet as a text.
            static const QRegularExpression figure(QStringLiteral(R"(^-?\d{1,3}(,\d{3})*\.\d\d$|^\d\d/\d\d/\d{4}$)"));
            for (const report::Cell& c : r->Laid().cells)
                if (report::WritesAsText(c) && figure.match(c.value.toString().trimmed()).hasMatch())
                    out << file + QStringLiteral(": \"%1\" goes to a workbook as text").arg(c.value.toString());
            // The page footer runs the width of the body.
            const report::Pages& pages = r->Laid();
            double left = pages.paper.width();
            for (const report::PageItem& item : pages.pages.front().items)
                if (item.kind == report::PageItem::Kind::Text) left = std::min(left, item.rect.left());
            for (const report::PageItem& item : pages.pages.front().items)
                if (item.text.startsWith(QStringLiteral("Page 1 of ")) && (item.align & Qt::AlignRight)) {
                    const double right = pages.paper.width() - item.rect.right();
                    if (right > left + 3) // the right margin as wide as the left one
                        out << file + QStringLiteral(": the page number stops %1 pt short of the right margin").arg(right - left);
                }
        } catch (const std::exception& e) {
            out << file + QStringLiteral(": ") + QString::fromUtf8(e.what());
        }
        return out;
    }
};

TEST_F(LayoutFit, EveryLayoutFitsItsPaperOnTheDemoUnit) {
    QStringList misfits;
    for (const QString& file : Layouts())
        misfits << Check(file, false);
    EXPECT_TRUE(misfits.isEmpty()) << misfits.join(u'\n').toStdString();
}

TEST_F(LayoutFit, EveryLayoutFitsItsPaperWithLongNamesALongNoteAndManyDaysOfResults) {
    // The first patient with long names, a long note and three weeks of daily chemistry.
    Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET LastName = 'Villanueva-Santisteban y Dela Concepcion', "
                                "FirstName = 'Maria Concepcion Esperanza Bartolomea', MiddleName = 'Montenegro-Aguinaldo' "
                                "WHERE HospNum = '00100001'"));
    QStringList words;
    for (int i = 0; words.join(u' ').size() < 9000; ++i)
        words << QStringLiteral("Turned to the left side, back care given, suctioned for moderate whitish secretions, "
                                "oxygen saturation %1 percent.").arg(92 + i % 7);
    Db().Execute(QStringLiteral("INSERT INTO STATION..tbNurseNotes (IdNum, TransDate, Dayshift, Notes, UserID, StationID, "
                                "EncodeDate) VALUES ('2612001', GETDATE(), '6AM-2PM', ?, 'N1001', 'ICU', GETDATE())"),
                 {words.join(u' ')});
    for (int d = 0; d < 21; ++d)
        Db().Execute(QStringLiteral("INSERT INTO LABORATORY..tbLabResults (IDNum, RequestNum, SectionID, ExamName, TestName, "
                                    "Result, Unit, ResultDate, Seq) VALUES ('2612001', ?, 'CH', 'Electrolytes', 'Potassium', "
                                    "?, 'mmol/L', DATEADD(day, ?, GETDATE()), 1)"),
                     {QStringLiteral("LB-STRESS-%1").arg(d), QStringLiteral("4.%1").arg(d % 10), -d});
    QStringList misfits;
    for (const QString& file : Layouts())
        misfits << Check(file, false) << Check(file, true);
    misfits.removeDuplicates();
    EXPECT_TRUE(misfits.isEmpty()) << misfits.join(u'\n').toStdString();
}

// Half a year of charges in eight departments, each week's six figures running to eight-digit totals, and slips of
// six lines whose descriptions run to 110 letters: the income cross-tab goes on over pages rather than cutting its
// figures, and every slip wraps its descriptions.
TEST_F(LayoutFit, EveryLayoutFitsItsPaperWithHalfAYearOfChargesAndLongDescriptions) {
    Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET LastName = 'Bartolome-Encarnacion y Villanueva-Santisteban', "
                                "FirstName = 'Maria Concepcion Esperanza' WHERE HospNum = '00100001'"));
    const QStringList departments = {QStringLiteral("IC"), QStringLiteral("HS"), QStringLiteral("IO"), QStringLiteral("PI"),
                                     QStringLiteral("LB"), QStringLiteral("XR"), QStringLiteral("EQ"), QStringLiteral("CS")};
    for (int w = 0; w < 26; ++w)
        for (int d = 0; d < departments.size(); ++d)
            Db().Execute(QStringLiteral("INSERT INTO STATION..tbNurseLogBook (IDNum, RevenueID, ItemID, Quantity, Amount, "
                                        "RecordStatus, StationID, UserID, TransDate) VALUES ('2612001', ?, 'STRESS', 1, ?, "
                                        "'X', 'ICU', 'N1001', ?)"),
                         {departments[d], 335653.33 + d * 1000.1 + w * 0.1,
                          QDateTime(QDate(2026, 6, 2).addDays(7 * w), QTime(9, 0))});
    const QString description = QStringLiteral("Central venous catheter kit, triple lumen, 7Fr x 20 cm, "
                                               "with guidewire, dilator and sterile drape, item ");
    for (int i = 1; i <= 6; ++i) {
        Db().Execute(QStringLiteral("INSERT INTO STATION..tbICUChargePrint (ItemID, RevenueID, Description, Quantity, "
                                    "Amount) VALUES (?, 'CS', ?, 1, 2450)"),
                     {QStringLiteral("CVC%1").arg(i), description + QStringLiteral("%1 of 6").arg(i)});
        Db().Execute(QStringLiteral("INSERT INTO STATION..tbICUAssessPrint (RefNum, [LineNo], RevenueID, Department, ItemID, "
                                    "Description, Quantity, UnitPrice, Amount) VALUES ('IC990', ?, 'CS', "
                                    "'ICU Equipment and Procedures', ?, ?, 1, 2450, 2450)"),
                     {i, QStringLiteral("CVC%1").arg(i), description + QStringLiteral("%1 of 6").arg(i)});
    }
    QStringList misfits;
    for (const QString& file : Layouts())
        misfits << Check(file, false, true);
    EXPECT_TRUE(misfits.isEmpty()) << misfits.join(u'\n').toStdString();
}

// The day a patient left for a ward, the day census prints his disposition whole; a word that would not fit its
// column is a misfit the check names.
TEST_F(LayoutFit, TheDayCensusPrintsATransferOutsDispositionWhole) {
    auto r = report::Report::Open(QStringLiteral("Nurse24HrCensus.RPT"));
    r->SetConnection(&Db());
    const QVariantList values{QDate(2026, 11, 16), QStringLiteral("ICU"), QString()};
    for (int i = 0; i < values.size(); ++i)
        r->ParameterFields()[i].AddCurrentValue(values[i]);
    const QStringList lines = r->PrintedLines();
    EXPECT_FALSE(lines.filter(QRegularExpression(QStringLiteral("\\| TRANSFERRED \\|"))).isEmpty())
        << lines.join(u'\n').toStdString();
    EXPECT_TRUE(r->Misfits().isEmpty()) << r->Misfits().join(u'\n').toStdString();
}

} // namespace
