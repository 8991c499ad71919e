// The other departments' checklists on the hospital-scale catalogues: a checklist opened from the chart with its
// department's exams laid out and painted, and one exam ticked through its checks, remarks and price.
#include "HospitalScale.h"
#include "chart/ExamCatalogues.h"
#include "chart/frmFinal.h"
#include "chart/frmRemarks.h"
#include "chart/frmSearch.h"
#include "core/HospitalSettings.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Prompter.h"
#include "requests/RequestWindows.h"
#include "requests/frmExamChecklist.h"

#include <QCoreApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

using requests::frmExamChecklist;

// Shows the checklist as the nurse sees it, lets `work` act in it, then closes it; accepts every remarks dialog.
class ChecklistPrompter : public ui::Prompter {
public:
    std::function<void(frmExamChecklist&)> work;
    ui::Answer MsgBox(const QString& text, ui::Buttons, const QString&, ui::Icon, int) override {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
        return ui::Answer::No;
    }
    int ShowModal(QDialog& d) override {
        if (auto* remarks = dynamic_cast<frmRemarks*>(&d)) {
            remarks->txtReason->setPlainText(QStringLiteral("R/O MASS"));
            remarks->Command1_Click();
            return 1;
        }
        if (auto* checklist = dynamic_cast<frmExamChecklist*>(&d)) {
            checklist->show();
            QCoreApplication::processEvents();
            if (work) work(*checklist);
            checklist->cmdExit_Click();
        }
        return 0;
    }
    QString SaveFileName(const QString&, const QString&, const QString&) override { return {}; }
};

// The bench's prompter while it runs, the earlier one afterwards.
struct PrompterScope {
    ChecklistPrompter* prompter;
    std::unique_ptr<ui::Prompter> previous;
    PrompterScope() {
        auto own = std::make_unique<ChecklistPrompter>();
        prompter = own.get();
        previous = ui::SetPrompter(std::move(own));
    }
    ~PrompterScope() { ui::SetPrompter(std::move(previous)); }
};

// The chart of the unit's first patient, with the checklists registered.
frmFinal* Chart() {
    bench::OpenHospital();
    static bool ready = (modGlobals::LoadHospitalSettings(), requests::RegisterWindows(), true);
    (void)ready;
    if (frmFinal* chart = ui::Forms::Find<frmFinal>()) return chart;
    return bench::OpenUnitChart();
}

// The chart's entry of the department, as the chart hands it to the window.
QVariantMap Inputs(frmFinal* chart, const requests::ChecklistMember& member) {
    for (int i = 0; i < chart->lstListOthers->count(); ++i)
        if (chart::ItemOf(chart->lstListOthers->item(i)).dept == QLatin1String(member.dept))
            return {{QString::fromLatin1(member.deptBox), chart->lstListOthers->item(i)->text()}};
    return {};
}

void BM_OpenChecklist(benchmark::State& state) {
    PrompterScope scope;
    frmFinal* chart = Chart();
    const auto members = requests::ChecklistMembers();
    int i = 0, exams = 0;
    for (auto _ : state) {
        const requests::ChecklistMember& member = members[i++ % members.size()];
        scope.prompter->work = [&exams](frmExamChecklist& w) { exams = w.lstList->count(); };
        ui::OpenWindow(QString::fromLatin1(member.window), Inputs(chart, member));
    }
    state.counters["exams"] = exams;
}
QUELLMAR_BENCHMARK(BM_OpenChecklist)->Unit(benchmark::kMillisecond);

// One CT exam ticked (restriction, pending and processed checks, remarks, price, the order row), then unticked.
void BM_ChecklistTick(benchmark::State& state) {
    // A run that ended with the generated hospital's admissions file changed named this benchmark beside the
    // room-transfer watch: it works on a copy of the files a chart's work may write.
    bench::WritableCopy copy(QStringLiteral("checklist-tick"), {QStringLiteral("STATION.db"), QStringLiteral("PATIENT_DATA.db")});
    PrompterScope scope;
    ui::Forms::DestroyAll();
    frmFinal* chart = Chart();
    const requests::ChecklistMember& ct = *requests::FindChecklistMember(QStringLiteral("frmCTfile"));
    scope.prompter->work = [&state](frmExamChecklist& w) {
        int i = 0;
        for (auto _ : state) {
            QListWidgetItem* item = w.lstList->item(i++ % w.lstList->count());
            item->setCheckState(Qt::Checked);
            state.PauseTiming();
            item->setCheckState(Qt::Unchecked);
            state.ResumeTiming();
        }
    };
    ui::OpenWindow(QString::fromLatin1(ct.window), Inputs(chart, ct));
    state.counters["rows"] = chart->mshflexOrders->DataRowCount();
}
QUELLMAR_BENCHMARK(BM_ChecklistTick)->Unit(benchmark::kMillisecond);

} // namespace
