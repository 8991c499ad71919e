// The chart's "Nurses Notes" tab: a new note with its date, time and shift; the stay's notes, each shown,
// corrected and deleted only by its author; one note or all of them printed.
#include "chart/BoxTexts.h"
#include "platform/ui/StoredText.h"
#include "chart/frmFinal.h"
#include "platform/ui/UnsavedEntries.h"
#include "components/clsCurrentuser.h"
#include "core/HospitalSettings.h"
#include "core/Validation.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/db/SeenRows.h"
#include "platform/text/Text.h"
#include "platform/ui/ChangedElsewhere.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyAdapter.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/TypedDateTime.h"
#include "shell/ReportWrapper.h"
#include "platform/text/ZoneFree.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <optional>

using namespace modGlobals;

namespace notes {

const QString kNotice = QStringLiteral("Notification");
// What a note picked in the list does to the box: shows it as on file, over any correction typed there.
const QString kShowPicked = QStringLiteral("Show the note picked");
const char* const kShifts[3] = {"6AM-2PM", "2PM-10PM", "10PM-6AM"};
constexpr int kNoteCol = 5; // the note's number, hidden

// The shift a note written at this hour belongs to.
QString ShiftOfHour(int hour) {
    if (hour >= 6 && hour <= 14) return QString::fromLatin1(kShifts[0]);
    if (hour >= 15 && hour <= 22) return QString::fromLatin1(kShifts[1]);
    return QString::fromLatin1(kShifts[2]);
}

QDateTime NoteDateTime(const QDateTimeEdit* date, const QDateTimeEdit* time) {
    return text::ZoneFree(date->date(), time->time());
}

// The validation until a user signs or the nurse gives up, with the notes' own question.
bool SignNote(const QString& question, const QString& title, ui::Icon icon) {
    for (;;) {
        if (!validation::AskUser().isEmpty()) return true;
        if (ui::MsgBox(QStringLiteral("Unable to continue this transaction. \n") + question, ui::Buttons::YesNo, title,
                       icon) != ui::Answer::Yes)
            return false;
    }
}

// True when the note is the user's: the database compares the user ID as it compares every ID.
bool IsNoteAuthor(const QString& transNum, const QString& userId) {
    // Asked again inside a save, it guards the save: read locked until the commit.
    return !Db().OpenGuarding(QStringLiteral("Select TOP 1 1 from Station..tbNurseNotes Where TransNum = ? and UserID = ?"),
                         {transNum, userId})
                .Eof();
}

// The note's number as the database keeps it: the list's text read as a whole number.
QVariant NoteNumber(const QString& cell) {
    bool ok = false;
    const qlonglong n = text::Trim(cell).toLongLong(&ok);
    return ok ? QVariant(n) : db::Null<qlonglong>();
}

} // namespace notes

void frmFinal::BuildNotesTab(QWidget* page) {
    SSNotebookNotes = new QTabWidget(page);
    SSNotebookNotes->setObjectName(QStringLiteral("SSNotebookNotes"));
    auto* entryPage = new QWidget(SSNotebookNotes);
    auto* pastPage = new QWidget(SSNotebookNotes);
    SSNotebookNotes->addTab(entryPage, QStringLiteral("Notes Entry"));
    SSNotebookNotes->addTab(pastPage, QStringLiteral("Past Notes"));

    const auto pickers = [this](int first, QWidget* parent) {
        auto* date = ui::NewTypedBox<QDateEdit>(parent);
        date->setObjectName(QStringLiteral("dtpNotes_%1").arg(first));
        date->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
        date->setCalendarPopup(true);
        auto* time = ui::NewTypedBox<QTimeEdit>(parent);
        time->setObjectName(QStringLiteral("dtpNotes_%1").arg(first + 1));
        time->setDisplayFormat(QStringLiteral("hh:mm:ss AP"));
        dtpNotes[first] = date;
        dtpNotes[first + 1] = time;
    };
    const auto shiftBox = [this](int index, QWidget* parent) {
        cboShift[index] = new QComboBox(parent);
        cboShift[index]->setObjectName(QStringLiteral("cboShift_%1").arg(index));
        for (const char* s : notes::kShifts)
            cboShift[index]->addItem(QString::fromLatin1(s));
    };
    const auto button = [this](const QString& name, const QString& caption, QWidget* parent) {
        auto* b = new QPushButton(caption, parent);
        b->setObjectName(name);
        return b;
    };
    const auto noteBox = [](const QString& name, QWidget* parent) {
        auto* b = new QPlainTextEdit(parent);
        b->setObjectName(name);
        // A note is kept as the nurse wrote it, apostrophes included.
        b->setProperty("keepsApostrophe", true);
        return b;
    };

    // The new note.
    pickers(0, entryPage);
    shiftBox(0, entryPage);
    txtNotesEntry = noteBox(QStringLiteral("txtNotesEntry"), entryPage);
    cmdSaveNotes[0] = button(QStringLiteral("cmdSaveNotes_0"), QStringLiteral("Save"), entryPage);
    // A note whose save the server kept, its answer lost, counts as saved: the box starts afresh.
    ui::HoldsEntries(entryPage, [this] {
        txtNotesEntry->clear();
        newNotePresets_.clear();
    });
    auto* entry = new QGridLayout(entryPage);
    auto* when = new QHBoxLayout;
    when->addWidget(new QLabel(QStringLiteral("Date :"), entryPage));
    when->addWidget(dtpNotes[0]);
    when->addWidget(new QLabel(QStringLiteral("Time :"), entryPage));
    when->addWidget(dtpNotes[1]);
    when->addWidget(new QLabel(QStringLiteral("Shift :"), entryPage));
    when->addWidget(cboShift[0]);
    when->addStretch(1);
    entry->addLayout(when, 0, 0);
    entry->addWidget(new QLabel(QStringLiteral("Notes...."), entryPage), 1, 0);
    entry->addWidget(txtNotesEntry, 2, 0);
    auto* saveRow = new QHBoxLayout;
    saveRow->addStretch(1);
    saveRow->addWidget(cmdSaveNotes[0]);
    entry->addLayout(saveRow, 3, 0);
    entry->setRowStretch(2, 1);

    // The stay's notes and the one shown.
    mshflexPrevNotes = new ui::FlexGrid(pastPage);
    mshflexPrevNotes->setObjectName(QStringLiteral("mshflexPrevNotes"));
    mshflexPrevNotes->setSelectionBehavior(QAbstractItemView::SelectRows);
    mshflexPrevNotes->setWordWrap(false);
    pickers(2, pastPage);
    shiftBox(1, pastPage);
    txtPrevNotes = noteBox(QStringLiteral("txtPrevNotes"), pastPage);
    lblInfo[13] = new QLabel(pastPage);
    lblInfo[13]->setObjectName(QStringLiteral("lblInfo_13"));
    cmdSaveNotes[1] = button(QStringLiteral("cmdSaveNotes_1"), QStringLiteral("Edit"), pastPage);
    cmdSaveNotes[2] = button(QStringLiteral("cmdSaveNotes_2"), QStringLiteral("Update"), pastPage);
    cmdNotesPrint = button(QStringLiteral("cmdNotesPrint"), QStringLiteral("Print Selection"), pastPage);
    auto* past = new QHBoxLayout(pastPage);
    past->addWidget(mshflexPrevNotes, 1);
    auto* shown = new QGridLayout;
    auto* shownWhen = new QHBoxLayout;
    shownWhen->addWidget(new QLabel(QStringLiteral("Date :"), pastPage));
    shownWhen->addWidget(dtpNotes[2]);
    shownWhen->addWidget(new QLabel(QStringLiteral("Time :"), pastPage));
    shownWhen->addWidget(dtpNotes[3]);
    shownWhen->addWidget(new QLabel(QStringLiteral("Shift :"), pastPage));
    shownWhen->addWidget(cboShift[1]);
    shownWhen->addStretch(1);
    shown->addLayout(shownWhen, 0, 0);
    auto* author = new QHBoxLayout;
    author->addWidget(new QLabel(QStringLiteral("Entered By:"), pastPage));
    author->addWidget(lblInfo[13], 1);
    shown->addLayout(author, 1, 0);
    shown->addWidget(txtPrevNotes, 2, 0);
    auto* shownButtons = new QHBoxLayout;
    shownButtons->addStretch(1);
    shownButtons->addWidget(cmdSaveNotes[1]);
    shownButtons->addWidget(cmdSaveNotes[2]);
    shownButtons->addWidget(cmdNotesPrint);
    shown->addLayout(shownButtons, 3, 0);
    shown->setRowStretch(2, 1);
    past->addLayout(shown, 1);

    cmdDeleteNote = button(QStringLiteral("cmdDeleteNote"), QStringLiteral("&Delete Selection"), page);
    cmdPrintAll = button(QStringLiteral("cmdPrintAll"), QStringLiteral("Print &All Notes"), page);
    auto* tabButtons = new QHBoxLayout;
    tabButtons->addStretch(1);
    tabButtons->addWidget(cmdDeleteNote);
    tabButtons->addWidget(cmdPrintAll);
    auto* whole = new QVBoxLayout(page);
    whole->addWidget(SSNotebookNotes, 1);
    whole->addLayout(tabButtons);

    for (QPushButton* b : {cmdSaveNotes[0], cmdSaveNotes[1], cmdSaveNotes[2], cmdNotesPrint})
        b->setEnabled(false);
    SetNotesEntryState(false);

    for (int i = 0; i < 3; ++i)
        connect(cmdSaveNotes[i], &QPushButton::clicked, this, [this, i] { cmdSaveNotes_Click(i); });
    connect(cmdDeleteNote, &QPushButton::clicked, this, [this] { cmdDeleteNote_Click(); });
    connect(cmdNotesPrint, &QPushButton::clicked, this, [this] { cmdNotesPrint_Click(); });
    connect(cmdPrintAll, &QPushButton::clicked, this, [this] { cmdPrintAll_Click(); });
    connect(txtNotesEntry, &QPlainTextEdit::textChanged, this, [this] { txtNotesEntry_Change(); });
    connect(mshflexPrevNotes, &QTableWidget::cellClicked, this, [this] { PickPastNoteByClick(); });
    // The note shown is the highlighted one: the nurse's arrows show it as her click does, Enter or Space again.
    // While a correction is open the list keeps to its note, so that no key drops what she typed.
    ui::PickRowsByKeys(
        mshflexPrevNotes,
        [this] {
            const int edited = NoteRow(editedNoteTransNum_);
            if (edited >= 1) {
                mshflexPrevNotes->PlaceAt(edited, qMax(mshflexPrevNotes->Col(), 1));
                return;
            }
            // A correction whose note is no longer listed is given up only when she says so.
            if (!MayDropTypedWork(TypedWork::NoteCorrection, notes::kShowPicked)) return;
            // The row picked is highlighted as the note it shows.
            if (mshflexPrevNotes->Row() >= 1) mshflexPrevNotes->selectRow(mshflexPrevNotes->Row());
            mshflexPrevNotes_Click();
        },
        true, true);
}

// ---- the list and the note shown -------------------------------------------------------------------------------

void frmFinal::LoadNurseNotes() {
    ui::FlexGrid& grid = *mshflexPrevNotes;
    try {
        RefreshServerDate();
        const QDate today = ServerNow.date();
        const auto admitted = text::ParseDate(txtDateAdmitted->text());
        // A note being written, or whose date, time or shift she chose, keeps them; the next starts from the clock.
        const bool writing = HoldsTypedWork(TypedWork::NewNote) ||
                             (!newNotePresets_.isEmpty() && NewNoteWhen() != newNotePresets_);
        dtpNotes[0]->setDateRange(admitted && *admitted <= today ? *admitted : today, today);
        if (!writing) {
            dtpNotes[0]->setDate(today);
            dtpNotes[1]->setTime(ServerNow.time());
        }
        cmdSaveNotes[1]->setEnabled(false);
        if (!writing) {
            cboShift[0]->setCurrentText(notes::ShiftOfHour(ServerNow.time().hour()));
            newNotePresets_ = NewNoteWhen();
        }
        // A correction open stays open on its note, the list read again around it.
        if (editedNoteTransNum_.isEmpty()) {
            shownNoteTransNum_.clear();
            shownNote_.clear();
        }

        grid.clearContents();
        grid.SetCols(6);
        grid.SetRows(2);
        const char* const headings[6] = {"", "Date / Time", "Day Shift", "Entered By", "User ID", ""};
        const int widths[6] = {1, 2400, 1100, 2500, 1000, 0};
        for (int c = 0; c < 6; ++c) {
            grid.SetTextMatrix(0, c, QString::fromLatin1(headings[c]));
            grid.SetColWidth(c, widths[c]);
        }
        db::Recordset rs = Db().Open(QStringLiteral("STATION..Nurse_GetNotes ?"), {txtId->text()});
        grid.setEnabled(!rs.Eof());
        grid.SetRows(std::max<int>(static_cast<int>(rs.RecordCount()), 1) + 1);
        // The hospital's procedure gives its five values by their place alone: when, shift, who, the user's ID and
        // the note's number.
        for (int r = 1; !rs.Eof(); rs.MoveNext(), ++r) {
            const db::Field when = rs.Fields(0);
            grid.SetTextMatrix(r, 1, when.IsNull() ? QString() : text::FormatDateTime(when.DateTime()));
            for (int c = 2; c <= notes::kNoteCol; ++c)
                grid.SetTextMatrix(r, c, rs.Fields(c - 1).Text());
        }
        // No note is shown yet: none is highlighted either, but the one being corrected.
        grid.clearSelection();
        if (const int edited = NoteRow(editedNoteTransNum_); edited >= 1) {
            grid.PlaceAt(edited, 1);
            grid.selectRow(edited);
        }
        // The keyboard goes to the page the nurse sees: on Past Notes, its list.
        if (SSNotebookNotes->currentIndex() == 0) txtNotesEntry->setFocus();
        else mshflexPrevNotes->setFocus();
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
    }
}

void frmFinal::mshflexPrevNotes_Click() {
    cmdSaveNotes[2]->setEnabled(false);
    editedNoteTransNum_.clear();
    const ui::FlexGrid& grid = *mshflexPrevNotes;
    const int row = grid.Row();
    if (row < 1 || row >= grid.Rows() || grid.TextMatrix(row, 1).isEmpty()) return;
    try {
        lblInfo[13]->setText(QStringLiteral(" ") + text::Trim(grid.TextMatrix(row, 3)));
        cmdSaveNotes[1]->setEnabled(true);
        const db::Recordset rs =
            Db().Open(QStringLiteral("SELECT TransDate,Dayshift,Notes FROM Station..tbNurseNotes WHERE TransNum = ?"),
                      {notes::NoteNumber(grid.TextMatrix(row, notes::kNoteCol))});
        if (rs.Eof()) {
            cmdNotesPrint->setEnabled(false);
            shownNoteTransNum_.clear();
            shownNote_.clear();
            return;
        }
        shownNote_ = db::SeenValues(rs);
        const QDateTime when = rs.Fields(QStringLiteral("TransDate")).DateTime();
        dtpNotes[2]->setDate(when.date());
        dtpNotes[3]->setTime(when.time());
        cboShift[1]->setCurrentText(rs.Fields(QStringLiteral("Dayshift")).Text());
        ui::ShowText(txtPrevNotes, rs.Fields(QStringLiteral("Notes")).Text());
        cmdNotesPrint->setEnabled(true);
        shownNoteTransNum_ = text::Trim(grid.TextMatrix(row, notes::kNoteCol));
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
    }
}

void frmFinal::PickPastNoteByClick() {
    ui::FlexGrid& grid = *mshflexPrevNotes;
    // The note clicked is read from file into the box, the one being corrected too.
    if (!MayDropTypedWork(TypedWork::NoteCorrection, notes::kShowPicked)) {
        if (const int edited = NoteRow(editedNoteTransNum_); edited >= 1) {
            grid.PlaceAt(edited, qMax(grid.Col(), 1));
            grid.selectRow(edited);
        }
        return;
    }
    mshflexPrevNotes_Click();
}

QStringList frmFinal::NewNoteWhen() const {
    return {dtpNotes[0]->date().toString(Qt::ISODate), dtpNotes[1]->time().toString(Qt::ISODate),
            cboShift[0]->currentText()};
}

void frmFinal::txtNotesEntry_Change() {
    cmdSaveNotes[0]->setEnabled(true);
}

void frmFinal::SetNotesEntryState(bool enable) {
    cmdSaveNotes[1]->setEnabled(enable);
    cmdSaveNotes[2]->setEnabled(enable);
    dtpNotes[2]->setEnabled(enable);
    dtpNotes[3]->setEnabled(enable);
    cboShift[1]->setEnabled(enable);
    // The note shown stays readable and scrollable, however long; only a passed Edit unlocks it.
    if (txtPrevNotes->isReadOnly() == enable) txtPrevNotes->setReadOnly(!enable);
}

void frmFinal::ClearNursingTabs() {
    ResetVitalSignEntry();
    mshflexProcessed[3]->ClearData();
    chart::ClearBox(txtNotesEntry);
    cmdSaveNotes[0]->setEnabled(false);
    mshflexPrevNotes->ClearData();
    shownNoteTransNum_.clear();
    shownNote_.clear();
    editedNoteTransNum_.clear();
    newNotePresets_.clear();
    // Nothing read or typed for the last patient's profile or operating-room request is hers to keep.
    profileFrom_.clear();
    requestFrom_.clear();
    chart::ClearBox(txtPrevNotes);
    chart::ClearCaption(lblInfo[13]);
    SetNotesEntryState(false);
    cmdNotesPrint->setEnabled(false);
    // The profile and the summary of one patient never show for the next.
    cmdSaveprofile->setEnabled(false);
    chart::ClearBox(rtbClinical);
    SelectedConfinementIdNum.clear();
    cmdClinicalOption[1]->setEnabled(false);
}

QString frmFinal::PatientForQuestions() const {
    const QString patient = text::Trim(txtPatient->text());
    return patient.isEmpty() ? QStringLiteral("admission ") + text::Trim(txtId->text()) : patient;
}

bool frmFinal::SettleUnsavedNote(bool mayStay) {
    return SettleTypedWork(TypedWork::NewNote, QStringLiteral("The nurses' note typed for "), [this] { SaveNewNote(); },
                           mayStay);
}

ui::Answer frmFinal::AskToSaveTyped(const QString& what, bool mayStay) const {
    return ui::MsgBox(what + PatientForQuestions() + QStringLiteral(" has not been saved.\n\nSave it now?"),
                      mayStay ? ui::Buttons::YesNoCancel : ui::Buttons::YesNo, QStringLiteral("Confirmation"),
                      ui::Icon::Question);
}

QStringList frmFinal::CorrectionShown() const {
    return {ui::TextOf(txtPrevNotes), dtpNotes[2]->date().toString(Qt::ISODate),
            dtpNotes[3]->time().toString(Qt::ISODate), cboShift[1]->currentText()};
}

bool frmFinal::SettleNoteCorrection(bool mayStay) {
    if (!HoldsTypedWork(TypedWork::NoteCorrection)) return true;
    const ui::Answer answer = AskToSaveTyped(QStringLiteral("The correction of the nurses' note for "), mayStay);
    if (answer == ui::Answer::Cancel) return false;
    if (answer != ui::Answer::Yes) return true;
    cmdSaveNotes_Click(2);
    // Written, or refused with its reason: the correction is settled. Another station's change keeps it open.
    return editedNoteTransNum_.isEmpty();
}

// ---- save, edit, update, delete ----------------------------------------------------------------------------------

bool frmFinal::SaveNewNote() {
    if (ui::TextOf(txtNotesEntry).isEmpty()) {
        ui::MsgBox(QStringLiteral("No data to save."), ui::Buttons::OKOnly, notes::kNotice, ui::Icon::Information);
        cmdSaveNotes[0]->setEnabled(false);
        return false;
    }
    if (!notes::SignNote(QStringLiteral("Are you sure you want to save Nurses Notes?"), notes::kNotice,
                         ui::Icon::Information))
        return false;
    try {
        RefreshServerDate();
        cmdSaveNotes[0]->setEnabled(false);
        const db::SaveNotice notice(QStringLiteral("The nurses' note was not saved."));
        db::Transaction t(Db());
        Db().Execute(QStringLiteral("STATION..Nurse_SaveNursingNotes ?, ?, ?, ?, ?, ?"),
                     {txtId->text(), notes::NoteDateTime(dtpNotes[0], dtpNotes[1]), ui::TextOf(txtNotesEntry),
                      cboShift[0]->currentText(), ValidatedUserID, StationCode});
        t.Commit();
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
        // Nothing was kept: the note stays in the box for another try.
        cmdSaveNotes[0]->setEnabled(true);
        return false;
    }
    dtpNotes[0]->setDate(ServerNow.date());
    txtNotesEntry->clear();
    // The next note is preset afresh.
    newNotePresets_.clear();
    LoadNurseNotes();
    return true;
}

int frmFinal::NoteRow(const QString& transNum) const {
    const ui::FlexGrid& grid = *mshflexPrevNotes;
    for (int r = 1; r < grid.Rows(); ++r)
        if (!transNum.isEmpty() && text::Trim(grid.TextMatrix(r, notes::kNoteCol)) == transNum) return r;
    return 0;
}

void frmFinal::cmdSaveNotes_Click(int Index) {
    const ui::FlexGrid& grid = *mshflexPrevNotes;
    // Edit corrects the note shown in the box, and Update writes the note Edit opened, wherever the list's arrow
    // keys have since moved its highlight. Without a note shown the list's current row is the note.
    const QString current = grid.Row() >= 1 && grid.Row() < grid.Rows()
                                ? text::Trim(grid.TextMatrix(grid.Row(), notes::kNoteCol))
                                : QString();
    const QString note = Index == 2 && !editedNoteTransNum_.isEmpty() ? editedNoteTransNum_
                         : !shownNoteTransNum_.isEmpty()              ? shownNoteTransNum_
                                                                      : current;
    const int row = note == current ? grid.Row() : NoteRow(note);
    const QString author = row >= 1 && row < grid.Rows() ? text::Trim(grid.TextMatrix(row, 3)) : QString();
    const auto refuse = [this, &author] {
        editedNoteTransNum_.clear();
        ui::MsgBox(QStringLiteral("You are not allowed to edit these notes entered by: ") + author,
                   ui::Buttons::OKOnly, notes::kNotice, ui::Icon::Critical);
        cmdSaveNotes[1]->setEnabled(false);
    };
    switch (Index) {
    case 0:
        SaveNewNote();
        break;
    case 1:
        if (!notes::SignNote(QStringLiteral("Are you sure you want to edit these notes?"),
                             QStringLiteral("Confirmation"), ui::Icon::Question))
            return;
        try {
            if (!notes::IsNoteAuthor(note, text::Trim(ValidatedUserID))) return refuse();
        } catch (const std::exception& e) {
            ShowErrorMessage(e);
            return;
        }
        editedNoteTransNum_ = note;
        SetNotesEntryState(true);
        correctionFrom_ = CorrectionShown();
        // The nurse goes on typing her correction at the end of the note.
        txtPrevNotes->moveCursor(QTextCursor::End);
        txtPrevNotes->setFocus(Qt::OtherFocusReason);
        break;
    case 2: {
        bool author = false;
        std::optional<ui::Elsewhere> elsewhere;
        try {
            // The note is read again as the writer, with its author: the correction is written only over the note
            // as it was shown, never over what another station saved since.
            db::Transaction t(Db());
            const db::Recordset onFile = Db().OpenLocked(
                QStringLiteral("SELECT TransDate, Dayshift, Notes, CASE WHEN UserID = ? THEN 1 ELSE 0 END AS Author "
                               "FROM Station..tbNurseNotes WHERE TransNum = ?"),
                {text::Trim(ValidatedUserID), notes::NoteNumber(note)});
            if (onFile.Eof()) {
                elsewhere = ui::Elsewhere::Deleted;
            } else {
                author = onFile.Fields(QStringLiteral("Author")).Int() == 1;
                if (author && db::SeenValues(onFile, 3) != shownNote_) elsewhere = ui::Elsewhere::Changed;
            }
            if (author && !elsewhere) {
                SetNotesEntryState(false);
                Db().Execute(QStringLiteral("STATION..sp_Nurse_Update_NurseNotes_New ?, ?, ?, ?"),
                             {cboShift[1]->currentText(), notes::NoteDateTime(dtpNotes[2], dtpNotes[3]),
                              ui::TextOf(txtPrevNotes), notes::NoteNumber(note)});
                // The past notes' page is the part this save is made from: kept with its answer lost, the note on
                // file holds the correction and the page goes as after its save; the new note is none of it.
                ui::HoldsEntries(txtPrevNotes->parentWidget(), [this] {
                    editedNoteTransNum_.clear();
                    LoadNurseNotes();
                });
                t.Commit();
            }
        } catch (const std::exception& e) {
            // Not kept (or not known to be): the correction stays open for her to save again by the same Update.
            if (!editedNoteTransNum_.isEmpty()) SetNotesEntryState(true);
            ShowErrorMessage(e);
            return;
        }
        // Nothing was written: the correction stays in the box, open, for the nurse to keep what she needs.
        if (elsewhere) return ui::TellChangedAtAnotherStation(QStringLiteral("this nurses' note"), *elsewhere);
        if (!author) return refuse();
        editedNoteTransNum_.clear();
        ui::MsgBox(QStringLiteral("Nurses notes successfully updated."), ui::Buttons::OKOnly, notes::kNotice,
                   ui::Icon::Information);
        LoadNurseNotes();
        break;
    }
    default:
        break;
    }
}

void frmFinal::cmdDeleteNote_Click() {
    const ui::FlexGrid& grid = *mshflexPrevNotes;
    const int row = grid.Row();
    const QString trans = row >= 1 && row < grid.Rows() ? text::Trim(grid.TextMatrix(row, notes::kNoteCol)) : QString();
    // A list of notes with none picked (her pick gone as the list was read again) asks for a pick.
    if (trans.isEmpty() && (row < 1 || row >= grid.Rows()) && grid.DataRowCount() > 0) {
        ui::MsgBox(QStringLiteral("Please select the note to delete from the list of past notes."), ui::Buttons::OKOnly,
                   notes::kNotice, ui::Icon::Information);
        return;
    }
    if (trans.isEmpty()) {
        ui::MsgBox(QStringLiteral("Sorry, no data to delete."), ui::Buttons::OKOnly, notes::kNotice,
                   ui::Icon::Information);
        return;
    }
    // Only the note the nurse has picked and read is deleted, never whatever row happens to be current.
    if (shownNoteTransNum_ != trans) {
        ui::MsgBox(QStringLiteral("Please select the note to delete from the list of past notes."), ui::Buttons::OKOnly,
                   notes::kNotice, ui::Icon::Information);
        return;
    }
    const QString author = text::Trim(grid.TextMatrix(row, 3));
    if (ui::MsgBox(QStringLiteral("Are you sure you want to delete the note of ") + grid.TextMatrix(row, 1) +
                       QStringLiteral(" entered by ") + author + QStringLiteral("?"),
                   ui::Buttons::YesNo, QStringLiteral("Confirmation"), ui::Icon::Question) != ui::Answer::Yes)
        return;
    const QString user = text::Trim(validation::AskUser());
    // What her question showed: the note read into the box, and its author as listed.
    const QStringList shown = shownNote_;
    const QString listedAuthor = text::Trim(grid.TextMatrix(row, 4));
    bool allowed = false;
    std::optional<ui::Elsewhere> elsewhere;
    try {
        db::Transaction t(Db());
        // The note is read through the lock and compared with what she was shown: a correction saved at another
        // station meanwhile is never deleted unseen.
        const db::Recordset note = Db().OpenLocked(
            QStringLiteral("SELECT TransDate, Dayshift, Notes, UserID FROM Station..tbNurseNotes WHERE TransNum = ?"),
            {notes::NoteNumber(trans)});
        if (note.Eof()) elsewhere = ui::Elsewhere::Deleted;
        else if (db::SeenValues(note, 3) != shown ||
                 text::Trim(note.Fields(QStringLiteral("UserID")).Text()) != listedAuthor)
            elsewhere = ui::Elsewhere::Changed;
        allowed = !elsewhere && !user.isEmpty() && user == text::Trim(note.Fields(QStringLiteral("UserID")).Text());
        if (allowed) {
            Db().Execute(QStringLiteral("DELETE FROM Station..tbNurseNotes WHERE TransNum = ?"),
                         {notes::NoteNumber(trans)});
            WriteStationLog(txtId->text(),
                            QStringLiteral("DELETED NURSE NOTES: ") + note.Fields(QStringLiteral("Notes")).Text(),
                            ValidatedUserID, StationCode);
            t.Commit();
        }
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
        return;
    }
    if (elsewhere) {
        ui::TellChangedBeforeItWent(QStringLiteral("this nurses' note"), ui::Gone::Deleted, *elsewhere);
        // The list read again; the note is read into the box again when she picks it.
        LoadNurseNotes();
        if (editedNoteTransNum_.isEmpty()) txtPrevNotes->clear();
        return;
    }
    if (!allowed) {
        ui::MsgBox(QStringLiteral("You are not allowed to delete this notes entered by: ") + author,
                   ui::Buttons::OKOnly, notes::kNotice, ui::Icon::Critical);
        return;
    }
    // The note shown is gone, and any correction of it with it.
    editedNoteTransNum_.clear();
    LoadNurseNotes();
    SetNotesEntryState(false);
    txtPrevNotes->clear();
}

// ---- printing ----------------------------------------------------------------------------------------------------

void frmFinal::cmdNotesPrint_Click() {
    try {
        const ui::FlexGrid& grid = *mshflexPrevNotes;
        const int row = grid.Row();
        const QVariant number =
            row >= 1 && row < grid.Rows() ? notes::NoteNumber(grid.TextMatrix(row, notes::kNoteCol)) : QVariant();
        OpenReportFile(ReportFilePath(QStringLiteral("NursesNotes.rpt")),
                       {text::Trim(txtId->text()), number.isNull() ? QVariant(0) : number, HospitalAddress});
        ShowReport(false, QStringLiteral("Nurses Notes"), false, false);
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
    }
}

void frmFinal::cmdPrintAll_Click() {
    try {
        OpenReportFile(ReportFilePath(QStringLiteral("NursesNotes_PrintAll.rpt")),
                       {text::Trim(txtId->text()), CurrentUser ? CurrentUser->EmployeeName : QString()});
        ShowReport(false, QStringLiteral("Nurses Notes"), false, false);
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
    }
}
