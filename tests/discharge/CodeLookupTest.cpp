#include "DischargeFixture.h"
#include "Gestures.h"
#include "discharge/clsSearcher.h"
#include "platform/ui/UnsavedEntries.h"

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

// The pick list keeps no key of its own: Escape leaves it open with what the nurse typed there. She leaves it by
// Cancel or its close box (which asks before her typing is dropped), and the hospital box keeps her text.
TEST_F(DischargeTest, EscapeLeavesTheHospitalListOpen) {
    auto w = Open();
    Pick(*w, QStringLiteral("2612005"));
    w->optDisposition[1]->click();
    gesture::Show(w.get());
    w->txtTransferTo->clear();
    gesture::Click(w->txtTransferTo);
    gesture::Type(QStringLiteral("philippine"));
    const QString typed = w->txtTransferTo->text();
    bool openAfterEscape = false;
    prompter().ExpectModal<frmSearcher>([&](frmSearcher& d) {
        gesture::Click(d.txtSearchStr);
        gesture::Escape();
        ASSERT_TRUE(d.isVisible()) << "Escape in the search box closed the list";
        gesture::Press(Qt::Key_Down); // into the list of hospitals
        ASSERT_EQ(gesture::Focused(), d.grdDispWindow);
        gesture::Escape();
        ASSERT_TRUE(d.isVisible()) << "Escape in the list closed it";
        gesture::Click(d.txtSearchStr);
        gesture::Press(Qt::Key_End);
        gesture::Type(QStringLiteral("LUNG"));
        gesture::Escape();
        openAfterEscape = d.isVisible() && d.txtSearchStr->text().endsWith(QStringLiteral("LUNG"));
        prompter().ExpectMessage(QString::fromLatin1(ui::kLoseEntriesQuestion), ui::Answer::Yes);
        EXPECT_TRUE(gesture::CloseBox(&d));
    });
    gesture::Click(w->cmdSearchHosp);
    prompter().VerifyDone();
    EXPECT_TRUE(openAfterEscape);
    EXPECT_EQ(w->txtTransferTo->text(), typed);
}
