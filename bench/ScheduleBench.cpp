// The operating-room schedule at hospital scale: the chart's tab shown for a patient (rooms, day layout and the
// day's bookings of twenty-four rooms), every day of the month clicked in turn, and the station's request list.
#include "HospitalScale.h"
#include "chart/frmFinal.h"
#include "core/modGlobals.h"
#include "platform/ui/DayPlanner.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Prompter.h"
#include "requests/frmScheduleRequestStatus.h"

#include <QCalendarWidget>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// A message during a measured step is a fault of the bench data: printed and answered.
class PrintingPrompter : public ui::Prompter {
public:
    ui::Answer MsgBox(const QString& text, ui::Buttons, const QString&, ui::Icon, int) override {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
        return ui::Answer::OK;
    }
    int ShowModal(QDialog&) override { return 0; }
    QString SaveFileName(const QString&, const QString&, const QString&) override { return {}; }
};

frmFinal* Chart() {
    bench::OpenHospital();
    // Set at every benchmark: the benchmarks of other windows, run in between in any order, set their own.
    ui::SetPrompter(std::make_unique<PrintingPrompter>());
    return ui::Forms::Load<frmFinal>();
}

void BM_ScheduleTabFirstShowing(benchmark::State& state) {
    frmFinal* chart = Chart();
    for (auto _ : state) {
        chart->MonthView1->setSelectedDate(modGlobals::ServerNow.date());
        chart->LoadORRooms();
        chart->FillScheduleTimes();
    }
    state.counters["rooms"] = static_cast<double>(chart->Schedule1->Rooms().size());
    state.counters["bookings"] = static_cast<double>(chart->Schedule1->Appointments().size());
}
QUELLMAR_BENCHMARK(BM_ScheduleTabFirstShowing)->Unit(benchmark::kMillisecond);

// The nurse walks the month: each day of the current month clicked on the calendar, its bookings laid out.
void BM_ScheduleMonthOfDays(benchmark::State& state) {
    frmFinal* chart = Chart();
    chart->LoadORRooms();
    const QDate today = modGlobals::ServerNow.date();
    qsizetype bookings = 0;
    for (auto _ : state) {
        bookings = 0;
        for (int d = 1; d <= today.daysInMonth(); ++d) {
            const QDate day(today.year(), today.month(), d);
            chart->MonthView1->setSelectedDate(day);
            chart->MonthView1_DateClick(day);
            // Laid out as the planner paints it.
            for (int i = 0; i < static_cast<int>(chart->Schedule1->Appointments().size()); ++i)
                benchmark::DoNotOptimize(chart->Schedule1->AppointmentRect(i));
            bookings += static_cast<qsizetype>(chart->Schedule1->Appointments().size());
        }
    }
    state.counters["days"] = today.daysInMonth();
    state.counters["bookings"] = static_cast<double>(bookings);
}
QUELLMAR_BENCHMARK(BM_ScheduleMonthOfDays)->Unit(benchmark::kMillisecond);

void BM_ScheduleRequestList(benchmark::State& state) {
    Chart();
    frmScheduleRequestStatus list;
    for (auto _ : state) list.Form_Load();
    state.counters["rows"] = list.mshflexPending->Rows() - 1;
}
QUELLMAR_BENCHMARK(BM_ScheduleRequestList)->Unit(benchmark::kMillisecond);

} // namespace
