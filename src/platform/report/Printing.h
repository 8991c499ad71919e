#pragma once
// The workstation's printers, reached through Qt's print support in a module opened with the first print, not at
// every start.
#include <QPageLayout>
#include <QString>
#include <functional>

class QPainter;

namespace report {

// The default printer's name; empty when none is installed.
using DefaultPrinterFunction = QString();

// Paints `pages` pages on the printer `printer` in high resolution; `paint` draws one page at the printer's scale.
// `error` gets what went wrong, in plain words, or stays empty.
using PrintPagesFunction = void(const QString& printer, const QPageLayout& layout, const QString& document, int pages,
                                const std::function<void(QPainter&, int page, double scale)>& paint, QString* error);

} // namespace report
