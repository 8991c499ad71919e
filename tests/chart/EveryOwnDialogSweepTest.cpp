// The dialogs the windows open for themselves, each shown as its window shows it over the demo patient's chart and
// worked as the nurse works it: she types into every box and grid (Enter in each never closes it), then reaches for
// Escape, the close box and its own Close or Exit. It asks before it drops what she typed, "No" keeps every entry,
// "Yes" lets them go; a dialog whose own rule closes at once, or asks its own question, does so. Tab walks round each.
// No dialog the program shows is left out: every dialog class of the source is swept by name, swept here, or named
// below with the reason it is not.
#include "DesignedLetters.h"
#include "EntrySweep.h"
#include "EveryWindow.h"
#include "OwnDialogs.h"

#include <QDialog>
#include <QDirIterator>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <map>
#include <set>

namespace {

class EveryOwnDialogSwept : public OwnDialogTest {
protected:
    using Work = std::function<void(QWidget&, const OwnDialog&, sweep::SweepPrompter&)>;

    void Sweep(const Work& work) {
        const OwnDialog* own = FindOwnDialog(GetParam());
        ASSERT_NE(own, nullptr) << GetParam();
        const std::shared_ptr<QWidget> made = own->make(*chart);
        const QPointer<QWidget> dialog = made.get();
        int reached = 0;
        sweep::SweepPrompter* sweeper = nullptr;
        sweeper = new sweep::SweepPrompter(prompter(), [&](QDialog& shown) {
            ++reached;
            EXPECT_EQ(&shown, dialog.data()) << "another dialog came first";
            work(shown, *own, *sweeper);
            if (shown.isVisible()) {
                ADD_FAILURE() << "the dialog is still open after the sweep";
                shown.QDialog::done(QDialog::Rejected);
            }
        });
        std::unique_ptr<ui::Prompter> scripted = ui::SetPrompter(std::unique_ptr<ui::Prompter>(sweeper));
        if (auto* modal = qobject_cast<QDialog*>(made.get())) {
            ui::ShowModal(*modal);
        } else {
            // A window its caller shows beside the others.
            ++reached;
            gesture::Show(made.get());
            work(*made, *own, *sweeper);
            if (dialog && dialog->isVisible()) {
                ADD_FAILURE() << "the window is still open after the sweep";
                dialog->hide();
            }
        }
        sweeper->ExpectTitledMessages();
        ui::SetPrompter(std::move(scripted));
        prompter().VerifyDone();
        EXPECT_EQ(reached, 1) << "the dialog was not shown";
    }
};

TEST_P(EveryOwnDialogSwept, AsksBeforeTypedEntriesAreDroppedAndKeepsThemOnNo) {
    Sweep([this](QWidget& dialog, const OwnDialog& own, sweep::SweepPrompter& sweeper) {
        sweep::WorkEntries(dialog, QString::fromLatin1(own.name), own.leaving, prompter(), sweeper);
    });
}

TEST_P(EveryOwnDialogSwept, TabReachesEveryBoxAndCommandAndRestsOnlyWhereItShows) {
    Sweep([](QWidget& dialog, const OwnDialog& own, sweep::SweepPrompter& sweeper) {
        sweep::WalkByTab(dialog, QString::fromLatin1(own.name), {}, sweeper);
    });
}

// Every caption it holds shows only the letter its design gives (see DesignedLetters.h).
TEST_P(EveryOwnDialogSwept, ShowsOnlyTheLettersItsDesignGives) {
    Sweep([](QWidget& dialog, const OwnDialog& own, sweep::SweepPrompter&) {
        ExpectOnlyDesignedLetters(dialog, own.name);
        if (auto* modal = qobject_cast<QDialog*>(&dialog))
            modal->QDialog::done(QDialog::Rejected);
        else
            dialog.hide();
    });
}

INSTANTIATE_TEST_SUITE_P(Own, EveryOwnDialogSwept, ::testing::ValuesIn(OwnDialogNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// A dialog class the station opens by a name of its own.
const std::map<QString, QString>& OpenedByName() {
    static const std::map<QString, QString> names = {
        {QStringLiteral("frmHistopathRequest"), QStringLiteral("HistopathRequest")},
        {QStringLiteral("frmSOA"), QStringLiteral("StatementOfAccount")},
        // One checklist window for each department of the chart's exam lists.
        {QStringLiteral("frmExamChecklist"), QStringLiteral("frmCTfile")},
        // The dialog that holds the clinical assessment window over the chart.
        {QStringLiteral("ClinicalHost"), QStringLiteral("frmAssessmentClinical")},
    };
    return names;
}

// Dialog classes never shown as they are: each is swept through the dialogs built on it.
const std::map<QString, QString>& NotSwept() {
    static const std::map<QString, QString> reasons = {
        {QStringLiteral("SignInDialog"), QStringLiteral("the sign-in part of the two validations")},
        {QStringLiteral("UserSearchDialog"), QStringLiteral("the user search of the user and rights windows")},
        {QStringLiteral("RequestEntry"), QStringLiteral("the request entry of the pharmacy and supply windows")},
    };
    return reasons;
}

// Every class of the source tree built on QDialog, however many steps away.
std::set<QString> DialogClassesOfTheSource() {
    std::map<QString, QStringList> basesOf;
    const QRegularExpression declared(
        QStringLiteral(R"(\b(?:class|struct)\s+(\w+)\s*(?:final\s*)?:\s*([^{;]+)\{)"));
    QDirIterator files(TestsPath("/../src"), {QStringLiteral("*.h"), QStringLiteral("*.cpp")},
                       QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (!file.open(QIODevice::ReadOnly)) continue;
        const QString text = QString::fromUtf8(file.readAll());
        for (auto m = declared.globalMatch(text); m.hasNext();) {
            const auto match = m.next();
            for (QString base : match.captured(2).split(u',')) {
                base = base.trimmed();
                base.remove(QRegularExpression(QStringLiteral(R"(^(public|protected|private|virtual)\s+)")));
                base = base.section(u'<', 0, 0).section(QStringLiteral("::"), -1).trimmed();
                basesOf[match.captured(1)] << base;
            }
        }
    }
    std::set<QString> dialogs;
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [name, bases] : basesOf)
            if (!dialogs.count(name))
                for (const QString& base : bases)
                    if (base == QLatin1String("QDialog") || dialogs.count(base)) {
                        dialogs.insert(name);
                        grew = true;
                        break;
                    }
    }
    return dialogs;
}

class EveryDialogClass : public ChartTest {};

TEST_F(EveryDialogClass, IsSweptByNameOrAsAWindowsOwnOrNamedWithItsReason) {
    const QStringList before = ui::RegisteredWindows();
    RegisterEveryWindowBeyondTheChart();
    const QStringList registered = ui::RegisteredWindows();
    for (const QString& name : registered)
        if (!before.contains(name)) ui::UnregisterWindow(name);

    const std::set<QString> dialogs = DialogClassesOfTheSource();
    ASSERT_GT(dialogs.size(), 50u) << "the source tree was not read";
    for (const auto& [dialog, name] : OpenedByName())
        EXPECT_TRUE(registered.contains(name)) << dialog.toStdString() << " is said to open as " << name.toStdString();
    for (const QString& dialog : dialogs) {
        const bool swept = registered.contains(dialog) || OpenedByName().count(dialog) ||
                           FindOwnDialog(dialog.toStdString()) || NotSwept().count(dialog);
        EXPECT_TRUE(swept) << dialog.toStdString()
                           << " is shown by no name and is missing from the windows' own dialogs (OwnDialogs.cpp)";
    }
}

} // namespace
