// The chart's "Patient Profile" tab: allergies, family, personal and past history, the brief history and the
// physical examination, opened by Edit and stored, signed, by Save.
#include "chart/frmFinal.h"
#include "platform/ui/StoredText.h"
#include "core/HospitalSettings.h"
#include "core/Validation.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/db/SeenRows.h"
#include "platform/text/Text.h"
#include "platform/ui/ChangedElsewhere.h"
#include "platform/ui/KeyAdapter.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/UnsavedEntries.h"
#include "shell/ReportWrapper.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace modGlobals;

namespace profile {

const QString kNotice = QStringLiteral("Notification");

// The load and the check inside the save both run this same statement, so the two lists of values
// line up column by column. A column added here joins the comparison on both sides at once.
const QString kAllergiesRead = QStringLiteral("SELECT AllergyID1,AllergyID2,AllergyID3,AllergyID4,AllergyID5,Others "
                                              "FROM PATIENT_DATA..tbMasterAllergies WHERE Hospnum = ?");
// Keyed by patient and admission together, so a patient has a separate profile for each stay. PH,
// FH and PSH are numbered slots holding box codes, not one column per illness.
const QString kProfileRead =
    QStringLiteral("SELECT PH1,PH2,PH3,PH4,FH1,FH2,FH3,FH4,PSH1,PSH2,PSH3,BriefHistory,PEskin,PEheadneck,PEthorax, "
                   "PEabdomen,PEextremeties,PElympnodes,PEgenitalia,PErectal,PEneurological,PEOthers,Others "
                   "FROM STATION..tbNurseProfile WHERE Hospnum = ? and IDNum = ?");
// What the save writes of the admission's history.
const QString kHistoryRead = QStringLiteral("SELECT BriefHistory, PhysicalExamination, ADMDiagnosis, ChiefComplaint "
                                            "FROM PATIENT_DATA..tbPatientHistory WHERE IDNum = ?");

// The profile on file as the save writes it: allergies, the nurses' profile and the admission's history.
QStringList StoredProfile(const db::Recordset& allergies, const db::Recordset& nurses, const db::Recordset& history) {
    // The bars keep the three lists apart, so a value at the end of one read is not taken for the
    // first value of the next. The load and the save compare these lists as a whole, so the order
    // of the parts must stay the same for both.
    return db::SeenValues(allergies) << QStringLiteral("|") << db::SeenValues(nurses) << QStringLiteral("|")
                                     << db::SeenValues(history);
}

// The same, read again with the locking read inside the save.
QStringList StoredProfileLocked(const QString& hospNum, const QString& idNum) {
    // These are the statements and keys the load used for its snapshot, including the trimmed
    // admission number for the history. If one side changed alone, the save would see a difference
    // where nobody had changed anything.
    return StoredProfile(Db().OpenLocked(kAllergiesRead, {hospNum}), Db().OpenLocked(kProfileRead, {hospNum, idNum}),
                         Db().OpenLocked(kHistoryRead, {text::Trim(idNum)}));
}

// Each row is a caption and the code stored in AllergyID1 to AllergyID5. The row number is the
// index of the box in chkAllergy. Captions can be reworded freely, but a changed code would leave
// allergies already on file without a box to tick.
const char* const kAllergies[12][2] = {{"Fish (tuna)", "F1"},    {"Eggs", "F2"},          {"Shrimps", "F3"},
                                       {"Crabs", "F4"},          {"Chicken", "F5"},       {"Salted Fish", "F6"},
                                       {"Anchovy Sauce", "F7"},  {"Penicillin", "M1"},    {"Aspirin", "M2"},
                                       {"Urobison (IVP)", "M3"}, {"Pollens", "O1"},       {"House Dust", "O2"}};
// The stored code is the position plus one: Measles is "1" and Asthma, at index 11, is "12".
// Inserting or reordering entries would change the meaning of profiles already on file.
const char* const kPastHistory[18] = {"Measles",       "Whooping Cough", "Mumps",         "Chicken Pox",
                                      "Tonsilitis",    "Scarlet Fever",  "Diptheria",     "Rheumatic Fever",
                                      "Typhoid Fever", "Malaria",        "Pleurisy",      "Asthma",
                                      "Influenza",     "Arthritis",      "Amoebiasis",    "HIV",
                                      "Gonorrhea",     "Syphilis"};
// Coded by position like the past history but with its own numbering: Arthritis is "7" here and
// "14" there. The codes go into FH1 to FH4.
const char* const kFamilyHistory[8] = {"Cancer",   "Tuberculosis", "Kidney Disease", "Heart Disease",
                                       "Diabetes", "Henophilia",   "Arthritis",      "Nervous"};
// Three items for three slots, PSH1 to PSH3, so this group needs no limit on the ticks.
const char* const kPersonalHistory[3] = {"Smoking", "Alcohol Intake", "Use/Abuse of Prohibited Drugs"};

// A visit counts as out-patient when its number, with outer blanks removed, ends in a capital B.
// For such visits the load does not lay the admission's history over the nurses' text, Edit leaves
// the diagnosis and complaints locked, and the save does not update tbPatientHistory.
bool IsOutPatientVisit(const QString& idNum) { return text::Trim(idNum).endsWith(u'B'); }

// Reverses the numbering the save uses: code "1" ticks box 0. It ticks but never unticks, so the
// boxes must be cleared beforehand, as LoadPatientProfile does.
template <std::size_t N>
void TickByCode(std::array<QCheckBox*, N>& boxes, const QString& code) {
    bool ok = false;
    const int n = code.toInt(&ok);
    // Comparing with the number written back accepts just the plain form, so "3" ticks box 2 while
    // "03" ticks nothing. Empty text fails the conversion, and "19" is out of range for the 18
    // past history boxes; both are ignored.
    if (ok && n >= 1 && n <= static_cast<int>(N) && code == QString::number(n)) boxes[n - 1]->setChecked(true);
}

// The codes of the ticked boxes in box order, into a fixed number of slots; the slots left over stay empty.
template <std::size_t N, typename Code>
QVariantList Slots(const std::array<QCheckBox*, N>& boxes, int slots, Code codeOf) {
    // With boxes 0 and 4 of the past history ticked and four slots, the result is "1", "5" and two
    // empty strings. The fixed length matters because the save passes these values by position,
    // and a shorter list would shift the parameters after it.
    QVariantList out;
    for (std::size_t i = 0; i < N && out.size() < slots; ++i)
        if (boxes[i]->isChecked()) out << codeOf(static_cast<int>(i));
    while (out.size() < slots) out << QString();
    return out;
}

template <std::size_t N>
int Ticked(const std::array<QCheckBox*, N>& boxes) {
    int n = 0;
    for (auto* box : boxes) n += box->isChecked() ? 1 : 0;
    return n;
}

// Runs from the toggled signal, when the box has already changed, so the count includes the new
// tick. A sixth allergy makes 6 against a limit of 5: the message appears and that box is cleared.
// Clearing it fires the signal again, but the count is then 5 and the nested call returns at once.
template <std::size_t N>
void Limit(const std::array<QCheckBox*, N>& boxes, int index, int limit, const QString& message) {
    if (Ticked(boxes) <= limit) return;
    ui::MsgBox(message, ui::Buttons::OKOnly, kNotice, ui::Icon::Information);
    boxes[index]->setChecked(false);
}

} // namespace profile

namespace {

// Gives the frame its grid and fills it row by row. Callers later take frame->layout() back as a
// QGridLayout to add a line below the boxes, so the layout type must stay a grid.
template <std::size_t N>
void AddBoxes(std::array<QCheckBox*, N>& boxes, const QString& name, QGroupBox* frame, int columns,
              const std::function<QString(int)>& caption) {
    auto* grid = new QGridLayout(frame);
    for (int i = 0; i < static_cast<int>(N); ++i) {
        boxes[i] = new QCheckBox(caption(i), frame);
        boxes[i]->setObjectName(QStringLiteral("%1_%2").arg(name).arg(i));
        // With three columns, box 7 lands in row 2, column 1.
        grid->addWidget(boxes[i], i / columns, i % columns);
    }
}

QLineEdit* NamedLine(const QString& name, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    return box;
}

QPlainTextEdit* NamedText(const QString& name, QWidget* parent) {
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(name);
    return box;
}

// QLineEdit and QPlainTextEdit share no base class with setReadOnly, hence the two casts. Any
// other kind of widget is passed over silently. Read-only text can still be selected and scrolled,
// which a disabled box would not allow.
void Lock(QWidget* box, bool locked) {
    if (auto* line = qobject_cast<QLineEdit*>(box)) line->setReadOnly(locked);
    else if (auto* text = qobject_cast<QPlainTextEdit*>(box)) text->setReadOnly(locked);
}

QPushButton* Button(const QString& caption, const QString& name, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

} // namespace

// Creates the tab's widgets and wires their signals. The four header lines, such as
// txtADMDiagnosis, must exist already because they are only moved here, and this must run before
// LoadPatientProfile, which uses the boxes made here.
void frmFinal::BuildProfileTab(QWidget* page) {
    auto* outer = new QVBoxLayout(page);
    auto* buttons = new QHBoxLayout;
    cmdUpdate = Button(QStringLiteral("&Edit"), QStringLiteral("cmdUpdate"), page);
    cmdSaveprofile = Button(QStringLiteral("&Save"), QStringLiteral("cmdSaveprofile"), page);
    cmdProfileRefresh = Button(QStringLiteral("Refresh"), QStringLiteral("cmdProfileRefresh"), page);
    cmdViewSummary = Button(QStringLiteral("View Clinical Summary"), QStringLiteral("cmdViewSummary"), page);
    for (auto* b : {cmdUpdate, cmdSaveprofile, cmdProfileRefresh, cmdViewSummary}) buttons->addWidget(b);
    buttons->addStretch(1);
    // Save stays off until Edit turns it on, and a finished save turns it off again.
    cmdSaveprofile->setEnabled(false);

    tabPatientProfile = new QTabWidget(page);
    tabPatientProfile->setObjectName(QStringLiteral("tabPatientProfile"));
    auto* admitting = new QWidget(tabPatientProfile);
    auto* exam = new QWidget(tabPatientProfile);
    tabPatientProfile->addTab(admitting, QStringLiteral("Admitting Information"));
    tabPatientProfile->addTab(exam, QStringLiteral("Physical Examination"));
    outer->addLayout(buttons);
    outer->addWidget(tabPatientProfile, 1);

    auto* a = new QGridLayout(admitting);
    // These lines are existing members, so their pointers are copied as they stand. They go two to
    // a row, each after its label: the fourth, Impression, has its label in row 1, column 2 and
    // its box in column 3.
    const std::pair<const char*, QLineEdit*> header[4] = {{"Manner of Admission:", txtMannerOfAdmission},
                                                          {"Admitting Diagnosis:", txtADMDiagnosis},
                                                          {"Chief Complaints:", txtChiefComplaints},
                                                          {"Impression:", txtImpression}};
    for (int i = 0; i < 4; ++i) {
        a->addWidget(new QLabel(QString::fromLatin1(header[i].first), admitting), i / 2, (i % 2) * 2);
        header[i].second->setParent(admitting);
        a->addWidget(header[i].second, i / 2, (i % 2) * 2 + 1);
    }
    auto* fraAllergy = new QGroupBox(QStringLiteral("Allergies:"), admitting);
    AddBoxes(chkAllergy, QStringLiteral("chkAllergy"), fraAllergy, 3,
             [](int i) { return QString::fromLatin1(profile::kAllergies[i][0]); });
    txtAllergyOthers = NamedLine(QStringLiteral("txtAllergyOthers"), fraAllergy);
    // Twelve boxes in three columns fill rows 0 to 3, so row 4 is the first free one. More
    // allergies would need this row moved down. The family history's eight boxes in two columns
    // leave row 4 free in the same way.
    static_cast<QGridLayout*>(fraAllergy->layout())->addWidget(txtAllergyOthers, 4, 0, 1, 3);
    auto* fraFH = new QGroupBox(QStringLiteral("Family History:"), admitting);
    AddBoxes(chkFH, QStringLiteral("chkFH"), fraFH, 2,
             [](int i) { return QString::fromLatin1(profile::kFamilyHistory[i]); });
    txtFMOthers = NamedLine(QStringLiteral("txtFMOthers"), fraFH);
    static_cast<QGridLayout*>(fraFH->layout())->addWidget(txtFMOthers, 4, 0, 1, 2);
    // The doubled ampersand shows as a single one; alone it would mark a shortcut key in the
    // title.
    auto* fraPSH = new QGroupBox(QStringLiteral("Personal && Social History"),
                                 admitting);
    AddBoxes(chkPSH, QStringLiteral("chkPSH"), fraPSH, 1,
             [](int i) { return QString::fromLatin1(profile::kPersonalHistory[i]); });
    auto* fraPH = new QGroupBox(QStringLiteral("Past History:"), admitting);
    AddBoxes(chkPH, QStringLiteral("chkPH"), fraPH, 6,
             [](int i) { return QString::fromLatin1(profile::kPastHistory[i]); });
    a->addWidget(fraAllergy, 2, 0, 1, 2);
    a->addWidget(fraFH, 2, 2, 1, 1);
    a->addWidget(fraPSH, 2, 3, 1, 1);
    a->addWidget(fraPH, 3, 0, 1, 4);
    a->addWidget(new QLabel(QStringLiteral("Brief History:"), admitting), 4, 0);
    txtBriefHistory = NamedText(QStringLiteral("txtBriefHistory"), admitting);
    a->addWidget(txtBriefHistory, 5, 0, 1, 4);
    a->setRowStretch(5, 1);

    auto* e = new QGridLayout(exam);
    // Holds the addresses of the members, unlike the header table above, because these boxes do
    // not exist yet and the loop below assigns them. The names array runs in the same order and
    // must be kept in step.
    const std::pair<const char*, QLineEdit**> parts[9] = {
        {"Skin", &txtSkin},           {"Head/ Neck", &txtHeadNeck},     {"Thorax", &txtThorax},
        {"Abdo- men", &txtAbdomen},   {"Extre- meties", &txtExtremeties}, {"Lymp Nodes", &txtLympNodes},
        {"Genitalia", &txtGenitalia}, {"Rectal", &txtRectal},           {"Neuro Exam", &txtNeurological}};
    const char* const names[9] = {"txtSkin",        "txtHeadNeck",  "txtThorax", "txtAbdomen",     "txtExtremeties",
                                  "txtLympNodes",   "txtGenitalia", "txtRectal", "txtNeurological"};
    for (int i = 0; i < 9; ++i) {
        *parts[i].second = NamedLine(QString::fromLatin1(names[i]), exam);
        e->addWidget(new QLabel(QString::fromLatin1(parts[i].first), exam), i, 0);
        e->addWidget(*parts[i].second, i, 1);
    }
    e->addWidget(new QLabel(QStringLiteral("Other Physical Examination Data"), exam), 9, 0, 1, 2);
    txtOtherPE = NamedText(QStringLiteral("txtOtherPE"), exam);
    e->addWidget(txtOtherPE, 10, 0, 1, 2);
    e->setRowStretch(10, 1);
    Lock(txtBriefHistory, true);

    // toggled fires for ticks set by code as well as by the mouse, so loading a profile also
    // passes through the limits. The load starts from cleared boxes and has at most five allergy
    // codes and four of each history, so it stays within them.
    for (int i = 0; i < 12; ++i)
        connect(chkAllergy[i], &QCheckBox::toggled, this, [this, i] { chkAllergy_Click(i); });
    for (int i = 0; i < 8; ++i) connect(chkFH[i], &QCheckBox::toggled, this, [this, i] { chkFH_Click(i); });
    for (int i = 0; i < 18; ++i) connect(chkPH[i], &QCheckBox::toggled, this, [this, i] { chkPH_Click(i); });
    connect(cmdUpdate, &QPushButton::clicked, this, [this] { cmdUpdate_Click(); });
    connect(cmdSaveprofile, &QPushButton::clicked, this, [this] { cmdSaveprofile_Click(); });
    connect(cmdProfileRefresh, &QPushButton::clicked, this, [this] { cmdProfileRefresh_Click(); });
    connect(cmdViewSummary, &QPushButton::clicked, this, [this] { cmdViewSummary_Click(); });
    ui::OnKeyPress(txtLympNodes, [this](int& key) { txtLympNodes_KeyPress(key); });
}

void frmFinal::chkAllergy_Click(int Index) {
    profile::Limit(chkAllergy, Index, 5, QStringLiteral("You may only choose five(5) allergies."));
}

void frmFinal::chkFH_Click(int Index) {
    profile::Limit(chkFH, Index, 4, QStringLiteral("You may only choose four(4) items."));
}

void frmFinal::chkPH_Click(int Index) {
    profile::Limit(chkPH, Index, 4, QStringLiteral("You may only choose four(4) items."));
}

// Handles Enter, code 13, and leaves other keys alone. KeyAscii is a reference, so the 0 goes back
// to the key adapter while the focus moves on along the chain.
void frmFinal::txtLympNodes_KeyPress(int& KeyAscii) {
    if (KeyAscii != 13) return;
    KeyAscii = 0;
    txtLympNodes->nextInFocusChain()->setFocus(Qt::TabFocusReason);
}

// Clears the tab, fills it from the three tables for the patient in txtPno and txtId, and takes
// two snapshots: storedProfile_, what the database held, and profileFrom_, what the tab shows. The
// save uses the first to notice another station's changes and the second to notice the user's own.
void frmFinal::LoadPatientProfile() {
    tabPatientProfile->setCurrentIndex(0);
    // Clearing happens before the first read, so if a read fails the tab does not go on showing
    // the previous patient's ticks and text.
    for (auto* b : chkAllergy) b->setChecked(false);
    for (auto* b : chkPH) b->setChecked(false);
    for (auto* b : chkFH) b->setChecked(false);
    for (auto* b : chkPSH) b->setChecked(false);
    for (QLineEdit* box : {txtAllergyOthers, txtFMOthers, txtSkin, txtHeadNeck, txtThorax, txtAbdomen, txtExtremeties,
                           txtLympNodes, txtGenitalia, txtRectal, txtNeurological})
        box->clear();
    txtBriefHistory->clear();
    txtOtherPE->clear();
    const QString hospNum = txtPno->text();
    const QString idNum = txtId->text();
    try {
        db::Recordset allergies = Db().Open(profile::kAllergiesRead, {hospNum});
        if (!allergies.Eof()) {
            for (int n = 1; n <= 5; ++n) {
                // Each slot is looked up among the twelve codes. An empty or unknown code ticks
                // nothing, and a code stored twice ticks the same box again without effect.
                const QString code = allergies[QStringLiteral("AllergyID%1").arg(n)].Text();
                for (int i = 0; i < 12; ++i)
                    if (!code.isEmpty() && code == QLatin1String(profile::kAllergies[i][1])) chkAllergy[i]->setChecked(true);
            }
            txtAllergyOthers->setText(allergies[QStringLiteral("Others")].Text());
        }
        db::Recordset p = Db().Open(profile::kProfileRead, {hospNum, idNum});
        // The codes are collected here and ticked after the last read, so a read that throws
        // leaves these three groups unticked.
        QStringList ph, fh, psh;
        if (!p.Eof()) {
            for (int n = 1; n <= 4; ++n) ph << p[QStringLiteral("PH%1").arg(n)].Text();
            for (int n = 1; n <= 4; ++n) fh << p[QStringLiteral("FH%1").arg(n)].Text();
            for (int n = 1; n <= 3; ++n) psh << p[QStringLiteral("PSH%1").arg(n)].Text();
            ui::ShowText(txtBriefHistory, p[QStringLiteral("BriefHistory")].Text());
            const std::pair<QLineEdit*, const char*> fields[9] = {
                {txtSkin, "PEskin"},           {txtHeadNeck, "PEheadneck"},   {txtThorax, "PEthorax"},
                {txtAbdomen, "PEabdomen"},     {txtExtremeties, "PEextremeties"}, {txtLympNodes, "PElympnodes"},
                {txtGenitalia, "PEgenitalia"}, {txtRectal, "PErectal"},       {txtNeurological, "PEneurological"}};
            for (const auto& [box, field] : fields) box->setText(p[QString::fromLatin1(field)].Text());
            ui::ShowText(txtOtherPE, p[QStringLiteral("PEOthers")].Text());
            txtFMOthers->setText(p[QStringLiteral("Others")].Text());
        }
        if (!profile::IsOutPatientVisit(idNum)) {
            db::Recordset h = Db().Open(QStringLiteral("SELECT Isnull(BriefHistory,'') As BriefHistory, "
                                                       "Isnull(PhysicalExamination,'') As PhysicalExamination "
                                                       "FROM PATIENT_DATA..tbPatientHistory WHERE IDNum = ?"),
                                        {text::Trim(idNum)});
            // The admission's own history speaks for the stay; an empty one does not wipe what the nurses wrote.
            if (!h.Eof()) {
                const QString brief = h[QStringLiteral("BriefHistory")].Text();
                const QString exam = h[QStringLiteral("PhysicalExamination")].Text();
                // Trimming is for the test alone; the text is shown with its own blanks and line
                // breaks, so an untouched entry can go back unaltered.
                if (!text::Trim(brief).isEmpty()) ui::ShowText(txtBriefHistory, brief);
                if (!text::Trim(exam).isEmpty()) ui::ShowText(txtOtherPE, exam);
            }
        }
        // The history is read again with kHistoryRead because the query above replaces nulls and
        // has fewer columns. The snapshot needs the same statement the locked read uses. It is
        // taken for out-patient visits too, since the save's check makes no exception for them.
        storedProfile_ =
            profile::StoredProfile(allergies, p, Db().Open(profile::kHistoryRead, {text::Trim(idNum)}));
        // The keys are kept with the snapshot so the save rereads the rows the snapshot came from,
        // whatever the number boxes hold by then.
        storedProfileHospNum_ = hospNum;
        storedProfileIdNum_ = idNum;
        for (const QString& c : ph) profile::TickByCode(chkPH, c);
        for (const QString& c : fh) profile::TickByCode(chkFH, c);
        for (const QString& c : psh) profile::TickByCode(chkPSH, c);
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
    }
    // What she changes from here on is hers until saved or read again.
    profileFrom_ = ProfileShown();
}

void frmFinal::cmdUpdate_Click() {
    for (QWidget* box : std::initializer_list<QWidget*>{txtBriefHistory, txtSkin, txtHeadNeck, txtThorax, txtAbdomen,
                                                         txtExtremeties, txtLympNodes, txtGenitalia, txtRectal,
                                                         txtNeurological, txtOtherPE, txtAllergyOthers, txtFMOthers})
        Lock(box, false);
    // The diagnosis and complaints are written by the tbPatientHistory update, which out-patient
    // visits skip, so they stay read-only there. They also stay read-only where the site code is
    // ZENTO.
    const bool lockAdmitting = profile::IsOutPatientVisit(txtId->text()) || SiteCode == QStringLiteral("ZENTO");
    txtADMDiagnosis->setReadOnly(lockAdmitting);
    txtChiefComplaints->setReadOnly(lockAdmitting);
    cmdSaveprofile->setEnabled(true);
}

void frmFinal::cmdProfileRefresh_Click() {
    // Loading clears the tab, so typed entries would be lost; the load runs only when
    // MayDropTypedWork agrees.
    if (MayDropTypedWork(TypedWork::Profile, QStringLiteral("Refresh"))) LoadPatientProfile();
}

// ProfileShown's last entries, counted from its end.
constexpr qsizetype kShownAdmDiagnosis = 4, kShownChiefComplaints = 3, kShownBriefHistory = 2, kShownOtherPE = 1;

// Produces 19 entries: four tick strings, thirteen lines and two texts. The save finds the last
// four by counting from the end, so a new entry belongs before txtADMDiagnosis, or the constants
// above must change with it.
QStringList frmFinal::ProfileShown() const {
    QStringList shown;
    const auto ticks = [&shown](const auto& boxes) {
        QString t;
        // One character per box in box order: with Alcohol Intake alone ticked, the personal
        // history reads "010". A single changed tick therefore makes the whole list differ.
        for (const QCheckBox* b : boxes) t += b->isChecked() ? u'1' : u'0';
        shown << t;
    };
    ticks(chkAllergy);
    ticks(chkPH);
    ticks(chkFH);
    ticks(chkPSH);
    for (const QLineEdit* box : {txtAllergyOthers, txtFMOthers, txtSkin, txtHeadNeck, txtThorax, txtAbdomen,
                                 txtExtremeties, txtLympNodes, txtGenitalia, txtRectal, txtNeurological,
                                 txtADMDiagnosis, txtChiefComplaints})
        shown << box->text();
    return shown << ui::TextOf(txtBriefHistory) << ui::TextOf(txtOtherPE);
}

void frmFinal::cmdSaveprofile_Click() {
    // The ticks are gathered into fixed slots before the question is asked. Five allergy codes,
    // four past, four family and three personal history codes match the parameters of the two
    // procedures below.
    const QVariantList allergies =
        profile::Slots(chkAllergy, 5, [](int i) { return QString::fromLatin1(profile::kAllergies[i][1]); });
    // Turns a box index into its stored code, 0 into "1", the counterpart of TickByCode.
    const auto number = [](int i) { return QString::number(i + 1); };
    const QVariantList ph = profile::Slots(chkPH, 4, number);
    const QVariantList fh = profile::Slots(chkFH, 4, number);
    const QVariantList psh = profile::Slots(chkPSH, 3, number);
    // A refusal ends here, before anything is read or written. After acceptance, ValidatedUserID
    // goes into the profile as its signature.
    if (!validation::AskUserUntilAccepted(QStringLiteral("Unable to continue this transaction! \n"
                                                         "Are you sure you want to update the Patient Profile?")))
        return;
    const QString idNum = txtId->text();
    // The entries as the tab showed them when it loaded: what she left goes back as stored, what she changed is
    // trimmed. With nothing changed there is nothing to write.
    const QStringList shownNow = ProfileShown();
    // Ticks and text both count. The result decides whether the procedures run, but the check for
    // another station's changes runs either way.
    const bool changed = shownNow != profileFrom_;
    const auto keptOrTrimmed = [&](qsizetype fromEnd) {
        // With 19 entries, kShownAdmDiagnosis gives 19 - 4 = 15, the diagnosis. A stored "  Fever"
        // left alone goes back with its blanks, while an edit to " Flu " is written as "Flu". The
        // size test avoids indexing a profileFrom_ that was never filled; the text is then
        // trimmed.
        const qsizetype i = shownNow.size() - fromEnd;
        return profileFrom_.size() == shownNow.size() && shownNow[i] == profileFrom_[i] ? shownNow[i]
                                                                                         : text::Trim(shownNow[i]);
    };
    // The tab once the profile is on file, whether the save's answer came or was lost with the server kept it: the
    // next save is checked against what was stored, and what the tab showed as it saved is no longer hers to lose.
    const auto stored = [this](const QStringList& onFile, const QStringList& shown) {
        // The two lists come in as arguments and just this is captured, so a copy of the lambda
        // can still run after cmdSaveprofile_Click has returned.
        storedProfile_ = onFile;
        cmdSaveprofile->setEnabled(false);
        for (QWidget* box : std::initializer_list<QWidget*>{txtBriefHistory, txtSkin, txtHeadNeck, txtThorax,
                                                             txtAbdomen, txtExtremeties, txtLympNodes, txtGenitalia,
                                                             txtRectal, txtNeurological, txtADMDiagnosis,
                                                             txtChiefComplaints, txtAllergyOthers, txtOtherPE,
                                                             txtFMOthers})
            Lock(box, true);
        profileFrom_ = shown;
        LoadPatientHeader();
    };
    const db::SaveNotice notice(QStringLiteral("The patient profile was not saved."));
    bool changedElsewhere = false;
    QStringList saved;
    try {
        RefreshServerDate();
        // The check, the writes and the final reread share one transaction, so no other station's
        // save can slip in between comparing and writing.
        db::Transaction t(Db());
        // Written only over the profile as the tab showed it, never over what another station saved since.
        changedElsewhere =
            profile::StoredProfileLocked(storedProfileHospNum_, storedProfileIdNum_) != storedProfile_;
        // Both cases end the transaction without writing. The conflict message waits until after
        // the rollback, so no locks are held while a message box is open. With nothing changed,
        // the old snapshot stands as the saved state and the tab closes as after a normal save.
        if (changedElsewhere || !changed) {
            t.Rollback();
            saved = storedProfile_;
        } else {
            // Seven parameters: the hospital number, five codes and the free text. Slots pads the
            // codes, so the text stays seventh even with no allergy ticked.
            Db().Execute(QStringLiteral("STATION..Nurse_Save_Allergy ?, ?, ?, ?, ?, ?, ?"),
                         QVariantList{txtPno->text()} + allergies + QVariantList{txtAllergyOthers->text()});
            QVariantList args{txtPno->text(),        idNum,
                              ui::TextOf(txtBriefHistory), txtSkin->text(),
                              txtHeadNeck->text(),   txtThorax->text(),
                              txtAbdomen->text(),    txtExtremeties->text(),
                              txtLympNodes->text(),  txtGenitalia->text(),
                              txtRectal->text(),     txtNeurological->text()};
            // Parameters go by position: 12 values above, then 4 + 3 + 4 codes and 4 closing
            // values make the 27 placeholders. Personal history comes before family history here,
            // unlike the order of the tick strings in ProfileShown.
            args += ph;
            args += psh;
            args += fh;
            args += QVariantList{ServerNow, ValidatedUserID, txtFMOthers->text(), ui::TextOf(txtOtherPE)};
            Db().Execute(QStringLiteral("STATION..Nurse_Save_Profile ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                        "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?"),
                         args);
            if (!profile::IsOutPatientVisit(idNum))
                Db().Execute(QStringLiteral("Update PATIENT_DATA..tbPatientHistory Set ADMDiagnosis = ?, "
                                            "ChiefComplaint = ?, BriefHistory = ?, PhysicalExamination = ? Where "
                                            "IDNum = ?"),
                             {keptOrTrimmed(kShownAdmDiagnosis), keptOrTrimmed(kShownChiefComplaints),
                              keptOrTrimmed(kShownBriefHistory), keptOrTrimmed(kShownOtherPE), idNum});
            // Read back instead of built from the boxes, so the next save compares with what the
            // tables really hold after the procedures and the update have run.
            saved = profile::StoredProfileLocked(storedProfileHospNum_, storedProfileIdNum_);
            // The profile's page is the part this save is made from: kept with its answer lost, the tab goes as
            // after its save, and no other tab's work is touched.
            ui::HoldsEntries(cmdSaveprofile->parentWidget(),
                             [stored, saved, shown = ProfileShown()] { stored(saved, shown); });
            // Comes last, because if Commit throws, control jumps to the catch and the steps after
            // the try are skipped. What is needed to settle the tab must have been handed over by
            // then.
            t.Commit();
        }
    } catch (const std::exception& e) {
        ui::MsgBox(modGlobals::ErrorMessageText(QStringLiteral("Error While Saving Patient Profile  "), e),
                   ui::Buttons::OKOnly, QString(), ui::Icon::None);
        return; // nothing kept; Save stays for another try
    }
    // Nothing was written and the user's entries remain on the tab. Until storedProfile_ is read
    // anew, another Save finds the same difference and ends here again.
    if (changedElsewhere) {
        ui::TellChangedAtAnotherStation(QStringLiteral("the profile of this patient"));
        return;
    }
    // Turned off before the message opens, since stored, which also does it, runs after the
    // message is closed.
    cmdSaveprofile->setEnabled(false);
    ui::MsgBox(QStringLiteral("Patient Profile Successfully Updated."), ui::Buttons::OKOnly, profile::kNotice,
               ui::Icon::Information);
    // Locks the boxes and makes the saved state the new starting point, so a second save without
    // edits finds nothing to write.
    stored(saved, ProfileShown());
}

void frmFinal::cmdViewSummary_Click() {
    try {
        // The trimmed admission number and the hospital address are passed by position. If the
        // report cannot be opened, the exception skips ShowReport and the error is shown instead.
        OpenReportFile(ReportFilePath(QStringLiteral("Clinical_Summary.RPT")),
                       {text::Trim(txtId->text()), HospitalAddress});
        ShowReport(false, QStringLiteral("Clinical Summary"), false, false);
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
    }
}
