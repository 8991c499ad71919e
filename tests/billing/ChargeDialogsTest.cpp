#include "ChargeFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using W = frmCharge;

namespace {

// The nurse's readings typed into the dialog: a tank number, then the readings the boxes take.
void ReadTank(frmPSIReading& d, const QString& tank, const QString& initial, const QString& last) {
    d.txtTank->setText(tank);
    d.LookUpTank();
    if (!initial.isEmpty()) d.txtInitialReading->setText(initial);
    d.txtLastReading->setText(last);
    d.lblExit_Click(1);
}

} // namespace

// An oxygen row read off a tank: 150 PSI drawn costs one and a half units; 50 costs one unit; a closed dialog
// leaves an ordinary row of one unit.
TEST_F(ChargeTest, OxygenRowPricedByThePSIDrawn) {
    struct Case {
        QString tank, initial, last;
        bool save;
        QString quantity, amount, flag, tankCell;
    } cases[] = {
        {QStringLiteral("T-101"), QString(), QStringLiteral("1700"), true, QStringLiteral(" 150"),
         QStringLiteral("690"), QStringLiteral("1"), QStringLiteral("T-101")},
        {QStringLiteral("T-200"), QStringLiteral("2000"), QStringLiteral("1950"), true, QStringLiteral(" 50"),
         QStringLiteral("460"), QStringLiteral("1"), QStringLiteral("T-200")},
        {QStringLiteral("T-200"), QStringLiteral("2000"), QStringLiteral("1950"), false, QStringLiteral("1"),
         QStringLiteral("460"), QStringLiteral("0"), QString()},
    };
    for (const Case& c : cases) {
        frmCharge* w = OpenCharges();
        Item(w, QStringLiteral("OX"), QStringLiteral("OXTK"));
        ASSERT_EQ(Cell(w, 1, W::colUnitPrice), QStringLiteral("460"));
        prompter().ExpectMessage(QStringLiteral("Is this a PSI Oxygen?"), ui::Answer::Yes);
        prompter().ExpectModal<frmPSIReading>([&](frmPSIReading& d) {
            EXPECT_EQ(d.lblCode->text(), QStringLiteral("OXTK "));
            if (c.save) {
                ReadTank(d, c.tank, c.initial, c.last);
            } else {
                d.lblExit_Click(0);
            }
        });
        Type(w, QStringLiteral("1"));
        EXPECT_EQ(Cell(w, 1, W::colQty), c.quantity) << c.tank.toStdString();
        EXPECT_EQ(Cell(w, 1, W::colAmount), c.amount) << c.tank.toStdString();
        EXPECT_EQ(Cell(w, 1, W::colPSIOrSupervisor), c.flag);
        EXPECT_EQ(Cell(w, 1, W::colTankNum), c.tankCell);
        prompter().VerifyDone();
        ui::Forms::DestroyAll();
    }
}

// The bands per computation type, and the amount of an oxygen row answered No.
TEST_F(ChargeTest, OxygenComputationTypeOneChargesThePSIAtTheUnitPrice) {
    Hospital(QStringLiteral("PSIOxygenComputationType"), 1);
    frmCharge* w = OpenCharges();
    Item(w, QStringLiteral("OX"), QStringLiteral("OXCN"));
    prompter().ExpectMessage(QStringLiteral("Is this a PSI Oxygen?"), ui::Answer::Yes);
    prompter().ExpectModal<frmPSIReading>(
        [](frmPSIReading& d) { ReadTank(d, QStringLiteral("T-300"), QStringLiteral("500"), QStringLiteral("480")); });
    Type(w, QStringLiteral("1"));
    EXPECT_EQ(Cell(w, 1, W::colAmount), QStringLiteral("1500")); // 20 x 75
    prompter().ExpectMessage(QStringLiteral("Is this a PSI Oxygen?"), ui::Answer::No);
    Item(w, QStringLiteral("OX"), QStringLiteral("OXTK"));
    Type(w, QStringLiteral("3"));
    EXPECT_EQ(Cell(w, 2, W::colAmount), QStringLiteral("1380"));
    EXPECT_EQ(Cell(w, 2, W::colPSIOrSupervisor), QStringLiteral("0"));
    prompter().VerifyDone();
}

// The dialog's own checks, and leaving it by the Exit image: the row is no tank reading then.
TEST_F(ChargeTest, ReadingDialogChecksAndExit) {
    ui::FlexGrid grid;
    grid.SetCols(19);
    grid.SetRows(2);
    grid.SetTextMatrix(1, 11, QStringLiteral("1"));
    frmPSIReading d;
    d.Grid = &grid;
    d.SelectedRow = 1;
    d.Code = QStringLiteral("OXTK");
    d.Form_Load();
    prompter().ExpectMessage(QStringLiteral("INVALID Initial Reading! It should be greater than zero(0)"));
    d.lblExit_Click(1);
    prompter().ExpectMessage(QStringLiteral("Please enter Tank #."));
    d.LookUpTank();
    // A known tank goes on from its last reading, which cannot be changed.
    d.txtTank->setText(QStringLiteral("T-101"));
    d.LookUpTank();
    EXPECT_EQ(d.txtInitialReading->text(), QStringLiteral("1850"));
    EXPECT_FALSE(d.txtInitialReading->isEnabled());
    // A used-up tank is a new one.
    d.txtTank->setText(QStringLiteral("T-102"));
    d.LookUpTank();
    EXPECT_TRUE(d.txtInitialReading->isEnabled());
    EXPECT_FALSE(d.txtInitialReading->isReadOnly());
    d.txtInitialReading->setText(QStringLiteral("900"));
    d.txtLastReading->setText(QStringLiteral("900"));
    prompter().ExpectMessage(QStringLiteral("INVALID Last Reading! It should be less than the Initial Reading"));
    d.lblExit_Click(1);
    d.txtLastReading->clear();
    prompter().ExpectMessage(QStringLiteral("INVALID Last Reading! It should be zero or equal to zero(0)."));
    d.lblExit_Click(1);
    EXPECT_EQ(grid.TextMatrix(1, 12), QString());
    prompter().VerifyDone();
    d.imgLegend_Click();
    EXPECT_EQ(grid.TextMatrix(1, 11), QStringLiteral("0"));
    EXPECT_EQ(d.ReadingQty(), 0);
}

TEST_F(ChargeTest, ReadingRoundsHalvesToEven) {
    for (auto [last, qty] : {std::pair{QStringLiteral("997.5"), 2}, {QStringLiteral("996.5"), 4},
                             {QStringLiteral("999.6"), 0}}) {
        frmPSIReading d;
        d.Code = QStringLiteral("OXTK");
        d.Form_Load();
        ReadTank(d, QStringLiteral("T-400"), QStringLiteral("1000"), last);
        EXPECT_EQ(d.ReadingQty(), qty) << last.toStdString();
    }
}

// A doctor's fee: the picker lists the doctor's active fees by description; the one picked prices the row.
TEST_F(ChargeTest, DoctorsFeeFromThePicker) {
    frmCharge* w = OpenCharges();
    prompter().ExpectModal<frmDoctorsFee>([](frmDoctorsFee& d) {
        EXPECT_EQ(d.lblDoctor->text().startsWith(QStringLiteral("List of Professional Fees of ")), true);
        ASSERT_EQ(d.mshFlexDoctorsFee->Rows(), 4);
        EXPECT_EQ(d.mshFlexDoctorsFee->TextMatrix(1, 1), QStringLiteral("Attending physician per day"));
        EXPECT_EQ(d.mshFlexDoctorsFee->TextMatrix(2, 1), QStringLiteral("Central line insertion"));
        EXPECT_EQ(d.mshFlexDoctorsFee->TextMatrix(3, 1), QStringLiteral("Consultation"));
        d.mshFlexDoctorsFee->setCurrentCell(2, 1);
        d.mshFlexDoctorsFee_DblClick();
    });
    Item(w, QStringLiteral("MD"), QStringLiteral("103"));
    EXPECT_EQ(Cell(w, 1, W::colUnitPrice), QStringLiteral("12000"));
    EXPECT_EQ(Cell(w, 1, W::colAmount), QStringLiteral("12000"));
    EXPECT_EQ(Cell(w, 1, W::colQty), QStringLiteral("1"));
    prompter().VerifyDone();
}

// A doctor without an active fee is refused before the picker, and the row is given up.
TEST_F(ChargeTest, DoctorsFeeMissing) {
    frmCharge* w = OpenCharges();
    // Without amounts shown every doctor's fee comes from the fee table.
    Hospital(QStringLiteral("IsShowAmount"), 0);
    for (const QString& doctor : {QStringLiteral("105"), QStringLiteral("106")}) {
        EXPECT_FALSE(Scalar(QStringLiteral("SELECT COUNT(*) FROM BUILD_FILE..tbCoDoctor WHERE DoctorID = ?"),
                            {doctor})
                         .toInt() == 0);
        prompter().ExpectMessage(QStringLiteral("No Record(s) found in the Doctor's Fee table! \r\nPlease contact IT "
                                                "Department for further assistance."));
        Item(w, QStringLiteral("MD"), doctor);
        EXPECT_EQ(Cell(w, 1, W::colCode), QString()) << doctor.toStdString();
        prompter().VerifyDone();
    }
}
