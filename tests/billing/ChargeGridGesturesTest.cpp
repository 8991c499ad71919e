// The charge grid as the nurse types it: the unit's own services charged under their department, and the rows
// numbered once each after a row is deleted.
#include "BillingGestures.h"
#include "ChargeFixture.h"
#include "platform/ui/UnsavedEntries.h"

#include <QPushButton>

using W = frmCharge;
using billing_gesture::EnterValue;

namespace {

class ChargeGridGestures : public ChargeTest {
protected:
    frmCharge* ShowCharges() {
        frmCharge* w = OpenCharges();
        if (!w) return nullptr;
        gesture::Show(w);
        gesture::Click(w->txtEntry);
        return w;
    }
    static QStringList Numbers(frmCharge* w) {
        QStringList numbers;
        for (int r = 1; r < w->mshflexEntry->Rows(); ++r)
            numbers << Cell(w, r, W::colNumber);
        return numbers;
    }
};

} // namespace

// The first department the window offers, ICU Services, charges its ventilator day as a service, priced as the
// same service of the unit's equipment department.
TEST_F(ChargeGridGestures, IcuServicesAreChargedAsServices) {
    frmCharge* w = ShowCharges();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->lvwDepartments->topLevelItem(0)->text(0), QStringLiteral("IC"));
    EnterValue(QStringLiteral("IC"));
    EnterValue(QStringLiteral("MVEN"));
    prompter().VerifyDone();
    EXPECT_EQ(Cell(w, 1, W::colDescription), QStringLiteral("Mechanical Ventilator per day"));
    EXPECT_EQ(Cell(w, 1, W::colQty), QStringLiteral("1"));
    EXPECT_TRUE(Cell(w, 1, W::colLocation).isEmpty());
    EnterValue(QStringLiteral("2"));
    gesture::Click(w->txtEntry);
    EnterValue(QStringLiteral("IE"));
    EnterValue(QStringLiteral("MVEN"));
    EnterValue(QStringLiteral("2"));
    prompter().VerifyDone();
    EXPECT_FALSE(Cell(w, 1, W::colAmount).isEmpty());
    EXPECT_EQ(Cell(w, 1, W::colAmount), Cell(w, 2, W::colAmount));
    EXPECT_EQ(Cell(w, 1, W::colUnitPrice), Cell(w, 2, W::colUnitPrice));
}

// The window opens with the keyboard in the box of the first row's department; a click on a heading moves nothing, so
// what the nurse types next still goes to her row and never over the headings.
TEST_F(ChargeGridGestures, TypingFromTheWindowAsItOpensAndAfterAClickOnAHeadingFillsTheRow) {
    frmCharge* w = OpenCharges();
    ASSERT_NE(w, nullptr);
    gesture::Show(w);
    const QString heading = Cell(w, 0, W::colDept);
    EnterValue(QStringLiteral("IE"));
    EXPECT_EQ(Cell(w, 1, W::colDept), QStringLiteral("IE"));
    gesture::ClickCell(w->mshflexEntry, 0, W::colDept);
    EXPECT_EQ(w->mshflexEntry->Row(), 1);
    EXPECT_EQ(gesture::Focused(), w->txtEntry);
    EnterValue(QStringLiteral("MVEN"));
    EnterValue(QStringLiteral("2"));
    prompter().VerifyDone();
    EXPECT_EQ(Cell(w, 0, W::colDept), heading);
    EXPECT_EQ(Cell(w, 1, W::colDescription), QStringLiteral("Mechanical Ventilator per day"));
    EXPECT_EQ(Cell(w, 1, W::colQty), QStringLiteral("2"));
}

// The only row deleted before it was complete: it is emptied and keeps number 1, and the rows typed after it are
// numbered 2 and 3, each number once.
TEST_F(ChargeGridGestures, DeletingTheOnlyRowKeepsTheRowNumbersOnce) {
    frmCharge* w = ShowCharges();
    ASSERT_NE(w, nullptr);
    EnterValue(QStringLiteral("IE"));
    ASSERT_EQ(w->mshflexEntry->Rows(), 2);
    prompter().ExpectMessage(QStringLiteral("Are you sure to delete ?"), ui::Answer::Yes);
    gesture::Click(w->Command1[4]);
    prompter().VerifyDone();
    EXPECT_EQ(Numbers(w), QStringList{QStringLiteral("1")});
    EXPECT_TRUE(Cell(w, 1, W::colDept).isEmpty());
    gesture::ClickCell(w->mshflexEntry, 1, W::colDept);
    gesture::Click(w->txtEntry);
    EnterValue(QStringLiteral("IE"));
    EnterValue(QStringLiteral("MVEN"));
    EnterValue(QStringLiteral("1"));
    gesture::Click(w->txtEntry);
    EnterValue(QStringLiteral("IE"));
    EnterValue(QStringLiteral("CVPM"));
    EnterValue(QStringLiteral("1"));
    prompter().VerifyDone();
    EXPECT_EQ(Numbers(w), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
}

// A finished charge line, typed and not posted: what the station keeps aside when nobody answers its end names it.
TEST_F(ChargeGridGestures, AFinishedLineNotPostedIsAmongTheEntriesKeptAside) {
    frmCharge* w = ShowCharges();
    ASSERT_NE(w, nullptr);
    EnterValue(QStringLiteral("IE"));
    EnterValue(QStringLiteral("MVEN"));
    EnterValue(QStringLiteral("2"));
    prompter().VerifyDone();
    ASSERT_EQ(Cell(w, 1, W::colDescription), QStringLiteral("Mechanical Ventilator per day"));
    const QString kept = ui::UnsavedEntriesText();
    EXPECT_TRUE(kept.contains(QStringLiteral("MVEN")) && kept.contains(QStringLiteral("Mechanical Ventilator per day")))
        << kept.toStdString();
}
