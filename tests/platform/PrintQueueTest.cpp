#include "PrintService.h"
#include "QuellmarTest.h"
#include "platform/report/Report.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <QUuid>

namespace {

// The path a hospital's printers take: a slip printed straight to the workstation's default queue.
class PrintQueue : public QuellmarTest {
protected:
    void SetUp() override {
        QuellmarTest::SetUp();
        queue_ = EnsurePrintService();
        ASSERT_FALSE(queue_.startsWith(QLatin1String("error:"))) << queue_.toStdString();
        report::SetPrinterChoice(nullptr); // the workstation's own default queue
    }
    // The text of the queue's PDF file written since `since` that holds `expected`, once the queue has finished its
    // jobs however long the machine takes; empty when the queue has no job left and no such file was written.
    QString PrintedSince(const QDateTime& since, const QString& expected) const {
        for (;;) {
            // Asked before the look at the folder: a job that ends meanwhile has written its file by the next look.
            const bool busy = QueueHasJobs();
            const QDir folder(PdfQueueFolder());
            for (const QFileInfo& f : folder.entryInfoList({QStringLiteral("*.pdf")}, QDir::Files)) {
                if (f.lastModified() < since.addSecs(-1)) continue;
                QProcess p;
                p.start(QStringLiteral("pdftotext"), {f.filePath(), QStringLiteral("-")});
                p.waitForFinished(-1);
                const QString text = QString::fromUtf8(p.readAllStandardOutput());
                if (text.contains(expected)) return text;
            }
            if (!busy) return {};
            QThread::msleep(100); // the print service's own pace, not the test's condition
        }
    }
    // The queue still holds a job it will complete (this test's, or another test program's on this workstation); a
    // stopped queue completes none.
    bool QueueHasJobs() const {
        const auto said = [](const QStringList& args) {
            QProcess p;
            p.start(QStringLiteral("lpstat"), args);
            p.waitForFinished(-1);
            return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
        };
        if (said({QStringLiteral("-p"), queue_}).contains(QLatin1String("disabled"))) return false;
        return !said({QStringLiteral("-o"), queue_}).isEmpty();
    }
    QString queue_;
};

TEST_F(PrintQueue, SlipPrintedStraightToTheDefaultQueueComesOutWithItsText) {
    const QString slip = QStringLiteral("Slip %1").arg(QUuid::createUuid().toString(QUuid::Id128).left(12));
    auto r = report::Report::FromJson(QStringLiteral(R"~({
        "parameters": ["Slip"],
        "paper": {"size": {"width": 148, "height": 105}, "margins": 10},
        "reportHeader": {"height": 30, "fields": [
            {"x": 0, "y": 0, "width": 128, "text": "CHARGE SLIP", "align": "center", "font": {"size": 12, "bold": true}},
            {"x": 0, "y": 10, "width": 128, "text": "{Slip}"},
            {"x": 0, "y": 16, "width": 128, "text": "Oxygen 1 hour {1200.5:money}"}]}
    })~").toUtf8(), QStringLiteral("ChargeSlip.rpt"));
    r->ParameterFields()[0].AddCurrentValue(slip);
    const QDateTime started = QDateTime::currentDateTime();
    EXPECT_EQ(r->PrintOut(), queue_);
    const QString printed = PrintedSince(started, slip);
    ASSERT_FALSE(printed.isEmpty()) << "no PDF with \"" << slip.toStdString() << "\" in "
                                    << PdfQueueFolder().toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("CHARGE SLIP")));
    EXPECT_TRUE(printed.contains(QStringLiteral("Oxygen 1 hour 1,200.50")));
}

} // namespace
