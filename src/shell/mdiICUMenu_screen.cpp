// The main window on the screen: opened maximized, and the sign of a statement waiting on the database (every call
// is synchronous on the one interface thread, so without it a wait behind another workstation's save looks like a
// frozen station).
#include "platform/db/Connection.h"
#include "shell/mdiICUMenu.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QStatusBar>

namespace {
constexpr qint64 kLineAfterMs = 1000;
}

void mdiICUMenu::ConnectDatabaseWait() {
    lblDatabaseWait = new QLabel(StbEr);
    lblDatabaseWait->setObjectName(QStringLiteral("lblDatabaseWait"));
    lblDatabaseWait->setStyleSheet(QStringLiteral("font-weight: bold;"));
    lblDatabaseWait->hide();
    StbEr->addWidget(lblDatabaseWait);
    db::SetWaitHooks({[this](qint64 ms) { ShowDatabaseWait(ms); }, [this] { EndDatabaseWait(); }});
}

void mdiICUMenu::ShowMaximizedOnScreen() {
    // Without a window manager nobody acts on the maximized state: the window takes the work area itself.
    if (const QScreen* s = screen()) setGeometry(s->availableGeometry());
    showMaximized();
}

void mdiICUMenu::ShowDatabaseWait(qint64 waitedMs) {
    if (!waitCursor_) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        waitCursor_ = true;
    }
    if (waitedMs < kLineAfterMs) return;
    const QString line = QStringLiteral("Waiting for the hospital database (%1 s)...").arg(waitedMs / 1000);
    if (lblDatabaseWait->text() == line && !lblDatabaseWait->isHidden()) return;
    lblDatabaseWait->setText(line);
    lblDatabaseWait->show();
    // No events are processed while the statement waits: lay out and paint the line now.
    if (QLayout* layout = StbEr->layout()) layout->activate();
    if (StbEr->isVisible()) StbEr->repaint();
}

void mdiICUMenu::EndDatabaseWait() {
    if (waitCursor_) {
        QGuiApplication::restoreOverrideCursor();
        waitCursor_ = false;
    }
    if (lblDatabaseWait && !lblDatabaseWait->isHidden()) {
        lblDatabaseWait->hide();
        lblDatabaseWait->clear();
    }
}
