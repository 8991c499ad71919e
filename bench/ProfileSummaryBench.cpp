// The chart's patient profile and clinical summary tabs on the hospital-scale database: stay 3123459 kept thirty
// days with 400 medicines issued and 60 imaging results (a fifth of them rich text), its profile and allergies.
#include "HospitalScale.h"
#include "chart/frmFinal.h"
#include "components/FamilyComponents.h"
#include "core/HospitalSettings.h"
#include "core/modGlobals.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Prompter.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTextEdit>
#include <benchmark/benchmark.h>

namespace {

frmFinal* ThirtyDayStayChart() {
    ui::SetPrompter(std::make_unique<bench::AnsweringPrompter>());
    bench::OpenHospital();
    modGlobals::LoadHospitalSettings();
    if (!modGlobals::NurseConfinementService)
        modGlobals::NurseConfinementService =
            components::CreateAs<components::clsConfinement>(QStringLiteral("Fennomar.clsConfinement"));
    if (!modGlobals::NurseConfinementResultsService)
        modGlobals::NurseConfinementResultsService =
            components::CreateAs<components::clsConfinementResults>(QStringLiteral("Fennomar.clsConfinementResults"));
    frmFinal* chart = ui::Forms::Find<frmFinal>();
    if (!chart) chart = ui::Forms::Load<frmFinal>();
    chart->resize(1366, 768);
    chart->txtId->setText(QStringLiteral("3123459"));
    chart->txtPno->setText(QStringLiteral("B0123459"));
    return chart;
}

// The tab as it opens: the personal labels read afresh and the patient's stays listed.
void BM_ClinicalSummaryTabOpened(benchmark::State& state) {
    frmFinal* chart = ThirtyDayStayChart();
    for (auto _ : state) chart->LoadClinicalSummary();
    state.counters["stays"] = chart->mshflexClin->DataRowCount();
}
QUELLMAR_BENCHMARK(BM_ClinicalSummaryTabOpened)->Unit(benchmark::kMillisecond);

// View on the thirty-day stay: the stay, its medicines and the three imaging lists built into the document.
void BM_ClinicalSummaryOfAThirtyDayStay(benchmark::State& state) {
    frmFinal* chart = ThirtyDayStayChart();
    chart->LoadClinicalSummary();
    chart->mshflexClin->SetRow(1);
    chart->mshflexClin_Click();
    if (chart->mshflexClin->TextMatrix(1, 1).trimmed() != QLatin1String("3123459")) {
        state.SkipWithError("the stay is not listed");
        return;
    }
    for (auto _ : state) chart->cmdClinical_Click(0);
    const QString text = chart->rtbClinical->toPlainText();
    state.counters["medicines"] = static_cast<double>(text.count(QStringLiteral("ITEM "), Qt::CaseInsensitive));
    state.counters["results"] = static_cast<double>(text.count(QStringLiteral("Chest X-ray Portable")) +
                                                    text.count(QStringLiteral("Whole Abdomen Ultrasound")) +
                                                    text.count(QStringLiteral("CT Scan Head Plain")));
    state.counters["blocks"] = chart->rtbClinical->document()->blockCount();
}
QUELLMAR_BENCHMARK(BM_ClinicalSummaryOfAThirtyDayStay)->Unit(benchmark::kMillisecond);

// The profile tab loaded: allergies, the nurses' profile and the admission's history onto 41 boxes and 12 texts.
void BM_PatientProfileLoaded(benchmark::State& state) {
    frmFinal* chart = ThirtyDayStayChart();
    for (auto _ : state) chart->LoadPatientProfile();
    int ticked = 0;
    for (auto* b : chart->chkAllergy) ticked += b->isChecked();
    state.counters["allergies"] = ticked;
}
QUELLMAR_BENCHMARK(BM_PatientProfileLoaded)->Unit(benchmark::kMillisecond);

} // namespace
