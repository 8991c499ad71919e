#pragma once
#include "QuellmarTest.h"
#include "ValidationScript.h"
#include "core/HospitalSettings.h"
#include "core/Validation.h"
#include "core/modGlobals.h"
#include "discharge/DischargeWindows.h"
#include "discharge/frmDischargeComm.h"
#include "platform/ui/FlexGrid.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>

// The grid row showing the patient's number in the given column, or -1 when none does.
inline int RowOfPatient(const ui::FlexGrid& g, const QString& idNum, int column = 1) {
    for (int r = 1; r < g.Rows(); ++r)
        if (g.TextMatrix(r, column) == idNum) return r;
    return -1;
}

// The demo unit with the discharge windows registered; 2612005 is cleared and ready to go home.
class DischargeTest : public QuellmarTest {
protected:
    void SetUp() override {
        QuellmarTest::SetUp();
        ConnectStation();
        discharge::RegisterWindows();
        modGlobals::LoadHospitalSettings();
        modGlobals::RefreshServerDate();
    }

    // A fixture that puts the station on a link of its own does it here, before anything holds the connection.
    virtual void ConnectStation() {}

    // Sets a column of the one settings row and reads the settings again, as start-up would.
    void Setting(const QString& table, const QString& column, int value) {
        Db().Execute(QStringLiteral("UPDATE %1 SET %2 = ?").arg(table, column), {value});
        modGlobals::LoadHospitalSettings();
    }
    void StationSwitch(const QString& field) {
        Db().Execute(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES (?, '1', '1')"),
                     {field});
        modGlobals::LoadHospitalSettings();
    }

    std::unique_ptr<discharge::frmDischargeComm> Open() {
        auto w = std::make_unique<discharge::frmDischargeComm>();
        w->Form_Load();
        return w;
    }

    // Double-clicks the patient's row of the list.
    void Pick(discharge::frmDischargeComm& w, const QString& idNum) {
        ui::FlexGrid& g = *w.mshFlexDcrList;
        for (int r = 1; r < g.Rows(); ++r) {
            if (g.TextMatrix(r, 1) == idNum) {
                g.setCurrentCell(r, 3);
                w.mshFlexDcrList_DblClick();
                return;
            }
        }
        FAIL() << "not on the discharge list: " << idNum.toStdString();
    }

    void ExpectDischargeQuestions() {
        prompter().ExpectMessage(QStringLiteral("The patient is about to be discharged. Do you want to proceed?"),
                                 ui::Answer::Yes);
        AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    }

    QString PatientText(const QString& column, const QString& idNum = QStringLiteral("2612005")) {
        return Scalar(QStringLiteral("SELECT ISNULL(%1, '') FROM PATIENT_DATA..tbPatient WHERE IDNum = ?").arg(column),
                      {idNum})
            .toString();
    }
};
