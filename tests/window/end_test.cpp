// Quit and the close box end the program at once with status 0, also from
// inside a run, and nothing of the interrupted handlers runs afterwards.

#include <QProcess>
#include <QTest>

class EndTest : public QObject {
    Q_OBJECT

private slots:
    void endsAtOnce_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("Quit with no run") << "quit-idle";
        QTest::newRow("Quit in a delay") << "quit-in-delay";
        QTest::newRow("Quit at a stop") << "quit-at-stop";
        QTest::newRow("close box in a delay") << "close-in-delay";
        QTest::newRow("close box at a stop") << "close-at-stop";
    }
    void endsAtOnce()
    {
        QFETCH(QString, mode);
        QProcess probe;
        probe.setProgram(QStringLiteral(END_PROBE));
        probe.setArguments({mode});
        probe.start();
        QVERIFY(probe.waitForFinished(30000));
        const QByteArray out = probe.readAllStandardOutput();
        const QByteArray err = probe.readAllStandardError();
        QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
        QCOMPARE(probe.exitCode(), 0);
        QVERIFY2(!out.contains("resumed"), out.constData());
        QVERIFY2(err.isEmpty(), err.constData());
    }
};

QTEST_GUILESS_MAIN(EndTest)
#include "end_test.moc"
