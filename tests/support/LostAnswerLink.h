#pragma once
// The hospital's database behind a link as a hospital's server gives it to the station: the answer to a COMMIT can be
// lost (after the server kept the save, or after it undid it), and the server can refuse new links for a while. The
// embedded hospital keeps the rows, and the station's marks of its saves in a table of its own, as the server keeps
// them (STATION..tbStationSaveMark), so its clock decides which marks are old and a trim removes them.
#include "components/clsCurrentuser.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"

#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace lost_answer {

enum class Loss { None, KeptThenLost, LostUnkept };

struct Link {
    std::unique_ptr<db::Connection> hospital;
    Loss nextCommit = Loss::None; // what becomes of the next COMMIT whose answer is lost
    QString lostAtStatement;      // the link is lost as the next statement holding this text is sent
    bool lostAtCall = false;      // the link is lost as the next procedure called inside a save is sent
    int callsLost = 0;            // calls the link was lost at
    bool away = false;            // new links are refused
    int commits = 0;              // COMMITs the server kept, whatever became of their answers
    QStringList sentInSaves;      // what was sent inside the saves that reached their COMMIT, kept or not
    // Called with the save's transaction still open as its COMMIT is lost unkept: what the save sent, before the
    // server undoes it.
    std::function<void()> atCommitLostUnkept;
    // The station marks its saves as on a server; a fixture that puts the station on the link before its own writes
    // (settings, rights) lets them go unmarked, as on the embedded database, until its first lost answer.
    bool marksSaves = true;
};

// The link to the hospital of the data folder, its table of marks made where it is missing.
std::shared_ptr<Link> Open(const QString& folder);
// A connection of the station over the link.
std::unique_ptr<db::Connection> Connect(const std::shared_ptr<Link>& link);
// The signed-in station (and the shared patient record, which reads through its connection) put on a new link to the
// hospital of the data folder; the waits between a new link's tries are counted as done, not spent, until the caller
// puts them back (db::SetLinkWait(nullptr)). A chart fixture calls it from its ConnectStation hook.
std::shared_ptr<Link> OnStation(const QString& folder);

// The two ends of a save whose COMMIT's answer is lost: kept with the server then away (the station cannot tell), or
// not kept with the server back (the station tells her so); each with words of what she is told.
struct LostSave {
    const char* name;
    Loss loss;
    bool away;
    const char* told;
    bool kept;
};
inline constexpr LostSave kLostSaves[] = {
    {"kept, the server away", Loss::KeptThenLost, true, "could not link to it again", true},
    {"nothing kept, the server back", Loss::LostUnkept, false, "nothing of this save was kept", false},
};

// A fixture whose signed-in station works over such a link to its hospital; the waits between a new link's tries are
// counted as done, not spent.
template <class Base>
class Over : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        link_ = OnStation(this->DataFolder());
    }
    void TearDown() override {
        db::SetLinkWait(nullptr);
        Base::TearDown();
    }
    // The server answers again, and the nurse's next gesture links anew.
    void ServerBack() {
        link_->away = false;
        ASSERT_TRUE(QTest::qWaitFor([] { return !modGlobals::Db().Away(); }));
    }
    // The same, and a reading of the station's own (a watch's tick) settles her save: found kept, she is told so.
    void ServerBackSettling(bool kept) {
        if (kept) this->prompter().ExpectMessageContainingAnyTime(QStringLiteral("Your save was kept"));
        ServerBack();
        modGlobals::Db().Open(QStringLiteral("SELECT 1 AS One"));
        this->prompter().VerifyDone();
    }
    std::shared_ptr<Link> link_;
};

// A chart fixture whose station is put on such a link as it signs in, before anything holds its connection; the
// station marks its saves once a test sets `marksSaves` (the fixture's own writes go unmarked, as on the embedded
// database).
template <class Base>
class OnStationFromSignIn : public Base {
protected:
    void ConnectStation() override {
        link = OnStation(this->DataFolder());
        link->marksSaves = false;
    }
    void TearDown() override {
        db::SetLinkWait(nullptr);
        Base::TearDown();
    }
    std::shared_ptr<Link> link;
};

} // namespace lost_answer
