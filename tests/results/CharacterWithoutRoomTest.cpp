// A character with a notice to give is never hidden for want of room: where a work window leaves no place clear of
// the nurse's buttons, the small figure stands where it covers the least of them, its words under the mouse, and a
// double-click still reaches it; once there is room again, the whole figure comes back.
#include "GenieOverTheStation.h"

#include <QPushButton>
#include <QTest>

namespace {

class CharacterWithoutRoom : public GenieOverTheStation {
protected:
    void TearDown() override {
        crowd.reset();
        GenieOverTheStation::TearDown();
    }
    // A work window over the whole station, its buttons side by side everywhere but one free strip from top to
    // bottom, narrower than the small figure.
    void OpenCrowdedWindow(int stripLeft, int stripWidth) {
        crowd = std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint);
        crowd->setGeometry(menu->geometry());
        constexpr int kCell = 40;
        const QRect strip(stripLeft, 0, stripWidth, crowd->height());
        for (int y = 0; y < crowd->height(); y += kCell)
            for (int x = 0; x < crowd->width(); x += kCell) {
                QRect cell(x, y, kCell, kCell);
                if (cell.intersects(strip)) {
                    // The button beside the strip reaches up to it, no further.
                    if (cell.left() < strip.left())
                        cell.setRight(strip.left() - 1);
                    else if (cell.right() > strip.right())
                        cell.setLeft(strip.right() + 1);
                    else
                        continue;
                }
                auto* button = new QPushButton(QStringLiteral("OK"), crowd.get());
                button->setGeometry(cell);
            }
        crowd->show();
        QCoreApplication::processEvents();
    }
    std::unique_ptr<QWidget> crowd;
};

TEST_F(CharacterWithoutRoom, TheSmallFigureStillAnnouncesWhereItCoversTheLeast) {
    constexpr int kStripLeft = 500, kStripWidth = 24;
    OpenCrowdedWindow(kStripLeft, kStripWidth);
    bool listOpened = false;
    ui::RegisterWindow(QStringLiteral("frmDischargeComm"), [&listOpened](const QVariantMap&) {
        listOpened = true;
        return QVariantMap();
    });
    const QString words = QStringLiteral("There are available patients ready to be discharged.");
    genie->Show();
    genie->Play(QStringLiteral("announce"));
    genie->Speak(words);
    EXPECT_TRUE(QTest::qWaitFor([this] { return genie->isVisible(); }));
    ASSERT_TRUE(genie->isVisible()) << "hidden for want of room with a notice to give";
    EXPECT_TRUE(genie->Small());
    // Over the station's own window, whose notice it gives.
    EXPECT_TRUE(menu->geometry().contains(genie->frameGeometry()));
    // Where it covers the least: over the free strip, the buttons on either side hidden as little as can be.
    const QRect figure = genie->Parts().front().translated(genie->pos());
    ASSERT_GT(figure.width(), kStripWidth);
    const int stripOnScreen = crowd->mapToGlobal(QPoint(kStripLeft, 0)).x();
    EXPECT_LE(figure.left(), stripOnScreen);
    EXPECT_GE(figure.right(), stripOnScreen + kStripWidth - 1);

    genie->FinishCurrent(); // from the raised arm to its words
    EXPECT_EQ(genie->toolTip(), words);
    // A double-click on the small figure opens the patients ready for discharge, as on the whole one.
    QTest::mouseDClick(genie, Qt::LeftButton, {}, figure.center() - genie->pos());
    EXPECT_TRUE(listOpened);
    genie->Show();
    genie->Speak(words);
    ASSERT_TRUE(genie->isVisible());

    // The work window closed: the whole figure with its balloon again.
    crowd->hide();
    EXPECT_TRUE(QTest::qWaitFor([this] { return !genie->Small(); }));
    EXPECT_TRUE(genie->isVisible());
    EXPECT_TRUE(genie->toolTip().isEmpty());
}

} // namespace
