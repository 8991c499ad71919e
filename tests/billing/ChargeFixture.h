#pragma once
#include "../chart/ChartFixture.h"
#include "../support/ValidationScript.h"
#include "BillingGestures.h"
#include "platform/text/Text.h"
#include "billing/BillingWindows.h"
#include "billing/charges/frmCharge.h"
#include "billing/frmDoctorsFee.h"
#include "billing/charges/frmPipe.h"
#include "billing/charges/frmPSIReading.h"
#include "core/HospitalSettings.h"
#include "core/PatientContext.h"
#include "core/clsParameters.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "shell/frmReportViewer.h"

#include <QTreeWidget>
#include <functional>

// What the chart hands a window it opens: its patient as the current-patient values describe her.
inline void AddChartPatient(QVariantMap& inputs) {
    modGlobals::PatientContext patient;
    patient.HospNum = inputs.value(QStringLiteral("txtPno")).toString();
    patient.IdNum = inputs.value(QStringLiteral("txtId")).toString();
    patient.PatientName = inputs.value(QStringLiteral("txtPatient")).toString();
    patient.RoomID = inputs.value(QStringLiteral("txtRoom")).toString();
    patient.Membership = modGlobals::PatientMembership;
    patient.Company = modGlobals::CurrentCompanyName;
    patient.AdmType = modGlobals::PatientAdmType;
    patient.PayLabel = modGlobals::PayPatientLabel;
    patient.RoomClass = modGlobals::CurrentRoomClass;
    patient.AddTo(inputs);
}

// The charge window opened for a demo patient as the chart opens it, with the nurse typing into its entry grid.
class ChargeTest : public ChartTest {
protected:
    void SetUp() override {
        ChartTest::SetUp();
        billing::RegisterWindows();
        // Most cases ask nothing about STAT; the cases about it switch it on.
        Hospital(QStringLiteral("isStat"), 0);
        // The formulary has its own case.
        Switch(QStringLiteral("CheckPNF"), false);
        // The demo posts medicines with their dosage; these cases price and check the lines of a unit that does not,
        // and the dosage's cases switch it on.
        Switch(QStringLiteral("ICUShowDosagePostMedicines"), false);
    }
    void TearDown() override {
        ui::UnregisterWindow(QStringLiteral("frmCharge"));
        ChartTest::TearDown();
    }

    frmCharge* OpenCharges(const QString& IdNum = QStringLiteral("2612001")) {
        QVariantMap inputs;
        inputs.insert(QStringLiteral("txtId"), IdNum);
        inputs.insert(QStringLiteral("txtPno"),
                      Scalar(QStringLiteral("SELECT HospNum FROM PATIENT_DATA..tbPatient WHERE IDNum = ?"), {IdNum}));
        inputs.insert(QStringLiteral("txtRoom"),
                      Scalar(QStringLiteral("SELECT RoomID FROM PATIENT_DATA..tbPatient WHERE IDNum = ?"), {IdNum}));
        inputs.insert(QStringLiteral("txtPatient"), QStringLiteral("Demo patient"));
        inputs.insert(QStringLiteral("lblDeptCode"), QStringLiteral("ICU"));
        inputs.insert(QStringLiteral("Caption"), QStringLiteral("POST CHARGES"));
        QVariantList departments;
        for (db::Recordset rs = Db().Open(QStringLiteral("STATION..sp_ICU_ChargingCodes")); !rs.Eof(); rs.MoveNext())
            departments.append(QVariant(QVariantList{rs.Fields(QStringLiteral("RevenueID")).Text(),
                                                     rs.Fields(QStringLiteral("ItemName")).Text()}));
        inputs.insert(QStringLiteral("lvwDepartments"), departments);
        AddChartPatient(inputs);
        ui::OpenWindow(QStringLiteral("frmCharge"), inputs);
        return ui::Forms::Find<frmCharge>();
    }

    // The nurse types into the box over the current cell and presses Enter.
    static void Type(frmCharge* w, const QString& text) {
        w->txtEntry->setText(text);
        int key = Qt::Key_Return;
        w->entry->txtEntry_KeyDown(key, Qt::NoModifier);
    }
    static void Key(frmCharge* w, int key) { w->entry->txtEntry_KeyDown(key, Qt::NoModifier); }
    // A department and an item typed into the current row. In a department that keeps stock a code with letters
    // first opens the list of items, where the nurse picks it.
    // `then` queues what the entry shows after the pick.
    void Item(frmCharge* w, const QString& dept, const QString& code, const std::function<void()>& then = {}) {
        Type(w, dept);
        billing_gesture::PickIfListed(prompter(), dept, code);
        if (then) then();
        Type(w, code);
    }
    static QString Cell(frmCharge* w, int row, int col) { return w->mshflexEntry->TextMatrix(row, col); }

    // ---- saving ----
    static inline const QString kConfirm = QStringLiteral("Please verify that the items entered are true and correct. "
                                                          "\n\rDo you want to proceed in saving these charges?");
    void SetCounter(qint64 chargeSlip, qint64 second = 1) {
        Db().Execute(QStringLiteral("DELETE FROM STATION..tbICUChargeSlip"));
        Db().Execute(QStringLiteral("INSERT INTO STATION..tbICUChargeSlip (ChargeSlip, IChargeslip) VALUES (?, ?)"),
                     {chargeSlip, second});
    }
    void Setting(const QString& field, const QString& value) {
        Db().Execute(QStringLiteral("DELETE FROM STATION..tbNurseSetup WHERE Field = ?"), {field});
        Db().Execute(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, Description, status) "
                                    "VALUES (?, ?, '', '1')"),
                     {field, value});
        modGlobals::LoadHospitalSettings();
    }
    qint64 Counter(const char* column) {
        return Count(QStringLiteral("SELECT %1 FROM STATION..tbICUChargeSlip").arg(QLatin1String(column)));
    }
    // A ventilator day (a service) and three vials (a stock item).
    frmCharge* MixedGrid() {
        frmCharge* w = OpenCharges();
        Item(w, QStringLiteral("IE"), QStringLiteral("MVEN"));
        Type(w, QStringLiteral("2"));
        Item(w, QStringLiteral("CS"), QStringLiteral("CSR02"));
        Type(w, QStringLiteral("3"));
        return w;
    }
    void AnswerSave() {
        prompter().ExpectMessage(kConfirm, ui::Answer::Yes);
        AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    }
    // ---- pipe oxygen ----
    // The pipe oxygen dialog opened by name for an admission, the nurse acting in it (answered by `nurse` where a
    // workstation's own prompter answers her).
    QVariantMap Pipe(const QString& IdNum, const std::function<void(frmPipe&)>& act,
                     ScriptedPrompter* nurse = nullptr) {
        (nurse ? *nurse : prompter()).ExpectModal<frmPipe>([&](frmPipe& d) { act(d); });
        return ui::OpenWindow(
            QStringLiteral("frmPipe"),
            {{QStringLiteral("Code"), QStringLiteral("OXPI")},
             {QStringLiteral("Description"), QStringLiteral("Oxygen pipe-in per hour")},
             {QStringLiteral("IdNum"), IdNum},
             {QStringLiteral("HospNum"), Scalar(QStringLiteral("SELECT HospNum FROM "
                                                               "PATIENT_DATA..tbPatient WHERE IDNum = ?"),
                                                {IdNum})}});
    }
    qint64 OpenPipes(const QString& IdNum) {
        return Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbOpenClosetank WHERE IDNum = ? AND Status = 1"),
                     {IdNum});
    }
};

// The question before a charge slip prints.
inline const QString kPreprintedOrBlank = QStringLiteral("Print Charge Slip! [YES] Preprinted Form [NO] Blank Paper");

// Saves whose slips print: the layouts of the source tree and a counter of their own.
class PrintedChargeTest : public ChargeTest {
protected:
    void SetUp() override {
        ChargeTest::SetUp();
        report::SetLayoutFolder(TestsPath("/../Reports"));
        SetCounter(4521);
    }
    void TearDown() override {
        report::SetLayoutFolder(QString());
        ChargeTest::TearDown();
    }
    // The mixed grid saved as slip C0004521Q, its slip viewer closed again.
    frmCharge* SavedMixedGrid() {
        frmCharge* w = MixedGrid();
        AnswerSave();
        w->Command1[0]->click();
        prompter().VerifyDone();
        for (frmReportViewer* v : Viewers())
            ui::Forms::Unload(v);
        return w;
    }
    static QList<frmReportViewer*> Viewers() {
        QList<frmReportViewer*> viewers;
        for (QWidget* w : ui::Forms::Loaded())
            if (auto* v = dynamic_cast<frmReportViewer*>(w)) viewers << v;
        return viewers;
    }
};
