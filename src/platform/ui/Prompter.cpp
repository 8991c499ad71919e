#include "platform/ui/Prompter.h"
#include "platform/db/FailureMessage.h"
#include "platform/ui/AltKeys.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/UnsavedEntries.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPointer>

namespace ui {

namespace {
std::unique_ptr<Prompter>& Installed() {
    static std::unique_ptr<Prompter> p = std::make_unique<WidgetPrompter>();
    return p;
}

std::function<void()>& BeforeWaiting() {
    static std::function<void()> hook;
    return hook;
}

std::function<bool()>& WriteGuard() {
    static std::function<bool()> guard;
    return guard;
}

Prompter& Waiting() {
    // A command on the menu bar itself runs while the bar holds the keyboard: it is back where the nurse was
    // before anything waits for her, as for a command of a drop-down, so she finds it there when the window closes.
    LeaveMenuBar();
    if (const auto& hook = BeforeWaiting()) hook();
    // A box shown inside a save would keep every other station's saves waiting on the nurse: the save is undone.
    if (const auto& guard = WriteGuard(); guard && guard())
        Installed()->MsgBox(QStringLiteral("A message came while a save was still open, so that save was undone and "
                                           "nothing of it was written; your entries are kept on the screen.\n\n"
                                           "Please notify your IT department."),
                            Buttons::OKOnly, QStringLiteral("Notification"), Icon::Critical, 1);
    return *Installed();
}
} // namespace

namespace {
struct ButtonAnswer {
    QMessageBox::StandardButton button;
    Answer answer;
};

std::vector<ButtonAnswer> ButtonOrder(Buttons buttons) {
    switch (buttons) {
    case Buttons::OKOnly: return {{QMessageBox::Ok, Answer::OK}};
    case Buttons::OKCancel: return {{QMessageBox::Ok, Answer::OK}, {QMessageBox::Cancel, Answer::Cancel}};
    case Buttons::AbortRetryIgnore:
        return {{QMessageBox::Abort, Answer::Abort}, {QMessageBox::Retry, Answer::Retry}, {QMessageBox::Ignore, Answer::Ignore}};
    case Buttons::YesNoCancel:
        return {{QMessageBox::Yes, Answer::Yes}, {QMessageBox::No, Answer::No}, {QMessageBox::Cancel, Answer::Cancel}};
    case Buttons::YesNo: return {{QMessageBox::Yes, Answer::Yes}, {QMessageBox::No, Answer::No}};
    case Buttons::RetryCancel: return {{QMessageBox::Retry, Answer::Retry}, {QMessageBox::Cancel, Answer::Cancel}};
    }
    return {{QMessageBox::Ok, Answer::OK}};
}
} // namespace

int TitleBarWidth(const QString& title) {
    QFont font = QApplication::font();
    font.setBold(true);
    // The frame's own icon and its close, minimise and maximise buttons.
    constexpr int kFrameButtons = 120;
    return QFontMetrics(font).horizontalAdvance(title) + kFrameButtons;
}

Answer DefaultAnswer(Buttons buttons, int defaultButton) {
    const auto order = ButtonOrder(buttons);
    return order[static_cast<size_t>(std::clamp(defaultButton, 1, static_cast<int>(order.size())) - 1)].answer;
}

Answer EscapeAnswer(Buttons buttons) {
    if (buttons == Buttons::YesNo) return Answer::No;
    if (buttons == Buttons::OKOnly) return Answer::OK;
    return Answer::Cancel;
}

std::unique_ptr<QMessageBox> MessageBoxFor(const QString& text, Buttons buttons, const QString& title, Icon icon,
                                           int defaultButton) {
    auto box = std::make_unique<QMessageBox>(QApplication::activeWindow());
    // Names and typed text in a message are shown as written, never read as markup.
    box->setTextFormat(Qt::PlainText);
    box->setText(text);
    box->setWindowTitle(title.isEmpty() ? QApplication::applicationDisplayName() : title);
    switch (icon) {
    case Icon::Critical: box->setIcon(QMessageBox::Critical); break;
    case Icon::Question: box->setIcon(QMessageBox::Question); break;
    case Icon::Exclamation: box->setIcon(QMessageBox::Warning); break;
    case Icon::Information: box->setIcon(QMessageBox::Information); break;
    case Icon::None: break;
    }
    const auto order = ButtonOrder(buttons);
    QMessageBox::StandardButtons all;
    for (const auto& b : order) all |= b.button;
    box->setStandardButtons(all);
    const Answer preselected = DefaultAnswer(buttons, defaultButton);
    for (const auto& b : order) {
        if (b.answer == preselected) box->setDefaultButton(b.button);
        // Escape and the close box take the safe answer, never the preselected one.
        if (b.answer == EscapeAnswer(buttons)) box->setEscapeButton(b.button);
    }
    // The title is read whole: a box narrower than its title, with the frame's icon and buttons beside it, widens.
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout()))
        grid->addItem(new QSpacerItem(TitleBarWidth(box->windowTitle()), 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    return box;
}

Answer AnswerOf(Buttons buttons, int clicked) {
    for (const auto& b : ButtonOrder(buttons))
        if (b.button == clicked) return b.answer;
    return EscapeAnswer(buttons);
}

namespace {
// A message or dialog that closes gives the keyboard back to the window the nurse was in, where the window system
// (one without a window manager, say) left it in no window at all.
class ActivationComesBack {
public:
    ActivationComesBack() : before_(QApplication::activeWindow()) {}
    ~ActivationComesBack() {
        if (before_ && before_->isVisible() && !QApplication::activeWindow()) before_->activateWindow();
    }
    ActivationComesBack(const ActivationComesBack&) = delete;
    ActivationComesBack& operator=(const ActivationComesBack&) = delete;

private:
    QPointer<QWidget> before_;
};
} // namespace

Answer WidgetPrompter::MsgBox(const QString& text, Buttons buttons, const QString& title, Icon icon,
                              int defaultButton) {
    auto box = MessageBoxFor(text, buttons, title, icon, defaultButton);
    const ActivationComesBack back;
    return AnswerOf(buttons, box->exec());
}

int WidgetPrompter::ShowModal(QDialog& dialog) {
    FitOnScreen(&dialog);
    const ActivationComesBack back;
    return dialog.exec();
}

QString QtFileFilter(const QString& filter) {
    if (!filter.contains(u'|')) return filter;
    const QStringList parts = filter.split(u'|');
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString patterns = QString(parts[i + 1]).replace(u';', u' ');
        // "Excel (*.xls)" already names its patterns; Qt reads them from the parentheses.
        out << (parts[i].contains(u'(') ? parts[i] : parts[i] + QStringLiteral(" (") + patterns + u')');
    }
    return out.join(QStringLiteral(";;"));
}

QString WidgetPrompter::SaveFileName(const QString& title, const QString& suggested, const QString& filter) {
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), title, suggested, QtFileFilter(filter));
}

std::unique_ptr<Prompter> SetPrompter(std::unique_ptr<Prompter> prompter) {
    auto old = std::move(Installed());
    Installed() = prompter ? std::move(prompter) : std::make_unique<WidgetPrompter>();
    return old;
}

Prompter& CurrentPrompter() { return *Installed(); }

void SetBeforeWaiting(std::function<void()> hook) { BeforeWaiting() = std::move(hook); }

void SetWriteGuard(std::function<bool()> undoOpenWrite) { WriteGuard() = std::move(undoOpenWrite); }

Answer MsgBox(const QString& text, Buttons buttons, const QString& title, Icon icon, int defaultButton) {
    const Answer answer = Waiting().MsgBox(text, buttons, title, icon, defaultButton);
    // A question to take something away, answered so that it goes: a failure of the gesture's save says what did not.
    if (buttons != Buttons::OKOnly && (answer == Answer::Yes || answer == Answer::OK)) db::NoteWithdrawalAsked(text);
    return answer;
}

Answer MsgBox(const QString& text, Buttons buttons, const QString& title, Icon icon, Answer preselected) {
    const auto order = ButtonOrder(buttons);
    int number = 1;
    for (size_t i = 0; i < order.size(); ++i)
        if (order[i].answer == preselected) number = static_cast<int>(i) + 1;
    return MsgBox(text, buttons, title, icon, number);
}

int ShowModal(QDialog& dialog) {
    WatchEveryWindow();
    return Waiting().ShowModal(dialog);
}

QString SaveFileName(const QString& title, const QString& suggested, const QString& filter) {
    return Waiting().SaveFileName(title, suggested, filter);
}

void ShowErrorMessage(const QString& description) {
    MsgBox(description + QStringLiteral("\n\nPlease notify your IT department."), Buttons::OKOnly,
           QStringLiteral("Notification"), Icon::Information);
}

} // namespace ui
