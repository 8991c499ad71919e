/*
 * Shows the charge-slip counter kept in tbICUChargeSlip and moves it to a number no slip uses yet.
 * Opening the window goes through Form_Activate, which fills the box from the counter and decides
 * whether the dialog is shown at all. Save, a station picked in the lookup, and a key the number
 * box does not accept all lead to VerifyChargeSlipNumber, which searches upward from the box's
 * number and writes the result to the counter. The database row is the only lasting state; the box
 * merely holds the starting point of the search.
 */
#include "billing/charges/frmChargeSlipVerification.h"
#include "components/clsCodeSearch.h"
#include "components/clsCurrentuser.h"
#include "core/Charging.h"
#include "core/HospitalSettings.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"
#include "platform/ui/Forms.h"
#include "platform/ui/KeyAdapter.h"
#include "platform/ui/Prompter.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace modGlobals;
using text::Trim;

namespace {

const QString kSlipTitle = QStringLiteral("Notification");

void SlipNotify(const QString& text) {
    ui::MsgBox(text, ui::Buttons::OKOnly, kSlipTitle, ui::Icon::Information);
}

// The number as the save would write it, before any display pattern.
QString Candidate(qint64 n) {
    // With n = 1041 this gives C1041A at site BRAV and C1041Q at any other. The used-number check
    // compares this whole text, so a different prefix or suffix here would let numbers already
    // taken pass as free.
    const bool brav = Trim(SiteCode).compare(QStringLiteral("BRAV"), Qt::CaseInsensitive) == 0;
    return QStringLiteral("C") + QString::number(n) + (brav ? QStringLiteral("A") : QStringLiteral("Q"));
}

} // namespace

frmChargeSlipVerification::frmChargeSlipVerification(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmChargeSlipVerification"));
    setWindowTitle(QStringLiteral("Charge Slip Setting"));
    auto* grid = new QGridLayout(this);
    lblHeading = new QLabel(QStringLiteral("Charge Slip Sequence Number"), this);
    lblHeading->setObjectName(QStringLiteral("lblHeading"));
    lblHeading->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 12pt;"));
    grid->addWidget(lblHeading, 0, 0, 1, 4);
    const char* infos[2] = {"Charge Slip #", "Nurse Station"};
    for (int i = 0; i < 2; ++i) {
        lblInfo[i] = new QLabel(QString::fromLatin1(infos[i]), this);
        lblInfo[i]->setObjectName(QStringLiteral("lblInfo_%1").arg(i));
        lblStation[i] = new QLabel(this);
        lblStation[i]->setObjectName(QStringLiteral("lblStation_%1").arg(i));
        lblStation[i]->setFrameShape(QFrame::StyledPanel);
    }
    txtChargeSlip = new QLineEdit(this);
    txtChargeSlip->setObjectName(QStringLiteral("txtChargeSlip"));
    txtChargeSlip->setMaxLength(12);
    grid->addWidget(lblInfo[0], 1, 0);
    grid->addWidget(txtChargeSlip, 1, 1, 1, 3);
    grid->addWidget(lblInfo[1], 2, 0);
    grid->addWidget(lblStation[0], 2, 1);
    grid->addWidget(lblStation[1], 2, 2);
    // The station lookup serves users of every station; the counter is the unit's own either way.
    imgSearch = new QToolButton(this);
    imgSearch->setObjectName(QStringLiteral("imgSearch"));
    imgSearch->setText(QStringLiteral("..."));
    imgSearch->setEnabled(false);
    connect(imgSearch, &QToolButton::clicked, this, [this] { imgSearch_Click(); });
    grid->addWidget(imgSearch, 2, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    const char* exits[2] = {"Close", "Save"};
    // Save is added first and so stands left of Close, while the indexes stay 0 for Close and 1
    // for Save, as lblExit_Click expects.
    for (int i : {1, 0}) {
        lblExit[i] = new QPushButton(QString::fromLatin1(exits[i]), this);
        lblExit[i]->setObjectName(QStringLiteral("lblExit_%1").arg(i));
        // Push buttons in a QDialog are auto-default, so Enter in the number box could otherwise
        // press one of them as well as reach the box's own key handling.
        lblExit[i]->setAutoDefault(false);
        connect(lblExit[i], &QPushButton::clicked, this, [this, i] { lblExit_Click(i); });
        buttons->addWidget(lblExit[i]);
    }
    grid->addLayout(buttons, 3, 0, 1, 4);
    ui::KeyPreview(this, [](int& key) {
        if (key == '\'') key = 0;
    });
    ui::OnKeyPress(txtChargeSlip, [this](int& key) { txtChargeSlip_KeyPress(key); });
}

// An empty result means the table has no row, which callers must keep apart from a counter
// standing at 0. Database errors are thrown on to the caller.
std::optional<qint64> frmChargeSlipVerification::ReadCounter() {
    const db::Recordset rs = Db().OpenGuarding(QStringLiteral("Select ChargeSlip from STATION..tbICUChargeSlip"));
    if (rs.Eof()) return std::nullopt;
    return qint64(text::Val(rs.Fields(QStringLiteral("ChargeSlip")).Text()));
}

// False means the user has already been told why, and the window must not be shown.
bool frmChargeSlipVerification::Form_Activate() {
    lblStation[0]->setText(StationCode);
    lblStation[1]->setText(StationName);
    imgSearch->setEnabled(CurrentUser && CurrentUser->Station == QLatin1String("ALL"));
    try {
        const auto counter = ReadCounter();
        if (!counter) {
            SlipNotify(QStringLiteral("No chargeslip sequence number set for ICU."));
            return false;
        }
        txtChargeSlip->setText(QString::number(*counter));
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
        return false;
    }
    return true;
}

// Returns the number stored, or nothing once the failure has been shown. If the box holds 500 and
// the slips for 500 and 501 exist, 502 goes into the box, the counter and the message.
std::optional<qint64> frmChargeSlipVerification::VerifyChargeSlipNumber() {
    qint64 n = 0;
    try {
        n = qint64(text::Val(Trim(txtChargeSlip->text())));
        while (IsRefNumUsed(Candidate(n)))
            ++n;
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
        return std::nullopt;
    }
    txtChargeSlip->setText(QString::number(n));
    // The number set is one nobody holds, whatever the counter stands at now: every charge save moves past a number
    // in use, so a slip printed at another station meanwhile never gets this one twice.
    bool noCounter = false;
    try {
        db::Transaction transaction(Db());
        // The row is checked first because an Update on an empty table changes nothing and raises
        // no error, so the number would be announced without being stored.
        if (!ReadCounter()) {
            noCounter = true;
            transaction.Rollback();
        } else {
            // Stores n itself, not n + 1: the number is still free and is the next one to try.
            Db().Execute(QStringLiteral("Update Station..tbICUChargeSlip Set ChargeSlip = ?"), {n});
            transaction.Commit();
        }
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
        return std::nullopt;
    }
    // Told only after the transaction has ended, so that none stays open while the message box
    // waits for an answer.
    if (noCounter) {
        SlipNotify(QStringLiteral("No chargeslip sequence number set for ICU."));
        return std::nullopt;
    }
    SlipNotify(QStringLiteral("Available Charge Slip Number : ") + QString::number(n));
    return n;
}

void frmChargeSlipVerification::lblExit_Click(int Index) {
    if (Index != 1) {
        reject();
        return;
    }
    // The window closes only when a number was stored; after a failure it stays open for another
    // try.
    if (VerifyChargeSlipNumber()) accept();
}

void frmChargeSlipVerification::imgSearch_Click() {
    if (!imgSearch->isEnabled()) return;
    const std::shared_ptr<components::clsCodeSearch> search = components::SharedCodeSearch();
    if (!search->SearchListing(QString(), components::clsCodeSearch::StationListing)) return;
    // The station picked names the labels only; the counter is the same row.
    lblStation[0]->setText(search->StationRecord().ResultCode);
    lblStation[1]->setText(search->StationRecord().Station);
    try {
        const auto counter = ReadCounter();
        if (!counter) {
            SlipNotify(QStringLiteral("No chargeslip sequence number set for ICU."));
            return;
        }
        // Replaces whatever was typed, so the search below starts from the stored counter.
        txtChargeSlip->setText(QString::number(*counter));
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
        return;
    }
    // Picking a station therefore writes the counter at once, without Save. The result can be
    // ignored because each outcome has already been shown.
    VerifyChargeSlipNumber();
}

void frmChargeSlipVerification::txtChargeSlip_KeyPress(int& KeyAscii) {
    // 8 is Backspace, which has to pass or typed digits could not be erased with it.
    if ((KeyAscii >= '0' && KeyAscii <= '9') || KeyAscii == '.' || KeyAscii == '/' || KeyAscii == 8) return;
    // Any other key, Enter included, sets the next free number and leaves the window open.
    KeyAscii = 0;
    VerifyChargeSlipNumber();
}

namespace billing {

void RegisterChargeSlipSetting() {
    ui::RegisterWindow(QStringLiteral("frmChargeSlipVerification"), [](const QVariantMap&) {
        auto* dialog = ui::Forms::Load<frmChargeSlipVerification>();
        if (dialog->Form_Activate()) ui::ShowModal(*dialog);
        // The pointer is only compared, not followed, until the form list confirms that this
        // dialog is still loaded; it may have been unloaded while it was open.
        if (ui::Forms::Find<frmChargeSlipVerification>() == dialog) ui::Forms::Unload(dialog);
        return QVariantMap();
    });
}

} // namespace billing
