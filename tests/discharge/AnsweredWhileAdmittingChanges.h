#pragma once
// Two workstations on the lead's data folder: station A is admitting, station B the unit's nurse. Before each round
// admitting puts the row back as it stands in the demo; the nurse opens her window and answers the row, and while she
// signs admitting changes it. Each round reports what she was told, and what her window showed.
#include "Gestures.h"
#include "StartLine.h"
#include "TwoStations.h"
#include "ValidationScript.h"
#include "components/clsCurrentuser.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/ui/Forms.h"

#include <functional>

namespace answered_meanwhile {

// What each workstation does in a round. `answer` opens her window, picks the row and presses the command that
// answers it (her signature is scripted already), forgetting what she was told before that press; it gives what her
// window showed of the row.
struct Station {
    std::function<void()> putBack;
    std::function<void()> change;
    std::function<QString(two_stations::RecordingPrompter& nurse)> answer;
};

inline void RunRounds(const Station& s) {
    auto recording = std::make_unique<two_stations::RecordingPrompter>();
    two_stations::RecordingPrompter& nurse = *recording;
    auto scripted = ui::SetPrompter(std::move(recording));
    start_line::Wait(two_stations::Folder());
    const bool admitting = two_stations::Station() == QLatin1String("A");
    for (int round = 1; round <= two_stations::kRounds && !::testing::Test::HasFatalFailure(); ++round) {
        if (admitting) s.putBack();
        two_stations::Meet(QStringLiteral("ready%1").arg(round));
        const QString signing = QStringLiteral("signing%1").arg(round),
                      changed = QStringLiteral("changed%1").arg(round);
        QString shown;
        if (admitting) {
            two_stations::Meet(signing);
            s.change();
            two_stations::Meet(changed);
        } else {
            AnswerUserValidation(nurse, QStringLiteral("N1001"), QStringLiteral("nurse1"), {}, [&] {
                two_stations::Meet(signing);
                two_stations::Meet(changed);
            });
            shown = s.answer(nurse);
            EXPECT_EQ(nurse.Pending(), 0) << "round " << round;
            nurse.ClearPending();
            ui::Forms::DestroyAll();
        }
        two_stations::Report(round, nurse.told, shown);
        two_stations::Meet(QStringLiteral("done%1").arg(round));
    }
    ui::SetPrompter(std::move(scripted));
}

} // namespace answered_meanwhile
