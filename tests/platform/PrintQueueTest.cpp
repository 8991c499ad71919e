#include "PrintService.h"
#include "QuellmarTest.h"
#include "platform/report/Report.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <QUuid>
#include <optional>

namespace {

QString PdfText(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    p.waitForFinished(-1);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The files that came into the user's folders between two looks and hold `text`: what the test printed or saved
// there. Other programs of the machine (another checkout's tests, a nurse's own prints) may add files meanwhile;
// only what the test wrote counts against it.
QStringList NewFilesHolding(const QString& before, const QString& after, const QString& text) {
    const QStringList was = before.split(u'\n');
    QStringList found;
    for (const QString& line : after.split(u'\n')) {
        if (was.contains(line)) continue;
        const QString path = line.section(u' ', 0, -2);
        QFile file(path);
        const QString held = path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive) ? PdfText(path)
                             : file.open(QIODevice::ReadOnly)                           ? QString::fromUtf8(file.readAll())
                                                                                        : QString();
        if (held.contains(text)) found << path;
    }
    return found;
}

// The path a hospital's printers take: a slip printed straight to the workstation's default queue, here a print
// service of the test's own.
class PrintQueue : public QuellmarTest {
protected:
    void SetUp() override {
        QuellmarTest::SetUp();
        machinesPrinting_ = print_service::MachinesPrinting();
        usersFolders_ = print_service::UsersFolders();
        service_.emplace();
        if (!service_->Problem().isEmpty()) GTEST_SKIP() << "no print service can run here: " << service_->Problem().toStdString();
        report::SetPrinterChoice(nullptr); // the workstation's own default queue
    }
    void TearDown() override {
        service_.reset();
        QuellmarTest::TearDown();
    }
    // The text of the queue's PDF file that holds `expected`, once the queue has finished its jobs however long the
    // machine takes; empty when the queue has no job left and no such file was written.
    QString Printed(const QString& expected) const {
        for (;;) {
            // Asked before the look at the folder: a job that ends meanwhile has written its file by the next look.
            const bool busy = service_->HasJobs();
            const QDir folder(service_->OutputFolder());
            for (const QFileInfo& f : folder.entryInfoList({QStringLiteral("*.pdf")}, QDir::Files))
                if (const QString text = PdfText(f.filePath()); text.contains(expected)) return text;
            if (!busy) return {};
            QThread::msleep(100); // the print service's own pace, not the test's condition
        }
    }
    QString machinesPrinting_, usersFolders_;
    std::optional<print_service::OwnPrintService> service_;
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
    EXPECT_EQ(r->PrintOut(), service_->Queue());
    const QString printed = Printed(slip);
    ASSERT_FALSE(printed.isEmpty()) << "no PDF with \"" << slip.toStdString() << "\" in "
                                    << service_->OutputFolder().toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("CHARGE SLIP")));
    EXPECT_TRUE(printed.contains(QStringLiteral("Oxygen 1 hour 1,200.50")));

    // The test's service is gone with the test, the machine's printers and its default are as they were, and
    // nothing the test printed reached the user's folders.
    service_.reset();
    EXPECT_EQ(print_service::MachinesPrinting(), machinesPrinting_);
    EXPECT_EQ(NewFilesHolding(usersFolders_, print_service::UsersFolders(), slip), QStringList());
}

// Outside a print test the test process has no print service, whatever printers the machine has: a direct print to
// the workstation's default finds none and is saved in the test process's own folder, never the user's.
using WorkstationPrinting = QuellmarTest;

TEST_F(WorkstationPrinting, WithoutItsOwnServiceATestFindsNoPrinterAndSpoolsInItsOwnFolder) {
    const QString machinesPrinting = print_service::MachinesPrinting();
    const QString usersFolders = print_service::UsersFolders();
    report::SetPrinterChoice(nullptr); // the workstation's own default queue
    const QString slip = QStringLiteral("Slip %1").arg(QUuid::createUuid().toString(QUuid::Id128).left(12));
    auto r = report::Report::FromJson(QStringLiteral(R"~({"reportHeader": {"height": 10, "fields": [
        {"x": 0, "y": 0, "width": 100, "text": "%1"}]}})~").arg(slip).toUtf8(), QStringLiteral("ChargeSlip.rpt"));
    prompter().ExpectMessageContaining(QStringLiteral("No printer is installed on this workstation."));
    const QString file = r->PrintOut();
    EXPECT_TRUE(file.startsWith(QFileInfo(qEnvironmentVariable("CUPS_SERVERROOT")).path() + QLatin1Char('/')))
        << file.toStdString();
    EXPECT_EQ(print_service::MachinesPrinting(), machinesPrinting);
    EXPECT_EQ(NewFilesHolding(usersFolders, print_service::UsersFolders(), slip), QStringList());
}

} // namespace
