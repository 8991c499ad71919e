#include "HospitalShapes.h"
#include "PrintService.h"
#include "ProcessStateGuard.h"
#include "platform/db/EmbeddedDatabase.h"
#include "platform/sound/Sound.h"
#include "platform/ui/KeyAdapter.h"
#include "platform/ui/PlainText.h"
#include "ProgramLog.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {
// The tests run on the station's smallest screen, 1366x768, as the nurse's windows must fit it. The screen's file
// lives in the process's own folder, which goes with the process: nothing of a run is left in the machine's /tmp.
QByteArray StationScreen() {
    const QString folder = print_service::OwnFolder();
    if (folder.isEmpty()) return "offscreen";
    const QString path = QDir(folder).filePath(QStringLiteral("station-screen.json"));
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(
            R"({"screens":[{"name":"station","x":0,"y":0,"width":1366,"height":768,"logicalDpi":96,"logicalBpi":96,"dpr":1}]})");
    return "offscreen:configfile=" + QFile::encodeName(path);
}
} // namespace

int main(int argc, char** argv) {
    // The tests print, keep files and read profiles in folders of their own, never the user's or the machine's.
    print_service::KeepTheTestsToTheirOwnFolders();
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen") qputenv("QT_QPA_PLATFORM", StationScreen());
    CaptureProgramLog();
    int rc = 0;
    {
        QApplication app(argc, argv);
        QApplication::setApplicationName("quellmar-tests");
        // The station's shared keys, as the program installs them at start.
        ui::InstallStationKeys();
        // Labels show names as written, as in the program.
        ui::ShowLabelsAsPlainText();
        // The application's font as the program's main window sets it before the nurse sees any window.
        ui::ShapeOnlyWhatNeedsIt();
        // The database engine set up as the program sets it, before any test opens a database of its own with it.
        db::embedded::PrepareEngine();
        // The stand-ins answer as a hospital's procedures are known to: a column read by a name its declaration does
        // not give fails here as on that hospital's server.
        db::embedded::SetAnswerNames(HospitalAnswersByPlace());
        ::testing::InitGoogleTest(&argc, argv);
        // Each test leaves the process as it found it, whatever runs next.
        process_state::InstallGuard();
        rc = RUN_ALL_TESTS();
    }
    // A process that played an alert ends as the program ends, its own folder let go first.
    print_service::LetGoOfOwnFolder();
    return sound::EndProcess(rc);
}
