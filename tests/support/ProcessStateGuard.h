#pragma once
// What a test changes of its process beyond its own data folder, it puts back: the next test, in any order, meets the
// process as the test found it. The guard looks at what it can see of the process before each test and after it (and
// before and after each suite's own set-up): the windows registered by name, the environment, the windows left on
// the screen, the application's font, the working folder, the characters' speech and the server's first day of the
// week. A test that leaves one changed fails, naming what it left; the registrations and the environment are then put
// back, so that the next test does not fail for it too.
#include <QStringList>
#include <memory>

namespace process_state {

struct Seen;

// What the guard sees of the process when it is made.
class Record {
public:
    Record();
    ~Record();
    Record(const Record&) = delete;
    Record& operator=(const Record&) = delete;
    // What differs now, each in a sentence naming it; empty when the process is as it was.
    QStringList Changes() const;
    // Puts back the environment as it was.
    void PutBackEnvironment() const;

private:
    std::unique_ptr<Seen> seen_;
};

// Installed once by the test programs' main, before the tests run.
void InstallGuard();

} // namespace process_state
