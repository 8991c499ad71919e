#pragma once
// Every window the station opens by name, each opened for the demo patient as its command opens it, with the main
// window shown on a screen's work area and the patient's chart open in it.
#include "ChartFixture.h"
#include "EveryWindow.h"
#include "ScreenFit.h"
#include "shell/mdiICUMenu.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>
#include <string>
#include <vector>

// The names registered by every subsystem, as start-up registers them; what was not registered before is let go
// again, so the other tests of this program meet the registry as they left it.
inline std::vector<std::string> EveryRegisteredWindow() {
    const QStringList before = ui::RegisteredWindows();
    chart::RegisterWindows();
    RegisterEveryWindowBeyondTheChart();
    QStringList names = ui::RegisteredWindows();
    names.sort(Qt::CaseInsensitive);
    std::vector<std::string> out;
    for (const QString& name : names) {
        out.push_back(name.toStdString());
        if (!before.contains(name)) ui::UnregisterWindow(name);
    }
    return out;
}

class EveryWindowTest : public ChartTest {
protected:
    void SetUp() override {
        ChartTest::SetUp();
        RegisterEveryWindowBeyondTheChart();
        modGlobals::RefreshServerDate();
        // The demo's room-transfer notice is settled: the list would ask about it before the chart opens.
        Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbRoom_Transfer_Communication SET RecordStatus = 'C'"));
        menu = ui::Forms::Load<mdiICUMenu>();
        ShowMainWindowOn(kSmallScreenWorkArea);
        chart = OpenChart(OpenList(), kSantos);
        ASSERT_NE(chart, nullptr);
    }
    void TearDown() override {
        if (menu) menu->hide();
        ChartTest::TearDown();
    }
    void ShowMainWindowOn(const QRect& area) {
        menu->setGeometry(area.adjusted(0, 30, 0, 0)); // less the title bar
        menu->show();
        QCoreApplication::processEvents();
    }
    // What the windows read of the chart's patient, under each name a window reads it by.
    QVariantMap Inputs() const {
        const QString hospNum = chart->txtPno->text();
        const QString name = chart->txtPatient->text();
        return {{QStringLiteral("IdNum"), kSantos},     {QStringLiteral("IDNo"), kSantos},
                {QStringLiteral("PatientID"), kSantos}, {QStringLiteral("lblID"), kSantos},
                {QStringLiteral("HospNum"), hospNum},   {QStringLiteral("HospNo"), hospNum},
                {QStringLiteral("PName"), name},        {QStringLiteral("lblPatient"), name}};
    }
    // Opens the window by its name and hands it to `look` while it is shown: a dialog in its own event loop, a
    // child window in the main window. The window then goes without its own questions.
    void WhileOpen(const QString& name, const std::function<void(QWidget&)>& look) {
        bool modal = false;
        prompter().ExpectModal<QDialog>([&](QDialog& window) {
            modal = true;
            look(window);
            window.QDialog::done(QDialog::Rejected);
        });
        const std::vector<QWidget*> before = ui::Forms::Loaded();
        ui::OpenWindow(name, Inputs());
        if (modal) return;
        prompter().ClearPending();
        QWidget* window = nullptr;
        for (QWidget* w : ui::Forms::Loaded())
            if (w->isVisible() && std::find(before.begin(), before.end(), w) == before.end()) window = w;
        if (!window && name == QLatin1String("frmSearch")) window = OpenList(); // loaded before, brought to front
        ASSERT_NE(window, nullptr) << name.toStdString() << ": no window opened";
        look(*window);
    }

    mdiICUMenu* menu = nullptr;
    frmFinal* chart = nullptr;
};
