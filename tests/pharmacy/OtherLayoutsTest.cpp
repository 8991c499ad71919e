// The layouts besides the base one: only what differs from it.
#include "PharmacyFixture.h"
#include "ValidationScript.h"
#include "core/frmTransaction_UserValidation.h"

#include <QCoreApplication>
#include <QFocusEvent>

using pharmacy::Role;

namespace {

class OtherLayoutsTest : public PharmacyTest {
protected:
    template <class Window> std::unique_ptr<Window> Open() {
        auto w = std::make_unique<Window>();
        w->Form_Load();
        return w;
    }
    QString Frequency(const QString& table, const QString& item) {
        return Scalar(QStringLiteral("SELECT Frequency FROM STATION..%1 WHERE IDNum = '2612001' AND ItemID = ?")
                          .arg(table),
                      {item})
            .toString();
    }
};

TEST_F(OtherLayoutsTest, TheDosageLayoutTakesAFrequencyAndADosageText) {
    Nursing(QStringLiteral("ICUClinicalDFSTAT"), 1); // takes no part in this layout
    auto w = Open<pharmacy::frmPHEntrywithDosage>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Pharmacy Request Entry Dosage"));
    EXPECT_EQ(w->mshflexEntry->Cols(), 11);
    EXPECT_EQ(w->mshflexEntry->TextMatrix(0, 3), QStringLiteral("Freq."));
    EXPECT_EQ(w->mshflexEntry->TextMatrix(0, 4), QStringLiteral("Dosage"));
    Type(w.get(), QStringLiteral("10014"));
    EXPECT_EQ(Cell(w.get(), 1, Role::Stat), QStringLiteral("N"));
    EXPECT_TRUE(Cell(w.get(), 1, Role::Remarks).isEmpty());
    Type(w.get(), QStringLiteral("TID"));
    EXPECT_EQ(Cell(w.get(), 1, Role::Quantity), QStringLiteral("3"));
    EXPECT_EQ(Cell(w.get(), 1, Role::Amount), QStringLiteral("115.5"));
    EXPECT_EQ(w->mshflexEntry->Rows(), 3); // complete without the dosage text
    ASSERT_EQ(CurrentCol(w.get()), 4);
    prompter().ExpectMessage(QStringLiteral("Dosage is required. (DEFAULT VALUE: NA if NOT APPLICABLE)."));
    Type(w.get(), QString());
    prompter().VerifyDone();
    EXPECT_EQ(Cell(w.get(), 1, Role::DosageText), QStringLiteral("NA"));
    EXPECT_EQ(CurrentCol(w.get()), 5);
    Type(w.get(), QStringLiteral("2"));
    EXPECT_EQ(Cell(w.get(), 1, Role::Amount), QStringLiteral("77"));
    Type(w.get(), QString());
    EXPECT_EQ(CurrentCol(w.get()), 10); // STAT is typed last
    Type(w.get(), QStringLiteral("Y"));
    EXPECT_EQ(CurrentRow(w.get()), 2);
    EXPECT_EQ(CurrentCol(w.get()), 1);
}

TEST_F(OtherLayoutsTest, TheDosageTextIsRequiredAndKeptAsTheFrequency) {
    Switch(QStringLiteral("HideReqDocPHCS"), true); // not read by this layout: the doctor is always asked
    auto w = Open<pharmacy::frmPHEntrywithDosage>();
    Type(w.get(), QStringLiteral("10014"));
    Type(w.get(), QStringLiteral("TID"));
    prompter().ExpectMessage(QStringLiteral("Dosage cannot be empty!"));
    w->cmdMedOption_Click(0);
    prompter().VerifyDone();

    // Typed and left without Enter: the text box keeps it for the row.
    w->txtEntry->setText(QStringLiteral("1 AMP PT'S OWN"));
    QFocusEvent leaving(QEvent::FocusOut, Qt::MouseFocusReason); // the nurse clicks Save
    QCoreApplication::sendEvent(w->txtEntry, &leaving);
    EXPECT_EQ(Cell(w.get(), 1, Role::DosageText), QStringLiteral("1 AMP PT'S OWN"));
    AnswerSave();
    w->cmdMedOption_Click(0);
    prompter().VerifyDone();
    ASSERT_TRUE(w->Saved());
    EXPECT_EQ(Frequency(QStringLiteral("tbNurseCommunicationFile"), QStringLiteral("10014")),
              QStringLiteral("1 AMP PT`S OWN"));
    EXPECT_EQ(Frequency(QStringLiteral("tbNurseLogBook"), QStringLiteral("10014")), QStringLiteral("1 AMP PT`S OWN"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Dosage FROM STATION..tbNurseLogBook WHERE IDNum = '2612001' AND ItemID = "
                                    "'10014'"))
                  .toString(),
              QStringLiteral("TID"));
}

TEST_F(OtherLayoutsTest, TheRouteLayoutShowsAndKeepsTheRoute) {
    Hospital(QStringLiteral("Bygeneric"), 1);
    auto w = Open<pharmacy::frmPHEntrywithRouting>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Pharmacy Request Entry Route"));
    EXPECT_EQ(w->mshflexEntry->TextMatrix(0, 4), QStringLiteral("Route"));
    Type(w.get(), QStringLiteral("10012")); // a brand at a hospital that lists by generic name: quantity 1, no dosage
    EXPECT_EQ(Cell(w.get(), 1, Role::Route), QStringLiteral("SC"));
    EXPECT_EQ(Cell(w.get(), 1, Role::Quantity), QStringLiteral("1"));
    EXPECT_TRUE(Cell(w.get(), 1, Role::DosageCode).isEmpty());
    EXPECT_EQ(w->mshflexEntry->Rows(), 2); // not complete without its frequency
    Type(w.get(), QStringLiteral("BID"));
    EXPECT_EQ(w->mshflexEntry->Rows(), 3);
    ASSERT_EQ(CurrentCol(w.get()), 4);
    Type(w.get(), QStringLiteral("PO")); // the route is not typed
    EXPECT_EQ(Cell(w.get(), 1, Role::Route), QStringLiteral("SC"));
    EXPECT_EQ(CurrentCol(w.get()), 5);
    Type(w.get(), QString::number(2));
    Type(w.get(), QString());
    Type(w.get(), QStringLiteral("N"));
    AnswerSave();
    w->cmdMedOption_Click(0);
    prompter().VerifyDone();
    ASSERT_TRUE(w->Saved());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Route FROM STATION..tbNurseLogBook WHERE IDNum = '2612001' AND ItemID = "
                                    "'10012'"))
                  .toString(),
              QStringLiteral("SC"));
}

// Every item of the catalogue can be typed whole into the code box of the pharmacy and the central supply requests.
TEST_F(OtherLayoutsTest, EveryItemCodeOfTheCatalogueFitsTheCodeBox) {
    const auto pharmacy = Open<pharmacy::frmPHEntry>();
    const auto supply = Open<pharmacy::frmCSREntry>();
    for (const int box : {pharmacy->txtEntry->maxLength(), supply->txtEntry->maxLength()}) {
        ASSERT_EQ(box, 5);
        for (db::Recordset rs = Db().Open(QStringLiteral("SELECT ItemID FROM INVENTORY..tbInvMaster"));
             !rs.Eof(); rs.MoveNext())
            EXPECT_LE(rs.Fields(0).Text().size(), box) << rs.Fields(0).Text().toStdString();
    }
}

TEST_F(OtherLayoutsTest, CentralSupplyTakesSuppliesWithQuantityOne) {
    auto w = Open<pharmacy::frmCSREntry>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Central Supply Request Entry"));
    EXPECT_EQ(w->mshflexEntry->Cols(), 9);
    Type(w.get(), QStringLiteral("20012"));
    EXPECT_EQ(Cell(w.get(), 1, Role::Description), QStringLiteral("IV cannula G20 PC"));
    EXPECT_EQ(Cell(w.get(), 1, Role::Quantity), QStringLiteral("1"));
    EXPECT_EQ(Cell(w.get(), 1, Role::Amount), QStringLiteral("95"));
    EXPECT_EQ(w->mshflexEntry->Rows(), 3);
    ASSERT_EQ(CurrentCol(w.get()), 4);
    Type(w.get(), QStringLiteral("2"));
    EXPECT_EQ(Cell(w.get(), 1, Role::Amount), QStringLiteral("190"));
    Type(w.get(), QStringLiteral("FOR LINE CHANGE"));
    prompter().ExpectMessage(QStringLiteral("Invalid entry! Please Enter <Y> STAT and <N> Non STAT."));
    Type(w.get(), QStringLiteral("X"));
    prompter().VerifyDone();
    Type(w.get(), QStringLiteral("Y"));
    ASSERT_EQ(CurrentRow(w.get()), 2);
    prompter().ExpectMessage(QStringLiteral("Can't request the same supply."));
    Type(w.get(), QStringLiteral("20012"));
    prompter().VerifyDone();
    EXPECT_TRUE(Cell(w.get(), 2, Role::Code).isEmpty());

    AnswerSave();
    w->cmdMedOption_Click(0);
    prompter().VerifyDone();
    ASSERT_TRUE(w->Saved());
    const db::Recordset rs = Db().Inspect(QStringLiteral(
        "SELECT RevenueID, Quantity, Amount, Stat, Dosage, Remarks FROM STATION.tbNurseLogBook WHERE IDNum = "
        "'2612001' AND ItemID = '20012'"));
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Fields(0).Text(), QStringLiteral("CS"));
    EXPECT_EQ(rs.Fields(1).Double(), 2);
    EXPECT_EQ(rs.Fields(2).Double(), 190);
    EXPECT_EQ(rs.Fields(3).Text(), QStringLiteral("Y"));
    EXPECT_TRUE(rs.Fields(4).IsNull());
    EXPECT_EQ(rs.Fields(5).Text(), QStringLiteral("FOR LINE CHANGE"));
}

// A request form that cannot be shown after the save says so in the layout's own words under "Warning": the error's
// description, a blank line and "Please notify your IT Department."; the saved requests stay saved.
TEST_F(OtherLayoutsTest, AFormThatCannotBeShownIsToldInTheLayoutsWords) {
    Nursing(QStringLiteral("PrintPHCSRequest"), 1);
    auto w = Open<pharmacy::frmCSREntry>();
    Type(w.get(), QStringLiteral("20012"));
    Type(w.get(), QStringLiteral("2"));
    Type(w.get(), QString());
    Type(w.get(), QStringLiteral("N"));
    AnswerRequestingDoctor(prompter(), QStringLiteral("109"));
    prompter().ExpectModal<frmTransaction_UserValidation>([this](frmTransaction_UserValidation& d) {
        d.txtUserID->setText(QStringLiteral("N1001"));
        d.txtAccessCode->setText(QStringLiteral("nurse1"));
        PressKey(d.txtAccessCode, Qt::Key_Return);
        // The form reads who requested from the users' table, which the save itself does not need.
        Db().Inspect(QStringLiteral("DROP TABLE PASSWORD.tbPasswordMain"));
    });
    prompter().ExpectMessageContaining(QStringLiteral("Please notify your IT"));
    w->cmdMedOption_Click(0);
    prompter().VerifyDone();
    EXPECT_TRUE(w->Saved());
    const auto& said = prompter().Messages().back();
    EXPECT_TRUE(said.text.endsWith(QStringLiteral("\r\n\r\nPlease notify your IT Department.")))
        << said.text.toStdString();
    EXPECT_EQ(said.title, QStringLiteral("Warning"));
    EXPECT_EQ(said.icon, ui::Icon::Information);
}

TEST_F(OtherLayoutsTest, CentralSupplyWordsItsRefusals) {
    auto w = Open<pharmacy::frmCSREntry>();
    prompter().ExpectMessage(QStringLiteral("Please enter supplies to request."));
    w->cmdMedOption_Click(0);
    prompter().VerifyDone();

    Db().Inspect(QStringLiteral("CREATE UNIQUE INDEX STATION.ixOneSupply ON tbNurseLogBook (IDNum) "
                                "WHERE ItemID IN ('20011', '20013')"));
    Type(w.get(), QStringLiteral("20011"));
    Type(w.get(), QStringLiteral("4"));
    Type(w.get(), QString());
    Type(w.get(), QStringLiteral("N"));
    Type(w.get(), QStringLiteral("20013"));
    AnswerSave();
    prompter().ExpectRefusal(QStringLiteral("UNIQUE constraint"), QStringLiteral("The supply requests were not saved."),
                             QStringLiteral("Error while saving requested supplies.  "));
    w->cmdMedOption_Click(0);
    prompter().VerifyDone();
    EXPECT_TRUE(
        prompter().Messages().back().text.startsWith(QStringLiteral("Error while saving requested supplies.  ")));
    EXPECT_FALSE(w->Saved());
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseLogBook WHERE IDNum = '2612001' AND ItemID "
                                   "IN ('20011', '20013')")),
              0);
}

TEST_F(OtherLayoutsTest, F7OpensCentralSupplyForTheChartsPatient) {
    prompter().ExpectModal<pharmacy::frmCSREntry>([](pharmacy::frmCSREntry& w) {
        EXPECT_EQ(w.mshflexEntry->Rows(), 2);
        w.cmdMedOption_Click(1);
    });
    int f7 = Qt::Key_F7;
    chart->Form_KeyDown(f7, Qt::NoModifier);
    prompter().VerifyDone();
}

} // namespace
