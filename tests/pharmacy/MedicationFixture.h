#pragma once
#include "../chart/ChartFixture.h"
#include "pharmacy/MedicationWindows.h"

// The chart's fixture with the medication windows registered, as start-up registers them, and medicines posted
// by the pharmacy to a demo patient that has none of its own.
class MedicationTest : public ChartTest {
protected:
    void SetUp() override {
        ChartTest::SetUp();
        pharmacy::RegisterMedicationWindows();
        // The demo's room-transfer notice is settled: the list would ask about it before the chart opens.
        Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbRoom_Transfer_Communication SET RecordStatus = 'C'"));
    }

    void TearDown() override {
        // Other test cases of this program see the request menu as start-up would without these windows.
        for (const char* name : {"frmAdministeredMeds", "frmHomeMeds", "frmTranscription", "frmTranscriptionStatus"})
            ui::UnregisterWindow(QString::fromLatin1(name));
        ChartTest::TearDown();
    }

    frmFinal* Open(const QString& IdNum = QString::fromLatin1(kPatient)) {
        frmFinal* chart = OpenChart(OpenList(), IdNum);
        EXPECT_NE(chart, nullptr) << IdNum.toStdString();
        return chart;
    }

    // A pharmacy line on the patient's stock card, posted hours before the fixed clock.
    void Post(const QString& slip, const QString& item, double quantity, int hoursAgo, int sequence,
              const QString& idNum = QString::fromLatin1(kPatient)) {
        Db().Execute(QStringLiteral("INSERT INTO INVENTORY..tbInvStockCard (RefNum, IdNum, ItemID, LocationID, "
                                    "Quantity, Amount, TransDate, UserID, SequenceNumber) "
                                    "VALUES (?, ?, ?, 'MPHARM', ?, 0, ?, 'N1002', ?)"),
                     {slip, idNum, item, quantity, FixedNow().addSecs(-3600 * hoursAgo), sequence});
    }
    QString Text(const QString& sql, const db::Params& params = {}) { return Scalar(sql, params).toString(); }

    static constexpr const char* kPatient = "2612002";
};
