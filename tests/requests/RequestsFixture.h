#pragma once
#include "../chart/ChartFixture.h"
#include "requests/RequestWindows.h"

// The warning that the same exam is already requested and not yet done.
inline const QString kPending = QStringLiteral("The same exam had been requested at...");

// The chart's fixture with the request windows registered, as start-up registers them.
class RequestsTest : public ChartTest {
protected:
    void SetUp() override {
        ChartTest::SetUp();
        requests::RegisterWindows();
    }
};
