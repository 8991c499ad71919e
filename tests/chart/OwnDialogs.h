#pragma once
// The dialogs the station's windows open for themselves (pick lists, remarks, validations, sign-ins, report choices,
// the report viewer), each made as its window makes it, with the inputs its window gives, for the demo patient
// whose chart is open in the main window.
#include "ChartInMainWindowFixture.h"
#include "EntrySweep.h"

#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QWidget;

struct OwnDialog {
    const char* name;
    // The dialog ready to show; whatever its window lends it lives as long as the pointer does.
    std::function<std::shared_ptr<QWidget>(frmFinal& chart)> make;
    // How it leaves with entries typed, by its own rule.
    sweep::Leaving leaving = {};
};

const std::vector<OwnDialog>& OwnDialogs();
std::vector<std::string> OwnDialogNames();
const OwnDialog* FindOwnDialog(const std::string& name);

// The station with the demo patient's chart open, from which the windows open their dialogs.
class OwnDialogTest : public ChartInMainWindowTest, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        ChartInMainWindowTest::SetUp();
        chart = OpenByDoubleClick(kSantos);
        ASSERT_NE(chart, nullptr);
    }
    frmFinal* chart = nullptr;
};
