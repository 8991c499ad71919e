// The chart as the nurse works it in the main window on the station's 1366x768 screen: opened by a double-click,
// its tabs by clicks and keys, exams picked by keys and double-clicks and sent, notes typed, saved and corrected,
// and the chart left by every way out.
#include "ChartInMainWindowFixture.h"
#include "LostAnswerLink.h"
#include "platform/agent/Agent.h"
#include "ValidationScript.h"
#include "chart/ExamCatalogues.h"
#include "chart/OrdersGrid.h"
#include "chart/frmRemarks.h"
#include "shell/frmMessage.h"
#include "shell/frmReportViewer.h"
#include "platform/text/Text.h"
#include "platform/ui/ChangedElsewhere.h"
#include "platform/ui/DayPlanner.h"

#include <QAction>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QTableView>
#include <QToolButton>

using namespace modGlobals;

namespace {

const QString kExitQuestion = QStringLiteral("Do you really want to exit?");
const QString kCorrectionQuestion =
    QStringLiteral("The correction of the nurses' note for Santos, Ramon Cruz has not been saved.\n\nSave it now?");

class ChartGesturesTest;

// The chart's ways out: its own button, its frame's close box, Escape where the nurse's focus is, and the main
// window's two exits.
struct WayOut {
    const char* how;
    std::function<void(ChartGesturesTest&, frmFinal*)> leave;
};

class ChartGesturesTest : public ChartInMainWindowTest {
protected:
    static const std::vector<WayOut>& WaysOut();
    // The nurse takes the way out and, having said No, is still in the chart.
    void LeaveAndStay(const WayOut& way, frmFinal* c) {
        way.leave(*this, c);
        prompter().VerifyDone();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(Chart(), c);
        EXPECT_TRUE(c->isVisible());
    }
    QString NoteText(const QString& trans) {
        return Scalar(QStringLiteral("SELECT Notes FROM STATION..tbNurseNotes WHERE TransNum = ?"),
                      {trans.toLongLong()})
            .toString();
    }
    qint64 Notes(const QString& IdNum) {
        return Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseNotes WHERE IdNum = ?"), {IdNum});
    }
    qint64 Requests(const QString& IdNum) {
        return Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseLogBook WHERE IdNum = ?"), {IdNum});
    }
    // The row of the exam in its list.
    static int ExamRow(QListWidget* list, const QString& code) {
        for (int i = 0; i < list->count(); ++i)
            if (chart::ItemOf(list->item(i)).code == code) return i;
        return -1;
    }
    // The remarks dialog, accepted by its OK button as shown.
    void AcceptRemarks() {
        prompter().ExpectModal<frmRemarks>([](frmRemarks& d) { gesture::Click(d.Command1); });
    }
    // The nurse clicks into the laboratory list and walks to the exam with the arrow keys.
    static void WalkToExam(frmFinal* c, const QString& code) {
        QListWidget* lab = c->lstListLaboratory;
        const int row = ExamRow(lab, code);
        ASSERT_GE(row, 0) << code.toStdString();
        gesture::ClickCell(lab, 0);
        ASSERT_EQ(gesture::Focused(), lab);
        gesture::Press(Qt::Key_Home);
        for (int i = 0; i < row; ++i)
            gesture::Press(Qt::Key_Down);
        ASSERT_EQ(lab->currentRow(), row);
    }
    // The nurse clicks into the laboratory list, walks to the exam with the arrow keys and ticks it with the space bar.
    void OrderByKeys(frmFinal* c, const QString& code) {
        WalkToExam(c, code);
        if (HasFatalFailure()) return;
        AcceptRemarks();
        gesture::Press(Qt::Key_Space);
        prompter().VerifyDone();
    }
    // A click on the list below its rows: the list takes the keyboard, no row is clicked.
    static void ClickBelowRows(ui::FlexGrid* grid) {
        gesture::Click(grid->viewport(), QPoint(grid->viewport()->width() / 2, grid->viewport()->height() - 4));
    }
    // The Past Notes page of the notes tab, its list in front.
    void ShowPastNotes(frmFinal* c) {
        ClickTab(c->tabSSTab1, 4);
        ASSERT_EQ(c->tabSSTab1->currentIndex(), 4);
        ClickTab(c->SSNotebookNotes, 1);
        ASSERT_EQ(c->SSNotebookNotes->currentIndex(), 1);
    }
    // The chart of the demo patient, the second past note picked, Edit pressed and validated, and a line typed at
    // its end.
    frmFinal* CorrectingAPastNote() {
        frmFinal* c = OpenByDoubleClick(kSantos);
        if (c) CorrectPastNote(c);
        return c;
    }
    void CorrectPastNote(frmFinal* c) {
        ShowPastNotes(c);
        gesture::ClickCell(c->mshflexPrevNotes, 2, 1);
        AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
        gesture::Click(c->cmdSaveNotes[1]);
        prompter().VerifyDone();
        gesture::Click(c->txtPrevNotes);
        gesture::Press(Qt::Key_End, Qt::ControlModifier);
        gesture::Type(QStringLiteral(" Turned at 2AM."));
    }
};

// ---- nurses' notes ----------------------------------------------------------------------------------------------

TEST_F(ChartGesturesTest, AnArrowKeyWhileACorrectionIsOpenKeepsTheListOnTheNoteBeingEdited) {
    frmFinal* c = OpenByDoubleClick(kSantos);
    ASSERT_NE(c, nullptr);
    ShowPastNotes(c);
    ui::FlexGrid* grid = c->mshflexPrevNotes;
    ASSERT_EQ(grid->Rows(), 4);
    const QString edited = grid->TextMatrix(2, 5);
    const QString other = grid->TextMatrix(3, 5); // also Dela Cruz's
    const QString otherText = NoteText(other);
    gesture::ClickCell(grid, 2, 1);
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    gesture::Click(c->cmdSaveNotes[1]);
    prompter().VerifyDone();
    ASSERT_TRUE(c->cmdSaveNotes[2]->isEnabled());
    gesture::Click(c->txtPrevNotes);
    gesture::Press(Qt::Key_End, Qt::ControlModifier);
    gesture::Type(QStringLiteral(" Turned to the right at 2AM."));
    const QString correction = c->txtPrevNotes->toPlainText();
    // Back to the list by a click below its rows, then the arrow key: the highlight stays on the note being
    // corrected, which stays shown with the correction.
    ClickBelowRows(grid);
    ASSERT_EQ(gesture::Focused(), grid);
    gesture::Press(Qt::Key_Down);
    ASSERT_EQ(grid->Row(), 2);
    ASSERT_EQ(c->txtPrevNotes->toPlainText(), correction);
    prompter().ExpectMessage(QStringLiteral("Nurses notes successfully updated."));
    gesture::Click(c->cmdSaveNotes[2]);
    prompter().VerifyDone();
    EXPECT_EQ(NoteText(edited), correction);
    EXPECT_EQ(NoteText(other), otherText);
}

TEST_F(ChartGesturesTest, EditAfterMovingInTheListByArrowKeysCorrectsTheNoteShown) {
    frmFinal* c = OpenByDoubleClick(kSantos);
    ASSERT_NE(c, nullptr);
    ShowPastNotes(c);
    ui::FlexGrid* grid = c->mshflexPrevNotes;
    const QString shown = grid->TextMatrix(3, 5);
    const QString other = grid->TextMatrix(2, 5);
    const QString otherText = NoteText(other);
    gesture::ClickCell(grid, 2, 1);
    gesture::Press(Qt::Key_Down); // the highlight moves, and the note shown with it
    ASSERT_EQ(grid->Row(), 3);
    ASSERT_EQ(c->txtPrevNotes->toPlainText(), NoteText(shown));
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    gesture::Click(c->cmdSaveNotes[1]);
    gesture::Click(c->txtPrevNotes);
    gesture::Press(Qt::Key_End, Qt::ControlModifier);
    gesture::Type(QStringLiteral(" Seen by the resident."));
    const QString correction = c->txtPrevNotes->toPlainText();
    prompter().ExpectMessage(QStringLiteral("Nurses notes successfully updated."));
    gesture::Click(c->cmdSaveNotes[2]);
    prompter().VerifyDone();
    EXPECT_EQ(NoteText(shown), correction);
    EXPECT_EQ(NoteText(other), otherText);
}

// A past note is picked by keys as by a click: Space or Enter on the highlighted row, the arrows from row to row; the
// note shown is always the highlighted one, and Edit is offered for it.
TEST_F(ChartGesturesTest, APastNoteIsPickedByTheSpaceBarEnterAndTheArrows) {
    frmFinal* c = OpenByDoubleClick(kSantos);
    ASSERT_NE(c, nullptr);
    ShowPastNotes(c);
    ui::FlexGrid* grid = c->mshflexPrevNotes;
    EXPECT_TRUE(grid->selectionModel()->selectedIndexes().isEmpty()) << "no note shown, none highlighted";
    ClickBelowRows(grid);
    ASSERT_EQ(gesture::Focused(), grid);
    ASSERT_FALSE(c->cmdSaveNotes[1]->isEnabled());
    const auto shows = [&](int row) {
        EXPECT_EQ(grid->Row(), row);
        EXPECT_TRUE(grid->selectionModel()->isRowSelected(row, QModelIndex())) << row;
        EXPECT_EQ(c->txtPrevNotes->toPlainText(), NoteText(grid->TextMatrix(row, 5))) << row;
        EXPECT_TRUE(c->cmdSaveNotes[1]->isEnabled()) << row;
    };
    const int first = grid->Row();
    ASSERT_EQ(first, 1);
    gesture::Press(Qt::Key_Space);
    shows(first);
    gesture::Press(Qt::Key_Down);
    shows(first + 1);
    gesture::Press(Qt::Key_Down);
    gesture::Enter();
    shows(first + 2);
    gesture::Press(Qt::Key_PageUp);
    shows(1);
}

TEST_F(ChartGesturesTest, ANoteIsTypedAndSavedThenCorrectedByItsAuthor) {
    frmFinal* c = OpenByDoubleClick(kSantos);
    ASSERT_NE(c, nullptr);
    ClickTab(c->tabSSTab1, 4);
    ASSERT_EQ(c->SSNotebookNotes->currentIndex(), 0);
    EXPECT_FALSE(c->cmdSaveNotes[0]->isEnabled());
    gesture::Click(c->txtNotesEntry);
    gesture::Type(QStringLiteral("Afebrile. Patient's wife at bedside."));
    ASSERT_TRUE(c->cmdSaveNotes[0]->isEnabled());
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    gesture::Click(c->cmdSaveNotes[0]);
    prompter().VerifyDone();
    ASSERT_EQ(Notes(kSantos), 4);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Notes FROM STATION..tbNurseNotes WHERE IdNum = ? ORDER BY TransNum DESC"),
                     {kSantos})
                  .toString(),
              QStringLiteral("Afebrile. Patient's wife at bedside."));
    EXPECT_TRUE(c->txtNotesEntry->toPlainText().isEmpty());

    // Corrected on the Past Notes page: the new note is listed last.
    ClickTab(c->SSNotebookNotes, 1);
    ui::FlexGrid* grid = c->mshflexPrevNotes;
    ASSERT_EQ(grid->Rows(), 5);
    const QString trans = grid->TextMatrix(4, 5);
    gesture::ClickCell(grid, 4, 1);
    EXPECT_EQ(c->txtPrevNotes->toPlainText(), QStringLiteral("Afebrile. Patient's wife at bedside."));
    EXPECT_TRUE(c->txtPrevNotes->isReadOnly());
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    gesture::Click(c->cmdSaveNotes[1]);
    EXPECT_FALSE(c->txtPrevNotes->isReadOnly());
    gesture::Click(c->txtPrevNotes);
    gesture::Press(Qt::Key_Home, Qt::ControlModifier);
    gesture::Type(QStringLiteral("T 37.2. "));
    prompter().ExpectMessage(QStringLiteral("Nurses notes successfully updated."));
    gesture::Click(c->cmdSaveNotes[2]);
    prompter().VerifyDone();
    EXPECT_EQ(NoteText(trans), QStringLiteral("T 37.2. Afebrile. Patient's wife at bedside."));
    EXPECT_FALSE(c->cmdSaveNotes[2]->isEnabled());
}

// ---- tabs ---------------------------------------------------------------------------------------------------------

TEST_F(ChartGesturesTest, TabsOpenByClicksAndByTheirAccessKeys) {
    frmFinal* c = OpenByDoubleClick(kSantos);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->txtPatient->text(), QStringLiteral("Santos, Ramon Cruz"));
    ASSERT_TRUE(c->tabSSTab1->tabBar()->isEnabled());
    ClickTab(c->tabSSTab1, 3);
    EXPECT_EQ(c->tabSSTab1->currentIndex(), 3);
    EXPECT_FALSE(VitalSignsTabPending); // loaded on its first showing
    ClickTab(c->tabSSTab1, 1);
    EXPECT_EQ(c->tabSSTab1->currentIndex(), 1);
    // The access keys of the captions: Alt+N the notes, Alt+S the requests.
    gesture::Click(c->mshflexProcessed[1]);
    gesture::Press(Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(c->tabSSTab1->currentIndex(), 4);
    EXPECT_EQ(c->mshflexPrevNotes->Rows(), 4); // the notes load at every showing
    gesture::Press(Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(c->tabSSTab1->currentIndex(), 0);
}

// ---- ordering -----------------------------------------------------------------------------------------------------

// Each opening of Remarks Entry, first or later, laboratory or x-ray, puts the keyboard in its first box, the remarks,
// whatever the last one was left on (Enter pressed by its key included): a space typed at once goes into the remarks
// and does not accept the exam.
TEST_F(ChartGesturesTest, RemarksEntryOpensEveryTimeWithTheKeyboardInItsFirstBox) {
    frmFinal* c = OpenByDoubleClick(kSantos);
    ASSERT_NE(c, nullptr);
    struct Opening {
        QListWidget* list;
        const char* code;
        // Where the nurse leaves the keyboard before she presses Enter.
        std::function<QWidget*(frmRemarks&)> leftOn;
        bool byKey; // Enter pressed by Alt+E, not clicked
    };
    const std::vector<Opening> openings = {
        {c->lstListLaboratory, "LIVP", [](frmRemarks& d) { return d.Option1[0]; }, true},
        {c->lstListLaboratory, "RENP", [](frmRemarks& d) { return d.cmdSpecimen; }, false},
        {c->lstListXray, "ABD1", [](frmRemarks& d) { return d.txtReason; }, true},
    };
    int opened = 0;
    for (const Opening& o : openings) {
        SCOPED_TRACE(o.code);
        const int row = ExamRow(o.list, QString::fromLatin1(o.code));
        ASSERT_GE(row, 0);
        prompter().ExpectModal<frmRemarks>([&](frmRemarks& d) {
            ++opened;
            EXPECT_EQ(gesture::Focused(), d.txtRemarks) << gesture::Focused();
            gesture::Type(QStringLiteral(" typed"));
            EXPECT_TRUE(d.isVisible()) << "the space accepted the exam";
            EXPECT_EQ(d.txtRemarks->toPlainText(), QStringLiteral(" TYPED"));
            gesture::Click(d.txtReason); // the x-ray asks for one
            gesture::Type(QStringLiteral("chest pain"));
            QWidget* left = o.leftOn(d);
            if (left->isEnabled() && left->isVisible()) gesture::Click(left);
            if (o.byKey) {
                gesture::Press(Qt::Key_E, Qt::AltModifier);
                // The button pressed by its key comes up again before it clicks.
                if (!QTest::qWaitFor([&] { return !d.isVisible(); })) gesture::Click(d.Command1);
            } else {
                gesture::Click(d.Command1);
            }
        });
        gesture::ClickCell(o.list, row);
        gesture::DoubleClickCell(o.list, row);
        prompter().VerifyDone();
        EXPECT_EQ(o.list->item(row)->checkState(), Qt::Checked);
    }
    EXPECT_EQ(opened, 3);
}

// The admitting office records the patient as a transplant patient on dialysis after the nurse opened the chart:
// her Enter in the remarks does not write the status the chart showed back over it, and says why; the next Enter
// goes on with the status now recorded.
TEST_F(ChartGesturesTest, AStatusRecordedElsewhereAfterTheChartOpenedIsNotWrittenOver) {
    frmFinal* c = OpenByDoubleClick(kSantos);
    ASSERT_NE(c, nullptr);
    Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET TransplantID = '1', DialysisID = '1' "
                                "WHERE IDNum = ?"),
                 {kSantos});
    ASSERT_NO_FATAL_FAILURE(WalkToExam(c, QStringLiteral("LIVP")));
    prompter().ExpectModal<frmRemarks>([&](frmRemarks& d) {
        gesture::Click(d.txtRemarks);
        gesture::Type(QStringLiteral("FASTING"));
        prompter().ExpectMessage(ui::ChangedAtAnotherStationText(
            QStringLiteral("this patient's transplant and dialysis status (now Transplant, Pre-Dialysis)")));
        gesture::Click(d.Command1);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.txtRemarks->toPlainText(), QStringLiteral("FASTING"));
        EXPECT_EQ(Scalar(QStringLiteral("SELECT TransplantID || DialysisID FROM PATIENT_DATA..tbPatient2 "
                                        "WHERE IDNum = ?"),
                         {kSantos})
                      .toString(),
                  QStringLiteral("11"));
        gesture::Click(d.Command1);
    });
    gesture::Press(Qt::Key_Space);
    prompter().VerifyDone();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT TransplantID || DialysisID FROM PATIENT_DATA..tbPatient2 WHERE IDNum = ?"),
                     {kSantos})
                  .toString(),
              QStringLiteral("11"));
    EXPECT_EQ(c->mshflexOrders->TextMatrix(1, 1) + c->mshflexOrders->TextMatrix(1, 2), QStringLiteral("LBLIVP"));
    EXPECT_EQ(TransplantCode + DialysisCode, QStringLiteral("11"));
}

TEST_F(ChartGesturesTest, ExamsPickedByKeysAndByDoubleClickAreSentAsRequests) {
    frmFinal* c = OpenByDoubleClick(kSantos);
    ASSERT_NE(c, nullptr);
    const qint64 before = Requests(kSantos);
    OrderByKeys(c, QStringLiteral("LIVP"));
    // A double-click on an x-ray exam's name ticks it.
    QListWidget* xray = c->lstListXray;
    const int row = ExamRow(xray, QStringLiteral("ABD1"));
    ASSERT_GE(row, 0);
    prompter().ExpectModal<frmRemarks>([](frmRemarks& d) {
        gesture::Click(d.txtReason);
        gesture::Type(QStringLiteral("R/O ILEUS"));
        gesture::Click(d.Command1);
    });
    gesture::ClickCell(xray, row); // the double-click's first click
    gesture::DoubleClickCell(xray, row);
    prompter().VerifyDone();
    EXPECT_EQ(xray->item(row)->checkState(), Qt::Checked);
    ui::FlexGrid* orders = c->mshflexOrders;
    ASSERT_EQ(orders->Rows(), 3);
    EXPECT_EQ(orders->TextMatrix(1, 1) + orders->TextMatrix(1, 2), QStringLiteral("LBLIVP"));
    EXPECT_EQ(orders->TextMatrix(2, 1) + orders->TextMatrix(2, 2), QStringLiteral("XRABD1"));

    // A double-click on an order takes it back; the exam is offered again, unticked.
    OrderByKeys(c, QStringLiteral("RENP"));
    ASSERT_EQ(orders->Rows(), 4);
    gesture::ClickCell(orders, 3, 3);
    gesture::DoubleClickCell(orders, 3, 3);
    ASSERT_EQ(orders->Rows(), 3);
    EXPECT_EQ(c->lstListLaboratory->item(ExamRow(c->lstListLaboratory, QStringLiteral("RENP")))->checkState(),
              Qt::Unchecked);

    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    AnswerRequestingDoctor(prompter(), QStringLiteral("109"));
    gesture::Click(c->cmdSave);
    prompter().VerifyDone();
    EXPECT_EQ(Requests(kSantos), before + 2);
    db::Recordset rs = Db().Inspect(QStringLiteral("SELECT RevenueID, ItemID, DoctorID FROM STATION..tbNurseLogBook "
                                                   "WHERE IdNum = ? ORDER BY rowid DESC LIMIT 2"),
                                    {kSantos});
    QStringList sent;
    for (; !rs.Eof(); rs.MoveNext())
        sent << rs.Fields(0).Text() + u':' + rs.Fields(1).Text() + u':' + rs.Fields(2).Text();
    EXPECT_EQ(sent, (QStringList{QStringLiteral("XR:ABD1:109"), QStringLiteral("LB:LIVP:109")}));
    EXPECT_FALSE(c->HasUnsentOrders());
}

// A row clicked in the patient list while the chart is open describes another patient: the chart still prices its
// own patient's exams by her own room's class.
TEST_F(ChartGesturesTest, AListRowClickedMeanwhileLeavesTheChartsPricesToItsOwnPatient) {
    const auto price = [this](const char* roomClass) {
        return Scalar(QStringLiteral("STATION..Nurse_GetExamAmount 'LB', ?, 'LIVP'"), {QString::fromLatin1(roomClass)})
            .toDouble();
    };
    ASSERT_NE(price("D"), price("E")) << "the demo's classes must price the exam apart";
    frmFinal* c = OpenByDoubleClick(kSantos); // ICU-01, class D
    ASSERT_NE(c, nullptr);
    const int other = RowOf(list, QStringLiteral("2612005")); // ICU-05, class E
    ASSERT_GT(other, 0);
    gesture::ClickCell(list->mshflexList, other, 2);
    ASSERT_EQ(CurrentIdNum, QStringLiteral("2612005"));
    // The nurse turns back to the chart's window.
    FrameOf(c)->mdiArea()->setActiveSubWindow(FrameOf(c));
    QCoreApplication::processEvents();
    OrderByKeys(c, QStringLiteral("LIVP"));
    ASSERT_EQ(c->mshflexOrders->Rows(), 2);
    EXPECT_DOUBLE_EQ(text::Trim(c->mshflexOrders->TextMatrix(1, chart::colAmount)).remove(u',').toDouble(), price("D"));
}

// ---- leaving the chart --------------------------------------------------------------------------------------------

const std::vector<WayOut>& ChartGesturesTest::WaysOut() {
    static const std::vector<WayOut> ways = {
        {"Back to Patient list", [](ChartGesturesTest&, frmFinal* c) { gesture::Click(c->cmdExit); }},
        {"close box", [](ChartGesturesTest&, frmFinal* c) { EXPECT_FALSE(gesture::CloseBox(c)); }},
        {"Escape", [](ChartGesturesTest&, frmFinal*) { gesture::Escape(); }},
        {"Exit Station",
         [](ChartGesturesTest& t, frmFinal*) { gesture::Click(t.menu->ToolbarButton(QStringLiteral("Exit"))); }},
        {"Exit Application", [](ChartGesturesTest& t, frmFinal*) { t.menu->mnuExitApps->trigger(); }},
    };
    return ways;
}

// Every way out of the chart asks about the orders not yet sent as "Back to Patient list" does; the nurse who says
// No stays in the chart with her orders.
TEST_F(ChartGesturesTest, EveryWayOutAsksAboutUnsentOrdersAndNoKeepsTheChartWithThem) {
    frmFinal* c = OpenByDoubleClick(kSantos);
    ASSERT_NE(c, nullptr);
    const qint64 before = Requests(kSantos);
    OrderByKeys(c, QStringLiteral("LIVP"));
    for (const WayOut& way : WaysOut()) {
        SCOPED_TRACE(way.how);
        ASSERT_TRUE(c->HasUnsentOrders());
        gesture::ClickCell(c->mshflexOrders, 1, 3);
        prompter().ExpectModal<frmMessage>([](frmMessage& m) { gesture::Click(m.cmdOption[1]); });
        prompter().ExpectMessagePressing(kExitQuestion, ScriptedPrompter::Press::Escape);
        ASSERT_NO_FATAL_FAILURE(LeaveAndStay(way, c));
        EXPECT_TRUE(c->HasUnsentOrders());
        EXPECT_TRUE(menu->isVisible());
        EXPECT_EQ(ui::Forms::Find<mdiICUMenu>(), menu);
        ASSERT_NE(FrameOf(c), nullptr);
        EXPECT_EQ(menu->mdiArea->activeSubWindow(), FrameOf(c));
    }
    EXPECT_EQ(Requests(kSantos), before); // nothing was sent meanwhile
}

// Yes to the exit question closes the chart by any way out; the orders the nurse chose not to send are not sent.
TEST_F(ChartGesturesTest, YesLeavesTheChartByTheCloseBoxOrEscapeWithoutSendingTheOrders) {
    for (const bool closeBox : {true, false}) {
        SCOPED_TRACE(closeBox ? "close box" : "Escape");
        frmFinal* c = OpenByDoubleClick(kSantos);
        ASSERT_NE(c, nullptr);
        const qint64 before = Requests(kSantos);
        OrderByKeys(c, QStringLiteral("LIVP"));
        prompter().ExpectModal<frmMessage>([](frmMessage& m) { gesture::Click(m.cmdOption[1]); });
        prompter().ExpectMessagePressing(kExitQuestion, ScriptedPrompter::Press::Enter);
        if (closeBox) {
            EXPECT_TRUE(gesture::CloseBox(c));
        } else {
            gesture::ClickCell(c->lstListXray, 0);
            gesture::Escape();
        }
        prompter().VerifyDone();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(Chart(), nullptr);
        EXPECT_EQ(Requests(kSantos), before);
        EXPECT_EQ(menu->mdiArea->activeSubWindow(), FrameOf(list));
    }
}

// A note typed and not saved is offered for saving by the close box as by "Back to Patient list". Signed, it is saved
// and the exit question follows; with its sign-in left, the nurse stays in the chart with her note.
TEST_F(ChartGesturesTest, TheCloseBoxOffersTheUnsavedNoteForSaving) {
    const struct {
        const char* what;
        std::function<void(ScriptedPrompter&)> signIn;
        qint64 saved;
        QString left;
    } cases[] = {
        {"signed",
         [](ScriptedPrompter& p) {
             AnswerUserValidation(p, QStringLiteral("N1001"), QStringLiteral("nurse1"));
             p.ExpectMessagePressing(kExitQuestion, ScriptedPrompter::Press::CloseBox);
         },
         1, QString()},
        {"sign-in left",
         [](ScriptedPrompter& p) {
             EscapeUserValidation(p);
             p.ExpectMessage(
                 QStringLiteral("Unable to continue this transaction. \nAre you sure you want to save Nurses Notes?"),
                 ui::Answer::No);
         },
         0, QStringLiteral("Refused breakfast.")},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        const qint64 before = Notes(kSantos);
        frmFinal* c = OpenByDoubleClick(kSantos);
        ASSERT_NE(c, nullptr);
        ClickTab(c->tabSSTab1, 4);
        gesture::Click(c->txtNotesEntry);
        gesture::Type(QStringLiteral("Refused breakfast."));
        prompter().ExpectMessage(
            QStringLiteral("The nurses' note typed for Santos, Ramon Cruz has not been saved.\n\nSave it now?"),
            ui::Answer::Yes);
        k.signIn(prompter());
        EXPECT_FALSE(gesture::CloseBox(c));
        prompter().VerifyDone();
        EXPECT_EQ(Notes(kSantos), before + k.saved);
        EXPECT_EQ(Chart(), c);
        EXPECT_EQ(c->txtNotesEntry->toPlainText(), k.left);
        // The chart let go for the next case.
        if (!k.left.isEmpty())
            prompter().ExpectMessage(
                QStringLiteral("The nurses' note typed for Santos, Ramon Cruz has not been saved.\n\nSave it now?"),
                ui::Answer::No);
        prompter().ExpectMessage(kExitQuestion, ui::Answer::Yes);
        EXPECT_TRUE(gesture::CloseBox(c));
        prompter().VerifyDone();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Readings typed and not saved are asked about by every way out of the chart, as a note is. No to the exit question
// keeps the chart with the readings as she typed them. Without a monitoring protocol, Enter on the readings' question
// takes Yes, the save is refused and the nurse stays in the chart with her readings: no exit question follows for a
// second Enter to take.
TEST_F(ChartGesturesTest, EveryWayOutOfTheChartAsksAboutTypedReadingsAndKeepsThem) {
    const QString readingsQuestion =
        QStringLiteral("The vital signs typed for Santos, Ramon Cruz have not been saved.\n\nSave them now?");
    using Press = ScriptedPrompter::Press;
    const struct {
        const char* what;
        std::function<void(ScriptedPrompter&)> answer;
    } cases[] = {
        {"No to the exit question",
         [&](ScriptedPrompter& p) {
             p.ExpectMessagePressing(readingsQuestion, Press::Escape);
             p.ExpectMessagePressing(kExitQuestion, Press::Escape);
         }},
        {"Enter on the readings' question, the save refused",
         [&](ScriptedPrompter& p) {
             p.ExpectMessagePressing(readingsQuestion, Press::Enter);
             p.ExpectMessagePressing(QStringLiteral("Please select Monitoring Protocol"), Press::Enter);
         }},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        frmFinal* c = OpenByDoubleClick(kSantos);
        ASSERT_NE(c, nullptr);
        ClickTab(c->tabSSTab1, 3);
        ASSERT_LT(c->cmbProfile->currentIndex(), 0);
        gesture::Click(c->txtTemperature);
        gesture::Type(QStringLiteral("38.2"));
        gesture::Click(c->txtPulserate);
        gesture::Type(QStringLiteral("96"));
        for (const WayOut& way : WaysOut()) {
            SCOPED_TRACE(way.how);
            gesture::Click(c->txtPulserate);
            k.answer(prompter());
            ASSERT_NO_FATAL_FAILURE(LeaveAndStay(way, c));
            EXPECT_EQ(c->txtTemperature->text(), QStringLiteral("38.2"));
            EXPECT_EQ(c->txtPulserate->text(), QStringLiteral("96"));
            EXPECT_EQ(menu->mdiArea->activeSubWindow(), FrameOf(c));
        }
        // The chart let go for the next case, the readings dropped.
        prompter().ExpectMessage(readingsQuestion, ui::Answer::No);
        prompter().ExpectMessage(kExitQuestion, ui::Answer::Yes);
        EXPECT_TRUE(gesture::CloseBox(c));
        prompter().VerifyDone();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// entry with what she typed, Yes lets it go and the exam is not ordered.
TEST_F(ChartGesturesTest, RemarksTypedAreAskedAboutBeforeEscapeOrTheCloseBoxDropThem) {
    frmFinal* c = OpenByDoubleClick(kSantos);
    ASSERT_NE(c, nullptr);
    QListWidget* lab = c->lstListLaboratory;
    const int row = ExamRow(lab, QStringLiteral("LIVP"));
    ASSERT_GE(row, 0);
    gesture::ClickCell(lab, 0);
    gesture::Press(Qt::Key_Home);
    for (int i = 0; i < row; ++i)
        gesture::Press(Qt::Key_Down);
    const QString lose = QString::fromLatin1(ui::kLoseEntriesQuestion);
    prompter().ExpectModal<frmRemarks>([&](frmRemarks& d) {
        gesture::Click(d.txtRemarks);
        gesture::Type(QStringLiteral("Fasting since midnight"));
        prompter().ExpectMessagePressing(lose, ScriptedPrompter::Press::Escape);
        gesture::Escape();
        EXPECT_EQ(prompter().Pending(), 0) << "Escape asked nothing";
        ASSERT_TRUE(d.isVisible()) << "No keeps the remarks entry";
        EXPECT_EQ(d.txtRemarks->toPlainText(), QStringLiteral("FASTING SINCE MIDNIGHT"));
        prompter().ExpectMessagePressing(lose, ScriptedPrompter::Press::CloseBox);
        EXPECT_FALSE(gesture::CloseBox(&d));
        ASSERT_TRUE(d.isVisible()) << "No keeps the remarks entry";
        prompter().ExpectMessage(lose, ui::Answer::Yes);
        EXPECT_TRUE(gesture::CloseBox(&d));
    });
    gesture::Press(Qt::Key_Space);
    prompter().VerifyDone();
    EXPECT_FALSE(c->HasUnsentOrders());
}

// A diagnosis longer than its header box is read from its start on the 1366x768 screen, not from its end.
TEST_F(ChartGesturesTest, ALongDiagnosisShowsItsStart) {
    const QString diagnosis = QStringLiteral("COMMUNITY ACQUIRED PNEUMONIA, MODERATE RISK, WITH ACUTE EXACERBATION OF "
                                             "CHRONIC OBSTRUCTIVE PULMONARY DISEASE AND TYPE 2 DIABETES MELLITUS, "
                                             "UNCONTROLLED, AND ESSENTIAL HYPERTENSION STAGE 2");
    Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatientHistory SET AdmDiagnosis = ? WHERE IDNum = ?"),
                 {diagnosis, kSantos});
    frmFinal* c = OpenByDoubleClick(kSantos);
    ASSERT_NE(c, nullptr);
    QLineEdit* box = c->txtDiagnosis;
    ASSERT_EQ(box->text(), diagnosis);
    ASSERT_GT(box->fontMetrics().horizontalAdvance(diagnosis), box->width()) << "the box holds the whole diagnosis";
    // The box shows the text from the caret's side: at the start, the first words are in view.
    EXPECT_EQ(box->cursorPosition(), 0);
    EXPECT_LT(box->inputMethodQuery(Qt::ImCursorRectangle).toRect().left(), box->width() / 4);
}

// A past note's correction, opened by Edit and typed into, is asked about by every way out of the chart as a new
// note is; No to the exit question keeps the chart with the correction as she typed it.
TEST_F(ChartGesturesTest, EveryWayOutOfTheChartAsksAboutAPastNoteCorrection) {
    frmFinal* c = CorrectingAPastNote();
    ASSERT_NE(c, nullptr);
    const QString correction = c->txtPrevNotes->toPlainText();
    for (const WayOut& way : WaysOut()) {
        SCOPED_TRACE(way.how);
        gesture::Click(c->txtPrevNotes);
        prompter().ExpectMessagePressing(kCorrectionQuestion, ScriptedPrompter::Press::Escape);
        prompter().ExpectMessagePressing(kExitQuestion, ScriptedPrompter::Press::Escape);
        LeaveAndStay(way, c);
        EXPECT_EQ(c->txtPrevNotes->toPlainText(), correction);
    }
}

// Another patient opened over a past note's correction asks about it: Cancel keeps the chart with the correction,
// Yes writes it and the other patient opens.
TEST_F(ChartGesturesTest, OpeningAnotherPatientOverAPastNoteCorrectionAsksAboutIt) {
    frmFinal* c = CorrectingAPastNote();
    ASSERT_NE(c, nullptr);
    const QString edited = c->mshflexPrevNotes->TextMatrix(2, 5);
    const QString correction = c->txtPrevNotes->toPlainText();
    const QString other = QStringLiteral("2612005");

    prompter().ExpectMessagePressing(kCorrectionQuestion, ScriptedPrompter::Press::Escape);
    EXPECT_EQ(OpenByDoubleClick(other), c);
    prompter().VerifyDone();
    EXPECT_EQ(text::Trim(c->txtId->text()), kSantos);
    EXPECT_EQ(c->txtPrevNotes->toPlainText(), correction);

    prompter().ExpectMessage(kCorrectionQuestion, ui::Answer::Yes);
    prompter().ExpectMessage(QStringLiteral("Nurses notes successfully updated."));
    EXPECT_EQ(OpenByDoubleClick(other), c);
    prompter().VerifyDone();
    EXPECT_EQ(NoteText(edited), correction);
    EXPECT_EQ(text::Trim(c->txtId->text()), other);
}

// Alt+N with the notes tab's Past Notes page in front: the keyboard goes to that page, never to the new-note box
// hidden behind it, where her typing would land unseen.
TEST_F(ChartGesturesTest, AltNOverPastNotesPutsTheKeyboardOnThePageShown) {
    frmFinal* c = OpenByDoubleClick(kSantos);
    ASSERT_NE(c, nullptr);
    ShowPastNotes(c);
    ClickTab(c->tabSSTab1, 0);
    gesture::Press(Qt::Key_N, Qt::AltModifier);
    ASSERT_EQ(c->tabSSTab1->currentIndex(), 4);
    ASSERT_EQ(c->SSNotebookNotes->currentIndex(), 1);
    QWidget* focused = gesture::Focused();
    ASSERT_NE(focused, nullptr);
    EXPECT_TRUE(focused->isVisible()) << focused->objectName().toStdString();
    gesture::Type(QStringLiteral("ABC"));
    EXPECT_TRUE(c->txtNotesEntry->toPlainText().isEmpty());
}

// The station closes when no window holds it back.
TEST_F(ChartGesturesTest, ExitApplicationClosesTheStationOnceTheChartLetsGo) {
    frmFinal* c = OpenByDoubleClick(kSantos);
    ASSERT_NE(c, nullptr);
    prompter().ExpectMessagePressing(kExitQuestion, ScriptedPrompter::Press::Enter);
    menu->mnuExitApps->trigger();
    prompter().VerifyDone();
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(Chart(), nullptr);
}

// Exit Application from an open chart while the discharge-notice character is on the screen: the chart closes, both
// characters go and no window of the program stays on the screen to keep it running.
TEST_F(ChartGesturesTest, ExitApplicationFromAnOpenChartLeavesNothingOnTheScreen) {
    menu->Agent1->Load(QStringLiteral("merlin"), agent::ProgramFile(QStringLiteral("merlin.svg")));
    menu->Agent1->Load(QStringLiteral("genie"), agent::ProgramFile(QStringLiteral("genie.svg")));
    modGlobals::AgentCharacterLoaded = true;
    agent::Character* merlin = menu->Agent1->Characters(QStringLiteral("merlin"));
    ASSERT_NE(merlin, nullptr);
    frmFinal* c = OpenByDoubleClick(kSantos);
    ASSERT_NE(c, nullptr);
    merlin->Show(); // a discharge notice waits
    QCoreApplication::processEvents();
    ASSERT_TRUE(merlin->isVisible());
    prompter().ExpectMessagePressing(kExitQuestion, ScriptedPrompter::Press::Enter);
    menu->mnuExitApps->trigger();
    prompter().VerifyDone();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(menu->Agent1->Characters(QStringLiteral("merlin")), nullptr);
    EXPECT_EQ(menu->Agent1->Characters(QStringLiteral("genie")), nullptr);
    QStringList shown;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) shown << QString::fromLatin1(w->metaObject()->className()) + u' ' + w->objectName();
    EXPECT_TRUE(shown.isEmpty()) << shown.join(QStringLiteral(", ")).toStdString();
}

// ---- the chart on the station's screen -------------------------------------------------------------------------

// The patient's header and the chart's command buttons are in sight as the chart opens, for every patient,
// whatever the nurse scrolled for the last one.
TEST_F(ChartGesturesTest, HeaderAndCommandButtonsAreInSightAtTheTopForEveryPatient) {
    for (const char* IdNum : {"2612001", "2612002", "2612014"}) {
        SCOPED_TRACE(IdNum);
        if (Chart()) {
            prompter().ExpectMessage(kExitQuestion, ui::Answer::Yes);
            gesture::Click(Chart()->cmdExit);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        frmFinal* c = OpenByDoubleClick(QString::fromLatin1(IdNum));
        ASSERT_NE(c, nullptr);
        ASSERT_NE(FrameOf(c), nullptr);
        EXPECT_TRUE(FrameOf(c)->isMaximized());
        QScrollArea* scroll = ChartScroll(c);
        ASSERT_NE(scroll, nullptr);
        EXPECT_EQ(scroll->verticalScrollBar()->value(), 0);
        QWidget* view = scroll->viewport();
        const QRect visible(QPoint(0, 0), view->size());
        for (QWidget* w : std::initializer_list<QWidget*>{c->txtPatient, c->txtPno, c->txtId, c->txtRoom, c->txtDoctor2,
                                                          c->txtDiagnosis, c->cmdSave, c->cmdDelete, c->cmdExit}) {
            const QRect r(w->mapTo(view, QPoint(0, 0)), w->size());
            EXPECT_TRUE(visible.contains(r))
                << w->objectName().toStdString() << " at " << r.y() << ".." << r.bottom() << " of " << visible.height();
        }
        // The nurse scrolls down in this chart; the next patient's opens at the top all the same.
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        gesture::Click(c->tabSSTab1->tabBar(), c->tabSSTab1->tabBar()->tabRect(4).center());
    }
    // Another patient opened over the open chart opens at the top as well.
    frmFinal* c = Chart();
    ASSERT_NE(c, nullptr);
    ChartScroll(c)->verticalScrollBar()->setValue(ChartScroll(c)->verticalScrollBar()->maximum());
    frmFinal::OpenPatient(QStringLiteral("00100006"), QStringLiteral("2612006"), 0);
    WaitForHeader(c);
    EXPECT_EQ(ChartScroll(c)->verticalScrollBar()->value(), 0);
}

// ---- opening another patient over work not saved -------------------------------------------------------------------

// A double-click on another patient asks about the note, the readings and the orders typed for the one shown, and
// the nurse may stay with her: Cancel or Escape on any question keeps the chart, its orders, note and readings, and
// the list's pick goes back to her. Answered No throughout, the other patient opens with nothing of the first.
TEST_F(ChartGesturesTest, OpeningAnotherPatientOverWorkNotSavedOffersAWayBack) {
    const QString noteQuestion =
        QStringLiteral("The nurses' note typed for Santos, Ramon Cruz has not been saved.\n\nSave it now?");
    const QString readingsQuestion =
        QStringLiteral("The vital signs typed for Santos, Ramon Cruz have not been saved.\n\nSave them now?");
    using Press = ScriptedPrompter::Press;
    const auto pressOnOrders = [](Press press) {
        return [press](frmMessage& m) {
            if (press == Press::CloseBox) m.close();
            else gesture::Press(press == Press::Escape ? Qt::Key_Escape : Qt::Key_Return);
        };
    };
    struct Case {
        const char* what;
        bool order, note, readings;
        std::function<void(ScriptedPrompter&)> answer;
        bool stays;
    } cases[] = {
        {"Escape on the note", true, true, false,
         [&](ScriptedPrompter& p) { p.ExpectMessagePressing(noteQuestion, Press::Escape); }, true},
        {"Escape on the orders", true, true, false,
         [&](ScriptedPrompter& p) {
             p.ExpectMessage(noteQuestion, ui::Answer::No);
             p.ExpectModal<frmMessage>(pressOnOrders(Press::Escape));
         },
         true},
        {"the orders' close box", true, false, false,
         [&](ScriptedPrompter& p) { p.ExpectModal<frmMessage>(pressOnOrders(Press::CloseBox)); }, true},
        {"Cancel on the orders", true, false, false,
         [&](ScriptedPrompter& p) {
             p.ExpectModal<frmMessage>([](frmMessage& m) {
                 auto* stay = m.findChild<QPushButton*>(QStringLiteral("cmdStay"));
                 ASSERT_NE(stay, nullptr);
                 EXPECT_EQ(stay->text(), QStringLiteral("&Cancel"));
                 gesture::Click(stay);
             });
         },
         true},
        {"Escape on the readings", true, false, true,
         [&](ScriptedPrompter& p) { p.ExpectMessagePressing(readingsQuestion, Press::Escape); }, true},
        {"No throughout", true, true, true,
         [&](ScriptedPrompter& p) {
             p.ExpectMessage(noteQuestion, ui::Answer::No);
             p.ExpectMessage(readingsQuestion, ui::Answer::No);
             p.ExpectModal<frmMessage>([](frmMessage& m) { gesture::Click(m.cmdOption[1]); });
         },
         false},
    };
    const QString other = QStringLiteral("2612005");
    frmFinal* c = OpenByDoubleClick(kSantos);
    ASSERT_NE(c, nullptr);
    const qint64 requests = Requests(kSantos);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ASSERT_EQ(text::Trim(c->txtId->text()), kSantos);
        if (k.order) {
            ClickTab(c->tabSSTab1, 0);
            OrderByKeys(c, QStringLiteral("LIVP"));
        }
        if (k.note) {
            ClickTab(c->tabSSTab1, 4);
            gesture::Click(c->txtNotesEntry);
            gesture::Type(QStringLiteral("Refused breakfast."));
        }
        if (k.readings) {
            ClickTab(c->tabSSTab1, 3);
            gesture::Click(c->txtTemperature);
            gesture::Type(QStringLiteral("38.2"));
        }
        k.answer(prompter());
        EXPECT_EQ(OpenByDoubleClick(other), c);
        prompter().VerifyDone();
        if (!k.stays) {
            EXPECT_EQ(text::Trim(c->txtId->text()), other);
            EXPECT_FALSE(c->HasUnsentOrders());
            EXPECT_TRUE(c->txtNotesEntry->toPlainText().isEmpty());
            EXPECT_TRUE(c->txtTemperature->text().isEmpty());
            break;
        }
        EXPECT_EQ(text::Trim(c->txtId->text()), kSantos);
        EXPECT_EQ(c->txtPatient->text(), QStringLiteral("Santos, Ramon Cruz"));
        EXPECT_EQ(c->HasUnsentOrders(), k.order);
        EXPECT_EQ(c->txtNotesEntry->toPlainText(), k.note ? QStringLiteral("Refused breakfast.") : QString());
        EXPECT_EQ(c->txtTemperature->text(), k.readings ? QStringLiteral("38.2") : QString());
        EXPECT_EQ(CurrentIdNum, kSantos);
        EXPECT_EQ(list->mshflexList->TextMatrix(list->mshflexList->Row(), 2), kSantos);
        EXPECT_EQ(menu->mdiArea->activeSubWindow(), FrameOf(c));
        // The nurse puts her work aside for the next case.
        c->mshflexOrders->ClearData();
        for (int i = 0; i < c->lstListLaboratory->count(); ++i) {
            const QSignalBlocker quiet(c->lstListLaboratory);
            c->lstListLaboratory->item(i)->setCheckState(Qt::Unchecked);
        }
        c->txtNotesEntry->clear();
        c->txtTemperature->clear();
    }
    EXPECT_EQ(Requests(kSantos), requests); // nothing was sent
}

// ---- coming back from a work window -------------------------------------------------------------------------------

// A window opened from the chart, closed by its close box, gives the nurse back the chart, not the patient list.
TEST_F(ChartGesturesTest, ClosingAWindowOpenedFromTheChartGoesBackToTheChart) {
    frmFinal* c = OpenByDoubleClick(kSantos);
    ASSERT_NE(c, nullptr);
    ClickTab(c->tabSSTab1, 4);
    gesture::Click(c->cmdPrintAll);
    auto* viewer = ui::Forms::Find<frmReportViewer>();
    ASSERT_NE(viewer, nullptr);
    ASSERT_NE(FrameOf(viewer), nullptr);
    EXPECT_EQ(menu->mdiArea->activeSubWindow(), FrameOf(viewer));
    EXPECT_TRUE(gesture::CloseBox(viewer));
    // The chart comes to the front once the viewer has gone, however long the machine takes.
    EXPECT_TRUE(QTest::qWaitFor([&] { return menu->mdiArea->activeSubWindow() == FrameOf(c); }))
        << "the chart did not come back to the front";
    EXPECT_TRUE(FrameOf(c)->isMaximized());
    EXPECT_EQ(c->tabSSTab1->currentIndex(), 4);
}

} // namespace

// ---- moving about the chart keeps what was typed ------------------------------------------------------------------

namespace {

const QString kRefreshLoses = QStringLiteral("Refresh and lose what you typed?");

} // namespace

namespace {

// A past note's correction and a new note typed stay as the nurse left them while she walks the chart's tabs and the
// notes' pages, by clicks and by their keys, and comes back: the new note keeps the shift she chose for it and is
// saved with it; the correction is still open on its own note after that save, and Update writes it there and
// nowhere else.
TEST_F(ChartGesturesTest, ACorrectionAndANewNoteOutliveAWalkThroughTheTabs) {
    frmFinal* c = CorrectingAPastNote();
    ASSERT_NE(c, nullptr);
    ui::FlexGrid* grid = c->mshflexPrevNotes;
    const QString edited = grid->TextMatrix(2, 5);
    const QString correction = c->txtPrevNotes->toPlainText();
    QStringList others;
    for (int r : {1, 3}) others << NoteText(grid->TextMatrix(r, 5));
    ClickTab(c->SSNotebookNotes, 0);
    gesture::Click(c->txtNotesEntry);
    gesture::Type(QStringLiteral("Refused lunch."));
    gesture::Click(c->cboShift[0]);
    gesture::Press(Qt::Key_End);
    gesture::Enter();
    ASSERT_EQ(c->cboShift[0]->currentText(), QStringLiteral("10PM-6AM"));
    const QString shift = c->cboShift[0]->currentText();

    const std::vector<std::pair<const char*, std::function<void()>>> walks = {
        {"a click on the requests tab and back", [&] { ClickTab(c->tabSSTab1, 0); ClickTab(c->tabSSTab1, 4); }},
        {"Alt+L to the vital signs, Alt+N back",
         [&] {
             gesture::Press(Qt::Key_L, Qt::AltModifier);
             ASSERT_EQ(c->tabSSTab1->currentIndex(), 3);
             gesture::Press(Qt::Key_N, Qt::AltModifier);
         }},
        {"the notes' pages to and fro", [&] { ClickTab(c->SSNotebookNotes, 1); ClickTab(c->SSNotebookNotes, 0); }},
    };
    for (const auto& [how, walk] : walks) {
        SCOPED_TRACE(how);
        walk();
        prompter().VerifyDone();
        ASSERT_EQ(c->tabSSTab1->currentIndex(), 4);
        EXPECT_EQ(c->txtNotesEntry->toPlainText(), QStringLiteral("Refused lunch."));
        EXPECT_EQ(c->cboShift[0]->currentText(), shift);
        EXPECT_EQ(c->txtPrevNotes->toPlainText(), correction);
        EXPECT_FALSE(c->txtPrevNotes->isReadOnly());
        EXPECT_TRUE(c->cmdSaveNotes[2]->isEnabled());
    }
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    gesture::Click(c->cmdSaveNotes[0]);
    prompter().VerifyDone();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Dayshift FROM STATION..tbNurseNotes WHERE IdNum = ? AND Notes = ?"),
                     {kSantos, QStringLiteral("Refused lunch.")})
                  .toString(),
              shift);
    ClickTab(c->SSNotebookNotes, 1);
    ASSERT_EQ(grid->Rows(), 5);
    EXPECT_TRUE(grid->selectionModel()->isRowSelected(2, QModelIndex())) << "the note being corrected is highlighted";
    EXPECT_EQ(c->txtPrevNotes->toPlainText(), correction);
    prompter().ExpectMessage(QStringLiteral("Nurses notes successfully updated."));
    gesture::Click(c->cmdSaveNotes[2]);
    prompter().VerifyDone();
    EXPECT_EQ(NoteText(edited), correction);
    EXPECT_EQ(NoteText(grid->TextMatrix(1, 5)), others[0]);
    EXPECT_EQ(NoteText(grid->TextMatrix(3, 5)), others[1]);
}

// A click on a past note, another or the one being corrected, while a correction holds typed words asks first, No
// preselected: Enter and Escape keep the correction open on its note; Yes lets it go and shows the note clicked as
// it is on file.
TEST_F(ChartGesturesTest, APastNoteClickedOverATypedCorrectionAsksFirst) {
    const QString question = QStringLiteral("Show the note picked and lose what you typed?");
    frmFinal* c = CorrectingAPastNote();
    ASSERT_NE(c, nullptr);
    ui::FlexGrid* grid = c->mshflexPrevNotes;
    const QString correction = c->txtPrevNotes->toPlainText();
    const std::pair<int, ScriptedPrompter::Press> clicks[] = {
        {3, ScriptedPrompter::Press::Enter}, {3, ScriptedPrompter::Press::Escape}, {2, ScriptedPrompter::Press::Enter}};
    for (const auto& [row, press] : clicks) {
        SCOPED_TRACE(row);
        prompter().ExpectMessagePressing(question, press);
        gesture::ClickCell(grid, row, 1);
        prompter().VerifyDone();
        EXPECT_EQ(grid->Row(), 2);
        EXPECT_EQ(c->txtPrevNotes->toPlainText(), correction);
        EXPECT_TRUE(c->cmdSaveNotes[2]->isEnabled());
        EXPECT_FALSE(c->txtPrevNotes->isReadOnly());
    }
    prompter().ExpectMessage(question, ui::Answer::Yes);
    gesture::ClickCell(grid, 3, 1);
    prompter().VerifyDone();
    EXPECT_EQ(c->txtPrevNotes->toPlainText(), NoteText(grid->TextMatrix(3, 5)));
    EXPECT_FALSE(c->cmdSaveNotes[2]->isEnabled());
    // Nothing typed in a correction: another note is shown without a question.
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    gesture::Click(c->cmdSaveNotes[1]);
    gesture::ClickCell(grid, 2, 1);
    prompter().VerifyDone();
    EXPECT_EQ(c->txtPrevNotes->toPlainText(), NoteText(grid->TextMatrix(2, 5)));
}

// Readings typed and not saved are not emptied without a word by the tab's Refresh, by Edit taking a listed reading
// into the boxes, or by the list read again after a deletion: each asks first, No preselected, and No keeps them.
TEST_F(ChartGesturesTest, TypedReadingsAreAskedAboutBeforeTheVitalSignsTabEmptiesThem) {
    Nursing(QStringLiteral("AllowEditDeleteVitalSigns"), 1);
    frmFinal* c = OpenByDoubleClick(kSantos);
    ASSERT_NE(c, nullptr);
    ClickTab(c->tabSSTab1, 3);
    ui::FlexGrid* grid = c->mshflexProcessed[3];
    const int readings = grid->Rows();
    ASSERT_GT(readings, 2);
    gesture::Click(c->txtTemperature);
    gesture::Type(QStringLiteral("38.2"));
    // The same patient opened again from the list, over her chart: the tab shows her readings as she left them.
    EXPECT_EQ(OpenByDoubleClick(kSantos), c);
    ClickTab(c->tabSSTab1, 3);
    prompter().VerifyDone();
    EXPECT_EQ(c->txtTemperature->text(), QStringLiteral("38.2"));
    const struct {
        const char* road;
        QPushButton* button;
        QString question;
    } roads[] = {
        {"Refresh", c->cmdVitalExit[1], kRefreshLoses},
        {"Edit", c->cmdEditVitalSigns, QStringLiteral("Correct the reading picked and lose what you typed?")},
        {"Delete", c->cmdDeleteVitalSign, QStringLiteral("Delete the reading and lose what you typed?")},
    };
    for (const auto& r : roads) {
        SCOPED_TRACE(r.road);
        gesture::ClickCell(grid, 1, 1);
        prompter().ExpectMessagePressing(r.question, ScriptedPrompter::Press::Enter);
        gesture::Click(r.button);
        prompter().VerifyDone();
        EXPECT_EQ(c->txtTemperature->text(), QStringLiteral("38.2"));
        EXPECT_TRUE(c->EditingVitalSignTransNum.isEmpty());
        EXPECT_EQ(grid->Rows(), readings);
    }
    prompter().ExpectMessage(kRefreshLoses, ui::Answer::Yes);
    gesture::Click(c->cmdVitalExit[1]);
    prompter().VerifyDone();
    EXPECT_TRUE(c->txtTemperature->text().isEmpty());
}

// The profile opened by Edit and typed into keeps what the nurse typed and ticked when she leaves its tab and comes
// back, and when the header is read again (F5); its Refresh asks first, No preselected.
TEST_F(ChartGesturesTest, ATypedProfileOutlivesTheTabsAndTheHeaderAndRefreshAsksFirst) {
    frmFinal* c = OpenByDoubleClick(kSantos);
    ASSERT_NE(c, nullptr);
    ClickTab(c->tabSSTab1, 5);
    ASSERT_EQ(c->tabSSTab1->currentIndex(), 5);
    gesture::Click(c->cmdUpdate);
    const bool ticked = c->chkAllergy[1]->isChecked();
    gesture::Click(c->chkAllergy[1], QPoint(6, c->chkAllergy[1]->height() / 2)); // its tick box
    ASSERT_NE(c->chkAllergy[1]->isChecked(), ticked);
    gesture::Click(c->txtADMDiagnosis);
    gesture::Press(Qt::Key_End);
    gesture::Type(QStringLiteral(" WITH FEVER"));
    const QString diagnosis = c->txtADMDiagnosis->text();
    ClickTab(c->tabPatientProfile, 1);
    gesture::Click(c->txtSkin);
    gesture::Press(Qt::Key_End);
    gesture::Type(QStringLiteral(" Warm, dry."));
    const QString skin = c->txtSkin->text();
    const auto kept = [&] {
        EXPECT_EQ(c->chkAllergy[1]->isChecked(), !ticked);
        EXPECT_EQ(c->txtSkin->text(), skin);
        EXPECT_EQ(c->txtADMDiagnosis->text(), diagnosis);
        EXPECT_TRUE(c->cmdSaveprofile->isEnabled());
    };
    ClickTab(c->tabSSTab1, 4);
    ClickTab(c->tabSSTab1, 5);
    prompter().VerifyDone();
    kept();
    gesture::Press(Qt::Key_F5);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !c->Timer1->isActive(); })) << "the header never finished reloading";
    kept();
    prompter().ExpectMessagePressing(kRefreshLoses, ScriptedPrompter::Press::Enter);
    gesture::Click(c->cmdProfileRefresh);
    prompter().VerifyDone();
    kept();
    prompter().ExpectMessage(kRefreshLoses, ui::Answer::Yes);
    gesture::Click(c->cmdProfileRefresh);
    prompter().VerifyDone();
    EXPECT_EQ(c->chkAllergy[1]->isChecked(), ticked);
    EXPECT_NE(c->txtSkin->text(), skin);
}

// A request for the operating room typed on the schedule tab is not emptied without a word by a click on another day
// of the month: the click asks first, No preselected, and No keeps the request and the day shown.
TEST_F(ChartGesturesTest, ATypedOperatingRoomRequestIsAskedAboutBeforeAnotherDayEmptiesIt) {
    const QString question = QStringLiteral("Show another day and lose what you typed?");
    frmFinal* c = OpenByDoubleClick(kSantos);
    ASSERT_NE(c, nullptr);
    ClickTab(c->tabSSTab1, 7);
    ASSERT_EQ(c->tabSSTab1->currentIndex(), 7);
    const QDate shown = c->Schedule1->Date();
    gesture::Click(c->txtScheduleRemarks);
    gesture::Type(QStringLiteral("NPO after midnight"));
    // The nurse clicks the 20th on the month's calendar.
    auto* days = c->MonthView1->findChild<QTableView*>();
    ASSERT_NE(days, nullptr);
    QModelIndex twentieth;
    for (int r = 0; r < days->model()->rowCount() && !twentieth.isValid(); ++r)
        for (int col = 0; col < days->model()->columnCount(); ++col)
            if (days->model()->index(r, col).data().toString() == QStringLiteral("20"))
                twentieth = days->model()->index(r, col);
    ASSERT_TRUE(twentieth.isValid());
    prompter().ExpectMessagePressing(question, ScriptedPrompter::Press::Enter);
    gesture::ClickCell(days, twentieth.row(), twentieth.column());
    prompter().VerifyDone();
    EXPECT_EQ(c->txtScheduleRemarks->toPlainText(), QStringLiteral("NPO after midnight"));
    EXPECT_EQ(c->Schedule1->Date(), shown);
    EXPECT_EQ(c->MonthView1->selectedDate(), shown);
    prompter().ExpectMessage(question, ui::Answer::Yes);
    gesture::ClickCell(days, twentieth.row(), twentieth.column());
    prompter().VerifyDone();
    EXPECT_TRUE(c->txtScheduleRemarks->toPlainText().isEmpty());
    EXPECT_EQ(c->Schedule1->Date().day(), 20);
}

} // namespace

namespace {

// A profile or an operating-room request typed and not saved is asked about before another patient is opened over it
// or the chart is left, as a note is: Cancel keeps the chart with it; No lets it go and the other patient opens with
// nothing of it.
TEST_F(ChartGesturesTest, AnotherPatientOrTheChartsCloseAsksAboutATypedProfileOrRequest) {
    const QString other = QStringLiteral("2612005");
    struct Case {
        const char* what;
        int tab;
        QString question;
        std::function<void(frmFinal*)> type;
        std::function<QString(frmFinal*)> typed;
    } cases[] = {
        {"profile", 5,
         QStringLiteral("The patient profile typed for Santos, Ramon Cruz has not been saved.\n\nSave it now?"),
         [](frmFinal* c) {
             gesture::Click(c->cmdUpdate);
             ClickTab(c->tabPatientProfile, 1);
             gesture::Click(c->txtSkin);
             gesture::Press(Qt::Key_End);
             gesture::Type(QStringLiteral(" Warm, dry."));
         },
         [](frmFinal* c) { return c->txtSkin->text(); }},
        {"operating-room request", 7,
         QStringLiteral("The operating-room request typed for Santos, Ramon Cruz has not been saved.\n\nSave it now?"),
         [](frmFinal* c) {
             gesture::Click(c->txtScheduleRemarks);
             gesture::Type(QStringLiteral("NPO after midnight"));
         },
         [](frmFinal* c) { return c->txtScheduleRemarks->toPlainText(); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        frmFinal* c = OpenByDoubleClick(kSantos);
        ASSERT_NE(c, nullptr);
        ASSERT_EQ(text::Trim(c->txtId->text()), kSantos);
        ClickTab(c->tabSSTab1, k.tab);
        ASSERT_EQ(c->tabSSTab1->currentIndex(), k.tab);
        k.type(c);
        const QString typed = k.typed(c);
        ASSERT_FALSE(typed.isEmpty());
        // Leaving the chart asks; No to the exit question keeps it.
        prompter().ExpectMessagePressing(k.question, ScriptedPrompter::Press::Escape);
        prompter().ExpectMessagePressing(kExitQuestion, ScriptedPrompter::Press::Escape);
        ASSERT_NO_FATAL_FAILURE(LeaveAndStay(WaysOut().front(), c));
        EXPECT_EQ(k.typed(c), typed);
        // Another patient: Escape stays with her work, No opens the other patient without it.
        prompter().ExpectMessagePressing(k.question, ScriptedPrompter::Press::Escape);
        EXPECT_EQ(OpenByDoubleClick(other), c);
        prompter().VerifyDone();
        EXPECT_EQ(text::Trim(c->txtId->text()), kSantos);
        EXPECT_EQ(k.typed(c), typed);
        prompter().ExpectMessage(k.question, ui::Answer::No);
        EXPECT_EQ(OpenByDoubleClick(other), c);
        prompter().VerifyDone();
        EXPECT_EQ(text::Trim(c->txtId->text()), other);
        ClickTab(c->tabSSTab1, k.tab);
        EXPECT_NE(k.typed(c), typed);
    }
}

} // namespace

namespace {

// The note being corrected deleted at another station and gone from the list read again: an arrow key in the list
// asks before another note takes the correction's place in the box; No keeps the correction.
TEST_F(ChartGesturesTest, ACorrectionOfANoteDeletedElsewhereIsAskedAboutBeforeAnArrowKeyShowsAnother) {
    frmFinal* c = CorrectingAPastNote();
    ASSERT_NE(c, nullptr);
    ui::FlexGrid* grid = c->mshflexPrevNotes;
    const QString correction = c->txtPrevNotes->toPlainText();
    Db().Execute(QStringLiteral("DELETE FROM STATION..tbNurseNotes WHERE TransNum = ?"),
                 {grid->TextMatrix(2, 5).toLongLong()});
    ClickTab(c->tabSSTab1, 0);
    ClickTab(c->tabSSTab1, 4);
    ASSERT_EQ(grid->Rows(), 3);
    ASSERT_EQ(c->txtPrevNotes->toPlainText(), correction);
    ClickBelowRows(grid);
    ASSERT_EQ(gesture::Focused(), grid);
    prompter().ExpectMessagePressing(QStringLiteral("Show the note picked and lose what you typed?"),
                                     ScriptedPrompter::Press::Enter);
    gesture::Press(Qt::Key_Down);
    prompter().VerifyDone();
    EXPECT_EQ(c->txtPrevNotes->toPlainText(), correction);
    EXPECT_FALSE(c->txtPrevNotes->isReadOnly());
}

} // namespace

namespace {

// The shift picked for a note not yet written stays when the nurse looks at another tab before she writes it; once
// the note is saved, the next one starts again from the clock.
TEST_F(ChartGesturesTest, TheShiftPickedBeforeTheNoteIsWrittenOutlivesAnotherTab) {
    frmFinal* c = OpenByDoubleClick(kSantos);
    ASSERT_NE(c, nullptr);
    ClickTab(c->tabSSTab1, 4);
    const QString preset = c->cboShift[0]->currentText();
    gesture::Click(c->cboShift[0]);
    gesture::Press(preset == QStringLiteral("10PM-6AM") ? Qt::Key_Home : Qt::Key_End);
    gesture::Enter();
    const QString picked = c->cboShift[0]->currentText();
    ASSERT_NE(picked, preset);
    gesture::Press(Qt::Key_L, Qt::AltModifier);
    gesture::Press(Qt::Key_N, Qt::AltModifier);
    ASSERT_EQ(c->tabSSTab1->currentIndex(), 4);
    EXPECT_EQ(c->cboShift[0]->currentText(), picked);
    gesture::Click(c->txtNotesEntry);
    gesture::Type(QStringLiteral("Seen by the resident."));
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    gesture::Click(c->cmdSaveNotes[0]);
    prompter().VerifyDone();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Dayshift FROM STATION..tbNurseNotes WHERE IdNum = ? AND Notes = ?"),
                     {kSantos, QStringLiteral("Seen by the resident.")})
                  .toString(),
              picked);
    EXPECT_EQ(c->cboShift[0]->currentText(), preset);
}

// ---- a save of one tab kept, its answer lost -----------------------------------------------------------------------

// The chart on a link that can lose a COMMIT's answer after the server kept the save. The nurse has work on several
// tabs: an exam order not sent, a blood pressure typed, a note half written. She saves the profile, or a past note's
// correction, and the answer is lost. Whatever she does next, the kept save settles that tab alone: the other tabs'
// work stays, and is asked about as before; the saved tab is never called unsaved or another station's.
class KeptTabSave : public lost_answer::OnStationFromSignIn<ChartGesturesTest> {
protected:
    static inline const QString kNote = QStringLiteral("Half-written: patient restless since");
    static inline const QString kCannotTell =
        QStringLiteral("The link to the hospital database was lost just as this save was being completed");

    // The order, the reading and the note, typed on their tabs.
    void WorkOnOtherTabs(frmFinal* c) {
        ClickTab(c->tabSSTab1, 0);
        OrderByKeys(c, QStringLiteral("LIVP"));
        ClickTab(c->tabSSTab1, 3);
        gesture::Click(c->txtBloodPressure[0]);
        gesture::Type(QStringLiteral("118"));
        ClickTab(c->tabSSTab1, 4);
        ClickTab(c->SSNotebookNotes, 0);
        gesture::Click(c->txtNotesEntry);
        gesture::Type(kNote);
    }
    void LoseTheNextAnswer() {
        link->marksSaves = true;
        link->nextCommit = lost_answer::Loss::KeptThenLost;
        link->away = true;
    }
    // She edits the profile's skin and saves it; the server keeps the save but its answer is lost.
    void SaveTheProfileWithItsAnswerLost(frmFinal* c, const QString& skin) {
        ClickTab(c->tabSSTab1, 5);
        gesture::Click(c->cmdUpdate);
        ClickTab(c->tabPatientProfile, 1);
        gesture::Click(c->txtSkin);
        gesture::Press(Qt::Key_A, Qt::ControlModifier);
        gesture::Type(skin);
        LoseTheNextAnswer();
        AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
        prompter().ExpectMessageContaining(kCannotTell);
        gesture::Click(c->cmdSaveprofile);
        prompter().VerifyDone();
    }
    void ServerBack() {
        link->away = false;
        ASSERT_TRUE(QTest::qWaitFor([this] { return !Db().Away(); }));
    }
    // Leaving the chart, with every question answered to stay: the note, the readings and the orders are each asked
    // about, the exit refused.
    void LeaveAskedAboutTheOtherTabs() {
        prompter().ExpectMessageContaining(QStringLiteral("The nurses' note typed for "), ui::Answer::No);
        prompter().ExpectMessageContaining(QStringLiteral("The vital signs typed for "), ui::Answer::No);
        prompter().ExpectModal<frmMessage>([](frmMessage& m) { gesture::Click(m.cmdOption[1]); });
        prompter().ExpectMessage(kExitQuestion, ui::Answer::No);
    }
    void ExpectOtherTabsKept(frmFinal* c) {
        EXPECT_TRUE(c->HasUnsentOrders()) << "the order not sent was dropped";
        EXPECT_EQ(c->txtBloodPressure[0]->text(), QStringLiteral("118"));
        EXPECT_EQ(c->txtNotesEntry->toPlainText(), kNote);
        for (const QString& said : prompter().MessageTexts())
            EXPECT_FALSE(said.contains(QStringLiteral("nother station"))) << said.toStdString();
    }
    QString ProfileOnFile() {
        return Scalar(QStringLiteral("SELECT PEskin FROM STATION..tbNurseProfile WHERE IDNum = ?"), {kSantos}).toString();
    }

    struct Road {
        const char* name;
        std::function<void(KeptTabSave&, frmFinal*)> leave;
    };
    // The ways she settles it: the tab's own save pressed again, and every way out of the chart.
    static std::vector<Road> Roads(std::function<QPushButton*(frmFinal*)> save) {
        return {
            {"Save again",
             [save](KeptTabSave& t, frmFinal* c) {
                 gesture::Click(save(c));
                 t.prompter().VerifyDone();
                 t.LeaveAskedAboutTheOtherTabs();
                 EXPECT_FALSE(gesture::CloseBox(c));
             }},
            {"the close box",
             [](KeptTabSave& t, frmFinal* c) {
                 t.LeaveAskedAboutTheOtherTabs();
                 EXPECT_FALSE(gesture::CloseBox(c));
             }},
            {"Escape",
             [](KeptTabSave& t, frmFinal*) {
                 t.LeaveAskedAboutTheOtherTabs();
                 gesture::Escape();
             }},
            {"Back to Patient list",
             [](KeptTabSave& t, frmFinal* c) {
                 t.LeaveAskedAboutTheOtherTabs();
                 gesture::Click(c->cmdExit);
             }},
        };
    }
};

// A past note's correction whose save is not kept, the link lost at its procedure or as its COMMIT's answer comes
// back: she is told to save again, and the same Update, the correction still open in the box, stores it once.
TEST_F(KeptTabSave, ACorrectionNotKeptIsSavedAgainByTheSameUpdate) {
    const struct {
        const char* name;
        const char* lostAt;
        lost_answer::Loss loss;
    } cases[] = {
        {"the link lost at the procedure", "sp_Nurse_Update_NurseNotes_New", lost_answer::Loss::None},
        {"the link lost at the COMMIT, nothing kept", "", lost_answer::Loss::LostUnkept},
    };
    for (const auto& lost : cases) {
        SCOPED_TRACE(lost.name);
        frmFinal* c = OpenByDoubleClick(kSantos);
        ASSERT_NE(c, nullptr);
        const QString trans = (ShowPastNotes(c), c->mshflexPrevNotes->TextMatrix(2, 5));
        const QString before = NoteText(trans);
        CorrectPastNote(c);
        const QString corrected = c->txtPrevNotes->toPlainText();
        link->marksSaves = true;
        link->lostAtStatement = QString::fromLatin1(lost.lostAt);
        link->nextCommit = lost.loss;
        prompter().ExpectMessageContaining(QStringLiteral("nothing of this save was kept; your entries are kept on "
                                                          "the screen. Save again"));
        gesture::Click(c->cmdSaveNotes[2]);
        prompter().VerifyDone();
        ASSERT_EQ(NoteText(trans), before);
        EXPECT_EQ(c->txtPrevNotes->toPlainText(), corrected);
        EXPECT_FALSE(c->txtPrevNotes->isReadOnly()) << "the correction is locked";
        EXPECT_TRUE(c->cmdSaveNotes[2]->isEnabled()) << "Update is disabled";
        // She adds a word, as she may, and saves again by the same Update.
        gesture::Click(c->txtPrevNotes);
        gesture::Press(Qt::Key_End, Qt::ControlModifier);
        gesture::Type(QStringLiteral(" Again."));
        const int commits = link->commits;
        prompter().ExpectMessage(QStringLiteral("Nurses notes successfully updated."));
        gesture::Click(c->cmdSaveNotes[2]);
        prompter().VerifyDone();
        EXPECT_EQ(NoteText(trans), corrected + QStringLiteral(" Again."));
        EXPECT_EQ(link->commits, commits + 1) << "stored once";
        c->Form_Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(KeptTabSave, AKeptProfileSaveLeavesTheOtherTabsWorkAndTheProfileSaved) {
    for (const Road& road : Roads([](frmFinal* c) { return c->cmdSaveprofile; })) {
        SCOPED_TRACE(road.name);
        frmFinal* c = OpenByDoubleClick(kSantos);
        ASSERT_NE(c, nullptr);
        WorkOnOtherTabs(c);
        prompter().VerifyDone();
        const QString skin = QStringLiteral("Warm and dry, %1.").arg(QString::fromLatin1(road.name));
        SaveTheProfileWithItsAnswerLost(c, skin);
        ServerBack();
        const int commits = link->commits;
        // However she settles it, she is told that her save was kept.
        prompter().ExpectMessageContainingAnyTime(QStringLiteral("Your save was kept"));
        road.leave(*this, c);
        prompter().VerifyDone();
        ASSERT_EQ(Chart(), c);
        EXPECT_EQ(link->commits, commits) << "something was sent again";
        ExpectOtherTabsKept(c);
        EXPECT_EQ(ProfileOnFile(), skin);
        // The profile on file is the one she saved: saved again, no other station is said to have changed it.
        gesture::Click(c->cmdUpdate);
        AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
        prompter().ExpectMessage(QStringLiteral("Patient Profile Successfully Updated."));
        gesture::Click(c->cmdSaveprofile);
        prompter().VerifyDone();
        ExpectOtherTabsKept(c);
        c->Form_Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// While the server has not answered yet, the close box asks about the other tabs' work, the orders not sent among
// it, and never about the profile whose save may be kept.
TEST_F(KeptTabSave, WhileTheProfileSavesOutcomeIsUnknownTheCloseBoxAsksAboutTheOtherTabs) {
    frmFinal* c = OpenByDoubleClick(kSantos);
    ASSERT_NE(c, nullptr);
    WorkOnOtherTabs(c);
    SaveTheProfileWithItsAnswerLost(c, QStringLiteral("Warm and dry."));
    LeaveAskedAboutTheOtherTabs();
    EXPECT_FALSE(gesture::CloseBox(c));
    prompter().VerifyDone();
    ExpectOtherTabsKept(c);
    // The server back, a reading of the station's own finds the profile kept, and she is told so.
    prompter().ExpectMessageContainingAnyTime(QStringLiteral("Your save was kept"));
    ServerBack();
    Db().Open(QStringLiteral("SELECT 1 AS One"));
    prompter().VerifyDone();
    c->Form_Unload();
}

TEST_F(KeptTabSave, AKeptCorrectionLeavesTheOtherTabsWorkAndTheNoteCorrected) {
    for (const Road& road : Roads([](frmFinal* c) { return c->cmdSaveNotes[2]; })) {
        SCOPED_TRACE(road.name);
        frmFinal* c = OpenByDoubleClick(kSantos);
        ASSERT_NE(c, nullptr);
        WorkOnOtherTabs(c);
        prompter().VerifyDone();
        const QString trans = (ShowPastNotes(c), c->mshflexPrevNotes->TextMatrix(2, 5));
        CorrectPastNote(c);
        const QString corrected = c->txtPrevNotes->toPlainText();
        LoseTheNextAnswer();
        prompter().ExpectMessageContaining(kCannotTell);
        gesture::Click(c->cmdSaveNotes[2]);
        prompter().VerifyDone();
        ServerBack();
        const int commits = link->commits;
        // However she settles it, she is told that her save was kept.
        prompter().ExpectMessageContainingAnyTime(QStringLiteral("Your save was kept"));
        road.leave(*this, c);
        prompter().VerifyDone();
        ASSERT_EQ(Chart(), c);
        EXPECT_EQ(link->commits, commits) << "something was sent again";
        ExpectOtherTabsKept(c);
        EXPECT_EQ(NoteText(trans), corrected);
        for (const QString& said : prompter().MessageTexts())
            EXPECT_FALSE(said.contains(QStringLiteral("The correction of the nurses' note"))) << said.toStdString();
        c->Form_Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
