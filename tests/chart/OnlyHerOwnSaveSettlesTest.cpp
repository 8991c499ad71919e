// What the nurse typed in one part of the chart stays hers, unsaved, whatever else the station writes meanwhile: a
// stay's clinical summary looked at (its View, a double-click on its row) or an x-ray result viewed, each of which
// fills a print table. Only her part's own save settles her entries: the station's Exit still asks about them, and an
// end nobody answers keeps them aside word for word.
#include "ChartInMainWindowFixture.h"
#include "LooksAtOtherPages.h"
#include "platform/ui/UnsavedEntries.h"

namespace {

// Where she types, and how.
struct HerTyping {
    const char* what;
    int tab;
    void (*type)(frmFinal*);
};

void PrintTo(const HerTyping& typing, std::ostream* os) {
    *os << typing.what;
}

const HerTyping kHerTypings[] = {
    {"Note", 4,
     [](frmFinal* c) {
         gesture::Click(c->txtNotesEntry);
         gesture::Type(QStringLiteral("Turned to the left side; skin intact."));
     }},
    {"VitalSigns", 3,
     [](frmFinal* c) {
         gesture::Click(c->txtPulserate);
         gesture::Type(QStringLiteral("88"));
     }},
    {"Profile", 5,
     [](frmFinal* c) {
         gesture::Click(c->cmdUpdate);
         gesture::Click(c->txtBriefHistory);
         gesture::Type(QStringLiteral("Fell at home two days ago."));
     }},
};

class OnlyHerOwnSaveSettles : public ChartInMainWindowTest,
                              public ::testing::WithParamInterface<std::tuple<HerTyping, chart_looks::Look>> {};

// She types, looks, and comes back: what she typed is still hers, word for word, as an end nobody answers keeps it.
TEST_P(OnlyHerOwnSaveSettles, ALookAtAnotherPageLeavesWhatSheTypedUnsaved) {
    const auto& [typing, look] = GetParam();
    frmFinal* c = OpenByDoubleClick(kSantos);
    ASSERT_NE(c, nullptr);
    ClickTab(c->tabSSTab1, typing.tab);
    typing.type(c);
    const QString before = ui::UnsavedEntriesText();
    ASSERT_FALSE(before.isEmpty()) << "what she typed is not held as unsaved";
    look.look(c);
    if (HasFatalFailure()) return;
    ClickTab(c->tabSSTab1, typing.tab);
    EXPECT_TRUE(ui::HasUnsavedEntries(c)) << "the look settled what she typed";
    EXPECT_EQ(ui::UnsavedEntriesText().toStdString(), before.toStdString());
}

INSTANTIATE_TEST_SUITE_P(Chart, OnlyHerOwnSaveSettles,
                         ::testing::Combine(::testing::ValuesIn(kHerTypings), ::testing::ValuesIn(chart_looks::kLooks)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).what) + "_" + std::get<1>(info.param).what;
                         });

} // namespace
