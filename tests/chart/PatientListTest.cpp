#include "ChartFixture.h"
#include "Gestures.h"
#include "platform/ui/Units.h"

#include <QListWidget>

using namespace modGlobals;

namespace {

TEST_F(ChartTest, EachSearchBoxFindsItsPatientsAsTyped) {
    struct Case {
        int box;
        QString typed;
        bool allPatients;
        QStringList found;
    } cases[] = {
        {0, QStringLiteral("SANTOS"), false, {QStringLiteral("2612001")}},
        {0, QStringLiteral("O'BRIEN"), false, {QStringLiteral("2612013")}}, // pasted with its apostrophe
        {0, QStringLiteral("O'"), false, {QStringLiteral("2612013"), QStringLiteral("2612011")}},
        {0, QStringLiteral("MUÑOZ"), false, {QStringLiteral("2612014")}},
        {0, QStringLiteral("muñ"), false, {QStringLiteral("2612014")}},
        {0, QStringLiteral("O'CONNOR"), true, {QStringLiteral("2612011"), QStringLiteral("2611201B")}},
        {1, QStringLiteral("00100015"), false, {QStringLiteral("2612014")}},
        {1, QStringLiteral("00100011"), true, {QStringLiteral("2612011"), QStringLiteral("2611201B")}},
        {2, QStringLiteral("2612050B"), false, {QStringLiteral("2612050B")}},
        {2, QStringLiteral("2611201B"), false, {}}, // an old visit is not on the unit's census
        {0, QStringLiteral("X'); DROP TABLE tbMaster; --"), false, {}},
    };
    frmSearch* list = OpenList();
    for (const auto& c : cases) {
        list->optSearchType[c.allPatients ? 1 : 0]->setChecked(true);
        for (auto* box : list->txtSearch) box->clear();
        list->txtSearch[c.box]->setText(c.typed);
        list->cmdSearch_Click();
        EXPECT_EQ(Admissions(list), c.found) << c.typed.toStdString();
        if (c.found.isEmpty()) {
            EXPECT_EQ(list->mshflexList->Rows(), 2); // the header and one empty row
            EXPECT_TRUE(list->lblRecNum->text().isEmpty());
        } else {
            EXPECT_EQ(list->lblRecNum->text(), QStringLiteral("1  out of  %1").arg(c.found.size()));
        }
    }
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbMaster")), 26);
}

// The nurse types a number as she reads it, and Enter lists the stay as the hospital's server finds it: whatever the
// case of its letters, and a hospital number kept with the trailing blanks of a fixed-width column.
TEST_F(ChartTest, TypedNumbersFindTheirStayWhateverTheirCaseAndTrailingBlanks) {
    Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET HospNum = '00100015   ' WHERE HospNum = '00100015'"));
    Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET HospNum = '00100015 ' WHERE HospNum = '00100015'"));
    const struct {
        int box;
        const char* typed;
        const char* found;
    } cases[] = {
        {1, "00100015", "2612014"},
        {2, "2612050b", "2612050B"},
        {0, "santos", "2612001"},
    };
    frmSearch* list = OpenList();
    gesture::Show(list);
    for (const auto& c : cases) {
        gesture::Click(list->txtSearch[c.box]);
        gesture::Type(QString::fromUtf8(c.typed));
        gesture::Enter();
        EXPECT_EQ(Admissions(list), QStringList{QString::fromLatin1(c.found)}) << c.typed;
    }
}

// The apostrophe never reaches the box, yet a name written with one is found as the nurse types it, with or without
// it: names are compared without their apostrophes.
TEST_F(ChartTest, ANameWrittenWithAnApostropheIsFoundAsTyped) {
    const struct {
        const char* typed;
        const char* shown;
        const char* found;
    } cases[] = {
        {"O'Brien", "OBRIEN", "2612013"},
        {"o'con", "OCON", "2612011"},
        {"obrien", "OBRIEN", "2612013"},
    };
    frmSearch* list = OpenList();
    gesture::Show(list);
    for (const auto& c : cases) {
        gesture::Click(list->txtSearch[0]);
        list->txtSearch[0]->clear();
        gesture::Type(QString::fromLatin1(c.typed));
        EXPECT_EQ(list->txtSearch[0]->text(), QString::fromLatin1(c.shown));
        gesture::Enter();
        EXPECT_EQ(Admissions(list), QStringList{QString::fromLatin1(c.found)}) << c.typed;
    }
}

TEST_F(ChartTest, AStayFoundByMoreThanOneFilledBoxIsListedOnce) {
    frmSearch* list = OpenList();
    list->txtSearch[0]->setText(QStringLiteral("SANTOS"));
    list->txtSearch[1]->setText(QStringLiteral("00100015"));
    list->txtSearch[2]->setText(QStringLiteral("2612001")); // SANTOS's stay again
    list->cmdSearch_Click();
    EXPECT_EQ(Admissions(list), (QStringList{QStringLiteral("2612014"), QStringLiteral("2612001")}));
    EXPECT_EQ(list->lblRecNum->text(), QStringLiteral("1  out of  2"));
}

TEST_F(ChartTest, TypingRulesOfTheSearchBoxes) {
    frmSearch* list = OpenList();
    EXPECT_FALSE(list->cmdSearch->isEnabled());
    TypeKeys(list->txtSearch[0], QStringLiteral("o'b1rien"));
    EXPECT_EQ(list->txtSearch[0]->text(), QStringLiteral("OBRIEN")); // no apostrophe, no digit, capitals
    EXPECT_TRUE(list->cmdSearch->isEnabled());
    list->txtSearch_GotFocus(1);
    EXPECT_TRUE(list->txtSearch[0]->text().isEmpty()); // one criterion at a time
    EXPECT_FALSE(list->cmdSearch->isEnabled());
}

TEST_F(ChartTest, CensusRowsCarryTheirLegendColoursAndTheCounterCountsThem) {
    frmSearch* list = OpenList();
    ASSERT_EQ(Admissions(list).size(), 15); // fourteen beds and the dialysis visit
    EXPECT_EQ(list->lblRecNum->text(), QStringLiteral("1  out of  15"));
    const QColor text = ui::ToQColor(ui::vbWindowText);
    struct Case {
        QString id;
        QColor colour;
    } cases[] = {{QStringLiteral("2612001"), text},
                 {QStringLiteral("2612003"), QColor(0, 0, 255)}, // billed
                 {QStringLiteral("2612004"), QColor(255, 0, 0)}, // cash basis
                 {QStringLiteral("2612012"), QColor(255, 0, 0)},
                 {QStringLiteral("2612050B"), text}};
    for (const auto& c : cases) {
        const int row = RowOf(list, c.id);
        ASSERT_GT(row, 0);
        for (int col = 1; col <= 6; ++col)
            EXPECT_EQ(list->mshflexList->item(row, col)->foreground().color(), c.colour) << c.id.toStdString();
        EXPECT_EQ(list->mshflexList->item(row, 1)->background().color(),
                  row % 2 ? QColor(255, 255, 255) : QColor(197, 226, 254));
    }
    // A billed patient's cash-basis mark is overwritten, so its note never shows.
    EXPECT_EQ(list->mshflexList->TextMatrix(RowOf(list, QStringLiteral("2612003")), 7), QStringLiteral("0"));

    list->mshflexList->SetRow(RowOf(list, QStringLiteral("2612004")));
    EXPECT_EQ(list->lblLegend[1]->text(), QStringLiteral("ICU/Laboratory/Pharmacy"));
    EXPECT_EQ(CurrentIdNum, QStringLiteral("2612004"));
    EXPECT_EQ(list->lblRecNum->text(), QStringLiteral("%1  out of  15").arg(list->mshflexList->Row()));
}

// The picked row is highlighted in its legend colour, row after row, back and forth; a row of another colour (a
// flagged patient's dark red) keeps the highlight of the row before.
TEST_F(ChartTest, ThePickedRowIsHighlightedInItsLegendColour) {
    Db().Execute(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, status) "
                                "VALUES ('NURSEShowCovidPatients', '1', '1')"));
    LoadHospitalSettings();
    Db().Execute(QStringLiteral("UPDATE BUILD_FILE..tbPatientProblem SET AllowSeparateClaim = '1'"));
    frmSearch* list = OpenList();
    const QColor text = ui::ToQColor(ui::vbWindowText), billed(0, 0, 255), cash(255, 0, 0), flagged(64, 0, 0);
    const char* picks[] = {"2612003", "2612001", "2612004", "2612004", "2612003",
                           "2612005", "2612012", "2612050B", "2612004", "2612001"};
    int flaggedPicks = 0;
    for (const char* id : picks) {
        const int row = RowOf(list, QString::fromLatin1(id));
        // Another row first, so that each pick enters its row afresh.
        list->mshflexList->SetRow(row == 1 ? 2 : 1);
        const QColor before = list->mshflexList->palette().color(QPalette::Highlight);
        list->mshflexList->SetRow(row);
        const QColor fore = list->mshflexList->item(row, 1)->foreground().color();
        const bool legend = fore == text || fore == billed || fore == cash;
        flaggedPicks += fore == flagged;
        for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            EXPECT_EQ(list->mshflexList->palette().color(group, QPalette::Highlight), legend ? fore : before) << id;
            EXPECT_TRUE(list->mshflexList->palette().isBrushSet(group, QPalette::Highlight)) << id;
        }
    }
    EXPECT_GT(flaggedPicks, 0);
}

// The cash-basis note names every department the admission pays in cash, in one order; no credit mark is cash.
TEST_F(ChartTest, CashBasisNoteNamesEachDepartmentPaidInCash) {
    const struct {
        const char* credits; // OkeyICU, OkeyLab, OkeyXray, OkeyUltra, OkeyPH, OkeyCS
        const char* note;
        int cash;
    } cases[] = {
        {"1, 1, 1, 1, 1, 1", "", 0},
        {"0, 1, 1, 1, 1, 1", "ICU/", 1},
        {"1, 0, 1, 1, 1, 1", "Laboratory/", 1},
        {"1, 1, 0, 1, 1, 1", "X-ray/", 1},
        {"1, 1, 1, 0, 1, 1", "Ultrasound/", 1},
        {"1, 1, 1, 1, 0, 1", "Pharmacy/", 1},
        {"1, 1, 1, 1, 1, 0", "Central Supply/", 1},
        {"1, NULL, 1, 1, 1, 1", "Laboratory/", 1},
        {"2, 1, 1, 1, 1, 1", "", 0},
        {"0, 0, 0, 0, 0, 0", "ICU/Laboratory/X-ray/Ultrasound/Pharmacy/Central Supply/", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.credits);
        const QStringList v = QString::fromLatin1(c.credits).split(QStringLiteral(", "));
        Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET OkeyICU = %1, OkeyLab = %2, OkeyXray = %3, "
                                    "OkeyUltra = %4, OkeyPH = %5, OkeyCS = %6 WHERE IDNum = '2612001'")
                         .arg(v[0], v[1], v[2], v[3], v[4], v[5]));
        bool found = false;
        for (db::Recordset rs = Db().Inspect(QStringLiteral("STATION..sp_Get_ICU_PatientList ?, ?, ?, ?"),
                                          {QStringLiteral("C"), QString(), QString(), QString()});
             !rs.Eof(); rs.MoveNext()) {
            if (rs.Fields(QStringLiteral("IdNum")).Text() != QStringLiteral("2612001")) continue;
            found = true;
            EXPECT_EQ(rs.Fields(QStringLiteral("CashBasisNote")).Text(), QString::fromLatin1(c.note));
            EXPECT_EQ(rs.Fields(QStringLiteral("CashBasis")).Int(), c.cash);
        }
        EXPECT_TRUE(found);
    }
}

TEST_F(ChartTest, FlaggedPatientShowsDarkRedWithThePatientProblemSwitch) {
    Db().Execute(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, status) "
                                "VALUES ('NURSEShowCovidPatients', '1', '1')"));
    LoadHospitalSettings();
    Db().Execute(QStringLiteral("UPDATE BUILD_FILE..tbPatientProblem SET AllowSeparateClaim = '1'"));
    frmSearch* list = OpenList();
    EXPECT_FALSE(list->lblMultiDiagnosis->isHidden());
    // 2612012 is on cash basis and 2612005 plain; both have a separate-claim problem.
    for (const QString id : {QStringLiteral("2612012"), QStringLiteral("2612005")})
        EXPECT_EQ(list->mshflexList->item(RowOf(list, id), 3)->foreground().color(), QColor(64, 0, 0));
}

TEST_F(ChartTest, RowClickMakesTheInPatientTheCurrentPatient) {
    frmSearch* list = OpenList();
    Click(list, QStringLiteral("2612002"));
    EXPECT_EQ(CurrentHospNum, QStringLiteral("00100002"));
    EXPECT_EQ(CurrentPatientName, QStringLiteral("Reyes, Ana Lopez"));
    EXPECT_EQ(CurrentPatientAddress, QStringLiteral("44 Rizal Ave., Manila"));
    EXPECT_EQ(CurrentRoomID, QStringLiteral("ICU-02"));
    EXPECT_EQ(CurrentRoomClass, QStringLiteral("D"));
    EXPECT_EQ(CurrentRoomRate, QStringLiteral("6500"));
    EXPECT_EQ(CurrentAccountNum, QStringLiteral("C-MAXI"));
    EXPECT_EQ(CurrentCompanyName, QStringLiteral("MAXICARE HEALTHCARE CORP."));
    EXPECT_EQ(PayPatientLabel, QStringLiteral("PAY PATIENT"));
    EXPECT_EQ(CurrentAdmissionDate, QStringLiteral("12/10/2026 09:30:00 AM"));
    EXPECT_TRUE(CurrentDischargeDate.isEmpty());
    for (auto* link : list->lblProcedures) EXPECT_TRUE(link->isEnabled());

    Click(list, QStringLiteral("2612012")); // no account number: the patient pays personally
    EXPECT_EQ(CurrentAccountNum, QStringLiteral("00100012"));
    EXPECT_EQ(CurrentCompanyName, QStringLiteral("PERSONAL"));
}

TEST_F(ChartTest, OutPatientClickedAsOutPatientHasTheClinicRoom) {
    frmSearch* list = OpenList();
    list->optPatientType[1]->setChecked(true);
    Click(list, QStringLiteral("2612050B"));
    EXPECT_EQ(CurrentRoomID, QStringLiteral("OPD"));
    EXPECT_EQ(CurrentRoomClass, QStringLiteral("A"));
    EXPECT_TRUE(CurrentRoomRate.isEmpty());
    EXPECT_EQ(CurrentPatientName, QStringLiteral("Pascual, Nora Bello"));
}

TEST_F(ChartTest, DoubleClickOnARowItsClickCouldNotOpenOpensNothing) {
    frmSearch* list = OpenList();
    list->optPatientType[1]->setChecked(true); // an in-patient row read as an out-patient visit
    prompter().ExpectMessage(QStringLiteral("No records found."));
    Click(list, QStringLiteral("2612001"));
    list->mshflexList_DblClick();
    EXPECT_EQ(Chart(), nullptr);
}

TEST_F(ChartTest, ComingBackToTheListKeepsThePickedPatientWholeOrTheFirstRows) {
    frmSearch* list = OpenList();
    Click(list, QStringLiteral("2612002"));
    list->Form_Activate();
    EXPECT_EQ(CurrentIdNum, QStringLiteral("2612002"));
    EXPECT_EQ(CurrentPatientName, QStringLiteral("Reyes, Ana Lopez"));
    EXPECT_EQ(list->mshflexList->TextMatrix(list->mshflexList->Row(), 2), QStringLiteral("2612002"));

    // Meanwhile the patient left the unit: the first row is entered afresh, its own patient whole, and nothing is
    // picked by a click.
    Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET RoomID = '305' WHERE IDNum = '2612002'"));
    list->Form_Activate();
    EXPECT_FALSE(Admissions(list).contains(QStringLiteral("2612002")));
    EXPECT_EQ(CurrentIdNum, list->mshflexList->TextMatrix(1, 2));
    EXPECT_EQ(CurrentHospNum, list->mshflexList->TextMatrix(1, 1));
    EXPECT_TRUE(CurrentPatientName.startsWith(list->mshflexList->TextMatrix(1, 3).section(u',', 0, 0)))
        << CurrentPatientName.toStdString();
    EXPECT_NE(CurrentPatientName, QStringLiteral("Reyes, Ana Lopez"));
    for (auto* link : list->lblProcedures) EXPECT_FALSE(link->isEnabled());
}

// Every cell of the list as the nurse sees it: text, colours and whether it can be picked.
QStringList Cells(const ui::FlexGrid& grid) {
    QStringList cells;
    for (int r = 0; r < grid.rowCount(); ++r)
        for (int c = 0; c < grid.columnCount(); ++c) {
            const QTableWidgetItem* it = grid.item(r, c);
            cells << (it ? QStringLiteral("%1|%2|%3|%4")
                               .arg(it->text(), it->foreground().color().name(), it->background().color().name())
                               .arg(int(it->flags()))
                         : QStringLiteral("-"));
        }
    return cells;
}

TEST_F(ChartTest, ASearchAfterAnotherShowsOnlyItsOwnRowsAndColours) {
    frmSearch* list = OpenList();
    const QStringList census = Cells(*list->mshflexList);
    ASSERT_EQ(list->mshflexList->Rows(), 16);
    const auto search = [&](int type, const QString& name) {
        list->optSearchType[type]->setChecked(true);
        list->txtSearch[0]->setText(name);
        list->cmdSearch_Click();
    };
    search(1, QStringLiteral("O'")); // fewer rows, other patients in the rows written over
    EXPECT_EQ(Admissions(list), (QStringList{QStringLiteral("2612013"), QStringLiteral("2612011"),
                                             QStringLiteral("2611201B")}));
    EXPECT_EQ(list->mshflexList->item(3, 1)->foreground().color(), ui::ToQColor(ui::vbWindowText));
    search(0, QStringLiteral("ZZZ")); // nobody
    EXPECT_EQ(list->mshflexList->Rows(), 2);
    EXPECT_TRUE(list->mshflexList->TextMatrix(1, 1).isEmpty());
    list->txtSearch[0]->clear();
    list->cmdSearch_Click();
    EXPECT_EQ(Cells(*list->mshflexList), census);

    // A failing search after a full list leaves it empty.
    Db().Execute(QStringLiteral("DROP TABLE PATIENT_DATA..tbPatient2"));
    prompter().ExpectMessageContaining(QStringLiteral("tbPatient2"));
    list->cmdSearch_Click();
    EXPECT_EQ(list->mshflexList->Rows(), 2);
    EXPECT_TRUE(list->mshflexList->TextMatrix(1, 2).isEmpty());
}

// The numbers and dates of each list show whole: their columns are exactly as wide as the grid makes them for the
// texts they hold (or their design width where that is wider), after a longer list as after a shorter one.
TEST_F(ChartTest, ListNumbersAndDatesShowWholeAndNoWider) {
    frmSearch* list = OpenList();
    const auto check = [&](const char* which) {
        ui::FlexGrid& grid = *list->mshflexList;
        const std::pair<int, int> designs[] = {{1, 960}, {2, 960}, {4, 2160}, {5, 2160}, {6, 2160}};
        for (const auto& [col, twips] : designs) {
            const int shown = grid.columnWidth(col);
            grid.SetColWidth(col, twips);
            grid.WidenToContents(col);
            EXPECT_EQ(shown, grid.columnWidth(col)) << which << " column " << col;
            grid.setColumnWidth(col, shown);
        }
    };
    check("census");
    list->optSearchType[1]->setChecked(true);
    list->txtSearch[0]->setText(QStringLiteral("O'"));
    list->cmdSearch_Click();
    check("all patients");
}

TEST_F(ChartTest, ListFailureIsShownWithTheDriversCause) {
    Db().Execute(QStringLiteral("DROP TABLE PATIENT_DATA..tbPatient2"));
    prompter().ExpectMessageContaining(QStringLiteral("tbPatient2"));
    frmSearch* list = OpenList();
    EXPECT_TRUE(list->mshflexList->TextMatrix(1, 1).isEmpty());
}

} // namespace

namespace {

// The list's admission date as the station shows it, for each form a stay's time may be stored in; the stored
// "no date" and anything before it show empty. The rows are as a file written before the store kept one form holds
// them: the patient row's trigger that now refuses the other forms is not in it.
TEST_F(ChartTest, ListDatesShowEveryStoredFormAlike) {
    Db().Inspect(QStringLiteral("DROP TRIGGER PATIENT_DATA.trPatientStayInOrderOnUpdate"));
    const std::pair<const char*, const char*> cases[] = {
        {"2026-12-10 09:30:00", "12/10/2026 09:30:00 AM"}, {"2026-12-10 00:05:09.250", "12/10/2026 12:05:09 AM"},
        {"2026-12-10 12:00:00", "12/10/2026 12:00:00 PM"}, {"2026-12-10 23:59:59", "12/10/2026 11:59:59 PM"},
        {"2026-02-03", "02/03/2026 12:00:00 AM"},          {"2024-02-29 13:07:00", "02/29/2024 01:07:00 PM"},
        {"1900-01-01 08:00:00", ""},                       {"1899-12-31", ""},
        {"1900-01-02 00:00:00", "01/02/1900 12:00:00 AM"},
    };
    frmSearch* list = OpenList();
    list->optSearchType[1]->setChecked(true);
    list->txtSearch[0]->setText(QStringLiteral("SANTOS"));
    for (const auto& [stored, shown] : cases) {
        Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET AdmDate = ? WHERE IDNum = '2612001'"),
                     {QString::fromLatin1(stored)});
        list->cmdSearch_Click();
        int row = 1;
        while (row < list->mshflexList->Rows() && list->mshflexList->TextMatrix(row, 2) != u"2612001") ++row;
        ASSERT_LT(row, list->mshflexList->Rows()) << stored;
        EXPECT_EQ(list->mshflexList->TextMatrix(row, 4), QString::fromLatin1(shown)) << stored;
    }
}

} // namespace
