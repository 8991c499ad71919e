#pragma once
#include "platform/ui/Prompter.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <typeinfo>
#include <vector>

// The test double of the prompter: each message box, modal window and file
// dialog the code shows must have been expected, in order; it answers them as
// the nurse would and records what was shown.
class ScriptedPrompter : public ui::Prompter {
public:
    struct Shown {
        QString text;
        QString title;
        ui::Buttons buttons;
        ui::Icon icon;
        // What Enter takes on this box.
        ui::Answer preselected;
    };
    // A key the nurse presses on a message box really shown, or its close box.
    enum class Press { Enter, Escape, CloseBox };

    // A message box with exactly this text, answered with `answer`.
    ScriptedPrompter& ExpectMessage(const QString& text, ui::Answer answer = ui::Answer::OK);
    // A message box with exactly this text, really shown, answered by `press`: the answer is the button the key or
    // the close box takes.
    ScriptedPrompter& ExpectMessagePressing(const QString& text, Press press);
    // A message box whose text contains `fragment`.
    ScriptedPrompter& ExpectMessageContaining(const QString& fragment, ui::Answer answer = ui::Answer::OK);
    // The same, shown at whatever point among the others, as the station says it once a timer of its own gets to it
    // (a save of hers settled); answered by its preselected button. VerifyDone waits for it.
    ScriptedPrompter& ExpectMessageContainingAnyTime(const QString& fragment);
    // The common message of a save the database refused for a cause the station has no words for: the cause, a blank
    // line and whom to tell, then `notSaved` (empty: any); not showing the database's `words`, which the program's log
    // must hold by then. A window whose own words open its failure message (`opening`) gives them and the cause first,
    // `notSaved` after.
    ScriptedPrompter& ExpectRefusal(const QString& words, const QString& notSaved = QString(),
                                    const QString& opening = QString());
    // A modal window of type T: `act` fills its controls and clicks its buttons;
    // the window must close itself (accept, reject or unload) before `act` returns. `act` runs once the window is
    // shown, inside its own event loop, as the nurse meets it.
    template <class T> ScriptedPrompter& ExpectModal(std::function<void(T&)> act) {
        Step s;
        s.kind = Step::Kind::Modal;
        s.what = QString::fromLatin1(typeid(T).name());
        s.modal = [act](QDialog& d) {
            auto* t = dynamic_cast<T*>(&d);
            if (!t) return false;
            act(*t);
            return true;
        };
        steps_.push_back(std::move(s));
        return *this;
    }
    // Runs `act` while the message expected last is on the screen (timer ticks that come meanwhile).
    ScriptedPrompter& WhileShown(std::function<void()> act);
    // The save-file dialog, answered with `fileName` (empty: cancelled).
    ScriptedPrompter& ExpectSaveFile(const QString& fileName);

    // Tells whether a write transaction is open: nothing may be shown then.
    void SetWriteOpen(std::function<bool()> writeOpen) { writeOpen_ = std::move(writeOpen); }

    const std::vector<Shown>& Messages() const { return shown_; }
    // The file names the save-file dialogs offered, in their order.
    const QStringList& SuggestedFileNames() const { return suggested_; }
    QStringList MessageTexts() const;
    int Pending() const { return static_cast<int>(steps_.size() + anyTime_.size()); }
    // Fails the test for every expectation that was never met.
    void VerifyDone();
    // Forgets what is still expected (a modal window that did not come: the window opened on its own).
    void ClearPending() {
        steps_.clear();
        anyTime_.clear();
    }

    ui::Answer MsgBox(const QString& text, ui::Buttons buttons, const QString& title, ui::Icon icon,
                      int defaultButton) override;
    int ShowModal(QDialog& dialog) override;
    QString SaveFileName(const QString& title, const QString& suggested, const QString& filter) override;

private:
    struct Step {
        enum class Kind { Message, Modal, SaveFile } kind = Kind::Message;
        QString what;
        bool exact = true;
        ui::Answer answer = ui::Answer::OK;
        std::function<bool(QDialog&)> modal;
        QString fileName;
        std::function<void()> whileShown;
        std::optional<Press> press;
        QString logged; // a refusal: the database's words, in the program's log and not in the message
    };
    ui::Answer Pressed(const Step& s, const QString& text, ui::Buttons buttons, const QString& title, ui::Icon icon,
                       int defaultButton);
    void CheckNoWriteOpen(const QString& what) const;
    std::function<bool()> writeOpen_;
    std::deque<Step> steps_;
    QStringList anyTime_;
    std::vector<Shown> shown_;
    QStringList suggested_;
};
