// The floor of the station's start: the least a Qt Widgets program does to put a sign-in dialog on the screen.
// Once the dialog has been painted it stops itself (SIGSTOP) for the measuring process to read its memory, and
// ends at once when continued.
//
// Started as `census FOLDER USER`, it is the floor of the start to the unit's census: the dialog painted, the user
// signed in at once (the user's row read, the sign-in's station log line written in one transaction), the unit's
// census read in one statement, and a main window with the census in a child window painted before it holds.
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sqlite3.h>
#include <unistd.h>

namespace {

class HoldOncePainted : public QObject {
public:
    // Held at the first paint within `window`, or of `widget` itself when one is given.
    explicit HoldOncePainted(QWidget* window, QWidget* widget = nullptr) : window_(window), widget_(widget) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !held_ && watched->isWidgetType() &&
            (widget_ ? watched == widget_ : static_cast<QWidget*>(watched)->window() == window_)) {
            held_ = true;
            QTimer::singleShot(0, [] {
                std::fflush(nullptr);
                ::raise(SIGSTOP);
                ::_exit(0);
            });
        }
        return false;
    }

private:
    QWidget* window_;
    QWidget* widget_;
    bool held_ = false;
};

void Fail(const char* what, sqlite3* h) {
    std::fprintf(stderr, "%s: %s\n", what, h ? sqlite3_errmsg(h) : "");
    std::exit(2);
}

void Exec(sqlite3* h, const QByteArray& sql) {
    if (sqlite3_exec(h, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK) Fail(sql.constData(), h);
}

// The patients of the unit's rooms now in or gone in the last two days, and its open out-patient visits.
constexpr const char* kCensus = R"(
SELECT M.HospNum, P.IDNum, M.LastName, M.FirstName, M.MiddleName, P.AdmDate, P.DcrDate, P.BillingDate, P.RoomID
FROM BUILD_FILE.tbCoRoom R CROSS JOIN PATIENT_DATA.tbPatient P ON P.RoomID = R.RoomID
JOIN PATIENT_DATA.tbMaster M ON M.HospNum = P.HospNum
WHERE R.StationID = 'ICU' AND (P.DcrDate IS NULL OR P.DcrDate >= datetime('now', '-2 days'))
UNION ALL
SELECT M.HospNum, O.IDNum, M.LastName, M.FirstName, M.MiddleName, O.AdmDate, O.DcrDate, O.BillingDate, ''
FROM PATIENT_DATA.tbOutPatient O INDEXED BY ixOutPatientStation JOIN PATIENT_DATA.tbMaster M ON M.HospNum = O.HospNum
WHERE O.StationID = 'ICU' AND O.DcrDate IS NULL
ORDER BY 3, 4, 6 DESC)";

// The hospital's text collation: case and trailing blanks do not count.
int CompareTexts(void*, int an, const void* a, int bn, const void* b) {
    const auto folded = [](const void* text, int n) {
        QString s = QString::fromUtf8(static_cast<const char*>(text), n);
        while (s.endsWith(u' ')) s.chop(1);
        return s.toCaseFolded();
    };
    return folded(a, an).compare(folded(b, bn));
}

// The files the sign-in and the census read, with the program's durability, page cache and memory map.
sqlite3* OpenHospital(const QString& folder) {
    sqlite3* h = nullptr;
    if (sqlite3_open(QFile::encodeName(QDir(folder).filePath(QStringLiteral("STATION.db"))).constData(), &h) !=
        SQLITE_OK)
        Fail("open", h);
    sqlite3_busy_timeout(h, 10000);
    sqlite3_create_collation(h, "TSQL", SQLITE_UTF8, nullptr, &CompareTexts);
    for (const char* schema : {"PATIENT_DATA", "BUILD_FILE", "OTHERS"})
        Exec(h, "ATTACH DATABASE '" + QFile::encodeName(QDir(folder).filePath(QLatin1String(schema) + ".db")) +
                    "' AS " + schema);
    for (const char* schema : {"main", "PATIENT_DATA", "BUILD_FILE", "OTHERS"}) {
        const QByteArray s(schema);
        Exec(h, "PRAGMA " + s + ".synchronous = FULL");
        Exec(h, "PRAGMA " + s + ".cache_size = -65536");
        Exec(h, "PRAGMA " + s + ".mmap_size = " + QByteArray::number(qint64(2047) << 20));
    }
    return h;
}

sqlite3_stmt* Prepare(sqlite3* h, const char* sql) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) != SQLITE_OK) Fail(sql, h);
    return st;
}

// Signs the user in and shows the census in the main window; the census's list.
QTableWidget* ShowCensus(const QString& folder, const QByteArray& user, QMainWindow& main) {
    sqlite3* h = OpenHospital(folder);
    Exec(h, "BEGIN");
    sqlite3_stmt* who =
        Prepare(h, "SELECT m.EmployeeID, m.LastName, m.FirstName, m.MiddleName, m.Initial, m.AccessCode, "
                   "(SELECT COUNT(*) FROM OTHERS.tbPasswordDepartment d WHERE d.EmployeeID = "
                   "m.EmployeeID) FROM OTHERS.tbPasswordMain m WHERE m.EmployeeID = ?1 AND m.Status = 'A'");
    sqlite3_bind_text(who, 1, user.constData(), static_cast<int>(user.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(who) != SQLITE_ROW) Fail("no such user", h);
    const QString name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(who, 1)));
    sqlite3_finalize(who);
    Exec(h, "COMMIT");
    Exec(h, "BEGIN IMMEDIATE");
    sqlite3_stmt* log = Prepare(h, "INSERT INTO main.tbStationLogs (Idnum, Transdate, Remarks, UserID, Hostname, "
                                   "StationID) VALUES (?1, datetime('now'), 'Log In', ?1, 'FLOOR', 'ICU')");
    sqlite3_bind_text(log, 1, user.constData(), static_cast<int>(user.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(log) != SQLITE_DONE) Fail("station log", h);
    sqlite3_finalize(log);
    Exec(h, "COMMIT");

    auto* area = new QMdiArea(&main);
    main.setCentralWidget(area);
    main.setWindowTitle(QStringLiteral("Nursing Station - ICU"));
    for (const char* menu : {"&File", "&Patient", "&Reports", "&Utilities", "&Window", "&Help"})
        main.menuBar()->addMenu(QString::fromLatin1(menu))->addAction(QStringLiteral("E&xit"));
    main.statusBar()->showMessage(name);
    auto* list = new QTableWidget;
    list->setColumnCount(6);
    list->setHorizontalHeaderLabels({QStringLiteral("Hosp. No."), QStringLiteral("Adm. No."),
                                     QStringLiteral("Patient Name"), QStringLiteral("Room"),
                                     QStringLiteral("Adm. Date"), QStringLiteral("Disch. Date")});
    Exec(h, "BEGIN");
    sqlite3_stmt* census = Prepare(h, kCensus);
    auto text = [census](int c) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(census, c)));
    };
    while (sqlite3_step(census) == SQLITE_ROW) {
        const int row = list->rowCount();
        list->insertRow(row);
        const QString cells[6] = {text(0), text(1), text(2) + QStringLiteral(", ") + text(3) + u' ' + text(4),
                                  text(8), text(5), text(6)};
        for (int c = 0; c < 6; ++c)
            list->setItem(row, c, new QTableWidgetItem(cells[c]));
    }
    sqlite3_finalize(census);
    Exec(h, "COMMIT");
    list->resizeColumnsToContents();
    QMdiSubWindow* sub = area->addSubWindow(list);
    sub->setWindowTitle(QStringLiteral("Patient List"));
    main.showMaximized();
    sub->showMaximized();
    return list;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Log In"));
    auto* user = new QLineEdit(&dialog);
    auto* code = new QLineEdit(&dialog);
    code->setEchoMode(QLineEdit::Password);
    auto* ok = new QPushButton(QStringLiteral("&OK"), &dialog);
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), &dialog);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("User ID:"), user);
    form->addRow(QStringLiteral("Access Code:"), code);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("Sign in to the nursing station (ICU)."), &dialog));
    layout->addLayout(form);
    layout->addLayout(buttons);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    user->setFocus();
    if (argc >= 4 && qstrcmp(argv[1], "census") == 0) {
        // The user signs in as soon as the dialog is on the screen.
        user->setText(QString::fromLocal8Bit(argv[3]));
        QTimer::singleShot(0, &dialog, &QDialog::accept);
        if (dialog.exec() != QDialog::Accepted) return 1;
        QMainWindow main;
        QTableWidget* list = ShowCensus(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]), main);
        HoldOncePainted hold(&main, list->viewport());
        app.installEventFilter(&hold);
        return app.exec();
    }
    HoldOncePainted hold(&dialog);
    app.installEventFilter(&hold);
    return dialog.exec();
}
