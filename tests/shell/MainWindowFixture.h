#pragma once
// Start-up as the program runs it: the main window is the first window loaded and the sign-in component opens
// this test's database.
#include "StationStart.h"
#include "QuellmarTest.h"
#include "components/ComponentRegistry.h"
#include "components/clsCurrentuser.h"
#include "components/frmLogin.h"
#include "core/modGlobals.h"
#include "platform/ui/Forms.h"
#include "shell/frmSplash.h"
#include "shell/mdiICUMenu.h"
#include <QTimer>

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
        station_start::RegisterSignIn(DataFolder());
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
    // The main window after the demo nurse signed in, its one-shot step a second later still to come: the test runs
    // it (Timer1_Timer) before anything that could let a second pass, such as a window shown modally.
    mdiICUMenu* LoadSignedIn() {
        auto* menu = ui::Forms::Load<mdiICUMenu>();
        prompter().ExpectModal<components::frmLogin>(SignInAs(QStringLiteral("N1001"), QStringLiteral("nurse1")));
        EXPECT_TRUE(menu->MDIForm_Load());
        return menu;
    }
    // The main window after the demo nurse signed in and its start finished: the one-shot step has run as its
    // timer runs it (the splash shown and closed, the patient list opened where the test has one), so that nothing
    // of the start comes in the middle of what the test does, however slow the machine.
    mdiICUMenu* StartSignedIn() {
        mdiICUMenu* menu = LoadSignedIn();
        FinishStart(menu);
        return menu;
    }
    void FinishStart(mdiICUMenu* menu) {
        if (!menu->Timer1->isActive()) return;
        prompter().ExpectModal<frmSplash>([](frmSplash& s) { s.Timer1_Timer(); });
        menu->Timer1_Timer();
        EXPECT_FALSE(menu->Timer1->isActive());
    }
    qint64 LogRows() {
        auto c = db::Connection::OpenEmbedded(DataFolder());
        return c->Open(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs")).Fields(0).Int();
    }
    QString LockPath() const { return QDir(lockDir_.path()).filePath(QStringLiteral("quellmar.lock")); }

    QTemporaryDir lockDir_;
};
