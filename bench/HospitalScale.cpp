/*
 * Prepares a generated hospital database for the benchmarks, puts the program to work on it, and
 * measures what the same SQL costs without the program. The database folder is generated once,
 * grown tenfold on request, and kept under a name made from its inputs; a signed-in user is then
 * set in modGlobals, which the program code reads. Benchmarks that save work on a private copy,
 * which puts the former user back when it ends. The statements the program sends can be recorded
 * and replayed on a separate SQLite connection as a floor. The scale must be chosen before the
 * folder is first asked for, and a recorder belongs to the connection current when it is made.
 */
#include "BenchPaths.h"
#include "HospitalScale.h"
#include "chart/frmFinal.h"
#include "chart/frmRemarks.h"
#include "chart/frmSearch.h"
#include "components/ComponentRegistry.h"
#include "components/FamilyComponents.h"
#include "components/clsCurrentuser.h"
#include "core/Guards.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/EmbeddedDatabase.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Forms.h"
#include "shell/frmReportViewer.h"
#include "shell/mdiICUMenu.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <sqlite3.h>
#include <unistd.h>

namespace bench {

namespace {

// Read when HospitalFolder first settles its folder, so a later SetScale changes nothing there.
// Only the value 10 leads to growth.
int scale = 1;

// Never returns: the exception unwinds to Register, which ends that benchmark with the message and
// lets the next one run.
[[noreturn]] void Fail(const QString& what) {
    std::fprintf(stderr, "%s\n", qPrintable(what));
    throw Failure(what.toStdString());
}

// Nine more copies of every bulk table's rows under other admission, hospital and request numbers: a key's first
// character moves on (a digit by k, a letter by k), so the copies join among themselves as the originals do, and
// a copy of an open stay is discharged, so the unit's census and the open accounts stay as they were.
void GrowKey(sqlite3_context* ctx, int, sqlite3_value** argv) {
    // A missing reference stays missing in the copies.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    const int k = sqlite3_value_int(argv[1]);
    // Numbers move by k thousand million, so 42 becomes 3000000042 for k = 3. The copies stay
    // apart as long as the source keys are smaller than 1,000,000,000.
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER)
        return sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0]) + k * 1000000000LL);
    QByteArray v(reinterpret_cast<const char*>(sqlite3_value_text(argv[0])), sqlite3_value_bytes(argv[0]));
    // An empty key has no first character to move, and v[0] below needs one.
    if (v.isEmpty()) return sqlite3_result_text(ctx, "", 0, SQLITE_STATIC);
    char& c = v[0];
    // With k from 1 to 9 the nine digits differ from each other and from the source digit: 3000001
    // becomes 1000001 for k = 8. Letters go round too, X becoming A for k = 3, while a key opening
    // with another character gets the digit k put in front.
    if (c >= '0' && c <= '9') c = static_cast<char>('0' + (c - '0' + k) % 10);
    else if (c >= 'A' && c <= 'Z') c = static_cast<char>('A' + (c - 'A' + k) % 26);
    else if (c >= 'a' && c <= 'z') c = static_cast<char>('a' + (c - 'a' + k) % 26);
    else v.prepend(static_cast<char>('0' + k));
    // SQLite must take its own copy, since v ends with this call.
    sqlite3_result_text(ctx, v.constData(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
}

// Gives one column of all rows as text. A statement that does not prepare leaves st null and
// yields an empty list, which callers read with value(0) as an empty string and so as a count of
// zero.
QStringList Column(sqlite3* h, const QByteArray& sql, int column = 0) {
    QStringList out;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, sql.constData(), -1, &st, nullptr);
    while (st && sqlite3_step(st) == SQLITE_ROW)
        out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, column)));
    sqlite3_finalize(st);
    return out;
}

// QUELLMAR_BENCH_GROW_TABLES names the only tables the ten-times hospital grows (a comma list), for a run that reads
// only those: growing them alone takes minutes where the whole hospital takes an hour. Empty: every bulk table.
QStringList GrownTables() {
    // Read once per process, so changing the variable later has no effect. Grown puts the same
    // list into its folder name.
    static const QStringList tables =
        QString::fromLocal8Bit(qgetenv("QUELLMAR_BENCH_GROW_TABLES")).split(u',', Qt::SkipEmptyParts);
    return tables;
}

void GrowFile(const QString& path, const QStringList& databases) {
    sqlite3* h = nullptr;
    sqlite3_open(path.toUtf8().constData(), &h);
    const QString first = databases.value(0);
    db::embedded::RegisterFunctions(h, [first] { return first; });
    // Must be registered before the INSERT below, whose column list calls it.
    sqlite3_create_function(h, "GROWKEY", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, &GrowKey, nullptr, nullptr);
    // With no journal there is nothing to roll back to, which is acceptable only because a
    // half-grown .work folder is thrown away on the next run. The negative cache size is in KiB,
    // so about 1 GB.
    sqlite3_exec(h, "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; PRAGMA cache_size = -1000000;", nullptr,
                 nullptr, nullptr);
    for (const QString& table :
         Column(h, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' AND name NOT LIKE "
                   "'catalogue%' ORDER BY name")) {
        const QByteArray t = table.toUtf8();
        const QStringList count = Column(h, "SELECT count(*) FROM \"" + t + "\"");
        if (count.value(0).toLongLong() < 20000) continue; // catalogues, settings and the unit stay as they are
        if (!GrownTables().isEmpty() && !GrownTables().contains(table, Qt::CaseInsensitive)) continue;
        // Key columns: the admission and hospital numbers everywhere, and every column of a unique index.
        QSet<QString> keys;
        // A copy that kept a value of a unique index could clash with its source row and be
        // dropped by INSERT OR IGNORE, so these columns have to move as well.
        for (const QString& index : Column(h, "SELECT name FROM pragma_index_list('" + t + "') WHERE \"unique\""))
            for (const QString& c : Column(h, "SELECT name FROM pragma_index_info('" + index.toUtf8() + "')"))
                keys << c.toUpper();
        // The two lists grow together, one entry per column, so that the n-th expression fills the
        // n-th name.
        QStringList select, names;
        sqlite3_stmt* info = nullptr;
        sqlite3_prepare_v2(h, "SELECT name, type, pk FROM pragma_table_info(?)", -1, &info, nullptr);
        sqlite3_bind_text(info, 1, t.constData(), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(info) == SQLITE_ROW) {
            const QString name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(info, 0)));
            const QString type = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(info, 1)));
            const bool pk = sqlite3_column_int(info, 2) > 0;
            const QString upper = name.toUpper();
            const QString q = QLatin1Char('"') + name + QLatin1Char('"');
            names << q;
            // NULL in a single INTEGER primary key makes SQLite give the row a new number. The
            // other key columns go through GROWKEY with the same k, so the rows of one copy still
            // refer to each other across tables and files.
            if (pk && type.toUpper() == QLatin1String("INTEGER")) select << QStringLiteral("NULL");
            else if (pk || keys.contains(upper) || upper == QLatin1String("IDNUM") || upper == QLatin1String("HOSPNUM") ||
                     upper == QLatin1String("REQUESTNUM") || upper == QLatin1String("ACCOUNTNUM"))
                select << QStringLiteral("GROWKEY(%1, k)").arg(q);
            else if (upper == QLatin1String("DCRDATE"))
                select << QStringLiteral("'2019-01-01 00:00:00.000'"); // long gone: never in a census
            else select << q;
        }
        sqlite3_finalize(info);
        QElapsedTimer timer;
        timer.start();
        // g counts k from 1 to 9, so 200,000 rows become at most 2,000,000. The rowid limit takes
        // as source the rows numbered up to the count made before the insert, and ORDER BY k
        // writes one whole copy after another. A row whose moved key is already taken is left out.
        const QByteArray sql = "BEGIN; WITH RECURSIVE g(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM g WHERE k < 9) "
                               "INSERT OR IGNORE INTO \"" + t + "\" (" + names.join(u',').toUtf8() + ") SELECT " +
                               select.join(u',').toUtf8() + " FROM g, (SELECT * FROM \"" + t + "\" WHERE rowid <= " +
                               count.value(0).toUtf8() + ") ORDER BY k; COMMIT;";
        char* err = nullptr;
        if (sqlite3_exec(h, sql.constData(), nullptr, nullptr, &err) != SQLITE_OK)
            Fail(QStringLiteral("%1 %2: %3").arg(path, table, QString::fromUtf8(err)));
        std::fprintf(stderr, "  %s: %s rows, grown in %lld ms\n", t.constData(), qPrintable(count.value(0)),
                     static_cast<long long>(timer.elapsed()));
    }
    // Gives the query planner statistics for the new table sizes rather than the ones from before
    // the growth.
    sqlite3_exec(h, "ANALYZE;", nullptr, nullptr, nullptr);
    sqlite3_close(h);
}

// Names the generated data by its inputs: the embedded schema's fingerprint and the path and text
// of each scale script. Editing, adding or renaming a script gives another name, and so a newly
// generated folder.
QString ScaleFingerprint() {
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(db::embedded::Fingerprint().toUtf8());
    QStringList paths;
    for (QDirIterator it(BenchPath::Scale(""), {QStringLiteral("*.sql")}, QDir::Files,
                         QDirIterator::Subdirectories);
         it.hasNext();)
        paths << it.next();
    // The directory iterator promises no order, and the hash depends on it.
    paths.sort();
    for (const QString& p : paths) {
        QFile f(p);
        // By its place among the scripts, so every clone of the project finds the same generated hospital.
        if (f.open(QIODevice::ReadOnly))
            hash.addData(QDir(BenchPath::Scale("")).relativeFilePath(p).toUtf8() + f.readAll());
    }
    // Sixteen hex digits keep 64 bits of the hash, enough for a folder name.
    return QString::fromLatin1(hash.result().toHex().left(16));
}

// The small hospital of the smoke run: each long series of generated rows (more than 20,000, as the ten-times growth
// counts them) keeps its last hundredth, so the newest admissions, the unit's census and what refers to them stay as
// they are, and a series of 125,000 and more also its rows 123,000 to 124,999 (the long stays and the billed patients
// the benchmarks open); the catalogues, settings and the unit's own rows are made whole.
const QString kSmallSeries =
    QStringLiteral(R"(SELECT\s+(\d+)\s+UNION\s+ALL\s+SELECT\s+i\s*\+\s*1\s+FROM\s+n\s+WHERE\s+i\s*<\s*([^)]+)\))");
// \1 is the first number of the series and \2 its bound, in brackets because it may be an
// expression. A series from 1 to 200000 starts at 123000, jumps from 124999 to 198000 and runs on
// to 200000. One to 50000 starts at 49500, and one to 20000 is left whole.
const QString kSmallStart = QStringLiteral(
    "SELECT CASE WHEN (\\2) >= 125000 THEN 123000 WHEN (\\2) > 20000 THEN MAX(\\1, (\\2) - (\\2) / 100) "
    "ELSE \\1 END UNION ALL SELECT CASE WHEN (\\2) >= 125000 AND i + 1 = 125000 THEN (\\2) - (\\2) / 100 "
    "ELSE i + 1 END FROM n WHERE i < \\2)");

// Rewrites the series in the script's text before SQLite sees it. A series written in any other
// form than kSmallSeries describes passes through at full length.
QByteArray Small(const QByteArray& script) {
    static const QRegularExpression series(kSmallSeries, QRegularExpression::CaseInsensitiveOption);
    QString text = QString::fromUtf8(script);
    text.replace(series, kSmallStart);
    return text.toUtf8();
}

// Runs the scripts of each database against the file that holds it, in order of file name, so a
// script can build on the rows of those named before it. One file may serve several databases,
// each with a script folder of its own.
void RunScaleScripts(const QString& folder) {
    for (const auto& file : db::embedded::Files()) {
        for (const QString& database : file.databases) {
            const QDir dir(QDir(BenchPath::Scale("")).filePath(database));
            const QStringList scripts = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
            if (scripts.isEmpty()) continue;
            sqlite3* h = nullptr;
            sqlite3_open(QDir(folder).filePath(file.file).toUtf8().constData(), &h);
            // The callback holds its own copy of the database name, as the connection may call it
            // during any script.
            db::embedded::RegisterFunctions(h, [database] { return database; });
            sqlite3_exec(h, "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF;", nullptr, nullptr, nullptr);
            for (const QString& script : scripts) {
                QFile f(dir.filePath(script));
                f.open(QIODevice::ReadOnly);
                QElapsedTimer t;
                t.start();
                char* err = nullptr;
                const QByteArray text = f.readAll();
                // The line break before the semicolon keeps a script that ends in a -- comment
                // from swallowing the COMMIT, and the semicolon ends a last statement that has
                // none. One transaction per script spares a commit for each statement.
                const QByteArray sql = "BEGIN;" + (Smoke() ? Small(text) : text) + "\n;COMMIT;";
                if (sqlite3_exec(h, sql.constData(), nullptr, nullptr, &err) != SQLITE_OK) {
                    // The message is copied first, because the next two lines free its memory and
                    // close the connection.
                    const QString why = QString::fromUtf8(err);
                    sqlite3_free(err);
                    sqlite3_close(h);
                    Fail(QStringLiteral("%1: %2").arg(dir.filePath(script), why));
                }
                std::fprintf(stderr, "  %s/%s: %lld ms\n", qPrintable(database), qPrintable(script),
                             static_cast<long long>(t.elapsed()));
            }
            sqlite3_exec(h, "ANALYZE;", nullptr, nullptr, nullptr);
            sqlite3_close(h);
        }
    }
}

} // namespace

// Declared ahead for TraceWhenAsked; the definition comes after the floor's code.
sqlite3* ProgramHandle();

int Scale() { return scale; }
void SetScale(int s) { scale = s; }

bool Smoke() {
    // Read once, so a process is a smoke run from start to end. A value that is no number counts
    // as 0, and so as off.
    static const bool smoke = qEnvironmentVariableIntValue("QUELLMAR_BENCH_SMOKE") != 0;
    return smoke;
}
namespace {

// Returns the folder of the generated hospital and builds it only when it is not there. In a smoke
// run the name also carries a hash of the two rewriting patterns, so changing how series are
// shortened builds a new small hospital instead of taking up the old one.
QString Generated() {
    const QString root = BenchPath::Cache();
    const QString path = QDir(root).filePath(Smoke() ? QStringLiteral("small-") +
                                                           QString::number(qHash(kSmallSeries + kSmallStart), 16) +
                                                           QStringLiteral("-") + ScaleFingerprint()
                                                     : QStringLiteral("hospital-") + ScaleFingerprint());
    // STATION.db is a sufficient sign of a finished hospital because the folder gets this name
    // only after all scripts have run.
    if (!QFile::exists(QDir(path).filePath(QStringLiteral("STATION.db")))) {
        std::fprintf(stderr, "Generating the hospital-scale database in %s ...\n", qPrintable(path));
        const QString work = path + QStringLiteral(".work");
        // An interrupted run may have left a half-built folder here.
        QDir(work).removeRecursively();
        db::embedded::Build(work);
        RunScaleScripts(work);
        // A rename does not replace a folder that has files in it, so remains without STATION.db
        // have to go first.
        QDir(path).removeRecursively();
        QDir().rename(work, path);
    }
    return path;
}

// Makes the tenfold hospital beside its base, which stays as it is for runs at scale 1. The name
// carries a hash of the chosen tables in small letters, so LabX and labx share a folder while
// another choice gets its own.
QString Grown(const QString& base) {
    const QString path = base + QStringLiteral("-x10") +
                         (GrownTables().isEmpty()
                              ? QString()
                              : QStringLiteral("-") + QString::number(qHash(GrownTables().join(u',').toLower()), 16));
    if (QFile::exists(QDir(path).filePath(QStringLiteral("STATION.db")))) return path;
    std::fprintf(stderr, "Growing the hospital to ten times in %s ...\n", qPrintable(path));
    QElapsedTimer timer;
    timer.start();
    const QString work = path + QStringLiteral(".work");
    QDir(work).removeRecursively();
    QDir().mkpath(work);
    // Growth starts from full copies, since GrowFile writes into the files it is given.
    for (const QString& name : QDir(base).entryList(QDir::Files))
        if (!QFile::copy(QDir(base).filePath(name), QDir(work).filePath(name))) Fail(QStringLiteral("cannot copy ") + name);
    for (const auto& file : db::embedded::Files()) GrowFile(QDir(work).filePath(file.file), file.databases);
    QDir(path).removeRecursively();
    QDir().rename(work, path);
    std::fprintf(stderr, "Grown in %lld s.\n", static_cast<long long>(timer.elapsed() / 1000));
    return path;
}

} // namespace

QString HospitalFolder() {
    // Settled at the first successful call; every later caller in the process gets the same
    // folder.
    static QString folder;
    if (!folder.isEmpty()) return folder;
    components::RegisterAll();
    folder = Generated();
    if (scale == 10) folder = Grown(folder);
    return folder;
}

// Maps each file name to the MD5 of its bytes, so comparing two results shows which files changed
// in between. The file is hashed as a stream, without being loaded whole.
std::map<QString, QByteArray> HospitalContents() {
    std::map<QString, QByteArray> contents;
    const QDir folder(HospitalFolder());
    for (const QString& name : folder.entryList(QDir::Files, QDir::Name)) {
        QFile f(folder.filePath(name));
        QCryptographicHash hash(QCryptographicHash::Md5);
        if (f.open(QIODevice::ReadOnly)) hash.addData(&f);
        contents[name] = hash.result().toHex();
    }
    return contents;
}

// Answers No at once, so a benchmark never waits for a person; the text goes to stderr to show
// that a message came up.
ui::Answer AnsweringPrompter::MsgBox(const QString& text, ui::Buttons, const QString&, ui::Icon, int) {
    std::fprintf(stderr, "message: %s\n", qPrintable(text));
    return ui::Answer::No;
}

// Does not run the dialog at all. The remarks dialog gets its Command1 handler called directly and
// reports 1; every other dialog reports 0.
int AnsweringPrompter::ShowModal(QDialog& d) {
    if (auto* remarks = dynamic_cast<frmRemarks*>(&d)) {
        remarks->Command1_Click();
        return 1;
    }
    return 0;
}

// Meant as the list of files a WritableCopy copies in full. A file that is written but not named
// here would be a hard link, and the write would land in the generated hospital itself.
QStringList WrittenBySave() {
    return {QStringLiteral("STATION.db"), QStringLiteral("BILLING.db"), QStringLiteral("LABORATORY.db"),
            QStringLiteral("PATIENT_DATA.db"), QStringLiteral("INVENTORY.db")};
}

// Stops the menu's timers so their ticks do not fall into a measurement, then handles the waiting
// events so that showing the window is over before timing starts.
StationWindow::StationWindow() {
    auto* menu = ui::Forms::Load<mdiICUMenu>();
    for (QTimer* timer : menu->findChildren<QTimer*>()) timer->stop();
    menu->showMaximized();
    QCoreApplication::processEvents();
}

StationWindow::~StationWindow() {
    ui::Forms::DestroyAll();
    // deleteLater only queues a deletion; sending those events here carries it out before the next
    // benchmark.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The loop ends because a closed viewer is no longer found. Sending the deferred deletions then
// frees the windows at once.
void CloseViewers() {
    while (auto* viewer = ui::Forms::Find<frmReportViewer>()) viewer->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The number starts at the seventh character, after RQ, a dash, two characters and another dash:
// RQ-24-0001234 counts as 1234. With no request of that form MAX is null and the counter starts
// from 0.
void SeedRequestCounter() {
    modGlobals::Db().Execute(QStringLiteral(
        "INSERT INTO STATION..tbNurseRequestCounter (ID, LastNumber) SELECT 1, "
        "ISNULL(MAX(CAST(SUBSTRING(RequestNum, 7, 10) AS INTEGER)), 0) FROM STATION..tbNurseCommunicationFile "
        "WHERE RequestNum LIKE 'RQ-__-%' AND NOT EXISTS (SELECT 1 FROM STATION..tbNurseRequestCounter WHERE ID = 1)"));
}

// Signs the bench user in on the generated hospital at the first call and makes it the program's
// user. Later calls only return the folder and leave the current user alone, so they do not
// disturb a WritableCopy in use.
QString OpenHospital() {
    static bool open = false;
    const QString folder = HospitalFolder();
    if (open) return folder;
    auto user = std::make_shared<components::clsCurrentuser>();
    user->PasswordDeptCode = QStringLiteral("ICU");
    user->UseConnection(db::Connection::OpenEmbedded(folder));
    if (user->SignIn(QStringLiteral("N1001"), QStringLiteral("nurse1")) != components::clsCurrentuser::Check::Accepted)
        Fail(QStringLiteral("The bench user cannot sign in."));
    UseRunUser(user);
    // Set last, so that a failed sign-in is tried again by the next caller.
    open = true;
    return folder;
}

// QUELLMAR_BENCH_TRACE=1 prints every statement the program's connection sends, writes marked, to write an
// action's floor by hand from what it reads and writes.
int PrintStatement(unsigned, void*, void* p, void* x) {
    auto* st = static_cast<sqlite3_stmt*>(p);
    const char* own = sqlite3_sql(st);
    // For a statement inside a trigger SQLite passes a comment instead of the statement's own
    // text, so the comparison lets only top-level statements through.
    if (!x || !own || std::strcmp(static_cast<const char*>(x), own) != 0) return 0;
    // The expanded text can be null, for instance when memory runs out; the text with its
    // placeholders is printed then.
    char* expanded = sqlite3_expanded_sql(st);
    std::fprintf(stderr, "trace%s: %s\n", sqlite3_stmt_readonly(st) ? "" : " write", expanded ? expanded : own);
    sqlite3_free(expanded);
    return 0;
}

// Tracing belongs to one connection, so UseRunUser calls this after each change of user. A
// connection has room for one trace callback: a Recorder made later takes this one's place and
// leaves none when it ends.
void TraceWhenAsked() {
    if (qEnvironmentVariableIsSet("QUELLMAR_BENCH_TRACE"))
        sqlite3_trace_v2(ProgramHandle(), SQLITE_TRACE_STMT, &PrintStatement, nullptr);
}

// The one place where the program changes to another user and connection, used to open the
// hospital and to enter and leave a writable copy, so the globals that hang on the user are
// renewed together.
void UseRunUser(std::shared_ptr<components::clsCurrentuser> user) {
    components::RegisterAll();
    // The patient record keeps the connection it was first given: it starts again on the new one.
    modGlobals::PatientSearch.reset();
    modGlobals::CurrentUser = std::move(user);
    modGlobals::StationCode = QStringLiteral("ICU");
    modGlobals::StationName = QStringLiteral("Intensive Care Unit");
    modGlobals::Db().SetCommandTimeout(120);
    modGlobals::RefreshServerDate();
    // The request service start-up hands the chart: its activity tab reads through it.
    modGlobals::NurseRequestService =
        components::CreateAs<components::clsRequest>(QStringLiteral("Fennomar.clsRequest"));
    TraceWhenAsked();
}

// Gives the program a hospital it may write to: the named files are copied, the rest only linked,
// and a new user is signed in on the result. The folder lies beside the source because a hard link
// cannot cross file systems.
WritableCopy::WritableCopy(const QString& tag, const QStringList& writtenFiles) {
    const QString source = OpenHospital();
    // Named by the run too: two runs on one shared hospital (two clones, or a run beside a profiler's) never take
    // each other's copy.
    folder_ = source + QStringLiteral(".") + tag + QStringLiteral("-") + QString::number(QCoreApplication::applicationPid());
    QDir(folder_).removeRecursively();
    QDir().mkpath(folder_);
    for (const QString& name : QDir(source).entryList(QDir::Files)) {
        const QString from = QDir(source).filePath(name);
        const QString to = QDir(folder_).filePath(name);
        // The files the benchmark reads only are shared with the generated hospital.
        const bool written = writtenFiles.contains(name);
        // A hard link costs no copying, but both names then stand for the same bytes. link reports
        // success as 0, QFile::copy as true.
        const bool copied = written ? QFile::copy(from, to) : ::link(from.toUtf8().constData(), to.toUtf8().constData()) == 0;
        if (!copied) {
            // The destructor does not run when the constructor throws, so the folder has to be
            // removed here.
            QDir(folder_).removeRecursively();
            Fail(QStringLiteral("cannot prepare %1").arg(to));
        }
        (written ? copied_ : linked_) << name;
    }
    auto user = std::make_shared<components::clsCurrentuser>();
    user->PasswordDeptCode = QStringLiteral("ICU");
    user->UseConnection(db::Connection::OpenEmbedded(folder_));
    if (user->SignIn(QStringLiteral("N1001"), QStringLiteral("nurse1")) != components::clsCurrentuser::Check::Accepted) {
        // Lets go of the user that was given the connection before the files under it are removed.
        user.reset();
        QDir(folder_).removeRecursively();
        Fail(QStringLiteral("The bench user cannot sign in on the copy."));
    }
    source_ = source;
    // The destructor compares file times with this moment, so it is taken only after the copy is
    // ready and the sign-in is done.
    started_ = QDateTime::currentDateTime();
    // Must be kept before UseRunUser replaces it; the destructor gives it back.
    saved_ = modGlobals::CurrentUser;
    UseRunUser(user);
}

WritableCopy::~WritableCopy() {
    // The program leaves the copy first, so that it no longer works on files about to be removed.
    // A write through a link also changes the time of the source file, which is why looking at the
    // source folder is enough.
    UseRunUser(std::static_pointer_cast<components::clsCurrentuser>(saved_));
    // A shared file must never be written: the generated hospital would no longer be the same for every benchmark.
    for (const QString& name : linked_)
        if (QFileInfo(QDir(source_).filePath(name)).lastModified() > started_)
            std::fprintf(stderr, "WARNING: %s wrote %s, which it shares with the generated hospital; regenerate it.\n",
                         qPrintable(folder_), qPrintable(name));
    QDir(folder_).removeRecursively();
}

// A destructor does not run for an object whose constructor threw, so Close is called by hand
// before the error goes on.
Floor::Floor(const QString& folder) {
    try {
        Open(folder);
    } catch (...) {
        // A floor that could not be made leaves no connection behind on the benchmark's copy.
        Close();
        throw;
    }
}

// Opens the first file as main and attaches the others under their schema names, so one statement
// can join across databases. This expects the first entry of Files() to be the one whose schema is
// main.
void Floor::Open(const QString& folder) {
    const auto& files = db::embedded::Files();
    if (sqlite3_open(QDir(folder).filePath(files.front().file).toUtf8().constData(), &h_) != SQLITE_OK)
        Fail(QStringLiteral("The floor cannot open %1").arg(folder));
    db::embedded::RegisterFunctions(h_, [] { return QStringLiteral("STATION"); });
    // Another run may hold the shared files a moment; the program's connection waits for them too.
    sqlite3_busy_timeout(h_, 10000);
    for (const auto& f : files) {
        if (f.schema != QLatin1String("main")) {
            const QByteArray sql = "ATTACH DATABASE '" + QDir(folder).filePath(f.file).toUtf8() + "' AS " +
                                   f.schema.toUtf8();
            Exec(sql.constData());
        }
        // These settings belong to each attached file, so they are set schema by schema. FULL
        // makes a commit wait for the disk and DELETE removes the journal after each transaction,
        // so the floor's writes carry that cost too.
        Exec(("PRAGMA " + f.schema.toUtf8() + ".synchronous = FULL").constData());
        Exec(("PRAGMA " + f.schema.toUtf8() + ".journal_mode = DELETE").constData());
        // The program's own page cache and memory map, so the floor reads its pages the same way.
        Exec(("PRAGMA " + f.schema.toUtf8() + ".cache_size = -" +
              QByteArray::number(db::Connection::kDefaultPageCacheMegabytes * 1024))
                 .constData());
        Exec(("PRAGMA " + f.schema.toUtf8() + ".mmap_size = " +
              QByteArray::number(qint64(db::Connection::kDefaultMapMegabytes) << 20))
                 .constData());
    }
    // Comes last because the function bodies may read tables of the attached files, and preparing
    // them needs those names.
    RegisterCatalogueFunctions();
}

namespace {

// A server-side function of the hospital's catalogue (an age from a birth date, ...), answered on the floor's own
// connection by its body, as the program's connection answers it.
struct CatalogueFunction {
    // Owned by the floor's statement list, which finalizes it; this pointer only borrows it.
    sqlite3_stmt* body = nullptr;
    // In upper case and in calling order, so a name's position here is the number of its argument.
    QStringList parameters;
};

// Runs the prepared body with the call's arguments. Placeholders are matched by name and not by
// place: with the parameters @A,@B a placeholder @b takes argv[1], wherever it stands and however
// often the call order differs. A placeholder not in the list stays unbound and reads as NULL.
void CallCatalogueFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    auto* fn = static_cast<CatalogueFunction*>(sqlite3_user_data(ctx));
    sqlite3_stmt* st = fn->body;
    for (int i = 1; i <= sqlite3_bind_parameter_count(st); ++i) {
        const char* raw = sqlite3_bind_parameter_name(st, i);
        const qsizetype arg = raw ? fn->parameters.indexOf(QString::fromUtf8(raw).toUpper()) : -1;
        if (arg >= 0) sqlite3_bind_value(st, i, argv[arg]);
    }
    // One step is enough for a single value: the first column of the first row is the result, and
    // no row gives NULL.
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW)
        sqlite3_result_value(ctx, sqlite3_column_value(st, 0));
    else if (rc == SQLITE_DONE)
        sqlite3_result_null(ctx);
    else
        sqlite3_result_error(ctx, sqlite3_errmsg(sqlite3_db_handle(st)), -1);
    // Only after the result has been handed over, since a reset ends the life of the column value.
    // It also readies the body for the next call.
    sqlite3_reset(st);
}

} // namespace

// Reads the catalogue and registers each body as an SQL function. SQLite looks up function names
// when it prepares, so a body that calls another catalogue function needs that one registered
// earlier, or it is left out like any body that does not prepare.
void Floor::RegisterCatalogueFunctions() {
    sqlite3_stmt* list = Prepare("SELECT name, parameters, body FROM main.catalogue_functions");
    while (sqlite3_step(list) == SQLITE_ROW) {
        const QString name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(list, 0)));
        auto fn = std::make_shared<CatalogueFunction>();
        fn->parameters = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(list, 1)))
                             .toUpper()
                             .split(u',', Qt::SkipEmptyParts);
        const QString body = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(list, 2)));
        fn->body = Prepare(db::dialect::Translate(body, db::embedded::SchemaOf).toUtf8().constData(), true);
        if (!fn->body) continue;
        // SQLite keeps only the bare pointer and gets no destructor for it, so functions_ has to
        // hold the object for as long as the connection is open.
        sqlite3_create_function_v2(h_, name.toUtf8().constData(), static_cast<int>(fn->parameters.size()), SQLITE_UTF8,
                                   fn.get(), &CallCatalogueFunction, nullptr, nullptr, nullptr);
        functions_.push_back(fn);
    }
    sqlite3_reset(list);
}

Floor::~Floor() { Close(); }

// The order matters: sqlite3_close refuses while statements are still open, and the registered
// functions point into functions_ until the connection is gone. A second call finds empty lists
// and a null handle and does nothing.
void Floor::Close() {
    for (sqlite3_stmt* st : statements_) sqlite3_finalize(st);
    statements_.clear();
    byText_.clear();
    sqlite3_close(h_);
    h_ = nullptr;
    functions_.clear();
}

void Floor::Exec(const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(h_, sql, nullptr, nullptr, &err) != SQLITE_OK)
        Fail(QStringLiteral("floor: %1: %2").arg(QString::fromUtf8(sql), QString::fromUtf8(err)));
}

// The floor owns what this returns and finalizes it in Close, so callers must not. With mayFail a
// statement that does not prepare is reported and gives null; without it the error is thrown. The
// persistent flag tells SQLite that the statement will be kept and used again.
sqlite3_stmt* Floor::Prepare(const char* sql, bool mayFail) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v3(h_, sql, -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK) {
        if (mayFail) {
            std::fprintf(stderr, "floor leaves out: %.120s: %s\n", sql, sqlite3_errmsg(h_));
            sqlite3_finalize(st);
            return nullptr;
        }
        Fail(QStringLiteral("floor: %1: %2").arg(QString::fromUtf8(sql), QString::fromUtf8(sqlite3_errmsg(h_))));
    }
    statements_.push_back(st);
    return st;
}

// One statement per text, shared by all who ask for it. A failure is remembered as null too, so it
// is reported once and not tried again.
sqlite3_stmt* Floor::PrepareOnce(const QByteArray& sql) {
    const auto found = byText_.constFind(sql);
    if (found != byText_.cend()) return *found;
    sqlite3_stmt* st = Prepare(sql.constData(), true);
    byText_.insert(sql, st);
    return st;
}

// Appends the rows to what the vector already holds, so several statements can fill one list. A
// NULL column becomes a null QString.
void Floor::Collect(sqlite3_stmt* st, std::vector<QStringList>& rows) {
    const int columns = sqlite3_column_count(st);
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        QStringList& row = rows.emplace_back();
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                                     sqlite3_column_bytes(st, c));
    }
    if (rc != SQLITE_DONE) Fail(QStringLiteral("floor: %1").arg(QString::fromUtf8(sqlite3_errmsg(h_))));
    sqlite3_reset(st);
}

// A missing row counts as a failure here, so this is for queries that always give one, such as a
// count.
qint64 Floor::Number(sqlite3_stmt* st) {
    if (sqlite3_step(st) != SQLITE_ROW) Fail(QStringLiteral("floor: %1").arg(QString::fromUtf8(sqlite3_errmsg(h_))));
    const qint64 n = sqlite3_column_int64(st, 0);
    sqlite3_reset(st);
    return n;
}

// Binds the values as text from parameter 1 on and reads the whole result. With no values given,
// those bound beforehand stay in force, which is how ReplayFloor::Run uses it.
int Floor::Rows(sqlite3_stmt* st, std::initializer_list<QByteArray> values) {
    int i = 0;
    for (const QByteArray& v : values)
        sqlite3_bind_text(st, ++i, v.constData(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    int rows = 0;
    qint64 bytes = 0;
    const int columns = sqlite3_column_count(st);
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        ++rows;
        for (int c = 0; c < columns; ++c) {
            // Each column is fetched as text, so the floor pays for reading the data and not just
            // for finding the rows. The length is asked afterwards, when the conversion is done.
            const unsigned char* text = sqlite3_column_text(st, c);
            bytes += text ? sqlite3_column_bytes(st, c) : 0;
        }
    }
    if (rc != SQLITE_DONE) Fail(QStringLiteral("floor: %1").arg(QString::fromUtf8(sqlite3_errmsg(h_))));
    sqlite3_reset(st);
    // A reset keeps the bindings, so they are cleared separately; the statement then holds no
    // pointer to a caller's data and starts its next run from NULLs.
    sqlite3_clear_bindings(st);
    // Writing the sum to a volatile keeps the compiler from dropping it as unused.
    static volatile qint64 sink;
    sink = bytes;
    return rows;
}

} // namespace bench

namespace bench {

sqlite3* ProgramHandle() {
    const QString folder = modGlobals::Db().ConnectionString().section(QLatin1Char('='), 1);
    if (auto* handle = static_cast<sqlite3*>(modGlobals::Db().NativeHandle())) return handle;
    Fail(QStringLiteral("no program connection on %1").arg(folder));
}

namespace {

// A statement's text from its first word: the blanks and comments before it left out.
QByteArray StatementHead(const QByteArray& sql) {
    qsizetype at = 0;
    for (;;) {
        while (at < sql.size() && std::isspace(static_cast<unsigned char>(sql[at]))) ++at;
        if (sql.mid(at, 2) == "--") {
            const qsizetype end = sql.indexOf('\n', at);
            at = end < 0 ? sql.size() : end + 1;
        } else if (sql.mid(at, 2) == "/*") {
            const qsizetype end = sql.indexOf("*/", at + 2);
            at = end < 0 ? sql.size() : end + 2;
        } else {
            return sql.mid(at).trimmed();
        }
    }
}

} // namespace

// SQLite keeps a pointer to this object, so it must stay in place while it records. It listens to
// the connection of the moment: made before a WritableCopy it would go on hearing the old one, and
// it has to end before the connection it traces.
Recorder::Recorder() : h_(ProgramHandle()) { sqlite3_trace_v2(h_, SQLITE_TRACE_STMT, &Recorder::Trace, this); }

Recorder::~Recorder() { sqlite3_trace_v2(h_, 0, nullptr, nullptr); }

int Recorder::Trace(unsigned, void* self, void* p, void* x) {
    auto* st = static_cast<sqlite3_stmt*>(p);
    // A trigger's statements (and a statement run inside another's) are announced by a comment of their own and run
    // with their statement. A statement whose own text opens with a comment, as a procedure's body does, is traced
    // with that text and is recorded like any other.
    const char* text = static_cast<const char*>(x);
    const char* own = sqlite3_sql(st);
    if (!text || !own || std::strcmp(text, own) != 0) return 0;
    char* expanded = sqlite3_expanded_sql(st);
    // Without the expanded text there are no values to replay, so the statement is not recorded.
    if (!expanded) return 0;
    QByteArray sql(expanded);
    sqlite3_free(expanded);
    // Ten characters are enough for the longest word tested, SAVEPOINT. Transaction control is
    // left out because the replay opens and commits its own transactions.
    const QByteArray head = StatementHead(sql).left(10).toUpper();
    if (head.startsWith("BEGIN") || head.startsWith("COMMIT") || head.startsWith("ROLLBACK") ||
        head.startsWith("SAVEPOINT") || head.startsWith("RELEASE") || head.startsWith("PRAGMA"))
        return 0;
    static_cast<Recorder*>(self)->statements_.push_back(
        {sql, sqlite3_stmt_readonly(st) == 0, sqlite3_sql(st), static_cast<Recorder*>(self)->gesture_});
    return 0;
}

namespace {

// Bytes with the high bit set are parts of UTF-8 letters and count as belonging to a name.
bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || (c & 0x80); }

// Skips a quoted name or text, a comment, or one other character of a statement's text, from `at`.
int SkipToken(const QByteArray& sql, int at) {
    // Returns the place after the token, always at least one further, so a caller's loop moves on.
    // A token that never closes runs to the end of the text.
    const char c = sql[at];
    if (c == '\'' || c == '"' || c == '`' || c == '[') {
        const char close = c == '[' ? ']' : c;
        for (int i = at + 1; i < sql.size(); ++i)
            if (sql[i] == close) {
                // A doubled quote stands for the character itself and does not end the token:
                // 'it''s' is skipped as one. Square brackets have no such doubling.
                if (close != ']' && i + 1 < sql.size() && sql[i + 1] == close) {
                    ++i;
                    continue;
                }
                return i + 1;
            }
        return static_cast<int>(sql.size());
    }
    if (c == '-' && at + 1 < sql.size() && sql[at + 1] == '-') {
        const int end = sql.indexOf('\n', at);
        return end < 0 ? static_cast<int>(sql.size()) : end + 1;
    }
    if (c == '/' && at + 1 < sql.size() && sql[at + 1] == '*') {
        const int end = sql.indexOf("*/", at + 2);
        return end < 0 ? static_cast<int>(sql.size()) : end + 2;
    }
    if (IsNameChar(c)) { // a whole word, so that "a$b" or "x?" inside a name is not taken for a parameter
        int i = at;
        while (i < sql.size() && (IsNameChar(sql[i]) || sql[i] == '$')) ++i;
        return i;
    }
    return at + 1;
}

// The literal sqlite3 wrote for a bound value at `at` of the expanded text.
bool ReadLiteral(const QByteArray& text, int& at, ReplayFloor::Value& v) {
    // Reads one literal and moves at behind it. On false at is unchanged, and the caller gives up
    // on reading the values back.
    if (text.mid(at, 4) == "NULL") {
        v.type = SQLITE_NULL;
        at += 4;
        return true;
    }
    if (text[at] == '\'') {
        QByteArray out;
        for (int i = at + 1; i < text.size(); ++i) {
            if (text[i] != '\'') {
                out += text[i];
                continue;
            }
            // Undoes SQLite's doubling, so 'O''Neil' is bound again as O'Neil.
            if (i + 1 < text.size() && text[i + 1] == '\'') {
                out += '\'';
                ++i;
                continue;
            }
            v.type = SQLITE_TEXT;
            v.data = out;
            at = i + 1;
            return true;
        }
        return false;
    }
    if ((text[at] == 'x' || text[at] == 'X') && at + 1 < text.size() && text[at + 1] == '\'') {
        const int end = text.indexOf('\'', at + 2);
        if (end < 0) return false;
        v.type = SQLITE_BLOB;
        v.data = QByteArray::fromHex(text.mid(at + 2, end - at - 2));
        at = end + 1;
        return true;
    }
    // A leading sign alone leaves the number an integer; a point or an exponent makes it real. So
    // -42 is an integer, and 1.5e+3 is real with its inner sign accepted because it follows the e.
    int i = at;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    bool real = false;
    while (i < text.size() && (std::isdigit(static_cast<unsigned char>(text[i])) || text[i] == '.' ||
                               text[i] == 'e' || text[i] == 'E' ||
                               ((text[i] == '-' || text[i] == '+') && (text[i - 1] == 'e' || text[i - 1] == 'E')))) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) real = true;
        ++i;
    }
    if (i == at) return false;
    v.type = real ? SQLITE_FLOAT : SQLITE_INTEGER;
    v.data = text.mid(at, i - at);
    at = i;
    return true;
}

} // namespace

// Walks both texts side by side: everything outside a parameter must be the same, and where the
// prepared text has a parameter the expanded one must have a literal. "ID = ? AND W = @w" against
// "ID = 7 AND W = 'LB'" gives 7 and LB. On false the list may be half filled.
bool ReplayFloor::ValuesOf(const QByteArray& prepared, const QByteArray& expanded, std::vector<Value>& values) {
    values.clear();
    int p = 0, e = 0;
    while (p < prepared.size()) {
        const char c = prepared[p];
        const bool parameter = c == '?' || ((c == ':' || c == '@' || c == '$') && p + 1 < prepared.size() &&
                                            IsNameChar(prepared[p + 1]));
        if (!parameter) {
            // Quoted text, comments and words are passed as a whole, so a question mark inside
            // them is not taken for a parameter.
            const int next = SkipToken(prepared, p);
            if (expanded.mid(e, next - p) != prepared.mid(p, next - p)) return false;
            e += next - p;
            p = next;
            continue;
        }
        int end = p + 1;
        while (end < prepared.size() && (c == '?' ? std::isdigit(static_cast<unsigned char>(prepared[end]))
                                                  : IsNameChar(prepared[end])))
            ++end;
        Value v{prepared.mid(p, end - p), SQLITE_NULL, {}};
        if (e >= expanded.size() || !ReadLiteral(expanded, e, v)) return false;
        values.push_back(std::move(v));
        p = end;
    }
    // Text left over in the expanded statement means the two did not match after all.
    return e == expanded.size();
}

// Opens a floor of its own on the folder, closed again with this object.
ReplayFloor::ReplayFloor(const QString& folder, const std::vector<Recorder::Statement>& recorded, bool writes,
                         bool oneRead)
    : own_(std::make_unique<Floor>(folder)), floor_(*own_), writes_(writes) {
    Record(recorded, oneRead);
}

// Borrows a floor, with its statements and page cache, which has to outlive this object.
ReplayFloor::ReplayFloor(Floor& shared, const std::vector<Recorder::Statement>& recorded, bool writes, bool oneRead)
    : floor_(shared), writes_(writes) {
    Record(recorded, oneRead);
}

// Turns the recording into the list of prepared statements and values that Run goes through,
// keeping either the reads or the writes. The parsing and preparing is done here, outside what Run
// costs.
void ReplayFloor::Record(const std::vector<Recorder::Statement>& recorded, bool oneRead) {
    const bool writes = writes_;
    QSet<std::pair<int, QByteArray>> seen;
    // Run may be repeated with the same values, and a plain INSERT would then meet its own row
    // under a unique key. INSERT OR REPLACE puts the row in its place instead.
    auto orReplace = [&](QByteArray sql) {
        const QByteArray head = StatementHead(sql);
        if (writes && head.left(11).toUpper() == "INSERT INTO") sql = "INSERT OR REPLACE INTO" + head.mid(11);
        return sql;
    };
    // QUELLMAR_BENCH_SQL=1 prints what the action sent, to write its floor by hand from what it shows.
    const bool show = qEnvironmentVariableIsSet("QUELLMAR_BENCH_SQL");
    for (const auto& s : recorded) {
        if (show) std::fprintf(stderr, "[%d%s] %s\n", s.gesture, s.writes ? " write" : "", s.sql.constData());
        if (s.writes != writes) continue;
        // One transaction for the writes, one read transaction per gesture (or one for all).
        const int gesture = writes || oneRead ? 0 : s.gesture;
        // A read asked twice in one transaction with the same values is needed once.
        if (!writes && seen.contains({gesture, s.sql})) continue;
        seen.insert({gesture, s.sql});
        std::vector<Value> values;
        // A statement whose values cannot be read back is replayed with its values written in.
        const bool bound = ValuesOf(s.prepared, s.sql, values);
        if (!bound) std::fprintf(stderr, "floor replays with its values written in: %.120s\n", s.sql.constData());
        const QByteArray text = orReplace(bound ? s.prepared : s.sql);
        // When the values are already part of the text there is nothing to bind, and what a failed
        // ValuesOf left behind is dropped.
        if (text == orReplace(s.sql)) values.clear();
        sqlite3_stmt* st = floor_.PrepareOnce(text);
        if (!st) continue;
        Round round{st, {}, gesture};
        // Follows SQLite's numbering: a bare ? takes the number after the highest used so far, so
        // "?5, ?" means 5 and 6, and "@a, ?" means 1 and 2.
        int anonymous = 0;
        for (const Value& v : values) {
            int index;
            if (v.name == "?") index = ++anonymous;
            else if (v.name.startsWith('?')) index = v.name.mid(1).toInt();
            else index = sqlite3_bind_parameter_index(st, v.name.constData());
            anonymous = std::max(anonymous, index);
            if (index > 0) round.binds.emplace_back(index, v);
        }
        runs_.push_back(std::move(round));
    }
}

// Replays the statements in recorded order. IMMEDIATE takes the write lock at the start, so
// waiting for another writer happens there and not halfway through.
void ReplayFloor::Run(std::vector<QStringList>* rows) {
    floor_.Exec(writes_ ? "BEGIN IMMEDIATE" : "BEGIN");
    for (size_t i = 0; i < runs_.size(); ++i) {
        const Round& r = runs_[i];
        // A new gesture ends the read transaction and opens the next. Writes all carry gesture 0
        // and stay in one.
        if (i > 0 && r.gesture != runs_[i - 1].gesture) {
            floor_.Exec("COMMIT");
            floor_.Exec("BEGIN");
        }
        // Bound again on every run, because Rows clears the bindings. SQLITE_STATIC spares a copy
        // and holds because the bytes live in runs_, which does not change while this runs.
        for (const auto& [index, v] : r.binds) {
            switch (v.type) {
            case SQLITE_NULL: sqlite3_bind_null(r.st, index); break;
            case SQLITE_INTEGER: sqlite3_bind_int64(r.st, index, v.data.toLongLong()); break;
            case SQLITE_FLOAT: sqlite3_bind_double(r.st, index, v.data.toDouble()); break;
            case SQLITE_BLOB:
                sqlite3_bind_blob(r.st, index, v.data.constData(), static_cast<int>(v.data.size()), SQLITE_STATIC);
                break;
            default:
                sqlite3_bind_text(r.st, index, v.data.constData(), static_cast<int>(v.data.size()), SQLITE_STATIC);
            }
        }
        if (rows && !writes_)
            floor_.Collect(r.st, *rows);
        else
            floor_.Rows(r.st);
    }
    floor_.Exec("COMMIT");
}

// Searches with the first search type chosen and opens the chart in row 1 of the list.
frmFinal* OpenUnitChart() {
    OpenHospital();
    auto* list = ui::Forms::Load<frmSearch>();
    list->optSearchType[0]->setChecked(true);
    list->cmdSearch_Click();
    return OpenChart(list, 1);
}

// Acts as the user would: a click on the row, then a double-click. The recorder moves on after
// each, so the click, the double-click and the header's loading are recorded as three gestures and
// replayed as separate transactions.
frmFinal* OpenChart(frmSearch* list, int row, Recorder* recorder) {
    list->mshflexList->SetRow(row);
    list->mshflexList_Click();
    if (recorder) recorder->NextGesture();
    list->mshflexList_DblClick();
    if (recorder) recorder->NextGesture();
    frmFinal* chart = ui::Forms::Find<frmFinal>();
    // The header loads when the opening's timer fires; a double-click that opened nothing (the nurse kept a room
    // transfer waiting, and the list was read again) started none.
    if (chart && chart->Timer1->isActive()) chart->Timer1_Timer();
    return chart;
}

// Wraps a benchmark so that an exception ends only that one and is reported as its error. The text
// is kept outside the try because the windows are cleared after the body's own objects have been
// destroyed.
benchmark::internal::Benchmark* Register(const char* name, std::function<void(benchmark::State&)> body) {
    auto* registered = benchmark::RegisterBenchmark(name, [body = std::move(body)](benchmark::State& state) {
        QString why;
        try {
            body(state);
            return;
        } catch (const std::exception& e) {
            why = QString::fromUtf8(e.what());
        } catch (...) {
            why = QStringLiteral("an error of no known kind");
        }
        // The copies and floors it held are gone with its scope; the windows it left open go before the next one.
        ui::Forms::DestroyAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.SkipWithError(qPrintable(why));
    });
    // A smoke run only has to show that the benchmark works, so two iterations replace the
    // library's own choice of how many.
    if (Smoke()) registered->Iterations(2);
    return registered;
}

} // namespace bench
