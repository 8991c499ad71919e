// A tick or an option the nurse gives by its Alt key is her work as much as one given by the space bar or a click:
// Escape and the close box ask before it is lost, in every window that holds one, each opened as the station opens
// it.
#include "DischargeFixture.h"
#include "Gestures.h"
#include "app/StationWindows.h"
#include "platform/ui/Forms.h"
#include "platform/ui/UnsavedEntries.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialog>

namespace {

class TicksByAltKeys : public DischargeTest {
protected:
    void SetUp() override {
        DischargeTest::SetUp();
        app::RegisterStationWindows();
    }
};

TEST_F(TicksByAltKeys, EscapeAndTheCloseBoxAskBeforeATickGivenByItsKeyIsLost) {
    const struct {
        const char* what;
        QString window;  // the dialog's name
        QString control; // the tick or option, by name
        Qt::Key key;     // with Alt
        std::function<void()> open;
    } cases[] = {
        {"a histopathology request's cytology", QStringLiteral("frmHistopathRequest"), QStringLiteral("optExam_0"),
         Qt::Key_C,
         [] {
             ui::OpenWindow(QStringLiteral("HistopathRequest"), {{QStringLiteral("IdNum"), QStringLiteral("2612001")}});
         }},
        {"a histopathology request's surgical pathology", QStringLiteral("frmHistopathRequest"),
         QStringLiteral("optExam_1"), Qt::Key_P,
         [] {
             ui::OpenWindow(QStringLiteral("HistopathRequest"), {{QStringLiteral("IdNum"), QStringLiteral("2612001")}});
         }},
    };
    for (const auto& c : cases)
        for (const bool escape : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (escape ? " / Escape" : " / close box"));
            bool asked = false;
            prompter().ExpectModal<QDialog>([&](QDialog& w) {
                ASSERT_EQ(w.objectName(), c.window);
                auto* tick = w.findChild<QAbstractButton*>(c.control);
                ASSERT_NE(tick, nullptr);
                ASSERT_TRUE(tick->isVisible() && tick->isEnabled());
                const bool before = tick->isChecked();
                gesture::Press(c.key, Qt::AltModifier);
                // The key presses the box as a click does, the box seen going down and up.
                ASSERT_TRUE(QTest::qWaitFor([&] { return tick->isChecked() != before; }));
                prompter().ExpectMessagePressing(QString::fromLatin1(ui::kLoseEntriesQuestion),
                                                 ScriptedPrompter::Press::Enter);
                if (escape)
                    gesture::Escape();
                else
                    gesture::CloseBox(&w);
                asked = prompter().Pending() == 0;
                if (!asked) {
                    prompter().VerifyDone();
                    if (w.isVisible()) w.reject();
                    return;
                }
                ASSERT_TRUE(w.isVisible()) << "No keeps the window";
                EXPECT_NE(tick->isChecked(), before) << "the tick is kept";
                prompter().ExpectMessage(QString::fromLatin1(ui::kLoseEntriesQuestion), ui::Answer::Yes);
                EXPECT_TRUE(gesture::CloseBox(&w));
            });
            c.open();
            prompter().VerifyDone();
            EXPECT_TRUE(asked) << "closed without asking; the tick was lost";
            ui::Forms::DestroyAll();
        }
}

} // namespace
