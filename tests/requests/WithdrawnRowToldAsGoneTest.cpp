// A row she answers (revokes, cancels, confirms) is deleted at another station while she is asked: nothing is written,
// and she is told it is no longer on file, never that someone answered, processed or revoked it.
#include "Gestures.h"
#include "RequestsFixture.h"
#include "ServerRoad.h"
#include "ValidationScript.h"
#include "discharge/DischargeWindows.h"
#include "discharge/frmNotificationOfRoomTransfer.h"
#include "discharge/frmProcessNotification.h"
#include "platform/db/Connection.h"
#include "platform/ui/ChangedElsewhere.h"
#include "platform/ui/Forms.h"
#include "requests/frmListMSSReferrals.h"
#include "requests/frmNotificationforHemodialysis.h"
#include "requests/frmPTRequestEntry.h"

using namespace modGlobals;

class WithdrawnRowToldAsGoneFixture : public RequestsTest {
protected:
    void SetUp() override {
        RequestsTest::SetUp();
        discharge::RegisterWindows();
        otherStation_ = db::Connection::OpenEmbedded(DataFolder());
    }
    void TearDown() override {
        ui::Forms::DestroyAll();
        otherStation_.reset();
        server_road::PutBack();
        RequestsTest::TearDown();
    }
    // The station on the road the test names, from its sign-in on.
    virtual bool OnTheServer() const = 0;
    void ConnectStation() override {
        if (OnTheServer()) server_ = server_road::OnStation(DataFolder());
    }

public:
    // The other station's deletion, made while she is asked; the station log as it stands then.
    std::function<void()> Deleting(const QString& statement) {
        return [this, statement] {
            otherStation_->Execute(statement);
            logRowsWhenAsked_ = Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs"));
        };
    }
    // Shows the window and clicks the data row whose `column` holds `key`, on its first column shown.
    static void ClickRowOf(QWidget* window, ui::FlexGrid& grid, const QString& key, int column) {
        gesture::Show(window);
        int shown = 1;
        while (shown < grid.Cols() - 1 && (grid.isColumnHidden(shown) || grid.columnWidth(shown) == 0))
            ++shown;
        for (int r = 1; r < grid.Rows(); ++r)
            if (grid.TextMatrix(r, column) == key) {
                gesture::ClickCell(&grid, r, shown);
                return;
            }
        ADD_FAILURE() << "no row of " << key.toStdString();
    }
    // What she is told after her answer.
    void ThenTold() { prompter().ExpectMessage(told_); }
    using ChartTest::OpenChart;
    using ChartTest::OpenList;
    using QuellmarTest::Db;
    using QuellmarTest::prompter;
    using QuellmarTest::Scalar;

protected:
    QString told_;
    qint64 logRowsWhenAsked_ = -1;

private:
    std::unique_ptr<db::Connection> otherStation_;
    std::unique_ptr<DemoServer> server_;
};

namespace {

// One road: the row she answers, what she is told of it, and her answer, the row deleted while she is asked.
struct WithdrawnRow {
    const char* name;
    const char* what;
    ui::Gone answer;
    std::function<void(WithdrawnRowToldAsGoneFixture&)> answerWhileItIsDeleted;
};

const QString kRevokeNotice = QStringLiteral("Are you sure you want to revoke this notification?");

const WithdrawnRow kWithdrawnRows[] = {
    // ICU's own notice for 2612004 to the second floor's 201, revoked from the list of sent notices.
    {"SentNoticeRevoked", "this room transfer notice", ui::Gone::Revoked,
     [](WithdrawnRowToldAsGoneFixture& t) {
         t.Db().Execute(QStringLiteral("STATION..sp_Nurse_Save_NotificationForRoomTransfer ?, ?, ?, ?, ?, ?, ?, ?"),
                        {QStringLiteral("00100004"), QStringLiteral("2612004"), QStringLiteral("N1001"),
                         QStringLiteral("ICU-04"), QStringLiteral("ICU"), QStringLiteral("201"), QStringLiteral("2F"),
                         2500.0});
         discharge::frmNotificationOfRoomTransfer w;
         ASSERT_TRUE(w.Form_Load());
         t.ClickRowOf(&w, *w.mshflexnotification, QStringLiteral("2612004"), 3);
         t.prompter().ExpectMessage(kRevokeNotice, ui::Answer::Yes);
         AnswerUserValidation(t.prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"), {},
                              t.Deleting(QStringLiteral("DELETE FROM PATIENT_DATA..tbRoom_Transfer_Communication "
                                                        "WHERE IDNum = '2612004'")));
         t.ThenTold();
         gesture::Click(w.cmdOption[0]);
     }},
    // 2F's notice for 2612010 into ICU-10, revoked from the receiving station's list.
    {"ReceivedNoticeRevoked", "this room transfer notice", ui::Gone::Revoked,
     [](WithdrawnRowToldAsGoneFixture& t) {
         discharge::frmProcessNotification w;
         w.ShowType = 1;
         ASSERT_TRUE(w.Form_Load());
         t.ClickRowOf(&w, *w.mshflexnotification, QStringLiteral("2612010"), 3);
         AnswerUserValidation(t.prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
         t.prompter()
             .ExpectMessage(kRevokeNotice, ui::Answer::Yes)
             .WhileShown(t.Deleting(
                 QStringLiteral("DELETE FROM PATIENT_DATA..tbRoom_Transfer_Communication WHERE TransNum = 4471")));
         t.ThenTold();
         gesture::Click(w.cmdOption[0]);
     }},
    // The same notice confirmed as the patient list asks about it when she opens 2612010.
    {"PatientListNoticeConfirmed", "this room transfer notice", ui::Gone::Confirmed,
     [](WithdrawnRowToldAsGoneFixture& t) {
         frmSearch* list = t.OpenList();
         ASSERT_NE(list, nullptr);
         t.prompter().ExpectMessageContaining(QStringLiteral("Do you want to confirm the Room Transfer?"),
                                              ui::Answer::Yes);
         AnswerUserValidation(t.prompter(), QStringLiteral("N1002"), QStringLiteral("nurse2"));
         t.prompter()
             .ExpectMessage(QStringLiteral("Are you sure you want to Confirm this transfer?"), ui::Answer::Yes)
             .WhileShown(t.Deleting(
                 QStringLiteral("DELETE FROM PATIENT_DATA..tbRoom_Transfer_Communication WHERE TransNum = 4471")));
         t.ThenTold();
         EXPECT_EQ(t.OpenChart(list, QStringLiteral("2612010")), nullptr) << "the chart stays closed";
     }},
    // Navarro's pending hemodialysis notification, revoked from the station's list.
    {"HemodialysisNotificationRevoked", "this hemodialysis notification", ui::Gone::Revoked,
     [](WithdrawnRowToldAsGoneFixture& t) {
         auto* w = ui::Forms::Load<frmNotificationforHemodialysis>();
         w->IdNum = QStringLiteral("2612002");
         w->HospNum = QStringLiteral("00100002");
         ASSERT_TRUE(w->Form_Load());
         gesture::Show(w);
         gesture::Click(w->cmdList);
         t.ClickRowOf(w, *w->mshflexLsitHemodialysis, QStringLiteral("HD-000041"), 2);
         t.prompter().ExpectMessage(QStringLiteral("Are you sure you want to revoke this request?"), ui::Answer::Yes);
         AnswerUserValidation(t.prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"), {},
                              t.Deleting(QStringLiteral("DELETE FROM HEMODIALYSIS..tbHemo_Communication WHERE "
                                                        "RequestNum = 'HD-000041'")));
         t.ThenTold();
         w->mshflexLsitHemodialysis_DblClick();
     }},
    // Dela Cruz's pending referral to the social service, revoked from the station's list.
    {"MSSReferralRevoked", "this referral", ui::Gone::Revoked,
     [](WithdrawnRowToldAsGoneFixture& t) {
         auto* w = ui::Forms::Load<frmListMSSReferrals>();
         w->Form_Load();
         t.ClickRowOf(w, *w->mshReferrals, QStringLiteral("MSS-000074"), 1);
         ASSERT_TRUE(w->cmdPending[1]->isEnabled());
         AnswerUserValidation(t.prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"),
                              QStringLiteral("not needed"),
                              t.Deleting(QStringLiteral("DELETE FROM STATION..tbNurseMSSReferral WHERE ReferralNo = "
                                                        "'MSS-000074'")));
         t.ThenTold();
         gesture::Click(w->cmdPending[1]);
     }},
    // A waiting rehabilitation request of 2612001, cancelled from the request window's list.
    {"RehabilitationRequestCancelled", "this rehabilitation request", ui::Gone::Cancelled,
     [](WithdrawnRowToldAsGoneFixture& t) {
         t.Db().Execute(QStringLiteral("INSERT INTO STATION..tbNursePTRequestLink (IDNum, NurseID, Remarks, "
                                       "RequestDocID, RequestDate, Status) VALUES ('2612001', 'N1002', 'GAIT "
                                       "TRAINING', '102', GETDATE(), 'P')"));
         const QString number =
             t.Scalar(QStringLiteral("SELECT MAX(Requestnum) FROM STATION..tbNursePTRequestLink")).toString();
         frmPTRequestEntry w;
         w.PName = QStringLiteral("DELA CRUZ, JUAN");
         w.ID = QStringLiteral("2612001");
         w.Form_Load();
         t.ClickRowOf(&w, *w.mshflexList, number, 10);
         AnswerUserValidation(t.prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"), {},
                              t.Deleting(QStringLiteral("DELETE FROM STATION..tbNursePTRequestLink WHERE Requestnum "
                                                        "= ") +
                                         number));
         t.ThenTold();
         gesture::Click(w.cmdRevoke);
     }},
};

void PrintTo(const WithdrawnRow& road, std::ostream* os) {
    *os << road.name;
}

} // namespace

// On each road: the embedded database, and the demo behind a server through the installed driver.
class WithdrawnRowToldAsGone : public WithdrawnRowToldAsGoneFixture,
                               public ::testing::WithParamInterface<std::tuple<server_road::Road, WithdrawnRow>> {
protected:
    bool OnTheServer() const override { return std::get<0>(GetParam()) == server_road::Road::Server; }
};

TEST_P(WithdrawnRowToldAsGone, NothingIsWrittenAndSheIsToldItIsNoLongerOnFile) {
    const WithdrawnRow& c = std::get<1>(GetParam());
    told_ = ui::ChangedBeforeItWentText(QString::fromLatin1(c.what), c.answer, ui::Elsewhere::Deleted);
    c.answerWhileItIsDeleted(*this);
    prompter().VerifyDone();
    ASSERT_GE(logRowsWhenAsked_, 0) << "deleted while she was asked";
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs")), logRowsWhenAsked_)
        << "nothing logged: nothing was done";
}

INSTANTIATE_TEST_SUITE_P(ByRoad, WithdrawnRowToldAsGone,
                         ::testing::Combine(::testing::ValuesIn(server_road::kRoads),
                                            ::testing::ValuesIn(kWithdrawnRows)),
                         [](const ::testing::TestParamInfo<WithdrawnRowToldAsGone::ParamType>& info) {
                             return std::string(std::get<1>(info.param).name) +
                                    (std::get<0>(info.param) == server_road::Road::Server ? "OnTheServer" : "");
                         });
