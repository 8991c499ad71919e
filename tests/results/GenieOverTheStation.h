#pragma once
// The station's main window on the small screen with the genie loaded, silent, as the program loads it.
#include "../chart/ChartFixture.h"
#include "ScreenFit.h"
#include "platform/agent/Agent.h"
#include "shell/mdiICUMenu.h"

class GenieOverTheStation : public ChartTest {
protected:
    void SetUp() override {
        ChartTest::SetUp();
        agent::AgentControl::SetSpeechEnabled(false);
        menu = ui::Forms::Load<mdiICUMenu>();
        menu->setGeometry(kSmallScreenWorkArea.adjusted(0, 30, 0, 0)); // less the title bar
        menu->show();
        QCoreApplication::processEvents();
        ASSERT_TRUE(menu->Agent1->Load(QStringLiteral("genie"), agent::ProgramFile(QStringLiteral("genie.svg"))));
        genie = menu->Agent1->Characters(QStringLiteral("genie"));
    }
    void TearDown() override {
        menu->Agent1->Unload(QStringLiteral("genie"));
        menu->hide();
        agent::AgentControl::SetSpeechEnabled(true);
        ChartTest::TearDown();
    }
    mdiICUMenu* menu = nullptr;
    agent::Character* genie = nullptr;
};
