// The charts module: Qt Charts, and the OpenGL libraries it brings, are opened with the first chart printed.
#include "platform/module/Module.h"
#include "platform/report/Chart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QGraphicsScene>
#include <QLineSeries>
#include <QLocale>
#include <QPainter>
#include <QValueAxis>
#include <cmath>

// Builds the chart in an off-screen scene, paints the scene into an image and hands the image over
// at the end. The order matters: the series settle the lowest and highest value, these settle the
// value axis, and only then can the step, the label format and the text for `axis` be read from
// it. `axis` may be null; `picture` may not.
QUELLMAR_MODULE_FUNCTION void quellmar_render_chart(const report::ChartData& data, const QSizeF& points, QString* axis,
                                                   std::shared_ptr<const QImage>* picture) {
    static_assert(std::is_same_v<decltype(quellmar_render_chart), report::RenderChartFunction>);
    using namespace report;
    constexpr double kScale = 200.0 / 72; // 200 dots to the inch: sharp on paper, light in a PDF
    // 360 by 216 points become 1000 by 600 pixels.
    auto image = std::make_shared<QImage>((points * kScale).toSize(), QImage::Format_ARGB32_Premultiplied);
    image->fill(Qt::white);
    QGraphicsScene scene;
    auto* chart = new QChart(); // owned by the scene
    scene.addItem(chart);
    chart->setTitle(data.title);
    chart->setAnimationOptions(QChart::NoAnimation);
    // A single series without a name has nothing to tell in a legend.
    chart->legend()->setVisible(data.series.size() > 1 || (!data.series.empty() && !data.series[0].first.isEmpty()));
    auto* categories = new QBarCategoryAxis(chart);
    categories->append(data.categories);
    auto* values = new QValueAxis(chart);
    chart->addAxis(categories, Qt::AlignBottom);
    chart->addAxis(values, Qt::AlignLeft);
    // The range of the values met so far; both count only once `any` is true, so the first value
    // replaces the zeros.
    double low = 0, high = 0;
    bool any = false;
    auto extend = [&](double v) {
        low = any ? std::min(low, v) : v;
        high = any ? std::max(high, v) : v;
        any = true;
    };
    if (data.type == QLatin1String("bar")) {
        auto* bars = new QBarSeries(chart);
        for (const auto& [name, points] : data.series) {
            auto* set = new QBarSet(name, bars);
            // A bar set places its values by position, so a missing value goes in as 0; leaving it
            // out would move the later bars one category to the left.
            for (const auto& v : points) {
                *set << v.value_or(0);
                extend(v.value_or(0));
            }
            bars->append(set);
        }
        chart->addSeries(bars);
        bars->attachAxis(categories);
        bars->attachAxis(values);
        // Bars grow from zero, so zero belongs to the range even when all values lie above it.
        low = std::min(low, 0.0);
    } else {
        for (const auto& [name, points] : data.series) {
            auto* line = new QLineSeries(chart);
            line->setName(name);
            line->setPointsVisible(true);
            // The point keeps its category's index as x. A missing value adds no point, and the
            // line runs straight between its neighbours.
            for (size_t i = 0; i < points.size(); ++i)
                if (points[i]) {
                    line->append(static_cast<double>(i), *points[i]);
                    extend(*points[i]);
                }
            chart->addSeries(line);
            line->attachAxis(categories);
            line->attachAxis(values);
        }
    }
    if (any) {
        // A tenth of the spread, or for equal values a tenth of the value but at least 1: a flat
        // 50 gets a margin of 5, so the range never has zero height.
        const double margin = high > low ? (high - low) * 0.1 : std::max(1.0, std::abs(high) * 0.1);
        values->setRange(low < 0 || data.type != QLatin1String("bar") ? low - margin : 0, high + margin);
        // Round steps (0, 50,000, 100,000, ...) read at a glance; amounts of pesos need no decimals on the axis.
        values->applyNiceNumbers();
    }
    // Read after the nice numbers are applied, since they change the range and the tick count.
    const double step = values->tickCount() > 1 ? (values->max() - values->min()) / (values->tickCount() - 1) : 0;
    // A step of 0.05 gives 1.3, rounded up to 2 decimals; steps from 1 up need none, and 3 is the
    // most.
    const int decimals = step >= 1 || step == 0 ? 0 : std::min(3, static_cast<int>(std::ceil(-std::log10(step))));
    values->setLabelFormat(QStringLiteral("%.%1f").arg(decimals));
    if (axis)
        *axis = QStringLiteral("%1 to %2 by %3")
                    .arg(QLocale(QLocale::English).toString(values->min(), 'f', decimals),
                         QLocale(QLocale::English).toString(values->max(), 'f', decimals),
                         QLocale(QLocale::English).toString(step, 'f', decimals));
    const QRectF target(QPointF(0, 0), points * kScale);
    // Laid out at 1.5 units to the point and then scaled up to the pixels, so that titles and
    // labels grow with the picture: a width of 360 points is 540 units painted over 1000 pixels.
    chart->setGeometry(QRectF(QPointF(0, 0), points * 1.5));
    scene.setSceneRect(chart->geometry());
    QPainter painter(image.get());
    painter.setRenderHint(QPainter::Antialiasing);
    scene.render(&painter, target, scene.sceneRect());
    *picture = image;
}
