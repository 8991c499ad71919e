#pragma once
#include "ProgramLog.h"
#include "ScriptedPrompter.h"
#include "platform/db/Connection.h"
#include "platform/ui/KeptWindowRegistrations.h"

#include <QDateTime>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

// The sources' tests folder with tail ("/../Reports"), read at run time from the file the build writes beside the
// test programs: a folder of the clone compiled in would keep the compiler cache from serving another clone.
QString TestsPath(const char* tail);

// The closing line of the common error message, which names no cause the nurse could act on.
inline const QString kCommonError = QStringLiteral("Please notify your IT department.");

// What a print says on a workstation without a printer (every test's but the one that prints).
inline const QString kNoPrinter = QStringLiteral("No printer is installed on this workstation.");

// The fixture of every test that touches the system: a fresh embedded hospital
// database (copied from a template built once), the server clock fixed at
// FixedNow(), the staff nurse N1001 signed in at the ICU, the shared state reset
// and the scripted prompter installed.
class QuellmarTest : public ::testing::Test {
public:
    static QDateTime FixedNow();
    // The template folder, built on first use and shared by the test processes.
    static QString TemplateFolder();

protected:
    void SetUp() override;
    void TearDown() override;

    // Signs another demo user in (N1001/nurse1, HN2001/head1, IT3001/admin1).
    void SignInAs(const QString& userId, const QString& accessCode);

    db::Connection& Db();
    // The first column of the first row, or a null value when there is none.
    QVariant Scalar(const QString& sql, const db::Params& params = {});
    qint64 Count(const QString& sql, const db::Params& params = {});

    ScriptedPrompter& prompter() { return *prompter_; }
    const QString& DataFolder() const { return dataFolder_; }
    // The data folder the tests' own looks (Scalar, Count) read while the station works over the wire: its own, or
    // the lead's where a workstation of two stations reaches the lead's hospital.
    void LookInto(const QString& folder) { lookFolder_ = folder; }
    // The environment of a workstation process this test starts on its data folder: offscreen, the shared template,
    // and its temporary files inside this test's own folder, so that a workstation killed on purpose leaves nothing
    // behind once the test ends.
    QProcessEnvironment WorkstationEnvironment() const;

private:
    QTemporaryDir dir_;
    // The windows registered when the test began, put back when it ends whatever it registered.
    std::optional<ui::KeptWindowRegistrations> windows_;
    QString helpFile_;
    QString dataFolder_;
    QString lookFolder_;
    ScriptedPrompter* prompter_ = nullptr;
};
