/*
 * An event filter on the whole application watches widgets being shown and painted, and stops the
 * process once the start has reached the point the environment asks for. In the sign-in mode that
 * point is the first paint in the sign-in dialog's window. In the census mode that paint fills in
 * and clicks the sign-in instead, and a later paint inside the patient list is the point.
 * signedIn_ and done_ carry the filter from one stage to the next. Each step runs from a zero
 * timer, so the event under way finishes first.
 */
#include "app/StartMeasure.h"
#include "components/frmLogin.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace app {

namespace {

[[noreturn]] void Hold() {
    // Flushed before the stop because _exit, which runs as soon as the process is continued,
    // leaves the stdio buffers unwritten.
    std::fflush(nullptr);
    ::raise(SIGSTOP);
    ::_exit(0);
}

bool InPatientList(const QWidget* w) {
    // The paint may reach a child of the list before or instead of the form itself, so the parents
    // are searched too.
    for (; w; w = w->parentWidget())
        if (w->objectName() == QLatin1String("frmSearch")) return true;
    return false;
}

class StartMeasure : public QObject {
public:
    StartMeasure(bool atCensus, QString user, QString code, QObject* parent)
        : QObject(parent), atCensus_(atCensus), user_(std::move(user)), code_(std::move(code)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        // Once done_ is set the hold is already queued, and later paints must not queue another.
        if (done_ || !watched->isWidgetType()) return false;
        if (event->type() == QEvent::Show && !signedIn_) RefuseAnyDialogBeforeSignIn(static_cast<QWidget*>(watched));
        if (event->type() != QEvent::Paint) return false;
        auto* widget = static_cast<QWidget*>(watched);
        // The widget paints first, its children after it, then the window is flushed: the hold comes once the
        // whole window is on the screen.
        if (auto* login = dynamic_cast<components::frmLogin*>(widget->window()); login && !signedIn_) {
            if (!atCensus_) {
                done_ = true;
                QTimer::singleShot(0, this, [] { Hold(); });
                return false;
            }
            // Set before the timer fires: a second paint of the dialog would otherwise queue a
            // second sign-in. From here on, dialogs being shown are no longer refused.
            signedIn_ = true;
            // The dialog may be gone by the time the timer runs; the QPointer is then null and
            // nothing is clicked.
            QTimer::singleShot(0, this, [this, dialog = QPointer<components::frmLogin>(login)] {
                if (!dialog) return;
                dialog->txtUserID->setText(user_);
                dialog->txtPassword->setText(code_);
                dialog->cmdOK->click();
            });
        } else if (atCensus_ && signedIn_ && InPatientList(widget)) {
            done_ = true;
            QTimer::singleShot(0, this, [] { Hold(); });
        }
        return false;
    }

private:
    // A message or dialog that comes before the sign-in waits for an answer nobody gives, and the hold would never
    // come: the measuring process is told what the start showed instead of waiting in vain.
    static void RefuseAnyDialogBeforeSignIn(QWidget* widget) {
        auto* dialog = qobject_cast<QDialog*>(widget);
        // The sign-in dialog is let through because its Show event arrives before its first paint
        // has set signedIn_.
        if (!dialog || !dialog->isWindow() || dynamic_cast<components::frmLogin*>(dialog)) return;
        QStringList texts;
        for (const QLabel* label : dialog->findChildren<QLabel*>())
            if (!label->text().isEmpty()) texts << label->text();
        std::fprintf(stderr, "QUELLMAR_MEASURE_START: the start showed \"%s\" before its sign-in dialog: %s\n",
                     qPrintable(dialog->windowTitle()), qPrintable(texts.join(u' ')));
        std::fflush(stderr);
        ::_exit(3);
    }

    bool atCensus_;
    QString user_, code_;
    bool signedIn_ = false;
    bool done_ = false;
};

} // namespace

void FollowStartMeasure(QApplication& app) {
    const QString how = qEnvironmentVariable("QUELLMAR_MEASURE_START");
    if (how.isEmpty()) return;
    // For "sign-in" there is only one part; value() gives an empty user and code for the absent
    // ones.
    const QStringList parts = how.split(u':');
    const bool atCensus = parts.value(0) == QLatin1String("census");
    if (!atCensus && parts.value(0) != QLatin1String("sign-in")) {
        std::fprintf(stderr, "QUELLMAR_MEASURE_START takes \"sign-in\" or \"census:USER:CODE\".\n");
        ::_exit(2);
    }
    app.installEventFilter(new StartMeasure(atCensus, parts.value(1), parts.value(2), &app));
}

} // namespace app
