// The blank assessment slip of an assessment that runs past its first page: each page names the slip and the
// patient, and no page holds only the captions and the cashier's line.
#include "InstalledLayouts.h"
#include "platform/report/Pages.h"
#include "platform/report/Report.h"

namespace {

class AssessmentSlipPages : public InstalledLayoutsTest {
protected:
    // The slip of `items` lines, each description long enough for two lines of its column.
    std::shared_ptr<report::Report> Slip(int items) {
        for (int i = 1; i <= items; ++i)
            Db().Execute(QStringLiteral("INSERT INTO STATION..tbICUAssessPrint (RefNum, [LineNo], RevenueID, Department, "
                                        "ItemID, Description, Quantity, UnitPrice, Amount) VALUES ('IC990', ?, 'CS', "
                                        "'Central Supply', ?, ?, 1, 2450, 2450)"),
                         {i, QStringLiteral("CVC%1").arg(i),
                          QStringLiteral("Central venous catheter kit, triple lumen, with guidewire, no. %1").arg(i)});
        auto r = report::Report::Open(QStringLiteral("Assessment_Slip_BlankForm.rpt"));
        r->SetConnection(&Db());
        r->SetHospitalName(QStringLiteral("San Rafael Medical Center"));
        const QStringList values = {QStringLiteral("IC990"), QStringLiteral("Bartolome-Encarnacion, Maria Concepcion"),
                                    QStringLiteral("00100004"), QStringLiteral("58 / F"), QStringLiteral("PHIC MEMBER"),
                                    QStringLiteral("PERSONAL"), QStringLiteral("ICU-04"), QStringLiteral("2612004"),
                                    QStringLiteral("12/12/2026"), QStringLiteral("12/12/2026"), QStringLiteral("DR. REYES"),
                                    QStringLiteral("REGULAR"), QStringLiteral("N1001"), QStringLiteral("(N1001) Dela Cruz, Maria"),
                                    QStringLiteral("N1001"), QStringLiteral("ORIGINAL COPY"), QString()};
        for (size_t i = 0; i < r->ParameterFields().size(); ++i)
            r->ParameterFields()[i].AddCurrentValue(values.value(static_cast<int>(i)));
        return r;
    }
};

TEST_F(AssessmentSlipPages, EveryPageNamesTheSlipAndThePatientAndHoldsAnItem) {
    for (const int items : {5, 6, 7, 12, 20}) {
        SCOPED_TRACE(items);
        Db().Execute(QStringLiteral("DELETE FROM STATION..tbICUAssessPrint WHERE RefNum = 'IC990'"));
        auto r = Slip(items);
        const report::Pages& pages = r->Laid();
        const QString all = r->PageText().join(u'\n');
        for (size_t p = 0; p < pages.pages.size(); ++p) {
            QStringList lines;
            for (const report::PageItem& i : pages.pages[p].items)
                lines << i.text;
            const QString page = lines.join(u'\n');
            EXPECT_TRUE(page.contains(QStringLiteral("IC990"))) << "page " << p + 1 << "\n" << all.toStdString();
            EXPECT_TRUE(page.contains(QStringLiteral("Bartolome-Encarnacion, Maria Concepcion")))
                << "page " << p + 1 << "\n" << all.toStdString();
            // An item of the slip, not the captions and the cashier's line alone.
            EXPECT_TRUE(lines.contains(QStringLiteral("Central Supply"))) << "page " << p + 1 << "\n" << all.toStdString();
        }
        EXPECT_TRUE(r->Misfits().isEmpty()) << r->Misfits().join(u'\n').toStdString();
    }
}

} // namespace
