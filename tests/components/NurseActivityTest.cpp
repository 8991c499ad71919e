/*
 * Asks three registered services for a patient's results, stays and treatments, and compares the
 * recordsets they return with the rows of the test database. Each test creates its service by
 * registered name, passes the connection string of the program's open database with an admission
 * or hospital number, and reads columns out of the answer. Kinds travel as digit strings, and each
 * service has its own numbering: "1" asks clsResults for X-ray transactions but
 * clsConfinementResults for medicines.
 */
#include "QuellmarTest.h"
#include "components/FamilyComponents.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"

namespace {

class NurseActivity : public QuellmarTest {
protected:
    // The services take a connection string, not a connection object. It has to be the string of
    // the database that is already open: another one, such as DSN=elsewhere, makes GetResults
    // throw.
    static QString Connection() { return modGlobals::Db().ConnectionString(); }
    // Walks from the current row to the end, so the list keeps the row order and the duplicates;
    // an empty recordset gives an empty list.
    static QStringList Column(db::Recordset rs, const QString& field) {
        QStringList values;
        for (; !rs.Eof(); rs.MoveNext()) values << rs.Fields(field).Text();
        return values;
    }
};

TEST_F(NurseActivity, ResultsOfEachKindNewestFirst) {
    auto service = components::CreateAs<components::clsResults>(QStringLiteral("Fennomar.clsResults"));
    // The lists are compared in order and length, so a row out of sequence fails as surely as a
    // missing one. The padded " 2612005 " must find the same admission as the bare number, and an
    // admission without results of a kind gives no rows rather than an error. Kind 4 has no TRANS.
    // NO column, so its rows are told apart by RequestNum.
    struct Case {
        const char* kind;
        const char* IdNum;
        const char* key;
        QStringList rows;
    } cases[] = {
        {"1", "2612001", "TRANS. NO", {"XR-26-1002", "XR-26-1001"}},
        {"2", "2612002", "TRANS. NO", {"US-26-2002"}},
        {"3", " 2612005 ", "TRANS. NO", {"CT-26-3002"}},
        {"1", "2612004", "TRANS. NO", {}},
        {"4", "2612001", "RequestNum",
         {"RQ-26-000501", "LB-0051113", "LB-0051112", "LB-0051114", "LB-0051111", "LB-0051110"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Column(service->GetResults(Connection(), QString::fromLatin1(c.IdNum), QString::fromLatin1(c.kind)),
                         QString::fromLatin1(c.key)),
                  c.rows)
            << c.kind << " " << c.IdNum;

    // Fields are read from the first row, here the single CT row CT-26-3002 of the table above.
    db::Recordset ct = service->GetResults(Connection(), QStringLiteral("2612005"), QStringLiteral("3"));
    EXPECT_EQ(ct.Fields(QStringLiteral("DR. LASTNAME")).Text(), QStringLiteral("De Leon"));
    EXPECT_EQ(ct.Fields(QStringLiteral("Dr. MiddleName")).Text(), QStringLiteral("Sison"));
    EXPECT_EQ(ct.Fields(QStringLiteral("RESULT DATE")).Text(), QStringLiteral("12/09/2026 04:30:00 AM"));
    db::Recordset lab = service->GetResults(Connection(), QStringLiteral("2612001"), QStringLiteral("4"));
    // The newest first: the panic potassium's electrolytes.
    EXPECT_EQ(lab.Fields(QStringLiteral("SectionName")).Text(), QStringLiteral("CLINICAL CHEMISTRY"));
    EXPECT_TRUE(lab.HasField(QStringLiteral("Reference")) && lab.HasField(QStringLiteral("LabExamID")));
}

TEST_F(NurseActivity, AnUnknownKindOrAForeignConnectionIsAnError) {
    auto results = components::CreateAs<components::clsResults>(QStringLiteral("Fennomar.clsResults"));
    auto stays = components::CreateAs<components::clsConfinementResults>(QStringLiteral("Fennomar.clsConfinementResults"));
    // The first two calls are wrong in the kind alone. The third has a valid admission and kind,
    // so its error can come from nothing but the connection string.
    EXPECT_THROW(results->GetResults(Connection(), QStringLiteral("2612001"), QStringLiteral("5")), db::Error);
    EXPECT_THROW(stays->GetConfinementResults(Connection(), QStringLiteral("2612001"), QStringLiteral("9")), db::Error);
    EXPECT_THROW(results->GetResults(QStringLiteral("DSN=elsewhere"), QStringLiteral("2612001"), QStringLiteral("1")),
                 db::Error);
}

TEST_F(NurseActivity, StaysOfThePatientUpToTheAdmission) {
    auto service = components::CreateAs<components::clsConfinement>(QStringLiteral("Fennomar.clsConfinement"));
    // The bound is the exact admission moment stored for 2612011. That stay is still expected in
    // the list, so a stay that starts at the bound itself counts.
    const QDateTime admitted = modGlobals::Db()
                                   .Open(QStringLiteral("SELECT AdmDate FROM PATIENT_DATA..tbPatient WHERE IDNum = ?"),
                                         {QStringLiteral("2612011")})
                                   .Fields(0)
                                   .DateTime();
    db::Recordset rs = service->GetConfinementPeriod(Connection(), QStringLiteral("00100011"), admitted);
    EXPECT_EQ(Column(rs, QStringLiteral("Admision No.")), (QStringList{"2612011", "2611201B"}));
    EXPECT_EQ(Column(rs, QStringLiteral("Room")), (QStringList{"ICU-11", "ER/OPD"}));
    EXPECT_TRUE(rs.Fields(QStringLiteral("Discharged Date/Time")).Text().isEmpty()); // still admitted
    // The date as the chart header shows it serves too; a date before every stay lists none.
    EXPECT_EQ(service->GetConfinementPeriod(Connection(), QStringLiteral("00100011"), admitted.addDays(-1)).RecordCount(),
              0);
    EXPECT_EQ(service
                  ->GetConfinementPeriod(Connection(), QStringLiteral("00100011"),
                                         QVariant(admitted.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP"))))
                  .RecordCount(),
              2);
}

TEST_F(NurseActivity, WhatAStayReceivedByKindWithReadingsAsPlainText) {
    auto service =
        components::CreateAs<components::clsConfinementResults>(QStringLiteral("Fennomar.clsConfinementResults"));
    // Two X-rays of the same name stay two rows: the list holds what was done, not the distinct
    // examinations.
    struct Case {
        const char* kind;
        QStringList exams;
    } cases[] = {{"2", {"Chest X-ray Portable", "Chest X-ray Portable"}},
                 {"3", {"Whole Abdomen Ultrasound"}},
                 {"4", {"CT Scan Head Plain"}}};
    for (const Case& c : cases)
        EXPECT_EQ(Column(service->GetConfinementResults(Connection(), QStringLiteral("2612001"),
                                                        QString::fromLatin1(c.kind)),
                         QStringLiteral("Examination")),
                  c.exams)
            << c.kind;
    const QStringList readings = Column(
        service->GetConfinementResults(Connection(), QStringLiteral("2612001"), QStringLiteral("2")),
        QStringLiteral("Interpretation"));
    // Must stop the test when it fails, because the next check indexes the second reading. That
    // reading has to hold a real line break after FINDINGS:.
    ASSERT_EQ(readings.size(), 2);
    EXPECT_TRUE(readings[1].startsWith(QStringLiteral("FINDINGS:\nThe heart remains enlarged")));
    db::Recordset medicines = service->GetConfinementResults(Connection(), QStringLiteral("2612001"), QStringLiteral("1"));
    ASSERT_FALSE(medicines.Eof());
    EXPECT_FALSE(medicines.Fields(QStringLiteral("Drug Name")).Text().isEmpty());
    EXPECT_TRUE(medicines.HasField(QStringLiteral("Dosage")) && medicines.HasField(QStringLiteral("Quantity")));
}

} // namespace
