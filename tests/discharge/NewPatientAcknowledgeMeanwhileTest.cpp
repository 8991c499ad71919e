// The unit's nurse acknowledges the new patient 2612006 (ICU-06, come directly) while admitting, at a workstation of
// its own, changes his admission: she picked him as the list showed him and signs. Whatever admitting changed
// meanwhile, he is not acknowledged, nothing is logged, and she is told the true cause.
#include "AnsweredWhileAdmittingChanges.h"
#include "DischargeFixture.h"
#include "discharge/frmNewPatients.h"
#include "platform/db/Connection.h"
#include "platform/ui/ChangedElsewhere.h"
#include "platform/ui/PlainText.h"

using namespace modGlobals;

namespace {

const QString kAcknowledgedMeanwhileShape = QStringLiteral("new patient acknowledged while admitting changes him");

// What admitting does to 2612006's admission while she signs, by the name the lead gives it.
void AdmittingChangesTheAdmission(db::Connection& db, const QString& change) {
    const QString update = QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET ");
    const QString his = QStringLiteral(" WHERE IDNum = '2612006'");
    if (change == u"room")
        db.Execute(update + QStringLiteral("RoomID = ?") + his, {QStringLiteral("ICU-15")});
    else if (change == u"admission time")
        db.Execute(update + QStringLiteral("AdmDate = DATEADD(minute, -30, AdmDate)") + his);
    else if (change == u"another station")
        db.Execute(update + QStringLiteral("RoomID = ?") + his, {QStringLiteral("201")});
    else if (change == u"deleted")
        db.Execute(QStringLiteral("DELETE FROM PATIENT_DATA..tbPatient") + his);
    else // taken in at another workstation of the unit
        db.Execute(QStringLiteral("INSERT INTO STATION..tbNurseNewPatientAcknowledgement (IDNum, AcknowledgedBy) "
                                  "VALUES ('2612006', 'N1002')"));
}

struct AcknowledgedMeanwhile {
    const char* change; // as AdmittingChangesTheAdmission names it; "acknowledged": taken in at another workstation
    const char* name;
    enum class Told { Changed, Gone, Acknowledged } told;
};

void PrintTo(const AcknowledgedMeanwhile& change, std::ostream* os) {
    *os << change.name;
}

} // namespace

class NewPatientAcknowledgeMeanwhileFixture : public DischargeTest {};

// A workstation of the two: A is admitting, B the unit's nurse.
class NewPatientAcknowledgeMeanwhileStation : public NewPatientAcknowledgeMeanwhileFixture {};

TEST_F(NewPatientAcknowledgeMeanwhileStation, AcknowledgesWhileAdmittingChangesHim) {
    if (!two_stations::IsStation(kAcknowledgedMeanwhileShape)) GTEST_SKIP() << "run by the two-station tests only";
    CurrentUser->UseConnection(db::Connection::OpenEmbedded(two_stations::Folder()));
    SignInAs(QStringLiteral("N1001"), QStringLiteral("nurse1"));
    const QString change = qEnvironmentVariable("QUELLMAR_ACKNOWLEDGE_CHANGE");
    // His admission as admitting keeps it, put back before every round; what it leaves empty stays so.
    QStringList columns;
    db::Params values;
    const db::Recordset row =
        Db().Open(QStringLiteral("SELECT * FROM PATIENT_DATA..tbPatient WHERE IDNum = '2612006'"));
    ASSERT_FALSE(row.Eof());
    for (int f = 0; f < row.FieldCount(); ++f)
        if (!row.ValueAt(f).isNull()) {
            columns << row.FieldNames().at(f);
            values << row.ValueAt(f);
        }
    const auto putBack = [&] {
        Db().Execute(QStringLiteral("DELETE FROM PATIENT_DATA..tbPatient WHERE IDNum = '2612006'"));
        Db().Execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (%1) VALUES (%2)")
                         .arg(columns.join(QStringLiteral(", ")),
                              QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                     values);
        Db().Execute(QStringLiteral("DELETE FROM STATION..tbNurseNewPatientAcknowledgement WHERE IDNum = '2612006'"));
    };
    // She opens the new patients, picks him, and acknowledges him.
    const auto acknowledge = [](two_stations::RecordingPrompter& nurse) {
        discharge::frmNewPatients w;
        EXPECT_TRUE(w.Refresh());
        gesture::Show(&w);
        const int row = RowOfPatient(*w.grdNewPx, QStringLiteral("2612006"), 2);
        EXPECT_GE(row, 1);
        if (row < 1) return QString();
        const QString name = w.grdNewPx->TextMatrix(row, 3);
        gesture::ClickCell(w.grdNewPx, row, 3);
        nurse.told.clear();
        gesture::Click(w.cmdAcknowledge);
        return name;
    };
    answered_meanwhile::RunRounds({putBack, [&] { AdmittingChangesTheAdmission(Db(), change); }, acknowledge});
}

class NewPatientAcknowledgeMeanwhile : public NewPatientAcknowledgeMeanwhileFixture,
                                       public ::testing::WithParamInterface<AcknowledgedMeanwhile> {};

// Ten rounds: in each she is told the true cause; after all of them she took nobody in and logged nothing.
TEST_P(NewPatientAcknowledgeMeanwhile, HeIsNotAcknowledgedAndSheIsToldWhy) {
    const AcknowledgedMeanwhile& c = GetParam();
    QProcessEnvironment env = WorkstationEnvironment();
    env.insert(QStringLiteral("QUELLMAR_ACKNOWLEDGE_CHANGE"), QString::fromLatin1(c.change));
    const two_stations::Rounds rounds =
        two_stations::Run(kAcknowledgedMeanwhileShape,
                          QStringLiteral("NewPatientAcknowledgeMeanwhileStation.AcknowledgesWhileAdmittingChangesHim"),
                          env, DataFolder());
    const QString admission = QStringLiteral("this patient's admission");
    for (int round = 1; round <= two_stations::kRounds; ++round) {
        const QString name = rounds.saw[size_t(round)][1];
        const QString told =
            c.told == AcknowledgedMeanwhile::Told::Changed
                ? ui::ChangedBeforeItWentText(admission, ui::Gone::Acknowledged)
            : c.told == AcknowledgedMeanwhile::Told::Gone
                ? ui::ChangedBeforeItWentText(admission, ui::Gone::Acknowledged, ui::Elsewhere::Deleted)
                : QStringLiteral("Patient ") + ui::Isolated(name) +
                      QStringLiteral(" has already been acknowledged at another workstation.");
        EXPECT_FALSE(name.isEmpty()) << "round " << round << "\n" << rounds.output.toStdString();
        EXPECT_EQ(rounds.told[size_t(round)][0].toStdString(), "") << "admitting, round " << round;
        EXPECT_EQ(rounds.told[size_t(round)][1].toStdString(), told.toStdString()) << "round " << round;
    }
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseNewPatientAcknowledgement WHERE IDNum = "
                                   "'2612006' AND AcknowledgedBy = 'N1001'")),
              0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE IDNum = '2612006' AND Remarks = "
                                   "'PX ACKNOWLEDGED'")),
              0);
}

namespace {
const AcknowledgedMeanwhile kAcknowledgedMeanwhile[] = {
    {"room", "Room", AcknowledgedMeanwhile::Told::Changed},
    {"admission time", "AdmissionTime", AcknowledgedMeanwhile::Told::Changed},
    {"another station", "AnotherStation", AcknowledgedMeanwhile::Told::Changed},
    {"deleted", "Deleted", AcknowledgedMeanwhile::Told::Gone},
    {"acknowledged", "Acknowledged", AcknowledgedMeanwhile::Told::Acknowledged},
};
} // namespace

INSTANTIATE_TEST_SUITE_P(ByChange, NewPatientAcknowledgeMeanwhile, ::testing::ValuesIn(kAcknowledgedMeanwhile),
                         [](const ::testing::TestParamInfo<AcknowledgedMeanwhile>& info) {
                             return std::string(info.param.name);
                         });
