// Every window that shows a patient, opened for one patient and worked in, then opened for the next as the
// station opens it: nothing of the first patient (name, numbers, what the nurse typed) is left in any of its
// controls. One row per window; a new window is one more row.
#include "ChartInMainWindowFixture.h"
#include "EveryWindow.h"
#include "billing/BillingWindows.h"
#include "billing/assessments/frmAssessmentClinical.h"
#include "billing/assessments/frmCashAssessment.h"
#include "billing/charges/frmCharge.h"
#include "billing/dischargeorder/frmHBPS.h"
#include "billing/dischargeorder/frmHBPSCaseRate.h"
#include "core/clsParameters.h"
#include "discharge/frmDischargeMenu.h"
#include "discharge/instructions/frmDCRInstructionMedicationSheet.h"
#include "nursing/frmCheckData.h"
#include "nursing/frmDoctors.h"
#include "nursing/frmHtWt.h"
#include "nursing/frmPostDiet.h"
#include "nursing/frmPrecautions.h"
#include "pharmacy/RequestEntry.h"
#include "pharmacy/frmAdministeredMeds.h"
#include "pharmacy/frmHomeMeds.h"
#include "pharmacy/frmPharmacyRequest.h"
#include "pharmacy/frmRequestReprint.h"
#include "pharmacy/frmReturn.h"
#include "requests/HemodialysisAndReferralWindows.h"
#include "requests/LabFormReprints.h"
#include "requests/frmExamChecklist.h"
#include "requests/frmNotificationforHemodialysis.h"
#include "requests/frmRequest.h"
#include "ValidationScript.h"
#include "platform/report/ReportViewer.h"
#include "shell/frmReportViewer.h"
#include "components/FamilyComponents.h"
#include "components/Labresultviewer.h"
#include "platform/text/Text.h"
#include "discharge/DischargeWindows.h"
#include "nursing/NursingWindows.h"
#include "pharmacy/MedicationWindows.h"
#include "pharmacy/PharmacyWindows.h"
#include "pharmacy/ReturnWindows.h"
#include "requests/RequestWindows.h"
#include "results/LaboratoryTab.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTextEdit>
#include <functional>

using namespace modGlobals;

namespace {

// The first patient, the marks of him a window may show, and what the nurse types in his windows.
const QString kFirst = QStringLiteral("2612001");
const QString kNext = QStringLiteral("2612002");
const QString kTyped = QStringLiteral("QZX");
const QStringList kMarksOfFirst = {QStringLiteral("Santos"), QStringLiteral("00100001"), kFirst, kTyped};

// Every text a control of the window shows.
QStringList TextsOf(QWidget* window) {
    QStringList texts{window->windowTitle()};
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (auto* e = qobject_cast<QLineEdit*>(w)) texts << e->text();
        else if (auto* t = qobject_cast<QTextEdit*>(w)) texts << t->toPlainText();
        else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) texts << p->toPlainText();
        else if (auto* c = qobject_cast<QComboBox*>(w)) texts << c->currentText();
        else if (auto* l = qobject_cast<QLabel*>(w)) texts << l->text();
        else if (auto* b = qobject_cast<QAbstractButton*>(w)) texts << b->text();
        else if (auto* g = qobject_cast<QTableWidget*>(w)) {
            for (int r = 0; r < g->rowCount(); ++r)
                for (int c = 0; c < g->columnCount(); ++c)
                    if (QTableWidgetItem* item = g->item(r, c)) texts << item->text();
        } else if (auto* list = qobject_cast<QListWidget*>(w)) {
            for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
        }
    }
    return texts;
}

// What of the first patient the window still shows.
QStringList LeftOfFirst(QWidget* window) {
    QStringList left;
    for (const QString& text : TextsOf(window))
        for (const QString& mark : kMarksOfFirst)
            if (text.contains(mark)) left << text;
    left.removeDuplicates();
    return left;
}

// The nurse types into the window's first free box.
void TypeIntoFirstBox(QWidget* window) {
    for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
        if (!box->isVisible() || !box->isEnabled() || box->isReadOnly()) continue;
        gesture::Click(box);
        gesture::Type(kTyped);
        return;
    }
    for (QPlainTextEdit* box : window->findChildren<QPlainTextEdit*>()) {
        if (!box->isVisible() || !box->isEnabled() || box->isReadOnly()) continue;
        gesture::Click(box);
        gesture::Type(kTyped);
        return;
    }
}

class PatientCarryOverTest;
using Use = std::function<void(QWidget*)>;
using Opener = std::function<void(PatientCarryOverTest&, frmFinal*, const Use&)>;
using Prepare = std::function<void(PatientCarryOverTest&)>;

// A window, what the station must allow for it to open, and how the nurse opens it for the chart's patient; the
// opener runs `use` on the window while it is shown and leaves it closed where it is modal.
struct CarriedRow {
    const char* name;
    Opener open;
    Prepare prepare = {};
};

class PatientCarryOverTest : public ChartInMainWindowTest, public ::testing::WithParamInterface<CarriedRow> {
protected:
    void SetUp() override {
        ChartInMainWindowTest::SetUp();
        // A drug catalogue an earlier test's start-up left behind reads that test's database, gone by now.
        modGlobals::DrugLookup.reset();
        RegisterEveryWindowBeyondTheChart();
        LabResultViewer = components::CreateAs<components::Labresultviewer>(QStringLiteral("Wespir.Labresultviewer"));
        // The nurse may post charges; neither patient waits on a request that would keep a window shut.
        Db().Execute(QStringLiteral("UPDATE STATION..tbNurseUserRights SET EmployeeRights = REPLACE(EmployeeRights, "
                                    "'|1|2|', '|1|2|3|') WHERE EmployeeID = 'N1001'"));
        Db().Execute(QStringLiteral("DELETE FROM STATION..tbNurseCommunicationFile WHERE IDNum IN (?, ?)"),
                     {kFirst, kNext});
    }
    void TearDown() override {
        if (LabResultViewer && LabResultViewer->Window()) LabResultViewer->Window()->close();
        LabResultViewer.reset();
        // The windows registered here leave with the test: a later test finds only its own.
        for (const char* name :
             {"frmAssessmentClinical", "frmAssessmentEntry", "frmCashAssessment", "frmCharge", "frmChargeSlipVerification",
              "frmClaimBillSLip", "frmListPackage", "frmPipe", "frmHBPS", "frmHBPSCaseRate", "frmCdfViewing",
              "frmRecievable", "frmCancelMaintainedRoom", "frmClearPatient", "frmDischargeComm", "frmDischargeMenu",
              "frmDischargeNotice", "frmMaintainedRoom", "frmNewPatients", "frmProcessNotification",
              "frmDCRInstructionMedicationSheet", "frmDCRInstructionMedicationSheetNew", "frmDoctors", "frmFluid",
              "frmHtWt", "frmPostDiet", "frmCheckData", "frmPrecautions", "frmAdministeredMeds", "frmHomeMeds",
              "frmTranscription", "frmTranscriptionStatus", "frmPharmacyRequest", "frmRequestReprint", "frmPHEntry",
              "frmPHEntrywithDosage", "frmPHEntrywithRouting", "frmCSREntry", "frmReturn", "frmReturnER",
              "frmListPosted", "frmListPostedER", "frmPendingReturnedItems", "frmListMSSReferrals", "frmMSSReferral",
              "frmNotificationforHemodialysis", "frmReprintLabForm", "frmReprintLabForm_BRAV", "frmPTRequestEntry",
              "frmRequest", "frmScheduleRequestStatus", "frmAudio", "frmCTfile", "frmHeart", "frmNuclear", "frmPTFile",
              "frmRTfile", "frmNeuRoExams", "frmAutoPrint", "frmPanicValues", "frmRevokedRequests"})
            ui::UnregisterWindow(QLatin1String(name));
        ChartInMainWindowTest::TearDown();
    }

public:
    using ChartInMainWindowTest::OpenByDoubleClick;
    using ChartInMainWindowTest::ClickTab;
    using QuellmarTest::Count;
    using QuellmarTest::Scalar;
    ScriptedPrompter& Answers() { return prompter(); }
    // The text of the slip last shown.
    QString LastSlipText() const {
        QString text;
        for (QWidget* w : ui::Forms::Loaded())
            if (auto* v = dynamic_cast<frmReportViewer*>(w))
                if (auto report = v->CRViewer1->ReportSource()) text = report->PageText().join(u'\n');
        return text;
    }
    // A switch of the station's own settings, read again as the chart reads them.
    void Parameter(const QString& field, bool on) {
        Switch(field, on);
        clsParameters::Shared().LoadParameters();
    }

    void Check(const CarriedRow& row) {
        if (row.prepare) row.prepare(*this);
        frmFinal* c = OpenByDoubleClick(kFirst);
        ASSERT_NE(c, nullptr);
        int reached = 0;
        row.open(*this, c, [&](QWidget* w) {
            ++reached;
            TypeIntoFirstBox(w);
        });
        prompter().VerifyDone();
        ASSERT_EQ(reached, 1) << "the window did not open for the first patient";
        c = OpenByDoubleClick(kNext);
        ASSERT_NE(c, nullptr);
        ASSERT_EQ(text::Trim(c->txtId->text()), kNext);
        QStringList left;
        reached = 0;
        row.open(*this, c, [&](QWidget* w) {
            ++reached;
            left = LeftOfFirst(w);
        });
        prompter().VerifyDone();
        ASSERT_EQ(reached, 1) << "the window did not open for the next patient";
        EXPECT_TRUE(left.isEmpty()) << left.join(QStringLiteral(" | ")).toStdString();
    }
};

// The nurse signs for the action the window is opened for.
void Signs(PatientCarryOverTest& t) {
    AnswerUserValidation(t.Answers(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
}

// A modal window T opened by a click on a button of the chart; `before` answers what is asked before it opens.
template <class T>
Opener ModalFrom(std::function<QAbstractButton*(frmFinal*)> button, Prepare before = {}) {
    return [button, before](PatientCarryOverTest& t, frmFinal* c, const Use& use) {
        if (before) before(t);
        t.Answers().ExpectModal<T>([&use](T& d) {
            use(&d);
            if (d.isVisible()) d.reject();
        });
        gesture::Click(button(c));
    };
}
template <class T> Opener ByCommand(int index, Prepare before = {}) {
    return ModalFrom<T>([index](frmFinal* c) { return c->cmdNextPatient[index]; }, before);
}

// A window that stays beside the chart, found once the command button is clicked and closed by its close box;
// `leaving` answers what it asks when the nurse leaves it with something typed.
template <class T> Opener Beside(int index, QString leaving = {}) {
    return [index, leaving](PatientCarryOverTest& t, frmFinal* c, const Use& use) {
        gesture::Click(c->cmdNextPatient[index]);
        auto* w = ui::Forms::Find<T>();
        ASSERT_NE(w, nullptr);
        use(w);
        if (!leaving.isEmpty()) t.Answers().ExpectMessage(leaving, ui::Answer::Yes);
        gesture::CloseBox(w);
    };
}

// A window of the pharmacy or central supply menu (command 1 or 2), opened by the menu's button `entry`.
template <class T> Opener InPharmacyMenu(int command, int entry, QString leaving = {}) {
    return [command, entry, leaving](PatientCarryOverTest& t, frmFinal* c, const Use& use) {
        t.Answers().ExpectModal<pharmacy::frmPharmacyRequest>([&](pharmacy::frmPharmacyRequest& menu) {
            t.Answers().ExpectModal<T>([&](T& d) {
                use(&d);
                if (!leaving.isEmpty()) t.Answers().ExpectMessage(leaving, ui::Answer::Yes);
                if (d.isVisible()) d.reject();
            });
            gesture::Click(menu.cmdRequest[entry]);
            if (menu.isVisible()) menu.reject();
        });
        gesture::Click(c->cmdNextPatient[command]);
    };
}

// The checklist of another department, opened by ticking the department in the chart's list.
Opener Checklist(const QString& department) {
    return [department](PatientCarryOverTest& t, frmFinal* c, const Use& use) {
        PatientCarryOverTest::ClickTab(c->tabSSTab1, 0);
        QListWidgetItem* item = nullptr;
        for (int i = 0; i < c->lstListOthers->count(); ++i)
            if (c->lstListOthers->item(i)->text().endsWith(department)) item = c->lstListOthers->item(i);
        ASSERT_NE(item, nullptr);
        t.Answers().ExpectModal<requests::frmExamChecklist>([&use](requests::frmExamChecklist& d) {
            use(&d);
            if (d.isVisible()) gesture::Click(d.cmdExit);
        });
        item->setCheckState(Qt::Checked);
    };
}

const QString kLeaveReturns = QStringLiteral("Are you sure to leave this window?");

const CarriedRow kRows[] = {
    {"Chart", [](PatientCarryOverTest&, frmFinal* c, const Use& use) { use(c); }},
    {"LaboratoryResultViewer",
     [](PatientCarryOverTest&, frmFinal* c, const Use& use) {
         PatientCarryOverTest::ClickTab(c->tabSSTab1, 2);
         PatientCarryOverTest::ClickTab(c->tabSSTab2, 3);
         results::LaboratoryTab& lab = results::LaboratoryTab::Of(*c);
         gesture::ClickCell(lab.mshflexLab, 1, 3);
         gesture::Click(lab.cmdLabView[1]);
         QWidget* viewer = LabResultViewer->Window();
         ASSERT_NE(viewer, nullptr);
         use(viewer);
         viewer->close();
         PatientCarryOverTest::ClickTab(c->tabSSTab1, 0);
     }},
    {"HeightAndWeight", ByCommand<frmHtWt>(0)},
    {"PharmacyMenu", ByCommand<pharmacy::frmPharmacyRequest>(1)},
    {"MedicineRequest", InPharmacyMenu<pharmacy::RequestEntry>(1, 0)},
    {"MedicineReturn", InPharmacyMenu<pharmacy::frmReturn>(1, 1, kLeaveReturns),
     [](PatientCarryOverTest& t) { t.Hospital(QStringLiteral("IsAllowPostReturnMedicinesInICU"), 1); }},
    {"TakeHomeMedicines", InPharmacyMenu<frmHomeMeds>(1, 2),
     [](PatientCarryOverTest& t) { t.Hospital(QStringLiteral("TakeHomeMeds"), 1); }},
    {"RequestReprint", InPharmacyMenu<pharmacy::frmRequestReprint>(1, 4)},
    {"CentralSupplyRequest", InPharmacyMenu<pharmacy::RequestEntry>(2, 0)},
    {"SupplyReturn", InPharmacyMenu<pharmacy::frmReturn>(2, 1, kLeaveReturns),
     [](PatientCarryOverTest& t) { t.Hospital(QStringLiteral("IsAllowPostReturnMedicinesInICU"), 1); }},
    {"Diet", ByCommand<frmPostDiet>(3)},
    {"RoomTransfer", ByCommand<discharge::frmDischargeMenu>(4)},
    {"PostCharges", Beside<frmCharge>(5, QStringLiteral("Are you sure you want to leave Post Charges?"))},
    {"PlainDischargeOrder", ByCommand<frmHBPS>(6),
     [](PatientCarryOverTest& t) {
         t.Nursing(QStringLiteral("DOrderCaseRate"), 0);
         t.Hospital(QStringLiteral("EnableSaveButtonDischargeOrder"), 1);
     }},
    {"CaseRateDischargeOrder", ByCommand<frmHBPSCaseRate>(6),
     [](PatientCarryOverTest& t) {
         t.Nursing(QStringLiteral("DOrderCaseRate"), 1);
         t.Hospital(QStringLiteral("EnableSaveButtonDischargeOrder"), 1);
     }},
    {"CashAssessment",
     Beside<frmCashAssessment>(7, QStringLiteral("Are you sure you want to leave Cash Assessment Entry?")),
     [](PatientCarryOverTest& t) { t.Parameter(QStringLiteral("ICUEnableCashAssessmentForAll"), true); }},
    {"HemodialysisNotification", ByCommand<frmNotificationforHemodialysis>(8),
     [](PatientCarryOverTest& t) { t.Parameter(QStringLiteral("ICUShowHemoNotice"), true); }},
    {"MedicinesAdministered", ByCommand<frmAdministeredMeds>(9, Signs)},
    {"AdditionalDoctors", ByCommand<frmDoctors>(10)},
    {"ClinicalAssessment",
     [](PatientCarryOverTest& t, frmFinal* c, const Use& use) {
         // The assessment sits in a modal frame of its own.
         t.Answers().ExpectModal<QDialog>([&](QDialog& host) {
             auto* w = host.findChild<frmAssessmentClinical*>();
             ASSERT_NE(w, nullptr);
             use(w);
             t.Answers().ExpectMessage(QStringLiteral("Are you sure you want to leave Clinical Assessment?"),
                                       ui::Answer::Yes);
             if (host.isVisible()) host.reject();
         });
         gesture::Click(c->cmdNextPatient[11]);
     },
     [](PatientCarryOverTest& t) { t.Hospital(QStringLiteral("IsAllowClinicalAssessmentWithoutValidation"), 1); }},
    {"AdmittingDiagnosis", ByCommand<frmCheckData>(12, Signs)},
    {"DischargeInstructions", ByCommand<discharge::frmDCRInstructionMedicationSheet>(13),
     [](PatientCarryOverTest& t) { t.Nursing(QStringLiteral("ShowDischargeInstructions"), 1); }},
    {"LaboratoryFormReprint", ByCommand<frmReprintLabForm_BRAV>(15),
     [](PatientCarryOverTest& t) { t.Hospital(QStringLiteral("ClientName"), QStringLiteral("BRAV")); }},
    {"Precautions", ModalFrom<frmPrecautions>([](frmFinal* c) { return c->cmdPrecautions; })},
    {"ExamRequestEntry",
     [](PatientCarryOverTest& t, frmFinal* c, const Use& use) {
         PatientCarryOverTest::ClickTab(c->tabSSTab1, 0);
         t.Answers().ExpectModal<frmRequest>([&use](frmRequest& d) {
             use(&d);
             if (d.isVisible()) d.reject();
         });
         gesture::Click(c->cmdLabMore);
     }},
    {"HeartStationChecklist", Checklist(QStringLiteral("HS"))},
};

TEST_P(PatientCarryOverTest, NoWindowShowsTheLastPatientToTheNext) {
    Check(GetParam());
}

INSTANTIATE_TEST_SUITE_P(EveryPatientWindow, PatientCarryOverTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<CarriedRow>& info) { return std::string(info.param.name); });

// ---- What a save sends ----

// The next patient: charged to a company, her hospital number and the company the slip must name.
const QString kNextHospNum = QStringLiteral("00100002");
const QString kNextCompany = QStringLiteral("MAXICARE HEALTHCARE CORP.");

// A save worked for the first patient, then done for the next: the opener of the next patient's window saves in it.
struct SaveRow {
    const char* name;
    Opener first, next;
    std::function<void(PatientCarryOverTest&)> verify;
};

class SaveForTheNextPatientTest : public PatientCarryOverTest {};

// What the window's save wrote names the next patient only.
void Saves(PatientCarryOverTest& t, const SaveRow& row) {
    SCOPED_TRACE(row.name);
    frmFinal* c = t.OpenByDoubleClick(kFirst);
    ASSERT_NE(c, nullptr);
    row.first(t, c, [](QWidget* w) { TypeIntoFirstBox(w); });
    t.Answers().VerifyDone();
    c = t.OpenByDoubleClick(kNext);
    ASSERT_NE(c, nullptr);
    int reached = 0;
    row.next(t, c, [&](QWidget*) { ++reached; });
    t.Answers().VerifyDone();
    ASSERT_EQ(reached, 1);
    row.verify(t);
}

TEST_F(SaveForTheNextPatientTest, WhatASaveSendsIsTheNextPatients) {
    const SaveRow rows[] = {
        {"height and weight", ByCommand<frmHtWt>(0),
         [](PatientCarryOverTest& t, frmFinal* c, const Use& use) {
             t.Answers().ExpectModal<frmHtWt>([&](frmHtWt& w) {
                 use(&w);
                 for (QLineEdit* box : {w.txtHeight[1], w.txtHeight[0]}) {
                     gesture::Click(box);
                     box->selectAll();
                     gesture::Type(box == w.txtHeight[1] ? QStringLiteral("161") : QStringLiteral("57"));
                 }
                 Signs(t);
                 t.Answers().ExpectMessage(QStringLiteral("Height and Weight was succesfully updated."));
                 gesture::Click(w.cmdOption[0]);
             });
             gesture::Click(c->cmdNextPatient[0]);
         },
         [](PatientCarryOverTest& t) {
             EXPECT_EQ(t.Scalar(QStringLiteral("SELECT Height + '/' + Weight FROM PATIENT_DATA..tbPatientHistory "
                                             "WHERE IDNum = ?"),
                                {kNext})
                           .toString(),
                       QStringLiteral("161/57"));
             EXPECT_EQ(t.Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE Remarks LIKE "
                                              "'%NEWH:161%' AND Idnum <> ?"),
                               {kNext}),
                       0);
         }},
        {"post charges", Beside<frmCharge>(5, QStringLiteral("Are you sure you want to leave Post Charges?")),
         [](PatientCarryOverTest& t, frmFinal* c, const Use& use) {
             gesture::Click(c->cmdNextPatient[5]);
             auto* w = ui::Forms::Find<frmCharge>();
             ASSERT_NE(w, nullptr);
             use(w);
             gesture::ClickCell(w->mshflexEntry, 1, 1);
             t.Answers().ExpectMessage(QStringLiteral("Is it Stat or Holiday?"), ui::Answer::No);
             for (const char* value : {"IE", "MVEN", "1"}) {
                 gesture::Type(QString::fromLatin1(value));
                 gesture::Enter();
             }
             t.Answers().ExpectMessage(QStringLiteral("Please verify that the items entered are true and correct. "
                                                      "\n\rDo you want to proceed in saving these charges?"),
                                       ui::Answer::Yes);
             Signs(t);
             gesture::Click(w->Command1[0]);
             t.Answers().ExpectMessage(QStringLiteral("Are you sure you want to leave Post Charges?"), ui::Answer::Yes);
             gesture::CloseBox(w);
         },
         [](PatientCarryOverTest& t) {
             EXPECT_GT(t.Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseCharges WHERE IDNum = ?"), {kNext}),
                       0);
             EXPECT_EQ(t.Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseCharges WHERE IDNum <> ? AND "
                                              "ChargeSlip IN (SELECT ChargeSlip FROM STATION..tbNurseCharges WHERE "
                                              "IDNum = ? AND ItemID = 'MVEN')"),
                               {kNext, kNext}),
                       0);
             EXPECT_GT(t.Count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE IDNum = ? AND "
                                              "ItemID = 'MVEN'"),
                               {kNext}),
                       0);
             // The slip printed names her hospital number and company, nothing of the first patient.
             const QString slip = t.LastSlipText();
             EXPECT_TRUE(slip.contains(kNextHospNum)) << slip.toStdString();
             EXPECT_TRUE(slip.contains(kNextCompany)) << slip.toStdString();
             // (The signed-in nurse is a Santos too: the first patient is known by his whole name.)
             for (const QString& mark : {QStringLiteral("Santos, Ramon"), QStringLiteral("00100001"), kFirst})
                 EXPECT_FALSE(slip.contains(mark)) << mark.toStdString() << "\n" << slip.toStdString();
         }},
    };
    for (const SaveRow& row : rows) Saves(*this, row);
}

} // namespace
