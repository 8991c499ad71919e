/*
 * Lets the user pick a diet from a listing and posts it, with remarks and flags, for the patient's
 * admission. Form_Load reads the admission's row and keeps it as the reference for the save.
 * LookUpDiet, reached by the button, by Enter or by a save without a code, fills in the name, the
 * hidden code and the remarks. Save then compares the row with the reference, posts, logs and
 * commits, in that order. The remarks are kept both as the record stores them and as the box
 * returns them, and the save relies on that difference.
 */
#include "nursing/frmPostDiet.h"
#include "chart/frmFinal.h"
#include "components/clsCodeSearch.h"
#include "core/Lookup.h"
#include "core/Validation.h"
#include "core/clsParameters.h"
#include "core/modGlobals.h"
#include "nursing/NursingRecords.h"
#include "platform/db/Connection.h"
#include "platform/db/SeenRows.h"
#include "platform/text/Text.h"
#include "platform/ui/ChangedElsewhere.h"
#include "platform/ui/Forms.h"
#include "platform/ui/KeyAdapter.h"
#include "platform/ui/StoredText.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace modGlobals;

frmPostDiet::frmPostDiet(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmPostDiet"));
    setWindowTitle(QStringLiteral("Post New Diet"));
    const auto box = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        return e;
    };
    txtOldDiet = box("txtOldDiet");
    txtOldDiet->setReadOnly(true);
    txtNewDiet = box("txtNewDiet");
    // Read-only because the name and the hidden code belong together: free typing would show one
    // diet and post the code of another. LookUpDiet sets both.
    txtNewDiet->setReadOnly(true);
    txtNewDiet->setPlaceholderText(QStringLiteral("Enter or the button to pick the diet"));
    txtDietCode = box("txtDietCode");
    txtDietCode->hide();
    cmdSearchDiet = new QPushButton(QStringLiteral("..."), this);
    cmdSearchDiet->setObjectName(QStringLiteral("cmdSearchDiet"));
    // Push buttons in a dialog are auto-default and could take an Enter pressed in another field.
    cmdSearchDiet->setAutoDefault(false);
    cmdSearchDiet->setFixedWidth(32);
    txtRemarks = new QPlainTextEdit(this);
    txtRemarks->setObjectName(QStringLiteral("txtRemarks"));
    txtRemarks->setTabChangesFocus(true);
    chkExtraMeal = new QCheckBox(QStringLiteral("Extra Meal"), this);
    chkExtraMeal->setObjectName(QStringLiteral("chkExtraMeal"));
    chkCounsel = new QCheckBox(QStringLiteral("For Counselling"), this);
    chkCounsel->setObjectName(QStringLiteral("chkCounsel"));

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Old Diet"), this), 0, 0);
    grid->addWidget(txtOldDiet, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("New Diet"), this), 1, 0);
    grid->addWidget(txtNewDiet, 1, 1);
    grid->addWidget(cmdSearchDiet, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Remarks"), this), 2, 0, Qt::AlignTop);
    grid->addWidget(txtRemarks, 2, 1, 1, 2);
    auto* flags = new QHBoxLayout;
    flags->addWidget(chkExtraMeal);
    flags->addWidget(chkCounsel);
    flags->addStretch();
    grid->addLayout(flags, 3, 1, 1, 2);

    auto* buttons = nursing::SaveCloseButtons(this, "Command1", Command1, [this](int i) { Command1_Click(i); });
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    connect(cmdSearchDiet, &QPushButton::clicked, this, [this] { cmdSearchDiet_Click(); });
    ui::OnKeyPress(txtNewDiet, [this](int& key) { txtNewDiet_KeyPress(key); });
    ui::KeyPreview(this).DropApostrophe();
    resize(460, 300);
}

namespace {
// The diet the admission holds, as the window shows it and the save compares it.
const QString kAdmissionDiet =
    QStringLiteral("SELECT DietID, DietRemarks, isDietCounseling FROM PATIENT_DATA..tbPatient2 WHERE IDNum = ?");
} // namespace

void frmPostDiet::Form_Load() {
    const clsParameters& p = clsParameters::Shared();
    chkExtraMeal->setVisible(!p.HideExtraMeal);
    const frmFinal& chart = nursing::Chart();
    const QString idNum = text::Trim(chart.txtId->text());
    txtOldDiet->setText(chart.txtAdiet->text());
    const db::Recordset rs = Db().Open(kAdmissionDiet, {idNum});
    // Covers all three columns of the query, so a change to the diet, the remarks or the
    // counselling flag at another station stops the save.
    storedDiet_ = db::SeenValues(rs);
    // Starts with the current diet's code, so remarks or flags can be posted without picking a new
    // diet. Without an admission row it is empty, and Save opens the listing instead.
    txtDietCode->setText(rs.Eof() ? QString() : rs.Fields(QStringLiteral("DietID")).Text());
    storedRemarks_ = rs.Eof() ? QString() : rs.Fields(QStringLiteral("DietRemarks")).Text();
    ui::ShowText(txtRemarks, storedRemarks_);
    // The box may not return the text exactly as it was given. This copy tells whether she edited
    // the remarks; storedRemarks_ tells what the record holds.
    loadedRemarks_ = ui::TextOf(txtRemarks);
    chkCounsel->setVisible(p.showDietCounsel);
    chkCounsel->setChecked(p.showDietCounsel && !rs.Eof() &&
                           rs.Fields(QStringLiteral("isDietCounseling")).Text() == QStringLiteral("1"));
    txtNewDiet->setFocus();
}

void frmPostDiet::cmdSearchDiet_Click() {
    LookUpDiet(QString());
}

void frmPostDiet::txtNewDiet_KeyPress(int& KeyAscii) {
    if (KeyAscii != 13) return;
    // The Enter is used up here; otherwise the dialog could take it as a press of its default
    // button.
    KeyAscii = 0;
    LookUpDiet(txtNewDiet->text());
}

void frmPostDiet::LookUpDiet(const QString& text) {
    auto search = components::SharedCodeSearch();
    // A search that returns false leaves the name, the code and the remarks as they were.
    if (!search->SearchListing(text, components::clsCodeSearch::DietListing)) return;
    txtNewDiet->setText(search->DietRecord().Diet);
    txtDietCode->setText(search->DietRecord().ResultCode);
    // Replaces whatever the remarks box held, so remarks typed before picking a diet are lost;
    // they have to be entered afterwards.
    ui::ShowText(txtRemarks, search->DietRecord().Remarks);
}

void frmPostDiet::Command1_Click(int Index) {
    if (Index == 1) {
        reject();
        return;
    }
    Save();
}

void frmPostDiet::Save() {
    // Only opens the listing: after picking a diet she has to press Save again.
    if (txtDietCode->text().isEmpty()) {
        cmdSearchDiet_Click();
        return;
    }
    // Each flag follows its parameter as well as its box. A hidden extra meal is still sent, as
    // empty text, while counselling that is switched off is not sent at all.
    const bool counsel = clsParameters::Shared().showDietCounsel;
    const QString extraMeal =
        !clsParameters::Shared().HideExtraMeal && chkExtraMeal->isChecked() ? QStringLiteral("Y") : QString();
    const QString counselling = counsel && chkCounsel->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    if (text::Trim(validation::AskUser()).isEmpty()) return;
    try {
        frmFinal& chart = nursing::Chart();
        const QString idNum = chart.txtId->text();
        // ServerNow goes out with the order below, so the date is refreshed first.
        RefreshServerDate();
        // The dietary department's system reads a back-quote where the remarks have an apostrophe, whether they came
        // from the diet list, the admission's record or her typing.
        const QString shownRemarks = ui::TextOf(txtRemarks);
        // Works on a copy, because the next line needs the text as the box gave it.
        const QString remarks = QString(shownRemarks).replace(u'\'', u'`');
        // True only if she left the remarks alone and the text to be posted still differs from the
        // record. Stored "doctor's order" is posted with a back-quote, so the original is put back
        // after the procedure call. Untouched "low salt" is posted unchanged and needs no second
        // update.
        const bool keptAsStored = shownRemarks == loadedRemarks_ && remarks != storedRemarks_;
        // The values are passed by position, so their order is fixed, and counselling can only be
        // appended as the last.
        db::Params values{idNum,    chart.txtPno->text(), txtDietCode->text(), ServerNow, remarks, ValidatedUserName,
                          extraMeal};
        if (counsel) values << counselling;
        // The comparison, the writes and the log line come before one commit. The check repeats
        // Form_Load's query with the same trimmed number, so like is compared with like.
        db::Transaction work(Db());
        // Posted only over the diet this window showed, never over one another station posted since.
        if (!db::StillAsSeen(Db(), kAdmissionDiet, {text::Trim(idNum)}, storedDiet_)) {
            // Ends the transaction before the message waits for her. The window stays open with
            // its old reference, so it has to be loaded again to post over the newer diet.
            work.Rollback();
            ui::TellChangedAtAnotherStation(QStringLiteral("the diet of this patient"));
            return;
        }
        // Builds one placeholder for each value: seven values give "?" and six times ", ?"; with
        // counselling there are eight values and seven repeats.
        Db().Execute(QStringLiteral("STATION..Nurse_AppendDiet ?") + QStringLiteral(", ?").repeated(values.size() - 1),
                     values);
        // Remarks she left untouched stay on the admission's record exactly as stored.
        if (keptAsStored)
            Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET DietRemarks = ? WHERE IDNum = ?"),
                         {storedRemarks_, text::Trim(idNum)});
        nursing::SaveStationLogs(idNum,
                                 QStringLiteral("OLDDIET:") + txtOldDiet->text() + QStringLiteral(" OLDREMARKS:") +
                                     loadedRemarks_ + QStringLiteral(" NEWDIET:") + txtNewDiet->text() +
                                     QStringLiteral(" NEWREMARKS:") + remarks,
                                 ValidatedUserID);
        work.Commit();
        // Read back from the record and not copied from the new diet box, which is empty when only
        // remarks or flags were changed.
        chart.txtAdiet->setText(nursing::StoredDietName(idNum));
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
        return;
    }
    nursing::ShowNotice(QStringLiteral("Successfully updated patient's diet."));
    accept();
}

// Runs for accept and reject alike. The dialog finishes closing before it is unloaded, and nothing
// touches the window after that.
void frmPostDiet::done(int result) {
    QDialog::done(result);
    ui::Forms::Unload(this);
}
