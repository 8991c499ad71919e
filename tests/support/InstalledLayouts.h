#pragma once
// A test of the layouts the station prints: the engine finds them in the program's own Reports/ folder.
#include "QuellmarTest.h"
#include "platform/report/Report.h"

class InstalledLayoutsTest : public QuellmarTest {
protected:
    void SetUp() override {
        QuellmarTest::SetUp();
        report::SetLayoutFolder(TestsPath("/../Reports"));
    }
    void TearDown() override {
        report::SetLayoutFolder(QString());
        QuellmarTest::TearDown();
    }
};
