#pragma once
// A saved workbook read back as a spreadsheet program reads it: each cell's kind, value and number format.
#include <QString>
#include <map>

struct SheetCell {
    bool number = false;
    QString value;  // the number as written, or the text
    QString format; // the number format's code; empty for the general format
};

// The first sheet's cells by reference ("A1", "AB12").
std::map<QString, SheetCell> ReadSheet(const QString& book);
// The reference of a cell by its column (0 is A, 26 is AA) and its row (from 1).
QString CellRef(int column, int row);
// The cells of one sheet row from column A on, up to the last filled one (an empty cell for a gap).
std::vector<SheetCell> SheetRow(const std::map<QString, SheetCell>& cells, int row);
