// The discharge window's list of the unit's cleared patients, as the nurse opens it or returns to it: the settings
// read, the procedure's rows and the grid filled. And the two saves that end a stay in a room, durability on: a
// discharge home from that window, and a room transfer from the chart.
#include "HospitalScale.h"
#include "chart/frmFinal.h"
#include "core/HospitalSettings.h"
#include "core/frmTransaction_UserValidation.h"
#include "core/modGlobals.h"
#include "discharge/frmDischargeComm.h"
#include "discharge/frmDischargeMenu.h"
#include "platform/db/Connection.h"
#include "platform/text/ZoneFree.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Prompter.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <cstdio>
#include <utility>
#include <vector>

namespace {

void BM_DischargeWindowList(benchmark::State& state) {
    bench::OpenHospital();
    modGlobals::LoadHospitalSettings();
    discharge::frmDischargeComm window;
    for (auto _ : state) {
        window.Form_Load();
        benchmark::DoNotOptimize(window.mshFlexDcrList->rowCount());
    }
}

// Every question is answered Yes and the nurse signs in when asked; a refusal is printed, so a save that did not
// happen is seen.
// A discharge or a transfer writes the admission and the station log; admitting's transfer also the beds' status in
// the room catalogue.
QStringList WrittenByBedChange() {
    return {QStringLiteral("STATION.db"), QStringLiteral("PATIENT_DATA.db"), QStringLiteral("BUILD_FILE.db")};
}

class DischargingNurse : public ui::Prompter {
public:
    ui::Answer MsgBox(const QString& text, ui::Buttons, const QString&, ui::Icon, int) override {
        if (!text.contains(QStringLiteral("successfully")) && !text.contains(QStringLiteral("Do you want to proceed")) &&
            !text.contains(QStringLiteral("Are you sure")))
            std::fprintf(stderr, "message: %s\n", qPrintable(text));
        return ui::Answer::Yes;
    }
    int ShowModal(QDialog& d) override {
        if (!dynamic_cast<frmTransaction_UserValidation*>(&d)) return 0;
        modGlobals::ValidatedUserID = QStringLiteral("N1001");
        return 1;
    }
    QString SaveFileName(const QString&, const QString&, const QString&) override { return {}; }
};

void BM_DischargeSave(benchmark::State& state) {
    ui::SetPrompter(std::make_unique<DischargingNurse>());
    bench::WritableCopy copy(QStringLiteral("discharge"), WrittenByBedChange());
    modGlobals::LoadHospitalSettings();
    discharge::frmDischargeComm window;
    window.Form_Load();
    if (window.mshFlexDcrList->IsEmpty()) return state.SkipWithError("nobody is ready for discharge");
    const QString idNum = window.mshFlexDcrList->TextMatrix(1, 1);
    for (auto _ : state) {
        state.PauseTiming();
        modGlobals::Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET DcrDate = NULL WHERE IDNum = ?"),
                                 {idNum});
        window.Form_Load();
        window.mshFlexDcrList->setCurrentCell(1, 3);
        window.mshFlexDcrList_DblClick();
        window.txtFinalDiagnosis->setPlainText(QStringLiteral("Community-acquired pneumonia, resolved"));
        window.ChooseResult(1);
        window.ChooseDisposition(0);
        state.ResumeTiming();
        window.lblExit_Click(1);
    }
    if (!modGlobals::Db().Open(QStringLiteral("SELECT IDNum FROM PATIENT_DATA..tbPatient WHERE IDNum = ? AND "
                                              "DcrDate IS NULL"),
                               {idNum})
             .Eof())
        state.SkipWithError("the discharge was not saved");
}
QUELLMAR_BENCHMARK(BM_DischargeSave)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::Times(10))
    ->Repetitions(bench::Repeats(7))
    ->ReportAggregatesOnly(true);

// The station log line every save of the unit writes with it.
constexpr const char* kStationLog = "INSERT INTO main.tbStationLogs (Idnum, Transdate, Remarks, UserID, Hostname, StationID) "
                                    "VALUES (?1, datetime('now'), ?2, 'N1001', 'BENCH', 'ICU')";

// By hand: the admission's row read again inside the transaction to guard the save (what the window loaded of it,
// and that it is still open), the admission discharged with its result and disposition (its bed is free once it
// ends: the room file is admitting's), the final diagnosis and the station log line, in one transaction (durability
// on); then the patients ready for discharge read again for the window's list, as the window shows them after the
// save.
void BM_DischargeSave_Floor(benchmark::State& state) {
    ui::SetPrompter(std::make_unique<DischargingNurse>());
    bench::WritableCopy copy(QStringLiteral("discharge-floor"), WrittenByBedChange());
    modGlobals::LoadHospitalSettings();
    discharge::frmDischargeComm window;
    window.Form_Load();
    if (window.mshFlexDcrList->IsEmpty()) return state.SkipWithError("nobody is ready for discharge");
    const QByteArray id = window.mshFlexDcrList->TextMatrix(1, 1).toUtf8();
    bench::Floor floor(copy.Folder());
    sqlite3_stmt* admission = floor.Prepare(R"(
UPDATE PATIENT_DATA.tbPatient SET DcrDate = strftime('%Y-%m-%d %H:%M:%f', 'now'), ResultID = '2', DispositionID = '1', ReasonReferredTo = '',
       ReferredTo = '', HospID = '' WHERE IDNum = ?1 AND DcrDate IS NULL)");
    sqlite3_stmt* history = floor.Prepare(
        "UPDATE PATIENT_DATA.tbPatientHistory SET FinalDiagnosis = ?2, HAMAReason = '' WHERE IDNum = ?1");
    sqlite3_stmt* log = floor.Prepare(kStationLog);
    sqlite3_stmt* again = floor.Prepare("UPDATE PATIENT_DATA.tbPatient SET DcrDate = NULL WHERE IDNum = ?1");
    sqlite3_stmt* guard = floor.Prepare(R"(
SELECT h.FinalDiagnosis, h.HAMAReason, p.DispositionID, p.ResultID, p.ReasonReferredTo, p.ReferredTo, p.HospID, p.DcrDate
FROM PATIENT_DATA.tbPatient p LEFT JOIN PATIENT_DATA.tbPatientHistory h ON h.IDNum = p.IDNum WHERE p.IDNum = ?1)");
    sqlite3_stmt* ready = floor.Prepare(R"(
SELECT p.IDNum, p.HospNum, m.LastName, m.FirstName, m.MiddleName, d.NoticeDate, d.ClearDate, p.AdmDate, p.RoomID,
       p.AttendingDr1, d.GoodUpTo
FROM BUILD_FILE.tbCoRoom r CROSS JOIN PATIENT_DATA.tbPatient p ON p.RoomID = r.RoomID
JOIN main.tbNurseDischargeNotice d ON d.IDNum = p.IDNum LEFT JOIN PATIENT_DATA.tbMaster m ON m.HospNum = p.HospNum
WHERE r.StationID = 'ICU' AND p.DcrDate IS NULL AND d.RecordStatus = 'P' AND d.ClearDate IS NOT NULL
ORDER BY d.GoodUpTo IS NULL, d.GoodUpTo)");
    for (auto _ : state) {
        floor.Exec("BEGIN IMMEDIATE");
        floor.Rows(guard, {id});
        floor.Rows(admission, {id});
        floor.Rows(history, {id, "Community-acquired pneumonia, resolved"});
        floor.Rows(log, {id, "Discharged patient"});
        floor.Exec("COMMIT");
        floor.Exec("BEGIN");
        floor.Rows(ready);
        floor.Exec("COMMIT");
        state.PauseTiming();
        floor.Rows(again, {id});
        state.ResumeTiming();
    }
}
QUELLMAR_BENCHMARK(BM_DischargeSave_Floor)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::Times(10))
    ->Repetitions(bench::Repeats(7))
    ->ReportAggregatesOnly(true);

// The two beds of a transfer and their status in the room file, to give them back after a round.
using Beds = std::vector<std::pair<QString, QString>>;

Beds BedsOf(const QString& from, const QString& to) {
    Beds beds;
    for (const QString& room : {from, to}) {
        const db::Recordset r = modGlobals::Db().Open(
            QStringLiteral("SELECT Status FROM BUILD_FILE..tbCoRoom WHERE RoomID = ?"), {room});
        beds.emplace_back(room, r.Eof() ? QString() : r.Fields(QStringLiteral("Status")).Text());
    }
    return beds;
}

void RestoreBeds(const Beds& beds) {
    for (const auto& [room, status] : beds)
        modGlobals::Db().Execute(QStringLiteral("UPDATE BUILD_FILE..tbCoRoom SET Status = ? WHERE RoomID = ?"),
                                 {status, room});
}

void BM_RoomTransferSave(benchmark::State& state) {
    ui::SetPrompter(std::make_unique<DischargingNurse>());
    bench::WritableCopy copy(QStringLiteral("transfer"), WrittenByBedChange());
    modGlobals::Db().Execute(
        QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET IsAllowRoomTransferWithPendingRequest = 1"));
    modGlobals::LoadHospitalSettings();
    bool moved = true;
    for (auto _ : state) {
        state.PauseTiming();
        frmFinal* chart = bench::OpenUnitChart();
        if (!chart) return state.SkipWithError("no chart");
        const QString idNum = chart->txtId->text().trimmed(), room = chart->txtRoom->text().trimmed();
        const QString to = room == u"ICU-15" ? QStringLiteral("ICU-14") : QStringLiteral("ICU-15");
        const Beds beds = BedsOf(room, to);
        discharge::frmDischargeMenu window;
        window.Form_Load();
        // The move is dated at the second the window shows, the server's clock as the window loaded.
        const QDateTime since = text::ZoneFree(modGlobals::ServerNow.date(),
                                               QTime(modGlobals::ServerNow.time().hour(),
                                                     modGlobals::ServerNow.time().minute(),
                                                     modGlobals::ServerNow.time().second()));
        window.txtNewRoom->setText(to);
        window.txtNewRoom_Validate();
        // The station's event loop has laid out and drawn the chart and the window before the nurse clicks.
        QCoreApplication::processEvents();
        state.ResumeTiming();
        window.cmdTransfer_Click(0);
        // What the click left to the station's loop is its too; the closed chart's deletion is let go outside it, as
        // the floor's window is kept.
        QCoreApplication::processEvents();
        state.PauseTiming();
        moved = moved && window.Transferred();
        // The round's move taken back, the patient in the bed the census had and both beds as they were: the next
        // round, within the same second, moves him again after his last move as every move must be, from the
        // same state.
        modGlobals::Db().Execute(
            QStringLiteral("DELETE FROM PATIENT_DATA..tbAdmRoomTransfer WHERE IDNum = ? AND TransferDate >= ?"),
            {idNum, since});
        modGlobals::Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET RoomID = ? WHERE IDNum = ?"),
                                 {room, idNum});
        RestoreBeds(beds);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
        if (!moved) break;
    }
    if (!moved) state.SkipWithError("a transfer was not saved");
    ui::Forms::DestroyAll();
}
QUELLMAR_BENCHMARK(BM_RoomTransferSave)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::Times(10))
    ->Repetitions(bench::Repeats(7))
    ->ReportAggregatesOnly(true);

// By hand, what the save must do: the validation dialog made and answered (a user box, a code box and two buttons),
// the account's billing date and the validated user's rights read before the transaction (one read); then, in one transaction (durability on), the admission's room read again to guard the
// save (still open, still in the room the window loaded) with the new room's row of the room file (its station and
// rate as the box accepted them), the open oxygen tank and the server's clock, the transfer recorded, the old bed
// freed and the new one taken, the admission moved, the room the unit kept for the patient looked for and ended, and
// the station log line; then the chart's window closed.
void BM_RoomTransferSave_Floor(benchmark::State& state) {
    ui::SetPrompter(std::make_unique<DischargingNurse>());
    bench::WritableCopy copy(QStringLiteral("transfer-floor"), WrittenByBedChange());
    frmFinal* chart = bench::OpenUnitChart();
    if (!chart) return state.SkipWithError("no chart");
    const QByteArray id = chart->txtId->text().trimmed().toUtf8(), room = chart->txtRoom->text().trimmed().toUtf8();
    const QByteArray to = room == "ICU-15" ? "ICU-14" : "ICU-15";
    bench::Floor floor(copy.Folder());
    sqlite3_stmt* transfer = floor.Prepare(R"(
INSERT INTO PATIENT_DATA.tbAdmRoomTransfer (IDNum, FromRoomID, ToRoomID, TransferDate, RoomRate, RoomIn, UserID)
VALUES (?1, ?2, ?3, strftime('%Y-%m-%d %H:%M:%f', 'now'), 6500, '0', 'N1001'))");
    sqlite3_stmt* freed = floor.Prepare(R"(
UPDATE BUILD_FILE.tbCoRoom SET Status = 'V' WHERE RoomID = ?2
AND NOT EXISTS (SELECT 1 FROM PATIENT_DATA.tbPatient o WHERE o.RoomID = ?2 AND o.DcrDate IS NULL AND o.IDNum <> ?1))");
    sqlite3_stmt* taken = floor.Prepare("UPDATE BUILD_FILE.tbCoRoom SET Status = 'O' WHERE RoomID = ?1");
    sqlite3_stmt* moved = floor.Prepare("UPDATE PATIENT_DATA.tbPatient SET RoomID = ?2 WHERE IDNum = ?1 AND DcrDate IS NULL");
    sqlite3_stmt* log = floor.Prepare(kStationLog);
    sqlite3_stmt* account = floor.Prepare(
        "SELECT BillingDate, (SELECT EmployeeRights FROM main.tbNurseUserRights WHERE EmployeeID = 'N1001') "
        "FROM PATIENT_DATA.tbPatient WHERE IDNum = ?1");
    sqlite3_stmt* guard = floor.Prepare(R"(
SELECT p.RoomID, n.StationID, c.RoomRate, EXISTS (SELECT 1 FROM main.tbOpenCloseTank t WHERE t.IDNum = p.IDNum AND
       t.Status = 1), datetime('now')
FROM PATIENT_DATA.tbPatient p LEFT JOIN BUILD_FILE.tbCoRoom n ON n.RoomID = ?2
LEFT JOIN BUILD_FILE.tbCoRoomClass c ON c.RoomClassID = n.RoomClassID WHERE p.IDNum = ?1 AND p.DcrDate IS NULL)");
    sqlite3_stmt* kept =
        floor.Prepare("SELECT RoomID, StationID, RoomRate FROM main.tbNurseMaintainedRoom WHERE IDNum = ?1 AND "
                      "RecordStatus = 'A'");
    sqlite3_stmt* keptEnded = floor.Prepare(
        "UPDATE main.tbNurseMaintainedRoom SET RecordStatus = 'R' WHERE IDNum = ?1 AND RecordStatus = 'A'");
    // The round's move is the admission's newest row: taken back after the round, with the beds as they were.
    sqlite3_stmt* takenBack = floor.Prepare(
        "DELETE FROM PATIENT_DATA.tbAdmRoomTransfer WHERE rowid = (SELECT MAX(rowid) FROM PATIENT_DATA.tbAdmRoomTransfer "
        "WHERE IDNum = ?1)");
    sqlite3_stmt* bedBack = floor.Prepare("UPDATE BUILD_FILE.tbCoRoom SET Status = ?2 WHERE RoomID = ?1");
    const Beds beds = BedsOf(QString::fromUtf8(room), QString::fromUtf8(to));
    QWidget chartWindow;
    chartWindow.resize(1000, 700);
    for (auto _ : state) {
        state.PauseTiming();
        chartWindow.show();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        {
            QDialog validation;
            auto* form = new QFormLayout(&validation);
            form->addRow(QStringLiteral("User ID"), new QLineEdit(&validation));
            auto* code = new QLineEdit(&validation);
            code->setEchoMode(QLineEdit::Password);
            form->addRow(QStringLiteral("Access Code"), code);
            form->addRow(new QPushButton(QStringLiteral("OK"), &validation),
                         new QPushButton(QStringLiteral("Cancel"), &validation));
        }
        floor.Exec("BEGIN");
        floor.Rows(account, {id});
        floor.Exec("COMMIT");
        floor.Exec("BEGIN IMMEDIATE");
        floor.Rows(guard, {id, to});
        floor.Rows(transfer, {id, room, to});
        floor.Rows(freed, {id, room});
        floor.Rows(taken, {to});
        floor.Rows(moved, {id, to});
        floor.Rows(kept, {id});
        floor.Rows(keptEnded, {id});
        floor.Rows(log, {id, "Room transfer to " + to});
        floor.Exec("COMMIT");
        chartWindow.hide();
        QCoreApplication::processEvents();
        state.PauseTiming();
        floor.Rows(takenBack, {id});
        floor.Rows(moved, {id, room});
        for (const auto& [bed, status] : beds) floor.Rows(bedBack, {bed.toUtf8(), status.toUtf8()});
        state.ResumeTiming();
    }
    ui::Forms::DestroyAll();
}
QUELLMAR_BENCHMARK(BM_RoomTransferSave_Floor)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::Times(10))
    ->Repetitions(bench::Repeats(7))
    ->ReportAggregatesOnly(true);

} // namespace

QUELLMAR_BENCHMARK(BM_DischargeWindowList)->Unit(benchmark::kMillisecond);
