/*
 * Drives the splash and the yes/no message dialog through real modal showings. A handler queued
 * with the prompter before the form opens runs while that form is up, inspects it and closes it;
 * Pending() back at 0 proves that the handler was used. The message dialog returns its answer
 * through the global MessageFirstOption, and a form changed by one caller has to come up with its
 * design values for the next.
 */
#include "QuellmarTest.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/Units.h"
#include "shell/DialogAnswers.h"
#include "shell/frmMessage.h"
#include "shell/frmSplash.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

using modGlobals::MessageFirstOption;

namespace {

class Splash : public QuellmarTest {};

TEST_F(Splash, ShownModallyItArmsAOneSecondOneShotTimerAndItsTickClosesAndUnloadsIt) {
    auto* splash = ui::Forms::Load<frmSplash>();
    EXPECT_EQ(splash->lblPlatform->text(), "For Windows");
    EXPECT_FALSE(splash->imgLogo->pixmap().isNull());
    prompter().ExpectModal<frmSplash>([](frmSplash& s) {
        EXPECT_TRUE(s.Timer1->isActive());
        EXPECT_EQ(s.Timer1->interval(), 1000);
        EXPECT_TRUE(s.Timer1->isSingleShot());
        // Calling the tick by hand spares the test the real second. A QTimer does not stop because
        // its slot was called directly, so the form has to stop it, as the next line checks.
        s.Timer1_Timer();
        EXPECT_FALSE(s.Timer1->isActive());
    });
    ui::ShowModal(*splash);
    EXPECT_EQ(prompter().Pending(), 0);
    // Asks the form registry, since the pointer from Load says nothing about whether the form has
    // been unloaded.
    EXPECT_EQ(ui::Forms::Find<frmSplash>(), nullptr);
}

TEST_F(Splash, EachStartShowsAFreshSplashWithItsOwnSecond) {
    for (int showing = 0; showing < 2; ++showing) {
        prompter().ExpectModal<frmSplash>([](frmSplash& s) {
            EXPECT_TRUE(s.Timer1->isActive());
            s.Timer1_Timer();
        });
        ui::ShowModal(*ui::Forms::Load<frmSplash>());
    }
    EXPECT_EQ(prompter().Pending(), 0);
}

class ChoiceDialog : public QuellmarTest {
protected:
    // Shows the dialog as the chart's exit command does, with its design values.
    void ShowDefault(std::function<void(frmMessage&)> act) {
        prompter().ExpectModal<frmMessage>(std::move(act));
        ui::ShowModal(*ui::Forms::Load<frmMessage>());
        EXPECT_EQ(prompter().Pending(), 0);
    }
    // Call this from a handler while the dialog is up: isVisible() is false for a button whose
    // window is not shown.
    static void ExpectDesignValues(frmMessage& d) {
        EXPECT_EQ(d.windowTitle(), "IMPORTANT MESSAGE");
        EXPECT_EQ(d.lblMessage->text(), frmMessage::DesignMessage());
        // The line above compares the label with the form's own constant; this literal pins down
        // the wording as well.
        EXPECT_TRUE(d.lblMessage->text().contains("The requests entered are not yet sent to the departments!"));
        EXPECT_TRUE(d.cmdOption[0]->isVisible());
        EXPECT_TRUE(d.cmdOption[1]->isVisible());
        EXPECT_EQ(d.cmdOption[0]->text(), "YES");
        EXPECT_EQ(d.cmdOption[1]->text(), "NO");
        EXPECT_LT(d.cmdOption[0]->x(), d.cmdOption[1]->x()); // NO to the right of YES
        EXPECT_EQ(d.cmdOption[0]->objectName(), "cmdOption_0");
        EXPECT_EQ(d.cmdOption[1]->objectName(), "cmdOption_1");
    }
};

struct ChoiceCase {
    const char* name;
    bool before;
    int button; // -1: closed without a button
    bool after;
};

class ChoiceAnswer : public ChoiceDialog, public ::testing::WithParamInterface<ChoiceCase> {};

// YesAfterNo starts at false, clicks button 0 and expects true; ClosedKeepsTrue starts at true,
// takes the close() branch for -1 and expects the true it began with.
TEST_P(ChoiceAnswer, OnlyTheTwoButtonsWriteTheAnswer) {
    const ChoiceCase c = GetParam();
    MessageFirstOption = c.before;
    ShowDefault([&c](frmMessage& d) {
        if (c.button >= 0)
            d.cmdOption[c.button]->click();
        else
            d.close();
    });
    EXPECT_EQ(MessageFirstOption, c.after);
    EXPECT_EQ(ui::Forms::Find<frmMessage>(), nullptr) << "the dialog unloads itself however it closes";
}

INSTANTIATE_TEST_SUITE_P(Buttons, ChoiceAnswer,
                         ::testing::Values(ChoiceCase{"YesAfterNo", false, 0, true},
                                           ChoiceCase{"NoAfterYes", true, 1, false},
                                           ChoiceCase{"YesAgain", true, 0, true},
                                           ChoiceCase{"ClosedKeepsTrue", true, -1, true},
                                           ChoiceCase{"ClosedKeepsFalse", false, -1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChoiceDialog, TheAnswerIsFalseBeforeTheFirstUse) {
    EXPECT_FALSE(MessageFirstOption);
}

TEST_F(ChoiceDialog, OneButtonAlertShowsOnlyOkCentredAndOkAnswersFalse) {
    // Starts from true, so the false at the end must have been written during the alert.
    MessageFirstOption = true;
    prompter().ExpectModal<frmMessage>([](frmMessage& d) {
        EXPECT_FALSE(d.cmdOption[0]->isVisible());
        // OK is the design's NO button under another caption, which is why it answers false.
        EXPECT_TRUE(d.cmdOption[1]->isVisible());
        EXPECT_EQ(d.cmdOption[1]->text(), "&OK");
        EXPECT_EQ(d.cmdOption[1]->x(), ui::TwipsToPixels(3420));
        EXPECT_EQ(d.lblMessage->text(), "ITEM IS TAGGED AS HIGH ALERT.");
        EXPECT_TRUE(d.lblMessage->alignment() & Qt::AlignHCenter);
        EXPECT_EQ(d.lblMessage->y(), ui::TwipsToPixels(540));
        EXPECT_EQ(d.Image1->y(), ui::TwipsToPixels(60));
        d.cmdOption[1]->click();
    });
    modGlobals::ShowOneButtonAlert(QStringLiteral("ITEM IS TAGGED AS HIGH ALERT."));
    EXPECT_EQ(prompter().Pending(), 0);
    EXPECT_FALSE(MessageFirstOption);
}

TEST_F(ChoiceDialog, AfterAnAlertTheNextDefaultUseShowsYesNoAndTheThreeLinesAgain) {
    int designImageTop = 0;
    ShowDefault([&](frmMessage& d) {
        // Measured on an unchanged dialog before the alert, which puts the picture at 60 twips.
        designImageTop = d.Image1->y();
        d.cmdOption[1]->click();
    });
    prompter().ExpectModal<frmMessage>([](frmMessage& d) { d.cmdOption[1]->click(); });
    modGlobals::ShowOneButtonAlert(QStringLiteral("ITEM IS TAGGED AS REFRIGERATED."));

    ShowDefault([&](frmMessage& d) {
        ExpectDesignValues(d);
        EXPECT_EQ(d.Image1->y(), designImageTop);
        EXPECT_FALSE(d.lblMessage->alignment() & Qt::AlignHCenter);
        d.cmdOption[0]->click();
    });
    // NO and then OK were clicked before, so true can only come from the last YES.
    EXPECT_TRUE(MessageFirstOption);
}

TEST_F(ChoiceDialog, ChangesOfACallerWhoseDialogWasClosedWithoutAButtonDoNotCarryOver) {
    auto* d = ui::Forms::Load<frmMessage>();
    d->cmdOption[0]->hide();
    d->lblMessage->setText(QStringLiteral("ITEM IS TAGGED AS HIGH ALERT AND REFRIGERATED."));
    // reject() passes both buttons by, so a reset tied to their clicks alone would leave the
    // hidden YES and the alert's text to the next caller.
    prompter().ExpectModal<frmMessage>([](frmMessage& m) { m.reject(); });
    ui::ShowModal(*d);
    ShowDefault([](frmMessage& m) {
        ExpectDesignValues(m);
        m.cmdOption[1]->click();
    });
}

} // namespace
