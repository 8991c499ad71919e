/*
 * Gives a test process its own folders and print service, and describes the machine's printing and
 * the user's folders as text that can be compared. KeepTheTestsToTheirOwnFolders comes first: it
 * copies the environment, then points the variables into the process's temporary folder.
 * OwnPrintService reads CUPS_SERVERROOT and CUPS_SERVER back, fills that folder, starts cupsd and
 * adds a queue; lpstat and lpadmin reach this cupsd through the changed environment.
 * MachinesPrinting and UsersFolders work from the saved copy instead, so they look at the real
 * machine.
 */
#include "PrintService.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <grp.h>
#include <csignal>
#include <pwd.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace print_service {

namespace {

// Taken out in two places: from the process, so that no inherited printer choice survives, and
// from MachinesPrinting's copy, so that lpstat asks the machine's usual service even where the
// shell named another.
const char* const kPrinterVariables[] = {"CUPS_SERVER", "CUPS_SERVERROOT", "PRINTER", "LPDEST"};
const char* const kFolderVariables[] = {"XDG_DATA_HOME", "XDG_CONFIG_HOME"};

// The environment the test process was started with, before it was pointed at its own folders.
QProcessEnvironment& MachineEnvironment() {
    // Filled by the first call and not refreshed: that call must come before the first qputenv, or
    // the test's own folders would be recorded as the machine's.
    static QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    return env;
}

QTemporaryDir& ProcessFolder() {
    static QTemporaryDir folder(QDir::temp().filePath(QStringLiteral("quellmar-test-workstation-XXXXXX")));
    return folder;
}

// Blocks without a time limit until the program ends, and returns its output and errors as one
// text. waitForFinished is also false for a program that never started, so that case and a crash
// both give -1 and a sentence in place of the output.
QString Run(const QString& program, const QStringList& args, const QProcessEnvironment& env, int* exitCode = nullptr) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit) {
        if (exitCode) *exitCode = -1;
        return QStringLiteral("%1 could not be run: %2").arg(program, p.errorString());
    }
    if (exitCode) *exitCode = p.exitCode();
    return QString::fromLocal8Bit(p.readAll());
}

QString Home() {
    const QString home = MachineEnvironment().value(QStringLiteral("HOME"));
    if (!home.isEmpty()) return home;
    // Null for a user number with no entry in the password database, hence the last resort.
    const passwd* pw = getpwuid(getuid());
    return QString::fromLocal8Bit(pw ? pw->pw_dir : "/root");
}

QString XdgHome(const char* variable, const char* fallback) {
    const QString set = MachineEnvironment().value(QString::fromLatin1(variable));
    // Unset and empty both fall back: with HOME=/home/n and no XDG_DATA_HOME, ".local/share" gives
    // /home/n/.local/share.
    return set.isEmpty() ? QDir(Home()).filePath(QString::fromLatin1(fallback)) : set;
}

bool Write(const QString& path, const QString& text, QFile::Permissions rights) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    // write() counts bytes, not characters, so the text is measured in UTF-8, where "é" counts as
    // two.
    const bool written = f.write(text.toUtf8()) == text.toUtf8().size();
    f.close();
    return written && f.setPermissions(rights);
}

// What the test's own queue is given to print: the program's PDF as it comes, one file a job.
constexpr char kBackend[] = R"(#!/bin/sh
# A queue of the tests' own: each job's document is kept whole in the folder its device names.
[ $# -eq 0 ] && { echo 'direct quellmar-test-pdf "Unknown" "Quellmar test PDF"'; exit 0; }
out=${DEVICE_URI#quellmar-test-pdf:}
if [ -n "$6" ]; then cat "$6"; else cat; fi > "$out/.job-$1.part" && mv "$out/.job-$1.part" "$out/job-$1.pdf"
)";

} // namespace

void KeepTheTestsToTheirOwnFolders() {
    // Called for its effect alone: it makes the copy before the lines below change anything.
    MachineEnvironment();
    QTemporaryDir& folder = ProcessFolder();
    // Without a folder nothing is redirected, and the variables stay as the process was given
    // them.
    if (!folder.isValid()) return;
    const QDir own(folder.path());
    for (const char* name : kFolderVariables) {
        const QString path = own.filePath(QString::fromLatin1(name).toLower());
        QDir().mkpath(path);
        qputenv(name, QFile::encodeName(path));
    }
    // The sound library keeps its runtime folder there too: without one it makes a new folder in /tmp for every
    // test process and leaves it behind.
    const QString runtime = own.filePath(QStringLiteral("runtime"));
    QDir().mkpath(runtime);
    // Programs that follow the XDG rules, Qt among them, expect a runtime folder of mode 0700;
    // mkpath leaves whatever the umask allows.
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    // The ODBC driver manager makes the user's own data-source file in the home folder when it finds none.
    qputenv("ODBCINI", QFile::encodeName(own.filePath(QStringLiteral("odbc.ini"))));
    for (const char* name : kPrinterVariables)
        qunsetenv(name);
    // No service listens there until a test starts one: until then the test process sees no printer at all.
    const QString cups = own.filePath(QStringLiteral("cups"));
    // Start() makes this folder later and compares CUPS_SERVER with the same path, so the name
    // cups.sock must stay alike in both places.
    qputenv("CUPS_SERVERROOT", QFile::encodeName(cups));
    qputenv("CUPS_SERVER", QFile::encodeName(QDir(cups).filePath(QStringLiteral("cups.sock"))));
}

void LetGoOfOwnFolder() {
    ProcessFolder().remove();
}

QString OwnFolder() {
    QTemporaryDir& folder = ProcessFolder();
    return folder.isValid() ? folder.path() : QString();
}

QString MachinesPrinting() {
    QProcessEnvironment env = MachineEnvironment();
    for (const char* name : kPrinterVariables)
        env.remove(QString::fromLatin1(name));
    const QString lpstat = QStringLiteral("lpstat");
    // Whether each queue takes jobs, not since when.
    static const QRegularExpression since(QStringLiteral(" since [^\n]*"));
    QString said = Run(lpstat, {QStringLiteral("-r")}, env) + Run(lpstat, {QStringLiteral("-a")}, env) +
                   Run(lpstat, {QStringLiteral("-d")}, env);
    // "Ward accepting requests since Mon 09:30" becomes "Ward accepting requests", so answers
    // taken at different times can be equal; the pattern stops at the end of each line.
    return said.replace(since, QString());
}

// One line for each folder that exists and one for each entry below it, with its size: a file
// added, removed or resized changes the text, while one rewritten at the same length does not.
QString UsersFolders() {
    const QStringList folders{
        QDir(Home()).filePath(QStringLiteral("PDF")),
        QDir(XdgHome("XDG_DATA_HOME", ".local/share")).filePath(QStringLiteral("quellmar-tests")),
        QDir(XdgHome("XDG_DATA_HOME", ".local/share")).filePath(QStringLiteral("Quellmar")),
        QDir(XdgHome("XDG_CONFIG_HOME", ".config")).filePath(QStringLiteral("quellmar-tests")),
        QDir(XdgHome("XDG_CONFIG_HOME", ".config")).filePath(QStringLiteral("Quellmar")),
    };
    QStringList seen;
    for (const QString& folder : folders) {
        if (!QFileInfo::exists(folder)) continue;
        seen << folder;
        // Without Hidden and System the iterator would pass over dot files, broken links and
        // sockets.
        QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            seen << QStringLiteral("%1 %2").arg(it.filePath()).arg(it.fileInfo().size());
        }
    }
    return seen.join(u'\n');
}

OwnPrintService::OwnPrintService() { problem_ = Start(); }

// Returns the reason it could not get ready, or an empty text once the queue takes jobs. A failed
// step returns at once and leaves what it made to the destructor, which also copes with a
// scheduler that was never created.
QString OwnPrintService::Start() {
    root_ = qEnvironmentVariable("CUPS_SERVERROOT");
    const QString socket = QDir(root_).filePath(QStringLiteral("cups.sock"));
    if (root_.isEmpty() || qEnvironmentVariable("CUPS_SERVER") != socket)
        return QStringLiteral("the test process has no print folder of its own");
    // A Unix socket's path must fit in 108 bytes on Linux, its closing zero included, so the limit
    // is counted in bytes and kept a little lower.
    if (socket.toLocal8Bit().size() >= 100) return QStringLiteral("the print folder's path is too long for its socket");
    const QString cupsd = QStringLiteral("/usr/sbin/cupsd");
    if (!QFileInfo(cupsd).isExecutable()) return QStringLiteral("no print service (cupsd) is installed");
    // Jobs and queues of an earlier service do not carry over. Two services cannot live at once in
    // a process: the second would empty the folder under the first.
    QDir(root_).removeRecursively();
    const QDir root(root_);
    for (const char* sub : {"bin/backend", "spool/temp", "log", "cache", "state", "out"})
        if (!root.mkpath(QString::fromLatin1(sub))) return QStringLiteral("the folder %1 cannot be made").arg(root_);
    // The machine's filters, with a backend of the tests' own that writes nowhere but the test's folder.
    for (const char* kind : {"filter", "cgi-bin", "daemon", "monitor", "notifier", "driver"})
        QFile::link(QStringLiteral("/usr/lib/cups/%1").arg(QLatin1String(kind)),
                    root.filePath(QStringLiteral("bin/%1").arg(QLatin1String(kind))));
    // cupsd picks a backend by the scheme of the queue's device, so this file's name must match
    // the "quellmar-test-pdf:" given to lpadmin below.
    if (!Write(root.filePath(QStringLiteral("bin/backend/quellmar-test-pdf")), QString::fromLatin1(kBackend),
               QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        return QStringLiteral("the test queue's backend cannot be written in %1").arg(root_);
    // One arg() fills every %1. ServerBin sends cupsd to the bin folder above, with its linked
    // filters and the tests' backend.
    QString files = QStringLiteral("ServerRoot %1\nStateDir %1/state\nCacheDir %1/cache\nServerBin %1/bin\n"
                                   "RequestRoot %1/spool\nTempDir %1/spool/temp\nAccessLog %1/log/access_log\n"
                                   "ErrorLog %1/log/error_log\nPageLog %1/log/page_log\nPrintcap %1/printcap\n")
                        .arg(root_);
    // An account other than root runs the service as itself.
    if (geteuid() != 0) {
        const passwd* pw = getpwuid(geteuid());
        const group* gr = getgrgid(getegid());
        if (!pw || !gr) return QStringLiteral("this account has no name to run the print service under");
        files += QStringLiteral("User %1\nGroup %2\n").arg(QString::fromLocal8Bit(pw->pw_name), QString::fromLocal8Bit(gr->gr_name));
    }
    // The socket is the only Listen, so no network port is opened. The open policy lets lpadmin
    // add the queue below without being asked for a password.
    const QString conf = QStringLiteral("Listen %1\nBrowsing Off\nWebInterface No\nLogLevel info\n"
                                        "DefaultAuthType None\n<Location />\nOrder allow,deny\nAllow all\n</Location>\n"
                                        "<Policy default>\n<Limit All>\nOrder allow,deny\nAllow all\n</Limit>\n"
                                        "</Policy>\n")
                             .arg(socket);
    if (!Write(root.filePath(QStringLiteral("cups-files.conf")), files, QFile::ReadOwner | QFile::WriteOwner) ||
        !Write(root.filePath(QStringLiteral("cupsd.conf")), conf, QFile::ReadOwner | QFile::WriteOwner))
        return QStringLiteral("the print service's configuration cannot be written in %1").arg(root_);

    scheduler_ = std::make_unique<QProcess>();
    scheduler_->setProcessChannelMode(QProcess::MergedChannels);
    // A test process that dies takes its print service with it.
    scheduler_->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    // With -f cupsd stays in the foreground, so scheduler_ is the service itself, and terminate()
    // and the death signal reach it rather than a parent that has already left.
    scheduler_->start(cupsd, {QStringLiteral("-f"), QStringLiteral("-c"), root.filePath(QStringLiteral("cupsd.conf")),
                              QStringLiteral("-s"), root.filePath(QStringLiteral("cups-files.conf"))});
    if (!scheduler_->waitForStarted(-1)) return QStringLiteral("the print service (cupsd) cannot be started");
    // Today's environment, not the saved copy: its CUPS_SERVER leads lpstat and lpadmin to this
    // cupsd.
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Up once it answers on its socket; a scheduler that ends meanwhile says why in its log.
    while (!Run(QStringLiteral("lpstat"), {QStringLiteral("-r")}, env).contains(QLatin1String("scheduler is running"))) {
        if (scheduler_->state() == QProcess::NotRunning) {
            QFile log(root.filePath(QStringLiteral("log/error_log")));
            log.open(QIODevice::ReadOnly);
            return QStringLiteral("the print service (cupsd) cannot run on this account: ") +
                   QString::fromLocal8Bit(scheduler_->readAll() + log.readAll()).trimmed().right(600);
        }
        QThread::msleep(20); // the scheduler's own pace, not the test's condition
    }
    int code = 0;
    // The order of the arguments counts: -E after -p enables the queue and lets it accept jobs,
    // while before -p it would ask for encryption. The raw model hands the document to the backend
    // unfiltered.
    const QString added = Run(QStringLiteral("lpadmin"),
                              {QStringLiteral("-p"), Queue(), QStringLiteral("-E"), QStringLiteral("-v"),
                               QStringLiteral("quellmar-test-pdf:") + OutputFolder(), QStringLiteral("-m"),
                               QStringLiteral("raw")},
                              env, &code);
    if (code != 0) return QStringLiteral("the test queue cannot be added: ") + added;
    // Only possible once the queue exists; from here a job that names no printer goes to it.
    const QString made = Run(QStringLiteral("lpadmin"), {QStringLiteral("-d"), Queue()}, env, &code);
    if (code != 0) return QStringLiteral("the test queue cannot be made the default: ") + made;
    return {};
}

OwnPrintService::~OwnPrintService() {
    if (scheduler_ && scheduler_->state() != QProcess::NotRunning) {
        scheduler_->terminate();
        // The wait comes before the folder is removed, because a running cupsd still writes its
        // logs and state there.
        scheduler_->waitForFinished(-1);
    }
    scheduler_.reset();
    if (!root_.isEmpty()) QDir(root_).removeRecursively();
}

QString OwnPrintService::Queue() const { return QStringLiteral("QuellmarTestPDF"); }

// The backend receives this path in its device. It writes job 3 as .job-3.part and renames it to
// job-3.pdf once whole, so a reader looking for the PDF does not meet half a file.
QString OwnPrintService::OutputFolder() const { return QDir(root_).filePath(QStringLiteral("out")); }

bool OwnPrintService::HasJobs() const {
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // A stopped queue keeps its jobs listed, so without this check a caller waiting for the queue
    // to empty would wait for good.
    if (Run(QStringLiteral("lpstat"), {QStringLiteral("-p"), Queue()}, env).contains(QLatin1String("disabled")))
        return false;
    // lpstat -o prints a line for each job not yet completed, and nothing when there is none.
    return !Run(QStringLiteral("lpstat"), {QStringLiteral("-o"), Queue()}, env).trimmed().isEmpty();
}

} // namespace print_service
