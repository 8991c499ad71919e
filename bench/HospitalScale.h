#pragma once
#include "platform/ui/Prompter.h"
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <benchmark/benchmark.h>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

struct sqlite3;
namespace components {
class clsCurrentuser;
}
struct sqlite3_stmt;

class frmFinal;
class frmSearch;

// A signed-in run on a hospital-scale embedded database, generated once into a
// cache folder: the demo database, then every bench/scale/<DB>/*.sql script run
// inside that database's file. With --grow the run uses the ten-times hospital: the same database with nine more
// years of discharged patients and their history, the unit's census and catalogues unchanged.
namespace bench {

// A message during a measured step is a fault of the bench data: it is printed and answered No, never waited for.
// The remarks of an ordered exam are accepted as they open.
class AnsweringPrompter : public ui::Prompter {
public:
    ui::Answer MsgBox(const QString& text, ui::Buttons, const QString&, ui::Icon, int) override;
    int ShowModal(QDialog& d) override;
    QString SaveFileName(const QString&, const QString&, const QString&) override { return {}; }
};

// 1 for the hospital, 10 for the grown one. Set from the command line before the first benchmark.
int Scale();
void SetScale(int scale);

// The suite's smoke run (QUELLMAR_BENCH_SMOKE=1 in the environment): every benchmark once, on a small hospital
// generated from the same scripts (the last rows of each long series: the unit's census and open admissions
// whole), so that a change that breaks one is seen at once. No time is asserted.
bool Smoke();
// A benchmark's fixed count of iterations, or two in the smoke run: a round that leaves behind what the next round
// cannot take is seen there too.
inline int Times(int n) {
    return Smoke() ? 2 : n;
}
// A benchmark's fixed count of repetitions, or one in the smoke run (each repetition starts afresh).
inline int Repeats(int n) {
    return Smoke() ? 1 : n;
}

// What stops a benchmark or its floor: a statement refused, a copy that cannot be made. Thrown, so that the copies,
// windows and connections the benchmark holds go with it; the benchmark is then named at the end with its cause, and
// the run goes on with the next one.
class Failure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Registers a benchmark run so that a failure stops it alone (see Failure), with at least two iterations in the
// smoke run; a count of its own given after it stands.
benchmark::internal::Benchmark* Register(const char* name, std::function<void(benchmark::State&)> body);

// Signs N1001 in on the generated database (once per process) and returns its folder.
QString OpenHospital();

// Makes `user` the run's signed-in user with the station's shared state and services, as after a start-up: a
// benchmark that starts the program or works on a copy gives the run back this way.
void UseRunUser(std::shared_ptr<components::clsCurrentuser> user);
// The unit's census in the patient list and the chart of its first patient opened from it, header loaded; null
// when the census is empty. Opens the hospital first.
frmFinal* OpenUnitChart();

// The generated database's folder without signing in.
QString HospitalFolder();

// Each file of the generated hospital with a hash of its bytes: a run must leave them as it found them.
std::map<QString, QByteArray> HospitalContents();

// A benchmark that writes starts from the generated state: the files it writes are copied afresh into a folder of
// its own (the others are linked), and the signed-in user works on that copy until the scope ends. The run's
// shared connection stays open beside it.
class WritableCopy {
public:
    explicit WritableCopy(const QString& tag, const QStringList& writtenFiles);
    ~WritableCopy();
    WritableCopy(const WritableCopy&) = delete;
    WritableCopy& operator=(const WritableCopy&) = delete;
    const QString& Folder() const { return folder_; }

private:
    QString folder_;
    QString source_;
    QStringList linked_;
    QStringList copied_;
    QDateTime started_;
    std::shared_ptr<void> saved_;
};

// The files a request save writes (its requests, charges, log book and request form).
QStringList WrittenBySave();

// The station's main window, shown as it always is while the nurse works: the windows she opens and the report
// viewer come up inside its work area and paint in its own window, as on the ward, rather than each as a window of
// its own. Its timers rest (the watches they run are measured on their own). Gone with the benchmark's windows.
class StationWindow {
public:
    StationWindow();
    ~StationWindow();
    StationWindow(const StationWindow&) = delete;
    StationWindow& operator=(const StationWindow&) = delete;
};

// Every report viewer closed as the nurse closes it (its frame goes with it), and freed.
void CloseViewers();

// A station that has been running holds its request counter: the one-time seeding from the request file (a scan of
// a million requests) belongs to the first request ever, not to every save measured. On the copy open now.
void SeedRequestCounter();

// The floor of an action: the sqlite3 C API on the same files, attached under the same names, with the same
// durability and functions, every statement prepared once.
class Floor {
public:
    explicit Floor(const QString& folder);
    ~Floor();
    Floor(const Floor&) = delete;
    Floor& operator=(const Floor&) = delete;
    // A statement that cannot be prepared stops the benchmark (Failure), or with mayFail is left out (null) with a note.
    sqlite3_stmt* Prepare(const char* sql, bool mayFail = false);
    void Exec(const char* sql);
    // Binds the texts in order, steps every row, reads each column as the program would (as text); the row count.
    int Rows(sqlite3_stmt* st, std::initializer_list<QByteArray> values = {});
    // Steps every row and gives each value as the text a program shows, row by row (appended to `rows`).
    void Collect(sqlite3_stmt* st, std::vector<QStringList>& rows);
    // Steps a statement that gives one number (a counter moved on, with RETURNING) and gives it.
    qint64 Number(sqlite3_stmt* st);
    sqlite3* Handle() const { return h_; }
    // The statement of this text prepared on this connection before, or prepared now (null when it cannot be).
    sqlite3_stmt* PrepareOnce(const QByteArray& sql);

private:
    void Open(const QString& folder);
    void Close();
    void RegisterCatalogueFunctions();
    sqlite3* h_ = nullptr;
    std::vector<sqlite3_stmt*> statements_;
    QHash<QByteArray, sqlite3_stmt*> byText_;
    std::vector<std::shared_ptr<void>> functions_;
};

} // namespace bench

// Every benchmark of the run is registered this way rather than by BENCHMARK (see bench::Register).
#define QUELLMAR_BENCHMARK(fn) BENCHMARK_PRIVATE_DECLARE(_benchmark_) = ::bench::Register(#fn, fn)

namespace bench {

// The statements the program's connection runs during one action, recorded with their values (sqlite3's expanded
// text), to be replayed as the action's floor: the distinct reads of each of the nurse's gestures once each in one
// read transaction, or the writes in one transaction with the same durability.
class Recorder {
public:
    Recorder();  // starts recording on the signed-in user's connection
    ~Recorder(); // stops
    struct Statement {
        QByteArray sql;      // with its values written in
        bool writes;
        QByteArray prepared; // as the program prepared it, its values bound
        int gesture;         // the nurse's gesture (click, double-click, ...) it was sent in, from 0
    };

    const std::vector<Statement>& Statements() const { return statements_; }
    // What follows was sent in the nurse's next gesture: between two gestures the station waits for the nurse, and
    // no program may hold the database's read locks while it waits (another station's save would wait with it).
    void NextGesture() { ++gesture_; }

private:
    static int Trace(unsigned type, void* self, void* p, void* x);
    sqlite3* h_ = nullptr;
    std::vector<Statement> statements_;
    int gesture_ = 0;
};

// The nurse's three gestures of a chart's opening from the patient list: the row's click, its double-click, and the
// header's load that the chart starts after it (each a gesture of its own for `recorder`). The chart, or null.
frmFinal* OpenChart(frmSearch* list, int row, Recorder* recorder = nullptr);

// A floor replaying recorded statements as the program sent them: each text prepared once, its recorded values
// bound again every round (so the plan is the one the program's bound statement gets). Writes are replayed as
// "insert or replace", so that every round writes the same rows again. Reads take their locks once per gesture
// (a read asked again in the same gesture is needed once), or with oneRead all of them once.
class ReplayFloor {
public:
    ReplayFloor(const QString& folder, const std::vector<Recorder::Statement>& recorded, bool writes,
                bool oneRead = false);
    // Replays on `shared`'s connection, a text prepared on it once for every replay that sends it, as the program's
    // one connection keeps its statements: several patients' openings read through one page cache.
    ReplayFloor(Floor& shared, const std::vector<Recorder::Statement>& recorded, bool writes, bool oneRead = false);
    // With `rows`, the values of every row read are kept as texts, as a program keeps what it lays out.
    void Run(std::vector<QStringList>* rows = nullptr);
    int Statements() const { return static_cast<int>(runs_.size()); }

    // One value a statement was sent with, as sqlite3 wrote it into the statement's text.
    struct Value {
        QByteArray name; // "?3", ":p" or "?" (the next number)
        int type;        // SQLITE_NULL, SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT or SQLITE_BLOB
        QByteArray data;
    };
    // The values of `expanded` at the parameters of `prepared`, in order; false when the two do not match.
    static bool ValuesOf(const QByteArray& prepared, const QByteArray& expanded, std::vector<Value>& values);

private:
    struct Round {
        sqlite3_stmt* st;
        std::vector<std::pair<int, Value>> binds;
        int gesture;
    };
    void Record(const std::vector<Recorder::Statement>& recorded, bool oneRead);
    std::unique_ptr<Floor> own_;
    Floor& floor_;
    bool writes_;
    std::vector<Round> runs_;
};

} // namespace bench
