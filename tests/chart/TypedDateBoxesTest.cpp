// Every date and time box of every window the station opens by name, and of the chart itself, keeps what the nurse
// types without the station's time zone, as the server's datetime does: on a station whose clocks go forward, a time
// of the skipped hour can be typed and is kept as typed, and a day is never moved by the zone's offset.
#include "EveryWindowFixture.h"

#include <QDateTimeEdit>

namespace {

void ExpectEveryBoxKeepsWhatIsTyped(QWidget& window, const QString& name) {
    for (const QDateTimeEdit* box : window.findChildren<QDateTimeEdit*>())
        EXPECT_EQ(box->timeSpec(), Qt::UTC)
            << name.toStdString() << "." << box->objectName().toStdString()
            << " keeps its date and time in the station's zone";
}

class TypedDateBoxes : public EveryWindowTest {};

TEST_F(TypedDateBoxes, TheChartsBoxesKeepWhatIsTyped) {
    ExpectEveryBoxKeepsWhatIsTyped(*chart, QStringLiteral("frmFinal"));
}

class TypedDateBoxesOfEveryWindow : public TypedDateBoxes, public ::testing::WithParamInterface<std::string> {};

TEST_P(TypedDateBoxesOfEveryWindow, KeepWhatIsTyped) {
    const QString name = QString::fromStdString(GetParam());
    WhileOpen(name, [&](QWidget& window) { ExpectEveryBoxKeepsWhatIsTyped(window, name); });
    prompter().VerifyDone();
}

INSTANTIATE_TEST_SUITE_P(Registered, TypedDateBoxesOfEveryWindow, ::testing::ValuesIn(EveryRegisteredWindow()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

} // namespace
