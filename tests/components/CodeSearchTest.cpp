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

TEST_F(CodeSearch, TheRunsComponentIsTheOneStartUpCreated) {
    auto made = std::make_shared<components::clsCodeSearch>();
    modGlobals::CodeSearch = made;
    EXPECT_EQ(components::SharedCodeSearch(), made);
    modGlobals::CodeSearch.reset();
    EXPECT_NE(components::SharedCodeSearch(), made);
}

} // namespace
