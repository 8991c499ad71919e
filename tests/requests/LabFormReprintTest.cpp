#include "../chart/OrderingScript.h"
#include "Golden.h"
#include "RequestsFixture.h"

#include <gmock/gmock.h>
#include "core/PatientInfo.h"
#include "core/clsParameters.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "requests/LabFormReprints.h"
#include "shell/ReportWrapper.h"
#include "shell/frmReportMedicationsheet.h"
#include "shell/frmReportViewer.h"

using namespace modGlobals;

namespace {

// Laboratory requests saved from the chart, then printed again from the main menu or the chart's command bar.
class LabFormReprintTest : public RequestsTest {
protected:
    void SetUp() override {
        RequestsTest::SetUp();
        report::SetLayoutFolder(TestsPath("/../Reports"));
        Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbRoom_Transfer_Communication SET RecordStatus = 'C'"));
        Db().Execute(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES "
                                    "('ICUShowReprintLab', '1', '1')"));
        clsParameters::Shared().LoadParameters();
        Hospital(QStringLiteral("IsLBDirectCharging"), 1);
        // The requests of these saves are numbered from a place of their own, whatever the demo rows hold.
        Db().Inspect(QStringLiteral("INSERT OR REPLACE INTO STATION..tbNurseRequestCounter (ID, LastNumber) VALUES (1, 900000)"));
    }
    // A hospital setting as the database holds it, read again as the chart reads it when it opens.
    void Hospital(const QString& column, const QVariant& value) {
        Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET %1 = ?").arg(column), {value});
        LoadHospitalSettings();
    }
    // Liver profile routine and renal profile STAT (chemistry), prothrombin time routine (hematology), saved as one
    // request; the form the save shows is closed.
    frmFinal* SaveThreeExams(const QString& IdNum = QStringLiteral("2612001")) {
        frmFinal* chart = OpenChart(OpenList(), IdNum);
        OrderExam(prompter(), chart->lstListLaboratory, QStringLiteral("LIVP"));
        OrderExam(prompter(), chart->lstListLaboratory, QStringLiteral("RENP"), QString(), true);
        OrderExam(prompter(), chart->lstListLaboratory, QStringLiteral("PT1"));
        AnswerSaveQuestions(prompter());
        if (SiteCode == QLatin1String("BRAV"))
            prompter().ExpectMessageContaining(QStringLiteral("No printer is installed on this workstation."));
        chart->cmdSave->click();
        prompter().VerifyDone();
        if (auto* viewer = ui::Forms::Find<frmReportViewer>()) ui::Forms::Unload(viewer);
        return chart;
    }
    // The rows written by the reprint: the form rows of the nurse who reprinted.
    QStringList ReprintRows(const QString& user) {
        QStringList rows;
        for (db::Recordset rs = Db().Open(QStringLiteral("SELECT ExamID, ISNULL(SectionID, ''), ISNULL(SpecimenID, ''), "
                                                         "Stat, UserID, ProcessBy, DoctorID, EncodedBy FROM "
                                                         "LABORATORY..tbLabRequestForm WHERE UserID = ? ORDER BY RequestNum"),
                                          {user});
             !rs.Eof(); rs.MoveNext()) {
            QStringList cells;
            for (int c = 0; c < 8; ++c) cells << rs.Fields(c).Text();
            rows << cells.join(QLatin1Char(':'));
        }
        return rows;
    }
    static QStringList Pages(report::Report& r) {
        QStringList pages;
        for (const QString& line : r.PageText()) {
            if (line.startsWith(QStringLiteral("--- page "))) pages << QString();
            else if (!pages.isEmpty()) pages.last() += line + QLatin1Char('\n');
        }
        return pages;
    }
    static void Pick(ui::FlexGrid* grid, int row) {
        grid->SetRow(row);
        Q_EMIT grid->cellClicked(row, 1);
    }
};

TEST_F(LabFormReprintTest, AReprintRebuildsTheWholePrintGroupUnderItsOwnKey) {
    SaveThreeExams();
    // The stored request says more than the nurse's presets now do: unknown codes print nothing.
    Db().Execute(QStringLiteral("UPDATE STATION..tbNurseLogBook SET TransplantCode = '7', DialysisCode = '1' WHERE "
                                "ItemID = 'LIVP'"));
    Db().Execute(QStringLiteral("UPDATE STATION..tbNurseLogBook SET Specimen = NULL WHERE ItemID = 'PT1'"));
    TransplantStatusText = QStringLiteral("Transplant");
    QStringList pages;
    prompter().ExpectModal<frmReprintLabForm>([&](frmReprintLabForm& w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("List of Requested Laboratory Exams - ") + CurrentPatientName);
        // Headers, the admission's four laboratory requests (one from before), the empty row, which is current.
        EXPECT_EQ(w.mshflexLabList->Rows(), 6);
        EXPECT_EQ(w.mshflexLabList->Row(), 5);
        QStringList types;
        int renal = 0;
        for (int r = 1; r <= 4; ++r) {
            types << w.mshflexLabList->TextMatrix(r, 1) + QLatin1Char('=') + w.mshflexLabList->TextMatrix(r, 6);
            if (w.mshflexLabList->TextMatrix(r, 1) == QLatin1String("RENP")) renal = r;
        }
        EXPECT_THAT(types, ::testing::UnorderedElementsAre("ELEC=ROUTINE", "LIVP=ROUTINE", "RENP=STAT", "PT1=ROUTINE"));
        ASSERT_GT(renal, 0);
        Pick(w.mshflexLabList, renal);
        w.cmdOption[0]->click();
        w.cmdOption[1]->click();
    });
    AnswerUserValidation(prompter(), QStringLiteral("HN2001"), QStringLiteral("head1"));
    prompter().ExpectModal<frmReportMedicationsheet>([&](frmReportMedicationsheet& v) {
        EXPECT_EQ(v.windowTitle(), QStringLiteral("REPRINT LABORATORY REQUEST FORM"));
        pages = Pages(*v.CRViewer1->ReportSource());
        v.close();
    });
    ui::OpenWindow(QStringLiteral("frmReprintLabForm"),
                   {{QStringLiteral("PxName"), CurrentPatientName}, {QStringLiteral("SetIDNum"), CurrentIdNum}});
    prompter().VerifyDone();
    // Every exam of the group, each with its own priority, the admission's attending doctor, the validating user;
    // the null specimen reads as empty text.
    EXPECT_EQ(ReprintRows(QStringLiteral("HN2001")), (QStringList{"LIVP:CC:SER:N:HN2001::101:HN2001", "RENP:CC:SER:Y:HN2001::101:HN2001",
                                                 "PT1:HE::N:HN2001::101:HN2001"}));
    ASSERT_EQ(pages.size(), 3);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("STAT")) && pages[0].contains(QStringLiteral("Renal Profile")));
    EXPECT_FALSE(pages[1].contains(QStringLiteral("STAT")));
    // Age, sex and room of the patient, the attending doctor its rows name (the group's exams name none); the
    // unknown transplant code prints nothing.
    EXPECT_TRUE(pages[1].contains(QStringLiteral("ICU-01"))) << pages[1].toStdString();
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Doctor: | Aquino, Roberto"))) << pages[1].toStdString();
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Transplant: | Dialysis: | Pre-Dialysis"))) << pages[1].toStdString();
    EXPECT_EQ(TransplantStatusText, QStringLiteral("Transplant")); // the preset stays for an unknown code
    EXPECT_EQ(DialysisStatusText, QStringLiteral("Pre-Dialysis"));
    // The rows of the nurse who saved are untouched.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM LABORATORY..tbLabRequestForm WHERE UserID = 'N1001'")), 3);
}

TEST_F(LabFormReprintTest, NothingIsReprintedWithoutAPickedExamOrAValidatedUser) {
    SaveThreeExams();
    struct Case {
        const char* name;
        int row; // 0: as the window opens
        bool validates;
        const char* message;
    } cases[] = {{"AsOpened", 0, false, "No laboratory exams was selected."},
                 {"ValidationCancelled", 1, false, nullptr}};
    for (const auto& c : cases) {
        prompter().ExpectModal<frmReprintLabForm>([&](frmReprintLabForm& w) {
            if (c.row) Pick(w.mshflexLabList, c.row);
            w.cmdOption[0]->click();
            w.cmdOption[1]->click();
        });
        if (c.message) prompter().ExpectMessage(QString::fromLatin1(c.message));
        else EscapeUserValidation(prompter());
        ui::OpenWindow(QStringLiteral("frmReprintLabForm"),
                       {{QStringLiteral("PxName"), CurrentPatientName}, {QStringLiteral("SetIDNum"), CurrentIdNum}});
        prompter().VerifyDone();
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM LABORATORY..tbLabRequestForm")), 3) << c.name;
    }
    // A patient without laboratory requests: the list is disabled, one empty row under its headers.
    prompter().ExpectModal<frmReprintLabForm>([](frmReprintLabForm& w) {
        EXPECT_FALSE(w.mshflexLabList->isEnabled());
        EXPECT_EQ(w.mshflexLabList->Rows(), 2);
        w.cmdOption[0]->click();
        w.cmdOption[1]->click();
    });
    prompter().ExpectMessage(QStringLiteral("No laboratory exams was selected."));
    ui::OpenWindow(QStringLiteral("frmReprintLabForm"),
                   {{QStringLiteral("PxName"), QStringLiteral("X")}, {QStringLiteral("SetIDNum"), QStringLiteral("2612002")}});
}

TEST_F(LabFormReprintTest, PostedExamsPrintAgainByChargeSlipStraightToThePrinter) {
    Hospital(QStringLiteral("ClientName"), QStringLiteral("BRAV"));
    frmFinal* chart = SaveThreeExams();
    ASSERT_TRUE(chart->cmdNextPatient[15]->isEnabled());
    prompter().ExpectModal<frmReprintLabForm_BRAV>([&](frmReprintLabForm_BRAV& w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("List of Posted Laboratory Exams"));
        EXPECT_FALSE(w.cmdOption[0]->isEnabled());
        // The save's three exams and the admission's earlier pending one, charged together on one slip.
        ASSERT_EQ(w.mshflexLabList->DataRowCount(), 4);
        for (int r = 2; r <= 4; ++r) EXPECT_EQ(w.mshflexLabList->TextMatrix(r, 3), w.mshflexLabList->TextMatrix(1, 3));
        EXPECT_EQ(w.mshflexLabList->TextMatrix(1, 3), QStringLiteral("LB") + chart->LabRequestNum);
        Pick(w.mshflexLabList, 2);
        EXPECT_TRUE(w.cmdOption[0]->isEnabled());
        w.cmdOption[0]->click();
        w.cmdOption[2]->click(); // Refresh keeps Reprint enabled
        EXPECT_TRUE(w.cmdOption[0]->isEnabled());
        w.cmdOption[1]->click();
    });
    // No printer here: the form is kept as a file and the nurse told so; its first page is read meanwhile.
    QStringList firstPage;
    prompter()
        .ExpectMessageContaining(QStringLiteral("No printer is installed on this workstation."))
        .WhileShown([&firstPage] {
            if (!CurrentReport) return;
            for (const QString& line : CurrentReport->PageText()) {
                if (!firstPage.isEmpty() && line.startsWith(QStringLiteral("--- page "))) break;
                firstPage << line;
            }
        });
    chart->cmdNextPatient[15]->click();
    prompter().VerifyDone();
    ExpectGolden(QStringLiteral("requests/golden/LabRequestForm_Reprint.txt"), firstPage);
    // The whole charge slip, in place of the save's rows, in the signed-in nurse's name; each row its own priority.
    EXPECT_THAT(ReprintRows(QStringLiteral("N1001")), ::testing::IsSupersetOf({"LIVP:CC:SER:N:N1001:N1001:101:N1001",
                                                               "RENP:CC:SER:Y:N1001:N1001:101:N1001",
                                                               "PT1:HE:PLS:N:N1001:N1001:101:N1001"}));
    EXPECT_EQ(ReprintRows(QStringLiteral("N1001")).size(), 4);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE Remarks LIKE '%REPRINT%'")), 0);
}

TEST_F(LabFormReprintTest, APatientWithoutPostedExamsHasNothingToReprint) {
    Hospital(QStringLiteral("ClientName"), QStringLiteral("BRAV"));
    frmFinal* chart = OpenChart(OpenList(), QStringLiteral("2612002"));
    prompter().ExpectModal<frmReprintLabForm_BRAV>([](frmReprintLabForm_BRAV& w) {
        EXPECT_FALSE(w.mshflexLabList->isEnabled());
        EXPECT_EQ(w.mshflexLabList->Rows(), 2);
        EXPECT_FALSE(w.cmdOption[0]->isEnabled());
        w.cmdOption[2]->click();
        EXPECT_FALSE(w.mshflexLabList->isEnabled());
        w.cmdOption[1]->click();
    });
    chart->cmdNextPatient[15]->click();
    prompter().VerifyDone();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM LABORATORY..tbLabRequestForm")), 0);
}

} // namespace
