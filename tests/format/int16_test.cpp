// The form's 16-bit integer: arithmetic that stays in range, and the check
// that catches what leaves it.

#include <QTest>

#include "format/int16.h"

using format::Int16;

// Checks which ints CheckedInt16 accepts, and how Int16 mixes with plain ints in arithmetic and
// comparison. Qt Test runs range once for each row that range_data adds, and QFETCH finds the
// columns by name.
class Int16Test : public QObject {
    Q_OBJECT

private slots:
    void range_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("fits");
        QTest::newRow("largest") << 32767 << true;
        QTest::newRow("one past the largest") << 32768 << false;
        QTest::newRow("smallest") << -32768 << true;
        QTest::newRow("one below the smallest") << -32769 << false;
        QTest::newRow("2 × 378") << 2 * 378 << true;
    }
    void range()
    {
        QFETCH(int, value);
        QFETCH(bool, fits);
        const auto checked = format::CheckedInt16(value);
        QCOMPARE(checked.has_value(), fits);
        // A refused value leaves nothing to dereference.
        if (fits)
            QCOMPARE(int(*checked), value);
    }

    void arithmeticOnTheLoopCounter()
    {
        Int16 i = 378;
        QCOMPARE((428 - i).value(), std::int16_t(50));
        QCOMPARE((i - 59).value(), std::int16_t(319));
        // The product, 756, stays in range; from there on it is double arithmetic: 756 / 3 + 50 =
        // 302.
        QCOMPARE((2 * i).toDouble() / 3 + 50, 302.0);
        QVERIFY(Int16(101) < 102);
        i = i - 1;
        QCOMPARE(i, Int16(377));
    }
};

QTEST_APPLESS_MAIN(Int16Test)
#include "int16_test.moc"
