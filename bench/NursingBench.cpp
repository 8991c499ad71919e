// The chart's record editors, the patient's doctors and the fluid sheet on the hospital-scale database: each window
// opened and loaded, and each save committed (durability on), for one of the unit's patients.
#include "HospitalScale.h"
#include "chart/frmFinal.h"
#include "core/HospitalSettings.h"
#include "core/Validation.h"
#include "core/frmTransaction_UserValidation.h"
#include "core/modGlobals.h"
#include "nursing/frmCheckData.h"
#include "nursing/frmDoctors.h"
#include "nursing/frmFluid.h"
#include "nursing/frmHtWt.h"
#include "nursing/frmPostDiet.h"
#include "nursing/frmPrecautions.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Prompter.h"

#include <QCoreApplication>
#include <QPointer>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <optional>

namespace {

// The nurse confirms every question and signs in whenever asked; the success messages are answered at once.
class NursePrompter : public ui::Prompter {
public:
    ui::Answer MsgBox(const QString& text, ui::Buttons buttons, const QString&, ui::Icon, int) override {
        if (buttons == ui::Buttons::OKOnly && !text.contains(QStringLiteral("ucces")) &&
            text != QStringLiteral("Record updated."))
            std::fprintf(stderr, "message: %s\n", qPrintable(text));
        return ui::Answer::Yes;
    }
    int ShowModal(QDialog& d) override {
        if (dynamic_cast<frmTransaction_UserValidation*>(&d)) {
            modGlobals::ValidatedUserID = QStringLiteral("N1001");
            modGlobals::ValidatedUserName = QStringLiteral("Dela Cruz, Maria Santos");
            return 1;
        }
        return 0;
    }
    QString SaveFileName(const QString&, const QString&, const QString&) override { return {}; }
};

// The chart of the unit's first patient, opened once.
// The benchmarks of other windows, run in between in any order, set their own prompter and may close every window:
// the nurse's prompter is set again each time, and the chart opened again when it is gone.
frmFinal* Chart() {
    ui::SetPrompter(std::make_unique<NursePrompter>());
    static QPointer<frmFinal> chart;
    if (!chart) {
        bench::OpenHospital();
        modGlobals::LoadHospitalSettings();
        chart = bench::OpenUnitChart();
    }
    return chart;
}

// A window of its own for each round, destroyed outside the measured time.
template <class T> T* Fresh() {
    auto* w = new T();
    ui::Forms::Add(w);
    return w;
}
// Without an event loop the posted events of every round would pile up and slow the next ones: they are handled
// here, outside the measured time.
template <class T> void Discard(T* w) {
    ui::Forms::Unload(w);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The files a record editor's save writes: the patient's record and the station log.
QStringList WrittenByEditors() { return {QStringLiteral("STATION.db"), QStringLiteral("PATIENT_DATA.db")}; }

frmDoctors* Doctors(frmFinal* chart) {
    auto* w = Fresh<frmDoctors>();
    w->IdNum = chart->txtId->text();
    w->PName = chart->txtPatient->text();
    w->Form_Load();
    w->Form_Activate();
    return w;
}

void BM_DoctorsOpenAndLoad(benchmark::State& state) {
    frmFinal* chart = Chart();
    if (!chart) return state.SkipWithError("no chart");
    for (auto _ : state) {
        frmDoctors* w = Doctors(chart);
        state.PauseTiming();
        Discard(w);
        state.ResumeTiming();
    }
}
QUELLMAR_BENCHMARK(BM_DoctorsOpenAndLoad)->Unit(benchmark::kMillisecond);

void BM_DoctorsOpenAndLoadForSms(benchmark::State& state) {
    frmFinal* chart = Chart();
    if (!chart) return state.SkipWithError("no chart");
    for (auto _ : state) {
        auto* w = Fresh<frmDoctors>();
        w->SMSMode = true;
        w->IdNum = chart->txtId->text();
        w->Form_Load();
        w->Form_Activate();
        state.PauseTiming();
        Discard(w);
        state.ResumeTiming();
    }
}
QUELLMAR_BENCHMARK(BM_DoctorsOpenAndLoadForSms)->Unit(benchmark::kMillisecond);

void BM_DoctorsSave(benchmark::State& state) {
    bench::WritableCopy copy(QStringLiteral("doctors"), WrittenByEditors());
    frmFinal* chart = Chart();
    if (!chart) return state.SkipWithError("no chart");
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        frmDoctors* w = Doctors(chart);
        w->txtDoctor[3]->setText(QString::number(101 + i++ % 12));
        w->txtDoctor_Edited(3);
        state.ResumeTiming();
        w->cmdOption_Click(0);
        state.PauseTiming();
        Discard(w);
        state.ResumeTiming();
    }
}
QUELLMAR_BENCHMARK(BM_DoctorsSave)->Unit(benchmark::kMillisecond);

// Opens, loads and (with `save`) saves one of the chart's editors per round.
template <class T> void EditorRounds(benchmark::State& state, bool save, void (*prepare)(T&, int), void (*act)(T&)) {
    std::optional<bench::WritableCopy> copy;
    if (save) copy.emplace(QStringLiteral("editor"), WrittenByEditors());
    if (!Chart()) return state.SkipWithError("no chart");
    int i = 0;
    for (auto _ : state) {
        if (save) state.PauseTiming();
        T* w = Fresh<T>();
        w->Form_Load();
        if (prepare) prepare(*w, i++);
        if (save) {
            state.ResumeTiming();
            act(*w);
        }
        state.PauseTiming();
        Discard(w);
        state.ResumeTiming();
    }
}

void HtWtValues(frmHtWt& w, int i) {
    w.txtHeight[1]->setText(QString::number(150 + i % 40));
    w.txtHeight[0]->setText(QString::number(50 + i % 30));
}
void HtWtSave(frmHtWt& w) {
    w.cmdOption_Click(0);
}
void BM_HeightWeightOpen(benchmark::State& s) {
    EditorRounds<frmHtWt>(s, false, nullptr, nullptr);
}
void BM_HeightWeightSave(benchmark::State& s) {
    EditorRounds<frmHtWt>(s, true, HtWtValues, HtWtSave);
}
QUELLMAR_BENCHMARK(BM_HeightWeightOpen)->Unit(benchmark::kMillisecond);
QUELLMAR_BENCHMARK(BM_HeightWeightSave)->Unit(benchmark::kMillisecond);

void DietPick(frmPostDiet& w, int i) {
    w.txtDietCode->setText(QStringLiteral("D0%1").arg(1 + i % 6));
    w.txtRemarks->setPlainText(QStringLiteral("Remarks %1").arg(i));
}
void DietSave(frmPostDiet& w) {
    w.Command1_Click(0);
}
void BM_PostDietOpen(benchmark::State& s) {
    EditorRounds<frmPostDiet>(s, false, nullptr, nullptr);
}
void BM_PostDietSave(benchmark::State& s) {
    EditorRounds<frmPostDiet>(s, true, DietPick, DietSave);
}
QUELLMAR_BENCHMARK(BM_PostDietOpen)->Unit(benchmark::kMillisecond);
QUELLMAR_BENCHMARK(BM_PostDietSave)->Unit(benchmark::kMillisecond);

void MissingData(frmCheckData& w, int i) {
    w.txtEntry[1]->setPlainText(QStringLiteral("Chief complaint %1").arg(i));
}
void MissingDataSave(frmCheckData& w) {
    w.cmdOption_Click(0);
}
void BM_MissingDataOpen(benchmark::State& s) {
    EditorRounds<frmCheckData>(s, false, nullptr, nullptr);
}
void BM_MissingDataSave(benchmark::State& s) {
    EditorRounds<frmCheckData>(s, true, MissingData, MissingDataSave);
}
QUELLMAR_BENCHMARK(BM_MissingDataOpen)->Unit(benchmark::kMillisecond);
QUELLMAR_BENCHMARK(BM_MissingDataSave)->Unit(benchmark::kMillisecond);

void PrecautionsEdit(frmPrecautions& w, int i) {
    w.cmdBtn_Click(1);
    w.txtPrecautions->setPlainText(QStringLiteral("Precaution %1").arg(i));
}
void PrecautionsSave(frmPrecautions& w) {
    w.cmdBtn_Click(1);
}
void BM_PrecautionsOpen(benchmark::State& s) {
    EditorRounds<frmPrecautions>(s, false, nullptr, nullptr);
}
void BM_PrecautionsSave(benchmark::State& s) {
    EditorRounds<frmPrecautions>(s, true, PrecautionsEdit, PrecautionsSave);
}
QUELLMAR_BENCHMARK(BM_PrecautionsOpen)->Unit(benchmark::kMillisecond);
QUELLMAR_BENCHMARK(BM_PrecautionsSave)->Unit(benchmark::kMillisecond);

// The fluid sheet of a patient with a week of rows, opened on one of those days.
frmFluid* Sheet() {
    auto* w = Fresh<frmFluid>();
    w->SetPatient(QStringLiteral("B0000301"), QStringLiteral("3000301"), QStringLiteral("Last301, First301 M"));
    return w;
}

void BM_FluidSheetOpenAndLoad(benchmark::State& state) {
    if (!Chart()) return state.SkipWithError("no chart");
    for (auto _ : state) {
        frmFluid* w = Sheet();
        w->Form_Load();
        w->dtpDate->setDate(QDate(2019, 1, 13));
        state.PauseTiming();
        Discard(w);
        state.ResumeTiming();
    }
}
QUELLMAR_BENCHMARK(BM_FluidSheetOpenAndLoad)->Unit(benchmark::kMillisecond);

void BM_FluidSheetSaveShift(benchmark::State& state) {
    bench::WritableCopy copy(QStringLiteral("fluid"), WrittenByEditors());
    if (!Chart()) return state.SkipWithError("no chart");
    frmFluid* w = Sheet();
    w->Form_Load();
    w->dtpDate->setDate(QDate(2019, 1, 13));
    int i = 0;
    for (auto _ : state) {
        w->txtOral[i % 4]->setText(QString::number(100 + i));
        w->cmdSave_Click(i++ % 4);
        state.PauseTiming();
        QCoreApplication::sendPostedEvents();
        state.ResumeTiming();
    }
    Discard(w);
}
QUELLMAR_BENCHMARK(BM_FluidSheetSaveShift)->Unit(benchmark::kMillisecond);

} // namespace
