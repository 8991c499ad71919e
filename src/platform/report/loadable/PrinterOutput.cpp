// The printing module: Qt's print support is opened with the first print.
#include "platform/module/Module.h"
#include "platform/report/Printing.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <type_traits>

// Empty when the system has no default printer.
QUELLMAR_MODULE_FUNCTION QString quellmar_default_printer() {
    static_assert(std::is_same_v<decltype(quellmar_default_printer), report::DefaultPrinterFunction>);
    return QPrinterInfo::defaultPrinter().printerName();
}

// Prints all pages as one document, calling `paint` with the page's index from 0. `error` must not
// be null and is written only on failure.
QUELLMAR_MODULE_FUNCTION void quellmar_print_pages(const QString& name, const QPageLayout& layout,
                                                  const QString& document, int pages,
                                                  const std::function<void(QPainter&, int, double)>& paint,
                                                  QString* error) {
    static_assert(std::is_same_v<decltype(quellmar_print_pages), report::PrintPagesFunction>);
    QPrinter printer(QPrinterInfo::printerInfo(name), QPrinter::HighResolution);
    printer.setFullPage(true);
    printer.setPageLayout(layout);
    printer.setDocName(document);
    QPainter painter;
    // A printer that cannot start a job ends here, before `paint` is called.
    if (!painter.begin(&printer)) {
        *error = QStringLiteral("The printer %1 cannot print.").arg(printer.printerName());
        return;
    }
    // Device dots to a point: at 600 dots to the inch, 8.33.
    const double scale = printer.resolution() / 72.0;
    for (int i = 0; i < pages; ++i) {
        // Beginning the painter already opened the first page; a new page before it would print a
        // blank sheet.
        if (i > 0) printer.newPage();
        paint(painter, i, scale);
    }
    // Ending the painter closes the job, so the state is asked afterwards.
    painter.end();
    if (printer.printerState() == QPrinter::Error)
        *error = QStringLiteral("The report could not be printed on %1.").arg(name);
}
