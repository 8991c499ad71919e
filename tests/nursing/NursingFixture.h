#pragma once
#include "../chart/ChartFixture.h"
#include "components/clsCodeSearch.h"
#include "core/clsParameters.h"
#include "nursing/NursingWindows.h"

#include <QTableWidget>
#include <functional>

// The chart's fixture with the nursing windows registered, as start-up registers them, and the chart of a demo
// patient open.
class NursingTest : public ChartTest {
protected:
    void SetUp() override {
        ChartTest::SetUp();
        nursing::RegisterWindows();
        // The demo's room-transfer notice is settled: the list would ask about it before the chart opens.
        Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbRoom_Transfer_Communication SET RecordStatus = 'C'"));
    }

    frmFinal* Open(const QString& IdNum) {
        list_ = OpenList();
        frmFinal* chart = OpenChart(list_, IdNum);
        EXPECT_NE(chart, nullptr) << IdNum.toStdString();
        return chart;
    }
    frmSearch* List() const { return list_; }

    // A station switch as the settings table holds it, read again as the windows read it.
    void Switch(const QString& field, bool on) {
        Db().Execute(QStringLiteral("DELETE FROM STATION..tbNurseSetup WHERE Field = ?"), {field});
        Db().Execute(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES (?, ?, '1')"),
                     {field, on ? QStringLiteral("1") : QStringLiteral("0")});
        modGlobals::LoadHospitalSettings();
    }
    // Takes a procedure out of the catalogue: calls to it fail as on a server without it.
    void RemoveProcedure(const QString& name) {
        Db().Execute(QStringLiteral("DELETE FROM main.catalogue_procedures WHERE name = ?"), {name});
    }
    // Replaces a procedure's body in the catalogue (before the run first calls it).
    void ReplaceProcedure(const QString& name, const QString& body) {
        Db().Execute(QStringLiteral("UPDATE main.catalogue_procedures SET body = ? WHERE name = ?"), {body, name});
    }
    // The station-log rows of the admission with these remarks, written by the user at the ICU.
    qint64 Logged(const QString& IdNum, const QString& remarks, const QString& userId = QStringLiteral("N1001")) {
        return Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE Idnum = ? AND Remarks = ? AND "
                                    "UserID = ? AND StationID = 'ICU'"),
                     {IdNum, remarks, userId});
    }
    qint64 LogRows(const QString& IdNum) {
        return Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE Idnum = ?"), {IdNum});
    }
    QString Text(const QString& sql, const db::Params& params = {}) { return Scalar(sql, params).toString(); }

    // The nurse picks the row of the code in the code lookup's list of candidates.
    static void PickFromList(ScriptedPrompter& prompter, const QString& code) {
        prompter.ExpectModal<components::CodeSearchList>([code](components::CodeSearchList& list) {
            for (int r = 0; r < list.lvwCandidates->rowCount(); ++r)
                if (list.lvwCandidates->item(r, 0)->text() == code) {
                    list.Pick(r);
                    return;
                }
            ADD_FAILURE() << "no entry " << code.toStdString();
            list.reject();
        });
    }

private:
    frmSearch* list_ = nullptr;
};
