// The floor of the station's start: the least a Qt Widgets program does to put a sign-in dialog on the screen.
// Once the dialog has been painted it stops itself (SIGSTOP) for the measuring process to read its memory, and
// ends at once when continued.
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {

class HoldOncePainted : public QObject {
public:
    explicit HoldOncePainted(QWidget* window) : window_(window) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !held_ && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == window_) {
            held_ = true;
            QTimer::singleShot(0, [] {
                std::fflush(nullptr);
                ::raise(SIGSTOP);
                ::_exit(0);
            });
        }
        return false;
    }

private:
    QWidget* window_;
    bool held_ = false;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Log In"));
    auto* user = new QLineEdit(&dialog);
    auto* code = new QLineEdit(&dialog);
    code->setEchoMode(QLineEdit::Password);
    auto* ok = new QPushButton(QStringLiteral("&OK"), &dialog);
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), &dialog);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("User ID:"), user);
    form->addRow(QStringLiteral("Access Code:"), code);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("Sign in to the nursing station (ICU)."), &dialog));
    layout->addLayout(form);
    layout->addLayout(buttons);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    user->setFocus();
    HoldOncePainted hold(&dialog);
    app.installEventFilter(&hold);
    return dialog.exec();
}
