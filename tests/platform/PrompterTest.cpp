/*
 * Checks how the station's message boxes and modal windows are answered, and how its file filters
 * turn into Qt's. The answer is scripted on prompter() before ui::MsgBox or ui::ShowModal is
 * called, since both come back only with an answer; the prompter then plays the key or runs the
 * handler. The width test instead builds a box and shows it without waiting for an answer.
 */
#include "platform/ui/Prompter.h"
#include "Gestures.h"
#include "QuellmarTest.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QFontMetrics>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A station filter is a row of label and mask pairs split by "|". The mask is added in brackets
// only when the label does not show it already: "Excel" gains (*.xls *.xlsx), "Microsof Excel
// (*.xls)" stays as it is.
TEST(SaveFileFilter, StationFiltersBecomeQtFilters) {
    struct Case {
        const char* station;
        const char* qt;
    } cases[] = {
        {"Microsof Excel (*.xls)|*.xls", "Microsof Excel (*.xls)"},
        {"Excel|*.xls;*.xlsx|All files|*.*", "Excel (*.xls *.xlsx);;All files (*.*)"},
        {"PDF files (*.pdf)", "PDF files (*.pdf)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ui::QtFileFilter(QString::fromUtf8(c.station)), QString::fromUtf8(c.qt)) << c.station;
}

// The message box as the nurse meets it: Enter takes the preselected answer, Escape and the close box the safe one.
class MessageKeys : public QuellmarTest {};

TEST_F(MessageKeys, EnterTakesThePreselectedAnswerAndEscapeTheSafeOne) {
    using P = ScriptedPrompter::Press;
    using ui::Answer;
    using ui::Buttons;
    // Escape and the close box must pass over a preselected Yes: they give No for YesNo, Cancel
    // where the box has one, and OK when that is the only button.
    struct Case {
        Buttons buttons;
        Answer preselected;
        P press;
        Answer expected;
    } cases[] = {
        {Buttons::YesNo, Answer::No, P::Enter, Answer::No},
        {Buttons::YesNo, Answer::Yes, P::Enter, Answer::Yes},
        {Buttons::YesNo, Answer::Yes, P::Escape, Answer::No},
        {Buttons::YesNo, Answer::Yes, P::CloseBox, Answer::No},
        {Buttons::YesNoCancel, Answer::Yes, P::Escape, Answer::Cancel},
        {Buttons::OKCancel, Answer::OK, P::Enter, Answer::OK},
        {Buttons::OKCancel, Answer::OK, P::CloseBox, Answer::Cancel},
        {Buttons::OKOnly, Answer::OK, P::Escape, Answer::OK},
    };
    for (const auto& c : cases) {
        prompter().ExpectMessagePressing(QStringLiteral("Proceed?"), c.press);
        EXPECT_EQ(ui::MsgBox(QStringLiteral("Proceed?"), c.buttons, QStringLiteral("Confirmation"), ui::Icon::Question,
                             c.preselected),
                  c.expected)
            << static_cast<int>(c.buttons) << " " << static_cast<int>(c.press);
        // Checked apart from the answer, which under Escape does not show what was preselected.
        EXPECT_EQ(prompter().Messages().back().preselected, c.preselected);
    }
}

// A short message under a long title is as wide as its title needs, so the frame shows the title whole.
TEST_F(MessageKeys, ABoxIsAsWideAsItsWholeTitle) {
    for (const char* title : {"Notification", "Confirmation", "Post Returned Medicines"}) {
        auto box = ui::MessageBoxFor(QStringLiteral("Saved."), ui::Buttons::OKOnly, QString::fromLatin1(title),
                                     ui::Icon::Information, 1);
        box->show();
        QApplication::processEvents();
        QFont bold = QApplication::font();
        bold.setBold(true);
        EXPECT_GE(box->width(), QFontMetrics(bold).horizontalAdvance(QString::fromLatin1(title)) + 120) << title;
        box->hide();
    }
}

// A modal window is answered while it is really shown, in its own event loop, and the keys reach it.
TEST_F(MessageKeys, AModalWindowIsAnsweredWhileShown) {
    QDialog dialog;
    auto* box = new QLineEdit(&dialog);
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    // Enter in the line edit clicks the default button, whose accept() ends ShowModal with
    // Accepted.
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(box);
    layout->addWidget(ok);
    bool wasShown = false;
    prompter().ExpectModal<QDialog>([&](QDialog& d) {
        // Noted inside the handler, because the dialog is hidden again once ShowModal returns.
        wasShown = d.isVisible() && QApplication::activeModalWidget() == &d;
        gesture::Click(box);
        gesture::Type(QStringLiteral("ward 3"));
        gesture::Enter();
    });
    EXPECT_EQ(ui::ShowModal(dialog), QDialog::Accepted);
    EXPECT_TRUE(wasShown);
    EXPECT_EQ(box->text(), QStringLiteral("ward 3"));
}

} // namespace
