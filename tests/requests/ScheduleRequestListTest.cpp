/*
 * Checks the window that lists a station's operating-room requests and revokes them, from the
 * filled grid to the status left in the database. A test typically writes requests straight into
 * the table, loads the window, clicks a row and queues the prompts it expects before pressing
 * Revoke, since that press runs the whole exchange before it returns. A full revocation goes from
 * question to user validation to outcome message to reload, and the tests stop or disturb it at
 * different points. The two-station tests work as a pair: one is the body that a station runs, the
 * other starts the stations and judges what they reported.
 */
#include "RequestsFixture.h"
#include "ServerRoad.h"
#include "StartLine.h"
#include "TwoStations.h"
#include "components/clsCurrentuser.h"
#include "platform/db/Connection.h"
#include "platform/ui/ChangedElsewhere.h"
#include "platform/ui/Units.h"
#include "requests/frmScheduleRequestStatus.h"

#include <QLabel>
#include <QTabWidget>

using namespace modGlobals;

namespace {

// The two spaces before "this" belong to the expected text.
const QString kRevokeQuestion = QStringLiteral("Are you sure to revoke  this request?");
const QString kRevoked = QStringLiteral("OR Schedule request successfully revoked.");
const QString kAlreadyRevoked = QStringLiteral("Can't revoke this request. It is already REVOKED.");
const QString kAlreadyConfirmed = QStringLiteral("Can't revoke this request. It is already CONFIRMED.");

// Colours keep red in the lowest byte and blue in the highest: 0x0000FF is full red, and 0xC00000
// is blue at 192. They go through ui::ToQColor before being compared with a cell.
constexpr quint32 kRed = 0x0000FF;
constexpr quint32 kDarkBlue = 0xC00000;

// The station's list of operating-room requests, with requests of the test's own numbers.
// On each road: the embedded database, and the demo behind a server through the installed driver.
class ScheduleRequestList : public server_road::OnEachRoad<RequestsTest> {
protected:
    // A request of the ICU for the demo patient, two days ahead.
    void Request(qint64 number, const QString& status, const QString& station = QStringLiteral("ICU")) {
        // Status is bound exactly as given, blanks and case included, so a test can store
        // spellings such as "  Revoked ". ScheduleDate and StartTime both carry the full date and
        // time.
        Db().Execute(QStringLiteral("INSERT INTO SCHEDULE..tbORScheduleRequest (RequestID, ScheduleDate, "
                                    "Description, StartTime, IDNum, UserID, ProcedureCode, SurgeonCode, "
                                    "AnesthesiologistCode, HospNum, StationID, Remarks, Status, RequestDate) "
                                    "VALUES (?, ?, 'test', ?, '2612001', 'N1001', 'OR0102', '105', '106', "
                                    "'00100001', ?, '', ?, ?)"),
                     {number, QDateTime(QDate(2026, 12, 14), QTime(14, 0)), QDateTime(QDate(2026, 12, 14), QTime(14, 0)),
                      station, status, FixedNow()});
    }
    // Reads the table itself, so a test can tell what was saved from what the grid shows.
    QString StatusOf(qint64 number) {
        return Scalar(QStringLiteral("SELECT Status FROM SCHEDULE..tbORScheduleRequest WHERE RequestID = ?"),
                      {number})
            .toString();
    }
    // Finds a request by its number in column 9, whose heading is blank. Row 0 holds the headings
    // and is never searched, which leaves 0 free to mean that the request is not listed.
    static int RowOf(const frmScheduleRequestStatus& list, qint64 number) {
        for (int r = 1; r < list.mshflexPending->Rows(); ++r)
            if (list.mshflexPending->TextMatrix(r, 9) == QString::number(number)) return r;
        return 0;
    }
    // The nurse clicks a cell of the request's row.
    static void ClickRow(frmScheduleRequestStatus& list, qint64 number) {
        // The row is made current first because the click handler works on the grid's current row.
        // A failed ASSERT leaves only this helper, not the calling test, and it compiles only
        // while the helper returns void.
        const int row = RowOf(list, number);
        ASSERT_GT(row, 0) << number;
        list.mshflexPending->SetRow(row);
        list.mshflexPending_Click();
    }
    // A cell without an item gives an invalid QColor, which differs from any real colour but
    // equals another invalid one.
    static QColor TextColour(const frmScheduleRequestStatus& list, int row, int col) {
        const QTableWidgetItem* item = list.mshflexPending->item(row, col);
        return item ? item->foreground().color() : QColor();
    }
};

// ---- the listing ------------------------------------------------------------------------------------------------

TEST_P(ScheduleRequestList, TheStationsRequestsFillTheGridUnderItsHeadings) {
    Request(99120001, QStringLiteral("Pending"));
    Request(99120002, QStringLiteral("Pending"), QStringLiteral("ER")); // another station's
    frmScheduleRequestStatus list;
    list.Form_Load();
    EXPECT_EQ(list.windowTitle(), QStringLiteral("List of OR Schedule Requests"));
    const QStringList headings = {"", "Patient name", "Procedure", "Surgeon", "Anesthesiologist",
                                  "Schedule Date/Time", "Adm. #", "Code", "Status", "", ""};
    // The margin of 15 allows for rounding when a width is set and read back: a column of 2500
    // passes from 2485 to 2515.
    const int widths[] = {1, 2500, 2500, 2500, 2500, 1850, 1000, 1000, 1000, 500, 0};
    ASSERT_EQ(list.mshflexPending->Cols(), 11);
    for (int c = 0; c < 11; ++c) {
        EXPECT_EQ(list.mshflexPending->TextMatrix(0, c), headings[c]) << c;
        EXPECT_NEAR(list.mshflexPending->ColWidth(c), widths[c], 15) << c;
    }
    // Zero means not found: the ER request is in the same table but must stay out of the ICU's
    // list.
    ASSERT_EQ(RowOf(list, 99120002), 0);
    const int row = RowOf(list, 99120001);
    ASSERT_GT(row, 0);
    // The grid's column 0 is left out, so column c is compared with cells[c - 1]; the last one,
    // column 9, is the request number that RowOf searches for.
    const QStringList cells = {"Santos, Ramon Cruz", "OPEN CHOLECYSTECTOMY", "Estrada, Antonio", "Fernandez, Lourdes",
                               "Dec 14 2026 2:00PM", "2612001", "OR0102", "Pending", "99120001"};
    for (int c = 1; c <= 9; ++c) EXPECT_EQ(list.mshflexPending->TextMatrix(row, c), cells[c - 1]) << c;
    EXPECT_TRUE(list.mshflexPending->isEnabled());
    // Loading alone does not enable Revoke, although a row is already current; it takes a click.
    EXPECT_FALSE(list.cmdPending[1]->isEnabled());
    // The heading row is subtracted. The total is taken from the grid instead of being fixed at 1,
    // so other ICU requests in the database do not break the test.
    const int requests = list.mshflexPending->Rows() - 1;
    EXPECT_EQ(list.lblRecNum->text(), QStringLiteral("1  out of  %1").arg(requests));
    // Moving the current row is enough to update the counter, without a click. QString::arg fills
    // both %1 marks, so with three requests the text is "3  out of  3".
    list.mshflexPending->SetRow(requests);
    EXPECT_EQ(list.lblRecNum->text(), QStringLiteral("%1  out of  %1").arg(requests));
}

TEST_P(ScheduleRequestList, AStationWithoutRequestsShowsAnEmptyRowThatCannotBeClicked) {
    // The window takes its station from this global when it loads, so it has to be set before
    // Form_Load.
    StationCode = QStringLiteral("NICU");
    frmScheduleRequestStatus list;
    list.Form_Load();
    // An empty list still has two rows, the headings and one blank row. Rows() - 1 would give 1
    // here, so the row count alone cannot tell an empty list from a list of one.
    EXPECT_EQ(list.mshflexPending->Rows(), 2);
    EXPECT_TRUE(list.mshflexPending->TextMatrix(1, 1).isEmpty());
    EXPECT_FALSE(list.mshflexPending->isEnabled());
    // Calling the handler directly gets past the disabled grid, so the handler itself must ignore
    // the blank row.
    list.mshflexPending_Click();
    EXPECT_FALSE(list.cmdPending[1]->isEnabled());
    EXPECT_TRUE(list.lblRecNum->text().isEmpty());

    // The same window is loaded a second time: a reload has to undo the disabled grid and the
    // empty counter left by the first.
    Request(99120003, QStringLiteral("Pending"), QStringLiteral("NICU"));
    list.Form_Load();
    EXPECT_TRUE(list.mshflexPending->isEnabled());
    EXPECT_EQ(list.lblRecNum->text(), QStringLiteral("1  out of  1"));
}

TEST_P(ScheduleRequestList, StatusesColourTheirRowsWhateverTheirCaseAndTheExactWordRefusesTheRevocation) {
    // Colour and refusal follow different rules. Both ignore surrounding blanks, but only the
    // colour ignores case: "  Revoked " is red and refused at once, while "CONFIRMED " is dark
    // blue and still gets the question.
    struct Case {
        qint64 number;
        const char* status;
        std::optional<quint32> colour; // none: the grid's own
        QString refusal;               // empty: the question is asked
    } cases[] = {
        {99120011, "Revoked", kRed, kAlreadyRevoked},
        {99120012, "  Revoked ", kRed, kAlreadyRevoked},
        // The refusal takes the word exactly as the operating room writes it; another spelling is asked about and
        // left to the revocation procedure.
        {99120013, "REVOKED", kRed, {}},
        {99120014, "revoked", kRed, {}},
        {99120015, "Confirmed", kDarkBlue, kAlreadyConfirmed},
        {99120016, "CONFIRMED ", kDarkBlue, {}},
        {99120017, " confirmed", kDarkBlue, {}},
        {99120018, "Pending", std::nullopt, {}},
        {99120019, "", std::nullopt, {}},
        {99120020, "Rescheduled", std::nullopt, {}},
    };
    for (const auto& c : cases) Request(c.number, QString::fromLatin1(c.status));
    frmScheduleRequestStatus list;
    list.Form_Load();
    // The grid's own text colour is read from the Pending row, so the expectation for uncoloured
    // statuses does not depend on a fixed colour value.
    const int plainRow = RowOf(list, 99120018);
    for (const auto& c : cases) {
        const int row = RowOf(list, c.number);
        ASSERT_GT(row, 0) << c.number;
        for (int col : {0, 1, 5, 8}) {
            const QColor expected = c.colour ? ui::ToQColor(*c.colour) : TextColour(list, plainRow, col);
            EXPECT_EQ(TextColour(list, row, col), expected) << c.status << " column " << col;
        }
        ClickRow(list, c.number);
        // Revoke is enabled even for a request that will be refused; the refusal comes only when
        // the button is pressed.
        EXPECT_TRUE(list.cmdPending[1]->isEnabled()) << c.status;
        if (!c.refusal.isEmpty()) {
            prompter().ExpectMessage(c.refusal);
        } else {
            // Answering No stops before the procedure is called, so the stored status can be
            // compared unchanged below.
            prompter().ExpectMessage(kRevokeQuestion, ui::Answer::No);
        }
        list.cmdPending[1]->click();
        // Zero means that the queued prompt was really shown, so the last message read next
        // belongs to this case.
        ASSERT_EQ(prompter().Pending(), 0) << c.status;
        const auto& shown = prompter().Messages().back();
        EXPECT_EQ(shown.title, c.refusal.isEmpty() ? QStringLiteral("Confirmation") : QStringLiteral("Notification"));
        EXPECT_EQ(shown.icon, c.refusal.isEmpty() ? ui::Icon::Question : ui::Icon::Exclamation);
        EXPECT_EQ(StatusOf(c.number), QString::fromLatin1(c.status)) << "nothing revoked";
    }
}

// ---- revocation -------------------------------------------------------------------------------------------------

TEST_P(ScheduleRequestList, AWaitingRequestIsRevokedUnderTheValidatedUserAndTheListReloads) {
    Request(99120031, QStringLiteral("Pending"));
    Request(99120032, QStringLiteral("Pending"));
    frmScheduleRequestStatus list;
    list.Form_Load();
    ClickRow(list, 99120031);
    prompter().ExpectMessage(kRevokeQuestion, ui::Answer::Yes);
    // HN2001 is not the N1001 under whom the request was filed, so finding HN2001 in RevokedBy
    // proves that the name comes from the validation.
    AnswerUserValidation(prompter(), QStringLiteral("HN2001"), QStringLiteral("head1"));
    prompter().ExpectMessage(kRevoked);
    list.cmdPending[1]->click();
    ASSERT_EQ(prompter().Pending(), 0);
    EXPECT_EQ(prompter().Messages().back().icon, ui::Icon::Exclamation);
    EXPECT_EQ(prompter().Messages().back().title, QStringLiteral("Notification"));
    EXPECT_EQ(StatusOf(99120031), QStringLiteral("Revoked"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT RevokedBy FROM SCHEDULE..tbORScheduleRequest WHERE RequestID = 99120031"))
                  .toString(),
              QStringLiteral("HN2001"));
    // The second request guards against a revocation that reaches beyond the chosen number.
    EXPECT_EQ(StatusOf(99120032), QStringLiteral("Pending"));
    // Reloaded: the row now says so, in red, and Revoke waits for the next click.
    const int row = RowOf(list, 99120031);
    EXPECT_EQ(list.mshflexPending->TextMatrix(row, 8), QStringLiteral("Revoked"));
    EXPECT_EQ(TextColour(list, row, 1), ui::ToQColor(kRed));
    EXPECT_FALSE(list.cmdPending[1]->isEnabled());
}

// What the list showed is read again under the lock as the revocation is saved, and what the procedure decided is
// read back: the nurse is told what stands, never that it worked when nothing was revoked.
TEST_P(ScheduleRequestList, ARequestChangedSinceTheListWasReadIsNeverSaidToBeRevoked) {
    // Each case changes the row after the nurse has said Yes and before the revocation is saved.
    // The surgeon case moves SurgeonCode from 105 to 106 and leaves the status at Pending, so
    // comparing the status alone would miss it.
    struct Case {
        const char* name;
        const char* listed;
        const char* meanwhile; // what the operating room writes while the nurse validates; null: nothing
        QString told;
        const char* stands; // the status afterwards; null: the row is gone
    } cases[] = {
        {"confirmed by the operating room meanwhile", "Pending",
         "UPDATE SCHEDULE..tbORScheduleRequest SET Status = 'Confirmed' WHERE RequestID = ?", kAlreadyConfirmed,
         "Confirmed"},
        {"revoked at another station meanwhile", "Pending",
         "UPDATE SCHEDULE..tbORScheduleRequest SET Status = 'Revoked', RevokedBy = 'N1002' WHERE RequestID = ?",
         kAlreadyRevoked, "Revoked"},
        {"rescheduled meanwhile", "Pending",
         "UPDATE SCHEDULE..tbORScheduleRequest SET Status = 'Rescheduled' WHERE RequestID = ?",
         QStringLiteral("This request was changed at another station after the list was read (it is now "
                        "\u2068Rescheduled\u2069), so it was not revoked. The list is read again."),
         "Rescheduled"},
        {"given another surgeon meanwhile", "Pending",
         "UPDATE SCHEDULE..tbORScheduleRequest SET SurgeonCode = AnesthesiologistCode WHERE RequestID = ?",
         ui::ChangedBeforeItWentText(QStringLiteral("this OR schedule request"), ui::Gone::Revoked), "Pending"},
        {"taken off the schedule meanwhile", "Pending", "DELETE FROM SCHEDULE..tbORScheduleRequest WHERE RequestID = ?",
         QStringLiteral("This request is no longer in the station's list of OR schedule requests, so it was not "
                        "revoked. The list is read again."),
         nullptr},
        // Spelt otherwise than the refusal compares, these go to the procedure, which leaves them as they are.
        {"confirmed in capitals", "CONFIRMED ", nullptr, kAlreadyConfirmed, "CONFIRMED "},
        {"revoked in capitals", "REVOKED", nullptr, kAlreadyRevoked, "REVOKED"},
    };
    // The number is raised before use, so the first case gets 99120081. A number of its own keeps
    // each case apart from the rows that earlier cases left in the table.
    qint64 number = 99120080;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++number;
        Request(number, QString::fromLatin1(c.listed));
        frmScheduleRequestStatus list;
        list.Form_Load();
        ClickRow(list, number);
        prompter().ExpectMessage(kRevokeQuestion, ui::Answer::Yes);
        // The callback runs inside the click below, during the validation, which places the other
        // station's write between the question and the save.
        AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"), {}, [&] {
            if (c.meanwhile) Db().Execute(QString::fromLatin1(c.meanwhile), {number});
        });
        prompter().ExpectMessage(c.told);
        list.cmdPending[1]->click();
        ASSERT_EQ(prompter().Pending(), 0);
        EXPECT_EQ(prompter().Messages().back().title, QStringLiteral("Notification"));
        if (c.stands) {
            EXPECT_EQ(StatusOf(number), QString::fromLatin1(c.stands));
            // The list is read again and shows the request as it stands.
            ASSERT_GT(RowOf(list, number), 0);
            EXPECT_EQ(list.mshflexPending->TextMatrix(RowOf(list, number), 8), QString::fromLatin1(c.stands));
        } else {
            EXPECT_EQ(RowOf(list, number), 0);
        }
        // Only inequality can be checked for all cases, because the one revoked elsewhere must
        // keep N1002. N1001 validated here, so that name would mean this attempt had been
        // recorded.
        EXPECT_NE(Scalar(QStringLiteral("SELECT RevokedBy FROM SCHEDULE..tbORScheduleRequest WHERE RequestID = ?"),
                         {number})
                      .toString(),
                  QStringLiteral("N1001"));
    }
}

TEST_P(ScheduleRequestList, NoAtTheQuestionOrNoValidatedUserRevokesNothingAndSaysNothingMore) {
    Request(99120041, QStringLiteral("Pending"));
    frmScheduleRequestStatus list;
    list.Form_Load();
    // Each function only queues prompts when called: a No, a validation that is escaped, and a
    // validation that is refused. None queues an outcome message, so none is expected.
    const std::function<void()> answers[] = {
        [&] { prompter().ExpectMessage(kRevokeQuestion, ui::Answer::No); },
        [&] {
            prompter().ExpectMessage(kRevokeQuestion, ui::Answer::Yes);
            EscapeUserValidation(prompter());
        },
        [&] {
            prompter().ExpectMessage(kRevokeQuestion, ui::Answer::Yes);
            RefuseUserValidation(prompter());
        },
    };
    for (const auto& answer : answers) {
        // The row is clicked again for each answer, so every attempt starts from a chosen request
        // with Revoke enabled.
        ClickRow(list, 99120041);
        answer();
        list.cmdPending[1]->click();
        ASSERT_EQ(prompter().Pending(), 0);
        // The last message differs between the three ways out, so the check is only that it does
        // not report success.
        EXPECT_NE(prompter().Messages().back().text, kRevoked);
        EXPECT_EQ(StatusOf(99120041), QStringLiteral("Pending"));
    }
}

TEST_P(ScheduleRequestList, ARowWithoutARequestNumberCannotBeRevoked) {
    Request(99120051, QStringLiteral("Pending"));
    frmScheduleRequestStatus list;
    list.Form_Load();
    // The row is looked up once, before the loop, because RowOf can no longer find it after its
    // number is overwritten.
    const int row = RowOf(list, 99120051);
    ASSERT_GT(row, 0);
    // The last value begins with digits: a conversion that stopped at the first other character
    // would read it as 12 and go after another request. The whole text has to be a number.
    for (const char* number : {"", "  ", "12; DELETE"}) {
        list.mshflexPending->SetTextMatrix(row, 9, QString::fromLatin1(number));
        list.mshflexPending->SetRow(row);
        list.mshflexPending_Click();
        EXPECT_FALSE(list.cmdPending[1]->isEnabled()) << number;
        // A disabled button ignores click(), so the handler is called directly to show that it
        // refuses by itself.
        list.cmdPending_Click(1); // nothing asked, nothing sent
        EXPECT_TRUE(prompter().Messages().empty()) << number;
    }
    EXPECT_EQ(StatusOf(99120051), QStringLiteral("Pending"));
}

TEST_P(ScheduleRequestList, AFailedRevocationShowsItsCauseAndLeavesTheOldList) {
    Request(99120061, QStringLiteral("Pending"));
    frmScheduleRequestStatus list;
    list.Form_Load();
    const int rows = list.mshflexPending->Rows();
    ClickRow(list, 99120061);
    // The table goes after the list was read and the row clicked, so the window still holds a
    // valid choice and the failure comes only when the revocation reaches the database.
    Db().Execute(QStringLiteral("DROP TABLE SCHEDULE..tbORScheduleRequest"));
    prompter().ExpectMessage(kRevokeQuestion, ui::Answer::Yes);
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    prompter().ExpectRefusal(QStringLiteral("no such table"));
    list.cmdPending[1]->click();
    // The reload belongs to a completed attempt; after a failure the rows already shown must stay.
    EXPECT_EQ(list.mshflexPending->Rows(), rows);
    EXPECT_GT(RowOf(list, 99120061), 0);

    // A failed listing: the common message, Revoke stays off. A server's refusal of a reading is said in the
    // station's words, its own in the logs.
    prompter().ExpectMessageContaining(OnTheServer() ? QStringLiteral("The hospital database refused to give what "
                                                                      "the station asked for")
                                                     : QStringLiteral("no such table"));
    list.Form_Load();
    EXPECT_FALSE(list.cmdPending[1]->isEnabled());
}

// ---- two stations revoking one request ----------------------------------------------------------------------------

// Each round the operating room lists a new request for the unit (station A writes it as the scheduling system does);
// both stations pick it in their own list and revoke it at once, each nurse validating while the other does.
TEST_P(ScheduleRequestList, RevokesTheRequestTheOtherRevokes) {
    // In an ordinary run this test skips itself. It does its work only in a process that the next
    // test started as a station under this same name.
    if (!two_stations::IsStation(QStringLiteral("schedule request revoked twice")))
        GTEST_SKIP() << "run by the two-station tests";
    ConnectWorkstation(two_stations::Folder());
    SignInAs(QStringLiteral("N1001"), QStringLiteral("nurse1"));
    // The reference stays usable after the move because the installed prompter is the same object.
    // SetPrompter hands back the previous one, which is kept for the end of the test.
    auto recording = std::make_unique<two_stations::RecordingPrompter>();
    two_stations::RecordingPrompter& nurse = *recording;
    auto scripted = ui::SetPrompter(std::move(recording));
    start_line::Wait(two_stations::Folder());
    for (int round = 1; round <= two_stations::kRounds; ++round) {
        const qint64 number = 99121000 + round;
        // Only station A inserts, as both would otherwise write the same number. The meeting that
        // follows keeps B from loading its list before the row exists.
        if (two_stations::Station() == QLatin1String("A")) Request(number, QStringLiteral("Pending"));
        two_stations::Meet(QStringLiteral("listed%1").arg(round));
        // Emptied each round, so that the report holds only what this round's revocation said.
        nurse.told.clear();
        frmScheduleRequestStatus list;
        list.Form_Load();
        ClickRow(list, number);
        bool met = false;
        // Both stations wait for each other inside the validation. By then each has listed the
        // request as Pending and answered the question, so neither can see the other's result
        // before the two saves compete.
        AnswerUserValidation(nurse, QStringLiteral("N1001"), QStringLiteral("nurse1"), {}, [&] {
            met = true;
            two_stations::Meet(QStringLiteral("validating%1").arg(round));
        });
        list.cmdPending[1]->click();
        // Drops prompts that were queued but not asked, so they cannot answer anything in the next
        // round.
        nurse.ClearPending();
        // If the validation never opened, the meeting is still kept here; without it the other
        // station would be left waiting at this name.
        if (!met) {
            ADD_FAILURE() << "round " << round << ": no validation asked, told " << nurse.told.join(u'|').toStdString();
            two_stations::Meet(QStringLiteral("validating%1").arg(round));
        }
        two_stations::Report(round, nurse.told);
        // Neither station goes on until both have reported, so rounds cannot overlap.
        two_stations::Meet(QStringLiteral("revoked%1").arg(round));
    }
    // Puts the earlier prompter back; the nurse reference must not be used after this.
    ui::SetPrompter(std::move(scripted));
}

// Ten rounds: one station is told the request was revoked, the other that it already was; never both.
TEST_P(ScheduleRequestList, TwoStationsRevokingOneRequestAreNeverBothToldItWorked) {
    // Both strings are links to the test above: the first must equal the name it passes to
    // IsStation, the second its suite and test name. Renaming either in one place only would leave
    // the stations without work.
    const two_stations::Rounds rounds =
        two_stations::Run(QStringLiteral("schedule request revoked twice"),
                          OnThisRoad(QStringLiteral("ScheduleRequestList.RevokesTheRequestTheOtherRevokes")),
                          WorkstationEnvironment(), DataFolder());
    EXPECT_TRUE(two_stations::OneSavedOneRefused(rounds, kRevoked, kAlreadyRevoked));
    // The numbers follow the stations' own formula, 99121000 + round, so round 1 is 99121001.
    // Whichever station won, the row must end as Revoked.
    for (int round = 1; round <= two_stations::kRounds; ++round)
        EXPECT_EQ(StatusOf(99121000 + round), QStringLiteral("Revoked")) << "round " << round;
}

// ---- from the chart ---------------------------------------------------------------------------------------------

TEST_P(ScheduleRequestList, TheChartsButtonOpensTheListModallyAndCloseLeavesAtOnce) {
    // A Confirmed request shows that the list is not limited to those still waiting.
    Request(99120071, QStringLiteral("Confirmed"));
    frmFinal* chart = OpenChart(OpenList(), QStringLiteral("2612001"));
    ASSERT_NE(chart, nullptr);
    chart->tabSSTab1->setCurrentIndex(7);
    ASSERT_TRUE(chart->cmdSaveSchedule[3]->isEnabled());
    bool seen = false;
    // Queued before the click because a modal window holds the click until it closes. The callback
    // looks for the request and then presses the close button, which lets the click return.
    prompter().ExpectModal<frmScheduleRequestStatus>([&](frmScheduleRequestStatus& list) {
        seen = RowOf(list, 99120071) > 0;
        list.cmdPending[2]->click();
    });
    chart->cmdSaveSchedule[3]->click();
    // Set only inside the callback, so it also proves that the window was opened.
    EXPECT_TRUE(seen);
    EXPECT_EQ(prompter().Pending(), 0);
}

// Runs every TEST_P of the suite once for each road in kRoads.
INSTANTIATE_TEST_SUITE_P(Roads, ScheduleRequestList, ::testing::ValuesIn(server_road::kRoads), server_road::RoadName);

} // namespace
