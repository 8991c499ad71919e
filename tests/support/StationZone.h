#pragma once
// The station's time zone for one test: a fixture holds it and lets it go in its TearDown, which gives the process
// its own zone back however the test ended.
#include <QByteArray>
#include <QtGlobal>
#include <ctime>

class StationZone {
public:
    explicit StationZone(const char* zone) {
        qputenv("TZ", zone);
        tzset();
    }
    ~StationZone() {
        if (had_) qputenv("TZ", before_);
        else qunsetenv("TZ");
        tzset();
    }
    StationZone(const StationZone&) = delete;
    StationZone& operator=(const StationZone&) = delete;

private:
    bool had_ = qEnvironmentVariableIsSet("TZ");
    QByteArray before_ = qgetenv("TZ");
};

// New York moves its clocks an hour forward at 02:00 on 8 March 2026: the times 02:00 to 02:59 of that day are not
// on its clocks.
inline constexpr const char* kClocksGoForward = "America/New_York";
