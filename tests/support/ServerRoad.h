#pragma once
// The station on the server road: its connection goes through the installed FreeTDS driver to a stand-in server that
// runs the demo hospital of the test's data folder (DemoServer.h), so that what it saves is read back from the same
// tables the embedded road uses.
#include "DemoServer.h"
#include "TdsListener.h"
#include "components/clsCurrentuser.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/db/ServerWaits.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace server_road {

// The stand-in for the data folder, and the signed-in station (and the shared patient record, which reads through its
// connection) put on a link to it; the waits between a new link's tries are counted as done, not spent.
std::unique_ptr<DemoServer> OnStation(const QString& folder);
// The signed-in station put on a link to a stand-in already serving the data folder (a new start of the station on
// the same server).
void OnStation(const DemoServer& server, const QString& folder);

// A command time-out that runs out as soon as the stand-in holds a statement unanswered, rather than after its seconds.
inline db::CommandTimeoutWait TimeOutWhenHung(const TdsListener& listener, std::atomic<int>& timedOut) {
    return [&listener, &timedOut](int, const std::function<bool()>& answered) {
        for (;;) {
            if (answered()) return false;
            if (listener.StatementsHung() > timedOut) {
                ++timedOut;
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    };
}

// A station's connection to the stand-in through the installed driver; the tests' own looks (Inspect) read the data
// folder it serves.
std::unique_ptr<db::Connection> Connect(const DemoServer& server, const QString& folder);

// Puts back what OnStation and the time-outs changed of the process.
void PutBack();

// What a fixture whose station works over the wire holds: the stand-in, and the statements it left unanswered that
// the command time-out has ended; the station is put back on its own database as the test ends.
template <class Base>
class OnTheWire : public Base {
protected:
    void TearDown() override {
        PutBack();
        Base::TearDown();
    }
    // A statement the server leaves unanswered ends at once at the command time-out.
    void EndCommandTimeoutsWhenHung() {
        db::SetCommandTimeoutWait(TimeOutWhenHung(server->Listener(), timedOut));
    }
    std::unique_ptr<DemoServer> server;
    std::atomic<int> timedOut{0};
};

// A fixture whose signed-in station works over the wire, from its SetUp on.
template <class Base>
class Over : public OnTheWire<Base> {
protected:
    void SetUp() override {
        Base::SetUp();
        this->server = OnStation(this->DataFolder());
    }
};

// A chart fixture whose station is put on the wire as it signs in, before anything holds its connection.
template <class Base>
class FromSignIn : public OnTheWire<Base> {
protected:
    void ConnectStation() override { this->server = OnStation(this->DataFolder()); }
};

// The two roads a save can take: the embedded database, and the server through the installed driver.
enum class Road { Embedded, Server };
inline const Road kRoads[] = {Road::Embedded, Road::Server};
inline std::string RoadName(const ::testing::TestParamInfo<Road>& info) {
    return info.param == Road::Server ? "Server" : "Embedded";
}

// A chart fixture run on each road: on the server road the station is put on the wire as it signs in.
template <class Base>
class OnEachRoad : public Base, public ::testing::WithParamInterface<Road> {
protected:
    void ConnectStation() override {
        if (GetParam() == Road::Server) server = OnStation(this->DataFolder());
    }
    void TearDown() override {
        PutBack();
        Base::TearDown();
    }
    bool OnTheServer() const { return GetParam() == Road::Server; }
    // Words of what she is told of a reading the database refused: the embedded database's own, or on a server the
    // station's (the server's own go to the logs).
    QString RefusedReading(const QString& embeddedWords) const {
        return OnTheServer() ? QStringLiteral("The hospital database refused to give what the station asked for")
                             : embeddedWords;
    }
    // The worker test of two stations on this road, by the name the lead runs it under ("Suite.Test").
    QString OnThisRoad(const QString& workerTest) const {
        return QStringLiteral("Roads/") + workerTest + (OnTheServer() ? QStringLiteral("/Server") : QStringLiteral("/Embedded"));
    }
    // A workstation of two stations signed on to the lead's data folder: on the server road through a stand-in server
    // of its own over that folder, as two stations reach one hospital's server.
    void ConnectWorkstation(const QString& folder) {
        if (!OnTheServer()) {
            modGlobals::CurrentUser->UseConnection(db::Connection::OpenEmbedded(folder));
            return;
        }
        workstationServer = std::make_unique<DemoServer>(folder);
        modGlobals::CurrentUser->UseConnection(Connect(*workstationServer, folder));
        this->LookInto(folder);
    }
    std::unique_ptr<DemoServer> server;
    std::unique_ptr<DemoServer> workstationServer;
};

} // namespace server_road
