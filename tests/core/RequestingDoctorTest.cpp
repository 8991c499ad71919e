/*
 * Drives the requesting doctor dialog with keys and clicks and checks the doctor it leaves behind.
 * Each test queues a script for the dialog and the messages it expects, then calls
 * AskRequestingDoctor, which opens the dialog and runs the script inside that call. The attending
 * doctor's code and two settings decide what the boxes start with, and the result is read from the
 * RequestingDoctorCode and RequestingDoctorName globals. Scripts and messages must therefore be
 * queued before the call.
 */
#include "QuellmarTest.h"
#include "ValidationScript.h"
#include "components/clsCurrentuser.h"
#include "core/Validation.h"
#include "core/frmRequestingDoctor.h"
#include "core/modGlobals.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

class RequestingDoctor : public QuellmarTest {
protected:
    // Static, so the scripts that capture nothing can still reach the boxes.
    static QLineEdit* code(frmRequestingDoctor& d) { return d.txtRequestingDoctor[frmRequestingDoctor::CodeBox]; }
    static QLineEdit* name(frmRequestingDoctor& d) { return d.txtRequestingDoctor[frmRequestingDoctor::NameBox]; }
};

TEST_F(RequestingDoctor, AttendingDoctorIsProposedAndEnterAcceptsHim) {
    // The proposal is taken from this global, so it must be set before the dialog opens.
    modGlobals::AttendingDoctorCode = QStringLiteral("101");
    prompter().ExpectModal<frmRequestingDoctor>([](frmRequestingDoctor& d) {
        EXPECT_EQ(code(d)->text(), QStringLiteral("101"));
        EXPECT_EQ(name(d)->text(), QStringLiteral("Aquino, Roberto"));
        // A proposal that was found puts the focus on the button, so a single Enter accepts it.
        EXPECT_EQ(d.focusWidget(), d.cmdOption);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Enter Requesting Doctor"));
        // Qt gives real keyboard focus only inside the active window, so the scripts activate the
        // dialog before they move the focus or send keys.
        QApplication::setActiveWindow(&d);
        PressKey(d.cmdOption, Qt::Key_Return);
    });
    EXPECT_TRUE(validation::AskRequestingDoctor());
    EXPECT_EQ(modGlobals::RequestingDoctorCode, QStringLiteral("101"));
    EXPECT_EQ(modGlobals::RequestingDoctorName, QStringLiteral("Aquino, Roberto"));
}

TEST_F(RequestingDoctor, UnknownProposedDoctorMustBeReplacedBeforeOK) {
    modGlobals::AttendingDoctorCode = QStringLiteral("999");
    prompter().ExpectModal<frmRequestingDoctor>([this](frmRequestingDoctor& d) {
        QApplication::setActiveWindow(&d);
        // The unknown proposal is refused and the dialog stays open; only a code that exists lets
        // it close.
        d.cmdOption->click();
        EXPECT_TRUE(d.isVisible());
        code(d)->setFocus();
        // Typing replaces selected text. Without this the digits would be added to whatever the
        // box still holds, and "103" could not be looked up as typed.
        code(d)->selectAll();
        TypeKeys(code(d), QStringLiteral("103\r"));
        d.cmdOption->click();
    });
    prompter().ExpectMessage(QStringLiteral("Doctor code does not exist."));
    prompter().ExpectMessage(QStringLiteral("Please provide requesting doctor."));
    EXPECT_TRUE(validation::AskRequestingDoctor());
    EXPECT_EQ(modGlobals::RequestingDoctorCode, QStringLiteral("103"));
    EXPECT_EQ(modGlobals::RequestingDoctorName, QStringLiteral("Castillo, Miguel"));
}

TEST_F(RequestingDoctor, UnknownCodeKeepsTheFocusInTheBox) {
    prompter().ExpectModal<frmRequestingDoctor>([](frmRequestingDoctor& d) {
        QApplication::setActiveWindow(&d);
        code(d)->setFocus();
        // The "\r" stands for Enter, which checks the code. The Tab below checks it a second time,
        // which is why two messages are expected.
        TypeKeys(code(d), QStringLiteral("998\r"));
        EXPECT_EQ(d.focusWidget(), code(d));
        PressKey(code(d), Qt::Key_Tab); // leaving the box validates again
        EXPECT_EQ(d.focusWidget(), code(d));
        code(d)->clear();
        TypeKeys(code(d), QStringLiteral("105"));
        PressKey(code(d), Qt::Key_Tab);
        // Once the code is found, the box lets the focus go and the name is filled in.
        EXPECT_NE(d.focusWidget(), code(d));
        EXPECT_EQ(name(d)->text(), QStringLiteral("Estrada, Antonio"));
        d.cmdOption->click();
    });
    prompter().ExpectMessage(QStringLiteral("Doctor code does not exist."));
    prompter().ExpectMessage(QStringLiteral("Doctor code does not exist."));
    validation::AskRequestingDoctor();
    EXPECT_EQ(modGlobals::RequestingDoctorCode, QStringLiteral("105"));
    EXPECT_EQ(prompter().Messages().front().icon, ui::Icon::Information);
}

TEST_F(RequestingDoctor, SettingsDecideWhatTheBoxesStartWith) {
    // Both settings leave the boxes empty, but only "no default" also puts the focus on the code
    // box. The last column keeps the two apart.
    const struct {
        const char* what;
        bool noDefault, blank;
        const char* code;
        const char* name;
        bool focusOnCode;
    } cases[] = {
        {"proposed", false, false, "102", "Bautista, Elena", false},
        {"no default", true, false, "", "", true},
        {"blank", false, true, "", "", false},
    };
    for (const auto& c : cases) {
        modGlobals::AttendingDoctorCode = QStringLiteral("102");
        // A code left from an earlier request. The script checks that it is already gone while the
        // dialog is open, so it cannot pass for the new answer.
        modGlobals::RequestingDoctorCode = QStringLiteral("stale");
        SetNoDefaultRequestingDoctor(c.noDefault);
        SetShowBlankRequestingDoctor(c.blank);
        // Capturing the loop's case by reference works because the script runs during this turn's
        // AskRequestingDoctor call.
        prompter().ExpectModal<frmRequestingDoctor>([&](frmRequestingDoctor& d) {
            EXPECT_EQ(code(d)->text(), QString::fromLatin1(c.code)) << c.what;
            EXPECT_EQ(name(d)->text(), QString::fromLatin1(c.name)) << c.what;
            EXPECT_EQ(d.focusWidget() == code(d), c.focusOnCode) << c.what;
            EXPECT_EQ(modGlobals::RequestingDoctorCode, QString()) << c.what;
            QApplication::setActiveWindow(&d);
            code(d)->setFocus();
            code(d)->setText(QStringLiteral("104"));
            PressKey(code(d), Qt::Key_Return);
            d.cmdOption->click();
        });
        validation::AskRequestingDoctor();
        EXPECT_EQ(modGlobals::RequestingDoctorCode, QStringLiteral("104")) << c.what;
        EXPECT_EQ(modGlobals::RequestingDoctorName, QStringLiteral("Domingo, Teresa")) << c.what;
    }
}

TEST_F(RequestingDoctor, TypedLettersAreUpperCasedAndTheCodeComesFromTheLookup) {
    // The name parts are stored with blanks around them to show that the lookup trims each part
    // before joining them with a comma.
    Db().Execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, Lastname, Firstname, Status) "
                                "VALUES ('A12', '  Uy ', ' Lorna', 'A')"));
    QString typed;
    prompter().ExpectModal<frmRequestingDoctor>([&](frmRequestingDoctor& d) {
        QApplication::setActiveWindow(&d);
        code(d)->setFocus();
        TypeKeys(code(d), QStringLiteral(" a12"));
        // Read before Enter is sent: at this point the box holds " A12", upper-cased but with its
        // blank. The code saved in the global is "A12", as stored in the doctor's row.
        typed = code(d)->text();
        TypeKeys(code(d), QStringLiteral("\r"));
        d.cmdOption->click();
    });
    validation::AskRequestingDoctor();
    EXPECT_EQ(typed, QStringLiteral(" A12"));
    EXPECT_EQ(modGlobals::RequestingDoctorCode, QStringLiteral("A12"));
    EXPECT_EQ(modGlobals::RequestingDoctorName, QStringLiteral("Uy, Lorna"));
}

TEST_F(RequestingDoctor, CodeZeroTakesATypedName) {
    const struct {
        const char* typed;
        const char* name;
    } cases[] = {
        {"dr. o'neil", "DR. O'NEIL"}, {"   ", "   "}, // blanks count as a name
    };
    for (const auto& c : cases) {
        modGlobals::AttendingDoctorCode = QStringLiteral("101");
        // With code "0" the typed name is taken, upper-cased, in place of the attending doctor
        // proposed above.
        AnswerRequestingDoctor(prompter(), QStringLiteral("0"), QString::fromLatin1(c.typed));
        EXPECT_TRUE(validation::AskRequestingDoctor());
        EXPECT_EQ(modGlobals::RequestingDoctorCode, QStringLiteral("0"));
        EXPECT_EQ(modGlobals::RequestingDoctorName, QString::fromLatin1(c.name));
    }
    // The message about the missing name is an exclamation, while the one for an unknown code is
    // only information.
    EXPECT_EQ(prompter().Messages().front().icon, ui::Icon::Exclamation);
}

TEST_F(RequestingDoctor, CodeZeroWithoutANameIsRefused) {
    prompter().ExpectModal<frmRequestingDoctor>([](frmRequestingDoctor& d) {
        QApplication::setActiveWindow(&d);
        code(d)->setFocus();
        TypeKeys(code(d), QStringLiteral("0\r"));
        // Code "0" opens the name box and moves the focus there, since no doctor's row can supply
        // the name.
        EXPECT_TRUE(name(d)->isEnabled());
        EXPECT_EQ(d.focusWidget(), name(d));
        d.cmdOption->click(); // leaving the empty name box asks again
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.focusWidget(), name(d));
        TypeKeys(name(d), QStringLiteral("santos\r"));
        EXPECT_EQ(d.focusWidget() == name(d), false);
        d.cmdOption->click();
    });
    // The first is for entering "0" without a name, the second for the click on the button while
    // the name is still empty.
    prompter().ExpectMessage(QStringLiteral("Please provide the name of the requesting doctor."));
    prompter().ExpectMessage(QStringLiteral("Please provide the name of the requesting doctor."));
    validation::AskRequestingDoctor();
    EXPECT_EQ(modGlobals::RequestingDoctorName, QStringLiteral("SANTOS"));
}

TEST_F(RequestingDoctor, LookUpButtonAndEscape) {
    prompter().ExpectModal<frmRequestingDoctor>([](frmRequestingDoctor& d) {
        QApplication::setActiveWindow(&d);
        PressKey(d.cmdOption, Qt::Key_Escape); // no way to leave without a doctor
        EXPECT_TRUE(d.isVisible());
        // Setting the text sends no keys, so only the look-up button acts on it. Through the
        // button "0" is an ordinary code that does not exist, which accounts for the one message
        // expected.
        code(d)->setText(QStringLiteral("0"));
        d.cmdReqDoc->click(); // "0" is looked up like any code
        code(d)->setText(QStringLiteral("110"));
        d.cmdReqDoc->click();
        EXPECT_EQ(name(d)->text(), QStringLiteral("Ilagan, Victor"));
        d.cmdOption->click();
    });
    prompter().ExpectMessage(QStringLiteral("Doctor code does not exist."));
    validation::AskRequestingDoctor();
    EXPECT_EQ(modGlobals::RequestingDoctorCode, QStringLiteral("110"));
}

// A doctor whose name carries an apostrophe reaches the rows a later save writes exactly as named.
TEST_F(RequestingDoctor, NameWithAnApostropheReachesTheSaveIntact) {
    // The scripts are used in the order they are queued, so the first turn of the loop takes the
    // doctor from the table and the second the typed name.
    AnswerRequestingDoctor(prompter(), QStringLiteral("109"));
    AnswerRequestingDoctor(prompter(), QStringLiteral("0"), QStringLiteral("d'souza"));
    for (const char* expected : {"O'Brien, Patrick", "D'SOUZA"}) {
        validation::AskRequestingDoctor();
        ASSERT_EQ(modGlobals::RequestingDoctorName, QString::fromUtf8(expected));
        // The remark is bound as a parameter, so the apostrophe does not end the string. The count
        // below binds its text too and expects exactly one row.
        Db().Execute(QStringLiteral("STATION..sp_Save_Station_Logs ?, ?, ?, ?"),
                     {QStringLiteral("ADM-7"), QStringLiteral("Requested by ") + modGlobals::RequestingDoctorName,
                      modGlobals::CurrentUser->EmployeeCode, modGlobals::StationCode});
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE Remarks = ?"),
                        {QStringLiteral("Requested by ") + QString::fromUtf8(expected)}),
                  1);
    }
}

} // namespace
