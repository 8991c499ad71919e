#pragma once
#include "../chart/ChartFixture.h"
#include "requests/RequestWindows.h"

// The chart's fixture with the request windows registered, as start-up registers them.
class RequestsTest : public ChartTest {
protected:
    void SetUp() override {
        ChartTest::SetUp();
        requests::RegisterWindows();
    }
};
