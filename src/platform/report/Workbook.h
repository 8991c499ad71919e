#pragma once
// The workbook export's cells as the report decided them, written by the workbook module (opened with the first
// export, not at every start).
#include <QByteArray>
#include <QString>
#include <vector>

namespace report {

struct WorkbookCell {
    enum class Kind { Date, Number, Text };
    Kind kind = Kind::Text;
    int row = 0;
    int column = 0;
    // A date and time (a time of day alone has no date: year, month and day 0).
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    double second = 0;
    double number = 0;
    QByteArray text;    // UTF-8
    QByteArray picture; // the spreadsheet's number format; empty for none
    bool bold = false;
};

// Writes the sheet to `path` with columns 0..widest wide enough to read; `error` gets what went wrong, in plain
// words, or stays empty.
using WriteWorkbookFunction = void(const QString& path, const std::vector<WorkbookCell>& cells, int widest,
                                   QString* error);

} // namespace report
