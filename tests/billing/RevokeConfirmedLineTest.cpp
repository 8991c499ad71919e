// A posted line revoked from the charge window's list is the line the nurse picked and confirmed, whatever the list
// shows by the time it is written, and never more of it than is still charged after its returns: a newer line posted
// meanwhile, a return saved meanwhile at another station, both ending in exactly that line taken back or in a plain
// refusal with nothing written.
#include "BillingGestures.h"
#include "ChargeFixture.h"
#include "ServerRoad.h"
#include "StartLine.h"
#include "TwoStations.h"
#include "billing/receivable/frmRecievable.h"
#include "LateChargeSearch.h"
#include "platform/ui/ChangedElsewhere.h"
#include "components/clsCurrentuser.h"
#include "core/Lookup.h"
#include "core/modGlobals.h"
#include "pharmacy/IssuedItemsPicker.h"
#include "pharmacy/ReturnWindows.h"
#include "pharmacy/frmReturn.h"
#include "platform/db/Connection.h"
#include "shell/frmReportMedicationsheet.h"

#include <QPushButton>

using billing_gesture::EnterValue;

namespace {

// The bed ICU-13 patient, with four omeprazole vials (285.00 each) issued on the pharmacy's slip PH-100301.
const QString kIssued = QStringLiteral("2612013");
const QString kIssuedSlip = QStringLiteral("PH-100301");
const QString kAmpules = QStringLiteral("10011");
// Discharged patients, still open to late charges: one billed, one whose account is not closed yet, so that the
// return window still takes her returns.
const QString kDischarged = QStringLiteral("2608141");
const QString kNotYetBilled = QStringLiteral("2609142");

class RevokeConfirmedLineFixture : public PrintedChargeTest {
protected:
    void SetUp() override {
        PrintedChargeTest::SetUp();
        pharmacy::RegisterReturnWindows();
        Switch(QStringLiteral("NoDirectReturnSupplies"), false);
    }
    void TearDown() override {
        for (const char* name :
             {"frmReturn", "frmReturnER", "frmListPosted", "frmListPostedER", "frmPendingReturnedItems"})
            ui::UnregisterWindow(QString::fromLatin1(name));
        ui::UnregisterWindow(QStringLiteral("frmRecievable"));
        PrintedChargeTest::TearDown();
    }

    // The row of the posted list showing the charge (not its revocation) of the item on the slip; -1 when none.
    static int RowOf(const ui::FlexGrid* list, const QString& code, const QString& slip) {
        for (int r = 1; r < list->Rows(); ++r)
            if (list->TextMatrix(r, 2) == code && list->TextMatrix(r, 6) == slip &&
                !list->TextMatrix(r, 4).startsWith(u'-'))
                return r;
        return -1;
    }
    static int RowOf(frmCharge* w, const QString& code, const QString& slip) {
        return RowOf(w->mshflexList, code, slip);
    }
    // The pharmacy issues to the patient at this station (what the pharmacy's own system writes).
    void PharmacyIssues(const QString& idNum, const QString& slip, const QString& code, double quantity, double amount,
                        int minutesFromNow) {
        Db().Execute(QStringLiteral(
                         "INSERT INTO INVENTORY..tbInvStockCard (RefNum, IdNum, ItemID, LocationID, Quantity, Amount, "
                         "TransDate, HospNum, UserID, StationCode, RevenueID, RoomID) SELECT ?, IDNum, ?, '20', ?, ?, "
                         "DATEADD(minute, ?, GETDATE()), HospNum, 'PH0001', 'ICU', 'PH', RoomID FROM "
                         "PATIENT_DATA..tbPatient WHERE IDNum = ?"),
                     {slip, code, quantity, amount, minutesFromNow, idNum});
    }
    double Number(const QString& sql, const db::Params& params = {}) { return Scalar(sql, params).toDouble(); }
    double OnCard(const QString& slip, const QString& code) {
        return Number(QStringLiteral("SELECT ISNULL(SUM(Quantity), 0) FROM INVENTORY..tbInvStockCard WHERE RefNum = ? "
                                     "AND ItemID = ?"),
                      {slip, code});
    }
    double OnHand(const QString& code) {
        return Number(QStringLiteral("SELECT OnHand FROM INVENTORY..tbInvStock WHERE LocationID = '20' AND ItemID = ?"),
                      {code});
    }

    // In the return window, the nurse picks the issued line and types the quantity going back and her validation.
    static void TypeReturn(pharmacy::frmReturn& w, ScriptedPrompter& nurse, const QString& slip, const QString& code,
                           const QString& quantity, const QString& idNum = kIssued) {
        w.isCSRMode = false;
        w.PatientID = idNum;
        w.Form_Load();
        w.flexMSEntry->setFocus();
        w.flexMSEntry_GotFocus();
        nurse.ExpectModal<pharmacy::IssuedItemsPicker>([slip, code](pharmacy::IssuedItemsPicker& p) {
            ASSERT_TRUE(p.Choose(slip, code));
            p.cmdOK->click();
        });
        w.cmdEntry->click();
        w.txtEntry->setText(quantity);
        int key = Qt::Key_Return;
        w.txtEntry_KeyDown(key);
        AnswerUserValidation(nurse, QStringLiteral("N1001"), QStringLiteral("nurse1"), QStringLiteral("NOT GIVEN"));
    }
    // The return window gives back `quantity` of the issued line, under a credit memo whose slip is then closed.
    void ReturnFromTheLine(const QString& slip, const QString& code, const QString& quantity) {
        pharmacy::frmReturn w;
        TypeReturn(w, prompter(), slip, code, quantity);
        prompter().ExpectModal<frmReportMedicationsheet>([](frmReportMedicationsheet& d) { d.reject(); });
        w.cmdPrintSave->click();
        prompter().VerifyDone();
        ASSERT_FALSE(w.LastCreditMemo().isEmpty());
    }
    // Another station gives back `quantity` of the issued line in its own return window, its nurse answering there,
    // while this station's nurse is being asked.
    void ReturnedAtAnotherStation(const QString& slip, const QString& code, const QString& quantity,
                                  const QString& idNum = kIssued) {
        auto own = std::make_unique<ScriptedPrompter>();
        ScriptedPrompter& other = *own;
        auto kept = ui::SetPrompter(std::move(own));
        {
            pharmacy::frmReturn r;
            TypeReturn(r, other, slip, code, quantity, idNum);
            other.ExpectModal<frmReportMedicationsheet>([](frmReportMedicationsheet& d) { d.reject(); });
            r.cmdPrintSave->click();
            other.VerifyDone();
        }
        ui::SetPrompter(std::move(kept));
    }
    // The double-click on the issued line of `slip` whose revocation another station overtook: refused with `opening`
    // and the other station named, nothing revoked, nothing left on the line.
    void ExpectOvertakenRevocation(ui::FlexGrid* list, int line, const QString& slip, const QString& opening) {
        prompter().ExpectMessage(opening + QStringLiteral(" Another station revoked or returned ") +
                                 list->TextMatrix(line, 3) + QStringLiteral(" of charge slip ") + slip +
                                 QStringLiteral(" first: the Total Amount is already zero. Nothing was revoked; look "
                                                "at the list again."));
        gesture::DoubleClickCell(list, line, 3);
        prompter().VerifyDone();
        EXPECT_DOUBLE_EQ(OnCard(slip, kAmpules), 0);
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard WHERE RefNum = ? AND "
                                       "CreditMemoNum IS NULL AND Quantity < 0"),
                        {slip}),
                  0)
            << "nothing revoked";
    }
    // The head nurse's answers to the revocation once she has double-clicked the line: the question, her validation
    // with a reason, and her own consent as supervisor where the hospital asks for one.
    void AnswerRevoke(const QString& description, const std::function<void()>& whileAsked = {}) {
        prompter().ExpectMessage(QStringLiteral("Are you sure you want to revoke ") + description + QStringLiteral("?"),
                                 ui::Answer::Yes);
        if (whileAsked) prompter().WhileShown(whileAsked);
        AnswerUserValidation(prompter(), QStringLiteral("HN2001"), QStringLiteral("head1"),
                             QStringLiteral("wrong patient"));
        if (modGlobals::AllowSupervisorCancelCharges)
            AnswerSupervisor(prompter(), QStringLiteral("HN2001"), QStringLiteral("head1"));
    }
};

// On each road: the embedded database, and the demo behind a server through the installed driver.
class RevokeConfirmedLine : public server_road::OnEachRoad<RevokeConfirmedLineFixture> {};

// The pharmacy issues a newer line to the patient while the head nurse is asked about the catheters; the list is
// read again when her validation gives the window back, the catheters' row one lower. The catheters are revoked, and
// nothing else.
TEST_P(RevokeConfirmedLine, TheLinePickedIsRevokedThoughTheListWasReadAgainWithANewerLineOnTop) {
    frmCharge* w = SavedMixedGrid();
    gesture::Show(w);
    gesture::ActivationComesBack(w);
    const int picked = RowOf(w, QStringLiteral("CSR02"), QStringLiteral("C0004521Q"));
    ASSERT_GT(picked, 0);
    const QString description = w->mshflexList->TextMatrix(picked, 3);
    AnswerRevoke(description, [this] {
        PharmacyIssues(QStringLiteral("2612001"), QStringLiteral("PH-200001"), kAmpules, 2, 570, 5);
    });
    gesture::DoubleClickCell(w->mshflexList, picked, 3);
    prompter().VerifyDone();
    // The list was read again between the pick and the save: the pharmacy's line heads it.
    EXPECT_EQ(w->mshflexList->TextMatrix(1, 6), QStringLiteral("PH-200001"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard WHERE RefNum = 'C0004521Q' AND "
                                   "ItemID = 'CSR02' AND Quantity = -3 AND Amount = -435")),
              1);
    EXPECT_DOUBLE_EQ(OnCard(QStringLiteral("PH-200001"), kAmpules), 2) << "the pharmacy's new line stays charged";
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseCharges WHERE ChargeSlip = 'C0004521Q' AND "
                                   "Quantity < 0")),
              0)
        << "the ventilator stays charged";
}

// The head nurse is asked about the four vials while another station gives all of them back: the line read again
// under the lock has nothing left on it, and she is told that another station took it back first. Nothing is revoked.
TEST_P(RevokeConfirmedLine, ALineAnotherStationTookBackWhileSheWasAskedIsRefusedNamingTheOtherStation) {
    Hospital(QStringLiteral("IsAllowSupervisorCodeForCancellationOfCharges"), 0);
    frmCharge* w = OpenCharges(kIssued);
    ASSERT_NE(w, nullptr);
    gesture::Show(w);
    gesture::ActivationComesBack(w);
    const int line = RowOf(w, kAmpules, kIssuedSlip);
    ASSERT_GT(line, 0);
    AnswerRevoke(w->mshflexList->TextMatrix(line, 3),
                 [this] { ReturnedAtAnotherStation(kIssuedSlip, kAmpules, QStringLiteral("4")); });
    ExpectOvertakenRevocation(w->mshflexList, line, kIssuedSlip, QStringLiteral("Can't revoke this charge."));
}

// Four vials issued, one given back under a credit memo: revoking the issued line "x4" takes back the three still
// charged, after telling the nurse so; the slip's stock card and bill come to nothing, never below, and the shelf
// holds exactly the four it issued. Revoked once, nothing is left to revoke.
TEST_P(RevokeConfirmedLine, RevokingAnIssuedLineTakesBackOnlyWhatItsReturnsLeftCharged) {
    Hospital(QStringLiteral("IsAllowSupervisorCodeForCancellationOfCharges"), 0);
    const double shelf = OnHand(kAmpules);
    ReturnFromTheLine(kIssuedSlip, kAmpules, QStringLiteral("1"));
    ASSERT_DOUBLE_EQ(OnCard(kIssuedSlip, kAmpules), 3);
    ASSERT_DOUBLE_EQ(OnHand(kAmpules), shelf + 1);
    frmCharge* w = OpenCharges(kIssued);
    ASSERT_NE(w, nullptr);
    gesture::Show(w);
    gesture::ActivationComesBack(w);
    const int line = RowOf(w, kAmpules, kIssuedSlip);
    ASSERT_GT(line, 0);
    ASSERT_EQ(w->mshflexList->TextMatrix(line, 4), QStringLiteral("4"));
    const QString description = w->mshflexList->TextMatrix(line, 3);
    prompter().ExpectMessage(QStringLiteral("Only 3 of the 4 ") + description +
                             QStringLiteral(" of charge slip PH-100301 are still charged; the rest was returned or "
                                            "revoked. Revoking the line takes back these 3."));
    AnswerRevoke(description);
    gesture::DoubleClickCell(w->mshflexList, line, 3);
    prompter().VerifyDone();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard WHERE RefNum = 'PH-100301' AND "
                                   "ItemID = '10011' AND CreditMemoNum IS NULL AND Quantity = -3 AND Amount = -855")),
              1);
    EXPECT_DOUBLE_EQ(OnCard(kIssuedSlip, kAmpules), 0);
    EXPECT_DOUBLE_EQ(OnHand(kAmpules), shelf + 4);
    EXPECT_DOUBLE_EQ(
        Number(QStringLiteral("SELECT ISNULL(SUM(Amount), 0) FROM BILLING..tbBillDailyBill WHERE RefNum IN "
                              "('PH-100301') AND ItemID = '10011'")),
        0);
    EXPECT_DOUBLE_EQ(Number(QStringLiteral("SELECT ISNULL(SUM(Amount), 0) FROM STATION..tbBillAdjustInfo WHERE "
                                           "RequestNum = 'PH-100301' AND ItemID = '10011'")),
                     -855);
    // Nothing is left on the line: a second revocation is refused before anything is asked.
    const int again = RowOf(w, kAmpules, kIssuedSlip);
    ASSERT_GT(again, 0);
    prompter().ExpectMessage(QStringLiteral("Can't revoke this charge. The Total Amount is already zero."));
    gesture::DoubleClickCell(w->mshflexList, again, 3);
    prompter().VerifyDone();
    EXPECT_DOUBLE_EQ(OnCard(kIssuedSlip, kAmpules), 0);
}

// ---- two workstations ----

// The head nurse's validation at a workstation: she answers once the other station has done its part of the round.
void ValidateAfter(two_stations::RecordingPrompter& nurse, const std::function<void()>& meanwhile) {
    AnswerUserValidation(nurse, QStringLiteral("HN2001"), QStringLiteral("head1"), QStringLiteral("wrong patient"),
                         meanwhile);
}

class RevokeStation : public RevokeConfirmedLine {
protected:
    // A workstation works on the lead's hospital, signed in as the unit's nurse.
    void JoinTheLeadsHospital() {
        ConnectWorkstation(two_stations::Folder());
        modGlobals::lookup::ResetLookupState();
        SignInAs(QStringLiteral("N1001"), QStringLiteral("nurse1"));
        modGlobals::LoadHospitalSettings();
    }
    static void UnloadSlips() {
        for (QWidget* v : ui::Forms::Loaded())
            if (dynamic_cast<frmReportViewer*>(v)) ui::Forms::Unload(v);
    }
    static void CloseWindow(QWidget* w) {
        UnloadSlips();
        ui::Forms::Unload(w);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Each round's return of one ampule and revocation of the slip `prefix` + round: one passed and the other was
    // refused plainly with nothing of it written; the slip never credits more than it charged, and the shelf gets
    // back exactly what was returned or revoked of it.
    void ExpectTheReturnOrTheRevocation(const two_stations::Rounds& rounds, const QString& prefix, double shelf) {
        int revocations = 0;
        for (int round = 1; round <= two_stations::kRounds; ++round) {
            const auto& saw = rounds.saw[static_cast<size_t>(round)];
            const auto& told = rounds.told[static_cast<size_t>(round)];
            EXPECT_NE(saw[0], saw[1]) << "round " << round << " returned: " << saw[0].toStdString()
                                      << ", revoked: " << saw[1].toStdString() << "\n"
                                      << rounds.output.toStdString();
            const QString slip = prefix + QStringLiteral("%1").arg(round, 2, 10, QLatin1Char('0'));
            EXPECT_GE(OnCard(slip, kAmpules), 0) << slip.toStdString();
            if (saw[1] == u"saved") {
                ++revocations;
                EXPECT_DOUBLE_EQ(OnCard(slip, kAmpules), 0) << slip.toStdString();
                EXPECT_TRUE(told[0].contains(QStringLiteral("Only 0 of item 10011 on charge slip ") + slip))
                    << told[0].toStdString();
                // An ordinary outcome, said as it is: nothing for the IT department.
                EXPECT_FALSE(told[0].contains(QStringLiteral("notify your IT department"))) << told[0].toStdString();
            } else {
                EXPECT_DOUBLE_EQ(OnCard(slip, kAmpules), 3) << slip.toStdString();
                EXPECT_TRUE(told[1].contains(QStringLiteral("Nothing was revoked")) ||
                            told[1].contains(QStringLiteral("Total Amount is already zero")))
                    << told[1].toStdString();
            }
            EXPECT_GE(Number(QStringLiteral("SELECT ISNULL(SUM(Amount), 0) FROM STATION..tbBillAdjustInfo WHERE "
                                            "RequestNum = ? AND ItemID = '10011'"),
                             {slip}) +
                          1140,
                      0)
                << slip.toStdString();
        }
        // The pharmacy's four of every round left the shelf by its own card line; what came back: every revoked
        // slip whole, one ampule of every other.
        EXPECT_DOUBLE_EQ(OnHand(kAmpules),
                         shelf - 4 * two_stations::kRounds + 4 * revocations + (two_stations::kRounds - revocations));
    }
    // One round at a station, in the charge or the late-charge window: A posts a ventilator day; B revokes the one
    // posted the round before, picking it while A's new line is not yet posted and answering her validation once it
    // is. Gives the slip B confirmed.
    template <class Window>
    QString PostOrRevokeTheLineBefore(Window* w, bool posts, int round, two_stations::RecordingPrompter& nurse) {
        QString confirmed;
        if (posts) {
            two_stations::Meet(QStringLiteral("picked%1").arg(round));
            gesture::Click(w->txtEntry);
            EnterValue(QStringLiteral("IE"));
            EnterValue(QStringLiteral("MVEN"));
            EnterValue(QStringLiteral("1"));
            AnswerUserValidation(nurse, QStringLiteral("N1001"), QStringLiteral("nurse1"));
            gesture::Click(w->Command1[0]);
            nurse.ClearPending();
            two_stations::Meet(QStringLiteral("posted%1").arg(round));
        } else {
            // The newest ventilator day not yet revoked: the one posted the round before.
            int line = -1;
            for (int r = w->mshflexList->Rows() - 1; r >= 1; --r)
                if (w->mshflexList->TextMatrix(r, 2) == u"MVEN" && !w->mshflexList->TextMatrix(r, 4).startsWith(u'-') &&
                    Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseCharges WHERE ChargeSlip = ? AND "
                                         "Quantity < 0"),
                          {w->mshflexList->TextMatrix(r, 6)}) == 0)
                    line = r;
            if (line <= 0) {
                ADD_FAILURE() << "round " << round << ": no ventilator day left to revoke";
                return {};
            }
            confirmed = w->mshflexList->TextMatrix(line, 6);
            ValidateAfter(nurse, [round] {
                two_stations::Meet(QStringLiteral("picked%1").arg(round));
                two_stations::Meet(QStringLiteral("posted%1").arg(round));
            });
            gesture::DoubleClickCell(w->mshflexList, line, 3);
            nurse.ClearPending();
        }
        return confirmed;
    }
    // Station A posts a ventilator day each round in the window `open` shows; station B revokes there the one A posted
    // the round before.
    template <class Window>
    void PostOrRevokeRounds(const std::function<Window*(two_stations::RecordingPrompter&)>& open) {
        JoinTheLeadsHospital();
        const bool posts = two_stations::Station() == QLatin1String("A");
        auto recording = std::make_unique<two_stations::RecordingPrompter>();
        two_stations::RecordingPrompter& nurse = *recording;
        auto scripted = ui::SetPrompter(std::move(recording));
        start_line::Wait(two_stations::Folder());
        for (int round = 1; round <= two_stations::kRounds; ++round) {
            nurse.told.clear();
            Window* w = open(nurse);
            ASSERT_NE(w, nullptr) << "round " << round;
            const QString confirmed = PostOrRevokeTheLineBefore(w, posts, round, nurse);
            two_stations::Report(round, nurse.told, confirmed);
            CloseWindow(w);
            two_stations::Meet(QStringLiteral("closed%1").arg(round));
        }
        ui::SetPrompter(std::move(scripted));
    }
    // Runs the post-against-revoke rounds of `shape` on `idNum`'s lines (the lead's own ventilator day posted): every
    // revocation took back exactly the ventilator day its nurse confirmed, once and whole, and A's lines of each round
    // stay charged.
    void ExpectEachRevocationTookItsLine(const QString& shape, const QString& workerTest, const QString& idNum) {
        const QString revocations =
            QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseCharges WHERE IDNum = ? AND Quantity < 0");
        const QString days = QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseCharges WHERE IDNum = ? AND ItemID = "
                                            "'MVEN' AND Quantity > 0");
        const qint64 revokedBefore = Count(revocations, {idNum}), daysBefore = Count(days, {idNum});
        const two_stations::Rounds rounds = two_stations::Run(shape, workerTest, WorkstationEnvironment(), DataFolder());
        QStringList revoked;
        for (int round = 1; round <= two_stations::kRounds; ++round) {
            const auto& told = rounds.told[static_cast<size_t>(round)];
            EXPECT_FALSE(told[1].contains(QStringLiteral("Can't"))) << "round " << round << ": " << told[1].toStdString();
            revoked << rounds.saw[static_cast<size_t>(round)][1];
        }
        ASSERT_EQ(revoked.size(), two_stations::kRounds) << rounds.output.toStdString();
        for (const QString& slip : revoked)
            EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseCharges WHERE ChargeSlip = ? AND "
                                           "ItemID = 'MVEN' AND Quantity = -1"),
                            {slip}),
                      1)
                << slip.toStdString() << "\n"
                << rounds.output.toStdString();
        EXPECT_EQ(Count(revocations, {idNum}) - revokedBefore, two_stations::kRounds);
        EXPECT_EQ(Count(days, {idNum}) - daysBefore, two_stations::kRounds);
    }
    // Each round the pharmacy issues four ampules to `patient` on a new slip `prefix` + round; station A gives one back
    // in the return window while station B revokes the issued line in the window `open` shows, both saving at once.
    template <class Window>
    void ReturnOrRevokeTheIssuedLine(const QString& prefix, const QString& patient,
                                     const std::function<Window*(two_stations::RecordingPrompter&)>& open) {
        JoinTheLeadsHospital();
        const bool returns = two_stations::Station() == QLatin1String("A");
        auto recording = std::make_unique<two_stations::RecordingPrompter>();
        two_stations::RecordingPrompter& nurse = *recording;
        auto scripted = ui::SetPrompter(std::move(recording));
        start_line::Wait(two_stations::Folder());
        for (int round = 1; round <= two_stations::kRounds; ++round) {
            const QString slip = prefix + QStringLiteral("%1").arg(round, 2, 10, QLatin1Char('0'));
            if (returns) PharmacyIssues(patient, slip, kAmpules, 4, 1140, round);
            two_stations::Meet(QStringLiteral("issued%1").arg(round));
            nurse.told.clear();
            QString outcome;
            if (returns) {
                pharmacy::frmReturn r;
                TypeReturn(r, nurse, slip, kAmpules, QStringLiteral("1"), patient);
                two_stations::Meet(QStringLiteral("ready%1").arg(round));
                r.cmdPrintSave->click();
                nurse.ClearPending();
                outcome = r.LastCreditMemo().isEmpty() ? QStringLiteral("refused") : QStringLiteral("saved");
            } else {
                Window* w = open(nurse);
                ASSERT_NE(w, nullptr) << "round " << round;
                const int line = RowOf(w->mshflexList, kAmpules, slip);
                ASSERT_GT(line, 0) << "round " << round;
                ValidateAfter(nurse, [round] { two_stations::Meet(QStringLiteral("ready%1").arg(round)); });
                gesture::DoubleClickCell(w->mshflexList, line, 3);
                nurse.ClearPending();
                outcome = Count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard WHERE RefNum = ? AND "
                                               "CreditMemoNum IS NULL AND Quantity < 0"),
                                {slip}) > 0
                              ? QStringLiteral("saved")
                              : QStringLiteral("refused");
                CloseWindow(w);
            }
            two_stations::Meet(QStringLiteral("saved%1").arg(round));
            two_stations::Report(round, nurse.told, outcome);
            two_stations::Meet(QStringLiteral("closed%1").arg(round));
        }
        ui::SetPrompter(std::move(scripted));
    }
    // One late ventilator day posted by a nurse for the discharged patient, no slip printed and no supervisor asked
    // for; the late-charge window stays open on it.
    frmRecievable* PostALateVentilatorDay() {
        Hospital(QStringLiteral("IsAllowSupervisorCodeForCancellationOfCharges"), 0);
        Hospital(QStringLiteral("IsPrintChargeSlip"), 0);
        Switch(QStringLiteral("CheckCredLim"), false);
        frmRecievable* w = OpenLateCharges(prompter(), kDischarged);
        if (!w) return nullptr;
        gesture::Click(w->txtEntry);
        EnterValue(QStringLiteral("IE"));
        EnterValue(QStringLiteral("MVEN"));
        EnterValue(QStringLiteral("1"));
        prompter().ExpectMessageContaining(QStringLiteral("Do you want to proceed in saving this charge(s)?"),
                                           ui::Answer::Yes);
        AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
        gesture::Click(w->Command1[0]);
        prompter().VerifyDone();
        return w;
    }
    // A late ventilator day posted for the discharged patient; while the head nurse is asked about revoking it, its
    // description is corrected elsewhere. She is told the charge changed, and nothing is revoked.
    void RevokeALateLineRenamedWhileAsked() {
        frmRecievable* w = PostALateVentilatorDay();
        ASSERT_NE(w, nullptr);
        int line = -1;
        for (int r = 1; r < w->mshflexList->Rows() && line < 0; ++r)
            if (w->mshflexList->TextMatrix(r, 2) == u"MVEN" && !w->mshflexList->TextMatrix(r, 4).startsWith(u'-'))
                line = r;
        ASSERT_GT(line, 0);
        const QString slip = w->mshflexList->TextMatrix(line, 6);
        gesture::ClickCell(w->mshflexList, line, 3);
        prompter()
            .ExpectMessage(QStringLiteral("Are you sure you want to revoke this charge?"), ui::Answer::Yes)
            .WhileShown([&] {
                Db().Execute(QStringLiteral("UPDATE STATION..tbNurseCharges SET Description = 'VENTILATOR, NIGHT "
                                            "RATE' WHERE ChargeSlip = ? AND ItemID = 'MVEN'"),
                             {slip});
            });
        AnswerUserValidation(prompter(), QStringLiteral("HN2001"), QStringLiteral("head1"),
                             QStringLiteral("wrong patient"));
        prompter().ExpectMessage(ui::ChangedBeforeItWentText(QStringLiteral("this charge"), ui::Gone::Revoked));
        gesture::Click(w->cmdOption[1]);
        prompter().VerifyDone();
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseCharges WHERE ChargeSlip = ? AND "
                                       "Quantity < 0"),
                        {slip}),
                  0)
            << "revoked over the corrected line";
        CloseWindow(w);
    }
    // The late-charge window opened from the menu at a workstation, the discharged patient searched by admission
    // number and double-clicked.
    static frmRecievable* OpenLateCharges(ScriptedPrompter& nurse, const QString& idNum) {
        ui::OpenWindow(QStringLiteral("frmRecievable"));
        frmRecievable* w = ui::Forms::Find<frmRecievable>();
        if (!w) return nullptr;
        gesture::Show(w);
        late_charges::FindInTheSearch(nurse, idNum);
        gesture::Click(w->Command1[3]);
        nurse.VerifyDone();
        return w->txtId->text() == idNum ? w : nullptr;
    }
};

// Station A posts a ventilator day each round; station B revokes the one A posted the round before (the lead's in the
// first round), picking it while A's new line is not yet posted and answering her validation once it is.
TEST_P(RevokeStation, PostsOrRevokesTheLineBefore) {
    if (!two_stations::IsStation(QStringLiteral("post against revoke"))) GTEST_SKIP() << "run by the two-station tests";
    PostOrRevokeRounds<frmCharge>([this](two_stations::RecordingPrompter&) {
        frmCharge* w = OpenCharges();
        if (!w) return w;
        gesture::Show(w);
        gesture::ActivationComesBack(w);
        return w;
    });
}

// Ten rounds: every revocation takes back exactly the ventilator day its nurse confirmed, however far A's new line
// moved it down the list, and A's lines of the round stay charged.
TEST_P(RevokeStation, APostAtOneStationNeverTurnsTheOthersRevocationOntoAnotherLine) {
    Hospital(QStringLiteral("IsAllowSupervisorCodeForCancellationOfCharges"), 0);
    Switch(QStringLiteral("CheckCredLim"), false);
    // The lead's own ventilator day, for the first round's revocation.
    frmCharge* w = OpenCharges();
    Item(w, QStringLiteral("IE"), QStringLiteral("MVEN"));
    Type(w, QStringLiteral("1"));
    AnswerSave();
    w->Command1[0]->click();
    prompter().VerifyDone();
    for (frmReportViewer* v : Viewers())
        ui::Forms::Unload(v);
    ui::Forms::Unload(w);
    ExpectEachRevocationTookItsLine(QStringLiteral("post against revoke"),
                                    OnThisRoad(QStringLiteral("RevokeStation.PostsOrRevokesTheLineBefore")), QStringLiteral("2612001"));
}

// Each round the pharmacy issues four ampules on a new slip; station A gives one back in the return window while
// station B revokes the issued line in the charge window, both saving at once.
TEST_P(RevokeStation, ReturnsOrRevokesTheIssuedLine) {
    if (!two_stations::IsStation(QStringLiteral("return against revoke")))
        GTEST_SKIP() << "run by the two-station tests";
    ReturnOrRevokeTheIssuedLine<frmCharge>(QStringLiteral("PH-3000"), kIssued,
                                           [this](two_stations::RecordingPrompter&) {
                                               frmCharge* w = OpenCharges(kIssued);
                                               if (!w) return w;
                                               gesture::Show(w);
                                               gesture::ActivationComesBack(w);
                                               return w;
                                           });
}

// Ten rounds: the return or the revocation goes through and the other is refused plainly, nothing of it written. The
// slip never credits more than it charged, and the shelf never gets back more than was issued.
TEST_P(RevokeStation, AReturnAndARevocationOfItsIssuedLineNeverBothPass) {
    Hospital(QStringLiteral("IsAllowSupervisorCodeForCancellationOfCharges"), 0);
    const double shelf = OnHand(kAmpules);
    const two_stations::Rounds rounds = two_stations::Run(QStringLiteral("return against revoke"),
                                                          OnThisRoad(QStringLiteral("RevokeStation.ReturnsOrRevokesTheIssuedLine")),
                                                          WorkstationEnvironment(), DataFolder());
    ExpectTheReturnOrTheRevocation(rounds, QStringLiteral("PH-3000"), shelf);
}

// ---- the same rounds in the late-charge window ----

// Station A posts a late ventilator day for the discharged patient each round; station B revokes in the late-charge
// window the one A posted the round before (the lead's in the first round), picking it while A's new line is not yet
// posted and answering her validation once it is.
TEST_P(RevokeStation, PostsOrRevokesALateLineBefore) {
    if (!two_stations::IsStation(QStringLiteral("late post against revoke")))
        GTEST_SKIP() << "run by the two-station tests";
    PostOrRevokeRounds<frmRecievable>(
        [](two_stations::RecordingPrompter& nurse) { return OpenLateCharges(nurse, kDischarged); });
}

// Ten rounds of late charges: every revocation takes back exactly the ventilator day its nurse confirmed, and A's
// lines of the round stay charged.
TEST_P(RevokeStation, ALateChargeAtOneStationNeverTurnsTheOthersRevocationOntoAnotherLine) {
    // The lead's own late ventilator day, for the first round's revocation.
    frmRecievable* w = PostALateVentilatorDay();
    ASSERT_NE(w, nullptr);
    CloseWindow(w);
    ASSERT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseCharges WHERE IDNum = '2608141' AND ItemID = "
                                   "'MVEN' AND Quantity > 0")),
              1);
    ExpectEachRevocationTookItsLine(QStringLiteral("late post against revoke"),
                                    OnThisRoad(QStringLiteral("RevokeStation.PostsOrRevokesALateLineBefore")),
                                    QStringLiteral("2608141"));
}

// A late ventilator day whose description is corrected elsewhere while the head nurse is asked about it: the line
// her question named is no longer on file as she saw it. She is told so plainly, and nothing is revoked.
TEST_P(RevokeStation, ALateLineRenamedWhileSheWasAskedIsNotRevoked) {
    RevokeALateLineRenamedWhileAsked();
}

// The same where the hospital's own check of a slip does not find the late line, which is then revoked as listed:
// as listed when she was asked, or not at all.
TEST_P(RevokeStation, ALateLineTheSlipCheckMissesIsRevokedOnlyAsSheSawIt) {
    Db().Execute(QStringLiteral("UPDATE main.catalogue_procedures SET body = 'SELECT 0 AS Amount WHERE 0;' WHERE name "
                                "= 'sp_VerifyNurse_Charges'"));
    RevokeALateLineRenamedWhileAsked();
}

// Each round the pharmacy issues four ampules to the discharged patient not yet billed on a new slip; station A gives
// one back in the return window while station B revokes the issued line in the late-charge window, both saving at once.
TEST_P(RevokeStation, ReturnsOrRevokesTheIssuedLineLate) {
    if (!two_stations::IsStation(QStringLiteral("return against late revoke")))
        GTEST_SKIP() << "run by the two-station tests";
    ReturnOrRevokeTheIssuedLine<frmRecievable>(
        QStringLiteral("PH-4000"), kNotYetBilled,
        [](two_stations::RecordingPrompter& nurse) { return OpenLateCharges(nurse, kNotYetBilled); });
}

// The late-charge window's revocation of an issued line that another station gives back whole while the head nurse
// is asked: refused, naming the other station, in the window's own words; nothing is revoked.
TEST_P(RevokeStation, ALateLineAnotherStationTookBackWhileSheWasAskedIsRefusedNamingTheOtherStation) {
    Hospital(QStringLiteral("IsAllowSupervisorCodeForCancellationOfCharges"), 0);
    const QString slip = QStringLiteral("PH-400099");
    PharmacyIssues(kNotYetBilled, slip, kAmpules, 4, 1140, 1);
    frmRecievable* w = OpenLateCharges(prompter(), kNotYetBilled);
    ASSERT_NE(w, nullptr);
    const int line = RowOf(w->mshflexList, kAmpules, slip);
    ASSERT_GT(line, 0);
    prompter()
        .ExpectMessage(QStringLiteral("Are you sure you want to revoke this charge?"), ui::Answer::Yes)
        .WhileShown([&] { ReturnedAtAnotherStation(slip, kAmpules, QStringLiteral("4"), kNotYetBilled); });
    AnswerUserValidation(prompter(), QStringLiteral("HN2001"), QStringLiteral("head1"), QStringLiteral("wrong patient"));
    ExpectOvertakenRevocation(w->mshflexList, line, slip, QStringLiteral("Can't cancel these Charges."));
}

// Ten rounds: a return and a late-charge revocation of its issued line never both pass; the slip never credits more
// than it charged, and the shelf never gets back more than was issued.
TEST_P(RevokeStation, AReturnAndALateRevocationOfItsIssuedLineNeverBothPass) {
    Hospital(QStringLiteral("IsAllowSupervisorCodeForCancellationOfCharges"), 0);
    const double shelf = OnHand(kAmpules);
    const two_stations::Rounds rounds = two_stations::Run(
        QStringLiteral("return against late revoke"), OnThisRoad(QStringLiteral("RevokeStation.ReturnsOrRevokesTheIssuedLineLate")),
        WorkstationEnvironment(), DataFolder());
    ExpectTheReturnOrTheRevocation(rounds, QStringLiteral("PH-4000"), shelf);
}

INSTANTIATE_TEST_SUITE_P(Roads, RevokeConfirmedLine, ::testing::ValuesIn(server_road::kRoads), server_road::RoadName);
INSTANTIATE_TEST_SUITE_P(Roads, RevokeStation, ::testing::ValuesIn(server_road::kRoads), server_road::RoadName);

} // namespace
