// The tabular laboratory results of a month's stay, over several pages: each further page names the patient, and
// no page holds a single result line of the table.
#include "InstalledLayouts.h"
#include "platform/report/Pages.h"
#include "platform/report/Report.h"

namespace {

class LabTablePages : public InstalledLayoutsTest {};

TEST_F(LabTablePages, EveryPageNamesThePatientAndNoPageHoldsALoneResultLine) {
    // Thirty days of a chemistry panel of `exams` tests, for a table of more rows than a page holds.
    for (const int exams : {28, 31, 36}) {
        SCOPED_TRACE(exams);
        Db().Execute(QStringLiteral("DELETE FROM LABORATORY..tbLabResults WHERE RequestNum LIKE 'LB-MONTH-%'"));
        QStringList rows;
        for (int d = 0; d < 30; ++d)
            for (int e = 0; e < exams; ++e)
                rows << QStringLiteral("('2612001', 'LB-MONTH-%1', 'CH', 'Panel', 'Panel test %2', '%3.%4', 'mmol/L', "
                                       "DATEADD(day, -%1, GETDATE()), %5)")
                            .arg(d)
                            .arg(e, 2, 10, QChar(u'0'))
                            .arg(3 + e % 5)
                            .arg(d % 10)
                            .arg(e + 1);
        Db().Execute(QStringLiteral("INSERT INTO LABORATORY..tbLabResults (IDNum, RequestNum, SectionID, ExamName, TestName, "
                                    "Result, Unit, ResultDate, Seq) VALUES ") + rows.join(QStringLiteral(", ")));
        auto r = report::Report::Open(QStringLiteral("LabResultPrinting-Tabular.RPT"));
        r->SetConnection(&Db());
        r->SetHospitalName(QStringLiteral("San Rafael Medical Center"));
        const QVariantList values = {QStringLiteral("00100001"), QStringLiteral("Santos, Ramon Cruz"), QStringLiteral("M"),
                                     QStringLiteral("65"), QStringLiteral("Aquino, Roberto D."), {}, {}, {}, QStringLiteral("O+")};
        for (size_t i = 0; i < r->ParameterFields().size(); ++i)
            r->ParameterFields()[i].AddCurrentValue(values.value(static_cast<int>(i)));
        // The chart gives the subreports the hospital number and no dates: every result.
        for (const char* sub : {"Historical1.rpt", "Historical2.rpt"})
            r->OpenSubreport(QString::fromLatin1(sub))->ParameterFields()[0].AddCurrentValue(QStringLiteral("00100001"));
        const report::Pages& pages = r->Laid();
        const QString all = r->PageText().join(u'\n');
        ASSERT_GE(pages.pages.size(), 3u) << all.toStdString();
        for (size_t p = 0; p < pages.pages.size(); ++p) {
            QString page;
            int lines = 0;
            for (const report::PageItem& i : pages.pages[p].items) {
                page += i.text + u'\n';
                if (i.text.startsWith(QStringLiteral("Panel test "))) ++lines;
            }
            EXPECT_TRUE(page.contains(QStringLiteral("Santos, Ramon Cruz")) && page.contains(QStringLiteral("00100001")))
                << "page " << p + 1 << "\n" << all.toStdString();
            EXPECT_NE(lines, 1) << "page " << p + 1 << "\n" << all.toStdString();
        }
        EXPECT_TRUE(r->Misfits().isEmpty()) << r->Misfits().join(u'\n').toStdString();
    }
}

} // namespace
