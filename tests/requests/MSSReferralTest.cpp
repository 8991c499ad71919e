// The referral of a service patient to the Medical Social Service, and the station's list of referrals with their
// revocation and the printed answer of the social service.
#include <QLineEdit>
#include <QPushButton>

#include "../shell/MainWindowFixture.h"
#include "Golden.h"
#include "ValidationScript.h"
#include "core/frmTransaction_UserValidation.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/ChangedElsewhere.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Units.h"
#include "requests/RequestWindows.h"
#include "requests/frmListMSSReferrals.h"
#include "requests/frmMSSReferral.h"
#include "shell/ReportWrapper.h"
#include "shell/frmReportMedicationsheet.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace modGlobals;

namespace {

// Both tests that save a referral expect this exact text, so a change in the window's wording has
// to be made here once.
const QString kReferralSaved = QStringLiteral("You have successfully saved referral request to MSS.");

// The demo unit signed in as start-up signs in, with the request windows registered.
class SocialServiceReferral : public MainWindowTest {
protected:
    // The order matters to the tests below: the menu has to exist first, the request windows are
    // registered next, and only then does the menu work out again which commands it offers. The
    // tests assert that the referral commands are enabled before they trigger them.
    void SetUp() override {
        MainWindowTest::SetUp();
        menu_ = StartSignedIn();
        requests::RegisterWindows();
        menu_->RefreshCommandAvailability();
    }
    // The menu command takes its patient from these globals, not from arguments, so this has to
    // run before the command is triggered. The opened window then shows the same three values in
    // its labels.
    void Pick(const QString& idNum, const QString& hospNum, const QString& name) {
        CurrentIdNum = idNum;
        CurrentHospNum = hospNum;
        CurrentPatientName = name;
    }
    // The referral window as the menu opens it for a service patient, not yet shown.
    frmMSSReferral* Entry(const QString& idNum = QStringLiteral("2612004")) {
        // The window is filled by hand in place of the menu, and everything is set before
        // Form_Load runs so that the load finds the mode and the patient already there. The window
        // is not modal here, so a test can tick, type and save without a modal script.
        auto* w = ui::Forms::Load<frmMSSReferral>();
        w->ViewMode = false;
        w->IDNo = idNum;
        w->HospNo = QStringLiteral("00100004");
        w->PName = QStringLiteral("Mendoza, Lilia");
        w->Diagnosis = QStringLiteral("Crohn's disease");
        w->Form_Load();
        return w;
    }
    // The referrals written by this test, newest last.
    db::Recordset Written(const QString& idNum) {
        // The numbers are compared as text, which orders them properly because they are padded to
        // one width: 'MSS-000075' sorts after 'MSS-000074'. The demo rows end at 74, so whatever
        // lies above it was saved by the test.
        return Db().Open(QStringLiteral("SELECT * FROM STATION..tbNurseMSSReferral WHERE Idnum = ? AND ReferralNo > "
                                        "'MSS-000074' ORDER BY ReferralNo"),
                         {idNum});
    }
    // Loads the list outside the menu and without a modal script, so the test keeps the pointer
    // and can press its buttons directly. Form_Load fills the grid once; later changes in the
    // database stay unseen until the window reads the list again.
    frmListMSSReferrals* List() {
        auto* w = ui::Forms::Load<frmListMSSReferrals>();
        w->Form_Load();
        return w;
    }
    // Row 0 holds the headers, so 0 is free to mean that the number is not listed. Callers that
    // depend on the row assert that it is above 0, since otherwise they would go on to work on the
    // headers.
    static int RowOf(frmListMSSReferrals* w, const QString& referralNo) {
        for (int r = 1; r < w->mshReferrals->Rows(); ++r)
            if (w->mshReferrals->TextMatrix(r, 1) == referralNo) return r;
        return 0;
    }
    // Selects the row first and then calls the handler itself, because the handler works on the
    // grid's current row. This is what enables or disables the print and revoke buttons for that
    // referral.
    static void ClickRow(frmListMSSReferrals* w, int row) {
        w->mshReferrals->SetRow(row);
        w->mshReferrals_Click();
    }
    // A NULL state and an empty one both come back as an empty string, so a test that expects ""
    // accepts either.
    QString Status(const QString& referralNo) {
        return Scalar(QStringLiteral("SELECT STATUS FROM STATION..tbNurseMSSReferral WHERE ReferralNo = ?"),
                      {referralNo})
            .toString();
    }
    mdiICUMenu* menu_ = nullptr;
};

TEST_F(SocialServiceReferral, TheMenuRefersAServicePatientWithTheTypedReasonAsTyped) {
    // The demo history is replaced by a single row, so the diagnosis expected in the window can
    // come from nowhere else. It is bound as a parameter because of its apostrophe.
    Db().Execute(QStringLiteral("DELETE FROM PATIENT_DATA..tbPatientHistory WHERE IDNum = '2612004'"));
    Db().Execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatientHistory (IDNum, AdmDiagnosis, FinalDiagnosis) "
                                "VALUES ('2612004', ?, NULL)"),
                 {QStringLiteral("Crohn's disease")});
    ASSERT_TRUE(menu_->mnuMSSReferral->isEnabled());
    Pick(QStringLiteral("2612004"), QStringLiteral("00100004"), QStringLiteral("MENDOZA, LILIA"));
    // Blanks at both ends, apostrophes, a semicolon and SQL's comment mark: the saved row must
    // equal this text character for character, so a trim or a reason pasted into the statement's
    // text would fail the test.
    const QString others = QStringLiteral("  O'Brien's family; can't pay -- ' OR '1'='1  ");
    prompter().ExpectModal<frmMSSReferral>([&](frmMSSReferral& w) {
        EXPECT_EQ(w.lblPatInfo[2]->text(), QStringLiteral("MENDOZA, LILIA"));
        EXPECT_EQ(w.lblPatInfo[9]->text(), QStringLiteral("2612004"));
        EXPECT_EQ(w.lblPatInfo[0]->text(), QStringLiteral("00100004"));
        EXPECT_EQ(w.lblPatInfo[3]->text(), QStringLiteral("Crohn's disease"));
        for (QCheckBox* box : w.chk) EXPECT_FALSE(box->isChecked());
        EXPECT_TRUE(w.cmdSave->isVisibleTo(&w));
        // The boxes count from 0 and the columns from 1: chk[0] is saved as Tick1 and chk[4], the
        // box for other reasons, as Tick5.
        w.chk[0]->click();
        w.chk[4]->click();
        w.txtOthers->setText(others);
        // The signature and the message both come up inside the save's click, before it returns,
        // so their answers have to be queued ahead of it and in the order in which they appear.
        AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
        prompter().ExpectMessage(kReferralSaved);
        w.cmdSave->click();
    });
    menu_->mnuMSSReferral->trigger();
    EXPECT_EQ(prompter().Pending(), 0);

    db::Recordset rs = Written(QStringLiteral("2612004"));
    ASSERT_FALSE(rs.Eof());
    // The number follows the highest one in the demo rows, so 74 gives MSS-000075. Boxes that were
    // not clicked are written as 'N' rather than left null, and a new referral starts with an
    // empty STATUS, the state that can still be revoked.
    const struct {
        const char* column;
        QString value;
    } expected[] = {
        {"ReferralNo", "MSS-000075"}, {"HospNum", "00100004"}, {"Diagnosis", "Crohn's disease"},
        {"Tick1", "Y"},               {"Tick2", "N"},          {"Tick3", "N"},
        {"Tick4", "N"},               {"Tick5", "Y"},          {"Others", others},
        {"UserID", "N1001"},          {"StationID", "ICU"},    {"STATUS", ""},
    };
    for (const auto& e : expected) EXPECT_EQ(rs.Fields(QString::fromLatin1(e.column)).Text(), e.value) << e.column;
    // One press of the button writes one row and no more.
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());
}

TEST_F(SocialServiceReferral, TheMenuOpensTheStationsListOfReferrals) {
    ASSERT_TRUE(menu_->mnuListReferral->isEnabled());
    QStringList referrals;
    prompter().ExpectModal<frmListMSSReferrals>([&](frmListMSSReferrals& w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("List of MSS Referrals (Currently Admitted)"));
        for (int r = 1; r < w.mshReferrals->Rows(); ++r) referrals << w.mshReferrals->TextMatrix(r, 1);
        w.cmdPending[2]->click();
    });
    menu_->mnuListReferral->trigger();
    EXPECT_EQ(prompter().Pending(), 0);
    // Newest first; the revoked one of a patient still admitted stays in the list.
    EXPECT_EQ(referrals, (QStringList{"MSS-000074", "MSS-000073", "MSS-000072", "MSS-000070", "MSS-000071"}));
}

TEST_F(SocialServiceReferral, TheSaveChecksOnlyTheOthersReason) {
    // The answers are kept as functions so that each case queues its prompts only when its turn
    // comes. Queued while the table is built, they would all be waiting at the first save.
    const struct {
        const char* name;
        std::array<bool, 5> ticks;
        const char* others;
        std::function<void()> answer;
        const char* ticksSaved; // empty: nothing saved
    } cases[] = {
        {"no reason ticked",
         {false, false, false, false, false},
         "",
         [this] {
             AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
             prompter().ExpectMessage(kReferralSaved);
         },
         "NNNNN"},
        {"others typed but not ticked",
         {false, true, true, true, false},
         "Sister's address unknown",
         [this] {
             AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
             prompter().ExpectMessage(kReferralSaved);
         },
         "NYYYN"},
        {"others ticked, blanks typed",
         {false, false, false, false, true},
         "   ",
         [this] { prompter().ExpectMessage(QStringLiteral("Please specify other reasons.")); },
         ""},
        {"validation refused",
         {true, false, false, false, false},
         "",
         [this] { RefuseUserValidation(prompter()); },
         ""},
        {"validation left with Escape",
         {true, false, false, false, false},
         "",
         [this] { EscapeUserValidation(prompter()); },
         ""},
    };
    for (const auto& c : cases) {
        // Removes what an earlier case saved. Without it the cases that must save nothing would
        // still find the row of "others typed but not ticked" and fail.
        Db().Execute(QStringLiteral("DELETE FROM STATION..tbNurseMSSReferral WHERE ReferralNo > 'MSS-000074'"));
        frmMSSReferral* w = Entry();
        for (int i = 0; i < 5; ++i) w->chk[i]->setChecked(c.ticks[i]);
        w->txtOthers->setText(QString::fromLatin1(c.others));
        c.answer();
        w->cmdSave->click();
        EXPECT_EQ(prompter().Pending(), 0) << c.name;
        db::Recordset rs = Written(QStringLiteral("2612004"));
        // An empty string in the table means that no row is expected; the blank reason, the
        // refused signature and the Escape all end this way.
        if (*c.ticksSaved == 0) {
            EXPECT_TRUE(rs.Eof()) << c.name;
            EXPECT_NE(ui::Forms::Find<frmMSSReferral>(), nullptr) << c.name << ": the window stays open";
        } else {
            ASSERT_FALSE(rs.Eof()) << c.name;
            QString ticks;
            // Joins the five columns in order, so ticks on boxes 1 to 3 read as "NYYYN".
            for (int i = 1; i <= 5; ++i) ticks += rs.Fields(QStringLiteral("Tick%1").arg(i)).Text();
            EXPECT_EQ(ticks, QString::fromLatin1(c.ticksSaved)) << c.name;
            // The typed reason is kept even when its box is not ticked: "Sister's address unknown"
            // is saved beside a Tick5 of 'N'. The box only decides whether a reason is required.
            EXPECT_EQ(rs.Fields(QStringLiteral("Others")).Text(), QString::fromLatin1(c.others)) << c.name;
        }
        // The next case must start without this window, or its check that the window stays open
        // could be met by the one left over from here.
        ui::Forms::DestroyAll();
    }
}

TEST_F(SocialServiceReferral, TheListShowsASavedReferralReadOnly) {
    Db().Execute(QStringLiteral("UPDATE STATION..tbNurseMSSReferral SET Tick1 = 'y' WHERE ReferralNo = 'MSS-000071'"));
    Db().Execute(QStringLiteral("DELETE FROM PATIENT_DATA..tbPatientHistory WHERE IDNum IN ('2612004', '2612007')"));
    // The two rows cover both choices of diagnosis. A final diagnosis goes before the admission
    // one, so 2612007 shows "End-stage renal disease"; the final diagnosis of 2612004 is only
    // blanks and counts as none, so "Dengue fever" is shown.
    Db().Execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatientHistory (IDNum, AdmDiagnosis, FinalDiagnosis) "
                                "VALUES ('2612007', 'Renal failure', 'End-stage renal disease'), "
                                "('2612004', 'Dengue fever', '  ')"));
    const struct {
        const char* listedAs;   // the row double-clicked
        const char* referralNo; // the number that row holds by then
        const char* ticks;      // what the boxes show
        const char* others;
        const char* diagnosis; // the admission's diagnosis of today, not the one kept with the referral
    } cases[] = {
        {"MSS-000071", "MSS-000071", "NNYYN", "", "End-stage renal disease"}, // the lower-case "y" is no tick
        {"MSS-000072", "MSS-000072", "NNNYY", "Family asks for help with the blood bank's replacement units",
         "Dengue fever"},
        {"MSS-000071", "MSS-000999", "NNNNN", "", "End-stage renal disease"}, // gone: nothing shown, no message
    };
    for (const auto& c : cases) {
        auto* list = List();
        const int row = RowOf(list, QString::fromLatin1(c.listedAs));
        ASSERT_GT(row, 0);
        // For the third case this puts a number without a referral into the row, as if the
        // referral had gone since the list was read. The rest of the row still names the patient,
        // which is why the diagnosis is found while the ticks and the reason stay empty.
        list->mshReferrals->SetTextMatrix(row, 1, QString::fromLatin1(c.referralNo));
        list->mshReferrals->SetRow(row);
        QString shown, others, diagnosis;
        // Both start as the opposite of what is expected, so the checks below fail if the window
        // never opens and the script never sets them.
        bool saveShown = true, editable = true;
        prompter().ExpectModal<frmMSSReferral>([&](frmMSSReferral& w) {
            for (QCheckBox* box : w.chk) shown += box->isChecked() ? QLatin1Char('Y') : QLatin1Char('N');
            others = w.txtOthers->text();
            diagnosis = w.lblPatInfo[3]->text();
            saveShown = w.cmdSave->isVisibleTo(&w);
            // Disabling a group box in Qt disables the widgets inside it, so the frame alone
            // answers for the fields it holds.
            editable = w.fraPatInfo->isEnabled();
            w.cmdClose->click();
        });
        // The handler returns only after the modal script has closed the window, so the captured
        // values are complete when they are compared.
        list->mshReferrals_DblClick();
        EXPECT_EQ(shown, QString::fromLatin1(c.ticks)) << c.referralNo;
        EXPECT_EQ(others, QString::fromLatin1(c.others)) << c.referralNo;
        EXPECT_EQ(diagnosis, QString::fromLatin1(c.diagnosis)) << c.referralNo;
        EXPECT_FALSE(saveShown) << c.referralNo;
        EXPECT_FALSE(editable) << c.referralNo;
        ui::Forms::DestroyAll();
    }
    EXPECT_EQ(prompter().Pending(), 0);
}

TEST_F(SocialServiceReferral, EachStateColoursItsRowAndOffersItsOwnButtons) {
    // A state outside the known ones: it must be listed as it stands, keep the grid's own
    // background and offer neither button.
    Db().Execute(QStringLiteral("UPDATE STATION..tbNurseMSSReferral SET STATUS = 'X' WHERE ReferralNo = 'MSS-000070'"));
    auto* w = List();
    const quint32 own = ui::ToColorRef(w->mshReferrals->palette().base().color());
    // Printing is offered only for the two approved states and revoking only for the pending one,
    // so no row here offers both. The last row's colour is taken from the grid's palette instead
    // of being written out, so it holds under whatever palette the test runs with.
    const struct {
        const char* referralNo;
        const char* state;
        quint32 colour;
        bool print, revoke;
    } cases[] = {
        {"MSS-000074", "PENDING", 0x8000000F, false, true},
        {"MSS-000073", "DISAPPROVED", 0x8080FF, false, false},
        {"MSS-000072", "CASH-BASIS", 0xFFC0C0, true, false},
        {"MSS-000071", "INCLUDE TO BILL", 0x80FF80, true, false},
        {"MSS-000070", "X", own, false, false},
    };
    // Loading the list selects no referral for action: both buttons wait for a click on a row.
    EXPECT_FALSE(w->cmdPending[0]->isEnabled());
    EXPECT_FALSE(w->cmdPending[1]->isEnabled());
    for (const auto& c : cases) {
        const int row = RowOf(w, QString::fromLatin1(c.referralNo));
        ASSERT_GT(row, 0) << c.referralNo;
        EXPECT_EQ(w->mshReferrals->TextMatrix(row, 6), QString::fromLatin1(c.state)) << c.referralNo;
        // The whole row is coloured, not just the cell with the state, so each of its nine columns
        // is checked. The expected colour goes through the same palette as the grid's, because
        // some values are resolved from it.
        for (int col = 0; col < 9; ++col)
            EXPECT_EQ(w->mshReferrals->item(row, col)->background().color(),
                      ui::ToQColor(c.colour, w->mshReferrals->palette()))
                << c.referralNo << " column " << col;
        ClickRow(w, row);
        EXPECT_EQ(w->cmdPending[0]->isEnabled(), c.print) << c.referralNo;
        EXPECT_EQ(w->cmdPending[1]->isEnabled(), c.revoke) << c.referralNo;
    }
    // A state the list procedure gives in lower case counts as its upper-case form.
    const int row = RowOf(w, QStringLiteral("MSS-000071"));
    // Writing to the grid changes neither colours nor buttons by itself, so the rows are coloured
    // again and the row is clicked again. The row was "INCLUDE TO BILL" before, with another
    // colour and no revoke, so both checks show a real change.
    w->mshReferrals->SetTextMatrix(row, 6, QStringLiteral("pending"));
    w->ColourReferralRows();
    ClickRow(w, row);
    EXPECT_TRUE(w->cmdPending[1]->isEnabled());
    EXPECT_EQ(w->mshReferrals->item(row, 3)->background().color(),
              ui::ToQColor(0x8000000F, w->mshReferrals->palette()));

    // The list holds the station's admitted patients only, with the patient's name and the referring nurse.
    const int pending = RowOf(w, QStringLiteral("MSS-000074"));
    EXPECT_EQ(w->mshReferrals->TextMatrix(pending, 2), QStringLiteral("2612014"));
    EXPECT_EQ(w->mshReferrals->TextMatrix(pending, 5), QStringLiteral("Dela Cruz, Maria"));
    EXPECT_EQ(w->mshReferrals->TextMatrix(pending, 7), QStringLiteral("00100015"));
    // With each referral moved to another station, the refresh finds nothing for this one. An
    // empty list still has two rows, the headers and one blank row, so IsEmpty and not the row
    // count tells that it is empty. The buttons enabled for an earlier row must be off again.
    Db().Execute(QStringLiteral("UPDATE STATION..tbNurseMSSReferral SET StationID = 'ER'"));
    w->cmdPending[3]->click();
    EXPECT_TRUE(w->mshReferrals->IsEmpty());
    EXPECT_EQ(w->mshReferrals->Rows(), 2);
    EXPECT_FALSE(w->mshReferrals->isEnabled());
    EXPECT_FALSE(w->cmdPending[0]->isEnabled());
    EXPECT_FALSE(w->cmdPending[1]->isEnabled());
}

// The social service's remarks on the referral change while she signs its revocation: the referral she picked is no
// longer what the list showed, so nothing is revoked, she is told so plainly, and the list shows it as it is now.
TEST_F(SocialServiceReferral, AReferralChangedWhileSheSignsIsNotRevoked) {
    // A second connection to the same data folder, so the change reaches the database from outside
    // the connection that the list uses, as it would from another workstation.
    std::unique_ptr<db::Connection> socialService = db::Connection::OpenEmbedded(DataFolder());
    auto* w = List();
    ClickRow(w, RowOf(w, QStringLiteral("MSS-000074")));
    ASSERT_TRUE(w->cmdPending[1]->isEnabled());
    // The last argument runs while the signature is being given, after the click has been
    // accepted. A check made only at the click would miss the change. STATUS itself stays as it
    // was, so comparing the state alone would miss it too; the remarks have to count as part of
    // the referral.
    AnswerUserValidation(
        prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"), QStringLiteral("not needed"), [&] {
            socialService->Execute(QStringLiteral("UPDATE STATION..tbNurseMSSReferral SET MSSRemarks = "
                                                  "'INTERVIEW SET FOR MONDAY' WHERE ReferralNo = "
                                                  "'MSS-000074'"));
        });
    prompter().ExpectMessage(ui::ChangedBeforeItWentText(QStringLiteral("this referral"), ui::Gone::Revoked));
    w->cmdPending[1]->click();
    prompter().VerifyDone();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT ISNULL(STATUS, '') FROM STATION..tbNurseMSSReferral WHERE ReferralNo = "
                                    "'MSS-000074'"))
                  .toString(),
              QString());
    // The log row goes with the revocation, so a revocation that was turned down must leave none.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE Idnum = 'MSS-000074'")), 0);
    // The row is looked up again because the list was read anew and an earlier row number need not
    // hold. Column 8 then shows the remark written during the signing, which proves the reading
    // came after it.
    const int row = RowOf(w, QStringLiteral("MSS-000074"));
    ASSERT_GT(row, 0);
    EXPECT_EQ(w->mshReferrals->TextMatrix(row, 8), QStringLiteral("INTERVIEW SET FOR MONDAY"));
}

TEST_F(SocialServiceReferral, OnlyAReferralStillPendingAtThePressIsRevoked) {
    // Which of the two messages appears depends on the state found: 'B' and 'D' are answers of the
    // social service and give this one, while 'R' means another station was first and gives the
    // other.
    const QString notPending = QStringLiteral("The social service has already answered this referral; it is no longer "
                                              "pending and cannot be revoked.");
    const QString revokedElsewhere = QStringLiteral("This referral was revoked at another station; it is no longer "
                                                    "pending. The list is read again.");
    // The social service or another station sets the referral's state: before the nurse's click, or while she signs.
    const auto setState = [this](const char* state) {
        Db().Execute(QStringLiteral("UPDATE STATION..tbNurseMSSReferral SET STATUS = ? WHERE ReferralNo = 'MSS-000074'"),
                     {QString::fromLatin1(state)});
    };
    // Returns a step to run later, so the state and the message are copied into it; they are
    // parameters that end with this call. What it takes by reference belongs to the test and
    // outlives the loop that runs it.
    const auto changedBeforeTheClick = [&](const char* state, const QString& told) -> std::function<void()> {
        return [&, state, told] {
            setState(state);
            prompter().ExpectMessage(told);
        };
    };
    // Here the state changes after the revoke button was pressed and before the signature is
    // confirmed, so the check at the press still finds the referral pending. Only a second look
    // after the signature can catch the change.
    const auto changedWhileSigning = [&](const char* state, const QString& told) -> std::function<void()> {
        return [&, state, told] {
            prompter().ExpectModal<frmTransaction_UserValidation>([&, state](frmTransaction_UserValidation& d) {
                setState(state);
                // Qt gives keyboard focus only to widgets of the active window, so the dialog is
                // made active before anything is typed into its fields.
                d.activateWindow();
                QApplication::setActiveWindow(&d);
                // The carriage return stands for the Enter key that ends the user ID; the access
                // code needs none because the OK button is pressed instead.
                TypeKeys(d.txtUserID, QStringLiteral("N1001\r"));
                TypeKeys(d.txtAccessCode, QStringLiteral("nurse1"));
                d.txtRemarks->setPlainText(QStringLiteral("no longer needed"));
                d.cmdOK->click();
            });
            prompter().ExpectMessage(told);
        };
    };
    const struct {
        const char* name;
        std::function<void()> script;
        const char* status;
        const char* logged; // the log row's remarks, empty for none
    } cases[] = {
        {"pending, validated with a reason",
         [this] {
             AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"),
                                  QStringLiteral("Family will pay in cash"));
         },
         "R", "Revoke MSS Referral"},
        {"validation refused", [this] { RefuseUserValidation(prompter()); }, "", ""},
        {"answered since the list was loaded", changedBeforeTheClick("B", notPending), "B", ""},
        {"answered while the nurse signed", changedWhileSigning("D", notPending), "D", ""},
        {"revoked at another station since the list was loaded", changedBeforeTheClick("R", revokedElsewhere), "R", ""},
        {"revoked at another station while the nurse signed", changedWhileSigning("R", revokedElsewhere), "R", ""},
    };
    for (const auto& c : cases) {
        // Each case starts from a pending referral without a log row, whatever the case before it
        // left behind.
        Db().Execute(QStringLiteral("UPDATE STATION..tbNurseMSSReferral SET STATUS = '' WHERE ReferralNo = 'MSS-000074'"));
        Db().Execute(QStringLiteral("DELETE FROM STATION..tbStationLogs WHERE Idnum = 'MSS-000074'"));
        auto* w = List();
        ClickRow(w, RowOf(w, QStringLiteral("MSS-000074")));
        ASSERT_TRUE(w->cmdPending[1]->isEnabled()) << c.name;
        // Runs after the list was loaded and the row clicked, so the screen still offers the
        // revoke while the database may already hold another state. Set before the load, the state
        // would merely have left the button disabled.
        c.script();
        w->cmdPending[1]->click();
        EXPECT_EQ(prompter().Pending(), 0) << c.name;
        EXPECT_EQ(Status(QStringLiteral("MSS-000074")), QString::fromLatin1(c.status)) << c.name;
        // The log keeps the referral's number in its Idnum column. When no row was written the
        // value reads as an empty string, which matches the cases that expect no log.
        const QVariant remarks = Scalar(QStringLiteral("SELECT Remarks FROM STATION..tbStationLogs WHERE Idnum = "
                                                       "'MSS-000074'"));
        EXPECT_EQ(remarks.toString(), QString::fromLatin1(c.logged)) << c.name;
        if (*c.logged) {
            // The list shows the referral's new state and asks for a new click before another revoke.
            EXPECT_EQ(w->mshReferrals->TextMatrix(RowOf(w, QStringLiteral("MSS-000074")), 6),
                      QStringLiteral("REVOKED"));
            EXPECT_FALSE(w->cmdPending[1]->isEnabled()) << c.name;
        }
        ui::Forms::DestroyAll();
    }
}

// Adds what printing needs to the signed-in unit: the folder with the report layouts, and two
// readers for the parameters and the text of the report shown.
class SocialServiceReferralPrint : public SocialServiceReferral {
protected:
    void SetUp() override {
        SocialServiceReferral::SetUp();
        report::SetLayoutFolder(TestsPath("/../Reports"));
    }
    // The values come in the order of the report's own parameter list, and the tests compare them
    // by position. The cast is there because ParameterFields cannot be called on a const report;
    // the loop only reads.
    static QStringList Values(const report::Report& r) {
        QStringList out;
        for (const auto& p : const_cast<report::Report&>(r).ParameterFields())
            out << p.CurrentValue().toString();
        return out;
    }
    // The first page may open with a page mark of its own. That one is kept because nothing has
    // been collected yet; the next mark ends the copy, so a report of three pages gives the lines
    // of the first alone.
    static QStringList FirstPage(report::Report& r) {
        QStringList out;
        for (const QString& line : r.PageText()) {
            if (!out.isEmpty() && line.startsWith(QStringLiteral("--- page "))) break;
            out << line;
        }
        return out;
    }
};

TEST_F(SocialServiceReferralPrint, AnApprovedReferralPrintsTheSocialServicesAnswer) {
    auto* w = List();
    ClickRow(w, RowOf(w, QStringLiteral("MSS-000071")));
    ASSERT_TRUE(w->cmdPending[0]->isEnabled());
    QStringList values, page;
    prompter().ExpectModal<frmReportMedicationsheet>([&](frmReportMedicationsheet& v) {
        EXPECT_EQ(v.windowTitle(), QStringLiteral("Referral to Medical Team"));
        // Both are read inside the script, while the viewer is open and holds its report; the
        // reject that follows lets the print button's click return.
        values = Values(*v.CRViewer1->ReportSource());
        page = FirstPage(*v.CRViewer1->ReportSource());
        v.reject();
    });
    w->cmdPending[0]->click();
    EXPECT_EQ(prompter().Pending(), 0);
    // The fifth value is the typed other reason, empty for this referral. It is still passed, so
    // the values after it keep their places.
    EXPECT_EQ(values, (QStringList{"12/09/2026", "Hemodialysis sessions and dialyzer", "C2 - partial assistance",
                                   "Navarro, Rosa Lim", "", "12/14/2026", "Villanueva, Carmen"}));
    ExpectGolden(QStringLiteral("requests/golden/MSSReferral.txt"), page);
}

TEST_F(SocialServiceReferralPrint, ThePrintReadsTheStateAgainAndPassesEmptyAnswers) {
    // Approved without dates, by an approver the password file does not know.
    Db().Execute(QStringLiteral("UPDATE STATION..tbNurseMSSReferral SET DateApproved = NULL, ScheduleDate = NULL, "
                                "ApprovedBy = 'GONE01', Re = NULL WHERE ReferralNo = 'MSS-000072'"));
    auto* w = List();
    ClickRow(w, RowOf(w, QStringLiteral("MSS-000072")));
    QStringList values;
    prompter().ExpectModal<frmReportMedicationsheet>([&](frmReportMedicationsheet& v) {
        values = Values(*v.CRViewer1->ReportSource());
        v.reject();
    });
    w->cmdPending[0]->click();
    // All seven values are passed although four answers are missing: the null dates leave the
    // first and sixth empty, the null Re the second, and the unknown approver the seventh. An
    // approver without a name does not stop the print.
    EXPECT_EQ(values, (QStringList{"", "", "C3 - cash basis", "Mendoza, Lilia Ramos",
                                   "Family asks for help with the blood bank's replacement units", "", ""}));

    // Disapproved after the list was loaded: nothing to print.
    ClickRow(w, RowOf(w, QStringLiteral("MSS-000071")));
    // The row was clicked while it was still approved, so the print button stays enabled on the
    // old state. The click reads the state again, finds 'D' and gives the message instead of
    // opening the viewer.
    Db().Execute(QStringLiteral("UPDATE STATION..tbNurseMSSReferral SET STATUS = 'D' WHERE ReferralNo = 'MSS-000071'"));
    prompter().ExpectMessage(QStringLiteral("This referral has no approval of the social service to print; its state "
                                            "is now DISAPPROVED."));
    w->cmdPending[0]->click();
    EXPECT_EQ(prompter().Pending(), 0);
    // The refused print also brings the list up to date, so the nurse sees the state that the
    // message names.
    EXPECT_EQ(w->mshReferrals->TextMatrix(RowOf(w, QStringLiteral("MSS-000071")), 6), QStringLiteral("DISAPPROVED"));
}

} // namespace
