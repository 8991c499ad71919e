/*
 * Answers the program's message boxes, modal windows and save-file dialogs from a queue of steps
 * the test fills beforehand. MsgBox, ShowModal and SaveFileName compare the front step with what
 * the program shows, take it off when they use it, and add a test failure when it does not fit.
 * Fragments expected at any time stand in a list of their own, which MsgBox searches before the
 * queue. A failure still returns an answer, so the code under test runs on. Expectations never met
 * come to light only when VerifyDone is called.
 */
#include "ScriptedPrompter.h"
#include "ProgramLog.h"

#include "ScreenFit.h"
#include "platform/ui/ScreenFit.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {
QString Describe(ui::Buttons b) {
    switch (b) {
    case ui::Buttons::OKOnly: return QStringLiteral("OK");
    case ui::Buttons::OKCancel: return QStringLiteral("OK/Cancel");
    case ui::Buttons::AbortRetryIgnore: return QStringLiteral("Abort/Retry/Ignore");
    case ui::Buttons::YesNoCancel: return QStringLiteral("Yes/No/Cancel");
    case ui::Buttons::YesNo: return QStringLiteral("Yes/No");
    case ui::Buttons::RetryCancel: return QStringLiteral("Retry/Cancel");
    }
    return {};
}

// The window manager gives the activation back to the window the box came over, and with it the focus it had.
void GiveBackActivation(const QPointer<QWidget>& window) {
    // The window may have been deleted or hidden while the box was up; the QPointer is null in the
    // first case.
    if (window && window->isVisible()) QApplication::setActiveWindow(window);
}

// What the nurse reads: the invisible marks that set a name apart from the station's words are not read.
QString AsRead(const QString& text) {
    // U+2068 and U+2069 are Unicode's first strong isolate and pop directional isolate. MsgBox
    // strips them from both the shown and the expected text, so a test can write a name without
    // them.
    QString read = text;
    read.remove(QChar(0x2068));
    read.remove(QChar(0x2069));
    return read;
}

// The answer MsgBox gives after recording a failure: an unexpected question is declined, with No
// where a Yes/No box has no Cancel.
ui::Answer Dismissal(ui::Buttons b) {
    switch (b) {
    case ui::Buttons::OKOnly: return ui::Answer::OK;
    case ui::Buttons::YesNo: return ui::Answer::No;
    default: return ui::Answer::Cancel;
    }
}
} // namespace

ScriptedPrompter& ScriptedPrompter::ExpectMessage(const QString& text, ui::Answer answer) {
    Step s;
    s.kind = Step::Kind::Message;
    s.what = text;
    s.answer = answer;
    steps_.push_back(std::move(s));
    return *this;
}

// The step's answer stays unused here: a set press sends MsgBox to Pressed, which takes the answer
// from the real box.
ScriptedPrompter& ScriptedPrompter::ExpectMessagePressing(const QString& text, Press press) {
    Step s;
    s.kind = Step::Kind::Message;
    s.what = text;
    s.press = press;
    steps_.push_back(std::move(s));
    return *this;
}

ScriptedPrompter& ScriptedPrompter::ExpectMessageContaining(const QString& fragment, ui::Answer answer) {
    Step s;
    s.kind = Step::Kind::Message;
    s.what = fragment;
    s.exact = false;
    s.answer = answer;
    steps_.push_back(std::move(s));
    return *this;
}

ScriptedPrompter& ScriptedPrompter::ExpectRefusal(const QString& words, const QString& notSaved,
                                                  const QString& opening) {
    Step s;
    s.kind = Step::Kind::Message;
    const QString cause =
        QStringLiteral("The hospital database refused it for a reason the station cannot put in plain words; "
                       "what the database said is written to the station log for your IT department.");
    // The second sentence is added here, so a test passes only the words about what was not saved.
    const QString kept =
        notSaved.isEmpty() ? QString() : notSaved + QStringLiteral(" Your entries are kept on the screen.");
    // The common message's own words first: the cause and whom to tell; what was not saved follows them.
    if (opening.isEmpty())
        s.what = cause + QStringLiteral("\n\nPlease notify your IT department.") +
                 (kept.isEmpty() ? QString() : QStringLiteral("\n\n") + kept);
    else
        s.what = opening + cause + (kept.isEmpty() ? QString() : QStringLiteral("\n\n") + kept);
    // Matched as a fragment, so with an empty notSaved the message may end in any way.
    s.exact = false;
    // Makes MsgBox check that these words are absent from the message and present in the program's
    // log.
    s.logged = words;
    steps_.push_back(std::move(s));
    return *this;
}

ScriptedPrompter& ScriptedPrompter::ExpectSaveFile(const QString& fileName) {
    Step s;
    s.kind = Step::Kind::SaveFile;
    // Serves only the failure texts; SaveFileName hands out fileName.
    s.what = QStringLiteral("save-file dialog");
    s.fileName = fileName;
    steps_.push_back(std::move(s));
    return *this;
}

QStringList ScriptedPrompter::MessageTexts() const {
    QStringList out;
    for (const auto& s : shown_) out << s.text;
    return out;
}

ScriptedPrompter& ScriptedPrompter::ExpectMessageContainingAnyTime(const QString& fragment) {
    // Each matching message removes one entry, so a fragment added twice needs two messages.
    anyTime_ << fragment;
    return *this;
}

void ScriptedPrompter::VerifyDone() {
    // What the station says once its own timer gets to it comes at the latest when the event loop runs.
    if (!anyTime_.isEmpty()) QTest::qWaitFor([this] { return anyTime_.isEmpty(); });
    for (const auto& s : steps_)
        ADD_FAILURE() << "Expected but never shown: " << s.what.toStdString();
    for (const QString& fragment : std::as_const(anyTime_))
        ADD_FAILURE() << "Expected but never shown: " << fragment.toStdString();
    // Emptied after reporting, so a second call does not fail the test again for the same steps.
    steps_.clear();
    anyTime_.clear();
}

void ScriptedPrompter::CheckNoWriteOpen(const QString& what) const {
    // Without a callback from SetWriteOpen nothing is checked. A failure is recorded, but the
    // caller goes on to answer.
    if (writeOpen_ && writeOpen_())
        ADD_FAILURE() << "Shown while a write transaction holds the other stations' saves: " << what.toStdString();
}

ui::Answer ScriptedPrompter::MsgBox(const QString& text, ui::Buttons buttons, const QString& title, ui::Icon icon,
                                    int defaultButton) {
    CheckNoWriteOpen(text);
    // Recorded before any matching, so Messages also holds the boxes nobody expected.
    shown_.push_back({text, title, buttons, icon, ui::DefaultAnswer(buttons, defaultButton)});
    // A text that fits both one of these fragments and the front step uses up the fragment, and
    // the step stays queued.
    for (qsizetype i = 0; i < anyTime_.size(); ++i)
        if (AsRead(text).contains(AsRead(anyTime_[i]))) {
            anyTime_.removeAt(i);
            return ui::DefaultAnswer(buttons, defaultButton);
        }
    if (steps_.empty() || steps_.front().kind != Step::Kind::Message) {
        ADD_FAILURE() << "Unexpected message [" << title.toStdString() << "] (" << Describe(buttons).toStdString()
                      << "): " << text.toStdString()
                      << (steps_.empty() ? std::string() : " while expecting " + steps_.front().what.toStdString());
        return Dismissal(buttons);
    }
    // A copy, because the step is taken off the queue below while its fields are still needed.
    Step s = steps_.front();
    const bool match = s.exact ? AsRead(text) == AsRead(s.what) : AsRead(text).contains(AsRead(s.what));
    if (match && !s.logged.isEmpty()) {
        // Only lines with this prefix count, so the words appearing elsewhere in the log do not
        // meet the expectation.
        const QStringList logged = ProgramLogLines().filter(QStringLiteral("Database failure: "));
        if (text.contains(s.logged))
            ADD_FAILURE() << "The database's own words reached the nurse's message: " << text.toStdString();
        if (logged.filter(s.logged).isEmpty())
            ADD_FAILURE() << "The program's log does not hold the database's words \"" << s.logged.toStdString()
                          << "\": " << logged.join(QStringLiteral(" | ")).toStdString();
    }
    if (!match) {
        ADD_FAILURE() << "Message shown: \"" << text.toStdString() << "\"\n      expected: \"" << s.what.toStdString()
                      << "\"";
        // The step stays at the front, so a later box can still meet it; otherwise VerifyDone
        // reports it as well.
        return Dismissal(buttons);
    }
    // Taken off before the box or whileShown runs, so a message raised meanwhile is matched
    // against the next step.
    steps_.pop_front();
    if (s.press) return Pressed(s, text, buttons, title, icon, defaultButton);
    if (s.whileShown) s.whileShown();
    return s.answer;
}

// Shows a real message box and lets a key or its close box decide. The input is queued as a timer
// before exec blocks, runs inside the box's own event loop, and AnswerOf turns exec's result into
// the answer.
ui::Answer ScriptedPrompter::Pressed(const Step& s, const QString& text, ui::Buttons buttons, const QString& title,
                                     ui::Icon icon, int defaultButton) {
    auto box = ui::MessageBoxFor(text, buttons, title, icon, defaultButton);
    QPointer<QMessageBox> shown = box.get();
    QTimer::singleShot(0, box.get(), [shown, s] {
        if (!shown) return;
        if (s.whileShown) s.whileShown();
        // Activated after whileShown, which may have brought up other windows and moved the focus.
        QApplication::setActiveWindow(shown);
        QWidget* target = QApplication::focusWidget();
        // With the focus outside the box, the key goes to the box itself.
        if (!target || target->window() != shown) target = shown;
        switch (*s.press) {
        case Press::Enter: QTest::keyClick(target, Qt::Key_Return); break;
        case Press::Escape: QTest::keyClick(target, Qt::Key_Escape); break;
        case Press::CloseBox: shown->close(); break;
        }
        if (shown && shown->isVisible()) {
            ADD_FAILURE() << "The message box stayed open after the key: " << shown->text().toStdString();
            // Ends exec, which would otherwise keep the test waiting on a box nobody closes.
            shown->done(QMessageBox::Cancel);
        }
    });
    const QPointer<QWidget> before = QApplication::activeWindow();
    const ui::Answer answer = ui::AnswerOf(buttons, box->exec());
    GiveBackActivation(before);
    return answer;
}

ScriptedPrompter& ScriptedPrompter::WhileShown(std::function<void()> act) {
    // Belongs right after the Expect call it goes with, since it changes the step queued last;
    // with an empty queue it does nothing. Message steps run it, modal and save-file steps do not.
    if (!steps_.empty()) steps_.back().whileShown = std::move(act);
    return *this;
}

int ScriptedPrompter::ShowModal(QDialog& dialog) {
    const QString name = dialog.objectName().isEmpty() ? QString::fromLatin1(typeid(dialog).name()) : dialog.objectName();
    CheckNoWriteOpen(name);
    if (steps_.empty() || steps_.front().kind != Step::Kind::Modal) {
        ADD_FAILURE() << "Unexpected modal window " << name.toStdString()
                      << (steps_.empty() ? std::string() : " while expecting " + steps_.front().what.toStdString());
        return QDialog::Rejected;
    }
    Step s = steps_.front();
    // Taken off before the window opens, so that messages and windows its controls bring up meet
    // the steps after it.
    steps_.pop_front();
    // Shown as the program shows it: fitted to the station's screen, in its own event loop, the nurse's answer
    // given once it is on the screen.
    ui::FitOnScreen(&dialog, kSmallScreenWorkArea);
    QPointer<QDialog> shown = &dialog;
    bool matched = true;
    QTimer::singleShot(0, &dialog, [&] {
        if (!shown) return;
        QApplication::setActiveWindow(shown);
        // False when the window is not of the type given to ExpectModal; the test's act has not
        // run then.
        matched = s.modal(*shown);
        if (!matched)
            ADD_FAILURE() << "Modal window " << name.toStdString() << " shown while expecting " << s.what.toStdString();
        else if (shown && shown->isVisible())
            ADD_FAILURE() << "Modal window " << name.toStdString() << " was left open by the test's answer";
        // Closes a window of the wrong type, or one the act left open, so that exec returns.
        if (shown && shown->isVisible()) shown->reject();
    });
    dialog.setResult(QDialog::Rejected);
    const QPointer<QWidget> before = QApplication::activeWindow();
    const int result = dialog.exec();
    GiveBackActivation(before);
    // A window of the wrong type counts as rejected, whatever exec returned.
    return matched ? result : QDialog::Rejected;
}

QString ScriptedPrompter::SaveFileName(const QString&, const QString& suggested, const QString&) {
    CheckNoWriteOpen(QStringLiteral("save-file dialog"));
    // Noted before the check, so an unexpected dialog's suggestion is kept too.
    suggested_.push_back(suggested);
    if (steps_.empty() || steps_.front().kind != Step::Kind::SaveFile) {
        ADD_FAILURE() << "Unexpected save-file dialog";
        return {};
    }
    const QString name = steps_.front().fileName;
    steps_.pop_front();
    return name;
}
