// The take-home and transcription windows as the nurse types into them: their own help line, their own words for an
// inactive item and for deleting a row, F3 that removes a row without asking, a refusal that leaves the rest of the
// row as it was, and the take-home window's high-alert notice.
#include "Gestures.h"
#include "PharmacyFixture.h"
#include "pharmacy/MedicationWindows.h"
#include "pharmacy/frmHomeMeds.h"
#include "pharmacy/frmTranscription.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using pharmacy::Role;

namespace {

enum class Kind { TakeHome, Transcription };

class EntryWindows : public PharmacyTest {
protected:
    void SetUp() override {
        PharmacyTest::SetUp();
        pharmacy::RegisterMedicationWindows();
    }
    void TearDown() override {
        for (const char* name : {"frmAdministeredMeds", "frmHomeMeds", "frmTranscription", "frmTranscriptionStatus"})
            ui::UnregisterWindow(QString::fromLatin1(name));
        PharmacyTest::TearDown();
    }
    // The window opened and shown, the box waiting in the first row's code.
    pharmacy::RequestEntry* Open(Kind kind) {
        pharmacy::RequestEntry* w = nullptr;
        if (kind == Kind::TakeHome) {
            auto* home = ui::Forms::Load<frmHomeMeds>();
            home->Form_Load();
            w = home;
        } else {
            auto* notes = ui::Forms::Load<frmTranscription>();
            notes->Form_Load();
            w = notes;
        }
        gesture::Show(w);
        w->txtEntry->setFocus();
        return w;
    }
    static void Entries(std::initializer_list<const char*> typed) {
        for (const char* t : typed) {
            gesture::Type(QLatin1String(t));
            gesture::Enter();
        }
    }
};

class TakeHomeTranscriptionEntry : public EntryWindows, public ::testing::WithParamInterface<Kind> {
protected:
    bool TakeHome() const { return GetParam() == Kind::TakeHome; }
    pharmacy::RequestEntry* Open() { return EntryWindows::Open(GetParam()); }
    // One complete row of the item: its dosage, quantity, remarks (and STAT on the take-home window).
    void Row(const char* code) {
        Entries({code, "OD", "1", ""});
        if (TakeHome()) Entries({"N"});
    }
};

TEST_P(TakeHomeTranscriptionEntry, TheHelpLineAtOpeningIsTheWindowsOwn) {
    pharmacy::RequestEntry* w = Open();
    EXPECT_EQ(w->lblMessage->text(),
              TakeHome() ? QStringLiteral("Type Item Code or first 4 letters of Item Name then Press <Enter>....")
                         : QStringLiteral("Type Item Code or first 4 letters of Item Name then Press <Enter>."));
}

TEST_P(TakeHomeTranscriptionEntry, AnInactiveItemIsRefusedAndItsCodeStaysInTheBox) {
    pharmacy::RequestEntry* w = Open();
    prompter().ExpectMessage(TakeHome() ? QStringLiteral("Record is inactive. Please check build file of items.")
                                        : QStringLiteral("Record is inactive. Please check build of items."));
    Entries({"10018"});
    prompter().VerifyDone();
    ASSERT_FALSE(prompter().Messages().empty());
    EXPECT_EQ(prompter().Messages().back().icon, ui::Icon::Exclamation);
    EXPECT_EQ(w->txtEntry->text(), QStringLiteral("10018"));
    EXPECT_TRUE(w->Cell(1, Role::Description).isEmpty());
    EXPECT_EQ(w->mshflexEntry->Col(), w->ColumnOf(Role::Code));
}

TEST_P(TakeHomeTranscriptionEntry, AMedicineAlreadyInTheGridEmptiesTheBoxAndLeavesTheRowItWasTypedOn) {
    pharmacy::RequestEntry* w = Open();
    Row("10014");
    Row("10011");
    ASSERT_EQ(w->mshflexEntry->Row(), 3);
    // Back to the first row's code: omeprazole typed over furosemide.
    gesture::Press(Qt::Key_Up);
    gesture::Press(Qt::Key_Up);
    ASSERT_EQ(w->mshflexEntry->Row(), 1);
    prompter().ExpectMessage(QStringLiteral("Can't request the same medicine."));
    Entries({"10011"});
    prompter().VerifyDone();
    EXPECT_TRUE(w->txtEntry->text().isEmpty());
    EXPECT_EQ(w->mshflexEntry->Rows(), 4) << "no row was removed";
    EXPECT_EQ(w->Cell(1, Role::Code), QStringLiteral("10014"));
    EXPECT_EQ(w->Cell(1, Role::DosageCode), QStringLiteral("OD"));
    EXPECT_EQ(w->Cell(2, Role::Code), QStringLiteral("10011"));
}

TEST_P(TakeHomeTranscriptionEntry, DeleteAsksAboutTheRequestAndNoKeepsTheRow) {
    pharmacy::RequestEntry* w = Open();
    Row("10014");
    gesture::Press(Qt::Key_Up);
    prompter().ExpectMessage(QStringLiteral("Are you sure to delete the request?"), ui::Answer::No);
    gesture::Click(w->cmdMedOption[2]);
    prompter().VerifyDone();
    EXPECT_EQ(prompter().Messages().back().title, QStringLiteral("Confirmation"));
    EXPECT_EQ(w->Cell(1, Role::Code), QStringLiteral("10014"));
    EXPECT_EQ(w->mshflexEntry->Rows(), 3);
}

TEST_P(TakeHomeTranscriptionEntry, F3RemovesARowWithoutAQuestionAndEmptiesTheFirst) {
    pharmacy::RequestEntry* w = Open();
    Row("10014");
    Row("10011");
    Row("10015");
    ASSERT_EQ(w->mshflexEntry->Rows(), 5);
    // On the second row: removed at once, the rows below move up and are numbered again.
    gesture::Press(Qt::Key_Up);
    gesture::Press(Qt::Key_Up);
    ASSERT_EQ(w->mshflexEntry->Row(), 2);
    gesture::Press(Qt::Key_F3);
    EXPECT_TRUE(prompter().Messages().empty()) << "F3 asks nothing";
    ASSERT_EQ(w->mshflexEntry->Rows(), 4);
    EXPECT_EQ(w->Cell(1, Role::Code), QStringLiteral("10014"));
    EXPECT_EQ(w->Cell(2, Role::Code), QStringLiteral("10015"));
    EXPECT_EQ(w->mshflexEntry->TextMatrix(2, 0), QStringLiteral("2"));
    // On the first row, with rows after it: emptied, and it stays.
    while (w->mshflexEntry->Row() > 1)
        gesture::Press(Qt::Key_Up);
    gesture::Press(Qt::Key_F3);
    EXPECT_TRUE(prompter().Messages().empty());
    ASSERT_EQ(w->mshflexEntry->Rows(), 4);
    EXPECT_TRUE(w->Cell(1, Role::Code).isEmpty());
    EXPECT_TRUE(w->Cell(1, Role::Description).isEmpty());
    EXPECT_EQ(w->Cell(2, Role::Code), QStringLiteral("10015"));
}

TEST_P(TakeHomeTranscriptionEntry, CloseClosesAtOnceWithRowsTyped) {
    pharmacy::RequestEntry* w = Open();
    Row("10014");
    gesture::Click(w->cmdMedOption[1]);
    EXPECT_TRUE(prompter().Messages().empty());
    EXPECT_FALSE(w->isVisible());
}

// The take-home window tells of a high-alert item with its own notice; the transcription window shows none.
TEST_P(TakeHomeTranscriptionEntry, AHighAlertItemIsAnnouncedOnTheTakeHomeWindowOnly) {
    Hospital(QStringLiteral("HighAlert"), 1);
    pharmacy::RequestEntry* w = Open();
    if (TakeHome()) ExpectAlert(QStringLiteral("ITEM IS TAGGED AS HIGH ALERT AND REFRIGERATED!"));
    Entries({"10013"});
    prompter().VerifyDone();
    EXPECT_EQ(w->Cell(1, Role::Code), QStringLiteral("10013"));
}

// A medicine still pending at the pharmacy: the take-home window refuses it and empties the code cell and the box,
// the rest of the row stays; the transcription notes, paid at the counter, take it.
TEST_P(TakeHomeTranscriptionEntry, APendingMedicineEmptiesTheTakeHomeCodeCellOnly) {
    Db().Execute(QStringLiteral("INSERT INTO STATION..tbNurseCommunicationFile (RequestNum, IDNum, ItemID, RevenueID, "
                                "RequestDate, RecordStatus) VALUES ('PH-990001', '2612001', '10011', 'PH', "
                                "GETDATE(), 'P')"));
    pharmacy::RequestEntry* w = Open();
    Row("10014");
    gesture::Press(Qt::Key_Up);
    ASSERT_EQ(w->mshflexEntry->Row(), 1);
    if (TakeHome()) prompter().ExpectMessageContaining(QStringLiteral("requested at"));
    Entries({"10011"});
    prompter().VerifyDone();
    EXPECT_EQ(w->mshflexEntry->Rows(), 3) << "no row was removed";
    EXPECT_EQ(w->Cell(1, Role::Code), TakeHome() ? QString() : QStringLiteral("10011"));
    EXPECT_EQ(w->Cell(1, Role::DosageCode), QStringLiteral("OD"));
    if (TakeHome()) EXPECT_TRUE(w->txtEntry->text().isEmpty());
}

// The cash-basis restriction of the one site that has it is the ward request's; neither window makes it.
TEST_P(TakeHomeTranscriptionEntry, ARestrictedItemIsTakenForACashBasisPatient) {
    Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET OkeyICU = 0 WHERE IDNum = '2612001'"));
    pharmacy::RequestEntry* w = Open();
    const QString site = modGlobals::SiteCode;
    modGlobals::SiteCode = QStringLiteral("ZUL");
    Entries({"10016"}); // vancomycin is restricted
    modGlobals::SiteCode = site;
    prompter().VerifyDone();
    EXPECT_EQ(w->Cell(1, Role::Code), QStringLiteral("10016"));
}

// A company account's price is the take-home request's; the transcription notes are paid at the selling price.
TEST_P(TakeHomeTranscriptionEntry, OnlyTheTakeHomeRequestTakesTheCompanyPrice) {
    Hospital(QStringLiteral("isCompanyPrice"), 1);
    Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET AccountNum = 'C0042' WHERE IDNum = '2612001'"));
    pharmacy::RequestEntry* w = Open();
    Entries({"10016"});
    EXPECT_EQ(w->Cell(1, Role::UnitPrice), TakeHome() ? QStringLiteral("900") : QStringLiteral("980"));
}

INSTANTIATE_TEST_SUITE_P(Windows, TakeHomeTranscriptionEntry, ::testing::Values(Kind::TakeHome, Kind::Transcription),
                         [](const auto& info) {
                             return std::string(info.param == Kind::TakeHome ? "TakeHome" : "Transcription");
                         });

class TakeHomeLookup : public EntryWindows {};

// Closing the drug list without a choice leaves the box empty.
TEST_F(TakeHomeLookup, CancellingTheDrugListEmptiesTheBox) {
    pharmacy::RequestEntry* w = Open(Kind::TakeHome);
    prompter().ExpectModal<components::frmDrugList>([](components::frmDrugList& list) { list.cmdCancel->click(); });
    Entries({"FURO"});
    prompter().VerifyDone();
    EXPECT_TRUE(w->txtEntry->text().isEmpty());
    EXPECT_TRUE(w->Cell(1, Role::Code).isEmpty());
}

// A take-home code of hundreds of digits (a paste gone wrong, a key held down) is a code the catalogue does not know:
// a plain message, the box keeps what she typed for her to correct, and nothing enters the row.
TEST_F(TakeHomeLookup, ACodeTooLongForAnyNumberIsACodeTheCatalogueDoesNotKnow) {
    pharmacy::RequestEntry* w = Open(Kind::TakeHome);
    const QString kept = QGuiApplication::clipboard()->text();
    const int rows = w->mshflexEntry->Rows();
    for (const int digits : {309, 400}) {
        const QString code(digits, u'9');
        w->txtEntry->clear();
        prompter().ExpectMessage(QStringLiteral("Code does not exist."));
        gesture::Copy(code);
        gesture::Press(Qt::Key_V, Qt::ControlModifier);
        ASSERT_EQ(w->txtEntry->text(), code);
        gesture::Enter();
        prompter().VerifyDone();
        EXPECT_EQ(w->txtEntry->text(), code) << digits << " digits";
        EXPECT_TRUE(w->Cell(1, Role::Description).isEmpty()) << digits << " digits";
        EXPECT_EQ(w->mshflexEntry->Rows(), rows) << digits << " digits";
    }
    gesture::Copy(kept);
}

// So is a quantity of hundreds of digits: a plain message, and the row keeps no such quantity.
TEST_F(TakeHomeLookup, AQuantityTooLongForAnyNumberIsRefusedInPlainWords) {
    pharmacy::RequestEntry* w = Open(Kind::TakeHome);
    const QString kept = QGuiApplication::clipboard()->text();
    Entries({"10014", "OD"});
    ASSERT_EQ(w->mshflexEntry->Col(), w->ColumnOf(Role::Quantity));
    const QString quantity(309, u'9');
    // Ctrl+V is a key the quantity refuses; the box's menu pastes.
    w->txtEntry->selectAll();
    gesture::Copy(quantity);
    gesture::RightClick(w->txtEntry);
    ASSERT_TRUE(gesture::ClickMenuItem(QStringLiteral("Paste")));
    ASSERT_EQ(w->txtEntry->text(), quantity);
    prompter().ExpectMessage(QStringLiteral("The quantity is too large. Please type the quantity to request."));
    gesture::Enter();
    prompter().VerifyDone();
    EXPECT_NE(w->Cell(1, Role::Quantity), quantity);
    gesture::Copy(kept);
}

// A quantity not above 0: the transcription window leaves it in the box, over the quantity, for the nurse to correct.
TEST_F(TakeHomeLookup, ATranscriptionQuantityRefusedStaysInTheBox) {
    pharmacy::RequestEntry* w = Open(Kind::Transcription);
    Entries({"10014", "OD"});
    ASSERT_EQ(w->mshflexEntry->Col(), w->ColumnOf(Role::Quantity));
    prompter().ExpectMessage(QStringLiteral("Quantity should be greater than zero(0)."));
    Entries({"0"});
    prompter().VerifyDone();
    EXPECT_EQ(w->txtEntry->text(), QStringLiteral("0"));
    EXPECT_TRUE(w->txtEntry->isVisible());
    EXPECT_EQ(w->mshflexEntry->Col(), w->ColumnOf(Role::Quantity));
}

// While the hospital lists medicines by generic name, the take-home notice comes for a code typed, a generic's too,
// and not for a medicine picked from the list.
struct TakeHomeAlertCase {
    const char* name;
    const char* typed;
    const char* picked; // the code picked from the list, or null when typed
    const char* notice; // null: none
};

class TakeHomeAlert : public EntryWindows, public ::testing::WithParamInterface<TakeHomeAlertCase> {};

TEST_P(TakeHomeAlert, TheNoticeFollowsHowTheCodeCame) {
    const TakeHomeAlertCase& c = GetParam();
    Hospital(QStringLiteral("HighAlert"), 1);
    Hospital(QStringLiteral("Bygeneric"), 1);
    // Heparin by its generic code is tagged as the pharmacy tags it.
    Db().Execute(QStringLiteral("INSERT INTO INVENTORY..tbInvMaster (ItemID, Description, HighAlert) VALUES ('90003', "
                                "'HEPARIN', 1)"));
    pharmacy::RequestEntry* w = Open(Kind::TakeHome);
    if (c.picked) {
        const QString code = QString::fromLatin1(c.picked);
        prompter().ExpectModal<components::frmDrugList>([code](components::frmDrugList& list) {
            list.txtSearch->setText(code);
            list.cmdOK->click();
        });
    }
    if (c.notice) ExpectAlert(QString::fromLatin1(c.notice));
    Entries({c.typed});
    prompter().VerifyDone();
    EXPECT_FALSE(w->Cell(1, Role::Description).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Notices, TakeHomeAlert,
    ::testing::Values(TakeHomeAlertCase{"TypedBrand", "10012", nullptr, "ITEM IS TAGGED AS HIGH ALERT!"},
                      TakeHomeAlertCase{"TypedGeneric", "90003", nullptr, "ITEM IS TAGGED AS HIGH ALERT!"},
                      TakeHomeAlertCase{"PickedBrand", "INSULIN", "10013", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

// A quantity typed and confirmed by Enter, window by window: what the nurse is told, and where the box and the
// typed text are left. The take-home window hides the box and keeps its text; the transcription notes take what
// the order says, halves included, but never a fraction or a text with two points.
struct TakeHomeQuantityCase {
    const char* name;
    Kind kind;
    const char* typed;
    const char* message;  // null: taken
    bool boxShown;        // after a refusal
};

class QuantityEntry : public EntryWindows, public ::testing::WithParamInterface<TakeHomeQuantityCase> {};

TEST_P(QuantityEntry, ARefusedQuantityIsLeftAsTheWindowLeavesIt) {
    const TakeHomeQuantityCase& c = GetParam();
    pharmacy::RequestEntry* w = Open(c.kind);
    Entries({"10014", "OD"});
    ASSERT_EQ(w->mshflexEntry->Col(), w->ColumnOf(Role::Quantity));
    const QString typed = QString::fromLatin1(c.typed);
    if (c.message) prompter().ExpectMessage(QString::fromLatin1(c.message));
    w->txtEntry->clear();
    Entries({c.typed});
    prompter().VerifyDone();
    if (!c.message) {
        EXPECT_EQ(w->Cell(1, Role::Quantity), typed);
        EXPECT_NE(w->mshflexEntry->Col(), w->ColumnOf(Role::Quantity));
        return;
    }
    EXPECT_EQ(w->txtEntry->text(), typed);
    EXPECT_EQ(w->txtEntry->isVisible(), c.boxShown);
    EXPECT_EQ(w->mshflexEntry->Col(), w->ColumnOf(Role::Quantity));
    EXPECT_NE(w->Cell(1, Role::Quantity), typed);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, QuantityEntry,
    ::testing::Values(TakeHomeQuantityCase{"TakeHomeZero", Kind::TakeHome, "0",
                                           "Quantity should be greater than zero(0).", false},
                      TakeHomeQuantityCase{"TakeHomeHalf", Kind::TakeHome, "1.5",
                                           "You are only allowed to enter whole number for quantity.", false},
                      TakeHomeQuantityCase{"TranscriptionZero", Kind::Transcription, "0",
                                           "Quantity should be greater than zero(0).", true},
                      TakeHomeQuantityCase{"TranscriptionHalf", Kind::Transcription, "1.5", nullptr, true},
                      TakeHomeQuantityCase{"TranscriptionFraction", Kind::Transcription, "1/2",
                                           "Please enter the quantity as a number, such as 2 or 1.5.", true},
                      TakeHomeQuantityCase{"TranscriptionTwoPoints", Kind::Transcription, "1..",
                                           "Please enter the quantity as a number, such as 2 or 1.5.", true}),
    [](const auto& info) { return std::string(info.param.name); });

// Both windows ask the catalogue for the item by its code alone: a medicine the central supply stocks and the
// pharmacy does not is still found.
class CodeOnlyLookup : public EntryWindows, public ::testing::WithParamInterface<Kind> {};

TEST_P(CodeOnlyLookup, AnItemStockedAtAnotherStoreIsFound) {
    Db().Execute(QStringLiteral("INSERT INTO INVENTORY..tbInvMaster (ItemID, Description, SellingPrice) VALUES "
                                "('77001', 'ORAL REHYDRATION SALTS SACHET', 12)"));
    Db().Execute(QStringLiteral("INSERT INTO INVENTORY..tbInvStock (LocationID, ItemID, OnHand) VALUES "
                                "('21', '77001', 40)"));
    pharmacy::RequestEntry* w = Open(GetParam());
    Entries({"77001"});
    prompter().VerifyDone();
    EXPECT_EQ(w->Cell(1, Role::Description).trimmed(), QStringLiteral("ORAL REHYDRATION SALTS SACHET"));
    EXPECT_EQ(w->mshflexEntry->Col(), w->ColumnOf(Role::DosageCode));
}

INSTANTIATE_TEST_SUITE_P(Windows, CodeOnlyLookup, ::testing::Values(Kind::TakeHome, Kind::Transcription),
                         [](const auto& info) {
                             return std::string(info.param == Kind::TakeHome ? "TakeHome" : "Transcription");
                         });
