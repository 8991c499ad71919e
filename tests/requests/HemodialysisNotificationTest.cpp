// The ward's notification for hemodialysis: opened from the chart, filled as the nurse fills it, saved to the
// hemodialysis unit's file, listed and revoked.
#include "LostAnswerLink.h"
#include "RequestsFixture.h"
#include "StartLine.h"
#include "TwoStations.h"
#include "components/clsCurrentuser.h"
#include "core/frmTransaction_UserValidation.h"
#include "platform/ui/ChangedElsewhere.h"
#include "requests/frmNotificationforHemodialysis.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimeEdit>

using namespace modGlobals;

namespace {

// A text a careless statement would choke on or obey.
const QString kHostile = QStringLiteral("O'Neil \"x\"; DROP TABLE tbHemo_Communication; -- 50%_");

// The defaults make up a complete request that the window accepts, so a test sets just the fields
// it is about. Nothing here covers the date, the time, the dialyzer, the consultant or the
// resident: Fill always picks the same dialyzer, and a test sets the others itself.
struct Request {
    QString duration = QStringLiteral("4");
    QString access = QStringLiteral("AV Fistula");
    QString diagnosis; // empty: keep the admitting diagnosis
    QString dialyzate = QStringLiteral("Bicarb");
    QString heparin = QStringLiteral("Regular/dose");
    QString ps = QStringLiteral("10 mg");
    QString bfr = QStringLiteral("300");
    QString dfr = QStringLiteral("500");
    QString others;
    // These three are positions in optLevel, optTreatment and optTransaction. Fill clicks the
    // button at that position and the saved column is expected to hold the same number, so
    // treatment = 3 must come back as TreatmentType "3".
    int level = 0;
    int treatment = 0;
    int transaction = 0;
};

// Tests open the window with Open, complete it with Fill, queue the answers to the coming dialogs,
// press cmdOption[0] and read the result back with Written. The answers must be queued before the
// press, because a modal dialog runs inside the click and nothing after it executes until the
// dialog closes.
class HemodialysisNotification : public RequestsTest {
protected:
    void SetUp() override {
        RequestsTest::SetUp();
        // The demo's room-transfer notice is settled: the list would ask about it before the chart opens.
        Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbRoom_Transfer_Communication SET RecordStatus = 'C'"));
    }

    // The window as the chart opens it for the admission, not yet shown.
    frmNotificationforHemodialysis* Open(const QString& idNum, const QString& hospNum) {
        // The two numbers are set before Form_Load because the load fills the header and the
        // diagnosis for that admission. Callers do not delete the window; tests that open several
        // drop them with ui::Forms::DestroyAll. The check is EXPECT_TRUE since an ASSERT cannot be
        // used in a function that returns a value.
        auto* w = ui::Forms::Load<frmNotificationforHemodialysis>();
        w->IdNum = idNum;
        w->HospNum = hospNum;
        EXPECT_TRUE(w->Form_Load());
        return w;
    }
    // An editable box takes any text, while a fixed list must already contain it. For an unknown
    // text findText gives -1, which clears the selection and fails the assertion. That ASSERT
    // leaves only SetCombo, so a calling Fill still goes on to the next box.
    static void SetCombo(QComboBox* box, const QString& text) {
        if (box->isEditable()) {
            box->setEditText(text);
        } else {
            box->setCurrentIndex(box->findText(text));
            ASSERT_GE(box->currentIndex(), 0) << text.toStdString();
        }
    }
    // The nurse picks the dialyzer from the panel: Enter in the box, a click on the row of the description.
    static void PickDialyzer(frmNotificationforHemodialysis* w, const QString& description) {
        // The text already in the box filters the panel, so the box must be empty or hold a prefix
        // of the wanted description. On a freshly opened window it is empty and the whole list is
        // offered.
        PressKey(w->txtDialyzer[0], Qt::Key_Return);
        ASSERT_TRUE(w->Picture6->isVisibleTo(w));
        // Row 0 holds the headings, so the search starts at 1; column 2 is the description.
        for (int r = 1; r < w->mshflexDialyzer->Rows(); ++r)
            if (w->mshflexDialyzer->TextMatrix(r, 2) == description) {
                // The click handler takes no row argument, so the row has to be made current
                // before it is called.
                w->mshflexDialyzer->SetRow(r);
                w->mshflexDialyzer_Click();
                return;
            }
        // This records a failure without stopping the test. The dialyzer code then stays unset,
        // and a later save would also complain about the missing dialyzer.
        ADD_FAILURE() << "no dialyzer " << description.toStdString();
    }
    // Expects a window fresh from Open. The dialyzer is the one stored under code D03, which tests
    // look for in txtDialyzer[1] and in the saved DialyzerID. Date and time keep the defaults set
    // by the load.
    static void Fill(frmNotificationforHemodialysis* w, const Request& r) {
        SetCombo(w->cboDuration, r.duration);
        SetCombo(w->cboAccessType, r.access);
        PickDialyzer(w, QStringLiteral("Fresenius FX80"));
        if (!r.diagnosis.isEmpty()) w->txtDiagnosis->setPlainText(r.diagnosis);
        SetCombo(w->cboDialyzate, r.dialyzate);
        SetCombo(w->cboHeparin, r.heparin);
        w->txtPS->setText(r.ps);
        SetCombo(w->cboBFR, r.bfr);
        SetCombo(w->cboDFR, r.dfr);
        w->txtOthers->setPlainText(r.others);
        // The option buttons are clicked rather than checked, so whatever the window does on a
        // click runs as it would for the nurse.
        w->optLevel[r.level]->click();
        w->optTreatment[r.treatment]->click();
        w->optTransaction[r.transaction]->click();
    }
    // The admission's notifications written by this test, as the unit reads them.
    db::Recordset Written(const QString& idNum) {
        // HD-000041 is the demo's own pending notification, so the bound leaves demo rows out. The
        // comparison is between texts and agrees with the numeric order because the numbers are
        // padded to one width: 'HD-000042' sorts after 'HD-000041'.
        return Db().Open(QStringLiteral("SELECT * FROM HEMODIALYSIS..tbHemo_Communication WHERE IdNum = ? AND "
                                        "RequestNum > 'HD-000041' ORDER BY RequestNum"),
                         {idNum});
    }
    // The tests meet three values: empty while the notification is pending, 'P' once the unit has
    // taken it, and 'R' once it is revoked.
    QString Status(const QString& requestNum) {
        return Scalar(QStringLiteral("SELECT RecordStatus FROM HEMODIALYSIS..tbHemo_Communication WHERE RequestNum = ?"),
                      {requestNum})
            .toString();
    }
    // Log rows are found by admission number together with the fixed remark, so other entries in
    // the station log for the same patient do not count.
    qint64 LogRows(const QString& idNum) {
        return Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE Idnum = ? AND Remarks = "
                                    "'Revoked Hemo Notification'"),
                     {idNum});
    }
};

TEST_F(HemodialysisNotification, TheChartButtonOpensItForTheChartPatientOnceTheWindowIsRegistered) {
    ui::UnregisterWindow(QStringLiteral("frmNotificationforHemodialysis"));
    frmFinal* chart = OpenChart(OpenList(), QStringLiteral("2612002"));
    ASSERT_NE(chart, nullptr);
    EXPECT_FALSE(chart->cmdNextPatient[8]->isEnabled()) << "greyed while the window is not there";
    // The first chart is closed and destroyed before the window is registered, so that the second
    // OpenChart builds a new chart and its button is judged against the new registration.
    chart->Form_Unload();
    ui::Forms::DestroyAll();

    requests::RegisterWindows();
    chart = OpenChart(OpenList(), QStringLiteral("2612002"));
    ASSERT_NE(chart, nullptr);
    EXPECT_TRUE(chart->cmdNextPatient[8]->isVisibleTo(chart));
    EXPECT_TRUE(chart->cmdNextPatient[8]->isEnabled());
    // Declared outside the script so that the label texts outlive the modal window; they are
    // collected while it is open and compared after the click has returned.
    QStringList header;
    // The script runs inside the button's click below. Its last step presses cmdOption[1], which
    // closes the window; without that the click would not return.
    prompter().ExpectModal<frmNotificationforHemodialysis>([&](frmNotificationforHemodialysis& w) {
        EXPECT_EQ(w.IdNum, QStringLiteral("2612002"));
        EXPECT_EQ(w.HospNum, QStringLiteral("00100002"));
        for (QLabel* l : w.lblData) header << l->text();
        EXPECT_EQ(w.txtDiagnosis->toPlainText(), QStringLiteral("Community-acquired pneumonia, high risk"));
        EXPECT_EQ(w.cboAccessType->count(), 5) << "the active access types only";
        EXPECT_EQ(w.cboAccessType->itemText(4), QStringLiteral("Permanent Tunneled Catheter")) << "by number, not text";
        w.cmdOption[1]->click();
    });
    chart->cmdNextPatient[8]->click();
    EXPECT_EQ(prompter().Pending(), 0);
    // The fifth label is compared with itself, so its wording is left open while the other eight
    // are fixed. The number of labels still counts: with fewer than five, value(4) gives an empty
    // text and the lists differ in length.
    EXPECT_EQ(header, (QStringList{"Reyes", "Ana", "Lopez", "09/15/1979", header.value(4), "FEMALE", "ICU", "ICU-02",
                                   "P-ay Patient"}));
}

// Tab from the date walks the request as the nurse reads it, row by row, each look-up button beside its box, and
// rests only where she sees it: no bare frame or scrolling area between Exit and the date.
TEST_F(HemodialysisNotification, TabWalksTheRequestAsItReads) {
    auto* w = Open(QStringLiteral("2612002"), QStringLiteral("00100002"));
    // The window has to be on screen here, since keyboard focus moves only among visible widgets.
    gesture::Show(w);
    w->dtpHemo[0]->setFocus();
    QStringList walked;
    // The limit of 80 presses ends the walk if the focus gets stuck. Stopping at 31 names leaves
    // room for the 24 expected ones, the last of which is the date again, proving that the circle
    // closes.
    for (int press = 0; press < 80 && walked.size() < 31; ++press) {
        // Focus can sit on an inner part of a control, such as the line edit of an editable combo
        // box. Climbing to the widget that shares a parent with txtPS gives the control the nurse
        // sees; if there is none, the step is recorded as "(outside)" and the comparison fails.
        QWidget* at = QApplication::focusWidget();
        while (at && at->parentWidget() != w->txtPS->parentWidget()) at = at->parentWidget();
        const QString name = at ? at->objectName() : QStringLiteral("(outside)");
        // Presses that stay within one control count once, so a control with several inner stops
        // appears as a single name.
        if (walked.isEmpty() || walked.last() != name) walked << name;
        gesture::Tab();
    }
    const QStringList expected{
        "dtpHemo_0",      "dtpHemo_1",      "cboDuration",    "cboAccessType",  "txtDialyzer_0",  "cmdDialyzer",
        "txtConsultant_0", "cmdConsultant", "txtResident_0",  "cmdResident",    "txtDiagnosis",   "cboDialyzate",
        "cboHeparin",     "txtPS",          "optTreatment_0", "cboBFR",         "cboDFR",         "optLevel_0",
        "txtOthers",      "optTransaction_0", "cmdList",      "cmdOption_0",    "cmdOption_1",    "dtpHemo_0"};
    // Steps beyond the first full circle are cut off. A walk that ended early is shorter than the
    // expected list and fails as well.
    EXPECT_EQ(walked.mid(0, expected.size()), expected);
    w->hide();
}

TEST_F(HemodialysisNotification, AccessTypesThatCannotBeReadKeepTheWindowClosed) {
    frmSearch* list = OpenList();
    frmFinal* chart = OpenChart(list, QStringLiteral("2612002"));
    ASSERT_NE(chart, nullptr);
    // The table is renamed after the chart is open, so the failure can come only from loading the
    // notification window and not from the chart.
    Db().Execute(QStringLiteral("ALTER TABLE HEMODIALYSIS..tbHemoAccess RENAME TO tbHemoAccess_Old"));
    prompter().ExpectMessageContaining(QStringLiteral("no such table"));
    chart->cmdNextPatient[8]->click();
    EXPECT_EQ(prompter().Pending(), 0);
    // The window was created before its load failed, so the test also checks that no half-loaded
    // instance stays behind among the forms.
    EXPECT_EQ(ui::Forms::Find<frmNotificationforHemodialysis>(), nullptr);
}

TEST_F(HemodialysisNotification, TheHeaderNamesThePatientsClassification) {
    // Without its tbPatient2 row this admission has no classification to show. The last case
    // expects a blank caption but still "MALE", so the missing row must not take the rest of the
    // header with it.
    Db().Execute(QStringLiteral("DELETE FROM PATIENT_DATA..tbPatient2 WHERE IDNum = '2612010'"));
    const struct {
        const char* idNum;
        const char* hospNum;
        const char* caption;
        const char* sex;
    } cases[] = {
        {"2612002", "00100002", "P-ay Patient", "FEMALE"},
        {"2612004", "00100004", "S-ervice Patient", "FEMALE"},
        {"2612010", "00100010", "", "MALE"},
    };
    for (const auto& c : cases) {
        auto* w = Open(QString::fromLatin1(c.idNum), QString::fromLatin1(c.hospNum));
        EXPECT_EQ(w->lblData[8]->text(), QString::fromLatin1(c.caption)) << c.idNum;
        EXPECT_EQ(w->lblData[5]->text(), QString::fromLatin1(c.sex)) << c.idNum;
        // Each pass starts from a new window; otherwise labels of the previous patient could hide
        // a field the load failed to fill.
        ui::Forms::DestroyAll();
    }
}

TEST_F(HemodialysisNotification, DateAndTimeDefaultTogetherToAnHourAfterTheServerClock) {
    const struct {
        QDateTime now;
        QDate date;
        QTime time;
    } cases[] = {
        {QDateTime(QDate(2026, 12, 12), QTime(9, 30, 15)), QDate(2026, 12, 12), QTime(10, 30, 15)},
        // An hour after 11:30 PM is tomorrow, never 12:30 AM of the day that is ending.
        {QDateTime(QDate(2026, 12, 12), QTime(23, 30, 0)), QDate(2026, 12, 13), QTime(0, 30, 0)},
        {QDateTime(QDate(2026, 12, 31), QTime(23, 0, 0)), QDate(2027, 1, 1), QTime(0, 0, 0)},
    };
    for (const auto& c : cases) {
        // The clock is fixed before Open because the defaults are worked out during the load. The
        // last case lands exactly on midnight: 11:00 PM on December 31 gives 12:00 AM on January
        // 1, so the year has to roll over too.
        db::clock::Fix(c.now);
        auto* w = Open(QStringLiteral("2612002"), QStringLiteral("00100002"));
        EXPECT_EQ(w->dtpHemo[0]->date(), c.date) << c.now.toString().toStdString();
        EXPECT_EQ(w->dtpHemo[1]->time(), c.time) << c.now.toString().toStdString();
        // No session can be asked for a day already past.
        EXPECT_EQ(w->dtpHemo[0]->minimumDate(), c.now.date());
        ui::Forms::DestroyAll();
    }
    // The fixed time outlasts the windows, so the fixture's own time is put back for whatever runs
    // next.
    db::clock::Fix(FixedNow());
}

TEST_F(HemodialysisNotification, TheSaveSendsEveryTypedTextExactlyAsTyped) {
    auto* w = Open(QStringLiteral("2612002"), QStringLiteral("00100002"));
    Request r;
    // Quotes, semicolons, double dashes and line breaks would each end or alter a statement if the
    // text were pasted into it. They must come back unchanged, including the doubled '' in the
    // remarks, which must be neither halved nor doubled again.
    r.duration = QStringLiteral("4 '1/2'");
    r.diagnosis = QStringLiteral("Crohn's disease;\nAKI \"stage 3\" -- rule out HRS");
    r.dialyzate = QStringLiteral("Bicarb 'K 2'");
    r.heparin = QStringLiteral("LMWH/dose; 2,000 u 'bolus'");
    r.ps = kHostile;
    r.bfr = QStringLiteral("250'");
    r.dfr = QStringLiteral("600 -- max");
    r.others = QStringLiteral("Patient on ventilator; O'Brien's 2 units PRBC\n'' doubled stays doubled");
    r.level = 2;
    r.treatment = 3;
    r.transaction = 1;
    Fill(w, r);
    // Date and time are two boxes on the window but one column in the file: the 14th and 2:30 PM
    // are expected as the single HemoDate 2026-12-14 14:30:00.000.
    w->dtpHemo[0]->setDate(QDate(2026, 12, 14));
    w->dtpHemo[1]->setTime(QTime(14, 30, 0));
    // A consultant found by the doctor lookup, a fellow typed without one.
    w->txtConsultant[0]->setText(QStringLiteral("104"));
    // Enter turns the typed number into the doctor's name, while the save must still send the
    // number: the box reads "Domingo, Teresa" and ConsultantID is expected to be 104.
    PressKey(w->txtConsultant[0], Qt::Key_Return);
    EXPECT_EQ(w->txtConsultant[0]->text(), QStringLiteral("Domingo, Teresa"));
    w->txtResident[0]->setText(QStringLiteral("Dr. O'Neil"));
    PressKey(w->txtResident[0], Qt::Key_Return);
    // A name typed without a match leaves the code box empty, and it is the code that is saved, so
    // FellowID is expected empty although the name stands in the window.
    EXPECT_EQ(w->txtResident[1]->text(), QString());

    // Answers are queued in the order the dialogs come up: first the signature, then the message
    // that the notification was saved.
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    prompter().ExpectMessage(QStringLiteral("Notification for Hemodialysis saved."));
    w->cmdOption[0]->click();
    EXPECT_EQ(prompter().Pending(), 0);

    db::Recordset rs = Written(QStringLiteral("2612002"));
    ASSERT_FALSE(rs.Eof());
    // The values not typed above come from elsewhere: TransDate from the fixed server clock,
    // station, room and class from the admission, UserID from the nurse who signed. An empty
    // RecordStatus means that the notification waits for the unit.
    const struct {
        const char* column;
        QString value;
    } expected[] = {
        {"HospNum", "00100002"},
        {"TransDate", "2026-12-12 09:30:00.000"},
        {"StationID", "ICU"},
        {"RoomID", "ICU-02"},
        {"PatientClass", "P"},
        {"HemoDate", "2026-12-14 14:30:00.000"},
        {"Duration", r.duration},
        {"AccessType", "AV Fistula"},
        {"DialyzerID", "D03"},
        {"ConsultantID", "104"},
        {"FellowID", ""},
        {"Diagnosis", r.diagnosis},
        {"Dialyzate", r.dialyzate},
        {"Heparin", r.heparin},
        {"Others", r.others},
        {"ProtamineSulfate", kHostile},
        {"TransactionType", "1"},
        {"PatientType", "I"},
        {"TreatmentType", "3"},
        {"PriorityLevel", "2"},
        {"BFR", r.bfr},
        {"DFR", r.dfr},
        {"UserID", "N1001"},
        {"RecordStatus", ""},
    };
    for (const auto& e : expected)
        EXPECT_EQ(rs.Fields(QString::fromLatin1(e.column)).Text(), e.value) << e.column;
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof()) << "one notification";
    // This read would fail if the table had been dropped, and would give another status if an
    // update had spilled over to the demo's row.
    EXPECT_EQ(Status(QStringLiteral("HD-000041")), QString()) << "the hostile text touched no other notification";
}

TEST_F(HemodialysisNotification, TheChosenOptionsAreSentAsTheirPositions) {
    // Each case uses another admission, because a second notification for the same one would be
    // refused while the first is pending. PatientClass is not chosen on the window; it must follow
    // the admission.
    const struct {
        const char* idNum;
        const char* hospNum;
        int transaction, treatment, level;
        const char* patientClass;
    } cases[] = {
        {"2612001", "00100001", 0, 0, 0, "P"}, // Cash, HD, A
        {"2612004", "00100004", 1, 1, 1, "S"}, // Charge, HDF, B
        {"2612005", "00100005", 0, 2, 2, "P"}, // Cash, SLED, C
    };
    for (const auto& c : cases) {
        auto* w = Open(QString::fromLatin1(c.idNum), QString::fromLatin1(c.hospNum));
        Request r;
        // Typed here so that the save does not depend on whether each of these admissions has an
        // admitting diagnosis.
        r.diagnosis = QStringLiteral("Acute kidney injury");
        r.transaction = c.transaction;
        r.treatment = c.treatment;
        r.level = c.level;
        Fill(w, r);
        AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
        prompter().ExpectMessage(QStringLiteral("Notification for Hemodialysis saved."));
        w->cmdOption[0]->click();
        // Read before the windows are destroyed and once per admission, so each case sees the row
        // it has just written and none from the other cases.
        db::Recordset rs = Written(QString::fromLatin1(c.idNum));
        ASSERT_FALSE(rs.Eof()) << c.idNum;
        EXPECT_EQ(rs.Fields(QStringLiteral("TransactionType")).Text(), QString::number(c.transaction)) << c.idNum;
        EXPECT_EQ(rs.Fields(QStringLiteral("TreatmentType")).Text(), QString::number(c.treatment)) << c.idNum;
        EXPECT_EQ(rs.Fields(QStringLiteral("PriorityLevel")).Text(), QString::number(c.level)) << c.idNum;
        EXPECT_EQ(rs.Fields(QStringLiteral("PatientType")).Text(), QStringLiteral("I")) << c.idNum;
        EXPECT_EQ(rs.Fields(QStringLiteral("PatientClass")).Text(), QString::fromLatin1(c.patientClass)) << c.idNum;
        ui::Forms::DestroyAll();
    }
    EXPECT_EQ(prompter().Pending(), 0);
}

TEST_F(HemodialysisNotification, MissingInputsAreListedInOneMessageAndNothingIsSent) {
    auto* empty = Open(QStringLiteral("2612004"), QStringLiteral("00100004"));
    // The load puts the admitting diagnosis in this box, so it has to be cleared for the diagnosis
    // to be among the missing inputs.
    empty->txtDiagnosis->clear();
    // The complaints come in the window's own fixed order. Each line except the first, Transaction
    // Type, carries its line break in front, which is why the messages expected in the cases below
    // start with "\r\n" when the transaction type has been chosen.
    prompter().ExpectMessage(QStringLiteral(
        "Please enter Transaction Type.\r\nPlease enter Duration.\r\nPlease enter Type of Access.\r\nPlease enter "
        "Diagnosis.\r\nPlease enter Dialyzate.\r\nPlease enter Protamine Sulfate.\r\nPlease enter Blood Flow "
        "Rate/BFR.\r\nPlease enter Dialysis Flow Rate/DFR.\r\nPlease enter Priority Level.\r\nPlease enter Type of "
        "Treatment.\r\nPlease choose Dialyzer.\r\nPlease enter Heparin."));
    empty->cmdOption[0]->click();
    ui::Forms::DestroyAll();

    // Each case starts from a complete request and spoils it afterwards, so the message names just
    // what was spoiled. Blanks and line breaks alone count as missing. In the dialyzer case only
    // the code is cleared while the description stays, so the check must go by the code.
    const struct {
        const char* name;
        std::function<void(frmNotificationforHemodialysis*)> spoil;
        const char* message;
    } cases[] = {
        {"duration of blanks", [](auto* w) { w->cboDuration->setEditText(QStringLiteral("   ")); },
         "\r\nPlease enter Duration."},
        {"diagnosis erased", [](auto* w) { w->txtDiagnosis->setPlainText(QStringLiteral(" \r\n ")); },
         "\r\nPlease enter Diagnosis."},
        {"dialyzer typed over, code lost", [](auto* w) { w->txtDialyzer[1]->clear(); },
         "\r\nPlease choose Dialyzer."},
        {"heparin and flow rate", [](auto* w) {
             // Heparin is emptied before the flow rate, yet the message names the flow rate first:
             // the order does not depend on how the nurse got there.
             w->cboHeparin->setEditText(QString());
             w->cboDFR->setEditText(QString());
         },
         "\r\nPlease enter Dialysis Flow Rate/DFR.\r\nPlease enter Heparin."},
    };
    for (const auto& c : cases) {
        auto* w = Open(QStringLiteral("2612002"), QStringLiteral("00100002"));
        Fill(w, Request{});
        c.spoil(w);
        prompter().ExpectMessage(QString::fromLatin1(c.message));
        w->cmdOption[0]->click();
        EXPECT_NE(ui::Forms::Find<frmNotificationforHemodialysis>(), nullptr) << c.name << ": the window stays open";
        ui::Forms::DestroyAll();
    }
    EXPECT_EQ(prompter().Pending(), 0);
    // Neither the empty form nor the spoiled ones may have left a row behind.
    EXPECT_TRUE(Written(QStringLiteral("2612002")).Eof());
    EXPECT_TRUE(Written(QStringLiteral("2612004")).Eof());
}

TEST_F(HemodialysisNotification, APendingNotificationRefusesASecondOne) {
    // Rosa Navarro's notification of three hours ago still waits for the unit; even an empty form says only that.
    auto* w = Open(QStringLiteral("2612007"), QStringLiteral("00100007"));
    // The text is matched exactly, including the two spaces before "and". The time is that of the
    // earlier notification, 06:30 against a clock fixed at 09:30.
    prompter().ExpectMessage(
        QStringLiteral("A notification was previously sent to HEMODIALYSIS at 12/12/2026 06:30:00 AM  and it is Pending."));
    w->cmdOption[0]->click();
    EXPECT_EQ(prompter().Messages().back().title, QStringLiteral("Confirmation"));
    EXPECT_EQ(prompter().Messages().back().icon, ui::Icon::Question);
    ui::Forms::DestroyAll();

    // Another station's notification of the same admission went in while the nurse was signing.
    w = Open(QStringLiteral("2612002"), QStringLiteral("00100002"));
    Fill(w, Request{});
    // The rival row is inserted while the signature dialog is open, after the check made at the
    // press has passed. Only a second check, made once the nurse has signed, can find it and
    // refuse the save.
    prompter().ExpectModal<frmTransaction_UserValidation>([this](frmTransaction_UserValidation& d) {
        Db().Execute(QStringLiteral("INSERT INTO HEMODIALYSIS..tbHemo_Communication (RequestNum, IdNum, TransDate, "
                                    "StationID, RecordStatus) VALUES ('HD-000900', '2612002', "
                                    "'2026-12-12 09:20:00.000', 'ER', '')"));
        // The dialog is made active before typing so that the keys and the Enter that ends each
        // entry reach its boxes.
        d.activateWindow();
        QApplication::setActiveWindow(&d);
        TypeKeys(d.txtUserID, QStringLiteral("N1001\r"));
        TypeKeys(d.txtAccessCode, QStringLiteral("nurse1\r"));
    });
    prompter().ExpectMessage(
        QStringLiteral("A notification was previously sent to HEMODIALYSIS at 12/12/2026 09:20:00 AM  and it is Pending."));
    w->cmdOption[0]->click();
    EXPECT_EQ(prompter().Pending(), 0);
    // The single row is the one from the other station; hers must not have been stored beside it.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM HEMODIALYSIS..tbHemo_Communication WHERE IdNum = '2612002'")),
              1);
}

TEST_F(HemodialysisNotification, APendingCheckThatCannotRunRefusesTheSave) {
    auto* w = Open(QStringLiteral("2612002"), QStringLiteral("00100002"));
    Fill(w, Request{});
    // Renamed after the window is loaded and filled, so the first statement to miss the table is
    // the one run by the save.
    Db().Execute(QStringLiteral("ALTER TABLE HEMODIALYSIS..tbHemo_Communication RENAME TO tbHemo_Communication_Old"));
    // No user validation follows: without the check a duplicate could reach the unit.
    prompter().ExpectMessageContaining(QStringLiteral("no such table"));
    w->cmdOption[0]->click();
    EXPECT_EQ(prompter().Pending(), 0);
    EXPECT_NE(ui::Forms::Find<frmNotificationforHemodialysis>(), nullptr) << "the window stays open";
}

TEST_F(HemodialysisNotification, TheDialyzerBoxOnlyFiltersThePanel) {
    auto* w = Open(QStringLiteral("2612002"), QStringLiteral("00100002"));
    TypeKeys(w->txtDialyzer[0], QStringLiteral("Fres"));
    EXPECT_EQ(w->txtDialyzer[0]->text(), QString()) << "letters are not typed";

    // Reads the descriptions in the order shown, leaving out the heading row, so the comparisons
    // cover the order as well as the filter.
    const auto listed = [w] {
        QStringList names;
        for (int r = 1; r < w->mshflexDialyzer->Rows(); ++r) names << w->mshflexDialyzer->TextMatrix(r, 2);
        return names;
    };
    PressKey(w->txtDialyzer[0], Qt::Key_Return);
    EXPECT_EQ(listed(), (QStringList{"Fresenius F6HPS", "Fresenius F8HPS", "Fresenius FX80", "Nipro Sureflux 15E",
                                     "Rexeed 18S"}));
    // With the heading in row 0, row 2 is the second description, Fresenius F8HPS. Enter on the
    // grid must fill both boxes, the description and its code, and close the panel.
    w->mshflexDialyzer->SetRow(2);
    PressKey(w->mshflexDialyzer, Qt::Key_Return);
    EXPECT_EQ(w->txtDialyzer[0]->text(), QStringLiteral("Fresenius F8HPS"));
    EXPECT_EQ(w->txtDialyzer[1]->text(), QStringLiteral("D02"));
    EXPECT_FALSE(w->Picture6->isVisibleTo(w));

    // Backspaces leave a prefix that filters the next list.
    w->txtDialyzer[0]->setFocus();
    // Moving to the end without selecting makes each Backspace remove one character: four of them
    // turn "Fresenius F8HPS" into "Fresenius F". With the text selected, the first would have
    // erased it all.
    w->txtDialyzer[0]->end(false);
    for (int i = 0; i < 4; ++i) PressKey(w->txtDialyzer[0], Qt::Key_Backspace);
    EXPECT_EQ(w->txtDialyzer[0]->text(), QStringLiteral("Fresenius F"));
    w->cmdDialyzer->click();
    EXPECT_EQ(listed(), (QStringList{"Fresenius F6HPS", "Fresenius F8HPS", "Fresenius FX80"}));
    w->cmdDialyzer->click();
    EXPECT_FALSE(w->Picture6->isVisibleTo(w)) << "the button closes an open panel";

    // An apostrophe or a wildcard in the box finds nothing rather than breaking the statement.
    w->txtDialyzer[0]->setText(QStringLiteral("Polyflux"));
    // Letters cannot be typed in this box, so the text is set directly. When nothing matches, the
    // message comes up instead of an empty panel.
    prompter().ExpectMessage(QStringLiteral("Please check build file of dialyzers."));
    w->cmdDialyzer->click();
    w->txtDialyzer[0]->setText(QStringLiteral("O'Brien"));
    prompter().ExpectMessage(QStringLiteral("Please check build file of dialyzers."));
    w->cmdDialyzer->click();
    EXPECT_FALSE(w->Picture6->isVisibleTo(w));
    EXPECT_EQ(prompter().Pending(), 0);
}

// Adds the station's list to the fixture. The tests work mostly with two demo rows: HD-000041 of
// admission 2612007, which is pending, and HD-000040 of admission 2612008, which the unit has
// processed.
class HemodialysisRevocation : public HemodialysisNotification {
protected:
    // The station's list as the nurse opens it, the row of the notification made current.
    frmNotificationforHemodialysis* ListedAt(const QString& requestNum, int* row) {
        // The window is opened for admission 2612002 although the listed notifications belong to
        // others, because the list covers the station and not just the patient on the window. *row
        // stays 0, the heading row, when the number is not listed, so callers must check it before
        // using it.
        auto* w = Open(QStringLiteral("2612002"), QStringLiteral("00100002"));
        w->cmdList->click();
        *row = 0;
        for (int r = 1; r < w->mshflexLsitHemodialysis->Rows(); ++r)
            if (w->mshflexLsitHemodialysis->TextMatrix(r, 2) == requestNum) *row = r;
        if (*row) w->mshflexLsitHemodialysis->SetRow(*row);
        return w;
    }
};

TEST_F(HemodialysisRevocation, TheListTogglesTheTallWindowAndShowsTheStationsNotifications) {
    auto* w = Open(QStringLiteral("2612002"), QStringLiteral("00100002"));
    EXPECT_FALSE(w->IsTall());
    EXPECT_TRUE(w->mshflexLsitHemodialysis->IsEmpty()) << "empty until asked for";
    w->cmdList->click();
    EXPECT_TRUE(w->IsTall());
    ASSERT_TRUE(w->fraList->isVisibleTo(w));
    ui::FlexGrid* g = w->mshflexLsitHemodialysis;
    ASSERT_EQ(g->DataRowCount(), 2) << "the revoked one is left out";
    EXPECT_EQ(g->TextMatrix(1, 1), QStringLiteral("2612007"));
    EXPECT_EQ(g->TextMatrix(1, 2), QStringLiteral("HD-000041"));
    EXPECT_EQ(g->TextMatrix(1, 3), QStringLiteral("Navarro, Rosa"));
    EXPECT_EQ(g->TextMatrix(1, 10), QStringLiteral("PENDING"));
    EXPECT_EQ(g->TextMatrix(2, 10), QStringLiteral("PROCESSED"));
    EXPECT_EQ(g->ColWidth(0), 0);
    // Moving the notifications to another station leaves this one with nothing to list.
    Db().Execute(QStringLiteral("UPDATE HEMODIALYSIS..tbHemo_Communication SET StationID = 'ER'"));
    w->cmdList->click();
    EXPECT_FALSE(w->IsTall());
    EXPECT_TRUE(g->IsEmpty());
    EXPECT_FALSE(g->isEnabled()) << "an empty list offers nothing to revoke";
    // The handler is called directly because a disabled grid receives no mouse events. No answer
    // is queued, as an empty list must not lead to the question.
    w->mshflexLsitHemodialysis_DblClick();
    EXPECT_EQ(prompter().Pending(), 0);
}

TEST_F(HemodialysisRevocation, OnlyANotificationStillPendingAtThePressIsRevoked) {
    const QString ask = QStringLiteral("Are you sure you want to revoke this request?");
    const QString notPending = QStringLiteral("The hemodialysis unit has already acted on this notification; it is no "
                                              "longer pending and cannot be revoked.");
    // Each script queues the dialogs in the order they should appear and runs after the list is
    // loaded, so a change it makes to the table is one the list does not show. The status and the
    // log are then checked together: a log row is due only when the revocation went in.
    const struct {
        const char* name;
        const char* requestNum;
        std::function<void()> script;
        const char* status;
        bool logged;
    } cases[] = {
        {"pending, confirmed and validated", "HD-000041",
         [&] {
             prompter().ExpectMessage(ask, ui::Answer::Yes);
             AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
             prompter().ExpectMessage(QStringLiteral("Request successfully revoked."));
         },
         "R", true},
        {"answered No", "HD-000041", [&] { prompter().ExpectMessage(ask, ui::Answer::No); },
         "", false},
        {"validation refused", "HD-000041",
         [&] {
             prompter().ExpectMessage(ask, ui::Answer::Yes);
             RefuseUserValidation(prompter());
         },
         "", false},
        {"taken by the unit since the list was loaded", "HD-000041",
         [&] {
             // The unit acts before the double-click, so the refusal comes at once, with neither
             // the question nor the signature.
             Db().Execute(QStringLiteral("UPDATE HEMODIALYSIS..tbHemo_Communication SET RecordStatus = 'P' WHERE "
                                           "RequestNum = 'HD-000041'"));
             prompter().ExpectMessage(notPending);
         },
         "P", false},
        {"taken by the unit while the nurse signed", "HD-000041",
         [&] {
             prompter().ExpectMessage(ask, ui::Answer::Yes);
             prompter().ExpectModal<frmTransaction_UserValidation>([this](frmTransaction_UserValidation& d) {
                 // The change is made inside the signature dialog, when the question has already
                 // been answered. The state must therefore be tested again as the revocation is
                 // written.
                 Db().Execute(QStringLiteral("UPDATE HEMODIALYSIS..tbHemo_Communication SET RecordStatus = 'P' "
                                               "WHERE RequestNum = 'HD-000041'"));
                 d.activateWindow();
                 QApplication::setActiveWindow(&d);
                 TypeKeys(d.txtUserID, QStringLiteral("N1001\r"));
                 TypeKeys(d.txtAccessCode, QStringLiteral("nurse1\r"));
             });
             prompter().ExpectMessage(notPending);
         },
         "P", false},
        // Still pending, but no longer the session she was asked about: she is not told the unit acted on it.
        {"moved to another session by the unit while the nurse signed", "HD-000041",
         [&] {
             prompter().ExpectMessage(ask, ui::Answer::Yes);
             prompter().ExpectModal<frmTransaction_UserValidation>([this](frmTransaction_UserValidation& d) {
                 // Only the session date moves and the status stays pending, so a test of the
                 // status alone would let this revocation through. The notification must also
                 // still be the one she was shown.
                 Db().Execute(QStringLiteral("UPDATE HEMODIALYSIS..tbHemo_Communication SET HemoDate = "
                                             "DATEADD(day, 1, HemoDate) WHERE RequestNum = 'HD-000041'"));
                 d.activateWindow();
                 QApplication::setActiveWindow(&d);
                 TypeKeys(d.txtUserID, QStringLiteral("N1001\r"));
                 TypeKeys(d.txtAccessCode, QStringLiteral("nurse1\r"));
             });
             prompter().ExpectMessage(
                 ui::ChangedBeforeItWentText(QStringLiteral("this hemodialysis notification"), ui::Gone::Revoked));
         },
         "", false},
        // The unit's list does not say to the station which of its rows are still pending: the revocation finds out.
        {"already processed when listed", "HD-000040",
         [&] {
             prompter().ExpectMessage(ask, ui::Answer::Yes);
             AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
             prompter().ExpectMessage(notPending);
         },
         "P", false},
    };
    for (const auto& c : cases) {
        // Earlier cases leave the notification revoked or taken and may leave a log row, so both
        // are reset before the list is loaded. Without this a later case would not find HD-000041
        // pending.
        Db().Execute(QStringLiteral("UPDATE HEMODIALYSIS..tbHemo_Communication SET RecordStatus = '' WHERE "
                                    "RequestNum = 'HD-000041'"));
        Db().Execute(QStringLiteral("DELETE FROM STATION..tbStationLogs WHERE Remarks = 'Revoked Hemo Notification'"));
        int row = 0;
        auto* w = ListedAt(QString::fromLatin1(c.requestNum), &row);
        ASSERT_GT(row, 0) << c.name;
        // Runs between loading the list and the double-click; any earlier, the list would already
        // show the unit's change.
        c.script();
        w->mshflexLsitHemodialysis_DblClick();
        EXPECT_EQ(prompter().Pending(), 0) << c.name;
        EXPECT_EQ(Status(QString::fromLatin1(c.requestNum)), QString::fromLatin1(c.status)) << c.name;
        // The log row names the admission whose notification was revoked, not the notification's number.
        const QString admission = c.requestNum == QLatin1String("HD-000041") ? QStringLiteral("2612007")
                                                                            : QStringLiteral("2612008");
        EXPECT_EQ(LogRows(admission), c.logged ? 1 : 0) << c.name;
        // Catches a log row filed under a notification number, which the count by admission would
        // miss.
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE Idnum LIKE 'HD-%'")), 0)
            << c.name;
        ui::Forms::DestroyAll();
    }
}

// ---- two stations revoking one notification ------------------------------------------------------------------------

const QString kHemoRevoked = QStringLiteral("Request successfully revoked.");
const QString kHemoRevokedElsewhere = QStringLiteral(
    "This notification was revoked at another station; it is no longer pending. The list is read again.");

// The row of the admission's notification still pending in the window's list; 0 when none.
int PendingRowOf(frmNotificationforHemodialysis* w, const QString& idNum) {
    // Looks for the admission as well as the status, since other patients' pending notifications
    // share the list. Row 0 is the heading, so 0 can stand for "none".
    for (int r = 1; r < w->mshflexLsitHemodialysis->Rows(); ++r)
        if (w->mshflexLsitHemodialysis->TextMatrix(r, 1) == idNum &&
            w->mshflexLsitHemodialysis->TextMatrix(r, 10) == u"PENDING")
            return r;
    return 0;
}

// Each round station A sends a new notification for Lim (2612002) from the window; both stations list it and
// double-click it at once, each nurse validating while the other does.
TEST_F(HemodialysisRevocation, RevokesTheNotificationTheOtherRevokes) {
    // This body is meant for the two station processes started by the test further down. In an
    // ordinary run it skips itself, as it would otherwise wait for a partner that is not there.
    if (!two_stations::IsStation(QStringLiteral("hemodialysis notification revoked twice")))
        GTEST_SKIP() << "run by the two-station tests";
    // Each station opens its own connection to the database in the shared folder and signs in on
    // it, so the two compete as separate workstations do.
    CurrentUser->UseConnection(db::Connection::OpenEmbedded(two_stations::Folder()));
    SignInAs(QStringLiteral("N1001"), QStringLiteral("nurse1"));
    auto recording = std::make_unique<two_stations::RecordingPrompter>();
    // The reference is taken before the pointer is moved into SetPrompter. The object itself stays
    // where it is, so the messages it records can still be read through this name.
    two_stations::RecordingPrompter& nurse = *recording;
    auto scripted = ui::SetPrompter(std::move(recording));
    start_line::Wait(two_stations::Folder());
    for (int round = 1; round <= two_stations::kRounds; ++round) {
        // Only station A sends. The other goes straight to the meeting point and lists the
        // notifications once the new one is stored.
        if (two_stations::Station() == QLatin1String("A")) {
            auto* sender = Open(QStringLiteral("2612002"), QStringLiteral("00100002"));
            gesture::Show(sender);
            Fill(sender, Request{});
            AnswerUserValidation(nurse, QStringLiteral("N1001"), QStringLiteral("nurse1"));
            gesture::Click(sender->cmdOption[0]);
            // Drops answers that were not used, so that a leftover signature cannot be taken by a
            // dialog later in the round.
            nurse.ClearPending();
            ui::Forms::DestroyAll();
        }
        two_stations::Meet(QStringLiteral("sent%1").arg(round));
        // Clears the messages from the sending, so that the round's report holds only what the
        // nurse was told about the revocation.
        nurse.told.clear();
        auto* w = Open(QStringLiteral("2612002"), QStringLiteral("00100002"));
        gesture::Show(w);
        gesture::Click(w->cmdList);
        const int row = PendingRowOf(w, QStringLiteral("2612002"));
        bool met = false;
        if (row > 0) {
            // The meeting takes place inside the signature dialog, so both nurses have got past
            // the question before either revocation is written. Without it one station could
            // finish first and the other would be refused earlier, leaving the race untested.
            AnswerUserValidation(nurse, QStringLiteral("N1001"), QStringLiteral("nurse1"), {}, [&] {
                met = true;
                two_stations::Meet(QStringLiteral("validating%1").arg(round));
            });
            gesture::DoubleClickCell(w->mshflexLsitHemodialysis, row, 2);
            nurse.ClearPending();
        }
        if (!met) {
            ADD_FAILURE() << "round " << round << ": no validation asked, told " << nurse.told.join(u'|').toStdString();
            // The partner may already be waiting at this point. A station that was never asked to
            // sign must still turn up, or the other would be held there.
            two_stations::Meet(QStringLiteral("validating%1").arg(round));
        }
        two_stations::Report(round, nurse.told);
        ui::Forms::DestroyAll();
        // Both stations finish the round before A sends again, since a notification still pending
        // would make the next one be refused.
        two_stations::Meet(QStringLiteral("revoked%1").arg(round));
    }
    ui::SetPrompter(std::move(scripted));
}

// Ten rounds: one nurse is told the notification was revoked, the other that another station revoked it; one log row
// a round, under the nurse whose revocation went in.
TEST_F(HemodialysisRevocation, TwoStationsRevokingOneNotificationAreNeverBothToldItWorked) {
    // The first text is the name the station body checks through IsStation and the second is that
    // test's full name. Renaming either there without changing it here would keep the stations
    // from running their part.
    const two_stations::Rounds rounds =
        two_stations::Run(QStringLiteral("hemodialysis notification revoked twice"),
                          QStringLiteral("HemodialysisRevocation.RevokesTheNotificationTheOtherRevokes"),
                          WorkstationEnvironment(), DataFolder());
    EXPECT_TRUE(two_stations::OneSavedOneRefused(rounds, kHemoRevoked, kHemoRevokedElsewhere));
    // Each round adds one notification and revokes it, so the revoked rows equal the rounds. The
    // log count below must match as well: if both revocations had gone in, the status would look
    // the same but the log would hold an extra row.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM HEMODIALYSIS..tbHemo_Communication WHERE IdNum = '2612002' "
                                   "AND RecordStatus = 'R'")),
              two_stations::kRounds);
    EXPECT_EQ(LogRows(QStringLiteral("2612002")), two_stations::kRounds);
}

// ---- a lost answer ---------------------------------------------------------------------------------------------------

class HemodialysisOverALostAnswer : public lost_answer::Over<HemodialysisRevocation> {
protected:
    // Reads through the hospital's own connection and not through the window's link, so the count
    // shows what the server holds even while the link is down.
    int Stored(const QString& sql) { return link_->hospital->Open(sql).Fields(0).Int(); }
};

// Save and send, the answer to its COMMIT lost: she is told her entries are kept on the screen, and they are, in the
// window still open. Told nothing was kept, she saves again and the notification is stored once.
TEST_F(HemodialysisOverALostAnswer, TheWindowKeepsHerEntriesWhenTheAnswerToHerSaveIsLost) {
    const QString count = QStringLiteral("SELECT COUNT(*) AS N FROM HEMODIALYSIS..tbHemo_Communication WHERE IdNum = "
                                         "'2612002'");
    for (const lost_answer::LostSave& c : lost_answer::kLostSaves) {
        SCOPED_TRACE(c.name);
        // Marks what the previous pass stored as revoked; a notification still pending would have
        // the next save refused before it reached its COMMIT.
        link_->hospital->Execute(QStringLiteral("UPDATE HEMODIALYSIS..tbHemo_Communication SET RecordStatus = 'R' "
                                                "WHERE IdNum = '2612002'"));
        const int before = Stored(count);
        // A QPointer turns null when the window is deleted, so the checks after a save can ask
        // whether it still exists without touching a dead object.
        QPointer<frmNotificationforHemodialysis> w = Open(QStringLiteral("2612002"), QStringLiteral("00100002"));
        gesture::Show(w);
        Request r;
        r.ps = QStringLiteral("12 mg");
        r.others = QStringLiteral("On ventilator");
        Fill(w, r);
        // The loss is armed after the window is loaded and filled, and just before the save, so
        // the next COMMIT is the one of the notification itself.
        link_->nextCommit = c.loss;
        link_->away = c.away;
        AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
        prompter().ExpectMessageContaining(QString::fromLatin1(c.told));
        gesture::Click(w->cmdOption[0]);
        prompter().VerifyDone();
        ASSERT_FALSE(w.isNull());
        ASSERT_TRUE(w->isVisible()) << "the window stays open";
        EXPECT_EQ(w->txtPS->text(), QStringLiteral("12 mg"));
        EXPECT_EQ(w->txtOthers->toPlainText(), QStringLiteral("On ventilator"));
        EXPECT_EQ(w->cboDuration->currentText(), QStringLiteral("4"));
        EXPECT_EQ(w->txtDialyzer[1]->text(), QStringLiteral("D03"));
        EXPECT_TRUE(w->optTransaction[0]->isChecked());
        // What the server holds depends on where the answer was lost: if it kept the save, the row
        // is there although she could not be told so; otherwise the count is unchanged.
        EXPECT_EQ(Stored(count), before + (c.kept ? 1 : 0));
        ServerBackSettling(c.kept);
        // She saves again only when nothing was kept. Either way the total ends at before + 1: one
        // row from the first save, or none from the first and one from the second.
        if (!c.kept) {
            AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
            prompter().ExpectMessage(QStringLiteral("Notification for Hemodialysis saved."));
            gesture::Click(w->cmdOption[0]);
            prompter().VerifyDone();
            EXPECT_TRUE(w.isNull() || !w->isVisible()) << "closed once saved";
        }
        EXPECT_EQ(Stored(count), before + 1) << "stored once";
        ui::Forms::DestroyAll();
        // Windows closed with deleteLater are destroyed only when this event is handled. Handling
        // it here keeps a window of this pass from lingering into the next.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A revocation whose answer is lost after the server kept it, the server then away: the revocation and its log row
// are one save, so the server holds both or neither.
TEST_F(HemodialysisOverALostAnswer, ARevocationAndItsLogRowAreKeptTogether) {
    for (const lost_answer::LostSave& c : lost_answer::kLostSaves) {
        SCOPED_TRACE(c.name);
        // Puts the notification back to pending and clears its log rows, because a pass in which
        // the server kept the revocation leaves both behind.
        link_->hospital->Execute(QStringLiteral("UPDATE HEMODIALYSIS..tbHemo_Communication SET RecordStatus = '' WHERE "
                                                "RequestNum = 'HD-000041'"));
        link_->hospital->Execute(
            QStringLiteral("DELETE FROM STATION..tbStationLogs WHERE Remarks = 'Revoked Hemo Notification'"));
        int row = 0;
        auto* w = ListedAt(QStringLiteral("HD-000041"), &row);
        ASSERT_GT(row, 0);
        gesture::Show(w);
        prompter().ExpectMessageContaining(QStringLiteral("Are you sure you want to revoke this request?"),
                                           ui::Answer::Yes);
        AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
        prompter().ExpectMessageContaining(QString::fromLatin1(c.told));
        // Armed after the list is loaded and shown, so the loss strikes the COMMIT of the
        // revocation and not an earlier step.
        link_->nextCommit = c.loss;
        link_->away = c.away;
        gesture::DoubleClickCell(w->mshflexLsitHemodialysis, row, 2);
        prompter().VerifyDone();
        ServerBackSettling(c.kept);
        // ISNULL lets a missing status read as empty, the same as pending. The expected pairs are
        // 'R' with one log row when the server kept the save, and an empty status with none when
        // it did not; a mix would mean that the two were saved apart.
        EXPECT_EQ(link_->hospital
                      ->Open(QStringLiteral("SELECT ISNULL(RecordStatus, '') FROM HEMODIALYSIS..tbHemo_Communication "
                                            "WHERE RequestNum = 'HD-000041'"))
                      .Fields(0)
                      .Text(),
                  c.kept ? QStringLiteral("R") : QString());
        EXPECT_EQ(Stored(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE Idnum = '2612007' AND "
                                        "Remarks = 'Revoked Hemo Notification' AND UserID = 'N1001'")),
                  c.kept ? 1 : 0);
        ui::Forms::DestroyAll();
    }
}

} // namespace
