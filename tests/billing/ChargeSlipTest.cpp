// The charge slip of a save and its reprint: the print table holding the slip's lines, the layout each site and
// answer choose, and the first page of each layout.
#include "../support/Golden.h"
#include "ChargeFixture.h"
#include "ServerRoad.h"
#include "core/modGlobals.h"
#include "shell/ReportWrapper.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>

using namespace modGlobals;

namespace {

// On each road: the embedded database, and the demo behind a server through the installed driver.
class ChargeSlipTest : public server_road::OnEachRoad<PrintedChargeTest> {
protected:
    void SetUp() override {
        PrintedChargeTest::SetUp();
        PatientMembership = QStringLiteral("PHIC MEMBER");
        CurrentCompanyName = QStringLiteral("PERSONAL");
        PatientAdmType = QStringLiteral("REGULAR");
        PayPatientLabel = QStringLiteral("PAY PATIENT");
    }
    frmCharge* Open() {
        frmCharge* w = OpenCharges();
        w->txtAge->setText(QStringLiteral("65"));
        w->txtSex->setText(QStringLiteral("M"));
        w->txtDoctor1->setText(QStringLiteral("Reyes, Antonio"));
        w->txtDoctor2->setText(QStringLiteral("O'Brien, Patrick"));
        w->txtPatient->setText(QStringLiteral("Santos, Ramon Cruz"));
        return w;
    }
    frmCharge* SaveMixed(const QString& layoutAnswer = QString(), ui::Answer answer = ui::Answer::No) {
        frmCharge* w = Open();
        Item(w, QStringLiteral("IE"), QStringLiteral("MVEN"));
        Type(w, QStringLiteral("2"));
        Item(w, QStringLiteral("CS"), QStringLiteral("CSR02"));
        Type(w, QStringLiteral("3"));
        AnswerSave();
        if (!layoutAnswer.isEmpty()) prompter().ExpectMessage(layoutAnswer, answer);
        w->Command1[0]->click();
        prompter().VerifyDone();
        return w;
    }
    static report::Report* LastSlip() {
        const auto viewers = Viewers();
        return viewers.isEmpty() ? nullptr : viewers.last()->CRViewer1->ReportSource().get();
    }
};

// The blank-paper slip of a mixed save: the service and the vials under the save's number, the nurse who
// validated it, "ORIGINAL COPY".
TEST_P(ChargeSlipTest, BlankPaperSlipOfAMixedSave) {
    SaveMixed();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbICUChargePrint")),
              2);
    report::Report* r = LastSlip();
    ASSERT_TRUE(r);
    EXPECT_EQ(Viewers().last()->windowTitle(), QStringLiteral("Print ChargeSlip"));
    const QStringList page = FirstPage(*r);
    ExpectGolden(QStringLiteral("billing/golden/Charge_Slip_BlankForm.txt"), page);
    const QString text = page.join(QLatin1Char('\n'));
    EXPECT_TRUE(text.contains(QStringLiteral("ORIGINAL COPY")));
    EXPECT_TRUE(text.contains(QStringLiteral("C0004521Q")));
    EXPECT_TRUE(text.contains(QStringLiteral("Mechanical Ventilator")));
}

// The slip of a save opens laid out: the "Generating report..." placard is never painted over it, before or after.
class PlacardPaints : public QObject {
public:
    int count = 0;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->objectName() == QLatin1String("pctGenerate")) ++count;
        return false;
    }
};

TEST_P(ChargeSlipTest, TheSlipOpensLaidOutWithoutThePlacard) {
    PlacardPaints paints;
    qApp->installEventFilter(&paints);
    SaveMixed();
    ASSERT_FALSE(Viewers().isEmpty());
    frmReportViewer* viewer = Viewers().last();
    ASSERT_TRUE(viewer->CRViewer1->ReportSource());
    EXPECT_TRUE(viewer->CRViewer1->ReportSource()->IsLaid());
    EXPECT_FALSE(viewer->pctGenerate->isVisibleTo(viewer));
    QCoreApplication::processEvents();
    qApp->removeEventFilter(&paints);
    EXPECT_EQ(paints.count, 0);
}

// Without "always blank paper" the nurse picks the form: Yes the preprinted form, No blank paper.
TEST_P(ChargeSlipTest, PreprintedFormWhenTheNurseSaysYes) {
    Nursing(QStringLiteral("ICUNoPreprinted"), 0);
    SaveMixed(kPreprintedOrBlank, ui::Answer::Yes);
    report::Report* r = LastSlip();
    ASSERT_TRUE(r);
    ExpectGolden(QStringLiteral("billing/golden/Charge_Slip_New.txt"), FirstPage(*r));
}

TEST_P(ChargeSlipTest, BlankPaperWhenTheNurseSaysNo) {
    Nursing(QStringLiteral("ICUNoPreprinted"), 0);
    SaveMixed(kPreprintedOrBlank, ui::Answer::No);
    report::Report* r = LastSlip();
    ASSERT_TRUE(r);
    EXPECT_TRUE(FirstPage(*r).join(u'\n').contains(QStringLiteral("Charged by (signature over printed name)")));
}

// The discount site asks nothing and prints its own slip, whatever "always blank paper" says.
TEST_P(ChargeSlipTest, DiscountSiteSlip) {
    Hospital(QStringLiteral("ClientName"), QStringLiteral("BRAV"));
    SaveMixed();
    EXPECT_EQ(ui::Forms::Find<frmCharge>()->SlipNumber.right(1), QStringLiteral("A"));
    report::Report* r = LastSlip();
    ASSERT_TRUE(r);
    ExpectGolden(QStringLiteral("billing/golden/Charge_Slip_Discount.txt"), FirstPage(*r));
}

TEST_P(ChargeSlipTest, NoSlipWhenPrintingIsOff) {
    Hospital(QStringLiteral("IsPrintChargeSlip"), 0);
    SaveMixed();
    EXPECT_TRUE(Viewers().isEmpty());
    // The lines are laid down all the same, as the hospital's print table holds them.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbICUChargePrint")),
              2);
}

// Two saves in a row, as two stations would: each slip shows its own lines only.
TEST_P(ChargeSlipTest, EachSlipPrintsItsOwnLines) {
    SaveMixed();
    frmCharge* w = ui::Forms::Find<frmCharge>();
    prompter().ExpectMessage(QStringLiteral("Is this a PSI Oxygen?"), ui::Answer::No);
    Item(w, QStringLiteral("OX"), QStringLiteral("OXCN"));
    Type(w, QStringLiteral("4"));
    AnswerSave();
    w->Command1[0]->click();
    prompter().VerifyDone();
    const QString second = w->SlipNumber;
    ASSERT_NE(second, QStringLiteral("C0004521Q"));
    const QString text = FirstPage(*LastSlip()).join(u'\n');
    EXPECT_TRUE(text.contains(QStringLiteral("Oxygen by nasal cannula")));
    EXPECT_FALSE(text.contains(QStringLiteral("Mechanical Ventilator")));
    // The print table holds the last slip alone.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbICUChargePrint")), 1);
}

// A slip that cannot be laid out (its layout names a column the hospital's print table does not have) is said as
// not printed: the charges stay posted under their slip, the window is ready for the next slip.
TEST_P(ChargeSlipTest, ASlipThatCannotPrintKeepsTheSaveAndSaysSo) {
    QTemporaryDir folder;
    QFile shipped(TestsPath("/../Reports/Charge_Slip_BlankForm.RPT"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    QByteArray layout = shipped.readAll();
    ASSERT_TRUE(layout.contains("SELECT p.ItemID,"));
    layout.replace("SELECT p.ItemID,", "SELECT p.Discount, p.ItemID,");
    QFile broken(folder.path() + QStringLiteral("/Charge_Slip_BlankForm.RPT"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write(layout);
    broken.close();
    report::SetLayoutFolder(folder.path());
    frmCharge* w = Open();
    Item(w, QStringLiteral("IE"), QStringLiteral("MVEN"));
    Type(w, QStringLiteral("2"));
    Item(w, QStringLiteral("CS"), QStringLiteral("CSR02"));
    Type(w, QStringLiteral("3"));
    AnswerSave();
    prompter().ExpectMessageContaining(QStringLiteral("The charges were posted under charge slip C0004521Q, but the "
                                                      "slip could not be printed. Reprint it from the list of "
                                                      "charges."));
    w->Command1[0]->click();
    prompter().VerifyDone();
    EXPECT_TRUE(Viewers().isEmpty());
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseCharges WHERE ChargeSlip = 'C0004521Q'")), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard WHERE RefNum = 'C0004521Q'")), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbICUChargePrint")), 2);
    EXPECT_EQ(w->mshflexEntry->Rows(), 2);
    EXPECT_TRUE(w->mshflexEntry->TextMatrix(1, frmCharge::colCode).isEmpty());
}

// A catalogue description with an apostrophe posts and prints as it stands.
TEST_P(ChargeSlipTest, ApostropheInADescriptionPostsAndPrints) {
    Db().Execute(QStringLiteral("UPDATE BUILD_FILE..tbCoOtherRevenue SET Description = 'Nurse''s bedside ventilator "
                                "check' WHERE OtherSectionID = 'IE' AND OtherRevenueID = 'MVEN'"));
    SaveMixed();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseCharges WHERE ChargeSlip = 'C0004521Q' AND "
                                   "Description = 'Nurse''s bedside ventilator check'")),
              1);
    EXPECT_TRUE(FirstPage(*LastSlip()).join(u'\n').contains(QStringLiteral("Nurse's bedside ventilator check")));
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Roads, ChargeSlipTest, ::testing::ValuesIn(server_road::kRoads), server_road::RoadName);
