// The patient list as the nurse works it in the main window: one patient at a time, whichever way she moves to a
// row, and each row's own note and colour, after a search too.
#include "ChartInMainWindowFixture.h"
#include "ValidationScript.h"
#include "app/StationWindows.h"
#include "nursing/frmFluid.h"
#include "platform/text/Text.h"
#include "platform/ui/Units.h"

#include <QLabel>
#include <QMenu>
#include <QSignalSpy>

namespace {

using namespace modGlobals;

class PatientListGesturesTest : public ChartInMainWindowTest {
protected:
    void SetUp() override {
        ChartInMainWindowTest::SetUp();
        app::RegisterStationWindows();
        menu->RefreshCommandAvailability();
        // The demo's switch shows the fluid sheet's item, as the start shows it.
        menu->mnuFluidIO->setVisible(true);
    }
    // The nurse searches by admission number as she types it.
    void SearchAdmission(const QString& IdNum) {
        gesture::Click(list->txtSearch[2]);
        gesture::Press(Qt::Key_A, Qt::ControlModifier); // over what the box held
        gesture::Type(IdNum);
        gesture::Enter();
    }
    QColor Selection() const { return list->mshflexList->palette().color(QPalette::Active, QPalette::Highlight); }
};

// After a click on Reyes (2612002), a right-click on Navarro's row and the Inquiry menu's Fluid Input and Output open
// Navarro's sheet under her own name; an arrow key moves the whole patient in the same way.
TEST_F(PatientListGesturesTest, ARightClickOrAnArrowMovesTheWholePatient) {
    gesture::ClickCell(list->mshflexList, RowOf(list, QStringLiteral("2612002")), 2);
    ASSERT_EQ(CurrentPatientName, QStringLiteral("Reyes, Ana Lopez"));
    const int navarro = RowOf(list, QStringLiteral("2612007"));
    gesture::RightClickCell(list->mshflexList, navarro, 2);
    EXPECT_EQ(CurrentIdNum, QStringLiteral("2612007"));
    EXPECT_EQ(CurrentPatientName, QStringLiteral("Navarro, Rosa Lim"));
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(popup, nullptr);
    QAction* fluid = nullptr;
    for (QAction* a : popup->actions())
        if (a->objectName() == QStringLiteral("mnuFluidIO")) fluid = a;
    ASSERT_NE(fluid, nullptr);
    ASSERT_TRUE(fluid->isEnabled() && fluid->isVisible());
    gesture::Click(popup, popup->actionGeometry(fluid).center());
    auto* sheet = ui::Forms::Find<frmFluid>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->lblID->text(), QStringLiteral("2612007"));
    EXPECT_EQ(sheet->lblPatient->text(), QStringLiteral("Navarro, Rosa Lim"));

    // Down from Navarro's row: the next row's patient, name and all.
    gesture::ClickCell(list->mshflexList, navarro, 2);
    gesture::Press(Qt::Key_Down);
    const int next = list->mshflexList->Row();
    ASSERT_EQ(next, navarro + 1);
    EXPECT_EQ(CurrentIdNum, list->mshflexList->TextMatrix(next, 2));
    EXPECT_TRUE(CurrentPatientName.startsWith(list->mshflexList->TextMatrix(next, 3).section(u',', 0, 0),
                                              Qt::CaseInsensitive))
        << CurrentPatientName.toStdString() << " / " << list->mshflexList->TextMatrix(next, 3).toStdString();
}

// A search shows row 1's own note and colour and makes it the current patient; a click on that row shows them again.
TEST_F(PatientListGesturesTest, ASearchShowsItsFirstRowsOwnNoteAndColour) {
    const QColor red(255, 0, 0);
    gesture::ClickCell(list->mshflexList, RowOf(list, QStringLiteral("2612004")), 2); // on cash basis
    ASSERT_FALSE(list->lblLegend[1]->isHidden());
    ASSERT_EQ(Selection(), red);

    SearchAdmission(QStringLiteral("2612002")); // on credit
    ASSERT_EQ(list->mshflexList->TextMatrix(1, 2), QStringLiteral("2612002"));
    EXPECT_TRUE(list->lblLegend[1]->isHidden());
    EXPECT_EQ(Selection(), ui::ToQColor(ui::vbWindowText));
    EXPECT_EQ(CurrentIdNum, QStringLiteral("2612002"));
    EXPECT_EQ(CurrentPatientName, QStringLiteral("Reyes, Ana Lopez"));

    SearchAdmission(QStringLiteral("2612012")); // on cash basis
    ASSERT_EQ(list->mshflexList->TextMatrix(1, 2), QStringLiteral("2612012"));
    const QString note = text::Trim(list->mshflexList->TextMatrix(1, 8));
    ASSERT_FALSE(note.isEmpty());
    EXPECT_FALSE(list->lblLegend[1]->isHidden());
    EXPECT_EQ(list->lblLegend[1]->text(), note.left(note.size() - 1));
    EXPECT_EQ(Selection(), red);
    gesture::ClickCell(list->mshflexList, 1, 2);
    EXPECT_FALSE(list->lblLegend[1]->isHidden());
    EXPECT_EQ(list->lblLegend[1]->text(), note.left(note.size() - 1));
    EXPECT_EQ(CurrentPatientName, QStringLiteral("Lim, Henry Go"));
}

// Back from a chart by Escape and Yes, the nurse types the next patient's name and Enter: the list shows that name's
// patients, and Enter opens the first of them, not the patient she left.
TEST_F(PatientListGesturesTest, BackFromAChartTheNurseTypesTheNextNameAndOpensIt) {
    frmFinal* c = OpenByDoubleClick(kSantos);
    ASSERT_NE(c, nullptr);
    prompter().ExpectMessagePressing(QStringLiteral("Do you really want to exit?"), ScriptedPrompter::Press::Enter);
    gesture::Escape();
    prompter().VerifyDone();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(Chart(), nullptr);

    gesture::Type(QStringLiteral("Reyes"));
    gesture::Enter();
    EXPECT_EQ(list->txtSearch[0]->text(), QStringLiteral("REYES"));
    const QStringList found = Admissions(list);
    EXPECT_TRUE(found.contains(QStringLiteral("2612002"))) << found.join(u' ').toStdString();
    EXPECT_FALSE(found.contains(kSantos));
    for (int r = 1; r < list->mshflexList->Rows(); ++r)
        EXPECT_TRUE(list->mshflexList->TextMatrix(r, 3).startsWith(QStringLiteral("Reyes"), Qt::CaseInsensitive))
            << list->mshflexList->TextMatrix(r, 3).toStdString();

    gesture::Enter();
    frmFinal* next = Chart();
    ASSERT_NE(next, nullptr);
    WaitForHeader(next);
    EXPECT_EQ(next->txtId->text().trimmed(), list->mshflexList->TextMatrix(1, 2));
    EXPECT_NE(next->txtId->text().trimmed(), kSantos);
}

// The list shows its captions as the nurse knows them, with a letter only on Search and Refresh: Alt+R refreshes
// from the grid and Alt+S searches for what she typed; no other letter of the list is taken.
TEST_F(PatientListGesturesTest, OnlySearchAndRefreshAnswerTheirLetters) {
    QStringList captions;
    for (QAbstractButton* b : list->findChildren<QAbstractButton*>())
        if (!b->text().isEmpty()) captions << b->text();
    for (QLabel* l : list->findChildren<QLabel*>())
        if (l->text().contains(u'&')) captions << l->text();
    captions.sort();
    EXPECT_EQ(captions, (QStringList{QStringLiteral("&Refresh"), QStringLiteral("&Search"),
                                     QStringLiteral("All Patients"), QStringLiteral("Clinical Summary"),
                                     QStringLiteral("ICU Patients"), QStringLiteral("In Patient"),
                                     QStringLiteral("Out Patient"), QStringLiteral("Send Requests / Post charges"),
                                     QStringLiteral("View Clinical Results")}));

    gesture::ClickCell(list->mshflexList, 1, 2);
    QSignalSpy refreshed(list->cmdRefresh, &QAbstractButton::clicked);
    gesture::Press(Qt::Key_R, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return refreshed.count() == 1; })) << "Alt+R did not press Refresh";

    gesture::Click(list->txtSearch[0]);
    gesture::Type(QStringLiteral("Lim"));
    gesture::Press(Qt::Key_S, Qt::AltModifier);
    // The key presses Search as a click does, the button seen going down and up.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Admissions(list).contains(kSantos); })) << "Alt+S did not search";
    EXPECT_TRUE(Admissions(list).contains(QStringLiteral("2612012")));
    const bool optionsBefore = list->optSearchType[0]->isChecked();
    for (const Qt::Key letter : {Qt::Key_T, Qt::Key_U, Qt::Key_L, Qt::Key_N, Qt::Key_O, Qt::Key_D, Qt::Key_V}) {
        gesture::Press(letter, Qt::AltModifier);
        EXPECT_EQ(list->optSearchType[0]->isChecked(), optionsBefore);
        EXPECT_TRUE(list->optPatientType[0]->isChecked());
        EXPECT_EQ(Chart(), nullptr);
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    }
}

// The options and links carry no letter: Tab reaches each group of options and the arrows choose in it, and, once a
// patient is picked, Tab reaches each link and the space bar opens it.
TEST_F(PatientListGesturesTest, OptionsAndLinksAreReachedByTabAndTheArrows) {
    const auto tabTo = [](QWidget* target) {
        for (int i = 0; i < 30 && gesture::Focused() != target; ++i)
            gesture::Tab();
        return gesture::Focused() == target;
    };
    gesture::Click(list->txtSearch[0]);
    ASSERT_TRUE(list->optSearchType[0]->isChecked());
    ASSERT_TRUE(tabTo(list->optSearchType[0])) << "Tab never reached the search options";
    gesture::Press(Qt::Key_Down);
    EXPECT_TRUE(list->optSearchType[1]->isChecked()) << "Down did not choose All Patients";
    gesture::Click(list->txtSearch[0]);
    ASSERT_TRUE(tabTo(list->optSearchType[1]));
    gesture::Press(Qt::Key_Up);
    EXPECT_TRUE(list->optSearchType[0]->isChecked()) << "Up did not choose ICU Patients";

    gesture::Click(list->txtSearch[0]);
    ASSERT_TRUE(list->optPatientType[0]->isChecked());
    ASSERT_TRUE(tabTo(list->optPatientType[0])) << "Tab never reached the patient kinds";
    gesture::Press(Qt::Key_Down);
    EXPECT_TRUE(list->optPatientType[1]->isChecked()) << "Down did not choose Out Patient";
    gesture::Press(Qt::Key_Up);
    EXPECT_TRUE(list->optPatientType[0]->isChecked()) << "Up did not choose In Patient";

    gesture::ClickCell(list->mshflexList, RowOf(list, kSantos), 2);
    ASSERT_TRUE(list->lblProcedures[1]->isEnabled());
    gesture::Click(list->txtSearch[0]);
    ASSERT_TRUE(tabTo(list->lblProcedures[1])) << "Tab never reached View Clinical Results";
    gesture::Press(Qt::Key_Space);
    ASSERT_TRUE(QTest::qWaitFor([] { return Chart() != nullptr; })) << "the space bar opened no chart";
    EXPECT_EQ(Chart()->txtId->text().trimmed(), kSantos);
    EXPECT_EQ(Chart()->tabSSTab1->currentIndex(), 2) << "not on its results";
}

// A transfer waits for this station's answer; the nurse says Yes, leaves the sign-in by Escape and presses Enter on
// the question that follows, for confirming or for revoking: the road ends there, nothing is written, the notice
// still waits and she is back in the list.
TEST_F(PatientListGesturesTest, EnterAfterALeftSignInEndsTheTransferAnswerWithNothingSaved) {
    const QString transfer = QStringLiteral(
        "Record(s) indicate that this patient was transfered from Room:201 To:ICU-10\n\r"
        "Please confirm first the transfer before doing any transactions.\n\rDo you want to confirm the Room Transfer?");
    struct Case {
        const char* road;
        bool confirm;
        QString again;
    } cases[] = {
        {"confirm", true,
         QStringLiteral("Transaction will not be saved. \r\nDo you want to save and confirm the room transfer?")},
        {"revoke", false,
         QStringLiteral("Transaction will not be save! \r\nDo you want to save and confirm the room transfer?")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.road);
        Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbRoom_Transfer_Communication SET RecordStatus = NULL, "
                                    "ConfirmedBy = NULL WHERE TransNum = 4471"));
        prompter().ExpectMessage(transfer, c.confirm ? ui::Answer::Yes : ui::Answer::No);
        if (!c.confirm)
            prompter().ExpectMessage(QStringLiteral("Do you want to revoke/cancel the Room Transfer request?"),
                                     ui::Answer::Yes);
        EscapeUserValidation(prompter());
        prompter().ExpectMessagePressing(c.again, ScriptedPrompter::Press::Enter);
        EXPECT_EQ(OpenByDoubleClick(QStringLiteral("2612010")), nullptr);
        prompter().VerifyDone();
        EXPECT_EQ(Scalar(QStringLiteral("SELECT ISNULL(RecordStatus, '') FROM "
                                        "PATIENT_DATA..tbRoom_Transfer_Communication WHERE TransNum = 4471"))
                      .toString(),
                  QString());
        EXPECT_EQ(menu->mdiArea->activeSubWindow(), FrameOf(list));
    }
}

} // namespace
