#include "ChartFixture.h"
#include "app/StationWindows.h"
#include "chart/ExamCatalogues.h"
#include "chart/MainWindowLink.h"
#include "chart/OrdersGrid.h"
#include "chart/frmRemarks.h"
#include "components/clsCurrentuser.h"
#include "components/clsPatientSearch.h"
#include "components/frmLogin.h"
#include "core/Guards.h"
#include "core/Validation.h"
#include "shell/frmInfo.h"
#include "shell/frmMessage.h"
#include "shell/frmSplash.h"
#include "shell/mdiICUMenu.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QProgressBar>
#include <QScopeGuard>
#include <QSpinBox>
#include <QDir>
#include <QKeyEvent>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSignalBlocker>

#include <functional>
#include <QTabBar>
#include <QTabWidget>
#include <QWindow>

using namespace modGlobals;

namespace {

const QString kTransferQuestion = QStringLiteral(
    "Record(s) indicate that this patient was transfered from Room:201 To:ICU-10\n\r"
    "Please confirm first the transfer before doing any transactions.\n\rDo you want to confirm the Room Transfer?");

TEST_F(ChartTest, DoubleClickOpensTheChartWithTheDemoPatientsHeader) {
    frmSearch* list = OpenList();
    frmFinal* chart = OpenChart(list, QStringLiteral("2612001"));
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->tabSSTab1->currentIndex(), 0);
    EXPECT_TRUE(chart->tabSSTab1->isEnabled());
    const std::pair<QLineEdit*, QString> header[] = {
        {chart->txtPno, QStringLiteral("00100001")},
        {chart->txtId, QStringLiteral("2612001")},
        {chart->txtPatient, QStringLiteral("Santos, Ramon Cruz")},
        {chart->txtDob, QStringLiteral("04/02/1961")},
        {chart->txtAge, QStringLiteral("65")},
        {chart->txtSex, QStringLiteral("M")},
        {chart->txtStatus, QStringLiteral("Married")},
        {chart->txtRoom, QStringLiteral("ICU-01")},
        {chart->txtDateAdmitted, QStringLiteral("12/09/2026 09:30:00 AM")},
        {chart->txtDateDischarged, QString()},
        {chart->txtDoctor2, QStringLiteral("Aquino, Roberto D.")},
        {chart->txtDoctor3, QStringLiteral("Castillo, Miguel R.")},
        {chart->txtDoctor1, QStringLiteral("Aquino, Roberto D.")},
        {chart->txtAdiet, QStringLiteral("Low salt, low fat diet")},
        {chart->txtBloodType, QStringLiteral("O+")},
        {chart->txtPatientType, QStringLiteral("PHIC - VERIFIED")},
        {chart->txtPxAccount, QStringLiteral("PERSONAL")},
        {chart->txtDiagnosis, QStringLiteral("Acute myocardial infarction")},
        {chart->txtHt, QStringLiteral("168")},
        {chart->txtChiefComplaints, QStringLiteral("Chest pain")},
        {chart->txtMannerOfAdmission, QStringLiteral("Through the emergency room")},
    };
    for (const auto& [box, value] : header) EXPECT_EQ(box->text(), value) << box->objectName().toStdString();
    EXPECT_EQ(chart->lblPhilhealth[1]->text(), QStringLiteral(" Member"));
    EXPECT_EQ(AttendingDoctorCode, QStringLiteral("101"));
    EXPECT_EQ(PatientMembership, QStringLiteral("Member"));
    EXPECT_EQ(CurrentRoomClass, QStringLiteral("D"));
    EXPECT_EQ(ChartPatientAddress, QStringLiteral("12 Mabini St., Quezon City"));
    EXPECT_TRUE(XrayTabPending && VitalSignsTabPending && ScheduleTabPending && NeurologyTabPending);
}

TEST_F(ChartTest, InsurerLabelOfInAndOutPatients) {
    struct Case {
        QString id;
        bool outPatient;
        QString sql;
        QString label;
    } cases[] = {
        {QStringLiteral("2612010"), false, {}, QStringLiteral(" NON-PHIC")}, // no membership row
        {QStringLiteral("2612050B"), true, {}, QStringLiteral(" NON-PHIC")}, // master says '0'
        {QStringLiteral("2612050B"), true,
         QStringLiteral("UPDATE PATIENT_DATA..tbMaster2 SET Philhealth = '1' WHERE HospNum = '00100013'"),
         QStringLiteral(" WITH-PHIC")},
        // An out-patient without an insurer row has no insurer.
        {QStringLiteral("2612050B"), true,
         QStringLiteral("DELETE FROM PATIENT_DATA..tbMaster2 WHERE HospNum = '00100013'"), QStringLiteral(" NON-PHIC")},
    };
    Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbRoom_Transfer_Communication SET RecordStatus = 'C'"));
    for (const auto& c : cases) {
        if (!c.sql.isEmpty()) Db().Execute(c.sql);
        frmSearch* list = OpenList();
        list->optPatientType[c.outPatient ? 1 : 0]->setChecked(true);
        frmFinal* chart = OpenChart(list, c.id);
        ASSERT_NE(chart, nullptr);
        chart->LoadPatientHeader();
        EXPECT_EQ(chart->lblPhilhealth[1]->text(), c.label) << c.id.toStdString() << c.sql.toStdString();
        chart->Form_Unload();
        ui::Forms::DestroyAll();
    }
}

TEST_F(ChartTest, CreditFlagsOpenOnlyTheListsTheAccountAllows) {
    app::RegisterStationWindows();
    frmSearch* list = OpenList();
    frmFinal* chart = OpenChart(list, QStringLiteral("2612004")); // pays the laboratory and the pharmacy in cash
    EXPECT_FALSE(chart->lstListLaboratory->isEnabled());
    EXPECT_TRUE(chart->lstListXray->isEnabled());
    EXPECT_FALSE(chart->cmdNextPatient[1]->isEnabled()); // pharmacy
    EXPECT_TRUE(chart->cmdNextPatient[2]->isEnabled());  // central supply
    EXPECT_TRUE(chart->cmdNextPatient[11]->isEnabled()); // clinical assessment, for the cash departments
}

// The clinical assessment is for a patient on cash basis with any of its departments (the audiology's credit does not
// count), whatever the chart showed for the patient before.
TEST_F(ChartTest, ClinicalAssessmentFollowsTheCashBasisOfAnyDepartment) {
    app::RegisterStationWindows();
    const struct {
        const char* cash; // the one department without credit, none for full credit
        bool assessment;
    } cases[] = {{nullptr, false}, {"OkeyCT", true},  {nullptr, false}, {"OkeyNU", true},   {"OkeyAU", false},
                 {"OkeyLab", true}, {"OkeyPH", true}, {"OkeyCS", true},  {"OkeyRTS", true}, {nullptr, false}};
    frmSearch* list = OpenList();
    const QString ids[2] = {QStringLiteral("2612001"), QStringLiteral("2612002")};
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Each case opens the other patient, so that the chart changes patient every time.
        const QString& id = ids[i % 2];
        Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET OkeyLab = 1, OkeyXray = 1, OkeyUltra = 1, "
                                    "OkeyCT = 1, OkeyPT = 1, OkeyRTS = 1, OkeyAU = 1, OkeyNU = 1, OkeyHS = 1, "
                                    "OkeyPH = 1, OkeyCS = 1 WHERE IDNum = ?"),
                     {id});
        if (cases[i].cash)
            Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET %1 = 0 WHERE IDNum = ?")
                             .arg(QLatin1String(cases[i].cash)),
                         {id});
        frmFinal* chart = OpenChart(list, id);
        ASSERT_NE(chart, nullptr) << i;
        EXPECT_EQ(chart->cmdNextPatient[11]->isEnabled(), cases[i].assessment) << i;
        const auto cashWith = [&](const char* department) {
            return cases[i].cash && QLatin1String(cases[i].cash) == QLatin1String(department);
        };
        EXPECT_EQ(chart->lstListLaboratory->isEnabled(), !cashWith("OkeyLab")) << i;
        // The pharmacy and central supply follow this patient's credit, not the last one's.
        EXPECT_EQ(chart->IsCommandPermitted(1), !cashWith("OkeyPH")) << i;
        EXPECT_EQ(chart->IsCommandPermitted(2), !cashWith("OkeyCS")) << i;
    }
}

TEST_F(ChartTest, PendingTransferAnswers) {
    struct Case {
        const char* name;
        std::function<void(ScriptedPrompter&)> answer;
        QString status; // of the notice afterwards
        bool chartOpens;
    } cases[] = {
        {"confirmed",
         [](ScriptedPrompter& p) {
             p.ExpectMessage(kTransferQuestion, ui::Answer::Yes);
             AnswerUserValidation(p, QStringLiteral("N1002"), QStringLiteral("nurse2"));
             p.ExpectMessage(QStringLiteral("Are you sure you want to Confirm this transfer?"), ui::Answer::Yes);
             p.ExpectMessage(QStringLiteral("Room transfer successfully confirmed."));
         },
         QStringLiteral("C"), true},
        {"confirmation withdrawn",
         [](ScriptedPrompter& p) {
             p.ExpectMessage(kTransferQuestion, ui::Answer::Yes);
             AnswerUserValidation(p, QStringLiteral("N1002"), QStringLiteral("nurse2"));
             p.ExpectMessage(QStringLiteral("Are you sure you want to Confirm this transfer?"), ui::Answer::No);
         },
         QString(), false},
        {"validation refused, no retry",
         [](ScriptedPrompter& p) {
             p.ExpectMessage(kTransferQuestion, ui::Answer::Yes);
             RefuseUserValidation(p);
             p.ExpectMessage(QStringLiteral("Transaction will not be saved. \r\n"
                                            "Do you want to save and confirm the room transfer?"),
                             ui::Answer::No);
         },
         QString(), false},
        {"revoked",
         [](ScriptedPrompter& p) {
             p.ExpectMessage(kTransferQuestion, ui::Answer::No);
             p.ExpectMessage(QStringLiteral("Do you want to revoke/cancel the Room Transfer request?"),
                             ui::Answer::Yes);
             AnswerUserValidation(p, QStringLiteral("N1002"), QStringLiteral("nurse2"));
             p.ExpectMessage(QStringLiteral("Room transfer successfully revoked."));
         },
         QStringLiteral("R"), false},
        {"neither", [](ScriptedPrompter& p) {
             p.ExpectMessage(kTransferQuestion, ui::Answer::No);
             p.ExpectMessage(QStringLiteral("Do you want to revoke/cancel the Room Transfer request?"),
                             ui::Answer::No);
         },
         QString(), false},
    };
    for (const auto& c : cases) {
        Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbRoom_Transfer_Communication SET RecordStatus = NULL, "
                                    "ConfirmedBy = NULL WHERE TransNum = 4471"));
        frmSearch* list = OpenList();
        c.answer(prompter());
        OpenChart(list, QStringLiteral("2612010"));
        EXPECT_EQ(prompter().Pending(), 0) << c.name;
        EXPECT_EQ(Chart() != nullptr, c.chartOpens) << c.name;
        const db::Recordset notice = Db().Open(QStringLiteral(
            "SELECT ISNULL(RecordStatus, '') AS S, ISNULL(ConfirmedBy, '') AS By "
            "FROM PATIENT_DATA..tbRoom_Transfer_Communication WHERE TransNum = 4471"));
        EXPECT_EQ(notice.Fields(QStringLiteral("S")).Text(), c.status) << c.name;
        EXPECT_EQ(notice.Fields(QStringLiteral("By")).Text(),
                  c.status.isEmpty() ? QString() : QStringLiteral("N1002"))
            << c.name;
        if (!c.chartOpens) {
            // The list was reloaded: its first row is entered afresh and nothing is picked by a click.
            const frmSearch* reloaded = ui::Forms::Find<frmSearch>();
            ASSERT_NE(reloaded, nullptr);
            EXPECT_EQ(CurrentIdNum, reloaded->mshflexList->TextMatrix(1, 2)) << c.name;
            EXPECT_FALSE(reloaded->lblProcedures[0]->isEnabled()) << c.name;
        }
        ui::Forms::DestroyAll();
    }
}

TEST_F(ChartTest, FailedTransferCheckKeepsTheNurseInTheList) {
    frmSearch* list = OpenList();
    Db().Execute(QStringLiteral("DROP TABLE PATIENT_DATA..tbRoom_Transfer_Communication"));
    prompter().ExpectMessageContaining(QStringLiteral("tbRoom_Transfer_Communication"));
    OpenChart(list, QStringLiteral("2612001"));
    EXPECT_EQ(Chart(), nullptr);
    EXPECT_NE(ui::Forms::Find<frmSearch>(), nullptr);
}

TEST_F(ChartTest, PendingRequestIsRefusedWhereTheStationWorksWithRequests) {
    Db().Execute(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, status) "
                                "VALUES ('DisableRoomTransferNotice', '1', '1')"));
    LoadHospitalSettings();
    const QString refusal = QStringLiteral("Patient has a pending request for room transfer.\r\n\r\n"
                                           "Please call Admitting department to process or cancel it.");
    frmSearch* list = OpenList();
    prompter().ExpectMessage(refusal);
    OpenChart(list, QStringLiteral("2612009"));
    EXPECT_EQ(Chart(), nullptr);
    prompter().ExpectMessage(refusal);
    list->lblProcedures_Click(1);
    EXPECT_EQ(Chart(), nullptr);
    // The transfer notice of another patient is not asked about under this switch.
    EXPECT_NE(OpenChart(list, QStringLiteral("2612010")), nullptr);
}

// A transfer request that cannot be looked up is reported as the failure it is, not as a pending request.
TEST_F(ChartTest, FailedPendingTransferCheckShowsItsErrorAndOpensNothing) {
    Db().Execute(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, status) "
                                "VALUES ('DisableRoomTransferNotice', '1', '1')"));
    LoadHospitalSettings();
    frmSearch* list = OpenList();
    Db().Execute(QStringLiteral("DROP TABLE STATION..tbRoomTransferRequest"));
    prompter().ExpectMessageContaining(QStringLiteral("tbRoomTransferRequest")); // the row click
    prompter().ExpectMessageContaining(QStringLiteral("tbRoomTransferRequest")); // the double-click
    OpenChart(list, QStringLiteral("2612010"));
    prompter().VerifyDone();
    EXPECT_EQ(Chart(), nullptr);
    EXPECT_FALSE(prompter().MessageTexts().join(u'|').contains(QStringLiteral("pending request")));
}

TEST_F(ChartTest, LinkOpensTheChartOnItsTab) {
    frmSearch* list = OpenList();
    Click(list, QStringLiteral("2612002"));
    list->lblProcedures_Click(2);
    ASSERT_NE(Chart(), nullptr);
    EXPECT_EQ(Chart()->tabSSTab1->currentIndex(), 6);
}

TEST_F(ChartTest, TabsAskForTheirRightsAndLoadSlowTabsOncePerPatient) {
    frmSearch* list = OpenList();
    frmFinal* chart = OpenChart(list, QStringLiteral("2612001"));
    // The x-ray list loads once; the notes are read again at every visit: a note written elsewhere meanwhile shows.
    int notesShown[2] = {};
    for (int i = 0; i < 2; ++i) {
        chart->tabSSTab1->setCurrentIndex(2);
        if (i == 0) {
            EXPECT_EQ(chart->mshflexXray->DataRowCount(), 2);
            chart->mshflexXray->ClearData(); // a second load would fill it again
        }
        chart->tabSSTab1->setCurrentIndex(4);
        notesShown[i] = chart->mshflexPrevNotes->Rows();
        Db().Execute(QStringLiteral("INSERT INTO STATION..tbNurseNotes (IdNum, TransDate, Dayshift, Notes, UserID) "
                                    "VALUES ('2612001', GETDATE(), '6AM-2PM', 'Seen.', 'N1002')"));
    }
    EXPECT_TRUE(chart->mshflexXray->IsEmpty());
    EXPECT_EQ(notesShown[1], notesShown[0] + 1);

    struct Case {
        int tab;
        const char* right;
        QString refusal;
    } cases[] = {{2, "10", QStringLiteral("Sorry, you don't have access right to View Results.")},
                 {5, "11", QStringLiteral("Sorry, you don't have access right to Update Patient Profile.")},
                 {7, "12", QStringLiteral("Sorry, you don't have access right to Schedule Operation.")}};
    for (const auto& c : cases) {
        Db().Execute(QStringLiteral("UPDATE STATION..tbNurseUserRights SET EmployeeRights = REPLACE(EmployeeRights, "
                                    "'|%1|', '|') WHERE EmployeeID = 'N1001'")
                         .arg(QString::fromLatin1(c.right)));
        chart->tabSSTab1->setCurrentIndex(0);
        prompter().ExpectMessage(c.refusal);
        chart->tabSSTab1->setCurrentIndex(c.tab);
        EXPECT_EQ(chart->tabSSTab1->currentIndex(), 0) << c.right;
    }
    // Refused, the results stay to be loaded for someone with the right.
    XrayTabPending = true;
    prompter().ExpectMessage(cases[0].refusal);
    chart->tabSSTab1->setCurrentIndex(2);
    EXPECT_TRUE(chart->mshflexXray->IsEmpty());
    EXPECT_TRUE(XrayTabPending);
    Db().Inspect(QStringLiteral("UPDATE STATION..tbNurseUserRights SET EmployeeRights = EmployeeRights || '|10' "
                                "WHERE EmployeeID = 'N1001'"));
    chart->tabSSTab1->setCurrentIndex(0);
    chart->tabSSTab1->setCurrentIndex(2);
    EXPECT_EQ(chart->mshflexXray->DataRowCount(), 2);
}

// Orders left in the chart when the nurse leaves it go through the chart's own save, or are dropped.
class OrdersTest : public ChartTest {
protected:
    // The nurse ticks a laboratory exam not yet requested today and accepts its remarks.
    void AddOrder(frmFinal* chart) {
        static const char* const codes[] = {"LIVP", "RENP", "PT1", "APTT"};
        const QString code = QString::fromLatin1(codes[orders_++ % 4]);
        prompter().ExpectModal<frmRemarks>([](frmRemarks& d) { d.Command1_Click(); });
        for (int i = 0; i < chart->lstListLaboratory->count(); ++i)
            if (chart::ItemOf(chart->lstListLaboratory->item(i)).code == code)
                chart->lstListLaboratory->item(i)->setCheckState(Qt::Checked);
        prompter().VerifyDone();
        ASSERT_TRUE(chart->HasUnsentOrders());
        firstRow_ = Count(QStringLiteral("SELECT IFNULL(MAX(rowid), 0) FROM STATION..tbNurseCommunicationFile"));
    }
    // The orders grid holds what a first set-up holds: headings, cells, hidden columns, the nurse's place.
    static void ExpectAsFirstSetUp(const ui::FlexGrid& orders, const ui::FlexGrid& fresh) {
        ASSERT_EQ(orders.Rows(), fresh.Rows());
        ASSERT_EQ(orders.Cols(), fresh.Cols());
        for (int r = 0; r < fresh.Rows(); ++r)
            for (int c = 0; c < fresh.Cols(); ++c) {
                EXPECT_EQ(orders.TextMatrix(r, c), fresh.TextMatrix(r, c)) << r << "," << c;
                EXPECT_EQ(orders.item(r, c) != nullptr, fresh.item(r, c) != nullptr) << r << "," << c;
                EXPECT_EQ(orders.isColumnHidden(c), fresh.isColumnHidden(c)) << c;
            }
        EXPECT_EQ(orders.currentRow(), fresh.currentRow());
        EXPECT_EQ(orders.currentColumn(), fresh.currentColumn());
        EXPECT_EQ(orders.selectedItems().size(), fresh.selectedItems().size());
    }
    // Twice, the nurse leaves the orders of one patient as `leave` does, colours a cell and moves in the grid, then
    // opens the next patient: its orders grid is as first set up.
    void ExpectNextPatientsGridAsFirstSetUp(const std::function<void(frmFinal*)>& leave) {
        frmSearch* list = OpenList();
        frmFinal* chart = OpenChart(list, QStringLiteral("2612001"));
        ui::FlexGrid& orders = *chart->mshflexOrders;
        ui::FlexGrid fresh;
        chart::SetUpOrdersGrid(fresh, ShowAmounts);
        for (const char* next : {"2612002", "2612001"}) {
            SCOPED_TRACE(next);
            leave(chart);
            orders.SetCellBackColor(1, 3, 0x0000FF);
            orders.setCurrentCell(1, 5);
            ASSERT_EQ(OpenChart(list, QString::fromLatin1(next)), chart);
            prompter().VerifyDone();
            ExpectAsFirstSetUp(orders, fresh);
        }
    }
    // Who validates and which doctor requested, asked by the save.
    void ExpectSave() {
        AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
        AnswerRequestingDoctor(prompter(), QStringLiteral("109"));
    }
    static std::function<void(frmMessage&)> Choose(int option) {
        return [option](frmMessage& m) { m.cmdOption[option]->click(); };
    }
    // The admissions that got requests since the order was placed.
    QStringList SavedFor() {
        QStringList ids;
        for (db::Recordset rs = Db().Inspect(QStringLiteral("SELECT IDNum FROM STATION..tbNurseCommunicationFile WHERE "
                                                         "rowid > ? ORDER BY rowid"),
                                          {firstRow_});
             !rs.Eof(); rs.MoveNext())
            ids << rs.Fields(0).Text();
        return ids;
    }
    qint64 firstRow_ = 0;
    int orders_ = 0;
};

TEST_F(OrdersTest, ExitWithUnsentOrdersSendsOrDropsThemAsTheNurseSays) {
    struct Case {
        int option; // 0 YES, 1 NO
        ui::Answer exit;
        QStringList saved;
        bool chartStays;
    } cases[] = {{0, ui::Answer::Yes, {QStringLiteral("2612001")}, false},
                 {1, ui::Answer::Yes, {}, false},
                 {1, ui::Answer::No, {}, true}};
    for (const auto& c : cases) {
        frmSearch* list = OpenList();
        frmFinal* chart = OpenChart(list, QStringLiteral("2612001"));
        AddOrder(chart);
        prompter().ExpectModal<frmMessage>(Choose(c.option));
        if (c.option == 0) ExpectSave();
        prompter().ExpectMessage(QStringLiteral("Do you really want to exit?"), c.exit);
        chart->cmdExit_Click();
        prompter().VerifyDone();
        EXPECT_EQ(SavedFor(), c.saved);
        EXPECT_EQ(Chart() != nullptr, c.chartStays);
        if (c.chartStays) EXPECT_TRUE(chart->HasUnsentOrders()); // kept for the nurse
        ui::Forms::DestroyAll();
    }
}

TEST_F(OrdersTest, OpeningAnotherPatientSettlesTheOldPatientsOrdersFirst) {
    for (int option : {0, 1}) {
        frmSearch* list = OpenList();
        frmFinal* chart = OpenChart(list, QStringLiteral("2612001"));
        AddOrder(chart);
        XrayTabPending = false;
        prompter().ExpectModal<frmMessage>(Choose(option));
        if (option == 0) ExpectSave();
        ASSERT_EQ(OpenChart(list, QStringLiteral("2612002")), chart); // the same window, started over
        prompter().VerifyDone();
        EXPECT_EQ(SavedFor(), option == 0 ? QStringList{QStringLiteral("2612001")} : QStringList{});
        EXPECT_FALSE(chart->HasUnsentOrders());
        EXPECT_EQ(chart->txtPatient->text(), QStringLiteral("Reyes, Ana Lopez"));
        EXPECT_EQ(chart->txtRoom->text(), QStringLiteral("ICU-02"));
        EXPECT_EQ(chart->txtPxAccount->text(), QStringLiteral("MAXICARE HEALTHCARE CORP./PERSONAL"));
        EXPECT_TRUE(XrayTabPending);
        ui::Forms::DestroyAll();
    }
}

// However an exam was ticked (an order placed, a tick set quietly by the chart, the list's own check box), the next
// patient's lists show no tick of the last one, and ticks set after that are cleared again at the next opening.
TEST_F(OrdersTest, TheNextPatientsExamListsCarryNoTickOfTheLast) {
    frmSearch* list = OpenList();
    frmFinal* chart = OpenChart(list, QStringLiteral("2612001"));
    const auto tickEverywhere = [&] {
        AddOrder(chart);
        {
            const QSignalBlocker quiet(chart->lstListXray);
            chart->lstListXray->item(1)->setCheckState(Qt::Checked);
        }
        const QSignalBlocker quiet(chart->lstListUltra);
        QAbstractItemModel* ultra = chart->lstListUltra->model();
        ultra->setData(ultra->index(ultra->rowCount() - 1, 0), Qt::Checked, Qt::CheckStateRole);
    };
    const auto ticked = [&] {
        int n = 0;
        for (QListWidget* exams :
             {chart->lstListLaboratory, chart->lstListXray, chart->lstListUltra, chart->lstListOthers})
            for (int i = 0; i < exams->count(); ++i)
                n += exams->item(i)->checkState() != Qt::Unchecked;
        return n;
    };
    for (const char* next : {"2612002", "2612001"}) {
        SCOPED_TRACE(next);
        tickEverywhere();
        ASSERT_GE(ticked(), 3);
        prompter().ExpectModal<frmMessage>(Choose(1));
        ASSERT_EQ(OpenChart(list, QString::fromLatin1(next)), chart);
        prompter().VerifyDone();
        EXPECT_EQ(ticked(), 0);
    }
}

// The orders grid the next patient gets is the grid as first set up: headings, one empty row without any cell of
// the dropped order, the nurse placed on its first cell.
TEST_F(OrdersTest, TheNextPatientsOrdersGridIsAsFirstSetUp) {
    ExpectNextPatientsGridAsFirstSetUp([this](frmFinal* chart) {
        AddOrder(chart);
        prompter().ExpectModal<frmMessage>(Choose(1));
    });
}

// An order the nurse took back again leaves its emptied row behind, with a colour: the next patient's grid is still
// as first set up, and no message asks about orders.
TEST_F(OrdersTest, TheNextPatientsOrdersGridIsAsFirstSetUpAfterAnOrderTakenBack) {
    ExpectNextPatientsGridAsFirstSetUp([this](frmFinal* chart) {
        AddOrder(chart);
        for (int i = 0; i < chart->lstListLaboratory->count(); ++i)
            if (chart->lstListLaboratory->item(i)->checkState() == Qt::Checked)
                chart->lstListLaboratory->item(i)->setCheckState(Qt::Unchecked);
        ASSERT_FALSE(chart->HasUnsentOrders());
    });
}

// Until the next patient's header is loaded the tab bar is greyed and the page in front takes no click: an exam
// clicked then is not picked. Once the header is there every tab is usable and the same click picks the exam.
TEST_F(ChartTest, TabsWaitForTheNextPatientsHeaderThenAreAllUsable) {
    frmSearch* list = OpenList();
    frmFinal* chart = OpenChart(list, QStringLiteral("2612001"));
    chart->tabSSTab1->setCurrentIndex(4);
    Click(list, QStringLiteral("2612002"));
    list->mshflexList_DblClick();
    ASSERT_EQ(Chart(), chart);
    ASSERT_TRUE(chart->isVisible());
    ASSERT_TRUE(chart->Timer1->isActive());
    EXPECT_FALSE(chart->tabSSTab1->tabBar()->isEnabled());
    QListWidget* lab = chart->lstListLaboratory;
    ASSERT_EQ(chart->tabSSTab1->currentIndex(), 0);
    ASSERT_GT(lab->count(), 3);
    const int before = lab->currentRow();
    const int exam = before == 2 ? 3 : 2;
    const auto clickExamName = [lab, exam] {
        const QRect item = lab->visualItemRect(lab->item(exam));
        gesture::Click(lab->viewport(), QPoint(item.right() - 4, item.center().y()));
    };
    ASSERT_TRUE(chart->Timer1->isActive());
    clickExamName();
    EXPECT_NE(lab->currentRow(), exam);
    if (chart->Timer1->isActive()) chart->Timer1_Timer();
    EXPECT_EQ(chart->txtPatient->text(), QStringLiteral("Reyes, Ana Lopez"));
    EXPECT_TRUE(chart->tabSSTab1->tabBar()->isEnabled());
    for (int i = 0; i < chart->tabSSTab1->count(); ++i)
        EXPECT_TRUE(chart->tabSSTab1->widget(i)->isEnabled()) << i;
    ASSERT_TRUE(lab->isEnabled());
    clickExamName();
    EXPECT_EQ(lab->currentRow(), exam);
    EXPECT_FALSE(chart->HasUnsentOrders());
}

// The same as the window system delivers a click: to whatever lies under the pointer. While the next patient's
// header loads the pane over the tabs takes the click; once it is loaded the click passes it by and picks the exam,
// at every later opening as at the first.
TEST_F(ChartTest, AClickOnTheTabsPassesThePaneByOnceEachHeaderIsLoaded) {
    frmSearch* list = OpenList();
    frmFinal* chart = OpenChart(list, QStringLiteral("2612001"));
    ASSERT_NE(chart, nullptr);
    QWindow* window = chart->window()->windowHandle();
    ASSERT_NE(window, nullptr);
    QListWidget* lab = chart->lstListLaboratory;
    ASSERT_GT(lab->count(), 4);
    const auto clickExam = [&](int exam) {
        const QRect item = lab->visualItemRect(lab->item(exam));
        const QPoint at = lab->viewport()->mapTo(chart->window(), QPoint(item.right() - 4, item.center().y()));
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, at);
        QCoreApplication::processEvents();
    };
    lab->setCurrentRow(0);
    clickExam(2);
    EXPECT_EQ(lab->currentRow(), 2);
    for (const char* next : {"2612002", "2612003"}) {
        SCOPED_TRACE(next);
        Click(list, QString::fromLatin1(next));
        list->mshflexList_DblClick();
        ASSERT_EQ(Chart(), chart);
        ASSERT_TRUE(chart->Timer1->isActive());
        lab->setCurrentRow(0);
        clickExam(3);
        EXPECT_EQ(lab->currentRow(), 0);
        chart->Timer1_Timer();
        ASSERT_TRUE(lab->isEnabled());
        clickExam(4);
        EXPECT_EQ(lab->currentRow(), 4);
        EXPECT_FALSE(chart->HasUnsentOrders());
    }
}

// The order list's columns on the chart's first opening are the widths every later opening gives them: they are
// taken from the list's own width as the chart shows it, not from a window not yet laid out, and follow that width.
TEST_F(ChartTest, TheOrderListsColumnsOnTheFirstOpeningAreThoseOfEveryLaterOne) {
    frmSearch* list = OpenList();
    frmFinal* chart = OpenChart(list, QStringLiteral("2612001"));
    ASSERT_NE(chart, nullptr);
    ASSERT_TRUE(chart->mshflexOrders->isVisible());
    auto widths = [chart] {
        QList<int> w;
        for (int c = 1; c <= 8; ++c) w << chart->mshflexOrders->columnWidth(c);
        return w;
    };
    const QList<int> first = widths();
    chart->Form_Initialize(); // set up again on the shown chart, as after a save
    EXPECT_EQ(first, widths());
    ASSERT_EQ(OpenChart(list, QStringLiteral("2612002")), chart);
    EXPECT_EQ(first, widths());
    chart->resize(chart->width() + 200, chart->height());
    chart->Form_Initialize();
    const QList<int> wider = widths();
    EXPECT_GT(wider[0], first[0]);
    chart->resize(chart->width() - 200, chart->height());
    EXPECT_EQ(first, widths());
}

// Whatever changed the order list's columns during one patient, the next patient's list has the widths of a first
// set-up: a column the nurse dragged, a column widened for a long order while the chart was resized.
TEST_F(ChartTest, TheNextPatientsOrderListHasTheColumnsOfAFirstSetUp) {
    frmSearch* list = OpenList();
    frmFinal* chart = OpenChart(list, QStringLiteral("2612001"));
    ASSERT_NE(chart, nullptr);
    ui::FlexGrid& orders = *chart->mshflexOrders;
    ASSERT_TRUE(orders.isVisible());
    auto columns = [&orders] {
        QList<std::pair<int, bool>> c;
        for (int i = 0; i < orders.columnCount(); ++i) c << std::pair(orders.columnWidth(i), orders.isColumnHidden(i));
        return c;
    };
    const auto first = columns();
    const std::function<void()> changes[] = {
        [&] { orders.setColumnWidth(3, orders.columnWidth(3) + 40); },
        [&] { orders.setColumnWidth(1, orders.columnWidth(1) / 2); },
        [&] { orders.setColumnHidden(6, true); },
        [&] {
            orders.SetTextMatrix(1, 2, QStringLiteral("W").repeated(40));
            chart->resize(chart->width() + 120, chart->height());
            chart->resize(chart->width() - 120, chart->height());
        },
    };
    int n = 0;
    for (const auto& change : changes) {
        SCOPED_TRACE(n++);
        change();
        ASSERT_NE(columns(), first);
        ASSERT_EQ(OpenChart(list, n % 2 ? QStringLiteral("2612002") : QStringLiteral("2612001")), chart);
        prompter().VerifyDone();
        EXPECT_EQ(columns(), first);
    }
}

// The next patient's chart empties what was typed for the last one, with nothing for Ctrl+Z to bring back; every
// date, time and year box still shows its own value, never an empty box.
TEST_F(ChartTest, TheNextPatientsChartEmptiesTypedBoxesAndKeepsEveryDateShown) {
    frmSearch* list = OpenList();
    frmFinal* chart = OpenChart(list, QStringLiteral("2612001"));
    chart->tabSSTab1->setCurrentIndex(3);
    chart->txtTemperature->setText(QStringLiteral("37.5"));
    chart->txtOperation[1]->setText(QStringLiteral("APPENDECTOMY"));
    chart->cboStartTime->setEditText(QStringLiteral("08:30 AM"));
    // The typed reading is asked about first; the nurse lets it go.
    prompter().ExpectMessage(
        QStringLiteral("The vital signs typed for Santos, Ramon Cruz have not been saved.\n\nSave them now?"),
        ui::Answer::No);
    ASSERT_EQ(OpenChart(list, QStringLiteral("2612002")), chart);
    for (QLineEdit* typed : {chart->txtTemperature, chart->txtOperation[1], chart->cboStartTime->lineEdit()}) {
        EXPECT_TRUE(typed->text().isEmpty()) << typed->objectName().toStdString();
        QKeyEvent undo(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier);
        QCoreApplication::sendEvent(typed, &undo);
        EXPECT_TRUE(typed->text().isEmpty()) << typed->objectName().toStdString();
    }
    for (auto* date : chart->findChildren<QDateTimeEdit*>())
        EXPECT_EQ(date->text(), date->dateTime().toString(date->displayFormat())) << date->objectName().toStdString();
    for (auto* number : chart->findChildren<QSpinBox*>())
        EXPECT_EQ(number->text(), number->prefix() + QString::number(number->value()) + number->suffix())
            << number->objectName().toStdString();
}

// Every box of the header and the insurer's mark: what the nurse reads of the patient at the top of the chart.
QList<std::pair<QString, QString>> HeaderTexts(frmFinal* chart) {
    QList<std::pair<QString, QString>> texts;
    for (QLineEdit* box :
         {chart->txtPatient, chart->txtPno, chart->txtId, chart->txtDob, chart->txtAge, chart->txtSex,
          chart->txtStatus, chart->txtRoom, chart->txtDateAdmitted, chart->txtDateDischarged, chart->txtBloodType,
          chart->txtDoctor2, chart->txtDoctor1, chart->txtDoctor3, chart->txtAdiet, chart->txtPatientType,
          chart->txtPxAccount, chart->txtHt, chart->txtWt, chart->txtDiagnosis, chart->txtADMDiagnosis,
          chart->txtChiefComplaints, chart->txtImpression, chart->txtMannerOfAdmission})
        texts.append({box->objectName(), box->text()});
    texts.append({QStringLiteral("lblPhilhealth"), chart->lblPhilhealth[1]->text()});
    return texts;
}

// A chart opened after another patient's shows exactly what it shows when opened first: nothing of the last one.
TEST_F(ChartTest, AChartAfterAnotherShowsWhatItShowsOpenedFirst) {
    // The second patient lacks what the first has: no diet, no membership, no history.
    Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbpatient2 SET DietID = NULL WHERE IDNum = '2612002'"));
    Db().Execute(QStringLiteral("DELETE FROM PATIENT_DATA..tbPatientHistory WHERE IDNum = '2612002'"));
    const std::pair<const char*, const char*> cases[] = {
        {"2612001", "2612002"}, {"2612002", "2612001"}, {"2612005", "2612002"}, {"2612001", "2612005"}};
    for (const auto& [first, second] : cases) {
        SCOPED_TRACE(std::string(first) + " then " + second);
        ui::Forms::DestroyAll();
        frmFinal* alone = OpenChart(OpenList(), QString::fromLatin1(second));
        ASSERT_NE(alone, nullptr);
        const auto expected = HeaderTexts(alone);
        ui::Forms::DestroyAll();
        frmSearch* list = OpenList();
        ASSERT_NE(OpenChart(list, QString::fromLatin1(first)), nullptr);
        frmFinal* chart = OpenChart(list, QString::fromLatin1(second));
        ASSERT_NE(chart, nullptr);
        EXPECT_EQ(HeaderTexts(chart), expected);
    }
}

// A header that cannot be loaded for the next patient leaves its boxes empty: never the last patient's texts.
TEST_F(ChartTest, AFailedHeaderLoadShowsNothingOfTheLastPatient) {
    const struct {
        const char* what;
        const char* next;
        const char* hospital;
        const char* change; // made between the double-click and the header load
        const char* message; // the error shown, if any
    } cases[] = {
        {"admission gone", "2612002", "00100002", "DELETE FROM PATIENT_DATA..tbPatient WHERE IDNum = '2612002'",
         nullptr},
        {"header unreadable", "2612003", "00100003", "DROP TABLE BUILD_FILE..tbCoHowAdmitted", "tbCoHowAdmitted"},
    };
    // The header load reads the admission again: the double-click's first click is longer ago than a double-click.
    const int interval = QApplication::doubleClickInterval();
    QApplication::setDoubleClickInterval(0);
    const auto restore = qScopeGuard([interval] { QApplication::setDoubleClickInterval(interval); });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ui::Forms::DestroyAll();
        frmSearch* list = OpenList();
        frmFinal* chart = OpenChart(list, QStringLiteral("2612001"));
        ASSERT_NE(chart, nullptr);
        ASSERT_EQ(chart->txtPatient->text(), QStringLiteral("Santos, Ramon Cruz"));
        Click(list, QString::fromLatin1(c.next));
        list->mshflexList_DblClick();
        ASSERT_EQ(Chart(), chart);
        ASSERT_TRUE(chart->Timer1->isActive());
        Db().Execute(QString::fromLatin1(c.change));
        if (c.message) prompter().ExpectMessageContaining(QString::fromLatin1(c.message));
        chart->Timer1_Timer();
        prompter().VerifyDone();
        for (const auto& [box, text] : HeaderTexts(chart)) {
            if (box == QStringLiteral("txtPno")) EXPECT_EQ(text, QString::fromLatin1(c.hospital));
            else if (box == QStringLiteral("txtId")) EXPECT_EQ(text, QString::fromLatin1(c.next));
            else if (box == QStringLiteral("lblPhilhealth")) EXPECT_EQ(text, QStringLiteral(" "));
            else EXPECT_TRUE(text.isEmpty()) << box.toStdString() << ": " << text.toStdString();
        }
        EXPECT_TRUE(chart->tabSSTab1->currentWidget()->isEnabled());
    }
}

// A double-click reads the admission once, at its first click: the chart it opens shows the admission as read
// then. A chart opened later than a double-click after the click reads it again.
TEST_F(ChartTest, TheChartShowsTheAdmissionItsDoubleClickRead) {
    const int interval = QApplication::doubleClickInterval();
    const auto restore = qScopeGuard([interval] { QApplication::setDoubleClickInterval(interval); });
    const struct {
        int interval;
        const char* room;
    } cases[] = {{60000, "ICU-02"}, {0, "ICU-09"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.interval);
        ui::Forms::DestroyAll();
        Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET RoomID = 'ICU-02' WHERE IDNum = '2612002'"));
        QApplication::setDoubleClickInterval(c.interval);
        frmSearch* list = OpenList();
        ASSERT_NE(OpenChart(list, QStringLiteral("2612001")), nullptr);
        Click(list, QStringLiteral("2612002"));
        Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET RoomID = 'ICU-09' WHERE IDNum = '2612002'"));
        list->mshflexList_DblClick();
        frmFinal* chart = Chart();
        ASSERT_NE(chart, nullptr);
        chart->Timer1_Timer();
        EXPECT_EQ(chart->txtPatient->text(), QStringLiteral("Reyes, Ana Lopez"));
        EXPECT_EQ(chart->txtRoom->text(), QString::fromLatin1(c.room));
    }
}

// While the request lists load into the activity tab's grids (when the tab comes to the front after the header has
// read them), the progress panel floats over the top of the tabs; the page under it stays put.
TEST_F(ChartTest, TheProgressPanelFloatsOverTheTabsWhileTheListsLoad) {
    frmSearch* list = OpenList();
    frmFinal* chart = OpenChart(list, QStringLiteral("2612001"));
    ASSERT_NE(chart, nullptr);
    chart->window()->resize(1366, 740);
    chart->window()->show();
    QApplication::processEvents();
    const QRect tabs = chart->tabSSTab1->geometry();
    QRect panel;
    QRect tabsWhileLoading;
    bool shown = false;
    bool onTop = false;
    QObject::connect(chart->ProgressBarMeter, &QProgressBar::valueChanged, chart, [&] {
        shown = chart->pctMeter->isVisible();
        panel = chart->pctMeter->geometry();
        tabsWhileLoading = chart->tabSSTab1->geometry();
        QWidget* seen = chart->pctMeter->parentWidget()->childAt(panel.center());
        onTop = seen == chart->pctMeter || chart->pctMeter->isAncestorOf(seen);
    });
    OpenChart(list, QStringLiteral("2612002"));
    EXPECT_FALSE(shown);
    gesture::Click(chart->tabSSTab1->tabBar(), chart->tabSSTab1->tabBar()->tabRect(1).center());
    ASSERT_EQ(chart->tabSSTab1->currentIndex(), 1);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(onTop);
    EXPECT_EQ(tabsWhileLoading, tabs);
    const QRect tabsUnderPanel(chart->tabSSTab1->mapTo(chart->pctMeter->parentWidget(), QPoint()), tabs.size());
    EXPECT_TRUE(tabsUnderPanel.contains(panel)) << panel.x() << "," << panel.y() << " " << panel.width() << "x"
                                                << panel.height();
    EXPECT_FALSE(chart->pctMeter->isVisible());
    EXPECT_EQ(chart->tabSSTab1->geometry(), tabs);
}

// The chart's title names each patient's own package and tags, also when it follows another patient's chart.
TEST_F(ChartTest, TitleCarriesEachPatientsOwnPackageAndTags) {
    const QString packaged = QStringLiteral("Executive Package Type : Executive Check-Up Gold") + QString(10, u' ') +
                             QStringLiteral("( Patient is Tag As VIP PATIENT ) ( Patient is Senior Citizen )"
                                            "Executive Package Type : Executive Gold Admission");
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("2612005"), packaged},
        {QStringLiteral("2612001"), QStringLiteral("Clinical Procedure")},
        {QStringLiteral("2612005"), packaged},
    };
    frmSearch* list = OpenList();
    for (const auto& [id, title] : cases) {
        frmFinal* chart = OpenChart(list, id);
        ASSERT_NE(chart, nullptr);
        EXPECT_EQ(chart->windowTitle(), title) << id.toStdString();
    }
}

// F5 reloads the header, tags and all: the title carries each tag once however often the nurse presses it.
TEST_F(ChartTest, TitleTagsStayOnceThroughHeaderReloads) {
    const QString packaged = QStringLiteral("Executive Package Type : Executive Check-Up Gold") + QString(10, u' ') +
                             QStringLiteral("( Patient is Tag As VIP PATIENT ) ( Patient is Senior Citizen )"
                                            "Executive Package Type : Executive Gold Admission");
    frmFinal* chart = OpenChart(OpenList(), QStringLiteral("2612005"));
    ASSERT_NE(chart, nullptr);
    gesture::Show(chart);
    for (int press = 0; press < 2; ++press) {
        gesture::Click(chart->txtPatient);
        gesture::Press(Qt::Key_F5);
        // The reload runs on the timer's one tick once the key's handler has ended, on a busy station perhaps
        // already within the key press.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !chart->Timer1->isActive(); })) << "the header never reloaded";
        EXPECT_EQ(chart->windowTitle(), packaged) << press;
    }
}

TEST_F(ChartTest, PrecautionsBlinkOnlyWhileThePatientHasThem) {
    Db().Execute(QStringLiteral("UPDATE STATION..tbNursing_Settings SET ShowPrecautions = 1"));
    LoadHospitalSettings();
    frmSearch* list = OpenList();
    frmFinal* chart = OpenChart(list, QStringLiteral("2612001")); // fall precaution
    EXPECT_FALSE(chart->cmdPrecautions->isHidden());
    EXPECT_TRUE(chart->tmrBlinkPrecautions->isActive());
    chart->BlinkStep = 2;
    chart->tmrBlinkPrecautions_Timer();
    EXPECT_EQ(chart->cmdPrecautions->FaceColor(), QColor(255, 255, 0));
    EXPECT_EQ(chart->BlinkStep, 3);
    Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatientHistory SET Precautions = ' ' WHERE IDNum = '2612001'"));
    chart->tmrPrecautions_Timer();
    EXPECT_FALSE(chart->tmrBlinkPrecautions->isActive());
}

TEST_F(ChartTest, PatientInformationShowsThePickedRowsOwnAdmission) {
    frmSearch* list = OpenList();
    Click(list, QStringLiteral("2612014"));
    // Something else validated another admission meanwhile.
    ASSERT_TRUE(PatientRecord().ValidateAdmission(QStringLiteral("2612001")));
    Db().Execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster2 (HospNum, Philhealth) VALUES ('00100015', '0')"));
    frmInfo info;
    EXPECT_EQ(info.lblPatient->text(), QStringLiteral("Muñoz, José Ibáñez"));
    EXPECT_EQ(info.lblInfo[1]->text(), QStringLiteral("2612014"));
    EXPECT_EQ(info.lblInfo[3]->text(), QStringLiteral("ICU-14"));
    EXPECT_EQ(info.lblInfo[4]->text(), QStringLiteral("Ma. Concepción Muñoz"));
    EXPECT_EQ(info.lblInfo[2]->text(), QStringLiteral("12/11/2026 10:30:00 PM"));
}

// The main window after the demo nurse signed in, with the patient list in it.
class SignedInTest : public ChartTest {
protected:
    void SetUp() override {
        ChartTest::SetUp();
        mdiICUMenu::SetInstanceLockPath(QDir(lockDir_.path()).filePath(QStringLiteral("quellmar.lock")));
        const QString folder = DataFolder();
        components::Register(QStringLiteral("Tavrel_User.clsCurrentuser"), [folder] {
            auto u = std::make_shared<components::clsCurrentuser>();
            u->DataFolder = folder;
            return std::shared_ptr<components::Component>(u);
        });
        modGlobals::ResetSharedState();
        menu_ = ui::Forms::Load<mdiICUMenu>();
        prompter().ExpectModal<components::frmLogin>([](components::frmLogin& d) {
            d.txtUserID->setText(QStringLiteral("N1001"));
            d.txtPassword->setText(QStringLiteral("nurse1"));
            d.cmdOK->click();
        });
        ASSERT_TRUE(menu_->MDIForm_Load());
        // The one-shot step a second later, as its timer runs it: the splash, then the patient list. Run here, it
        // cannot come in the middle of what the test does, however slow the machine.
        prompter().ExpectModal<frmSplash>([](frmSplash& s) { s.Timer1_Timer(); });
        menu_->Timer1_Timer();
        ASSERT_NE(ui::Forms::Find<frmSearch>(), nullptr);
    }
    void TearDown() override {
        mdiICUMenu::SetInstanceLockPath(QString());
        ChartTest::TearDown();
    }
    QTemporaryDir lockDir_;
    mdiICUMenu* menu_ = nullptr;
};

TEST_F(SignedInTest, FromSignInToTheChartHeader) {
    frmSearch* list = ui::Forms::Find<frmSearch>();
    ASSERT_NE(list, nullptr);
    TypeKeys(list->txtSearch[0], QStringLiteral("muñoz\r"));
    ASSERT_EQ(Admissions(list), QStringList{QStringLiteral("2612014")});
    EXPECT_FALSE(chart::IsMainMenuEnabled(QStringLiteral("mnuInquiry"))); // nobody picked after a search
    frmFinal* chart = OpenChart(list, QStringLiteral("2612014"));
    EXPECT_TRUE(chart::IsMainMenuEnabled(QStringLiteral("mnuInquiry")));
    EXPECT_TRUE(chart::IsMainMenuEnabled(QStringLiteral("mnuInfo")));
    EXPECT_FALSE(chart::IsMainMenuEnabled(QStringLiteral("mnuMaintained"))); // keeps no other room
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->txtPatient->text(), QStringLiteral("Muñoz, José Ibáñez"));
    EXPECT_EQ(chart->txtDoctor2->text(), QStringLiteral("Estrada, Antonio R."));
    EXPECT_EQ(chart->lblPhilhealth[1]->text(), QStringLiteral(" NON-PHIC"));
}

// Personal Info and the patient's ledger act on the patient she picked: kept while he is listed when she comes back
// to the list, and disabled once he left the unit and the list was read again, until she picks another.
TEST_F(SignedInTest, OnceHerPatientLeftTheUnitPersonalInfoAndTheLedgerWaitForHerNextPick) {
    frmSearch* list = ui::Forms::Find<frmSearch>();
    ASSERT_NE(list, nullptr);
    const auto enabled = [] {
        return chart::IsMainMenuEnabled(QStringLiteral("mnuInfo")) &&
               chart::IsMainMenuEnabled(QStringLiteral("mnuLedger"));
    };
    const auto disabled = [] {
        return !chart::IsMainMenuEnabled(QStringLiteral("mnuInfo")) &&
               !chart::IsMainMenuEnabled(QStringLiteral("mnuLedger"));
    };
    Click(list, QStringLiteral("2612002"));
    EXPECT_TRUE(enabled());
    list->Form_Activate();
    EXPECT_TRUE(enabled());
    EXPECT_EQ(CurrentIdNum, QStringLiteral("2612002"));
    Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET RoomID = '305' WHERE IDNum = '2612002'"));
    list->Form_Activate();
    ASSERT_FALSE(Admissions(list).contains(QStringLiteral("2612002")));
    EXPECT_TRUE(disabled()) << "Personal Info or the ledger would open " << CurrentIdNum.toStdString();
    Click(list, list->mshflexList->TextMatrix(1, 2));
    EXPECT_TRUE(enabled());
}

// The chart opened maximized over the list; whichever way it closes, the list comes back as it was, maximized.
TEST_F(SignedInTest, ThePatientListComesBackMaximizedWhenTheChartCloses) {
    struct Case {
        const char* how;
        std::function<void(frmFinal*, frmSearch*)> close;
    } cases[] = {
        {"exit button", [this](frmFinal* chart, frmSearch*) {
             prompter().ExpectMessage(QStringLiteral("Do you really want to exit?"), ui::Answer::Yes);
             chart->cmdExit_Click();
         }},
        {"closed for a room transfer", [](frmFinal* chart, frmSearch* list) {
             chart->Form_Unload();
             list->ReturnFromChart();
         }},
        {"frame's close button", [this](frmFinal* chart, frmSearch*) {
             // It asks as the exit button does.
             prompter().ExpectMessage(QStringLiteral("Do you really want to exit?"), ui::Answer::Yes);
             qobject_cast<QMdiSubWindow*>(chart->parentWidget())->close();
         }},
    };
    menu_->show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        frmSearch* list = ui::Forms::Find<frmSearch>();
        ASSERT_NE(list, nullptr);
        auto* listFrame = qobject_cast<QMdiSubWindow*>(list->parentWidget());
        ASSERT_NE(listFrame, nullptr);
        EXPECT_TRUE(listFrame->isMaximized());
        list->txtSearch[0]->clear();
        TypeKeys(list->txtSearch[0], QStringLiteral("muñoz\r"));
        frmFinal* chart = OpenChart(list, QStringLiteral("2612014"));
        ASSERT_NE(chart, nullptr);
        EXPECT_TRUE(qobject_cast<QMdiSubWindow*>(chart->parentWidget())->isMaximized());
        c.close(chart, list);
        prompter().VerifyDone();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(Chart(), nullptr);
        EXPECT_TRUE(listFrame->isMaximized());
        EXPECT_EQ(menu_->mdiArea->activeSubWindow(), listFrame);
        EXPECT_EQ(listFrame->size(), menu_->mdiArea->viewport()->size());
        for (auto* link : list->lblProcedures) EXPECT_FALSE(link->isEnabled());
    }
}

} // namespace
