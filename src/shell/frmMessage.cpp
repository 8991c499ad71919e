/*
 * Builds a two-button message dialog, plus a helper that reshapes it into a one-button alert. A
 * button click stores in MessageFirstOption whether the first button was pressed and then closes
 * with accept(). Both buttons therefore give the same dialog result, and callers must read the
 * flag instead. Closing runs through done(), which also unloads the form.
 */
#include "shell/frmMessage.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/Units.h"
#include "shell/DialogAnswers.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace {
using ui::TwipsToPixels;

QRect Twips(int left, int top, int width, int height) {
    return {TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height)};
}
} // namespace

QString frmMessage::DesignMessage() {
    return QStringLiteral("  The requests entered are not yet sent to the departments!\n"
                          "Press YES Button to send the requests now\n"
                          "Press NO Button to cancel the requests.");
}

frmMessage::frmMessage(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmMessage"));
    setWindowTitle(QStringLiteral("IMPORTANT MESSAGE"));
    setFixedSize(TwipsToPixels(8055), TwipsToPixels(2430));

    // Placed in twips, as callers move the picture, the text and the buttons before showing.
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    Image1->setGeometry(Twips(240, 360, 480, 480));
    lblMessage = new QLabel(DesignMessage(), this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setWordWrap(true);
    lblMessage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblMessage->setGeometry(Twips(960, 240, 6855, 1215));
    QFont bold = lblMessage->font();
    bold.setBold(true);
    lblMessage->setFont(bold);

    // The pair is centred: the buttons span 2700 to 4140 + 1215 = 5355 twips, which leaves 2700 on
    // the right of the 8055 wide dialog.
    const std::array<QString, 2> captions{QStringLiteral("YES"), QStringLiteral("NO")};
    const std::array<int, 2> lefts{2700, 4140};
    for (int i = 0; i < 2; ++i) {
        cmdOption[i] = new QPushButton(captions[i], this);
        cmdOption[i]->setObjectName(QStringLiteral("cmdOption_%1").arg(i));
        cmdOption[i]->setGeometry(Twips(lefts[i], 1680, 1215, 435));
        connect(cmdOption[i], &QPushButton::clicked, this, [this, i] { cmdOption_Click(i); });
    }
    cmdOption[0]->setDefault(true);
}

void frmMessage::cmdOption_Click(int Index) {
    // Escape and the close box go through reject() instead, which leaves the flag as it was.
    modGlobals::MessageFirstOption = Index == 0;
    accept();
}

void frmMessage::done(int result) {
    QDialog::done(result);
    ui::Forms::Unload(this);
}

namespace modGlobals {

void ShowOneButtonAlert(const QString& text) {
    auto* alert = ui::Forms::Load<frmMessage>();
    // Keeping the second button means that OK runs cmdOption_Click(1), which sets the flag to
    // False.
    QPushButton* ok = alert->cmdOption[1];
    ok->setText(QStringLiteral("&OK"));
    // Centres the button: (8055 - 1215) / 2 = 3420 twips.
    ok->move(TwipsToPixels(3420), ok->y());
    ok->setDefault(true);
    alert->cmdOption[0]->hide();
    alert->lblMessage->setText(text);
    alert->lblMessage->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    alert->lblMessage->move(alert->lblMessage->x(), TwipsToPixels(540));
    alert->Image1->move(alert->Image1->x(), TwipsToPixels(60));
    // The form unloads itself in done(), so alert must not be used after this call.
    ui::ShowModal(*alert);
}

} // namespace modGlobals
