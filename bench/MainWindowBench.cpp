// From the program's start to the main window with the patient list open, in process: the sign-in answered at
// once, every start-up step, the one-shot step with the splash closed at once. Then a shift's ticks on that station.
#include "BenchPaths.h"
#include "HospitalScale.h"
#include "components/ComponentRegistry.h"
#include "components/clsCurrentuser.h"
#include "components/frmLogin.h"
#include "platform/agent/Agent.h"
#include "platform/db/Connection.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Prompter.h"
#include "shell/mdiICUMenu.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <malloc.h>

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

// The station's start on a copy of the generated hospital (each start writes its sign-in to the station log), the
// nurse at the keyboard answering; the sign-in component, the prompter and the instance lock as they were after.
class StartOnCopy {
public:
    explicit StartOnCopy(const QString& tag)
        : copy_(tag, {QStringLiteral("STATION.db"), QStringLiteral("PATIENT_DATA.db")}),
          previous_(ui::SetPrompter(std::make_unique<NurseAtTheKeyboard>())) {
        mdiICUMenu::SetInstanceLockPath(QDir(lock_.path()).filePath(QStringLiteral("q.lock")));
        components::Register(QStringLiteral("Tavrel_User.clsCurrentuser"),
                             [folder = copy_.Folder()]() -> std::shared_ptr<components::Component> {
                                 auto u = std::make_shared<components::clsCurrentuser>();
                                 u->DataFolder = folder;
                                 return u;
                             });
    }
    ~StartOnCopy() {
        ui::SetPrompter(std::move(previous_));
        components::RegisterAll();
        mdiICUMenu::SetInstanceLockPath(QString());
    }

private:
    bench::WritableCopy copy_;
    QTemporaryDir lock_;
    std::unique_ptr<ui::Prompter> previous_;
};

void BM_StartToMainWindowWithPatientList(benchmark::State& state) {
    StartOnCopy start(QStringLiteral("start-up"));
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
}
QUELLMAR_BENCHMARK(BM_StartToMainWindowWithPatientList)->Unit(benchmark::kMillisecond);

// ---- a shift's ticks: the memory the watches and blinks keep ------------------------------------------------------

// The heap the process holds in use (not what the allocator keeps aside).
double HeapInUse() { return static_cast<double>(mallinfo2().uordblks); }

// A thousand ticks of the shortest blink (50 seconds of the station's clock), each with the ticks of every watch and
// blink that fall due in it, the characters carrying out a request every three seconds, the window drawn as it goes.
void ThousandTicks(mdiICUMenu& menu, qint64& ms) {
    agent::Character* genie = menu.Agent1->Characters(QStringLiteral("genie"));
    agent::Character* merlin = menu.Agent1->Characters(QStringLiteral("merlin"));
    using Tick = void (mdiICUMenu::*)();
    const std::pair<int, std::vector<Tick>> due[] = {
        {50, {&mdiICUMenu::tmrButton_Timer, &mdiICUMenu::tmrDischarge_Timer, &mdiICUMenu::tmrClaimSlip_Timer}},
        {500, {&mdiICUMenu::tmrDCRInsMeds_Timer}},
        {5000, {&mdiICUMenu::tmrComm_Timer, &mdiICUMenu::tmrPlayPanicValue_Timer}},
        {10000, {&mdiICUMenu::tmrRoomTransfer_Timer, &mdiICUMenu::tmrChkDischarge_Timer,
                 &mdiICUMenu::tmrDCRInstructions_Timer, &mdiICUMenu::tmrChkClaimSlip_Timer}},
        {30000, {&mdiICUMenu::tmrServerTime_Timer, &mdiICUMenu::tmrLBAbnormal_Timer,
                 &mdiICUMenu::tmrRevokedRequests_Timer, &mdiICUMenu::tmrNewPatients_Timer}},
        {60000, {&mdiICUMenu::tmrNotice_Timer}}};
    for (int i = 0; i < 1000; ++i) {
        ms += 50;
        db::clock::Fix(QDateTime(QDate(2026, 12, 12), QTime(9, 30)).addMSecs(ms));
        for (const auto& [period, ticks] : due)
            if (ms % period == 0)
                for (Tick tick : ticks) (menu.*tick)();
        if (ms % 3000 == 0)
            for (agent::Character* c : {genie, merlin})
                if (c) c->FinishCurrent();
        QCoreApplication::processEvents();
    }
}

// The station started as the program starts it (sign-in, the one-shot step, the watches its settings ask for), the
// discharge watch on after the genie's double-click: the heap's growth per thousand ticks once the first thousand have
// run. A station signed in for a shift keeps it at nothing.
void BM_ShiftTicks(benchmark::State& state) {
    StartOnCopy start(QStringLiteral("shift-ticks"));
    auto* menu = ui::Forms::Load<mdiICUMenu>();
    if (menu->MDIForm_Load()) {
        menu->Timer1_Timer();
        // The characters' drawings lie beside the program, not beside the benchmarks.
        const QDir program = QFileInfo(BenchPath::Program()).dir();
        for (const QString& name : {QStringLiteral("genie"), QStringLiteral("merlin")})
            if (!menu->Agent1->Characters(name)) menu->Agent1->Load(name, program.filePath(name + QStringLiteral(".svg")));
        menu->show();
        menu->Agent1_DblClick(QStringLiteral("genie"));
        menu->tmrNotice_Timer();
        qint64 ms = 0;
        ThousandTicks(*menu, ms);
        const double settled = HeapInUse();
        for (auto _ : state) ThousandTicks(*menu, ms);
        state.counters["heap_bytes_per_1000_ticks"] = (HeapInUse() - settled) / double(state.iterations());
        menu->MDIForm_Unload();
    } else {
        state.SkipWithError("start-up did not finish");
    }
    ui::Forms::DestroyAll();
    db::clock::Fix(std::nullopt);
}
QUELLMAR_BENCHMARK(BM_ShiftTicks)->Unit(benchmark::kMillisecond);

// By hand: the same six notification buttons blinking through their twelve steps, each step a palette made once and
// handed to the style when the button is drawn, the window drawn as it goes; no check runs. What the blinks must keep
// per thousand ticks at most: nothing.
class HandBlinkButton : public QPushButton {
public:
    using QPushButton::QPushButton;
    const QPalette* face = nullptr;

protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter p(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        if (face) option.palette = *face;
        p.fillRect(rect(), option.palette.button());
        p.drawControl(QStyle::CE_PushButton, option);
    }
};

void BM_ShiftTicks_Floor(benchmark::State& state) {
    QWidget window;
    auto* row = new QHBoxLayout(&window);
    std::vector<HandBlinkButton*> buttons;
    for (int i = 0; i < 6; ++i) {
        buttons.push_back(new HandBlinkButton(QStringLiteral("R"), &window));
        row->addWidget(buttons.back());
    }
    std::vector<QPalette> steps(12, window.palette());
    for (int step = 0; step < 12; ++step) steps[step].setColor(QPalette::Button, QColor::fromHsv(step * 30, 160, 230));
    window.show();
    int step = 0;
    const auto thousand = [&] {
        for (int i = 0; i < 1000; ++i, step = (step + 1) % 12) {
            for (HandBlinkButton* b : buttons) {
                b->face = &steps[step];
                b->update();
            }
            QCoreApplication::processEvents();
        }
    };
    thousand();
    const double settled = HeapInUse();
    for (auto _ : state) thousand();
    state.counters["heap_bytes_per_1000_ticks"] = (HeapInUse() - settled) / double(state.iterations());
}
QUELLMAR_BENCHMARK(BM_ShiftTicks_Floor)->Unit(benchmark::kMillisecond);

} // namespace
