// The floor of the station's start: the least a Qt Widgets program does to put a sign-in dialog on the screen.
// Once the dialog has been painted it stops itself (SIGSTOP) for the measuring process to read its memory, and
// ends at once when continued.
//
// Started as `census FOLDER USER PROGRAM_FOLDER`, it is the floor of the start to the unit's census: the dialog
// painted, the user signed in at once (the user's row read, the sign-in's station log line written in one
// transaction), the station's settings read, the main window with its menus and its background picture, the first
// assistant character loaded, each watch the settings switch on asked once whether it has anything, the second
// character loaded, the splash shown until painted, the unit's census read in one statement and shown in a child
// window of the main window, painted before it holds. What the start must do before the census, each the least way.
#include <QApplication>
#include <QDialog>
#include <QImageReader>
#include <QPainter>
#include <QScreen>
#include <QSvgRenderer>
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
#include <memory>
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

bool Exists(sqlite3* h, const char* sql) {
    sqlite3_stmt* st = Prepare(h, sql);
    const bool any = sqlite3_step(st) == SQLITE_ROW && sqlite3_column_int(st, 0) != 0;
    sqlite3_finalize(st);
    return any;
}

// The watches the start asks once, each whether it has anything for the unit: the room-transfer notices addressed to
// it (marked received on the way), the panic values and revoked requests of the last day, the new patients not yet
// acknowledged; then the patients ready for discharge, the discharge instructions to print and the claim slips.
constexpr const char* kReceived = R"(
UPDATE PATIENT_DATA.tbRoom_Transfer_Communication SET ReceivedDate = datetime('now'), ReceivedHost = 'FLOOR'
WHERE DestinationStationID = 'ICU' AND (RecordStatus IS NULL OR RecordStatus = '') AND ReceivedDate IS NULL)";
constexpr const char* kFirstWatches[] = {
    R"(SELECT EXISTS (SELECT 1 FROM PATIENT_DATA.tbRoom_Transfer_Communication WHERE DestinationStationID = 'ICU'
       AND (RecordStatus IS NULL OR RecordStatus = '')))",
    R"(SELECT EXISTS (SELECT 1 FROM main.tbNurseStationResults WHERE StationID = 'ICU' AND IsPanic = 1
       AND ResultDate >= datetime('now', '-1 day')))",
    R"(SELECT EXISTS (SELECT 1 FROM main.tbNurseCommunicationFile WHERE RecordStatus = 'R' AND StationID = 'ICU'
       AND RevokeDate >= datetime('now', '-1 day') AND RevAcknow_Date IS NULL))",
    R"(SELECT EXISTS (SELECT 1 FROM BUILD_FILE.tbCoRoom r CROSS JOIN PATIENT_DATA.tbPatient p ON p.RoomID = r.RoomID
       WHERE r.StationID = 'ICU' AND p.DcrDate IS NULL AND NOT EXISTS (SELECT 1 FROM
       main.tbNurseNewPatientAcknowledgement a WHERE a.IDNum = p.IDNum)))",
};
// Whether anyone is ready for discharge, and whether the first of them has waited twenty minutes past the time kept
// for him (the assistant then shows itself).
constexpr const char* kReadyForDischarge = R"(
SELECT COUNT(*) > 0, MIN(d.GoodUpTo) <= datetime('now', '-20 minutes') FROM BUILD_FILE.tbCoRoom r CROSS JOIN
PATIENT_DATA.tbPatient p ON p.RoomID = r.RoomID JOIN main.tbNurseDischargeNotice d ON d.IDNum = p.IDNum
WHERE r.StationID = 'ICU' AND p.DcrDate IS NULL AND d.RecordStatus = 'P' AND d.ClearDate IS NOT NULL)";
constexpr const char* kOneShotWatches[] = {
    R"(SELECT EXISTS (SELECT 1 FROM BUILD_FILE.tbCoRoom r CROSS JOIN PATIENT_DATA.tbPatient p ON p.RoomID = r.RoomID
       JOIN main.tbNurseDischargeNotice d ON d.IDNum = p.IDNum WHERE r.StationID = 'ICU' AND p.DcrDate IS NULL
       AND d.RecordStatus = 'P') OR EXISTS (SELECT 1 FROM PATIENT_DATA.tbPatient p JOIN BUILD_FILE.tbCoRoom r
       ON r.RoomID = p.RoomID JOIN main.tbNurseDischargeNotice d ON d.IDNum = p.IDNum WHERE p.DcrDate >=
       date('now') AND r.StationID = 'ICU' AND d.RecordStatus IN ('P', 'F')))",
    R"(SELECT EXISTS (SELECT 1 FROM BILLING.tbBillClaimSlip s JOIN PATIENT_DATA.tbPatient p ON p.IDNum = s.IDNum
       JOIN BUILD_FILE.tbCoRoom r ON r.RoomID = p.RoomID WHERE s.Status IS NULL AND r.StationID = 'ICU'))",
};

// The station's settings: the hospital's and the unit's one row each, and the station's switches.
void ReadSettings(sqlite3* h) {
    for (const char* sql : {"SELECT * FROM PATIENT_DATA.tbHospitalInfo h CROSS JOIN main.tbNursing_Settings s LIMIT 1",
                            "SELECT Field, value FROM main.tbNurseSetup WHERE status = '1'"}) {
        sqlite3_stmt* st = Prepare(h, sql);
        while (sqlite3_step(st) == SQLITE_ROW) {
        }
        sqlite3_finalize(st);
    }
}

void Watch(sqlite3* h, const char* const* checks, size_t count, int& shown) {
    Exec(h, "BEGIN");
    for (size_t i = 0; i < count; ++i)
        shown += Exists(h, checks[i]) ? 1 : 0;
    Exec(h, "COMMIT");
}

// An assistant character loaded from its drawing beside the program, hidden until it is needed.
std::unique_ptr<QSvgRenderer> LoadCharacter(const QString& programFolder, const char* name) {
    auto drawing = std::make_unique<QSvgRenderer>(QDir(programFolder).filePath(QLatin1String(name) + ".svg"));
    if (!drawing->isValid() || !drawing->elementExists(QStringLiteral("body"))) std::exit(3);
    return drawing;
}

// The splash: a logo drawn on a window of its own, shown modally until painted.
void ShowSplash(QWidget* parent) {
    QDialog splash(parent, Qt::SplashScreen);
    QPixmap logo(360, 120);
    logo.fill(Qt::transparent);
    {
        QPainter p(&logo);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(0x2a, 0x6f, 0xb5));
        p.drawRoundedRect(QRectF(10, 10, 100, 100), 18, 18);
        p.setFont(QFont(QStringLiteral("Sans Serif"), 30, QFont::Bold));
        p.drawText(QRectF(125, 10, 235, 70), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Nursing"));
    }
    auto* picture = new QLabel(&splash);
    picture->setPixmap(logo);
    (new QVBoxLayout(&splash))->addWidget(picture);
    class CloseOncePainted : public QObject {
    public:
        explicit CloseOncePainted(QDialog& d) : d_(d) {}
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Paint && watched == &d_) QTimer::singleShot(0, &d_, &QDialog::accept);
            return false;
        }

    private:
        QDialog& d_;
    } closer(splash);
    splash.installEventFilter(&closer);
    splash.exec();
}

struct Characters {
    std::unique_ptr<QSvgRenderer> first, second;
};

// Signs the user in and shows the census in the main window; the census's list.
QTableWidget* ShowCensus(const QString& folder, const QByteArray& user, const QString& programFolder,
                         QMainWindow& main, Characters& characters) {
    sqlite3* h = OpenHospital(folder);
    Exec(h, "ATTACH DATABASE '" + QFile::encodeName(QDir(folder).filePath(QStringLiteral("BILLING.db"))) +
                "' AS BILLING");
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
    Exec(h, "BEGIN");
    ReadSettings(h);
    Exec(h, "COMMIT");

    auto* area = new QMdiArea(&main);
    main.setCentralWidget(area);
    main.setWindowTitle(QStringLiteral("Nursing Station - ICU"));
    for (const char* menu : {"&File", "&Patient", "&Reports", "&Utilities", "&Window", "&Help"})
        main.menuBar()->addMenu(QString::fromLatin1(menu))->addAction(QStringLiteral("E&xit"));
    main.statusBar()->showMessage(name);
    QImageReader background(QDir(programFolder).filePath(QStringLiteral("Main Menu1.jpg")));
    const QSize desktop = main.screen() ? main.screen()->virtualSize() : QSize();
    if (desktop.isValid()) background.setScaledSize(background.size().scaled(desktop, Qt::KeepAspectRatioByExpanding));
    area->setBackground(QBrush(QPixmap::fromImage(background.read())));
    characters.first = LoadCharacter(programFolder, "merlin");
    int shown = 0;
    Exec(h, "BEGIN IMMEDIATE");
    Exec(h, kReceived);
    Exec(h, "COMMIT");
    Watch(h, kFirstWatches, std::size(kFirstWatches), shown);
    main.showMaximized();
    // A second later, the start's one-shot step.
    characters.second = LoadCharacter(programFolder, "genie");
    Exec(h, "BEGIN");
    sqlite3_stmt* ready = Prepare(h, kReadyForDischarge);
    const bool due = sqlite3_step(ready) == SQLITE_ROW && sqlite3_column_int(ready, 1) != 0;
    shown += sqlite3_column_int(ready, 0);
    sqlite3_finalize(ready);
    Exec(h, "COMMIT");
    if (due) {
        // The character drawn in a small window of its own, over the main window.
        auto* genie = new QLabel(&main, Qt::Tool | Qt::FramelessWindowHint);
        QPixmap drawing(128, 128);
        drawing.fill(Qt::transparent);
        QPainter p(&drawing);
        characters.second->render(&p, QStringLiteral("body"));
        p.end();
        genie->setPixmap(drawing);
        genie->show();
    }
    Watch(h, kOneShotWatches, std::size(kOneShotWatches), shown);
    main.statusBar()->showMessage(name + QStringLiteral(" (%1)").arg(shown));
    ShowSplash(&main);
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
    if (argc >= 5 && qstrcmp(argv[1], "census") == 0) {
        // The user signs in as soon as the dialog is on the screen.
        user->setText(QString::fromLocal8Bit(argv[3]));
        QTimer::singleShot(0, &dialog, &QDialog::accept);
        if (dialog.exec() != QDialog::Accepted) return 1;
        QMainWindow main;
        Characters characters;
        QTableWidget* list = ShowCensus(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]),
                                        QString::fromLocal8Bit(argv[4]), main, characters);
        HoldOncePainted hold(&main, list->viewport());
        app.installEventFilter(&hold);
        return app.exec();
    }
    HoldOncePainted hold(&dialog);
    app.installEventFilter(&hold);
    return dialog.exec();
}
