#include "QuellmarTest.h"
#include "components/clsCodeSearch.h"

namespace {

class CodeSearch : public QuellmarTest {};

TEST_F(CodeSearch, FindsAnActiveDoctorByExactCode) {
    auto search = components::CreateAs<components::clsCodeSearch>(QStringLiteral("Brisnel.clsCodeSearch"));
    ASSERT_TRUE(search->SearchListing(QStringLiteral("  109 "), components::clsCodeSearch::DoctorListing));
    EXPECT_EQ(search->DoctorRecord().ResultCode, QStringLiteral("109"));
    EXPECT_EQ(search->DoctorRecord().Lastname, QStringLiteral("O'Brien"));
    EXPECT_EQ(search->DoctorRecord().FirstName, QStringLiteral("Patrick"));
    EXPECT_EQ(search->DoctorRecord().MiddleName, QStringLiteral("Tan"));
}

TEST_F(CodeSearch, UnknownPartialOrRetiredCodesAreNotFound) {
    Db().Execute(QStringLiteral("UPDATE BUILD_FILE..tbCoDoctor SET Status = 'I' WHERE DoctorID = '104'"));
    auto search = components::SharedCodeSearch();
    for (const char* code : {"999", "10", "%", "", "104", "0"})
        EXPECT_FALSE(search->SearchListing(QString::fromLatin1(code), components::clsCodeSearch::DoctorListing))
            << code;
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
        {"OR", "TRACHEO", nullptr},       // two to choose from
        {"OR", "AMBULANCE", nullptr},     // another section's item
        {"AM", "AMBULANCE", "AM0001"},
        {"OR", "AM0001", nullptr},
        {"OR", "%", nullptr},
        {"OR", "", nullptr},
    };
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
    ASSERT_TRUE(search->SearchListing(QStringLiteral("estr"), components::clsCodeSearch::DoctorListing));
    EXPECT_EQ(search->DoctorRecord().ResultCode, QStringLiteral("105"));
    EXPECT_EQ(search->DoctorRecord().FirstName, QStringLiteral("Antonio"));
    Db().Execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, Lastname, Firstname, Status) "
                                "VALUES ('9105', 'Estrella', 'Marco', 'A')"));
    EXPECT_FALSE(search->SearchListing(QStringLiteral("estr"), components::clsCodeSearch::DoctorListing));
    EXPECT_TRUE(search->SearchListing(QStringLiteral("estrada"), components::clsCodeSearch::DoctorListing));
}

TEST_F(CodeSearch, ListingsNotYetCarriedAreRefused) {
    EXPECT_THROW(components::SharedCodeSearch()->SearchListing(QStringLiteral("101"), 2), std::invalid_argument);
}

TEST_F(CodeSearch, DatabaseFailureShowsTheCommonMessageAndFindsNothing) {
    Db().Execute(QStringLiteral("DROP TABLE BUILD_FILE..tbCoDoctor"));
    prompter().ExpectMessageContaining(QStringLiteral("Please notify your IT department."));
    EXPECT_FALSE(components::SharedCodeSearch()->SearchListing(QStringLiteral("101"), 1));
}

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
    EXPECT_EQ(r.Rates[0], QLatin1String(c.rateA));
}

using L = components::clsCodeSearch;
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
                 {"x' or '1'='1", L::LabExamListing, ""},
                 {"", L::LabExamListing, ""}};
    for (const auto& c : cases) {
        search->OtherSectionID = QLatin1String(c.section);
        EXPECT_FALSE(search->SearchListing(QLatin1String(c.typed), c.listing)) << c.typed;
    }
}

TEST_F(CodeSearch, TheRunsComponentIsTheOneStartUpCreated) {
    auto made = std::make_shared<components::clsCodeSearch>();
    modGlobals::CodeSearch = made;
    EXPECT_EQ(components::SharedCodeSearch(), made);
    modGlobals::CodeSearch.reset();
    EXPECT_NE(components::SharedCodeSearch(), made);
}

} // namespace
