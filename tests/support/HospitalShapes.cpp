/*
 * Reads the shapes file line by line into a map from procedure to names, with a procedure line
 * setting which one the answers lines after it belong to. A file that cannot be opened gives an
 * empty map, not an error.
 */
#include "HospitalShapes.h"
#include "QuellmarTest.h"

#include <QFile>
#include <QRegularExpression>

db::embedded::AnswerNames HospitalAnswersByPlace() {
    db::embedded::AnswerNames byPlace;
    QFile f(TestsPath("/../database/hospital-table-shapes.txt"));
    if (!f.open(QIODevice::ReadOnly)) return byPlace;
    static const QRegularExpression token(QStringLiteral(R"re("([^"]+)"|(\S+))re"));
    QString procedure;
    for (const QString& raw : QString::fromUtf8(f.readAll()).split(u'\n')) {
        if (raw.trimmed().startsWith(u'#')) continue;
        QStringList words;
        for (auto t = token.globalMatch(raw); t.hasNext();) {
            const auto m = t.next();
            words << (m.hasCaptured(1) ? m.captured(1) : m.captured(2));
        }
        if (words.isEmpty()) continue;
        const QString word = words.takeFirst();
        if (word == QLatin1String("procedure")) {
            procedure = words.value(0).toUpper();
        } else if (word != QLatin1String("answers") || procedure.isEmpty()) {
            // A takes line may stand between a procedure and its answers; other words end that
            // procedure.
            if (word != QLatin1String("takes")) procedure.clear();
        } else if (words == QStringList{QStringLiteral("rows")}) {
            // Indexing alone makes the entry, with no names in it.
            byPlace[procedure];
        } else if (words.size() >= 2 && words[1] == QLatin1String("columns")) {
            QSet<QString>& named = byPlace[procedure];
            for (const QString& name : words.mid(2))
                named.insert(name.toUpper());
        }
    }
    return byPlace;
}
