// Tagging the first and second case rates with the right button: the row's colour, its shares, the totals and the
// case-rate doctors' grids.
#include "DischargeOrderFixture.h"
#include "ServerRoad.h"

#include <QAction>
#include <QMenu>

namespace {

// On each road: the embedded database, and the demo behind a server through the installed driver.
class CaseRateTagging : public server_road::OnEachRoad<DischargeOrderTest> {
protected:
    // 2612001: the infarction (first case rate, its package allows a second) and a stroke typed below it.
    frmHBPSCaseRate* OpenWithStroke() {
        Db().Execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatientDiagnosis (IDNum, DiagnosisID, OrderNumber, "
                                    "PrimaryDiagnosis) VALUES ('2612001', 'I63.9', '2', 'N'), "
                                    "('2612001', 'J18.91', '3', 'N'), ('2612001', 'K25.4', '4', 'N')"));
        Open(QStringLiteral("2612001"));
        return LoadCaseRate(QStringLiteral("2612001"));
    }
    static void Choose(frmHBPSCaseRate* w, int row, QAction* item) {
        ASSERT_TRUE(w->PrepareCaseRateMenu(row));
        ASSERT_TRUE(item->isVisible());
        item->trigger();
        w->ActOnCaseRateMenuChoice();
    }
    static QStringList Shares(const frmHBPSCaseRate* w, int row) {
        return {w->mshflxICD->TextMatrix(row, 6), w->mshflxICD->TextMatrix(row, 7)};
    }
};

TEST_P(CaseRateTagging, TheMenuOffersWhatTheRowAllows) {
    frmHBPSCaseRate* w = OpenWithStroke();
    struct Case {
        int row;
        bool offered, tag, untag, editICD;
    };
    // Row 1 tagged first; row 2 a case rate never coloured; row 4 without a case rate; row 6 empty.
    const std::vector<Case> cases{{1, true, true, true, true},
                                  {2, true, true, true, true},
                                  {4, true, false, true, true},
                                  {6, false, false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(w->PrepareCaseRateMenu(c.row), c.offered);
        if (!c.offered) continue;
        EXPECT_EQ(w->mnuCase1->isVisible(), c.tag);
        EXPECT_EQ(w->mnuCase2->isVisible(), c.tag);
        EXPECT_EQ(w->mnuUntag->isVisible(), c.untag);
        EXPECT_EQ(w->mnuEdit->isVisible(), c.editICD);
        EXPECT_FALSE(w->mnuEditRVS->isVisible());
    }
    Switch(QStringLiteral("HideCaseRateOptions"), true);
    EXPECT_TRUE(w->PrepareCaseRateMenu(2));
    EXPECT_FALSE(w->mnuCase1->isVisible());
}

TEST_P(CaseRateTagging, TagsMoveTheSharesTotalsAndDoctorsGrids) {
    frmHBPSCaseRate* w = OpenWithStroke();
    w->flxCaseRate1Dr->SetTextMatrix(1, 2, QStringLiteral("3,000"));
    EXPECT_EQ(Shares(w, 2), (QStringList{QStringLiteral("28,000"), QString()}));
    // The stroke as second case rate: its package pays half of each share (70 % and 30 % of 28,000).
    Choose(w, 2, w->mnuCase2);
    EXPECT_EQ(w->RowTag(2), frmHBPSCaseRate::SecondCaseRateColor);
    EXPECT_EQ(Shares(w, 2), (QStringList{QStringLiteral("19,600"), QStringLiteral("8,400")}));
    EXPECT_TRUE(w->flxCaseRate2Dr->isEnabled());
    EXPECT_EQ(w->lblHF->text(), QStringLiteral("26,600"));
    EXPECT_EQ(w->lblPF->text(), QStringLiteral("11,400"));
    EXPECT_EQ(w->FirstCaseRatePF(), 3000);
    EXPECT_EQ(w->SecondCaseRatePF(), 8400);
    EXPECT_EQ(w->flxCaseRate1Dr->TextMatrix(1, 2), QStringLiteral("3,000"));
    // The stroke as first case rate instead: the infarction loses its tag, no second case rate remains.
    Choose(w, 2, w->mnuCase1);
    EXPECT_EQ(w->RowTag(2), frmHBPSCaseRate::FirstCaseRateColor);
    EXPECT_EQ(w->RowTag(1), frmHBPSCaseRate::UntaggedColor);
    EXPECT_EQ(Shares(w, 2), (QStringList{QStringLiteral("28,000"), QString()}));
    EXPECT_FALSE(w->flxCaseRate2Dr->isEnabled());
    EXPECT_EQ(w->lblCase1->text(), QStringLiteral("Case Rate1 Doctor:"));
    // The doctor's fee typed for the infarction goes with its tag.
    EXPECT_TRUE(w->flxCaseRate1Dr->TextMatrix(1, 2).isEmpty());
    EXPECT_EQ(w->lblHF->text(), QStringLiteral("28,000"));
    EXPECT_TRUE(w->lblPF->text().isEmpty());
    EXPECT_EQ(w->SecondCaseRatePF(), 0);
    // The infarction as second while the stroke stays first: 50 % of 10,000 at 35 % and 15 %. The first case
    // rate's doctors keep their fees; the second case rate's grid starts empty.
    w->flxCaseRate1Dr->SetTextMatrix(1, 2, QStringLiteral("4,000"));
    w->flxCaseRate2Dr->SetTextMatrix(1, 2, QStringLiteral("1,000"));
    Choose(w, 1, w->mnuCase2);
    EXPECT_EQ(w->flxCaseRate1Dr->TextMatrix(1, 2), QStringLiteral("4,000"));
    EXPECT_TRUE(w->flxCaseRate2Dr->TextMatrix(1, 2).isEmpty());
    EXPECT_EQ(Shares(w, 1), (QStringList{QStringLiteral("3,500"), QStringLiteral("1,500")}));
    EXPECT_EQ(w->RowTag(2), frmHBPSCaseRate::FirstCaseRateColor);
    // The stroke as second: it leaves the first case rate, the infarction's second tag goes.
    w->flxCaseRate1Dr->SetTextMatrix(1, 2, QStringLiteral("5,000"));
    Choose(w, 2, w->mnuCase2);
    EXPECT_EQ(w->RowTag(2), frmHBPSCaseRate::SecondCaseRateColor);
    EXPECT_EQ(w->RowTag(1), frmHBPSCaseRate::UntaggedColor);
    EXPECT_EQ(Shares(w, 1), (QStringList{QStringLiteral("7,000"), QStringLiteral("3,000")}));
    EXPECT_EQ(w->lblCase1->text(), QStringLiteral("Attending Doctor:"));
    EXPECT_TRUE(w->flxCaseRate1Dr->TextMatrix(1, 2).isEmpty()) << "no first case rate is claimed now";
    EXPECT_EQ(w->FirstCaseRatePF(), 0);
    // Untagged again.
    Choose(w, 2, w->mnuUntag);
    EXPECT_EQ(w->RowTag(2), frmHBPSCaseRate::UntaggedColor);
    EXPECT_FALSE(w->flxCaseRate2Dr->isEnabled());
    EXPECT_TRUE(w->lblHF->text().isEmpty());
}

TEST_P(CaseRateTagging, APackageWithoutASecondCaseRateIsRefusedAndNothingChanges) {
    frmHBPSCaseRate* w = OpenWithStroke();
    Choose(w, 2, w->mnuCase2);
    ExpectCustomMessage(QStringLiteral("Case rate PNEUMONIA, HIGH RISK is not allowed for PHIC Second Case Rate."));
    Choose(w, 3, w->mnuCase2);
    EXPECT_EQ(w->RowTag(2), frmHBPSCaseRate::SecondCaseRateColor);
    EXPECT_EQ(w->RowTag(1), frmHBPSCaseRate::FirstCaseRateColor);
    EXPECT_NE(w->RowTag(3), frmHBPSCaseRate::SecondCaseRateColor);
    EXPECT_EQ(w->SecondCaseRatePF(), 8400);
}

TEST_P(CaseRateTagging, EditICDDescriptionOffersTheCodesDescriptions) {
    frmHBPSCaseRate* w = OpenWithStroke();
    prompter().ExpectModal<frmSpecificDiagnosis>([](frmSpecificDiagnosis& d) {
        EXPECT_EQ(d.txtICD->text(), QStringLiteral("I21.9"));
        EXPECT_EQ(d.txtFinal->toPlainText(), QStringLiteral("Acute anterior wall myocardial infarction"));
        // The insurer's description splits at ";" into its parts.
        EXPECT_EQ(d.flxDiagnoses->TextMatrix(2, 0), QStringLiteral("unspecified"));
        d.txtFinal->setPlainText(QStringLiteral("ACUTE ANTERIOR WALL MI, KILLIP II"));
        d.cmdOk->click();
    });
    Choose(w, 1, w->mnuEdit);
    EXPECT_EQ(w->mshflxICD->TextMatrix(1, 3), QStringLiteral("ACUTE ANTERIOR WALL MI, KILLIP II"));
    EXPECT_EQ(w->RowTag(1), frmHBPSCaseRate::FirstCaseRateColor);
}

INSTANTIATE_TEST_SUITE_P(Roads, CaseRateTagging, ::testing::ValuesIn(server_road::kRoads), server_road::RoadName);

} // namespace
