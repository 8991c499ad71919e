#pragma once
// A chart band's picture, drawn through Qt Charts.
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
std::shared_ptr<const QImage> RenderChart(const ChartData& data, const QSizeF& points, QString* axis = nullptr);

} // namespace report
