#pragma once
#include "ChartFixture.h"
#include "app/StationWindows.h"
#include "platform/ui/KeptWindowRegistrations.h"
#include "chart/DepartmentGate.h"
#include "core/clsParameters.h"

#include <QVariantList>
#include <vector>

// The chart of a demo patient with every window its commands open stood in by a launcher that records what the
// chart handed over (and whether the STAT bypass was open at that moment): these tests are about each command's
// guards and what it hands over, not about the windows, whose own tests open them. Only a window the program's start
// registers may be stood in for, so a command whose window the program lacks fails here as it fails the nurse.
class ChartCommandsTest : public ChartTest {
public:
    struct Opened {
        QString window;
        QVariantMap inputs;
        bool statBypass;
    };

    static QStringList Targets() {
        return {QStringLiteral("frmHtWt"),          QStringLiteral("frmPharmacyRequest"),
                QStringLiteral("frmPostDiet"),      QStringLiteral("frmDischargeMenu"),
                QStringLiteral("frmCharge"),        QStringLiteral("frmHBPS"),
                QStringLiteral("frmHBPSCaseRate"),  QStringLiteral("frmCashAssessment"),
                QStringLiteral("frmNotificationforHemodialysis"), QStringLiteral("frmAdministeredMeds"),
                QStringLiteral("frmDoctors"),       QStringLiteral("frmAssessmentClinical"),
                QStringLiteral("frmCheckData"),     QStringLiteral("frmDCRInstructionMedicationSheet"),
                QStringLiteral("HistopathRequest"), QStringLiteral("frmReprintLabForm_BRAV"),
                QStringLiteral("frmPrecautions"),   QStringLiteral("frmCSREntry"),
                QStringLiteral("frmPHEntry"),       QStringLiteral("ValidateICDCode"),
                QStringLiteral("StatementOfAccount")};
    }

    // The windows the program's start registers, read once from a registry built as the start builds it.
    static const QStringList& StationWindows() {
        static const QStringList names = [] {
            const ui::KeptWindowRegistrations kept;
            app::RegisterStationWindows();
            QStringList registered = ui::RegisteredWindows();
            // The result tabs' loads joined with the windows; the chart's tests register their own.
            frmFinal::ResetRoutines();
            return registered;
        }();
        return names;
    }

    void SetUp() override {
        StationWindows();
        ChartTest::SetUp();
        // The demo's room-transfer notice is settled: the list would ask about it before the chart opens.
        Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbRoom_Transfer_Communication SET RecordStatus = 'C'"));
        for (const QString& name : Targets()) Capture(name);
    }
    void TearDown() override {
        for (const QString& name : Targets()) ui::UnregisterWindow(name);
        ChartTest::TearDown();
    }

    // Registers the stand-in of a window; `act` runs while it is "open" (a window's own save, for example).
    void Capture(const QString& name, std::function<void()> act = {}) {
        EXPECT_TRUE(StationWindows().contains(name, Qt::CaseInsensitive))
            << name.toStdString() << " is not a window the program registers";
        ui::RegisterWindow(name, [this, name, act](const QVariantMap& inputs) {
            opened.push_back({name, inputs, chart::IsStatBypassOpen()});
            if (act) act();
            return QVariantMap();
        });
    }
    QStringList OpenedWindows() const {
        QStringList names;
        for (const auto& o : opened) names << o.window;
        return names;
    }

    // The signed-in nurse without one of her rights.
    void WithoutRight(const QString& code) {
        const QString rights = Scalar(QStringLiteral("SELECT EmployeeRights FROM STATION..tbNurseUserRights "
                                                     "WHERE EmployeeID = 'N1001'"))
                                   .toString();
        QStringList codes = rights.split(u'|', Qt::SkipEmptyParts);
        codes.removeAll(code);
        Db().Execute(QStringLiteral("UPDATE STATION..tbNurseUserRights SET EmployeeRights = ? WHERE EmployeeID = "
                                    "'N1001'"),
                     {QStringLiteral("|") + codes.join(u'|')});
    }

    frmFinal* Open(const QString& IdNum, bool outPatient = false) {
        frmSearch* list = OpenList();
        if (outPatient) list->optPatientType[1]->setChecked(true);
        frmFinal* chart = OpenChart(list, IdNum);
        EXPECT_NE(chart, nullptr) << IdNum.toStdString();
        return chart;
    }
    // The nurse presses a function key while the focus is in a box of the chart.
    static void Press(frmFinal* chart, Qt::Key key) { PressKey(chart->txtPatient, key); }

    static QString ClosedAccount() {
        return QStringLiteral("The patient's account has already been closed. \n\nIf you have transactions to make, "
                              "please notify the Billing staff immediately for further instructions.");
    }
    static QString Cleared(const QString& department, const QString& ending) {
        return QStringLiteral("Patient is already cleared by (%1). %2 the Billing staff immediately for further "
                              "instructions.")
            .arg(department, ending);
    }
    static QString CashBasis(const QString& charges) {
        return QStringLiteral("The patient's account has been placed under cash basis for ( %1 ) by the Billing "
                              "Officer. Please advise the patient/watcher to see the Billing staff immediately for "
                              "further instructions.")
            .arg(charges);
    }
    static QString AlreadySent() { return QStringLiteral("Sorry, discharge order was already sent for this patient."); }

    std::vector<Opened> opened;
};
