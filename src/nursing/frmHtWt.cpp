/*
 * Reads a patient's stored weight and height into two text boxes and writes them back only if the
 * record still holds what was read. Form_Load fills the state that a save depends on: the values
 * as stored, the texts as shown and the pair kept for comparison, so it has to run first. A save
 * then passes the range check, the user's validation, the comparison, the stored procedure and the
 * log line, and ends by refreshing the chart's own boxes.
 */
#include "nursing/frmHtWt.h"
#include "chart/frmFinal.h"
#include "components/clsPatientSearch.h"
#include "core/Guards.h"
#include "core/Validation.h"
#include "core/modGlobals.h"
#include "nursing/NursingRecords.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"
#include "platform/ui/ChangedElsewhere.h"
#include "platform/ui/Forms.h"
#include "platform/ui/KeyAdapter.h"
#include "platform/ui/Prompter.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

using namespace modGlobals;

namespace {

// Digits with at most one decimal point; nothing else is a measurement.
bool IsDecimalText(const QString& text) {
    static const QRegularExpression decimal(QStringLiteral(R"(^(\d+(\.\d*)?|\.\d+)$)"));
    return decimal.match(text).hasMatch();
}

} // namespace

frmHtWt::frmHtWt(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmHtWt"));
    setWindowTitle(QStringLiteral("Height and Weight Entry"));
    auto* grid = new QGridLayout;
    const char* before[2] = {"Weight", "Height"};
    const char* after[2] = {"kg.", "cm."};
    // Index 1, the height, is built first and put in row 0, so it stands above the weight despite
    // its higher index.
    for (int i : {1, 0}) {
        txtHeight[i] = new QLineEdit(this);
        txtHeight[i]->setObjectName(QStringLiteral("txtHeight_%1").arg(i));
        txtHeight[i]->setMaxLength(6);
        txtHeight[i]->setAlignment(Qt::AlignRight);
        const int row = i == 1 ? 0 : 1;
        grid->addWidget(new QLabel(QString::fromLatin1(before[i]), this), row, 0);
        grid->addWidget(txtHeight[i], row, 1);
        grid->addWidget(new QLabel(QString::fromLatin1(after[i]), this), row, 2);
        ui::OnKeyPress(txtHeight[i], [this, i](int& key) { txtHeight_KeyPress(i, key); });
    }
    auto* buttons = nursing::SaveCloseButtons(this, "cmdOption", cmdOption, [this](int i) { cmdOption_Click(i); });
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    ui::KeyPreview(this).DropApostrophe();
    setTabOrder(txtHeight[1], txtHeight[0]);
}

void frmHtWt::Form_Load() {
    // What the patient record holds, not the chart's header: the save is written only over these.
    seen_ = modGlobals::PatientRecord().HeightAndWeight(nursing::Chart().txtId->text());
    const Measurements stored = seen_.value_or(Measurements{});
    for (const auto& [index, value] : {std::pair{1, stored.Height}, std::pair{0, stored.Weight}}) {
        const QString shown = value.value_or(QString());
        // An absent value is kept as a database null, so a box left empty is written back as null
        // and not as empty text.
        stored_[static_cast<size_t>(index)] = value ? QVariant(shown) : db::Null<QString>();
        // Shown whole, however another system stored it; what she types is held to six characters.
        ui::ShowStored(txtHeight[static_cast<size_t>(index)], shown);
    }
    // Read back from the boxes, so that Untouched compares box text with box text, whatever the
    // display did to the value.
    oldHeight_ = txtHeight[1]->text();
    oldWeight_ = txtHeight[0]->text();
}

// Compares the exact text, not whether a key was pressed: "60" changed to "61" and back to "60"
// counts as untouched.
bool frmHtWt::Untouched(int index) const {
    return txtHeight[static_cast<size_t>(index)]->text() == (index == 1 ? oldHeight_ : oldWeight_);
}

// An untouched box yields the record's own value, null included; a changed one yields its trimmed
// text, which is empty if she cleared it.
QVariant frmHtWt::StoredOrTyped(int index) const {
    if (Untouched(index)) return stored_[static_cast<size_t>(index)];
    return text::Trim(txtHeight[static_cast<size_t>(index)]->text());
}

void frmHtWt::txtHeight_KeyPress(int, int& KeyAscii) {
    // Digits and the decimal point; Backspace to correct.
    if (KeyAscii == 8 || KeyAscii == 46 || (KeyAscii >= 48 && KeyAscii <= 57)) return;
    // A zero code drops the key. A second decimal point still gets through, and "1.2.3" is refused
    // later by CheckValues.
    KeyAscii = 0;
}

void frmHtWt::cmdOption_Click(int Index) {
    if (Index == 1) {
        reject();
        return;
    }
    Save();
}

// Stops at the first box that fails, the height before the weight. The limits themselves are
// accepted: a height of 20 or 250 passes, 19.9 does not.
bool frmHtWt::CheckValues() {
    struct Box {
        int index;
        double min, max;
        const char* what;
    };
    for (const Box& b : {Box{1, MinHeightCm, MaxHeightCm, "height in centimetres"},
                         Box{0, MinWeightKg, MaxWeightKg, "weight in kilograms"}}) {
        const QString value = text::Trim(txtHeight[b.index]->text());
        // A value she left as the record holds it is not hers to check.
        if (value.isEmpty() || Untouched(b.index)) continue;
        // Text that is no number gives 0 here, which does no harm because the pattern is tested as
        // well.
        const double number = value.toDouble();
        if (!IsDecimalText(value) || number < b.min || number > b.max) {
            nursing::ShowNotice(QStringLiteral("Please enter the %1 as a number from %2 to %3, or leave it empty.")
                                    .arg(QLatin1String(b.what), QString::number(b.min), QString::number(b.max)));
            txtHeight[b.index]->setFocus();
            txtHeight[b.index]->selectAll();
            return false;
        }
    }
    return true;
}

void frmHtWt::Save() {
    if (!CheckValues()) return;
    if (validation::AskUser().isEmpty()) return;
    const QVariant heightValue = StoredOrTyped(1);
    const QVariant weightValue = StoredOrTyped(0);
    const QString height = heightValue.toString();
    const QString weight = weightValue.toString();
    // Declared outside the try because the chart's boxes are filled after it. Every path that
    // fails returns, so the pointer is set by then.
    frmFinal* chart = nullptr;
    try {
        chart = &nursing::Chart();
        const QString idNum = chart->txtId->text();
        db::Transaction work(Db());
        // Never over a height or weight another station saved since this window opened.
        if (modGlobals::PatientRecord().HeightAndWeight(idNum) != seen_) {
            // Rolled back before the message, so the transaction is not held open while she reads
            // it. seen_ stays as it was: further saves are refused while the record differs from
            // it.
            work.Rollback();
            ui::TellChangedAtAnotherStation(QStringLiteral("the height and weight of this patient"));
            return;
        }
        Db().Execute(QStringLiteral("STATION..sp_Nurse_Save_Patient_HTWT ?, ?, ?"), {idNum, heightValue, weightValue});
        // Logged before the commit, so an exception here keeps the commit from being reached.
        // Changing only the height from 165 to 166 at 60 kg gives "OLDH:165 OLDW:60 NEWH:166
        // NEWW:60".
        nursing::SaveStationLogs(idNum,
                                 QStringLiteral("OLDH:") + oldHeight_ + QStringLiteral(" OLDW:") + oldWeight_ +
                                     QStringLiteral(" NEWH:") + height + QStringLiteral(" NEWW:") + weight,
                                 ValidatedUserID);
        work.Commit();
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
        return;
    }
    nursing::ShowNotice(QStringLiteral("Height and Weight was succesfully updated."));
    // The chart changes only after the commit, so it does not show values that were refused.
    chart->txtHt->setText(height);
    chart->txtWt->setText(weight);
    accept();
}

// Both accept and reject end here, so the window is unloaded after a save and after a close alike.
void frmHtWt::done(int result) {
    QDialog::done(result);
    ui::Forms::Unload(this);
}
