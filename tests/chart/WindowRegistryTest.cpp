// Every window the program opens by name is one the station's start registers: a name nobody registers leaves its
// key, button or menu item doing nothing and saying nothing.
#include "ChartFixture.h"
#include "app/StationWindows.h"
#include "platform/ui/Forms.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <map>
#include <set>

namespace {

// The places in the program's source that name a window opened by name, each with the first file that names it.
// A name is found where it is handed to the registry (opened, or asked whether it is there), directly or through
// one of the chart's wrappers; and, in a file that opens windows by name (or its header), wherever a window's "frm"
// name is written outside a widget's own object name: a name kept in a constant or a table for a later opening
// carries that prefix and sits beside the opening.
std::map<QString, QString> WindowNamesInTheSource() {
    const QString root = TestsPath("/../src");
    static const QRegularExpression opened(QStringLiteral(
        R"(\b(?:OpenWindow|IsWindowAvailable|CommandWindowAvailable|OpenIfBuilt)\(\s*(?:QStringLiteral|QLatin1String|QString::fromLatin1)\(\s*"([A-Za-z_][A-Za-z0-9_]*)\")"));
    static const QRegularExpression frm(QStringLiteral(R"re("(frm[A-Za-z0-9_]+)")re"));
    static const QRegularExpression call(
        QStringLiteral(R"(\b(?:OpenWindow|IsWindowAvailable|CommandWindowAvailable|OpenIfBuilt)\()"));
    std::map<QString, QString> sources; // relative path, without its extension -> text, header and file together
    QDirIterator files(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        if (path.endsWith(QLatin1String("/platform/ui/Forms.cpp"))) continue;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QString where = QDir(root).relativeFilePath(path);
        sources[where.section(u'.', 0, 0)] += QString::fromUtf8(file.readAll()) + u'\n';
    }
    std::map<QString, QString> names;
    for (const auto& [where, source] : sources) {
        for (const auto& m : opened.globalMatch(source)) names.try_emplace(m.captured(1), where);
        if (!call.match(source).hasMatch()) continue;
        for (const QString& line : source.split(u'\n')) {
            if (line.contains(QLatin1String("objectName"), Qt::CaseInsensitive)) continue;
            for (const auto& m : frm.globalMatch(line)) names.try_emplace(m.captured(1), where);
        }
    }
    return names;
}

// The chart's fixture puts back what the registrations join beyond the windows (the result tabs' loads).
class WindowRegistryTest : public ChartTest {};

TEST_F(WindowRegistryTest, EveryWindowOpenedByNameIsRegisteredByTheStart) {
    app::RegisterStationWindows();
    const std::map<QString, QString> names = WindowNamesInTheSource();
    // The scan reads the source: a few dozen windows at the least, the chart's own among them.
    ASSERT_GT(names.size(), 40u);
    ASSERT_TRUE(names.count(QStringLiteral("frmCharge")));
    for (const auto& [name, where] : names)
        EXPECT_TRUE(ui::IsWindowAvailable(name)) << name.toStdString() << " (named in " << where.toStdString()
                                                 << ") is opened by name but the start does not register it";
}

} // namespace
