// How a window's save uses the validation dialogs, and how its tests answer them in one line each.
#include "QuellmarTest.h"
#include "ValidationScript.h"
#include "core/Validation.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"

namespace {

// A save as the windows write it: who acts, which doctor requested, then the row naming both.
bool saveNote(const QString& note) {
    // A refusal returns before anything is written. The tests recognise this confirmation by its
    // words "Are you sure".
    if (!validation::AskUserUntilAccepted(
            QStringLiteral("Note was not saved. \nAre you sure you want to save this note?")))
        return false;
    validation::AskRequestingDoctor();
    // Both dialogs must have finished first: the doctor's name and the validated user's ID are
    // taken from modGlobals here, and an earlier write would carry whatever stood there before.
    modGlobals::Db().Execute(QStringLiteral("STATION..sp_Save_Station_Logs ?, ?, ?, ?"),
                             {QStringLiteral("ADM-1"), note + QStringLiteral(" / ") + modGlobals::RequestingDoctorName,
                              modGlobals::ValidatedUserID, modGlobals::StationCode});
    return true;
}

class ValidationScriptExample : public QuellmarTest {};

TEST_F(ValidationScriptExample, AcceptedUserAndDoctorNameTheSavedRow) {
    // The answers follow the order in which the save asks: user refused, question answered Yes,
    // user asked again and accepted, then the doctor.
    RefuseUserValidation(prompter());
    prompter().ExpectMessageContaining(QStringLiteral("Are you sure"), ui::Answer::Yes);
    AnswerUserValidation(prompter(), QStringLiteral("N1002"), QStringLiteral("nurse2"));
    AnswerRequestingDoctor(prompter(), QStringLiteral("109"));

    ASSERT_TRUE(saveNote(QStringLiteral("Turned to left side")));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT UserID FROM STATION..tbStationLogs WHERE Idnum = 'ADM-1'")).toString(),
              QStringLiteral("N1002"));
    // Doctor 109 comes back as O'Brien, Patrick. His apostrophe does no harm to the statement
    // because the remark is a bound value.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Remarks FROM STATION..tbStationLogs WHERE Idnum = 'ADM-1'")).toString(),
              QStringLiteral("Turned to left side / O'Brien, Patrick"));
}

TEST_F(ValidationScriptExample, NurseWhoGivesUpSavesNothing) {
    EscapeUserValidation(prompter());
    // No ends the asking, so no doctor's answer is scripted and the save returns before its
    // Execute().
    prompter().ExpectMessageContaining(QStringLiteral("Are you sure"), ui::Answer::No);
    EXPECT_FALSE(saveNote(QStringLiteral("Turned to left side")));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs")), 0);
}

TEST_F(ValidationScriptExample, SupervisorAndCancellationAnswers) {
    GrantRight(QStringLiteral("HN2001"), QStringLiteral("29"));
    AnswerSupervisor(prompter(), QStringLiteral("HN2001"), QStringLiteral("head1"));
    EXPECT_EQ(validation::AskSupervisor(), QStringLiteral("HN2001"));
    // The fourth argument is the remark for a cancellation, which ends up in
    // modGlobals::ValidationRemarks.
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"), QStringLiteral("DUPLICATE"));
    EXPECT_EQ(validation::AskUser(validation::ValidationMode::Cancellation), QStringLiteral("N1001"));
    EXPECT_EQ(modGlobals::ValidationRemarks, QStringLiteral("DUPLICATE"));
}

} // namespace
