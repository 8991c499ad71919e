/*
 * Shows a read-only text beside an information icon, with OK as the one button. The caller puts
 * its own text in the public txtMessage in place of the placeholder. An event filter passes focus
 * from the text and the icon to OK, and OK accepts and then unloads the form.
 */
#include "core/frmCustomMessage.h"
#include "platform/ui/StoredText.h"
#include "platform/ui/Forms.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTextEdit>
#include <QVBoxLayout>

frmCustomMessage::frmCustomMessage(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmCustomMessage"));
    setWindowTitle(QStringLiteral("Message"));
    txtMessage = new QTextEdit(this);
    txtMessage->setObjectName(QStringLiteral("txtMessage"));
    txtMessage->setReadOnly(true);
    ui::ShowText(txtMessage, QStringLiteral("Message here."));
    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    // A QLabel takes no focus by default; this lets a click on it raise the FocusIn that
    // eventFilter passes on to OK.
    Picture1->setFocusPolicy(Qt::ClickFocus);
    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setDefault(true);

    auto* top = new QHBoxLayout;
    top->addWidget(Picture1, 0, Qt::AlignTop);
    top->addWidget(txtMessage, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(Command1, 0, Qt::AlignHCenter);
    resize(420, 260);

    // The nurse reads the text; the keyboard stays on OK.
    txtMessage->installEventFilter(this);
    Picture1->installEventFilter(this);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
}

bool frmCustomMessage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn && (watched == txtMessage || watched == Picture1)) Command1->setFocus();
    // The event is not swallowed, so the widget still handles its own FocusIn.
    return QDialog::eventFilter(watched, event);
}

void frmCustomMessage::Command1_Click() {
    accept();
    // The result is set before the form is handed to Unload, and no member is used after it.
    ui::Forms::Unload(this);
}
