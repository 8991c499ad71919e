#include "platform/report/Chart.h"

#include "platform/module/Module.h"
#include "platform/report/Error.h"

namespace report {

std::shared_ptr<const QImage> RenderChart(const ChartData& data, const QSizeF& points, QString* axis) {
    // Qt Charts is opened with the first chart printed, not at every start.
    std::shared_ptr<const QImage> picture;
    module::FunctionOr<RenderChartFunction, Error>("charts", "quellmar_render_chart",
                                                   QStringLiteral("the reports' charts"))(data, points, axis, &picture);
    return picture;
}

} // namespace report
