#include "platform/report/Chart.h"

#include "platform/module/Module.h"
#include "platform/report/Error.h"

namespace report {

std::shared_ptr<const QImage> RenderChart(const ChartData& data, const QSizeF& points, QString* axis) {
    // Qt Charts is opened with the first chart printed, not at every start.
    RenderChartFunction* render = nullptr;
    try {
        render = module::Function<RenderChartFunction>("charts", "quellmar_render_chart",
                                                       QStringLiteral("the reports' charts"));
    } catch (const module::Missing& e) {
        throw Error(e.Description());
    }
    std::shared_ptr<const QImage> picture;
    render(data, points, axis, &picture);
    return picture;
}

} // namespace report
