/*
 * Turns laid-out pages into text lines, painted pages, print jobs and PDF files. Painting,
 * printing and export start from the report's Laid(), which lays the pages out once and keeps
 * them, and all draw through the same page painter, so they differ only in the scale passed.
 * Printing asks for a default printer first and falls back to a PDF in the spool folder when the
 * name comes back empty.
 */
#include "platform/db/PrivateFiles.h"
#include "platform/module/Module.h"
#include "platform/report/Error.h"
#include "platform/report/Pages.h"
#include "platform/report/Printing.h"
#include "platform/report/Report.h"
#include "platform/ui/Prompter.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QStandardPaths>
#include <map>

namespace report {

namespace {

// The one choice for the whole program: SetPrinterChoice writes it through this reference and
// DefaultPrinter reads it. While it is empty, the printing module is asked instead.
std::function<QString()>& PrinterChoice() {
    static std::function<QString()> choice;
    return choice;
}

// Qt's print support is opened with the first print, not at every start.
template <class F> F* PrintingFunction(const char* symbol) {
    return module::FunctionOr<F, Error>("printing", symbol, QStringLiteral("printing"));
}

QString DefaultPrinter() {
    if (PrinterChoice()) return PrinterChoice()();
    return PrintingFunction<DefaultPrinterFunction>("quellmar_default_printer")();
}

} // namespace

void SetPrinterChoice(std::function<QString()> choice) {
    PrinterChoice() = std::move(choice);
}

QString SpoolFolder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(QStringLiteral("spool"));
}

// Laid() appends page headers and footers after the body's items, so the order of the items is not
// the reading order; the map keyed by top puts the lines back from top to bottom.
QStringList Pages::Text(bool pageMarkers) const {
    QStringList out;
    for (size_t p = 0; p < pages.size(); ++p) {
        if (pageMarkers) out << QStringLiteral("--- page %1 of %2 ---").arg(p + 1).arg(pages.size());
        // Texts whose tops are within half a point share a line; left to right along it.
        std::map<long, std::vector<const PageItem*>> lines;
        for (const PageItem& item : pages[p].items) {
            if (item.kind == PageItem::Kind::Line || item.kind == PageItem::Kind::Box) continue;
            if (item.kind == PageItem::Kind::Text && item.text.isEmpty()) continue;
            // The key counts half points: tops of 100.1 and 100.2 both give 200, while 100.3 gives
            // 201 and so falls on the next line.
            lines[std::lround(item.rect.top() * 2)].push_back(&item);
        }
        for (auto& [top, items] : lines) {
            // Stable, so items with the same left edge keep the order they have on the page.
            std::stable_sort(items.begin(), items.end(),
                             [](const PageItem* a, const PageItem* b) { return a->rect.left() < b->rect.left(); });
            QStringList texts;
            for (const PageItem* item : items)
                texts << (item->kind == PageItem::Kind::Image ? u'[' + item->text + u']' : item->text);
            out << texts.join(QStringLiteral(" | "));
        }
    }
    return out;
}

namespace {
// A 10 point font at scale 2 on a 96 dpi device is set to 10 * 2 * 72 / 96 = 15 points, which that
// device draws as 20 pixels, the wanted 10 * 2.
QFont PaintFont(const PageItem& item, double scale, double dpi) {
    QFont f = item.font ? *item.font : QFont();
    // The device turns points into its own pixels; the layout's points must become `scale` pixels.
    f.setPointSizeF(f.pointSizeF() * scale * 72.0 / dpi);
    // Unhinted glyphs keep the widths the pages were measured with, so the text ends inside its box.
    f.setHintingPreference(QFont::PreferNoHinting);
    // Shaped or not as it was measured: the painter would take what the font leaves open from the page's
    // device (a window's font, the application's), and the text would no longer end where it was measured to.
    f.setStyleStrategy(f.styleStrategy());
    return f;
}
} // namespace

// Uses the same font, rectangle and flags as the text case of PaintPage; change them together, or
// the result no longer matches what is painted.
QRectF PaintedText(const PageItem& item, double scale, QPaintDevice* device) {
    const QRectF r(item.rect.topLeft() * scale, item.rect.size() * scale);
    const QFontMetricsF metrics(PaintFont(item, scale, device->logicalDpiY()), device);
    return metrics.boundingRect(r, item.align | Qt::AlignTop | Qt::TextSingleLine, item.text);
}

void PaintPage(QPainter& painter, const Page& page, double scale) {
    const double dpi = painter.device()->logicalDpiY();
    painter.save();
    for (const PageItem& item : page.items) {
        const QRectF r(item.rect.topLeft() * scale, item.rect.size() * scale);
        switch (item.kind) {
        case PageItem::Kind::Text:
            painter.setPen(Qt::black);
            painter.setFont(PaintFont(item, scale, dpi));
            painter.drawText(r, item.align | Qt::AlignTop | Qt::TextSingleLine, item.text);
            break;
        case PageItem::Kind::Line:
            painter.setPen(QPen(Qt::black, item.pen * scale));
            painter.drawLine(QLineF(r.topLeft(), QPointF(item.rect.right() * scale, item.rect.bottom() * scale)));
            break;
        case PageItem::Kind::Box:
            painter.setPen(QPen(Qt::black, item.pen * scale));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(r);
            break;
        case PageItem::Kind::Image:
            // The picture is stretched to fill its rectangle; an item without one paints nothing.
            if (item.image) painter.drawImage(r, *item.image);
            break;
        }
    }
    painter.restore();
}

// Pages count from 0 here, and a number outside the report paints nothing.
void Report::PaintPage(QPainter& painter, int page, double scale) {
    const Pages& p = Laid();
    if (page < 0 || page >= static_cast<int>(p.pages.size())) return;
    report::PaintPage(painter, p.pages[page], scale);
}

// Returns the printer's name, or the full path of the PDF when there is no printer.
QString Report::PrintOut() {
    const QString name = DefaultPrinter();
    if (!name.isEmpty()) {
        const Pages& p = Laid();
        QString error;
        // The callback refers to the kept pages and indexes them unchecked, so it may only be
        // called with 0 to count - 1 and before Refresh() drops them.
        PrintingFunction<PrintPagesFunction>("quellmar_print_pages")(
            name, PageLayout(), QFileInfo(Name()).completeBaseName(), static_cast<int>(p.pages.size()),
            [&p](QPainter& painter, int page, double scale) { report::PaintPage(painter, p.pages[page], scale); },
            &error);
        if (!error.isEmpty()) throw Error(error);
        return name;
    }
    // The spool holds patients' slips and forms: this account's alone.
    db::MakePrivateFolder(SpoolFolder());
    const QString base = QFileInfo(Name()).completeBaseName().isEmpty() ? QStringLiteral("report")
                                                                        : QFileInfo(Name()).completeBaseName();
    const QString file =
        QDir(SpoolFolder())
            .filePath(base + QDateTime::currentDateTime().toString(QStringLiteral("-yyyyMMdd-HHmmss-zzz")) +
                      QStringLiteral(".pdf"));
    ExportPdf(file);
    db::KeepPrivate(file);
    ui::MsgBox(QStringLiteral("No printer is installed on this workstation. The report was saved as %1").arg(file),
               ui::Buttons::OKOnly, QStringLiteral("Print"), ui::Icon::Information);
    return file;
}

void Report::ExportPdf(const QString& path) {
    const Pages& p = Laid();
    {
        // The inner block ends the painter and then the writer, which completes the file before
        // its size is checked below.
        QPdfWriter writer(path);
        writer.setResolution(1200);
        writer.setPageLayout(PageLayout());
        writer.setTitle(QFileInfo(Name()).completeBaseName());
        writer.setCreator(QStringLiteral("Quellmar"));
        QPainter painter;
        if (!painter.begin(&writer)) throw Error(QStringLiteral("The report could not be written to %1.").arg(path));
        // At 1200 dpi this is about 16.67 pixels to the point, and PaintFont's factor comes to 1,
        // so fonts keep their own point size.
        const double scale = writer.resolution() / 72.0;
        for (size_t i = 0; i < p.pages.size(); ++i) {
            // The writer already starts on a first page, so three pages need two calls.
            if (i > 0) writer.newPage();
            report::PaintPage(painter, p.pages[i], scale);
        }
    }
    if (!QFileInfo(path).isFile() || QFileInfo(path).size() == 0)
        throw Error(QStringLiteral("The report could not be written to %1.").arg(path));
}

} // namespace report
