// The chart's vital signs and nurses' notes tabs on the hospital-scale database: a thirty-day stay read every 15
// minutes (2,880 readings) and its 270 notes listed, and one signed set of readings saved with its reload.
#include "HospitalScale.h"
#include "chart/frmFinal.h"
#include "core/HospitalSettings.h"
#include "core/Validation.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Prompter.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// The nurse signs every save at once; a message is a fault of the bench data, printed and never waited for.
class SigningPrompter : public ui::Prompter {
public:
    ui::Answer MsgBox(const QString& text, ui::Buttons, const QString&, ui::Icon, int) override {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
        return ui::Answer::No;
    }
    int ShowModal(QDialog&) override {
        modGlobals::ValidatedUserID = QStringLiteral("N1001");
        return QDialog::Accepted;
    }
    QString SaveFileName(const QString&, const QString&, const QString&) override { return {}; }
};

frmFinal* ChartOf(const QString& IdNum) {
    ui::SetPrompter(std::make_unique<SigningPrompter>());
    bench::OpenHospital();
    modGlobals::LoadHospitalSettings();
    frmFinal* chart = ui::Forms::Find<frmFinal>();
    if (!chart) chart = ui::Forms::Load<frmFinal>();
    chart->resize(1366, 768);
    chart->txtId->setText(IdNum);
    chart->txtDateAdmitted->setText(QStringLiteral("01/01/2020 08:00:00 AM"));
    return chart;
}

void BM_VitalSignsTabOfAThirtyDayStay(benchmark::State& state) {
    frmFinal* chart = ChartOf(QStringLiteral("3123457"));
    for (auto _ : state)
        chart->Get_VitalSigns();
    state.counters["readings"] = chart->mshflexProcessed[3]->Rows() - 2;
}
QUELLMAR_BENCHMARK(BM_VitalSignsTabOfAThirtyDayStay)->Unit(benchmark::kMillisecond);

// The click as the nurse makes it: checks, signature, the reading and its marker in one committed transaction,
// then the two-day list read again.
void BM_VitalSignsSaved(benchmark::State& state) {
    bench::WritableCopy copy(QStringLiteral("vitals"), {QStringLiteral("STATION.db"), QStringLiteral("PATIENT_DATA.db")});
    frmFinal* chart = ChartOf(QStringLiteral("3123458"));
    chart->Get_VitalSigns();
    for (auto _ : state) {
        chart->cmbProfile->setCurrentIndex(4);
        chart->txtBloodPressure[0]->setText(QStringLiteral("120"));
        chart->txtBloodPressure[1]->setText(QStringLiteral("80"));
        chart->txtTemperature->setText(QStringLiteral("37.1"));
        chart->txtRespiratoryrate->setText(QStringLiteral("18"));
        chart->txtPulserate->setText(QStringLiteral("84"));
        chart->txtO2Sat->setText(QStringLiteral("97"));
        chart->cmdSaveVitalSign_Click();
        // The stay keeps its two days: the next save reloads the same list.
        state.PauseTiming();
        modGlobals::Db().Execute(QStringLiteral("DELETE FROM STATION..tbNurseVitalSigns WHERE IDNUM = '3123458' "
                                                "AND TRANSNUM > 'VS00100192'"));
        state.ResumeTiming();
    }
    state.counters["readings"] = chart->mshflexProcessed[3]->Rows() - 2;
}
QUELLMAR_BENCHMARK(BM_VitalSignsSaved)->Unit(benchmark::kMillisecond);

void BM_NotesTabOfAThirtyDayStay(benchmark::State& state) {
    frmFinal* chart = ChartOf(QStringLiteral("3123457"));
    for (auto _ : state)
        chart->LoadNurseNotes();
    state.counters["notes"] = chart->mshflexPrevNotes->Rows() - 1;
}
QUELLMAR_BENCHMARK(BM_NotesTabOfAThirtyDayStay)->Unit(benchmark::kMillisecond);

} // namespace
