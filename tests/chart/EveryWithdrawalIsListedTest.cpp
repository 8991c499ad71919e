// Every command that deletes, revokes or cancels a stored row, on every window the station opens by name and on the
// chart, is listed here with the test that changes its row at another station between her question and her
// signature and finds nothing gone and her told. A command the list does not know fails the census: a new one is
// given its test before it is listed.
#include "EveryWindowFixture.h"

#include <QAbstractButton>
#include <QRegularExpression>
#include <map>

namespace {

// What each withdrawing command is. One that takes a stored row away names the test that changes the row at another
// station while she is asked; one that only closes its window, leaves an edit or drops a line not yet sent lets go of
// nothing stored; one that still compares only the row's status with the list is owed its comparison.
enum class Withdrawal { Compared, NothingStored, StatusOnly };
struct Listed {
    Withdrawal kind;
    const char* what;
};
const std::map<QString, Listed>& Withdrawals() {
    using enum Withdrawal;
    static const std::map<QString, Listed> known = {
        {QStringLiteral("frmFinal/cmdDeleteVitalSign"),
         {Compared, "DeletionTwoStations.AReadingCorrectedWhileHerDeletionWaitsForHerSignatureIsNotDeleted"}},
        {QStringLiteral("frmFinal/cmdDeleteNote"),
         {Compared, "DeletionTwoStations.ANoteCorrectedWhileHerDeletionWaitsForHerSignatureIsNotDeleted"}},
        {QStringLiteral("frmFinal/cmdCancelEditVitalSigns"), {NothingStored, "leaves the reading's correction"}},
        {QStringLiteral("frmFinal/imgRequest_1"), {NothingStored, "enlarges the cancelled requests' list"}},
        {QStringLiteral("frmFinal/cmdDelete"), {NothingStored, "drops the order not yet sent"}},
        // The pending request's cancellation is the pending list's double-click, a list and not a command:
        // ActivityTabTest.ARequestChangedWhileSheSignsIsNotCancelled.
        {QStringLiteral("frmAssessmentClinical/Command1_4"), {NothingStored, "drops the line not yet saved"}},
        {QStringLiteral("frmAssessmentEntry/Command1_4"), {NothingStored, "drops the line not yet saved"}},
        {QStringLiteral("frmCashAssessment/Command1_4"), {NothingStored, "drops the line not yet saved"}},
        {QStringLiteral("frmAssessmentClinical/cmdOption_1"),
         {Compared, "AssessmentSaveTest.AnItemChangedWhileSheSignsIsNotRevoked"}},
        {QStringLiteral("frmAssessmentEntry/cmdOption_1"),
         {Compared, "AssessmentSaveTest.AnItemChangedWhileSheSignsIsNotRevoked"}},
        {QStringLiteral("frmCashAssessment/cmdOption_1"),
         {Compared, "AssessmentSaveTest.AnItemChangedWhileSheSignsIsNotRevoked"}},
        {QStringLiteral("frmCharge/Command1_4"), {NothingStored, "drops the line not yet posted"}},
        {QStringLiteral("frmCharge/cmdOption_1"),
         {Compared, "RevokeConfirmedLine.ALineAnotherStationTookBackWhileSheWasAskedIsRefusedNamingTheOtherStation"}},
        {QStringLiteral("frmRecievable/Command1_4"), {NothingStored, "drops the line not yet posted"}},
        {QStringLiteral("frmRecievable/cmdOption_1"), {Compared, "the charge's line compared as confirmed"}},
        {QStringLiteral("frmCancelMaintainedRoom/cmdOption_0"),
         {Compared, "MaintainedRoomTest.ARoomChangedWhileSheIsAskedIsNotRevoked"}},
        {QStringLiteral("frmHBPS/cmdRevoke"), {Compared, "the stored order compared as seen"}},
        {QStringLiteral("frmHBPSCaseRate/cmdRevoke"),
         {Compared, "CaseRateDischargeOrder.ARevokeThatFailsOrFindsTheOrderMovedOnTakesNothingAway"}},
        {QStringLiteral("frmHomeMeds/cmdOption"), {Compared, "TakeHomeTest.ARequestChangedWhileSheSignsIsNotRevoked"}},
        {QStringLiteral("frmTranscriptionStatus/cmdOption_0"),
         {Compared, "TranscriptionTest.ANoteChangedWhileSheIsAskedIsNotRevoked"}},
        {QStringLiteral("frmHomeMeds/cmdMedOption_2"), {NothingStored, "leaves the entry"}},
        {QStringLiteral("frmCSREntry/cmdMedOption_2"), {NothingStored, "leaves the entry"}},
        {QStringLiteral("frmPHEntry/cmdMedOption_2"), {NothingStored, "leaves the entry"}},
        {QStringLiteral("frmPHEntrywithDosage/cmdMedOption_2"), {NothingStored, "leaves the entry"}},
        {QStringLiteral("frmPHEntrywithRouting/cmdMedOption_2"), {NothingStored, "leaves the entry"}},
        {QStringLiteral("frmTranscription/cmdMedOption_2"), {NothingStored, "leaves the entry"}},
        {QStringLiteral("frmRequest/cmdOption_2"), {NothingStored, "leaves the entry"}},
        {QStringLiteral("frmReturn/cmdClearRow"), {NothingStored, "drops the line not yet sent"}},
        {QStringLiteral("frmReturnER/cmdClearRow"), {NothingStored, "drops the line not yet sent"}},
        {QStringLiteral("frmDischargeMenu/cmdOptions_1"), {NothingStored, "closes the discharge"}},
        {QStringLiteral("frmProcessNotification/cmdSave_1"), {NothingStored, "hides the notice's details"}},
        {QStringLiteral("ValidateICDCode/Cancel"), {NothingStored, "closes the window"}},
        {QStringLiteral("frmProcessNotification/cmdOption_0"),
         {Compared, "TransferNoticeSentAgain.WhileSheSignsIsNotRevoked"}},
        {QStringLiteral("frmListMSSReferrals/cmdPending_1"),
         {Compared, "SocialServiceReferral.AReferralChangedWhileSheSignsIsNotRevoked"}},
        {QStringLiteral("frmPendingReturnedItems/cmdRevoke"),
         {Compared, "ReturnTest.AReturnRequestChangedWhileSheSignsIsNotRevoked"}},
        {QStringLiteral("frmPTRequestEntry/cmdRevoke"),
         {Compared, "RehabilitationTest.ARequestChangedWhileSheSignsIsNotCancelled"}},
        {QStringLiteral("frmScheduleRequestStatus/cmdPending_1"),
         {Compared, "ScheduleRequestList.ARequestChangedSinceTheListWasReadIsNeverSaidToBeRevoked"}},
    };
    return known;
}

// The window's commands whose words say they take something away.
QStringList WithdrawingCommands(QWidget& window, const QString& where) {
    static const QRegularExpression words(QStringLiteral("\\b(delete|revoke|cancel|remove|void|withdraw)"),
                                          QRegularExpression::CaseInsensitiveOption);
    QStringList found;
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>()) {
        const QString said = QString(b->text()).remove(u'&') + u' ' + b->toolTip();
        if (words.match(said).hasMatch())
            found << where + u'/' + (b->objectName().isEmpty() ? QString(b->text()).remove(u'&') : b->objectName());
    }
    return found;
}

class EveryWithdrawalIsListed : public EveryWindowTest {
protected:
    void ExpectListed(const QStringList& commands) {
        for (const QString& c : commands)
            EXPECT_TRUE(Withdrawals().count(c))
                << c.toStdString() << ": a withdrawing command the census does not list";
    }
};

TEST_F(EveryWithdrawalIsListed, OnTheChart) {
    ExpectListed(WithdrawingCommands(*chart, QStringLiteral("frmFinal")));
}

class EveryWindowsWithdrawalIsListed : public EveryWithdrawalIsListed,
                                       public ::testing::WithParamInterface<std::string> {};

TEST_P(EveryWindowsWithdrawalIsListed, ByTheCensus) {
    const QString name = QString::fromStdString(GetParam());
    WhileOpen(name, [&](QWidget& window) { ExpectListed(WithdrawingCommands(window, name)); });
}

INSTANTIATE_TEST_SUITE_P(Registered, EveryWindowsWithdrawalIsListed, ::testing::ValuesIn(EveryRegisteredWindow()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

} // namespace
