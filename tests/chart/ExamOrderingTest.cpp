/*
 * Orders exams on the patient chart as a nurse would, by setting check marks in the exam lists,
 * and checks the orders grid, the marks and the globals that result. A tick runs the whole order
 * inside one call, so the messages and remarks forms it will raise are queued on the prompter
 * before it, and VerifyDone afterwards confirms that they came. The tests share the fixture's
 * database, station switches and prompter. Two tables of cases cover which ticks are accepted and
 * what price the row gets. Other tests cover item texts, rereading of the catalogues, the remarks
 * form and the room check before a save.
 */
#include "ChartCommandsFixture.h"
#include "chart/ExamCatalogues.h"
#include "chart/OrdersGrid.h"
#include "chart/frmRemarks.h"
#include "core/clsParameters.h"
#include "platform/text/Text.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QListWidget>
#include <QPlainTextEdit>

using namespace modGlobals;

namespace {

// The radiology exams need a reason at this hospital.
void Ok(frmRemarks& d) {
    // A reason is typed only into an empty box, so one that a test's script has entered reaches
    // the grid unchanged.
    if (d.txtReason->toPlainText().isEmpty()) d.txtReason->setPlainText(QStringLiteral("R/O PNEUMONIA"));
    d.Command1_Click();
}

// Gathers the steps the tests share: open a chart, tick an exam, answer the remarks form and read
// the grid back. The helpers and the prompter are public because the lambdas in the case tables
// call them from outside the class.
class ExamOrderingTest : public ChartCommandsTest {
public:
    using QuellmarTest::prompter;
    // Goes through the patient list on each call. Later openings in one test are expected to
    // return the same form, so a pointer to it stays usable while its lists are filled again.
    frmFinal* Open(const QString& IdNum) { return OpenChart(OpenList(), IdNum); }
    static QListWidgetItem* Item(QListWidget* list, const QString& code) {
        // Matches the exam carried by the item, not its displayed text. Null means that the list
        // does not offer the code, which the tests of retired exams rely on.
        for (int i = 0; i < list->count(); ++i)
            if (chart::ItemOf(list->item(i)).code == code) return list->item(i);
        return nullptr;
    }
    // The nurse clicks the exam's check box.
    static void Tick(QListWidget* list, const QString& code, bool on = true) {
        // Looked up anew for each tick, so no item pointer is kept across a refill of the list. A
        // failed assertion leaves only this helper; the calling test goes on.
        QListWidgetItem* item = Item(list, code);
        ASSERT_NE(item, nullptr) << code.toStdString();
        // Qt reports a change only when the state differs, so ticking an exam that is already
        // ticked starts no order. The order is complete, or refused, when this call returns.
        item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
    static bool Ticked(QListWidget* list, const QString& code) {
        // The list must offer the code, because the item is used without a null check.
        return Item(list, code)->checkState() == Qt::Checked;
    }
    void Accept(std::function<void(frmRemarks&)> fill = {}) {
        // Queues the answer to the next remarks form, so it is called before the tick. The
        // callback is captured by value because it runs later, when the parameter no longer
        // exists. It runs before Ok, so whatever it enters is there when the form is confirmed.
        prompter().ExpectModal<frmRemarks>([fill](frmRemarks& d) {
            if (fill) fill(d);
            Ok(d);
        });
    }
    void Cancel() { prompter().ExpectModal<frmRemarks>([](frmRemarks& d) { d.Form_Escape(); }); }
    static QStringList Codes(frmFinal* c) {
        QStringList codes;
        // Row 0 is the heading. Rows with a blank department are passed over, since an emptied
        // grid still holds one blank row. The others read as department and code, such as LB:RENP,
        // in grid order.
        for (int r = 1; r < c->mshflexOrders->Rows(); ++r)
            if (!c->mshflexOrders->TextMatrix(r, 1).isEmpty())
                codes << c->mshflexOrders->TextMatrix(r, 1) + QLatin1Char(':') + c->mshflexOrders->TextMatrix(r, 2);
        return codes;
    }
};

TEST_F(ExamOrderingTest, ListItemsKeepTheirTextAndCarryTheirExam) {
    // The 20 letters of the description are padded to 50, so department, section and code start at
    // the same column in every item.
    EXPECT_EQ(chart::LabItemText(QStringLiteral("COMPLETE BLOOD COUNT"), QStringLiteral("H"), QStringLiteral("7")),
              QStringLiteral("Complete blood count").leftJustified(50) + QStringLiteral("LBH     7"));
    // 57 is 50 for the padded description, 3 for "US " and 4 for the code: "AB" takes four places
    // although it has two letters.
    EXPECT_EQ(chart::ExamItemText(QStringLiteral("x").repeated(24), QStringLiteral("US "), QStringLiteral("AB")).size(),
              57);
    // The leading blank uses up the place of the capital, so the letters after it all become small
    // and the blank is then trimmed away.
    EXPECT_EQ(chart::DisplayDescription(QStringLiteral(" ABC")), QStringLiteral("abc"));
    // The text is cut to 45 characters, which leaves at least five blanks before the column at 50.
    EXPECT_EQ(chart::DisplayDescription(QStringLiteral("A").repeated(60)).size(), 45);

    frmFinal* c = Open(QStringLiteral("2612001"));
    ASSERT_NE(c, nullptr);
    const chart::ExamItem cbc = chart::ItemOf(Item(c->lstListLaboratory, QStringLiteral("CBC1")));
    EXPECT_EQ(cbc.dept, QStringLiteral("LB"));
    EXPECT_EQ(cbc.section, QStringLiteral("HE"));
    EXPECT_EQ(cbc.description, QStringLiteral("Complete blood count"));
    // Retired and uncommon exams are not offered; the lists are alphabetical whatever the case.
    EXPECT_EQ(Item(c->lstListLaboratory, QStringLiteral("ESR")), nullptr);
    EXPECT_EQ(Item(c->lstListLaboratory, QStringLiteral("HBA1")), nullptr);
    EXPECT_EQ(Item(c->lstListXray, QStringLiteral("MAMO")), nullptr);
    // Comparing neighbours is enough to prove the order of a whole list. Equal texts are allowed
    // to stand side by side.
    for (QListWidget* list : {c->lstListLaboratory, c->lstListXray, c->lstListUltra, c->lstListOthers})
        for (int i = 1; i < list->count(); ++i)
            EXPECT_LE(list->item(i - 1)->text().compare(list->item(i)->text(), Qt::CaseInsensitive), 0);
    EXPECT_EQ(c->ExamList(QStringLiteral("lstListRTS"))->count(), 3);
    EXPECT_EQ(chart::ItemOf(c->lstListOthers->item(0)).dept, QStringLiteral("AU"));
}

// The lists' texts and order are worked out by a quick path for plain ASCII; every text reads and orders as the
// letters' full case mapping and QString's case-insensitive comparison give it.
TEST(ExamListTexts, DescriptionsAndOrderAsTheFullCaseMappingGivesThem) {
    const QString texts[] = {QString(),
                             QStringLiteral(""),
                             QStringLiteral(" "),
                             QStringLiteral("a"),
                             QStringLiteral("A"),
                             QStringLiteral("ab"),
                             QStringLiteral("AB "),
                             QStringLiteral("abc"),
                             QStringLiteral("aBd"),
                             QStringLiteral("[x]"),
                             QStringLiteral("_x"),
                             QStringLiteral("zeta  "),
                             QStringLiteral("x-ray, chest (pa)"),
                             QStringLiteral("ÉCHOGRAPHIE ABDOMINALE"),
                             QStringLiteral("echographie"),
                             QStringLiteral("Ärger"),
                             QStringLiteral("ärger"),
                             QStringLiteral("ßeta"),
                             QStringLiteral("CBC wITH PLATELET COUNT ") + QStringLiteral("Y").repeated(40),
                             QStringLiteral("A").repeated(44) + QStringLiteral("Ü"),
                             QStringLiteral("A").repeated(45) + QStringLiteral("Ü"),
                             QStringLiteral("i\u0130x")};
    for (const QString& a : texts) {
        // The expected text is built the slow way: one capital, up to 44 small letters, then the
        // trim. Trimming comes last, so "zeta  " loses its end blanks and a single blank becomes
        // empty.
        const QString mapped = text::Trim(a.left(1).toUpper() + a.mid(1, 44).toLower());
        EXPECT_EQ(chart::DisplayDescription(a), mapped) << a.toStdString();
        // Each text meets every other in both directions, and itself. Texts that differ only in
        // case, such as "Ärger" and "ärger", must therefore sort as equal, with neither before the
        // other.
        for (const QString& b : texts)
            EXPECT_EQ(chart::ListedOrder(a) < chart::ListedOrder(b), a.compare(b, Qt::CaseInsensitive) < 0)
                << a.toStdString() << " / " << b.toStdString();
    }
    // A code of five characters is kept whole, so the four places given to a short code are a
    // minimum and not a limit.
    EXPECT_EQ(chart::ExamItemText(QStringLiteral("CT SCAN"), QStringLiteral("CT "), QStringLiteral("12345")),
              QStringLiteral("Ct scan").leftJustified(50) + QStringLiteral("CT 12345"));
    // The blanks around the section stay in the item; only the description is trimmed.
    EXPECT_EQ(chart::LabItemText(QStringLiteral("PROTIME"), QStringLiteral(" HEMA "), QStringLiteral("PT")),
              QStringLiteral("Protime").leftJustified(50) + QStringLiteral("LB HEMA   PT"));
}

// The other departments' list that could not be read is empty for that patient and read again for the next one.
TEST_F(ExamOrderingTest, DepartmentsThatCouldNotBeReadAreReadAgainAtTheNextOpening) {
    // Renaming the table makes its read fail while its rows are kept, so the second rename brings
    // the same departments back.
    Db().Inspect(QStringLiteral("ALTER TABLE BUILD_FILE.tbCoOtherExamDepartment RENAME TO tbCoOtherExamDepartmentAway"));
    frmFinal* chart = Open(QStringLiteral("2612001"));
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->lstListOthers->count(), 0);
    Db().Inspect(QStringLiteral("ALTER TABLE BUILD_FILE.tbCoOtherExamDepartmentAway RENAME TO tbCoOtherExamDepartment"));
    // The same form must come back. Otherwise a filled list could be due to a new form and would
    // not show that the old one reads the departments again.
    ASSERT_EQ(Open(QStringLiteral("2612005")), chart);
    EXPECT_GT(chart->lstListOthers->count(), 0);
}

// The catalogues are read at every opening: an exam the laboratory retires during the shift is no longer offered to
// the next patient, and one it brings back is offered again.
TEST_F(ExamOrderingTest, AnExamRetiredDuringTheShiftIsNoLongerOffered) {
    frmFinal* chart = Open(QStringLiteral("2612001"));
    ASSERT_NE(chart, nullptr);
    ASSERT_NE(Item(chart->lstListLaboratory, QStringLiteral("CBC1")), nullptr);
    // A second exam, in another list, serves as the control: it has to survive the reread that
    // drops CBC1.
    ASSERT_NE(Item(chart->ExamList(QStringLiteral("lstListRTS")), QStringLiteral("ABGS")), nullptr);
    Db().Execute(QStringLiteral("UPDATE BUILD_FILE..tbCoLabExam SET Status = 'I' WHERE LabExamID = 'CBC1'"));
    ASSERT_EQ(Open(QStringLiteral("2612005")), chart);
    EXPECT_EQ(Item(chart->lstListLaboratory, QStringLiteral("CBC1")), nullptr);
    EXPECT_NE(Item(chart->ExamList(QStringLiteral("lstListRTS")), QStringLiteral("ABGS")), nullptr);
    Db().Execute(QStringLiteral("UPDATE BUILD_FILE..tbCoLabExam SET Status = 'A' WHERE LabExamID = 'CBC1'"));
    ASSERT_EQ(Open(QStringLiteral("2612001")), chart);
    EXPECT_NE(Item(chart->lstListLaboratory, QStringLiteral("CBC1")), nullptr);
}

TEST_F(ExamOrderingTest, ALaboratoryProfileAnXrayAndAnUltrasoundGiveThreePricedRows) {
    frmFinal* c = Open(QStringLiteral("2612001"));
    // Each answer is queued just before its own tick, so the remarks and the portable mark can be
    // tied to one row.
    Accept([](frmRemarks& d) { d.txtRemarks->setPlainText(QStringLiteral("FASTING")); });
    Tick(c->lstListLaboratory, QStringLiteral("RENP"));
    Accept([](frmRemarks& d) { d.chkPortable->setChecked(true); });
    Tick(c->lstListXray, QStringLiteral("ABD1"));
    Accept();
    Tick(c->lstListUltra, QStringLiteral("HBT"));
    prompter().VerifyDone();
    EXPECT_EQ(Codes(c), (QStringList{"LB:RENP", "XR:ABD1", "US:HBT"}));
    auto& g = *c->mshflexOrders;
    // The rows stand in the order of ticking: laboratory 1, X-ray 2, ultrasound 3. The specimen
    // column holds a specimen code for the laboratory exam and "0" for the X-ray.
    EXPECT_EQ(g.TextMatrix(1, chart::colRemarks), QStringLiteral("FASTING"));
    EXPECT_EQ(g.TextMatrix(1, chart::colSection), QStringLiteral("CC"));
    EXPECT_EQ(g.TextMatrix(1, chart::colSpecimen), QStringLiteral("SER"));
    EXPECT_EQ(g.TextMatrix(2, chart::colPortable), QStringLiteral("1"));
    EXPECT_EQ(g.TextMatrix(2, chart::colSpecimen), QStringLiteral("0"));
    EXPECT_EQ(g.TextMatrix(3, chart::colList), QStringLiteral("lstListUltra"));
    // Only the presence of an amount is checked here; the exact prices are compared in the price
    // table.
    for (int r = 1; r <= 3; ++r) EXPECT_FALSE(text::Trim(g.TextMatrix(r, chart::colAmount)).isEmpty()) << r;
    EXPECT_TRUE(Ticked(c->lstListLaboratory, QStringLiteral("RENP")));

    // Unticking withdraws only that exam's row; double-clicking the middle row unticks its exam.
    Tick(c->lstListLaboratory, QStringLiteral("RENP"), false);
    EXPECT_EQ(Codes(c), (QStringList{"XR:ABD1", "US:HBT"}));
    // With RENP gone, ABD1 has moved up from row 2 to row 1, so row 1 is the one to select.
    g.SetRow(1);
    c->mshflexOrders_DblClick();
    EXPECT_FALSE(Ticked(c->lstListXray, QStringLiteral("ABD1")));
    EXPECT_EQ(Codes(c), (QStringList{"US:HBT"}));
    g.SetRow(1);
    c->cmdDelete_Click();
    // Two rows are left after the last order goes, the heading and one blank row. The next delete
    // finds that blank row and answers with the message.
    EXPECT_EQ(g.Rows(), 2);
    prompter().ExpectMessage(QStringLiteral("No record to delete."));
    c->cmdDelete_Click();
}

// One tick and its outcome. The before step prepares the open chart, and the script queues the
// prompts that the tick itself should raise; either may be empty. A case with rows but no tick is
// a refusal that leaves earlier orders in place.
struct TickCase {
    const char* name;
    QString IdNum;
    std::function<void(ExamOrderingTest&, frmFinal*)> before;
    QString list, code;
    std::function<void(ScriptedPrompter&)> script;
    QStringList rows; // the grid afterwards
    bool ticked;
};

// The text stops at the open bracket because it is matched as a part of the message; what follows
// the bracket is not compared.
const QString kInProfile = QStringLiteral("The Exam SGPT / ALT in the ORDER LIST is included in this Profile(");

// Derives from the exam fixture so that each case can use its helpers and hand the running test to
// the before step.
class TickTable : public ExamOrderingTest, public ::testing::WithParamInterface<TickCase> {};

TEST_P(TickTable, TheTickShowsWhatTheGridHolds) {
    const TickCase& t = GetParam();
    frmFinal* c = Open(t.IdNum);
    ASSERT_NE(c, nullptr);
    // The before step comes after the opening because it works on the chart's lists and grid. The
    // script comes after it, so prompts used up by preparatory ticks are not mixed with those of
    // the tick under test.
    if (t.before) t.before(*this, c);
    if (t.script) t.script(prompter());
    Tick(c->ExamList(t.list), t.code);
    prompter().VerifyDone();
    EXPECT_EQ(Codes(c), t.rows);
    EXPECT_EQ(Ticked(c->ExamList(t.list), t.code), t.ticked);
}

const TickCase kTickCases[] = {
    {"RemarksCancelled", QStringLiteral("2612001"), {}, QStringLiteral("lstListLaboratory"), QStringLiteral("PLT"),
     [](ScriptedPrompter& p) { p.ExpectModal<frmRemarks>([](frmRemarks& d) { d.Form_Escape(); }); }, {}, false},
    {"Duplicate", QStringLiteral("2612001"),
     [](ExamOrderingTest& t, frmFinal* c) {
         // The row goes straight into the grid, so PLT is ordered while its box is still clear.
         // The tick must then be refused from the grid's contents and taken back, leaving one PLT
         // row.
         QStringList cells(21);
         cells[1] = QStringLiteral("LB");
         cells[2] = QStringLiteral("PLT");
         c->mshflexOrders->AddDataRow(cells); // ordered through the exam search
     },
     QStringLiteral("lstListLaboratory"), QStringLiteral("PLT"),
     [](ScriptedPrompter& p) { p.ExpectMessage(QStringLiteral("Examination is already in the Orders List.")); },
     {"LB:PLT"}, false},
    {"ProfileReplacesOrderedMembers", QStringLiteral("2612001"),
     [](ExamOrderingTest& t, frmFinal* c) {
         // Two forms are queued for the two ticks below, and are used up in that order.
         t.prompter().ExpectModal<frmRemarks>([](frmRemarks& d) { Ok(d); });
         t.prompter().ExpectModal<frmRemarks>([](frmRemarks& d) { Ok(d); });
         ExamOrderingTest::Tick(c->lstListLaboratory, QStringLiteral("SGPT"));
         ExamOrderingTest::Tick(c->lstListXray, QStringLiteral("ABD1"));
     },
     QStringLiteral("lstListLaboratory"), QStringLiteral("LIVP"),
     [](ScriptedPrompter& p) {
         // The message about SGPT comes before the profile's remarks form. SGPT's row then leaves
         // the grid and the profile is added at the end, which puts LIVP after ABD1.
         p.ExpectMessageContaining(kInProfile);
         p.ExpectModal<frmRemarks>([](frmRemarks& d) { Ok(d); });
     },
     {"XR:ABD1", "LB:LIVP"}, true},
    {"ExamInsideTickedProfile", QStringLiteral("2612001"),
     [](ExamOrderingTest& t, frmFinal* c) {
         // The reverse of the case before: the profile is ordered first, so its member SGOT is
         // refused with a message and no remarks form opens.
         t.prompter().ExpectModal<frmRemarks>([](frmRemarks& d) { Ok(d); });
         ExamOrderingTest::Tick(c->lstListLaboratory, QStringLiteral("LIVP"));
     },
     QStringLiteral("lstListLaboratory"), QStringLiteral("SGOT"),
     [](ScriptedPrompter& p) { p.ExpectMessageContaining(QStringLiteral("This Exam SGOT / AST is included")); },
     {"LB:LIVP"}, false},
    {"CashBasisWithoutBypass", QStringLiteral("2612012"), {}, QStringLiteral("lstListLaboratory"),
     QStringLiteral("CBC1"),
     [](ScriptedPrompter& p) { p.ExpectMessage(ChartCommandsTest::CashBasis(QStringLiteral("Laboratory Charges"))); },
     {}, false},
    {"CashBasisBypassRestricted", QStringLiteral("2612012"),
     [](ExamOrderingTest& t, frmFinal*) { t.Switch(QStringLiteral("isAllowByPassCashBasis"), true); },
     QStringLiteral("lstListLaboratory"), QStringLiteral("PCT"),
     [](ScriptedPrompter& p) {
         // Even with the bypass on, the cash basis message comes first. PCT then meets a second
         // refusal, while ABD1 in the next case goes on to the remarks form.
         p.ExpectMessage(ChartCommandsTest::CashBasis(QStringLiteral("Laboratory Charges")));
         p.ExpectMessage(QStringLiteral("Item/Exam is restricted for Cash Basis Patients! "));
     },
     {}, false},
    {"CashBasisBypassUnrestricted", QStringLiteral("2612012"),
     [](ExamOrderingTest& t, frmFinal*) { t.Switch(QStringLiteral("isAllowByPassCashBasis"), true); },
     QStringLiteral("lstListXray"), QStringLiteral("ABD1"),
     [](ScriptedPrompter& p) {
         p.ExpectMessage(ChartCommandsTest::CashBasis(QStringLiteral("Xray Charges")));
         p.ExpectModal<frmRemarks>([](frmRemarks& d) { Ok(d); });
     },
     {"XR:ABD1"}, true},
};

// The case name becomes part of the test name, so it must be unique in the table and free of
// blanks and punctuation.
INSTANTIATE_TEST_SUITE_P(Ordering, TickTable, ::testing::ValuesIn(kTickCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExamOrderingTest, RemarksRefuseBeforeKeepingAnything) {
    frmFinal* c = Open(QStringLiteral("2612001"));
    Switch(QStringLiteral("ICULabToInclude"), true);
    // The refusals are queued from inside the form's script, because the confirm button raises
    // them while the form is still open. The button is clicked directly since Ok would fill in the
    // reason and hide the second refusal.
    prompter().ExpectModal<frmRemarks>([this](frmRemarks& d) {
        d.txtRemarks->setPlainText(QStringLiteral("to include"));
        prompter().ExpectMessage(QStringLiteral("Please use the checkbox below to tag exam as TO INCLUDE."));
        d.Command1_Click();
        d.txtRemarks->clear();
        prompter().ExpectMessage(QStringLiteral("Please enter reason of procedure."));
        d.Command1_Click();
        EXPECT_EQ(d.DeptID, QStringLiteral("US")); // nothing kept yet
        d.txtReason->setPlainText(QStringLiteral("R/O CHOLECYSTITIS"));
        d.Command1_Click();
    });
    Tick(c->lstListUltra, QStringLiteral("HBT"));
    prompter().VerifyDone();
    EXPECT_EQ(c->mshflexOrders->TextMatrix(1, chart::colReason), QStringLiteral("R/O CHOLECYSTITIS"));
    // The accepted reason goes to two places, the order's row and the global, and both must agree.
    EXPECT_EQ(RequestReason, QStringLiteral("R/O CHOLECYSTITIS"));
}

// The amount a nurse sees in the orders grid after ticking one exam: the class rate of the room, replaced in turn
// by the ICU rate, the HMO rate and the international surcharge when the station's switches ask for them.
struct PriceCase {
    const char* name;
    QString IdNum;
    QStringList switches; // station switches on before the chart opens
    QString list, code;
    QString amount;
    // Cases that leave this value out keep the patient unmarked.
    bool international = false; // the patient is marked a foreigner
};

// GoogleTest finds this by its name and argument type and prints the case name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const PriceCase& c, std::ostream* os) { *os << c.name; }

class PriceTable : public ExamOrderingTest, public ::testing::WithParamInterface<PriceCase> {};

TEST_P(PriceTable, TheOrderRowCarriesThePrice) {
    const PriceCase& t = GetParam();
    const QString radiologyAtIcu = QStringLiteral("ICU_RadioExams_ICURate");
    // This switch is written in every case, as 1 or 0, so the class rate cases do not depend on
    // the value the station starts with. The loop below leaves it out because it is set through
    // Nursing.
    Nursing(radiologyAtIcu, t.switches.contains(radiologyAtIcu) ? 1 : 0);
    for (const QString& field : t.switches)
        if (field != radiologyAtIcu) Switch(field, true);
    // The mark belongs to the patient's master record, so the hospital number is first looked up
    // from the admission number. It is set before the chart opens.
    if (t.international)
        Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET isInternational = 'Y' WHERE HospNum = "
                                    "(SELECT HospNum FROM PATIENT_DATA..tbPatient WHERE IDNum = ?)"),
                     {t.IdNum});
    frmFinal* c = Open(t.IdNum);
    ASSERT_NE(c, nullptr);
    Accept();
    Tick(c->ExamList(t.list), t.code);
    prompter().VerifyDone();
    // Amounts are compared as text, leading blank included: " 1500" is a class rate, "1150" an HMO
    // rate. The surcharge adds a tenth to whichever rate was chosen before it: 1500 gives 1650,
    // and 1150 gives 1265.
    EXPECT_EQ(c->mshflexOrders->TextMatrix(1, chart::colAmount), t.amount);
    EXPECT_EQ(SelectedExamRate, t.amount);
}

// The three switches are used together for the HMO rate. They must stand above the case table,
// because objects in one source file are initialised from top to bottom and the table copies them.
const QStringList kHmo = {QStringLiteral("EnableICUHMORate"), QStringLiteral("HMOOverrideICURate"),
                          QStringLiteral("ICUHMORateByRoomClass")};
const QString kLab = QStringLiteral("lstListLaboratory");

// Rooms ICU-01 and ICU-02 are of class D; 2612002 is an HMO patient.
const PriceCase kPriceCases[] = {
    {"ClassRate", QStringLiteral("2612001"), {}, kLab, QStringLiteral("RENP"), QStringLiteral(" 1500")},
    {"IcuClinicalRate", QStringLiteral("2612001"), {QStringLiteral("UseICURatesClinical")}, kLab,
     QStringLiteral("RENP"), QStringLiteral(" 1600")},
    {"RadiologyAtIcuRate", QStringLiteral("2612001"), {QStringLiteral("ICU_RadioExams_ICURate")},
     QStringLiteral("lstListXray"), QStringLiteral("ABD1"), QStringLiteral(" 900")},
    {"RadiologyClassRate", QStringLiteral("2612001"), {}, QStringLiteral("lstListXray"), QStringLiteral("ABD1"),
     QStringLiteral(" 920")},
    {"HmoRate", QStringLiteral("2612002"), kHmo, kLab, QStringLiteral("RENP"), QStringLiteral("1150")},
    {"HmoWithoutRateKeepsClassRate", QStringLiteral("2612002"), kHmo, kLab, QStringLiteral("PT1"),
     QStringLiteral(" 430")},
    {"HmoSwitchesOnOtherPatient", QStringLiteral("2612001"), kHmo, kLab, QStringLiteral("RENP"),
     QStringLiteral(" 1500")},
    {"International", QStringLiteral("2612001"), {QStringLiteral("ICUAllowInternationalRate")}, kLab,
     QStringLiteral("RENP"), QStringLiteral("1650"), true},
    {"InternationalWithoutTheSwitch", QStringLiteral("2612001"), {}, kLab, QStringLiteral("RENP"),
     QStringLiteral(" 1500"), true},
    {"InternationalHmoRate", QStringLiteral("2612002"),
     {QStringLiteral("EnableICUHMORate"), QStringLiteral("HMOOverrideICURate"), QStringLiteral("ICUHMORateByRoomClass"),
      QStringLiteral("ICUAllowInternationalRate")},
     kLab, QStringLiteral("RENP"), QStringLiteral("1265"), true},
};

INSTANTIATE_TEST_SUITE_P(Ordering, PriceTable, ::testing::ValuesIn(kPriceCases),
                         [](const auto& info) { return std::string(info.param.name); });

// An HMO rate of 0 would send the exam free of charge: refused as the typed entry refuses it, before any remarks.
TEST_F(ExamOrderingTest, AnHmoRateOfZeroIsRefusedAsAZeroAmount) {
    for (const QString& field : kHmo) Switch(field, true);
    frmFinal* c = Open(QStringLiteral("2612002"));
    ASSERT_NE(c, nullptr);
    // No remarks form is queued, as the refusal has to come first.
    prompter().ExpectMessage(QStringLiteral("Cannot charge examination with Zero(0) amount."));
    Tick(c->lstListLaboratory, QStringLiteral("BUN1"));
    prompter().VerifyDone();
    EXPECT_FALSE(c->HasUnsentOrders());
}

TEST_F(ExamOrderingTest, StatOnlyRemarksOfferStatWithTheStationText) {
    Nursing(QStringLiteral("ICUClinicalDFSTAT"), 1);
    frmFinal* c = Open(QStringLiteral("2612001"));
    prompter().ExpectModal<frmRemarks>([](frmRemarks& d) {
        // Stat is chosen and both options are locked, so the nurse cannot change it. Ok leaves the
        // remarks alone, which is why the station's text must reach the row unaltered.
        EXPECT_TRUE(d.Option1[1]->isChecked());
        EXPECT_FALSE(d.Option1[0]->isEnabled());
        EXPECT_FALSE(d.Option1[1]->isEnabled());
        EXPECT_EQ(d.txtRemarks->toPlainText(), ICUAutoRemarks);
        Ok(d);
    });
    Tick(c->lstListLaboratory, QStringLiteral("PLT"));
    prompter().VerifyDone();
    EXPECT_EQ(c->mshflexOrders->TextMatrix(1, chart::colStat), QStringLiteral("Y"));
    EXPECT_EQ(c->mshflexOrders->TextMatrix(1, chart::colRemarks), ICUAutoRemarks);
}

TEST_F(ExamOrderingTest, ALaboratoryExamWithSeveralSpecimensWaitsForThePick) {
    frmFinal* c = Open(QStringLiteral("2612001"));
    // Covers the exam with two specimens first: confirming without a pick is refused, and the
    // picked code must land in the order's row.
    prompter().ExpectModal<frmRemarks>([this](frmRemarks& d) {
        EXPECT_TRUE(d.Picture1->isVisibleTo(&d));
        EXPECT_TRUE(d.lblSpecimen[1]->text().isEmpty());
        QStringList offered;
        for (int r = 1; r < d.mshflexSpecimen->Rows(); ++r) offered << d.mshflexSpecimen->TextMatrix(r, 1);
        // Sorted before comparing, so the test does not depend on the order in which the specimens
        // are listed.
        offered.sort();
        EXPECT_EQ(offered, (QStringList{"ART", "PLS"}));
        // The list is hidden by hand first; if it were still open, the later check that the
        // refusal opens it again would prove nothing.
        d.Picture1->hide();
        prompter().ExpectMessage(QStringLiteral("Please select specimen."));
        d.Command1_Click();
        EXPECT_TRUE(d.Picture1->isVisibleTo(&d)); // the list opens again
        // The row is found by its code for the same reason, then made current, as the click takes
        // the current row.
        for (int r = 1; r < d.mshflexSpecimen->Rows(); ++r)
            if (d.mshflexSpecimen->TextMatrix(r, 1) == QStringLiteral("PLS")) d.mshflexSpecimen->SetRow(r);
        d.mshflexSpecimen_Click();
        EXPECT_FALSE(d.Picture1->isVisibleTo(&d));
        Ok(d);
    });
    Tick(c->lstListLaboratory, QStringLiteral("LACT"));
    prompter().VerifyDone();
    EXPECT_EQ(c->mshflexOrders->TextMatrix(1, chart::colSpecimen), QStringLiteral("PLS"));
    // One specimen is taken without a list.
    prompter().ExpectModal<frmRemarks>([](frmRemarks& d) {
        EXPECT_FALSE(d.Picture1->isVisibleTo(&d));
        Ok(d);
    });
    Tick(c->lstListLaboratory, QStringLiteral("PLT"));
    prompter().VerifyDone();
    // LACT holds row 1, so PLT and its single specimen are in row 2.
    EXPECT_EQ(c->mshflexOrders->TextMatrix(2, chart::colSpecimen), QStringLiteral("BLD"));
}

TEST_F(ExamOrderingTest, TheRoomCheckStopsTheSaveOfAMovedPatient) {
    frmFinal* c = Open(QStringLiteral("2612001"));
    // An unmoved patient passes first, which shows that the refusal below comes from the changed
    // room alone.
    EXPECT_TRUE(c->CheckPatientRoom());
    EXPECT_FALSE(c->PatientRoomChanged);

    // Only the text on the chart is altered. The database still has ICU-01, and that is the room
    // the message must name.
    c->txtRoom->setText(QStringLiteral("ICU-09")); // the chart still shows the old bed
    prompter().ExpectMessageContaining(QStringLiteral("Patient is transfered to room ICU-01  -"));
    EXPECT_FALSE(c->CheckPatientRoom());
    prompter().VerifyDone();
    EXPECT_TRUE(c->PatientRoomChanged);
}

TEST_F(ExamOrderingTest, ARoomThatCannotBeCheckedStopsTheSave) {
    frmFinal* c = Open(QStringLiteral("2612001"));
    // The table goes after the chart is open, so the failure falls on the room check. A failed
    // read must count as a refusal, not as an unchanged room.
    Db().Execute(QStringLiteral("DROP TABLE PATIENT_DATA..tbPatient"));
    prompter().ExpectMessageContaining(QStringLiteral("tbPatient"));
    EXPECT_FALSE(c->CheckPatientRoom());
    prompter().VerifyDone();
}

} // namespace
