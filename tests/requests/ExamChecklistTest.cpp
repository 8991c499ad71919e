/*
 * Works the exam checklist windows from a patient's chart and checks which orders come out in the
 * chart's grid and in the database. A test writes its settings or catalogue changes first, then
 * opens the chart; InChecklist ticks the department's entry, opens the window and runs the test's
 * steps inside it. Prompts are modal, so the expected message or remarks window is registered
 * before the tick that raises it. An accepted tick adds a row to the grid, while a refused one
 * leaves neither tick nor row. The last tests follow such rows through unticking, removal in the
 * chart and saving.
 */
#include "RequestsFixture.h"
#include "chart/ExamCatalogues.h"
#include "chart/OrdersGrid.h"
#include "chart/frmRemarks.h"
#include "core/PatientInfo.h"
#include "core/Validation.h"
#include "requests/frmExamChecklist.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

// Texts read as text in the failure messages.
static void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
// Both overloads stand outside the unnamed namespace because GoogleTest finds PrintTo through the
// namespace of the argument's type, and Qt's string types live in the global one.
static void PrintTo(const QStringList& texts, std::ostream* os) {
    *os << '{' << texts.join(QStringLiteral(", ")).toStdString() << '}';
}

using namespace modGlobals;
using requests::frmExamChecklist;

namespace {

// The space at the end belongs to the text, here and in the next constant: both are handed whole
// to ExpectMessage.
const QString kRestricted = QStringLiteral("Item/Exam is restricted for Cash Basis Patients! ");
const QString kNotInCatalogue = QStringLiteral("Item/Exam is not in the catalogue! ");

// The chart of a demo patient; the nurse ticks a department in its other-departments list and works in the
// checklist the chart opens for it.
class ChecklistTest : public RequestsTest {
public:
    using QuellmarTest::Db;
    using QuellmarTest::prompter;
    using Act = std::function<void(ChecklistTest&, frmExamChecklist&)>;

    void SetUp() override {
        RequestsTest::SetUp();
        // The demo's room-transfer notice is settled: the list would ask about it before the chart opens.
        Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbRoom_Transfer_Communication SET RecordStatus = 'C'"));
        // Radiology at the ICU rate is a case of its own below.
        Nursing(QStringLiteral("ICU_RadioExams_ICURate"), 0);
    }

    // The check is non-fatal because ASSERT macros cannot be used in a function that returns a
    // value. A null chart therefore still reaches the caller, and the table tests assert on it
    // again.
    frmFinal* Open(const QString& IdNum) {
        frmFinal* c = OpenChart(OpenList(), IdNum);
        EXPECT_NE(c, nullptr) << IdNum.toStdString();
        return c;
    }

    // Settings as the database holds them; the chart reads them again when it opens.
    void Site(const QString& code) {
        // There is no WHERE, so the code goes into whatever rows the table has. The reload brings
        // the settings in memory into line with the table.
        Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET ClientName = ?"), {code});
        LoadHospitalSettings();
    }
    void Nursing(const QString& column, int value) {
        // A column name cannot be bound as a parameter, so it is put into the statement as text;
        // pass literals only. The value itself is bound.
        Db().Execute(QStringLiteral("UPDATE STATION..tbNursing_Settings SET %1 = ?").arg(column), {value});
        LoadHospitalSettings();
    }
    void Switch(const QString& field) {
        // Deleting first leaves exactly one row for the field, whether or not the demo data had
        // one, and makes a second call for the same field harmless.
        Db().Execute(QStringLiteral("DELETE FROM STATION..tbNurseSetup WHERE Field = ?"), {field});
        Db().Execute(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, Description, status) "
                                    "VALUES (?, '1', '', '1')"),
                     {field});
        LoadHospitalSettings();
    }
    // A request of the exam for the admission, still pending ('P') or processed today ('X').
    void Requested(const QString& IdNum, const QString& dept, const QString& code, const QString& status) {
        // The request number is built from department and code, as in "CHK-HS2DEC", so each exam
        // gets its own. Both dates are set to now whatever the status, which is what makes an 'X'
        // row count as processed today.
        Db().Execute(QStringLiteral("INSERT INTO STATION..tbNurseCommunicationFile (RequestNum, IDNum, RevenueID, "
                                    "ItemID, StationID, RecordStatus, RequestDate, ProcessDate) "
                                    "VALUES (?, ?, ?, ?, 'ICU', ?, GETDATE(), GETDATE())"),
                     {QStringLiteral("CHK-") + dept + code, IdNum, dept, code, status});
    }

    // Finds the entry by the department code kept with the item, not by its visible text. The item
    // stays owned by the list, and null means that the department is not listed.
    static QListWidgetItem* DepartmentEntry(frmFinal* c, const QString& dept) {
        for (int i = 0; i < c->lstListOthers->count(); ++i)
            if (chart::ItemOf(c->lstListOthers->item(i)).dept == dept) return c->lstListOthers->item(i);
        return nullptr;
    }

    // The nurse ticks the department's entry and the chart opens its checklist; `act` works in it, then the nurse
    // closes it with its Close button unless `act` closed it.
    void InChecklist(frmFinal* c, const QString& window, const Act& act) {
        // The window's name leads to its member record, which supplies the department to tick and
        // the name of the box that receives the entry's text. A failed ASSERT in here leaves only
        // this helper: the calling test goes on, so its own checks may fail as well.
        const requests::ChecklistMember* member = requests::FindChecklistMember(window);
        ASSERT_NE(member, nullptr);
        QListWidgetItem* entry = DepartmentEntry(c, QString::fromLatin1(member->dept));
        ASSERT_NE(entry, nullptr) << member->dept;
        {
            // Only the tick itself is made in silence, so nothing the chart has connected to this
            // list reacts to it; the window is opened explicitly below. The block ends with the
            // scope, and the list's signals work again by the time the checklist is open.
            const QSignalBlocker block(c->lstListOthers);
            entry->setCheckState(Qt::Checked);
        }
        // Registered before the window is opened, because a modal window holds up the code that
        // opened it; the steps have to run from inside. The handler takes its own copy of `act`.
        prompter().ExpectModal<frmExamChecklist>([this, act](frmExamChecklist& w) {
            act(*this, w);
            // A script that has already left the window must not be followed by a second close, or
            // CloseTable could not tell which of the two unticked the entry.
            if (w.isVisible()) w.cmdExit_Click();
        });
        // The entry's full text is passed under the box's name; WindowTable finds the same text
        // again in txtDept.
        ui::OpenWindow(window, {{QString::fromLatin1(member->deptBox), entry->text()}});
        prompter().VerifyDone();
    }

    // Looks an exam up by its code and gives null when the list lacks it. The code is compared
    // exactly, so "C'T1" is found with its apostrophe.
    static QListWidgetItem* Item(QListWidget* list, const QString& code) {
        for (int i = 0; i < list->count(); ++i)
            if (chart::ItemOf(list->item(i)).code == code) return list->item(i);
        return nullptr;
    }
    // The nurse clicks the exam's check box.
    static void Tick(frmExamChecklist& w, const QString& code, bool on = true) {
        QListWidgetItem* item = Item(w.lstList, code);
        ASSERT_NE(item, nullptr) << code.toStdString();
        // Changing the state makes the list send its change signal, and the prompts of the order
        // come up before this call returns. Register them beforehand. Setting a state the item
        // already has sends no signal in Qt, so a repeated click has to be driven through
        // lstList_Click() instead.
        item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
    static bool Ticked(QListWidget* list, const QString& code) {
        QListWidgetItem* item = Item(list, code);
        // An exam that is not in the list reads as unticked; Tick is the helper that fails on a
        // missing one.
        return item && item->checkState() == Qt::Checked;
    }

    // The remarks of the exam: `fill` sets them, then OK (with a reason, which CT needs at some sites).
    void Accept(std::function<void(frmRemarks&)> fill = {}) {
        // This only registers what to do when the remarks window appears, so it must come before
        // the Tick that opens it, once for each tick. `fill` is copied into the handler because it
        // runs after Accept has returned. A reason set by `fill` is kept; otherwise "R/O MASS"
        // goes in, and that is the reason the grid test finds later.
        prompter().ExpectModal<frmRemarks>([fill](frmRemarks& d) {
            if (fill) fill(d);
            if (d.txtReason->toPlainText().isEmpty()) d.txtReason->setPlainText(QStringLiteral("R/O MASS"));
            d.Command1_Click();
        });
    }
    // The second option button is the STAT choice: it turns the last part of the order into Y, as
    // in "CT:CTHP:5700:Y", where a plain Accept gives "CT:CTHP:5700:N".
    void AcceptStat() { Accept([](frmRemarks& d) { d.Option1[1]->setChecked(true); }); }

    // "DEPT:CODE:AMOUNT:STAT" of every order in the chart's grid.
    static QStringList Orders(frmFinal* c) {
        // Row 0 holds no order, and a row without a department is the blank one the grid keeps, so
        // an empty grid gives an empty list. An order without a price keeps its place between the
        // colons, as in "AU:PTA1::Y".
        QStringList rows;
        const auto& g = *c->mshflexOrders;
        for (int r = 1; r < g.Rows(); ++r)
            if (!g.TextMatrix(r, chart::colDept).isEmpty())
                rows << QStringList{g.TextMatrix(r, chart::colDept), g.TextMatrix(r, chart::colCode),
                                    g.TextMatrix(r, chart::colAmount), g.TextMatrix(r, chart::colStat)}
                            .join(u':');
        return rows;
    }
};

// ---- The seven windows --------------------------------------------------------------------------------------------

struct WindowCase {
    const char* window;
    const char* caption;
    // The name the chart's ExamList takes; an order row carries the same name in colList.
    const char* list;
    const char* closeButton;
    int exams; // active exams of the demo catalogue
};

// The parameter comes in through WithParamInterface, because ChecklistTest already brings the
// GoogleTest base class and TestWithParam would add a second one. The other tables below do the
// same.
class WindowTable : public ChecklistTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(WindowTable, ShowsTheChartsListOfTheDepartmentAndCloseUnticksItsEntry) {
    const WindowCase& t = GetParam();
    frmFinal* c = Open(QStringLiteral("2612001"));
    const requests::ChecklistMember* member = requests::FindChecklistMember(QString::fromLatin1(t.window));
    ASSERT_NE(member, nullptr);
    // Taken before the window opens, so that the checks can show one and the same widget moving
    // into the checklist and back to the chart, not a copy filled alike.
    QListWidget* chartList = c->ExamList(QString::fromLatin1(t.list));
    InChecklist(c, QString::fromLatin1(t.window), [&](ChecklistTest&, frmExamChecklist& w) {
        EXPECT_EQ(w.windowTitle(), QString::fromLatin1(t.caption));
        EXPECT_EQ(w.lstList, chartList); // the chart's own list, with its ticks
        EXPECT_EQ(w.lstList->count(), t.exams);
        EXPECT_TRUE(w.lstList->isVisibleTo(&w));
        EXPECT_TRUE(w.lstList->font().fixedPitch());
        EXPECT_EQ(w.cmdExit->objectName(), QString::fromLatin1(t.closeButton));
        EXPECT_EQ(w.cmdExit->text(), QStringLiteral("&Close"));
        EXPECT_EQ(w.txtDept->text(), DepartmentEntry(c, QString::fromLatin1(member->dept))->text());
        // The item text is laid out in columns, with the two-letter department code at characters
        // 50 and 51 counted from 0. The fixed-pitch font checked above is what keeps such columns
        // in line on screen.
        for (int i = 0; i < w.lstList->count(); ++i)
            EXPECT_EQ(w.lstList->item(i)->text().mid(50, 2), QString::fromLatin1(member->dept));
    });
    // InChecklist had ticked this entry, so an unticked one can only come from closing the window.
    EXPECT_EQ(DepartmentEntry(c, QString::fromLatin1(member->dept))->checkState(), Qt::Unchecked);
    // The list is back with the chart, which refills it when it initialises.
    EXPECT_EQ(c->ExamList(QString::fromLatin1(t.list)), chartList);
    EXPECT_TRUE(c->checklistHolder->isAncestorOf(chartList));
    // Initialising again must replace the list's content, not add to it: the CT list has to show 3
    // exams afterwards, not 6.
    c->Form_Initialize();
    EXPECT_EQ(c->ExamList(QString::fromLatin1(t.list))->count(), t.exams);
}

// The captions are compared letter for letter, so "PTExaminations" has to appear without a space.
// The counts depend on the demo catalogue and change with it.
const WindowCase kWindows[] = {
    {"frmAudio", "Audiometry Examinations", "lstListAudio", "cmdAUexit", 2},
    {"frmCTfile", "CT Scan Examinations", "lstListCT", "cmdCTExit", 3},
    {"frmHeart", "Heart Station Examinations", "lstListHS", "cmdHSexit", 3},
    {"frmNuclear", "Nuclear Medicine Examinations", "lstListNuclear", "cmdNUexit", 2},
    {"frmPTFile", "PTExaminations", "lstListPT", "cmdPTExit", 2},
    {"frmRTfile", "Pulmonary Examinations", "lstListRTS", "cmdRTExit", 3},
    {"frmNeuRoExams", "Neurology Examinations", "lstListNeuro", "cmdNEexit", 3},
};

// The window's name also serves as the test's name, which works because GoogleTest accepts
// letters, digits and underscores there. Names in the other tables have to keep to the same
// characters.
INSTANTIATE_TEST_SUITE_P(Checklists, WindowTable, ::testing::ValuesIn(kWindows),
                         [](const auto& info) { return std::string(info.param.window); });

// The close box and Esc leave the window as its Close button does: the chart's entry unticked.
struct CloseCase {
    const char* name;
    std::function<void(frmExamChecklist&)> close;
};

class CloseTable : public ChecklistTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseTable, LeavingTheWindowUnticksTheChartsEntry) {
    frmFinal* c = Open(QStringLiteral("2612001"));
    InChecklist(c, QStringLiteral("frmCTfile"), [&](ChecklistTest&, frmExamChecklist& w) {
        // The script leaves the window itself. Once it is hidden, InChecklist skips its own close,
        // so the untick checked below is the work of this one way out.
        GetParam().close(w);
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(DepartmentEntry(c, QStringLiteral("CT"))->checkState(), Qt::Unchecked);
}

// The three ways arrive as a button click, a close event and a key press, so each has to reach the
// untick by its own path.
const CloseCase kCloses[] = {
    {"CloseButton", [](frmExamChecklist& w) { w.cmdExit->click(); }},
    {"CloseBox", [](frmExamChecklist& w) { w.close(); }},
    {"Escape", [](frmExamChecklist& w) { PressKey(&w, Qt::Key_Escape); }},
};

INSTANTIATE_TEST_SUITE_P(Checklists, CloseTable, ::testing::ValuesIn(kCloses),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChecklistTest, WithoutAChartNothingOpens) {
    // The window is known by name, so it is the lack of an open chart, not a missing window, that
    // keeps it shut below.
    EXPECT_TRUE(ui::IsWindowAvailable(QStringLiteral("frmNeuRoExams")));
    ui::OpenWindow(QStringLiteral("frmNeuRoExams"), {{QStringLiteral("txtNEDept"), QStringLiteral("Neurology")}});
    prompter().VerifyDone();
}

// ---- One tick through the list ------------------------------------------------------------------------------------

struct TickCase {
    const char* name;
    QString IdNum;
    std::function<void(ChecklistTest&)> before; // before the chart opens
    QString window, code;
    // Registers the prompts the tick will raise, in the order they will come.
    std::function<void(ChecklistTest&)> script;
    // Compared after the window has closed, in the form that Orders() gives.
    QStringList orders;
    bool ticked;
};

// Without this GoogleTest would print the raw bytes of the struct in its messages; the name is
// enough to find the case.
void PrintTo(const TickCase& c, std::ostream* os) { *os << c.name; }

class TickTable : public ChecklistTest, public ::testing::WithParamInterface<TickCase> {};

TEST_P(TickTable, TheTickShowsWhetherTheExamWasOrdered) {
    const TickCase& t = GetParam();
    if (t.before) t.before(*this);
    frmFinal* c = Open(t.IdNum);
    ASSERT_NE(c, nullptr);
    InChecklist(c, t.window, [&](ChecklistTest& self, frmExamChecklist& w) {
        // The script has to run before the tick: the tick raises its prompts at once, and they are
        // answered from what is registered by then.
        if (t.script) t.script(self);
        Tick(w, t.code);
        EXPECT_EQ(Ticked(w.lstList, t.code), t.ticked);
    });
    // In the table an expected tick goes together with one order and a missing tick with none, so
    // a tick left without a row, or a row without its tick, fails.
    EXPECT_EQ(Orders(c), t.orders);
}

const auto kZul = [](ChecklistTest& t) { t.Site(QStringLiteral("ZUL")); };
// Builds a script from a text. The inner lambda holds its own copy, since it runs long after this
// call. No remarks window is registered with it, because a refusal comes before the remarks.
const auto kRefused = [](const QString& text) {
    return [text](ChecklistTest& t) { t.prompter().ExpectMessage(text); };
};
// For the cases where the remarks window is the only prompt: routine, with the default reason.
const auto kAccept = [](ChecklistTest& t) { t.Accept(); };

// 2612001 is cleared for every department; 2612012 for none.
const TickCase kTicks[] = {
    {"PricedAtTheRoomClass", QStringLiteral("2612001"), {}, QStringLiteral("frmCTfile"), QStringLiteral("CTHP"),
     [](ChecklistTest& t) { t.AcceptStat(); }, {"CT:CTHP:5700:Y"}, true},
    {"AudiometryUnpricedKeepsTheStatChoice", QStringLiteral("2612001"), {}, QStringLiteral("frmAudio"),
     QStringLiteral("PTA1"), [](ChecklistTest& t) { t.AcceptStat(); }, {"AU:PTA1::Y"}, true},
    {"NeurologyRoutine", QStringLiteral("2612001"), {}, QStringLiteral("frmNeuRoExams"), QStringLiteral("EEG1"),
     kAccept, {"NE:EEG1:2900:N"}, true},
    {"RemarksCancelledLeaveNoTick", QStringLiteral("2612001"), {}, QStringLiteral("frmHeart"), QStringLiteral("HOLT"),
     [](ChecklistTest& t) { t.prompter().ExpectModal<frmRemarks>([](frmRemarks& d) { d.Form_Escape(); }); }, {},
     false},
    {"ZulRestrictedForCashBasis", QStringLiteral("2612012"), kZul, QStringLiteral("frmCTfile"), QStringLiteral("CTCA"),
     kRefused(kRestricted), {}, false},
    {"ZulWithoutAMarkRestricted", QStringLiteral("2612012"), kZul, QStringLiteral("frmCTfile"),
     QStringLiteral("CTAB"), kRefused(kRestricted), {}, false},
    {"ZulEmptyMarkPasses", QStringLiteral("2612012"), kZul, QStringLiteral("frmRTfile"), QStringLiteral("PFT1"),
     kAccept, {"PA:PFT1:1850:N"}, true},
    {"ZulHeartStationRestricted", QStringLiteral("2612012"), kZul, QStringLiteral("frmHeart"), QStringLiteral("2DEC"),
     kRefused(kRestricted), {}, false},
    {"ZulPhysicalTherapyRestricted", QStringLiteral("2612012"), kZul, QStringLiteral("frmPTFile"),
     QStringLiteral("ROMX"), kRefused(kRestricted), {}, false},
    {"ZulClearedAdmissionNotRestricted", QStringLiteral("2612001"), kZul, QStringLiteral("frmCTfile"),
     QStringLiteral("CTCA"), kAccept, {"CT:CTCA:9300:N"}, true},
    {"OtherSiteNotRestricted", QStringLiteral("2612012"), {}, QStringLiteral("frmCTfile"), QStringLiteral("CTCA"),
     kAccept, {"CT:CTCA:9300:N"}, true},
    {"ZulNuclearMedicineNeverRestricted", QStringLiteral("2612012"), kZul, QStringLiteral("frmNuclear"),
     QStringLiteral("BSCN"), kAccept, {"NU:BSCN:7300:N"}, true},
    {"ZulExamMissingFromTheDepartmentsTable", QStringLiteral("2612012"),
     [](ChecklistTest& t) {
         // HOLT is taken out of the Heart Station table only. The checklist still shows it, so it
         // can be ticked, but the restriction check finds no row for it and refuses with a message
         // of its own.
         t.Site(QStringLiteral("ZUL"));
         t.Db().Execute(QStringLiteral("DELETE FROM BUILD_FILE..tbCoHSExam WHERE HSExamID = 'HOLT'"));
     },
     QStringLiteral("frmHeart"), QStringLiteral("HOLT"), kRefused(kNotInCatalogue), {}, false},
    {"ZulRestrictionLookupFails", QStringLiteral("2612012"),
     [](ChecklistTest& t) {
         // With the table gone the lookup itself fails. The error is shown and the exam is
         // refused: a restriction that could not be read does not count as cleared.
         t.Site(QStringLiteral("ZUL"));
         t.Db().Execute(QStringLiteral("DROP TABLE BUILD_FILE..tbCoCTExam"));
     },
     QStringLiteral("frmCTfile"), QStringLiteral("CTHP"),
     [](ChecklistTest& t) {
         // "no such table" is SQLite's wording; only this part is matched, so the rest of the
         // message may differ.
         t.prompter().ExpectMessageContaining(QStringLiteral("no such table"));
     },
     {}, false},
    {"CodeWithAnApostropheIsBound", QStringLiteral("2612012"),
     [](ChecklistTest& t) {
         // The exam is entered in three tables: one lists it under the department, one holds its
         // restriction mark and one its prices. The doubled apostrophe is SQL's way of writing
         // one, so the code is C'T1. Pasted unbound into a statement, it would end the string
         // early.
         t.Site(QStringLiteral("ZUL"));
         t.Db().Execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDepartmentExam (DepartmentID, ExamID, ExamName, "
                                       "Status) VALUES ('CT', 'C''T1', 'CT Scan Orbits', 'A')"));
         // The mark '1' lets the exam through for 2612012, an admission that is not cleared
         // itself.
         t.Db().Execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoCTExam (CTExamID, CTExamName, Unrestricted) "
                                       "VALUES ('C''T1', 'CT Scan Orbits', '1')"));
         // The eight rates are equal, so the expected 4100 does not depend on the room class.
         t.Db().Execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherSectionID, OtherRevenueID, "
                                       "Description, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH) "
                                       "VALUES ('CT', 'C''T1', 'CT Scan Orbits', 4100, 4100, 4100, 4100, 4100, "
                                       "4100, 4100, 4100)"));
     },
     QStringLiteral("frmCTfile"), QStringLiteral("C'T1"), kAccept, {"CT:C'T1:4100:N"}, true},
    {"PendingRequest", QStringLiteral("2612001"),
     [](ChecklistTest& t) {
         // A request still pending blocks the order outright: there is a message, but no question
         // and no remarks window.
         t.Requested(QStringLiteral("2612001"), QStringLiteral("HS"), QStringLiteral("2DEC"), QStringLiteral("P"));
     },
     QStringLiteral("frmHeart"), QStringLiteral("2DEC"),
     [](ChecklistTest& t) { t.prompter().ExpectMessageContaining(kPending); }, {}, false},
    {"ProcessedTodayNotRepeated", QStringLiteral("2612001"),
     [](ChecklistTest& t) {
         t.Requested(QStringLiteral("2612001"), QStringLiteral("NE"), QStringLiteral("EMG1"), QStringLiteral("X"));
     },
     QStringLiteral("frmNeuRoExams"), QStringLiteral("EMG1"),
     [](ChecklistTest& t) {
         // Only the fixed beginning is matched, as the time follows it. The spelling is that of
         // the message and has to stay the same in both places. The answer No ends the matter
         // without a tick.
         t.prompter().ExpectMessageContaining(QStringLiteral("This Request has been PROCCESSED TODAY AT "),
                                              ui::Answer::No);
     },
     {}, false},
    {"ProcessedTodayRepeated", QStringLiteral("2612001"),
     [](ChecklistTest& t) {
         t.Requested(QStringLiteral("2612001"), QStringLiteral("NE"), QStringLiteral("EMG1"), QStringLiteral("X"));
     },
     QStringLiteral("frmNeuRoExams"), QStringLiteral("EMG1"),
     [](ChecklistTest& t) {
         // The same question as in the case above, answered Yes.
         t.prompter().ExpectMessageContaining(QStringLiteral("This Request has been PROCCESSED TODAY AT "),
                                              ui::Answer::Yes);
         // Registered second because the remarks window opens only after the question has been
         // answered with Yes; the order then gets its usual price, 3650.
         t.Accept();
     },
     {"NE:EMG1:3650:N"}, true},
};

INSTANTIATE_TEST_SUITE_P(Checklists, TickTable, ::testing::ValuesIn(kTicks),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The price of the row -----------------------------------------------------------------------------------------

struct PriceCase {
    const char* name;
    QString IdNum;
    std::function<void(ChecklistTest&)> before;
    QString window, code;
    // Compared as text; an exam without a price has an empty amount, not "0".
    QString amount;
};

void PrintTo(const PriceCase& c, std::ostream* os) { *os << c.name; }

class PriceTable : public ChecklistTest, public ::testing::WithParamInterface<PriceCase> {};

TEST_P(PriceTable, TheOrderRowCarriesTheDepartmentsPrice) {
    const PriceCase& t = GetParam();
    // Settings, patient flags and prices have to be in place before the chart opens, since the
    // chart reads its settings at that point.
    if (t.before) t.before(*this);
    frmFinal* c = Open(t.IdNum);
    ASSERT_NE(c, nullptr);
    InChecklist(c, t.window, [&](ChecklistTest& self, frmExamChecklist& w) {
        self.Accept();
        Tick(w, t.code);
    });
    // The first order goes into row 1, the blank row of a fresh grid. The global SelectedExamRate
    // must hold the same amount as the cell.
    EXPECT_EQ(c->mshflexOrders->TextMatrix(1, chart::colAmount), t.amount);
    EXPECT_EQ(SelectedExamRate, t.amount);
}

// Touches admission 2612001 only; on its own it brings CTHP from the class rate of 5700 down to
// 3750.
const auto kSpecial = [](ChecklistTest& t) {
    t.Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET isSpecial = 1 WHERE IDNum = '2612001'"));
};
// Applies to CT, where CTHP goes from 5700 to 4950, but not to the Heart Station, where 2DEC stays
// at 4500. SetUp turns the setting off, so a case has to ask for it.
const auto kRadiologyAtIcuRate = [](ChecklistTest& t) { t.Nursing(QStringLiteral("ICU_RadioExams_ICURate"), 1); };
// Wider than the radiology setting: it raises CTHP to 6000 and also reaches Neurology, where EEG1
// goes from 2900 to 3050.
const auto kIcuRates = [](ChecklistTest& t) { t.Switch(QStringLiteral("UseICURatesClinical")); };
// The chart marks an HMO patient's room class "H" when the station enables HMO rates.
const auto kHmoByRoomClass = [](ChecklistTest& t) {
    // The switches alone do not change a price: with them on, 2612001 still pays 5700 for CTHP,
    // while 2612002 in its HMO room pays 4300.
    t.Switch(QStringLiteral("EnableICUHMORate"));
    t.Switch(QStringLiteral("HMOOverrideICURate"));
    t.Switch(QStringLiteral("ICUHMORateByRoomClass"));
};
const auto kInternational = [](ChecklistTest& t) {
    t.Switch(QStringLiteral("ICUAllowInternationalRate"));
    // The mark belongs to the patient, not to the admission, so the row is found through the
    // hospital number of admission 2612001.
    t.Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET isInternational = 'Y' WHERE HospNum = "
                                  "(SELECT HospNum FROM PATIENT_DATA..tbPatient WHERE IDNum = '2612001')"));
};

// Room ICU-01 of 2612001 is of class D and lies in the ICU; 2612002 is an HMO patient in an HMO room.
const PriceCase kPrices[] = {
    {"SpecialPatientPaysRateF", QStringLiteral("2612001"), kSpecial, QStringLiteral("frmCTfile"),
     QStringLiteral("CTHP"), QStringLiteral("3750")},
    {"CtInTheIcuPaysRateG", QStringLiteral("2612001"), kRadiologyAtIcuRate, QStringLiteral("frmCTfile"),
     QStringLiteral("CTHP"), QStringLiteral("4950")},
    {"CtInTheIcuBeforeSpecialRate", QStringLiteral("2612001"),
     [](ChecklistTest& t) {
         // Both rates could apply here, 3750 for the special patient and 4950 for radiology in the
         // ICU. The expected 4950 fixes which one wins.
         kSpecial(t);
         kRadiologyAtIcuRate(t);
     },
     QStringLiteral("frmCTfile"), QStringLiteral("CTHP"), QStringLiteral("4950")},
    {"HeartStationInTheIcuKeepsTheClassRate", QStringLiteral("2612001"), kRadiologyAtIcuRate,
     QStringLiteral("frmHeart"), QStringLiteral("2DEC"), QStringLiteral("4500")},
    {"HeartStationSpecialPatient", QStringLiteral("2612001"), kSpecial, QStringLiteral("frmHeart"),
     QStringLiteral("2DEC"), QStringLiteral("2850")},
    {"PulmonarySpecialPatient", QStringLiteral("2612001"), kSpecial, QStringLiteral("frmRTfile"),
     QStringLiteral("NEB1"), QStringLiteral("175")},
    {"NeurologySpecialPatientKeepsTheClassRate", QStringLiteral("2612001"), kSpecial, QStringLiteral("frmNeuRoExams"),
     QStringLiteral("EEG1"), QStringLiteral("2900")},
    {"IcuRatesOverSpecialRate", QStringLiteral("2612001"),
     [](ChecklistTest& t) {
         // Again two rates compete: 6000 from the ICU rates has to win over the special patient's
         // 3750.
         kSpecial(t);
         kIcuRates(t);
     },
     QStringLiteral("frmCTfile"), QStringLiteral("CTHP"), QStringLiteral("6000")},
    {"NeurologyAtIcuRate", QStringLiteral("2612001"), kIcuRates, QStringLiteral("frmNeuRoExams"),
     QStringLiteral("EEG1"), QStringLiteral("3050")},
    {"HmoRoomPaysTheHmoRate", QStringLiteral("2612002"), kHmoByRoomClass, QStringLiteral("frmCTfile"),
     QStringLiteral("CTHP"), QStringLiteral("4300")},
    {"HmoRoomWithoutAnHmoRatePaysTheClassRate", QStringLiteral("2612002"), kHmoByRoomClass,
     QStringLiteral("frmNuclear"), QStringLiteral("BSCN"), QStringLiteral("5700")},
    {"HmoSwitchesOtherRoom", QStringLiteral("2612001"), kHmoByRoomClass, QStringLiteral("frmCTfile"),
     QStringLiteral("CTHP"), QStringLiteral("5700")},
    {"InternationalSurcharge", QStringLiteral("2612001"), kInternational, QStringLiteral("frmPTFile"),
     QStringLiteral("CPT1"), QStringLiteral("473")},
    {"InternationalWithoutAPriceStaysEmpty", QStringLiteral("2612001"),
     [](ChecklistTest& t) {
         // With its price row deleted NCV1 has nothing to add a surcharge to, and the amount must
         // stay empty. The exam is still ordered, as the remarks window is expected here too; a
         // missing price is not the same as a price of 0.
         kInternational(t);
         t.Db().Execute(QStringLiteral("DELETE FROM BUILD_FILE..tbCoOtherRevenue WHERE OtherSectionID = 'NE' AND "
                                       "OtherRevenueID = 'NCV1'"));
     },
     QStringLiteral("frmNeuRoExams"), QStringLiteral("NCV1"), QString()},
};

INSTANTIATE_TEST_SUITE_P(Checklists, PriceTable, ::testing::ValuesIn(kPrices),
                         [](const auto& info) { return std::string(info.param.name); });

// An HMO rate of 0 would send the exam free of charge: refused as in the chart's lists and the typed entry.
TEST_F(ChecklistTest, AnHmoRateOfZeroIsRefusedAsAZeroAmount) {
    kHmoByRoomClass(*this);
    // A rate of 0 is a stored price, unlike a missing one: BSCN without an HMO rate falls back to
    // its class rate of 5700 in the table above, whereas 0 must not fall back.
    Db().Execute(QStringLiteral("UPDATE BUILD_FILE..tbCoOtherRevenue SET HMORate = 0 WHERE OtherRevenueID = 'CTHP'"));
    frmFinal* c = Open(QStringLiteral("2612002"));
    ASSERT_NE(c, nullptr);
    InChecklist(c, QStringLiteral("frmCTfile"), [&](ChecklistTest& self, frmExamChecklist& w) {
        // No remarks window is registered, since the refusal has to come before it.
        self.prompter().ExpectMessage(QStringLiteral("Cannot charge examination with Zero(0) amount."));
        Tick(w, QStringLiteral("CTHP"));
        EXPECT_EQ(Item(w.lstList, QStringLiteral("CTHP"))->checkState(), Qt::Unchecked);
    });
    // Asks the chart itself, so an order left behind without its tick would show up here.
    EXPECT_FALSE(c->HasUnsentOrders());
}

// ---- The orders grid ----------------------------------------------------------------------------------------------

TEST_F(ChecklistTest, TheRowCarriesTheRemarksAndTheWayBackToItsItem) {
    frmFinal* c = Open(QStringLiteral("2612001"));
    QString itemText;
    // Starts at a value that no item has, so the index check below cannot pass by chance if the
    // steps in the window did not run.
    int index = -1;
    InChecklist(c, QStringLiteral("frmRTfile"), [&](ChecklistTest& t, frmExamChecklist& w) {
        t.Accept([](frmRemarks& d) {
            // The apostrophe has to come through to the grid unchanged.
            d.txtRemarks->setPlainText(QStringLiteral("PATIENT'S O2 AT 4 LPM"));
            // Set here, so Accept leaves it alone instead of filling in its default.
            d.txtReason->setPlainText(QStringLiteral("COPD IN EXACERBATION"));
            d.chkAMPickUp->setChecked(true);
        });
        Tick(w, QStringLiteral("PFT1"));
        QListWidgetItem* item = Item(w.lstList, QStringLiteral("PFT1"));
        // Text and row number are noted while the item is at hand, to be compared with what the
        // order row recorded.
        itemText = item->text();
        index = w.lstList->row(item);
    });
    const auto& g = *c->mshflexOrders;
    // Fatal on purpose: the cells below are read from row 1 and mean nothing unless this order is
    // in it.
    ASSERT_EQ(Orders(c), (QStringList{"PA:PFT1:1850:N"}));
    EXPECT_EQ(g.TextMatrix(1, chart::colDescription), QStringLiteral("Pulmonary function test"));
    EXPECT_EQ(g.TextMatrix(1, chart::colQty), QStringLiteral("1"));
    EXPECT_EQ(g.TextMatrix(1, chart::colSection), QString());
    EXPECT_EQ(g.TextMatrix(1, chart::colRemarks), QStringLiteral("PATIENT'S O2 AT 4 LPM"));
    // List name, item text and index together lead from the order back to the item it came from.
    // Removing a row in the chart has to untick that item, as a later test shows.
    EXPECT_EQ(g.TextMatrix(1, chart::colList), QStringLiteral("lstListRTS"));
    EXPECT_EQ(g.TextMatrix(1, chart::colString), itemText);
    EXPECT_EQ(g.TextMatrix(1, chart::colIndex), QString::number(index));
    EXPECT_EQ(g.TextMatrix(1, chart::colSpecimen), QStringLiteral("0"));
    // Compared with the globals, not with literals, so the check holds whatever codes are set at
    // the moment.
    EXPECT_EQ(g.TextMatrix(1, chart::colTransplant), TransplantCode);
    EXPECT_EQ(g.TextMatrix(1, chart::colDialysis), DialysisCode);
    EXPECT_EQ(g.TextMatrix(1, chart::colAMPickUp), QStringLiteral("1"));
    EXPECT_EQ(g.TextMatrix(1, chart::colReason), QStringLiteral("COPD IN EXACERBATION"));
    // The portable machine and the earlier sample belong to other departments' orders.
    EXPECT_EQ(g.TextMatrix(1, chart::colPortable), QString());
    EXPECT_EQ(g.TextMatrix(1, chart::colToInclude), QString());
}

TEST_F(ChecklistTest, UntickingTakesOutOnlyItsRowAndTheLastRowIsLeftBlank) {
    frmFinal* c = Open(QStringLiteral("2612001"));
    auto& g = *c->mshflexOrders;
    InChecklist(c, QStringLiteral("frmCTfile"), [&](ChecklistTest& t, frmExamChecklist& w) {
        // Each Accept is used up by the tick that follows it, so the first exam becomes STAT and
        // the second stays routine.
        t.AcceptStat();
        Tick(w, QStringLiteral("CTHP"));
        t.Accept();
        Tick(w, QStringLiteral("CTCA"));
    });
    InChecklist(c, QStringLiteral("frmHeart"), [&](ChecklistTest& t, frmExamChecklist& w) {
        t.Accept();
        Tick(w, QStringLiteral("HOLT"));
    });
    // Rows stand in the order of the ticks, across windows: the Heart Station exam comes after the
    // two from CT.
    EXPECT_EQ(Orders(c), (QStringList{"CT:CTHP:5700:Y", "CT:CTCA:9300:N", "HS:HOLT:3250:N"}));

    InChecklist(c, QStringLiteral("frmCTfile"), [&](ChecklistTest&, frmExamChecklist& w) {
        // The ticks made before the window was closed are still there.
        EXPECT_TRUE(Ticked(w.lstList, QStringLiteral("CTHP")));
        EXPECT_TRUE(Ticked(w.lstList, QStringLiteral("CTCA")));
        // Unticking asks for no remarks, so nothing is registered for it.
        Tick(w, QStringLiteral("CTCA"), false);
        // Checked with the window still open: the row goes at once, not on closing. CTCA stood
        // between the other two, and both must remain.
        EXPECT_EQ(Orders(c), (QStringList{"CT:CTHP:5700:Y", "HS:HOLT:3250:N"}));
        Tick(w, QStringLiteral("CTHP"), false);
    });
    InChecklist(c, QStringLiteral("frmHeart"), [&](ChecklistTest&, frmExamChecklist& w) {
        Tick(w, QStringLiteral("HOLT"), false);
    });
    // One blank row stays, and nothing of the removed exam is left in it for the next one.
    EXPECT_EQ(g.Rows(), 2);
    // A leftover in a column that the next order does not write would be saved with that order, so
    // the cells are checked one by one. A failure prints the column's number.
    for (int col = 1; col < g.Cols(); ++col) EXPECT_EQ(g.TextMatrix(1, col), QString()) << col;
    InChecklist(c, QStringLiteral("frmAudio"), [&](ChecklistTest& t, frmExamChecklist& w) {
        t.Accept();
        Tick(w, QStringLiteral("PTA1"));
    });
    // The new order has taken the blank row: with row 0 that makes 2 rows, where an appended one
    // would make 3.
    EXPECT_EQ(g.Rows(), 2);
    EXPECT_EQ(Orders(c), (QStringList{"AU:PTA1::N"}));
    EXPECT_EQ(g.TextMatrix(1, chart::colReason), QStringLiteral("R/O MASS"));
    // An unticked pick-up box is written as "0", not left empty.
    EXPECT_EQ(g.TextMatrix(1, chart::colAMPickUp), QStringLiteral("0"));
}

TEST_F(ChecklistTest, ClickingAnOrderedExamAgainNeverLosesItsRowOrItsTick) {
    frmFinal* c = Open(QStringLiteral("2612001"));
    InChecklist(c, QStringLiteral("frmCTfile"), [&](ChecklistTest& t, frmExamChecklist& w) {
        t.Accept();
        Tick(w, QStringLiteral("CTHP"));
        QListWidgetItem* item = Item(w.lstList, QStringLiteral("CTHP"));
        // Makes CTHP the list's current item before the click handler is called directly. Through
        // the check box nothing would happen, as the exam is ticked already.
        w.lstList->setCurrentItem(item);
        // A click that leaves the exam ticked: no second row, no second remarks.
        w.lstList_Click();
        EXPECT_EQ(Orders(c), (QStringList{"CT:CTHP:5700:N"}));
        // Meanwhile the same exam was requested elsewhere: the guard speaks, the ordered exam stays as it is.
        t.Requested(QStringLiteral("2612001"), QStringLiteral("CT"), QStringLiteral("CTHP"), QStringLiteral("P"));
        // The message is expected, yet it must not lead to the usual refusal, which would take
        // away the tick of an exam already in the grid.
        t.prompter().ExpectMessageContaining(kPending);
        w.lstList_Click();
        EXPECT_EQ(item->checkState(), Qt::Checked);
        EXPECT_EQ(Orders(c), (QStringList{"CT:CTHP:5700:N"}));
    });
}

TEST_F(ChecklistTest, RemovingTheRowInTheChartUnticksTheExam) {
    frmFinal* c = Open(QStringLiteral("2612001"));
    InChecklist(c, QStringLiteral("frmNuclear"), [&](ChecklistTest& t, frmExamChecklist& w) {
        t.Accept();
        Tick(w, QStringLiteral("BSCN"));
        t.Accept();
        Tick(w, QStringLiteral("THSC"));
    });
    // Row 1 is BSCN, the first exam ticked. The double click that removes it comes with the
    // checklist closed, so the untick has to reach the list while it is back with the chart.
    c->mshflexOrders->SetRow(1);
    c->mshflexOrders_DblClick();
    EXPECT_EQ(Orders(c), (QStringList{"NU:THSC:4400:N"}));
    InChecklist(c, QStringLiteral("frmNuclear"), [&](ChecklistTest& t, frmExamChecklist& w) {
        EXPECT_FALSE(Ticked(w.lstList, QStringLiteral("BSCN")));
        EXPECT_TRUE(Ticked(w.lstList, QStringLiteral("THSC")));
        // Ticked again, it is ordered again.
        t.Accept();
        Tick(w, QStringLiteral("BSCN"));
    });
    // An exam ordered again goes to the end instead of its former place.
    EXPECT_EQ(Orders(c), (QStringList{"NU:THSC:4400:N", "NU:BSCN:7300:N"}));
}

TEST_F(ChecklistTest, TheChartSavesTheTickedExamsAndClearsTheTicks) {
    frmFinal* c = Open(QStringLiteral("2612001"));
    // Remembers the highest row number, or 0 for an empty table, so that the query after the save
    // sees only the lines this save wrote.
    const qint64 before = Count(QStringLiteral("SELECT IFNULL(MAX(rowid), 0) FROM STATION..tbNurseLogBook"));
    InChecklist(c, QStringLiteral("frmCTfile"), [&](ChecklistTest& t, frmExamChecklist& w) {
        t.Accept([](frmRemarks& d) { d.txtRemarks->setPlainText(QStringLiteral("WITH OLD FILMS")); });
        Tick(w, QStringLiteral("CTHP"));
    });
    InChecklist(c, QStringLiteral("frmAudio"), [&](ChecklistTest& t, frmExamChecklist& w) {
        t.AcceptStat();
        Tick(w, QStringLiteral("BAER"));
    });
    // Both answers are registered before the click because saving asks for the user and then for
    // the requesting doctor in modal windows of its own.
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    AnswerRequestingDoctor(prompter(), QStringLiteral("109"));
    c->cmdSave->click();
    prompter().VerifyDone();

    // Ordering by rowid returns the lines as they were written, so the CT exam must come before
    // the audiometry one, as in the grid.
    db::Recordset rs = Db().Inspect(QStringLiteral("SELECT RevenueID, ItemID, Amount, Remarks FROM "
                                                "STATION..tbNurseLogBook WHERE IDNum = '2612001' AND rowid > ? "
                                                "ORDER BY rowid"),
                                 {before});
    QStringList saved;
    for (; !rs.Eof(); rs.MoveNext())
        saved << QStringList{rs.Fields(0).Text(), rs.Fields(1).Text(), rs.Fields(2).Text(), rs.Fields(3).Text()}.join(
            u':');
    // BAER has neither price nor remarks, so its last two parts are empty: "AU:BAER::".
    EXPECT_EQ(saved, (QStringList{"CT:CTHP:5700:WITH OLD FILMS", "AU:BAER::"}));
    EXPECT_EQ(Orders(c), QStringList());
    // The grid being empty is not enough: a tick left behind would show an exam as ordered when
    // its row is gone. The lists are read from the chart, where they are once the windows have
    // closed.
    EXPECT_FALSE(Ticked(c->ExamList(QStringLiteral("lstListCT")), QStringLiteral("CTHP")));
    EXPECT_FALSE(Ticked(c->ExamList(QStringLiteral("lstListAudio")), QStringLiteral("BAER")));
}

} // namespace
