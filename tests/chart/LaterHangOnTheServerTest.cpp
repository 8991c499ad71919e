// On a hospital's server that stops answering partway through a click's reads (a row's room checks, the chart's
// opening), the nurse reads once that the server did not answer in time, in the server's words: never that another
// workstation kept the database busy, which is the embedded database's reason.
#include "ChartInMainWindowFixture.h"
#include "ServerRoad.h"

namespace {

const QString kServersWords = QStringLiteral("it was kept busy too long, or the server or its network stopped answering");

class LaterHangOnTheServer : public server_road::FromSignIn<ChartInMainWindowTest> {
protected:
    // Every message said since the test began tells the server's words and none the embedded database's.
    void ExpectOnlyTheServersWords() {
        bool told = false;
        for (const auto& m : prompter().Messages()) {
            EXPECT_FALSE(m.text.contains(QStringLiteral("another workstation"))) << m.text.toStdString();
            told = told || m.text.contains(kServersWords);
        }
        EXPECT_TRUE(told) << "the nurse was not told the server did not answer";
    }
};

// A click on a row reads the admission, then its room checks: the maintained-room check never answered.
TEST_F(LaterHangOnTheServer, ARowClickWhoseRoomCheckHangsIsToldInTheServersWords) {
    EndCommandTimeoutsWhenHung();
    const int row = RowOf(list, QStringLiteral("2612002"));
    ASSERT_GT(row, 0);
    server->HangOn(QStringLiteral("sp_Nurse_Check_Maintained_Room"));
    prompter().ExpectMessageContaining(kServersWords);
    gesture::ClickCell(list->mshflexList, row, 2);
    prompter().VerifyDone();
    ExpectOnlyTheServersWords();
    EXPECT_EQ(server->Listener().StatementsHung(), 1);
    // The server answers again: the next click reads on a new link.
    ASSERT_TRUE(QTest::qWaitFor([] { return !modGlobals::Db().Away(); }));
    gesture::ClickCell(list->mshflexList, RowOf(list, kSantos), 2);
    EXPECT_EQ(modGlobals::CurrentIdNum, kSantos);
}

// The chart's opening reads its settings and catalogues first; a later read of the opening is never answered.
TEST_F(LaterHangOnTheServer, AChartOpeningWhoseLaterReadHangsIsToldInTheServersWords) {
    EndCommandTimeoutsWhenHung();
    const int row = RowOf(list, QStringLiteral("2612002"));
    ASSERT_GT(row, 0);
    gesture::ClickCell(list->mshflexList, row, 2);
    server->HangOn(QStringLiteral("sp_Get_Patient_ADMTypeMembership"));
    prompter().ExpectMessageContaining(kServersWords);
    gesture::DoubleClickCell(list->mshflexList, row, 2);
    WaitForHeader(Chart());
    prompter().VerifyDone();
    ExpectOnlyTheServersWords();
    EXPECT_EQ(server->Listener().StatementsHung(), 1);
}

} // namespace
