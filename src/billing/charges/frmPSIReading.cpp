/*
 * Turns two PSI readings of an oxygen tank into a consumed quantity and puts the readings into the
 * caller's grid row. Form_Load, called after the caller has set Code, Description, Grid and
 * SelectedRow, locks both readings until LookUpTank has read the tank's latest record and decided
 * which of them may be typed. Enter checks a reading and moves on; Save checks both again, since a
 * box can also be left by Tab or the mouse. The consumed label is shared state:
 * ValidateLastReading fills it and Save rounds its text into readingQty_. Close and the exit
 * button clear the row's reading columns instead.
 */
#include "billing/charges/frmPSIReading.h"
#include "core/ExamPrice.h"
#include "core/HospitalSettings.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyAdapter.h"
#include "platform/ui/PlainText.h"
#include "platform/ui/Prompter.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

using modGlobals::Db;

namespace {

const QString kReadingTitle = QStringLiteral("Notification");

QLabel* NamedLabel(QWidget* parent, const char* name, const QString& text = QString()) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

QLineEdit* NamedBox(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

} // namespace

frmPSIReading::frmPSIReading(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmPSIReading"));
    setWindowTitle(QStringLiteral("OXYGEN PSI READING"));
    lblPSI = NamedLabel(this, "lblPSI", QStringLiteral("OXYGEN PSI READING"));
    lblPSI->setStyleSheet(QStringLiteral("font-weight: bold;"));
    lblCode = NamedLabel(this, "lblCode");
    lblDescription = NamedLabel(this, "lblDescription");
    lblConsumed = NamedLabel(this, "lblConsumed");
    txtTank = NamedBox(this, "txtTank");
    txtInitialReading = NamedBox(this, "txtInitialReading");
    txtLastReading = NamedBox(this, "txtLastReading");
    const char* captions[2] = {"Close", "Save"};
    for (int i = 0; i < 2; ++i) {
        lblExit[i] = new QPushButton(QString::fromLatin1(captions[i]), this);
        lblExit[i]->setObjectName(QStringLiteral("lblExit_%1").arg(i));
        // Qt makes the push buttons of a dialog auto-default, so Enter in a box could press one of
        // these; here Enter must run the box's own check.
        lblExit[i]->setAutoDefault(false);
        // Reached by Tab after the readings; a click leaves the keyboard in the reading.
        lblExit[i]->setFocusPolicy(Qt::TabFocus);
        connect(lblExit[i], &QPushButton::clicked, this, [this, i] { lblExit_Click(i); });
    }
    // The text buttons light up under the mouse, and where Tab rests.
    setStyleSheet(QStringLiteral("frmPSIReading { border: 1px solid palette(dark); } "
                                 "QPushButton { background: #3050a0; color: white; padding: 4px 14px; } "
                                 "QPushButton:hover, QPushButton:focus { background: #f0d000; color: black; }"));
    imgLegend = new QPushButton(QStringLiteral("&x"), this);
    imgLegend->setObjectName(QStringLiteral("imgLegend"));
    imgLegend->setToolTip(QStringLiteral("Exit"));
    imgLegend->setFocusPolicy(Qt::TabFocus);
    connect(imgLegend, &QPushButton::clicked, this, [this] { imgLegend_Click(); });

    auto* top = new QHBoxLayout;
    top->addWidget(lblPSI, 1);
    top->addWidget(imgLegend);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Code"), lblCode);
    form->addRow(QStringLiteral("Description"), lblDescription);
    form->addRow(QStringLiteral("Tank #"), txtTank);
    form->addRow(QStringLiteral("Initial Reading"), txtInitialReading);
    form->addRow(QStringLiteral("Last Reading"), txtLastReading);
    form->addRow(QStringLiteral("Qty. Consumed"), lblConsumed);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(lblExit[0]);
    buttons->addWidget(lblExit[1]);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(form);
    layout->addLayout(buttons);
    resize(380, 260);

    // Setting the key to 0 drops it. This preview belongs to the dialog, so the apostrophe is
    // refused in the tank box as well as in the readings.
    ui::KeyPreview(this, [](int& key) {
        if (key == '\'') key = 0;
    });
    // Readings are numbers: digits, the point, the slash and Backspace pass.
    const auto readingKeys = [](QLineEdit* box, std::function<void()> onEnter) {
        ui::OnKeyPress(box, [onEnter](int& key) {
            // Enter is 13 and lies inside the refused range 9 to 45, so it has to be handled
            // before the range test. That range also holds the minus sign (45), which is why a
            // negative reading cannot be typed.
            if (key == 13) {
                key = 0;
                onEnter();
            } else if ((key >= 1 && key <= 7) || (key >= 9 && key <= 45) || key > 57) {
                key = 0;
            }
        });
    };
    // The tank number goes through the same filter as the readings, so letters cannot be typed
    // into it.
    readingKeys(txtTank, [this] { LookUpTank(); });
    readingKeys(txtInitialReading, [this] { txtInitialReading_Enter(); });
    readingKeys(txtLastReading, [this] { txtLastReading_Enter(); });
}

// Both readings start empty and read-only: nothing can be typed there until LookUpTank has decided
// about the tank. The space added to Code is for the label; the lookup trims and uses Code itself.
void frmPSIReading::Form_Load() {
    readingQty_ = 0;
    lblCode->setText(Code + u' ');
    lblDescription->setText(Description + u' ');
    lblConsumed->clear();
    for (QLineEdit* box : {txtInitialReading, txtLastReading}) {
        box->clear();
        box->setReadOnly(true);
        box->setEnabled(true);
    }
    txtTank->setReadOnly(false);
    txtTank->clear();
    txtTank->setFocus();
}

double frmPSIReading::Reading(const QLineEdit* box) const {
    return text::Val(box->text());
}

// Old readings are cleared first, so a second lookup cannot leave the figures of the previous tank
// beside a new number. The latest record then decides: without a usable one both readings are
// typed, otherwise the initial one is filled in and just the last is typed.
void frmPSIReading::LookUpTank() {
    txtInitialReading->clear();
    txtLastReading->clear();
    lblConsumed->clear();
    if (txtTank->text().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please enter Tank #."), ui::Buttons::OKOnly, kReadingTitle, ui::Icon::Information);
        return;
    }
    // At site VUP the tank is searched by its number alone, so the record may belong to another
    // item, and the join fetches that item's name for the message below. Elsewhere the item is
    // part of the search.
    const bool vup = modGlobals::SiteCode == u"VUP";
    const QString tank = text::Trim(txtTank->text());
    const db::Recordset rs =
        vup ? Db().Open(QStringLiteral("SELECT top 1 CSR.*,OT.OTHERREVENUE AS ITEMNAME From INVENTORY..tbCSROxygen CSR "
                                       "LEFT OUTER JOIN BUILD_FILE..TBCOOTHERREVENUE OT ON OT.OTHERREVENUEID = CSR.ITEMID "
                                       "WHERE TankNum = ? ORDER BY TransDate DESC"),
                        {tank})
            : Db().Open(QStringLiteral("SELECT top 1 * From INVENTORY..tbCSROxygen Where ItemID = ? and TankNum = ? "
                                       "ORDER BY ItemID, TransDate DESC"),
                        {text::Trim(Code), tank});
    const auto openBoth = [this] {
        for (QLineEdit* box : {txtInitialReading, txtLastReading}) {
            box->setEnabled(true);
            box->setReadOnly(false);
        }
        txtInitialReading->setFocus();
    };
    if (rs.Eof()) return openBoth();
    const double initial = rs.Fields(QStringLiteral("InitialR")).Double();
    const double last = rs.Fields(QStringLiteral("LastR")).Double();
    // A last reading of 0 or less means the tank was emptied. VUP refuses the number and shuts
    // both readings; other sites take it as a fresh tank and let both be typed.
    if (last <= 0) {
        if (!vup) return openBoth();
        ui::MsgBox(QStringLiteral("This Tank # is already consumed. Please enter a new Tank #."), ui::Buttons::OKOnly,
                   kReadingTitle, ui::Icon::Information);
        txtTank->clear();
        txtInitialReading->setEnabled(false);
        txtLastReading->setEnabled(false);
        return;
    }
    // A record whose last reading exceeds its initial one, such as 500 then 800, is not carried on
    // from; both readings are typed anew.
    if (initial - last < 0) return openBoth();
    if (vup && text::Trim(rs.Fields(QStringLiteral("ItemID")).Text()) != text::Trim(Code)) {
        ui::MsgBox(QStringLiteral("This tank number is for ") + ui::Isolated(rs.Fields(QStringLiteral("ITEMNAME")).Text()) +
                       QStringLiteral(". Please make sure the right tank is entered and the corresponding measurement "
                                      "is correct."),
                   ui::Buttons::OKOnly, kReadingTitle, ui::Icon::Information);
        return;
    }
    // A known tank goes on from its last reading.
    txtInitialReading->setText(rs.Fields(QStringLiteral("LastR")).Text());
    // With a record of 2000 down to 1500, the initial reading is now 1500 and fixed; typing 1200
    // as the last one makes 300 consumed.
    txtInitialReading->setReadOnly(true);
    txtInitialReading->setEnabled(false);
    txtTank->setText(rs.Fields(QStringLiteral("TankNum")).Text());
    txtLastReading->setEnabled(true);
    txtLastReading->setReadOnly(false);
    txtLastReading->setFocus();
}

// The initial reading of a known tank is disabled and cannot take the focus, hence the test.
// Returning nothing lets the Enter handlers leave with a single return statement.
void frmPSIReading::Refuse(const QString& text, QLineEdit* box) {
    ui::MsgBox(text, ui::Buttons::OKOnly, kReadingTitle, ui::Icon::Critical);
    box->selectAll();
    if (box->isEnabled()) box->setFocus();
}

// Equal readings pass here, for instance 500 and 500; the check of the last reading is the one
// that refuses them.
void frmPSIReading::txtInitialReading_Enter() {
    if (Reading(txtInitialReading) <= 0)
        return Refuse(QStringLiteral("INVALID Initial Reading! It should be > 0"), txtInitialReading);
    if (Reading(txtLastReading) > Reading(txtInitialReading))
        return Refuse(QStringLiteral("INVALID Initial Reading! It should be > Last Reading"), txtInitialReading);
    ui::FocusNext(txtInitialReading);
}

// The consumed figure is shown only when the initial reading is strictly greater, so a difference
// of zero is refused like a negative one.
void frmPSIReading::txtLastReading_Enter() {
    if (Reading(txtLastReading) < 0)
        return Refuse(QStringLiteral("INVALID Last Reading! It should be >= 0"), txtLastReading);
    if (Reading(txtInitialReading) > Reading(txtLastReading)) {
        lblConsumed->setText(modGlobals::ExamAmountText(Reading(txtInitialReading) - Reading(txtLastReading)));
        ui::FocusNext(txtLastReading);
        return;
    }
    Refuse(QStringLiteral("INVALID Last Reading! It should be < Initial Reading"), txtLastReading);
}

bool frmPSIReading::ValidateInitialReading() {
    if (Reading(txtInitialReading) <= 0) {
        Refuse(QStringLiteral("INVALID Initial Reading! It should be greater than zero(0)"), txtInitialReading);
        return false;
    }
    if (Reading(txtLastReading) > Reading(txtInitialReading)) {
        Refuse(QStringLiteral("INVALID Initial Reading! It should be greater than the Last Reading"), txtInitialReading);
        return false;
    }
    return true;
}

// Unlike the Enter handler this refuses a blank box: a tank drawn empty must be entered as 0. On
// success it also refreshes the consumed label, replacing a figure left from readings changed
// since the last Enter.
bool frmPSIReading::ValidateLastReading() {
    if (txtLastReading->text().isEmpty() || Reading(txtLastReading) < 0) {
        Refuse(QStringLiteral("INVALID Last Reading! It should be zero or equal to zero(0)."), txtLastReading);
        return false;
    }
    if (Reading(txtInitialReading) <= Reading(txtLastReading)) {
        Refuse(QStringLiteral("INVALID Last Reading! It should be less than the Initial Reading"), txtLastReading);
        return false;
    }
    lblConsumed->setText(modGlobals::ExamAmountText(Reading(txtInitialReading) - Reading(txtLastReading)));
    return true;
}

// Puts column 11 back to "0" and blanks 12 to 14, the columns Save fills with initial reading,
// last reading and tank number. Without a grid just the quantity is reset.
void frmPSIReading::UnflagRow() {
    readingQty_ = 0;
    if (!Grid) return;
    Grid->SetTextMatrix(SelectedRow, 11, QStringLiteral("0"));
    for (int c = 12; c <= 14; ++c)
        Grid->SetTextMatrix(SelectedRow, c, QString());
}

void frmPSIReading::lblExit_Click(int Index) {
    if (Index == 0) {
        UnflagRow();
        reject();
        return;
    }
    // The initial reading is checked first and a failure stops there, so one message appears at a
    // time. ValidateLastReading must have run before the quantity is taken, because that comes
    // from the label it fills: 12.5 becomes 12 and 13.5 becomes 14.
    if (!ValidateInitialReading() || !ValidateLastReading()) return;
    if (Grid) {
        Grid->SetTextMatrix(SelectedRow, 12, txtInitialReading->text());
        Grid->SetTextMatrix(SelectedRow, 13, txtLastReading->text());
        Grid->SetTextMatrix(SelectedRow, 14, txtTank->text());
    }
    // Halves go to the even neighbour, as the station always rounded.
    readingQty_ = static_cast<qint32>(std::nearbyint(text::Val(text::Trim(lblConsumed->text()))));
    accept();
}

void frmPSIReading::imgLegend_Click() {
    // Leaving without readings must not leave a row flagged as a tank reading with none.
    UnflagRow();
    reject();
}
