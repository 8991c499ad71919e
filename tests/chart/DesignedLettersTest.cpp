// The chart, on every page, and the main window show only the letters their designs give; and the designed letters
// are written down only for windows the station shows. The windows opened by name and the dialogs the windows open
// for themselves are held to their designs by their sweeps.
#include "DesignedLetters.h"
#include "ChartInMainWindowFixture.h"
#include "EveryWindowFixture.h"
#include "OwnDialogs.h"

namespace {

class DesignedLettersOfTheStation : public ChartInMainWindowTest {};

TEST_F(DesignedLettersOfTheStation, TheChartAndTheMainWindowShowOnlyTheirDesignsLetters) {
    frmFinal* chart = OpenByDoubleClick(kSantos);
    ASSERT_NE(chart, nullptr);
    ExpectOnlyDesignedLetters(*chart, "frmFinal");
    ExpectOnlyDesignedLetters(*menu, "mdiICUMenu");
}

TEST_F(DesignedLettersOfTheStation, AreWrittenDownOnlyForWindowsTheStationShows) {
    const std::vector<std::string> registered = EveryRegisteredWindow();
    for (const auto& [name, captions] : DesignedLetters())
        EXPECT_TRUE(name == "frmFinal" || name == "mdiICUMenu" ||
                    std::find(registered.begin(), registered.end(), name) != registered.end() || FindOwnDialog(name))
            << name << " is no window the station shows";
}

} // namespace
