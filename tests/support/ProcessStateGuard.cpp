/*
 * Compares the process before and after each test and each suite, and fails the one that left it
 * changed. Look() reads the process into a Seen, a Record keeps the reading from the moment it was
 * made, and Changes() sets it beside a new one. The listener holds two rounds, the suite's
 * spanning those of its tests. As a round ends, its differences are reported first, and then the
 * environment and the window registrations are put back.
 */
#include "ProcessStateGuard.h"
#include "platform/agent/Agent.h"
#include "platform/db/EmbeddedDatabase.h"
#include "platform/ui/Forms.h"
#include "platform/ui/HelpWindow.h"
#include "platform/ui/KeptWindowRegistrations.h"

#include <QApplication>
#include <QDir>
#include <QProcessEnvironment>
#include <QWidget>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace process_state {

// A new field needs both its reading in Look() and its comparison in Differences(); with either
// left out, a change to it goes unreported.
struct Seen {
    QStringList windows;
    std::map<QString, QString> environment;
    QStringList shownWindows;
    QString font;
    QString folder;
    bool speech = true;
    int dateFirst = 0;
    QString helpFile;
};

namespace {

// The program sets these itself once, the first time it needs them, for the rest of the process.
bool SetOnceByTheProgram(const QString& name) {
    // Left out of the reading and the putting back alike: if TZ were removed after one test, the
    // program, which sets it once, would run the later tests without it.
    return name == QLatin1String("TZ");
}

QString Describe(const QWidget* w) {
    QString text = QLatin1String(w->metaObject()->className());
    if (!w->objectName().isEmpty()) text += QStringLiteral(" \"%1\"").arg(w->objectName());
    if (!w->windowTitle().isEmpty()) text += QStringLiteral(" titled \"%1\"").arg(w->windowTitle());
    return text;
}

Seen Look() {
    Seen s;
    s.windows = ui::RegisteredWindows();
    // The order serves the messages only; Missing() does not depend on it.
    s.windows.sort(Qt::CaseInsensitive);
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& name : env.keys())
        if (!SetOnceByTheProgram(name)) s.environment[name] = env.value(name);
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) s.shownWindows << Describe(w);
    s.shownWindows.sort();
    s.font = QApplication::font().toString();
    s.folder = QDir::currentPath();
    s.speech = agent::AgentControl::SpeechEnabled();
    s.dateFirst = db::embedded::DateFirst();
    s.helpFile = ui::HelpFile();
    return s;
}

// A long list named by its first dozen and its count.
QString Named(const QStringList& names) {
    // Twelve names are written in full; fifteen give the first twelve and "… (15 in all)".
    if (names.size() <= 12) return names.join(QStringLiteral(", "));
    return names.mid(0, 12).join(QStringLiteral(", ")) + QStringLiteral(" … (%1 in all)").arg(names.size());
}

// Names in `a` and not in `b`.
QStringList Missing(const QStringList& a, const QStringList& b) {
    // Only presence counts: a name found once in `b` covers every repeat of it in `a`.
    QStringList out;
    for (const QString& x : a)
        if (!b.contains(x)) out << x;
    return out;
}

QStringList Differences(const Seen& before, const Seen& after) {
    QStringList out;
    if (const QStringList added = Missing(after.windows, before.windows); !added.isEmpty())
        out << QStringLiteral("windows registered by name and left registered: %1 (a fixture that registers them "
                              "before its base fixture's SetUp, or a test that registers them itself, keeps them "
                              "past its end: register after the base SetUp, or put them back in TearDown)")
                   .arg(Named(added));
    if (const QStringList gone = Missing(before.windows, after.windows); !gone.isEmpty())
        out << QStringLiteral("windows registered by name before the test and unregistered by it: %1").arg(Named(gone));
    // This pass finds variables that are new or changed; one that was removed is no longer in
    // `after`, so the pass over `before` finds it.
    for (const auto& [name, value] : after.environment) {
        const auto it = before.environment.find(name);
        if (it == before.environment.end())
            out << QStringLiteral("the environment variable %1 set (to \"%2\")").arg(name, value);
        else if (it->second != value)
            out << QStringLiteral("the environment variable %1 changed from \"%2\" to \"%3\"")
                       .arg(name, it->second, value);
    }
    for (const auto& [name, value] : before.environment)
        if (!after.environment.count(name))
            out << QStringLiteral("the environment variable %1 unset (it was \"%2\")").arg(name, value);
    // Asked one way only: a window the test closed is not reported.
    if (const QStringList left = Missing(after.shownWindows, before.shownWindows); !left.isEmpty())
        out << QStringLiteral("windows left on the screen: %1").arg(Named(left));
    if (before.font != after.font)
        out << QStringLiteral("the application's font changed from %1 to %2").arg(before.font, after.font);
    if (before.folder != after.folder)
        out << QStringLiteral("the working folder changed from %1 to %2").arg(before.folder, after.folder);
    if (before.speech != after.speech)
        out << QStringLiteral("the characters' speech turned %1")
                   .arg(after.speech ? QLatin1String("on") : QLatin1String("off"));
    if (before.dateFirst != after.dateFirst)
        out << QStringLiteral("the server's first day of the week changed from %1 to %2")
                   .arg(before.dateFirst)
                   .arg(after.dateFirst);
    if (before.helpFile != after.helpFile)
        out << QStringLiteral("the station's help file changed from \"%1\" to \"%2\" (F1 in a later test opens help)")
                   .arg(before.helpFile, after.helpFile);
    return out;
}

// Takes out the names that were added, then sets again the values that differ. `env` is a copy, so
// changing the real environment does not disturb the loops.
void PutBackEnvironment(const Seen& before) {
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& name : env.keys())
        if (!SetOnceByTheProgram(name) && !before.environment.count(name)) qunsetenv(name.toLocal8Bit().constData());
    for (const auto& [name, value] : before.environment)
        if (env.value(name) != value) qputenv(name.toLocal8Bit().constData(), value.toLocal8Bit());
}

class Guard : public ::testing::EmptyTestEventListener {
    // One watched stretch, from a start event to its end event; destroying it puts the
    // registrations back.
    struct Round {
        Record seen;
        ui::KeptWindowRegistrations windows;
    };
    // Fails the test (or the suite) running now when the process is not as it was, then puts back what it can.
    static void End(std::unique_ptr<Round>& round, const std::string& who) {
        if (!round) return;
        // Must be read before round.reset(): once the registrations are back, a look would no
        // longer find what was left.
        const QStringList left = round->seen.Changes();
        for (const QString& what : left)
            ADD_FAILURE() << who << " left the process changed for the tests after it: " << what.toStdString();
        // The font, working folder, speech and first day of the week are reported but stay
        // changed. The next test's Record is taken with them in place, so that test does not fail
        // for them, though the suite's round still sees them.
        if (!left.isEmpty()) round->seen.PutBackEnvironment();
        round.reset(); // the registrations as they were
    }

public:
    void OnTestSuiteStart(const ::testing::TestSuite&) override { suite_ = std::make_unique<Round>(); }
    // Each test's end has already put back the environment and registrations, so a change to those
    // found here comes from the suite's own set-up or clean-up.
    void OnTestSuiteEnd(const ::testing::TestSuite& suite) override {
        End(suite_, std::string("the suite ") + suite.name() + " (its SetUpTestSuite or TearDownTestSuite)");
    }
    void OnTestStart(const ::testing::TestInfo&) override { test_ = std::make_unique<Round>(); }
    // Called before the result printer's: a failure added here is the test's own and is shown with it.
    void OnTestEnd(const ::testing::TestInfo& info) override {
        End(test_, std::string("the test ") + info.test_suite_name() + "." + info.name() + " (with its fixture)");
    }

private:
    std::unique_ptr<Round> suite_;
    std::unique_ptr<Round> test_;
};

} // namespace

// Look() asks QApplication for its windows and font, so the application must exist before a Record
// is made.
Record::Record() : seen_(std::make_unique<Seen>(Look())) {}

// Defined here because unique_ptr needs the whole of Seen to delete it, and the header only
// declares that type.
Record::~Record() = default;

QStringList Record::Changes() const {
    return Differences(*seen_, Look());
}

void Record::PutBackEnvironment() const {
    // The qualified name reaches the free function; the bare name would find this method, which
    // takes no argument.
    process_state::PutBackEnvironment(*seen_);
}

// Call it once, as each call adds another guard. Google Test owns the listener, and gives end
// events to listeners in reverse order, so one appended last hears a test's end before the printer
// does.
void InstallGuard() {
    ::testing::UnitTest::GetInstance()->listeners().Append(new Guard);
}

} // namespace process_state
