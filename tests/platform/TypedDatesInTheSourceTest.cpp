// Every date and time the station handles is kept without the station's time zone, as the server's datetime keeps
// it: made by text::ZoneFree, read by the text and database layers, given by a date or time box made by
// ui::NewTypedBox. A local date and time made anywhere else would lose the hour a clock change skips (it is no time
// on the zone's clocks) or move by the zone's offset when set into a box; the source is read for every such making.
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace {

struct Rule {
    const char* what;
    const char* pattern;
    // Files (paths under src/) where the form is the rule's own, each with its reason.
    std::vector<const char*> own;
};

const Rule kRules[] = {
    {"a date or time box made without ui::NewTypedBox", R"(\bnew\s+Q(?:Date|Time|DateTime)Edit\b)",
     {"platform/ui/TypedDateTime.h"}},
    // A construction from parts; a function returning a QDateTime (its parameters typed) is no construction.
    {"a date and time made from its parts without text::ZoneFree",
     R"(\bQDateTime\s*(?:\w+\s*)?[({](?!\s*[)}])(?!\s*const\b)(?!\s*[A-Za-z0-9_:]+\s*[&*]\s*\w+\s*[,)])(?!\s*[A-Za-z0-9_:]+\s+\w+\s*[,)]))",
     {"platform/text/Text.cpp"}},
    {"a day's start or end taken in the station's zone", R"(\.(?:startOfDay|endOfDay)\(\s*\))", {}},
    {"a date and time read from a text in the station's zone", R"(\bQDateTime::fromString\b)",
     // Read, then given the server's (zone-free) kind at once.
     {"platform/db/Recordset.cpp", "platform/db/SqliteFunctions.cpp"}},
    {"a date and time turned into the station's zone", R"(\btoLocalTime\b|\bsetTimeSpec\(\s*Qt::LocalTime)", {}},
    {"the workstation's own clock read",
     R"(\bQDateTime::currentDateTime\s*\()",
     {// The server clock of the embedded database, made zone-free there.
      "platform/db/Connection.cpp",
      // Names and ages of files, never stored as a date.
      "platform/db/EmbeddedDatabase.cpp", "platform/report/Paint.cpp", "billing/charges/frmClaimBillSLip.cpp",
      // The printed date of a page, shown as the report's expressions read every date: without the zone.
      "platform/report/Report.cpp"}},
};

// Comments name what they like: only the code is read (a comment keeps its line break, so lines count true).
QString CodeOf(QString source) {
    static const QRegularExpression comment(QStringLiteral(R"((?m)(?:^|[ \t])//[^\n]*)"));
    return source.replace(comment, QStringLiteral(" "));
}

TEST(TypedDatesInTheSource, EveryDateAndTimeIsMadeWithoutTheStationsZone) {
    const QString root = TestsPath("/../src/");
    QStringList found;
    int files = 0;
    QDirIterator it(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = path.mid(root.size());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        ++files;
        const QString source = CodeOf(QString::fromUtf8(file.readAll()));
        for (const Rule& rule : kRules) {
            if (std::any_of(rule.own.begin(), rule.own.end(),
                            [&](const char* own) { return relative == QLatin1String(own); }))
                continue;
            const QRegularExpression re(QString::fromLatin1(rule.pattern));
            for (auto m = re.globalMatch(source); m.hasNext();) {
                const auto hit = m.next();
                const int line = int(source.left(hit.capturedStart()).count(u'\n')) + 1;
                found << QStringLiteral("%1:%2: %3 (%4)")
                             .arg(relative)
                             .arg(line)
                             .arg(QString::fromLatin1(rule.what), hit.captured(0));
            }
        }
    }
    EXPECT_GT(files, 0) << "no source read under " << root.toStdString();
    EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
}

// The rules see what they are for, and pass over what is none of it.
TEST(TypedDatesInTheSource, TheRulesTellTheFormsApart) {
    struct Case {
        const char* source;
        bool caught;
    } cases[] = {
        {"const QDateTime at(dtpDate->date(), dtpTime->time());", true},
        {"return QDateTime(date, time);", true},
        {"QDateTime{day, QTime(0, 0)}", true},
        {"auto* box = new QTimeEdit(this);", true},
        {"const QDateTime at = day.startOfDay();", true},
        {"QDateTime::fromString(t, fmt)", true},
        {"const QDateTime at = text::ZoneFree(date, time);", false},
        {"QDateTime TransferSecond(const QDateTime& t) {", false},
        {"QDateTime DateArg(sqlite3_context* ctx, sqlite3_value* v, bool* isNull) {", false},
        {"QDateTime Now();", false},
        {"// every date the component gives is a QDateTime (a birth date a QDate)", false},
        {"std::function<QDateTime()> clock;", false},
        {"auto* box = ui::NewTypedBox<QTimeEdit>(this);", false},
        {"const QDateTime at = day.startOfDay(Qt::UTC);", false},
    };
    for (const auto& c : cases) {
        bool caught = false;
        for (const Rule& rule : kRules)
            caught = caught || QRegularExpression(QString::fromLatin1(rule.pattern))
                                   .match(CodeOf(QString::fromLatin1(c.source)))
                                   .hasMatch();
        EXPECT_EQ(caught, c.caught) << c.source;
    }
}

} // namespace
