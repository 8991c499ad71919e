#include "platform/ui/Forms.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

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

TEST(WindowRegistry, AWindowNotBuiltYetCannotBeOpened) {
    EXPECT_FALSE(ui::IsWindowAvailable(QStringLiteral("frmNotYetBuilt")));
    EXPECT_THROW(ui::OpenWindow(QStringLiteral("frmNotYetBuilt")), std::logic_error);
}

} // namespace
