// The test hands themselves: a double-click on a list row is the double-click the list reports.
#include "Gestures.h"

#include <QListWidget>
#include <gtest/gtest.h>

namespace {

TEST(Gestures, ADoubleClickOnARowIsReportedAsOne) {
    QListWidget list;
    list.addItems({QStringLiteral("BED 1"), QStringLiteral("BED 2"), QStringLiteral("BED 3")});
    QString doubleClicked;
    QObject::connect(&list, &QListWidget::itemDoubleClicked,
                     [&](QListWidgetItem* item) { doubleClicked = item->text(); });
    gesture::Show(&list);
    gesture::DoubleClickCell(&list, 1);
    EXPECT_EQ(doubleClicked, QStringLiteral("BED 2"));
    EXPECT_EQ(list.currentRow(), 1);
}

} // namespace
