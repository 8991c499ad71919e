// Transcription notes: typed through the request engine's transcription layout, saved under one assessment number
// taken from the billing counter inside the save's transaction, listed with their status and revoked while unpaid.
#include "Gestures.h"
#include "PharmacyFixture.h"
#include "ServerRoad.h"
#include "components/clsPatientSearch.h"
#include "core/Guards.h"
#include "pharmacy/MedicationWindows.h"
#include "pharmacy/frmTranscription.h"
#include "platform/ui/ChangedElsewhere.h"

#include <QLineEdit>
#include <QPushButton>

using pharmacy::Role;

namespace {

// On each road: the embedded database, and the demo behind a server through the installed driver.
class TranscriptionTest : public server_road::OnEachRoad<PharmacyTest> {
protected:
    // The windows are registered only once the base fixture is up, and TearDown takes them away in
    // the opposite order, so no window name stays registered for the next test.
    void SetUp() override {
        PharmacyTest::SetUp();
        pharmacy::RegisterMedicationWindows();
    }
    void TearDown() override {
        for (const char* name : {"frmAdministeredMeds", "frmHomeMeds", "frmTranscription", "frmTranscriptionStatus"})
            ui::UnregisterWindow(QString::fromLatin1(name));
        PharmacyTest::TearDown();
    }
    // Form_Load is called by hand and the window is not shown, so tests built on this drive its
    // handlers directly instead of by mouse and keyboard.
    frmTranscription* Window() {
        auto* w = ui::Forms::Load<frmTranscription>();
        w->Form_Load();
        return w;
    }
    // Furosemide three times a day and omeprazole once a day; a third row begun without its dosage.
    frmTranscription* Typed() {
        auto* w = Window();
        // A full row takes four entries: code, dosage, quantity, remarks. The empty string is
        // omeprazole's blank remarks; without it 10015 would land in the remarks and no third row
        // would be begun.
        for (const char* typed : {"10014", "TID", "3", "AFTER MEALS", "10011", "OD", "1", "", "10015"})
            Type(w, QLatin1String(typed));
        return w;
    }
    // QString treats null and empty as equal, so a RecordStatus compared with QString() passes
    // whether the column is unset or blank.
    QString Text(const QString& sql, const db::Params& params = {}) { return Scalar(sql, params).toString(); }
    // The counter holds the number the next save will take, not the last one used.
    qint64 Counter() {
        return Scalar(QStringLiteral("SELECT AssessmentNum FROM BILLING..tbAssessmentNum")).toLongLong();
    }
    // Counts the whole table with no filter by patient, so a check for 0 relies on the test
    // starting without notes.
    qint64 Notes() { return Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseTranscriptionNotes")); }
    // The list is filled while loading, so the notes have to be saved before this is called.
    frmTranscriptionStatus* Status() {
        auto* list = ui::Forms::Load<frmTranscriptionStatus>();
        list->Form_Load();
        return list;
    }
    // Row 0 holds the headings, so the search starts at 1. Column 3 is the item code; the first
    // match wins, and -1 means the code is not listed.
    static int RowOf(frmTranscriptionStatus* list, const QString& code) {
        for (int r = 1; r < list->MSHFlexAssess->Rows(); ++r)
            if (list->MSHFlexAssess->TextMatrix(r, 3) == code) return r;
        return -1;
    }
    QString Saved() {
        auto* w = Typed();
        // The message has to be expected before the click, because the save shows it before the
        // handler returns.
        prompter().ExpectMessage(QStringLiteral("Transcription successfully saved."));
        w->cmdMedOption_Click(0);
        prompter().VerifyDone();
        return w->txtAssessment->text();
    }
};

TEST_P(TranscriptionTest, TheWindowCopiesThePatientFromTheChart) {
    auto* w = Window();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("PHARMACY TRANSCRIPTION NOTES"));
    EXPECT_EQ(w->txtId->text(), chart->txtId->text());
    EXPECT_EQ(w->txtPatient->text(), chart->txtPatient->text());
    EXPECT_EQ(w->txtDiagnosis->text(), chart->txtADMDiagnosis->text());
    // No number is reserved by opening the window; the box is filled by a successful save.
    EXPECT_TRUE(w->txtAssessment->text().isEmpty());
    EXPECT_TRUE(ui::IsWindowAvailable(QStringLiteral("frmTranscription")));
}

TEST_P(TranscriptionTest, CompleteRowsAreSavedUnderOneNumberFromTheCounter) {
    const qint64 before = Counter();
    const QString number = Saved();
    // With the counter at 41 the notes get AS41 and the counter moves to 42: the number is read
    // first and then advanced by one, however many rows are saved.
    EXPECT_EQ(number, QStringLiteral("AS") + QString::number(before));
    EXPECT_EQ(Counter(), before + 1);
    db::Recordset rs = Db().Inspect(
        QStringLiteral("SELECT ItemID, DosageID, Quantity, Amount, Remarks, AssessNum, UserID, DoctorID, RoomID FROM "
                       "STATION.tbNurseTranscriptionNotes ORDER BY TransNum"));
    ASSERT_EQ(rs.RecordCount(), 2); // the row without a dosage is not a note
    EXPECT_EQ(rs.Fields(0).Text(), QStringLiteral("10014"));
    EXPECT_EQ(rs.Fields(1).Text(), QStringLiteral("TID"));
    EXPECT_EQ(rs.Fields(2).Double(), 3);
    // The amount is for the whole row: 115.5 for a quantity of 3 works out at 38.5 each.
    EXPECT_EQ(rs.Fields(3).Double(), 115.5);
    EXPECT_EQ(rs.Fields(4).Text(), QStringLiteral("AFTER MEALS"));
    EXPECT_EQ(rs.Fields(5).Text(), number);
    EXPECT_EQ(rs.Fields(6).Text(), QStringLiteral("N1001"));
    EXPECT_EQ(rs.Fields(7).Text(), modGlobals::PatientRecord().Admission().AttendingDoctor1.Code);
    EXPECT_EQ(rs.Fields(8).Text(), chart->txtRoom->text());
    // The omeprazole note carries the same number as the furosemide one, since the number belongs
    // to the save and not to the row.
    rs.MoveNext();
    EXPECT_EQ(rs.Fields(5).Text(), number);
    // A second save takes the next number.
    EXPECT_EQ(Saved(), QStringLiteral("AS") + QString::number(before + 1));
}

TEST_P(TranscriptionTest, NothingToSaveOrNoCounterIsSaidSoAndNothingIsWritten) {
    const qint64 before = Counter();
    auto* w = Window();
    Type(w, QStringLiteral("10014"));
    prompter().ExpectMessage(QStringLiteral("There is no complete transcription to save. Each medicine needs its code, "
                                            "dosage and quantity."));
    // The only row has a code but neither dosage nor quantity, so the save stops before it takes a
    // number.
    w->cmdMedOption_Click(0);
    prompter().VerifyDone();
    EXPECT_EQ(Counter(), before);
    // The half-typed window is unloaded first so that Typed starts its rows on an empty grid.
    ui::Forms::Unload(w);

    // With the counter's row gone there is no number to give, so even complete rows must not be
    // written; the message names the table that needs attention.
    Db().Execute(QStringLiteral("DELETE FROM BILLING..tbAssessmentNum"));
    w = Typed();
    prompter().ExpectMessageContaining(QStringLiteral("BILLING..tbAssessmentNum"));
    w->cmdMedOption_Click(0);
    prompter().VerifyDone();
    EXPECT_EQ(Notes(), 0);
    EXPECT_TRUE(w->txtAssessment->text().isEmpty());
}

TEST_P(TranscriptionTest, AFailedNoteLeavesTheCounterAndTheWindowAsTheyWere) {
    const qint64 before = Counter();
    auto* w = Typed();
    // Without its procedure the note cannot be written. A counter advanced outside the save's
    // transaction would then stand at before + 1, with a number that no note carries.
    Db().Execute(QStringLiteral("DELETE FROM main.catalogue_procedures WHERE name = 'sp_Nurse_SaveTranscriptionNote'"));
    prompter().ExpectRefusal(QStringLiteral("sp_Nurse_SaveTranscriptionNote"));
    w->cmdMedOption_Click(0);
    prompter().VerifyDone();
    EXPECT_EQ(Counter(), before);
    EXPECT_EQ(Notes(), 0);
    EXPECT_EQ(w->Cell(1, Role::Code), QStringLiteral("10014"));
    // This window was never shown, so being still loaded counts as being kept open.
    EXPECT_TRUE(w->isVisible() || ui::Forms::Find<frmTranscription>() == w);
}

TEST_P(TranscriptionTest, AnUnpaidNoteIsRevokedOnTheQuestionAloneAndAPaidOneIsNot) {
    const QString number = Saved();
    auto* list = Status();
    // Three rows are the headings and the two complete notes.
    ASSERT_EQ(list->MSHFlexAssess->Rows(), 3);
    const int furosemide = RowOf(list, QStringLiteral("10014"));
    EXPECT_EQ(list->MSHFlexAssess->TextMatrix(furosemide, 7), QStringLiteral("PENDING"));
    EXPECT_EQ(list->MSHFlexAssess->TextMatrix(furosemide, 5), number);

    // Answered No: nothing changes.
    list->MSHFlexAssess->setCurrentCell(furosemide, 1);
    prompter().ExpectMessage(QStringLiteral("Are you sure to revoke this transcription?"), ui::Answer::No);
    list->cmdOption_Click(0);
    prompter().VerifyDone();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseTranscriptionNotes WHERE RecordStatus = 'R'")),
              0);

    // Yes revokes it, with no validation asked and no log row of its own, and the list shows it revoked.
    const qint64 logsBefore = Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs"));
    prompter().ExpectMessage(QStringLiteral("Are you sure to revoke this transcription?"), ui::Answer::Yes);
    // A double click on the row goes the same way as button 0, question included.
    list->MSHFlexAssess_DblClick();
    prompter().VerifyDone();
    // The row is looked up again because the list has been refreshed since the first search.
    EXPECT_EQ(list->MSHFlexAssess->TextMatrix(RowOf(list, QStringLiteral("10014")), 7), QStringLiteral("REVOKED"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs")), logsBefore);
    list->MSHFlexAssess->setCurrentCell(RowOf(list, QStringLiteral("10014")), 1);
    // The list already shows this note as revoked, so the refusal comes at once, with no question
    // before it.
    prompter().ExpectMessage(QStringLiteral("Can't revoke this transcription. It is already been REVOKED."));
    list->cmdOption_Click(0);
    prompter().VerifyDone();

    // Paid at the cashier after the list was read: the status is read again and the note stays.
    list->MSHFlexAssess->setCurrentCell(RowOf(list, QStringLiteral("10011")), 1);
    // The update goes straight to the table, so the list still shows the note as pending. That is
    // why the question is asked first and the refusal follows only after Yes.
    Db().Execute(QStringLiteral("UPDATE STATION..tbNurseTranscriptionNotes SET ORNumber = '778812' WHERE ItemID = "
                                "'10011'"));
    prompter().ExpectMessage(QStringLiteral("Are you sure to revoke this transcription?"), ui::Answer::Yes);
    prompter().ExpectMessage(
        QStringLiteral("Can't revoke this transcription. It is already been PROCESSED BY the PHARMACY."));
    list->cmdOption_Click(0);
    prompter().VerifyDone();
    // A refusal refreshes the list too. Payment shows through ORNumber, while RecordStatus stays
    // blank.
    EXPECT_EQ(list->MSHFlexAssess->TextMatrix(RowOf(list, QStringLiteral("10011")), 7), QStringLiteral("OR# 778812"));
    EXPECT_EQ(
        Text(QStringLiteral("SELECT RecordStatus FROM STATION..tbNurseTranscriptionNotes WHERE ItemID = '10011'")),
        QString());
}

// Even with no notes the headings are set; only the grid and the revoke button are disabled.
TEST_P(TranscriptionTest, AnAdmissionWithoutNotesShowsTheEmptyDisabledList) {
    auto* list = Status();
    EXPECT_FALSE(list->MSHFlexAssess->isEnabled());
    EXPECT_FALSE(list->cmdOption[0]->isEnabled());
    EXPECT_EQ(list->MSHFlexAssess->TextMatrix(0, 7), QStringLiteral("STATUS"));
}

// GoogleTest expands parameterized suites at start-up, so a test of this suite defined below this
// line also runs on each road.
INSTANTIATE_TEST_SUITE_P(Roads, TranscriptionTest, ::testing::ValuesIn(server_road::kRoads), server_road::RoadName);

} // namespace

// The note is changed at another station while her question is open: the note she was asked about is no longer what
// the list showed, so nothing is revoked, she is told so plainly, and the list shows the note as it is now.
TEST_P(TranscriptionTest, ANoteChangedWhileSheIsAskedIsNotRevoked) {
    Saved();
    auto* list = Status();
    // The window must be on screen here because the button is clicked by a real gesture, not
    // through its handler.
    gesture::Show(list);
    const int furosemide = RowOf(list, QStringLiteral("10014"));
    // RowOf gives -1 for a missing code, which must not be used as a row below.
    ASSERT_GT(furosemide, 0);
    const QString described = list->MSHFlexAssess->TextMatrix(furosemide, 4);
    // A second connection to the same data folder plays the other station.
    std::unique_ptr<db::Connection> otherStation = db::Connection::OpenEmbedded(DataFolder());
    list->MSHFlexAssess->setCurrentCell(furosemide, 1);
    prompter()
        .ExpectMessage(QStringLiteral("Are you sure to revoke this transcription?"), ui::Answer::Yes)
        .WhileShown([&] {
            // The change lands after the list was read and before Yes is answered. It touches only
            // the description, so the note is still unpaid and pending: checking the status alone
            // would let the revoke through.
            otherStation->Execute(QStringLiteral("UPDATE STATION..tbNurseTranscriptionNotes SET Description = "
                                                 "Description + ' 40 MG' WHERE ItemID = '10014'"));
        });
    prompter().ExpectMessage(ui::ChangedBeforeItWentText(QStringLiteral("this transcription"), ui::Gone::Revoked));
    gesture::Click(list->cmdOption[0]);
    prompter().VerifyDone();
    EXPECT_EQ(
        Text(QStringLiteral("SELECT RecordStatus FROM STATION..tbNurseTranscriptionNotes WHERE ItemID = '10014'")),
        QString());
    const int now = RowOf(list, QStringLiteral("10014"));
    ASSERT_GT(now, 0);
    EXPECT_EQ(list->MSHFlexAssess->TextMatrix(now, 4), described + QStringLiteral(" 40 MG"));
    EXPECT_EQ(list->MSHFlexAssess->TextMatrix(now, 7), QStringLiteral("PENDING"));
}
