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
    // The text of the queue's PDF files written since `since`, waiting for the queue to finish its job.
    static QString PrintedSince(const QDateTime& since, const QString& expected) {
        for (int attempt = 0; attempt < 120; ++attempt) {
            const QDir folder(PdfQueueFolder());
            for (const QFileInfo& f : folder.entryInfoList({QStringLiteral("*.pdf")}, QDir::Files)) {
                if (f.lastModified() < since.addSecs(-1)) continue;
                QProcess p;
                p.start(QStringLiteral("pdftotext"), {f.filePath(), QStringLiteral("-")});
                p.waitForFinished(30000);
                const QString text = QString::fromUtf8(p.readAllStandardOutput());
                if (text.contains(expected)) return text;
            }
            QThread::msleep(250);
        }
        return {};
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
