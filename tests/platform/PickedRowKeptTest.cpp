// A list read again keeps the row the nurse picked by its key, whichever way its window writes the list: the same
// row is current and highlighted wherever it now stands; when it is gone nothing is picked and the commands that act
// on a row are disabled until she picks another.
#include "Gestures.h"
#include "platform/ui/FlexGrid.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QEvent>
#include <QFile>
#include <QRegularExpression>
#include <QPushButton>
#include <QVBoxLayout>

using ui::FlexGrid;

namespace {

// The ways the station's windows write a list read again.
enum class Reading { DroppedAndAdded, Emptied, RefilledInPlace, WrittenOverItsRows, InABulkFill, Cleared };

std::string NameOf(Reading r) {
    switch (r) {
    case Reading::DroppedAndAdded: return "DroppedAndAdded";
    case Reading::Emptied: return "Emptied";
    case Reading::RefilledInPlace: return "RefilledInPlace";
    case Reading::WrittenOverItsRows: return "WrittenOverItsRows";
    case Reading::InABulkFill: return "InABulkFill";
    case Reading::Cleared: return "Cleared";
    }
    return {};
}

// A window with a list of lines (slip and item make a line's key; the description may repeat) that it reads again
// whenever it gets the activation back, a Revoke and a Reprint acting on the picked line, enabled by a click on a line.
class ListWindow : public QWidget {
public:
    explicit ListWindow(Reading reading, bool keyed = true) : reading_(reading) {
        list = new FlexGrid(this);
        list->setObjectName(QStringLiteral("lstLines"));
        list->setSelectionBehavior(QAbstractItemView::SelectRows);
        revoke = new QPushButton(QStringLiteral("&Revoke"), this);
        reprint = new QPushButton(QStringLiteral("Re&print"), this);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(list);
        layout->addWidget(revoke);
        layout->addWidget(reprint);
        Headings();
        if (keyed) {
            list->SetKeyCols({1, 2});
            list->SetRowCommands({revoke, reprint});
        }
        revoke->setEnabled(false);
        reprint->setEnabled(false);
        connect(list, &QTableWidget::cellClicked, this, [this] {
            revoke->setEnabled(true);
            reprint->setEnabled(true);
        });
        connect(list, &QTableWidget::cellDoubleClicked, this, [this] { Revoke(); });
        connect(revoke, &QPushButton::clicked, this, [this] { Revoke(); });
        resize(500, 400);
    }

    // The list as the database holds it now: slip, item, description per line, newest first.
    void Read(const std::vector<QStringList>& lines) {
        stored_ = lines;
        switch (reading_) {
        case Reading::DroppedAndAdded:
            list->SetRows(0);
            list->SetCols(0);
            list->SetCols(4);
            list->SetRows(2);
            Headings();
            for (const QStringList& line : lines)
                list->AddDataRow(QStringList{QString()} + line);
            break;
        case Reading::Emptied:
            list->ClearData();
            for (const QStringList& line : lines)
                list->AddDataRow(QStringList{QString()} + line);
            break;
        case Reading::RefilledInPlace: {
            FlexGrid::Refill refill(*list);
            list->ClearCells();
            list->SetRows(int(lines.size()) + 1);
            Headings();
            for (size_t i = 0; i < lines.size(); ++i)
                list->SetRowTexts(int(i) + 1, 1, 3, [&](int c) { return lines[i][c]; });
            break;
        }
        case Reading::WrittenOverItsRows:
            list->SetRows(int(lines.size()) + 1);
            for (size_t i = 0; i < lines.size(); ++i)
                for (int c = 0; c < 3; ++c)
                    list->SetTextMatrix(int(i) + 1, c + 1, lines[i][c]);
            break;
        case Reading::Cleared:
            // The toolkit's own emptying, then the rows written again.
            list->clearContents();
            list->SetRows(int(lines.size()) + 1);
            Headings();
            for (size_t i = 0; i < lines.size(); ++i)
                for (int c = 0; c < 3; ++c)
                    list->SetTextMatrix(int(i) + 1, c + 1, lines[i][c]);
            break;
        case Reading::InABulkFill: {
            FlexGrid::BulkFill fill(*list);
            list->SetRows(1);
            for (const QStringList& line : lines)
                list->SetRowCells(list->AddDataRow(), 1, line, 0x000000, 0xFFFFFF);
            break;
        }
        }
        // A window that enables its commands whenever its list holds lines.
        if (enablesAfterReading) reprint->setEnabled(!lines.empty());
    }
    void ReadAgain() { Read(stored_); }

    QStringList revoked;
    bool enablesAfterReading = false;
    FlexGrid* list = nullptr;
    QPushButton* revoke = nullptr;
    QPushButton* reprint = nullptr;

protected:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::WindowActivate) ReadAgain();
        return QWidget::event(e);
    }

private:
    void Headings() {
        list->SetCols(4);
        list->SetTextMatrix(0, 1, QStringLiteral("Slip"));
        list->SetTextMatrix(0, 2, QStringLiteral("Item"));
        list->SetTextMatrix(0, 3, QStringLiteral("Description"));
    }
    void Revoke() {
        const int row = list->Row();
        if (row < 1 || row >= list->Rows()) return;
        revoked << list->TextMatrix(row, 1) + u'/' + list->TextMatrix(row, 2);
    }

    Reading reading_;
    std::vector<QStringList> stored_;
};

const QStringList kCatheters{QStringLiteral("C0004521Q"), QStringLiteral("CSR02"), QStringLiteral("Catheters")};
const QStringList kVentilator{QStringLiteral("C0004521Q"), QStringLiteral("MVEN"), QStringLiteral("Ventilator")};
const QStringList kOlder{QStringLiteral("C0004400Q"), QStringLiteral("MVEN"), QStringLiteral("Ventilator")};
const QStringList kSyringe{QStringLiteral("C0004530Q"), QStringLiteral("CSR01"), QStringLiteral("Syringe 10 mL")};

int RowOf(const FlexGrid& list, const QStringList& line) {
    for (int r = 1; r < list.Rows(); ++r)
        if (list.TextMatrix(r, 1) == line[0] && list.TextMatrix(r, 2) == line[1]) return r;
    return -1;
}

bool Highlighted(const FlexGrid& list, int row) {
    return list.selectionModel()->isRowSelected(row, QModelIndex());
}

class PickedRowKept : public ::testing::TestWithParam<Reading> {};

// She clicks the catheters; another station's syringe heads the list when her window reads it again: the catheters
// are current and highlighted, and Revoke, double-click and Enter act on them.
TEST_P(PickedRowKept, ThePickedRowStaysPickedByItsKeyWhenTheListIsReadAgain) {
    ListWindow w(GetParam());
    w.Read({kVentilator, kCatheters, kOlder});
    gesture::Show(&w);
    gesture::ClickCell(w.list, RowOf(*w.list, kCatheters), 3);
    ASSERT_EQ(w.list->Row(), 2);
    w.Read({kSyringe, kVentilator, kCatheters, kOlder});
    const int catheters = RowOf(*w.list, kCatheters);
    ASSERT_EQ(catheters, 3);
    EXPECT_EQ(w.list->Row(), catheters);
    EXPECT_TRUE(w.list->HasPick());
    EXPECT_TRUE(Highlighted(*w.list, catheters));
    EXPECT_FALSE(Highlighted(*w.list, 1));
    EXPECT_TRUE(w.revoke->isEnabled());
    gesture::Click(w.revoke);
    EXPECT_EQ(w.revoked, QStringList{QStringLiteral("C0004521Q/CSR02")});
    // Read again on the activation, the keyboard coming back to the list: still the catheters.
    w.list->setFocus();
    gesture::ActivationComesBack(&w);
    EXPECT_EQ(w.list->Row(), catheters);
    gesture::Enter();
    EXPECT_EQ(w.revoked.size(), 2);
    EXPECT_EQ(w.revoked.value(1), QStringLiteral("C0004521Q/CSR02"));
}

// Revoked at another station, the catheters leave the list: nothing is picked or highlighted, Revoke and Reprint are
// disabled (also where the window enables one as it reads), and neither a click on them nor Enter acts on the line
// now at the catheters' place. Her next click picks again and gives the commands back.
TEST_P(PickedRowKept, WhenThePickedRowIsGoneNothingIsPickedAndItsCommandsAreDisabled) {
    ListWindow w(GetParam());
    w.enablesAfterReading = true;
    w.Read({kVentilator, kCatheters, kOlder});
    gesture::Show(&w);
    gesture::ClickCell(w.list, RowOf(*w.list, kCatheters), 3);
    ASSERT_TRUE(w.revoke->isEnabled());
    w.Read({kSyringe, kVentilator, kOlder});
    EXPECT_FALSE(w.list->HasPick());
    EXPECT_LT(w.list->Row(), 1);
    for (int r = 1; r < w.list->Rows(); ++r)
        EXPECT_FALSE(Highlighted(*w.list, r)) << "row " << r;
    EXPECT_FALSE(w.revoke->isEnabled());
    EXPECT_FALSE(w.reprint->isEnabled());
    gesture::Click(w.revoke);
    w.list->setFocus();
    gesture::ActivationComesBack(&w);
    EXPECT_FALSE(w.list->HasPick()) << "the keyboard coming back picked row " << w.list->Row();
    EXPECT_FALSE(w.revoke->isEnabled());
    gesture::Enter();
    EXPECT_TRUE(w.revoked.isEmpty()) << w.revoked.join(u',').toStdString();
    // Her next pick.
    const int older = RowOf(*w.list, kOlder);
    gesture::ClickCell(w.list, older, 3);
    EXPECT_EQ(w.list->Row(), older);
    EXPECT_TRUE(w.revoke->isEnabled());
    EXPECT_TRUE(w.reprint->isEnabled());
    gesture::Click(w.revoke);
    EXPECT_EQ(w.revoked, QStringList{QStringLiteral("C0004400Q/MVEN")});
}

// A click on the row the grid had made current by itself (the first, as the list opened) is a pick as any other.
TEST_P(PickedRowKept, AClickOnTheFirstRowAsTheListOpenedPicksIt) {
    ListWindow w(GetParam());
    w.Read({kCatheters, kVentilator});
    gesture::Show(&w);
    ASSERT_EQ(w.list->Row(), 1);
    gesture::ClickCell(w.list, 1, 3);
    EXPECT_TRUE(w.list->HasPick());
    w.Read({kSyringe, kCatheters, kVentilator});
    EXPECT_EQ(w.list->Row(), 2);
    EXPECT_TRUE(Highlighted(*w.list, 2));
    EXPECT_TRUE(w.revoke->isEnabled());
}

// A list the nurse has not picked from keeps its first row current as it is read again; its commands are left as
// the window set them.
TEST_P(PickedRowKept, AListNotPickedFromStartsAtItsFirstRowAgain) {
    ListWindow w(GetParam());
    w.Read({kVentilator, kCatheters});
    gesture::Show(&w);
    EXPECT_FALSE(w.list->HasPick());
    w.Read({kSyringe, kVentilator, kCatheters});
    EXPECT_EQ(w.list->Row(), 1);
    EXPECT_FALSE(w.list->HasPick());
    EXPECT_FALSE(w.revoke->isEnabled());
}

// A list whose window gives it no key: once read again, the grid cannot tell her row, so nothing is picked or
// highlighted (not the row now at her row's place), whichever way the list is written anew, and a command acting on
// the current row finds none; her next click picks again.
TEST_P(PickedRowKept, AListWithoutAKeyLeavesNothingPickedWhenReadAgain) {
    if (GetParam() == Reading::WrittenOverItsRows) GTEST_SKIP() << "cells written one by one outside a fill";
    ListWindow w(GetParam(), false);
    w.Read({kVentilator, kCatheters, kOlder});
    gesture::Show(&w);
    gesture::ClickCell(w.list, RowOf(*w.list, kCatheters), 3);
    ASSERT_TRUE(w.list->HasPick());
    for (const auto& again : {std::vector<QStringList>{kSyringe, kVentilator, kCatheters, kOlder},
                              std::vector<QStringList>{kVentilator, kOlder}}) {
        w.Read(again);
        EXPECT_FALSE(w.list->HasPick());
        EXPECT_LT(w.list->Row(), 1) << "row " << w.list->Row() << " is current";
        for (int r = 1; r < w.list->Rows(); ++r)
            EXPECT_FALSE(Highlighted(*w.list, r)) << "row " << r;
        w.list->setFocus();
        gesture::Enter();
        EXPECT_LT(w.list->Row(), 1) << "the keyboard coming back made row " << w.list->Row() << " current";
        gesture::Click(w.revoke);
        EXPECT_TRUE(w.revoked.isEmpty()) << w.revoked.join(u',').toStdString();
        gesture::ClickCell(w.list, 1, 3);
        EXPECT_TRUE(w.list->HasPick());
    }
}

INSTANTIATE_TEST_SUITE_P(Readings, PickedRowKept,
                         ::testing::Values(Reading::DroppedAndAdded, Reading::Emptied, Reading::RefilledInPlace,
                                           Reading::WrittenOverItsRows, Reading::InABulkFill, Reading::Cleared),
                         [](const ::testing::TestParamInfo<Reading>& info) { return NameOf(info.param); });

// Every list of the station a command takes a picked row from (to revoke, cancel, confirm or reprint it) knows its key
// and the commands acting on its row, so the grid keeps the pick when the list is read again: its window's sources
// give the grid key columns, itself or through a helper that does.
TEST(PickedRowKeptEverywhere, EveryListACommandTakesAPickedRowFromKnowsItsKey) {
    const QString root = TestsPath("/../src");
    const QRegularExpression taken(QStringLiteral(R"((?:PickedRow::Of|PickPostedLine)\(\s*\*\s*(\w+))"));
    int lists = 0;
    QDirIterator files(root, {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        if (path.contains(QStringLiteral("/platform/"))) continue;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QString source = QString::fromUtf8(file.readAll());
        for (auto m = taken.globalMatch(source); m.hasNext();) {
            const QString grid = m.next().captured(1);
            ++lists;
            // The window's own sources: the files of its folder.
            QString window;
            for (const QFileInfo& sibling : QDir(QFileInfo(path).path()).entryInfoList({QStringLiteral("*.cpp")}))
                if (QFile f(sibling.filePath()); f.open(QIODevice::ReadOnly)) window += QString::fromUtf8(f.readAll());
            const QRegularExpression keyed(QStringLiteral(R"(\b%1\s*(?:->|\.)\s*SetKeyCols\(|KeepPicked\w*\(\s*\*\s*%1\b)")
                                               .arg(grid));
            EXPECT_TRUE(keyed.match(window).hasMatch())
                << QDir(root).relativeFilePath(path).toStdString() << " takes a picked row of " << grid.toStdString()
                << ", a list that is not given its key columns (SetKeyCols) nor its row's commands";
        }
    }
    EXPECT_GE(lists, 5) << "the sweep found too few lists: has the way a pick is taken changed?";
}

} // namespace
