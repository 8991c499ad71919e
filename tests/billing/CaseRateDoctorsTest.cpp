// The patient's doctors in the case-rate discharge order's fee grids: the saved fees, or the doctors of the
// admission listed once each, and the doctors' roles.
#include "DischargeOrderFixture.h"
#include "ServerRoad.h"

#include <QAction>
#include <QMenu>

namespace {

// On each road: the embedded database, and the demo behind a server through the installed driver.
class CaseRateDoctors : public server_road::OnEachRoad<DischargeOrderTest> {
protected:
    static QStringList Codes(const ui::FlexGrid* grid) {
        QStringList codes;
        for (int r = 1; r < grid->Rows(); ++r) codes << grid->TextMatrix(r, 0);
        return codes;
    }
    static quint32 TextColor(const ui::FlexGrid* grid, int row) {
        return ui::ToColorRef(grid->item(row, 1)->foreground().color());
    }
};

TEST_P(CaseRateDoctors, TheAdmissionsDoctorsAreListedOnceEach) {
    struct Case {
        bool has3rd4th;
        QStringList others;
    };
    // 2612001: attending 101 and 103, 3rd and 4th 104 and 108, admitted by 101, referred by 107.
    const std::vector<Case> cases{{false, {QStringLiteral("103"), QStringLiteral("107")}},
                                  {true,
                                   {QStringLiteral("103"), QStringLiteral("104"), QStringLiteral("108"),
                                    QStringLiteral("107")}}};
    Open(QStringLiteral("2612001"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.has3rd4th);
        Switch(QStringLiteral("NurseHas3rd4thDxFields"), c.has3rd4th);
        frmHBPSCaseRate* w = LoadCaseRate(QStringLiteral("2612001"));
        // The first attending doctor heads the first case rate, in blue, and is not listed again as admitting.
        EXPECT_EQ(Codes(w->flxCaseRate1Dr), QStringList{QStringLiteral("101")});
        EXPECT_EQ(w->flxCaseRate1Dr->TextMatrix(1, 1), QStringLiteral("Aquino, Roberto Diaz"));
        EXPECT_EQ(TextColor(w->flxCaseRate1Dr, 1), 0xFF0000u);
        EXPECT_TRUE(w->flxCaseRate1Dr->TextMatrix(1, 2).isEmpty());
        QStringList others = Codes(w->mshflxPF);
        others.removeAll(QString());
        EXPECT_EQ(others, c.others);
        ui::Forms::Unload(w);
    }
}

TEST_P(CaseRateDoctors, AdditionalDoctorsComeLastAndOnlyOnce) {
    Open(QStringLiteral("2612002"));
    // 2612002: attending 102; the nephrologist 104 was called in, and 102 is listed among the called-in too.
    frmHBPSCaseRate* w = LoadCaseRate(QStringLiteral("2612002"));
    EXPECT_EQ(Codes(w->flxCaseRate1Dr), QStringList{QStringLiteral("102")});
    QStringList others = Codes(w->mshflxPF);
    EXPECT_EQ(others.last(), QStringLiteral("104"));
    EXPECT_EQ(others.count(QStringLiteral("102")), 0);
    // With all fees in one grid the attending doctor stands there as the physician.
    Switch(QStringLiteral("HideCaseRateOptions"), true);
    ui::Forms::Unload(w);
    w = LoadCaseRate(QStringLiteral("2612002"));
    EXPECT_EQ(w->mshflxPF->TextMatrix(1, 0), QStringLiteral("102"));
    EXPECT_EQ(w->mshflxPF->TextMatrix(1, 3), QStringLiteral("PHYSICIAN"));
}

TEST_P(CaseRateDoctors, SavedFeesAreShownAgainAndNobodyIsListedBesideThem) {
    Open(QStringLiteral("2612002"));
    Db().Execute(QStringLiteral(
        "INSERT INTO STATION..tbNurseProfFees (IDNum, DoctorID, DoctorName, PF, OrderNumber, CaseType, RoleID) VALUES "
        "('2612002', '105', 'Estrada, Antonio Reyes', 0, '2', '', '2'), "
        "('2612002', '106', 'Fernandez, Lourdes Santos', 4500.5, '1', '', '3'), "
        "('2612002', '102', 'Bautista, Elena Cruz', 12000, '1', '1', '1')"));
    frmHBPSCaseRate* w = LoadCaseRate(QStringLiteral("2612002"));
    EXPECT_EQ(Codes(w->mshflxPF), (QStringList{QStringLiteral("106"), QStringLiteral("105")}));
    EXPECT_EQ(w->mshflxPF->TextMatrix(1, 2), QStringLiteral("4,501"));
    EXPECT_EQ(w->mshflxPF->TextMatrix(2, 2), QStringLiteral("0"));
    EXPECT_EQ(Codes(w->flxCaseRate1Dr), QStringList{QStringLiteral("102")});
    EXPECT_EQ(w->flxCaseRate1Dr->TextMatrix(1, 2), QStringLiteral("12,000"));
    EXPECT_EQ(Codes(w->flxCaseRate2Dr), QStringList{QString()});
    ui::Forms::Unload(w);
    // At BRAV with the fees in one grid and the roles shown: every row in its role's colour, the legend and menu.
    Hospital(QStringLiteral("ClientName"), QStringLiteral("BRAV"));
    Switch(QStringLiteral("HideCaseRateOptions"), true);
    Switch(QStringLiteral("NurseShowDoctorRoles"), true);
    w = LoadCaseRate(QStringLiteral("2612002"));
    EXPECT_EQ(Codes(w->mshflxPF), (QStringList{QStringLiteral("106"), QStringLiteral("102"), QStringLiteral("105")}));
    EXPECT_EQ(w->mshflxPF->TextMatrix(1, 3), QStringLiteral("ANESTHESIOLOGIST"));
    EXPECT_EQ(TextColor(w->mshflxPF, 1), 32768u);
    EXPECT_EQ(TextColor(w->mshflxPF, 3), 255u);
    QStringList legend;
    for (QLabel* l : w->lblRoles)
        if (!l->isHidden()) legend << l->text();
    EXPECT_EQ(legend, (QStringList{QStringLiteral("ANESTHESIOLOGIST"), QStringLiteral("PHYSICIAN"),
                                   QStringLiteral("SURGEON")}));
    EXPECT_EQ(w->mnuRoles.size(), 3u);
    EXPECT_EQ(w->GetRoleColor(QStringLiteral("NO SUCH ROLE")), 0);
}

INSTANTIATE_TEST_SUITE_P(Roads, CaseRateDoctors, ::testing::ValuesIn(server_road::kRoads), server_road::RoadName);

} // namespace
