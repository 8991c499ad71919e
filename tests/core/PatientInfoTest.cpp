/*
 * Runs the patient lookups against rows already in the test database and checks both the answers
 * and the globals they fill. Where a case needs another stored value, the test updates the table
 * through Db() first and then calls the lookup. The title tests share state: GetPatientTagText
 * edits the caption in place and sets the package, transplant and dialysis globals, and
 * SaveRequestOtherInfo writes the two codes back from those globals. The failure tests drop or
 * alter tables and queue the expected messages before calling, which separates lookups that show
 * an error from those that throw it.
 */
#include "core/PatientInfo.h"
#include "QuellmarTest.h"

namespace {

using namespace modGlobals;

using PatientInfoTest = QuellmarTest;

// The ten leading blanks belong to the tag. Captions are compared exactly, so a change in spacing
// fails the title test.
const QString kVIP = QString(10, u' ') + QStringLiteral("( Patient is Tag As VIP PATIENT )");

// ---- the chart title ----

// The package's tag follows the tags before it directly, as the hospital's other stations show it.
TEST_F(PatientInfoTest, TitleCarriesExecutivePackageVIPSeniorAndPackageTags) {
    // This starting text does not survive for a tagged patient: the expected title begins with the
    // package type instead.
    QString caption = QStringLiteral("Clinical Procedure");
    GetPatientTagText(caption, QStringLiteral("2612005"), false);
    EXPECT_EQ(caption, QStringLiteral("Executive Package Type : Executive Check-Up Gold") + kVIP +
                           QStringLiteral(" ( Patient is Senior Citizen )") +
                           QStringLiteral("Executive Package Type : Executive Gold Admission"));
    // The same call leaves the package's code in a global, so loading a title also changes state
    // outside the caption.
    EXPECT_EQ(PatientPackageID, QStringLiteral("EXP01"));

    // After the remarks dialog: no senior tag, the others applied again to the title as it stands.
    const QString before = caption;
    // The caption passed in already holds every tag from the first call. The expected text has
    // each remaining tag once, so a second load must not stack new tags on the old ones.
    GetPatientTagText(caption, QStringLiteral("2612005"), true);
    EXPECT_EQ(caption, QStringLiteral("Executive Package Type : Executive Check-Up Gold") + kVIP +
                           QStringLiteral("Executive Package Type : Executive Gold Admission"));
    EXPECT_NE(caption, before);
}

TEST_F(PatientInfoTest, TitleOfAPlainPatientIsOnlyTrimmed) {
    QString caption = QStringLiteral("  Clinical Procedure  ");
    GetPatientTagText(caption, QStringLiteral("2612001"), false);
    EXPECT_EQ(caption, QStringLiteral("Clinical Procedure"));
    EXPECT_EQ(PatientPackageID, QString());

    QString unknown = QStringLiteral("  Clinical Procedure  ");
    // Stands for a package left over from the patient shown before. An unknown number must clear
    // it even though the caption, blanks included, is left alone.
    PatientPackageID = QStringLiteral("OLD");
    GetPatientTagText(unknown, QStringLiteral("9999999"), false);
    EXPECT_EQ(unknown, QStringLiteral("  Clinical Procedure  ")); // no row: nothing else changes
    EXPECT_EQ(PatientPackageID, QString());
}

TEST_F(PatientInfoTest, TransplantAndDialysisStatusFollowTheCodes) {
    // Each row gives the two stored values, then the codes and texts expected from them. Null is
    // read as code "0". The order of the rows matters: "3" has no text of its own, so the last row
    // expects the "None" set by the row before it. Placed after the second row it would find
    // "Pre-Dialysis" instead.
    const struct {
        QVariant transplant;
        QVariant dialysis;
        const char* transplantCode;
        const char* dialysisCode;
        const char* transplantText;
        const char* dialysisText;
    } cases[] = {
        {QStringLiteral("1"), QStringLiteral("2"), "1", "2", "Transplant", "Post-Dialysis"},
        {db::Null<QString>(), QStringLiteral("1"), "0", "1", "Non_Transplant", "Pre-Dialysis"},
        {QStringLiteral("0"), db::Null<QString>(), "0", "0", "Non_Transplant", "None"},
        {QStringLiteral("1"), QStringLiteral("3"), "1", "3", "Transplant", "None"}, // "3": the text is left as it was
    };
    for (const auto& c : cases) {
        // The values are bound as parameters, so a null QVariant is stored as a real SQL null and
        // not as text.
        Db().Execute(
            QStringLiteral(
                "UPDATE PATIENT_DATA..tbPatient2 SET TransplantID = ?, DialysisID = ? WHERE IDNum = '2612006'"),
            {c.transplant, c.dialysis});
        QString caption = QStringLiteral("Clinical Procedure");
        GetPatientTagText(caption, QStringLiteral("2612006"), true);
        EXPECT_EQ(TransplantCode, QLatin1String(c.transplantCode));
        EXPECT_EQ(DialysisCode, QLatin1String(c.dialysisCode));
        EXPECT_EQ(TransplantStatusText, QLatin1String(c.transplantText));
        EXPECT_EQ(DialysisStatusText, QLatin1String(c.dialysisText));
    }
}

TEST_F(PatientInfoTest, SavedStatusIsWhatTheNextTitleLoadReads) {
    TransplantCode = QStringLiteral("1");
    DialysisCode = QStringLiteral("1");
    // The list holds "0" and "0", yet the row ends up with "1" and "1": the values saved come from
    // the globals. The false result does not mean a failed save, as the next query finds the new
    // codes.
    EXPECT_FALSE(SaveRequestOtherInfo(QStringLiteral("2612001"), {QStringLiteral("0"), QStringLiteral("0")}));
    // In SQL, joining with || gives null when either side is null, so "11" proves that both
    // columns were written.
    EXPECT_EQ(Scalar(QStringLiteral(
                  "SELECT TransplantID || DialysisID FROM PATIENT_DATA..tbPatient2 WHERE IDNum = '2612001'")),
              QStringLiteral("11"));
    // Emptied so that the transplant text below can only come from the saved row, not from the
    // code left in memory.
    TransplantCode.clear();
    QString caption;
    GetPatientTagText(caption, QStringLiteral("2612001"), true);
    EXPECT_EQ(TransplantStatusText, QStringLiteral("Transplant"));
    EXPECT_EQ(DialysisStatusText, QStringLiteral("Pre-Dialysis"));
}

// ---- one-query lookups ----

TEST_F(PatientInfoTest, AdmissionFlagsAndPackage) {
    // The answer is the reverse of the column: true means the stay is not okayed.
    EXPECT_TRUE(GetOkeyICUFlag(QStringLiteral("2612004"))); // OkeyICU 0: cash basis
    EXPECT_TRUE(GetOkeyICUFlag(QStringLiteral("2612012"))); // null counts as not okayed
    EXPECT_FALSE(GetOkeyICUFlag(QStringLiteral("2612001")));
    // A missing row answers false, the same as an okayed stay, although a null in an existing row
    // answers true.
    EXPECT_FALSE(GetOkeyICUFlag(QStringLiteral("9999999")));
    EXPECT_TRUE(GetPatientsMedFlag(QStringLiteral(" 2612004 ")));
    EXPECT_FALSE(GetPatientsMedFlag(QStringLiteral("2612001")));
    // The type argument goes with the kind of number: "I" with an admission number, "O" with a
    // visit number ending in "B".
    EXPECT_EQ(GetPatientPackageName(QStringLiteral("2612009"), QStringLiteral("I")),
              QStringLiteral("Coronary Bypass Package"));
    EXPECT_EQ(GetPatientPackageName(QStringLiteral("2612050B"), QStringLiteral("O")),
              QStringLiteral("Hemodialysis Session Package"));
    EXPECT_EQ(GetPatientPackageName(QStringLiteral("2612001"), QStringLiteral("I")), QString());
    EXPECT_TRUE(HasPatientPackage(QStringLiteral("2612009")));
    EXPECT_FALSE(HasPatientPackage(QStringLiteral("2612001")));
    EXPECT_EQ(GetPatientClass(QStringLiteral("2612004")), QStringLiteral("S"));
    EXPECT_EQ(GetOldHospNum(QStringLiteral(" 00100001 ")), QStringLiteral("0087-551"));
    EXPECT_EQ(GetOldHospNum(QStringLiteral("00100002")), QString());
}

TEST_F(PatientInfoTest, PatientInTheUnitByTheStationOfTheRoom) {
    EXPECT_TRUE(IsPatientInICU(QStringLiteral("2612001")));
    // Case is ignored when the station is compared, but the leading blank set in the next update
    // makes it a different station.
    Db().Execute(QStringLiteral("UPDATE BUILD_FILE..tbCoRoom SET StationID = 'icu' WHERE RoomID = 'ICU-01'"));
    EXPECT_TRUE(IsPatientInICU(QStringLiteral("2612001")));
    Db().Execute(QStringLiteral("UPDATE BUILD_FILE..tbCoRoom SET StationID = ' ICU' WHERE RoomID = 'ICU-01'"));
    EXPECT_FALSE(IsPatientInICU(QStringLiteral("2612001")));
    Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET RoomID = '305' WHERE IDNum = '2612002'"));
    EXPECT_FALSE(IsPatientInICU(QStringLiteral("2612002")));
}

TEST_F(PatientInfoTest, PrecautionsComeFromTheVisitOrTheAdmissionHistory) {
    // The form of the number picks the source: a capital "B" at the end means an out-patient
    // visit, while this admission is read from tbPatientHistory, which the failure test drops to
    // break the same call.
    EXPECT_EQ(GetPatientPrecautions(QStringLiteral("2612001")), QStringLiteral("Fall precaution"));
    EXPECT_EQ(GetPatientPrecautions(QStringLiteral("2612050B")), QStringLiteral("Bleeding precaution"));
    EXPECT_EQ(GetPatientPrecautions(QStringLiteral("2612050b")), QString()); // lower-case "b" is an admission number
    EXPECT_EQ(GetPatientPrecautions(QStringLiteral("2612004")), QString());
}

TEST_F(PatientInfoTest, DiagnosesAndLinkedVisits) {
    EXPECT_EQ(GetFinalDiagnosis(QStringLiteral("2612002")), QStringLiteral("Pneumonia, severe"));
    EXPECT_EQ(GetFinalDiagnosis(QStringLiteral("2612001")), QString());
    EXPECT_EQ(GetAdmissionDiagnosis(QStringLiteral("2612001")), QStringLiteral("Acute myocardial infarction"));
    EXPECT_EQ(GetERLinkedOPDNo(QStringLiteral("2612011")), QStringLiteral("2611201B"));
    EXPECT_EQ(GetERLinkedOPDNo(QStringLiteral("2612001")), QString());
    EXPECT_EQ(GetAdmittingCommOPDNo(QStringLiteral("2612011")), QStringLiteral("2611201B"));
    // The link depends on ERNUM. With it null the visit row still exists, but the lookup no longer
    // reports it.
    Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET ERNUM = NULL WHERE IDNum = '2611201B'"));
    EXPECT_EQ(GetERLinkedOPDNo(QStringLiteral("2612011")), QString()); // not an emergency-room visit
}

TEST_F(PatientInfoTest, ProblemListGivesTheFirstProblemOnly) {
    EXPECT_EQ(GetPatientProblemList(QStringLiteral("2612012")), QStringLiteral("Pressure ulcer, sacral"));
    EXPECT_EQ(GetPatientProblemList(QStringLiteral("2612001")), QString());
    EXPECT_TRUE(HasSeparateClaimProblem(QStringLiteral("2612012")));
    EXPECT_FALSE(HasSeparateClaimProblem(QStringLiteral("2612005")));
}

TEST_F(PatientInfoTest, ALongListIsAskedForItsSeparateClaimProblemsInBatches) {
    // A hospital-wide list longer than a statement's parameters may be: the flagged stays sit in different batches.
    QStringList ids;
    // Builds fillers such as "X000003", zero-padded to six digits, so they cannot be mistaken for
    // the numeric admission numbers set below.
    for (int i = 0; i < 1200; ++i) ids << QStringLiteral("X%1").arg(i, 6, 10, QLatin1Char('0'));
    // The same flagged number is put at positions 3 and 1100, and the result is a set, so it is
    // expected once. The number at 700 has no such problem and must stay out.
    ids[3] = QStringLiteral("2612012");
    ids[1100] = QStringLiteral("2612012");
    ids[700] = QStringLiteral("2612005");
    EXPECT_EQ(WithSeparateClaimProblem(ids), QSet<QString>{QStringLiteral("2612012")});
    EXPECT_TRUE(WithSeparateClaimProblem({}).isEmpty());
}

TEST_F(PatientInfoTest, GuarantorsNamePersonalOrTheCompany) {
    const struct {
        const char* idNum;
        const char* guarantors;
    } cases[] = {
        {"2612001", "PERSONAL"},
        {"2612002", "MAXICARE HEALTHCARE CORP./PERSONAL"},
        {"2612009", "PHILIPPINE LONG DISTANCE TELEPHONE CO."},
        {"2612012", ""}, // no account at all: neither personal nor a company
        {"9999999", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetPatientAccountInfo(QLatin1String(c.idNum)), QLatin1String(c.guarantors)) << c.idNum;

    // A second account is added after the first with a slash, giving "PERSONAL/" and the company.
    Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET AccountNumII = 'C-SMDC' WHERE IDNum = '2612001'"));
    EXPECT_EQ(GetPatientAccountInfo(QStringLiteral("2612001")), QStringLiteral("PERSONAL/SM DEVELOPMENT CORP."));
    // False means the first account is the patient's own hospital number. The second account, just
    // set to a company, does not change that.
    EXPECT_FALSE(GetHospNumAndAccount(QStringLiteral("2612001")));
    EXPECT_TRUE(GetHospNumAndAccount(QStringLiteral("2612002")));
    EXPECT_TRUE(GetHospNumAndAccount(QStringLiteral("2612012"))); // an empty account differs from the number
}

// ---- failures ----

TEST_F(PatientInfoTest, TrappingLookupsShowTheErrorAndAnswerEmpty) {
    Db().Execute(QStringLiteral("DROP TABLE PATIENT_DATA..tbPatientHistory"));
    Db().Execute(QStringLiteral("DROP TABLE PATIENT_DATA..tbPatient2"));
    Db().Execute(QStringLiteral("DROP TABLE STATION..tbPatientProblem"));
    // One message for each of the next five calls. HasPatientPackage fails without showing any,
    // and the last three calls throw, so neither may use up an expected message.
    for (int i = 0; i < 5; ++i)
        prompter().ExpectMessageContaining(kCommonError);
    EXPECT_EQ(GetPatientPrecautions(QStringLiteral("2612001")), QString());
    EXPECT_EQ(GetFinalDiagnosis(QStringLiteral("2612002")), QString());
    EXPECT_EQ(GetAdmissionDiagnosis(QStringLiteral("2612001")), QString());
    EXPECT_EQ(GetPatientClass(QStringLiteral("2612004")), QString());
    EXPECT_FALSE(HasSeparateClaimProblem(QStringLiteral("2612012")));
    EXPECT_FALSE(HasPatientPackage(QStringLiteral("2612009"))); // silently
    // These lookups do not trap: the caller gets the exception and must handle it.
    EXPECT_THROW(GetOkeyICUFlag(QStringLiteral("2612004")), db::Error);
    EXPECT_THROW(GetPatientProblemList(QStringLiteral("2612012")), db::Error);
    QString caption;
    EXPECT_THROW(GetPatientTagText(caption, QStringLiteral("2612005"), false), db::Error);
}

TEST_F(PatientInfoTest, GuarantorsSkipAStepThatCannotBeRead) {
    // Renaming the column breaks only the reading of the second account. The first is still found,
    // so the answer loses its "/PERSONAL" part instead of becoming empty.
    Db().Execute(QStringLiteral("ALTER TABLE PATIENT_DATA..tbPatient RENAME COLUMN AccountNumII TO AccountNum2"));
    EXPECT_EQ(GetPatientAccountInfo(QStringLiteral("2612002")), QStringLiteral("MAXICARE HEALTHCARE CORP."));
    EXPECT_TRUE(prompter().Messages().empty());
}

} // namespace
