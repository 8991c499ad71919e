/*
 * Takes a requesting doctor's code and name and stores them in two globals when OK finds both
 * boxes filled. Form_Load runs at a show made by the program, clears those globals and may propose
 * the attending doctor. Leaving a box, Enter in the code box and OK all lead to validateCode,
 * which looks the code up or, for "0", lets the name be typed. The validating_ flag keeps the
 * focus changes and messages of one validation from starting another through the event filter.
 */
#include "core/frmRequestingDoctor.h"
#include "core/DoctorBoxes.h"
#include "components/KeyPress.h"
#include "core/Validation.h"
#include "core/modGlobals.h"
#include "platform/text/Text.h"
#include "platform/ui/KeyAdapter.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/Units.h"
#include "platform/ui/UnsavedEntries.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QShowEvent>
#include <QStyle>
#include <QToolButton>

frmRequestingDoctor::frmRequestingDoctor(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmRequestingDoctor"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("Enter Requesting Doctor"));
    // Escape and the close box do nothing here (no request leaves without its doctor): asking whether to drop the
    // typed doctor would offer a Yes that cannot be kept.
    ui::WatchEntries(this, ui::Closing::AsksItself);

    lblRequestingDoctor = new QLabel(QStringLiteral("Requesting Doctor :"), this);
    lblRequestingDoctor->setObjectName(QStringLiteral("lblRequestingDoctor"));
    for (int i = 0; i < 2; ++i) {
        txtRequestingDoctor[i] = new QLineEdit(this);
        txtRequestingDoctor[i]->setObjectName(QStringLiteral("txtRequestingDoctor_%1").arg(i));
        txtRequestingDoctor[i]->installEventFilter(this);
        ui::OnKeyPress(txtRequestingDoctor[i], [this, i](int& key) { txtRequestingDoctor_KeyPress(i, key); });
    }
    txtRequestingDoctor[CodeBox]->setFixedWidth(ui::TwipsToPixels(900));
    txtRequestingDoctor[NameBox]->setMinimumWidth(ui::TwipsToPixels(3600));
    lblDash = new QLabel(QStringLiteral("-"), this);
    lblDash->setObjectName(QStringLiteral("lblDash"));
    cmdReqDoc = new QToolButton(this);
    cmdReqDoc->setObjectName(QStringLiteral("cmdReqDoc"));
    cmdReqDoc->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    cmdOption = new QPushButton(QStringLiteral("OK"), this);
    cmdOption->setObjectName(QStringLiteral("cmdOption"));
    cmdOption->setAutoDefault(false);
    // A click on a button leaves the focus in the box, so OK itself runs the box's validation, once.
    cmdReqDoc->setFocusPolicy(Qt::TabFocus);
    cmdOption->setFocusPolicy(Qt::TabFocus);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(lblRequestingDoctor);
    layout->addWidget(txtRequestingDoctor[CodeBox]);
    layout->addWidget(lblDash);
    layout->addWidget(txtRequestingDoctor[NameBox], 1);
    layout->addWidget(cmdReqDoc);
    layout->addWidget(cmdOption);
    setTabOrder(txtRequestingDoctor[CodeBox], txtRequestingDoctor[NameBox]);
    setTabOrder(txtRequestingDoctor[NameBox], cmdReqDoc);
    setTabOrder(cmdReqDoc, cmdOption);

    // With auto-default off, Enter on the button is not counted on to click it, so this handler
    // runs the click itself and clears the key.
    ui::OnKeyPress(cmdOption, [this](int& key) {
        if (key != 13) return;
        key = 0;
        cmdOption_Click();
    });
    connect(cmdReqDoc, &QToolButton::clicked, this, [this] { cmdReqDoc_Click(); });
    connect(cmdOption, &QPushButton::clicked, this, [this] { cmdOption_Click(); });
}

void frmRequestingDoctor::showEvent(QShowEvent* event) {
    // A restore from minimized also sends a show event, but a spontaneous one; loading on it would
    // wipe what has been typed.
    if (!event->spontaneous()) Form_Load();
    QDialog::showEvent(event);
}

void frmRequestingDoctor::Form_Load() {
    QLineEdit* code = txtRequestingDoctor[CodeBox];
    QLineEdit* name = txtRequestingDoctor[NameBox];
    name->clear();
    // An earlier validation may have left the box disabled, since validateCode locks it for a code
    // other than "0".
    name->setEnabled(true);
    // By default the attending doctor is proposed and Enter on OK accepts him.
    if (!validation::NoDefaultRequestingDoctor()) {
        code->setText(modGlobals::AttendingDoctorCode);
        // With the focus on OK, cmdOption_Click finds no box to validate; the proposed code is
        // checked further down instead.
        cmdOption->setFocus();
    } else {
        code->clear();
        code->setFocus();
    }
    modGlobals::RequestingDoctorCode.clear();
    modGlobals::RequestingDoctorName.clear();
    // An empty code would be looked up like any code other than "0" and could raise the "does not
    // exist" message as the window opens, so it is skipped.
    if (!text::Trim(code->text()).isEmpty()) {
        validateCode();
    }
    // Blanking comes last, after the proposed code has been validated. It empties the texts only;
    // the name box stays enabled or disabled as the validation left it.
    if (validation::ShowBlankRequestingDoctor()) {
        code->clear();
        name->clear();
    }
}

void frmRequestingDoctor::txtRequestingDoctor_KeyPress(int Index, int& KeyAscii) {
    if (KeyAscii != 13) {
        KeyAscii = components::SharedKeyFilter()->AllUppers(KeyAscii);
        return;
    }
    KeyAscii = 0;
    if (Index == CodeBox) {
        // The old name goes first. If the code was changed to "0" after a lookup, the name of the
        // doctor found before would otherwise pass as one typed by hand.
        txtRequestingDoctor[NameBox]->clear();
        // The result can be ignored, because validateCode shows its own message.
        validateCode();
    } else {
        ui::FocusNext(txtRequestingDoctor[NameBox]);
    }
}

void frmRequestingDoctor::txtRequestingDoctor_Validate(int Index, bool& Cancel) {
    Cancel = !validateCode(Index);
    // A doctor named by hand is typed into the name box, whichever box was left.
    if (Cancel) keepFocusIn(text::Trim(txtRequestingDoctor[CodeBox]->text()) == u"0" ? NameBox : Index);
}

bool frmRequestingDoctor::eventFilter(QObject* watched, QEvent* event) {
    // A message box or setFocus during validation also takes the focus from a box; without the
    // flag that would validate again from inside the running validation.
    if (!validating_ && validation::IsLeavingWithinWindow(this, event)) {
        for (int i = 0; i < 2; ++i) {
            if (watched != txtRequestingDoctor[i]) continue;
            // The answer is not needed here: on a cancel, txtRequestingDoctor_Validate has already
            // put the focus back.
            bool cancel = false;
            txtRequestingDoctor_Validate(i, cancel);
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Returns whether the focus may move on. Only "0" after trimming means a doctor named by hand; any
// other code, "00" or an empty one included, must be found by the lookup. `leaving` matters only
// for "0": with a name present, leaving the name box lets the focus go, while leaving the code box
// returns true but puts the focus in the name box.
bool frmRequestingDoctor::validateCode(int leaving) {
    // The rollback resets the flag on each return path, so an early return cannot leave the event
    // filter switched off.
    const QScopedValueRollback guard(validating_, true);
    QLineEdit* name = txtRequestingDoctor[NameBox];
    const QString code = text::Trim(txtRequestingDoctor[CodeBox]->text());
    if (code != u"0") {
        // Locked before the lookup, so the name beside a doctor-file code cannot be typed over.
        name->setEnabled(false);
        if (lookUpDoctor(code)) return true;
        ui::MsgBox(QStringLiteral("Doctor code does not exist."), ui::Buttons::OKOnly, QStringLiteral("Notification"),
                   ui::Icon::Information);
        return false;
    }
    // A doctor who is not in the doctor file is named by hand.
    name->setEnabled(true);
    // A name already typed lets the focus leave the name box; otherwise the name box is where to type it.
    if (leaving == NameBox && !name->text().isEmpty()) return true;
    if (name->isVisible()) name->setFocus();
    if (!name->text().isEmpty()) return true;
    ui::MsgBox(QStringLiteral("Please provide the name of the requesting doctor."), ui::Buttons::OKOnly,
               QStringLiteral("Notification"), ui::Icon::Exclamation);
    name->setFocus();
    return false;
}

bool frmRequestingDoctor::lookUpDoctor(const QString& code) {
    return validation::FillDoctorFromFile(code, txtRequestingDoctor[CodeBox], txtRequestingDoctor[NameBox]);
}

void frmRequestingDoctor::keepFocusIn(int Index) {
    // Held while the focus moves back, so the event filter does not answer this move with another
    // validation.
    const QScopedValueRollback guard(validating_, true);
    // A disabled widget cannot take the focus, so a locked name box gives way to the code box.
    QLineEdit* box = txtRequestingDoctor[Index];
    (box->isEnabled() ? box : txtRequestingDoctor[CodeBox])->setFocus();
}

void frmRequestingDoctor::cmdReqDoc_Click() {
    if (!lookUpDoctor(txtRequestingDoctor[CodeBox]->text()))
        ui::MsgBox(QStringLiteral("Doctor code does not exist."), ui::Buttons::OKOnly, QStringLiteral("Notification"),
                   ui::Icon::Information);
}

void frmRequestingDoctor::cmdOption_Click() {
    // Only the box that still has the focus is validated here; one left by Tab was validated as it
    // was left. A cancel keeps the dialog open.
    for (int i = 0; i < 2; ++i) {
        if (focusWidget() != txtRequestingDoctor[i]) continue;
        bool cancel = false;
        txtRequestingDoctor_Validate(i, cancel);
        if (cancel) return;
    }
    const QString code = txtRequestingDoctor[CodeBox]->text();
    const QString name = txtRequestingDoctor[NameBox]->text();
    // Still needed after the loop: when Form_Load blanks both boxes and puts the focus on OK, the
    // loop validates nothing and this test stops the empty entry.
    if (code.isEmpty() || name.isEmpty()) {
        ui::MsgBox(QStringLiteral("Please provide requesting doctor."), ui::Buttons::OKOnly,
                   QStringLiteral("Notification"), ui::Icon::Information);
        return;
    }
    modGlobals::RequestingDoctorCode = code;
    modGlobals::RequestingDoctorName = name;
    // As reject() is overridden to do nothing, this call is what ends the dialog.
    done(QDialog::Accepted);
}
