// The dialogs the station's windows open for themselves (pick lists, remarks, validations, the report viewer and
// the report choices), each shown as its window shows it: every command the nurse can press has its own key.
#include "ChartFixture.h"
#include "CommandKeys.h"
#include "Gestures.h"
#include "ScreenFit.h"
#include "OwnDialogs.h"

#include <memory>

namespace {

class EveryOwnDialogsKeys : public OwnDialogTest {};

TEST_P(EveryOwnDialogsKeys, EachCommandHasItsOwn) {
    const OwnDialog* d = FindOwnDialog(GetParam());
    ASSERT_NE(d, nullptr) << GetParam();
    const std::shared_ptr<QWidget> dialog = d->make(*chart);
    gesture::Show(dialog.get());
    ForEachPage(dialog.get(), QString::fromLatin1(d->name), [&](const QString& where) {
        ExpectEachCommandHasItsOwnKey(*dialog, where, {.boxesToo = true}); // ticks and picks too
    });
    dialog->hide();
}

INSTANTIATE_TEST_SUITE_P(Own, EveryOwnDialogsKeys, ::testing::ValuesIn(OwnDialogNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

} // namespace
