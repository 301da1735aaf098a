// Quit and the close box end the program with status 0, also from inside
// runs nested deep: every run in progress is destroyed at once, nothing of
// it goes on, and the program leaves its event loop and ends normally.

#include <QProcess>
#include <QTest>

class EndTest : public QObject {
    Q_OBJECT

private slots:
    void endsAtOnce_data()
    {
        QTest::addColumn<QStringList>("mode");
        QTest::newRow("Quit with no run") << QStringList{"quit", "idle"};
        for (const QString how : {"quit", "close"}) {
            const char* name = how == "quit" ? "Quit" : "close box";
            for (const QString depth : {"1", "2", "30000"})
                QTest::addRow("%s in a delay, %s runs", name, qPrintable(depth)) << QStringList{how, "delay", depth};
            for (const QString depth : {"1", "2"})
                QTest::addRow("%s at a stop, %s runs", name, qPrintable(depth)) << QStringList{how, "stop", depth};
        }
    }
    void endsAtOnce()
    {
        QFETCH(QStringList, mode);
        QProcess probe;
        probe.setProgram(QStringLiteral(END_PROBE));
        probe.setArguments(mode);
        probe.start();
        QVERIFY(probe.waitForFinished(240'000));
        const QByteArray out = probe.readAllStandardOutput();
        const QByteArray err = probe.readAllStandardError();
        QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
        QCOMPARE(probe.exitCode(), 0);
        QVERIFY2(!out.contains("resumed") && !out.contains("runs left"), out.constData());
        QVERIFY2(err.isEmpty(), err.constData());
    }
};

QTEST_GUILESS_MAIN(EndTest)
#include "end_test.moc"
