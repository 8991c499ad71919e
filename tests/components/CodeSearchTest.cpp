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
