// Draws the committed pictures from their drawings: draw <svg> <jpeg> <width> <height>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 5) return 2;
    QImage image(atoi(argv[3]), atoi(argv[4]), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QSvgRenderer(QString::fromLocal8Bit(argv[1])).render(&p);
    p.end();
    return image.save(QString::fromLocal8Bit(argv[2]), nullptr, 88) ? 0 : 1;
}
