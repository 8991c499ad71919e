#pragma once
// The layout of a report as read from its file; lengths are in points.
#include "platform/report/Expression.h"

#include <QFont>
#include <QImage>
#include <QLineF>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <optional>

namespace report {

using ExpressionPtr = std::shared_ptr<const Expression>;

struct Column {
    QString field;
    Template caption;
    Template cell;
    QString format;
    int align = Qt::AlignLeft;
    double x = 0;
    double width = 0;
};

struct Field {
    QRectF rect;
    Template text;
    QFont font;
    int align = Qt::AlignLeft;
    ExpressionPtr suppress;
    bool grow = false;
};

struct Shape {
    bool box = false;
    QRectF rect; // a line from topLeft to bottomRight
    double pen = 0.5;
};

struct Picture {
    QRectF rect;
    QString file;
    std::shared_ptr<const QImage> image;
};

struct RecordSection {
    int columns = 1;
    double labelWidth = 0;
    std::vector<std::pair<Template, Template>> items;
};

struct SubreportLink {
    QString name;
    std::vector<std::pair<QString, ExpressionPtr>> link; // the subreport's parameter and the value it takes
};

struct CrossTab {
    QString source;
    ExpressionPtr rows, columns, value;
    QString function = QStringLiteral("max");
    QString columnFormat, valueFormat;
    Template corner;
    double rowWidth = 0;
    bool totals = false;
    // What the columns do when their figures are wider than the page allows: "shrink" their letters, or
    // "continue" on a further page with the rows' names again. A figure or a date never wraps.
    bool continuePages = false;
};

struct Chart {
    QString type = QStringLiteral("line");
    QString source;
    ExpressionPtr category, series, value;
    QString categoryFormat;
    Template title;
    double height = 0;
};

// One part of a band; a band prints its parts one under the other.
struct BandPart {
    ExpressionPtr suppress;
    QFont font;
    int align = Qt::AlignLeft;
    std::vector<Template> text;
    Template label;
    std::vector<std::optional<Template>> cells; // by column
    bool captions = false;
    std::optional<RecordSection> record;
    double height = 0;
    std::vector<Field> fields;
    std::vector<Shape> shapes;
    std::vector<Picture> pictures;
    std::optional<SubreportLink> subreport;
    std::optional<CrossTab> crosstab;
    std::optional<Chart> chart;
    bool newPageBefore = false;
    bool newPageAfter = false;
    double spaceBefore = 0;
    double spaceAfter = 0;
};
using Band = std::vector<BandPart>;

struct Group {
    ExpressionPtr by;
    QString name; // lower-cased: what totals name to reset at this group
    Band header, footer;
    Template outline;
    bool newPage = false;
    bool keepTogether = false;
};

struct DataSource {
    QString name;
    QString sql;
    // The statement as sent, each @Name a "?", and the names in order as written: worked out once when read.
    QString bound;
    QStringList names;
};

struct Layout {
    QSizeF paper{595.28, 841.89};
    QMarginsF margins{36, 36, 36, 36};
    bool landscape = false;
    QFont font;
    std::vector<Column> columns;
    Band reportHeader, pageHeader, detail, pageFooter, summary, reportFooter;
    std::vector<Group> groups;
    std::vector<DataSource> data;
    QStringList sharedFiles; // the files of the shared tables its statements begin with, read with it
    QString hospitalNameField = QStringLiteral("hospitalname");
    QString hospitalAddressField = QStringLiteral("hospitaladdress");
    double BodyWidth() const {
        return (landscape ? paper.height() : paper.width()) - margins.left() - margins.right();
    }
    QSizeF Paper() const { return landscape ? paper.transposed() : paper; }
};

} // namespace report

class QJsonObject;

namespace report {

// Reads a layout (a report's or a subreport's) from its JSON; `folder` is where its pictures are found.
// Subreport objects are left to the caller.
void ReadLayout(const QJsonObject& object, Layout& layout, QStringList& parameters, const QString& name,
                const QString& folder);

} // namespace report
