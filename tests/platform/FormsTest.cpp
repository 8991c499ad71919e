/*
 * Tests the registry that opens windows by name, and the loading and unloading of window objects.
 * A registered handler takes a map of inputs and gives back a map of answers; a test that
 * registers a name also removes it, so nothing is left for the tests after it. The unloading test
 * compares a dialog on the stack with one made by Load, delivering the deferred deletions by hand
 * because no event loop runs here.
 */
#include "platform/ui/Forms.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// The handler echoes IdNum, so finding 26000123 in the answer proves the inputs reached it.
TEST(WindowRegistry, OpensARegisteredWindowWithItsInputsAndHandsBackItsAnswer) {
    ui::RegisterWindow(QStringLiteral("frmDischargeNoticeProbe"), [](const QVariantMap& in) {
        return QVariantMap{{QStringLiteral("Valid"), true}, {QStringLiteral("IdNum"), in.value("IdNum")}};
    });
    EXPECT_TRUE(ui::IsWindowAvailable(QStringLiteral("FRMDISCHARGENOTICEPROBE")));
    const QVariantMap out =
        ui::OpenWindow(QStringLiteral("frmDischargeNoticeProbe"), {{QStringLiteral("IdNum"), "26000123"}});
    EXPECT_TRUE(out.value("Valid").toBool());
    EXPECT_EQ(out.value("IdNum").toString(), "26000123");
    ui::UnregisterWindow(QStringLiteral("frmDischargeNoticeProbe"));
    EXPECT_FALSE(ui::IsWindowAvailable(QStringLiteral("frmDischargeNoticeProbe")));
}

// Names are found whatever their letter case, a name outside plain ASCII too.
TEST(WindowRegistry, FindsANameWhateverItsLetterCase) {
    // Only the second name tells full folding from ASCII folding: in lower case its Ä becomes ä,
    // which folding A to Z alone would not match.
    const QString names[] = {QStringLiteral("frmCase_Probe-2"), QStringLiteral("frmÄrztlicheProbe")};
    for (const QString& name : names) {
        ui::RegisterWindow(name, [](const QVariantMap&) { return QVariantMap{}; });
        EXPECT_TRUE(ui::IsWindowAvailable(name.toUpper())) << name.toStdString();
        EXPECT_TRUE(ui::IsWindowAvailable(name.toLower())) << name.toStdString();
        // One letter more must not be found, so the whole name has to match and not just its
        // beginning.
        EXPECT_FALSE(ui::IsWindowAvailable(name + QStringLiteral("x"))) << name.toStdString();
        ui::UnregisterWindow(name.toUpper());
        EXPECT_FALSE(ui::IsWindowAvailable(name)) << name.toStdString();
    }
}

TEST(WindowRegistry, AWindowNotBuiltYetCannotBeOpened) {
    EXPECT_FALSE(ui::IsWindowAvailable(QStringLiteral("frmNotYetBuilt")));
    EXPECT_THROW(ui::OpenWindow(QStringLiteral("frmNotYetBuilt")), std::logic_error);
}

// A dialog that unloads itself when it closes, as the choice dialog and the splash do.
class SelfUnloading : public QDialog {
public:
    // accept() ends here. The base call comes first, so the dialog is hidden and has its result
    // before Unload is asked to let it go.
    void done(int result) override {
        QDialog::done(result);
        ui::Forms::Unload(this);
    }
};

TEST(Forms, UnloadDestroysOnlyTheWindowsItLoaded) {
    {
        // Owned by its caller's scope: the next event loop must leave it alone.
        SelfUnloading local;
        local.accept();
        // A deletion wrongly posted for the stack object would be carried out here, and the end of
        // the scope would then destroy it a second time.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(local.isHidden());
    }
    // QPointer turns null when its object is destroyed, so the last check touches no dangling
    // pointer.
    QPointer<SelfUnloading> loaded = ui::Forms::Load<SelfUnloading>();
    loaded->accept();
    // Find stops returning the window as soon as it closes, before the deferred deletion is
    // delivered.
    EXPECT_EQ(ui::Forms::Find<SelfUnloading>(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(loaded.isNull());
}

} // namespace
