#include "app/StartMeasure.h"
#include "app/StationWindows.h"
#include "components/ComponentRegistry.h"
#include "components/clsCurrentuser.h"
#include "core/modGlobals.h"
#include "platform/ui/Forms.h"
#include "platform/ui/KeyAdapter.h"
#include "platform/ui/PlainText.h"
#include "platform/ui/TerminationRequest.h"
#include "platform/db/Error.h"
#include "platform/db/EmbeddedDatabase.h"
#include "shell/mdiICUMenu.h"

#include "platform/sound/Sound.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDebug>
#include <cstdio>
#include <cstring>

namespace {

const char* const kUsage =
    "Usage: quellmar [--help] [--version]\n"
    "\n"
    "The nursing station of the intensive-care unit: it opens the sign-in window, then the unit's patient list.\n"
    "\n"
    "Options:\n"
    "  -h, --help     print this help and exit\n"
    "  -v, --version  print the version and exit\n"
    "\n"
    "The station works on the hospital's SQL Server named in the connection profile\n"
    "  %1\n"
    "or, without a profile, on its demo database in\n"
    "  %2\n"
    "\n"
    "Exit status: 0 when the nurse closed the station or left the sign-in; 1 when one of the program's\n"
    "components is missing; 2 when the hospital database could not be opened or the start could not finish;\n"
    "3 when the sign-in was refused after three tries; 4 when the desktop's session or the system ended it\n"
    "(SIGTERM, a logout, a shutdown; SIGINT and SIGHUP alike) and it left as its Exit does, asking first about entries not saved; a question\n"
    "nobody answers within a minute ends it all the same, the entries kept in\n"
    "  %3\n"
    "and named at the next start.\n";

// --help and --version answer on the terminal and end, as every program there does: no window, no database.
// Anything else on the command line is left to the window system's own options.
bool AnswerOnTheTerminal(int argc, char** argv, int* rc) {
    bool help = false, version = false;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (!std::strcmp(a, "--help") || !std::strcmp(a, "-h") || !std::strcmp(a, "-help")) help = true;
        if (!std::strcmp(a, "--version") || !std::strcmp(a, "-v")) version = true;
    }
    if (!help && !version) return false;
    QCoreApplication core(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Quellmar"));
    QCoreApplication::setApplicationName(QStringLiteral("Quellmar"));
    QString text = QStringLiteral("quellmar %1\n").arg(QStringLiteral(QUELLMAR_VERSION));
    if (help)
        text += QStringLiteral("\n") + QString::fromLatin1(kUsage).arg(components::clsCurrentuser::ConnectionProfilePath(),
                                                                      db::embedded::DefaultFolder(),
                                                                      mdiICUMenu::KeptEntriesFolder());
    std::fputs(text.toLocal8Bit().constData(), stdout);
    std::fflush(stdout);
    *rc = 0;
    return true;
}

// A failure no window handled (a statement the database refused, a lost connection) is shown to the nurse with
// the common error message, and the station carries on: a save's transaction has already rolled back on its way
// out, so nothing half-written stays behind. What escaped goes to the program's log for the IT department.
class StationApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (const db::Error& e) {
            qCritical().noquote() << "A database failure reached no window's handler:" << e.Description();
            modGlobals::ShowErrorMessage(e);
        } catch (const std::exception& e) {
            qCritical().noquote() << "A failure reached no window's handler:" << e.what();
            modGlobals::ShowErrorMessage(kUnforeseen);
        } catch (...) {
            qCritical().noquote() << "A failure of no known kind reached no window's handler.";
            modGlobals::ShowErrorMessage(kUnforeseen);
        }
        return false;
    }

private:
    // The nurse's words for a fault of the program itself; what it was is in the program's log.
    static inline const QString kUnforeseen =
        QStringLiteral("The station could not finish what you asked because of a fault of its own; what happened is "
                       "written to the program's log. Entries not yet saved are kept on the screen.");
};

} // namespace

namespace {

// The station's run, from its application's start to its end; the application goes with it.
int RunStation(int argc, char** argv) {
    StationApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Quellmar"));
    QApplication::setApplicationName(QStringLiteral("Quellmar"));
    QApplication::setApplicationVersion(QStringLiteral(QUELLMAR_VERSION));
    app::FollowStartMeasure(app);
    ui::InstallStationKeys();
    ui::ShowLabelsAsPlainText();
    components::RegisterAll();
    app::RegisterStationWindows();

    int rc = 0;
    auto* menu = ui::Forms::Load<mdiICUMenu>();
    // From the sign-in on, the desktop's session or the system ends the station as its Exit does.
    menu->EndWhenTheSystemAsks();
    if (menu->MDIForm_Load()) {
        menu->ShowMaximizedOnScreen();
        rc = QApplication::exec();
    }
    // On its way out nothing is left to ask: a SIGTERM (SIGINT, SIGHUP) now ends the process as the system's default has it.
    ui::StopFollowingTerminationRequests();
    if (rc == 0) rc = menu->ExitCode();
    // Every path out lets go of the signed-in user, its connection and the components while the application
    // still exists.
    menu->MDIForm_Unload();
    ui::Forms::DestroyAll();
    return rc;
}

} // namespace

int main(int argc, char** argv) {
    if (int rc = 0; AnswerOnTheTerminal(argc, argv, &rc)) return rc;
    return sound::EndProcess(RunStation(argc, argv));
}
