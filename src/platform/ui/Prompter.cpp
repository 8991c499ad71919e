#include "platform/ui/Prompter.h"
#include "platform/ui/ScreenFit.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>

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

Prompter& Waiting() {
    if (const auto& hook = BeforeWaiting()) hook();
    return *Installed();
}
} // namespace

Answer WidgetPrompter::MsgBox(const QString& text, Buttons buttons, const QString& title, Icon icon,
                              int defaultButton) {
    QMessageBox box(QApplication::activeWindow());
    box.setText(text);
    box.setWindowTitle(title.isEmpty() ? QApplication::applicationDisplayName() : title);
    switch (icon) {
    case Icon::Critical: box.setIcon(QMessageBox::Critical); break;
    case Icon::Question: box.setIcon(QMessageBox::Question); break;
    case Icon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    case Icon::None: break;
    }
    struct B {
        QMessageBox::StandardButton button;
        Answer answer;
    };
    std::vector<B> order;
    switch (buttons) {
    case Buttons::OKOnly: order = {{QMessageBox::Ok, Answer::OK}}; break;
    case Buttons::OKCancel: order = {{QMessageBox::Ok, Answer::OK}, {QMessageBox::Cancel, Answer::Cancel}}; break;
    case Buttons::AbortRetryIgnore:
        order = {{QMessageBox::Abort, Answer::Abort}, {QMessageBox::Retry, Answer::Retry}, {QMessageBox::Ignore, Answer::Ignore}};
        break;
    case Buttons::YesNoCancel:
        order = {{QMessageBox::Yes, Answer::Yes}, {QMessageBox::No, Answer::No}, {QMessageBox::Cancel, Answer::Cancel}};
        break;
    case Buttons::YesNo: order = {{QMessageBox::Yes, Answer::Yes}, {QMessageBox::No, Answer::No}}; break;
    case Buttons::RetryCancel: order = {{QMessageBox::Retry, Answer::Retry}, {QMessageBox::Cancel, Answer::Cancel}}; break;
    }
    QMessageBox::StandardButtons all;
    for (const auto& b : order) all |= b.button;
    box.setStandardButtons(all);
    const size_t d = static_cast<size_t>(std::clamp(defaultButton, 1, static_cast<int>(order.size())) - 1);
    box.setDefaultButton(order[d].button);
    const int clicked = box.exec();
    for (const auto& b : order)
        if (b.button == clicked) return b.answer;
    // Escape or the close box: the cancelling choice.
    if (buttons == Buttons::YesNo) return Answer::No;
    if (buttons == Buttons::OKOnly) return Answer::OK;
    return Answer::Cancel;
}

int WidgetPrompter::ShowModal(QDialog& dialog) {
    FitOnScreen(&dialog);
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

Answer MsgBox(const QString& text, Buttons buttons, const QString& title, Icon icon, int defaultButton) {
    return Waiting().MsgBox(text, buttons, title, icon, defaultButton);
}

int ShowModal(QDialog& dialog) { return Waiting().ShowModal(dialog); }

QString SaveFileName(const QString& title, const QString& suggested, const QString& filter) {
    return Waiting().SaveFileName(title, suggested, filter);
}

void ShowErrorMessage(const QString& description) {
    MsgBox(description + QStringLiteral("\n\nPlease notify your IT department."), Buttons::OKOnly,
           QStringLiteral("Notification"), Icon::Information);
}

} // namespace ui
