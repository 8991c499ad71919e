/*
 * Checks the lookup that turns a typed code, or the beginning of a name, into a filled record for
 * doctors, exams and the other revenue items of a section. SearchListing answers true with the
 * record filled, or false; where several names fit, it opens a list of candidates, so a test
 * queues the list's answer on the prompter before it searches. OtherSectionID limits the other
 * revenue listing and has to be set before such a search. ExamListings runs one test over a table
 * of listings, and CodeSearchPick adds rows whose names begin alike to bring the list up.
 */
#include "QuellmarTest.h"
#include "components/clsCodeSearch.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

class CodeSearch : public QuellmarTest {};

TEST_F(CodeSearch, FindsAnActiveDoctorByExactCode) {
    auto search = components::CreateAs<components::clsCodeSearch>(QStringLiteral("Brisnel.clsCodeSearch"));
    // The blanks around the code are dropped before the search: "  109 " finds 109. The last name
    // found holds an apostrophe.
    ASSERT_TRUE(search->SearchListing(QStringLiteral("  109 "), components::clsCodeSearch::DoctorListing));
    EXPECT_EQ(search->DoctorRecord().ResultCode, QStringLiteral("109"));
    EXPECT_EQ(search->DoctorRecord().Lastname, QStringLiteral("O'Brien"));
    EXPECT_EQ(search->DoctorRecord().FirstName, QStringLiteral("Patrick"));
    EXPECT_EQ(search->DoctorRecord().MiddleName, QStringLiteral("Tan"));
}

TEST_F(CodeSearch, UnknownPartialOrRetiredCodesAreNotFound) {
    Db().Execute(QStringLiteral("UPDATE BUILD_FILE..tbCoDoctor SET Status = 'I' WHERE DoctorID = '104'"));
    auto search = components::SharedCodeSearch();
    // No list is expected in this loop, so a match by beginning would show: "10" begins the codes
    // 101, 105 and 109 but is no code itself, "%" is taken as a plain character, and 104 exists
    // but was just set to Status 'I'.
    for (const char* code : {"999", "10", "%", "104", "0"})
        EXPECT_FALSE(search->SearchListing(QString::fromLatin1(code), components::clsCodeSearch::DoctorListing))
            << code;
}

// An empty text is no code: it offers the whole listing, for every listing; a text that matches nothing is said to
// the nurse where the lookup is asked to say it.
TEST_F(CodeSearch, AnEmptyTextOffersTheWholeListingAndANameMatchingNothingIsSaid) {
    using L = components::clsCodeSearch;
    auto search = components::SharedCodeSearch();
    search->OtherSectionID = QStringLiteral("OR");
    for (int listing : {L::DoctorListing, L::DietListing, L::StationListing, L::DosageListing, L::LabExamListing,
                        L::OtherRevenueListing}) {
        int offered = 0;
        prompter().ExpectModal<components::CodeSearchList>([&](components::CodeSearchList& list) {
            offered = list.lvwCandidates->rowCount();
            gesture::Escape();
        });
        // Closing the list by Escape counts as nothing found, so the answer is false although
        // there were candidates.
        EXPECT_FALSE(search->SearchListing(QString(), listing)) << listing;
        EXPECT_GT(offered, 1) << listing;
        prompter().VerifyDone();
    }
    prompter().ExpectMessage(QStringLiteral("No doctor has the code or a name beginning with \"Zzyzx\"."));
    EXPECT_FALSE(search->SearchListing(QStringLiteral("Zzyzx"), L::DoctorListing, L::Unmatched::Said));
    // Where the caller words it itself, nothing more is said.
    EXPECT_FALSE(search->SearchListing(QStringLiteral("Zzyzx"), L::DoctorListing));
    prompter().VerifyDone();
}

TEST_F(CodeSearch, OtherRevenueItemsOfOneSectionByCodeOrTheBeginningOfTheirName) {
    auto search = components::SharedCodeSearch();
    struct Case {
        const char* section;
        const char* typed;
        const char* found; // the code, or none
    } cases[] = {
        {"OR", " OR0105 ", "OR0105"},
        {"OR", "append", "OR0101"},
        {"OR", "TRACHEOSTOMY", "OR0104"}, // typed in full, though a longer name begins so too
        {"OR", "AMBULANCE", nullptr},     // another section's item
        {"AM", "AMBULANCE", "AM0001"},
        {"OR", "AM0001", nullptr},
        {"OR", "%", nullptr},
    };
    // One component runs through the sections, so OtherSectionID has to be read at each search:
    // AMBULANCE finds nothing under OR and AM0001 under AM.
    for (const auto& c : cases) {
        search->OtherSectionID = QString::fromLatin1(c.section);
        const bool found = search->SearchListing(QString::fromLatin1(c.typed),
                                                 components::clsCodeSearch::OtherRevenueListing);
        EXPECT_EQ(found, c.found != nullptr) << c.section << " " << c.typed;
        if (found && c.found) EXPECT_EQ(search->OtherRevenueRecord().ResultCode, QString::fromLatin1(c.found));
    }
    search->OtherSectionID = QStringLiteral("OR");
    ASSERT_TRUE(search->SearchListing(QStringLiteral("OR0106"), components::clsCodeSearch::OtherRevenueListing));
    EXPECT_EQ(search->OtherRevenueRecord().OtherRevenue, QStringLiteral("CORONARY ARTERY BYPASS GRAFT"));
}

TEST_F(CodeSearch, ADoctorByTheBeginningOfTheLastNameWhenOnlyOneFits) {
    auto search = components::SharedCodeSearch();
    // Small letters match the stored name, and as one last name alone begins with "estr", the
    // record is filled without a list.
    ASSERT_TRUE(search->SearchListing(QStringLiteral("estr"), components::clsCodeSearch::DoctorListing));
    EXPECT_EQ(search->DoctorRecord().ResultCode, QStringLiteral("105"));
    EXPECT_EQ(search->DoctorRecord().FirstName, QStringLiteral("Antonio"));
}

TEST_F(CodeSearch, ListingsNotYetCarriedAreRefused) {
    // A listing number the component does not carry throws instead of answering false, so a wrong
    // call is not taken for a code that was not found.
    EXPECT_THROW(components::SharedCodeSearch()->SearchListing(QStringLiteral("101"), 2), std::invalid_argument);
}

TEST_F(CodeSearch, DatabaseFailureShowsTheCommonMessageAndFindsNothing) {
    // Without its table the query fails. The failure reaches the caller as a message to the nurse
    // and a plain false, not as an exception.
    Db().Execute(QStringLiteral("DROP TABLE BUILD_FILE..tbCoDoctor"));
    prompter().ExpectMessageContaining(QStringLiteral("Please notify your IT department."));
    EXPECT_FALSE(components::SharedCodeSearch()->SearchListing(QStringLiteral("101"), 1));
}

// One row of the table for ExamListings. The texts are string literals, which outlive the run of
// the tests, so plain pointers are enough. name becomes part of the test's name and therefore has
// to be unique and made of letters and digits.
struct ListingCase {
    const char* name;
    int listing;
    const char* section; // of the other revenue listing
    const char* typed;
    const char* code;
    const char* description;
    const char* labSection;
    const char* rateA; // empty: the rate master holds no price
};

// CodeSearch already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class ExamListings : public CodeSearch, public testing::WithParamInterface<ListingCase> {};

TEST_P(ExamListings, FindTheExamWithItsRates) {
    const ListingCase& c = GetParam();
    auto search = components::SharedCodeSearch();
    search->OtherSectionID = QLatin1String(c.section);
    ASSERT_TRUE(search->SearchListing(QLatin1String(c.typed), c.listing));
    const components::clsExamRecord& r = search->ExamRecord(c.listing);
    EXPECT_EQ(r.ResultCode, QLatin1String(c.code));
    EXPECT_EQ(r.Name, QLatin1String(c.description));
    EXPECT_EQ(r.LabSectionID, QLatin1String(c.labSection));
    // Rates[0] is the price the case calls rateA; an exam without a price, such as HBA1, is still
    // found and leaves it empty.
    EXPECT_EQ(r.Rates[0], QLatin1String(c.rateA));
}

using L = components::clsCodeSearch;
// The table mixes codes and beginnings of names: " cbc1 " loses its blanks and matches CBC1
// whatever its case, while "hepato" fits only Hepatobiliary Tree and gives HBT. The last argument
// names each run after its case, so a failure reads
// Listings/ExamListings.FindTheExamWithItsRates/LabByCode.
INSTANTIATE_TEST_SUITE_P(
    Listings, ExamListings,
    testing::Values(ListingCase{"LabByCode", L::LabExamListing, "", " cbc1 ", "CBC1", "Complete Blood Count", "HE", "250"},
                    ListingCase{"LabByName", L::LabExamListing, "", "urin", "URIN", "Urinalysis", "CM", "120"},
                    ListingCase{"LabWithoutPrice", L::LabExamListing, "", "HBA1", "HBA1",
                                "Glycosylated Hemoglobin (HbA1c)", "CC", ""},
                    ListingCase{"Xray", L::XrayExamListing, "", "CXRP", "CXRP", "Chest X-ray PA", "", "900"},
                    ListingCase{"Ultrasound", L::UltrasoundListing, "", "hepato", "HBT", "Hepatobiliary Tree", "", "1600"},
                    ListingCase{"CT", L::CTExamListing, "", "CTHP", "CTHP", "CT Scan Head Plain", "", "4500"},
                    ListingCase{"HeartStation", L::HSExamListing, "", "12-lead", "ECG1", "12-Lead ECG", "", "400"},
                    ListingCase{"OtherRevenue", L::OtherRevenueListing, "MR", "MRI Lumbo", "MRLS",
                                "MRI Lumbosacral Spine", "", "9500"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CodeSearch, ExamsOutsideTheListingOrRetiredAreNotFound) {
    auto search = components::SharedCodeSearch();
    // As a LIKE pattern "C_C1" would match CBC1; here the underscore is only a character. The
    // quotes in the last text are searched for as typed and do not end the SQL literal.
    const struct {
        const char* typed;
        int listing;
        const char* section;
    } cases[] = {{"ESR", L::LabExamListing, ""},            // retired
                 {"CXR1", L::LabExamListing, ""},           // an x-ray
                 {"EMS1", L::PTExamListing, ""},            // retired therapy
                 {"CTHP", L::HSExamListing, ""},            // another department's
                 {"MRBP", L::OtherRevenueListing, "MI"},    // another section's item
                 {"%", L::LabExamListing, ""},              // typed letters are not wildcards
                 {"C_C1", L::LabExamListing, ""},
                 {"x' or '1'='1", L::LabExamListing, ""}};
    for (const auto& c : cases) {
        search->OtherSectionID = QLatin1String(c.section);
        EXPECT_FALSE(search->SearchListing(QLatin1String(c.typed), c.listing)) << c.typed;
    }
}

TEST_F(CodeSearch, TheRunsComponentIsTheOneStartUpCreated) {
    auto made = std::make_shared<components::clsCodeSearch>();
    // The lookup is shared through this global: while it is set, SharedCodeSearch hands out that
    // very object.
    modGlobals::CodeSearch = made;
    EXPECT_EQ(components::SharedCodeSearch(), made);
    modGlobals::CodeSearch.reset();
    // made is still held here, so a component created now cannot have the same address and the
    // comparison is sound.
    EXPECT_NE(components::SharedCodeSearch(), made);
}

// Several names begin with the typed letters: the nurse picks from the list of them.
class CodeSearchPick : public CodeSearch {
protected:
    // GoogleTest calls only the most derived SetUp, so the base fixture's has to be called here,
    // before the inserts that use the database.
    void SetUp() override {
        CodeSearch::SetUp();
        // The names overlap in steps: "villa" fits 9201, 9202 and 9203, "villar" the first two,
        // "villan" only 9203. Pedro is 'I' and must not be offered; Ana has no middle name, to
        // show how the list writes her.
        Db().Execute(QStringLiteral(
            "INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, Lastname, Firstname, Middlename, Status) VALUES "
            "('9201', 'Villaroman', 'Jose', 'Cruz', 'A'), ('9202', 'Villaroman', 'Ana', NULL, 'A'), "
            "('9203', 'Villanueva', 'Carmen', 'Reyes', 'A'), ('9204', 'Villaroman', 'Pedro', NULL, 'I')"));
        // "zinc" fits ZNPP and ZNS, "zinc p" only ZNPP; ZNU begins so too but is set to 'I'.
        Db().Execute(QStringLiteral(
            "INSERT INTO BUILD_FILE..tbCoLabExam (LabExamID, LabExamName, Stat, Isprocedure, Openquantity, MaxQty, "
            "Unrestricted, Status, Common, LabSectionID) VALUES "
            "('ZNPP', 'Zinc Protoporphyrin', '', 0, 0, NULL, '1', 'A', 'Y', 'HE'), "
            "('ZNS', 'Zinc, Serum', '', 0, 0, NULL, '1', 'A', 'Y', 'CC'), "
            "('ZNU', 'Zinc, Urine', '', 0, 0, NULL, '1', 'I', 'Y', 'CC')"));
        // The exam's prices stand in the other revenue table under the exam's own code; ZNS gets
        // 780 and 910, which a test below looks for, and ZNPP gets none.
        Db().Execute(QStringLiteral(
            "INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherSectionID, OtherRevenueID, Description, RateA, RateH) "
            "VALUES ('LB', 'ZNS', 'Zinc, Serum', 780, 910)"));
    }
};

// How the nurse leaves the list. NoList stands for a search that is expected to open none, so no
// list is queued for it.
enum class Answer { NoList, DoubleClick, Enter, OK, Esc, Cancel };

// Answers the list the way a nurse does, on the row of `code` (none: the first row).
void Answer_(components::CodeSearchList& list, Answer answer, const QString& code) {
    QTableWidget* grid = list.lvwCandidates;
    // Stays 0 when no row has the code, which is how an empty code comes to mean the first row.
    int row = 0;
    for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->item(r, 0)->text() == code) row = r;
    grid->setCurrentCell(row, 1);
    auto* buttons = list.findChild<QDialogButtonBox*>();
    switch (answer) {
    case Answer::DoubleClick: {
        // The clicks below go to a point in the viewport, so the row has to be in sight first; row
        // 200 of a long list would otherwise lie below the visible part.
        grid->scrollToItem(grid->item(row, 1));
        const QPoint at = grid->visualItemRect(grid->item(row, 1)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
        break;
    }
    case Answer::Enter: QTest::keyClick(grid, Qt::Key_Return); break;
    case Answer::OK: buttons->button(QDialogButtonBox::Ok)->click(); break;
    case Answer::Esc: QTest::keyClick(grid, Qt::Key_Escape); break;
    case Answer::Cancel: buttons->button(QDialogButtonBox::Cancel)->click(); break;
    case Answer::NoList: break;
    }
}

// The code of the listing's record and the name it shows.
std::pair<QString, QString> RecordOf(components::clsCodeSearch& search, int listing) {
    // Returned by value, so a pair taken before a search still holds the old record after it.
    if (listing == L::DoctorListing) return {search.DoctorRecord().ResultCode, search.DoctorRecord().FirstName};
    return {search.ExamRecord(listing).ResultCode, search.ExamRecord(listing).Name};
}

TEST_F(CodeSearchPick, SeveralNamesBeginSoAndTheNursePicksOneOrClosesTheList) {
    // The lists are ordered by name, not by code: "villa" offers 9203 Villanueva, then 9202
    // Villaroman, Ana, then 9201 Villaroman, Jose. A code or an item's whole name opens no list:
    // "zns" is ZNS, and "tracheostomy" takes OR0104 though OR0110 begins with the same word.
    const struct {
        const char* what;
        int listing;
        const char* section;
        const char* typed;
        Answer answer;
        const char* picked;   // the code picked, or the code found without the list; none: the list was closed
        const char* listed;   // the codes the list offers, in order (candidates of the nurse's own rows only)
    } cases[] = {
        {"one doctor fits", L::DoctorListing, "", "villan", Answer::NoList, "9203", ""},
        {"a doctor's code", L::DoctorListing, "", "9201", Answer::NoList, "9201", ""},
        {"doctor double-clicked", L::DoctorListing, "", "VILLAR", Answer::DoubleClick, "9201", "9202 9201"},
        {"doctor by Enter", L::DoctorListing, "", "villa", Answer::Enter, "9203", "9203 9202 9201"},
        {"doctor list closed", L::DoctorListing, "", "villar", Answer::Esc, nullptr, "9202 9201"},
        {"one exam fits", L::LabExamListing, "", "zinc p", Answer::NoList, "ZNPP", ""},
        {"an exam's code", L::LabExamListing, "", "zns", Answer::NoList, "ZNS", ""},
        {"exam by OK", L::LabExamListing, "", "zinc", Answer::OK, "ZNS", "ZNPP ZNS"},
        {"exam list cancelled", L::LabExamListing, "", "Zinc", Answer::Cancel, nullptr, "ZNPP ZNS"},
        {"item typed in full", L::OtherRevenueListing, "OR", "tracheostomy", Answer::NoList, "OR0104", ""},
        {"item double-clicked", L::OtherRevenueListing, "OR", "TRACHEO", Answer::DoubleClick, "OR0110",
         "OR0104 OR0110"},
        {"item list closed", L::OtherRevenueListing, "OR", "tracheo", Answer::Esc, nullptr, "OR0104 OR0110"},
        {"another section's items", L::OtherRevenueListing, "AM", "TRACHEO", Answer::NoList, nullptr, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto search = components::CreateAs<components::clsCodeSearch>(QStringLiteral("Brisnel.clsCodeSearch"));
        // What the listing held before: the list closed leaves it so.
        const char* before = c.listing == L::DoctorListing ? "101" : c.listing == L::LabExamListing ? "CBC1" : "OR0105";
        // The earlier record is found under OR, as OR0105 belongs to that section; the case's own
        // section is set only after it.
        search->OtherSectionID = QStringLiteral("OR");
        ASSERT_TRUE(search->SearchListing(QLatin1String(before), c.listing));
        const auto previous = RecordOf(*search, c.listing);
        search->OtherSectionID = QLatin1String(c.section);

        QStringList listed;
        if (c.answer != Answer::NoList)
            prompter().ExpectModal<components::CodeSearchList>([&](components::CodeSearchList& list) {
                // Other rows of the database may fit the typed letters too, so only codes with the
                // prefix of the rows this test knows are compared.
                for (int r = 0; r < list.lvwCandidates->rowCount(); ++r)
                    if (list.lvwCandidates->item(r, 0)->text().startsWith(QLatin1String(c.listing == L::DoctorListing
                                                                                          ? "92"
                                                                                          : c.listing == L::LabExamListing
                                                                                          ? "ZN"
                                                                                          : "OR")))
                        listed << list.lvwCandidates->item(r, 0)->text();
                EXPECT_FALSE(list.lblMore->isVisible());
                Answer_(list, c.answer, QLatin1String(c.picked));
            });
        const bool found = search->SearchListing(QLatin1String(c.typed), c.listing);
        // An expected list that never opened would still be pending here.
        EXPECT_EQ(prompter().Pending(), 0);
        EXPECT_EQ(listed.join(u' '), QLatin1String(c.listed));
        EXPECT_EQ(found, c.picked != nullptr);
        if (!c.picked) {
            // A closed list and a text without a match both leave the earlier record untouched.
            EXPECT_EQ(RecordOf(*search, c.listing), previous);
            continue;
        }
        // The picked entry fills the record as its exact code does.
        auto exact = components::CreateAs<components::clsCodeSearch>(QStringLiteral("Brisnel.clsCodeSearch"));
        exact->OtherSectionID = search->OtherSectionID;
        ASSERT_TRUE(exact->SearchListing(QLatin1String(c.picked), c.listing));
        if (c.listing == L::DoctorListing) {
            const auto& a = search->DoctorRecord();
            const auto& b = exact->DoctorRecord();
            EXPECT_EQ(std::tie(a.ResultCode, a.Lastname, a.FirstName, a.MiddleName),
                      std::tie(b.ResultCode, b.Lastname, b.FirstName, b.MiddleName));
        } else {
            const auto& a = search->ExamRecord(c.listing);
            const auto& b = exact->ExamRecord(c.listing);
            EXPECT_EQ(std::tie(a.ResultCode, a.Name, a.LabSectionID, a.Rates),
                      std::tie(b.ResultCode, b.Name, b.LabSectionID, b.Rates));
            EXPECT_EQ(a.ResultCode, QLatin1String(c.picked));
        }
        // An other revenue item fills two records, the one read through ExamRecord and this one;
        // both must name the picked code.
        if (c.listing == L::OtherRevenueListing)
            EXPECT_EQ(search->OtherRevenueRecord().ResultCode, QLatin1String(c.picked));
    }
}

TEST_F(CodeSearchPick, ThePickedExamComesWithItsSectionAndRates) {
    auto search = components::SharedCodeSearch();
    prompter().ExpectModal<components::CodeSearchList>(
        [](components::CodeSearchList& list) { Answer_(list, Answer::Enter, QStringLiteral("ZNS")); });
    ASSERT_TRUE(search->SearchListing(QStringLiteral("zinc"), L::LabExamListing));
    const components::clsExamRecord& r = search->ExamRecord(L::LabExamListing);
    EXPECT_EQ(r.Name, QStringLiteral("Zinc, Serum"));
    EXPECT_EQ(r.LabSectionID, QStringLiteral("CC"));
    EXPECT_EQ(r.Rates[0], QStringLiteral("780"));
    // Rates run from RateA at 0 to RateH at 7; both values come from the row inserted in SetUp.
    EXPECT_EQ(r.Rates[7], QStringLiteral("910"));
}

TEST_F(CodeSearchPick, TheListShowsCodeAndNameAndTypedLettersAreNoPattern) {
    Db().Execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, Lastname, Firstname, Status) VALUES "
                                "('9211', 'Vi_l%x', 'Wilma', 'A'), ('9212', 'Vi_l%y', 'Xander', 'A')"));
    auto search = components::SharedCodeSearch();
    QStringList shown;
    prompter().ExpectModal<components::CodeSearchList>([&](components::CodeSearchList& list) {
        for (int r = 0; r < list.lvwCandidates->rowCount(); ++r)
            shown << list.lvwCandidates->item(r, 0)->text() + u'|' + list.lvwCandidates->item(r, 1)->text();
        Answer_(list, Answer::Esc, {});
    });
    // Read as a pattern, "vi_l%" would also fit Villaroman and Villanueva: V, i, one letter, l,
    // then anything. The list holds only the two names that have these very characters.
    EXPECT_FALSE(search->SearchListing(QStringLiteral("vi_l%"), L::DoctorListing));
    EXPECT_EQ(shown, QStringList({QStringLiteral("9211|Vi_l%x, Wilma"), QStringLiteral("9212|Vi_l%y, Xander")}));
    // "Villaroman" and "Villanueva" begin with neither the underscore nor the percent sign.
    prompter().ExpectModal<components::CodeSearchList>([&](components::CodeSearchList& list) {
        shown.clear();
        for (int r = 0; r < list.lvwCandidates->rowCount(); ++r)
            shown << list.lvwCandidates->item(r, 0)->text() + u'|' + list.lvwCandidates->item(r, 1)->text();
        Answer_(list, Answer::Esc, {});
    });
    EXPECT_FALSE(search->SearchListing(QStringLiteral("villaroman"), L::DoctorListing));
    // Ana comes before Jose although her code is higher, and a middle name is added only where
    // there is one.
    EXPECT_EQ(shown, QStringList({QStringLiteral("9202|Villaroman, Ana"), QStringLiteral("9201|Villaroman, Jose Cruz")}));
}

TEST_F(CodeSearchPick, AtMostTwoHundredCandidatesAndTheListSaysThereAreMore) {
    QStringList rows;
    // Numbers padded to three digits keep the order of names and codes alike: 93000 Zamorano000 to
    // 93204 Zamorano204.
    for (int i = 0; i < 205; ++i)
        rows << QStringLiteral("('93%1', 'Zamorano%2', 'Luis', 'A')").arg(i, 3, 10, QLatin1Char('0')).arg(i, 3, 10, QLatin1Char('0'));
    Db().Execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, Lastname, Firstname, Status) VALUES ") +
                 rows.join(QStringLiteral(", ")));
    auto search = components::SharedCodeSearch();
    // "zamorano" fits 205 rows, so the list stops at 200, from 93000 to 93199, and says there are
    // more; "zamorano1" fits Zamorano100 to Zamorano199, 100 rows, and does not.
    const struct {
        const char* typed;
        int count;
        bool more;
    } cases[] = {{"zamorano", 200, true}, {"zamorano1", 100, false}};
    for (const auto& c : cases) {
        const char* typed = c.typed;
        const int count = c.count;
        const bool more = c.more;
        prompter().ExpectModal<components::CodeSearchList>([&](components::CodeSearchList& list) {
            EXPECT_EQ(list.lvwCandidates->rowCount(), count) << typed;
            EXPECT_EQ(list.lblMore->isVisible(), more) << typed;
            EXPECT_EQ(list.lvwCandidates->item(0, 0)->text(), QLatin1String(more ? "93000" : "93100")) << typed;
            Answer_(list, Answer::DoubleClick, QStringLiteral("93199"));
        });
        ASSERT_TRUE(search->SearchListing(QLatin1String(typed), L::DoctorListing));
        EXPECT_EQ(search->DoctorRecord().ResultCode, QStringLiteral("93199")) << typed;
        EXPECT_EQ(search->DoctorRecord().Lastname, QStringLiteral("Zamorano199")) << typed;
    }
}

} // namespace
