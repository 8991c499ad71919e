#include "DischargeFixture.h"
#include "Gestures.h"
#include "discharge/clsSearcher.h"
#include "platform/ui/UnsavedEntries.h"

#include <QCoreApplication>
#include <QScrollBar>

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

// The Down arrow in the search box goes into the list on the first row the nurse sees there, wherever she scrolled
// it, and Enter then picks that row.
TEST_F(DischargeTest, DownInTheSearchBoxTakesTheListsTopRowInView) {
    for (int i = 10; i < 50; ++i)
        Db().Execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoHospital (HospitalID, HospitalName) VALUES (?, ?)"),
                     {QStringLiteral("H%1").arg(i), QStringLiteral("REGIONAL HOSPITAL %1").arg(i)});
    auto w = Open();
    Pick(*w, QStringLiteral("2612005"));
    w->optDisposition[1]->click();
    gesture::Show(w.get());
    w->txtTransferTo->clear();
    QString picked;
    prompter().ExpectModal<frmSearcher>([&](frmSearcher& d) {
        ui::FlexGrid* list = d.grdDispWindow;
        // Nothing found: the empty list has no row to take, and the box stays as it is.
        gesture::Click(d.txtSearchStr);
        gesture::Type(QStringLiteral("zzz"));
        gesture::Enter();
        ASSERT_EQ(list->DataRowCount(), 0);
        EXPECT_EQ(d.txtSearchStr->text(), QStringLiteral("ZZZ")) << "the list read again keeps what she typed";
        gesture::Click(d.txtSearchStr);
        gesture::Press(Qt::Key_Down);
        EXPECT_EQ(gesture::Focused(), list);
        EXPECT_EQ(d.txtSearchStr->text(), QStringLiteral("ZZZ"));
        gesture::Click(d.txtSearchStr);
        gesture::Press(Qt::Key_End);
        for (int i = 0; i < 3; ++i) gesture::Press(Qt::Key_Backspace);
        gesture::Enter();
        ASSERT_EQ(list->DataRowCount(), 45);
        // In view from its beginning: the top row is the first, whichever row the nurse clicked before.
        gesture::ClickCell(list, 3, 1);
        ASSERT_EQ(list->Row(), 3);
        gesture::Click(d.txtSearchStr);
        gesture::Press(Qt::Key_Down);
        EXPECT_EQ(gesture::Focused(), list);
        EXPECT_EQ(list->Row(), 1);
        EXPECT_EQ(d.txtSearchStr->text(), list->TextMatrix(1, 1));
        // Scrolled down the list, the current row out of sight above.
        gesture::Click(d.txtSearchStr);
        list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
        QCoreApplication::processEvents();
        int top = 1;
        while (list->visualRect(list->model()->index(top, 1)).bottom() <= list->rowHeight(0)) ++top;
        ASSERT_GT(top, 1) << "the list did not scroll";
        gesture::Press(Qt::Key_Down);
        EXPECT_EQ(gesture::Focused(), list);
        EXPECT_EQ(list->Row(), top);
        picked = list->TextMatrix(top, 1);
        EXPECT_EQ(d.txtSearchStr->text(), picked);
        gesture::Enter();
    });
    gesture::Click(w->cmdSearchHosp);
    prompter().VerifyDone();
    ASSERT_FALSE(picked.isEmpty());
    EXPECT_EQ(w->txtTransferTo->text(), picked);
}
