#include "platform/agent/Agent.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The characters as the program loads them: the drawings beside the test program.
class AgentTest : public ::testing::Test {
protected:
    void SetUp() override {
        agent::AgentControl::SetSpeechEnabled(false);
        ASSERT_TRUE(control.Load(QStringLiteral("merlin"), agent::ProgramFile(QStringLiteral("\\merlin.svg"))));
        ASSERT_TRUE(control.Load(QStringLiteral("genie"), agent::ProgramFile(QStringLiteral("genie.svg"))));
    }
    void TearDown() override { agent::AgentControl::SetSpeechEnabled(true); }

    agent::AgentControl control;
};

TEST(AgentLoad, MissingOrForeignFileIsRefusedAndTheRunGoesOn) {
    QTemporaryDir dir;
    QFile foreign(dir.filePath(QStringLiteral("merlin.svg")));
    ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
    foreign.write("not a drawing");
    foreign.close();
    QFile empty(dir.filePath(QStringLiteral("empty.svg")));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();

    agent::AgentControl control;
    for (const QString& path : {dir.filePath(QStringLiteral("genie.acs")), foreign.fileName(), empty.fileName()}) {
        EXPECT_FALSE(control.Load(QStringLiteral("genie"), path)) << path.toStdString();
        EXPECT_EQ(control.Characters(QStringLiteral("genie")), nullptr);
    }
    control.Unload(QStringLiteral("genie")); // not loaded: nothing happens
}

TEST_F(AgentTest, CharactersAreFoundWithoutRegardToCaseAndUnloaded) {
    agent::Character* genie = control.Characters(QStringLiteral("Genie"));
    ASSERT_NE(genie, nullptr);
    EXPECT_EQ(genie->Name(), QStringLiteral("genie"));
    EXPECT_FALSE(genie->IsShown()); // hidden until shown
    control.Unload(QStringLiteral("GENIE"));
    EXPECT_EQ(control.Characters(QStringLiteral("genie")), nullptr);
    EXPECT_NE(control.Characters(QStringLiteral("merlin")), nullptr);
}

TEST_F(AgentTest, ShowAndHide) {
    agent::Character* merlin = control.Characters(QStringLiteral("merlin"));
    merlin->Show();
    EXPECT_TRUE(merlin->IsShown());
    EXPECT_TRUE(merlin->isVisible());
    merlin->Hide();
    EXPECT_FALSE(merlin->IsShown());
    EXPECT_FALSE(merlin->isVisible());
}

TEST_F(AgentTest, AnnouncementPlaysThenSpeaksInOrder) {
    // The genie's announcement: show, language, announce, then two sentences one after the other.
    agent::Character* genie = control.Characters(QStringLiteral("genie"));
    genie->Show();
    genie->LanguageID = 1033;
    genie->Play(QStringLiteral("announce"));
    genie->Speak(QStringLiteral("There are available patients ready to be discharged."));
    genie->Speak(QStringLiteral(" Double click me to view the list."));
    EXPECT_EQ(genie->Animation(), QStringLiteral("announce"));
    EXPECT_TRUE(genie->Balloon().isEmpty());

    genie->FinishCurrent();
    EXPECT_TRUE(genie->Animation().isEmpty());
    EXPECT_EQ(genie->Balloon(), QStringLiteral("There are available patients ready to be discharged."));
    genie->FinishCurrent();
    EXPECT_EQ(genie->Balloon(), QStringLiteral(" Double click me to view the list."));
    genie->FinishCurrent();
    EXPECT_TRUE(genie->Balloon().isEmpty());
}

TEST_F(AgentTest, AnnouncementEndsOnItsOwn) {
    agent::Character* merlin = control.Characters(QStringLiteral("merlin"));
    merlin->Show();
    merlin->Play(QStringLiteral("announce"));
    merlin->Speak(QStringLiteral("You have discharge notice."));
    // The animation lasts about a second and a half; the speech waits for its end, however long the machine takes.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !merlin->Balloon().isEmpty(); }, 30000)) << "the words never came";
    EXPECT_TRUE(merlin->Animation().isEmpty());
}

TEST_F(AgentTest, StopEndsTheAnimationSpeechAndWhatWaits) {
    agent::Character* merlin = control.Characters(QStringLiteral("merlin"));
    merlin->Show();
    merlin->Play(QStringLiteral("announce"));
    merlin->Speak(QStringLiteral("You have discharge notice."));
    merlin->Stop();
    EXPECT_TRUE(merlin->Animation().isEmpty());
    EXPECT_TRUE(merlin->Balloon().isEmpty());
    merlin->FinishCurrent(); // nothing left waiting
    EXPECT_TRUE(merlin->Balloon().isEmpty());

    merlin->Speak(QStringLiteral("You have discharge notice."));
    EXPECT_EQ(merlin->Balloon(), QStringLiteral("You have discharge notice."));
    merlin->Stop();
    EXPECT_TRUE(merlin->Balloon().isEmpty());
    EXPECT_TRUE(merlin->IsShown()); // stopping does not hide
}

TEST_F(AgentTest, DoubleClickReportsTheCharactersName) {
    QSignalSpy spy(&control, &agent::AgentControl::DblClick);
    agent::Character* genie = control.Characters(QStringLiteral("genie"));
    genie->Show();
    QTest::mouseDClick(genie, Qt::LeftButton, Qt::NoModifier, genie->rect().center());
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toString(), QStringLiteral("genie"));
}

TEST_F(AgentTest, SpeakingWithSpeechOnNeverBlocksWithoutAnEngineOrDevice) {
    agent::AgentControl::SetSpeechEnabled(true);
    agent::AgentControl speaking;
    ASSERT_TRUE(speaking.Load(QStringLiteral("merlin"), agent::ProgramFile(QStringLiteral("merlin.svg"))));
    agent::Character* merlin = speaking.Characters(QStringLiteral("merlin"));
    merlin->Show();
    merlin->Speak(QStringLiteral("You have discharge notice."));
    EXPECT_EQ(merlin->Balloon(), QStringLiteral("You have discharge notice."));
    merlin->Stop();
}

// A character keeps its notice in sight while a modal window is open, clear of that window's buttons and boxes,
// and is shown by a watch meanwhile as at any other time.
TEST_F(AgentTest, ACharacterStaysInSightWhileAModalWindowIsOpen) {
    QWidget station;
    station.setGeometry(0, 0, 1366, 768);
    agent::AgentControl over(&station);
    ASSERT_TRUE(over.Load(QStringLiteral("genie"), agent::ProgramFile(QStringLiteral("genie.svg"))));
    station.show();
    agent::Character* genie = over.Characters(QStringLiteral("genie"));
    genie->Show();
    ASSERT_TRUE(genie->isVisible());

    QDialog question;
    question.setModal(true);
    auto* answer = new QPushButton(QStringLiteral("OK"), &question);
    question.setGeometry(genie->geometry().adjusted(-40, -40, 40, 40));
    answer->setGeometry(question.rect());
    question.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(genie->IsShown());
    // It stands aside from the window's button, a pass of the event loop or more later.
    const QRect button(answer->mapToGlobal(QPoint(0, 0)), answer->size());
    const auto clear = [&] {
        if (!genie->isVisible()) return false;
        for (const QRect& part : genie->Parts())
            if (part.translated(genie->pos()).intersects(button)) return false;
        return true;
    };
    EXPECT_TRUE(QTest::qWaitFor(clear)) << "the genie left the view or stands over the window's button";

    // Sent away and shown again by a watch while the window is open: in sight again.
    genie->Hide();
    EXPECT_FALSE(genie->isVisible());
    genie->Show();
    EXPECT_TRUE(genie->isVisible());
    question.hide();
    QCoreApplication::processEvents();
    EXPECT_TRUE(genie->isVisible());
    station.hide();
}

// Without a compositor a translucent window shows black where nothing is drawn: the window takes the drawing's
// shape, the balloon's included while it shows.
TEST_F(AgentTest, TheWindowTakesTheShapeOfTheDrawing) {
    agent::Character* genie = control.Characters(QStringLiteral("genie"));
    genie->Show();
    const QRegion figureOnly = genie->mask();
    ASSERT_FALSE(figureOnly.isEmpty());
    const QPoint figure(genie->width() - 75, genie->height() / 2);
    const QPoint balloon(40, 40);
    EXPECT_TRUE(figureOnly.contains(figure));
    EXPECT_FALSE(figureOnly.contains(balloon));
    EXPECT_FALSE(figureOnly.contains(QPoint(2, genie->height() - 2)));
    genie->Speak(QStringLiteral("There are available patients ready to be discharged."));
    EXPECT_TRUE(genie->mask().contains(balloon));
    genie->FinishCurrent();
    EXPECT_FALSE(genie->mask().contains(balloon));
}

} // namespace
