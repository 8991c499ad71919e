// The workbook module: the workbook writer and the compression and cryptography libraries it brings are opened
// with the first export.
#include "platform/module/Module.h"
#include "platform/report/Workbook.h"

#include <QFile>
#include <map>
#include <utility>
#include <xlsxwriter.h>

// Adds the cells to a workbook held by the library and writes the file when it is closed. `error`
// must not be null and is touched only on failure.
QUELLMAR_MODULE_FUNCTION void quellmar_write_workbook(const QString& path, const std::vector<report::WorkbookCell>& cells,
                                                     int widest, QString* error) {
    static_assert(std::is_same_v<decltype(quellmar_write_workbook), report::WriteWorkbookFunction>);
    using report::WorkbookCell;
    // The library takes the path as bytes, so it is turned into the file system's own encoding.
    const QByteArray file = QFile::encodeName(path);
    lxw_workbook* book = workbook_new(file.constData());
    if (!book) {
        *error = QStringLiteral("The workbook %1 could not be created.").arg(path);
        return;
    }
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    // One format for each pair of number format and boldness, shared by all cells that ask for it.
    // The workbook owns the formats; the map only points to them.
    std::map<std::pair<QByteArray, bool>, lxw_format*> formats;
    auto formatOf = [&](const QByteArray& picture, bool bold) -> lxw_format* {
        // A null format leaves the cell in the workbook's default look.
        if (picture.isEmpty() && !bold) return nullptr;
        // The first lookup of a pair inserts a null pointer, which is filled through the
        // reference.
        auto& f = formats[{picture, bold}];
        if (!f) {
            f = workbook_add_format(book);
            if (bold) format_set_bold(f);
            if (!picture.isEmpty()) format_set_num_format(f, picture.constData());
        }
        return f;
    };
    for (const WorkbookCell& c : cells) {
        const auto row = static_cast<lxw_row_t>(c.row);
        const auto col = static_cast<lxw_col_t>(c.column);
        switch (c.kind) {
        case WorkbookCell::Kind::Date: {
            lxw_datetime dt{c.year, c.month, c.day, c.hour, c.minute, c.second};
            worksheet_write_datetime(sheet, row, col, &dt, formatOf(c.picture, c.bold));
            break;
        }
        case WorkbookCell::Kind::Number:
            worksheet_write_number(sheet, row, col, c.number, formatOf(c.picture, c.bold));
            break;
        case WorkbookCell::Kind::Text:
            // A text cell keeps its boldness but not its number format.
            worksheet_write_string(sheet, row, col, c.text.constData(), formatOf(QByteArray(), c.bold));
            break;
        }
    }
    // The last column is included: a `widest` of 4 sets five columns.
    worksheet_set_column(sheet, 0, static_cast<lxw_col_t>(widest), 18, nullptr);
    // Closing writes the file and frees the workbook with its sheet and formats, whatever the
    // result, so none of them may be used after this line.
    const lxw_error result = workbook_close(book);
    if (result != LXW_NO_ERROR)
        *error = QStringLiteral("The workbook %1 could not be written: %2")
                     .arg(path, QString::fromUtf8(lxw_strerror(result)));
}
