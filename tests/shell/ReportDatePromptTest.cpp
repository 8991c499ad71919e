/*
 * Drives the two report date prompts, frmReport for a range and frmReportDate for a single date,
 * and checks the text they leave in the shared ReportDateFrom and ReportDateTo. Each fixture's Ask
 * loads the form, queues a handler that plays the nurse, shows the form modally and checks that
 * the handler was used up. Both answers empty mean the prompt was left without one. The forms keep
 * their state between showings, so several tests call Ask twice to see what one showing leaves for
 * the next. A test that needs another last-read server time sets modGlobals::ServerNow before Ask.
 */
#include "QuellmarTest.h"
#include "core/modGlobals.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Prompter.h"
#include "shell/DialogAnswers.h"
#include "shell/frmReport.h"
#include "shell/frmReportDate.h"

#include <QDateEdit>
#include <QPushButton>

using modGlobals::ReportDateFrom;
using modGlobals::ReportDateTo;

namespace {

// Positions in frmReport's cmdOption; the enum has no name and no scope, so its values index the
// buttons without a cast.
enum { View = 0, Close = 1 };
// The same positions in frmReportDate's cmdOption: 0 accepts and 1 leaves in both forms.
enum { OK = 0, Cancel = 1 };

class RangePrompt : public QuellmarTest {
protected:
    // The caller's side: optionally the monthly mode, then the modal show.
    void Ask(std::function<void(frmReport&)> act, bool monthly = false) {
        // The mode belongs to the loaded form and has to be set before the show, because the dates
        // are proposed for that showing.
        auto* prompt = ui::Forms::Load<frmReport>();
        if (monthly) prompt->MonthlyMode(true);
        // Queued before ShowModal, which does not return until the prompt has closed; the handler
        // therefore has to close it.
        prompter().ExpectModal<frmReport>(std::move(act));
        ui::ShowModal(*prompt);
        // Without this check a prompt that did not appear would pass, as the expectations inside
        // the handler would simply not run.
        EXPECT_EQ(prompter().Pending(), 0);
    }
    // Static, so a handler that captures nothing can still call it.
    static void Answer(frmReport& d, QDate from, QDate to) {
        d.dtpFrom->setDate(from);
        d.dtpTo->setDate(to);
        d.cmdOption[View]->click();
    }
};

TEST_F(RangePrompt, OffersTodayAsBothDatesAndAcceptingGivesThemAsText) {
    Ask([](frmReport& d) {
        EXPECT_EQ(d.windowTitle(), "ENTER Report Date");
        EXPECT_EQ(d.dtpFrom->date(), QDate(2026, 12, 12));
        EXPECT_EQ(d.dtpTo->date(), QDate(2026, 12, 12));
        d.cmdOption[View]->click();
    });
    // Day and month are both 12 here, so this text cannot tell which comes first; the test with
    // March 5 can.
    EXPECT_EQ(ReportDateFrom, "12/12/2026");
    EXPECT_EQ(ReportDateTo, "12/12/2026");
}

// ServerNow is moved to March 5 while the server's clock stays at December 12. A prompt that asked
// the server again would answer 12/12/2026; 03/05/2026 also pins month before day and the leading
// zeros.
TEST_F(RangePrompt, TodayIsTheServersLastReadingNotAFreshOne) {
    modGlobals::ServerNow = QDateTime(QDate(2026, 3, 5), QTime(23, 59));
    Ask([](frmReport& d) { d.cmdOption[View]->click(); });
    EXPECT_EQ(ReportDateFrom, "03/05/2026");
}

TEST_F(RangePrompt, ADayAfterTodayCannotBePicked) {
    Ask([](frmReport& d) {
        // Both pickers already stand at today, their latest day, and a later date leaves them
        // there. The valid November range afterwards shows that earlier days are still accepted,
        // and closes the prompt.
        d.dtpTo->setDate(QDate(2026, 12, 13));
        d.dtpFrom->setDate(QDate(2027, 1, 5));
        EXPECT_EQ(d.dtpTo->date(), QDate(2026, 12, 12));
        EXPECT_EQ(d.dtpFrom->date(), QDate(2026, 12, 12));
        Answer(d, QDate(2026, 11, 1), QDate(2026, 11, 30));
    });
    EXPECT_EQ(ReportDateFrom, "11/01/2026");
    EXPECT_EQ(ReportDateTo, "11/30/2026");
}

TEST_F(RangePrompt, AFirstDateAfterTheLastSaysInvalidDatesAndKeepsThePromptOpen) {
    Ask([this](frmReport& d) {
        // Expected before the click, since the message comes up while the click is still being
        // handled.
        prompter().ExpectMessage(QStringLiteral("Invalid dates."));
        Answer(d, QDate(2026, 12, 10), QDate(2026, 12, 9));
        EXPECT_TRUE(d.isVisible());
        // A refused range stores neither date, so a caller cannot pick up half an answer.
        EXPECT_TRUE(ReportDateFrom.isEmpty());
        EXPECT_TRUE(ReportDateTo.isEmpty());
        Answer(d, QDate(2026, 12, 9), QDate(2026, 12, 9)); // equal dates are a range of one day
    });
    // One message for two answers: the equal dates raised none. The size is asserted because the
    // lines below index the first message.
    ASSERT_EQ(prompter().Messages().size(), 1u);
    EXPECT_EQ(prompter().Messages()[0].title, "Notification");
    EXPECT_EQ(prompter().Messages()[0].buttons, ui::Buttons::OKOnly);
    EXPECT_EQ(prompter().Messages()[0].icon, ui::Icon::Information);
    EXPECT_EQ(ReportDateFrom, "12/09/2026");
    EXPECT_EQ(ReportDateTo, "12/09/2026");
}

// One month to propose: today goes into ServerNow, first and last are the range expected, and name
// ends the test's name, so it may hold only letters, digits and underscores.
struct MonthCase {
    const char* name;
    QDate today;
    QDate first;
    QDate last;
};

class MonthlyRange : public RangePrompt, public ::testing::WithParamInterface<MonthCase> {};

TEST_P(MonthlyRange, ProposesTheWholeCurrentMonth) {
    const MonthCase c = GetParam();
    modGlobals::ServerNow = QDateTime(c.today, QTime(9, 30));
    // View is clicked without touching the pickers, so the answer is the proposal itself.
    Ask([](frmReport& d) { d.cmdOption[View]->click(); }, true);
    EXPECT_EQ(ReportDateFrom, c.first.toString("MM/dd/yyyy"));
    EXPECT_EQ(ReportDateTo, c.last.toString("MM/dd/yyyy"));
}

// Covers months of 28, 29, 30 and 31 days, today on the first or last day, and December, whose
// following month lies in another year. February 10, 2028 must give 02/01/2028 to 02/29/2028, an
// end later than today.
INSTANTIATE_TEST_SUITE_P(
    Months, MonthlyRange,
    ::testing::Values(MonthCase{"LeapFebruary", QDate(2028, 2, 10), QDate(2028, 2, 1), QDate(2028, 2, 29)},
                      MonthCase{"LeapFebruaryLastDay", QDate(2024, 2, 29), QDate(2024, 2, 1), QDate(2024, 2, 29)},
                      MonthCase{"CommonFebruary", QDate(2026, 2, 28), QDate(2026, 2, 1), QDate(2026, 2, 28)},
                      MonthCase{"December", QDate(2026, 12, 12), QDate(2026, 12, 1), QDate(2026, 12, 31)},
                      MonthCase{"FirstOfJanuary", QDate(2027, 1, 1), QDate(2027, 1, 1), QDate(2027, 1, 31)},
                      MonthCase{"ThirtyDayMonth", QDate(2026, 4, 30), QDate(2026, 4, 1), QDate(2026, 4, 30)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RangePrompt, MonthlyModeAllowsLaterDaysAndLastsOneShowing) {
    Ask(
        [](frmReport& d) {
            // Outside monthly mode this date would be refused and the picker would stay at
            // 12/12/2026.
            d.dtpTo->setDate(QDate(2027, 3, 1));
            EXPECT_EQ(d.dtpTo->date(), QDate(2027, 3, 1));
            d.cmdOption[Close]->click();
        },
        true);
    // Shown without setting the mode again: a mode that had stayed on would propose 12/01/2026 and
    // leave the last date unlimited.
    Ask([](frmReport& d) {
        EXPECT_EQ(d.dtpFrom->date(), QDate(2026, 12, 12));
        EXPECT_EQ(d.dtpTo->maximumDate(), QDate(2026, 12, 12));
        d.cmdOption[View]->click();
    });
    EXPECT_EQ(ReportDateFrom, "12/12/2026");
}

TEST_F(RangePrompt, MonthlyModeEndsEvenWhenThePromptIsClosedByItsWindowButton) {
    // Closing the window does not click the Close button, so ending the mode only in that button's
    // handler would fail here.
    Ask([](frmReport& d) { d.close(); }, true);
    EXPECT_TRUE(ReportDateFrom.isEmpty());
    Ask([](frmReport& d) {
        EXPECT_EQ(d.dtpFrom->date(), QDate(2026, 12, 12));
        d.cmdOption[View]->click();
    });
    EXPECT_EQ(ReportDateTo, "12/12/2026");
}

TEST_F(RangePrompt, CloseLeavesTheAnswerEmptyAfterAnEarlierAnswer) {
    Ask([](frmReport& d) { d.cmdOption[View]->click(); });
    ASSERT_FALSE(ReportDateFrom.isEmpty());
    Ask([](frmReport& d) {
        EXPECT_TRUE(ReportDateFrom.isEmpty()) << "emptied when the prompt loads";
        Answer(d, QDate(2026, 12, 1), QDate(2026, 12, 2));
        // The answer is stored by the time the click returns, while the handler is still running.
        ASSERT_EQ(ReportDateFrom, "12/01/2026");
    });
    // This showing follows an accepted one, so the empty texts below cannot be left over from a
    // prompt that was not answered.
    Ask([](frmReport& d) { d.cmdOption[Close]->click(); });
    EXPECT_TRUE(ReportDateFrom.isEmpty());
    EXPECT_TRUE(ReportDateTo.isEmpty());
}

// The prompt stays loaded between showings: each showing gives the keyboard to the first date again, so Enter runs
// View, also after the nurse closed the last showing with its Close button.
TEST_F(RangePrompt, EnterRunsViewOnEveryShowingAlsoAfterClose) {
    // The nurse tabs to Close and presses it with the space bar.
    Ask([](frmReport& d) {
        // Stops after 20 tabs, so a Close button the keyboard cannot reach fails the next line
        // instead of looping forever.
        for (int i = 0; i < 20 && QApplication::focusWidget() != d.cmdOption[Close]; ++i) gesture::Tab();
        ASSERT_EQ(QApplication::focusWidget(), d.cmdOption[Close]);
        gesture::Press(Qt::Key_Space);
    });
    ASSERT_TRUE(ReportDateFrom.isEmpty());
    Ask([](frmReport& d) {
        // The focus may be on the date edit or on a widget inside it; either counts.
        EXPECT_TRUE(d.dtpFrom->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == d.dtpFrom);
        gesture::Enter();
    });
    EXPECT_EQ(ReportDateFrom, "12/12/2026");
    EXPECT_EQ(ReportDateTo, "12/12/2026");
}

// The caption names the report; the prompt is wide enough on the station's screen to show it whole beside the
// frame's buttons.
TEST_F(RangePrompt, TheCaptionNamingTheReportIsReadableWhole) {
    const QString caption = QStringLiteral("Enter Report Date for Historical Laboratory Result");
    // Ask is not used because the caption has to be set between loading and showing.
    auto* prompt = ui::Forms::Load<frmReport>();
    prompt->setWindowTitle(caption);
    prompter().ExpectModal<frmReport>([&caption](frmReport& d) {
        const QFontMetrics title(QApplication::font("QMdiSubWindowTitleBar"));
        // The frame's icon and its three buttons take about a hundred points beside the caption.
        EXPECT_GE(d.width(), title.horizontalAdvance(caption) + 100);
        // The upper limit takes the frame in, while the lower one above measures the prompt
        // without it.
        EXPECT_LE(d.frameGeometry().width(), 1366);
        gesture::Click(d.cmdOption[Close]);
    });
    ui::ShowModal(*prompt);
    EXPECT_EQ(prompter().Pending(), 0);
}

class SingleDatePrompt : public QuellmarTest {
protected:
    // An empty mode leaves the form as the last caller set it, which is not the same as passing 0.
    void Ask(std::optional<int> mode, std::function<void(frmReportDate&)> act) {
        auto* prompt = ui::Forms::Load<frmReportDate>();
        if (mode) prompt->SetMode(*mode);
        prompter().ExpectModal<frmReportDate>(std::move(act));
        ui::ShowModal(*prompt);
        EXPECT_EQ(prompter().Pending(), 0);
    }
};

// A mode number with the picker format it selects and the text that format gives for December 12,
// 2026.
struct ModeCase {
    const char* name;
    int mode;
    const char* format;
    const char* shown; // today as the picker shows it
};

class SingleDateMode : public SingleDatePrompt, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(SingleDateMode, ShowsPartOfTheDateButAnswersTheWholePickedDate) {
    const ModeCase c = GetParam();
    Ask(c.mode, [&c](frmReportDate& d) {
        EXPECT_EQ(d.windowTitle(), "Report Date");
        EXPECT_EQ(d.dtpDate->displayFormat(), c.format);
        EXPECT_EQ(d.dtpDate->text(), c.shown);
        EXPECT_EQ(d.dtpDate->date(), QDate(2026, 12, 12));
        d.cmdOption[OK]->click();
    });
    EXPECT_EQ(ReportDateFrom, "12/12/2026");
    EXPECT_EQ(ReportDateTo, "12/12/2026");

    // The parts the format hides are kept: in mode 2 the picker shows 2025, yet the answer is
    // 03/04/2025.
    Ask(c.mode, [](frmReportDate& d) {
        d.dtpDate->setDate(QDate(2025, 3, 4));
        d.cmdOption[OK]->click();
    });
    EXPECT_EQ(ReportDateFrom, "03/04/2025");
    EXPECT_EQ(ReportDateTo, "03/04/2025");
}

// Numbers outside 0 to 3, here 7 and -1, fall back to the full date.
INSTANTIATE_TEST_SUITE_P(Modes, SingleDateMode,
                         ::testing::Values(ModeCase{"Day", 0, "MM/dd/yyyy", "12/12/2026"},
                                           ModeCase{"Month", 1, "MM/yyyy", "12/2026"},
                                           ModeCase{"Year", 2, "yyyy", "2026"},
                                           ModeCase{"YearAndMonth", 3, "yyyy-MM", "2026-12"},
                                           ModeCase{"Unknown", 7, "MM/dd/yyyy", "12/12/2026"},
                                           ModeCase{"Negative", -1, "MM/dd/yyyy", "12/12/2026"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SingleDatePrompt, ReadsTheServerClockAfreshAndSetsNoLimits) {
    // A stale reading: unlike the range prompt, this one replaces it with the server's present
    // time, as ServerNow shows afterwards.
    modGlobals::ServerNow = QDateTime(QDate(2026, 1, 2), QTime(8, 0));
    Ask(0, [](frmReportDate& d) {
        EXPECT_EQ(d.dtpDate->date(), QDate(2026, 12, 12));
        d.dtpDate->setDate(QDate(2031, 6, 30)); // a date to come is allowed here
        d.cmdOption[OK]->click();
    });
    EXPECT_EQ(modGlobals::ServerNow, FixedNow());
    EXPECT_EQ(ReportDateFrom, "06/30/2031");
}

TEST_F(SingleDatePrompt, TheModeStaysAsLastSetWhenTheCallerDoesNotSetItAgain) {
    Ask(2, [](frmReportDate& d) { d.cmdOption[Cancel]->click(); });
    // No mode is passed, so the year format can only come from the showing before, although that
    // one was cancelled.
    Ask(std::nullopt, [](frmReportDate& d) {
        EXPECT_EQ(d.dtpDate->displayFormat(), "yyyy");
        d.cmdOption[OK]->click();
    });
    EXPECT_EQ(ReportDateFrom, "12/12/2026");
}

TEST_F(SingleDatePrompt, CancelOrClosingLeavesTheAnswerEmptyAfterAnEarlierAnswer) {
    for (bool byWindowButton : {false, true}) {
        // Each round is first answered with OK, so the empty texts at its end come from the second
        // showing.
        Ask(0, [](frmReportDate& d) { d.cmdOption[OK]->click(); });
        ASSERT_EQ(ReportDateFrom, "12/12/2026");
        Ask(0, [byWindowButton](frmReportDate& d) {
            if (byWindowButton)
                d.close();
            else
                d.cmdOption[Cancel]->click();
        });
        EXPECT_TRUE(ReportDateFrom.isEmpty());
        EXPECT_TRUE(ReportDateTo.isEmpty());
    }
}

TEST_F(SingleDatePrompt, AnUnreachableServerShowsTheErrorAndOffersTheDayLastRead) {
    modGlobals::ServerNow = QDateTime(QDate(2026, 12, 11), QTime(23, 0));
    ReportDateFrom = QStringLiteral("12/01/2026");
    // Kept aside so the user can be put back once the prompt has closed.
    auto signedIn = modGlobals::CurrentUser;
    modGlobals::CurrentUser.reset(); // no connection to ask
    auto* prompt = ui::Forms::Load<frmReportDate>();
    prompter().ExpectModal<frmReportDate>([](frmReportDate& d) {
        // December 11 is the day in ServerNow; the server's own clock would have given December
        // 12.
        EXPECT_EQ(d.dtpDate->date(), QDate(2026, 12, 11));
        d.cmdOption[OK]->click();
    });
    prompter().ExpectMessageContaining(QStringLiteral("Please notify your IT department."));
    ui::ShowModal(*prompt);
    modGlobals::CurrentUser = signedIn;
    EXPECT_EQ(ReportDateFrom, "12/11/2026");
}

} // namespace
