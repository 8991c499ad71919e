#pragma once
// The hospital's database behind a link as a hospital's server gives it to the station: the answer to a COMMIT can be
// lost (after the server kept the save, or after it undid it), and the server can refuse new links for a while. The
// embedded hospital keeps the rows, and the station's marks of its saves in a table of its own, as the server keeps
// them (STATION..tbStationSaveMark), so its clock decides which marks are old and a trim removes them.
#include "components/clsCurrentuser.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"

#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace lost_answer {

enum class Loss { None, KeptThenLost, LostUnkept };

struct Link {
    std::unique_ptr<db::Connection> hospital;
    Loss nextCommit = Loss::None; // what becomes of the next COMMIT whose answer is lost
    bool away = false;            // new links are refused
};

// The link to the hospital of the data folder, its table of marks made where it is missing.
std::shared_ptr<Link> Open(const QString& folder);
// A connection of the station over the link.
std::unique_ptr<db::Connection> Connect(const std::shared_ptr<Link>& link);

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
        db::SetLinkWait([](int) {});
        link_ = Open(this->DataFolder());
        modGlobals::CurrentUser->UseConnection(Connect(link_));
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
    std::shared_ptr<Link> link_;
};

} // namespace lost_answer
