#include "ChargeFixture.h"
#include "ServerRoad.h"
#include "Golden.h"
#include "billing/charges/frmClaimBillSLip.h"
#include "Gestures.h"
#include "PrintService.h"
#include "core/frmTransaction_UserValidation.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "shell/frmReportMedicationsheet.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QLabel>
#include <QPageLayout>

const QString kSavedSlipQuestion = QStringLiteral("Has the saved slip been printed?");

// On each road: the embedded database, and the demo behind a server through the installed driver.
class ClaimSlipTest : public server_road::OnEachRoad<ChargeTest> {
protected:
    void SetUp() override {
        ChargeTest::SetUp();
        // Slips saved for want of a printer go to a folder of this test's own: other test programs print meanwhile.
        dataHome_ = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", spoolHome_.path().toUtf8());
        // A second slip of the same admission, billed after the first.
        Db().Execute(QStringLiteral("INSERT INTO BILLING..tbBillClaimSlip (ClaimSlipNum, IDNum, HospNum, BillDate, "
                                    "Amount, PreparedBy) VALUES (26002, '2612003', '00100003', ?, 1520.5, 'BILL02')"),
                     {QStringLiteral("2026-12-12 09:30:00")});
    }
    // The nurse in the viewer: prints (no printer here: the slip is saved as a file and she is told), or not, then
    // closes it.
    void Viewer(bool print, QStringList* page = nullptr) {
        prompter().ExpectModal<frmReportMedicationsheet>([this, print, page](frmReportMedicationsheet& v) {
            EXPECT_EQ(v.windowTitle(), QStringLiteral("Print Bill Claim Slip"));
            EXPECT_FALSE(v.CRViewer1->DisplayGroupTree());
            if (page) {
                *page = FirstPage(*v.CRViewer1->ReportSource());
                // A half-page slip lies on its side: the printer gets it as wide as it was laid out.
                const QRectF sheet = v.CRViewer1->ReportSource()->PageLayout().fullRectPoints();
                EXPECT_DOUBLE_EQ(sheet.width(), 612);
                EXPECT_DOUBLE_EQ(sheet.height(), 396);
            }
            if (print) {
                prompter().ExpectMessageContaining(QStringLiteral("No printer is installed on this workstation."));
                v.CRViewer1->PrintButton->trigger();
                // Saved as a file, not on paper: she says she printed it.
                prompter().ExpectMessageContaining(kSavedSlipQuestion, ui::Answer::Yes);
            }
            v.reject();
        });
    }
    void TearDown() override {
        if (dataHome_.isEmpty())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", dataHome_);
        server_road::OnEachRoad<ChargeTest>::TearDown();
    }
    QStringList Marks() {
        QStringList marks;
        for (db::Recordset rs = Db().Inspect(QStringLiteral("SELECT ClaimSlipNum, IFNULL(NurseID, '') AS NurseID, "
                                                            "IFNULL(Status, '') AS Status FROM BILLING.tbBillClaimSlip "
                                                            "WHERE IDNum = '2612003' ORDER BY ClaimSlipNum"));
             !rs.Eof(); rs.MoveNext())
            marks << rs.Fields(0).Text() + u' ' + rs.Fields(1).Text() + u' ' + rs.Fields(2).Text();
        return marks;
    }
    void PrintFirst(const std::function<void(frmClaimBillSLip&)>& act) {
        prompter().ExpectModal<frmClaimBillSLip>([&](frmClaimBillSLip& w) {
            gesture::ClickCell(w.mshflexClaimBillSlip, 1, 1);
            act(w);
            w.lblExit_Click(0);
        });
        ui::OpenWindow(QStringLiteral("frmClaimBillSLip"));
        prompter().VerifyDone();
    }
    // She prints the first slip; while her viewer is open, `meanwhile` runs on another connection. She is told
    // `billing` ("added", "changed") a slip and that the slips stay on the list.
    void PrintWhileBilling(const QString& billing, const std::function<void(db::Connection&)>& meanwhile) {
        PrintFirst([&](frmClaimBillSLip& w) {
            AnswerUserValidation(prompter(), QStringLiteral("N1002"), QStringLiteral("nurse2"));
            prompter().ExpectModal<frmReportMedicationsheet>([&](frmReportMedicationsheet& v) {
                const auto other = db::Connection::OpenEmbedded(DataFolder());
                meanwhile(*other);
                prompter().ExpectMessageContaining(QStringLiteral("No printer is installed on this workstation."));
                v.CRViewer1->PrintButton->trigger();
                prompter().ExpectMessageContaining(kSavedSlipQuestion, ui::Answer::Yes);
                prompter().ExpectMessage(QStringLiteral("Billing ") + billing +
                                         QStringLiteral(" a bill claim slip of this admission while the slip was "
                                                        "printed. The slips were not marked printed and stay on the "
                                                        "list: print the bill claim slip again."));
                v.reject();
            });
            gesture::DoubleClickCell(w.mshflexClaimBillSlip, 1, 1);
        });
    }
    // The same, another station doing `meanwhile` and billing adding 26003.
    void PrintWhileBillingAdds(const std::function<void(db::Connection&)>& meanwhile) {
        PrintWhileBilling(QStringLiteral("added"), [&](db::Connection& other) {
            meanwhile(other);
            other.Execute(QStringLiteral("INSERT INTO BILLING..tbBillClaimSlip (ClaimSlipNum, IDNum, HospNum, "
                                         "BillDate, Amount, PreparedBy) VALUES (26003, '2612003', '00100003', ?, "
                                         "410, 'BILL02')"),
                          {QDateTime(QDate(2026, 12, 12), QTime(11, 0))});
        });
    }
    QByteArray dataHome_;
    QTemporaryDir spoolHome_;
};

// The list of the station's slips; printing one marks every slip of the admission with the nurse who printed it,
// and only after the viewer printed it. The slip stays listed until the window is opened again.
TEST_P(ClaimSlipTest, PrintedSlipsAreMarkedForTheNurseWhoPrintedThem) {
    const QStringList pending{QStringLiteral("26001  "), QStringLiteral("26002  ")};
    PrintFirst([&](frmClaimBillSLip& w) {
        ASSERT_TRUE(w.mshflexClaimBillSlip->isEnabled());
        ASSERT_EQ(w.mshflexClaimBillSlip->Rows(), 3);
        EXPECT_EQ(w.mshflexClaimBillSlip->TextMatrix(1, 1), QStringLiteral("2612003"));
        EXPECT_EQ(w.mshflexClaimBillSlip->ColWidth(0), 0);
        // Closed without printing: nothing is marked.
        AnswerUserValidation(prompter(), QStringLiteral("N1002"), QStringLiteral("nurse2"));
        Viewer(false);
        gesture::DoubleClickCell(w.mshflexClaimBillSlip, 1, 1);
        EXPECT_EQ(Marks(), pending);
        QStringList page;
        AnswerUserValidation(prompter(), QStringLiteral("N1002"), QStringLiteral("nurse2"));
        Viewer(true, &page);
        gesture::DoubleClickCell(w.mshflexClaimBillSlip, 1, 1);
        ExpectGolden(QStringLiteral("billing/golden/Bill_Claim_Slip.txt"), page);
        EXPECT_EQ(w.mshflexClaimBillSlip->Rows(), 3);
    });
    EXPECT_EQ(Marks(), (QStringList{QStringLiteral("26001 N1002 P"), QStringLiteral("26002 N1002 P")}));

    // Nothing left for the station: a header, one blank row, and nothing to double-click.
    PrintFirst([](frmClaimBillSLip& w) {
        EXPECT_EQ(w.mshflexClaimBillSlip->Rows(), 2);
        EXPECT_FALSE(w.mshflexClaimBillSlip->isEnabled());
        gesture::DoubleClickCell(w.mshflexClaimBillSlip, 1, 1);
    });
}

// Billing adds a slip for the same admission while the nurse has the viewer open: the new slip is not on her paper,
// so it is not marked printed and stays on the station's list. Billing's slips are known by their admission alone,
// so none of the admission's is marked, and she is told to print again.
TEST_P(ClaimSlipTest, ASlipBilledWhileTheViewerIsOpenIsNotMarkedPrinted) {
    PrintWhileBillingAdds([](db::Connection&) {});
    EXPECT_EQ(Marks(), (QStringList{QStringLiteral("26001  "), QStringLiteral("26002  "), QStringLiteral("26003  ")}));

    // Printed again, all three are on her paper and marked.
    PrintFirst([&](frmClaimBillSLip& w) {
        AnswerUserValidation(prompter(), QStringLiteral("N1002"), QStringLiteral("nurse2"));
        Viewer(true);
        gesture::DoubleClickCell(w.mshflexClaimBillSlip, 1, 1);
    });
    EXPECT_EQ(Marks(), (QStringList{QStringLiteral("26001 N1002 P"), QStringLiteral("26002 N1002 P"),
                                    QStringLiteral("26003 N1002 P")}));
}

// While her viewer is open on 26001 and 26002, another station prints both and billing adds 26003. Only the slips on
// her paper are hers to mark: 26003 never was, so it stays on the list unmarked and she is told; the other station's
// marks stand.
TEST_P(ClaimSlipTest, ASlipBilledAfterAnotherStationPrintedHersIsNotMarkedByHer) {
    PrintWhileBillingAdds([](db::Connection& other) {
        other.Execute(QStringLiteral("UPDATE BILLING..tbBillClaimSlip SET NurseID = 'N1001', status = 'P' WHERE IDNum = "
                                     "'2612003' AND ISNULL(status, '') <> 'P'"));
    });
    EXPECT_EQ(Marks(), (QStringList{QStringLiteral("26001 N1001 P"), QStringLiteral("26002 N1001 P"),
                                    QStringLiteral("26003  ")}));
}

// No printer at the station: the slip the nurse prints from the viewer is saved as a file. It is not on paper, so
// Enter on the question keeps the admission's slips listed for the next nurse; once she says the saved slip is
// printed, they are marked printed by her.
TEST_P(ClaimSlipTest, SlipSavedForWantOfAPrinterIsMarkedOnlyWhenTheNurseSaysTheFileWasPrinted) {
    // She prints from the viewer and closes it; then comes the question `askAfter` expects.
    const auto printInViewer = [this](const std::function<void()>& askAfter) {
        prompter().ExpectModal<frmReportMedicationsheet>([this, askAfter](frmReportMedicationsheet& v) {
            prompter().ExpectMessageContaining(QStringLiteral("No printer is installed on this workstation."));
            v.CRViewer1->PrintButton->trigger();
            askAfter();
            gesture::Escape();
        });
    };
    QString file;
    prompter().ExpectModal<frmClaimBillSLip>([&](frmClaimBillSLip& w) {
        gesture::ClickCell(w.mshflexClaimBillSlip, 1, 3);
        AnswerUserValidation(prompter(), QStringLiteral("N1002"), QStringLiteral("nurse2"));
        // Enter takes the preselected No (checked below).
        printInViewer([this] { prompter().ExpectMessageContaining(kSavedSlipQuestion, ui::Answer::No); });
        gesture::DoubleClickCell(w.mshflexClaimBillSlip, 1, 3);
        const auto& shown = prompter().Messages();
        ASSERT_FALSE(shown.empty());
        EXPECT_TRUE(shown.back().text.contains(kSavedSlipQuestion)) << shown.back().text.toStdString();
        EXPECT_EQ(shown.back().preselected, ui::Answer::No);
        // She is told which file to print.
        const qsizetype at = shown.back().text.indexOf(report::SpoolFolder());
        ASSERT_GE(at, 0) << shown.back().text.toStdString();
        file = shown.back().text.mid(at).section(QStringLiteral(".pdf"), 0, 0) + QStringLiteral(".pdf");
        EXPECT_TRUE(QFileInfo(file).isFile()) << file.toStdString();
        EXPECT_EQ(Marks(), (QStringList{QStringLiteral("26001  "), QStringLiteral("26002  ")}));

        AnswerUserValidation(prompter(), QStringLiteral("N1002"), QStringLiteral("nurse2"));
        printInViewer([this] { prompter().ExpectMessageContaining(kSavedSlipQuestion, ui::Answer::Yes); });
        gesture::DoubleClickCell(w.mshflexClaimBillSlip, 1, 3);
        EXPECT_TRUE(gesture::CloseBox(&w));
    });
    ui::OpenWindow(QStringLiteral("frmClaimBillSLip"));
    prompter().VerifyDone();
    EXPECT_FALSE(file.isEmpty());
    EXPECT_EQ(Marks(), (QStringList{QStringLiteral("26001 N1002 P"), QStringLiteral("26002 N1002 P")}));
}

// With the station's printer the slip reached the printer: the admission's slips are marked without a question.
TEST_P(ClaimSlipTest, SlipThatReachedThePrinterIsMarkedWithoutAQuestion) {
    const print_service::OwnPrintService service;
    if (!service.Problem().isEmpty()) GTEST_SKIP() << "no print service can run here: " << service.Problem().toStdString();
    report::SetPrinterChoice(nullptr); // the workstation's own default queue
    prompter().ExpectModal<frmClaimBillSLip>([&](frmClaimBillSLip& w) {
        gesture::ClickCell(w.mshflexClaimBillSlip, 1, 2);
        AnswerUserValidation(prompter(), QStringLiteral("N1002"), QStringLiteral("nurse2"));
        prompter().ExpectModal<frmReportMedicationsheet>([](frmReportMedicationsheet& v) {
            v.CRViewer1->PrintButton->trigger();
            gesture::Escape();
        });
        gesture::DoubleClickCell(w.mshflexClaimBillSlip, 1, 2);
        EXPECT_TRUE(gesture::CloseBox(&w));
    });
    ui::OpenWindow(QStringLiteral("frmClaimBillSLip"));
    prompter().VerifyDone();
    EXPECT_TRUE(prompter().Messages().empty());
    EXPECT_EQ(Marks(), (QStringList{QStringLiteral("26001 N1002 P"), QStringLiteral("26002 N1002 P")}));
}

// A refused sign-in asks whether to go on: Yes shows the validation again, No leaves without writing or printing.
TEST_P(ClaimSlipTest, RefusedValidationAsksAgainOrGivesUp) {
    const QString question = QStringLiteral("Invalid User Login. \nAre you sure you want to print this bill claim slip?");
    PrintFirst([&](frmClaimBillSLip& w) {
        RefuseUserValidation(prompter());
        prompter().ExpectMessage(question, ui::Answer::Yes);
        EscapeUserValidation(prompter());
        prompter().ExpectMessage(question, ui::Answer::No);
        gesture::DoubleClickCell(w.mshflexClaimBillSlip, 1, 1);
    });
    EXPECT_EQ(Marks(), (QStringList{QStringLiteral("26001  "), QStringLiteral("26002  ")}));
}

// The main window's button finds the window registered.
TEST_P(ClaimSlipTest, RegisteredForTheMainWindowsButton) {
    EXPECT_TRUE(ui::IsWindowAvailable(QStringLiteral("frmClaimBillSLip")));
    EXPECT_TRUE(ui::IsWindowAvailable(QStringLiteral("frmCdfViewing")));
    EXPECT_TRUE(ui::IsWindowAvailable(QStringLiteral("frmListPackage")));
}

INSTANTIATE_TEST_SUITE_P(Roads, ClaimSlipTest, ::testing::ValuesIn(server_road::kRoads), server_road::RoadName);

// Billing corrects a slip on her paper while her viewer is open: what she printed is no longer what billing holds,
// so no slip is marked printed, and she is told as when billing adds one.
class ClaimSlipPrintedMeanwhile : public ClaimSlipTest {};

TEST_P(ClaimSlipPrintedMeanwhile, ASlipBillingCorrectedIsNotMarkedPrintedAtWhatHerPaperDoesNotRead) {
    struct Case {
        const char* name;
        const char* correction;
    };
    const Case cases[] = {
        {"its amount", "UPDATE BILLING..tbBillClaimSlip SET Amount = Amount + 500 WHERE ClaimSlipNum = 26001"},
        {"its bill date", "UPDATE BILLING..tbBillClaimSlip SET BillDate = DATEADD(day, -1, BillDate) WHERE "
                          "ClaimSlipNum = 26001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrintWhileBilling(QStringLiteral("changed"),
                          [&](db::Connection& billing) { billing.Execute(QLatin1String(c.correction)); });
        EXPECT_EQ(Marks(), (QStringList{QStringLiteral("26001  "), QStringLiteral("26002  ")}));
    }
    // Printed again as billing now holds them, both are marked.
    PrintFirst([&](frmClaimBillSLip& w) {
        AnswerUserValidation(prompter(), QStringLiteral("N1002"), QStringLiteral("nurse2"));
        Viewer(true);
        gesture::DoubleClickCell(w.mshflexClaimBillSlip, 1, 1);
    });
    EXPECT_EQ(Marks(), (QStringList{QStringLiteral("26001 N1002 P"), QStringLiteral("26002 N1002 P")}));
}

INSTANTIATE_TEST_SUITE_P(Roads, ClaimSlipPrintedMeanwhile, ::testing::ValuesIn(server_road::kRoads),
                         server_road::RoadName);
