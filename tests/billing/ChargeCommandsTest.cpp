// The charge window's other commands: delete a row, ignore all, close, and the package list's button.
#include "ChargeFixture.h"
#include "ServerRoad.h"
#include "platform/ui/Forms.h"

#include <QPushButton>

using W = frmCharge;

namespace {

// On each road: the embedded database, and the demo behind a server through the installed driver.
class ChargeCommandsTest : public server_road::OnEachRoad<ChargeTest> {
protected:
    void TearDown() override {
        ui::UnregisterWindow(QStringLiteral("frmListPackage"));
        server_road::OnEachRoad<ChargeTest>::TearDown();
    }
    frmCharge* ThreeRows() {
        frmCharge* w = OpenCharges();
        Item(w, QStringLiteral("IE"), QStringLiteral("MVEN"));
        Type(w, QStringLiteral("1"));
        Item(w, QStringLiteral("CS"), QStringLiteral("CSR01"));
        Type(w, QStringLiteral("2"));
        Item(w, QStringLiteral("CS"), QStringLiteral("CSR02"));
        Type(w, QStringLiteral("3"));
        return w;
    }
    static QStringList Codes(frmCharge* w) {
        QStringList codes;
        for (int r = 1; r < w->mshflexEntry->Rows(); ++r)
            if (!Cell(w, r, W::colCode).isEmpty()) codes << Cell(w, r, W::colNumber) + u' ' + Cell(w, r, W::colCode);
        return codes;
    }
    static void SelectRow(frmCharge* w, int row) { w->mshflexEntry->setCurrentCell(row, W::colDept); }
};

TEST_P(ChargeCommandsTest, DeletingRows) {
    frmCharge* w = ThreeRows();
    // The empty row the grid keeps for the next entry.
    SelectRow(w, w->mshflexEntry->Rows() - 1);
    prompter().ExpectMessage(QStringLiteral("Row cannot be deleted because there are no entries yet."));
    w->Command1[4]->click();
    // The middle one: the rows below move up and are numbered again.
    SelectRow(w, 2);
    prompter().ExpectMessage(QStringLiteral("Are you sure to delete Syringe 10 mL PC?"), ui::Answer::No);
    w->Command1[4]->click();
    EXPECT_EQ(Codes(w).size(), 3);
    SelectRow(w, 2);
    prompter().ExpectMessage(QStringLiteral("Are you sure to delete Syringe 10 mL PC?"), ui::Answer::Yes);
    w->Command1[4]->click();
    prompter().VerifyDone();
    EXPECT_EQ(Codes(w), (QStringList{QStringLiteral("1 MVEN"), QStringLiteral("2 CSR02")}));
    EXPECT_EQ(w->lblTotal->text(), QStringLiteral("Total: 4,035.00"));
}

TEST_P(ChargeCommandsTest, DeletingTheOnlyRowEmptiesIt) {
    frmCharge* w = OpenCharges();
    Item(w, QStringLiteral("IE"), QStringLiteral("MVEN"));
    while (w->mshflexEntry->Rows() > 2)
        w->mshflexEntry->removeRow(w->mshflexEntry->Rows() - 1);
    SelectRow(w, 1);
    prompter().ExpectMessage(QStringLiteral("Are you sure to delete Mechanical Ventilator per day?"), ui::Answer::Yes);
    w->Command1[4]->click();
    prompter().VerifyDone();
    EXPECT_EQ(w->mshflexEntry->Rows(), 2);
    for (int c = W::colDept; c < W::colCount; ++c)
        EXPECT_TRUE(Cell(w, 1, c).isEmpty()) << c;
}

// A package row stays while packages cannot be taken apart; Ignore All still clears the whole grid.
TEST_P(ChargeCommandsTest, PackageRowsAreKeptUnlessEverythingIsIgnored) {
    Switch(QStringLiteral("NoPackageItemExclude"), true);
    frmCharge* w = ThreeRows();
    w->mshflexEntry->SetTextMatrix(1, W::colPackageID, QStringLiteral("PKG-ICU1"));
    SelectRow(w, 1);
    prompter().ExpectMessage(QStringLiteral("Sorry, you are not allowed to exclude package items.\r\n\r\nIf you want "
                                            "to clear the grid, please use Ignore All button."));
    w->Command1[4]->click();
    EXPECT_EQ(Codes(w).size(), 3);
    prompter().ExpectMessage(QStringLiteral("Entered data will be cleared. Do you want to continue?"), ui::Answer::No);
    w->Command1[5]->click();
    EXPECT_EQ(Codes(w).size(), 3);
    prompter().ExpectMessage(QStringLiteral("Entered data will be cleared. Do you want to continue?"), ui::Answer::Yes);
    w->Command1[5]->click();
    prompter().VerifyDone();
    EXPECT_TRUE(Codes(w).isEmpty());
    EXPECT_EQ(w->mshflexEntry->Rows(), 2);
}

TEST_P(ChargeCommandsTest, CloseAsksFirst) {
    frmCharge* w = ThreeRows();
    prompter().ExpectMessage(QStringLiteral("Are you sure you want to leave Post Charges?"), ui::Answer::No);
    w->Command1[2]->click();
    ASSERT_EQ(ui::Forms::Find<frmCharge>(), w);
    EXPECT_EQ(Codes(w).size(), 3);
    prompter().ExpectMessage(QStringLiteral("Are you sure you want to leave Post Charges?"), ui::Answer::Yes);
    w->Command1[2]->click();
    prompter().VerifyDone();
    EXPECT_EQ(ui::Forms::Find<frmCharge>(), nullptr);
}

// The package list is a window of its own: greyed until it is part of the program, then opened with the grids.
TEST_P(ChargeCommandsTest, PackagesButtonFollowsThePackageList) {
    ui::UnregisterWindow(QStringLiteral("frmListPackage"));
    EXPECT_FALSE(OpenCharges()->Command1[1]->isEnabled());
    ui::Forms::Unload(ui::Forms::Find<frmCharge>());
    int opened = 0;
    ui::RegisterWindow(QStringLiteral("frmListPackage"), [&](const QVariantMap& inputs) {
        ++opened;
        EXPECT_TRUE(inputs.contains(QStringLiteral("SourceGrid")));
        return QVariantMap();
    });
    frmCharge* w = OpenCharges();
    EXPECT_TRUE(w->Command1[1]->isEnabled());
    w->Command1[1]->click();
    EXPECT_EQ(opened, 1);
    // Only a patient with a tagged package, where the station asks for one.
    Switch(QStringLiteral("DisablePackageIfNotTagged"), true);
    Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET PackageId = NULL WHERE IDNum = '2612001'"));
    prompter().ExpectMessage(QStringLiteral("Sorry, no package was tagged for this patient.\r\n\r\nPlease call the "
                                            "Admitting Department."));
    w->Command1[1]->click();
    prompter().VerifyDone();
    EXPECT_EQ(opened, 1);
}

INSTANTIATE_TEST_SUITE_P(Roads, ChargeCommandsTest, ::testing::ValuesIn(server_road::kRoads), server_road::RoadName);

} // namespace
