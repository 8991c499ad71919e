#pragma once
// One-line answers to the validation dialogs for tests that go through a save:
//
//     AnswerUserValidation(prompter(), "N1001", "nurse1");
//     AnswerRequestingDoctor(prompter(), "109");
//     window.cmdSave->click();
//
// Each call queues the dialog (and any message it shows) on the scripted prompter, in order, and acts in it as
// the nurse would: types into its boxes and presses Enter or clicks.
#include "ScriptedPrompter.h"

#include <QString>
#include <functional>

class QWidget;

// ---- Keys as the keyboard sends them ----
void TypeKeys(QWidget* widget, const QString& text); // "\r" is Enter
void PressKey(QWidget* widget, int qtKey);           // Qt::Key_Escape, Qt::Key_Tab, ...

// ---- Transaction user validation ----
// The user signs in and is accepted. A reason makes it a cancellation: typed into the reason box, then OK.
// `first` runs while the dialog is shown, before the user answers (another station's work meanwhile).
void AnswerUserValidation(ScriptedPrompter& prompter, const QString& userId, const QString& accessCode,
                          const QString& reason = QString(), std::function<void()> first = {});
// A wrong access code: the unauthorized-user message, nobody validated.
void RefuseUserValidation(ScriptedPrompter& prompter, const QString& userId = QStringLiteral("N1001"),
                          const QString& wrongAccessCode = QStringLiteral("wrong"));
// The nurse leaves the dialog with Escape.
void EscapeUserValidation(ScriptedPrompter& prompter);

// ---- Supervisor validation ----
// The supervisor signs in; gives consent when that user holds the supervisory right (see GrantRight).
void AnswerSupervisor(ScriptedPrompter& prompter, const QString& userId, const QString& accessCode);
// A signed-in user without the supervisory right: refused with "Sorry, you don't have supervisory rights.".
void AnswerSupervisorWithoutRight(ScriptedPrompter& prompter, const QString& userId, const QString& accessCode);
// The nurse closes the dialog without consent.
void CloseSupervisor(ScriptedPrompter& prompter);

// ---- Requesting doctor ----
// The doctor by doctor-file code, or by code "0" with the typed name (the dialog first asks for the name).
void AnswerRequestingDoctor(ScriptedPrompter& prompter, const QString& code, const QString& typedName = QString());
// OK on what the dialog proposes (the attending doctor).
void AcceptProposedRequestingDoctor(ScriptedPrompter& prompter);

// ---- Rows and settings these dialogs read ----
// Adds the right code to the employee's rights in STATION..tbNurseUserRights.
void GrantRight(const QString& employeeId, const QString& rightCode);
void RequireReasonOfCancellation(bool on = true);
void SetNoDefaultRequestingDoctor(bool on = true);
void SetShowBlankRequestingDoctor(bool on = true);
