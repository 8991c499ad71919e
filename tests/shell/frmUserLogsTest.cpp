/*
 * Drives the user log window through its widgets and checks the nurse log report it prints. The
 * fixture seeds the station log with rows of two stations and two days, so each search has rows it
 * must leave out. A test scripts the message or modal form it expects first, then clicks the label
 * or button that raises it. When the report viewer opens, its parameters and remarks are copied
 * into the fixture, where the test reads them after the click. One test breaks the report's table
 * to check that the window survives the error.
 */
#include "shell/frmUserLogs.h"
#include "QuellmarTest.h"
#include "ReportValues.h"
#include "core/HospitalSettings.h"
#include "core/UserRights.h"
#include "core/frmUser.h"
#include "core/modGlobals.h"
#include "platform/report/Pages.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Forms.h"
#include "shell/ReportWrapper.h"
#include "shell/frmReportMedicationsheet.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QRadioButton>


namespace {

// The nurse log as the station printed it: the parameters handed over and the remarks of the rows it listed.
struct Printed {
    // Held as text in report order: hospital name, address, search code, start date, end date,
    // user code and a last one that stays blank in these tests. Dates read like "date 2026-12-12",
    // and tests index into this list, so the order matters.
    QStringList parameters;
    QStringList remarks;
};

class UserLogs : public QuellmarTest {
protected:
    // The base fixture goes first because the inserts below need its database. Hospital name and
    // address are set here because they come back as the report's first two parameters.
    void SetUp() override {
        QuellmarTest::SetUp();
        modGlobals::HospitalName = QStringLiteral("Quellmar General Hospital");
        modGlobals::HospitalAddress = QStringLiteral("1 Rizal Avenue");
        // A morning of the ICU's log, one row of another station and one of three days ago.
        const char* rows[][4] = {
            {"0", "CANCELED PT REQUEST: 0000456", "N1001", "ICU"},
            {"0", "OLDDIET:SOFT OLDREMARKS: NEWDIET:REGULAR NEWREMARKS:", "N1002", "ICU"},
            {"0", "OLDH:160 OLDW:55 NEWH:160 NEWW:57", "N1001", "ICU"},
            {"0", "UPDATE PRECAUTIONS: fall risk", "N1002", "ICU"},
            {"0", "REVOKE DISCHARGE ORDER: 0000789", "N1001", "ICU"},
            {"0", "SEND REQUEST: CBC", "N1002", "ICU"},
            {"0", "Revoke MSS Referral", "N1002", "ICU"},
            {"-3", "CANCELED PT REQUEST: 0000999", "N1001", "ICU"},
            {"0", "CANCELED PT REQUEST: 0000111", "N1001", "ER"},
        };
        // The first column is a day offset from the database's current time: with the day at
        // 2026-12-12, "-3" lands on 2026-12-09. That row and the ER row are the ones a one-day ICU
        // search must not list.
        for (const auto& r : rows)
            Db().Execute(
                QStringLiteral("INSERT INTO STATION..tbStationLogs (Idnum, Transdate, Remarks, UserID, Hostname, "
                               "StationID) VALUES ('0000123', DATEADD(day, ?, GETDATE()), ?, ?, 'WS-1', ?)"),
                {QString::fromLatin1(r[0]).toInt(), QString::fromLatin1(r[1]), QString::fromLatin1(r[2]),
                 QString::fromLatin1(r[3])});
    }

    // Expects the modal viewer and reads what it printed.
    Printed* ExpectNurseLog() {
        // Must be called before the click that prints. Each call wipes the previous result, so a
        // loop can reuse it without rows piling up from the case before.
        printed_ = Printed{};
        prompter().ExpectModal<frmReportMedicationsheet>([this](frmReportMedicationsheet& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Nurse Log"));
            EXPECT_FALSE(d.CRViewer1->DisplayGroupTree());
            auto report = d.CRViewer1->ReportSource();
            for (const auto& p : report->ParameterFields())
                printed_.parameters << ValueText(p.CurrentValue());
            // The remarks column of the detail rows (headers and totals print bold).
            for (const report::Cell& c : report->Laid().cells)
                if (c.column == 4 && !c.bold) printed_.remarks << c.value.toString();
            // The viewer is modal, so it has to be closed here for the click that opened it to
            // return to the test.
            d.reject();
        });
        // Points at the fixture's own member: it is empty until the click has run the handler, and
        // a later call overwrites what it shows.
        return &printed_;
    }

    frmUserLogs* Window() { return ui::Forms::Load<frmUserLogs>(); }

    // The requests the nurse log book holds of the ICU between two days, of one user or of all, as the log lists
    // them.
    QStringList LogBookRequests(const QString& from, const QString& to, const QString& user = QString()) {
        // The end day is left out, so one day is asked as 2026-12-12 to 2026-12-13. The user is
        // bound twice: a blank one satisfies the first test and lets all users through, otherwise
        // UserID must match. The text is built to equal the remark the report prints for such a
        // row.
        QStringList out;
        for (db::Recordset rs = Db().Inspect(
                 QStringLiteral("SELECT 'Request ' || RequestNum || ' ' || RevenueID || ' ' || ItemID FROM "
                                "STATION..tbNurseLogBook WHERE StationID = 'ICU' AND TransDate >= ? AND TransDate < ? "
                                "AND (? = '' OR UserID = ?)"),
                 {from, to, user, user});
             !rs.Eof(); rs.MoveNext())
            out << rs.Fields(0).Text();
        return out;
    }
    // Works on its own copy. Used where rows of two tables are mixed and their order is not under
    // test; a missing or doubled row still shows.
    static QStringList Sorted(QStringList list) {
        list.sort();
        return list;
    }

    Printed printed_;
};

// The global time and the database clock are set years apart, so a picker filled from the global
// would show 2020. The last second of the day also catches a date that slips to the next one. The
// clock is fixed before the window loads, since the dates are read on opening.
TEST_F(UserLogs, OpeningSetsEveryDatePickerToTheServersDate) {
    modGlobals::ServerNow = QDateTime(QDate(2020, 1, 1), QTime(8, 0));
    db::clock::Fix(QDateTime(QDate(2027, 1, 5), QTime(23, 59, 59)));
    auto* w = Window();
    for (QDateEdit* picker : {w->dtpStartDate, w->dtpEndDate, w->dtpStartUser, w->dtpEndUser}) {
        EXPECT_EQ(picker->date(), QDate(2027, 1, 5)) << picker->objectName().toStdString();
        EXPECT_EQ(picker->displayFormat(), QStringLiteral("MM/dd/yyyy"));
    }
    EXPECT_TRUE(w->Option1[0]->isChecked());
}

TEST_F(UserLogs, OptionsSwapTheTwoSearches) {
    auto* w = Window();
    // A child widget reports itself visible only once its window is shown, so the visibility
    // checks below depend on this.
    w->show();
    EXPECT_TRUE(w->fTransactions->isVisible());
    EXPECT_TRUE(w->fUser->isVisible());
    EXPECT_FALSE(w->fUser->isEnabled());
    w->Option1[1]->click();
    EXPECT_FALSE(w->fTransactions->isVisible());
    EXPECT_TRUE(w->fUser->isEnabled());
    w->Option1[0]->click();
    EXPECT_TRUE(w->fTransactions->isVisible());
    EXPECT_FALSE(w->fUser->isEnabled());
}

// The first search is tried with no type chosen, then the second with no employee; both messages
// must share one title and icon.
TEST_F(UserLogs, MissingCriteriaAskForThemAndPrintNothing) {
    auto* w = Window();
    prompter().ExpectMessage(QStringLiteral("Please select transaction type."));
    w->lblSearch->click();
    w->Option1[1]->click();
    prompter().ExpectMessage(QStringLiteral("Please select employee."));
    w->lblViewUser->click();
    for (const auto& m : prompter().Messages()) {
        EXPECT_EQ(m.title, QStringLiteral("Notification"));
        EXPECT_EQ(m.icon, ui::Icon::Information);
    }
    // A typed text that is no transaction type prints nothing and says nothing.
    w->cboTransactions->setEditText(QStringLiteral("Discharge"));
    w->lblSearch->click();
    EXPECT_FALSE(modGlobals::CurrentReport);
}

// The captions come in mixed case, such as "CHANGE DIET" and "send request", and must still give
// their codes. Code A gathers two kinds of remark, the canceled request and the revoked referral.
TEST_F(UserLogs, EachTransactionTypeSendsItsCodeAndListsItsRowsOfTheDay) {
    struct Case {
        const char* text;
        const char* code;
        QStringList remarks;
    } cases[] = {
        {"Cancel Request", "A", {"CANCELED PT REQUEST: 0000456", "Revoke MSS Referral"}},
        {"CHANGE DIET", "B", {"OLDDIET:SOFT OLDREMARKS: NEWDIET:REGULAR NEWREMARKS:"}},
        {"Change Height and Weight", "C", {"OLDH:160 OLDW:55 NEWH:160 NEWW:57"}},
        {"Edit Patient Profile", "D", {"UPDATE PRECAUTIONS: fall risk"}},
        {"Revoke Discharge Order", "E", {"REVOKE DISCHARGE ORDER: 0000789"}},
        {"send request", "F", {"SEND REQUEST: CBC"}},
    };
    auto* w = Window();
    for (const auto& c : cases) {
        w->cboTransactions->setEditText(QString::fromLatin1(c.text));
        Printed* p = ExpectNurseLog();
        w->lblSearch->click();
        EXPECT_EQ(p->parameters, QStringList({"Quellmar General Hospital", "1 Rizal Avenue", c.code, "date 2026-12-12",
                                              "date 2026-12-12", "", ""}))
            << c.text;
        // The requests sent are the day's rows of the nurse log book besides the station log's.
        const QStringList expected =
            QLatin1String(c.code) == u"F"
                ? c.remarks + LogBookRequests(QStringLiteral("2026-12-12"), QStringLiteral("2026-12-13"))
                : c.remarks;
        EXPECT_EQ(Sorted(p->remarks), Sorted(expected)) << c.text;
        // The current report must be let go once the viewer closes, before the next case prints.
        EXPECT_FALSE(modGlobals::CurrentReport);
    }
}

TEST_F(UserLogs, DateRangeOfTheTransactionSearchReachesBackToItsFirstDay) {
    auto* w = Window();
    w->cboTransactions->setCurrentIndex(0);
    // Three days before the default end date, exactly the day of the oldest seeded row, so the
    // first day of the range is shown to be included.
    w->dtpStartDate->setDate(QDate(2026, 12, 9));
    w->dtpStartUser->setDate(QDate(2026, 1, 1)); // the other search's dates are not used
    Printed* p = ExpectNurseLog();
    w->lblSearch->click();
    EXPECT_EQ(p->parameters[3], QStringLiteral("date 2026-12-09"));
    // Compared unsorted: the row of 2026-12-09 must come before those of 2026-12-12.
    EXPECT_EQ(p->remarks,
              QStringList({"CANCELED PT REQUEST: 0000999", "CANCELED PT REQUEST: 0000456", "Revoke MSS Referral"}));
}

TEST_F(UserLogs, SearchByUserSendsVTheUserDatesAndThePickedCode) {
    auto* w = Window();
    w->Option1[1]->click();
    // The picker opens inside the click on the search button, so its script is queued first: look
    // up the ID, then double-click the first row found.
    prompter().ExpectModal<frmUser>([](frmUser& d) {
        d.txtEmployeeID->setText(QStringLiteral("N1002"));
        d.cmdSearch->click();
        d.grdUsers_DblClick(1);
    });
    w->cmdSearch->click();
    EXPECT_EQ(w->txtCode->text(), QStringLiteral("N1002"));
    EXPECT_FALSE(w->txtEmployee->text().isEmpty());
    w->dtpStartUser->setDate(QDate(2026, 12, 1));
    // The transaction search's date is moved far back to prove it does not reach the report, which
    // must start at 2026-12-01.
    w->dtpStartDate->setDate(QDate(2026, 1, 1));
    Printed* p = ExpectNurseLog();
    w->lblViewUser->click();
    EXPECT_EQ(p->parameters, QStringList({"Quellmar General Hospital", "1 Rizal Avenue", "V", "date 2026-12-01",
                                          "date 2026-12-12", "N1002", ""}));
    const QStringList logged = {"OLDDIET:SOFT OLDREMARKS: NEWDIET:REGULAR NEWREMARKS:", "UPDATE PRECAUTIONS: fall risk",
                                "SEND REQUEST: CBC", "Revoke MSS Referral"};
    // The user search takes every kind of remark by N1002, plus that user's requests from the log
    // book. The report's end day 2026-12-12 counts in full, hence 2026-12-13 as the excluded end.
    EXPECT_EQ(Sorted(p->remarks),
              Sorted(logged + LogBookRequests(QStringLiteral("2026-12-01"), QStringLiteral("2026-12-13"),
                                              QStringLiteral("N1002"))));
    EXPECT_TRUE(w->fUser->isEnabled());
}

TEST_F(UserLogs, PickerClosedWithoutAPickEmptiesTheUserAndViewAsksForOne) {
    auto* w = Window();
    w->Option1[1]->click();
    // Both boxes are filled beforehand, so finding them empty proves that closing the picker
    // cleared them.
    w->txtEmployee->setText(QStringLiteral("Dela Cruz, Maria"));
    w->txtCode->setText(QStringLiteral("N1001"));
    prompter().ExpectModal<frmUser>([](frmUser& d) { d.cmdClose->click(); });
    w->cmdSearch->click();
    EXPECT_TRUE(w->txtEmployee->text().isEmpty());
    EXPECT_TRUE(w->txtCode->text().isEmpty());
    prompter().ExpectMessage(QStringLiteral("Please select employee."));
    w->lblViewUser->click();
}

TEST_F(UserLogs, ReportThatCannotBeReadShowsTheCommonErrorAndTheWindowStays) {
    // Dropped after the seeding and before the search, so the failure happens while the report
    // reads its rows.
    Db().Execute(QStringLiteral("DROP TABLE STATION.tbStationLogs"));
    auto* w = Window();
    w->cboTransactions->setCurrentIndex(0);
    prompter().ExpectMessageContaining(QStringLiteral("Please notify your IT department."));
    w->lblSearch->click();
    EXPECT_EQ(ui::Forms::Find<frmUserLogs>(), w);
    // The error must come instead of the viewer, with no viewer left loaded behind it.
    EXPECT_EQ(ui::Forms::Find<frmReportMedicationsheet>(), nullptr);
}

} // namespace
