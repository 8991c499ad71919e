#pragma once
// A chart band's picture, drawn through Qt Charts in a module opened with the first chart.
#include <QImage>
#include <QSizeF>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace report {

struct ChartData {
    QString type; // "line" or "bar"
    QString title;
    QStringList categories;
    std::vector<std::pair<QString, std::vector<std::optional<double>>>> series;
};

// The chart drawn at print resolution into a picture the size of `points`; `axis` gets the value axis as it is
// labelled ("0 to 450,000 by 50,000").
// Throws Error when the charts module is missing.
std::shared_ptr<const QImage> RenderChart(const ChartData& data, const QSizeF& points, QString* axis = nullptr);

// The charts module's drawing, behind RenderChart.
using RenderChartFunction = void(const ChartData& data, const QSizeF& points, QString* axis,
                                 std::shared_ptr<const QImage>* picture);

} // namespace report
