#include "common/testregistry.h"
#include "model/shownname.h"
#include "model/textcut.h"

#include <QtTest>

// A name is drawn as one bounded line, cut where the whole text would be cut
// (never inside a character), however long the name is.
class TestShownName : public QObject
{
    Q_OBJECT

private slots:
    void bounded_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");

        const QString dots(QChar(0x2026));
        const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80"); // two units
        const QString a63(ShownNameMax - 1, QLatin1Char('a'));
        const QString a64(ShownNameMax, QLatin1Char('a'));
        QTest::newRow("short stays") << QString::fromUtf8("Двор") << QString::fromUtf8("Двор");
        QTest::newRow("at the bound stays") << a64 << a64;
        QTest::newRow("one over is cut") << a64 + QLatin1Char('b') << a64 + dots;
        QTest::newRow("pair across the bound") << a63 + smile + QStringLiteral("zz") << a63 + dots;
        QTest::newRow("accent across the bound")
            << a63 + QStringLiteral("e") + QChar(0x0301) + QStringLiteral("zz") << a63 + dots;
        // A letter whose combining marks run far past the bound is left out whole.
        QTest::newRow("long combining sequence")
            << QStringLiteral("ab") + QString(3 * ShownNameMax, QChar(0x0301)) << QStringLiteral("a") + dots;
        QTest::newRow("line breaks become spaces")
            << QStringLiteral("двор\nи\tсад\r") + QChar(0x2028) << QStringLiteral("двор и сад  ");
        QTest::newRow("10 MB") << QString(10 << 20, QLatin1Char('x')) << QString(ShownNameMax, QLatin1Char('x')) + dots;
    }

    void bounded()
    {
        QFETCH(QString, name);
        QFETCH(QString, shown);
        QCOMPARE(shownName(name), shown);
        QCOMPARE(isNameCut(name), shown.endsWith(QChar(0x2026)));
        // Where the name is longer than either bound, both cut where a cut
        // of the whole text does.
        for (const int max : {ShownNameMax, ReadableNameMax}) {
            QString whole = textcut::head(name, max);
            whole.replace(QRegularExpression(QStringLiteral("[\\n\\r\\t\\x{2028}\\x{2029}]")), QStringLiteral(" "));
            QCOMPARE(max == ShownNameMax ? shownName(name) : readableName(name), whole);
        }
        QVERIFY(readableName(name).size() <= ReadableNameMax + 1);
    }
};

PORTIVO_TEST(TestShownName)
#include "tst_shownname.moc"
