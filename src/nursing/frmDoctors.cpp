/*
 * Lets a nurse see and change the doctors of one admission and, in SMS mode, notify a doctor by
 * text message. The constructor builds the rows, Form_Load fits the window to the mode and site,
 * and Form_Activate reads the codes and keeps them in storedCodes_. Editing a code or looking one
 * up updates shown_ and typed_, which tell Save what to check and what to send. Save names the
 * typed codes, asks for the user, and writes only if a locked read still matches storedCodes_.
 * SMSMode, PName and IdNum must be set before Form_Load runs.
 */
#include "nursing/frmDoctors.h"
#include "platform/ui/UnsavedEntries.h"
#include "components/clsCodeSearch.h"
#include "components/clsPatientSearch.h"
#include "core/Guards.h"
#include "core/HospitalSettings.h"
#include "core/Lookup.h"
#include "core/Validation.h"
#include "core/clsParameters.h"
#include "core/modGlobals.h"
#include "nursing/NursingRecords.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"
#include "platform/ui/ChangedElsewhere.h"
#include "platform/ui/Forms.h"
#include "platform/ui/KeyAdapter.h"
#include "platform/ui/PlainText.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/Units.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

using namespace modGlobals;

namespace {

// Each row's design caption, its place from the top (1 to 17) and the update-log column of its date.
struct RowDesign {
    const char* caption;
    int place;
    const char* logColumn; // none for the first attending doctor
};
// The index is the row number used by the whole form and the order in which Save sends the codes,
// so the admitting and referring doctors stand at 5 and 6, between attending doctors 5 and 6. The
// place matters on screen alone: index 5 has place 16, index 7 has place 6. Reordering the entries
// by themselves would put captions beside other doctors' codes, because RowOfSlot and the loading
// code count on these numbers.
constexpr RowDesign kRows[frmDoctors::Rows] = {
    {"Attending Dr.1", 1, nullptr},  {"Attending Dr.2", 2, "DR2"},    {"Attending Dr.3", 3, "DR3"},
    {"Attending Dr.4", 4, "DR4"},    {"Attending Dr.5", 5, "DR5"},    {"Admitting Dr.", 16, "DR16"},
    {"Referring Dr.", 17, "DR17"},   {"Attending Dr.6", 6, "DR6"},    {"Attending Dr.7", 7, "DR7"},
    {"Attending Dr.8", 8, "DR8"},    {"Attending Dr.9", 9, "DR9"},    {"Attending Dr.10", 10, "DR10"},
    {"Attending Dr.11", 11, "DR11"}, {"Attending Dr.12", 12, "DR12"}, {"Attending Dr.13", 13, "DR13"},
    {"Attending Dr.14", 14, "DR14"}, {"Attending Dr.15", 15, "DR15"},
};

// The colours are written blue, green, red from the high byte down: 0x0000C0 is a red and 0xFF0000
// a blue. Read as ordinary RGB they would swap.
constexpr quint32 kDarkRed = 0x0000C0;
constexpr quint32 kDarkBlue = 0x800000;
constexpr quint32 kBlue = 0xFF0000;
constexpr quint32 kCellphoneBack = 0xEEEEC0;

// Positions and sizes in this form are given in twips, 1440 to the inch, and become pixels here.
int Px(double twips) {
    return ui::TwipsToPixels(twips);
}

// The position counts from the widget's parent, so a row's controls are placed inside the frame
// and the buttons inside the window.
void Place(QWidget* w, double left, double top, double width, double height) {
    w->setGeometry(Px(left), Px(top), Px(width), Px(height));
}

// Labels draw their text with WindowText and line edits with Text; setting both roles lets one
// call colour either kind.
void Paint(QWidget* w, quint32 colour) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, ui::ToQColor(colour));
    p.setColor(QPalette::Text, ui::ToQColor(colour));
    w->setPalette(p);
}

// "Lastname, Firstname Middlename", as the doctor file spells it.
QString FullName(const QString& last, const QString& first, const QString& middle) {
    // The separators are added whatever the parts hold: without a middle name the result ends in a
    // space, and without any name it is still a comma and spaces. SetRow therefore leaves the name
    // out when the code is empty.
    return text::Trim(last) + QStringLiteral(", ") + text::Trim(first) + u' ' + text::Trim(middle);
}

// The statement when the station has no loading procedure: attending doctors 3 to 5 from the admission, where the
// hospital keeps them in AttendingDr3 to 5 or, without the 3rd and 4th diagnosis fields, in AttendingDr5 to 7.
QString FallbackDoctorsQuery(bool has3rd4thDxFields) {
    // The result columns keep the same names in both cases, so the callers need not know which was
    // used. Without the diagnosis fields, slot 0 reads A.AttendingDr5, joins the doctor file as D3
    // and comes back as ADr3Code and ADr3Name.
    const int first = has3rd4thDxFields ? 3 : 5;
    QString select, joins;
    for (int slot = 0; slot < 3; ++slot) {
        const QString column = QStringLiteral("A.AttendingDr%1").arg(first + slot);
        const QString alias = QStringLiteral("D%1").arg(3 + slot);
        if (slot) select += QStringLiteral(", ");
        select +=
            QStringLiteral("Isnull(%1,'') ADr%2Code, Case Isnull(%1,'') When '' then '' Else Isnull(%3.Lastname,'') + "
                           "', ' + Isnull(%3.Firstname,'') + ' ' + Isnull(%3.Middlename,'') End ADr%2Name")
                .arg(column)
                .arg(3 + slot)
                .arg(alias);
        // An outer join keeps the patient's row when a slot is empty or its code is not in the
        // doctor file. An inner join would then lose all three doctors at once.
        joins += QStringLiteral(" Left Outer Join BUILD_FILE..tbCoDoctor %1 On %2 = %1.DoctorID").arg(alias, column);
    }
    return QStringLiteral("Select ") + select + QStringLiteral(" From PATIENT_DATA..tbPatient A") + joins +
           QStringLiteral(" Where A.IDNum = ?");
}

// The list row of an attending-doctor slot from 3 on (slots 3 to 5 sit above the admitting and referring rows).
int RowOfSlot(int slot) {
    // Slot 3 gives row 2 and slot 5 row 4; from slot 6 on, the two rows in between push the number
    // up, so slot 6 gives row 7 and slot 15 row 16.
    return slot <= 5 ? slot - 1 : slot + 1;
}

} // namespace

// Every control is created here whatever the mode, since SMSMode is a plain member the opener sets
// after construction. Form_Load later shows, hides and renames what was built.
frmDoctors::frmDoctors(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmDoctors"));
    setWindowTitle(QStringLiteral("Patient's Doctors"));

    auto* banner = new QFrame(this);
    banner->setObjectName(QStringLiteral("picBanner"));
    banner->setFrameShape(QFrame::StyledPanel);
    banner->setAutoFillBackground(true);
    QPalette bp = banner->palette();
    bp.setColor(QPalette::Window, ui::ToQColor(kCellphoneBack));
    banner->setPalette(bp);
    // As wide as the widest window, the one for SMS; narrower windows simply cut the banner off.
    Place(banner, 0, 0, 11175, 495);
    lblPatient[0] = new QLabel(banner);
    lblPatient[0]->setObjectName(QStringLiteral("lblPatient_0"));
    QFont bold = lblPatient[0]->font();
    bold.setBold(true);
    lblPatient[0]->setFont(bold);
    Place(lblPatient[0], 540, 90, 10000, 315);

    fraDoctors = new QGroupBox(QStringLiteral("Doctors"), this);
    fraDoctors->setObjectName(QStringLiteral("fraDoctors"));
    // Only the frame's caption is blue; the rows keep their own colours.
    fraDoctors->setStyleSheet(
        QStringLiteral("QGroupBox#fraDoctors::title { color: %1; }").arg(ui::ToQColor(kBlue).name()));
    QFont captionFont = fraDoctors->font();
    captionFont.setPointSizeF(captionFont.pointSizeF() * 0.85);
    for (int i = 0; i < Rows; ++i) {
        const RowDesign& d = kRows[i];
        // Rows stand 360 twips apart by place, not by index: place 1 starts at 240, and the
        // admitting doctor at place 16 starts at 240 + 15 * 360 = 5640.
        const double top = 240 + (d.place - 1) * 360;
        lblDoctors[i] = new QLabel(QString::fromLatin1(d.caption), fraDoctors);
        lblDoctors[i]->setObjectName(QStringLiteral("lblDoctors_%1").arg(i));
        lblDoctors[i]->setFont(captionFont);
        Place(lblDoctors[i], 90, top + 30, 1335, 285);
        txtDoctor[i] = new QLineEdit(fraDoctors);
        txtDoctor[i]->setObjectName(QStringLiteral("txtDoctor_%1").arg(i));
        Place(txtDoctor[i], 1440, top, 675, 315);
        cmdDoc[i] = new QPushButton(QStringLiteral("..."), fraDoctors);
        cmdDoc[i]->setObjectName(QStringLiteral("cmdDoc_%1").arg(i));
        // Inside a dialog, Enter would press an auto-default button. Here Enter in a doctor box
        // starts the lookup, so the row buttons, like Save and Close, give that behaviour up.
        cmdDoc[i]->setAutoDefault(false);
        cmdDoc[i]->setToolTip(QStringLiteral("Look up the doctor"));
        Place(cmdDoc[i], 2160, top, 345, 315);
        lblDoctorName[i] = new QLabel(fraDoctors);
        lblDoctorName[i]->setObjectName(QStringLiteral("lblDoctorName_%1").arg(i));
        lblDoctorName[i]->setFrameShape(QFrame::Box);
        Place(lblDoctorName[i], 2550, top, 3495, 315);
        lblDateEncoded[i] = new QLabel(QStringLiteral("Date Encoded"), fraDoctors);
        lblDateEncoded[i]->setObjectName(QStringLiteral("lblDateEncoded_%1").arg(i));
        Place(lblDateEncoded[i], 6120, top + 30, 1695, 285);
        txtCPNo[i] = new QLineEdit(fraDoctors);
        txtCPNo[i]->setObjectName(QStringLiteral("txtCPNo_%1").arg(i));
        QPalette cp = txtCPNo[i]->palette();
        cp.setColor(QPalette::Base, ui::ToQColor(kCellphoneBack));
        txtCPNo[i]->setPalette(cp);
        Place(txtCPNo[i], 8160, top, 1755, 315);
        cmdSend[i] = new QPushButton(QStringLiteral("Send"), fraDoctors);
        cmdSend[i]->setObjectName(QStringLiteral("cmdSend_%1").arg(i));
        cmdSend[i]->setAutoDefault(false);
        Place(cmdSend[i], 9990, top, 915, 345);

        // textEdited fires for the nurse's typing but not for setText. Loading and the lookup can
        // therefore fill a box without marking its code as typed; with textChanged, each loaded
        // row would lose its name and be checked again.
        connect(txtDoctor[i], &QLineEdit::textEdited, this, [this, i] { txtDoctor_Edited(i); });
        ui::OnKeyDown(txtDoctor[i], [this, i](int& key, Qt::KeyboardModifiers) { txtDoctor_KeyDown(i, key); });
        connect(cmdDoc[i], &QPushButton::clicked, this, [this, i] { cmdDoc_Click(i); });
        connect(cmdSend[i], &QPushButton::clicked, this, [this, i] { cmdSend_Click(i); });
    }
    // The first attending doctor is the admission's own: changed only through the lookup.
    txtDoctor[0]->setReadOnly(true);
    cmdDoc[0]->setEnabled(false);
    for (QWidget* w : {static_cast<QWidget*>(lblDoctors[0]), static_cast<QWidget*>(txtDoctor[0]),
                       static_cast<QWidget*>(lblDoctorName[0])})
        Paint(w, kDarkRed);
    Paint(lblDoctors[5], kDarkBlue);
    Paint(lblDoctors[6], kDarkBlue);

    const char* captions[3] = {"&Save", "&Close", "SMS &Logs"};
    for (int i = 0; i < 3; ++i) {
        cmdOption[i] = new QPushButton(QString::fromLatin1(captions[i]), this);
        cmdOption[i]->setObjectName(QStringLiteral("cmdOption_%1").arg(i));
        cmdOption[i]->setAutoDefault(false);
        connect(cmdOption[i], &QPushButton::clicked, this, [this, i] { cmdOption_Click(i); });
    }
    cmdOption[2]->hide();

    // The window opens with the cursor on the second attending doctor; the first comes after the referring one.
    QWidget* previous = txtDoctor[1];
    // Each pass links the box before it to the next, so the order runs 1, 2, 3, 4, 5, 6, 0. The
    // links have to be made in that sequence for the chain to hold.
    for (int i : {2, 3, 4, 5, 6, 0}) {
        setTabOrder(previous, txtDoctor[i]);
        previous = txtDoctor[i];
    }
    ui::KeyPreview(this).DropApostrophe();
}

// The frame width decides which columns can be seen. Names end at 2550 + 3495 = 6045, inside the
// narrow 6135; dates end at 6120 + 1695 = 7815, inside 8115; the Send buttons end at 9990 + 915 =
// 10905, inside 11025. Moving a column in the constructor means checking these widths again.
void frmDoctors::Arrange(int windowWidth, int frameWidth, int saveLeft, int closeLeft) {
    const bool brav = SiteCode == QStringLiteral("BRAV");
    // BRAV does without the referring row at place 17, so its last visible row ends at 5640 + 315
    // = 5955 and fits a frame 6075 high. The buttons and the window's lower edge move up to match.
    const double buttonsTop = brav ? 6660 : 7050;
    Place(fraDoctors, 60, 540, frameWidth, brav ? 6075 : 6435);
    Place(cmdOption[0], saveLeft, buttonsTop, 1600, 850);
    Place(cmdOption[1], closeLeft, buttonsTop, 1600, 850);
    Place(cmdOption[2], 120, buttonsTop, 1600, 850);
    setFixedSize(Px(windowWidth), Px(brav ? 7665 : 8055));
}

void frmDoctors::Form_Load() {
    const bool dateView = SiteCode == QStringLiteral("BRAV") || SiteCode == QStringLiteral("TORMAK");
    // SMS mode is tested first and wins over the site: a BRAV or TORMAK window opened for messages
    // gets the wide layout and does not read the referral dates.
    if (SMSMode) {
        Arrange(11175, 11025, 7770, 9450);
        cmdOption[2]->show();
    } else if (!dateView) {
        Arrange(6300, 6135, 2850, 4530);
    } else {
        Arrange(8250, 8115, 4890, 6570);
        LoadReferralDates();
    }
    // The cellphone numbers and their Send buttons stand beyond the narrower window's frame: out of sight and out
    // of the Tab order unless the window sends text messages.
    for (int i = 0; i < Rows; ++i) {
        txtCPNo[i]->setVisible(SMSMode);
        cmdSend[i]->setVisible(SMSMode);
    }
    if (SiteCode == QStringLiteral("BRAV")) {
        const char* referrals[] = {"Attending Dr.", "Referral 1", "Referral 2", "Referral 3", "Referral 4"};
        for (int i = 0; i < 5; ++i)
            lblDoctors[i]->setText(QString::fromLatin1(referrals[i]));
        // Rows 5 and 6 are passed over, so the numbering goes on from Referral 4 at row 4: row 7
        // becomes Referral 5 and row 16 Referral 14.
        for (int i = 7; i < Rows; ++i)
            lblDoctors[i]->setText(QStringLiteral("Referral %1").arg(i - 2));
        for (QWidget* w : {static_cast<QWidget*>(lblDoctors[0]), static_cast<QWidget*>(txtDoctor[0]),
                           static_cast<QWidget*>(lblDoctorName[0])})
            Paint(w, kBlue);
    } else if (SiteCode == QStringLiteral("TORMAK")) {
        // The last five attending rows are renamed: row 12 becomes Referring Dr1 and row 16
        // Referring Dr5. Their codes are still loaded and saved as attending doctors 11 to 15.
        for (int i = 12; i < Rows; ++i)
            lblDoctors[i]->setText(QStringLiteral("Referring Dr%1").arg(i - 11));
    }
    if (SiteCode == QStringLiteral("BRAV") || SiteCode == QStringLiteral("TORMAK")) {
        // These sites record no referring doctor here; the row keeps the admission's for the save.
        for (QWidget* w : {static_cast<QWidget*>(lblDoctors[6]), static_cast<QWidget*>(txtDoctor[6]),
                           static_cast<QWidget*>(cmdDoc[6]), static_cast<QWidget*>(lblDoctorName[6]),
                           static_cast<QWidget*>(lblDateEncoded[6]), static_cast<QWidget*>(txtCPNo[6]),
                           static_cast<QWidget*>(cmdSend[6])})
            w->hide();
    }
    txtDoctor[1]->setFocus();
}

void frmDoctors::LoadReferralDates() {
    // The first row's label serves as the heading of the date column, since that doctor has no log
    // column of its own.
    lblDateEncoded[0]->setText(QStringLiteral("DATE REFERRED"));
    try {
        const db::Recordset rs =
            Db().Open(QStringLiteral("SELECT * FROM STATION..TBUPDATEDRLOGS WHERE IDNUM = ?"), {IdNum});
        // Starts at 1 because row 0 has no column name to read. A patient without a log row, or a
        // date that is not valid, leaves the label blank instead of its "Date Encoded" text.
        for (int i = 1; i < Rows; ++i) {
            const QDateTime at =
                rs.Eof() ? QDateTime() : components::ReadDate(rs.Fields(QLatin1String(kRows[i].logColumn)).Value());
            lblDateEncoded[i]->setText(at.isValid() ? text::FormatDate(at) : QString());
        }
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
    }
}

// Fills a row from code, not from typing, so it leaves typed_ and shown_ to the caller. A row
// without a code gets no name.
void frmDoctors::SetRow(int Index, const QString& code, const QString& name) {
    txtDoctor[Index]->setText(code);
    lblDoctorName[Index]->setText(code.isEmpty() ? QString() : name);
}

void frmDoctors::Form_Activate() {
    // A window is activated again each time it regains the focus, for instance after a message
    // box. Reading again then would overwrite what the nurse has typed. The flag is set before the
    // reading, so a failed load is not repeated either.
    if (loaded_) return;
    loaded_ = true;
    lblPatient[0]->setText(QStringLiteral(" Patient : ") + PName);
    try {
        const bool missing = IsStoredProcMissing(QStringLiteral("STATION"), QStringLiteral("Nurse_LoadPxDoctors"));
        auto& admission = PatientRecord().Admission();
        // The admission is read again before its doctors are copied, because these codes become
        // the baseline that Save compares with the database.
        admission.Refresh();
        const std::pair<int, const components::DoctorOfRecord*> ofAdmission[] = {{0, &admission.AttendingDoctor1},
                                                                                 {1, &admission.AttendingDoctor2},
                                                                                 {5, &admission.AdmittingDoctor},
                                                                                 {6, &admission.ReferringDoctor}};
        for (const auto& [row, doctor] : ofAdmission) {
            SetRow(row, doctor->Code, doctor->CompleteName);
            shown_[row] = true;
        }
        const db::Recordset rs =
            missing ? Db().Open(FallbackDoctorsQuery(clsParameters::Shared().Has3rd4thDxFields), {text::Trim(IdNum)})
                    : Db().Open(QStringLiteral("STATION..Nurse_LoadPxDoctors ?"), {IdNum});
        if (!rs.Eof()) {
            for (int slot = 3; slot <= 15; ++slot) {
                const int row = RowOfSlot(slot);
                const QString code = QStringLiteral("ADr%1Code").arg(slot);
                const QString name = QStringLiteral("ADr%1Name").arg(slot);
                // Slots 3 to 5 are expected in either result, while the later ones depend on what
                // the procedure returns. The fallback query returns none of them, so those rows
                // stay unshown and Save sends null for them unless the nurse fills them.
                if (slot > 5 && !RecordsetHasField(rs, code)) continue;
                txtDoctor[row]->setText(rs.Fields(code).Text());
                shown_[row] = true;
                if (slot <= 5)
                    lblDoctorName[row]->setText(u' ' + rs.Fields(name).Text());
                else if (RecordsetHasField(rs, name))
                    lblDoctorName[row]->setText(rs.Fields(name).Text());
            }
        }
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
        return;
    }
    // The baseline for Save, trimmed as StoredCodesLocked trims its side so that padding does not
    // count as a change. After a failed read it stays empty, and a shown row with a code on file
    // then makes Save stop at the comparison.
    for (int i = 0; i < Rows; ++i)
        storedCodes_[i] = shown_[i] ? text::Trim(txtDoctor[i]->text()) : QString();
    // Comes after the rows are filled, because the numbers are looked up by the codes standing in
    // the boxes.
    if (SMSMode) FillCellphoneNumbers();
}

// Rebuilds the list Form_Activate kept, from the same sources and with the same row mapping; a
// change to one must be made in the other, or Save would see differences nobody made. It belongs
// inside Save's transaction, so that the comparison and the write form one unit.
std::array<QString, frmDoctors::Rows> frmDoctors::StoredCodesLocked() const {
    std::array<QString, Rows> codes;
    const QString id = text::Trim(IdNum);
    // Both the admission's and the visit's rows, as the save writes to whichever holds the number.
    const QString doctors = QStringLiteral("SELECT ISNULL(AttendingDr1, '') AS Dr1, ISNULL(AttendingDr2, '') AS Dr2, "
                                           "ISNULL(AdmittingDr, '') AS Admitting, ISNULL(ReferringDr, '') AS Referring "
                                           "FROM PATIENT_DATA..%1 WHERE IDNum = ?");
    // The table that fits the kind of number is named first, and only the first row of the result
    // is used. The statement has two placeholders, hence the number twice.
    const db::Recordset admission = Db().OpenLocked(
        (lookup::IsOutPatientNumber(id) ? doctors.arg(QStringLiteral("tbOutPatient")) + QStringLiteral(" UNION ALL ") +
                                              doctors.arg(QStringLiteral("tbPatient"))
                                        : doctors.arg(QStringLiteral("tbPatient")) + QStringLiteral(" UNION ALL ") +
                                              doctors.arg(QStringLiteral("tbOutPatient"))),
        {id, id});
    if (!admission.Eof()) {
        const std::pair<int, const char*> ofAdmission[] = {{0, "Dr1"}, {1, "Dr2"}, {5, "Admitting"}, {6, "Referring"}};
        for (const auto& [row, column] : ofAdmission) codes[row] = text::Trim(admission.Fields(QLatin1String(column)).Text());
    }
    const bool missing = IsStoredProcMissing(QStringLiteral("STATION"), QStringLiteral("Nurse_LoadPxDoctors"));
    const db::Recordset rs =
        missing ? Db().OpenLocked(FallbackDoctorsQuery(clsParameters::Shared().Has3rd4thDxFields), {id})
                : Db().OpenLocked(QStringLiteral("STATION..Nurse_LoadPxDoctors ?"), {IdNum});
    if (!rs.Eof())
        for (int slot = 3; slot <= 15; ++slot) {
            const QString code = QStringLiteral("ADr%1Code").arg(slot);
            // The same field test as at loading: a slot the procedure does not return stays empty
            // here and in storedCodes_, and so compares equal.
            if (slot <= 5 || RecordsetHasField(rs, code)) codes[RowOfSlot(slot)] = text::Trim(rs.Fields(code).Text());
        }
    // Rows the window did not show are neither compared nor written.
    for (int i = 0; i < Rows; ++i)
        if (!shown_[i]) codes[i].clear();
    return codes;
}

void frmDoctors::FillCellphoneNumbers() {
    db::Params params;
    for (int i = 0; i < Rows; ++i)
        if (!text::Trim(txtDoctor[i]->text()).isEmpty()) params << txtDoctor[i]->text();
    // Without any code the list in the query would still hold one placeholder and no value for it.
    // Otherwise there is one for each code: three codes give "(?, ?, ?)".
    if (params.isEmpty()) return;
    try {
        const db::Recordset rs = Db().Open(
            QStringLiteral(
                "SELECT DoctorID, ISNULL(CELLPHONE,'') as CP FROM BUILD_FILE..TBCODOCTOR WHERE DoctorID IN (?") +
                QStringLiteral(", ?").repeated(params.size() - 1) + u')',
            params);
        // Codes are matched in upper case, so a box holding "ab1" finds the doctor stored as
        // "AB1". A doctor standing in two rows has one entry that fills both, and a code not on
        // file leaves its number blank.
        QHash<QString, QString> byCode;
        for (db::Recordset r = rs; !r.Eof(); r.MoveNext())
            byCode.insert(r.Fields(QStringLiteral("DoctorID")).Text().toUpper(), r.Fields(QStringLiteral("CP")).Text());
        for (int i = 0; i < Rows; ++i)
            if (!text::Trim(txtDoctor[i]->text()).isEmpty())
                txtCPNo[i]->setText(byCode.value(txtDoctor[i]->text().toUpper()));
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
    }
}

// The old name no longer belongs to the code being typed, so it goes at once; CheckTypedCodes or
// the lookup supplies the new one. Marking the row shown makes Save send it even if loading had
// not filled it.
void frmDoctors::txtDoctor_Edited(int Index) {
    lblDoctorName[Index]->clear();
    typed_[Index] = true;
    shown_[Index] = true;
}

// Enter takes what has been typed so far as the search text. With other keys, a name is taken away
// once its box is found empty.
void frmDoctors::txtDoctor_KeyDown(int Index, int& KeyCode) {
    if (KeyCode == Qt::Key_Return || KeyCode == Qt::Key_Enter) {
        LookUpDoctor(Index, text::Trim(txtDoctor[Index]->text()));
        return;
    }
    if (text::Trim(txtDoctor[Index]->text()).isEmpty()) lblDoctorName[Index]->clear();
}

void frmDoctors::cmdDoc_Click(int Index) {
    LookUpDoctor(Index, txtDoctor[Index]->text());
}

void frmDoctors::LookUpDoctor(int Index, const QString& text) {
    auto search = components::SharedCodeSearch();
    // When the search ends without a doctor, the row keeps its code and its flags, so a typed code
    // is still checked at saving.
    if (!search->SearchListing(text, components::clsCodeSearch::DoctorListing,
                               components::clsCodeSearch::Unmatched::Said))
        return;
    const components::clsDoctorRecord& d = search->DoctorRecord();
    SetRow(Index, d.ResultCode, FullName(d.Lastname, d.FirstName, d.MiddleName));
    // The code now comes from the doctor file together with its name, so CheckTypedCodes can pass
    // over this row.
    typed_[Index] = false;
    shown_[Index] = true;
}

// Checks only the rows the nurse typed in; codes loaded or looked up are not questioned. A box
// emptied by typing passes too, which is how a doctor is taken off the list. If the doctor file
// cannot be read the answer is false, and nothing is saved.
bool frmDoctors::CheckTypedCodes() {
    db::Params codes;
    for (int i = 0; i < Rows; ++i)
        if (typed_[i] && !text::Trim(txtDoctor[i]->text()).isEmpty()) codes << text::Trim(txtDoctor[i]->text());
    if (codes.isEmpty()) return true;
    QHash<QString, QString> names;
    try {
        // One query fetches all typed codes. The names are kept under the upper-case code, so the
        // spelling the nurse used does not matter.
        for (db::Recordset rs = Db().Open(QStringLiteral("SELECT DoctorID, Lastname, Firstname, Middlename FROM "
                                                         "BUILD_FILE..tbCoDoctor WHERE DoctorID IN (?") +
                                              QStringLiteral(", ?").repeated(codes.size() - 1) + u')',
                                          codes);
             !rs.Eof(); rs.MoveNext())
            names.insert(rs.Fields(QStringLiteral("DoctorID")).Text().toUpper(),
                         FullName(rs.Fields(QStringLiteral("Lastname")).Text(),
                                  rs.Fields(QStringLiteral("Firstname")).Text(),
                                  rs.Fields(QStringLiteral("Middlename")).Text()));
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
        return false;
    }
    for (int i = 0; i < Rows; ++i) {
        const QString code = text::Trim(txtDoctor[i]->text());
        if (!typed_[i] || code.isEmpty()) continue;
        const auto found = names.constFind(code.toUpper());
        if (found == names.constEnd()) {
            // The check stops at the first unknown code and puts the cursor there. Rows before it
            // are already named and no longer count as typed, so the next Save goes on from this
            // one.
            nursing::ShowNotice(QStringLiteral("There is no doctor with the code %1 (%2). Please pick the doctor "
                                               "through the lookup.")
                                    .arg(code, lblDoctors[i]->text()));
            txtDoctor[i]->setFocus();
            txtDoctor[i]->selectAll();
            return false;
        }
        lblDoctorName[i]->setText(*found);
        typed_[i] = false;
    }
    return true;
}

void frmDoctors::cmdOption_Click(int Index) {
    if (Index == 0) {
        Save();
        return;
    }
    reject();
}

// The codes are checked first, so the nurse is asked for a user only when the list can be saved.
// The user comes before the write because the log entry carries ValidatedUserID. Any refusal or
// error leaves the window open with its entries.
void frmDoctors::Save() {
    if (!CheckTypedCodes()) return;
    if (validation::AskUser().isEmpty()) return;
    QStringList codes;
    for (int i = 0; i < Rows; ++i)
        codes << text::Trim(txtDoctor[i]->text());
    try {
        // The longer form carries attending doctors 9 to 15 where the hospital's procedure takes them.
        const int rowsSent =
            CountProcParams(QStringLiteral("STATION"), QStringLiteral("sp_Nurse_Update_Patient_Doctors")) > 17 ? 17
                                                                                                               : 10;
        // The values are the admission number followed by the rows in index order, which must
        // match the procedure's parameters. Seventeen rows make 18 values, hence the test for more
        // than 17 parameters; ten rows cover attending doctors 1 to 8 with the admitting and
        // referring ones.
        db::Params values{text::Trim(IdNum)};
        // A row never shown goes as null, while a row the nurse emptied goes as an empty text, so
        // the procedure can tell "not known here" from "removed".
        for (int i = 0; i < rowsSent; ++i)
            values << (shown_[i] ? QVariant(codes[i]) : db::Null<QString>());
        // Found kept after its answer was lost, the save goes on as after its plain success: opened again, the window
        // reads afresh what the server holds.
        const ui::OwnSave own(this, [this] { LeaveSaved(); });
        db::Transaction work(Db());
        // Written only over the doctors as this window showed them, never over another station's change since.
        if (StoredCodesLocked() != storedCodes_) {
            // The transaction ends before the message appears, so no lock waits for the nurse to
            // answer it. The baseline is not read again, so another Save from this window still
            // compares with the old codes.
            work.Rollback();
            ui::TellChangedAtAnotherStation(QStringLiteral("the doctors of this patient"));
            return;
        }
        Db().Execute(QStringLiteral(" STATION..sp_Nurse_Update_Patient_Doctors ?") +
                         QStringLiteral(", ?").repeated(rowsSent),
                     values);
        // Logged before the commit, so an error while logging skips the commit. The entry lists
        // all seventeen boxes, also when only ten rows were sent.
        nursing::SaveStationLogs(IdNum, codes.join(u',') + QStringLiteral(" - DOCTORS"), ValidatedUserID);
        work.Commit();
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
        return;
    }
    nursing::ShowNotice(QStringLiteral("Successfully updated patient's doctors."));
    LeaveSaved();
}

void frmDoctors::LeaveSaved() {
    try {
        PatientRecord().Admission().Refresh();
    } catch (const std::exception& e) {
        // The doctors are already saved by now, so an error in reading them again is shown but
        // does not keep the window open.
        ShowErrorMessage(e);
    }
    accept();
}

// Checks run from the cheapest to the one that needs the nurse: name, number, confirmation, then
// the user. The number is taken from the box, so one corrected there is used for this message
// without being written to the doctor file.
void frmDoctors::cmdSend_Click(int Index) {
    const QString name = lblDoctorName[Index]->text();
    if (text::Trim(name).isEmpty()) {
        nursing::ShowNotice(QStringLiteral("Please enter doctor name."));
        return;
    }
    const QString number = text::Trim(txtCPNo[Index]->text());
    if (number.isEmpty()) {
        nursing::ShowNotice(QStringLiteral("Please provide cellphone number of Dr. ") + ui::Isolated(name) + u'.');
        return;
    }
    // A mobile number here is eleven digits ("09171234567"); anything else would go nowhere.
    static const QRegularExpression elevenDigits(QStringLiteral("^[0-9]{11}$"));
    if (!elevenDigits.match(number).hasMatch()) {
        nursing::ShowNotice(QStringLiteral("Invalid cellphone number for Dr. ") + ui::Isolated(name) + u'.');
        return;
    }
    if (ui::MsgBox(QStringLiteral("You are about to notify Dr. ") + ui::Isolated(name) + QStringLiteral(". Proceed? "),
                   ui::Buttons::YesNo, QStringLiteral("Confirmation"), ui::Icon::Question) != ui::Answer::Yes)
        return;
    // The notice goes out in the name of the nurse who sends it now.
    if (validation::AskUser().isEmpty()) return;
    try {
        // The values go by position. The second one is the banner's text with its " Patient : "
        // prefix, so rewording the banner changes what the procedure receives.
        Db().Execute(QStringLiteral("STATION..NurseSendSMSDischargeOrderNotice ?, ?, ?, ?, ?"),
                     {name, lblPatient[0]->text(), IdNum, number, ValidatedUserID});
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
        return;
    }
    nursing::ShowNotice(QStringLiteral("SMS notification sent to Dr. ") + ui::Isolated(name) + u'.');
}

// Both accept() and reject() end in done(), so saving, Close, Escape and the title bar's button
// all unload the form here. The base class goes first, as it hides the dialog and reports the
// result.
void frmDoctors::done(int result) {
    QDialog::done(result);
    ui::Forms::Unload(this);
}
