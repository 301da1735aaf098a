// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A control asked for by a name the window's layout does not have ends the
// program at once, naming it, in every build. Each case runs in a child: this
// executable again, told by HIREI_CONTROL_CASE which name to ask for.

#include <QProcess>
#include <QTest>

#include <cstdlib>
#include <string>

#include "app/layout/form1_layout.h"
#include "toolkit/application.h"
#include "toolkit/window.h"

namespace {

// One executable plays two parts, chosen in main by whether this variable is set. The parent walks
// a table of control names, starts itself once per row with the row's text in the variable, and
// judges the child by its exit, stdout and stderr. The child builds the window from the real
// layout, looks up that one control and reports only if the lookup returns.
const char* const kCase = "HIREI_CONTROL_CASE";

// The child: asks the window for one control and says which it got.
int AskForControl(const std::string& which)
{
    toolkit::Application application("hirei-test");
    toolkit::Window window(app::Form1Layout());
    const auto kind = which.substr(0, which.find(' '));
    const auto name = which.substr(which.find(' ') + 1);
    // Reads one digit before the closing bracket, so "Line3(1)" gives 1 and an index above 9 would
    // not fit; a name without brackets gives -1.
    const int index = name.back() == ')' ? name[name.size() - 2] - '0' : -1;
    const std::string bare = name.substr(0, name.find('('));
    // A kind missing from this chain looks nothing up and still prints "found", so a row with a
    // new kind needs a branch here.
    if (kind == "Button")
        window.Button(bare).Enabled();
    else if (kind == "Check")
        window.Check(bare).Value();
    else if (kind == "Text")
        window.Text(bare).Top();
    else if (kind == "Combo")
        window.Combo(bare).Text();
    else if (kind == "Picture")
        window.Picture(bare);
    else if (kind == "Line")
        window.Line(bare, index).X1();
    else if (kind == "Shape")
        window.Shape(bare, index).Top();
    std::fputs("found\n", stdout);
    return 0;
}

}  // namespace

class ControlNameTest : public QObject {
    Q_OBJECT

private slots:
    void unknownNameEndsTheProgram_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<bool>("known");
        QTest::newRow("button") << "Button Command1" << true;
        QTest::newRow("misspelt button") << "Button Comand1" << false;
        QTest::newRow("check") << "Check Check6" << true;
        QTest::newRow("misspelt check") << "Check Check7" << false;
        QTest::newRow("text") << "Text Text1" << true;
        QTest::newRow("misspelt text") << "Text text1" << false;
        QTest::newRow("combo") << "Combo Combo1" << true;
        QTest::newRow("misspelt combo") << "Combo Combo" << false;
        QTest::newRow("picture") << "Picture gamen" << true;
        QTest::newRow("misspelt picture") << "Picture Gamen" << false;
        QTest::newRow("array element") << "Line Line3(1)" << true;
        QTest::newRow("element beyond the array") << "Line Line3(2)" << false;
        // Asked for with index -1, which must not fall back to an element of the array.
        QTest::newRow("array without its index") << "Line Line3" << false;
        QTest::newRow("shape element") << "Shape Shape1(0)" << true;
        QTest::newRow("misspelt shape") << "Shape Shape9(0)" << false;
    }
    void unknownNameEndsTheProgram()
    {
        QFETCH(QString, which);
        QFETCH(bool, known);
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(kCase, which);
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {});
        // Also false if the child could not be started, not only after the 60 seconds.
        QVERIFY(child.waitForFinished(60'000));
        const QString out = QString::fromUtf8(child.readAllStandardOutput());
        const QString err = QString::fromUtf8(child.readAllStandardError());
        if (known) {
            QCOMPARE(child.exitStatus(), QProcess::NormalExit);
            QCOMPARE(child.exitCode(), 0);
            QCOMPARE(out, QStringLiteral("found\n"));
            return;
        }
        // Keeps the index, as in "Line3(2)"; the newline in the check below stops "Line3" from
        // matching a message about "Line3(0)".
        const QString name = which.section(' ', 1);
        // An abort and a plain non-zero exit both count as ending the program.
        QVERIFY2(child.exitStatus() == QProcess::CrashExit || child.exitCode() != 0, qPrintable(err));
        QVERIFY2(err.contains("hirei: the window has no control named " + name + "\n"), qPrintable(err));
        QVERIFY2(!out.contains("found"), qPrintable(out));
    }
};

int main(int argc, char** argv)
{
    // Comes before the test is run, or each child would run the whole table and start children of
    // its own.
    if (const char* which = std::getenv(kCase))
        return AskForControl(which);
    QCoreApplication application(argc, argv);
    ControlNameTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "control_name_test.moc"
