/*
 * Writes or checks a text file of expected lines, reporting only the first line that differs; a
 * regenerating run compares nothing, so it cannot show a difference.
 */
#include "Golden.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

void ExpectGolden(const QString& relativePath, const QStringList& lines) {
    const QString path = QDir(TestsPath("")).filePath(relativePath);
    const QString text = lines.join(u'\n') + u'\n';
    if (qEnvironmentVariableIntValue("QUELLMAR_REGENERATE_GOLDEN") == 1) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        f.write(text.toUtf8());
        return;
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly))
        << path.toStdString() << " is missing; run with QUELLMAR_REGENERATE_GOLDEN=1 to write it";
    // Lines a and b become `a\nb\n` and split into a, b and an empty last part, so a file without
    // its final newline differs too. The file is not opened in text mode, so CRLF endings keep
    // their carriage returns and differ.
    const QStringList expected = QString::fromUtf8(f.readAll()).split(u'\n');
    const QStringList actual = text.split(u'\n');
    for (qsizetype i = 0; i < std::max(expected.size(), actual.size()); ++i) {
        const QString e = expected.value(i, QStringLiteral("<none>"));
        const QString a = actual.value(i, QStringLiteral("<none>"));
        if (e != a) {
            ADD_FAILURE() << relativePath.toStdString() << " line " << i + 1 << "\n  expected: " << e.toStdString()
                          << "\n  actual:   " << a.toStdString();
            return;
        }
    }
}
