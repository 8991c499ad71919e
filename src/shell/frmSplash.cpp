/*
 * Shows a frameless white window with a logo painted in code, and closes it by a timer. Showing
 * the window starts the timer, its timeout accepts the dialog, and done() stops the timer and
 * unloads the form.
 */
#include "shell/frmSplash.h"
#include "platform/ui/Forms.h"

#include <QFont>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Our own logo: a blue cross on a rounded tile beside the product's name.
QPixmap DrawLogo() {
    QPixmap logo(360, 120);
    // A new pixmap has undefined contents, so it is cleared before painting; the area around the
    // tile stays transparent.
    logo.fill(Qt::transparent);
    QPainter p(&logo);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient tile(0, 0, 0, 100);
    tile.setColorAt(0, QColor(0x2a, 0x6f, 0xb5));
    tile.setColorAt(1, QColor(0x16, 0x45, 0x7a));
    p.setPen(Qt::NoPen);
    p.setBrush(tile);
    p.drawRoundedRect(QRectF(10, 10, 100, 100), 18, 18);
    p.setBrush(Qt::white);
    // Both bars are centred on the tile, which spans 10 to 110 and so has its middle at 60: the
    // upright covers 48 to 72 across, and the crossbar covers 48 to 72 down.
    p.drawRect(QRectF(48, 25, 24, 70));
    p.drawRect(QRectF(25, 48, 70, 24));
    QFont name(QStringLiteral("Sans Serif"), 30, QFont::Bold);
    p.setFont(name);
    p.setPen(QColor(0x16, 0x45, 0x7a));
    p.drawText(QRectF(125, 10, 235, 70), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Quellmar"));
    QFont station(QStringLiteral("Sans Serif"), 11);
    p.setFont(station);
    p.setPen(QColor(0x44, 0x44, 0x44));
    p.drawText(QRectF(127, 72, 235, 30), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Nursing Station - ICU"));
    return logo;
}

} // namespace

frmSplash::frmSplash(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSplash"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setAutoFillBackground(true);
    QPalette face = palette();
    face.setColor(QPalette::Window, Qt::white);
    setPalette(face);

    imgLogo = new QLabel(this);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setPixmap(DrawLogo());
    imgLogo->setAlignment(Qt::AlignCenter);
    lblPlatform = new QLabel(QStringLiteral("For Windows"), this);
    lblPlatform->setObjectName(QStringLiteral("lblPlatform"));
    lblPlatform->setAlignment(Qt::AlignRight);
    QFont platform = lblPlatform->font();
    platform.setItalic(true);
    platform.setPointSize(platform.pointSize() + 2);
    lblPlatform->setFont(platform);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 16);
    layout->addWidget(imgLogo);
    layout->addWidget(lblPlatform);

    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

void frmSplash::showEvent(QShowEvent* event) {
    // Only a showing by the program starts the countdown; a show event from the window system
    // would otherwise restart it.
    if (!event->spontaneous()) Form_Load();
    QDialog::showEvent(event);
}

void frmSplash::Form_Load() {
    // In milliseconds, counted from the showing and not from construction.
    Timer1->setInterval(1000);
    Timer1->start();
}

void frmSplash::Timer1_Timer() {
    Timer1->stop();
    accept();
}

void frmSplash::done(int result) {
    // Escape can close the window before the timeout. Stopping the timer keeps Timer1_Timer from
    // calling accept() on a dialog that is already closed.
    Timer1->stop();
    QDialog::done(result);
    ui::Forms::Unload(this);
}
