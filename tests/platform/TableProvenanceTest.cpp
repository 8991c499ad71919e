// One truth for every figure: each table a report layout, a statement of the program or a procedure reads is written
// by a save of the program (a statement or a procedure that inserts, updates or deletes its rows), or is named in
// docs/server.md as written by another of the hospital's systems. A report never counts a table nothing keeps.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>
#include <map>

namespace {

const QString kSourceTree = TestsPath("/..");

QString ReadText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

QStringList FilesUnder(const QString& folder, const QStringList& patterns) {
    QStringList out;
    QDirIterator it(kSourceTree + u'/' + folder, patterns, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << it.next();
    out.sort();
    return out;
}

// A table as "DB..name", in upper case so that spellings compare.
using Tables = QSet<QString>;

class Provenance {
public:
    Provenance() {
        for (const QString& dir :
             QDir(kSourceTree + QStringLiteral("/database")).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            if (dir != QStringLiteral("server")) databases_ << dir.toUpper();
        databases_ << QStringLiteral("INVENTORY");
        // The views of the embedded hospital read the tables they are made of.
        const QRegularExpression view(QStringLiteral(R"(CREATE\s+VIEW\s+(\w+)\s+AS\s+(.*?);)"),
                                      QRegularExpression::CaseInsensitiveOption |
                                          QRegularExpression::DotMatchesEverythingOption);
        for (const QString& path : FilesUnder(QStringLiteral("database"), {QStringLiteral("schema*.sql")})) {
            const QString db = OwnDatabase(path);
            if (db.isEmpty()) continue;
            for (auto m = view.globalMatch(Plain(ReadText(path))); m.hasNext();) {
                const auto v = m.next();
                Tables base;
                Scan(v.captured(2), db, QString(), nullptr, &base);
                views_[db + QStringLiteral("..") + v.captured(1).toUpper()] = base;
            }
        }
        for (const QString& path : FilesUnder(QStringLiteral("src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}))
            Scan(Code(ReadText(path)), QString(), Relative(path), &written_, nullptr);
        for (const QString& path : FilesUnder(QStringLiteral("database"), {QStringLiteral("*.sql")})) {
            if (path.contains(QStringLiteral("/procedures/")) || path.contains(QStringLiteral("/functions/")))
                Scan(Plain(ReadText(path)), OwnDatabase(path), Relative(path), &written_, nullptr);
            // The server's own views and functions read as the embedded ones do; its scripts that make or mend a
            // table are no save.
            else if (path.contains(QStringLiteral("/database/server/")))
                Scan(Plain(ReadText(path)), ServerDatabase(path), Relative(path), nullptr, nullptr);
        }
        for (const QString& path : FilesUnder(QStringLiteral("Reports"), {QStringLiteral("*")})) {
            if (path.endsWith(QStringLiteral(".md"), Qt::CaseInsensitive)) continue;
            if (path.endsWith(QStringLiteral(".sql"), Qt::CaseInsensitive)) {
                Scan(Plain(ReadText(path)), QString(), Relative(path), nullptr, nullptr);
                continue;
            }
            const QJsonDocument layout = QJsonDocument::fromJson(ReadText(path).toUtf8());
            if (!layout.isObject()) continue; // pictures beside the layouts
            for (const QString& sql : Statements(layout.object()))
                Scan(Plain(sql), QString(), Relative(path), nullptr, nullptr);
        }
    }

    // Each table read that no save writes, with the files that read it.
    std::map<QString, QStringList> Unwritten(const Tables& namedElsewhere) const {
        std::map<QString, QStringList> out;
        for (auto it = reads_.begin(); it != reads_.end(); ++it) {
            Tables tables{it->first};
            if (const auto v = views_.find(it->first); v != views_.end()) tables = v->second;
            for (const QString& table : tables)
                if (!IsWritten(table) && !namedElsewhere.contains(table)) out[table] += it->second;
        }
        return out;
    }
    bool IsWritten(const QString& table) const {
        return written_.contains(table) ||
               written_.contains(QStringLiteral("..") + table.section(QStringLiteral(".."), 1));
    }
    int ReadCount() const { return static_cast<int>(reads_.size()); }

private:
    static QString Relative(const QString& path) { return QDir(kSourceTree).relativeFilePath(path); }
    static QString OwnDatabase(const QString& path) {
        const QString rel = QDir(kSourceTree + QStringLiteral("/database")).relativeFilePath(path);
        const QString db = rel.section(u'/', 0, 0).toUpper();
        return db == QStringLiteral("SERVER") ? QString() : db;
    }
    // "database/server/STATION/x.sql" gives "STATION".
    static QString ServerDatabase(const QString& path) {
        return QDir(kSourceTree + QStringLiteral("/database/server"))
            .relativeFilePath(path)
            .section(u'/', 0, 0)
            .toUpper();
    }
    // SQL without its comments, its texts and its quoted names, which are words, not tables.
    static QString Plain(QString sql) {
        sql.remove(QRegularExpression(QStringLiteral("--[^\\n]*")));
        sql.replace(QRegularExpression(QStringLiteral("'(?:[^'\\n]|'')*'")), QStringLiteral("''"));
        sql.replace(QRegularExpression(QStringLiteral("\"[^\"\\n]*\"")), QStringLiteral("x"));
        return sql;
    }
    // A C++ source without its comments, which speak of tables without writing them.
    static QString Code(QString source) {
        source.remove(
            QRegularExpression(QStringLiteral(R"(/\*.*?\*/)"), QRegularExpression::DotMatchesEverythingOption));
        source.remove(
            QRegularExpression(QStringLiteral(R"((?:^|(?<=\s))//[^\n]*)"), QRegularExpression::MultilineOption));
        return source;
    }
    // The table a statement's alias stands for ("UPDATE p SET … FROM STATION..tbPatient p"): the FROM, JOIN or
    // USING of the same statement (up to its end) that names it; the name itself when no table is so named.
    static QString AliasedTable(const QString& text, qsizetype from, const QString& alias) {
        qsizetype end = text.indexOf(u';', from);
        if (end < 0) end = text.size();
        const QRegularExpression source(QStringLiteral(R"(\b(?:FROM|JOIN|USING)\s+)") + Name() +
                                            QStringLiteral(R"(\s+(?:AS\s+)?)") + QRegularExpression::escape(alias) +
                                            QStringLiteral(R"(\b)"),
                                        QRegularExpression::CaseInsensitiveOption);
        const auto m = source.match(text.mid(from, end - from));
        return m.hasMatch() ? m.captured(1) : alias;
    }
    static QStringList Statements(const QJsonValue& v) {
        QStringList out;
        if (v.isObject()) {
            const QJsonObject o = v.toObject();
            for (auto it = o.begin(); it != o.end(); ++it) {
                if (it.key() == QStringLiteral("sql")) {
                    if (it.value().isString()) out << it.value().toString();
                    QStringList lines;
                    for (const QJsonValue& line : it.value().toArray())
                        lines << line.toString();
                    if (!lines.isEmpty()) out << lines.join(u'\n');
                } else {
                    out += Statements(it.value());
                }
            }
        } else if (v.isArray()) {
            for (const QJsonValue& e : v.toArray())
                out += Statements(e);
        }
        return out;
    }
    // "DB..name", "DB.dbo.name", "DB.name" or a bare name (the procedure's own database); empty when the name is no
    // table of the hospital's databases.
    QString Table(const QString& name, const QString& own) const {
        QStringList parts = name.split(u'.', Qt::SkipEmptyParts);
        parts.removeIf([](const QString& p) { return p.compare(QStringLiteral("dbo"), Qt::CaseInsensitive) == 0; });
        if (parts.size() == 1) return own.isEmpty() ? QString() : own + QStringLiteral("..") + parts[0].toUpper();
        if (parts.size() != 2 || !databases_.contains(parts[0].toUpper())) return {};
        return parts[0].toUpper() + QStringLiteral("..") + parts[1].toUpper();
    }
    static const QString& Name() {
        static const QString name = QStringLiteral(R"((\w+(?:\.\.|\.dbo\.|\.)\w+|\w+))");
        return name;
    }
    // The common table expressions a statement names: words, not tables.
    static QSet<QString> Local(const QString& text) {
        static const QRegularExpression cte(QStringLiteral(R"((\w+)\s*(?:\([^()]*\))?\s+AS\s*\()"),
                                            QRegularExpression::CaseInsensitiveOption);
        QSet<QString> local;
        for (auto m = cte.globalMatch(text); m.hasNext();)
            local << m.next().captured(1).toUpper();
        // A trigger's inserted and deleted rows are its statement's own rows.
        static const QRegularExpression trigger(QStringLiteral(R"(\b(?:CREATE|ALTER)\s+TRIGGER\b)"),
                                                QRegularExpression::CaseInsensitiveOption);
        if (trigger.match(text).hasMatch()) local << QStringLiteral("INSERTED") << QStringLiteral("DELETED");
        return local;
    }

public:
    // The tables a text writes. A program's statement names its tables with their database; a procedure (of database
    // `own`) may name its own database's tables bare; a bare name in a program's statement is kept as "..NAME".
    Tables Written(const QString& text, const QString& own) const {
        // Every form a save writes in: INSERT [OR REPLACE | OR IGNORE] [INTO], REPLACE INTO, UPDATE, DELETE [FROM],
        // MERGE [INTO], SELECT … INTO; "UPDATE p SET … FROM tbX p" and "DELETE d FROM tbX d" write through an alias.
        static const QString top = QStringLiteral(R"((?:TOP\s*\(\s*\w+\s*\)\s*(?:PERCENT\s+)?)?)");
        static const QRegularExpression write(
            QStringLiteral(R"(\b(?:INSERT\s+(?:OR\s+\w+\s+)?(?:INTO\s+)?|REPLACE\s+INTO\s+|UPDATE\s+)") + top +
                QStringLiteral(R"((?:OR\s+\w+\s+)?|DELETE\s+)") + top + QStringLiteral(R"((?:FROM\s+)?|MERGE\s+)") +
                top + QStringLiteral(R"((?:INTO\s+)?|INTO\s+))") + Name(),
            QRegularExpression::CaseInsensitiveOption);
        const QSet<QString> local = Local(text);
        Tables out;
        for (auto m = write.globalMatch(text); m.hasNext();) {
            const auto w = m.next();
            QString n = w.captured(1);
            if (!n.contains(u'.')) n = AliasedTable(text, w.capturedEnd(), n);
            if (!n.contains(u'.') && local.contains(n.toUpper())) continue;
            const QString t = Table(n, own);
            if (!t.isEmpty())
                out << t;
            else if (!n.contains(u'.') && own.isEmpty())
                out << QStringLiteral("..") + n.toUpper();
        }
        return out;
    }

private:
    // Records the tables the text writes (into *writes) and reads (into reads_, or *into when given).
    void Scan(const QString& text, const QString& own, const QString& where, Tables* writes, Tables* into) {
        static const QRegularExpression read(QStringLiteral(R"(\b(?:FROM|JOIN)\s+)") + Name(),
                                             QRegularExpression::CaseInsensitiveOption);
        const QSet<QString> local = Local(text);
        if (writes) *writes += Written(text, own);
        for (auto m = read.globalMatch(text); m.hasNext();) {
            const QString n = m.next().captured(1);
            if (!n.contains(u'.') && (own.isEmpty() || local.contains(n.toUpper()))) continue;
            const QString t = Table(n, own);
            if (t.isEmpty()) continue;
            if (into)
                *into << t;
            else if (!reads_[t].contains(where))
                reads_[t] << where;
            if (!spelling_.contains(t))
                spelling_[t] = t.section(QStringLiteral(".."), 0, 0) + QStringLiteral("..") + n.section(u'.', -1);
        }
    }

    QSet<QString> databases_;
    std::map<QString, Tables> views_;
    Tables written_;
    std::map<QString, QStringList> reads_;
    QHash<QString, QString> spelling_; // a table as a statement first wrote it

public:
    QString Spelled(const QString& table) const { return spelling_.value(table, table); }
};

// The tables docs/server.md names as written by another of the hospital's systems: the rows of its table under
// "Tables other systems of the hospital write".
Tables NamedInServerGuide() {
    const QString guide = ReadText(kSourceTree + QStringLiteral("/docs/server.md"));
    const qsizetype start = guide.indexOf(QStringLiteral("\n## Tables other systems of the hospital write"));
    if (start < 0) return {};
    const qsizetype end = guide.indexOf(QStringLiteral("\n## "), start + 1);
    const QString section = guide.mid(start, end < 0 ? -1 : end - start);
    static const QRegularExpression row(QStringLiteral(R"(^\| `(\w+)\.\.(\w+)` \| \S)"),
                                        QRegularExpression::MultilineOption);
    Tables out;
    for (auto m = row.globalMatch(section); m.hasNext();) {
        const auto r = m.next();
        out << r.captured(1).toUpper() + QStringLiteral("..") + r.captured(2).toUpper();
    }
    return out;
}

} // namespace

TEST(TableProvenance, EveryTableReadIsWrittenByASaveOrNamedAsAnotherSystemsTable) {
    const Provenance p;
    ASSERT_GT(p.ReadCount(), 50) << "the layouts, statements and procedures were not found";
    const Tables named = NamedInServerGuide();
    ASSERT_FALSE(named.isEmpty()) << "docs/server.md lists no tables of other systems";
    const auto unwritten = p.Unwritten(named);
    std::string list;
    for (const auto& [table, readers] : unwritten)
        list +=
            p.Spelled(table).toStdString() + " (read by " + readers.join(QStringLiteral(", ")).toStdString() + ")\n";
    EXPECT_TRUE(unwritten.empty()) << "tables read that no save of the station writes and docs/server.md does not name "
                                      "as another system's:\n"
                                   << list;
}

// Each form a procedure or a statement of the station writes in counts as a write of the table it names.
TEST(TableProvenance, EveryWriteFormIsRecognised) {
    const Provenance p;
    struct Case {
        const char* text;
        const char* own;
        const char* table;
        const char* readOnly = nullptr; // a table the statement reads only
    };
    const Case cases[] = {
        {"INSERT OR REPLACE INTO tbNurseProfile (Hospnum) VALUES (@Hospnum)", "STATION", "STATION..TBNURSEPROFILE"},
        {"INSERT OR IGNORE INTO STATION..tbNurseDietOrder (IDNum) VALUES (?)", "", "STATION..TBNURSEDIETORDER"},
        {"REPLACE INTO PATIENT_DATA.tbMasterAllergies (Hospnum) VALUES (@Hospnum)", "STATION",
         "PATIENT_DATA..TBMASTERALLERGIES"},
        {"INSERT STATION.dbo.tbNurseNotes (IDNum) VALUES (?)", "", "STATION..TBNURSENOTES"},
        {"UPDATE p SET DietID = ? FROM PATIENT_DATA..tbPatient2 p WHERE p.IDNum = ?", "", "PATIENT_DATA..TBPATIENT2"},
        {"UPDATE TOP (1) STATION..tbNurseLogBook SET RecordStatus = 'R'", "", "STATION..TBNURSELOGBOOK"},
        {"DELETE d FROM STATION..tbNurseDietOrder AS d JOIN PATIENT_DATA..tbPatient p ON p.IDNum = d.IDNum", "",
         "STATION..TBNURSEDIETORDER", "PATIENT_DATA..TBPATIENT"},
        {"DELETE FROM tbNurse_DepartmentCharging WHERE UserID = @UserID", "STATION",
         "STATION..TBNURSE_DEPARTMENTCHARGING"},
        {"MERGE INTO STATION..tbNurseMaintainedRoom AS t USING (SELECT ? AS RoomID) s ON t.RoomID = s.RoomID "
         "WHEN MATCHED THEN UPDATE SET Flag = 1;",
         "", "STATION..TBNURSEMAINTAINEDROOM"},
        {"SELECT IDNum INTO STATION..tbNurseCopy FROM STATION..tbNurseNotes", "", "STATION..TBNURSECOPY",
         "STATION..TBNURSENOTES"},
    };
    for (const Case& c : cases) {
        const Tables written = p.Written(QString::fromUtf8(c.text), QString::fromUtf8(c.own));
        EXPECT_TRUE(written.contains(QString::fromUtf8(c.table))) << c.text;
        if (c.readOnly) EXPECT_FALSE(written.contains(QString::fromUtf8(c.readOnly))) << c.text;
    }
}

// The guide names only what the station does not write itself: a table a save writes is the station's own.
TEST(TableProvenance, TheGuideNamesNoTableTheStationWrites) {
    const Provenance p;
    for (const QString& table : NamedInServerGuide())
        EXPECT_FALSE(p.IsWritten(table)) << table.toStdString() << " is written by a save of the station";
}
