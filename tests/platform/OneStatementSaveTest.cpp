// A write the station sends outside a save (the medicine list's refresh, a revocation of one statement) goes to a
// hospital's server as a save of its own, with its mark. The rule that a save changes only the rows it read under its
// lock is a nurse's save's: it holds inside her save, and for such a write no more where saves are marked than where
// they are not.
#include "LostAnswerLink.h"
#include "QuellmarTest.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"

namespace {

class OneStatementSave : public QuellmarTest {};

TEST_F(OneStatementSave, ChangesRowsItDidNotReadWhereSavesAreMarkedAsWhereTheyAreNot) {
    const std::shared_ptr<lost_answer::Link> link = lost_answer::Open(DataFolder());
    const std::unique_ptr<db::Connection> station = lost_answer::Connect(link);
    const QString idNum =
        Db().Inspect(QStringLiteral("SELECT MIN(IDNum) FROM STATION.tbNursePatientMedicines")).Fields(0).Text();
    ASSERT_FALSE(idNum.isEmpty());
    const QString refresh =
        QStringLiteral("UPDATE STATION..tbNursePatientMedicines SET QtyAdministered = QtyAdministered WHERE IDNum = ?");
    for (const bool marks : {false, true}) {
        SCOPED_TRACE(marks ? "saves marked" : "saves not marked");
        link->marksSaves = marks;
        qint64 changed = 0;
        EXPECT_NO_THROW(changed = station->Execute(refresh, {idNum}));
        EXPECT_GT(changed, 0);
    }
    // Inside a save the rows it changes are the rows it read under its lock.
    db::Transaction save(*station);
    EXPECT_THROW(station->Execute(refresh, {idNum}), db::Error);
}

} // namespace
