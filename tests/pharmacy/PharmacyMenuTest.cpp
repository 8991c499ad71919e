/*
 * Checks which buttons the pharmacy and supplies menu shows and enables, and what each click
 * passes to the window it opens. Settings and patient state are written first, then a menu is
 * loaded and its click handler called. Launchers registered under the real window names append to
 * one shared list, which the tests read afterwards. Dialogs are answered from a script queued
 * before the click, because the whole exchange runs inside that call. The last test goes through
 * the chart instead and opens the real windows.
 */
#include "PharmacyFixture.h"

#include "chart/DepartmentGate.h"
#include "components/clsPatientSearch.h"
#include "core/Guards.h"

#include <QPushButton>

namespace {

// The menu opened as the chart opens it, with the windows it opens stood in by launchers that record what they
// were given.
class PharmacyMenuTest : public PharmacyTest {
protected:
    struct Opened {
        QString window;
        QVariantMap inputs;
    };
    // The launcher returns an empty map, so the menu gets no results back from a window that was
    // stood in. It captures this fixture by pointer and must not be called after the fixture is
    // gone.
    void StandIn(const QString& name) {
        ui::RegisterWindow(name, [this, name](const QVariantMap& inputs) {
            opened.push_back({name, inputs});
            return QVariantMap();
        });
    }
    // Launchers under these names may still point at this fixture, so they are dropped before the
    // base class tears down.
    void TearDown() override {
        for (const char* name : {"frmReturn", "frmHomeMeds", "frmPHEntrywithDosage", "frmCSREntry"})
            ui::UnregisterWindow(QString::fromLatin1(name));
        PharmacyTest::TearDown();
    }
    // Form_Load is called by hand because the menu is never shown. The revenue is set before it,
    // so the load already knows which menu to build.
    std::unique_ptr<pharmacy::frmPharmacyRequest> Menu(const QString& revenue) {
        auto m = std::make_unique<pharmacy::frmPharmacyRequest>();
        m->SetRevenue(revenue);
        m->Form_Load();
        return m;
    }
    // The row is changed behind the admission record already held in memory; without Refresh that
    // record could still carry the old value.
    void CashBasis() {
        Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET OkeyPH = 0 WHERE IDNum = '2612001'"));
        modGlobals::PatientRecord().Admission().Refresh();
    }
    // In order of launch and never cleared within a test, so a second launch is found at index 1.
    std::vector<Opened> opened;
};

TEST_F(PharmacyMenuTest, ThePharmacyAndTheSuppliesMenus) {
    Nursing(QStringLiteral("PrintPHCSRequest"), 1);
    auto ph = Menu(QStringLiteral("PH"));
    EXPECT_EQ(ph->lblPharmacy->text(), QStringLiteral("Pharmacy Menu"));
    // isHidden reports a button's own hidden flag, whereas isVisible would be false for all of
    // them while the menu itself is not shown.
    EXPECT_FALSE(ph->cmdRequest[0]->isHidden());
    EXPECT_TRUE(ph->cmdRequest[0]->isEnabled());
    EXPECT_FALSE(ph->cmdRequest[4]->isHidden());
    EXPECT_GT(ph->cmdRequest[3]->y(), ph->cmdRequest[4]->y()); // Close below Reprint when forms are printed
    // Returns and take-home medicines open only windows that are registered.
    for (const char* name : {"frmReturn", "frmHomeMeds"}) ui::UnregisterWindow(QString::fromLatin1(name));
    // Each check loads a new menu, so the result reflects the windows registered at that moment.
    EXPECT_FALSE(Menu(QStringLiteral("PH"))->cmdRequest[1]->isEnabled());
    EXPECT_FALSE(Menu(QStringLiteral("PH"))->cmdRequest[2]->isEnabled());
    StandIn(QStringLiteral("frmReturn"));
    StandIn(QStringLiteral("frmHomeMeds"));
    EXPECT_TRUE(Menu(QStringLiteral("PH"))->cmdRequest[1]->isEnabled());

    auto cs = Menu(QString());
    EXPECT_EQ(cs->lblPharmacy->text(), QStringLiteral("Supplies Menu"));
    EXPECT_EQ(cs->cmdRequest[1]->text().remove(u'&'), QStringLiteral("Post Returned Supplies")); // its Alt key aside
    EXPECT_TRUE(cs->cmdRequest[2]->isHidden());
    // With the third button hidden, Reprint moves up into its place and leaves no gap.
    EXPECT_EQ(cs->cmdRequest[4]->y(), cs->cmdRequest[2]->y());

    Nursing(QStringLiteral("PrintPHCSRequest"), 0);
    auto plain = Menu(QStringLiteral("PH"));
    EXPECT_TRUE(plain->cmdRequest[4]->isHidden());
    EXPECT_FALSE(plain->cmdRequest[3]->isHidden());
}

TEST_F(PharmacyMenuTest, RequestEntryOpensTheLayoutTheStationChose) {
    StandIn(QStringLiteral("frmPHEntry"));
    auto m = Menu(QStringLiteral("PH"));
    m->cmdRequest_Click(0);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].window, QStringLiteral("frmPHEntry"));
    // This patient is not on cash basis, so there is no bypass to hand over.
    EXPECT_TRUE(opened[0].inputs.isEmpty());

    // A layout whose window is not there keeps the button greyed.
    ui::UnregisterWindow(QStringLiteral("frmPHEntrywithDosage"));
    Switch(QStringLiteral("NurseShowDosage"), true);
    // The switch changed after the menu was loaded; activating it again is enough to pick up the
    // new layout and its registration.
    m->Form_Activate();
    EXPECT_FALSE(m->cmdRequest[0]->isEnabled());
    StandIn(QStringLiteral("frmPHEntrywithDosage"));
    m->Form_Activate();
    m->cmdRequest_Click(0);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1].window, QStringLiteral("frmPHEntrywithDosage"));
}

TEST_F(PharmacyMenuTest, ACashBasisPatientGetsOnlyTheWarningWithoutABypass) {
    StandIn(QStringLiteral("frmPHEntry"));
    CashBasis();
    Switch(QStringLiteral("AllowByPassCashBasis"), false);
    Hospital(QStringLiteral("IsAllowByPassClinicalDepartmentCashBasis"), 0);
    auto m = Menu(QStringLiteral("PH"));
    prompter().ExpectMessage(QStringLiteral(
        "The patient's account has been placed under cash basis for ( Pharmacy Charges ) by the Billing Officer. "
        "Please advise the patient/watcher to see the Billing staff immediately for further instructions."));
    m->cmdRequest_Click(0);
    prompter().VerifyDone();
    EXPECT_TRUE(opened.empty());
}

TEST_F(PharmacyMenuTest, ASupervisorsStatBypassIsHandedToTheWindow) {
    StandIn(QStringLiteral("frmPHEntry"));
    CashBasis();
    Switch(QStringLiteral("AllowByPassCashBasis"), false);
    // This setting is what differs from the warning-only test: it adds the STAT question after the
    // warning.
    Hospital(QStringLiteral("IsAllowByPassClinicalDepartmentCashBasis"), 1);
    auto m = Menu(QStringLiteral("PH"));
    prompter().ExpectMessageContaining(QStringLiteral("placed under cash basis for ( Pharmacy Charges )"));
    prompter().ExpectMessage(
        QStringLiteral("Note: You can by pass the cash basis condition if the request is really a 'STAT'.\n\r"
                       "Provided that you will enter the reason for the STAT request and a Supervisor Log-in.\n\r\n\r"
                       "Do you want to proceed?"),
        ui::Answer::Yes);
    // Leaving the sign-in leads to a second question, and Yes there brings the sign-in back, so
    // the script needs both rounds in this order.
    CloseSupervisor(prompter());
    prompter().ExpectMessage(QStringLiteral("Selected transaction will not continue! \r\nAre you sure you want to by "
                                            "pass the cash basis condition if the request is really a 'STAT'?"),
                             ui::Answer::Yes);
    AnswerSupervisor(prompter(), QStringLiteral("HN2001"), QStringLiteral("head1"));
    m->cmdRequest_Click(0);
    prompter().VerifyDone();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].inputs.value(QStringLiteral("BypassSupervisor")).toString(), QStringLiteral("HN2001"));
    // The comparison is exact, trailing blank included.
    EXPECT_EQ(opened[0].inputs.value(QStringLiteral("BypassRemarks")).toString(), QStringLiteral("Allowed "));
}

TEST_F(PharmacyMenuTest, TheChartsButtonsOpenTheMenuAndF6TheRequest) {
    chart->Form_Activate();
    // click() does nothing on a disabled button, so the enabled state is checked before the menu
    // is expected.
    EXPECT_TRUE(chart->cmdNextPatient[1]->isEnabled());
    EXPECT_TRUE(chart->cmdNextPatient[2]->isEnabled());
    prompter().ExpectModal<pharmacy::frmPharmacyRequest>([](pharmacy::frmPharmacyRequest& m) {
        EXPECT_EQ(m.lblPharmacy->text(), QStringLiteral("Pharmacy Menu"));
        m.cmdRequest[3]->click();
    });
    chart->cmdNextPatient[1]->click();
    prompter().VerifyDone();

    prompter().ExpectModal<pharmacy::frmPHEntry>([](pharmacy::frmPHEntry& w) {
        // Two rows are the headings and one entry row.
        EXPECT_EQ(w.mshflexEntry->Rows(), 2);
        w.cmdMedOption_Click(1);
    });
    int f6 = Qt::Key_F6;
    chart->Form_KeyDown(f6, Qt::NoModifier);
    prompter().VerifyDone();
}

} // namespace
