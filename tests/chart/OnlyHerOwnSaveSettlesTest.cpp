// What the nurse typed in one part of the chart stays hers, unsaved, whatever else the station writes meanwhile: a
// stay's clinical summary looked at (its View, a double-click on its row) or an x-ray result viewed, each of which
// fills a print table. Only her part's own save settles her entries: the station's Exit still asks about them, and an
// end nobody answers keeps them aside word for word.
#include "ChartInMainWindowFixture.h"
#include "platform/ui/UnsavedEntries.h"
#include "shell/frmReportViewer.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QTabWidget>

namespace {

constexpr int kResultsTab = 2;
constexpr int kVitalsTab = 3;
constexpr int kNotesTab = 4;
constexpr int kProfileTab = 5;
constexpr int kSummaryTab = 6;

// Where she types, and how.
struct Typed {
    const char* what;
    int tab;
    std::function<void(frmFinal*)> type;
};

// What she looks at on another page of the chart before she comes back.
struct Look {
    const char* what;
    std::function<void(frmFinal*)> look;
};

void PrintTo(const Typed& typed, std::ostream* os) {
    *os << typed.what;
}
void PrintTo(const Look& look, std::ostream* os) {
    *os << look.what;
}

class OnlyHerOwnSaveSettles : public ChartInMainWindowTest,
                              public ::testing::WithParamInterface<std::tuple<Typed, Look>> {
public:
    using ChartInMainWindowTest::ClickTab;
    // The row of the admission in the clinical summary's list of stays.
    static int StayRow(frmFinal* c) {
        for (int r = 1; r < c->mshflexClin->Rows(); ++r)
            if (c->mshflexClin->TextMatrix(r, 1) == kSantos) return r;
        ADD_FAILURE() << "the list of stays holds no row of " << kSantos.toStdString();
        return 1;
    }
    static void CloseViewers() {
        for (QWidget* w : ui::Forms::Loaded())
            if (dynamic_cast<frmReportViewer*>(w)) ui::Forms::Unload(w);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
};

const Typed kTyped[] = {
    {"Note", kNotesTab,
     [](frmFinal* c) {
         gesture::Click(c->txtNotesEntry);
         gesture::Type(QStringLiteral("Turned to the left side; skin intact."));
     }},
    {"VitalSigns", kVitalsTab,
     [](frmFinal* c) {
         gesture::Click(c->txtPulserate);
         gesture::Type(QStringLiteral("88"));
     }},
    {"Profile", kProfileTab,
     [](frmFinal* c) {
         gesture::Click(c->cmdUpdate);
         gesture::Click(c->txtBriefHistory);
         gesture::Type(QStringLiteral("Fell at home two days ago."));
     }},
};

const Look kLooks[] = {
    {"ClinicalSummaryView",
     [](frmFinal* c) {
         OnlyHerOwnSaveSettles::ClickTab(c->tabSSTab1, kSummaryTab);
         gesture::ClickCell(c->mshflexClin, OnlyHerOwnSaveSettles::StayRow(c), 1);
         gesture::Click(c->cmdClinical[0]);
     }},
    {"ClinicalSummaryDoubleClick",
     [](frmFinal* c) {
         OnlyHerOwnSaveSettles::ClickTab(c->tabSSTab1, kSummaryTab);
         const int row = OnlyHerOwnSaveSettles::StayRow(c);
         gesture::ClickCell(c->mshflexClin, row, 1);
         gesture::DoubleClickCell(c->mshflexClin, row, 1);
     }},
    {"XrayView",
     [](frmFinal* c) {
         OnlyHerOwnSaveSettles::ClickTab(c->tabSSTab1, kResultsTab);
         OnlyHerOwnSaveSettles::ClickTab(c->tabSSTab2, 0);
         for (int r = 1; r < c->mshflexXray->Rows(); ++r)
             if (c->mshflexXray->TextMatrix(r, 1) == QLatin1String("XR-26-1001"))
                 gesture::ClickCell(c->mshflexXray, r, 1);
         ASSERT_TRUE(c->cmdResultX[2]->isEnabled());
         gesture::Click(c->cmdResultX[2]);
         ASSERT_FALSE(ui::Forms::Find<frmReportViewer>() == nullptr) << "the result was not shown";
         OnlyHerOwnSaveSettles::CloseViewers();
     }},
};

// She types, looks, and comes back: what she typed is still hers, word for word, and the station's Exit asks about
// it.
TEST_P(OnlyHerOwnSaveSettles, ALookAtAnotherPageLeavesWhatSheTypedUnsaved) {
    const auto& [typed, look] = GetParam();
    frmFinal* c = OpenByDoubleClick(kSantos);
    ASSERT_NE(c, nullptr);
    ClickTab(c->tabSSTab1, typed.tab);
    typed.type(c);
    const QString before = ui::UnsavedEntriesText();
    ASSERT_FALSE(before.isEmpty()) << "what she typed is not held as unsaved";
    look.look(c);
    if (HasFatalFailure()) return;
    ClickTab(c->tabSSTab1, typed.tab);
    EXPECT_TRUE(ui::HasUnsavedEntries(c)) << "the look settled what she typed";
    EXPECT_EQ(ui::UnsavedEntriesText().toStdString(), before.toStdString());
}

INSTANTIATE_TEST_SUITE_P(Chart, OnlyHerOwnSaveSettles,
                         ::testing::Combine(::testing::ValuesIn(kTyped), ::testing::ValuesIn(kLooks)),
                         [](const ::testing::TestParamInfo<std::tuple<Typed, Look>>& info) {
                             return std::string(std::get<0>(info.param).what) + "_" + std::get<1>(info.param).what;
                         });

} // namespace
