/*
 * Collects a hemodialysis request for one admission, sends it to the unit's database, and lists
 * the station's requests so that a pending one can be revoked. Form_Load prepares the form with a
 * default session time, the patient's labels and the access types, and returns false when the
 * server date or the access types cannot be read. The look-ups fill paired boxes, the text in
 * element 0 and the code in element 1, and SaveNotification sends the codes. A save passes a
 * pending check, an input check and the user's signature before the stored procedure runs.
 * RevokeNotification works on a row of the list grid and reads it again inside a transaction
 * before changing anything.
 */
#include "requests/frmNotificationforHemodialysis.h"
#include "components/clsCodeSearch.h"
#include "components/clsPatientSearch.h"
#include "core/Guards.h"
#include "core/Validation.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"
#include "platform/text/ZoneFree.h"
#include "platform/ui/ChangedElsewhere.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Forms.h"
#include "platform/ui/KeyAdapter.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/StoredText.h"
#include "platform/ui/TypedDateTime.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <optional>

using namespace modGlobals;

namespace {

// Window heights with the request list hidden and shown. Integer division gives 578 here and 746
// for the tall form.
constexpr int kHemoShortHeight = 8670 / 15;
constexpr int kHemoTallHeight = 11200 / 15;

void HemoNotify(const QString& text) {
    ui::MsgBox(text, ui::Buttons::OKOnly, QStringLiteral("Notification"), ui::Icon::Information);
}

// The dialyzer panel closes when the nurse leaves it; a double-click in a dialyzer box takes its whole text.
class HemoPanelWatch : public QObject {
public:
    // The parent owns the watch. An empty callback is allowed and leaves just the double-click
    // behaviour.
    HemoPanelWatch(QObject* parent, std::function<void()> onFocusOut)
        : QObject(parent), onFocusOut_(std::move(onFocusOut)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The callback is tested first because calling an empty std::function throws. The event is
        // not consumed, so the widget still does its own focus handling.
        if (event->type() == QEvent::FocusOut && onFocusOut_) onFocusOut_();
        if (event->type() == QEvent::MouseButtonDblClick)
            if (auto* box = qobject_cast<QLineEdit*>(watched)) {
                // Returning true afterwards keeps the event from QLineEdit, whose own double-click
                // would select a single word instead. For the grid the cast gives null and the
                // double-click passes on untouched.
                box->selectAll();
                return true;
            }
        return false;
    }

private:
    std::function<void()> onFocusOut_;
};

// Makes a combo box that starts with nothing chosen; with typing set, the user may also enter a
// value that is not in the list.
QComboBox* HemoCombo(const QString& name, const QStringList& items, bool typing, QWidget* parent) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(typing);
    c->addItems(items);
    // Adding items to an empty combo box selects the first one, so the selection is cleared after
    // addItems. Otherwise cboDuration would open on "2" and MissingInputs could not tell that the
    // nurse had chosen nothing.
    c->setCurrentIndex(-1);
    if (typing) c->setEditText(QString());
    return c;
}

QLabel* HemoCaption(const QString& text, bool required, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    // Red captions mark the inputs a save insists on; the colour itself enforces nothing, the
    // checks are in MissingInputs and SaveNotification.
    if (required) l->setStyleSheet(QStringLiteral("color: red"));
    return l;
}

QPushButton* HemoPictureButton(const QString& name, QWidget* parent) {
    auto* b = new QPushButton(QStringLiteral("..."), parent);
    b->setObjectName(name);
    // Keeps Enter in a neighbouring field from pressing a look-up button as the dialog's default.
    b->setAutoDefault(false);
    b->setFixedWidth(28);
    return b;
}

// A diagnosis of empty lines is as missing as an empty one.
bool HemoBlank(const QString& text) {
    return text.trimmed().isEmpty();
}

} // namespace

// Creates the widgets first, then the layouts, the key handlers, the signals and the tab order. No
// data is read here; that waits for Form_Load.
frmNotificationforHemodialysis::frmNotificationforHemodialysis(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmNotificationforHemodialysis"));
    setWindowTitle(QStringLiteral("Notification for Hemodialysis"));

    fraHemodialysis = new QGroupBox(this);
    fraHemodialysis->setObjectName(QStringLiteral("fraHemodialysis"));
    const char* captions[9] = {"Lastname", "Firstname", "Middlename", "BirthDate",     "Age",
                               "Sex",      "Ward No.",  "Room No.",   "Classification"};
    auto* header = new QGridLayout(fraHemodialysis);
    for (int i = 0; i < 9; ++i) {
        lblInfo[i] = new QLabel(QString::fromLatin1(captions[i]), fraHemodialysis);
        lblInfo[i]->setObjectName(QStringLiteral("lblInfo_%1").arg(i));
        lblData[i] = new QLabel(fraHemodialysis);
        lblData[i]->setObjectName(QStringLiteral("lblData_%1").arg(i));
        lblData[i]->setFrameShape(QFrame::Panel);
        lblData[i]->setFrameShadow(QFrame::Sunken);
        lblData[i]->setMinimumWidth(90);
        // Nine captions fill three rows of three pairs. For i = 4, "Age", the row is 1 and the
        // caption column is 2, with the value beside it in column 3.
        const int row = i < 3 ? 0 : (i < 6 ? 1 : 2);
        const int col = (i % 3) * 2;
        header->addWidget(lblInfo[i], row, col);
        header->addWidget(lblData[i], row, col + 1);
    }

    auto* date = ui::NewTypedBox<QDateEdit>(this);
    date->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    date->setCalendarPopup(true);
    auto* time = ui::NewTypedBox<QTimeEdit>(this);
    time->setDisplayFormat(QStringLiteral("hh:mm:ss AP"));
    // Date and time are two widgets but one value: Form_Load fills both from one moment, and
    // SaveNotification joins them again.
    dtpHemo = {date, time};
    for (int i = 0; i < 2; ++i)
        dtpHemo[i]->setObjectName(QStringLiteral("dtpHemo_%1").arg(i));

    cboDuration = HemoCombo(QStringLiteral("cboDuration"), {"2", "3", "4", "5", "6"}, true, this);
    cboDuration->setMinimumWidth(70);
    cboAccessType = HemoCombo(QStringLiteral("cboAccessType"), {}, false, this);
    for (int i = 0; i < 2; ++i) {
        txtDialyzer[i] = new QLineEdit(this);
        txtDialyzer[i]->setObjectName(QStringLiteral("txtDialyzer_%1").arg(i));
        txtConsultant[i] = new QLineEdit(this);
        txtConsultant[i]->setObjectName(QStringLiteral("txtConsultant_%1").arg(i));
        txtResident[i] = new QLineEdit(this);
        txtResident[i]->setObjectName(QStringLiteral("txtResident_%1").arg(i));
    }
    // The code boxes carry what is sent; the nurse sees only the names.
    for (QLineEdit* code : {txtDialyzer[1], txtConsultant[1], txtResident[1]}) {
        code->setVisible(false);
        code->setReadOnly(true);
    }
    // The doctor codes are set by LookUpDoctor and never typed, so their boxes are disabled as
    // well as hidden.
    txtConsultant[1]->setEnabled(false);
    txtResident[1]->setEnabled(false);
    cmdDialyzer = HemoPictureButton(QStringLiteral("cmdDialyzer"), this);
    cmdConsultant = HemoPictureButton(QStringLiteral("cmdConsultant"), this);
    cmdResident = HemoPictureButton(QStringLiteral("cmdResident"), this);

    txtDiagnosis = new QPlainTextEdit(this);
    txtDiagnosis->setObjectName(QStringLiteral("txtDiagnosis"));
    txtDiagnosis->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtDiagnosis->setFixedHeight(54);
    cboDialyzate =
        HemoCombo(QStringLiteral("cboDialyzate"), {"Bicarb", "Bicarb with incorporation", "Low Calcium"}, true, this);
    cboHeparin =
        HemoCombo(QStringLiteral("cboHeparin"), {"LMWH/dose", "Regular/dose", "NSS flushing/dose"}, true, this);
    txtPS = new QLineEdit(this);
    txtPS->setObjectName(QStringLiteral("txtPS"));
    cboBFR = HemoCombo(QStringLiteral("cboBFR"), {"200", "300", "400"}, true, this);
    cboDFR = HemoCombo(QStringLiteral("cboDFR"), {"0", "100", "300", "500", "700"}, true, this);

    // Builds one row of radio buttons from the size of the member array, and stores the new group
    // in the member passed by reference. Each button's id is its index, which is the number
    // SaveNotification sends: HDF is 1 and CRRT is 3. With no choice made, checkedId gives -1, and
    // the input checks rely on that.
    const auto options = [this](QButtonGroup*& group, auto& buttons, const QStringList& texts, const char* name) {
        // The separate group keeps the choices independent. Radio buttons with the same parent
        // otherwise exclude one another, so picking a priority level would clear the treatment.
        group = new QButtonGroup(this);
        auto* row = new QHBoxLayout;
        for (int i = 0; i < static_cast<int>(buttons.size()); ++i) {
            buttons[i] = new QRadioButton(texts[i], this);
            buttons[i]->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(i));
            group->addButton(buttons[i], i);
            row->addWidget(buttons[i]);
        }
        row->addStretch(1);
        return row;
    };
    // The choices carry no letter: each group is reached by Tab and its choice made by the arrows.
    QHBoxLayout* levels = options(levelGroup_, optLevel, {"A", "B", "C"}, "optLevel");
    QHBoxLayout* treatments = options(treatmentGroup_, optTreatment, {"HD", "HDF", "SLED", "CRRT"}, "optTreatment");
    QHBoxLayout* transactions = options(transactionGroup_, optTransaction, {"Cash", "Charge"}, "optTransaction");

    txtOthers = new QPlainTextEdit(this);
    txtOthers->setObjectName(QStringLiteral("txtOthers"));
    txtOthers->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtOthers->setFixedHeight(54);

    cmdList = new QPushButton(QStringLiteral("&List of Requests Entered"), this);
    cmdList->setObjectName(QStringLiteral("cmdList"));
    cmdOption[0] = new QPushButton(QStringLiteral("&Save && Send Notification to Hemo"), this);
    cmdOption[1] = new QPushButton(QStringLiteral("&Exit"), this);
    for (int i = 0; i < 2; ++i) {
        cmdOption[i]->setObjectName(QStringLiteral("cmdOption_%1").arg(i));
        cmdOption[i]->setAutoDefault(false);
    }
    cmdList->setAutoDefault(false);

    fraList = new QGroupBox(QStringLiteral("List of Notification for Hemodialysis"), this);
    fraList->setObjectName(QStringLiteral("fraList"));
    mshflexLsitHemodialysis = new ui::FlexGrid(fraList);
    mshflexLsitHemodialysis->setObjectName(QStringLiteral("mshflexLsitHemodialysis"));
    (new QVBoxLayout(fraList))->addWidget(mshflexLsitHemodialysis);
    // The list starts hidden, in step with the short height set below and with tall_ being false
    // after Form_Load.
    fraList->setVisible(false);

    // The panel floats over the fields under the dialyzer box, outside the layout.
    Picture6 = new QFrame(this);
    Picture6->setObjectName(QStringLiteral("Picture6"));
    Picture6->setFrameShape(QFrame::Box);
    Picture6->setAutoFillBackground(true);
    mshflexDialyzer = new ui::FlexGrid(Picture6);
    mshflexDialyzer->setObjectName(QStringLiteral("mshflexDialyzer"));
    (new QVBoxLayout(Picture6))->addWidget(mshflexDialyzer);
    // No layout sizes this panel, so its size is given here; LoadDialyzerList uses the width to
    // keep it inside the window.
    Picture6->resize(260, 160);
    Picture6->setVisible(false);

    // Top to bottom as the nurse fills the request in.
    auto* form = new QGridLayout;
    // The row counter moves on in the last cell placed on a row, through r++. A field added to an
    // existing row must be placed before that cell, or it lands one row too low.
    int r = 0;
    // Puts a look-up button directly beside its box and lets the box take the spare width; a null
    // button gives the box alone.
    const auto box = [](QWidget* w, QPushButton* button) {
        auto* row = new QHBoxLayout;
        row->addWidget(w, 1);
        if (button) row->addWidget(button);
        return row;
    };
    form->addWidget(HemoCaption(QStringLiteral("Hemodialysis Date"), false, this), r, 0);
    form->addWidget(dtpHemo[0], r, 1);
    form->addWidget(HemoCaption(QStringLiteral("Hemodialysis Time"), false, this), r, 2);
    auto* timeAndDuration = new QHBoxLayout;
    timeAndDuration->addWidget(dtpHemo[1]);
    timeAndDuration->addWidget(HemoCaption(QStringLiteral("Duration"), true, this));
    timeAndDuration->addWidget(cboDuration);
    form->addLayout(timeAndDuration, r++, 3);
    form->addWidget(HemoCaption(QStringLiteral("Type of Access"), true, this), r, 0);
    form->addWidget(cboAccessType, r, 1);
    form->addWidget(HemoCaption(QStringLiteral("Dialyzer"), true, this), r, 2);
    form->addLayout(box(txtDialyzer[0], cmdDialyzer), r++, 3);
    form->addWidget(HemoCaption(QStringLiteral("Consultant"), false, this), r, 0);
    form->addLayout(box(txtConsultant[0], cmdConsultant), r, 1);
    form->addWidget(HemoCaption(QStringLiteral("Nephro- fellow"), false, this), r, 2);
    form->addLayout(box(txtResident[0], cmdResident), r++, 3);
    form->addWidget(HemoCaption(QStringLiteral("Diagnosis"), true, this), r, 0);
    form->addWidget(txtDiagnosis, r++, 1, 1, 3);
    form->addWidget(HemoCaption(QStringLiteral("Dialyzate"), true, this), r, 0);
    form->addWidget(cboDialyzate, r++, 1);
    form->addWidget(HemoCaption(QStringLiteral("Heparin"), true, this), r, 0);
    form->addWidget(cboHeparin, r, 1);
    form->addWidget(HemoCaption(QStringLiteral("Protamine Sulfate"), true, this), r, 2);
    form->addWidget(txtPS, r++, 3);
    form->addWidget(HemoCaption(QStringLiteral("Type of Treatment"), true, this), r, 0);
    form->addLayout(treatments, r++, 1, 1, 3);
    form->addWidget(HemoCaption(QStringLiteral("Blood Flow Rate/BFR"), true, this), r, 0);
    form->addWidget(cboBFR, r, 1);
    form->addWidget(HemoCaption(QStringLiteral("Dialysis Flow Rate/DFR"), true, this), r, 2);
    form->addWidget(cboDFR, r++, 3);
    form->addWidget(HemoCaption(QStringLiteral("Priority Level"), true, this), r, 0);
    form->addLayout(levels, r++, 1, 1, 3);
    auto* othersCaption = HemoCaption(
        QStringLiteral("Others: Please include precaution to observe during HD, Medication, oxygen treatment, patient "
                       "on ventilator, blood transfusion, other equipment needed, etc."),
        false, this);
    othersCaption->setWordWrap(true);
    form->addWidget(othersCaption, r++, 0, 1, 4);
    form->addWidget(txtOthers, r++, 0, 1, 4);
    form->addWidget(HemoCaption(QStringLiteral("Transaction Type"), true, this), r, 0);
    form->addLayout(transactions, r++, 1, 1, 3);
    form->setColumnStretch(1, 1);
    form->setColumnStretch(3, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdList);
    buttons->addStretch(1);
    buttons->addWidget(cmdOption[0]);
    buttons->addWidget(cmdOption[1]);

    // The outer layout belongs to the widget ScrollingContent returns, and Qt moves the widgets it
    // manages to that parent. Picture6 is in no layout and remains a child of the dialog.
    auto* layout = new QVBoxLayout(ui::ScrollingContent(this));
    layout->addWidget(fraHemodialysis);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->addWidget(fraList, 1);
    resize(760, kHemoShortHeight);

    // The dialyzer box changes only by a pick or by deleting: its text is the prefix that filters the list.
    ui::OnKeyPress(txtDialyzer[0], [this](int& key) { txtDialyzer_KeyPress(0, key); });
    ui::OnKeyPress(txtDialyzer[1], [this](int& key) { txtDialyzer_KeyPress(1, key); });
    // Enter in the list picks the current row just as a click does. Setting key to 0 marks the
    // keystroke as used.
    ui::OnKeyPress(mshflexDialyzer, [this](int& key) {
        if (key == 13) {
            key = 0;
            mshflexDialyzer_Click();
        }
    });
    // Enter starts the doctor search with the text typed so far, the same as pressing the button
    // beside the box.
    ui::OnKeyPress(txtConsultant[0], [this](int& key) {
        if (key == 13) {
            key = 0;
            cmdConsultant_Click();
        }
    });
    ui::OnKeyPress(txtResident[0], [this](int& key) {
        if (key == 13) {
            key = 0;
            cmdResident_Click();
        }
    });
    // Two watches are needed. The grid's one closes the panel when focus leaves the list. The
    // boxes get one with an empty callback, because opening the panel takes the focus out of
    // txtDialyzer[0] and would otherwise close the panel at once.
    auto* watch = new HemoPanelWatch(this, [this] { HideDialyzerPanel(); });
    mshflexDialyzer->installEventFilter(watch);
    auto* boxWatch = new HemoPanelWatch(this, {});
    txtDialyzer[0]->installEventFilter(boxWatch);
    txtDialyzer[1]->installEventFilter(boxWatch);

    connect(cmdDialyzer, &QPushButton::clicked, this, [this] { cmdDialyzer_Click(); });
    // The clicked cell's position is dropped; the handler asks the grid for its current row, which
    // lets Enter and a click share it.
    connect(mshflexDialyzer, &QTableWidget::cellClicked, this, [this] { mshflexDialyzer_Click(); });
    connect(cmdConsultant, &QPushButton::clicked, this, [this] { cmdConsultant_Click(); });
    connect(cmdResident, &QPushButton::clicked, this, [this] { cmdResident_Click(); });
    for (int i = 0; i < 2; ++i)
        connect(cmdOption[i], &QPushButton::clicked, this, [this, i] { cmdOption_Click(i); });
    connect(cmdList, &QPushButton::clicked, this, [this] { cmdList_Click(); });
    connect(mshflexLsitHemodialysis, &QTableWidget::cellDoubleClicked, this,
            [this] { mshflexLsitHemodialysis_DblClick(); });

    // Tab walks the request as it reads, row by row, each look-up button beside its box.
    QList<QWidget*> order{dtpHemo[0],   dtpHemo[1],       cboDuration,   cboAccessType,  txtDialyzer[0],
                          cmdDialyzer,  txtConsultant[0], cmdConsultant, txtResident[0], cmdResident,
                          txtDiagnosis, cboDialyzate,     cboHeparin,    txtPS};
    order << QList<QWidget*>(optTreatment.begin(), optTreatment.end()) << cboBFR << cboDFR;
    order << QList<QWidget*>(optLevel.begin(), optLevel.end()) << txtOthers;
    order << QList<QWidget*>(optTransaction.begin(), optTransaction.end()) << cmdList << cmdOption[0] << cmdOption[1];
    // setTabOrder links two neighbours at a time, so the loop starts at the second widget and the
    // links have to be made in list order.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

// Returns false when the server date or the access types could not be read. A failure in
// LoadPatientData is shown to the user but does not change the result.
bool frmNotificationforHemodialysis::Form_Load() {
    try {
        RefreshServerDate();
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
        return false;
    }
    // Date and time of the session go together: an hour after now may fall on tomorrow.
    const QDateTime due = ServerNow.addSecs(3600);
    // The server's date is the lower limit, not the workstation's, and it is set before the date
    // itself so that the new value is checked against the current range.
    dtpHemo[0]->setMinimumDate(ServerNow.date());
    // If the server says 23:30, due is 00:30 of the next day, and taking the date from due rather
    // than from ServerNow moves the session to that day.
    dtpHemo[0]->setDate(due.date());
    // The time is rebuilt from hours, minutes and seconds to drop the milliseconds.
    dtpHemo[1]->setTime(QTime(due.time().hour(), due.time().minute(), due.time().second()));
    LoadPatientData(IdNum);
    // cmdList_Click flips this flag, so it must agree with the hidden list and the short window
    // for the first press to open the list.
    tall_ = false;
    resize(width(), kHemoShortHeight);
    return Get_AccessType();
}

// Fills the header labels in two independent steps. When the admission does not validate, labels 0
// to 7 and the diagnosis stay as they were, but the classification is still looked up. An error
// ends the loading where it happened and keeps what was already shown.
void frmNotificationforHemodialysis::LoadPatientData(const QString& a) {
    try {
        auto& record = PatientRecord();
        record.Admission().Refresh();
        if (record.ValidateAdmission(text::Trim(IdNum))) {
            const auto& adm = record.Admission();
            lblData[0]->setText(text::Trim(adm.Patient.Lastname));
            lblData[1]->setText(text::Trim(adm.Patient.FirstName));
            lblData[2]->setText(text::Trim(adm.Patient.MiddleName));
            lblData[3]->setText(adm.Patient.BirthDate.isValid() ? text::FormatDate(adm.Patient.BirthDate) : QString());
            lblData[4]->setText(adm.Age);
            lblData[5]->setText(adm.Patient.Sex == QLatin1String("M") ? QStringLiteral("MALE")
                                                                      : QStringLiteral("FEMALE"));
            // The ward is the station that keeps the admission's room.
            db::Recordset room = Db().Open(
                QStringLiteral("SELECT ISNULL(StationID,'') AS StationID FROM BUILD_FILE..tbCoRoom WHERE RoomID = ?"),
                {adm.Room.RoomID});
            // A room without a row leaves the ward empty. This label is more than display:
            // SaveNotification sends its text as the ward.
            lblData[6]->setText(room.Eof() ? QString() : room.Fields(QStringLiteral("StationID")).Text());
            lblData[7]->setText(adm.Room.RoomID);
            // The admitting diagnosis is a starting text; the save sends what the box holds by
            // then.
            ui::ShowText(txtDiagnosis, adm.History.admittingdiagnosis);
        }
        db::Recordset cls = Db().Open(QStringLiteral("select isnull(patientclass,'') as PatientClass from "
                                                     "PATIENT_DATA..tbPatient2 where idnum = ?"),
                                      {text::Trim(a)});
        // Any class other than P is shown as service. The first letter of the label is the code
        // that SaveNotification cuts off and sends, P or S, so changing the wording here must keep
        // that letter.
        if (!cls.Eof())
            lblData[8]->setText(cls.Fields(QStringLiteral("PatientClass")).Text() == QLatin1String("P")
                                    ? QStringLiteral("P-ay Patient")
                                    : QStringLiteral("S-ervice Patient"));
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
    }
}

// Refills the combo box with the access types whose status is 1. The cast in the ORDER BY sorts
// the ids as numbers, so 10 follows 9 instead of 1. Returns false, after showing the error, when
// the query fails.
bool frmNotificationforHemodialysis::Get_AccessType() {
    cboAccessType->clear();
    try {
        for (db::Recordset rs = Db().Open(
                 QStringLiteral("SELECT ISNULL(Description,'')as [Description] FROM HEMODIALYSIS..tbHemoAccess WHERE "
                                "isnull(STATUS,0) = 1  order by cast(AccessID as int) asc "));
             !rs.Eof(); rs.MoveNext())
            cboAccessType->addItem(rs.Fields(QStringLiteral("Description")).Text());
        // The first item added to the emptied box becomes current, so the choice is cleared again
        // to make the nurse pick one.
        cboAccessType->setCurrentIndex(-1);
        return true;
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
        return false;
    }
}

// Filters typing in the dialyzer boxes. The code box takes no key at all. In the description box
// Enter opens the list, Backspace (8) goes through to shorten the text, and other characters are
// swallowed.
void frmNotificationforHemodialysis::txtDialyzer_KeyPress(int Index, int& KeyAscii) {
    if (Index != 0) {
        KeyAscii = 0;
        return;
    }
    if (KeyAscii == 13) {
        KeyAscii = 0;
        LoadDialyzerList();
    } else if (KeyAscii != 8) {
        KeyAscii = 0;
    }
}

void frmNotificationforHemodialysis::cmdDialyzer_Click() {
    // isHidden looks at the panel's own flag, not at whether the whole window is on screen.
    if (!Picture6->isHidden())
        HideDialyzerPanel();
    else
        LoadDialyzerList();
}

void frmNotificationforHemodialysis::HideDialyzerPanel() {
    Picture6->setVisible(false);
}

// Rebuilds the dialyzer list from the text in the box and opens the panel under it. The text is a
// prefix: "F6" searches for descriptions like "F6%", and an empty box searches for "%" and so
// lists every active dialyzer. EscapeLike goes with the ESCAPE clause, which makes backslash the
// mark for literal wildcards.
void frmNotificationforHemodialysis::LoadDialyzerList() {
    // Painting is off while the grid is rebuilt. It is switched on again after the catch block, so
    // that a failed query does not leave the grid frozen.
    mshflexDialyzer->setUpdatesEnabled(false);
    mshflexDialyzer->clear();
    mshflexDialyzer->SetRows(2);
    mshflexDialyzer->SetCols(3);
    mshflexDialyzer->setHorizontalHeaderLabels({QString(), QStringLiteral("Code"), QStringLiteral("Description")});
    mshflexDialyzer->ClearData();
    // Row 0 serves as the heading row, which is why picking and selecting start at row 1.
    mshflexDialyzer->SetTextMatrix(0, 1, QStringLiteral("Code"));
    mshflexDialyzer->SetTextMatrix(0, 2, QStringLiteral("Description"));
    mshflexDialyzer->SetColWidth(0, 1);
    mshflexDialyzer->SetColWidth(1, 600);
    mshflexDialyzer->SetColWidth(2, 2500);
    try {
        // The box holds the beginning of a description the nurse picked or trimmed, never SQL.
        db::Recordset rs = Db().Open(QStringLiteral("Select DialyzerID AS Code,Description from "
                                                    "HEMODIALYSIS..tbHemoDialyzer WHERE Status = 1 and Description "
                                                    "like ? ESCAPE '\\' Order by Description"),
                                     {text::EscapeLike(txtDialyzer[0]->text()) + QLatin1Char('%')});
        for (; !rs.Eof(); rs.MoveNext())
            mshflexDialyzer->AddDataRow(
                {QString(), rs.Fields(QStringLiteral("Code")).Text(), rs.Fields(QStringLiteral("Description")).Text()});
        // With no match the panel is also hidden, since it may still be open from an earlier
        // search.
        if (rs.RecordCount() == 0) {
            HemoNotify(QStringLiteral("Please check build file of dialyzers."));
            HideDialyzerPanel();
        } else {
            // Just under the box, kept inside the window.
            const QPoint under = txtDialyzer[0]->mapTo(this, QPoint(0, txtDialyzer[0]->height()));
            // Holds the panel's left edge inside the window. In a window 760 wide, a box at x =
            // 560 would push the 260-wide panel over the edge, so it moves to 500; the 0 covers a
            // window narrower than the panel.
            Picture6->move(std::max(0, std::min(under.x(), width() - Picture6->width())), under.y());
            Picture6->setVisible(true);
            // The panel overlaps its sibling widgets and has to be brought in front of them.
            Picture6->raise();
            mshflexDialyzer->SetRow(1);
            // Focus goes to the grid after the panel is visible, since a hidden widget cannot take
            // it. From then on Enter picks a row, and moving away closes the panel through the
            // focus watch.
            mshflexDialyzer->setFocus();
        }
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
    }
    mshflexDialyzer->setUpdatesEnabled(true);
}

// Copies the picked row into both dialyzer boxes, description and code together. A heading row or
// a row without a code changes nothing, but the panel closes all the same.
void frmNotificationforHemodialysis::mshflexDialyzer_Click() {
    const int row = mshflexDialyzer->Row();
    if (row > 0 && !mshflexDialyzer->TextMatrix(row, 1).isEmpty()) {
        txtDialyzer[0]->setText(mshflexDialyzer->TextMatrix(row, 2));
        txtDialyzer[1]->setText(mshflexDialyzer->TextMatrix(row, 1));
    }
    HideDialyzerPanel();
}

// Searches doctors by the text in boxes[0] and puts the chosen code in boxes[1] and "Lastname,
// FirstName" in boxes[0]. When the search returns false both boxes keep their content. The
// consultant and resident buttons share this and ignore the result.
bool frmNotificationforHemodialysis::LookUpDoctor(std::array<QLineEdit*, 2>& boxes) {
    try {
        // The search object is shared, so its result is copied into the boxes right after the
        // search.
        auto search = components::SharedCodeSearch();
        if (!search->SearchListing(text::Trim(boxes[0]->text()), components::clsCodeSearch::DoctorListing))
            return false;
        boxes[1]->setText(search->DoctorRecord().ResultCode);
        boxes[0]->setText(text::Trim(search->DoctorRecord().Lastname) + QStringLiteral(", ") +
                          text::Trim(search->DoctorRecord().FirstName));
        return true;
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
        return false;
    }
}

void frmNotificationforHemodialysis::cmdConsultant_Click() {
    LookUpDoctor(txtConsultant);
}

void frmNotificationforHemodialysis::cmdResident_Click() {
    LookUpDoctor(txtResident);
}

void frmNotificationforHemodialysis::cmdOption_Click(int Index) {
    // Index 1 is Exit and leaves without saving; the other button, 0, goes on to the save.
    if (Index == 1) {
        reject();
        return;
    }
    SaveNotification();
}

// Gathers a message for each required input that is missing, so the nurse sees them together. Each
// one starts with a line break, which lets SaveNotification append the text to its own first
// message. Consultant, Nephro- fellow and Others are not checked because they are optional, and
// the transaction type is checked by the caller.
QString frmNotificationforHemodialysis::MissingInputs() const {
    QString text;
    const auto need = [&text](bool missing, const char* message) {
        if (missing) text += QStringLiteral("\r\n") + QString::fromLatin1(message);
    };
    need(HemoBlank(cboDuration->currentText()), "Please enter Duration.");
    need(HemoBlank(cboAccessType->currentText()), "Please enter Type of Access.");
    need(HemoBlank(ui::TextOf(txtDiagnosis)), "Please enter Diagnosis.");
    need(HemoBlank(cboDialyzate->currentText()), "Please enter Dialyzate.");
    need(HemoBlank(txtPS->text()), "Please enter Protamine Sulfate.");
    need(HemoBlank(cboBFR->currentText()), "Please enter Blood Flow Rate/BFR.");
    need(HemoBlank(cboDFR->currentText()), "Please enter Dialysis Flow Rate/DFR.");
    // A group without a choice gives -1; 0 is a real answer, the first button.
    need(levelGroup_->checkedId() < 0, "Please enter Priority Level.");
    need(treatmentGroup_->checkedId() < 0, "Please enter Type of Treatment.");
    // Both boxes must be filled, because the save sends the code and not the description the nurse
    // sees.
    need(HemoBlank(txtDialyzer[0]->text()) || HemoBlank(txtDialyzer[1]->text()), "Please choose Dialyzer.");
    need(HemoBlank(cboHeparin->currentText()), "Please enter Heparin.");
    return text;
}

// Validates, asks for the user's signature and sends the request. An early return leaves the
// dialog open with its entries; only a successful write reaches accept.
void frmNotificationforHemodialysis::SaveNotification() {
    // With no transaction type and no duration the final text is "Please enter Transaction Type.",
    // a line break, then "Please enter Duration."
    QString message = transactionGroup_->checkedId() < 0 ? QStringLiteral("Please enter Transaction Type.") : QString();
    // This runs before missing inputs are reported, so the nurse is not asked to complete a
    // request that cannot be sent. The check shows its own message.
    if (IsHemoRequestPending(IdNum)) return;
    message += MissingInputs();
    if (!message.isEmpty()) {
        HemoNotify(message);
        return;
    }
    // An empty answer cancels without a message, before the database is written to.
    if (text::Trim(validation::AskUser()).isEmpty()) return;
    try {
        // The form may have been open for a while, so the server time is read again; the ServerNow
        // sent below is the time of saving, not of opening.
        RefreshServerDate();
        const QString classification = lblData[8]->text();
        // These values are bound by position to the 24 placeholders, so their order must stay that
        // of the procedure. The three groups go as button indexes: Charge is 1, HD is 0 and level
        // C is 2.
        const db::Params values{
            HospNum,
            IdNum,
            ServerNow,
            lblData[6]->text(),
            lblData[7]->text(),
            classification.left(1),
            text::ZoneFree(dtpHemo[0]->date(), dtpHemo[1]->time()),
            cboDuration->currentText(),
            cboAccessType->currentText(),
            txtDialyzer[1]->text(),
            txtConsultant[1]->text(),
            txtResident[1]->text(),
            ui::TextOf(txtDiagnosis),
            cboDialyzate->currentText(),
            cboHeparin->currentText(),
            ui::TextOf(txtOthers),
            txtPS->text(),
            QString::number(transactionGroup_->checkedId()),
            QStringLiteral("I"),
            QString::number(treatmentGroup_->checkedId()),
            QString::number(levelGroup_->checkedId()),
            cboBFR->currentText(),
            cboDFR->currentText(),
            ValidatedUserID,
        };
        const qint64 written = Db().Execute(
            QStringLiteral(
                "HEMODIALYSIS..sp_Save_Hemodialysis_Request ?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?"),
            values);
        // Another station's notification of the same admission went in while this one was being filled.
        if (written == 0) {
            // Called for its message alone: it tells the nurse when the other notification was
            // sent. The result is not needed, since the save ends here either way.
            IsHemoRequestPending(IdNum);
            return;
        }
    } catch (const std::exception& e) {
        // The message tells her that her entries are kept and to save again (or to look first where the outcome is
        // not known): they stay on the screen for that. A notification the unit already holds is found pending by
        // the next save's check, so saving again never sends it twice.
        ShowErrorMessage(e);
        return;
    }
    HemoNotify(QStringLiteral("Notification for Hemodialysis saved."));
    accept();
}

// Looks for a notification of the admission whose record status is empty, and tells the user when
// one was sent. True means the save must not go on, which includes the case where the query
// failed.
bool frmNotificationforHemodialysis::IsHemoRequestPending(const QString& a) {
    try {
        db::Recordset rs = Db().Open(QStringLiteral("Select Transdate from  HEMODIALYSIS..tbHemo_Communication where "
                                                    "idnum = ? and isnull(recordstatus,'') =''"),
                                     {text::Trim(a)});
        if (rs.Eof()) return false;
        const QDateTime sent = rs.Fields(QStringLiteral("Transdate")).DateTime();
        // A value that does not convert to a date and time is shown as the stored text instead.
        const QString when =
            sent.isValid() ? text::FormatDateTime(sent) : text::Trim(rs.Fields(QStringLiteral("Transdate")).Text());
        ui::MsgBox(QStringLiteral("A notification was previously sent to HEMODIALYSIS at ") + when +
                       QStringLiteral("  and it is Pending."),
                   ui::Buttons::OKOnly, QStringLiteral("Confirmation"), ui::Icon::Question);
        return true;
    } catch (const std::exception& e) {
        // Without the check a second notification could reach the unit: the save waits for a working check.
        ShowErrorMessage(e);
        return true;
    }
}

// Opens or closes the list by flipping tall_, from which both the visibility and the height are
// derived. The list is read from the database at each press, so opening it shows the current
// state.
void frmNotificationforHemodialysis::cmdList_Click() {
    tall_ = !tall_;
    fraList->setVisible(tall_);
    resize(width(), tall_ ? kHemoTallHeight : kHemoShortHeight);
    // The list's height is more than a small screen gives: the window keeps to the screen and scrolls.
    ui::FitOnScreen(this);
    LoadHemoRequestList();
}

// Reads the station's requests into the grid. Field f of the procedure's result lands in grid
// column f + 1, as column 0 is a blank one of zero width. RevokeNotification depends on this
// layout: it takes the admission from column 1 and the key from column 2.
void frmNotificationforHemodialysis::LoadHemoRequestList() {
    ui::FlexGrid* grid = mshflexLsitHemodialysis;
    grid->clear();
    grid->SetCols(11);
    grid->SetRows(2);
    grid->ClearData();
    const int widths[11] = {0, 1000, 1000, 2500, 2000, 2000, 1000, 1000, 1500, 1500, 1000};
    for (int c = 0; c < 11; ++c)
        grid->SetColWidth(c, widths[c]);
    try {
        db::Recordset rs = Db().Open(QStringLiteral("HEMODIALYSIS..sp_Get_Hemodialysis_Request ?"), {StationCode});
        // Headings come from the result's own field names. The second test stops at the grid's
        // last column, so with 11 columns at most ten fields get a heading.
        for (int f = 0; f < rs.FieldCount() && f + 1 < grid->Cols(); ++f)
            grid->SetTextMatrix(0, f + 1, rs.FieldNames().at(f));
        for (; !rs.Eof(); rs.MoveNext()) {
            // The leading empty cell fills column 0 and keeps the data under its headings.
            QStringList cells{QString()};
            for (int f = 0; f < rs.FieldCount(); ++f)
                cells << rs.Fields(f).Text();
            grid->AddDataRow(cells);
        }
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
    }
    // An empty grid is disabled; the double-click handler tests for that too before it looks at a
    // row.
    grid->setEnabled(!grid->IsEmpty());
}

void frmNotificationforHemodialysis::mshflexLsitHemodialysis_DblClick() {
    if (!mshflexLsitHemodialysis->isEnabled() || mshflexLsitHemodialysis->IsEmpty()) return;
    const int row = mshflexLsitHemodialysis->Row();
    // Row 0 holds the headings and cannot be revoked.
    if (row < 1) return;
    RevokeNotification(row);
}

// Revokes the notification in the given grid row. It compares the row with a fresh reading first,
// asks for confirmation and signature, then compares again inside a transaction, because the state
// can change while the user answers. Where it finds that the row no longer applies, it says why
// and reloads the list.
void frmNotificationforHemodialysis::RevokeNotification(int row) {
    ui::FlexGrid* grid = mshflexLsitHemodialysis;
    const QString key = text::Trim(grid->TextMatrix(row, 2));
    // The row as the nurse picked it, field by field, to be found unchanged in the unit's list under the lock.
    QStringList shown;
    // Starting at column 1 skips the blank column, so shown[0] is the procedure's field 0 and the
    // indexes match those of a freshly read row.
    for (int c = 1; c < grid->Cols(); ++c)
        shown << grid->TextMatrix(row, c);
    // Reads the station's list again and returns the fields of the row with this key, or nullopt
    // when the list no longer has it. It is called before the questions and once more inside the
    // transaction.
    const auto listed = [this, &key]() -> std::optional<QStringList> {
        const db::Recordset list =
            Db().OpenGuarding(QStringLiteral("HEMODIALYSIS..sp_Get_Hemodialysis_Request ?"), {StationCode});
        for (db::Recordset rs = list; !rs.Eof(); rs.MoveNext()) {
            // The key is the second field, index 1, which is grid column 2. A row with fewer than
            // two fields cannot match.
            if (rs.FieldCount() < 2 || text::Trim(rs.Fields(1).Text()) != key) continue;
            QStringList cells;
            for (int f = 0; f < rs.FieldCount(); ++f)
                cells << rs.Fields(f).Text();
            return cells;
        }
        return std::nullopt;
    };
    // Whether the row is still as shown: the list keeps every field the grid has room for.
    const auto asShown = [&shown](const QStringList& cells) {
        // value gives an empty string past the end of cells, so a result with fewer fields than
        // the grid has columns still equals the blank cells shown for it.
        for (int c = 0; c < shown.size(); ++c)
            if (shown[c] != cells.value(c)) return false;
        return true;
    };
    // The unit's list gives each notification's state last.
    const auto stillPending = [](const QStringList& cells) {
        return !cells.isEmpty() &&
               text::Trim(cells.last()).compare(QStringLiteral("PENDING"), Qt::CaseInsensitive) == 0;
    };
    // The admissions with a notification still pending: the unit's file as it gives it.
    const auto pending = []() {
        // One entry per notification, not per admission: an admission with two pending rows
        // appears twice, and the comparison after the revocation counts on that.
        QStringList admissions;
        for (db::Recordset rs = Db().OpenGuarding(QStringLiteral("SELECT IdNum FROM HEMODIALYSIS..tbHemo_Communication "
                                                                 "WHERE ISNULL(RecordStatus, '') = ''"),
                                                  {});
             !rs.Eof(); rs.MoveNext())
            admissions << text::Trim(rs.Fields(QStringLiteral("IdNum")).Text());
        return admissions;
    };
    const QString actedOn = QStringLiteral("The hemodialysis unit has already acted on this notification; it is no "
                                           "longer pending and cannot be revoked.");
    // Why a notification the unit's list no longer gives was not revoked: revoked at another station (the list
    // leaves revoked ones out), or no longer on the unit's file at all.
    // The unit keeps the notification's number for itself, so a revoked one is known by its admission's revoked row.
    const QString admission = text::Trim(grid->TextMatrix(row, 1));
    // Chooses the message for a notification that has left the list. It reads the admission's
    // stored rows and stops at the first one with status R, which means revoked.
    const auto unlisted = [&admission]() {
        bool revoked = false;
        for (db::Recordset stored =
                 Db().OpenGuarding(QStringLiteral("SELECT ISNULL(RecordStatus, '') AS RecordStatus FROM "
                                                  "HEMODIALYSIS..tbHemo_Communication WHERE IdNum = ?"),
                                   {admission});
             !stored.Eof() && !revoked; stored.MoveNext())
            revoked = text::Trim(stored.Fields(QStringLiteral("RecordStatus")).Text()) == QStringLiteral("R");
        if (!revoked)
            return ui::ChangedBeforeItWentText(QStringLiteral("this hemodialysis notification"), ui::Gone::Revoked,
                                               ui::Elsewhere::Deleted);
        return QStringLiteral(
            "This notification was revoked at another station; it is no longer pending. The list is read again.");
    };
    try {
        // The list may be old: the notification may have left it, or changed, since it was loaded.
        const std::optional<QStringList> now = listed();
        // Two different cases end here: a row that is still listed but differs from what was
        // shown, and one that has gone from the list. The message is chosen accordingly, and the
        // list is reloaded so the user sees the current state.
        if (!now || !asShown(*now)) {
            HemoNotify(now ? actedOn : unlisted());
            LoadHemoRequestList();
            return;
        }
        if (ui::MsgBox(QStringLiteral("Are you sure you want to revoke this request?"), ui::Buttons::YesNo,
                       QStringLiteral("Confirmation"), ui::Icon::Question) != ui::Answer::Yes)
            return;
        // Without a signature nothing has been changed yet, so returning is enough.
        if (text::Trim(validation::AskUser()).isEmpty()) return;
        // Read again under the lock, so that another station's revocation made while this nurse signed is seen (it
        // waits for this one's commit, or this one for it), and the revocation and its log row go in together. The
        // revocation took effect when one admission's pending notification is no longer pending: that admission is
        // the one the log row names.
        std::optional<QStringList> before;
        // This variable hides the outer admission, which unlisted goes on using. It stays empty
        // until the revocation is proved, and the tests below read an empty value as "not
        // revoked".
        QString admission;
        QString whyUnlisted;
        {
            // The block limits the life of the transaction: it is over before a message box opens
            // below, so no lock is held while the user reads.
            db::Transaction work(Db());
            // The pending admissions are taken before the procedure runs, to be compared with
            // those left afterwards.
            const QStringList waiting = pending();
            before = listed();
            // The reason is read here, within the same transaction, and shown after the block has
            // ended.
            if (!before) whyUnlisted = unlisted();
            if (before && asShown(*before)) {
                Db().Execute(QStringLiteral("HEMODIALYSIS..sp_Revoke_Hemodialysis_Request ?"), {key});
                // Taking away the admissions still pending leaves the ones that stopped being so.
                // From A, B, B before and A, B after, one B remains and is the admission revoked.
                // If nothing or more than one remains, admission stays empty and the commit is not
                // reached.
                QStringList left = waiting;
                for (const QString& still : pending())
                    left.removeOne(still);
                if (left.size() == 1) admission = left.first();
            }
            if (!admission.isEmpty()) {
                // The log row is written before the commit, so the revocation is not committed if
                // writing the log throws.
                WriteStationLog(admission, QStringLiteral("Revoked Hemo Notification"), ValidatedUserID, StationCode);
                work.Commit();
            }
        }
        // This case is tested before the general one below, whose message says the unit has
        // already acted; that would be untrue for a request that is still pending with changed
        // details.
        if (admission.isEmpty() && before && !asShown(*before) && stillPending(*before)) {
            // Still waiting at the unit, but no longer what she was asked about.
            ui::TellChangedBeforeItWent(QStringLiteral("this hemodialysis notification"), ui::Gone::Revoked);
            LoadHemoRequestList();
            return;
        }
        if (admission.isEmpty()) {
            // A row that was still listed gets the message that the unit has acted; one that had
            // gone gets the reason read inside the transaction.
            HemoNotify(before ? actedOn : whyUnlisted);
            LoadHemoRequestList();
            return;
        }
        HemoNotify(QStringLiteral("Request successfully revoked."));
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
        // After an error the list is not read again; the grid keeps the rows it had.
        return;
    }
    LoadHemoRequestList();
}

// Save's accept and Exit's reject both arrive here. The base class sets the result and hides the
// dialog before the form is unloaded.
void frmNotificationforHemodialysis::done(int result) {
    QDialog::done(result);
    ui::Forms::Unload(this);
}
