/*
 * Reads the first sheet of a workbook by unpacking its XML parts with the unzip program and
 * joining three of them. ReadSheet loads the shared strings and the styles first, because the
 * sheet's cells refer to both by position. SheetRow then rebuilds one row from the resulting map,
 * using CellRef to turn column numbers back into the map's keys.
 */
#include "SheetReader.h"

#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QXmlStreamReader>
#include <vector>

namespace {

// Waits without a time limit. If unzip fails or the part is absent, the output is empty text, so
// the readers below find no elements rather than reporting an error.
QString Unzipped(const QString& book, const char* part) {
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), book, QString::fromLatin1(part)});
    p.waitForFinished(-1);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

std::map<QString, SheetCell> ReadSheet(const QString& book) {
    QStringList strings;
    QXmlStreamReader s(Unzipped(book, "xl/sharedStrings.xml"));
    while (s.readNextStartElement() || !s.atEnd()) {
        if (s.isStartElement() && s.name() == QLatin1String("t"))
            strings << s.readElementText();
        else
            s.readNext();
    }
    // The built-in formats a workbook may name by number, and the ones it defines.
    QHash<int, QString> codes{{1, QStringLiteral("0")},
                              {2, QStringLiteral("0.00")},
                              {3, QStringLiteral("#,##0")},
                              {4, QStringLiteral("#,##0.00")},
                              {14, QStringLiteral("mm-dd-yy")}};
    // Holds number format ids by position, because a cell's style number is an index into this
    // list.
    std::vector<int> styles;
    QXmlStreamReader st(Unzipped(book, "xl/styles.xml"));
    bool inXfs = false;
    while (!st.atEnd()) {
        st.readNext();
        if (st.isStartElement() && st.name() == QLatin1String("numFmt"))
            codes.insert(st.attributes().value(QLatin1String("numFmtId")).toInt(),
                         st.attributes().value(QLatin1String("formatCode")).toString());
        // Other lists in the styles part hold xf elements too. Counting those would shift the
        // positions that the cells refer to.
        if (st.name() == QLatin1String("cellXfs")) inXfs = st.isStartElement();
        if (inXfs && st.isStartElement() && st.name() == QLatin1String("xf"))
            styles.push_back(st.attributes().value(QLatin1String("numFmtId")).toInt());
    }
    std::map<QString, SheetCell> cells;
    QXmlStreamReader x(Unzipped(book, "xl/worksheets/sheet1.xml"));
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement() || x.name() != QLatin1String("c")) continue;
        const QString ref = x.attributes().value(QLatin1String("r")).toString();
        const QString type = x.attributes().value(QLatin1String("t")).toString();
        // A cell without a style attribute gives 0 here and so takes the first style.
        const int style = x.attributes().value(QLatin1String("s")).toInt();
        SheetCell c;
        c.number = type.isEmpty() || type == QLatin1String("n");
        while (x.readNextStartElement())
            if (x.name() == QLatin1String("v"))
                c.value = x.readElementText();
            else
                x.skipCurrentElement();
        // The value of such a cell is an index into the shared strings; an index past the end
        // gives empty text.
        if (type == QLatin1String("s")) c.value = strings.value(c.value.toInt());
        if (style < static_cast<int>(styles.size())) c.format = codes.value(styles[style]);
        cells[ref] = c;
    }
    return cells;
}

// Letters count from 1 with no zero digit, hence the c - 1 in both places. Column 27 starts as c =
// 28: 27 % 26 = 1 gives B, then c = 27 / 26 = 1 gives A, so the result is AB.
QString CellRef(int column, int row) {
    QString letters;
    for (int c = column + 1; c > 0; c = (c - 1) / 26)
        letters.prepend(QChar(u'A' + (c - 1) % 26));
    return letters + QString::number(row);
}

std::vector<SheetCell> SheetRow(const std::map<QString, SheetCell>& cells, int row) {
    static const QRegularExpression ref(QStringLiteral("^([A-Z]+)(\\d+)$"));
    // Stays -1 when the row has no cells, which makes the result empty.
    int last = -1;
    for (const auto& [name, cell] : cells) {
        const auto m = ref.match(name);
        if (!m.hasMatch() || m.captured(2).toInt() != row) continue;
        int column = 0;
        for (const QChar c : m.captured(1))
            column = column * 26 + (c.unicode() - u'A' + 1);
        // The map is ordered as text, with AA1 before B1, so the last match need not be the
        // rightmost column. For AB the sum is 1 * 26 + 2 = 28, which is column 27.
        last = std::max(last, column - 1);
    }
    std::vector<SheetCell> out;
    for (int c = 0; c <= last; ++c) {
        const auto it = cells.find(CellRef(c, row));
        out.push_back(it == cells.end() ? SheetCell{} : it->second);
    }
    return out;
}
