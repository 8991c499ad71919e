/*
 * Drives the window that grants rights to nurses, and the smaller one that only picks a nurse,
 * through their own controls, and checks the screen, the database and modGlobals. Picking a user
 * loads the stored rights as ticked items and unlocks saving; saving writes the ticked codes back
 * as one text such as |1|10. Many tests guard one rule from different sides: marks may be saved
 * only for the user they were read for, and only over the rights they were read from. Two tests
 * work as a pair, one playing a workstation and the other starting both and judging the result.
 */
#include "core/frmUserRights.h"
#include "QuellmarTest.h"
#include "StartLine.h"
#include "TwoStations.h"
#include "components/clsCurrentuser.h"
#include "core/UserRights.h"
#include "core/frmUser.h"
#include "core/modGlobals.h"
#include "platform/ui/ChangedElsewhere.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Forms.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QListWidget>

namespace {

// Sends press and release straight to the widget and returns when both are handled, so the widget
// needs neither the focus nor a running event loop.
void SendKey(QWidget* widget, int key, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(widget, &release);
}

// Feeds a text key by key, so that handlers for single keys run, which setText() would bypass. A
// '\r' is sent as the Return key.
void Type(QWidget* widget, const QString& text) {
    // Qt's codes for the letter keys are those of the capitals: 'd' goes out as key 0x44,
    // Qt::Key_D, with the text "d", so the box still receives the letter as typed.
    for (QChar c : text) {
        if (c == u'\r')
            SendKey(widget, Qt::Key_Return, QStringLiteral("\r"));
        else
            SendKey(widget, c.toUpper().unicode(), QString(c));
    }
}

// The rights the demo data offers, in the order of the window's list. The order matters, because
// marks are read and saved in list order. Code 7 is absent because that right is retired.
const QStringList kDemoCodes{QStringLiteral("1"),  QStringLiteral("2"),  QStringLiteral("3"),  QStringLiteral("4"),
                             QStringLiteral("5"),  QStringLiteral("6"),  QStringLiteral("8"),  QStringLiteral("9"),
                             QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("13"),
                             QStringLiteral("16"), QStringLiteral("17"), QStringLiteral("18"), QStringLiteral("19"),
                             QStringLiteral("20"), QStringLiteral("21"), QStringLiteral("22"), QStringLiteral("28"),
                             QStringLiteral("29")};

// Signs in an administrator who may manage users, so a test that wants a refusal has to sign in
// someone else. The static helpers work on the window's controls, while RightsOf() and AddUser()
// go to the database past the window.
class UserRightsWindow : public QuellmarTest {
protected:
    void SetUp() override {
        QuellmarTest::SetUp();
        SignInAs(QStringLiteral("IT3001"), QStringLiteral("admin1"));
    }

    frmUserRights* Open() { return ui::Forms::Load<frmUserRights>(); }

    // Row 0 holds the headings and column 1 the employee code. Rows without a code are skipped, so
    // a blank row left in the grid does not count as a person found.
    static QStringList GridCodes(const ui::FlexGrid* grid) {
        QStringList codes;
        for (int r = 1; r < grid->Rows(); ++r)
            if (!grid->TextMatrix(r, 1).isEmpty()) codes << grid->TextMatrix(r, 1);
        return codes;
    }

    // Searches as the nurse types and double-clicks the row of `employee`.
    static void Pick(frmUserRights* w, const QString& search, const QString& employee) {
        w->txtEmployeeID->setText(search);
        w->cmdSearch->click();
        // The list counts from 0 and the first employee is in grid row 1, hence the + 1. An
        // employee not found gives -1 + 1 = 0, which the next line rejects.
        const int row = static_cast<int>(GridCodes(w->grdUsers).indexOf(employee)) + 1;
        // A failed ASSERT leaves only this helper. The calling test goes on unless it asks
        // HasFatalFailure() itself.
        ASSERT_GT(row, 0) << employee.toStdString();
        // Stands in for the mouse: the window's handler for the double-click runs before this line
        // returns.
        Q_EMIT w->grdUsers->cellDoubleClicked(row, 1);
    }

    // Returns the codes behind the ticked items in list order, so that they can be joined and
    // compared with the stored text.
    static QStringList MarkedCodes(const frmUserRights* w) {
        QStringList codes;
        for (int i = 0; i < w->lstRights->count(); ++i)
            if (w->lstRights->item(i)->checkState() == Qt::Checked)
                codes << w->lstRights->item(i)->data(frmUserRights::CodeRole).toString();
        return codes;
    }

    static void SetMark(frmUserRights* w, const QString& description, bool marked) {
        const auto items = w->lstRights->findItems(description, Qt::MatchExactly);
        // The description must match exactly one item; otherwise a test would change the wrong
        // right, or none, and go on.
        ASSERT_EQ(items.size(), 1) << description.toStdString();
        items[0]->setCheckState(marked ? Qt::Checked : Qt::Unchecked);
    }

    // A null comes back as an empty string, just as an empty text does, so this cannot tell the
    // two apart.
    QString RightsOf(const QString& employee) {
        return Scalar(QStringLiteral("SELECT EmployeeRights FROM STATION..tbNurseUserRights WHERE EmployeeID = ?"),
                      {employee})
            .toString();
    }

    // A user needs both rows: the name and the active status 'A' come from the first, the
    // department from the second. The search finds the user added with ICU below, but not the one
    // added with ER.
    void AddUser(const QString& id, const QString& last, const QString& first, const QString& dept) {
        Db().Execute(
            QStringLiteral("INSERT INTO PASSWORD..tbPasswordMain (EmployeeID, LastName, FirstName, MiddleName, "
                           "AccessCode, Position, Status) VALUES (?, ?, ?, '', 'x', 'Staff Nurse', 'A')"),
            {id, last, first});
        Db().Execute(QStringLiteral("INSERT INTO PASSWORD..tbPasswordDepartment (EmployeeID, DeptCode) VALUES (?, ?)"),
                     {id, dept});
    }
};

TEST_F(UserRightsWindow, LoadListsTheOfferedRightsAndLocksSaving) {
    auto* w = Open();
    EXPECT_EQ(w->Label1->text(), QStringLiteral("Add/ Edit User Rights "));
    ASSERT_EQ(w->lstRights->count(), kDemoCodes.size()) << "the retired right stays hidden";
    EXPECT_EQ(w->lstRights->item(0)->text(), QStringLiteral("Request Exams, Medicines and Supplies"));
    QStringList codes;
    for (int i = 0; i < w->lstRights->count(); ++i)
        codes << w->lstRights->item(i)->data(frmUserRights::CodeRole).toString();
    EXPECT_EQ(codes, kDemoCodes);
    // Nobody is picked yet, so the marks and the Save button are locked; a save would have no
    // employee to write for.
    EXPECT_FALSE(w->Frame2->isEnabled());
    EXPECT_FALSE(w->cmdSave->isEnabled());
    // isHidden() looks at the frame's own state, so it says something even while the window itself
    // is not on screen.
    EXPECT_TRUE(w->fmeUsers->isHidden());
}

TEST_F(UserRightsWindow, SearchListsTheStationsActiveNurses) {
    // An active nurse of another department, so that the ER5001 case can fail to find her only
    // because of the department.
    AddUser(QStringLiteral("ER5001"), QStringLiteral("Dela Paz"), QStringLiteral("Rosa"), QStringLiteral("ER"));
    // The typed text may be part of a code or name, or "Last, First"; blanks around it and letter
    // case do not matter. The order of the codes is checked too: the empty search puts IT3001
    // before HN2001, so the list is not sorted by code.
    const struct {
        const char* typed;
        QStringList codes;
    } cases[] = {
        {"", {"N1001", "N1002", "IT3001", "HN2001"}},
        {"dela", {"N1001"}},
        {"  N100 ", {"N1001", "N1002"}},
        {"Carmen", {"HN2001"}},
        {"Reyes, Jose", {"N1002"}},
        {"Brien", {}},  // inactive
        {"ER5001", {}}, // another station's nurse
        {"zzz", {}},
    };
    auto* w = Open();
    for (const auto& c : cases) {
        w->txtEmployeeID->setText(QString::fromUtf8(c.typed));
        w->cmdSearch->click();
        EXPECT_EQ(GridCodes(w->grdUsers), c.codes) << c.typed;
        // A search without a match still opens the frame, but disabled: the nurse sees an empty
        // answer and has nothing to pick.
        EXPECT_FALSE(w->fmeUsers->isHidden()) << c.typed;
        EXPECT_EQ(w->fmeUsers->isEnabled(), !c.codes.isEmpty()) << c.typed;
        EXPECT_EQ(w->grdUsers->isEnabled(), !c.codes.isEmpty()) << c.typed;
    }
    w->txtEmployeeID->setText(QStringLiteral("N1001"));
    w->cmdSearch->click();
    EXPECT_EQ(w->grdUsers->TextMatrix(0, 1), QStringLiteral(" Employee Code "));
    EXPECT_EQ(w->grdUsers->TextMatrix(0, 3), QStringLiteral(" Position "));
    EXPECT_EQ(w->grdUsers->TextMatrix(1, 2), QStringLiteral("Dela Cruz, Maria Santos"));
    EXPECT_EQ(w->grdUsers->TextMatrix(1, 3), QStringLiteral("Staff Nurse"));
    EXPECT_TRUE(prompter().Messages().empty());
}

TEST_F(UserRightsWindow, ApostrophesAreDroppedWhenTypedAndBoundWhenPasted) {
    AddUser(QStringLiteral("N1010"), QStringLiteral("D'Souza"), QStringLiteral("Anil"), QStringLiteral("ICU"));
    auto* w = Open();
    Type(w->txtEmployeeID, QStringLiteral("d's"));
    EXPECT_EQ(w->txtEmployeeID->text(), QStringLiteral("ds"));
    // setText() puts the whole text in at once and so gets past the key filter. The search then
    // has to find D'Souza with the apostrophe in place.
    w->txtEmployeeID->setText(QStringLiteral("D'Souza"));
    w->cmdSearch->click();
    EXPECT_EQ(GridCodes(w->grdUsers), QStringList{QStringLiteral("N1010")});
    // Joined into the SQL, the part after OR would be true for each row and the search would list
    // everybody. As a bound value it is just a name nobody has.
    w->txtEmployeeID->setText(QStringLiteral("x' OR '1'='1"));
    w->cmdSearch->click();
    EXPECT_TRUE(GridCodes(w->grdUsers).isEmpty());
    EXPECT_TRUE(prompter().Messages().empty());
}

TEST_F(UserRightsWindow, EnterSearchesAndEnterInTheGridPicks) {
    auto* w = Open();
    // The '\r' starts the search and must not stay in the box as a character.
    Type(w->txtEmployeeID, QStringLiteral("reyes\r"));
    EXPECT_EQ(w->txtEmployeeID->text(), QStringLiteral("reyes"));
    ASSERT_EQ(GridCodes(w->grdUsers), QStringList{QStringLiteral("N1002")});
    // No row is selected first: Return takes the grid's current row, which with a single match is
    // the nurse found.
    SendKey(w->grdUsers, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(w->txtEmployeeID->text(), QStringLiteral("N1002"));
    EXPECT_TRUE(w->cmdSave->isEnabled());
}

TEST_F(UserRightsWindow, PickTickAndSaveStoresTheRightsText) {
    auto* w = Open();
    Pick(w, QStringLiteral("Reyes"), QStringLiteral("N1002"));
    EXPECT_EQ(w->txtEmployeeID->text(), QStringLiteral("N1002"));
    EXPECT_EQ(w->txtEmployee->text(), QStringLiteral("Reyes, Jose Lim"));
    // Stored rights have a bar before each code, so one is put before the joined marks. Equality
    // means that the pick ticked the stored codes and no others.
    EXPECT_EQ(QStringLiteral("|") + MarkedCodes(w).join(u'|'), RightsOf(QStringLiteral("N1002")));
    EXPECT_TRUE(w->fmeUsers->isHidden());
    EXPECT_TRUE(w->Frame2->isEnabled());
    ASSERT_TRUE(w->cmdSave->isEnabled());

    SetMark(w, QStringLiteral("Post Charges"), false);
    SetMark(w, QStringLiteral("View Detailed Income Report"), true);
    // Announced before the click, because the message comes up while cmdSave->click() is still
    // running.
    prompter().ExpectMessage(QStringLiteral("User rights updated"));
    w->cmdSave->click();
    // Post Charges is code 3 and View Detailed Income Report code 18. Code 3 is gone and 18 stands
    // between 17 and 19: the text is rebuilt in list order, not extended at its end.
    EXPECT_EQ(RightsOf(QStringLiteral("N1002")), QStringLiteral("|1|2|4|5|6|8|9|10|11|12|13|16|17|18|19"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT ChangedBy FROM STATION..tbNurseUserRights WHERE EmployeeID = 'N1002'")),
              QStringLiteral("IT3001"));
    EXPECT_EQ(prompter().Messages().back().title, QStringLiteral("Notification"));
    EXPECT_EQ(ui::Forms::Find<frmUserRights>(), nullptr) << "the window closes after saving";
    // Asked right after the save, so an answer still based on the rights before it would fail
    // here.
    EXPECT_FALSE(modGlobals::HasUserRight(QStringLiteral("3"), QStringLiteral("N1002")));
    EXPECT_TRUE(modGlobals::HasUserRight(QStringLiteral("18"), QStringLiteral("N1002")));
}

// A staff nurse can grant nothing, herself included, even with the window already open.
TEST_F(UserRightsWindow, SavingNeedsTheRightToManageUsers) {
    const QString before = RightsOf(QStringLiteral("N1001"));
    auto* w = Open();
    Pick(w, QStringLiteral("Dela Cruz"), QStringLiteral("N1001"));
    SetMark(w, QStringLiteral("Supervisory Rights"), true);
    // The signed-in user changes after the window has been opened and filled, so the right has to
    // be checked at the save. A check made only on opening would let this one through.
    SignInAs(QStringLiteral("N1001"), QStringLiteral("nurse1"));
    prompter().ExpectMessage(QStringLiteral("Sorry, you don't have access right to manage users."));
    w->cmdSave->click();
    prompter().VerifyDone();
    EXPECT_EQ(RightsOf(QStringLiteral("N1001")), before);
    EXPECT_FALSE(modGlobals::HasUserRight(QStringLiteral("29"), QStringLiteral("N1001")));
    // The refusal also leaves a line in the station's log, under the ID of the nurse who tried.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT UserID FROM STATION..tbStationLogs WHERE Remarks = "
                                    "'User Settings refused: no right to manage users'")),
              QStringLiteral("N1001"));
}

TEST_F(UserRightsWindow, SavingANurseWithoutARowAddsIt) {
    AddUser(QStringLiteral("N1011"), QStringLiteral("Garcia"), QStringLiteral("Liza"), QStringLiteral("ICU"));
    auto* w = Open();
    Pick(w, QStringLiteral("Garcia"), QStringLiteral("N1011"));
    EXPECT_TRUE(MarkedCodes(w).isEmpty());
    // Ticked against the list's order, code 10 first and then code 1. The stored |1|10 shows that
    // the order of ticking does not count.
    SetMark(w, QStringLiteral("View Results"), true);
    SetMark(w, QStringLiteral("Request Exams, Medicines and Supplies"), true);
    prompter().ExpectMessage(QStringLiteral("User rights updated"));
    w->cmdSave->click();
    EXPECT_EQ(RightsOf(QStringLiteral("N1011")), QStringLiteral("|1|10")) << "in the order of the list";
}

// Picking a second user must never carry the first user's marks into the second user's rights.
TEST_F(UserRightsWindow, ASecondPickShowsOnlyTheSecondUsersRights) {
    const QString staffRights = RightsOf(QStringLiteral("N1001"));
    auto* w = Open();
    Pick(w, QStringLiteral("Villanueva"), QStringLiteral("HN2001"));
    // The first user must hold 29, which the second lacks; otherwise a mark carried over would go
    // unnoticed.
    ASSERT_TRUE(MarkedCodes(w).contains(QStringLiteral("29")));
    Pick(w, QStringLiteral("Dela Cruz"), QStringLiteral("N1001"));
    EXPECT_EQ(QStringLiteral("|") + MarkedCodes(w).join(u'|'), staffRights);

    w->chkSelectAll->click();
    ASSERT_EQ(MarkedCodes(w), kDemoCodes);
    // Picking the same nurse again reads her rights afresh and drops the unsaved ticks. The Select
    // All box has to be cleared with them, or it would stand ticked over a partly ticked list.
    Pick(w, QStringLiteral("Dela Cruz"), QStringLiteral("N1001"));
    EXPECT_EQ(QStringLiteral("|") + MarkedCodes(w).join(u'|'), staffRights);
    EXPECT_FALSE(w->chkSelectAll->isChecked());

    prompter().ExpectMessage(QStringLiteral("User rights updated"));
    w->cmdSave->click();
    EXPECT_EQ(RightsOf(QStringLiteral("N1001")), staffRights);
    EXPECT_FALSE(modGlobals::HasUserRight(QStringLiteral("29"), QStringLiteral("N1001")));
}

TEST_F(UserRightsWindow, SelectAllGrantsEveryOfferedRightAndNoneRefusesEverything) {
    auto* w = Open();
    Pick(w, QStringLiteral("N1001"), QStringLiteral("N1001"));
    w->chkSelectAll->click();
    EXPECT_EQ(MarkedCodes(w), kDemoCodes);
    prompter().ExpectMessage(QStringLiteral("User rights updated"));
    w->cmdSave->click();
    EXPECT_EQ(RightsOf(QStringLiteral("N1001")), QStringLiteral("|") + kDemoCodes.join(u'|'));

    // Saving closed the window, so the old pointer must not be used again.
    w = Open();
    Pick(w, QStringLiteral("N1001"), QStringLiteral("N1001"));
    // The first click ticks the whole list and the second clears it.
    w->chkSelectAll->click();
    w->chkSelectAll->click();
    EXPECT_TRUE(MarkedCodes(w).isEmpty());
    prompter().ExpectMessage(QStringLiteral("User rights updated"));
    w->cmdSave->click();
    // With nothing ticked the stored text is empty, not a lone bar.
    EXPECT_EQ(RightsOf(QStringLiteral("N1001")), QString());
    EXPECT_FALSE(modGlobals::HasUserRight(QStringLiteral("1"), QStringLiteral("N1001")));
}

TEST_F(UserRightsWindow, CodesCountByTheirLastTwoCharactersAndUnofferedCodesAreDropped) {
    // An ItemID of three characters, '123', is offered under its last two as code 23.
    Db().Execute(QStringLiteral("INSERT INTO STATION..tbNurseUserSettings (Description, ItemID, Status) "
                                "VALUES ('Night Shift Charting', '123', 'A')"));
    // Of these codes 23 is offered and 7 is not, and the blank in "10 " keeps it from matching
    // code 10. Only 23 is ticked, and since a save writes nothing but the ticked codes, the other
    // two disappear from the row.
    Db().Execute(QStringLiteral(
        "UPDATE STATION..tbNurseUserRights SET EmployeeRights = '|23|7|10 ' WHERE EmployeeID = 'N1001'"));
    auto* w = Open();
    Pick(w, QStringLiteral("N1001"), QStringLiteral("N1001"));
    EXPECT_EQ(MarkedCodes(w), QStringList{QStringLiteral("23")}) << "'7' is retired and '10 ' is not a code";
    prompter().ExpectMessage(QStringLiteral("User rights updated"));
    w->cmdSave->click();
    EXPECT_EQ(RightsOf(QStringLiteral("N1001")), QStringLiteral("|23"));
}

TEST_F(UserRightsWindow, AFailedSaveShowsTheErrorAndKeepsTheWindowOpen) {
    auto* w = Open();
    Pick(w, QStringLiteral("Reyes"), QStringLiteral("N1002"));
    // The rights can still be read (the saver's own right is asked first); only the write fails.
    Db().Execute(QStringLiteral("DELETE FROM main.catalogue_procedures WHERE name = 'spNurse_SaveUserRights'"));
    prompter().ExpectMessageContaining(QStringLiteral("Please notify your IT department."));
    w->cmdSave->click();
    // The same window must still be there with its marks, so that the administrator can try again
    // without picking anew.
    EXPECT_EQ(ui::Forms::Find<frmUserRights>(), w);
    EXPECT_FALSE(prompter().MessageTexts().contains(QStringLiteral("User rights updated")));
    // The result must not turn to Accepted, or code that opened the window would take the rights
    // as saved.
    EXPECT_EQ(w->result(), QDialog::Rejected);
}

// Another administrator gives the nurse a right while this one has her marks on screen: saving these marks would take
// it away again unseen. The save is refused, the other's right stays, and the window stays open with the marks.
TEST_F(UserRightsWindow, ARightGivenAtAnotherStationMeanwhileIsNotTakenAway) {
    auto* w = Open();
    Pick(w, QStringLiteral("Reyes"), QStringLiteral("N1002"));
    // N1002 does not hold 28 yet, so this is the right that storing this window's marks would
    // remove.
    const QString given = RightsOf(QStringLiteral("N1002")) + QStringLiteral("|28");
    // A second connection to the same data folder plays the other station. Its write goes past the
    // open window, which still shows the rights as first read.
    const auto otherStation = db::Connection::OpenEmbedded(DataFolder());
    otherStation->Execute(QStringLiteral("STATION..spNurse_SaveUserRights ?, ?, ?"),
                          {QStringLiteral("N1002"), given, QStringLiteral("HN2001")});
    SetMark(w, QStringLiteral("View Detailed Income Report"), true);
    prompter().ExpectMessage(ui::ChangedAtAnotherStationText(QStringLiteral("the rights of this user")));
    w->cmdSave->click();
    prompter().VerifyDone();
    EXPECT_EQ(RightsOf(QStringLiteral("N1002")), given);
    EXPECT_EQ(ui::Forms::Find<frmUserRights>(), w);
    // Code 18 was ticked here and never stored, so finding it shows that the marks were kept and
    // not read again from the database.
    EXPECT_TRUE(MarkedCodes(w).contains(QStringLiteral("18")));
}

// ---- two workstations ----

const QString kRightsSaved = QStringLiteral("User rights updated");

// One administrator's workstation: in every round the nurse's rights are picked afresh, one right of this station's
// own is given, and saved when the other station has its marks ready too.
TEST_F(UserRightsWindow, StationGivesARight) {
    // In an ordinary run this test is skipped. TwoStationsSavingOneNursesRightsLoseNoRight names
    // it as the part each workstation plays.
    if (!two_stations::IsStation(QStringLiteral("rights"))) GTEST_SKIP() << "run by the two-station tests only";
    // Moves from the fixture's own data to the folder the two stations share. It comes before the
    // sign-in, so that the administrator signs in on the shared data.
    modGlobals::CurrentUser->UseConnection(db::Connection::OpenEmbedded(two_stations::Folder()));
    SignInAs(QStringLiteral("IT3001"), QStringLiteral("admin1"));
    auto recording = std::make_unique<two_stations::RecordingPrompter>();
    // The reference is taken before the move below, which leaves recording empty. It must not be
    // used once the scripted prompter is put back at the end.
    two_stations::RecordingPrompter& admin = *recording;
    auto scripted = ui::SetPrompter(std::move(recording));
    start_line::Wait(two_stations::Folder());
    // Station A gives "View Detailed Income Report" in odd rounds and takes it in even ones; B the same with "Post
    // Charges": what one saves never leaves the other's marks as they are on file.
    const QString mine = two_stations::Station() == QLatin1String("A") ? QStringLiteral("View Detailed Income Report")
                                                                       : QStringLiteral("Post Charges");
    for (int round = 1; round <= two_stations::kRounds; ++round) {
        frmUserRights* w = ui::Forms::Load<frmUserRights>();
        Pick(w, QStringLiteral("Reyes"), QStringLiteral("N1002"));
        // A failed ASSERT inside Pick() ends only Pick(); without this check the round would go on
        // with nobody picked.
        if (HasFatalFailure()) break;
        // The rights as read, before this round's change, so that the judging test can compare
        // them with what was on file.
        const QString saw = QStringLiteral("|") + MarkedCodes(w).join(u'|');
        const auto items = w->lstRights->findItems(mine, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        items[0]->setCheckState(items[0]->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        const QString typed = QStringLiteral("|") + MarkedCodes(w).join(u'|');
        // When either station passes this point, both have read the rights. Without the meeting
        // one could save before the other had read, and no conflict would arise.
        two_stations::Meet(QStringLiteral("marked%1").arg(round));
        // Drops the messages of earlier rounds, so that the report holds only the answer to this
        // save.
        admin.told.clear();
        w->cmdSave->click();
        two_stations::Report(round, admin.told, saw, typed);
        // A refused save leaves the window open. It is unloaded so that the next round reads the
        // rights again and does not work on the outdated ones.
        if (ui::Forms::Find<frmUserRights>()) ui::Forms::Unload(w);
        // The next round may start only when both saves are over, or one station could read rights
        // that the other is about to replace.
        two_stations::Meet(QStringLiteral("saved%1").arg(round));
    }
    ui::SetPrompter(std::move(scripted));
}

// Ten rounds of two administrators saving one nurse's rights at once: one is told they are updated, the other that
// another station changed them, and every saved set of rights was marked over the set its administrator saw.
TEST_F(UserRightsWindow, TwoStationsSavingOneNursesRightsLoseNoRight) {
    const QString first = RightsOf(QStringLiteral("N1002"));
    // The second argument is the full name of the test above; renaming that test means changing it
    // here too.
    const two_stations::Rounds rounds =
        two_stations::Run(QStringLiteral("rights"), QStringLiteral("UserRightsWindow.StationGivesARight"),
                          WorkstationEnvironment(), DataFolder());
    QStringList winners;
    ASSERT_TRUE(two_stations::OneSavedOneRefused(
        rounds, kRightsSaved, ui::ChangedAtAnotherStationText(QStringLiteral("the rights of this user")), &winners));
    // Starts from the rights before the first round and follows the winners: what each of them saw
    // must be what the previous winner had saved.
    EXPECT_TRUE(two_stations::EachSavedOverWhatItShowed(rounds, winners, first));
    // Rounds are numbered from 1, so mine[kRounds] is the last one; index 0 is station A and index
    // 1 station B. The text on file at the end must be the set the last winner had ticked.
    EXPECT_EQ(RightsOf(QStringLiteral("N1002")),
              rounds.mine[two_stations::kRounds][winners.last() == QLatin1String("A") ? 0 : 1]);
}

// Rights that could not be read must not be shown, or saved, as the user's.
TEST_F(UserRightsWindow, AFailedPickLocksSaving) {
    auto* w = Open();
    Pick(w, QStringLiteral("Reyes"), QStringLiteral("N1002"));
    ASSERT_TRUE(w->cmdSave->isEnabled());
    // Only the rights become unreadable. The search has to keep working, because Pick() asserts
    // that N1001 is listed.
    Db().Execute(QStringLiteral("ALTER TABLE STATION..tbNurseUserRights RENAME TO tbNurseUserRightsOld"));
    prompter().ExpectMessageContaining(QStringLiteral("Please notify your IT department."));
    Pick(w, QStringLiteral("Dela"), QStringLiteral("N1001"));
    EXPECT_FALSE(w->cmdSave->isEnabled());
    EXPECT_FALSE(w->Frame2->isEnabled());
    // The marks of the first nurse must go as well; left on screen beside the second pick they
    // would pass for hers.
    EXPECT_TRUE(MarkedCodes(w).isEmpty());
}

// Typing another code after a pick would save the marks on screen for whoever was typed.
TEST_F(UserRightsWindow, TypingAnotherCodeAfterAPickLocksSaving) {
    const QString before = RightsOf(QStringLiteral("N1001"));
    auto* w = Open();
    Pick(w, QStringLiteral("Villanueva"), QStringLiteral("HN2001"));
    w->txtEmployeeID->clear();
    Type(w->txtEmployeeID, QStringLiteral("N1001"));
    EXPECT_FALSE(w->cmdSave->isEnabled());
    EXPECT_TRUE(MarkedCodes(w).isEmpty());
    // A disabled button ignores click(), so the handler is called directly to show that it refuses
    // by itself.
    w->cmdSave_Click();
    EXPECT_EQ(RightsOf(QStringLiteral("N1001")), before);
    EXPECT_TRUE(prompter().Messages().empty());
}

TEST_F(UserRightsWindow, CloseSavesNothing) {
    const QString before = RightsOf(QStringLiteral("N1002"));
    auto* w = Open();
    Pick(w, QStringLiteral("Reyes"), QStringLiteral("N1002"));
    w->chkSelectAll->click();
    w->cmdClose->click();
    EXPECT_EQ(RightsOf(QStringLiteral("N1002")), before);
    EXPECT_EQ(ui::Forms::Find<frmUserRights>(), nullptr);
}

// Escape and the title bar close the window as Close does: the next opening starts with nobody picked, so an old
// pick's marks are never saved over rights changed since.
TEST_F(UserRightsWindow, EveryWayOfClosingStartsTheNextOpeningAfresh) {
    for (const bool byEscape : {true, false}) {
        // These steps are only queued here. They run inside ShowModal() below, which returns once
        // they have closed the window.
        prompter().ExpectModal<frmUserRights>([this, byEscape](frmUserRights& d) {
            Pick(&d, QStringLiteral("Villanueva"), QStringLiteral("HN2001"));
            ASSERT_TRUE(d.cmdSave->isEnabled());
            if (byEscape)
                SendKey(&d, Qt::Key_Escape);
            else
                d.close();
        });
        EXPECT_EQ(ui::ShowModal(*Open()), QDialog::Rejected);
        EXPECT_EQ(ui::Forms::Find<frmUserRights>(), nullptr) << (byEscape ? "Escape" : "title bar");
        auto* w = Open();
        EXPECT_TRUE(w->txtEmployeeID->text().isEmpty());
        EXPECT_TRUE(w->fmeUsers->isHidden());
        EXPECT_FALSE(w->Frame2->isEnabled());
        EXPECT_FALSE(w->cmdSave->isEnabled());
        EXPECT_TRUE(MarkedCodes(w).isEmpty());
        // Unloaded so that the second way of closing does not start with this window still loaded.
        ui::Forms::Unload(w);
    }
}

// Covers the window that only picks a nurse. ShowModal() tells whether somebody was picked; who it
// was is handed over in modGlobals::PickedEmployeeCode and PickedEmployeeName.
class UserPicker : public QuellmarTest {};

TEST_F(UserPicker, HandsBackThePickedNurse) {
    prompter().ExpectModal<frmUser>([](frmUser& d) {
        EXPECT_EQ(d.Label1->text(), QStringLiteral("List Of Users"));
        d.txtEmployeeID->setText(QStringLiteral("villa"));
        d.cmdSearch->click();
        EXPECT_TRUE(d.fmeUsers->isEnabled());
        // Uses column 2, not the code column, so the row alone decides who is picked.
        Q_EMIT d.grdUsers->cellDoubleClicked(1, 2);
    });
    EXPECT_EQ(ui::ShowModal(*ui::Forms::Load<frmUser>()), QDialog::Accepted);
    EXPECT_EQ(modGlobals::PickedEmployeeCode, QStringLiteral("HN2001"));
    EXPECT_EQ(modGlobals::PickedEmployeeName, QStringLiteral("Villanueva, Carmen Bautista"));
    EXPECT_EQ(ui::Forms::Find<frmUser>(), nullptr);
}

TEST_F(UserPicker, ClosingOrLoadingLeavesNoPick) {
    // Stands for a pick left from an earlier use. If loading did not clear it, closing the picker
    // without a choice would still hand N1002 to the caller.
    modGlobals::PickedEmployeeCode = QStringLiteral("N1002");
    modGlobals::PickedEmployeeName = QStringLiteral("Reyes, Jose Lim");
    auto* d = ui::Forms::Load<frmUser>();
    EXPECT_TRUE(modGlobals::PickedEmployeeCode.isEmpty()) << "reset when the picker loads";
    EXPECT_TRUE(modGlobals::PickedEmployeeName.isEmpty());

    prompter().ExpectModal<frmUser>([](frmUser& d) {
        d.txtEmployeeID->setText(QStringLiteral("Reyes"));
        d.cmdSearch->click();
        // Enter in the grid and a double-click on an empty row pick nobody here.
        SendKey(d.grdUsers, Qt::Key_Return, QStringLiteral("\r"));
        Q_EMIT d.grdUsers->cellDoubleClicked(0, 1);
        EXPECT_TRUE(modGlobals::PickedEmployeeCode.isEmpty());
        d.cmdClose->click();
    });
    EXPECT_EQ(ui::ShowModal(*d), QDialog::Rejected);
    EXPECT_TRUE(modGlobals::PickedEmployeeCode.isEmpty());
    EXPECT_TRUE(modGlobals::PickedEmployeeName.isEmpty());
}

TEST_F(UserPicker, EscapeUnloadsThePickerSoTheNextOpeningStartsEmpty) {
    prompter().ExpectModal<frmUser>([](frmUser& d) {
        d.txtEmployeeID->setText(QStringLiteral("Reyes"));
        d.cmdSearch->click();
        SendKey(&d, Qt::Key_Escape);
    });
    EXPECT_EQ(ui::ShowModal(*ui::Forms::Load<frmUser>()), QDialog::Rejected);
    // The window must be unloaded and not just hidden, or the next Load() could bring the old
    // search back.
    EXPECT_EQ(ui::Forms::Find<frmUser>(), nullptr);
    EXPECT_TRUE(modGlobals::PickedEmployeeCode.isEmpty());
    auto* d = ui::Forms::Load<frmUser>();
    EXPECT_TRUE(d->txtEmployeeID->text().isEmpty());
    EXPECT_TRUE(d->fmeUsers->isHidden());
}

TEST_F(UserPicker, NobodyFoundLeavesTheGridDisabledWithoutAMessage) {
    auto* d = ui::Forms::Load<frmUser>();
    // The apostrophe is dropped as it is typed, and the '\r' then runs the search for what is
    // left.
    Type(d->txtEmployeeID, QStringLiteral("nobody'\r"));
    EXPECT_EQ(d->txtEmployeeID->text(), QStringLiteral("nobody"));
    EXPECT_FALSE(d->fmeUsers->isHidden());
    EXPECT_FALSE(d->grdUsers->isEnabled());
    EXPECT_TRUE(prompter().Messages().empty());
}

} // namespace
