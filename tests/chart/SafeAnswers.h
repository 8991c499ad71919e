#pragma once
// While a sweep works a window: whatever a box or a list says is answered by its safe button, a look-up or dialog it
// opens is shut; the scripted prompter takes over again after.
#include "platform/ui/Prompter.h"

#include <QDialog>
#include <memory>

class SafeAnswers : public ui::Prompter {
public:
    SafeAnswers() : scripted_(ui::SetPrompter(std::unique_ptr<ui::Prompter>(this))) {}
    ~SafeAnswers() override { (void)ui::SetPrompter(std::move(scripted_)).release(); }
    ui::Answer MsgBox(const QString&, ui::Buttons buttons, const QString&, ui::Icon, int) override {
        return ui::EscapeAnswer(buttons);
    }
    int ShowModal(QDialog&) override { return QDialog::Rejected; }
    QString SaveFileName(const QString&, const QString&, const QString&) override { return {}; }

private:
    std::unique_ptr<ui::Prompter> scripted_;
};
