#include "DischargeFixture.h"
#include "discharge/clsSearcher.h"

using discharge::clsSearcher;
using discharge::frmSearcher;

TEST_F(DischargeTest, HospitalLookupTakesOneMatchRefusesNone) {
    struct Case {
        const char* typed;
        bool found;
        const char* code;
    };
    const Case cases[] = {{"LUNG", true, "H003"}, {"ST. LUKE'S", true, "H005"}, {"NOWHERE", false, ""},
                          // Wildcards and quotes typed by the nurse are taken literally.
                          {"%", false, ""}, {"_HILIPPINE", false, ""}, {"' OR 1=1 --", false, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        clsSearcher s;
        if (!c.found) prompter().ExpectMessage(QStringLiteral("No record found."));
        EXPECT_EQ(s.SearchHospital(QString::fromLatin1(c.typed)), c.found);
        prompter().VerifyDone();
        EXPECT_EQ(s.Code, QString::fromLatin1(c.code));
    }
}

TEST_F(DischargeTest, SeveralMatchesOpenThePickDialog) {
    clsSearcher s;
    prompter().ExpectModal<frmSearcher>([](frmSearcher& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Hospitals"));
        EXPECT_EQ(d.grdDispWindow->DataRowCount(), 2); // the two whose names begin so, by name
        EXPECT_EQ(d.grdDispWindow->TextMatrix(1, 1), QStringLiteral("PHILIPPINE GENERAL HOSPITAL"));
        // The nurse narrows the list and picks.
        d.txtSearchStr->setText(QStringLiteral("PHILIPPINE H"));
        PressKey(d.txtSearchStr, Qt::Key_Return);
        EXPECT_EQ(d.grdDispWindow->DataRowCount(), 1);
        d.cmdSelect->click();
    });
    EXPECT_TRUE(s.SearchHospital(QStringLiteral("PHILIPPINE")));
    prompter().VerifyDone();
    EXPECT_EQ(s.Code, QStringLiteral("H001"));
    EXPECT_EQ(s.Description, QStringLiteral("PHILIPPINE HEART CENTER"));

    // Cancel keeps the earlier pick.
    prompter().ExpectModal<frmSearcher>([](frmSearcher& d) {
        EXPECT_EQ(d.grdDispWindow->DataRowCount(), 5); // empty text: every hospital
        d.cmdCancel->click();
    });
    EXPECT_FALSE(s.SearchHospital(QString()));
    prompter().VerifyDone();
    EXPECT_EQ(s.Code, QStringLiteral("H001"));
}

TEST_F(DischargeTest, HospitalBoxTakesTheFullNameOnEnter) {
    auto w = Open();
    Pick(*w, QStringLiteral("2612005"));
    w->optDisposition[1]->click();
    w->txtTransferTo->clear();
    TypeKeys(w->txtTransferTo, QStringLiteral("lung\r"));
    EXPECT_EQ(w->txtTransferTo->text(), QStringLiteral("LUNG CENTER OF THE PHILIPPINES"));
}
