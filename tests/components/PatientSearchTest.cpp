/*
 * Looks up admissions, patients and out-patient visits by number and checks the record that the
 * lookup fills. A successful ValidateAdmission loads both the current admission and its patient
 * master, while an unknown number returns false and leaves both as they were. What is loaded is a
 * snapshot: tests that change the tables through Db() see the change after a Refresh, or make it
 * before validating. A database error is thrown, which keeps it apart from a number that was not
 * found.
 */
#include "QuellmarTest.h"
#include "components/ComponentRegistry.h"
#include "components/clsPatientSearch.h"

namespace {

using components::clsPatientSearch;

// The record works on the fixture's own connection, so rows changed through Db() in a test are the
// rows it reads next.
class PatientSearchTest : public QuellmarTest {
protected:
    // The base class goes first, because Db() is used right after. If InitConnection fails, the
    // fatal assertion keeps the test body from running with an unconnected record.
    void SetUp() override {
        QuellmarTest::SetUp();
        record = components::CreateAs<clsPatientSearch>(QStringLiteral("Quorvel.clsPatientSearch"));
        QString server;
        ASSERT_TRUE(record->InitConnection(&Db(), server));
    }
    std::shared_ptr<clsPatientSearch> record;
};

TEST_F(PatientSearchTest, ValidatedAdmissionBecomesTheCurrentOneWithItsPatient) {
    // The number is given with blanks around it and must come back without them in IdNum.
    ASSERT_TRUE(record->ValidateAdmission(QStringLiteral(" 2612001 ")));
    const auto& a = record->Admission();
    EXPECT_EQ(a.IdNum, QStringLiteral("2612001"));
    EXPECT_EQ(a.Room.RoomID, QStringLiteral("ICU-01"));
    EXPECT_EQ(a.AttendingDoctor1.Code, QStringLiteral("101"));
    EXPECT_EQ(a.AttendingDoctor1.CompleteName, QStringLiteral("Aquino, Roberto D."));
    // An open account has no billing date, and IsBilled answers false for it. The refresh test
    // below sets the date and sees the answer turn.
    EXPECT_FALSE(a.BillingDate.isValid());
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
    // A visit still carries a room ID and a class, OPD and A, instead of empty texts.
    EXPECT_EQ(record->Admission().Room.RoomID, QStringLiteral("OPD"));
    EXPECT_EQ(record->Admission().Room.RoomClassID, QStringLiteral("A"));
    EXPECT_EQ(record->Admission().AttendingDoctor1.Code, QStringLiteral("104"));
    EXPECT_EQ(record->PatientMaster().Contact.ContactName, QStringLiteral("Jun Pascual"));
}

TEST_F(PatientSearchTest, UnknownAdmissionLeavesTheCurrentOneAsItWas) {
    ASSERT_TRUE(record->ValidateAdmission(QStringLiteral("2612002")));
    EXPECT_FALSE(record->ValidateAdmission(QStringLiteral("9999999")));
    // Both halves are checked, because a lookup that failed halfway could otherwise leave one
    // patient's admission beside another's master data.
    EXPECT_EQ(record->Admission().IdNum, QStringLiteral("2612002"));
    EXPECT_EQ(record->PatientMaster().HospNum, QStringLiteral("00100002"));
}

TEST_F(PatientSearchTest, RefreshSeesTheAccountClosedByBillingMeanwhile) {
    ASSERT_TRUE(record->ValidateAdmission(QStringLiteral("2612001")));
    // Changes the row behind the loaded record. IsBilled has to stay false until Refresh reads the
    // row again, and the new room must arrive with the same Refresh.
    Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET BillingDate = GETDATE(), RoomID = 'ICU-15' "
                                "WHERE IDNum = '2612001'"));
    EXPECT_FALSE(record->Admission().IsBilled());
    record->Admission().Refresh();
    EXPECT_TRUE(record->Admission().IsBilled());
    EXPECT_EQ(record->Admission().Room.RoomID, QStringLiteral("ICU-15"));
}

TEST_F(PatientSearchTest, EveryWayTheDatabaseSaysNoDateReadsAsNoDate) {
    // SQL Server turns an empty text or a zero into 1900-01-01 when it stores a datetime, so that
    // date counts as no date just like null, "" and 0. The last two cases are one moment in two
    // notations: 15:00 and 03:00 PM must read the same.
    struct Case {
        QVariant stored;
        QDateTime read;
    } cases[] = {{QVariant(), {}},
                 {QStringLiteral(""), {}},
                 {QStringLiteral("0"), {}},
                 {0, {}},
                 {QStringLiteral("1900-01-01 00:00:00.000"), {}},
                 {QStringLiteral("2026-12-11 15:00:00.000"), QDateTime(QDate(2026, 12, 11), QTime(15, 0))},
                 {QStringLiteral("12/11/2026 03:00:00 PM"), QDateTime(QDate(2026, 12, 11), QTime(15, 0))}};
    for (const auto& c : cases)
        EXPECT_EQ(components::ReadDate(c.stored), c.read) << c.stored.toString().toStdString();
}

TEST_F(PatientSearchTest, AdmissionCarriesWhatTheChartHeaderShows) {
    ASSERT_TRUE(record->ValidateAdmission(QStringLiteral("2612001")));
    const auto& a = record->Admission();
    // Admission dates hang on the fixed test clock, so the age below holds whatever day the test
    // runs: the birthday in April had passed by December, and 2026 - 1961 = 65.
    EXPECT_EQ(a.AdmissionDate, FixedNow().addDays(-3));
    EXPECT_FALSE(a.DischargeDate.isValid());
    EXPECT_EQ(a.Age, QStringLiteral("65")); // born 04/02/1961, admitted 12/09/2026
    EXPECT_EQ(a.Patient.Lastname, QStringLiteral("Santos"));
    EXPECT_EQ(a.Patient.BirthDate, QDate(1961, 4, 2));
    EXPECT_EQ(a.Patient.Sex, QStringLiteral("M"));
    EXPECT_EQ(a.Patient.CivilStatus.Description, QStringLiteral("Married"));
    EXPECT_EQ(a.Room.RoomClassID, QStringLiteral("D"));
    // The rate is a plain text without decimals or thousands separators.
    EXPECT_EQ(a.Room.RoomRate, QStringLiteral("6500"));
    EXPECT_EQ(a.Room.Accomodation.Description, QStringLiteral("ICU bay"));
    EXPECT_EQ(a.History.admittingdiagnosis, QStringLiteral("Acute myocardial infarction"));
    EXPECT_EQ(a.History.ChiefComplaint, QStringLiteral("Chest pain"));
    EXPECT_EQ(a.History.Height, QStringLiteral("168"));
    EXPECT_EQ(a.HowAdmitted.Description, QStringLiteral("Through the emergency room"));
    EXPECT_EQ(a.AdmittingDoctor.CompleteName, QStringLiteral("Aquino, Roberto D."));
    EXPECT_EQ(a.AttendingDoctor2.CompleteName, QStringLiteral("Castillo, Miguel R."));
    EXPECT_TRUE(a.OkeyLab);
    EXPECT_EQ(record->PatientMaster().BloodType, QStringLiteral("O+"));
    EXPECT_EQ(record->PatientMaster().Address.CompleteAddress, QStringLiteral("12 Mabini St., Quezon City"));
}

// Each text of the admission comes from its own column, whatever order they are read in.
TEST_F(PatientSearchTest, EveryTextOfTheAdmissionIsItsOwnColumns) {
    // Each column gets a value found nowhere else, so two columns swapped while loading show up as
    // a wrong text instead of passing by chance. The prefix tells the table: h- for the history,
    // m- for the master. The updates come before ValidateAdmission, which is what reads them.
    Db().Execute(QStringLiteral(
        "UPDATE PATIENT_DATA..tbPatientHistory SET AdmDiagnosis = 'h-adm', ChiefComplaint = 'h-chief', "
        "AdmittingImpression = 'h-impression', Height = 'h-height', Weight = 'h-weight', FinalDiagnosis = 'h-final', "
        "procedures = 'h-procedures' WHERE IDNum = '2612001'"));
    // The master row belongs to the patient and is found by HospNum, whereas the history row above
    // belongs to one admission and is found by IDNum.
    Db().Execute(QStringLiteral(
        "UPDATE PATIENT_DATA..tbMaster SET LastName = 'm-last', FirstName = 'm-first', MiddleName = 'm-middle', "
        "Sex = 'm-sex', Address = 'm-address', BirthPlace = 'm-birthplace', Nationality = 'm-nationality', "
        "Religion = 'm-religion', SpouseName = 'm-spouse', FatherName = 'm-father', MotherName = 'm-mother' "
        "WHERE HospNum = '00100001'"));
    ASSERT_TRUE(record->ValidateAdmission(QStringLiteral("2612001")));
    const auto& a = record->Admission();
    // The last rows were not changed above; they check that the admission, room and doctor are
    // still read correctly beside the renamed texts.
    const std::pair<QString, const char*> texts[] = {
        {a.History.admittingdiagnosis, "h-adm"},
        {a.History.ChiefComplaint, "h-chief"},
        {a.History.AdmittingImpression, "h-impression"},
        {a.History.Height, "h-height"},
        {a.History.Weight, "h-weight"},
        {a.History.FinalDiagnosis, "h-final"},
        {a.History.procedures, "h-procedures"},
        {a.Patient.Lastname, "m-last"},
        {a.Patient.FirstName, "m-first"},
        {a.Patient.MiddleName, "m-middle"},
        {a.Patient.Sex, "m-sex"},
        {a.Patient.Address.CompleteAddress, "m-address"},
        {a.Patient.BirthPlace, "m-birthplace"},
        {a.Patient.Nationality.Description, "m-nationality"},
        {a.Patient.Religion.Description, "m-religion"},
        {a.Patient.Spouse.SpouseName, "m-spouse"},
        {a.Patient.Father.FatherName, "m-father"},
        {a.Patient.Mother.MotherName, "m-mother"},
        {a.HospNum, "00100001"},
        {a.Room.RoomID, "ICU-01"},
        {a.AttendingDoctor1.Code, "101"},
        {a.HowAdmitted.Description, "Through the emergency room"},
    };
    for (const auto& [read, stored] : texts)
        EXPECT_EQ(read, QString::fromUtf8(stored));
    // The birth date shares the master row with the changed texts but is no text itself, so it is
    // checked outside the table.
    EXPECT_EQ(a.Patient.BirthDate, QDate(1961, 4, 2));
}

TEST_F(PatientSearchTest, CreditFlagsAreCreditOnlyWhereTheAccountSaysSo) {
    ASSERT_TRUE(record->ValidateAdmission(QStringLiteral("2612004")));
    const auto& a = record->Admission();
    EXPECT_FALSE(a.OkeyLab);
    EXPECT_FALSE(a.OkeyPH);
    EXPECT_TRUE(a.OkeyXray);
    // OkeyXray was true a moment ago, so the false after Refresh can come only from the NULL, not
    // from a flag that was never loaded.
    Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET OkeyXray = NULL WHERE IDNum = '2612004'"));
    record->Admission().Refresh();
    EXPECT_FALSE(record->Admission().OkeyXray); // an empty flag is cash basis
}

TEST_F(PatientSearchTest, PatientAndOutPatientVisitAreFoundByTheirNumbers) {
    EXPECT_TRUE(record->ValidatePatient(QStringLiteral(" 00100015 ")));
    EXPECT_EQ(record->PatientMaster().Lastname, QStringLiteral("Muñoz"));
    EXPECT_FALSE(record->ValidatePatient(QStringLiteral("99999999")));
    EXPECT_EQ(record->PatientMaster().Lastname, QStringLiteral("Muñoz")); // unchanged

    QString visit = QStringLiteral("2612050B"), hospital = QStringLiteral("00100013");
    // Both numbers have to match. The second call below changes the hospital number alone, so its
    // refusal shows that the visit number is not enough.
    ASSERT_TRUE(record->PatientClass().clsOutPatient.OpenOutPatient(visit, hospital));
    EXPECT_EQ(record->PatientClass().clsOutPatient.AdmissionDate, FixedNow().addSecs(-3 * 3600));
    EXPECT_FALSE(record->PatientClass().clsOutPatient.DischargeDate.isValid());
    hospital = QStringLiteral("00100001"); // another patient's number does not open the visit
    EXPECT_FALSE(record->PatientClass().clsOutPatient.OpenOutPatient(visit, hospital));
}

TEST_F(PatientSearchTest, DatabaseErrorsReachTheCaller) {
    // Without the table the query itself fails. That must surface as db::Error, because a plain
    // false would tell the caller that the admission does not exist.
    Db().Execute(QStringLiteral("DROP TABLE PATIENT_DATA..tbPatient"));
    EXPECT_THROW(record->ValidateAdmission(QStringLiteral("2612001")), db::Error);
}

} // namespace
