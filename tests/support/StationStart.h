#pragma once
// What the tests that start the station as the program starts it share.
#include "components/ComponentRegistry.h"
#include "components/clsCurrentuser.h"
#include "platform/ui/Prompter.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace station_start {

// The sign-in component opens the test's database in `folder`.
inline void RegisterSignIn(const QString& folder) {
    components::Register(QStringLiteral("Tavrel_User.clsCurrentuser"),
                         [folder]() -> std::shared_ptr<components::Component> {
                             auto u = std::make_shared<components::clsCurrentuser>();
                             u->DataFolder = folder;
                             return u;
                         });
}

// The station's own questions, shown on the screen as in the program, and noted.
class ShownQuestions : public ui::WidgetPrompter {
public:
    explicit ShownQuestions(QStringList* shown) : shown_(shown) {}
    ui::Answer MsgBox(const QString& text, ui::Buttons buttons, const QString& title, ui::Icon icon,
                      int defaultButton) override {
        *shown_ << text;
        return WidgetPrompter::MsgBox(text, buttons, title, icon, defaultButton);
    }

private:
    QStringList* shown_;
};

} // namespace station_start
