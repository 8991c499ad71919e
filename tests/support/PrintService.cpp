#include "PrintService.h"

#include <QDir>
#include <QProcess>
#include <QThread>
#include <pwd.h>
#include <unistd.h>

namespace {

QString Run(const QString& program, const QStringList& args, int* exitCode = nullptr) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000)) {
        if (exitCode) *exitCode = -1;
        return {};
    }
    if (exitCode) *exitCode = p.exitCode();
    return QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError());
}

bool SchedulerRunning() {
    return Run(QStringLiteral("lpstat"), {QStringLiteral("-r")}).contains(QLatin1String("scheduler is running"));
}

} // namespace

QString EnsurePrintService() {
    if (!SchedulerRunning()) {
        int code = 0;
        Run(QStringLiteral("/usr/sbin/cupsd"), {}, &code);
        for (int i = 0; i < 50 && !SchedulerRunning(); ++i)
            QThread::msleep(100);
        if (!SchedulerRunning()) return QStringLiteral("error: the print service (cupsd) cannot be started");
    }
    const QString queue = QStringLiteral("QuellmarPDF");
    const QString current = Run(QStringLiteral("lpstat"), {QStringLiteral("-d")});
    const qsizetype colon = current.indexOf(QLatin1String("destination: "));
    if (colon >= 0 && current.mid(colon + 13).trimmed() != queue) return current.mid(colon + 13).trimmed();
    // Cairo turns the printed PDF into PostScript with its texts still readable in the queue's PDF.
    int code = 0;
    const QString out = Run(QStringLiteral("lpadmin"),
                            {QStringLiteral("-p"), queue, QStringLiteral("-E"), QStringLiteral("-v"),
                             QStringLiteral("cups-pdf:/"), QStringLiteral("-P"),
                             QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"), QStringLiteral("-o"),
                             QStringLiteral("pdftops-renderer-default=pdftocairo")},
                            &code);
    if (code != 0) return QStringLiteral("error: the PDF queue cannot be added: ") + out;
    Run(QStringLiteral("lpadmin"), {QStringLiteral("-d"), queue}, &code);
    if (code != 0) return QStringLiteral("error: the PDF queue cannot be made the default");
    return queue;
}

QString PdfQueueFolder() {
    const passwd* pw = getpwuid(getuid());
    return QDir(QString::fromLocal8Bit(pw ? pw->pw_dir : "/root")).filePath(QStringLiteral("PDF"));
}
