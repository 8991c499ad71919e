// A procedure header may give a parameter a default ("@ForCounselling = NULL"), as the hospital's server does: a
// call that leaves it out runs with the default, one that leaves out a parameter without a default is refused.
#include "QuellmarTest.h"

namespace {

class ProcedureDefaults : public QuellmarTest {
protected:
    void SetUp() override {
        QuellmarTest::SetUp();
        Db().Execute(QStringLiteral("INSERT INTO main.catalogue_procedures (database_name, name, body) VALUES "
                                    "('STATION', 'EchoDefaults', 'SELECT @A AS A, @B AS B, @C AS C, @D AS D')"));
        const struct {
            int position;
            const char* name;
            int hasDefault;
            QVariant value;
        } parameters[] = {{1, "@A", 0, QVariant()},
                          {2, "@B", 1, QVariant()},
                          {3, "@C", 1, QStringLiteral("0")},
                          {4, "@D", 1, QStringLiteral("it's")}};
        for (const auto& p : parameters)
            Db().Execute(QStringLiteral("INSERT INTO main.catalogue_parameters (database_name, procedure_name, "
                                        "ordinal_position, parameter_name, has_default, default_value) VALUES "
                                        "('STATION', 'EchoDefaults', ?, ?, ?, ?)"),
                         {p.position, QString::fromLatin1(p.name), p.hasDefault, p.value});
    }
};

TEST_F(ProcedureDefaults, LeftOutParametersTakeTheirDefaults) {
    db::Recordset rs = Db().Open(QStringLiteral("STATION..EchoDefaults ?, ?"), {QStringLiteral("a"), QStringLiteral("b")});
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Fields(QStringLiteral("A")).Text(), QStringLiteral("a"));
    EXPECT_EQ(rs.Fields(QStringLiteral("B")).Text(), QStringLiteral("b"));
    EXPECT_EQ(rs.Fields(QStringLiteral("C")).Text(), QStringLiteral("0"));
    EXPECT_EQ(rs.Fields(QStringLiteral("D")).Text(), QStringLiteral("it's"));
    rs = Db().Open(QStringLiteral("STATION..EchoDefaults ?"), {QStringLiteral("a")});
    EXPECT_TRUE(rs.Fields(QStringLiteral("B")).Value().isNull());
}

TEST_F(ProcedureDefaults, AParameterWithoutDefaultMustBeGiven) {
    try {
        Db().Open(QStringLiteral("STATION..EchoDefaults"));
        ADD_FAILURE() << "a call without @A ran";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.Description().contains(QStringLiteral("@A"))) << e.Description().toStdString();
    }
}

// The demo database's headers are read with their defaults: the diet order's counselling mark may be left out.
TEST_F(ProcedureDefaults, HeadersOfTheDemoDatabaseKeepTheirDefaults) {
    const db::Recordset rs = Db().Open(QStringLiteral(
        "SELECT parameter_name, has_default FROM main.catalogue_parameters WHERE procedure_name = 'Nurse_AppendDiet' "
        "ORDER BY ordinal_position"));
    QStringList defaults;
    for (db::Recordset r = rs; !r.Eof(); r.MoveNext())
        if (r.Fields(1).Int()) defaults << r.Fields(0).Text();
    EXPECT_EQ(defaults, QStringList{QStringLiteral("@ForCounselling")});
}

} // namespace
