/*
 * Orders laboratory exams from an open chart, saves them and checks what follows: the request form
 * in the report viewer, the rows written to the laboratory's table and the label group in the
 * communication file. The fixture opens the chart of patient 2612001 and hands it to the test in
 * chart_. A test queues its orders with OrderExam or OrderThreeExams and then calls Save, which
 * scripts the answers before the click that needs them. ViewerReport and Pages then read the form
 * back from the viewer, while the database checks go straight to the tables.
 */
#include "ChartCommandsFixture.h"
#include "Golden.h"
#include "OrderingScript.h"
#include "core/PatientInfo.h"
#include "core/Validation.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "shell/frmReportViewer.h"

using namespace modGlobals;

namespace {

// A save of laboratory orders and the request form that follows it.
class LabRequestFormTest : public ChartCommandsTest {
protected:
    // A failed assertion here is fatal, so GoogleTest skips the test body and the tests can use
    // chart_ without checking it for null again.
    void SetUp() override {
        ChartCommandsTest::SetUp();
        report::SetLayoutFolder(TestsPath("/../Reports"));
        // The requests of these saves are numbered from a place of their own, whatever the demo rows hold.
        Db().Inspect(QStringLiteral("INSERT OR REPLACE INTO STATION..tbNurseRequestCounter (ID, LastNumber) VALUES (1, 900000)"));
        chart_ = OpenChart(OpenList(), QStringLiteral("2612001"));
        ASSERT_NE(chart_, nullptr);
    }
    // Deleting first leaves one row for the field whether or not it was there before. The shared
    // parameters are loaded again at the end because the change is made behind their back,
    // directly in the table.
    void Setup(const QString& field, bool on) {
        Db().Execute(QStringLiteral("DELETE FROM STATION..tbNurseSetup WHERE Field = ?"), {field});
        Db().Execute(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES (?, ?, '1')"),
                     {field, on ? QStringLiteral("1") : QStringLiteral("0")});
        clsParameters::Shared().LoadParameters();
    }
    // Liver profile routine and renal profile STAT (chemistry), prothrombin time routine (hematology).
    void OrderThreeExams(bool repeat = false) {
        // Repeat goes to all three orders alike, since a second round for the same patient meets
        // the same three exams again.
        OrderExam(prompter(), chart_->lstListLaboratory, QStringLiteral("LIVP"), QString(), false, repeat);
        OrderExam(prompter(), chart_->lstListLaboratory, QStringLiteral("RENP"), QString(), true, repeat);
        OrderExam(prompter(), chart_->lstListLaboratory, QStringLiteral("PT1"), QString(), false, repeat);
    }
    // The answers are queued before the click because the save asks its questions while click() is
    // still running. A form that goes straight to the printer shows itself here by the message
    // that no printer is installed, so printed adds that message after the save questions.
    void Save(bool printed = false) {
        AnswerSaveQuestions(prompter());
        if (printed) prompter().ExpectMessageContaining(QStringLiteral("No printer is installed on this workstation."));
        chart_->cmdSave->click();
        prompter().VerifyDone();
    }
    // Gives null when no viewer is loaded, which the tests use as the sign that no form was shown.
    // The pointer does not own the report, so use it only while the viewer is open.
    static report::Report* ViewerReport() {
        auto* viewer = ui::Forms::Find<frmReportViewer>();
        return viewer ? viewer->CRViewer1->ReportSource().get() : nullptr;
    }
    // The pages as printed, each page's lines joined.
    static QStringList Pages(report::Report& r) {
        // A marker line starts a new entry and is itself dropped, and lines ahead of the first
        // marker are skipped. A marker followed by the lines A and B gives one page holding A and
        // B, each ended by a line feed.
        QStringList pages;
        for (const QString& line : r.PageText()) {
            if (line.startsWith(QStringLiteral("--- page "))) pages << QString();
            else if (!pages.isEmpty()) pages.last() += line + QLatin1Char('\n');
        }
        return pages;
    }
    frmFinal* chart_ = nullptr;
};

TEST_F(LabRequestFormTest, EachSectionAndPriorityGetsAFormOfItsOwn) {
    // Admitting records the patient as a transplant patient after dialysis; the chart opened afresh shows it.
    Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET TransplantID = '1', DialysisID = '2' "
                                "WHERE IDNum = '2612001'"));
    // Closing the chart asks this question, so the answer has to be queued before close() is
    // called.
    prompter().ExpectMessage(QStringLiteral("Do you really want to exit?"), ui::Answer::Yes);
    chart_->close();
    // Deferred deletions normally wait for the event loop. Sending them now clears away windows
    // that were closed but not yet deleted before the next chart opens.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    chart_ = OpenChart(OpenList(), QStringLiteral("2612001"));
    ASSERT_NE(chart_, nullptr);
    // The two codes are joined as text, 1 and 2 giving 12. This stops the test early if the
    // reopened chart did not pick up the changed patient row.
    ASSERT_EQ(TransplantCode + DialysisCode, QStringLiteral("12"));
    OrderThreeExams();
    Save();
    report::Report* r = ViewerReport();
    ASSERT_TRUE(r);
    EXPECT_EQ(ui::Forms::Find<frmReportViewer>()->windowTitle(), QStringLiteral("LABORATORY REQUEST FORM"));
    const QStringList pages = Pages(*r);
    // Three exams give three pages although two of them are chemistry, because the renal profile
    // is STAT and the liver profile is routine.
    ASSERT_EQ(pages.size(), 3) << r->PageText().join(QLatin1Char('\n')).toStdString();
    // Chemistry STAT, chemistry routine, hematology routine: a STAT exam never shares a routine form.
    const struct {
        const char* mark;
        const char* exam;
        const char* absent;
    } forms[] = {{"STAT", "Renal Profile", "Liver Function Profile"},
                 {"ROUTINE", "Liver Function Profile", "Renal Profile"},
                 {"ROUTINE", "Prothrombin Time", "Renal Profile"}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(pages[i].contains(QString::fromLatin1(forms[i].mark))) << i;
        EXPECT_TRUE(pages[i].contains(QString::fromLatin1(forms[i].exam))) << pages[i].toStdString();
        EXPECT_FALSE(pages[i].contains(QString::fromLatin1(forms[i].absent))) << i;
    }
    EXPECT_FALSE(pages[1].contains(QStringLiteral("STAT")));
    // The first marker is kept because the list is still empty when it is met, and the next marker
    // ends the loop. The golden file therefore covers page one alone, the STAT chemistry form.
    QStringList first;
    for (const QString& line : r->PageText()) {
        if (!first.isEmpty() && line.startsWith(QStringLiteral("--- page "))) break;
        first << line;
    }
    ExpectGolden(QStringLiteral("chart/golden/LabRequestForm.txt"), first);

    // The rows of this save only, each with its own priority, the nurse, the account and the requesting doctor.
    db::Recordset rs = Db().Inspect(QStringLiteral("SELECT ExamID, Stat, UserID, ProcessBy, EncodedBy, AccountNum, DoctorID "
                                                   "FROM LABORATORY..tbLabRequestForm WHERE UserID = 'N1001' ORDER BY rowid"));
    // Row order is part of the check: by rowid the STAT renal profile comes first, though it was
    // ordered second, just as its page comes first in the form.
    QStringList rows;
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList cells;
        for (int c = 0; c < 7; ++c) cells << rs.Fields(c).Text();
        rows << cells.join(QLatin1Char(':'));
    }
    EXPECT_EQ(rows, (QStringList{"RENP:Y:N1001:N1001:N1001:00100001:109", "LIVP:N:N1001:N1001:N1001:00100001:109",
                                 "PT1:N:N1001:N1001:N1001:00100001:109"}));
    // The codes 1 and 2 set at the start of the test must have become these words by the time the
    // form is made.
    EXPECT_EQ(TransplantStatusText, QStringLiteral("Transplant"));
    EXPECT_EQ(DialysisStatusText, QStringLiteral("Post-Dialysis"));
}

TEST_F(LabRequestFormTest, TheFormIsPrintedAtOnceOnlyWhereTheSiteSaysSo) {
    struct Case {
        const char* site;
        const char* exam;
        bool viewer;
    } cases[] = {{"", "LIVP", true}, {"BRAV", "PT1", false}};
    // The two cases order different exams, so the second order is not a repeat of the first on the
    // same chart.
    for (const auto& c : cases) {
        Hospital(QStringLiteral("ClientName"), QString::fromLatin1(c.site));
        OrderExam(prompter(), chart_->lstListLaboratory, QString::fromLatin1(c.exam));
        Save(!c.viewer);
        EXPECT_EQ(ViewerReport() != nullptr, c.viewer) << c.site;
        // The chart stays usable beside the viewer.
        EXPECT_TRUE(chart_->cmdSave->isEnabled());
        // A viewer left open would still be found by ViewerReport in the next case, which expects
        // none.
        if (auto* viewer = ui::Forms::Find<frmReportViewer>()) ui::Forms::Unload(viewer);
    }
}

TEST_F(LabRequestFormTest, TheReprintLabelJoinsTheExamsOfOneFormOnlyWhenTheStationAsks) {
    // The order of the two passes matters: the first orders the exams fresh, the second orders
    // them again, which is why the same flag also serves as the repeat argument.
    for (bool reprint : {false, true}) {
        Setup(QStringLiteral("ICUShowReprintLab"), reprint);
        // The highest rowid before the orders marks off this pass, so the queries below see the
        // rows added after it and not those of the earlier pass.
        const qint64 before = Count(QStringLiteral("SELECT IFNULL(MAX(rowid), 0) FROM STATION..tbNurseCommunicationFile"));
        OrderThreeExams(reprint);
        Save();
        db::Recordset rs = Db().Inspect(QStringLiteral("SELECT DISTINCT IFNULL(PrintGroup, '') FROM "
                                                    "STATION..tbNurseCommunicationFile WHERE rowid > ?"),
                                     {before});
        QStringList groups;
        for (; !rs.Eof(); rs.MoveNext()) groups << rs.Fields(0).Text();
        // One distinct value means the three orders agree: they share a group, or none has one.
        // With the setting on, the group begins with the patient number followed by the user,
        // 2612001N1001.
        ASSERT_EQ(groups.size(), 1) << reprint;
        EXPECT_EQ(groups[0].startsWith(QStringLiteral("2612001N1001")), reprint) << groups[0].toStdString();
        // The laboratory takes the requests up; the same exams ordered again are repeats, no longer pending.
        Db().Inspect(QStringLiteral("UPDATE STATION..tbNurseCommunicationFile SET RecordStatus = 'X' WHERE rowid > ?"),
                     {before});
        // This destroys the chart that chart_ points to, so the pointer must be set again before
        // the next pass orders from it.
        ui::Forms::DestroyAll();
        chart_ = OpenChart(OpenList(), QStringLiteral("2612001"));
    }
}

TEST_F(LabRequestFormTest, ASaveWithoutLaboratoryOrdersPrintsNoForm) {
    OrderExam(prompter(), chart_->lstListXray, QStringLiteral("ABD1"));
    Save();
    EXPECT_EQ(ViewerReport(), nullptr);
    // The count takes in the whole table, so it also relies on the table holding no rows when the
    // test starts.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM LABORATORY..tbLabRequestForm")), 0);
}

} // namespace
