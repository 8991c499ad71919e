#pragma once
#include <QString>
#include <functional>
#include <memory>

class QDialog;
class QMessageBox;
class QWidget;

// Every message box, modal show and file dialog of the system goes through the
// prompter, so tests can answer them.
namespace ui {

enum class Buttons { OKOnly, OKCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class Icon { None, Critical, Question, Exclamation, Information };
enum class Answer { OK, Cancel, Abort, Retry, Ignore, Yes, No };

class Prompter {
public:
    virtual ~Prompter() = default;
    // `defaultButton` counts from 1, as the original's second-button default does.
    virtual Answer MsgBox(const QString& text, Buttons buttons, const QString& title, Icon icon,
                          int defaultButton) = 0;
    // Runs the dialog modally and returns its result code (QDialog::Accepted or Rejected).
    virtual int ShowModal(QDialog& dialog) = 0;
    // The chosen file name, empty when cancelled.
    virtual QString SaveFileName(const QString& title, const QString& suggested, const QString& filter) = 0;
};

// The answer Enter takes (`defaultButton` counts from 1) and the one Escape and the close box take.
Answer DefaultAnswer(Buttons buttons, int defaultButton);
Answer EscapeAnswer(Buttons buttons);
// The message box as the nurse sees it, with its preselected and its escape button, and the answer of the button
// that closed it.
std::unique_ptr<QMessageBox> MessageBoxFor(const QString& text, Buttons buttons, const QString& title, Icon icon,
                                           int defaultButton);
Answer AnswerOf(Buttons buttons, int clicked);
// The width a window's frame needs to show the title whole.
int TitleBarWidth(const QString& title);

// The real windows.
class WidgetPrompter : public Prompter {
public:
    Answer MsgBox(const QString& text, Buttons buttons, const QString& title, Icon icon, int defaultButton) override;
    int ShowModal(QDialog& dialog) override;
    QString SaveFileName(const QString& title, const QString& suggested, const QString& filter) override;
};

// A filter written "description|pattern|description|pattern" as the station's dialogs write it, in Qt's form
// "description (pattern);;description (pattern)".
QString QtFileFilter(const QString& filter);

// Installs a prompter (the real one is installed until another is); returns the previous one.
std::unique_ptr<Prompter> SetPrompter(std::unique_ptr<Prompter> prompter);
Prompter& CurrentPrompter();

// Run before every message, modal window and file dialog, whichever prompter answers it: what the program holds
// only for the moments of one click (a read transaction's locks) is let go before it waits for the nurse.
void SetBeforeWaiting(std::function<void()> hook);
// Run before every message, modal window and file dialog too: answers true when it found a save still holding
// its write transaction and undid it. The nurse is then told of that programming error before what was asked.
void SetWriteGuard(std::function<bool()> undoOpenWrite);

Answer MsgBox(const QString& text, Buttons buttons = Buttons::OKOnly, const QString& title = QString(),
              Icon icon = Icon::None, int defaultButton = 1);
// A question whose preselected answer is named (Enter takes it).
Answer MsgBox(const QString& text, Buttons buttons, const QString& title, Icon icon, Answer preselected);
int ShowModal(QDialog& dialog);
QString SaveFileName(const QString& title, const QString& suggested, const QString& filter);

// The common error message: the description, a blank line and "Please notify your IT department.".
void ShowErrorMessage(const QString& description);

} // namespace ui
