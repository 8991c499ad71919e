// The chart's heart-station and pulmonary result tabs: the lists, the ECG and pulmonary reports filed by
// double-click, and the printed forms (the heart station's by form letter, the arterial blood gas).
#include "chart/ChartResultTabs.h"
#include "platform/ui/StoredText.h"
#include "chart/BoxTexts.h"
#include "chart/frmFinal.h"
#include "components/clsCurrentuser.h"
#include "core/HospitalSettings.h"
#include "core/UserRights.h"
#include "core/clsParameters.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Prompter.h"
#include "shell/HeartStationResults.h"
#include "shell/ReportWrapper.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

using namespace modGlobals;

namespace heart_tabs {

// The ward's ECG and pulmonary report procedures are called by bare name at the heart station's hospitals; here they
// always run in the station's database, whatever database a schema probe last looked at.
const QString kHeartReportDatabase = QStringLiteral("STATION..");

// Widths for columns 0 to 7. Column 8 has none here, though it exists and holds the reader code
// that the double-click goes by.
constexpr int kHeartWidths[8] = {1, 1000, 3000, 2000, 2000, 1000, 4000, 4000};
// The index is the grid column. Entry 0 is a placeholder, since the heading loop starts at 1, and
// the empty entry 8 gives the reader column a blank heading.
const char* const kHeartHeadings[9] = {
    "", "Trans. No", "Exam. Name", "Trans. Date", "Result Date", "FORM", "ATTN. DOCTOR", "CARDIOLOGIST", ""};
// One entry more than the headings below: the last width, 0, is for column 9, which carries the
// form type and has no heading.
constexpr int kPulmoWidths[10] = {1, 1000, 3000, 2000, 2000, 1500, 1500, 1500, 1500, 0};
const char* const kPulmoHeadings[9] = {"",
                                       "Trans. No",
                                       "Exam. Name",
                                       "Trans. Date",
                                       "Result Date",
                                       "DR. Lastname",
                                       "DR. Firstname",
                                       "DR. Middlename",
                                       "Interpretation"};

// The heart station's printed forms by the nurses' form letter: one or two layouts, each with its own viewer caption.
struct LetterForm {
    char letter;
    // The first layout must be set. A null second one ends the loop in PrintLetterForm, and its
    // caption is then not read.
    const char* layouts[2];
    const char* captions[2];
};
// Each letter stands once, so the order of rows does not matter to the lookup. Different letters
// may share layouts: C and F print the same pair, H and M the same single form.
const LetterForm kLetterForms[] = {
    {'A', {"Exam_2DEcho_Adult.rpt", nullptr}, {"Echocardiographic Report", nullptr}},
    {'B', {"AbdominalAorta2.rpt", nullptr}, {"Abdominal Aorta Examination", nullptr}},
    {'C', {"Carotid.rpt", "Carotid2.rpt"}, {"Carotid Examination", "Carotid Examination"}},
    {'D', {"ArterialLower.rpt", "ArterialLower2.rpt"}, {"Arterial Lower Evaluation", "Arterial Duplex Scan"}},
    {'E', {"ArterialUpper.rpt", "ArterialUpper2.rpt"}, {"Arterial Evaluation", "Arterial Duplex Scan"}},
    {'F', {"Carotid.rpt", "Carotid2.rpt"}, {"Carotid Examination", "Carotid Examination"}},
    {'G', {"RenalArtery.rpt", nullptr}, {"Renal Artery Duplex Scan", nullptr}},
    {'H', {"Transcranial.rpt", nullptr}, {"Transcranial Ultrasonography", nullptr}},
    {'I', {"ResultECG.rpt", nullptr}, {"ECG Examination", nullptr}},
    {'J', {"Exam_Hemodynamic.rpt", nullptr}, {"Hemodynamic Cardiovascular Laboratory", nullptr}},
    {'K', {"VenousUpper.rpt", nullptr}, {"Venous Upper Examination", nullptr}},
    {'L', {"VenousLower.rpt", nullptr}, {"VenousLower", nullptr}},
    {'M', {"Transcranial.rpt", nullptr}, {"Transcranial Ultrasonography", nullptr}},
};

// Matches exactly one character, and case counts: "C" finds its row, while "c", "CD" and an empty
// text give null. The pointer leads into the constant table, so callers keep it without owning it.
const LetterForm* FormOfLetter(const QString& letter) {
    if (letter.size() != 1) return nullptr;
    for (const LetterForm& f : kLetterForms)
        if (letter.at(0) == QLatin1Char(f.letter)) return &f;
    return nullptr;
}

// What the forms of one examination print besides its own request number.
struct HeartPrintValues {
    // Callers fill this struct by position in braces. Seven neighbours share one type, so a
    // changed order would still compile and print values in the wrong places.
    QString requestNum, patientName, age, sex, room, attendingDoctor, cardiologist;
    bool package = false;
};

// The report takes its parameters by position, so the empty strings hold places and must stay.
// Form A gets 11 values within a package and 15 when printed alone, where the hospital address
// comes first; both lists carry the request number twice. Form J gets 4 values, and the other
// letters get the request number alone.
QVariantList ParametersOf(const LetterForm& form, const HeartPrintValues& v) {
    if (form.letter == 'A') {
        if (v.package)
            return {v.requestNum,      v.patientName, ChartPatientAddress, v.age,          v.sex,       v.room,
                    v.attendingDoctor, QString(),     QString(),           v.cardiologist, v.requestNum};
        return {HospitalAddress,   v.requestNum, v.patientName, ChartPatientAddress, v.age,     v.sex,
                v.attendingDoctor, QString(),    QString(),     QString(),           QString(), v.room,
                QString(),         QString(),    v.requestNum};
    }
    if (form.letter == 'J') return {v.requestNum, v.patientName, v.attendingDoctor, v.cardiologist};
    return {v.requestNum};
}

// Opens one viewer per layout with the same parameters. Letter D shows "Arterial Lower Evaluation"
// and then "Arterial Duplex Scan"; letter G stops after its first, because its second layout is
// null. Each file must be opened before ShowReport shows it.
void PrintLetterForm(const LetterForm& form, const HeartPrintValues& v) {
    for (int i = 0; i < 2 && form.layouts[i]; ++i) {
        OpenReportFile(ReportFilePath(QString::fromLatin1(form.layouts[i])), ParametersOf(form, v));
        ShowReport(false, QString::fromLatin1(form.captions[i]), false, false);
    }
}

void Notify(const QString& text) {
    ui::MsgBox(text, ui::Buttons::OKOnly, QStringLiteral("Notification"), ui::Icon::Information);
}

// The parent widget owns the label and deletes it, as with the button and list helpers below; the
// returned pointer is for use, not for deletion.
QLabel* NamedLabel(QWidget* parent, const QString& name, const QString& caption = QString()) {
    auto* l = new QLabel(caption, parent);
    l->setObjectName(name);
    return l;
}

QPushButton* NamedButton(QWidget* parent, const QString& name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

ui::FlexGrid* NamedList(QWidget* parent, const QString& name) {
    auto* list = new ui::FlexGrid(parent);
    list->setObjectName(name);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

// Writes one record into the list: into row 1 while its request number is empty, else into a new last row.
int NextRow(ui::FlexGrid& list) {
    // The grid must already have its heading row and one blank row. With 2 rows and an empty cell
    // (1, 1) the answer is 1; for the next record the grid grows to 3 rows and the answer is 2.
    if (list.TextMatrix(1, 1).isEmpty()) return 1;
    list.SetRows(list.Rows() + 1);
    return list.Rows() - 1;
}

// Runs the work and turns a standard exception into a message. The rest of the work is skipped,
// but the caller carries on after Trapped as if it had ended normally. A return inside the work
// leaves the lambda, not the method around it.
template <typename Work> void Trapped(Work work) {
    try {
        work();
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
    }
}

// The ward's ECG report of the machine's reading of the row's tracing.
void FileEcgReport(frmFinal& f, int row) {
    const QString requestNum = text::Trim(f.mshflexHeart->TextMatrix(row, 1));
    // The letter sent is the same reader code that mshflexHeart_DblClick found in column 8. One
    // record is used; if none comes back, the method ends without filing or telling anything.
    const db::Recordset rs =
        Db().Open(kHeartReportDatabase + QStringLiteral("sp_hrtsearchresult ?, ?"), {QStringLiteral("E"), requestNum});
    if (rs.Eof()) return;
    // A field sent "with a blank": its value and one blank, so an empty field is a single blank.
    const auto field = [&](const char* name) { return rs.Fields(QLatin1String(name)).Text() + QLatin1Char(' '); };
    const QString resultDate = f.mshflexHeart->TextMatrix(row, 4);
    // The time keeps the blank that field adds. Both the count and the report use this same value,
    // so the look-up matches what was filed earlier; trimming it in one place alone would change
    // the comparison.
    const QString examTime = field("ExamTime");
    // The count and the insert belong to one transaction, so the check for an earlier report and
    // the filing of a new one form a single unit of work.
    db::Transaction work(Db());
    // One tracing makes one ECG report, however often it is double-clicked.
    const db::Recordset filed =
        Db().OpenLocked(QStringLiteral("SELECT COUNT(*) AS N FROM ") + kHeartReportDatabase +
                            QStringLiteral("tbNurseECGReport WHERE IDNum = ? AND ResultDate = ? AND ExamTime = ?"),
                        {f.txtId->text(), resultDate, examTime});
    if (filed.Fields(QStringLiteral("N")).Int() > 0) {
        // The rollback comes before the message, so the transaction is not held open while the
        // nurse reads it.
        work.Rollback();
        Notify(QStringLiteral("The ECG report of this examination is already filed."));
        return;
    }
    // The 21 values go by position. Labels 10 and 11 hold the attending doctor and the
    // cardiologist; they were filled by mshflexHeart_Click, because Qt sends the click of the
    // first press before the double-click.
    Db().Execute(
        kHeartReportDatabase + QStringLiteral("Nurse_addecg_rep ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                              "?, ?, ?, ?, ?, ?, ?, ?"),
        {field("rhythm"),      field("atrial"),        field("ventric"),       field("pwave"),      field("pr_inter"),
         field("qrs"),         field("st_seg"),        field("twave"),         field("qt_inter"),   field("interpret"),
         f.txtPatient->text(), f.txtId->text(),        f.txtAge->text(),       resultDate,          examTime,
         f.txtRoom->text(),    f.lblHEart[10]->text(), f.lblHEart[11]->text(), field("ResidentID"), field("bp"),
         field("WT")});
    // If the insert throws, this line is not reached and Trapped in the double-click handler shows
    // the error.
    work.Commit();
}

// The ward's pulmonary report of the technician's reading of the row's examination.
void FilePulmonaryReport(frmFinal& f, int row) {
    const QString requestNum = text::Trim(f.mshflexHeart->TextMatrix(row, 1));
    // Takes the same steps as FileEcgReport, but asks with "R" and recognises an earlier report by
    // the transaction time instead of the examination time.
    const db::Recordset rs =
        Db().Open(kHeartReportDatabase + QStringLiteral("sp_hrtsearchresult ?, ?"), {QStringLiteral("R"), requestNum});
    if (rs.Eof()) return;
    const auto field = [&](const char* name) { return rs.Fields(QLatin1String(name)).Text() + QLatin1Char(' '); };
    const QString resultDate = f.mshflexHeart->TextMatrix(row, 4);
    // Carries the added blank into both the count and the report, as the examination time does for
    // the ECG.
    const QString transTime = field("Transtime");
    db::Transaction work(Db());
    // One reading makes one pulmonary report, as one tracing makes one ECG report.
    const db::Recordset filed =
        Db().OpenLocked(QStringLiteral("SELECT COUNT(*) AS N FROM ") + kHeartReportDatabase +
                            QStringLiteral("tbNursePulmoReport WHERE IDNum = ? AND ResultDate = ? AND TransTime = ?"),
                        {f.txtId->text(), resultDate, transTime});
    if (filed.Fields(QStringLiteral("N")).Int() > 0) {
        // Ends the transaction before the message waits for an answer.
        work.Rollback();
        Notify(QStringLiteral("The pulmonary report of this examination is already filed."));
        return;
    }
    // The spirometry's predicted values go by height and weight: the reading brings the height, the chart header
    // the weight.
    Db().Execute(kHeartReportDatabase + QStringLiteral("Nurse_addpulmo_rep ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?"),
                 {f.txtPatient->text(), f.txtAge->text(), f.txtWt->text(), f.txtRoom->text(), f.txtSex->text(),
                  f.lblHEart[10]->text(), transTime, field("Height"), resultDate, field("result"),
                  f.lblHEart[11]->text(), f.txtId->text()});
    work.Commit();
}

} // namespace heart_tabs

using namespace heart_tabs;

// Makes the two loads callable by name, so these texts must match what callers ask for. Each
// lambda receives the form as its argument instead of holding on to one.
void frmFinal::RegisterResultLoads() {
    RegisterRoutine(QStringLiteral("Get_HeartResults"), [](frmFinal& f) { f.Get_HeartResults(); });
    RegisterRoutine(QStringLiteral("LoadPulmonaryResults"), [](frmFinal& f) { f.LoadPulmonaryResults(); });
}

// Creates the widgets of tab pages 4 and 7, which must already exist in tabSSTab2. The loads, the
// clearing and the click handlers use these pointers unchecked, so this has to run before them.
// The signals are connected last, when all the widgets are there.
void frmFinal::BuildHeartAndPulmonaryTabs() {
    // Heart station: the list, then the clicked examination in two columns of three beside Refresh and View.
    QWidget* heart = tabSSTab2->widget(4);
    lblHeadHeart = NamedLabel(heart, QStringLiteral("lblHead_8"), QStringLiteral("List of Examinations"));
    mshflexHeart = NamedList(heart, QStringLiteral("mshflexHeart"));
    fraHeart = new QGroupBox(heart);
    fraHeart->setObjectName(QStringLiteral("fraHeart"));
    const char* const captions[6] = {"Request No.", "Exam Date",        "Result Date",
                                     "Exam Name",   "Attending Doctor", "Cardiologist"};
    auto* details = new QGridLayout(fraHeart);
    // Label i is the caption and label i + 6 its value. Three pairs go down, then the next three
    // start two columns to the right: i = 4 gives row 1, with the caption in column 2 and its
    // value, label 10, in column 3.
    for (int i = 0; i < 6; ++i) {
        lblHEart[i] = NamedLabel(fraHeart, QStringLiteral("lblHEart_%1").arg(i), QString::fromLatin1(captions[i]));
        lblHEart[i + 6] = NamedLabel(fraHeart, QStringLiteral("lblHEart_%1").arg(i + 6));
        lblHEart[i + 6]->setFrameShape(QFrame::StyledPanel);
        lblHEart[i + 6]->setTextInteractionFlags(Qt::TextSelectableByMouse);
        details->addWidget(lblHEart[i], i % 3, (i / 3) * 2);
        details->addWidget(lblHEart[i + 6], i % 3, (i / 3) * 2 + 1);
    }
    details->setColumnStretch(1, 1);
    details->setColumnStretch(3, 2);
    // The array index is also the number that cmdExitResultE_Click tests: 1 reloads, 2 prints.
    cmdExitResultE[1] = NamedButton(heart, QStringLiteral("cmdExitResultE_1"), QStringLiteral("Refresh"));
    cmdExitResultE[2] = NamedButton(heart, QStringLiteral("cmdExitResultE_2"), QStringLiteral("View"));
    // View stays off until mshflexHeart_Click has filled the details.
    cmdExitResultE[2]->setEnabled(false);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdExitResultE[1]);
    buttons->addWidget(cmdExitResultE[2]);
    buttons->addStretch();
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(fraHeart, 1);
    bottom->addLayout(buttons);
    auto* heartPage = new QVBoxLayout(heart);
    heartPage->addWidget(lblHeadHeart);
    heartPage->addWidget(mshflexHeart, 1);
    heartPage->addLayout(bottom);

    // Pulmonary: the list beside its interpretation, the clicked examination under them.
    QWidget* pulmo = tabSSTab2->widget(7);
    lblHeadPulmoList = NamedLabel(pulmo, QStringLiteral("lblHead_10"), QStringLiteral("List of Examinations"));
    lblHeadPulmoInterp = NamedLabel(pulmo, QStringLiteral("lblHead_11"), QStringLiteral("Interpretation"));
    mshflexPulmo = NamedList(pulmo, QStringLiteral("mshflexPulmo"));
    fraPulmo = new QGroupBox(pulmo);
    fraPulmo->setObjectName(QStringLiteral("fraPulmo"));
    txtPulmoInterpretation = new QTextEdit(fraPulmo);
    txtPulmoInterpretation->setObjectName(QStringLiteral("txtPulmoInterpretation"));
    txtPulmoInterpretation->setReadOnly(true);
    (new QVBoxLayout(fraPulmo))->addWidget(txtPulmoInterpretation);
    const char* const pulmoCaptions[5] = {"Trans. No.", "Trans. Date", "Result Date", "Exam Name", "Doctor"};
    auto* info = new QGridLayout;
    // Five pairs here, so the value sits at i + 5. Pair 4 lands in row 1, columns 2 and 3, and
    // column 4 stays free for the buttons.
    for (int i = 0; i < 5; ++i) {
        lblPulmoInfo[i] =
            NamedLabel(pulmo, QStringLiteral("lblPulmoInfo_%1").arg(i), QString::fromLatin1(pulmoCaptions[i]));
        lblPulmoInfo[i + 5] = NamedLabel(pulmo, QStringLiteral("lblPulmoInfo_%1").arg(i + 5));
        lblPulmoInfo[i + 5]->setFrameShape(QFrame::StyledPanel);
        info->addWidget(lblPulmoInfo[i], i % 3, (i / 3) * 2);
        info->addWidget(lblPulmoInfo[i + 5], i % 3, (i / 3) * 2 + 1);
    }
    info->setColumnStretch(1, 1);
    info->setColumnStretch(3, 2);
    cmdPulmo[0] = NamedButton(pulmo, QStringLiteral("cmdPulmo_0"), QStringLiteral("Refresh"));
    cmdPulmo[2] = NamedButton(pulmo, QStringLiteral("cmdPulmo_2"), QStringLiteral("View"));
    cmdPulmo[2]->hide(); // shown where the station prints pulmonary results
    // View prints the examination she picked, found by its number when the list is read again.
    mshflexPulmo->SetKeyCols({1});
    info->addWidget(cmdPulmo[0], 0, 4);
    info->addWidget(cmdPulmo[2], 1, 4);
    auto* grid = new QGridLayout(pulmo);
    grid->addWidget(lblHeadPulmoList, 0, 0);
    grid->addWidget(lblHeadPulmoInterp, 0, 1);
    grid->addWidget(mshflexPulmo, 1, 0);
    grid->addWidget(fraPulmo, 1, 1);
    // The details span both columns, under the list and the interpretation.
    grid->addLayout(info, 2, 0, 1, 2);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    grid->setRowStretch(1, 1);

    // The row sent with the signal is dropped; the handlers ask the grid for its current row
    // themselves.
    connect(mshflexHeart, &QTableWidget::cellClicked, this, [this] { mshflexHeart_Click(); });
    connect(mshflexHeart, &QTableWidget::cellDoubleClicked, this, [this] { mshflexHeart_DblClick(); });
    connect(mshflexPulmo, &QTableWidget::cellClicked, this, [this] { mshflexPulmo_Click(); });
    for (int i : {1, 2})
        connect(cmdExitResultE[i], &QPushButton::clicked, this, [this, i] { cmdExitResultE_Click(i); });
    for (int i : {0, 2})
        connect(cmdPulmo[i], &QPushButton::clicked, this, [this, i] { cmdPulmo_Click(i); });
}

// ---- heart station ------------------------------------------------------------------------------------------

void chart::ClearHeartAndPulmonaryTabs(frmFinal& f) {
    for (ui::FlexGrid* list : {f.mshflexHeart, f.mshflexPulmo}) list->ClearData();
    // Labels 6 to 11 are the values; the captions 0 to 5 keep their text. The pulmonary labels
    // below split the same way at 5.
    for (int i = 6; i <= 11; ++i) chart::ClearCaption(f.lblHEart[i]);
    // With the list emptied there is no examination left to print, so View goes off until the next
    // click.
    f.cmdExitResultE[2]->setEnabled(false);
    for (int i = 5; i <= 9; ++i) chart::ClearCaption(f.lblPulmoInfo[i]);
    chart::ClearBox(f.txtPulmoInterpretation);
}

namespace {

// Each result printed from the chart opens its viewer with the right "16" of the nurse at that moment, whatever
// another command set for its own report.
void SetResultPrintRight() { ReportPrintEnabled = HasUserRight(QString(rights::PrintResults.code.toString())); }

} // namespace

// Rebuilds the heart list from nothing for the patient in txtId. It traps its own errors, so
// Refresh and the registered routine can call it without a handler.
void frmFinal::Get_HeartResults() {
    Trapped([this] {
        mshflexHeart->clearContents();
        mshflexHeart->SetCols(9);
        // Back to the headings and one blank row, the state from which NextRow starts; rows of the
        // previous list are dropped.
        mshflexHeart->SetRows(2);
        for (int c = 1; c < 9; ++c)
            mshflexHeart->SetTextMatrix(0, c, QString::fromLatin1(kHeartHeadings[c]));
        for (int c = 0; c < 8; ++c)
            mshflexHeart->SetColWidth(c, kHeartWidths[c]);
        for (int i = 6; i <= 11; ++i)
            lblHEart[i]->clear();
        db::Recordset rs = Db().Open(QStringLiteral("STATION..Nurse_GetHrt ?"), {txtId->text()});
        // An empty result disables the list, so its blank row cannot be clicked and View stays
        // off.
        mshflexHeart->setEnabled(!rs.Eof());
        // At BRAV column 8 stays empty, so a double-click there finds neither E nor R and files no
        // report.
        const bool withReader = SiteCode != QLatin1String("BRAV");
        // Painting is held back while the rows are added, so the grid is drawn once instead of
        // after every cell.
        mshflexHeart->setUpdatesEnabled(false);
        for (; !rs.Eof(); rs.MoveNext()) {
            const int row = NextRow(*mshflexHeart);
            const auto put = [&](int col, const char* field) {
                mshflexHeart->SetTextMatrix(row, col, rs.Fields(QLatin1String(field)).Text());
            };
            put(1, "Request No.");
            put(2, "EXAMINATION NAME");
            put(3, "TRANS. DATE");
            put(4, "RESULT DATE");
            put(5, "Form");
            put(6, "ATTN. DOCTOR");
            put(7, "CARDIOLOGIST");
            if (withReader) put(8, "ReaderID");
        }
        mshflexHeart->setUpdatesEnabled(true);
    });
}

void frmFinal::mshflexHeart_Click() {
    for (int i = 6; i <= 11; ++i)
        lblHEart[i]->clear();
    cmdExitResultE[2]->setEnabled(true);
    // Takes row 1 when the grid has no current row or stands on the headings.
    const int row = std::max(mshflexHeart->Row(), 1);
    // The labels run in another order than the grid. Label 7, the examination date, comes from
    // column 3, and label 9, the examination name, from column 2; labels 10 and 11 take the
    // doctors from columns 6 and 7.
    const int columns[6] = {1, 3, 4, 2, 6, 7};
    for (int i = 0; i < 6; ++i)
        lblHEart[i + 6]->setText(mshflexHeart->TextMatrix(row, columns[i]));
}

void frmFinal::mshflexHeart_DblClick() {
    Trapped([this] {
        const int row = std::max(mshflexHeart->Row(), 1);
        // The code must be exactly E or R, apart from blanks around it; any other row files
        // nothing and shows no message.
        const QString kind = text::Trim(mshflexHeart->TextMatrix(row, 8));
        if (kind == QLatin1String("E")) FileEcgReport(*this, row);
        if (kind == QLatin1String("R")) FilePulmonaryReport(*this, row);
    });
}

void frmFinal::cmdExitResultE_Click(int Index) {
    if (Index == 1) {
        Get_HeartResults();
        // The details were cleared by the reload, so a new click is needed before View works
        // again.
        cmdExitResultE[2]->setEnabled(false);
        return;
    }
    if (Index != 2) return;
    // Only the examination she picked prints.
    if (!mshflexHeart->HasPick()) return;
    Trapped([this] {
        SetResultPrintRight();
        const int row = std::max(mshflexHeart->Row(), 1);
        const QString requestNum = text::Trim(mshflexHeart->TextMatrix(row, 1));
        // These two sites choose the print by the reader code in column 8, the others by the form
        // letter in column 5.
        if (SiteCode == QLatin1String("BRAV") || SiteCode == QLatin1String("DOKR")) {
            PrintHeartStationResult(requestNum, mshflexHeart->TextMatrix(row, 8).toUpper());
        } else {
            const QString letter = text::Trim(mshflexHeart->TextMatrix(row, 5));
            // A row without a letter stands for a package, whose examinations bring their own
            // letters. A row with "C" prints its two carotid layouts, and a letter outside the
            // table, such as "Z", ends in the notice.
            if (letter.isEmpty()) {
                PrintHeartStationPackage(txtId->text(), requestNum);
            } else if (const LetterForm* form = FormOfLetter(letter)) {
                // The closing false marks a single examination, which gives form A its longer
                // parameter list.
                PrintLetterForm(*form, {requestNum, txtPatient->text(), txtAge->text(), txtSex->text(), txtRoom->text(),
                                        lblHEart[10]->text(), lblHEart[11]->text(), false});
            } else {
                Notify(QStringLiteral("No printed form exists for form letter \"%1\".").arg(letter));
            }
        }
        // Skipped when something above throws, so View stays on for another try. A failed package
        // still gets here, because PrintHeartStationPackage traps its own errors.
        cmdExitResultE[2]->setEnabled(false);
    });
}

// Prints the package's examinations one by one, in the order the procedure returns them. An
// examination without a known form is set aside and the loop goes on, so one gap does not hold
// back the rest.
void frmFinal::PrintHeartStationPackage(const QString& IdNum, const QString& RequestNum) {
    Trapped([&] {
        db::Recordset rs = Db().Open(QStringLiteral("STATION..sp_Nurse_HS_Result_PackageExams ?, ?"),
                                     {text::Trim(IdNum), text::Trim(RequestNum)});
        QStringList without;
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString exam = text::Trim(rs.Fields(QStringLiteral("RequestNum")).Text());
            const LetterForm* form = FormOfLetter(text::Trim(rs.Fields(QStringLiteral("FormType")).Text()));
            if (!form) {
                without << exam;
                continue;
            }
            // The request number is the examination's own, not the package's; the doctors come
            // from the details of the clicked row and are the same for every form.
            PrintLetterForm(*form, {exam, txtPatient->text(), txtAge->text(), txtSex->text(), txtRoom->text(),
                                    lblHEart[10]->text(), lblHEart[11]->text(), true});
        }
        // The package's other forms print; the nurse learns which examinations have none.
        if (!without.isEmpty())
            Notify(QStringLiteral("No printed form exists for examination %1 of this package.")
                       .arg(without.join(QStringLiteral(", "))));
    });
}

// ---- pulmonary ----------------------------------------------------------------------------------------------

void frmFinal::LoadPulmonaryResults() {
    // Unlike Get_HeartResults, this load lets exceptions through. Refresh is covered by the trap
    // in cmdPulmo_Click; any other caller has to expect them.
    mshflexPulmo->clearContents();
    mshflexPulmo->SetCols(10);
    mshflexPulmo->SetRows(2);
    // Stops at 8 because the heading table has nine entries, while the widths below run to column
    // 9.
    for (int c = 1; c < 9; ++c)
        mshflexPulmo->SetTextMatrix(0, c, QString::fromLatin1(kPulmoHeadings[c]));
    for (int c = 0; c < 10; ++c)
        mshflexPulmo->SetColWidth(c, kPulmoWidths[c]);
    for (int i = 5; i <= 9; ++i)
        lblPulmoInfo[i]->clear();
    txtPulmoInterpretation->clear();
    db::Recordset rs = Db().Open(QStringLiteral("STATION..Nurse_GetPulmo ?"), {txtId->text()});
    mshflexPulmo->setEnabled(!rs.Eof());
    // With the setting off, column 9 stays empty, and View then prints nothing outside BRAV, since
    // cmdPulmo_Click looks for "A" there.
    const bool withForm = clsParameters::Shared().EnablePulmoResultPrint;
    for (; !rs.Eof(); rs.MoveNext()) {
        const int row = NextRow(*mshflexPulmo);
        const auto put = [&](int col, const char* field) {
            mshflexPulmo->SetTextMatrix(row, col, rs.Fields(QLatin1String(field)).Text());
        };
        put(1, "TRANS. NO.");
        put(2, "EXAM. NAME");
        put(3, "TRANS. DATE");
        put(4, "RESULT DATE");
        put(5, "DR. LASTNAME");
        put(6, "DR. FIRSTNAME");
        put(7, "Dr. MiddleName");
        put(8, "Interpretation");
        if (withForm) put(9, "FormType");
    }
}

// An empty list passes without a pick, which lets BRAV print its form with no result row; a list
// with rows needs one picked.
bool frmFinal::PulmonaryViewHasItsRow() const {
    return mshflexPulmo->DataRowCount() == 0 || mshflexPulmo->HasPick();
}

void frmFinal::mshflexPulmo_Click() {
    for (int i = 5; i <= 9; ++i)
        lblPulmoInfo[i]->clear();
    txtPulmoInterpretation->clear();
    // A grid with headings alone has no data row to read, so the details stay blank.
    if (mshflexPulmo->Rows() <= 1) return;
    const int row = std::max(mshflexPulmo->Row(), 1);
    const auto cell = [&](int col) { return mshflexPulmo->TextMatrix(row, col); };
    lblPulmoInfo[5]->setText(cell(1));
    lblPulmoInfo[6]->setText(cell(3));
    lblPulmoInfo[7]->setText(cell(4));
    lblPulmoInfo[8]->setText(cell(2));
    // Joins last, first and middle name as "A , B C". The separators are added even when a name is
    // empty.
    lblPulmoInfo[9]->setText(cell(5) + QStringLiteral(" , ") + cell(6) + QStringLiteral(" ") + cell(7));
    ui::ShowText(txtPulmoInterpretation, cell(8));
}

// Index 0 reloads, 2 prints, and other numbers do nothing. The pick is tested before either site's
// print starts, so a reload that lost the picked examination leads to the notice instead of a
// wrong report.
void frmFinal::cmdPulmo_Click(int Index) {
    Trapped([&] {
        if (Index == 0) {
            LoadPulmonaryResults();
            return;
        }
        if (Index != 2) return;
        // Only the examination she picked prints, never the row that took its place.
        if (!PulmonaryViewHasItsRow()) {
            Notify(QStringLiteral("Please pick the examination to view from the list."));
            return;
        }
        SetResultPrintRight();
        const int row = std::max(mshflexPulmo->Row(), 1);
        const QString requestNum = mshflexPulmo->TextMatrix(row, 1);
        if (SiteCode == QLatin1String("BRAV")) {
            // Every row prints here, the empty row of an empty list as well.
            OpenReportFile(ReportFilePath(QStringLiteral("PulmoResult_ABG_WithNValues.rpt")),
                           {QString(), HospitalAddress, QString(), txtPatient->text(), txtAge->text(), txtSex->text(),
                            txtPno->text(), txtRoom->text(), txtDoctor2->text(), text::Trim(requestNum),
                            CurrentUser ? CurrentUser->EmployeeName : QString()});
            ShowReport(false, QStringLiteral("Pulmo Result"), false, false);
            return;
        }
        // Outside BRAV just the rows whose form type is exactly "A" have a printed form; for
        // others the click ends without a message.
        if (mshflexPulmo->TextMatrix(row, 9) != QLatin1String("A")) return;
        OpenReportFile(ReportFilePath(QStringLiteral("ABGResult.Rpt")),
                       {requestNum, text::Trim(HospitalName), text::Trim(HospitalAddress)});
        ShowReport(false, QStringLiteral("ABG RESULT"), false, false);
    });
}

// Switches the tab to its printing layout and must run after BuildHeartAndPulmonaryTabs. A click
// still fills the interpretation box, which is now hidden.
void frmFinal::ArrangePulmonaryTab() {
    cmdPulmo[2]->show();
    lblHeadPulmoInterp->hide();
    fraPulmo->hide();
    // Taking the stretch from the emptied column gives its width to the list; the cast yields
    // null, and the step is skipped, if the page has no grid layout.
    if (auto* grid = qobject_cast<QGridLayout*>(tabSSTab2->widget(7)->layout())) grid->setColumnStretch(1, 0);
}
