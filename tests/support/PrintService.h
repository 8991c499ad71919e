#pragma once
#include <QString>
#include <QStringList>
#include <memory>

class QProcess;

namespace print_service {

// Points the test process, and every program it starts, at a print service and folders of its own: the machine's
// printers are never seen and never changed, and nothing is written to the user's own folders. Called by the test
// programs' main before anything asks for a printer.
void KeepTheTestsToTheirOwnFolders();

// The test process's own folder, removed when the process ends; empty where none could be made.
QString OwnFolder();
// Removes the process's own folder now, rather than at the process's exit.
void LetGoOfOwnFolder();

// The machine's own print service as lpstat shows it (whether it runs, its queues and its default), asked outside
// the test process's own service; and the user's folders the program and the tests would write to, with what they
// hold. A test run leaves both as it found them.
QString MachinesPrinting();
QString UsersFolders();

// A print service of the test's own, in the test process's own folder: the scheduler (cupsd) with its own
// configuration, spool and socket, and one queue, its default, that keeps each job's PDF in OutputFolder().
// Started here and stopped when it goes; Problem() says why none could run.
class OwnPrintService {
public:
    OwnPrintService();
    ~OwnPrintService();
    OwnPrintService(const OwnPrintService&) = delete;
    OwnPrintService& operator=(const OwnPrintService&) = delete;

    const QString& Problem() const { return problem_; }
    QString Queue() const;
    QString OutputFolder() const;
    // The queue still holds a job it will complete; a stopped queue completes none.
    bool HasJobs() const;

private:
    QString Start();
    QString root_;
    std::unique_ptr<QProcess> scheduler_;
    QString problem_;
};

} // namespace print_service
