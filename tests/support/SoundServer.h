#pragma once
// A sound server of the test's own, playing into a null sink, as a station with speakers has one: started in a
// runtime folder of its own inside the test process's folder and stopped with the object. Where none can run (no
// server installed) it says why, and the test skips with that reason.
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

namespace sound_server {

class OwnSoundServer {
public:
    OwnSoundServer();
    ~OwnSoundServer();
    OwnSoundServer(const OwnSoundServer&) = delete;
    OwnSoundServer& operator=(const OwnSoundServer&) = delete;

    // Empty when the server runs; otherwise why none could.
    const QString& Problem() const { return problem_; }
    // The runtime folder whose server a program finds by itself.
    const QString& RuntimeFolder() const { return runtime_; }
    // The environment that points a program at this server.
    void PointAtIt(QProcessEnvironment& env) const;
    // The streams now playing into the sink (one line each), as the server lists them.
    QString Playing() const;

private:
    QString runtime_;
    QString problem_;
    QProcess server_;
};

} // namespace sound_server
