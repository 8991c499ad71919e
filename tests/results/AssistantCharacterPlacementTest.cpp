// The assistant characters stand where the nurse does not work: never over a button of the chart or of a work
// window, never on each other, and a click beside the drawing goes to what lies below.
#include "../chart/ChartFixture.h"
#include "Gestures.h"
#include "ScreenFit.h"
#include "nursing/NursingWindows.h"
#include "platform/agent/Agent.h"
#include "shell/mdiICUMenu.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBitmap>
#include <QCoreApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

namespace {

class AssistantCharacterPlacement : public ChartTest {
protected:
    void SetUp() override {
        ChartTest::SetUp();
        agent::AgentControl::SetSpeechEnabled(false);
        nursing::RegisterWindows();
        menu = ui::Forms::Load<mdiICUMenu>();
        menu->setGeometry(kSmallScreenWorkArea.adjusted(0, 30, 0, 0)); // less the title bar
        menu->show();
        QCoreApplication::processEvents();
        for (const char* name : {"merlin", "genie"})
            ASSERT_TRUE(menu->Agent1->Load(QLatin1String(name),
                                           agent::ProgramFile(QLatin1String(name) + QStringLiteral(".svg"))));
        merlin = menu->Agent1->Characters(QStringLiteral("merlin"));
        genie = menu->Agent1->Characters(QStringLiteral("genie"));
    }
    void TearDown() override {
        menu->Agent1->Unload(QStringLiteral("merlin"));
        menu->Agent1->Unload(QStringLiteral("genie"));
        menu->hide();
        agent::AgentControl::SetSpeechEnabled(true);
        ChartTest::TearDown();
    }
    // Both announce, as the watches make them.
    void Announce() {
        genie->Show();
        genie->Play(QStringLiteral("announce"));
        genie->Speak(QStringLiteral("There are available patients ready to be discharged."));
        merlin->Show();
        merlin->Play(QStringLiteral("announce"));
        merlin->Speak(QStringLiteral("You have discharge notice."));
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    // Every button the nurse can see in the main window, on the screen, as far as its window shows it.
    std::vector<std::pair<QAbstractButton*, QRect>> ShownButtons() const {
        std::vector<std::pair<QAbstractButton*, QRect>> out;
        for (QAbstractButton* b : menu->findChildren<QAbstractButton*>()) {
            if (!b->isVisible()) continue;
            QRect r(b->mapToGlobal(QPoint(0, 0)), b->size());
            for (QWidget* p = b->parentWidget(); p; p = p->parentWidget())
                r &= QRect(p->mapToGlobal(QPoint(0, 0)), p->size());
            if (!r.isEmpty()) out.emplace_back(b, r);
        }
        return out;
    }
    void ExpectClearOfButtonsAndEachOther(const char* what) {
        for (agent::Character* c : {merlin, genie}) {
            ASSERT_TRUE(c->isVisible()) << what << " " << c->Name().toStdString();
            const QRect at = c->frameGeometry();
            EXPECT_TRUE(QRect(QPoint(0, 0), QSize(1366, 768)).contains(at)) << what << " " << c->Name().toStdString();
            for (const auto& [button, r] : ShownButtons())
                EXPECT_FALSE(at.intersects(r))
                    << what << ": " << c->Name().toStdString() << " stands over " << button->objectName().toStdString()
                    << " \"" << button->text().toStdString() << "\"";
        }
        EXPECT_FALSE(merlin->frameGeometry().intersects(genie->frameGeometry())) << what;
    }

    mdiICUMenu* menu = nullptr;
    agent::Character* merlin = nullptr;
    agent::Character* genie = nullptr;
};

TEST_F(AssistantCharacterPlacement, NeverOverTheChartsButtonsNorOnEachOther) {
    frmFinal* chart = OpenChart(OpenList(), QStringLiteral("2612001"));
    ASSERT_NE(chart, nullptr);
    QCoreApplication::processEvents();
    Announce();
    ExpectClearOfButtonsAndEachOther("chart");
}

TEST_F(AssistantCharacterPlacement, AWorkWindowOpenedUnderThemPushesThemClearOfItsButtons) {
    frmFinal* chart = OpenChart(OpenList(), QStringLiteral("2612001"));
    ASSERT_NE(chart, nullptr);
    Announce();
    ui::OpenWindow(QStringLiteral("frmFluid"), {{QStringLiteral("HospNum"), QStringLiteral("00100001")},
                                                {QStringLiteral("lblID"), QStringLiteral("2612001")},
                                                {QStringLiteral("lblPatient"), QStringLiteral("Santos, Ramon Cruz")}});
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    ExpectClearOfButtonsAndEachOther("fluid sheet");
}

// The window of a character takes the drawing's shape: a click beside the figure, or where no balloon is, falls
// through to the window below; the figure itself, and a balloon while it speaks, take the double-click.
TEST_F(AssistantCharacterPlacement, OnlyTheDrawingTakesClicks) {
    genie->Show();
    QCoreApplication::processEvents();
    const QRegion quiet = genie->mask();
    ASSERT_FALSE(quiet.isEmpty());
    const QRect whole = genie->rect();
    EXPECT_FALSE(quiet.contains(QPoint(5, 5)));                               // where a balloon would be
    EXPECT_FALSE(quiet.contains(QPoint(whole.right() - 1, whole.top() + 1))); // beside the figure's head
    EXPECT_LT(quiet.boundingRect().width() * quiet.boundingRect().height(), whole.width() * whole.height() / 2);
    genie->Speak(QStringLiteral("There are available patients ready to be discharged."));
    QCoreApplication::processEvents();
    EXPECT_TRUE(genie->mask().contains(QPoint(60, 40))); // the balloon's words
    genie->Stop();
}

} // namespace
