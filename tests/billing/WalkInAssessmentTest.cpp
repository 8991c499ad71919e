// The walk-in assessment: opened from the main window's menu, items typed by department and priced for a customer
// who is not admitted.
#include "AssessmentFixture.h"
#include "ServerRoad.h"
#include "BillingGestures.h"
#include "core/Charging.h"
#include "platform/text/Text.h"
#include "../shell/MainWindowFixture.h"
#include "billing/BillingWindows.h"
#include "shell/mdiICUMenu.h"
#include "billing/assessments/frmAssessmentEntry.h"
#include "billing/receivable/frmRecievable.h"
#include "platform/ui/UnsavedEntries.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace {

// On each road: the embedded database, and the demo behind a server through the installed driver.
class WalkInTest : public server_road::OnEachRoad<AssessmentTest> {
protected:
    void TearDown() override {
        ui::UnregisterWindow(QStringLiteral("frmAssessmentEntry"));
        server_road::OnEachRoad<AssessmentTest>::TearDown();
    }
    // The walk-in window shown, amounts shown and no slip printed, the next charge-slip number 4521.
    frmAssessmentEntry* ShowWalkInAfterNumber4520() {
        Hospital(QStringLiteral("IsShowAmount"), 1);
        Hospital(QStringLiteral("IsPrintChargeSlip"), 0);
        SetCounter(4521, 70, 880);
        frmAssessmentEntry* w = OpenWalkIn();
        if (w) gesture::Show(w);
        return w;
    }
};

// "No Assessment Entered" stands in the empty list below its heading row, which the nurse reads whole.
TEST_P(WalkInTest, TheEmptyListsMessageLeavesItsHeadingRowClear) {
    frmAssessmentEntry* w = OpenWalkIn();
    ASSERT_NE(w, nullptr);
    gesture::Show(w);
    // As short as the window goes, as in the main window of a 1366x768 screen with the entry above the list.
    w->resize(w->width(), 0);
    QCoreApplication::processEvents();
    QLabel* message = w->txtMessage;
    ASSERT_TRUE(message->isVisible());
    ui::FlexGrid* list = w->mshflexList;
    // The heading row's bottom, in the list frame's terms.
    const QRect firstRow = list->visualRect(list->model()->index(1, 1));
    const int headingBottom = list->viewport()->mapTo(w->fraList, firstRow.topLeft()).y();
    ASSERT_GT(headingBottom, list->mapTo(w->fraList, QPoint(0, 0)).y());
    const QRect text = QStyle::alignedRect(message->layoutDirection(), message->alignment(),
                                           message->fontMetrics().size(0, message->text()), message->contentsRect());
    EXPECT_GE(message->mapTo(w->fraList, text.topLeft()).y(), headingBottom)
        << "the message stands over the heading row";
}

TEST_P(WalkInTest, OpensOnceWithItsDepartmentsListedOnce) {
    frmAssessmentEntry* w = OpenWalkIn();
    ASSERT_NE(w, nullptr);
    const int departments = w->lvwDepartments->topLevelItemCount();
    EXPECT_GT(departments, 0);
    EXPECT_EQ(OpenWalkIn(), w);
    EXPECT_EQ(w->lvwDepartments->topLevelItemCount(), departments);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("ASSESSMENT ENTRY"));
    EXPECT_EQ(w->mshflexEntry->Cols(), 9);
    EXPECT_EQ(w->Command1[2]->text(), QStringLiteral("E&xit"));
    EXPECT_EQ(w->lblMessage->text(), QStringLiteral("Type the Department Code.(See Department Codes for the list)"));
    prompter().VerifyDone();
}

// Prices without a room: the out-patient selling price, the first class, a fee typed by the nurse.
TEST_P(WalkInTest, ItemsPricedForAWalkInCustomer) {
    Hospital(QStringLiteral("IsShowAmount"), 1);
    frmAssessmentEntry* w = OpenWalkIn();
    Item(w, QStringLiteral("IE"), QStringLiteral("MVEN"));
    EXPECT_EQ(Cell(w, 1, AssessmentFrame::colUnitPrice), QStringLiteral("3000")); // RateA
    Type(w, QStringLiteral("2"));
    EXPECT_EQ(Cell(w, 1, AssessmentFrame::colAmount), QStringLiteral("6000"));
    Item(w, QStringLiteral("CS"), QStringLiteral("CSR02"));
    EXPECT_EQ(Cell(w, 2, AssessmentFrame::colUnitPrice), QStringLiteral("159.5")); // a tenth above the selling price
    Type(w, QStringLiteral("1"));
    // A doctor's fee waits for its price; the row is not complete before.
    Item(w, QStringLiteral("MD"), QStringLiteral("103"));
    EXPECT_EQ(Cell(w, 3, AssessmentFrame::colUnitPrice), QStringLiteral("0"));
    Type(w, QStringLiteral("1"));
    EXPECT_FALSE(w->entry->CompleteRow(3));
    EXPECT_EQ(w->mshflexEntry->Col(), AssessmentFrame::colUnitPrice);
    prompter().ExpectMessage(QStringLiteral("Quantity should be greater than zero."));
    Type(w, QStringLiteral("0"));
    Type(w, QStringLiteral("1500"));
    EXPECT_EQ(Cell(w, 3, AssessmentFrame::colAmount), QStringLiteral("1500"));
    EXPECT_TRUE(w->entry->CompleteRow(3));
    // The same service twice is refused.
    prompter().ExpectMessage(QStringLiteral("Can't charge the same service."));
    Item(w, QStringLiteral("IE"), QStringLiteral("MVEN"));
    prompter().VerifyDone();
}

TEST_P(WalkInTest, RefusalsAtEntry) {
    Hospital(QStringLiteral("IsShowAmount"), 1);
    frmAssessmentEntry* w = OpenWalkIn();
    prompter().ExpectMessage(QStringLiteral("Department code does not exist."));
    Type(w, QStringLiteral("ZZ"));
    // A trailing blank is not part of the department.
    Type(w, QStringLiteral("IE "));
    EXPECT_EQ(Cell(w, 1, AssessmentFrame::colDept), QStringLiteral("IE"));
    Type(w, QStringLiteral("MVEN"));
    prompter().ExpectMessage(QStringLiteral("You are only allowed to enter whole number for quantity."));
    Type(w, QStringLiteral("1.5"));
    EXPECT_TRUE(w->txtEntry->isHidden());
    // A service without a first-class rate is never assessed.
    Db().Execute(QStringLiteral("UPDATE BUILD_FILE..tbCoOtherRevenue SET RateA = 0 WHERE OtherRevenueID = 'NURS'"));
    w->entry->MoveTo(1, AssessmentFrame::colQty);
    Type(w, QStringLiteral("1"));
    prompter().ExpectMessage(QStringLiteral("Record(s) indicate that the amount of the item is zero. \r\nPlease contact "
                                            "EDP for further assistance."));
    Item(w, QStringLiteral("IE"), QStringLiteral("NURS"));
    EXPECT_TRUE(Cell(w, 2, AssessmentFrame::colDept).isEmpty());
    prompter().VerifyDone();
}

// Typed in, saved and printed: the customer's name on the slip.
TEST_P(WalkInTest, TypedAndSaved) {
    Hospital(QStringLiteral("IsShowAmount"), 1);
    SetCounter(4521, 70, 880);
    frmAssessmentEntry* w = OpenWalkIn();
    w->txtName->setText(QStringLiteral("SANTOS, ANA"));
    Item(w, QStringLiteral("IE"), QStringLiteral("MVEN"));
    Type(w, QStringLiteral("1"));
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    w->Command1[0]->click();
    prompter().VerifyDone();
    EXPECT_EQ(w->AssessmentNumber, QStringLiteral("C4521Q"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbCashAssessment WHERE RefNum = 'C4521Q' AND "
                                   "PatientName = 'SANTOS, ANA' AND ItemID = 'MVEN' AND Amount = 3000")),
              1);
    ASSERT_NE(OpenSlip(), nullptr);
    EXPECT_EQ(Values(*OpenSlip()).value(2), QStringLiteral("SANTOS, ANA"));
}

// An open walk-in waits at the cashier with its number only in the station's assessments. When the counter is set
// back below it, the next customer is never given that number: her slip lists her items alone.
TEST_P(WalkInTest, AnOpenWalkInsNumberIsNeverGivenToTheNextCustomer) {
    frmAssessmentEntry* w = ShowWalkInAfterNumber4520();
    ASSERT_NE(w, nullptr);
    const auto sell = [&](const QString& customer, const QString& dept, const QString& item) {
        return Sell(w, customer, dept, item);
    };
    ASSERT_EQ(sell(QStringLiteral("SANTOS, ANA"), QStringLiteral("IE"), QStringLiteral("MVEN")), QStringLiteral("C4521Q"));
    // The counter is set back, as the charge-slip setting may leave it.
    SetCounter(4521, 70, 880);
    EXPECT_EQ(sell(QStringLiteral("CRUZ, BEN"), QStringLiteral("CS"), QStringLiteral("CSR02")),
              QStringLiteral("C4522Q"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbCashAssessment WHERE RefNum = 'C4521Q'")), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbCashAssessment WHERE RefNum = 'C4522Q' AND "
                                   "PatientName = 'CRUZ, BEN'")),
              1);
    // The setting itself no longer calls the open walk-in's number available.
    EXPECT_TRUE(modGlobals::IsRefNumUsed(QStringLiteral("C4521Q")));
}

// A walk-in's assessment is revoked by the nurse who validates, with her reason, without a right of her own: the
// walk-in window asks none.
TEST_P(WalkInTest, RevokedByTheValidatedNurseWithoutARight) {
    frmAssessmentEntry* w = ShowWalkInAfterNumber4520();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(Sell(w, QStringLiteral("SANTOS, ANA"), QStringLiteral("IE"), QStringLiteral("MVEN")),
              QStringLiteral("C4521Q"));
    // Refresh lists the walk-ins.
    gesture::Click(w->Command1[3]);
    int row = -1;
    for (int r = 1; r < w->mshflexList->Rows(); ++r)
        if (text::Trim(w->mshflexList->TextMatrix(r, 6)) == u"C4521Q") row = r;
    ASSERT_GT(row, 0);
    gesture::ClickCell(w->mshflexList, row, 1);
    ASSERT_TRUE(w->cmdOption[1]->isEnabled());
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"), QStringLiteral("Wrong customer"));
    gesture::Click(w->cmdOption[1]);
    prompter().VerifyDone();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbCashAssessment WHERE RefNum = 'C4521Q' AND "
                                   "RecordStatus = 'R' AND RevokedBy = 'N1001' AND RevokeRemarks = 'Wrong customer'")),
              1);
    EXPECT_FALSE(w->cmdOption[1]->isEnabled());
}

} // namespace


namespace {

class WalkInMenu : public MainWindowTest {
protected:
    void TearDown() override {
        ui::UnregisterWindow(QStringLiteral("frmCharge"));
        ui::UnregisterWindow(QStringLiteral("frmCashAssessment"));
        ui::UnregisterWindow(QStringLiteral("frmAssessmentEntry"));
        MainWindowTest::TearDown();
    }
};

// The menu item waits for its window, then opens it for a nurse with the right.
TEST_F(WalkInMenu, AssessmentEntryFromTheMainMenu) {
    mdiICUMenu* menu = StartSignedIn();
    QAction* item = menu->Menu(QStringLiteral("mnuAssessment"));
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->isEnabled());
    billing::RegisterWindows();
    menu->RefreshCommandAvailability();
    EXPECT_TRUE(item->isEnabled());
    Setup(QStringLiteral("UPDATE STATION..tbNurseUserRights SET EmployeeRights = '|1|2' WHERE EmployeeID = 'N1001'"));
    prompter().ExpectMessage(QStringLiteral("Sorry, you don't have access right for Assessment Entry."));
    item->trigger();
    EXPECT_EQ(ui::Forms::Find<frmAssessmentEntry>(), nullptr);
    Setup(QStringLiteral("UPDATE STATION..tbNurseUserRights SET EmployeeRights = '|9' WHERE EmployeeID = 'N1001'"));
    item->trigger();
    prompter().VerifyDone();
    auto* w = ui::Forms::Find<frmAssessmentEntry>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("ASSESSMENT ENTRY"));
    EXPECT_EQ(w->lblDeptCode->text(), QStringLiteral("ICU"));
    EXPECT_GT(w->lvwDepartments->topLevelItemCount(), 0);
}

} // namespace

namespace {

// A customer's name typed in Assessment Entry, then Receivable Update opened from the menu and left: the station's
// Exit still asks about the name, whatever stood in front of the window meanwhile.
TEST_F(WalkInMenu, TypedEntriesAreAskedAboutAfterAnotherWindowStoodInFront) {
    mdiICUMenu* menu = StartSignedIn();
    gesture::Show(menu);
    billing::RegisterWindows();
    menu->RefreshCommandAvailability();
    menu->Menu(QStringLiteral("mnuAssessment"))->trigger();
    auto* w = ui::Forms::Find<frmAssessmentEntry>();
    ASSERT_NE(w, nullptr);
    gesture::Click(w->txtName);
    gesture::Type(QStringLiteral("SANTOS, ANA"));
    ASSERT_TRUE(ui::HasUnsavedEntries(w));

    menu->Menu(QStringLiteral("mnuRecvbles"))->trigger();
    auto* receivable = ui::Forms::Find<frmRecievable>();
    ASSERT_NE(receivable, nullptr);
    gesture::Show(receivable);
    prompter().ExpectMessage(QStringLiteral("Are you sure you want to leave Receivable Entry?"), ui::Answer::Yes);
    gesture::Click(receivable->Command1[2]);
    prompter().VerifyDone();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(ui::Forms::Find<frmRecievable>(), nullptr);

    EXPECT_TRUE(ui::HasUnsavedEntries(w));
    prompter().ExpectMessage(QString::fromLatin1(ui::kLoseEntriesQuestion), ui::Answer::No);
    EXPECT_FALSE(menu->close());
    prompter().VerifyDone();
    EXPECT_EQ(ui::Forms::Find<frmAssessmentEntry>(), w);
    EXPECT_EQ(w->txtName->text(), QStringLiteral("SANTOS, ANA"));
}

INSTANTIATE_TEST_SUITE_P(Roads, WalkInTest, ::testing::ValuesIn(server_road::kRoads), server_road::RoadName);

// Another patient highlighted on the unit's list, a walk-in's name typed: what an end nobody answers keeps is the
// walk-in's, by the name she typed, never the highlighted patient's.
TEST_F(WalkInMenu, AWalkInsEntriesAreKeptForTheNameSheTyped) {
    mdiICUMenu* menu = StartSignedIn();
    gesture::Show(menu);
    billing::RegisterWindows();
    menu->RefreshCommandAvailability();
    modGlobals::CurrentIdNum = QStringLiteral("2612001");
    modGlobals::CurrentHospNum = QStringLiteral("00100001");
    modGlobals::CurrentPatientName = QStringLiteral("Santos, Ramon Cruz");
    menu->Menu(QStringLiteral("mnuAssessment"))->trigger();
    auto* w = ui::Forms::Find<frmAssessmentEntry>();
    ASSERT_NE(w, nullptr);
    gesture::Click(w->txtName);
    gesture::Type(QStringLiteral("DELA PAZ, ROSA"));
    const QString kept = ui::UnsavedEntriesText();
    EXPECT_TRUE(kept.startsWith(QStringLiteral("ASSESSMENT ENTRY, for DELA PAZ, ROSA (walk-in)\n")))
        << kept.toStdString();
    EXPECT_FALSE(kept.contains(QStringLiteral("Santos")) || kept.contains(QStringLiteral("2612001")))
        << kept.toStdString();
}

} // namespace
