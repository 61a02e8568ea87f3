#include "common/testregistry.h"
#include "model/textcut.h"

#include <QtTest>

// Cuts hold no half of a character a person sees: a surrogate pair (an
// emoji, a CJK extension letter) or a letter with its combining marks.
class TestTextCut : public QObject
{
    Q_OBJECT

private slots:
    void head_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("max");
        QTest::addColumn<QString>("expected");

        const QString dots(QChar(0x2026));
        const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80"); // two units
        const QString eAcute = QStringLiteral("e") + QChar(0x0301);  // e and a combining accent
        QTest::newRow("short stays") << QStringLiteral("abc") << 3 << QStringLiteral("abc");
        QTest::newRow("empty stays") << QString() << 0 << QString();
        QTest::newRow("plain cut") << QStringLiteral("abcdef") << 3 << QStringLiteral("abc") + dots;
        QTest::newRow("cut at zero") << QStringLiteral("abc") << 0 << dots;
        QTest::newRow("negative bound") << QStringLiteral("abc") << -5 << dots;
        QTest::newRow("pair not split") << QStringLiteral("ab") + smile + QStringLiteral("cd") << 3
                                        << QStringLiteral("ab") + dots;
        QTest::newRow("pair kept whole") << QStringLiteral("ab") + smile + QStringLiteral("cd") << 4
                                         << QStringLiteral("ab") + smile + dots;
        QTest::newRow("accent kept with its letter")
            << QStringLiteral("ab") + eAcute + QStringLiteral("cd") << 3 << QStringLiteral("ab") + dots;
        QTest::newRow("Cyrillic") << QString::fromUtf8("Подъезд") << 4 << QString::fromUtf8("Подъ") + dots;
    }

    void head()
    {
        QFETCH(QString, text);
        QFETCH(int, max);
        QFETCH(QString, expected);
        QCOMPARE(textcut::head(text, max), expected);
    }

    void middle_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("max");
        QTest::addColumn<QString>("expected");

        const QString dots(QChar(0x2026));
        const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80");
        QTest::newRow("short stays") << QStringLiteral("abcdef") << 6 << QStringLiteral("abcdef");
        QTest::newRow("start and end") << QStringLiteral("abcdefghij") << 5 << QStringLiteral("ab") + dots + "ij";
        QTest::newRow("pair at the head") << QStringLiteral("a") + smile + QStringLiteral("cdefghij") << 5
                                          << QStringLiteral("a") + dots + "hij";
        QTest::newRow("pair at the tail") << QStringLiteral("abcdefgh") + smile + QStringLiteral("j") << 5
                                          << QStringLiteral("ab") + dots + "j";
        QTest::newRow("bound of one") << QStringLiteral("abcdef") << 1 << dots;
    }

    void middle()
    {
        QFETCH(QString, text);
        QFETCH(int, max);
        QFETCH(QString, expected);
        const QString cut = textcut::middle(text, max);
        QCOMPARE(cut, expected);
        QVERIFY(cut.size() <= std::max(1, max));
    }
};

PORTIVO_TEST(TestTextCut)
#include "tst_textcut.moc"
