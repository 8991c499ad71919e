// The package list as the nurse works it: a click on a package, the arrow keys, Accept. The rows Accept writes are
// the items of the package the list shows as chosen, each tagged with that package's code.
#include "BillingGestures.h"
#include "ChargeFixture.h"
#include "billing/charges/frmListPackage.h"
#include "platform/text/Text.h"

#include <QPushButton>

using W = frmCharge;
using P = frmListPackage;

namespace {

class PackageListGesturesTest : public ChargeTest {
protected:
    void SetUp() override {
        ChargeTest::SetUp();
        Hospital(QStringLiteral("AllowZeroOnHand"), 0);
        Switch(QStringLiteral("NurseAllowZeroOnHand"), false);
        Hospital(QStringLiteral("IsAllowOPDShowLabSpecimen"), 0);
    }
    // The package's item codes as the database lists them.
    QStringList ItemsOf(const QString& package) {
        QStringList codes;
        for (db::Recordset rs = Db().Open(QStringLiteral("STATION..sp_Get_ADMPackage_Items ?, ?"), {package, 4});
             !rs.Eof(); rs.MoveNext())
            codes << text::Trim(rs.Fields(1).Text());
        return codes;
    }
};

} // namespace

// A click on one package and an arrow key to its neighbour: the items shown, the heading and the rows accepted are
// all the neighbour's.
TEST_F(PackageListGesturesTest, ArrowKeysChooseThePackageAcceptTakes) {
    const struct {
        int clicked;
        Qt::Key key;
        QString chosen;
    } cases[] = {
        {1, Qt::Key_Down, QStringLiteral("ICU-SEP")},
        {2, Qt::Key_Up, QStringLiteral("ICU-CVC")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen.toStdString());
        frmCharge* w = OpenCharges();
        gesture::Show(w);
        QString shownCode;
        QStringList shownItems;
        prompter().ExpectModal<P>([&](P& d) {
            gesture::ClickCell(d.mshflexPackage, c.clicked, 1);
            gesture::Press(c.key);
            ASSERT_EQ(d.mshflexPackage->TextMatrix(d.mshflexPackage->Row(), 1), c.chosen);
            shownCode = c.chosen;
            for (int r = 1; r < d.mshflexPackageItems->Rows(); ++r)
                shownItems << d.mshflexPackageItems->TextMatrix(r, P::itemCode);
            EXPECT_TRUE(d.lblInfo[1]->text().startsWith(u'(' + c.chosen + u')')) << d.lblInfo[1]->text().toStdString();
            gesture::Click(d.cmdOption[1]);
        });
        gesture::Click(w->Command1[1]);
        prompter().VerifyDone();
        EXPECT_EQ(shownItems, ItemsOf(c.chosen));
        QStringList codes;
        for (int r = 1; r < w->mshflexEntry->Rows(); ++r) {
            if (w->mshflexEntry->TextMatrix(r, W::colCode).isEmpty()) continue;
            codes << w->mshflexEntry->TextMatrix(r, W::colCode);
            EXPECT_EQ(w->mshflexEntry->TextMatrix(r, W::colPackageID), c.chosen) << r;
        }
        EXPECT_EQ(codes, ItemsOf(c.chosen));
        ui::Forms::DestroyAll();
    }
}

// Before any package is chosen its items list is empty: a click on it says there is nothing to pick there, and the
// list stays open for the package.
TEST_F(PackageListGesturesTest, AClickOnTheItemsBeforeAPackageSaysThereAreNone) {
    frmCharge* w = OpenCharges();
    gesture::Show(w);
    prompter().ExpectModal<P>([&](P& d) {
        prompter().ExpectMessage(QStringLiteral("No Items To Select."));
        gesture::ClickCell(d.mshflexPackageItems, 1, 1);
        EXPECT_TRUE(d.isVisible());
        gesture::Click(d.cmdOption[0]);
    });
    gesture::Click(w->Command1[1]);
    prompter().VerifyDone();
}
