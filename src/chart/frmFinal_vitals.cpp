// The chart's "Vital Signs" tab: the readings of the stay, a new set of readings checked box by box and signed by
// the nurse, the correction and deletion of a reading, and the vital-signs sheet.
#include "chart/BoxTexts.h"
#include "chart/frmFinal.h"
#include "platform/ui/UnsavedEntries.h"
#include "components/FamilyComponents.h"
#include "components/clsPatientSearch.h"
#include "core/Guards.h"
#include "core/HospitalSettings.h"
#include "core/Validation.h"
#include "core/clsParameters.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/text/DateValue.h"
#include "platform/text/Text.h"
#include "platform/ui/ChangedElsewhere.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyAdapter.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/TypedDateTime.h"
#include "shell/ReportWrapper.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <optional>

using namespace modGlobals;

namespace vitals {

const QString kNotice = QStringLiteral("Notification");

// The monitoring protocols; a reading keeps the protocol's place in this list, counted from 1.
const char* const kProtocols[8] = {"Once Every Shift", "Every Hour",       "Every 2 hours",   "Every 4 hours",
                                   "Every 15 minutes", "Every 30 minutes", "Every 5 minutes", "Every 10 minutes"};

// The list's columns: heading, width in twips (wide enough for a whole date and time on one line) and the
// reading's field shown there.
struct ListColumn {
    const char* heading;
    int width;
    const char* field;
};
constexpr ListColumn kColumns[14] = {{"", 0, nullptr},
                                     {"Date / Time", 2400, "Date / Time"},
                                     {"BP", 900, "BLOOD PRESSURE"},
                                     {"Temp.", 750, "Temperature"},
                                     {"R.R", 600, "RESPIRATORY RATE"},
                                     {"P.R", 600, "Pulse RATE"},
                                     {"O.S.", 600, "Oxygen Saturation"},
                                     {"Encoder", 2200, "Encoder"},
                                     {"", 0, "ItemID"},
                                     {"", 0, "Protocol"},
                                     {"", 0, "Remarks"},
                                     {"", 0, "Remarks2"},
                                     {"ScheduleTime", 2400, "ScheduleTime"},
                                     {"Transaction Number", 0, "TransNum"}};
// The place of TransNum in kColumns, counted from 0. The grid's row key, the correction and the
// deletion all find a reading through it, so a column added before it must move this number too.
// Columns 1 to 9 are also read by plain number further down.
constexpr int kTransNumCol = 13;

// What a refused reading shows and where the nurse goes on.
struct Refusal {
    QString message;
    ui::Icon icon = ui::Icon::Critical;
};

enum class Reading { Systolic, Diastolic, Temperature, Respiratory, Pulse, Saturation };

// The names are in lower case because CheckReadingsForSave puts them in the middle of a sentence.
const char* NameOf(Reading r) {
    switch (r) {
    case Reading::Systolic:
        return "systolic pressure";
    case Reading::Diastolic:
        return "diastolic pressure";
    case Reading::Temperature:
        return "temperature";
    case Reading::Respiratory:
        return "respiratory rate";
    case Reading::Pulse:
        return "pulse rate";
    case Reading::Saturation:
        return "oxygen saturation";
    }
    return "";
}

// Counts characters, with the point included: a temperature such as "36.5" needs four, while "120"
// or "100" needs three. Both the key filter and ReadingValue use this limit, so typed and pasted
// text meet the same one.
int MaxLength(Reading r) {
    return r == Reading::Temperature ? 4 : 3;
}

// A reading is a plain number as the keys allow it: digits with at most one point. Empty counts as 0; anything
// else (letters or "120/80/" pasted in, a text longer than the box) is refused with the box's own message.
std::optional<double> ReadingValue(Reading r, const QString& typed) {
    // Accepts "36", "36.", "36.5" and ".5", and refuses a lone ".", "1.2.3", a sign or a blank. It
    // is static so that the pattern is compiled once and not at every check.
    static const QRegularExpression number(QStringLiteral(R"(^(\d+\.?\d*|\.\d+)$)"));
    if (typed.isEmpty()) return 0.0;
    if (typed.size() > MaxLength(r) || !number.match(typed).hasMatch()) return std::nullopt;
    return text::Val(typed);
}

// Both pressure boxes are checked against the same span, from the lowest diastolic to the highest
// systolic, so they share this text. With limits of 40 and 250 it reads "40-250 mmHg."
QString BloodPressureRange() {
    const auto& p = clsParameters::Shared();
    return QString::number(p.DiastolicMin) + QStringLiteral("-") + QString::number(p.SystolicMax) +
           QStringLiteral(" mmHg.");
}

// The range check of one box, with the bounds its message names.
std::optional<Refusal> CheckRange(Reading r, const QString& typed) {
    // Nothing is returned for a reading that passes. Since an empty box counts as 0, it passes for
    // breathing, pulse and saturation, whose ranges start at 0, but not for the temperature, whose
    // range starts at 28.
    const auto& p = clsParameters::Shared();
    const std::optional<double> v = ReadingValue(r, typed);
    // Text that is no number counts as outside whatever the bounds are, so it gets the same
    // message as a number out of range. The bounds themselves are accepted.
    const auto outside = [&v](double low, double high) { return !v || *v < low || *v > high; };
    switch (r) {
    case Reading::Systolic:
        if (outside(p.DiastolicMin, p.SystolicMax))
            return Refusal{QStringLiteral("Please validate systolic. Range is from ") + BloodPressureRange()};
        break;
    case Reading::Diastolic:
        if (outside(p.DiastolicMin, p.SystolicMax))
            return Refusal{QStringLiteral("Please validate diastolic. Range is from ") + BloodPressureRange()};
        break;
    case Reading::Temperature:
        // An intensive-care unit charts hypothermia (after surgery, or cooled on purpose) down to 28 degrees.
        if (outside(28, 42.2))
            return Refusal{QStringLiteral("Please enter valid Temperature Range 35 - 42.2"), ui::Icon::Information};
        break;
    case Reading::Respiratory:
        if (outside(0, p.MaxRespiratoryRate))
            return Refusal{QStringLiteral("Please enter valid Respiratory Rate Range 0 - ") +
                           QString::number(p.MaxRespiratoryRate) + QStringLiteral(".")};
        break;
    case Reading::Pulse:
        if (outside(0, 200)) return Refusal{QStringLiteral("Please enter valid Pulse Rate Range 0 - 200.")};
        break;
    case Reading::Saturation:
        if (outside(0, 100))
            return Refusal{QStringLiteral("Please enter valid Oxygen Saturation Value Range 0 - 100.")};
        break;
    }
    return std::nullopt;
}

const QString kPairRefusal =
    QStringLiteral("Please verify blood pressure. Systolic must always be higher than diastolic.");

void Refuse(const Refusal& r) {
    ui::MsgBox(r.message, ui::Buttons::OKOnly, kNotice, r.icon);
}

void Notify(const QString& message, ui::Icon icon) {
    ui::MsgBox(message, ui::Buttons::OKOnly, kNotice, icon);
}

// A missing service becomes an exception, which Get_VitalSigns catches and shows, instead of a
// null pointer being followed.
components::clsRequest& ReadingsService() {
    if (!NurseRequestService)
        throw db::Error(QStringLiteral("Cannot create object Fennomar.clsRequest. Register this DLL."));
    return *NurseRequestService;
}

// The values of one set of readings as they are written.
struct ReadingSet {
    QString taken; // "mm/dd/yyyy hh:mm:ss AM/PM"
    QString bp, temperature, pulse, respiratory, saturation, protocol, protocolNumber;
    // Puts the set on one line for the station log, in a fixed order after the date and time, for
    // example "120/80;36.5;80;18;98;Every Hour;2". The pulse comes before the respiratory rate
    // here, the reverse of the list's columns. A correction logs the new and the old set in this
    // same form, so the two can be compared place by place.
    QString Remark() const {
        return taken + u';' + bp + u';' + temperature + u';' + pulse + u';' + respiratory + u';' + saturation + u';' +
               protocol + u';' + protocolNumber;
    }
};

// The list's columns a correction takes into its boxes: a change to any of them at another station would be lost.
constexpr int kCorrectedCols[] = {1, 2, 3, 4, 5, 6, 8, 9};

// The reading of a list row, as the list shows it.
QStringList ListedReading(const ui::FlexGrid& grid, int row) {
    // The result is compared with StoredReading position by position, so the two must name the
    // same values in the same order. The encoder in column 7 is not among them.
    QStringList cells;
    for (int c : kCorrectedCols) cells << grid.TextMatrix(row, c);
    return cells;
}

// The stored reading as the list would show it (the columns of kCorrectedCols, in their order).
QStringList StoredReading(const db::Recordset& rs) {
    // The texts must come out just as Get_VitalSigns puts them in the grid. A different date or
    // number format here would make an untouched reading look changed, and every correction and
    // deletion would be turned away.
    const db::Field taken = rs.Fields(QStringLiteral("TRANSDATE"));
    QStringList cells{taken.IsNull() ? QString() : text::FormatDateTime(taken.DateTime())};
    for (const char* f : {"BP", "TEMPERATURE", "RESPRATE", "PULSERATE", "O2Sat", "ProcItemID", "Protocol"})
        cells << db::VariantText(rs.Fields(QLatin1String(f)).Value());
    return cells;
}

// Why the correction or deletion of another's reading was refused, or nothing when it went through.
using Refused = std::optional<QString>;

} // namespace vitals

// ---- the tab ---------------------------------------------------------------------------------------------------

void frmFinal::BuildVitalSignsTab(QWidget* page) {
    const auto box = [](const QString& name, QWidget* parent) {
        auto* b = new QLineEdit(parent);
        b->setObjectName(name);
        b->setFixedWidth(60);
        return b;
    };
    const auto button = [page](const QString& name, const QString& caption) {
        auto* b = new QPushButton(caption, page);
        b->setObjectName(name);
        return b;
    };

    fraMonitoringProfile = new QGroupBox(QStringLiteral("Change Monitoring Profile"), page);
    fraMonitoringProfile->setObjectName(QStringLiteral("fraMonitoringProfile"));
    cmbProfile = new QComboBox(fraMonitoringProfile);
    cmbProfile->setObjectName(QStringLiteral("cmbProfile"));
    // The place in the combo box is the place in kProtocols, and that place plus 1 is what gets
    // stored. Sorting the entries or adding one in the middle would change the meaning of the
    // stored numbers.
    for (const char* p : vitals::kProtocols)
        cmbProfile->addItem(QString::fromLatin1(p));
    // No protocol is chosen in advance, so the nurse has to pick one; CheckReadingsForSave refuses
    // an index below 0.
    cmbProfile->setCurrentIndex(-1);
    auto* profile = new QHBoxLayout(fraMonitoringProfile);
    profile->addWidget(new QLabel(QStringLiteral("Monitoring Profile"), fraMonitoringProfile));
    profile->addWidget(cmbProfile, 1);

    fraVitalSigns = new QGroupBox(QStringLiteral("Vital Signs Data Entry:"), page);
    fraVitalSigns->setObjectName(QStringLiteral("fraVitalSigns"));
    txtBloodPressure[0] = box(QStringLiteral("txtBloodPressure_0"), fraVitalSigns);
    txtBloodPressure[1] = box(QStringLiteral("txtBloodPressure_1"), fraVitalSigns);
    txtTemperature = box(QStringLiteral("txtTemperature"), fraVitalSigns);
    txtRespiratoryrate = box(QStringLiteral("txtRespiratoryrate"), fraVitalSigns);
    txtPulserate = box(QStringLiteral("txtPulserate"), fraVitalSigns);
    txtO2Sat = box(QStringLiteral("txtO2Sat"), fraVitalSigns);
    auto* date = ui::NewTypedBox<QDateEdit>(fraVitalSigns);
    date->setObjectName(QStringLiteral("dtpVitalSigns_0"));
    date->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    date->setCalendarPopup(true);
    auto* time = ui::NewTypedBox<QTimeEdit>(fraVitalSigns);
    time->setObjectName(QStringLiteral("dtpVitalSigns_1"));
    time->setDisplayFormat(QStringLiteral("hh:mm:ss AP"));
    // Index 0 is the date and index 1 the time. The two are set together from the server's clock
    // or from the reading corrected, and the save joins them into one moment.
    dtpVitalSigns = {date, time};
    cmdSaveVitalSign = button(QStringLiteral("cmdSaveVitalSign"), QStringLiteral("&Save"));
    cmdCancelEditVitalSigns = button(QStringLiteral("cmdCancelEditVitalSigns"), QStringLiteral("Cancel"));
    // The state of this button is also the tab's mode: hidden means a new set of readings, shown
    // means a correction. cmdSaveVitalSign_Click decides by it whether to add or to update, so it
    // must not be shown or hidden for any other reason.
    cmdCancelEditVitalSigns->hide();
    auto* entry = new QGridLayout(fraVitalSigns);
    // Adds one line of the form: the caption, the first box, then the text in between and the
    // second box where there is one. That text is the slash of the blood pressure, or the unit
    // after a single box.
    const auto row = [entry, this](int r, const QString& caption, QWidget* a, QWidget* b = nullptr,
                                   const QString& between = {}) {
        entry->addWidget(new QLabel(caption, fraVitalSigns), r, 0);
        auto* line = new QHBoxLayout;
        line->addWidget(a);
        if (!between.isEmpty()) line->addWidget(new QLabel(between, fraVitalSigns));
        if (b) line->addWidget(b);
        line->addStretch(1);
        entry->addLayout(line, r, 1);
    };
    row(0, QStringLiteral("Blood Pressure"), txtBloodPressure[0], txtBloodPressure[1], QStringLiteral("/"));
    row(1, QStringLiteral("Temperature"), txtTemperature, nullptr, QStringLiteral("\u00B0C"));
    row(2, QStringLiteral("Respiratory Rate"), txtRespiratoryrate);
    row(3, QStringLiteral("Pulse Rate"), txtPulserate);
    row(4, QStringLiteral("Oxygen Saturation"), txtO2Sat, nullptr, QStringLiteral("%"));
    row(5, QStringLiteral("Date and Time Taken"), date, time);
    auto* saveRow = new QHBoxLayout;
    saveRow->addStretch(1);
    saveRow->addWidget(cmdSaveVitalSign);
    saveRow->addWidget(cmdCancelEditVitalSigns);
    entry->addLayout(saveRow, 6, 0, 1, 2);
    entry->setRowStretch(7, 1);

    mshflexProcessed[3] = new ui::FlexGrid(page);
    mshflexProcessed[3]->setObjectName(QStringLiteral("mshflexProcessed_3"));
    mshflexProcessed[3]->setSelectionBehavior(QAbstractItemView::SelectRows);
    mshflexProcessed[3]->setWordWrap(false);
    cmdEditVitalSigns = button(QStringLiteral("cmdEditVitalSigns"), QStringLiteral("Edit"));
    cmdDeleteVitalSign = button(QStringLiteral("cmdDeleteVitalSign"), QStringLiteral("Delete"));
    cmdPrintVitalSigns = button(QStringLiteral("cmdPrintVitalSigns"), QStringLiteral("&Print"));
    cmdVitalExit[1] = button(QStringLiteral("cmdVitalExit_1"), QStringLiteral("&Refresh"));
    // Both start hidden; Get_VitalSigns shows them when AllowEditDeleteVitalSigns permits
    // corrections.
    cmdEditVitalSigns->hide();
    cmdDeleteVitalSign->hide();
    // A reading is known by its number: Correct and Delete act on the one she picked, wherever a refresh puts it,
    // and wait for her next pick once it is gone.
    mshflexProcessed[3]->SetKeyCols({vitals::kTransNumCol});
    mshflexProcessed[3]->SetRowCommands({cmdEditVitalSigns, cmdDeleteVitalSign});

    // The readings' save takes the monitoring profile picked with them: both are its entries.
    auto* readingsEntry = new QWidget(page);
    readingsEntry->setObjectName(QStringLiteral("fraReadingsEntry"));
    auto* left = new QVBoxLayout(readingsEntry);
    left->setContentsMargins(0, 0, 0, 0);
    left->addWidget(fraMonitoringProfile);
    left->addWidget(fraVitalSigns, 1);
    // Readings whose save the server kept, its answer lost, count as saved: the entry starts afresh and the list
    // reads again.
    ui::HoldsEntries(readingsEntry, [this] {
        ResetVitalSignEntry();
        VitalSignsTabPending = true;
    });
    auto* commands = new QHBoxLayout;
    commands->addWidget(cmdEditVitalSigns);
    commands->addWidget(cmdDeleteVitalSign);
    commands->addStretch(1);
    commands->addWidget(cmdPrintVitalSigns);
    commands->addWidget(cmdVitalExit[1]);
    auto* right = new QVBoxLayout;
    right->addWidget(mshflexProcessed[3], 1);
    right->addLayout(commands);
    auto* whole = new QHBoxLayout(page);
    whole->addWidget(readingsEntry);
    whole->addLayout(right, 1);

    // Qt links the widgets pair by pair, so each call starts from the widget where the one before
    // it ended. A new box needs its own link in the middle of this chain.
    setTabOrder(cmbProfile, txtBloodPressure[0]);
    setTabOrder(txtBloodPressure[0], txtBloodPressure[1]);
    setTabOrder(txtBloodPressure[1], txtTemperature);
    setTabOrder(txtTemperature, txtRespiratoryrate);
    setTabOrder(txtRespiratoryrate, txtPulserate);
    setTabOrder(txtPulserate, txtO2Sat);
    setTabOrder(txtO2Sat, date);
    setTabOrder(date, time);
    setTabOrder(time, cmdSaveVitalSign);
    setTabOrder(cmdSaveVitalSign, cmdCancelEditVitalSigns);

    // The index is captured by value because the loop variable is gone by the time a key is
    // pressed. The key goes in by reference, so the handler can change it.
    for (int i = 0; i < 2; ++i)
        ui::OnKeyPress(txtBloodPressure[i], [this, i](int& key) { txtBloodPressure_KeyPress(i, key); });
    ui::OnKeyPress(txtTemperature, [this](int& key) { txtTemperature_KeyPress(key); });
    ui::OnKeyPress(txtRespiratoryrate, [this](int& key) { txtRespiratoryrate_KeyPress(key); });
    ui::OnKeyPress(txtPulserate, [this](int& key) { txtPulserate_KeyPress(key); });
    ui::OnKeyPress(txtO2Sat, [this](int& key) { txtO2Sat_KeyPress(key); });
    connect(cmdSaveVitalSign, &QPushButton::clicked, this, [this] { cmdSaveVitalSign_Click(); });
    connect(cmdCancelEditVitalSigns, &QPushButton::clicked, this, [this] { cmdCancelEditVitalSigns_Click(); });
    connect(cmdEditVitalSigns, &QPushButton::clicked, this, [this] { cmdEditVitalSigns_Click(); });
    connect(cmdDeleteVitalSign, &QPushButton::clicked, this, [this] { cmdDeleteVitalSign_Click(); });
    connect(cmdPrintVitalSigns, &QPushButton::clicked, this, [this] { cmdPrintVitalSigns_Click(); });
    connect(cmdVitalExit[1], &QPushButton::clicked, this, [this] { cmdVitalExit_Click(1); });
}

// ---- the list --------------------------------------------------------------------------------------------------

void frmFinal::ResetVitalSignEntry() {
    // Brings the entry back to a new set of readings: no reading under correction, Cancel hidden,
    // no protocol and empty boxes. The date, the time and the Edit and Delete buttons are not
    // touched, so the callers that need them renewed do it themselves.
    EditingVitalSignTransNum.clear();
    editingEncoder_.clear();
    editingReading_.clear();
    cmdCancelEditVitalSigns->hide();
    cmbProfile->setCurrentIndex(-1);
    for (QLineEdit* b :
         {txtBloodPressure[0], txtBloodPressure[1], txtTemperature, txtRespiratoryrate, txtPulserate, txtO2Sat})
        chart::ClearBox(b);
    // Must come after the boxes are emptied. This copy is what HasTypedVitalSigns compares with,
    // and taken earlier it would make the empty boxes look like typed work.
    vitalSignsShown_ = TypedVitalSigns();
}

// Tells whether a box still shows what the correction put into it. It is false outside a
// correction, and for a box that is not one of the six. The size check comes first because the
// copy is read by index below, and the boxes must be listed in the order used by TypedVitalSigns.
bool frmFinal::LeftAsStored(const QLineEdit* box) const {
    if (EditingVitalSignTransNum.isEmpty() || vitalSignsShown_.size() != 6) return false;
    const QLineEdit* boxes[] = {txtBloodPressure[0], txtBloodPressure[1], txtTemperature,
                                txtRespiratoryrate,  txtPulserate,        txtO2Sat};
    for (int i = 0; i < 6; ++i)
        if (boxes[i] == box) return box->text() == vitalSignsShown_[i];
    return false;
}

// The order of these six texts is shared with LeftAsStored, which looks them up by position.
QStringList frmFinal::TypedVitalSigns() const {
    return {txtBloodPressure[0]->text(), txtBloodPressure[1]->text(), txtTemperature->text(),
            txtRespiratoryrate->text(),  txtPulserate->text(),        txtO2Sat->text()};
}

// Returns true when the caller may go on and false when the nurse has to stay with her entries.
// Cancel is offered only when mayStay is set. Answering No returns true and leaves the boxes as
// they are, so emptying them is up to the caller.
bool frmFinal::SettleTypedVitalSigns(bool mayStay) {
    if (!HoldsTypedWork(TypedWork::Readings)) return true;
    const ui::Answer answer = ui::MsgBox(QStringLiteral("The vital signs typed for ") + PatientForQuestions() +
                                             QStringLiteral(" have not been saved.\n\nSave them now?"),
                                         mayStay ? ui::Buttons::YesNoCancel : ui::Buttons::YesNo,
                                         QStringLiteral("Confirmation"), ui::Icon::Question);
    if (answer == ui::Answer::Cancel) return false;
    if (answer == ui::Answer::Yes) {
        // The save returns no result, so its success is read from the entry: a completed one goes
        // through Get_VitalSigns, which empties the boxes and takes a new copy, while a refused
        // one leaves the typed texts different from the copy.
        cmdSaveVitalSign_Click();
        // A refused or failed save has said why; the readings stay for her.
        return !HasTypedVitalSigns();
    }
    return true;
}

// The six boxes are compared as text, so "36.5" changed to "36.50" counts as typed work although
// the number is the same. The protocol, the date and the time are not looked at.
bool frmFinal::HasTypedVitalSigns() const {
    const QStringList now = TypedVitalSigns();
    // An entry never emptied yet has shown nothing.
    if (vitalSignsShown_.isEmpty()) return !now.join(QString()).trimmed().isEmpty();
    return now != vitalSignsShown_;
}

void frmFinal::Get_VitalSigns() {
    // The entry is emptied before the list is read, and that also ends a correction. The Refresh,
    // Edit and Delete commands therefore ask about typed readings before they get this far.
    ResetVitalSignEntry();
    ui::FlexGrid& grid = *mshflexProcessed[3];
    try {
        // The date and time offered come from the server, so a workstation whose clock is wrong
        // does not put its own time on a reading.
        RefreshServerDate();
        dtpVitalSigns[0]->setDate(ServerNow.date());
        dtpVitalSigns[1]->setTime(ServerNow.time());
        // Also brings the two buttons back after a correction, during which they were hidden.
        cmdEditVitalSigns->setVisible(AllowEditDeleteVitalSigns);
        cmdDeleteVitalSign->setVisible(AllowEditDeleteVitalSigns);

        db::Recordset rs =
            vitals::ReadingsService().GetRequests(Db().ConnectionString(), txtId->text(), QStringLiteral("4"));
        // The fields by their place, found once: a long stay lists thousands of readings.
        std::array<int, 14> field{};
        // Starts at 1 because column 0 has no field behind it; its name in kColumns is a null
        // pointer.
        for (int c = 1; c < 14; ++c) {
            field[c] = -1;
            for (int f = 0; f < rs.FieldCount() && field[c] < 0; ++f)
                if (rs.FieldNames()[f].compare(QLatin1String(vitals::kColumns[c].field), Qt::CaseInsensitive) == 0)
                    field[c] = f;
            // A missing field stops the load before the grid is touched, so the rows shown so far
            // stay. It also means that no -1 is left to be used as an index when the cells are
            // filled.
            if (field[c] < 0)
                throw db::Error(QStringLiteral("Item cannot be found in the collection corresponding to the "
                                               "requested name or ordinal: ") +
                                QLatin1String(vitals::kColumns[c].field));
        }
        const auto count = static_cast<int>(rs.RecordCount());
        grid.setUpdatesEnabled(false);
        grid.SetCols(14);
        // One row per reading in the order given, and the empty row after the last.
        grid.SetRows(count + 2);
        for (int c = 0; c < 14; ++c) {
            grid.SetTextMatrix(0, c, QString::fromLatin1(vitals::kColumns[c].heading));
            grid.SetColWidth(c, vitals::kColumns[c].width);
        }
        grid.SetColWidth(0, 1);
        {
            // The cells are written silently and shown together.
            const QSignalBlocker quiet(grid.model());
            // Without the right to correct, the transaction numbers are not put into the grid. The
            // correction and the deletion both stop at an empty number, so this is a second
            // barrier behind the hidden buttons.
            const bool withNumbers = AllowEditDeleteVitalSigns;
            for (int r = 0; r < count; ++r) {
                const auto& values = rs.RowAt(r);
                for (int c = 1; c < 14; ++c)
                    grid.SetTextMatrix(r + 1, c,
                                       c == vitals::kTransNumCol && !withNumbers
                                           ? QString()
                                           : values[static_cast<size_t>(field[c])].toString());
            }
            // The last row is blanked explicitly because the grid is resized and not cleared
            // first: after a longer list this row may still hold an old reading. Three readings
            // make five rows, with the headings in row 0, the readings in 1 to 3 and the empty row
            // in 4.
            for (int c = 1; c < 14; ++c)
                grid.SetTextMatrix(count + 1, c, QString());
        }
        // While the model's signals were blocked, the view heard nothing of the new texts. This
        // one signal covers the cells from the first reading to the empty row; without it the grid
        // could go on showing the old ones.
        Q_EMIT grid.model()->dataChanged(grid.model()->index(1, 1), grid.model()->index(count + 1, 13));
        grid.setUpdatesEnabled(true);
    } catch (const std::exception& e) {
        // The error may have come while painting was switched off, and without this line the grid
        // would stay frozen behind the message.
        grid.setUpdatesEnabled(true);
        ShowErrorMessage(e);
    }
}

void frmFinal::cmdVitalExit_Click(int Index) {
    // The nurse is asked about unsaved readings first, since the reload empties the entry.
    if (Index == 1 && MayDropTypedWork(TypedWork::Readings, QStringLiteral("Refresh"))) Get_VitalSigns();
}

bool frmFinal::IsVitalSignOwner(const QString& TransNum, const QString& IdNum, const QString& UserID) {
    // Asked again inside a save, it guards the save: read locked until the commit.
    try {
        // The query returns a row only if this reading, in this stay, carries the given user in
        // NInitial. A correction writes its signer into that same column, so after one the reading
        // belongs to the nurse who corrected it and no longer to the one who first took it.
        return !Db().OpenGuarding(QStringLiteral("Select TOP 1 1 FROM STATION..tbNurseVitalSigns WHERE TransNum = ? and IDNum = "
                                      "? and NInitial = ?"),
                       {TransNum, IdNum, UserID})
                    .Eof();
    } catch (const std::exception&) {
        // When the question cannot be answered, the user is taken not to be the owner, so a
        // database error refuses the deletion and does not allow it.
        return false;
    }
}

// ---- keys and the Enter checks ---------------------------------------------------------------------------------

namespace vitals {

// Digits, ".", "/" and Backspace only, and no more characters than the box holds.
bool FilterReadingKey(QLineEdit* box, Reading r, int& KeyAscii) {
    // Enter is consumed here and reported with true, the signal for the caller to check the box.
    // For other keys the result is false, and the key itself is either kept or set to 0.
    if (KeyAscii == 13) {
        KeyAscii = 0;
        return true;
    }
    // Backspace leaves before the length test; otherwise a full box could not be corrected.
    if (KeyAscii == 0 || KeyAscii == 8) return false;
    // Codes 46 to 57 run from the point and the slash through the digits 0 to 9. Selected text is
    // taken off the length because the new key replaces it: with "120" fully selected in a
    // three-character box, 3 - 3 = 0 leaves room for a new digit.
    if (KeyAscii < 46 || KeyAscii > 57)
        KeyAscii = 0;
    else if (box->text().size() - box->selectedText().size() >= MaxLength(r))
        KeyAscii = 0;
    return false;
}

} // namespace vitals

// Runs when Enter is pressed in a reading's box. The box is matched to its kind of reading and
// checked against its range, then the two pressures are checked against each other, and only when
// nothing is refused does the focus move on.
void frmFinal::CheckReadingOnEnter(QLineEdit* box) {
    const std::pair<QLineEdit*, vitals::Reading> boxes[] = {
        {txtBloodPressure[0], vitals::Reading::Systolic}, {txtBloodPressure[1], vitals::Reading::Diastolic},
        {txtTemperature, vitals::Reading::Temperature},   {txtRespiratoryrate, vitals::Reading::Respiratory},
        {txtPulserate, vitals::Reading::Pulse},           {txtO2Sat, vitals::Reading::Saturation}};
    vitals::Reading r = vitals::Reading::Systolic;
    for (const auto& [b, which] : boxes)
        if (b == box) r = which;
    if (const auto refused = vitals::CheckRange(r, box->text())) {
        vitals::Refuse(*refused);
        // A refused diastolic sends the nurse back to the systolic and keeps what she typed.
        if (r == vitals::Reading::Diastolic) {
            txtBloodPressure[0]->setFocus();
        } else {
            // Apart from the diastolic, a refused reading is removed and the nurse stays in its
            // box to type it again.
            box->clear();
            box->setFocus();
        }
        return;
    }
    if (r == vitals::Reading::Systolic || r == vitals::Reading::Diastolic) {
        // Both boxes are read whichever of them Enter was pressed in, and an empty one counts as
        // 0. Typing 120 as the systolic first passes, since 0 is not above 120; typing 80 as the
        // diastolic while the systolic is empty is refused, since 80 is above 0. If either text is
        // no number, the comparison is left out.
        const auto systolic = vitals::ReadingValue(vitals::Reading::Systolic, txtBloodPressure[0]->text());
        const auto diastolic = vitals::ReadingValue(vitals::Reading::Diastolic, txtBloodPressure[1]->text());
        if (systolic && diastolic && *diastolic > *systolic) {
            vitals::Refuse(vitals::Refusal{vitals::kPairRefusal});
            txtBloodPressure[0]->clear();
            txtBloodPressure[1]->clear();
            txtBloodPressure[0]->setFocus();
            return;
        }
    }
    ui::FocusNext(box);
}

// Index 0 is the systolic box and 1 the diastolic. This handler and the four after it work alike:
// the filter deals with the key, and only Enter leads on to CheckReadingOnEnter. They differ in
// the box and in the kind of reading, which decides the length allowed.
void frmFinal::txtBloodPressure_KeyPress(int Index, int& KeyAscii) {
    if (vitals::FilterReadingKey(txtBloodPressure[Index],
                                 Index == 0 ? vitals::Reading::Systolic : vitals::Reading::Diastolic, KeyAscii))
        CheckReadingOnEnter(txtBloodPressure[Index]);
}

void frmFinal::txtTemperature_KeyPress(int& KeyAscii) {
    if (vitals::FilterReadingKey(txtTemperature, vitals::Reading::Temperature, KeyAscii))
        CheckReadingOnEnter(txtTemperature);
}

void frmFinal::txtRespiratoryrate_KeyPress(int& KeyAscii) {
    if (vitals::FilterReadingKey(txtRespiratoryrate, vitals::Reading::Respiratory, KeyAscii))
        CheckReadingOnEnter(txtRespiratoryrate);
}

void frmFinal::txtPulserate_KeyPress(int& KeyAscii) {
    if (vitals::FilterReadingKey(txtPulserate, vitals::Reading::Pulse, KeyAscii)) CheckReadingOnEnter(txtPulserate);
}

void frmFinal::txtO2Sat_KeyPress(int& KeyAscii) {
    if (vitals::FilterReadingKey(txtO2Sat, vitals::Reading::Saturation, KeyAscii)) CheckReadingOnEnter(txtO2Sat);
}

// ---- saving ----------------------------------------------------------------------------------------------------

// The checks of the save in their order; each refusal names the box and puts the nurse there, keeping what she
// typed. The Enter checks' ranges are not run again here: a reading outside them (a cooled patient's temperature,
// a racing pulse) is charted as the nurse took it.
bool frmFinal::CheckReadingsForSave() {
    const auto& p = clsParameters::Shared();
    if (cmbProfile->currentIndex() < 0) {
        vitals::Notify(QStringLiteral("Please select Monitoring Protocol"), ui::Icon::Information);
        cmbProfile->setFocus();
        return false;
    }
    // Each reading whole, whatever road brought it into its box: only a number the box's keys could have typed is
    // charted.
    const std::pair<QLineEdit*, vitals::Reading> readings[] = {
        {txtBloodPressure[0], vitals::Reading::Systolic}, {txtBloodPressure[1], vitals::Reading::Diastolic},
        {txtTemperature, vitals::Reading::Temperature},   {txtRespiratoryrate, vitals::Reading::Respiratory},
        {txtPulserate, vitals::Reading::Pulse},           {txtO2Sat, vitals::Reading::Saturation}};
    for (const auto& [box, r] : readings) {
        // An empty box passes here, and whether it may stay empty is decided below. During a
        // correction, a stored text that is no plain number also passes as long as the nurse has
        // not touched it; otherwise she could not correct one value without first replacing
        // another.
        if (vitals::ReadingValue(r, box->text()) || LeftAsStored(box)) continue;
        const QString named = QLatin1String(vitals::NameOf(r));
        vitals::Notify(QStringLiteral("The vital signs were not saved: the %1 \"%2\" is not a number the box "
                                      "takes.\n\nYour entries are kept; please correct the %1.")
                           .arg(named, box->text()),
                       ui::Icon::Critical);
        box->setFocus();
        return false;
    }
    // With this setting off, the pressure, the temperature and the respiratory rate must be filled
    // in. The pulse and the saturation may be empty either way.
    if (!VSAllowINC) {
        if (txtBloodPressure[0]->text().isEmpty() || txtBloodPressure[1]->text().isEmpty()) {
            vitals::Notify(QStringLiteral("Please enter blood pressure."), ui::Icon::Critical);
            return false;
        }
        if (txtTemperature->text().isEmpty()) {
            vitals::Notify(QStringLiteral("Please enter body temperature."), ui::Icon::Critical);
            txtTemperature->setFocus();
            return false;
        }
        if (txtRespiratoryrate->text().isEmpty()) {
            vitals::Notify(QStringLiteral("Please enter respiratory rate."), ui::Icon::Critical);
            txtRespiratoryrate->setFocus();
            return false;
        }
    }
    const QString systolic = text::Trim(txtBloodPressure[0]->text());
    const QString diastolic = text::Trim(txtBloodPressure[1]->text());
    // An empty systolic is not compared when incomplete sets are allowed. The limit itself is
    // accepted: with a maximum of 250, 250 passes and 251 is refused.
    if ((!systolic.isEmpty() || !VSAllowINC) && text::Val(systolic) > p.SystolicMax) {
        vitals::Notify(QStringLiteral("Please verify the Systolic. It must be equal or lesser than ") +
                           QString::number(p.SystolicMax) + QStringLiteral("."),
                       ui::Icon::Critical);
        txtBloodPressure[0]->setFocus();
        return false;
    }
    // The lower limit needs the exception for an empty box more than the upper one does, because
    // an empty text counts as 0 and would fall below a minimum such as 40.
    if ((!diastolic.isEmpty() || !VSAllowINC) && text::Val(diastolic) < p.DiastolicMin) {
        vitals::Notify(QStringLiteral("Please verify the Diastolic. It must be equal or greater than ") +
                           QString::number(p.DiastolicMin) + QStringLiteral("."),
                       ui::Icon::Critical);
        txtBloodPressure[1]->setFocus();
        return false;
    }
    return true;
}

// Checks the admission and the entry, asks for the nurse's signature, and then writes in one
// transaction: a new set through the two hospital procedures, a correction as an update with its
// log entry. A refusal or an error on the way returns early with the typed readings still in the
// boxes.
void frmFinal::cmdSaveVitalSign_Click() {
    // The mode is read from isHidden and not from isVisible, because Qt reports a button on a page
    // that is not showing as not visible. A correction saved while another tab is in front would
    // then be taken for a new reading.
    const bool editing = !cmdCancelEditVitalSigns->isHidden();
    std::optional<ui::Elsewhere> elsewhere; // the reading corrected was changed or deleted at another station
    try {
        if (!PatientRecord().ValidateAdmission(txtId->text())) {
            vitals::Notify(QStringLiteral("Invalid patient information. Please notify your IT department."),
                           ui::Icon::Critical);
            return;
        }
        if (!CheckReadingsForSave()) return;
        // CheckReadingsForSave has refused an index below 0, so this one can be used on kProtocols
        // directly.
        const int protocol = cmbProfile->currentIndex();
        vitals::ReadingSet set;
        set.taken = text::FormatDate(dtpVitalSigns[0]->date()) + u' ' + text::FormatTime(dtpVitalSigns[1]->time());
        // The two pressures are stored as one text, such as "120/80". With both boxes empty it is
        // just "/", which the correction later splits back into two empty boxes.
        set.bp = text::Trim(txtBloodPressure[0]->text()) + u'/' + text::Trim(txtBloodPressure[1]->text());
        set.temperature = txtTemperature->text();
        set.pulse = txtPulserate->text();
        set.respiratory = txtRespiratoryrate->text();
        set.saturation = txtO2Sat->text();
        set.protocol = QString::fromLatin1(vitals::kProtocols[protocol]);
        // Stored counting from 1: "Every 2 hours" is at index 2 and is written as "3".
        // cmdEditVitalSigns_Click takes the 1 off again.
        set.protocolNumber = QString::number(protocol + 1);

        // The signature is asked for before the transaction begins, so no rows are held locked
        // while the prompt waits for the nurse.
        if (!validation::AskUserUntilAccepted(QStringLiteral("Unable to continue this transaction. \n"
                                                             "Are you sure you want to SAVE VITAL SIGNS?")))
            return;
        const QString user = ValidatedUserID;

        const db::SaveNotice notice(QStringLiteral("The vital signs were not saved."));
        db::Transaction t(Db());
        if (!editing) {
            // The parameters go by position, and the two procedures differ: this one has the user
            // between the respiratory rate and the saturation, while the marker call below takes
            // neither the time nor the saturation.
            Db().Execute(QStringLiteral("STATION..Nurse_UpdateVitalSigns ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'DONE', ''"),
                         {txtId->text(), text::DateValue(set.taken), set.bp, set.temperature, set.pulse, set.respiratory, user,
                          set.saturation, set.protocol, set.protocolNumber});
            // The monitor shows the latest reading: the hospital's procedure marks the one just added, in a table
            // of its own that the station does not read.
            Db().Execute(QStringLiteral("STATION..sp_Update_MarkerForMonitor ?, ?, ?, ?, ?, ?, ?, ?, 'DONE'"),
                         {txtId->text(), set.bp, set.temperature, set.pulse, set.respiratory, user, set.protocol,
                          set.protocolNumber});
        } else {
            // Any signed nurse may correct a reading; the author rule guards deletions only. The reading is read
            // again as the writer: a correction saved at another station since the list showed it is not
            // overwritten unseen.
            const db::Recordset old = Db().OpenLocked(
                QStringLiteral("SELECT TRANSDATE, BP, TEMPERATURE, PULSERATE, RESPRATE, O2Sat, Protocol, ProcItemID "
                               "FROM STATION..tbNurseVitalSigns WHERE TRANSNUM = ? AND IDNUM = ?"),
                {EditingVitalSignTransNum, txtId->text()});
            // The stored reading is compared with the row as it stood when Edit was clicked, not
            // with what the nurse has typed since. Her own changes therefore never count as a
            // change made elsewhere.
            if (old.Eof()) elsewhere = ui::Elsewhere::Deleted;
            else if (vitals::StoredReading(old) != editingReading_) elsewhere = ui::Elsewhere::Changed;
            if (elsewhere) {
                // Rolled back at once, so that the locked reading is free before the message is
                // shown further down.
                t.Rollback();
            } else {
                // A reading she left as the correction showed it is written back as it was stored.
                const auto keep = [&old](QString& value, const char* column) {
                    value = old.Fields(QLatin1String(column)).Text();
                };
                // The pressure is one column behind two boxes, so the stored text is kept only if
                // neither box was changed. If just the systolic was, the text built from both
                // boxes is written.
                if (LeftAsStored(txtBloodPressure[0]) && LeftAsStored(txtBloodPressure[1])) keep(set.bp, "BP");
                if (LeftAsStored(txtTemperature)) keep(set.temperature, "TEMPERATURE");
                if (LeftAsStored(txtPulserate)) keep(set.pulse, "PULSERATE");
                if (LeftAsStored(txtRespiratoryrate)) keep(set.respiratory, "RESPRATE");
                if (LeftAsStored(txtO2Sat)) keep(set.saturation, "O2Sat");
                // The old values are gathered before the update overwrites them; the log entry
                // needs both sets.
                vitals::ReadingSet before;
                before.taken = old.Fields(QStringLiteral("TRANSDATE")).IsNull()
                                   ? QString()
                                   : text::FormatDateTime(old.Fields(QStringLiteral("TRANSDATE")).DateTime());
                before.bp = old.Fields(QStringLiteral("BP")).Text();
                before.temperature = old.Fields(QStringLiteral("TEMPERATURE")).Text();
                before.pulse = old.Fields(QStringLiteral("PULSERATE")).Text();
                before.respiratory = old.Fields(QStringLiteral("RESPRATE")).Text();
                before.saturation = old.Fields(QStringLiteral("O2Sat")).Text();
                before.protocol = old.Fields(QStringLiteral("Protocol")).Text();
                before.protocolNumber = old.Fields(QStringLiteral("ProcItemID")).Text();
                Db().Execute(
                    QStringLiteral("UPDATE STATION..tbNurseVitalSigns SET TRANSDATE = CONVERT(datetime, ?), "
                                   "BP = ?, TEMPERATURE = ?, PULSERATE = ?, RESPRATE = ?, NInitial = ?, O2Sat = ?, "
                                   "Protocol = ?, ProcItemID = ? WHERE TRANSNUM = ? AND IDNUM = ?"),
                    {text::DateValue(set.taken), set.bp, set.temperature, set.pulse, set.respiratory, user,
                     set.saturation, set.protocol, set.protocolNumber, EditingVitalSignTransNum, txtId->text()});
                // Written before the commit, so the correction and its record in the log are meant
                // to stand or fall together.
                WriteStationLog(txtId->text(),
                                QStringLiteral("UPDATE VITAL SIGNS: ") + EditingVitalSignTransNum + u';' +
                                    set.Remark() + QStringLiteral("; OLD: ") + before.Remark(),
                                user, StationCode);
            }
        }
        // When the reading was changed or deleted elsewhere, the transaction has already been
        // rolled back and there is nothing to commit.
        if (!elsewhere) t.Commit();
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
        return;
    }
    if (elsewhere) {
        // Nothing was written: the tab stays in editing mode with what the nurse typed.
        ui::TellChangedAtAnotherStation(QStringLiteral("this vital-sign reading"), *elsewhere);
        return;
    }
    for (QLineEdit* b : {txtBloodPressure[0], txtBloodPressure[1], txtTemperature, txtPulserate, txtRespiratoryrate})
        b->clear();
    txtBloodPressure[0]->setFocus();
    txtO2Sat->clear();
    // Reloads the list with the saved reading in it, leaves the correction and takes a new copy of
    // the empty boxes. SettleTypedVitalSigns depends on that copy to see that the save went
    // through.
    Get_VitalSigns();
}

// ---- correction, deletion, printing ----------------------------------------------------------------------------

void frmFinal::cmdEditVitalSigns_Click() {
    const ui::FlexGrid& grid = *mshflexProcessed[3];
    const int row = grid.Row();
    if (row < 1 || row >= grid.Rows()) return;
    const QString trans = text::Trim(grid.TextMatrix(row, vitals::kTransNumCol));
    // The number is empty in the blank last row, and in all rows when the user may not correct
    // readings.
    if (trans.isEmpty()) return;
    // A reading whose protocol is not one of the eight is not taken into the entry: the nurse would save it
    // under a protocol she did not choose.
    const QString number = text::Trim(grid.TextMatrix(row, 8));
    bool ok = false;
    const int protocol = number.toInt(&ok);
    // Besides numbers outside 1 to 8, this catches an empty or non-numeric cell, for which toInt
    // reports failure through ok.
    if (!ok || protocol < 1 || protocol > 8) {
        vitals::Notify(QStringLiteral("This reading has no monitoring protocol on file; it cannot be corrected here."),
                       ui::Icon::Information);
        return;
    }
    // Asked before any field is changed, so a nurse who decides to keep her typed readings finds
    // the entry as she left it.
    if (!MayDropTypedWork(TypedWork::Readings, QStringLiteral("Correct the reading picked"))) return;
    // From here on the entry belongs to this reading: the number says which row the save updates,
    // and the copy of the list row says what that row must still contain when the save reads it
    // again.
    EditingVitalSignTransNum = trans;
    editingEncoder_ = grid.TextMatrix(row, 7);
    editingReading_ = vitals::ListedReading(grid, row);
    cmdCancelEditVitalSigns->show();
    // Neither button can be used while a correction is open, so a second reading cannot be picked
    // or deleted in the middle of it. Cancel or the next load of the list brings them back.
    cmdDeleteVitalSign->hide();
    cmdEditVitalSigns->hide();
    cmbProfile->setCurrentIndex(protocol - 1);
    const QString bp = grid.TextMatrix(row, 2);
    // "120/80" is split at the first slash into 120 and 80. A text without a slash goes whole into
    // the diastolic box and leaves the systolic empty; as long as neither box is changed, the save
    // writes the stored text back as it was.
    const qsizetype slash = bp.indexOf(u'/');
    txtBloodPressure[0]->setText(slash < 0 ? QString() : bp.left(slash));
    txtBloodPressure[1]->setText(slash < 0 ? bp : bp.mid(slash + 1));
    // These texts do not pass through the key filter, so a stored value may be one the nurse could
    // not type. LeftAsStored lets such a value through the save if she leaves it alone.
    txtTemperature->setText(grid.TextMatrix(row, 3));
    txtRespiratoryrate->setText(grid.TextMatrix(row, 4));
    txtPulserate->setText(grid.TextMatrix(row, 5));
    txtO2Sat->setText(grid.TextMatrix(row, 6));
    if (const auto taken = text::ParseDateTime(grid.TextMatrix(row, 1))) {
        dtpVitalSigns[0]->setDate(taken->date());
        dtpVitalSigns[1]->setTime(taken->time());
    }
    // A correction opened and left as it was holds nothing typed.
    vitalSignsShown_ = TypedVitalSigns();
}

void frmFinal::cmdCancelEditVitalSigns_Click() {
    // A reading she changed goes with the cancel: Enter then keeps it.
    if (ui::MsgBox(QStringLiteral("Are you sure you want to cancel editing this patient's vital signs?"),
                   ui::Buttons::YesNo, QStringLiteral("Confirmation"), ui::Icon::Question,
                   HasTypedVitalSigns() ? ui::Answer::No : ui::Answer::Yes) != ui::Answer::Yes)
        return;
    // Nothing has been written at this point, so cancelling only has to reset the entry and bring
    // the two buttons back.
    ResetVitalSignEntry();
    cmdEditVitalSigns->setVisible(AllowEditDeleteVitalSigns);
    cmdDeleteVitalSign->setVisible(AllowEditDeleteVitalSigns);
    try {
        // The boxes still show when the abandoned reading was taken. The server's present time
        // replaces it, so that the next new reading does not start with that old moment.
        RefreshServerDate();
        dtpVitalSigns[0]->setDate(ServerNow.date());
        dtpVitalSigns[1]->setTime(ServerNow.time());
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
    }
}

// Asks about unsaved typing, shows the reading in a question and takes a signature, and only then
// opens the transaction that compares, checks the owner, deletes and logs. The outcome is kept in
// two variables and reported after the transaction has ended, so no message box holds the lock.
void frmFinal::cmdDeleteVitalSign_Click() {
    const ui::FlexGrid& grid = *mshflexProcessed[3];
    const int row = grid.Row();
    if (row < 1 || row >= grid.Rows()) return;
    const QString trans = text::Trim(grid.TextMatrix(row, vitals::kTransNumCol));
    if (trans.isEmpty()) return;
    // The list read again after the deletion empties the entry.
    if (!MayDropTypedWork(TypedWork::Readings, QStringLiteral("Delete the reading"))) return;
    // The whole reading is spelled out from the list row, because the deletion is final and the
    // nurse should recognise what she is about to remove.
    const QString details =
        QStringLiteral("Are you sure to delete this patient's vital signs? Click Yes to  permanently delete this "
                       "record.\n\nDetails of the vital signs you are about to delete: \n\n") +
        QStringLiteral("Date/Time Entered: ") + grid.TextMatrix(row, 1) + QStringLiteral("\nBlood Pressure: ") +
        grid.TextMatrix(row, 2) + QStringLiteral("\nTemperature: ") + grid.TextMatrix(row, 3) +
        QStringLiteral("\nRespiratory Rate: ") + grid.TextMatrix(row, 4) + QStringLiteral("\nPulse Rate: ") +
        grid.TextMatrix(row, 5) + QStringLiteral("\nOxygen Saturation: ") + grid.TextMatrix(row, 6) +
        QStringLiteral("\nMonitoring Protocol: ") + grid.TextMatrix(row, 9) + QStringLiteral("\n");
    if (ui::MsgBox(details, ui::Buttons::YesNo, QStringLiteral("Confirmation"), ui::Icon::Question) != ui::Answer::Yes)
        return;
    // An empty answer means nobody signed, and the deletion ends here before anything is locked.
    const QString user = text::Trim(validation::AskUser());
    if (user.isEmpty()) return;
    const QString encoder = grid.TextMatrix(row, 7);
    // What her question showed is what goes: a reading corrected at another station since is kept.
    const QStringList shown = vitals::ListedReading(grid, row);
    bool owner = true;
    std::optional<ui::Elsewhere> elsewhere;
    try {
        // The reading and its log row go together; the author rule is read inside the same transaction.
        db::Transaction t(Db());
        // The reading is read through the lock before it goes and compared with the question, so a correction
        // saved at another station meanwhile is never deleted unseen.
        const db::Recordset stored = Db().OpenLocked(
            QStringLiteral("SELECT TRANSDATE, BP, TEMPERATURE, PULSERATE, RESPRATE, O2Sat, Protocol, ProcItemID "
                           "FROM STATION..tbNurseVitalSigns WHERE TRANSNUM = ? AND IDNUM = ?"),
            {trans, txtId->text()});
        if (stored.Eof()) elsewhere = ui::Elsewhere::Deleted;
        else if (vitals::StoredReading(stored) != shown) elsewhere = ui::Elsewhere::Changed;
        // If the reading was changed or deleted elsewhere, ownership is not looked up and counts
        // as given, so that just the one message appears. With EditVSByAuthor off, any signed user
        // passes; with it on, the signer must be the user stored with the reading.
        owner = elsewhere || !EditVSByAuthor || IsVitalSignOwner(trans, txtId->text(), ValidatedUserID);
        if (owner && !elsewhere) {
            // The number of deleted rows is checked so that a deletion which removed nothing is
            // reported as an error and leaves no log entry claiming that it happened.
            if (Db().Execute(QStringLiteral("DELETE FROM STATION..tbNurseVitalSigns WHERE TransNum = ?"), {trans}) == 0)
                throw db::Error(QStringLiteral("This reading is no longer on file; it may have been deleted at "
                                               "another workstation."));
            WriteStationLog(txtId->text(), QStringLiteral("DELETE VITAL SIGNS: ") + trans, ValidatedUserID,
                            StationCode);
            // The commit stands in this branch alone; when the reading was changed elsewhere or
            // the signer is not its owner, nothing has been written that would need it.
            t.Commit();
        }
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
        return;
    }
    if (elsewhere) {
        ui::TellChangedBeforeItWent(QStringLiteral("this vital-sign reading"), ui::Gone::Deleted, *elsewhere);
        // The list the nurse decided from was out of date, so it is read again and she can look at
        // the reading as it is now.
        Get_VitalSigns();
        return;
    }
    // The name in the message is the encoder shown in the list row. The list itself is still
    // right, so it is not read again.
    if (!owner) {
        vitals::Notify(QStringLiteral("Sorry, only Mr./Ms. ") + encoder +
                           QStringLiteral(" may delete this patient's vital signs."),
                       ui::Icon::Information);
        return;
    }
    Get_VitalSigns();
}

void frmFinal::cmdPrintVitalSigns_Click() {
    try {
        // The sheet needs no selected reading: it is asked for by the stay, with the patient's
        // details taken from the chart's own boxes. The admission number is passed twice, in the
        // first and the fourth place, and both places must be kept for the values after them to
        // stay in position.
        OpenReportFile(ReportFilePath(QStringLiteral("Vital Signs.rpt")),
                       {txtId->text(), txtPatient->text(), txtDateAdmitted->text(), txtId->text(), txtPno->text(),
                        txtRoom->text(), txtSex->text(), txtAge->text()});
        ShowReport(false, QStringLiteral("Vital Signs"), false, false);
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
    }
}
