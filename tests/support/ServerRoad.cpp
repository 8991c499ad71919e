#include "ServerRoad.h"
#include "components/clsCurrentuser.h"
#include "components/clsPatientSearch.h"
#include "core/Guards.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"

namespace server_road {

std::unique_ptr<DemoServer> OnStation(const QString& folder) {
    db::SetLinkWait([](int) {});
    auto server = std::make_unique<DemoServer>(folder);
    EXPECT_TRUE(server->Listener().Listening()) << "no port on the loopback";
    std::unique_ptr<db::Connection> link;
    try {
        link = db::Connection::OpenServer(server->ConnectionString());
    } catch (const db::Error& e) {
        ADD_FAILURE() << "the FreeTDS driver did not reach the stand-in server: " << e.Description().toStdString();
        return server;
    }
    modGlobals::CurrentUser->UseConnection(std::move(link));
    if (modGlobals::PatientSearch) {
        QString name;
        modGlobals::PatientSearch->InitConnection(&modGlobals::Db(), name);
    }
    return server;
}

void PutBack() {
    db::SetLinkWait(nullptr);
    db::SetCommandTimeoutWait(nullptr);
}

} // namespace server_road
