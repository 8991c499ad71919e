#pragma once
// Two real workstations saving one stored row at the same moment: the test program runs itself again twice, as
// stations "A" and "B" on the lead's data folder, released together at the start line. In every round both stations
// load what they will change, meet, save at once and meet again; each prints what it was told. The lead counts, per
// round, one save and one plain refusal (or two saves where they change different fields).
#include "ScriptedPrompter.h"

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <array>
#include <gtest/gtest.h>
#include <vector>

namespace two_stations {

constexpr int kRounds = 10;

// ---- in a workstation ----

// This process is a workstation of `shape` (the name the lead gave it); false in an ordinary run.
bool IsStation(const QString& shape);
QString Folder();
// "A" or "B".
QString Station();
// Both workstations reach the same point of a round before either goes on.
void Meet(const QString& point);
// The same for workstations that keep their folder and name ("A" or "B") in variables of their own.
void Meet(const QString& folder, const QString& station, const QString& point);
// What a workstation was told in a round (every message, in order), what its window showed of the stored value
// before the nurse typed, and what she typed.
void Report(int round, const QStringList& told, const QString& saw = {}, const QString& mine = {});

// A workstation's prompter: every question answered Yes, every message recorded and answered OK; a modal dialog is
// answered as the script says (accepted when nothing is scripted).
class RecordingPrompter : public ScriptedPrompter {
public:
    ui::Answer MsgBox(const QString& text, ui::Buttons buttons, const QString& title, ui::Icon icon,
                      int defaultButton) override;
    int ShowModal(QDialog& dialog) override;
    QStringList told;
};

// ---- in the lead ----

// What each station was told, by round (1 to kRounds), and both stations' own output.
struct Rounds {
    std::vector<std::array<QString, 2>> told, saw, mine;
    QString output;
};

// Runs both workstations of `shape` (the worker test `workerTest`, which checks IsStation(shape)) on the lead's data
// folder to their end.
Rounds Run(const QString& shape, const QString& workerTest, QProcessEnvironment env, const QString& folder);

// In every round exactly one of the two was told `saved` and the other `refused`. Gives the stations that saved, by
// round ("A" or "B").
::testing::AssertionResult OneSavedOneRefused(const Rounds& rounds, const QString& saved, const QString& refused,
                                              QStringList* winners = nullptr);

// Each round's save was made over what its window showed: the value the round before saved (`first` in round 1).
// `winners` as OneSavedOneRefused gives them.
::testing::AssertionResult EachSavedOverWhatItShowed(const Rounds& rounds, const QStringList& winners,
                                                     const QString& first);

} // namespace two_stations
