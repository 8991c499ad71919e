/*
 * Checks what sound::PlayAsync writes to Qt's log, by swapping in a message handler that collects
 * the texts in a list local to the running test.
 */
#include "platform/sound/Sound.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Null outside a capture; it points at a test's local list, so it must be cleared before that list
// goes.
QStringList* captured = nullptr;

void Capture(QtMsgType, const QMessageLogContext&, const QString& text) {
    if (captured) captured->append(text);
}

TEST(AlertSound, AMissingFileIsLoggedOnceAndThenSkippedQuietly) {
    QTemporaryDir dir;
    const QString missing = QDir(dir.path()).filePath(QStringLiteral("PanicValue.wav"));
    QStringList log;
    captured = &log;
    const QtMessageHandler previous = qInstallMessageHandler(Capture);
    sound::PlayAsync(missing);
    sound::PlayAsync(missing);
    sound::PlayAsync(missing);
    // Put back before the ASSERT, which returns from the test when it fails.
    qInstallMessageHandler(previous);
    captured = nullptr;
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log.front().contains(missing));
}

TEST(AlertSound, OurOwnFilePlaysWithoutAWordWhereThereIsNoSoundDevice) {
    const QString file = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("PanicValue.wav"));
    ASSERT_TRUE(QFile::exists(file));
    QStringList log;
    captured = &log;
    const QtMessageHandler previous = qInstallMessageHandler(Capture);
    sound::PlayAsync(file);
    qInstallMessageHandler(previous);
    captured = nullptr;
    // Other messages would pass here; only the word "missing" fails.
    EXPECT_FALSE(log.join(u'\n').contains(QStringLiteral("missing")));
}

} // namespace
