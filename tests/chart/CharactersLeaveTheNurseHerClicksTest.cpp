// The assistant characters as the nurse meets them: the main window with the patient list and a chart, both
// characters announcing where the program puts them. A click at the screen point of a tab reaches that tab, and what
// she reads (a caption, a list's cells, a tab, a button) is in sight, on each page of the chart and in the windows she
// opens from it, on the station's small screen and on a large one at one and a half times the size.
#include "ChartInMainWindowFixture.h"
#include "InSight.h"
#include "app/StationWindows.h"
#include "billing/charges/frmCharge.h"
#include "billing/receivable/frmRecievable.h"
#include "platform/agent/Agent.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QStyle>

namespace {

struct StationScreen {
    const char* name;
    QRect workArea;
};

// A bound far above any machine's pace for what the tests wait for; a state that never comes fails there.
constexpr int kSettleMs = 30000;

const StationScreen kScreens[] = {{"1366x768", kSmallScreenWorkArea}, {"1920x1080 at 1.5", kScaledScreenWorkArea}};

class CharactersOverTheStation : public ChartInMainWindowTest {
protected:
    virtual StationScreen Screen() const = 0;
    void SetUp() override {
        // The station's windows are registered before the main window loads, as at the program's start; they go
        // with the test, which the common fixture's own record (taken after this) would not see to.
        stationWindows_.emplace();
        app::RegisterStationWindows();
        ChartInMainWindowTest::SetUp();
        agent::AgentControl::SetSpeechEnabled(false);
        GrantRight(QStringLiteral("N1001"), QStringLiteral("3")); // Post Charges
        menu->setGeometry(Screen().workArea.adjusted(0, 30, 0, 0)); // the work area less the title bar
        QCoreApplication::processEvents();
        for (const char* name : {"merlin", "genie"})
            ASSERT_TRUE(menu->Agent1->Load(QLatin1String(name),
                                           agent::ProgramFile(QLatin1String(name) + QStringLiteral(".svg"))));
        merlin = menu->Agent1->Characters(QStringLiteral("merlin"));
        genie = menu->Agent1->Characters(QStringLiteral("genie"));
    }
    void TearDown() override {
        menu->Agent1->UnloadAll();
        agent::AgentControl::SetSpeechEnabled(true);
        ChartInMainWindowTest::TearDown();
        stationWindows_.reset();
    }
    // Both announce as the station's checks make them, and go on to their words: the balloons are up.
    void Announce() {
        genie->Show();
        genie->Play(QStringLiteral("announce"));
        genie->Speak(QStringLiteral("There are available patients ready to be discharged."));
        genie->Speak(QStringLiteral(" Double click me to view the list."));
        merlin->Show();
        merlin->Play(QStringLiteral("announce"));
        merlin->Speak(QStringLiteral("You have discharge notice."));
        QCoreApplication::processEvents();
        for (agent::Character* c : {merlin, genie}) c->FinishCurrent();
        QCoreApplication::processEvents();
        ASSERT_FALSE(genie->Balloon().isEmpty());
        ASSERT_FALSE(merlin->Balloon().isEmpty());
    }
    // What the nurse's click at a point of the screen reaches: the widget the window system finds there. A
    // character's window is shaped to its drawing, and a desktop gives a click outside that shape to what lies below:
    // the other character, or the station's window (the offscreen screen knows no shapes; the test applies them).
    QWidget* WidgetAt(QPoint global) const {
        QWidget* w = QApplication::widgetAt(global);
        const auto takes = [global](const agent::Character* c) {
            return c->isVisible() && c->mask().translated(c->pos()).contains(global);
        };
        if (auto* c = dynamic_cast<agent::Character*>(w); c && !takes(c)) {
            for (agent::Character* other : {merlin, genie})
                if (other != c && takes(other)) return other;
            w = menu->childAt(menu->mapFromGlobal(global));
            return w ? w : menu;
        }
        return w;
    }
    // The nurse's click at a point of the screen.
    void ClickAt(QPoint global) const {
        QWidget* w = WidgetAt(global);
        ASSERT_NE(w, nullptr) << "nothing at " << global.x() << "," << global.y();
        gesture::Click(w, w->mapFromGlobal(global));
    }
    // Whether a point of the screen shows the main window (its own widget is there, no character over it).
    bool ShowsTheStation(QPoint global) const {
        const QWidget* w = WidgetAt(global);
        return w && w->window() == menu;
    }
    static QRect Shown(const QWidget* w, const QRect& r) { return InSight(w, r); }
    // Every text the nurse reads or clicks in the main window now: captions' words, tabs, buttons, text boxes, a
    // list's headings and the cells that hold a text; each named.
    std::vector<std::pair<QString, QRect>> WhatSheReads() const {
        std::vector<std::pair<QString, QRect>> out;
        // A column a pixel wide holds no text she can read.
        const auto add = [&out](const QString& what, const QRect& r) {
            if (r.width() > 2 && r.height() > 2) out.emplace_back(what, r);
        };
        for (QWidget* w : menu->findChildren<QWidget*>()) {
            if (!w->isVisible()) continue;
            if (auto* label = qobject_cast<QLabel*>(w)) {
                if (label->text().trimmed().isEmpty()) continue;
                QRect at = label->contentsRect();
                if (!label->wordWrap())
                    at = QStyle::alignedRect(label->layoutDirection(), label->alignment(),
                                             label->fontMetrics().size(Qt::TextSingleLine, label->text()), at) &
                         label->contentsRect();
                add(QStringLiteral("the caption \"%1\"").arg(label->text()), Shown(label, at));
            } else if (auto* bar = qobject_cast<QTabBar*>(w)) {
                for (int i = 0; i < bar->count(); ++i)
                    add(QStringLiteral("the tab \"%1\"").arg(bar->tabText(i)), Shown(bar, bar->tabRect(i)));
            } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
                add(QStringLiteral("the button %1 \"%2\"").arg(button->objectName(), button->text()),
                    Shown(button, button->rect()));
            } else if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
                       qobject_cast<QAbstractSlider*>(w)) {
                add(QStringLiteral("the box %1 (%2)").arg(w->objectName(), QLatin1String(w->metaObject()->className())),
                    Shown(w, w->rect()));
            } else if (auto* heading = qobject_cast<QHeaderView*>(w)) {
                add(QStringLiteral("the headings of ") + heading->parentWidget()->objectName(), Shown(w, w->rect()));
            } else if (auto* view = qobject_cast<QAbstractItemView*>(w); view && view->model()) {
                const QAbstractItemModel* m = view->model();
                for (int row = 0; row < m->rowCount(); ++row)
                    for (int col = 0; col < m->columnCount(); ++col) {
                        const QModelIndex cell = m->index(row, col);
                        const QString text = m->data(cell).toString().trimmed();
                        if (text.isEmpty()) continue;
                        add(QStringLiteral("%1 \"%2\"").arg(view->objectName(), text),
                            Shown(view->viewport(), view->visualRect(cell)));
                    }
            }
        }
        return out;
    }
    // What she reads that a character hides: at some point of it, a step apart from the next, the station's own
    // window is not there.
    std::vector<QString> Covered() const {
        constexpr int kStep = 3;
        std::vector<QString> out;
        for (const auto& [what, r] : WhatSheReads()) {
            bool clear = true;
            for (int y = r.top(); y <= r.bottom() && clear; y += kStep)
                for (int x = r.left(); x <= r.right() && clear; x += kStep)
                    clear = ShowsTheStation(QPoint(x, y));
            if (!clear) out.push_back(what);
        }
        return out;
    }
    // Both stand over the station's window and over nothing she reads: where they step to once the windows under
    // them have settled.
    bool Settled() const {
        for (const agent::Character* c : {merlin, genie})
            if (!c->isVisible() || !menu->geometry().contains(c->mask().translated(c->pos()).boundingRect()))
                return false;
        return Covered().empty();
    }
    // Every text she reads is in sight where she looks, once the characters have stepped aside: however long the
    // machine takes to get there, a pass of the event loop or several after the windows under them settled.
    void ExpectAllInSight(const QString& where) const {
        if (QTest::qWaitFor([this] { return Settled(); }, kSettleMs)) return;
        const std::vector<QString> covered = Covered();
        for (size_t i = 0; i < covered.size() && i < 6; ++i)
            ADD_FAILURE() << Screen().name << ", " << where.toStdString() << ": a character stands over "
                          << covered[i].toStdString();
    }
    // Both stay in sight to speak the station's notices: the whole figure with its balloon where there is room for
    // it, else the small one, its words under the mouse.
    void ExpectBothStillAnnounce(const QString& where) const {
        for (const agent::Character* c : {merlin, genie}) {
            EXPECT_TRUE(c->isVisible()) << Screen().name << ", " << where.toStdString() << ": " << c->Name().toStdString();
            // Over the station's own window, whose notices it speaks.
            EXPECT_TRUE(menu->geometry().contains(c->mask().translated(c->pos()).boundingRect()))
                << Screen().name << ", " << where.toStdString() << ": " << c->Name().toStdString()
                << " stands outside the station's window";
            if (c->Small()) EXPECT_EQ(c->toolTip(), c->Balloon().trimmed()) << where.toStdString();
        }
    }
    // The chart's tabs the nurse can see, on every tab bar of the page she is on.
    std::vector<QTabBar*> TabBarsInSight(frmFinal* chart) const {
        std::vector<QTabBar*> out;
        for (QTabBar* bar : chart->findChildren<QTabBar*>())
            if (bar->isVisible() && bar->count() > 1) out.push_back(bar);
        return out;
    }
    // Where the nurse clicks the tab on the screen: its middle as far as the chart shows it, once she has scrolled
    // the chart to it.
    QPoint TabInSight(QTabBar* bar, int index) const {
        if (Shown(bar, bar->tabRect(index)).isEmpty())
            if (QScrollArea* scroll = ChartScroll(Chart())) scroll->ensureWidgetVisible(bar);
        QCoreApplication::processEvents();
        return Shown(bar, bar->tabRect(index)).center();
    }
    // The widget of `window` showing `text`.
    static QLabel* Caption(QWidget* window, const QString& text) {
        for (QLabel* label : window->findChildren<QLabel*>())
            if (label->isVisible() && label->text() == text) return label;
        return nullptr;
    }
    // The nurse shows the chart's page that holds `w` by a click on its tab.
    void ShowPageOf(frmFinal* chart, QWidget* w) {
        QTabWidget* tabs = chart->tabSSTab1;
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->widget(i)->isAncestorOf(w)) ClickAt(TabInSight(tabs->tabBar(), i));
        QCoreApplication::processEvents();
    }
    // What she reads of `w` is among what she reads on the screen, and in sight.
    void ExpectRead(QWidget* w, const QString& what) const {
        ASSERT_NE(w, nullptr) << what.toStdString();
        ASSERT_TRUE(w->isVisible()) << what.toStdString();
        const QRect shown = Shown(w, w->rect());
        const auto all = WhatSheReads();
        EXPECT_TRUE(std::any_of(all.cbegin(), all.cend(), [&](const auto& read) { return read.second.intersects(shown); }))
            << what.toStdString() << " shows nothing to read";
        ExpectAllInSight(what);
    }
    // A click at the screen point of each tab of `bar`, in turn, shows that tab.
    void ClickEachTab(QTabBar* bar, const QString& where) {
        for (int i = bar->count() - 1; i >= 0; --i) {
            if (!bar->isTabVisible(i) || !bar->isTabEnabled(i)) continue;
            const QPoint at = TabInSight(bar, i);
            ClickAt(at);
            EXPECT_EQ(bar->currentIndex(), i)
                << Screen().name << ", " << where.toStdString() << ": the click on the tab \""
                << bar->tabText(i).toStdString() << "\" went to "
                << (WidgetAt(at) ? WidgetAt(at)->objectName().toStdString() : std::string("nothing"));
        }
    }

    agent::Character* merlin = nullptr;
    agent::Character* genie = nullptr;

private:
    std::optional<ui::KeptWindowRegistrations> stationWindows_;
};

class CharactersLeaveTheNurseHerClicks : public CharactersOverTheStation,
                                         public ::testing::WithParamInterface<StationScreen> {
protected:
    StationScreen Screen() const override { return GetParam(); }
};

// Every tab of the chart, and of the tab bars inside its pages, is taken by the nurse's click at its place on the
// screen, the characters announcing over the station; each page's texts stay in sight.
TEST_P(CharactersLeaveTheNurseHerClicks, EveryTabOfTheChartTakesHerClick) {
    frmFinal* chart = OpenByDoubleClick(kSantos);
    ASSERT_NE(chart, nullptr);
    Announce();
    QTabBar* pages = chart->tabSSTab1->tabBar();
    for (int i = 0; i < pages->count(); ++i) {
        if (!pages->isTabVisible(i) || !pages->isTabEnabled(i)) continue;
        const QString page = pages->tabText(i);
        ClickAt(TabInSight(pages, i));
        ASSERT_EQ(pages->currentIndex(), i) << Screen().name << ": the click on the tab \"" << page.toStdString()
                                            << "\" did not reach it";
        for (QTabBar* bar : TabBarsInSight(chart))
            if (bar != pages) ClickEachTab(bar, page);
        ClickEachTab(pages, page);
        ClickAt(TabInSight(pages, i));
        ExpectAllInSight(page);
        ExpectBothStillAnnounce(page);
    }
}

// What the nurse reads, with the characters announcing over the chart: how she brings it up, and what she reads.
struct ReadCase {
    const char* what;
    QWidget* (*bringUp)(CharactersOverTheStation& station, frmFinal* chart);
};

class CharactersLeaveWhatTheNurseReads : public CharactersOverTheStation,
                                         public ::testing::WithParamInterface<std::tuple<StationScreen, ReadCase>> {
protected:
    StationScreen Screen() const override { return std::get<0>(GetParam()); }

public:
    using CharactersOverTheStation::ClickAt;
    using CharactersOverTheStation::ShowPageOf;
    using CharactersOverTheStation::Caption;
};

const ReadCase kReadCases[] = {
    {"the chart header's Hospital#",
     [](CharactersOverTheStation& station, frmFinal* chart) -> QWidget* {
         return static_cast<CharactersLeaveWhatTheNurseReads&>(station).Caption(chart, QStringLiteral("Hospital#"));
     }},
    {"the order list",
     [](CharactersOverTheStation& station, frmFinal* chart) -> QWidget* {
         static_cast<CharactersLeaveWhatTheNurseReads&>(station).ShowPageOf(chart, chart->mshflexOrders);
         return chart->mshflexOrders;
     }},
    {"the vital signs' monitoring protocol",
     [](CharactersOverTheStation& station, frmFinal* chart) -> QWidget* {
         auto* profile = chart->findChild<QComboBox*>(QStringLiteral("cmbProfile"));
         static_cast<CharactersLeaveWhatTheNurseReads&>(station).ShowPageOf(chart, profile);
         return profile;
     }},
    {"Post Charges' total",
     [](CharactersOverTheStation& station, frmFinal* chart) -> QWidget* {
         QPushButton* post = chart->cmdNextPatient[5];
         static_cast<CharactersLeaveWhatTheNurseReads&>(station).ClickAt(
             QRect(post->mapToGlobal(QPoint(0, 0)), post->size()).center());
         auto* w = ui::Forms::Find<frmCharge>();
         return w ? w->lblTotal : nullptr;
     }},
    {"Receivable Update's message",
     [](CharactersOverTheStation& station, frmFinal*) -> QWidget* {
         static_cast<CharactersLeaveWhatTheNurseReads&>(station).menu->mnuRecvbles->trigger();
         auto* w = ui::Forms::Find<frmRecievable>();
         return w ? w->txtMessage : nullptr;
     }},
};

TEST_P(CharactersLeaveWhatTheNurseReads, InSightWhileTheyAnnounce) {
    const ReadCase& c = std::get<1>(GetParam());
    frmFinal* chart = OpenByDoubleClick(kSantos);
    ASSERT_NE(chart, nullptr);
    Announce();
    QWidget* read = c.bringUp(*this, chart);
    ExpectRead(read, QString::fromLatin1(c.what));
    ExpectBothStillAnnounce(QString::fromLatin1(c.what));
}

// The nurse drags a character onto the patient list's empty part, below the one patient her search found; the list
// refreshed with every patient fills its rows there, and the character steps off them.
TEST_P(CharactersLeaveTheNurseHerClicks, RowsFilledUnderACharacterPushItAside) {
    gesture::Click(list->txtSearch[0]);
    gesture::Type(QStringLiteral("SANTOS"));
    gesture::Click(list->cmdSearch);
    ui::FlexGrid* rows = list->mshflexList;
    ASSERT_EQ(rows->Rows(), 2) << "one patient under the heading row";
    Announce();
    // Her drag takes the figure by its middle, and drops it, its balloon and all, on the list just below the row.
    const QRect figure = merlin->Parts().front();
    const QPoint grip = figure.center();
    const QRect firstRow = rows->visualRect(rows->model()->index(1, 1));
    const QPoint drop = rows->viewport()->mapToGlobal(QPoint(grip.x() + 10, firstRow.bottom() + 6 + grip.y()));
    QTest::mousePress(merlin, Qt::LeftButton, {}, grip);
    QTest::mouseMove(merlin, grip + (drop - merlin->mapToGlobal(grip)) / 2);
    QTest::mouseMove(merlin, merlin->mapFromGlobal(drop));
    QTest::mouseRelease(merlin, Qt::LeftButton, {}, merlin->mapFromGlobal(drop));
    ExpectAllInSight(QStringLiteral("the list of one patient"));
    ASSERT_EQ(merlin->mapToGlobal(grip), drop) << "the figure stands where she dropped it";
    gesture::Click(list->txtSearch[0]);
    gesture::Press(Qt::Key_End);
    for (int i = 0; i < 6; ++i) gesture::Press(Qt::Key_Backspace);
    ASSERT_TRUE(list->txtSearch[0]->text().isEmpty());
    gesture::Click(list->cmdRefresh);
    ASSERT_GT(rows->Rows(), 4);
    ASSERT_TRUE(QRect(rows->viewport()->mapToGlobal(QPoint(0, 0)), rows->viewport()->size())
                    .contains(merlin->mapToGlobal(grip)));
    // Once the rows are drawn, however long that takes (the check waits for it).
    ExpectAllInSight(QStringLiteral("the list of every patient"));
    ExpectBothStillAnnounce(QStringLiteral("the list of every patient"));
}

// Dropped over the chart's header, a character steps off it to a clear place: never over what the nurse reads.
TEST_P(CharactersLeaveTheNurseHerClicks, ACharacterDroppedOverTheHeaderStepsOffIt) {
    frmFinal* chart = OpenByDoubleClick(kSantos);
    ASSERT_NE(chart, nullptr);
    Announce();
    QLabel* hospitalNumber = Caption(chart, QStringLiteral("Hospital#"));
    ASSERT_NE(hospitalNumber, nullptr);
    const QPoint grip = genie->Parts().front().center();
    const QPoint drop = hospitalNumber->mapToGlobal(hospitalNumber->rect().center());
    QTest::mousePress(genie, Qt::LeftButton, {}, grip);
    QTest::mouseMove(genie, genie->mapFromGlobal(drop));
    QTest::mouseRelease(genie, Qt::LeftButton, {}, genie->mapFromGlobal(drop));
    ExpectAllInSight(QStringLiteral("the chart, a character dropped over its header"));
    ExpectBothStillAnnounce(QStringLiteral("the chart, a character dropped over its header"));
}

INSTANTIATE_TEST_SUITE_P(Screens, CharactersLeaveWhatTheNurseReads,
                         ::testing::Combine(::testing::ValuesIn(kScreens), ::testing::ValuesIn(kReadCases)),
                         [](const auto& info) {
                             std::string name = std::string(std::get<0>(info.param).name[0] == '1' &&
                                                                    std::get<0>(info.param).name[1] == '3'
                                                                ? "Small"
                                                                : "Scaled") +
                                                std::to_string(info.index % std::size(kReadCases));
                             return name;
                         });

INSTANTIATE_TEST_SUITE_P(Screens, CharactersLeaveTheNurseHerClicks,
                         ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return info.index == 0 ? std::string("Small") : std::string("Scaled"); });

} // namespace
