// The chart's "Clinical Summary" tab: the patient's personal data, the list of the patient's stays, and the
// formatted summary of one stay (doctors, diagnoses, medicines and imaging results) with its printout.
#include "chart/frmFinal.h"
#include "components/FamilyComponents.h"
#include "components/clsPatientSearch.h"
#include "core/Guards.h"
#include "core/HospitalSettings.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"
#include "platform/ui/FlexGrid.h"
#include "shell/ReportWrapper.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>
#include <cmath>

using namespace modGlobals;

namespace summary {

// One text style of the summary: font, size, colour (0xBBGGRR) and weight.
struct Style {
    const char* font;
    qint16 size;
    quint32 colour;
    bool bold;
};
// The high byte is blue here, so 0xFF0000 is pure blue; read in the usual red-green-blue order the
// same number would be red.
constexpr quint32 kBlue = 0xFF0000;
// This style and the bold one below are used with a bare line break, so what they contribute to
// the page is the height of an empty line.
constexpr Style kGap{"Arial", 14, kBlue, false};
constexpr Style kBoldGap{"Arial", 14, kBlue, true};
constexpr Style kCentred{"Courier New", 10, 0, false};
constexpr Style kTitle{"Monotype Corsiva", 14, kBlue, false};
constexpr Style kPatientLabel{"Courier New", 10, kBlue, false};
constexpr Style kPatientValue{"Courier New", 10, 0, false};
constexpr Style kRule{"Arial", 14, 0, false};
constexpr Style kStayLabel{"Courier New", 10, kBlue, true};
constexpr Style kStayValue{"Arial", 8, 0, false};
constexpr Style kHeading{"Arial", 10, kBlue, true};
constexpr Style kMedicine{"Courier New", 8, 0, false};
constexpr Style kExamLine{"Arial", 8, kBlue, false};
constexpr Style kExamText{"Arial", 8, 0, false};

// The line break: one paragraph end of the rich text (the document's own form of carriage return and line feed).
const QString kBreak = QStringLiteral("\n");

// The style comes before the text here, while AddClinicalNoteText wants the text first and the
// style's parts after it. Going through this helper keeps that order in one place.
void Add(QTextEdit* box, const Style& style, const QString& text) {
    AddClinicalNoteText(box, text, style.size, QString::fromLatin1(style.font), style.colour, style.bold);
}

QString Pad(const QString& value, int width) { return PadTextLeft(value, static_cast<qint16>(width), 1); }
// A negative count gives an empty string, so callers may pass the result of a subtraction.
QString Blanks(int n) { return QString(std::max(n, 0), u' '); }

// The blanks that centre a heading on the 80-column page; a heading wider than the page starts at the margin.
int CentringBlanks(const QString& text) {
    // Half the text's length is taken from the middle of the page. A 20-character name gets 40 -
    // 10 = 30 blanks; a 100-character one would get -10, which is raised to 0. The lengths count
    // characters, so the result is centred only in a fixed-width font such as that of kCentred.
    return std::max(0, static_cast<int>(std::nearbyint(40.0 - text.size() / 2.0)));
}

// Drops the time from a list cell that reads as a date. A cell that does not is returned trimmed
// rather than lost, so whatever the list showed still reaches the summary.
QString DateOnly(const QString& cell) {
    const auto d = text::ParseDate(cell);
    return d ? text::FormatDate(*d) : text::Trim(cell);
}

// What the summary shows of the stay: the stay read apart, so the chart's own admission stays as it is.
struct StayFacts {
    QString Lastname, FirstName, MiddleName, Age, Sex, CivilStatus, BirthDate, IDNumber, HospitalNumber, Room;
    QString Attending, Admitting, AdmittingDiagnosis, ChiefComplaint, FinalDiagnosis;
};

// Looks the stay up by its number and copies what the summary prints into plain strings. Nothing
// comes back when the number is unknown or when an outpatient visit carries another hospital
// number; that comparison ignores case and outer blanks, and is left out when the chart has no
// hospital number to compare with.
std::optional<StayFacts> ReadStay(const QString& visit, const QString& hospNum, bool outPatient) {
    const auto a = PatientRecord().FindAdmission(visit);
    if (!a) return std::nullopt;
    // A visit belongs to the chart's patient only.
    if (outPatient && !text::Trim(hospNum).isEmpty() &&
        text::Trim(a->HospNum).compare(text::Trim(hospNum), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    StayFacts f;
    f.Lastname = a->Patient.Lastname;
    f.FirstName = a->Patient.FirstName;
    f.MiddleName = a->Patient.MiddleName;
    f.Age = a->Age;
    f.Sex = a->Patient.Sex;
    f.CivilStatus = a->Patient.CivilStatus.Description;
    // An invalid birth date becomes an empty string here, so the formatter is never given one.
    f.BirthDate = a->Patient.BirthDate.isValid() ? text::FormatDate(a->Patient.BirthDate) : QString();
    f.IDNumber = a->IdNum;
    f.HospitalNumber = a->HospNum;
    f.Room = outPatient ? QStringLiteral("ER/OPD") : a->Room.toString();
    f.Attending = a->AttendingDoctor1.CompleteName;
    // For an outpatient visit both fields stay empty. The summary still prints their labels, with
    // nothing after them.
    if (!outPatient) {
        f.Admitting = a->AdmittingDoctor.CompleteName;
        f.AdmittingDiagnosis = a->History.admittingdiagnosis;
    }
    f.ChiefComplaint = a->History.ChiefComplaint;
    f.FinalDiagnosis = a->History.FinalDiagnosis;
    return f;
}

// Turns a missing service into an exception. The caller runs inside a try block, so the nurse gets
// a message instead of the program following a null pointer.
components::clsConfinement& ConfinementService() {
    if (!NurseConfinementService)
        throw db::Error(QStringLiteral("Cannot create object Fennomar.clsConfinement. Register this DLL."));
    return *NurseConfinementService;
}

components::clsConfinementResults& ConfinementResultsService() {
    if (!NurseConfinementResultsService)
        throw db::Error(QStringLiteral("Cannot create object Fennomar.clsConfinementResults. Register this DLL."));
    return *NurseConfinementResultsService;
}

// Shows how far a loop has come, as a percentage. The position counts from 1, so the last row
// gives 100: row 3 of 8 is 37.5 and shows as 38. A missing bar or a count of zero is passed over,
// which also keeps the division from having a zero divisor.
void Meter(QProgressBar* bar, qsizetype position, qsizetype count) {
    if (bar && count > 0) bar->setValue(static_cast<int>(std::lround(position * 100.0 / count)));
}

} // namespace summary

void frmFinal::BuildSummaryTab(QWidget* page) {
    auto* outer = new QVBoxLayout(page);
    auto* personal = new QGridLayout;
    const char* const captions[9] = {"PERSONAL INFORMATION", "ADDRESS :", "BIRTH PLACE :", "NATIONALITY :",
                                     "RELIGION :",           "CIVIL STATUS :", "SPOUSE :",  "FATHER :",
                                     "MOTHER :"};
    // One array holds both kinds of label: 0 to 8 are captions with fixed text, 9 to 18 start
    // empty and are filled by LoadClinicalSummary.
    for (int i = 0; i < 19; ++i) {
        lblClinHEad[i] = new QLabel(i < 9 ? QString::fromLatin1(captions[i]) : QString(), page);
        lblClinHEad[i]->setObjectName(QStringLiteral("lblClinHEad_%1").arg(i));
    }
    // Captions 1 to 8 stand beside their values: address 9, then 12 to 18.
    const int valueOf[9] = {-1, 9, 12, 13, 14, 15, 16, 17, 18};
    personal->addWidget(lblClinHEad[0], 0, 0, 1, 4);
    for (int i = 1; i < 9; ++i) {
        // Two caption and value pairs share a row, captions in columns 0 and 2 and values one
        // column to the right. Caption 4 gives row 1 + 3 / 2 = 2 and column (3 % 2) * 2 = 2, so
        // its value goes to column 3.
        const int row = 1 + (i - 1) / 2, col = ((i - 1) % 2) * 2;
        personal->addWidget(lblClinHEad[i], row, col);
        personal->addWidget(lblClinHEad[valueOf[i]], row, col + 1);
    }
    // Labels 10 and 11 belong to no caption and are never put in the layout. Left visible, they
    // would sit in the page's top left corner.
    lblClinHEad[10]->hide();
    lblClinHEad[11]->hide();
    personal->setColumnStretch(1, 1);
    personal->setColumnStretch(3, 1);
    outer->addLayout(personal);

    mshflexClin = new ui::FlexGrid(page);
    mshflexClin->setObjectName(QStringLiteral("mshflexClin"));
    mshflexClin->setMaximumHeight(130);
    outer->addWidget(mshflexClin);
    auto* buttons = new QHBoxLayout;
    cmdClinical[0] = new QPushButton(QStringLiteral("&View"), page);
    cmdClinical[0]->setObjectName(QStringLiteral("cmdClinical_0"));
    cmdClinicalOption[0] = new QPushButton(QStringLiteral("Refresh"), page);
    cmdClinicalOption[0]->setObjectName(QStringLiteral("cmdClinicalOption_0"));
    cmdClinicalOption[1] = new QPushButton(QStringLiteral("Print"), page);
    cmdClinicalOption[1]->setObjectName(QStringLiteral("cmdClinicalOption_1"));
    // Print stays off until mshflexClin_Click has stored the admission number that the report
    // needs.
    cmdClinicalOption[1]->setEnabled(false);
    for (auto* b : {cmdClinical[0], cmdClinicalOption[0], cmdClinicalOption[1]}) buttons->addWidget(b);
    buttons->addStretch(1);
    outer->addLayout(buttons);
    rtbClinical = new QTextEdit(page);
    rtbClinical->setObjectName(QStringLiteral("rtbClinical"));
    rtbClinical->setReadOnly(true);
    // The summary's columns and centred lines are made of counted blanks, so wrapping a long line
    // would break their alignment.
    rtbClinical->setLineWrapMode(QTextEdit::NoWrap);
    outer->addWidget(rtbClinical, 1);

    connect(mshflexClin, &QTableWidget::cellClicked, this, [this] { mshflexClin_Click(); });
    connect(mshflexClin, &QTableWidget::cellDoubleClicked, this, [this] { mshflexClin_DblClick(); });
    connect(cmdClinical[0], &QPushButton::clicked, this, [this] { cmdClinical_Click(0); });
    for (int i = 0; i < 2; ++i)
        connect(cmdClinicalOption[i], &QPushButton::clicked, this, [this, i] { cmdClinicalOption_Click(i); });
}

// Fills the personal data from the chart's own admission and the list from the patient's
// confinement periods. It is also what the Refresh button runs. The old summary and the old rows
// are cleared before anything is read, so a failed read leaves an empty list under its headings,
// not the rows of an earlier patient.
void frmFinal::LoadClinicalSummary() {
    rtbClinical->clear();
    ui::FlexGrid& grid = *mshflexClin;
    const auto layOut = [&grid] {
        grid.SetCols(5);
        grid.ClearData();
        const char* const heads[5] = {"", "Admision No.", "Admision Date/Time", "Discharged Date/Time", "Room No."};
        // Column 0 is a narrow empty margin. The admission number must stay in column 1 and the
        // two dates in columns 2 and 3, because the click handlers read them from there by number.
        const int widths[5] = {1, 2500, 4000, 4000, 1000};
        for (int c = 0; c < 5; ++c) {
            grid.SetTextMatrix(0, c, QString::fromLatin1(heads[c]));
            grid.SetColWidth(c, widths[c]);
        }
    };
    layOut();
    try {
        const QString idNum = text::Trim(txtId->text());
        // The chart's own stay read afresh: a visit and an admission alike give their patient and date.
        const auto stay = PatientRecord().FindAdmission(idNum);
        // When the admission is not found, a blank patient stands in for it, so the labels are
        // overwritten and do not keep the previous patient's details.
        const components::PatientOfAdmission p = stay ? stay->Patient : components::PatientOfAdmission{};
        lblClinHEad[9]->setText(text::Trim(p.Address.CompleteAddress));
        const QString values[7] = {p.BirthPlace,         p.Nationality.Description, p.Religion.Description,
                                   p.CivilStatus.Description, p.Spouse.SpouseName, p.Father.FatherName,
                                   p.Mother.MotherName};
        // The order of the values must follow the captions: the birth place goes to label 12,
        // beside caption 2, and the mother's name to label 18, beside caption 8.
        for (int i = 0; i < 7; ++i) lblClinHEad[12 + i]->setText(values[i]);
        const QVariant admitted =
            stay && stay->AdmissionDate.isValid() ? QVariant(stay->AdmissionDate) : db::Null<QDateTime>();
        db::Recordset rs =
            summary::ConfinementService().GetConfinementPeriod(Db().ConnectionString(), txtPno->text(), admitted);
        // Asked before the loop, which walks the recordset to its end; afterwards Eof would be
        // true for a full list as well.
        const bool any = !rs.Eof();
        grid.setEnabled(any);
        cmdClinical[0]->setEnabled(any);
        const qsizetype count = rs.RecordCount();
        for (qsizetype n = 1; !rs.Eof(); rs.MoveNext(), ++n) {
            summary::Meter(ProgressBarMeter, n, count);
            // The fields are looked up by the names in the result set, so the spelling "Admision"
            // is part of the lookup and cannot be changed here alone.
            grid.AddDataRow({QString(), rs[QStringLiteral("Admision No.")].Text(),
                             rs[QStringLiteral("Admision Date/Time")].Text(),
                             rs[QStringLiteral("Discharged Date/Time")].Text(), rs[QStringLiteral("Room")].Text()});
        }
        // Row 0 holds the headings, so row 1 is the first stay. Picking it lets View work without
        // a click, while Print still waits for mshflexClin_Click.
        if (any) grid.SetRow(1);
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
    }
}

// Print is switched off first and comes back only for a real row, so a click that leaves no stay
// selected cannot leave it on. The number is stored at the click, and the report later uses that
// stored number, not the row current at the time.
void frmFinal::mshflexClin_Click() {
    cmdClinicalOption[1]->setEnabled(false);
    const int row = mshflexClin->Row();
    if (row < 1 || row >= mshflexClin->Rows()) return;
    SelectedConfinementIdNum = mshflexClin->TextMatrix(row, 1);
    cmdClinicalOption[1]->setEnabled(true);
}

void frmFinal::mshflexClin_DblClick() { cmdClinical_Click(0); }

// Writes the summary from top to bottom, so the order of the Add calls is the order on the page:
// hospital heading, patient, stay, medicines, then the three kinds of imaging. The box is emptied
// before the row is checked, so without a selected stay it ends up blank.
void frmFinal::cmdClinical_Click(int Index) {
    if (Index != 0) return;
    using namespace summary;
    QTextEdit* box = rtbClinical;
    box->clear();
    const int row = mshflexClin->Row();
    if (row < 1 || row >= mshflexClin->Rows()) return;
    const QString visit = mshflexClin->TextMatrix(row, 1);
    try {
        Add(box, kGap, kBreak);
        const QString name = text::Trim(HospitalName), address = text::Trim(HospitalAddress);
        Add(box, kCentred, Blanks(CentringBlanks(name)) + name + kBreak);
        Add(box, kCentred, Blanks(CentringBlanks(address)) + address + kBreak);
        Add(box, kTitle, Blanks(62) + QStringLiteral("Clinical Summary") + kBreak);
        Add(box, kGap, kBreak);

        // A number ending in a capital B is taken as an outpatient visit, so "12345B" is one and
        // "12345" is an admission.
        const bool outPatient = text::Trim(visit).endsWith(u'B');
        // When ReadStay finds nothing, just the patient and stay blocks are left out; the
        // medicines and examinations are still read by the visit number.
        if (const auto f = ReadStay(visit, txtPno->text(), outPatient)) {
            // Writes one label and its value. Three calls make a line: the first has no leading
            // blank and the last adds the break. The values in the first two places are padded to
            // 15 and 10 characters, so that the labels after them line up from row to row.
            const auto pair = [box](const QString& label, const QString& value, bool first, bool last) {
                Add(box, kPatientLabel, (first ? QString() : QStringLiteral(" ")) + label);
                Add(box, kPatientValue, QStringLiteral(" ") + value + (last ? kBreak : QString()));
            };
            pair(QStringLiteral("Lastname   :"), Pad(f->Lastname, 15), true, false);
            pair(QStringLiteral("Age         :"), Pad(f->Age, 10), false, false);
            pair(QStringLiteral("Admission Number :"), f->IDNumber, false, true);
            pair(QStringLiteral("Firstname  :"), Pad(f->FirstName, 15), true, false);
            pair(QStringLiteral("Sex         :"),
                 Pad(f->Sex == QStringLiteral("M") ? QStringLiteral("Male") : QStringLiteral("Female"), 10), false,
                 false);
            pair(QStringLiteral("Hospital Number  :"), f->HospitalNumber, false, true);
            pair(QStringLiteral("Middlename :"), Pad(f->MiddleName, 15), true, false);
            pair(QStringLiteral("Civil Status:"), Pad(f->CivilStatus, 10), false, false);
            pair(QStringLiteral("Room/Ward Number :"), f->Room, false, true);
            pair(QStringLiteral("Birthdate  :"), f->BirthDate, true, true);
            Add(box, kRule, QString(57, u'_') + kBreak);
            Add(box, kGap, kBreak);

            const QString lines[7][2] = {
                {QStringLiteral("Date Admitted        :"), DateOnly(mshflexClin->TextMatrix(row, 2))},
                {QStringLiteral("Date Discharged      :"), DateOnly(mshflexClin->TextMatrix(row, 3))},
                {QStringLiteral("Attending Physician  :"), f->Attending},
                {QStringLiteral("Admitting Doctor     :"), f->Admitting},
                {QStringLiteral("Admitting Diagnosis  :"), f->AdmittingDiagnosis},
                {QStringLiteral("Chief Complaints     :"), f->ChiefComplaint},
                {QStringLiteral("Final Diagnosis      :"), f->FinalDiagnosis}};
            for (const auto& line : lines) {
                Add(box, kStayLabel, line[0]);
                Add(box, kStayValue, Blanks(5) + line[1] + kBreak);
            }
            Add(box, kBoldGap, kBreak);
        }

        const QString connection = Db().ConnectionString();
        db::Recordset meds = ConfinementResultsService().GetConfinementResults(connection, visit, QStringLiteral("1"));
        Db().Execute(QStringLiteral("STATION..Nurse_GetPostedMedicines ?"), {txtId->text()});
        if (!meds.Eof()) {
            Add(box, kHeading, QStringLiteral("Medications :") + kBreak);
            Add(box, kMedicine,
                Blanks(7) + Pad(QStringLiteral("Rx Date"), 14) + Blanks(3) + Pad(QStringLiteral("Brand Name"), 45) +
                    Blanks(5) + Pad(QStringLiteral("Dosage"), 25) + Blanks(5) + Pad(QStringLiteral("Qty"), 5));
        }
        // Ends the medicine heading row, which was added without a break of its own. For a stay
        // without medicines it simply leaves an empty line.
        Add(box, kHeading, kBreak);
        // The medicine table is one run of one style: built whole, then added once.
        QString table;
        const qsizetype medCount = meds.RecordCount();
        for (qsizetype n = 1; !meds.Eof(); meds.MoveNext(), ++n) {
            Meter(ProgressBarMeter, n, medCount);
            // A row without a date is left out of the table, but only after the meter has counted
            // it, so the bar still reaches 100.
            if (meds[QStringLiteral("TransDate")].IsNull()) continue;
            table += Pad(meds[QStringLiteral("TransDate")].Text(), 14) + Blanks(3) +
                     Pad(meds[QStringLiteral("Drug Name")].Text(), 45) + Blanks(5) +
                     Pad(meds[QStringLiteral("Dosage")].Text(), 25) + Blanks(5) +
                     Pad(meds[QStringLiteral("Quantity")].Text(), 5) + Blanks(2) + kBreak;
        }
        if (!table.isEmpty()) Add(box, kMedicine, table);
        Add(box, kBoldGap, kBreak);

        // Pairs the kind of result asked of the service with the heading printed over it; kind
        // "1", the medicines, was read above.
        const std::pair<const char*, const char*> exams[3] = {
            {"2", "Xray Examinations :"}, {"3", "Ultrasound Examinations :"}, {"4", "CT-Scan Examinations :"}};
        for (int k = 0; k < 3; ++k) {
            db::Recordset rs =
                ConfinementResultsService().GetConfinementResults(connection, visit, QString::fromLatin1(exams[k].first));
            // Has to be tested before the loop moves through the rows. A kind without results gets
            // no heading.
            if (!rs.Eof()) Add(box, kHeading, QString::fromLatin1(exams[k].second) + kBreak);
            const qsizetype count = rs.RecordCount();
            for (qsizetype n = 1; !rs.Eof(); rs.MoveNext(), ++n) {
                Meter(ProgressBarMeter, n, count);
                Add(box, kExamLine,
                    Blanks(10) + rs[QStringLiteral("Examination")].Text() + QStringLiteral(" ") +
                        rs[QStringLiteral("Exam. Date")].Text() + kBreak);
                // The first break ends the interpretation and the second leaves an empty line
                // before the next examination.
                Add(box, kExamText, rs[QStringLiteral("Interpretation")].Text() + kBreak + kBreak);
            }
            if (k < 2) Add(box, kBoldGap, kBreak);
        }
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
    }
}

void frmFinal::cmdClinicalOption_Click(int Index) {
    try {
        if (Index == 0) {
            LoadClinicalSummary();
            // The list has just been rebuilt, so the number stored by an earlier click no longer
            // stands for a row the nurse has picked.
            cmdClinicalOption[1]->setEnabled(false);
            return;
        }
        // The printout comes from the report file and these two parameters, not from the text in
        // rtbClinical, so a stay can be printed without being viewed first.
        OpenReportFile(ReportFilePath(QStringLiteral("Clinical_Summary.RPT")),
                       {text::Trim(SelectedConfinementIdNum), HospitalAddress});
        ShowReport(false, QStringLiteral("Clinical Summary"), false, false);
        // Reached only when the report opened without an error; after a failure Print stays on,
        // and the nurse can try again without another click in the list.
        cmdClinicalOption[1]->setEnabled(false);
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
    }
}
