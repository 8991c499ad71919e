// The code lookup's station listing and the lookup class's admission types and vessels: one match taken at once,
// none refused, several listed for the nurse to pick.
#include "Gestures.h"
#include "QuellmarTest.h"
#include "components/clsCodeSearch.h"
#include "discharge/clsSearcher.h"
#include "platform/ui/FlexGrid.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

class LookupListings : public QuellmarTest {};

TEST_F(LookupListings, StationsByCodeByNameOrPickedFromTheWholeList) {
    auto search = components::SharedCodeSearch();
    ASSERT_TRUE(search->SearchListing(QStringLiteral(" ccu "), components::clsCodeSearch::StationListing));
    EXPECT_EQ(search->StationRecord().ResultCode, QStringLiteral("CCU"));
    EXPECT_EQ(search->StationRecord().Station, QStringLiteral("Coronary Care Unit"));
    ASSERT_TRUE(search->SearchListing(QStringLiteral("emerg"), components::clsCodeSearch::StationListing));
    EXPECT_EQ(search->StationRecord().ResultCode, QStringLiteral("ER"));
    // An empty text lists every active station; the nurse double-clicks hers.
    QStringList listed;
    prompter().ExpectModal<components::CodeSearchList>([&](components::CodeSearchList& list) {
        for (int r = 0; r < list.lvwCandidates->rowCount(); ++r)
            listed << list.lvwCandidates->item(r, 0)->text();
        gesture::DoubleClickCell(list.lvwCandidates, int(listed.indexOf(QStringLiteral("NICU"))), 1);
    });
    ASSERT_TRUE(search->SearchListing(QString(), components::clsCodeSearch::StationListing));
    prompter().VerifyDone();
    EXPECT_FALSE(listed.contains(QStringLiteral("OLDW")));
    EXPECT_TRUE(listed.contains(QStringLiteral("ICU")));
    EXPECT_EQ(search->StationRecord().ResultCode, QStringLiteral("NICU"));
    // Closing the list picks nothing and keeps the last pick.
    prompter().ExpectModal<components::CodeSearchList>([](components::CodeSearchList&) { gesture::Escape(); });
    EXPECT_FALSE(search->SearchListing(QString(), components::clsCodeSearch::StationListing));
    EXPECT_EQ(search->StationRecord().ResultCode, QStringLiteral("NICU"));
    EXPECT_FALSE(search->SearchListing(QStringLiteral("OLDW"), components::clsCodeSearch::StationListing));
}

TEST_F(LookupListings, AdmissionTypesAndVesselsOneNoneOrSeveral) {
    discharge::clsSearcher searcher;
    ASSERT_TRUE(searcher.SearchAdmissionType(QStringLiteral("EMER")));
    EXPECT_EQ(searcher.Code, QStringLiteral("2"));
    EXPECT_EQ(searcher.Description, QStringLiteral("EMERGENCY"));
    ASSERT_TRUE(searcher.SearchVessel(QStringLiteral("MT CORAL")));
    EXPECT_EQ(searcher.Code, QStringLiteral("V004"));
    EXPECT_EQ(searcher.Description, QStringLiteral("MT CORAL BAY"));

    for (const char* typed : {"ZZ", "QQ"}) {
        prompter().ExpectMessage(QStringLiteral("Invalid code."));
        EXPECT_FALSE(searcher.SearchAdmissionType(QString::fromLatin1(typed)));
        prompter().ExpectMessage(QStringLiteral("Invalid code."));
        EXPECT_FALSE(searcher.SearchVessel(QString::fromLatin1(typed)));
    }
    EXPECT_EQ(searcher.Code, QStringLiteral("V004"));

    // Several vessels begin so: the dialog lists every vessel by code whatever was typed; Enter lists them again.
    prompter().ExpectModal<discharge::frmSearcher>([](discharge::frmSearcher& w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Vessels"));
        ASSERT_EQ(w.grdDispWindow->DataRowCount(), 4);
        EXPECT_EQ(w.grdDispWindow->TextMatrix(1, 2), QStringLiteral("V001"));
        gesture::Click(w.txtSearchStr);
        gesture::Type(QStringLiteral("x"));
        gesture::Enter();
        EXPECT_EQ(w.grdDispWindow->DataRowCount(), 4);
        gesture::ClickCell(w.grdDispWindow, 2, 1);
        gesture::Click(w.cmdSelect);
    });
    ASSERT_TRUE(searcher.SearchVessel(QStringLiteral("MV PACIFIC")));
    prompter().VerifyDone();
    EXPECT_EQ(searcher.Code, QStringLiteral("V002"));
    EXPECT_EQ(searcher.Description, QStringLiteral("MV PACIFIC DAWN"));

    // Several admission types: the ones beginning with the text, picked; Cancel keeps the earlier pick.
    prompter().ExpectModal<discharge::frmSearcher>([](discharge::frmSearcher& w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Admission Types"));
        EXPECT_EQ(w.grdDispWindow->DataRowCount(), 5);
        gesture::Click(w.cmdCancel);
    });
    EXPECT_FALSE(searcher.SearchAdmissionType(QString()));
    prompter().VerifyDone();
    EXPECT_EQ(searcher.Code, QStringLiteral("V002"));
}

} // namespace
