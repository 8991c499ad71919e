#pragma once
// Start-up as the program runs it: the main window is the first window loaded and the sign-in component opens
// this test's database.
#include "QuellmarTest.h"
#include "components/ComponentRegistry.h"
#include "components/clsCurrentuser.h"
#include "components/frmLogin.h"
#include "core/modGlobals.h"
#include "platform/ui/Forms.h"
#include "shell/mdiICUMenu.h"

#include <QDir>
#include <QTemporaryDir>

class MainWindowTest : public QuellmarTest {
protected:
    void SetUp() override {
        QuellmarTest::SetUp();
        mdiICUMenu::SetInstanceLockPath(LockPath());
        RegisterSignIn();
        modGlobals::ResetSharedState(); // nobody is signed in before the program starts
    }
    // The sign-in component opens this test's database.
    void RegisterSignIn() {
        const QString folder = DataFolder();
        components::Register(QStringLiteral("Tavrel_User.clsCurrentuser"),
                             [folder]() -> std::shared_ptr<components::Component> {
                                 auto u = std::make_shared<components::clsCurrentuser>();
                                 u->DataFolder = folder;
                                 return u;
                             });
    }
    void TearDown() override {
        mdiICUMenu::SetInstanceLockPath(QString());
        QuellmarTest::TearDown();
    }
    static std::function<void(components::frmLogin&)> SignInAs(const QString& id, const QString& code) {
        return [id, code](components::frmLogin& d) {
            d.txtUserID->setText(id);
            d.txtPassword->setText(code);
            d.cmdOK->click();
        };
    }
    // Changes the station's settings in the database start-up will read.
    void Setup(const QString& sql, const db::Params& params = {}) {
        auto c = db::Connection::OpenEmbedded(DataFolder());
        c->Execute(sql, params);
    }
    // The main window after the demo nurse signed in.
    mdiICUMenu* StartSignedIn() {
        auto* menu = ui::Forms::Load<mdiICUMenu>();
        prompter().ExpectModal<components::frmLogin>(SignInAs(QStringLiteral("N1001"), QStringLiteral("nurse1")));
        EXPECT_TRUE(menu->MDIForm_Load());
        return menu;
    }
    qint64 LogRows() {
        auto c = db::Connection::OpenEmbedded(DataFolder());
        return c->Open(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs")).Fields(0).Int();
    }
    QString LockPath() const { return QDir(lockDir_.path()).filePath(QStringLiteral("quellmar.lock")); }

    QTemporaryDir lockDir_;
};
