#pragma once
// The laid-out report: real pages of paper holding texts, lines, boxes and pictures at their places in points,
// painted the same way on the screen, a printer and a PDF file.
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

class QPainter;
class QPaintDevice;

namespace report {

struct PageItem {
    enum class Kind { Text, Line, Box, Image };
    PageItem() = default;
    PageItem(const QRectF& r, const QString& t, const QFont* f, int a) : rect(r), text(t), font(f), align(a) {}
    Kind kind = Kind::Text;
    QRectF rect;  // points from the paper's top left corner; a line runs from topLeft to bottomRight
    QString text; // a text line; the description of a picture
    // A text's font, one object for all the texts in it, kept by the engine for the run of the program: a page
    // holds thousands of texts, and a counted reference each would cost more than the text.
    const QFont* font = nullptr;
    int align = Qt::AlignLeft;
    double pen = 0.5;
    std::shared_ptr<const QImage> image;
};

struct Page {
    std::vector<PageItem> items;
};

// A value printed in a flowing row, as a spreadsheet cell: its row in print order and its column.
struct Cell {
    int row = 0;
    int column = 0;
    QVariant value; // the raw value when the text is one expression; else the text
    QString format;
    bool bold = false;
};

// An entry of the group tree: a group header and where it printed.
struct OutlineEntry {
    int level = 0;
    QString text;
    int page = 0;
    double y = 0;
};

struct Pages {
    QSizeF paper; // points, as oriented
    bool landscape = false;
    std::vector<Page> pages;
    std::vector<OutlineEntry> outline;
    std::vector<Cell> cells;
    // The texts that could not stand whole where the layout put them: a word broken over two lines, a field's
    // lines cut at its height.
    QStringList misfits;
    // Every text line of every page, page by page ("--- page 1 of 3 ---"), the texts of one line joined by " | ".
    QStringList Text(bool pageMarkers = true) const;
};

// Whether a workbook gets this cell as a text (a label, a name) rather than a number or a date.
bool WritesAsText(const Cell& cell);

// Where the words of a text item stand on `device` when its page is painted with `scale` pixels to the point.
QRectF PaintedText(const PageItem& item, double scale, QPaintDevice* device);

// Paints a page with `scale` device pixels to the point, whatever the device's own resolution.
void PaintPage(QPainter& painter, const Page& page, double scale);

} // namespace report
