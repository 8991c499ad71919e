// An assessed item another station takes off the hospital's file while the nurse signs its revocation, in each of the
// three assessment windows and by each road to the revocation: nothing is revoked, she is told the item is no longer
// on file, and the list is read again without it.
#include "AssessmentFixture.h"
#include "ServerRoad.h"
#include "platform/text/Text.h"
#include "platform/ui/ChangedElsewhere.h"

#include <QPushButton>

namespace {

enum class Window { Cash, Clinical, WalkIn };

class AssessedItemGoneWhileRevoking : public server_road::OnEachRoad<AssessmentTest> {
protected:
    void SetUp() override {
        AssessmentTest::SetUp();
        AmountsShownWithoutSlips();
    }
    void TearDown() override {
        for (const char* name : {"frmAssessmentEntry", "frmAssessmentClinical"})
            ui::UnregisterWindow(QLatin1String(name));
        server_road::OnEachRoad<AssessmentTest>::TearDown();
    }
    // Two ventilator days saved for the demo patient through the cash window.
    frmCashAssessment* AssessTwoVentilatorDays() {
        frmCashAssessment* cash = OpenCash();
        if (!cash) return nullptr;
        for (int day = 0; day < 2; ++day) {
            Item(cash, QStringLiteral("IE"), QStringLiteral("MVEN"));
            Type(cash, QStringLiteral("1"));
            prompter().ExpectMessage(kConfirmAssessment, ui::Answer::Yes);
            AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
            cash->Command1[0]->click();
            prompter().VerifyDone();
        }
        return cash;
    }
    // The window, shown with two ventilator days listed; nullptr when it could not be made.
    AssessmentFrame* ShowWithTwoItems(Window window) {
        if (window == Window::WalkIn) {
            frmAssessmentEntry* w = OpenWalkIn();
            if (!w) return nullptr;
            gesture::Show(w);
            for (const char* customer : {"SANTOS, ANA", "REYES, LITO"})
                if (Sell(w, QLatin1String(customer), QStringLiteral("IE"), QStringLiteral("MVEN")).isEmpty())
                    return nullptr;
            gesture::Click(w->Command1[3]); // Refresh lists the walk-ins
            return w;
        }
        frmCashAssessment* cash = AssessTwoVentilatorDays();
        if (window == Window::Cash || !cash) {
            if (cash) gesture::Show(cash);
            return cash;
        }
        ui::Forms::Unload(cash);
        frmAssessmentClinical* w = Clinical();
        gesture::Show(w);
        gesture::ActivationComesBack(w);
        return w;
    }
    static int RowOfItem(AssessmentFrame* w, const QString& key) {
        for (int r = 1; r < w->mshflexList->Rows(); ++r)
            if (!key.isEmpty() && w->mshflexList->TextMatrix(r, AssessmentFrame::listKey) == key) return r;
        return -1;
    }
    static QString NewestOpenVentilatorDay(AssessmentFrame* w) {
        QString key;
        for (int r = 1; r < w->mshflexList->Rows(); ++r)
            if (w->mshflexList->TextMatrix(r, 4) == u"MVEN" &&
                w->mshflexList->TextMatrix(r, AssessmentFrame::listStatus) == u"Open" &&
                w->mshflexList->TextMatrix(r, AssessmentFrame::listKey).toLongLong() > key.toLongLong())
                key = w->mshflexList->TextMatrix(r, AssessmentFrame::listKey);
        return key;
    }
    // By each road in turn (the Revoke button, a double-click on the item), another station takes the newest item off
    // the file while she signs its revocation.
    void RevokeEachWhileItGoes(Window window) {
        AssessmentFrame* w = ShowWithTwoItems(window);
        ASSERT_NE(w, nullptr);
        for (const bool byButton : {true, false}) {
            SCOPED_TRACE(byButton ? "the Revoke button" : "a double-click on the item");
            const QString key = NewestOpenVentilatorDay(w);
            const int row = RowOfItem(w, key);
            ASSERT_GT(row, 0);
            gesture::ClickCell(w->mshflexList, row, AssessmentFrame::listName);
            const qint64 itemsBefore = Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbCashAssessment"));
            if (window == Window::Clinical)
                prompter().ExpectMessage(QStringLiteral("Are you sure you want to revoke ") +
                                             w->mshflexList->TextMatrix(row, AssessmentFrame::listDescription) +
                                             QStringLiteral("?"),
                                         ui::Answer::Yes);
            AnswerUserValidation(prompter(), QStringLiteral("HN2001"), QStringLiteral("head1"),
                                 QStringLiteral("Wrong item"), [&] {
                                     const auto other = db::Connection::OpenEmbedded(DataFolder());
                                     other->Execute(QStringLiteral("DELETE FROM STATION..tbCashAssessment WHERE "
                                                                   "AssessID = ?"),
                                                    {key});
                                 });
            prompter().ExpectMessage(ui::ChangedBeforeItWentText(QStringLiteral("this assessed item"),
                                                                 ui::Gone::Revoked, ui::Elsewhere::Deleted));
            if (byButton)
                gesture::Click(w->cmdOption[1]);
            else
                gesture::DoubleClickCell(w->mshflexList, row, AssessmentFrame::listName);
            prompter().VerifyDone();
            EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbCashAssessment")), itemsBefore - 1);
            EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbCashAssessment WHERE RecordStatus = 'R'")),
                      0);
            // The list is read again, without the item.
            EXPECT_EQ(RowOfItem(w, key), -1);
        }
    }
};

TEST_P(AssessedItemGoneWhileRevoking, CashAssessment) {
    RevokeEachWhileItGoes(Window::Cash);
}

TEST_P(AssessedItemGoneWhileRevoking, ClinicalAssessment) {
    RevokeEachWhileItGoes(Window::Clinical);
}

TEST_P(AssessedItemGoneWhileRevoking, WalkInAssessment) {
    RevokeEachWhileItGoes(Window::WalkIn);
}

INSTANTIATE_TEST_SUITE_P(Roads, AssessedItemGoneWhileRevoking, ::testing::ValuesIn(server_road::kRoads),
                         server_road::RoadName);

} // namespace
