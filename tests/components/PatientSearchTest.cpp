#include "QuellmarTest.h"
#include "components/ComponentRegistry.h"
#include "components/clsPatientSearch.h"

namespace {

using components::clsPatientSearch;

class PatientSearchTest : public QuellmarTest {
protected:
    void SetUp() override {
        QuellmarTest::SetUp();
        record = components::CreateAs<clsPatientSearch>(QStringLiteral("Quorvel.clsPatientSearch"));
        QString server;
        ASSERT_TRUE(record->InitConnection(&Db(), server));
    }
    std::shared_ptr<clsPatientSearch> record;
};

TEST_F(PatientSearchTest, ValidatedAdmissionBecomesTheCurrentOneWithItsPatient) {
    ASSERT_TRUE(record->ValidateAdmission(QStringLiteral(" 2612001 ")));
    const auto& a = record->Admission();
    EXPECT_EQ(a.IdNum, QStringLiteral("2612001"));
    EXPECT_EQ(a.Room, QStringLiteral("ICU-01"));
    EXPECT_EQ(a.AttendingDoctor1.Code, QStringLiteral("101"));
    EXPECT_EQ(a.AttendingDoctor1.Name, QStringLiteral("Aquino, Roberto"));
    EXPECT_TRUE(a.BillingDate.isNull());
    EXPECT_FALSE(a.IsBilled());
    const auto& contact = record->PatientMaster().Contact;
    EXPECT_EQ(contact.ContactName, QStringLiteral("Lorna Santos"));
    EXPECT_EQ(contact.ContactTelNumber, QStringLiteral("09181110001"));
    EXPECT_EQ(contact.ContactRelationship, QStringLiteral("Wife"));
    EXPECT_EQ(contact.ContactAddress, QStringLiteral("12 Mabini St., Quezon City"));
}

TEST_F(PatientSearchTest, OutPatientVisitIsFoundInTheVisitsAndHasNoRoom) {
    ASSERT_TRUE(record->ValidateAdmission(QStringLiteral("2612050B")));
    EXPECT_TRUE(record->Admission().OutPatient);
    EXPECT_EQ(record->Admission().Room, QStringLiteral("OPD"));
    EXPECT_EQ(record->Admission().AttendingDoctor1.Code, QStringLiteral("104"));
    EXPECT_EQ(record->PatientMaster().Contact.ContactName, QStringLiteral("Jun Pascual"));
}

TEST_F(PatientSearchTest, UnknownAdmissionLeavesTheCurrentOneAsItWas) {
    ASSERT_TRUE(record->ValidateAdmission(QStringLiteral("2612002")));
    EXPECT_FALSE(record->ValidateAdmission(QStringLiteral("9999999")));
    EXPECT_EQ(record->Admission().IdNum, QStringLiteral("2612002"));
    EXPECT_EQ(record->PatientMaster().HospNum, QStringLiteral("00100002"));
}

TEST_F(PatientSearchTest, RefreshSeesTheAccountClosedByBillingMeanwhile) {
    ASSERT_TRUE(record->ValidateAdmission(QStringLiteral("2612001")));
    Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET BillingDate = GETDATE(), RoomID = 'ICU-13' "
                                "WHERE IDNum = '2612001'"));
    EXPECT_FALSE(record->Admission().IsBilled());
    record->Admission().Refresh();
    EXPECT_TRUE(record->Admission().IsBilled());
    EXPECT_EQ(record->Admission().Room, QStringLiteral("ICU-13"));
}

TEST_F(PatientSearchTest, BillingDateCountsOnlyWhenItIsARealValue) {
    struct Case {
        QVariant billingDate;
        bool billed;
    } cases[] = {{QVariant(), false},
                 {QStringLiteral(""), false},
                 {QStringLiteral("0"), false},
                 {0, false},
                 {QStringLiteral("2026-12-11 15:00:00.000"), true}};
    for (const auto& c : cases) {
        components::clsAdmission a;
        a.BillingDate = c.billingDate;
        EXPECT_EQ(a.IsBilled(), c.billed) << c.billingDate.toString().toStdString();
    }
}

TEST_F(PatientSearchTest, DatabaseErrorsReachTheCaller) {
    Db().Execute(QStringLiteral("DROP TABLE PATIENT_DATA..tbPatient"));
    EXPECT_THROW(record->ValidateAdmission(QStringLiteral("2612001")), db::Error);
}

} // namespace
