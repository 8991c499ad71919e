#pragma once
#include <QMainWindow>
#include <QString>
#include <array>
#include <memory>
#include <stdexcept>

class QLabel;
class QLockFile;
class QMdiArea;
class QStatusBar;
namespace components {
class Component;
}

// Raised when a family component cannot be created: the run ends at once.
class ProgramEnd : public std::runtime_error {
public:
    ProgramEnd() : std::runtime_error("program ended") {}
};

// The main window: start-up, the frame of every child window, and shutdown.
class mdiICUMenu : public QMainWindow {
public:
    explicit mdiICUMenu(QWidget* parent = nullptr);
    ~mdiICUMenu() override;

    QMdiArea* mdiArea;
    QStatusBar* StbEr;
    // Panels numbered from 1, as the station counts them.
    QLabel* Panel(int number) const { return panels_.at(number - 1); }

    // The whole start-up; False when the run ends here (second copy, no sign-in,
    // a component that cannot be created).
    bool MDIForm_Load();
    void MDIForm_Unload();

    // Creates a family component by name; one that cannot be created ends the program.
    std::shared_ptr<components::Component> CreateExternalObject(const QString& progId, const QString& serverName);

    // "Tavrel - Intensive Care Unit 8.0.106".
    static QString VersionText();
    // The status bar's server: its name, or LIVE/TEST/UNKNOWN SERVER when the station hides it.
    static QString ServerLabel();
    // Where the one-copy-per-workstation lock lives (tests point it elsewhere).
    static void SetInstanceLockPath(const QString& path);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool RefuseSecondCopy();
    // A family component that cannot be created ends the program.
    [[noreturn]] static void CannotCreate(const QString& progId);
    bool SignIn();
    void FillStatusBar();

    std::array<QLabel*, 8> panels_{};
    std::unique_ptr<QLockFile> instanceLock_;
    bool unloaded_ = false;
};
