// Typing the doctors' fees into the case-rate discharge order: the entry box, the doctor-code lookup, the least
// total of a case-rate doctors' grid, the grid totals and Reset.
#include "DischargeOrderFixture.h"
#include "ServerRoad.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

// On each road: the embedded database, and the demo behind a server through the installed driver.
class CaseRateFeeEntry : public server_road::OnEachRoad<DischargeOrderTest> {
protected:
    // 2612001: 101 heads the first case rate (share 3,000); 103 and 107 are the other doctors.
    frmHBPSCaseRate* OpenOrder() {
        Open(QStringLiteral("2612001"));
        return LoadCaseRate(QStringLiteral("2612001"));
    }
    // The click handlers take no row or column, so the cell must be made current on the grid
    // before they run. Any grid other than mshflxPF and flxCaseRate1Dr goes to the second case
    // rate's handler.
    static void ClickCell(frmHBPSCaseRate* w, ui::FlexGrid* grid, int row, int col) {
        grid->SetRow(row);
        grid->SetCol(col);
        if (grid == w->mshflxPF) w->mshflxPF_Click();
        else if (grid == w->flxCaseRate1Dr) w->flxCaseRate1Dr_Click();
        else w->flxCaseRate2Dr_Click();
    }
    // The box is emptied first so that the keys replace what a click or a refused entry left in it
    // instead of running on from it.
    static void Type(QLineEdit* box, const QString& keys) {
        box->clear();
        TypeKeys(box, keys);
    }
};

TEST_P(CaseRateFeeEntry, AnAmountShowsGroupedAndEnterMovesToTheNextDoctor) {
    frmHBPSCaseRate* w = OpenOrder();
    ClickCell(w, w->mshflxPF, 1, 2);
    ASSERT_FALSE(w->txtEntry->isHidden());
    // The letter is dropped and the four digits left are grouped, and the cell follows the box
    // while typing, before Enter is pressed.
    Type(w->txtEntry, QStringLiteral("12a34"));
    EXPECT_EQ(w->txtEntry->text(), QStringLiteral("1,234"));
    EXPECT_EQ(w->mshflxPF->TextMatrix(1, 2), QStringLiteral("1,234"));
    // Enter on an amount goes to the code column of the next row, where the box takes up the code
    // already standing there.
    PressKey(w->txtEntry, Qt::Key_Return);
    EXPECT_EQ(w->mshflxPF->Row(), 2);
    EXPECT_EQ(w->mshflxPF->Col(), 0);
    EXPECT_EQ(w->txtEntry->text(), QStringLiteral("107"));
    // The last doctor's amount opens an empty row below him.
    const int rows = w->mshflxPF->Rows();
    // Rows() counts the heading, so the last doctor's row is rows - 1. It is given code 0 and a
    // name here, since an amount needs a doctor in its row.
    w->mshflxPF->SetRow(rows - 1);
    w->mshflxPF->SetTextMatrix(rows - 1, 0, QStringLiteral("0"));
    w->mshflxPF->SetTextMatrix(rows - 1, 1, QStringLiteral("DELA CRUZ, JOSE"));
    ClickCell(w, w->mshflxPF, rows - 1, 2);
    // A fee of 0 counts as an amount: it is kept as "0" and still opens the next row.
    Type(w->txtEntry, QStringLiteral("0"));
    PressKey(w->txtEntry, Qt::Key_Return);
    EXPECT_EQ(w->mshflxPF->TextMatrix(rows - 1, 2), QStringLiteral("0"));
    EXPECT_EQ(w->mshflxPF->Rows(), rows + 1);
    EXPECT_TRUE(w->txtEntry->text().isEmpty());
    // No amount without a doctor.
    ClickCell(w, w->mshflxPF, rows, 2);
    // The grid has grown to rows + 1, so index rows is the new empty row, and a click on its
    // amount leaves the box hidden.
    EXPECT_TRUE(w->txtEntry->isHidden());
}

TEST_P(CaseRateFeeEntry, EachFeeGridShowsItsHeadingAndAWholeDoctorRow) {
    frmHBPSCaseRate* w = OpenOrder();
    for (ui::FlexGrid* grid : {w->flxCaseRate1Dr, w->flxCaseRate2Dr, w->mshflxPF}) {
        ASSERT_GE(grid->rowCount(), 2);
        // Row 0 is the heading, so row 1 is the first doctor's. Its cell must lie wholly inside
        // the viewport; a row cut off at the lower edge fails.
        const QRect row = grid->visualRect(grid->model()->index(1, 1));
        EXPECT_TRUE(grid->viewport()->rect().contains(row)) << grid->objectName().toStdString();
    }
}

TEST_P(CaseRateFeeEntry, ACaseRateDoctorsTotalMayNotFallBelowTheShare) {
    frmHBPSCaseRate* w = OpenOrder();
    ASSERT_EQ(w->FirstCaseRatePF(), 3000);
    ClickCell(w, w->flxCaseRate1Dr, 1, 2);
    Type(w->txtCase1Dr, QStringLiteral("2999"));
    // One peso short of the share is refused. The message is expected before the key is pressed
    // because it comes up while Enter is being handled.
    prompter().ExpectMessage(QStringLiteral("The total amount for 'Case Rate 1 Doctor' must not be less than 3,000."));
    PressKey(w->txtCase1Dr, Qt::Key_Return);
    prompter().VerifyDone();
    // The refused amount does not reach the grid, and the box stays open for another try.
    EXPECT_TRUE(w->flxCaseRate1Dr->TextMatrix(1, 2).isEmpty());
    EXPECT_FALSE(w->txtCase1Dr->isHidden());
    // The limit itself is allowed: 3,000 against a share of 3,000 passes, is grouped in the grid
    // and closes the box.
    Type(w->txtCase1Dr, QStringLiteral("3000"));
    PressKey(w->txtCase1Dr, Qt::Key_Return);
    EXPECT_EQ(w->flxCaseRate1Dr->TextMatrix(1, 2), QStringLiteral("3,000"));
    EXPECT_TRUE(w->txtCase1Dr->isHidden());
}

TEST_P(CaseRateFeeEntry, DoctorCodesAreLookedUpOnceEach) {
    frmHBPSCaseRate* w = OpenOrder();
    // A code the lookup does not know empties the row.
    ClickCell(w, w->mshflxPF, 1, 0);
    Type(w->txtEntry, QStringLiteral("999"));
    EXPECT_TRUE(w->mshflxPF->TextMatrix(1, 1).isEmpty()); // typing over a doctor blanks his row at once
    prompter().ExpectMessage(QStringLiteral("You have entered an invalid doctor code."));
    PressKey(w->txtEntry, Qt::Key_Return);
    prompter().VerifyDone();
    // The doctor heading the first case rate is not taken again.
    Type(w->txtEntry, QStringLiteral("101"));
    // Doctor 101 stands in the first case rate's grid, not in this one, so the search for a
    // duplicate reaches across the grids.
    prompter().ExpectMessage(QStringLiteral("Name of doctor already exists. Please double-check the list."));
    PressKey(w->txtEntry, Qt::Key_Return);
    prompter().VerifyDone();
    // A doctor without a code: his name is typed, then the amount.
    Type(w->txtEntry, QStringLiteral("0"));
    // Code 0 is not looked up; Enter goes to the name column instead of straight to the amount.
    PressKey(w->txtEntry, Qt::Key_Return);
    EXPECT_EQ(w->mshflxPF->Col(), 1);
    Type(w->txtEntry, QStringLiteral("o'neil, pat"));
    PressKey(w->txtEntry, Qt::Key_Return);
    EXPECT_EQ(w->mshflxPF->TextMatrix(1, 1), QStringLiteral("ONEIL, PAT")); // the window takes no apostrophe
    EXPECT_EQ(w->mshflxPF->Col(), 2);
}

TEST_P(CaseRateFeeEntry, GridTotalsAndTheFeesOfEveryDoctor) {
    frmHBPSCaseRate* w = OpenOrder();
    // Blank and unreadable amounts count as nothing: 1,500 + blank + 250 gives 1,750, and "abc" +
    // 2,000 gives 2,000.
    const std::vector<std::pair<QStringList, int>> cases{{{QStringLiteral("1,500"), QString(), QStringLiteral("250")}, 1750},
                                                         {{QString()}, 0},
                                                         {{QStringLiteral("abc"), QStringLiteral("2,000")}, 2000}};
    for (const auto& [amounts, total] : cases) {
        // One row more than there are amounts, for the heading; the amounts then fill column 2
        // from row 1 down.
        w->flxCaseRate2Dr->SetRows(static_cast<int>(amounts.size()) + 1);
        for (int r = 0; r < amounts.size(); ++r) w->flxCaseRate2Dr->SetTextMatrix(r + 1, 2, amounts[r]);
        EXPECT_EQ(w->ComputeTotalPF(w->flxCaseRate2Dr), total);
    }
    prompter().ExpectMessage(QStringLiteral("Please provide professional fees for all doctors."));
    // True means that a fee is missing, so a caller has to stop on true.
    EXPECT_TRUE(w->CheckPFForAllDoctors());
    prompter().VerifyDone();
    // Only rows with a doctor code get a fee. A row without a code may stay blank and the check
    // still passes.
    for (int r = 1; r < w->mshflxPF->Rows(); ++r)
        if (!w->mshflxPF->TextMatrix(r, 0).isEmpty()) w->mshflxPF->SetTextMatrix(r, 2, QStringLiteral("100"));
    EXPECT_FALSE(w->CheckPFForAllDoctors());
}

TEST_P(CaseRateFeeEntry, ResetListsTheDoctorsAgainAndKeepsTheSavedFeesUntilTheNextSave) {
    // Doctor 105 is not among the order's own doctors, so row 1 tells which list is shown: 105 for
    // the saved fees, 103 for the list built anew.
    Db().Execute(QStringLiteral("INSERT INTO STATION..tbNurseProfFees (IDNum, DoctorID, DoctorName, PF, OrderNumber, "
                                "CaseType) VALUES ('2612001', '105', 'Reyes, Ana', 800, '1', '')"));
    frmHBPSCaseRate* w = OpenOrder();
    ASSERT_EQ(w->mshflxPF->TextMatrix(1, 0), QStringLiteral("105"));
    prompter().ExpectMessage(QStringLiteral("Previous changes on list of professional fees will be deleted."),
                             ui::Answer::No);
    w->cmdResetDoctors->click();
    EXPECT_EQ(w->mshflxPF->TextMatrix(1, 0), QStringLiteral("105"));
    prompter().ExpectMessage(QStringLiteral("Previous changes on list of professional fees will be deleted."),
                             ui::Answer::Yes);
    // Yes leads to a second message once the list is rebuilt, so both are expected before the one
    // click.
    prompter().ExpectMessage(QStringLiteral("Successfully reset list of professional fees."));
    w->cmdResetDoctors->click();
    prompter().VerifyDone();
    EXPECT_EQ(w->mshflxPF->TextMatrix(1, 0), QStringLiteral("103"));
    // Reset changes the window alone; the saved row is still in the table.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseProfFees WHERE IDNum = '2612001'")), 1);
    ui::Forms::Unload(w);

    // A sent order's fees stay as sent.
    Notice(QStringLiteral("2612001"), QStringLiteral("F"));
    w = OpenOrder();
    prompter().ExpectMessage(
        QStringLiteral("Sorry, discharge order was already sent. You can no longer modify the data."));
    // On a sent order the refusal comes in place of the question, so no answer is prepared for it.
    w->cmdResetDoctors->click();
    prompter().VerifyDone();
    ClickCell(w, w->flxCaseRate1Dr, 1, 2);
    EXPECT_TRUE(w->txtCase1Dr->isHidden());
}

// Runs each case above once for every entry of kRoads, with RoadName giving the ending of the
// test's name.
INSTANTIATE_TEST_SUITE_P(Roads, CaseRateFeeEntry, ::testing::ValuesIn(server_road::kRoads), server_road::RoadName);

} // namespace
