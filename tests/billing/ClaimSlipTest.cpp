#include "ChargeFixture.h"
#include "Golden.h"
#include "billing/frmClaimBillSLip.h"
#include "core/frmTransaction_UserValidation.h"
#include "platform/report/ReportViewer.h"
#include "shell/frmReportMedicationsheet.h"

#include <QLabel>
#include <QPageLayout>

class ClaimSlipTest : public ChargeTest {
protected:
    void SetUp() override {
        ChargeTest::SetUp();
        // A second slip of the same admission, billed after the first.
        Db().Execute(QStringLiteral("INSERT INTO BILLING..tbBillClaimSlip (ClaimSlipNum, IDNum, HospNum, BillDate, "
                                    "Amount, PreparedBy) VALUES (26002, '2612007', '00100007', ?, 1520.5, 'BILL02')"),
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
            }
            v.reject();
        });
    }
    QStringList Marks() {
        QStringList marks;
        for (db::Recordset rs = Db().Inspect(QStringLiteral("SELECT ClaimSlipNum, IFNULL(NurseID, '') AS NurseID, "
                                                            "IFNULL(Status, '') AS Status FROM BILLING.tbBillClaimSlip "
                                                            "WHERE IDNum = '2612007' ORDER BY ClaimSlipNum"));
             !rs.Eof(); rs.MoveNext())
            marks << rs.Fields(0).Text() + u' ' + rs.Fields(1).Text() + u' ' + rs.Fields(2).Text();
        return marks;
    }
    void PrintFirst(const std::function<void(frmClaimBillSLip&)>& act) {
        prompter().ExpectModal<frmClaimBillSLip>([&](frmClaimBillSLip& w) {
            w.mshflexClaimBillSlip->setCurrentCell(1, 1);
            act(w);
            w.lblExit_Click(0);
        });
        ui::OpenWindow(QStringLiteral("frmClaimBillSLip"));
        prompter().VerifyDone();
    }
};

// The list of the station's slips; printing one marks every slip of the admission with the nurse who printed it,
// and only after the viewer printed it. The slip stays listed until the window is opened again.
TEST_F(ClaimSlipTest, PrintedSlipsAreMarkedForTheNurseWhoPrintedThem) {
    const QStringList pending{QStringLiteral("26001  "), QStringLiteral("26002  ")};
    PrintFirst([&](frmClaimBillSLip& w) {
        ASSERT_TRUE(w.mshflexClaimBillSlip->isEnabled());
        ASSERT_EQ(w.mshflexClaimBillSlip->Rows(), 3);
        EXPECT_EQ(w.mshflexClaimBillSlip->TextMatrix(1, 1), QStringLiteral("2612007"));
        EXPECT_EQ(w.mshflexClaimBillSlip->ColWidth(0), 0);
        // Closed without printing: nothing is marked.
        AnswerUserValidation(prompter(), QStringLiteral("N1002"), QStringLiteral("nurse2"));
        Viewer(false);
        w.mshflexClaimBillSlip_DblClick();
        EXPECT_EQ(Marks(), pending);
        QStringList page;
        AnswerUserValidation(prompter(), QStringLiteral("N1002"), QStringLiteral("nurse2"));
        Viewer(true, &page);
        w.mshflexClaimBillSlip_DblClick();
        ExpectGolden(QStringLiteral("billing/golden/Bill_Claim_Slip.txt"), page);
        EXPECT_EQ(w.mshflexClaimBillSlip->Rows(), 3);
    });
    EXPECT_EQ(Marks(), (QStringList{QStringLiteral("26001 N1002 P"), QStringLiteral("26002 N1002 P")}));

    // Nothing left for the station: a header, one blank row, and nothing to double-click.
    PrintFirst([](frmClaimBillSLip& w) {
        EXPECT_EQ(w.mshflexClaimBillSlip->Rows(), 2);
        EXPECT_FALSE(w.mshflexClaimBillSlip->isEnabled());
        w.mshflexClaimBillSlip_DblClick();
    });
}

// A refused sign-in asks whether to go on: Yes shows the validation again, No leaves without writing or printing.
TEST_F(ClaimSlipTest, RefusedValidationAsksAgainOrGivesUp) {
    const QString question = QStringLiteral("Invalid User Login. \nAre you sure you want to print this bill claim slip?");
    PrintFirst([&](frmClaimBillSLip& w) {
        RefuseUserValidation(prompter());
        prompter().ExpectMessage(question, ui::Answer::Yes);
        EscapeUserValidation(prompter());
        prompter().ExpectMessage(question, ui::Answer::No);
        w.mshflexClaimBillSlip_DblClick();
    });
    EXPECT_EQ(Marks(), (QStringList{QStringLiteral("26001  "), QStringLiteral("26002  ")}));
}

// The main window's button finds the window registered.
TEST_F(ClaimSlipTest, RegisteredForTheMainWindowsButton) {
    EXPECT_TRUE(ui::IsWindowAvailable(QStringLiteral("frmClaimBillSLip")));
    EXPECT_TRUE(ui::IsWindowAvailable(QStringLiteral("frmCdfViewing")));
    EXPECT_TRUE(ui::IsWindowAvailable(QStringLiteral("frmListPackage")));
}
