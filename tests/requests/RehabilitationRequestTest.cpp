// The rehabilitation request as the nurse fills it: the requesting doctor, the remarks, the save with her
// validation, the list of the admission's requests and the cancellation of one still waiting.
#include "RequestsFixture.h"
#include "core/modGlobals.h"
#include "platform/text/Text.h"
#include "platform/ui/ChangedElsewhere.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Units.h"
#include "requests/frmPTRequestEntry.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <memory>

using namespace modGlobals;

namespace {

// The tests that compare the admission's whole set of requests count on the demo data holding none
// for it. One save must give exactly one row, and a refused save none.
const QString kAdmission = QStringLiteral("2612001");
const QString kRehabilitationSaved = QStringLiteral("PT request successfully saved.");

// Works the request window directly, without the chart, and reads the tables back through a
// separate query, so a test compares what was stored as well as what the window shows.
class RehabilitationTest : public RequestsTest {
public:
    using QuellmarTest::prompter;

    // The window as the chart opens it for the admission.
    std::unique_ptr<frmPTRequestEntry> Window(const QString& IdNum = kAdmission) {
        // The admission number has to be set before Form_Load, because the tests read the
        // admission's list from the grid as soon as this returns. Form_Load is called by hand
        // since the window is not shown here.
        auto w = std::make_unique<frmPTRequestEntry>();
        w->PName = QStringLiteral("DELA CRUZ, JUAN");
        w->ID = IdNum;
        w->Form_Load();
        return w;
    }
    static QLineEdit* Code(frmPTRequestEntry& w) { return w.txtRequestingDoctor[frmPTRequestEntry::CodeBox]; }
    static QLineEdit* Name(frmPTRequestEntry& w) { return w.txtRequestingDoctor[frmPTRequestEntry::NameBox]; }

    // The newest requests of the admission, oldest first: remarks, doctor code, nurse, status.
    QList<QStringList> Requests(const QString& IdNum = kAdmission) {
        // Ordering by Requestnum gives the rows in the order they were saved, which lets a test
        // compare row i with the i-th text it entered.
        QList<QStringList> rows;
        db::Recordset rs = Db().Open(QStringLiteral("SELECT Remarks, RequestDocID, NurseID, Status, RequestDate FROM "
                                                    "STATION..tbNursePTRequestLink WHERE IDNum = ? ORDER BY Requestnum"),
                                     {IdNum});
        for (; !rs.Eof(); rs.MoveNext()) {
            // The date is checked here and left out of the returned row, so a test that reads
            // requests back also checks that they were dated, without having to know the time.
            EXPECT_FALSE(rs.Fields(QStringLiteral("RequestDate")).IsNull());
            rows.append({rs.Fields(QStringLiteral("Remarks")).Text(), rs.Fields(QStringLiteral("RequestDocID")).Text(),
                         rs.Fields(QStringLiteral("NurseID")).Text(), rs.Fields(QStringLiteral("Status")).Text()});
        }
        return rows;
    }
    // Writes straight to the table, so a request can start in whatever status a test needs. Nurse
    // N1002 differs on purpose from N1001, who signs the cancellations: a RevokeBy copied from
    // NurseID would be noticed.
    QString AddRequest(const QString& status, const QString& IdNum = kAdmission) {
        Db().Execute(QStringLiteral("INSERT INTO STATION..tbNursePTRequestLink (IDNum, NurseID, Remarks, RequestDocID, "
                                    "RequestDate, Status) VALUES (?, 'N1002', 'GAIT TRAINING', '102', GETDATE(), ?)"),
                     {IdNum, status});
        // The highest number is the new row's, as nothing else inserts between the two statements.
        // It is returned as text because it is compared with grid cells and joined into the log
        // remark.
        return Scalar(QStringLiteral("SELECT MAX(Requestnum) FROM STATION..tbNursePTRequestLink")).toString();
    }
    // Finds the row by the request number in column 10. Row 0 holds the headings, so 0 can mean
    // "not listed"; callers must check for it before using the row.
    static int GridRowOf(frmPTRequestEntry& w, const QString& requestNum) {
        for (int r = 1; r < w.mshflexList->Rows(); ++r)
            if (w.mshflexList->TextMatrix(r, 10) == requestNum) return r;
        return 0;
    }
    // Compares the whole remark, so the log line of request 12 is not counted for request 1.
    qint64 LogRows(const QString& requestNum) {
        return Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE Remarks = ?"),
                     {QStringLiteral("CANCELED PT REQUEST: ") + requestNum});
    }
};

// ---- Saving ----

TEST_F(RehabilitationTest, TypedRemarksAreStoredExactlyAsTyped) {
    // The samples carry characters that have a meaning in SQL: quotes, a statement end, a comment
    // mark. The doubled quote in the third must come back doubled, which shows that quotes are
    // neither added nor folded on the way. The last one holds a line break.
    const QString remarks[] = {
        QStringLiteral("Patient's back pain"),
        QStringLiteral("Crohn's disease, ambulate with walker"),
        QStringLiteral("O''Brien protocol: 'twice' daily"),
        QStringLiteral("'); DELETE FROM STATION..tbNursePTRequestLink; --"),
        QStringLiteral("Chest PT \"q4h\"\nthen reassess"),
    };
    // One window serves all five saves, so each round after the first also shows that the save
    // before it left the window usable.
    auto w = Window();
    for (const QString& text : remarks) {
        SCOPED_TRACE(text.toStdString());
        // The "\r" is the Enter key that makes the window look the code up; the name expected next
        // comes from that look-up, not from typing.
        TypeKeys(Code(*w), QStringLiteral("101\r"));
        EXPECT_EQ(Name(*w)->text(), QStringLiteral("Aquino, Roberto"));
        w->txtRemarks->setPlainText(text);
        // Answers are queued before the click, since the dialogs come up while the click is still
        // running. Their order is the order of the window's questions: first the nurse's
        // validation, then the notice of the save.
        AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
        prompter().ExpectMessage(kRehabilitationSaved);
        w->Command1[0]->click();
        // Ready for the next request.
        EXPECT_TRUE(Code(*w)->text().isEmpty());
        EXPECT_TRUE(Name(*w)->text().isEmpty());
        EXPECT_TRUE(w->txtRemarks->toPlainText().isEmpty());
    }
    const QList<QStringList> rows = Requests();
    // Stops the test on a wrong count, because the loop below uses the row index to read the array
    // of samples.
    ASSERT_EQ(rows.size(), std::size(remarks));
    for (int i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i], (QStringList{remarks[i], QStringLiteral("101"), QStringLiteral("N1001"), QStringLiteral("P")}));
    // The list shows them as they are stored, still waiting.
    ASSERT_EQ(w->mshflexList->Rows(), static_cast<int>(std::size(remarks)) + 1);
    // Row 0 holds the headings, so grid row r shows remarks[r - 1]: five requests make six rows.
    for (int r = 1; r < w->mshflexList->Rows(); ++r) {
        EXPECT_EQ(w->mshflexList->TextMatrix(r, 1), remarks[r - 1]);
        EXPECT_EQ(w->mshflexList->TextMatrix(r, 2), QStringLiteral("Aquino, Roberto"));
        EXPECT_EQ(w->mshflexList->TextMatrix(r, 5), QStringLiteral("PENDING"));
    }
    // Saving refreshes the list but picks no row, and the cancel button waits for a click on one.
    EXPECT_FALSE(w->cmdRevoke->isEnabled());
}

// Code "0" stands for a doctor who is not in the file. It opens the name box for typing, where a
// code from the file fills the box and locks it.
TEST_F(RehabilitationTest, ADoctorOutsideTheFileIsStoredByItsCodeZeroAlone) {
    auto w = Window();
    EXPECT_TRUE(Name(*w)->isReadOnly());
    prompter().ExpectMessage(QStringLiteral("Please enter the name of the requesting doctor."));
    TypeKeys(Code(*w), QStringLiteral("0\r"));
    // Both states are asserted before typing, since a disabled or read-only box would not take the
    // keys and the failures after it would mislead.
    ASSERT_TRUE(Name(*w)->isEnabled());
    ASSERT_FALSE(Name(*w)->isReadOnly());
    TypeKeys(Name(*w), QStringLiteral("d'angelo, maria"));
    EXPECT_EQ(Name(*w)->text(), QStringLiteral("D'ANGELO, MARIA"));
    w->txtRemarks->setPlainText(QStringLiteral("Crohn's disease"));
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    prompter().ExpectMessage(kRehabilitationSaved);
    w->Command1[0]->click();
    const QList<QStringList> rows = Requests();
    ASSERT_EQ(rows.size(), 1);
    // Only the code "0" is stored; the name typed is not written into the remarks.
    EXPECT_EQ(rows[0], (QStringList{QStringLiteral("Crohn's disease"),
                                    QStringLiteral("0"), QStringLiteral("N1001"), QStringLiteral("P")}));
    // A doctor of the file takes the name box back from the nurse.
    TypeKeys(Code(*w), QStringLiteral("102\r"));
    EXPECT_TRUE(Name(*w)->isReadOnly());
    EXPECT_EQ(Name(*w)->text(), QStringLiteral("Bautista, Elena"));
}

// One way for a save to be refused. The name becomes the end of the test's name, so it must be
// unique and hold only letters, digits or underscores.
struct SaveRefusal {
    const char* name;
    QString code;    // typed, then Enter
    QString remarks;
    std::function<void(ScriptedPrompter&)> script; // the messages after the code, in order
};

// The rows follow the order of the window's checks: the doctor, then the remarks, then the nurse's
// validation. A row that fails early scripts no validation, so it also shows that the nurse is not
// asked to sign an incomplete request.
const SaveRefusal kRefusals[] = {
    {"NothingFilled", {}, QStringLiteral("Gait training"),
     [](ScriptedPrompter& p) { p.ExpectMessage(QStringLiteral("Please provide requesting doctor.")); }},
    {"UnknownDoctorCode", QStringLiteral("999"), QStringLiteral("Gait training"),
     [](ScriptedPrompter& p) {
         // Two messages for one mistake: Enter after 999 brings the first, and the save brings the
         // second because the failed look-up left no doctor.
         p.ExpectMessage(QStringLiteral("Doctor code not exist."));
         p.ExpectMessage(QStringLiteral("Please provide requesting doctor."));
     }},
    {"BlankRemarks", QStringLiteral("101"), QStringLiteral("   "),
     [](ScriptedPrompter& p) { p.ExpectMessage(QStringLiteral("Please provide remarks written by requesting doctor.")); }},
    {"ValidationLeftWithEscape", QStringLiteral("101"), QStringLiteral("Gait training"),
     [](ScriptedPrompter& p) { EscapeUserValidation(p); }},
    {"ValidationRefused", QStringLiteral("101"), QStringLiteral("Gait training"),
     [](ScriptedPrompter& p) { RefuseUserValidation(p); }},
};

class RehabilitationSaveRefused : public RehabilitationTest, public ::testing::WithParamInterface<SaveRefusal> {};

TEST_P(RehabilitationSaveRefused, WritesNothing) {
    const SaveRefusal& c = GetParam();
    auto w = Window();
    // The script is queued before the code is typed, because the unknown code already brings its
    // message at Enter, ahead of the save.
    c.script(prompter());
    if (!c.code.isEmpty()) TypeKeys(Code(*w), c.code + QStringLiteral("\r"));
    w->txtRemarks->setPlainText(c.remarks);
    w->Command1[0]->click();
    // The admission starts without requests, so an empty result means that the refused save wrote
    // no row at all.
    EXPECT_TRUE(Requests().isEmpty());
    // What the nurse typed stays for another try.
    EXPECT_EQ(w->txtRemarks->toPlainText(), c.remarks);
}

INSTANTIATE_TEST_SUITE_P(Save, RehabilitationSaveRefused, ::testing::ValuesIn(kRefusals),
                         [](const ::testing::TestParamInfo<SaveRefusal>& info) { return info.param.name; });

// The button and the Enter key word the same refusal differently: "Doctor code does not exist."
// here, "Doctor code not exist." after Enter. Both texts are expected exactly, so they must not be
// merged unnoticed.
TEST_F(RehabilitationTest, DoctorBoxesTypeInCapitalsAndTheLookUpButtonSaysItsOwnRefusal) {
    auto w = Window();
    TypeKeys(Code(*w), QStringLiteral("abc"));
    EXPECT_EQ(Code(*w)->text(), QStringLiteral("ABC"));
    prompter().ExpectMessage(QStringLiteral("Doctor code does not exist."));
    w->cmdReqDoc->click();
    EXPECT_TRUE(Name(*w)->text().isEmpty());
    Code(*w)->clear();
    // No Enter follows the code, so the name that appears can come only from the button.
    TypeKeys(Code(*w), QStringLiteral("103"));
    w->cmdReqDoc->click();
    EXPECT_EQ(Name(*w)->text(), QStringLiteral("Castillo, Miguel"));
    // Another code typed takes the name of the old one away.
    TypeKeys(Code(*w), QStringLiteral("9"));
    EXPECT_TRUE(Name(*w)->text().isEmpty());
}

TEST_F(RehabilitationTest, RemarksHoldAtMostFiveHundredCharacters) {
    auto w = Window();
    // The text is set in one piece and not key by key, so the limit has to cut a whole text: of
    // 600 characters, MaxRemarks remain.
    w->txtRemarks->setPlainText(QString(600, u'x'));
    EXPECT_EQ(w->txtRemarks->toPlainText().size(), frmPTRequestEntry::MaxRemarks);
}

// ---- The list ----

TEST_F(RehabilitationTest, ListColoursProcessedGreenAndCancelledRed) {
    auto w = Window(QStringLiteral("2612002")); // the demo's requests: done, cancelled, waiting
    ASSERT_EQ(w->mshflexList->Cols(), 11);
    EXPECT_EQ(w->mshflexList->TextMatrix(0, 1), QStringLiteral("Remarks"));
    EXPECT_EQ(w->mshflexList->TextMatrix(0, 10), QStringLiteral("Request No."));
    EXPECT_EQ(w->mshflexList->ColWidth(1), 3000);
    EXPECT_EQ(w->mshflexList->ColWidth(3), 1500);
    ASSERT_EQ(w->mshflexList->Rows(), 4);
    const QString statuses[] = {QStringLiteral("PROCESSED"), QStringLiteral("CANCELED"), QStringLiteral("PENDING")};
    // These colour numbers keep red in the lowest byte, so 0x0000FF is red and 0x00FF00 green. The
    // default QColor is invalid and marks the waiting request, which has no set colour to compare.
    const QColor colours[] = {ui::ToQColor(0x00FF00), ui::ToQColor(0x0000FF), QColor()};
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(w->mshflexList->TextMatrix(r, 5), statuses[r - 1]);
        const QVariant fore = w->mshflexList->item(r, 1)->data(Qt::ForegroundRole);
        if (colours[r - 1].isValid()) {
            EXPECT_EQ(fore.value<QBrush>().color(), colours[r - 1]) << r;
        } else if (fore.isValid()) {
            EXPECT_NE(fore.value<QBrush>().color(), colours[0]);
            EXPECT_NE(fore.value<QBrush>().color(), colours[1]);
        }
    }
    EXPECT_EQ(w->mshflexList->TextMatrix(1, 2), QStringLiteral("Bautista, Elena"));
    // Dates as the station writes them.
    EXPECT_EQ(w->mshflexList->TextMatrix(1, 3), text::FormatDateTime(FixedNow().addDays(-3)));
}

TEST_F(RehabilitationTest, EmptyListAsksToSelectARequest) {
    auto w = Window(QStringLiteral("2612005"));
    // A list without requests still has one blank row under the headings. It can be clicked and
    // enables the button, so the refusal has to come from the cancellation itself.
    ASSERT_EQ(w->mshflexList->Rows(), 2);
    EXPECT_FALSE(w->cmdRevoke->isEnabled());
    // The row is set first because the click handler is called directly, without a mouse event
    // that would choose the row.
    w->mshflexList->SetRow(1);
    w->mshflexList_Click();
    // click() does nothing on a disabled button, so without this stop the expected message would
    // simply never come.
    ASSERT_TRUE(w->cmdRevoke->isEnabled());
    prompter().ExpectMessage(QStringLiteral("Please select item to cancel."));
    w->cmdRevoke->click();
}

// ---- Cancelling ----

struct CancelCase {
    const char* name;
    QString listed;    // the status when the list is read
    QString meanwhile; // the status the department gives it before the nurse cancels; empty: unchanged
    std::function<void(ScriptedPrompter&)> script;
    QString statusAfter;
    // One row for a cancellation that went through, none for a refused or abandoned one.
    qint64 logRows;
    QString listedAfter; // the status word the list shows afterwards
};

const QString kProcessedMessage = QStringLiteral("Sorry, this item was already processed by Rehabilitation Medicine.");
const QString kCanceledMessage = QStringLiteral("Sorry, this item is already canceled.");

// The status is tested at two moments. A request listed as processed or cancelled is refused
// before the nurse is asked to sign, so those scripts hold the message alone. One that changed
// after the list was read is noticed only after she signs, so those scripts hold the validation
// and then the message.
const CancelCase kCancels[] = {
    {"WaitingRequestIsCancelled", QStringLiteral("P"), {},
     [](ScriptedPrompter& p) {
         AnswerUserValidation(p, QStringLiteral("N1001"), QStringLiteral("nurse1"));
         p.ExpectMessage(QStringLiteral("Item was successfully canceled."));
     },
     QStringLiteral("C"), 1, QStringLiteral("CANCELED")},
    {"ProcessedMeanwhileIsKept", QStringLiteral("P"), QStringLiteral("R"),
     [](ScriptedPrompter& p) {
         AnswerUserValidation(p, QStringLiteral("N1001"), QStringLiteral("nurse1"));
         p.ExpectMessage(kProcessedMessage);
     },
     QStringLiteral("R"), 0, QStringLiteral("PROCESSED")},
    {"CancelledMeanwhileSaysSo", QStringLiteral("P"), QStringLiteral("C"),
     [](ScriptedPrompter& p) {
         AnswerUserValidation(p, QStringLiteral("N1001"), QStringLiteral("nurse1"));
         p.ExpectMessage(kCanceledMessage);
     },
     QStringLiteral("C"), 0, QStringLiteral("CANCELED")},
    {"ListedProcessedIsRefusedAtOnce", QStringLiteral("R"), {},
     [](ScriptedPrompter& p) { p.ExpectMessage(kProcessedMessage); }, QStringLiteral("R"), 0,
     QStringLiteral("PROCESSED")},
    {"ListedCancelledIsRefusedAtOnce", QStringLiteral("C"), {},
     [](ScriptedPrompter& p) { p.ExpectMessage(kCanceledMessage); }, QStringLiteral("C"), 0,
     QStringLiteral("CANCELED")},
    {"ValidationLeftWithEscape", QStringLiteral("P"), {}, [](ScriptedPrompter& p) { EscapeUserValidation(p); },
     QStringLiteral("P"), 0, QStringLiteral("PENDING")},
};

class RehabilitationCancel : public RehabilitationTest, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(RehabilitationCancel, OnlyAWaitingRequestIsCancelled) {
    const CancelCase& c = GetParam();
    // The request must exist before the window opens, as the list is read then. The change from
    // elsewhere comes after, which leaves the window showing P while the table already holds, for
    // example, R.
    const QString number = AddRequest(c.listed);
    auto w = Window();
    const int row = GridRowOf(*w, number);
    ASSERT_GT(row, 0);
    if (!c.meanwhile.isEmpty())
        Db().Execute(QStringLiteral("UPDATE STATION..tbNursePTRequestLink SET Status = ? WHERE Requestnum = ?"),
                     {c.meanwhile, number});
    w->mshflexList->SetRow(row);
    w->mshflexList_Click();
    c.script(prompter());
    w->cmdRevoke->click();

    EXPECT_EQ(Scalar(QStringLiteral("SELECT Status FROM STATION..tbNursePTRequestLink WHERE Requestnum = ?"), {number})
                  .toString(),
              c.statusAfter);
    EXPECT_EQ(LogRows(number), c.logRows);
    // The final status alone does not tell who cancelled: in CancelledMeanwhileSaysSo it is also
    // C, but set by the plain UPDATE above, which names no nurse. The log count of 1 singles out
    // the cancellation made through the window.
    if (c.statusAfter == QStringLiteral("C") && c.logRows == 1) {
        EXPECT_EQ(Scalar(QStringLiteral("SELECT RevokeBy FROM STATION..tbNursePTRequestLink WHERE Requestnum = ?"),
                         {number})
                      .toString(),
                  QStringLiteral("N1001"));
        EXPECT_EQ(Scalar(QStringLiteral("SELECT Idnum FROM STATION..tbStationLogs WHERE Remarks = ?"),
                         {QStringLiteral("CANCELED PT REQUEST: ") + number})
                      .toString(),
                  kAdmission);
    }
    // The row is looked up again because the list may have been filled anew. The cases changed
    // meanwhile expect the new status word, so the list must be refreshed after a refusal too.
    const int after = GridRowOf(*w, number);
    ASSERT_GT(after, 0);
    EXPECT_EQ(w->mshflexList->TextMatrix(after, 5), c.listedAfter);
}

INSTANTIATE_TEST_SUITE_P(Cancel, RehabilitationCancel, ::testing::ValuesIn(kCancels),
                         [](const ::testing::TestParamInfo<CancelCase>& info) { return info.param.name; });

// The request's remarks are changed at another station while she signs its cancellation: the request she picked is no
// longer what the list showed, so nothing is cancelled, she is told so plainly, and the list shows it as it is now.
TEST_F(RehabilitationTest, ARequestChangedWhileSheSignsIsNotCancelled) {
    const QString number = AddRequest(QStringLiteral("P"));
    auto w = Window();
    const int row = GridRowOf(*w, number);
    ASSERT_GT(row, 0);
    // A second connection to the same data folder plays the other station, so the change does not
    // pass through the connection the window works with.
    std::unique_ptr<db::Connection> otherStation = db::Connection::OpenEmbedded(DataFolder());
    w->mshflexList->SetRow(row);
    w->mshflexList_Click();
    // The callback makes the change during the validation, after the list's status has let the
    // cancellation begin. The status stays P and only the remarks differ, so a check of the status
    // alone would let the cancellation through.
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"), QString(), [&] {
        otherStation->Execute(QStringLiteral("UPDATE STATION..tbNursePTRequestLink SET Remarks = 'GAIT TRAINING "
                                             "TWICE A DAY' WHERE Requestnum = ?"),
                              {number});
    });
    prompter().ExpectMessage(
        ui::ChangedBeforeItWentText(QStringLiteral("this rehabilitation request"), ui::Gone::Cancelled));
    w->cmdRevoke->click();
    prompter().VerifyDone();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Status FROM STATION..tbNursePTRequestLink WHERE Requestnum = ?"), {number})
                  .toString(),
              QStringLiteral("P"));
    // A cancellation that did not happen must not leave a log line either.
    EXPECT_EQ(LogRows(number), 0);
    const int after = GridRowOf(*w, number);
    ASSERT_GT(after, 0);
    // The new remarks can appear only if the list was read again after the refusal.
    EXPECT_EQ(w->mshflexList->TextMatrix(after, 1), QStringLiteral("GAIT TRAINING TWICE A DAY"));
    EXPECT_EQ(w->mshflexList->TextMatrix(after, 5), QStringLiteral("PENDING"));
}

// ---- Opening and closing ----

TEST_F(RehabilitationTest, ChartOpensItWithThePatientsHeaderAndCloseAsksFirst) {
    // Settles the demo's room-transfer notice, which would otherwise bring up a question before
    // the chart opens.
    Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbRoom_Transfer_Communication SET RecordStatus = 'C'"));
    // Deleting before inserting leaves exactly one row for this setting, whether or not the demo
    // data has its own.
    Db().Execute(QStringLiteral("DELETE FROM STATION..tbNurseSetup WHERE Field = 'FreeTypingPT'"));
    Db().Execute(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, Description, status) "
                                "VALUES ('FreeTypingPT', '1', '', '1')"));
    // Has to run after the setting is written and before the chart opens, so that the chart works
    // with the new value.
    LoadHospitalSettings();
    frmFinal* chart = OpenChart(OpenList(), kAdmission);
    ASSERT_NE(chart, nullptr);
    QListWidgetItem* rehabilitation = nullptr;
    for (int i = 0; i < chart->lstListOthers->count(); ++i)
        if (chart->lstListOthers->item(i)->text().endsWith(QStringLiteral("PT")))
            rehabilitation = chart->lstListOthers->item(i);
    ASSERT_NE(rehabilitation, nullptr);

    // The checks inside the callback would pass unnoticed if the window never opened. The count of
    // 2 at the end proves that both attempts to close were reached.
    int closeAnswers = 0;
    // Expected before the tick, because ticking the department opens the window and setCheckState
    // returns only when it has closed.
    prompter().ExpectModal<frmPTRequestEntry>([&](frmPTRequestEntry& w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Rehabilitation Medicine - Request Entry"));
        EXPECT_EQ(w.txtId->text(), kAdmission);
        // The header is compared with the chart's own boxes, not with fixed texts, so what is
        // tested is the handing over from chart to window.
        EXPECT_EQ(w.txtPatient->text(), chart->txtPatient->text());
        EXPECT_EQ(w.txtDoctor2->text(), chart->txtDoctor2->text());
        EXPECT_EQ(w.txtRoom->text(), chart->txtRoom->text());
        EXPECT_EQ(w.txtAge->text(), chart->txtAge->text());
        prompter().ExpectMessage(QStringLiteral("Are you sure to close Rehabilitation Medicine request entry?"),
                                 ui::Answer::No);
        w.Command1[2]->click();
        EXPECT_TRUE(w.isVisible());
        ++closeAnswers;
        prompter().ExpectMessage(QStringLiteral("Are you sure to close Rehabilitation Medicine request entry?"),
                                 ui::Answer::Yes);
        w.Command1[2]->click();
        ++closeAnswers;
    });
    rehabilitation->setCheckState(Qt::Checked);
    EXPECT_EQ(closeAnswers, 2);
    // The tick only serves to open the window. It is gone after closing, so the department can be
    // ticked again for another request.
    EXPECT_EQ(rehabilitation->checkState(), Qt::Unchecked);
}

} // namespace
