// The notices as the nurse answers them: the room-transfer notice of another station taken in, a notice this station
// sent revoked, a discharge notice chosen and cleared; each window opened as the main window opens it and worked by
// clicks and keys.
#include "DischargeFixture.h"
#include "ServerRoad.h"
#include "DischargeGestures.h"
#include "discharge/frmClearPatient.h"
#include "discharge/frmDischargeNotice.h"
#include "discharge/frmNotificationOfRoomTransfer.h"
#include "discharge/frmProcessNotification.h"
#include "platform/ui/Forms.h"
#include "platform/ui/UnsavedEntries.h"

#include <QPlainTextEdit>
#include <QTreeWidget>

using namespace modGlobals;

// Notice 4471 brings 2612010 from the second floor (201) into ICU-10; 2612008 waits to be cleared for discharge.
// On each road: the embedded database, and the demo behind a server through the installed driver.
class NoticeGestures : public server_road::OnEachRoad<DischargeTest> {
protected:
    static int RowOf(const ui::FlexGrid& g, const QString& idNum) {
        for (int r = 1; r < g.Rows(); ++r)
            if (g.TextMatrix(r, 3) == idNum) return r;
        return -1;
    }
    // The discharge-notice list, when it shows: 2612008's notice clicked and Select.
    void PicksNoticeOf2612008() {
        prompter().ExpectModal<discharge::frmDischargeNotice>([](discharge::frmDischargeNotice& w) {
            QTreeWidgetItem* entry = nullptr;
            for (int i = 0; i < w.lvwRequest->topLevelItemCount(); ++i)
                if (w.lvwRequest->topLevelItem(i)->text(2) == u"2612008") entry = w.lvwRequest->topLevelItem(i);
            ASSERT_NE(entry, nullptr);
            gesture::Click(w.lvwRequest->viewport(), w.lvwRequest->visualItemRect(entry).center());
            gesture::Click(w.cmdSelect);
            EXPECT_FALSE(w.isVisible());
        });
    }
    QString Status(const QString& idNum) {
        return Scalar(QStringLiteral("SELECT ISNULL(RecordStatus, '') FROM PATIENT_DATA..tbRoom_Transfer_Communication "
                                     "WHERE IDNum = ?"),
                      {idNum})
            .toString();
    }
};

// The notice clicked, Enter on the list (nothing happens), Confirm, Save; the question taken by Enter; the notice is
// answered and the window closes.
TEST_P(NoticeGestures, NoticeFromAnotherStationTakenIn) {
    prompter().ExpectModal<discharge::frmProcessNotification>([this](discharge::frmProcessNotification& w) {
        const int row = RowOf(*w.mshflexnotification, QStringLiteral("2612010"));
        ASSERT_GE(row, 1);
        gesture::ClickCell(w.mshflexnotification, row, 1);
        gesture::Enter();
        EXPECT_TRUE(w.isVisible()) << "Enter on the list pressed a button";
        ASSERT_TRUE(w.cmdConfirm->isEnabled());
        gesture::Click(w.cmdConfirm);
        ASSERT_TRUE(w.pctDetails->isVisible());
        EXPECT_EQ(w.txtInfo[5]->text(), QStringLiteral("ICU-10"));
        AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
        prompter().ExpectMessagePressing(QStringLiteral("Are you sure you want to Confirm this transfer?"),
                                         ScriptedPrompter::Press::Enter);
        prompter().ExpectMessage(QStringLiteral("Patient successfully transfered to ICU-10"));
        gesture::Click(w.cmdSave[0]);
        EXPECT_FALSE(w.isVisible());
    });
    const QVariantMap answer =
        ui::OpenWindow(QStringLiteral("frmProcessNotification"), {{QStringLiteral("ShowType"), 1}});
    prompter().VerifyDone();
    EXPECT_TRUE(answer.value(QStringLiteral("Confirmed")).toBool());
    EXPECT_EQ(Status(QStringLiteral("2612010")), QStringLiteral("C"));
}

// A notice this station sent, revoked from the list of sent notices: the question first, then the validation.
TEST_P(NoticeGestures, SentNoticeRevoked) {
    Db().Execute(QStringLiteral("STATION..sp_Nurse_Save_NotificationForRoomTransfer ?, ?, ?, ?, ?, ?, ?, ?"),
                 {QStringLiteral("00100004"), QStringLiteral("2612004"), QStringLiteral("N1001"),
                  Scalar(QStringLiteral("SELECT RoomID FROM PATIENT_DATA..tbPatient WHERE IDNum = '2612004'"), {}),
                  QStringLiteral("ICU"), QStringLiteral("201"), QStringLiteral("2F"), 2500.0});
    discharge::frmNotificationOfRoomTransfer w;
    ASSERT_TRUE(w.Form_Load());
    gesture::Show(&w);
    const int row = RowOf(*w.mshflexnotification, QStringLiteral("2612004"));
    ASSERT_GE(row, 1);
    gesture::ClickCell(w.mshflexnotification, row, 1);
    gesture::Enter();
    EXPECT_TRUE(w.isVisible()) << "Enter on the list pressed a button";
    ASSERT_TRUE(w.cmdOption[0]->isEnabled());
    prompter().ExpectMessagePressing(QStringLiteral("Are you sure you want to revoke this notification?"),
                                     ScriptedPrompter::Press::Enter);
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    gesture::Click(w.cmdOption[0]);
    prompter().VerifyDone();
    EXPECT_NE(Status(QStringLiteral("2612004")), QString()) << "the notice is no longer pending";
    EXPECT_EQ(RowOf(*w.mshflexnotification, QStringLiteral("2612004")), -1);
    gesture::Click(w.cmdOption[1]);
    EXPECT_FALSE(w.isVisible());
}

// From the list as it opens, the arrows reach the notice and Enter chooses it: the highlighted row is the chosen one.
TEST_P(NoticeGestures, DischargeNoticeChosenByArrowsAndEnter) {
    prompter().ExpectModal<discharge::frmDischargeNotice>([](discharge::frmDischargeNotice& w) {
        int row = -1;
        for (int i = 0; i < w.lvwRequest->topLevelItemCount(); ++i)
            if (w.lvwRequest->topLevelItem(i)->text(2) == u"2612008") row = i;
        ASSERT_GE(row, 0);
        ASSERT_EQ(gesture::Focused(), w.lvwRequest);
        for (int i = 0; i < row; ++i) gesture::Press(Qt::Key_Down);
        gesture::Enter();
        EXPECT_FALSE(w.isVisible());
    });
    const QVariantMap notice = ui::OpenWindow(QStringLiteral("frmDischargeNotice"));
    prompter().VerifyDone();
    EXPECT_TRUE(notice.value(QStringLiteral("Valid")).toBool());
    EXPECT_EQ(notice.value(QStringLiteral("IdNum")).toString(), QStringLiteral("2612008"));
}

// The discharge notice chosen from the list and cleared with remarks typed; the main window opens the clearance
// window with the chosen notice.
TEST_P(NoticeGestures, DischargeNoticeChosenAndCleared) {
    PicksNoticeOf2612008();
    prompter().ExpectModal<discharge::frmClearPatient>([this](discharge::frmClearPatient& w) {
        EXPECT_EQ(w.txtAdmNo->text(), QStringLiteral("2612008"));
        gesture::Click(w.txtClearRemarks);
        gesture::Type(QStringLiteral("Bills settled; meds explained"));
        prompter().ExpectMessage(QStringLiteral("Patient has been cleared for discharge."));
        gesture::Click(w.cmdSave);
        EXPECT_FALSE(w.isVisible());
    });
    const QVariantMap notice = ui::OpenWindow(QStringLiteral("frmDischargeNotice"));
    ASSERT_TRUE(notice.value(QStringLiteral("Valid")).toBool());
    ui::OpenWindow(QStringLiteral("frmClearPatient"),
                   {{QStringLiteral("IdNum"), notice.value(QStringLiteral("IdNum"))}});
    prompter().VerifyDone();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT ClearRemarks FROM STATION..tbNurseDischargeNotice WHERE IDNum = '2612008' "
                                    "AND RecordStatus = 'P'"),
                     {})
                  .toString(),
              QStringLiteral("Bills settled; meds explained"));
}

// The clearance reached by the notice list, another patient highlighted on the unit's list: what an end nobody
// answers keeps of her remarks names the patient the window shows, by name and hospital number.
TEST_P(NoticeGestures, RemarksTypedInTheClearanceAreKeptForThePatientItShows) {
    CurrentIdNum = QStringLiteral("2612001");
    CurrentHospNum = QStringLiteral("00100001");
    CurrentPatientName = QStringLiteral("Santos, Ramon Cruz");
    PicksNoticeOf2612008();
    prompter().ExpectModal<discharge::frmClearPatient>([this](discharge::frmClearPatient& w) {
        gesture::Click(w.txtClearRemarks);
        gesture::Type(QStringLiteral("Bills settled"));
        const QString kept = ui::UnsavedEntriesText();
        const QString name = (w.txtSname->text().trimmed() + QStringLiteral(", ") + w.txtFname->text().trimmed() +
                              u' ' + w.txtMname->text().trimmed())
                                 .trimmed();
        EXPECT_TRUE(kept.startsWith(QStringLiteral("Clear Patient, for ") + name + QStringLiteral(" (hospital no. ") +
                                    w.txtHospNo->text().trimmed() + QStringLiteral(", admission no. 2612008)\n")))
            << kept.toStdString();
        EXPECT_FALSE(kept.contains(QStringLiteral("Santos"))) << kept.toStdString();
        prompter().ExpectMessage(QString::fromLatin1(ui::kLoseEntriesQuestion), ui::Answer::Yes);
        EXPECT_TRUE(gesture::CloseBox(&w));
    });
    const QVariantMap notice = ui::OpenWindow(QStringLiteral("frmDischargeNotice"));
    ASSERT_TRUE(notice.value(QStringLiteral("Valid")).toBool());
    ui::OpenWindow(QStringLiteral("frmClearPatient"),
                   {{QStringLiteral("IdNum"), notice.value(QStringLiteral("IdNum"))}});
    prompter().VerifyDone();
}

// Remarks typed where the window puts the keyboard, then Alt+I (Ignore): it asks as its close box does; No keeps the
// window and the remarks, Yes lets them go and nothing is cleared.
TEST_P(NoticeGestures, IgnoreWithRemarksTypedAsksAsTheCloseBoxDoes) {
    prompter().ExpectModal<discharge::frmClearPatient>([this](discharge::frmClearPatient& w) {
        ASSERT_EQ(gesture::Focused(), w.txtClearRemarks);
        gesture::Type(QStringLiteral("Bills settled"));
        prompter().ExpectMessagePressing(QString::fromLatin1(ui::kLoseEntriesQuestion), ScriptedPrompter::Press::Enter);
        gesture::Press(Qt::Key_I, Qt::AltModifier);
        // The key presses Ignore as a click does, the button seen going down and up.
        ASSERT_TRUE(QTest::qWaitFor([this] { return prompter().Pending() == 0; })) << "Ignore asked nothing";
        ASSERT_TRUE(w.isVisible());
        EXPECT_EQ(w.txtClearRemarks->toPlainText(), QStringLiteral("Bills settled"));
        prompter().ExpectMessage(QString::fromLatin1(ui::kLoseEntriesQuestion), ui::Answer::Yes);
        gesture::Press(Qt::Key_I, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&w] { return !w.isVisible(); }));
    });
    ui::OpenWindow(QStringLiteral("frmClearPatient"), {{QStringLiteral("IdNum"), QStringLiteral("2612008")}});
    prompter().VerifyDone();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseDischargeNotice WHERE IDNum = '2612008' "
                                    "AND ClearDate IS NOT NULL"),
                     {})
                  .toInt(),
              0);
}

INSTANTIATE_TEST_SUITE_P(Roads, NoticeGestures, ::testing::ValuesIn(server_road::kRoads), server_road::RoadName);
