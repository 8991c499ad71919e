// The discharge window's list of the unit's cleared patients, as the nurse opens it or returns to it: the settings
// read, the procedure's rows and the grid filled. And the two saves that end a stay in a room, durability on: a
// discharge home from that window, and a room transfer from the chart.
#include "HospitalScale.h"
#include "chart/frmFinal.h"
#include "core/HospitalSettings.h"
#include "core/frmTransaction_UserValidation.h"
#include "core/modGlobals.h"
#include "discharge/frmDischargeComm.h"
#include "discharge/frmDischargeMenu.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Prompter.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

void BM_DischargeWindowList(benchmark::State& state) {
    bench::OpenHospital();
    modGlobals::LoadHospitalSettings();
    discharge::frmDischargeComm window;
    for (auto _ : state) {
        window.Form_Load();
        benchmark::DoNotOptimize(window.mshFlexDcrList->rowCount());
    }
}

// Every question is answered Yes and the nurse signs in when asked; a refusal is printed, so a save that did not
// happen is seen.
class DischargingNurse : public ui::Prompter {
public:
    ui::Answer MsgBox(const QString& text, ui::Buttons, const QString&, ui::Icon, int) override {
        if (!text.contains(QStringLiteral("successfully")) && !text.contains(QStringLiteral("Do you want to proceed")) &&
            !text.contains(QStringLiteral("Are you sure")))
            std::fprintf(stderr, "message: %s\n", qPrintable(text));
        return ui::Answer::Yes;
    }
    int ShowModal(QDialog& d) override {
        if (!dynamic_cast<frmTransaction_UserValidation*>(&d)) return 0;
        modGlobals::ValidatedUserID = QStringLiteral("N1001");
        return 1;
    }
    QString SaveFileName(const QString&, const QString&, const QString&) override { return {}; }
};

void BM_DischargeSave(benchmark::State& state) {
    ui::SetPrompter(std::make_unique<DischargingNurse>());
    bench::WritableCopy copy(QStringLiteral("discharge"), {QStringLiteral("STATION.db"), QStringLiteral("PATIENT_DATA.db")});
    modGlobals::LoadHospitalSettings();
    discharge::frmDischargeComm window;
    window.Form_Load();
    if (window.mshFlexDcrList->IsEmpty()) return state.SkipWithError("nobody is ready for discharge");
    const QString idNum = window.mshFlexDcrList->TextMatrix(1, 1);
    for (auto _ : state) {
        state.PauseTiming();
        modGlobals::Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET DcrDate = NULL WHERE IDNum = ?"),
                                 {idNum});
        window.Form_Load();
        window.mshFlexDcrList->setCurrentCell(1, 3);
        window.mshFlexDcrList_DblClick();
        window.txtFinalDiagnosis->setPlainText(QStringLiteral("Community-acquired pneumonia, resolved"));
        window.ChooseResult(1);
        window.ChooseDisposition(0);
        state.ResumeTiming();
        window.lblExit_Click(1);
    }
    if (!modGlobals::Db().Open(QStringLiteral("SELECT IDNum FROM PATIENT_DATA..tbPatient WHERE IDNum = ? AND "
                                              "DcrDate IS NULL"),
                               {idNum})
             .Eof())
        state.SkipWithError("the discharge was not saved");
}
BENCHMARK(BM_DischargeSave)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(7)->ReportAggregatesOnly(true);

void BM_RoomTransferSave(benchmark::State& state) {
    ui::SetPrompter(std::make_unique<DischargingNurse>());
    bench::WritableCopy copy(QStringLiteral("transfer"), {QStringLiteral("STATION.db"), QStringLiteral("PATIENT_DATA.db")});
    modGlobals::Db().Execute(
        QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET IsAllowRoomTransferWithPendingRequest = 1"));
    modGlobals::LoadHospitalSettings();
    bool moved = true;
    for (auto _ : state) {
        state.PauseTiming();
        frmFinal* chart = bench::OpenUnitChart();
        if (!chart) return state.SkipWithError("no chart");
        const QString idNum = chart->txtId->text().trimmed(), room = chart->txtRoom->text().trimmed();
        discharge::frmDischargeMenu window;
        window.Form_Load();
        window.txtNewRoom->setText(room == u"ICU-15" ? QStringLiteral("ICU-14") : QStringLiteral("ICU-15"));
        window.txtNewRoom_Validate();
        state.ResumeTiming();
        window.cmdTransfer_Click(0);
        state.PauseTiming();
        moved = moved && window.Transferred();
        // Back to the bed the census had, so every round moves a patient of the same unit.
        modGlobals::Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET RoomID = ? WHERE IDNum = ?"),
                                 {room, idNum});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    if (!moved) state.SkipWithError("a transfer was not saved");
    ui::Forms::DestroyAll();
}
BENCHMARK(BM_RoomTransferSave)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(7)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK(BM_DischargeWindowList)->Unit(benchmark::kMillisecond);
