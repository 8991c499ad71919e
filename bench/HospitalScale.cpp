#include "HospitalScale.h"
#include "chart/frmFinal.h"
#include "chart/frmSearch.h"
#include "components/ComponentRegistry.h"
#include "components/FamilyComponents.h"
#include "components/clsCurrentuser.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/db/EmbeddedDatabase.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Forms.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QRadioButton>
#include <cstdio>
#include <sqlite3.h>

namespace bench {

namespace {

QString ScaleFingerprint() {
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(db::embedded::Fingerprint().toUtf8());
    QStringList paths;
    for (QDirIterator it(QStringLiteral(QUELLMAR_BENCH_SCALE_DIR), {QStringLiteral("*.sql")}, QDir::Files,
                         QDirIterator::Subdirectories);
         it.hasNext();)
        paths << it.next();
    paths.sort();
    for (const QString& p : paths) {
        QFile f(p);
        if (f.open(QIODevice::ReadOnly)) hash.addData(p.toUtf8() + f.readAll());
    }
    return QString::fromLatin1(hash.result().toHex().left(16));
}

void RunScaleScripts(const QString& folder) {
    for (const auto& file : db::embedded::Files()) {
        for (const QString& database : file.databases) {
            const QDir dir(QDir(QStringLiteral(QUELLMAR_BENCH_SCALE_DIR)).filePath(database));
            const QStringList scripts = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
            if (scripts.isEmpty()) continue;
            sqlite3* h = nullptr;
            sqlite3_open(QDir(folder).filePath(file.file).toUtf8().constData(), &h);
            db::embedded::RegisterFunctions(h, [database] { return database; });
            sqlite3_exec(h, "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF;", nullptr, nullptr, nullptr);
            for (const QString& script : scripts) {
                QFile f(dir.filePath(script));
                f.open(QIODevice::ReadOnly);
                QElapsedTimer t;
                t.start();
                char* err = nullptr;
                const QByteArray sql = "BEGIN;" + f.readAll() + "\n;COMMIT;";
                if (sqlite3_exec(h, sql.constData(), nullptr, nullptr, &err) != SQLITE_OK) {
                    std::fprintf(stderr, "%s: %s\n", qPrintable(dir.filePath(script)), err);
                    std::exit(1);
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

QString HospitalFolder() {
    static QString folder;
    if (!folder.isEmpty()) return folder;
    components::RegisterAll();
    const QString root = QStringLiteral(QUELLMAR_BENCH_CACHE_DIR);
    const QString path = QDir(root).filePath(QStringLiteral("hospital-") + ScaleFingerprint());
    if (!QFile::exists(QDir(path).filePath(QStringLiteral("STATION.db")))) {
        std::fprintf(stderr, "Generating the hospital-scale database in %s ...\n", qPrintable(path));
        const QString work = path + QStringLiteral(".work");
        db::embedded::Build(work);
        RunScaleScripts(work);
        QDir(path).removeRecursively();
        QDir().rename(work, path);
    }
    folder = path;
    return folder;
}

QString OpenHospital() {
    static bool open = false;
    const QString folder = HospitalFolder();
    if (open) return folder;
    auto user = std::make_shared<components::clsCurrentuser>();
    user->PasswordDeptCode = QStringLiteral("ICU");
    user->UseConnection(db::Connection::OpenEmbedded(folder));
    if (user->SignIn(QStringLiteral("N1001"), QStringLiteral("nurse1")) != components::clsCurrentuser::Check::Accepted) {
        std::fprintf(stderr, "The bench user cannot sign in.\n");
        std::exit(1);
    }
    modGlobals::CurrentUser = user;
    modGlobals::StationCode = QStringLiteral("ICU");
    modGlobals::StationName = QStringLiteral("Intensive Care Unit");
    modGlobals::Db().SetCommandTimeout(120);
    modGlobals::RefreshServerDate();
    // The request service start-up hands the chart: its activity tab reads through it.
    modGlobals::NurseRequestService =
        components::CreateAs<components::clsRequest>(QStringLiteral("Fennomar.clsRequest"));
    open = true;
    return folder;
}

frmFinal* OpenUnitChart() {
    OpenHospital();
    auto* list = ui::Forms::Load<frmSearch>();
    list->optSearchType[0]->setChecked(true);
    list->cmdSearch_Click();
    list->mshflexList->SetRow(1);
    list->mshflexList_Click();
    list->mshflexList_DblClick();
    frmFinal* chart = ui::Forms::Find<frmFinal>();
    if (chart) chart->Timer1_Timer();
    return chart;
}

} // namespace bench
