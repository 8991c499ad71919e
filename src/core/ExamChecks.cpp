/*
 * Holds the checks made while exams and items are being ordered: earlier requests and postings,
 * specimen, routine or STAT priority, highest quantity, and overlap with exam profiles.
 * LoadProfileExams fills the profile grid, and the warning and removal functions then compare
 * orders against its columns, so it has to run first. The specimen choice and the two halves of
 * the pending message are shared state that ResetExamChecks clears. Most questions go to the
 * database, and failures reach the caller except where a function traps them itself.
 */
#include "core/ExamChecks.h"
#include "core/Lookup.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/db/FailureMessage.h"
#include "platform/text/Text.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Prompter.h"

#include <QListWidget>
#include <QRadioButton>

namespace modGlobals {

// Head and tail are put around the request date by WarnExamAlreadyRequested. They are only read
// and cleared here, so they must be set beforehand; left empty, the message is just the date.
QString ExamPendingMessageHead;
QString ExamPendingMessageTail;
QString SelectedSpecimenCode;
bool HasMultipleSpecimens = false;

void ResetExamChecks() {
    ExamPendingMessageHead.clear();
    ExamPendingMessageTail.clear();
    SelectedSpecimenCode.clear();
    HasMultipleSpecimens = false;
}

namespace {

using text::Trim;

// A date column as the station shows it in its messages.
QString DateText(const db::Recordset& rs, const QString& field) {
    const db::Field f = rs.Fields(field);
    // A null date gives an empty text, so the message still appears, only without its time.
    if (f.IsNull()) return {};
    return Trim(text::FormatDateTime(f.DateTime()));
}

// Both repeat questions rest on this one procedure, and a row from it is what makes them ask.
db::Recordset ProcessedToday(const QString& IdNum, const QString& ItemCode, const QString& DepartmentCode) {
    return Db().Open(QStringLiteral("STATION..Nurse_CheckExam_Posted ?, ?, ?"),
                     {Trim(IdNum), Trim(ItemCode), Trim(DepartmentCode)});
}

bool AskRepeat(const QString& question, const QString& title) {
    // True means the user answered No, that is, the exam is not to be repeated.
    return ui::MsgBox(question, ui::Buttons::YesNo, title, ui::Icon::Critical) == ui::Answer::No;
}

// The highest quantity of an exam master; the statement is the same for the three masters.
double MaxQty(const QString& table, const QString& key, const QString& ExamCode) {
    // Table and key column are put into the text because names cannot be bound as parameters; they
    // come only from the three fixed callers below, while the exam code is bound. A procedure with
    // open quantity and a MaxQty of 5 gives 5. Without both flags, or for an unknown exam, the
    // answer is 1.
    const db::Recordset rs = Db().Open(
        QStringLiteral("Select Case            When IsNull(Isprocedure,0) = 1 and IsNull(Openquantity,0) = 1 then "
                       "MaxQty            Else 1        End As MaxQty From BUILD_FILE..%1 Where %2 = ?;")
            .arg(table, key),
        {Trim(ExamCode)});
    return rs.Eof() ? 1.0 : rs.Fields(QStringLiteral("MaxQty")).Double();
}

QString Cell(const ui::FlexGrid& grid, int row, int col) { return Trim(grid.TextMatrix(row, col)); }

} // namespace

bool WarnExamAlreadyRequested(const QString& IdNum, const QString& ItemCode, const QString& DepartmentCode) {
    const db::Recordset rs = Db().Open(QStringLiteral("STATION..Nurse_CheckExamStatus ?, ?, ?"),
                                       {Trim(IdNum), Trim(ItemCode), Trim(DepartmentCode)});
    // Any row means the exam is already requested; the message shows the date of the first one
    // only.
    if (rs.Eof()) return false;
    ui::MsgBox(ExamPendingMessageHead + DateText(rs, QStringLiteral("Requestdate")) + ExamPendingMessageTail,
               ui::Buttons::OKOnly, QStringLiteral("Confirmation"), ui::Icon::None);
    return true;
}

bool ConfirmRepeatProcessedExam(const QString& IdNum, const QString& ItemCode, const QString& DepartmentCode) {
    const db::Recordset rs = ProcessedToday(IdNum, ItemCode, DepartmentCode);
    // False covers both nothing processed and a user who answers Yes to the repeat, so the caller
    // goes on in either case.
    if (rs.Eof()) return false;
    return AskRepeat(QStringLiteral("This Request has been PROCCESSED TODAY AT ") +
                         DateText(rs, QStringLiteral("ProcessDate")) + QStringLiteral("! Do you wish to REPEAT it ?"),
                     QStringLiteral("Confirmation "));
}

bool ConfirmRepeatPostedItem(const QString& IdNum, const QString& ItemCode, const QString& DepartmentCode) {
    // Unlike ConfirmRepeatProcessedExam, a database failure is reported here and answers false,
    // the same answer as when nothing was posted.
    return lookup::Trapped(false, [&] {
        const db::Recordset rs = ProcessedToday(IdNum, ItemCode, DepartmentCode);
        if (rs.Eof()) return false;
        return AskRepeat(QStringLiteral("This item has been POSTED TODAY AT ") +
                             DateText(rs, QStringLiteral("ProcessDate")) +
                             QStringLiteral(". Do you wish to REPEAT it ?"),
                         QStringLiteral("Confirmation"));
    });
}

QString LoadLabExamSpecimens(const QString& ExamCode, QString& SpecimenCode) {
    const db::Recordset rs = Db().Open(QStringLiteral("STATION..sp_Nurse_GetLabExam_Specimen ?"), {Trim(ExamCode)});
    // Set before the branches so that it is right for each outcome, including none. No specimen
    // gives code "0" and "None", and a single one is chosen at once. Several leave both codes and
    // the returned description empty, so a choice still has to be made.
    HasMultipleSpecimens = rs.RecordCount() > 1;
    if (rs.Eof()) {
        SelectedSpecimenCode = SpecimenCode = QStringLiteral("0");
        return QStringLiteral("None");
    }
    if (rs.RecordCount() == 1) {
        SelectedSpecimenCode = SpecimenCode = rs.Fields(QStringLiteral("Code")).Text();
        return rs.Fields(QStringLiteral("Description")).Text();
    }
    SelectedSpecimenCode.clear();
    SpecimenCode.clear();
    return {};
}

void SetStatOptionForLabExam(const QString& ExamCode, const PriorityOptions& Option1) {
    // After five is past 17:00:00 of the server's day. The weekday is counted from Sunday = 0 whatever day the
    // server's week starts on (@@DATEFIRST), so Saturday is 6.
    const db::Recordset rs = Db().Open(
        QStringLiteral("Select isnull(stat,'') AS Stat, (datepart(dw,GETDATE()) + @@DATEFIRST - 1) % 7 as DayofWeek, "
                       "case When datepart(hour,GETDATE()) * 3600 + datepart(minute,GETDATE()) * 60 + "
                       "datepart(second,GETDATE()) <= 61200 then 'F' else 'T' END AS AFter5 "
                       "from BUILD_FILE..tbcoLabExam Where LabexamID = ?"),
        {ExamCode});
    // An exam missing from the master leaves both buttons as the previous exam set them.
    if (rs.Eof()) return;
    QRadioButton* routine = Option1[0];
    QRadioButton* stat = Option1[1];
    const QString fixed = rs.Fields(QStringLiteral("Stat")).Text();
    // A fixed priority checks its button and disables the other. The chosen one is enabled again
    // each time because an earlier exam may have disabled it.
    if (fixed == QLatin1String("Y")) {
        stat->setChecked(true);
        routine->setEnabled(false);
        stat->setEnabled(true);
    } else if (fixed == QLatin1String("N")) {
        routine->setChecked(true);
        stat->setEnabled(false);
        routine->setEnabled(true);
    } else {
        routine->setEnabled(true);
        stat->setEnabled(true);
        // Saturday counts as after hours all day, other days only once 17:00:00 has passed: 17 *
        // 3600 is 61200, so 17:00:00 itself still gives routine. With @@DATEFIRST 7, Saturday is
        // weekday 7 and (7 + 7 - 1) % 7 is 6; with @@DATEFIRST 1 it is weekday 6 and (6 + 1 - 1) %
        // 7 is 6 again.
        const bool afterHours = rs.Fields(QStringLiteral("DayofWeek")).Int() == 6 ||
                                rs.Fields(QStringLiteral("AFter5")).Text() == QLatin1String("T");
        (afterHours ? stat : routine)->setChecked(true);
    }
}

bool LoadProfileExams(const QString& ExamCode, ui::FlexGrid& ProfileList) {
    db::Recordset rs = Db().Open(QStringLiteral("STATION..sp_Nurse_Get_ProfileList ?"), {Trim(ExamCode)});
    if (rs.Eof()) return false;
    for (; !rs.Eof(); rs.MoveNext()) {
        int row = 1;
        // An empty cell at row 1, column 1 marks a grid without exams, whose blank row is used
        // first. Otherwise a row is added at the end, so several profiles can stand in the grid
        // together.
        if (!ProfileList.TextMatrix(1, 1).isEmpty()) {
            row = ProfileList.Rows();
            ProfileList.SetRows(row + 1);
        }
        // This order fixes columns 1 to 4 as exam code, exam name, profile code and profile name.
        // The warning and removal functions read the columns by number, so both must change
        // together.
        const char* fields[] = {"ExamID", "ExamName", "ProfileID", "ProfileName"};
        for (int c = 0; c < 4; ++c)
            ProfileList.SetTextMatrix(row, c + 1, rs.Fields(QLatin1String(fields[c])).Text());
    }
    return true;
}

bool WarnOrderListExamInProfile(const ui::FlexGrid& ProfileList, const ui::FlexGrid& Orders, qint16 CodeColumn) {
    // Stops at the first match, so one message appears even when several orders belong to the
    // profile.
    for (int i = 1; i < Orders.Rows(); ++i)
        for (int j = 1; j < ProfileList.Rows(); ++j)
            if (Cell(Orders, i, CodeColumn) == Cell(ProfileList, j, 1)) {
                ui::MsgBox(QStringLiteral("The Exam ") + Cell(ProfileList, j, 2) +
                               QStringLiteral(" in the ORDER LIST is included in this Profile(") +
                               Cell(ProfileList, j, 4) + QStringLiteral(")"),
                           ui::Buttons::OKOnly, QStringLiteral("Notification"), ui::Icon::Exclamation);
                return true;
            }
    return false;
}

void RemoveProfileExamsFromOrders(const ui::FlexGrid& ProfileList, ui::FlexGrid& Orders, qint16 CodeColumn,
                                  QListWidget* LabList) {
    // Removing a row shifts those below it, so the scan starts over after each removal and ends
    // with a pass that removes nothing.
    bool removed = true;
    while (removed) {
        removed = false;
        if (Orders.IsEmpty()) return;
        for (int i = 1; i < Orders.Rows() && !removed; ++i) {
            for (int j = 1; j < ProfileList.Rows(); ++j) {
                if (Cell(Orders, i, CodeColumn) != Cell(ProfileList, j, 1)) continue;
                // The order came from the laboratory list: its entry goes back there, unselected.
                if (CodeColumn == 2 && LabList && !Orders.TextMatrix(i, 11).isEmpty()) {
                    // takeItem hands the entry over to the caller, so it has to be deleted here.
                    delete LabList->takeItem(Orders.TextMatrix(i, 11).toInt());
                    LabList->addItem(Orders.TextMatrix(i, 10));
                    LabList->update();
                }
                // The last data row is blanked instead of removed, so the grid keeps one row to
                // type into. The removed flag stays false then, which ends the outer loop.
                if (Orders.Rows() - 1 > 1) {
                    Orders.removeRow(i);
                    removed = true;
                } else {
                    // Wide grids are cleared up to column 15 or their last column, others up to
                    // 11: 20 columns clear 1 to 15, 14 columns clear 1 to 13. The second limit in
                    // the loop covers grids narrower than 12 columns.
                    const int last = Orders.Cols() > 12 ? std::min(15, Orders.Cols() - 1) : 11;
                    for (int c = 1; c <= last && c < Orders.Cols(); ++c) Orders.SetTextMatrix(i, c, QString());
                }
                // Row i is now gone or blank, so it must not be compared with the remaining
                // profile rows.
                break;
            }
        }
    }
}

bool WarnExamInProfile(const QString& ExamCode, const ui::FlexGrid& ProfileList) {
    // The grid cell is trimmed but ExamCode is compared as given, so it has to arrive without
    // surrounding blanks to match.
    for (int j = 1; j < ProfileList.Rows(); ++j)
        if (ExamCode == Cell(ProfileList, j, 1)) {
            ui::MsgBox(QStringLiteral("This Exam ") + Cell(ProfileList, j, 2) +
                           QStringLiteral(" is included in this Profile(") + Cell(ProfileList, j, 4) +
                           QStringLiteral(")"),
                       ui::Buttons::OKOnly, QStringLiteral("Notification"), ui::Icon::Exclamation);
            return true;
        }
    return false;
}

// Matches on the profile code in column 3, so all exams of that profile leave the grid, not a
// single one. With three rows of one profile and one of another, three passes remove a row each
// and a fourth finds nothing and ends the loop.
void RemoveExamFromGrid(const QString& ProfileCode, ui::FlexGrid& ProfileList) {
    bool removed = true;
    while (removed) {
        removed = false;
        if (ProfileList.IsEmpty()) return;
        for (int j = 1; j < ProfileList.Rows(); ++j) {
            if (Cell(ProfileList, j, 3) != Trim(ProfileCode)) continue;
            if (ProfileList.Rows() - 1 > 1) {
                ProfileList.removeRow(j);
                removed = true;
                break;
            }
            // Blanking the only remaining row empties its first column, which is how
            // LoadProfileExams recognises a free grid and reuses the row.
            for (int c = 1; c <= 4; ++c) ProfileList.SetTextMatrix(j, c, QString());
        }
    }
}

// This and the next two functions differ only in the master table and key column they hand to
// MaxQty.
double GetLabExamMaxQty(const QString& ExamCode) {
    return MaxQty(QStringLiteral("tbCoLabExam"), QStringLiteral("LabexamID"), ExamCode);
}
double GetXrayExamMaxQty(const QString& ExamCode) {
    return MaxQty(QStringLiteral("tbCoXrayExam"), QStringLiteral("XrayexamID"), ExamCode);
}
double GetUltrasoundExamMaxQty(const QString& ExamCode) {
    return MaxQty(QStringLiteral("tbCoultraExam"), QStringLiteral("UltraexamID"), ExamCode);
}

bool WarnNotAdministeredMeds(const QString& IdNum, const QString& ItemCode, qint16 Count) {
    // Stays false when the query fails, so after the error message the caller gets the same answer
    // as for no unused medicine.
    bool unused = false;
    try {
        const db::Recordset rs = Db().Open(QStringLiteral("STATION..Check_NotAdministeredMeds ?, ?, ?"),
                                           {IdNum, ItemCode, QString::number(Count)});
        unused = !rs.Eof() && rs.Fields(QStringLiteral("Unused")).Double() > 0;
    } catch (const std::exception& e) {
        // The error's description (its cause in plain words where there is one; the server's own words go to the
        // logs), two blanks and its error number (none on this layer: 0).
        ui::MsgBox(db::ReportFailureDescription(e) + QStringLiteral("  0"), ui::Buttons::OKOnly,
                   QStringLiteral("Warning"), ui::Icon::Critical);
    }
    return unused;
}

bool IsCommunicationIncluded(const QString& RequestNum) {
    // A failure answers false without any message, the same as a request whose flag is null or
    // off.
    try {
        return lookup::HasRow(QStringLiteral("select 1 from station..tbNurseCommunicationFile where requestnum = ? "
                                             "and isnull(toinclude,0) = 1 "),
                              {RequestNum});
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace modGlobals
