// From the program's start to the main window with the patient list open, in process: the sign-in answered at
// once, every start-up step, the one-shot step with the splash closed at once.
#include "HospitalScale.h"
#include "components/ComponentRegistry.h"
#include "components/clsCurrentuser.h"
#include "components/frmLogin.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Prompter.h"
#include "shell/mdiICUMenu.h"

#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

class NurseAtTheKeyboard : public ui::Prompter {
public:
    ui::Answer MsgBox(const QString&, ui::Buttons, const QString&, ui::Icon, int) override { return ui::Answer::OK; }
    int ShowModal(QDialog& dialog) override {
        if (auto* login = dynamic_cast<components::frmLogin*>(&dialog)) {
            login->txtUserID->setText(QStringLiteral("N1001"));
            login->txtPassword->setText(QStringLiteral("nurse1"));
            login->cmdOK->click();
            return login->result();
        }
        return QDialog::Accepted; // the splash
    }
    QString SaveFileName(const QString&, const QString&, const QString&) override { return {}; }
};

void BM_StartToMainWindowWithPatientList(benchmark::State& state) {
    // Each start-up writes its sign-in to the station log: on a copy, and the run's user waits beside it.
    bench::WritableCopy copy(QStringLiteral("start-up"), {QStringLiteral("STATION.db"), QStringLiteral("PATIENT_DATA.db")});
    const QString folder = copy.Folder();
    QTemporaryDir lock;
    mdiICUMenu::SetInstanceLockPath(QDir(lock.path()).filePath(QStringLiteral("q.lock")));
    auto previous = ui::SetPrompter(std::make_unique<NurseAtTheKeyboard>());
    components::Register(QStringLiteral("Tavrel_User.clsCurrentuser"),
                         [folder]() -> std::shared_ptr<components::Component> {
                             auto u = std::make_shared<components::clsCurrentuser>();
                             u->DataFolder = folder;
                             return u;
                         });
    for (auto _ : state) {
        auto* menu = ui::Forms::Load<mdiICUMenu>();
        if (!menu->MDIForm_Load()) {
            state.SkipWithError("start-up did not finish");
            ui::Forms::DestroyAll();
            break;
        }
        menu->Timer1_Timer();
        state.PauseTiming();
        menu->MDIForm_Unload();
        ui::Forms::DestroyAll();
        state.ResumeTiming();
    }
    ui::SetPrompter(std::move(previous));
    components::RegisterAll();
    mdiICUMenu::SetInstanceLockPath(QString());
}
BENCHMARK(BM_StartToMainWindowWithPatientList)->Unit(benchmark::kMillisecond);

} // namespace
