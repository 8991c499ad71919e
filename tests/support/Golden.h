#pragma once
#include <QString>
#include <QStringList>

// Compares text with a golden file under tests/ (path relative to it, e.g. "platform/golden/NurseLog.txt").
// With QUELLMAR_REGENERATE_GOLDEN=1 in the environment the file is written afresh instead.
void ExpectGolden(const QString& relativePath, const QStringList& lines);
