#include "platform/ui/Prompter.h"

#include <gtest/gtest.h>

namespace {

TEST(SaveFileFilter, StationFiltersBecomeQtFilters) {
    struct Case {
        const char* station;
        const char* qt;
    } cases[] = {
        {"Microsof Excel (*.xls)|*.xls", "Microsof Excel (*.xls)"},
        {"Excel|*.xls;*.xlsx|All files|*.*", "Excel (*.xls *.xlsx);;All files (*.*)"},
        {"PDF files (*.pdf)", "PDF files (*.pdf)"},
    };
    for (const auto& c : cases) EXPECT_EQ(ui::QtFileFilter(QString::fromUtf8(c.station)), QString::fromUtf8(c.qt)) << c.station;
}

} // namespace
