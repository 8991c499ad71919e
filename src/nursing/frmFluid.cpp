/*
 * Shows and saves a patient's fluid intake and output for one date, in three shift columns and a
 * 24-hour column, each stored as one row of tbNurseFluid. SetPatient must come before Form_Load,
 * which picks the server's date and loads the sheet; a new date loads it again. Loading keeps each
 * column's row in stored_, and a column's Save replaces the row only while the database still
 * matches that copy. Printing passes the patient and a date, or all dates, to a report.
 */
#include "nursing/frmFluid.h"
#include "chart/MainWindowLink.h"
#include "core/Validation.h"
#include "core/clsParameters.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/db/SeenRows.h"
#include "platform/ui/ChangedElsewhere.h"
#include "platform/ui/Forms.h"
#include "platform/ui/KeyAdapter.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/TypedDateTime.h"
#include "shell/ReportWrapper.h"

#include <QCloseEvent>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <stdexcept>

using namespace modGlobals;

namespace {

// This order is shared by the captions, the box lists in the constructor and in ColumnBoxes, and
// the INSERT in cmdSave_Click. Changing it in one place alone would store or show values under the
// wrong heading.
const char* const kValueColumns[7] = {"Oral", "Parenteral", "InputTotal", "Urine", "Drainage", "Others", "OutputTotal"};
// The first set is for shifts starting at 7 AM, the second for 6 AM; Form_Load picks one. The
// column's index is also the Shift value in the table, so 3 is the 24-hour total.
const char* const kHeaders[2][4] = {{"7 AM - 3 PM", "3 PM  - 11 PM", "11 PM  -  7 AM", "24 Hrs. TOTAL"},
                                    {"6 AM - 2 PM", "2 PM  - 10 PM", "10 PM  -  6 AM", "24 Hrs. TOTAL"}};

} // namespace

frmFluid::frmFluid(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmFluid"));
    setWindowTitle(QStringLiteral("Fluid Intake and Output Entry"));
    // Closing must not delete the widget by itself, since closeEvent still hands it on to be
    // unloaded.
    setAttribute(Qt::WA_DeleteOnClose, false);

    auto* patient = new QGroupBox(QStringLiteral("Patient Information"), this);
    lblID = new QLabel(patient);
    lblID->setObjectName(QStringLiteral("lblID"));
    lblPatient = new QLabel(patient);
    lblPatient->setObjectName(QStringLiteral("lblPatient"));
    QFont bold = lblID->font();
    bold.setBold(true);
    lblID->setFont(bold);
    lblPatient->setFont(bold);
    auto* info = new QGridLayout(patient);
    info->addWidget(new QLabel(QStringLiteral("Admission No.:"), patient), 0, 0);
    info->addWidget(lblID, 0, 1);
    info->addWidget(new QLabel(QStringLiteral("Patient Name:"), patient), 1, 0);
    info->addWidget(lblPatient, 1, 1);
    info->setColumnStretch(1, 1);
    patient->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);

    dtpDate = ui::NewTypedBox<QDateEdit>(this);
    dtpDate->setObjectName(QStringLiteral("dtpDate"));
    dtpDate->setCalendarPopup(true);
    dtpDate->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(new QLabel(QStringLiteral("Date:"), this));
    dateRow->addWidget(dtpDate);
    dateRow->addStretch();

    auto* shifts = new QGroupBox(this);
    auto* shiftGrid = new QGridLayout(shifts);
    Label29 = new QLabel(shifts);
    Label29->setObjectName(QStringLiteral("Label29"));
    Label29->setFont(bold);
    shiftGrid->addWidget(Label29, 0, 0, 1, 6);
    // Headed by its column's own "24 Hrs. TOTAL" label.
    auto* total = new QGroupBox(this);
    auto* totalGrid = new QGridLayout(total);

    const char* captions[7] = {"Oral:", "Parenteral:", "Total:", "Urine:", "Drainage:", "Others:", "Total:"};
    // Pointers to the member arrays, so that one loop can create each box and store it in its own
    // member.
    std::array<std::array<QLineEdit*, Columns>*, 7> boxes{&txtOral,     &txtParenteral, &txtInputTotal, &txtUrine,
                                                          &txtDrainage, &txtOthers,     &txtOutputTotal};
    for (int c = 0; c < Columns; ++c) {
        QWidget* frame = c < 3 ? static_cast<QWidget*>(shifts) : static_cast<QWidget*>(total);
        QGridLayout* grid = c < 3 ? shiftGrid : totalGrid;
        // A shift takes two grid columns, one for captions and one for boxes: shift 2 uses 4 and
        // 5. The 24-hour column has a grid of its own and starts at 0.
        const int col = c < 3 ? c * 2 : 0;
        lblShift[c] = new QLabel(frame);
        lblShift[c]->setObjectName(QStringLiteral("lblShift_%1").arg(c));
        lblShift[c]->setAlignment(Qt::AlignCenter);
        lblShift[c]->setFont(bold);
        grid->addWidget(lblShift[c], 1, col, 1, 2);
        int row = 2;
        for (int b = 0; b < 7; ++b) {
            // The group headings take a row each, so the rows run: 2 INPUT, 3 to 5 its boxes, 6
            // OUTPUT, 7 to 10 its boxes, and 11 the Save button.
            if (b == 0 || b == 3) {
                auto* group = new QLabel(QLatin1String(b == 0 ? "INPUT" : "OUTPUT"), frame);
                group->setFont(bold);
                grid->addWidget(group, row++, col, 1, 2);
            }
            auto* box = new QLineEdit(frame);
            box->setObjectName(QStringLiteral("txt%1_%2").arg(QLatin1String(kValueColumns[b])).arg(c));
            box->setAlignment(Qt::AlignRight);
            box->setMaxLength(20);
            (*boxes[b])[c] = box;
            grid->addWidget(new QLabel(QString::fromLatin1(captions[b]), frame), row, col);
            grid->addWidget(box, row++, col + 1);
        }
        // Each column's own Save, reached by Tab from its last box.
        cmdSave[c] = new QPushButton(QStringLiteral("Save"), frame);
        cmdSave[c]->setObjectName(QStringLiteral("cmdSave_%1").arg(c));
        grid->addWidget(cmdSave[c], row, col, 1, 2);
        connect(cmdSave[c], &QPushButton::clicked, this, [this, c] { cmdSave_Click(c); });
    }
    // The three shift names stand in one header over their columns.
    Label29->hide();

    const char* commands[3] = {"Close", "Print", "Print All"};
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // Only the order on screen differs, with Close last; the index stays the one Command1_Click
    // switches on.
    for (int i : {1, 2, 0}) {
        Command1[i] = new QPushButton(QString::fromLatin1(commands[i]), this);
        Command1[i]->setObjectName(QStringLiteral("Command1_%1").arg(i));
        buttons->addWidget(Command1[i]);
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    }

    auto* sheet = new QHBoxLayout;
    sheet->addWidget(shifts, 3);
    sheet->addWidget(total, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(patient);
    layout->addLayout(dateRow);
    layout->addLayout(sheet);
    layout->addStretch();
    layout->addLayout(buttons);
    connect(dtpDate, &QDateEdit::dateChanged, this, [this] { dtpDate_Change(); });
}

// key_ is what the queries and the report use, while the two labels only display. Nothing is
// reloaded here, so a call after Form_Load would leave the former patient's values on the sheet.
void frmFluid::SetPatient(const QString& HospNum, const QString& IdNum, const QString& PatientName) {
    key_ = HospNum;
    lblID->setText(IdNum);
    lblPatient->setText(PatientName);
}

QString frmFluid::DateKey(const QDate& date) {
    // One fixed form of the date for reading, saving and printing, so that a saved row is found
    // again whatever format the date box displays.
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

std::array<QLineEdit*, 7> frmFluid::ColumnBoxes(int Index) const {
    return {txtOral[Index],     txtParenteral[Index], txtInputTotal[Index], txtUrine[Index],
            txtDrainage[Index], txtOthers[Index],     txtOutputTotal[Index]};
}

void frmFluid::Form_Load() {
    const int headers = clsParameters::Shared().NurseShift6AMTime ? 1 : 0;
    QStringList names;
    for (int c = 0; c < Columns; ++c) {
        lblShift[c]->setText(QString::fromLatin1(kHeaders[headers][c]));
        if (c < 3) names << lblShift[c]->text();
    }
    Label29->setText(names.join(QStringLiteral("          ")));
    try {
        RefreshServerDate();
    } catch (const std::exception& e) {
        // The sheet still opens after this error, with whatever date ServerNow holds.
        ShowErrorMessage(e);
    }
    // Setting the date would otherwise fire dateChanged and load the sheet a second time. The
    // direct call below also covers the case where the box already held that date and no signal
    // would come.
    const QSignalBlocker quiet(dtpDate);
    dtpDate->setDate(ServerNow.date());
    LoadFluidSheet(dtpDate->date());
}

void frmFluid::dtpDate_Change() {
    LoadFluidSheet(dtpDate->date());
}

void frmFluid::ClearFluidSheet() {
    for (int c = 0; c < Columns; ++c)
        for (QLineEdit* box : ColumnBoxes(c))
            box->clear();
}

namespace {
// A column's row as the save compares it with what the sheet showed: its values, who saved it and when.
QStringList FluidRowColumns() {
    QStringList columns;
    for (const char* c : kValueColumns) columns << QString::fromLatin1(c);
    // With the user and time included, a row saved again elsewhere with the same seven values
    // still counts as changed.
    return columns << QStringLiteral("NurseID") << QStringLiteral("Transdate");
}
} // namespace

void frmFluid::LoadFluidSheet(const QDate& date) {
    // Boxes and kept rows are emptied before the query, so a date without rows, or a failed read,
    // does not leave another date's values on the sheet or in the baseline.
    ClearFluidSheet();
    stored_ = {};
    try {
        for (db::Recordset rs = Db().Open(QStringLiteral("SELECT * FROM STATION..tbNurseFluid WHERE IDNUM = ? and "
                                                         "DateEntered = ?"),
                                          {key_, DateKey(date)});
             !rs.Eof(); rs.MoveNext()) {
            bool numeric = false;
            const int shift = rs.Fields(QStringLiteral("Shift")).Text().trimmed().toInt(&numeric);
            // The shift becomes an array index, so it is checked first: "0" to "3" pass, while "4"
            // or a text that is no number throws. The catch below reports it and the remaining
            // rows are not read.
            if (!numeric || shift < 0 || shift >= Columns)
                throw std::runtime_error(QStringLiteral("The fluid sheet holds a row of shift \"%1\", which is none of "
                                                        "its columns.")
                                             .arg(rs.Fields(QStringLiteral("Shift")).Text())
                                             .toStdString());
            stored_[static_cast<size_t>(shift)] = db::SeenRow(rs, FluidRowColumns());
            const auto boxes = ColumnBoxes(shift);
            for (int b = 0; b < 7; ++b)
                ui::ShowStored(boxes[b], rs.Fields(QLatin1String(kValueColumns[b])).Text());
        }
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
    }
}

// Saves one column and leaves the others as they are. The user is asked for first, because the new
// row carries ValidatedUserID.
void frmFluid::cmdSave_Click(int Index) {
    if (!validation::AskUserUntilAccepted(
            QStringLiteral("Invalid user information. \r\nDo you really want to save this transaction?")))
        return;
    const auto boxes = ColumnBoxes(Index);
    const QString date = DateKey(dtpDate->date());
    const QString shift = QString::number(Index);
    // Used before and after the write, so both copies hold the same columns in the same order and
    // can be compared with stored_ directly.
    const QString columnRow = QStringLiteral("SELECT ") + FluidRowColumns().join(QStringLiteral(", ")) +
                              QStringLiteral(" FROM STATION..tbNurseFluid WHERE IDNUM = ? AND Shift = ? AND "
                                             "DateEntered = ?");
    bool changedElsewhere = false;
    QStringList saved;
    try {
        // A shift of a date holds one row: the new one replaces the old, or the old stays. It is replaced only as
        // this sheet showed it, never over what another station saved since.
        const db::SaveNotice notice(QStringLiteral("The fluid sheet was not saved."));
        db::Transaction work(Db());
        // The locked read, the comparison and the replacement share one transaction, so that
        // another station cannot save in between.
        changedElsewhere = db::SeenRow(Db().OpenLocked(columnRow, {key_, shift, date}), FluidRowColumns()) !=
                           stored_[static_cast<size_t>(Index)];
        if (changedElsewhere) {
            // Ends the transaction here; the message follows after the try block, so nothing stays
            // locked while it is read.
            work.Rollback();
        } else {
            Db().Execute(
                QStringLiteral("DELETE FROM STATION..tbNurseFluid WHERE IDNUM = ? AND Shift = ? AND DateEntered = ?"),
                {key_, shift, date});
            // The values go by position, with the date before the shift, unlike in the DELETE and
            // SELECT. Three keys, seven boxes and the user fill the eleven placeholders; the
            // server supplies the time and the host name.
            Db().Execute(QStringLiteral("INSERT INTO STATION..tbNurseFluid (IDNum, DateEntered, Shift, Oral, "
                                        "Parenteral, InputTotal, Urine, Drainage, Others, OutputTotal, NurseID, "
                                        "Transdate, Hostname) VALUES(?,?,?,?,?,?,?,?,?,?,?,getdate(),host_name())"),
                         {key_, date, shift, boxes[0]->text(), boxes[1]->text(), boxes[2]->text(), boxes[3]->text(),
                          boxes[4]->text(), boxes[5]->text(), boxes[6]->text(), ValidatedUserID});
            // The save time is set by the server, so the new row has to be read back. Without it
            // the next Save of this column would take the nurse's own change for another
            // station's.
            saved = db::SeenRow(Db().OpenLocked(columnRow, {key_, shift, date}), FluidRowColumns());
            work.Commit();
        }
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
        return;
    }
    if (changedElsewhere) {
        ui::TellChangedAtAnotherStation(QStringLiteral("this column of the fluid sheet"));
        return;
    }
    // Taken over only after the commit; a failed save returns earlier and keeps the old baseline
    // for the next try.
    stored_[static_cast<size_t>(Index)] = saved;
    ui::MsgBox(QStringLiteral("Record updated."), ui::Buttons::OKOnly, QStringLiteral("Notification"),
               ui::Icon::Information);
}

void frmFluid::Print(const QString& date) {
    try {
        // The report receives these values by position: patient key, date, patient name.
        OpenReportFile(ReportFilePath(QStringLiteral("FluidInOut.RPT")), {key_, date, lblPatient->text()});
        ShowReport(false, QStringLiteral("Fluid Intake and Output Sheet"), false, false);
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
    }
}

void frmFluid::Command1_Click(int Index) {
    switch (Index) {
    case 1:
        Print(DateKey(dtpDate->date()));
        break;
    case 2:
        // The word stands where a date would, so the same report is opened for the whole record.
        Print(QStringLiteral("ALL"));
        break;
    default:
        close();
        break;
    }
}

// The Close button calls close() and so ends here like the window's own closing. The event is
// accepted first, then the surrounding frame is closed and the form unloaded.
void frmFluid::closeEvent(QCloseEvent* event) {
    event->accept();
    chart::CloseMainWindowFrame(this);
    ui::Forms::Unload(this);
}
