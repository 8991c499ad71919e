/*
 * Switches an admission's piped oxygen on or off and shows what the hours so far amount to.
 * Form_Load reads the item's hourly rate and the pipes that are on, then enables just the option
 * that makes sense: ON when none is on, OFF otherwise. It keeps the opening times it found in
 * shownOpenings_, and lblSave_Click compares them with a locked second read before it calls the
 * stored procedure, so a change made elsewhere is noticed. Code, IdNum and the other inputs must
 * be set before Form_Load, as RegisterPipeOxygen does, and its caller learns the result from
 * "Switched".
 */
#include "billing/charges/frmPipe.h"
#include "core/Validation.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/text/DateValue.h"
#include "platform/text/Text.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Prompter.h"

#include <QDateTime>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace modGlobals;

namespace pipeoxygen {

// The admission's pipes that are on, by when each was switched on. A pipe's record carries no charge slip: a record
// with one is an oxygen tank, which its charge opened and Close Tank closes, and is not the pipe's.
const QString kOpenPipes = QStringLiteral("SELECT openingtime FROM station..tbopenclosetank WHERE Status = 1 AND "
                                          "IDNum = ? AND ISNULL(Refnum, '') = '' ORDER BY openingtime");

// When the admission's pipes that are on were switched on, in one order.
QStringList Openings(db::Recordset rs) {
    // Two equal opening times stay two entries, because lblSave_Click uses the length of the list
    // as the number of pipes on. Form_Load passes its recordset here and goes on reading the first
    // row from its own afterwards.
    QStringList openings;
    for (; !rs.Eof(); rs.MoveNext())
        openings << rs.Fields(QStringLiteral("openingtime")).Text();
    return openings;
}

// A label has no click signal, so whoever makes one of these must also install the event filter
// that turns a mouse release into the action.
QLabel* TextButton(const QString& caption, const char* name, QWidget* parent) {
    auto* b = new QLabel(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setTextFormat(Qt::PlainText);
    b->setCursor(Qt::PointingHandCursor);
    b->setAlignment(Qt::AlignCenter);
    b->setMinimumWidth(80);
    b->setStyleSheet(QStringLiteral("background: #1f3a68; color: white; font-weight: bold; padding: 4px;"));
    return b;
}

// Empty when the stored text is not a readable date and time; Form_Load then shows the raw text
// and counts 0 hours.
std::optional<QDateTime> OpenedAt(const QString& text) {
    return text::ParseDateTime(text);
}

} // namespace pipeoxygen
using namespace pipeoxygen;

frmPipe::frmPipe(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmPipe"));
    setWindowTitle(QStringLiteral("PIPE IN"));
    lblPSI = new QLabel(QStringLiteral("PIPE IN"), this);
    lblPSI->setObjectName(QStringLiteral("lblPSI"));
    lblPSI->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 12pt;"));
    lblCode = new QLabel(this);
    lblCode->setObjectName(QStringLiteral("lblCode"));
    lblDescription = new QLabel(this);
    lblDescription->setObjectName(QStringLiteral("lblDescription"));
    // These boxes are filled by Form_Load and cannot be edited. The starting time is more than
    // display, though: its text is sent to the procedure on Save.
    const auto box = [this](const char* name) {
        auto* b = new QLineEdit(this);
        b->setObjectName(QLatin1String(name));
        b->setReadOnly(true);
        return b;
    };
    txtTank = box("txtTank");
    txtStart = box("txtStart");
    txtEnd = box("txtEnd");
    lblConsumed = new QLabel(this);
    lblConsumed->setObjectName(QStringLiteral("lblConsumed"));
    Option1[0] = new QRadioButton(QStringLiteral("ON"), this);
    Option1[1] = new QRadioButton(QStringLiteral("OFF"), this);
    Option1[0]->setObjectName(QStringLiteral("Option1_0"));
    Option1[1]->setObjectName(QStringLiteral("Option1_1"));
    lblSave = TextButton(QStringLiteral("&Save"), "lblSave", this);
    lblExit = TextButton(QStringLiteral("&Exit"), "lblExit", this);
    lblSave->installEventFilter(this);
    lblExit->installEventFilter(this);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Code"), lblCode);
    form->addRow(QStringLiteral("Description"), lblDescription);
    form->addRow(QStringLiteral("Rate/hr"), txtTank);
    form->addRow(QStringLiteral("Starting Time"), txtStart);
    form->addRow(QStringLiteral("Time Stopped"), txtEnd);
    form->addRow(QStringLiteral("Total Amount"), lblConsumed);
    auto* options = new QHBoxLayout;
    options->addWidget(Option1[0]);
    options->addWidget(Option1[1]);
    options->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(lblSave);
    buttons->addWidget(lblExit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblPSI);
    layout->addLayout(form);
    layout->addLayout(options);
    layout->addLayout(buttons);
    resize(380, 300);
}

// Stands in for the click signal of the two text buttons. The event is still handed to QDialog
// afterwards, so the labels keep their normal handling.
bool frmPipe::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == lblSave) lblSave_Click();
        if (watched == lblExit) lblExit_Click();
    }
    if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) {
        // Under the mouse a text button turns yellow, elsewhere blue.
        auto* label = qobject_cast<QLabel*>(watched);
        // The blue style repeats the one in TextButton; change both together, or a button will
        // look different once the mouse has left it.
        if (label)
            label->setStyleSheet(
                event->type() == QEvent::Enter
                    ? QStringLiteral("background: #e0b000; color: black; font-weight: bold; padding: 4px;")
                    : QStringLiteral("background: #1f3a68; color: white; font-weight: bold; padding: 4px;"));
    }
    return QDialog::eventFilter(watched, event);
}

// Each started hour counts in full. Adding 3599 before the whole-number division rounds up: 3600
// seconds give 1 hour, 3601 give 2, and 90 minutes (5400 seconds) give 2. An end at or before the
// start gives 0.
int frmPipe::HoursCharged(const QDateTime& from, const QDateTime& to) {
    const qint64 seconds = from.secsTo(to);
    if (seconds <= 0) return 0;
    return static_cast<int>((seconds + 3599) / 3600);
}

// Decides which switch is possible. The server date is refreshed before the queries because
// ServerNow serves below as the starting time of a new pipe, as the stopping time of an open one
// and as the end of the hours.
void frmPipe::Form_Load() {
    try {
        RefreshServerDate();
        lblCode->setText(Code + u' ');
        lblDescription->setText(Description + u' ');
        const db::Recordset rate = Db().Open(QStringLiteral("Select rateA from Build_file..tbCoOtherRevenue where "
                                                            "OtherSectionID = 'OX' and IsOpenCLose = '1' and "
                                                            "otherrevenueid = ?"),
                                             {Code});
        if (!rate.Eof()) {
            rate_ = rate.Fields(QStringLiteral("RateA")).Text();
            txtTank->setText(rate_);
        }
        const db::Recordset open = Db().Open(kOpenPipes, {text::Trim(IdNum)});
        // Kept for Save, which refuses to switch off when the times read under the lock differ
        // from these.
        shownOpenings_ = Openings(open);
        if (open.Eof()) {
            // Nothing is on: the pipe can only be switched on, from now.
            Option1[1]->setEnabled(false);
            Option1[0]->setChecked(true);
            txtStart->setText(text::FormatDateTime(ServerNow));
            return;
        }
        // The query sorts by opening time, so with several pipes on, the start shown and the hours
        // counted are those of the oldest.
        const auto opened = OpenedAt(open.Fields(QStringLiteral("openingtime")).Text());
        txtStart->setText(opened ? text::FormatDateTime(*opened) : open.Fields(QStringLiteral("openingtime")).Text());
        txtEnd->setText(text::FormatDateTime(ServerNow));
        const int hours = opened ? HoursCharged(*opened, ServerNow) : 0;
        // Without a usable rate there is no amount to show.
        lblConsumed->setText(text::IsNumeric(rate_)
                                 ? text::FormatNumber(text::Val(rate_) * hours, text::PostedAmountFormat)
                                 : QString());
        // The tooltip gives the hours behind the amount: a rate of 50 and a pipe on for 90 minutes
        // show 100 with 2 hours. The amount is for display and is not passed to the procedure.
        lblConsumed->setToolTip(QStringLiteral("%1 hour(s)").arg(hours));
        Option1[0]->setEnabled(false);
        Option1[1]->setEnabled(true);
        Option1[1]->setChecked(true);
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
        // With both options disabled Save finds nothing to do, so a pipe whose state could not be
        // read cannot be switched.
        Option1[0]->setEnabled(false);
        Option1[1]->setEnabled(false);
    }
}

// Returns true only after the switch was committed. A refused confirmation or a database error
// returns false and leaves the dialog open; the other outcomes tell the user why and close it.
bool frmPipe::lblSave_Click() {
    // An option counts only when it is checked and enabled, so the direction Form_Load ruled out
    // cannot be saved.
    const bool switchOn = Option1[0]->isChecked() && Option1[0]->isEnabled();
    const bool switchOff = Option1[1]->isChecked() && Option1[1]->isEnabled();
    if (!switchOn && !switchOff) return false;
    if (ui::MsgBox(switchOn ? QStringLiteral("Switch the pipe oxygen ON for this patient?")
                            : QStringLiteral("Switch the pipe oxygen OFF for this patient?"),
                   ui::Buttons::YesNo, QStringLiteral("Confirmation"), ui::Icon::Question) != ui::Answer::Yes)
        return false;
    if (!validation::AskUserUntilAccepted(
            QStringLiteral("The pipe oxygen was not switched. \nAre you sure you want to switch it?")))
        return false;
    // What the save found under its lock; a switch the database did not make is not told as made.
    enum class Outcome { Switched, AlreadyAsAsked, ChangedMeanwhile, NothingChanged } outcome = Outcome::Switched;
    try {
        db::Transaction t(Db());
        // Another workstation may have switched it meanwhile: the pipe must still be as the dialog showed it, and a
        // pipe switched off is the one whose starting time she was shown.
        const QStringList openings = Openings(Db().OpenLocked(kOpenPipes, {text::Trim(IdNum)}));
        const bool isOpen = !openings.isEmpty();
        // True when the pipe is already on and ON was asked, or already off and OFF was asked; the
        // procedure is not called then.
        if (isOpen == switchOn) {
            outcome = Outcome::AlreadyAsAsked;
        } else if (switchOff && openings != shownOpenings_) {
            outcome = Outcome::ChangedMeanwhile;
        } else {
            // The last argument runs against the table's Status: "0" switches on and "1" switches
            // off, while Status = 1 marks a pipe that is on.
            Db().Execute(QStringLiteral("Station..sp_OpenCloseTank ?, ?, ?, ?, ?, ?, ?"),
                         {StationCode, HospNum, IdNum, Code, text::DateValue(txtStart->text()),
                          text::Trim(ValidatedUserID), switchOn ? QStringLiteral("0") : QStringLiteral("1")});
            // The procedure opens or closes the record of the dialog's item only: the pipes on are counted again.
            const qsizetype after = Openings(Db().OpenLocked(kOpenPipes, {text::Trim(IdNum)})).size();
            // The count is compared with the earlier one and not with zero, because the query
            // covers the admission's pipes of whatever item. Closing one of two leaves 1, which is
            // fewer than 2 and is committed. Commit is reached in no other case.
            if (switchOn ? after > openings.size() : after < openings.size())
                t.Commit();
            else
                outcome = Outcome::NothingChanged;
        }
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
        return false;
    }
    // The messages wait until here, after the transaction's block has ended, so that it is not
    // held open while a message box stands on the screen.
    const auto tell = [](const QString& text) {
        ui::MsgBox(text, ui::Buttons::OKOnly, QStringLiteral("Notification"), ui::Icon::Information);
    };
    switch (outcome) {
    case Outcome::Switched:
        accept();
        return true;
    case Outcome::AlreadyAsAsked:
        tell(switchOn ? QStringLiteral("The pipe oxygen of this patient is already ON.")
                      : QStringLiteral("The pipe oxygen of this patient is already OFF."));
        break;
    case Outcome::ChangedMeanwhile:
        tell(QStringLiteral("The pipe oxygen of this patient was switched on again, or its starting time corrected, at "
                            "another station after you were asked; it was not switched off. Open it again to see its "
                            "hours as they are now."));
        break;
    case Outcome::NothingChanged:
        tell(switchOn ? QStringLiteral("The pipe oxygen of this patient was not switched on: the database opened no "
                                       "pipe record for this item. Nothing was changed and the pipe is still off; ask "
                                       "the IT staff to look at the patient's pipe oxygen record.")
                      : QStringLiteral("The pipe oxygen of this patient was not switched off: the database closed no "
                                       "pipe record of this item. Nothing was changed and the pipe is still on; ask "
                                       "the IT staff to look at the patient's pipe oxygen record."));
        break;
    }
    // What the dialog shows no longer matches what the save found, or the procedure changed
    // nothing, so it closes and has to be opened again for a fresh read.
    reject();
    return false;
}

void frmPipe::lblExit_Click() {
    reject();
}

namespace billing {

// The inputs are set before Form_Load because its queries use Code and IdNum.
void RegisterPipeOxygen() {
    ui::RegisterWindow(QStringLiteral("frmPipe"), [](const QVariantMap& inputs) {
        frmPipe dialog;
        dialog.Code = inputs.value(QStringLiteral("Code")).toString();
        dialog.Description = inputs.value(QStringLiteral("Description")).toString();
        dialog.IdNum = inputs.value(QStringLiteral("IdNum")).toString();
        dialog.HospNum = inputs.value(QStringLiteral("HospNum")).toString();
        dialog.Form_Load();
        bool switched = false;
        // Only accept() raises this signal, and lblSave_Click calls it after a commit, so leaving
        // by Exit or after a failed switch answers false.
        QObject::connect(&dialog, &QDialog::accepted, &dialog, [&] { switched = true; });
        ui::ShowModal(dialog);
        return QVariantMap{{QStringLiteral("Switched"), switched}};
    });
}

} // namespace billing
