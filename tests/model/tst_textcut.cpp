/*
 * Checks textcut::head and textcut::middle by tables: Qt Test runs a test function once for each
 * row its _data partner adds, and QFETCH reads the columns back by name. Bounds and sizes count
 * UTF-16 units, not characters. A head result may hold the bound plus an ellipsis, while a middle
 * result counts the ellipsis inside the bound. The first two tables pin exact results; the last
 * checks only properties, so the exact place of the cut stays open there.
 */
#include "common/testregistry.h"
#include "model/textcut.h"

#include <QtTest>

// Cuts hold no half of a character a person sees: a surrogate pair (an
// emoji, a CJK extension letter) or a letter with its combining marks.
class TestTextCut : public QObject
{
    Q_OBJECT

private slots:
    // A text that fits comes back unchanged. A longer one gets an ellipsis, and a bound that falls
    // inside a character moves the cut back to where that character begins.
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
        // A bound below zero acts as zero: nothing but the ellipsis is left.
        QTest::newRow("negative bound") << QStringLiteral("abc") << -5 << dots;
        // The pair takes units 2 and 3, so a cut at 3 would part its halves and falls back to 2; a
        // bound of 4 ends just after it.
        QTest::newRow("pair not split") << QStringLiteral("ab") + smile + QStringLiteral("cd") << 3
                                        << QStringLiteral("ab") + dots;
        QTest::newRow("pair kept whole") << QStringLiteral("ab") + smile + QStringLiteral("cd") << 4
                                         << QStringLiteral("ab") + smile + dots;
        QTest::newRow("accent kept with its letter")
            << QStringLiteral("ab") + eAcute + QStringLiteral("cd") << 3 << QStringLiteral("ab") + dots;
        // Three emoji of two units and two joiners make 8 units, at 2 to 9 in the text. A cut at 7
        // parts no surrogate pair, yet still has to fall back to 2.
        const QString family = QString::fromUcs4(U"\U0001F468\u200D\U0001F469\u200D\U0001F467");
        QTest::newRow("joined emoji not split") << QStringLiteral("ab") + family + QStringLiteral("cd") << 7
                                                << QStringLiteral("ab") + dots;
        QTest::newRow("joined emoji kept whole") << QStringLiteral("ab") + family + QStringLiteral("cd") << 10
                                                 << QStringLiteral("ab") + family + dots;
        // Two flags of 4 units each. Unit 6 lies between two whole code points but inside the
        // second flag, so only the first flag stays.
        const QString flags = QString::fromUcs4(U"\U0001F1F5\U0001F1F1\U0001F1FA\U0001F1E6");
        QTest::newRow("flag not split") << flags << 6 << flags.left(4) + dots;
        // Far into a long text: the place is found where it is, not near the
        // start.
        const QString far(100000, QLatin1Char('a'));
        // The bound falls between the e and its accent, so the cut goes back by one to 100000.
        QTest::newRow("accent far into a text") << far + eAcute + QStringLiteral("b") << 100001 << far + dots;
        QTest::newRow("pair far into a text") << far + smile + QStringLiteral("b") << 100001 << far + dots;
        QTest::newRow("Cyrillic") << QString::fromUtf8("Подъезд") << 4 << QString::fromUtf8("Подъ") + dots;
    }

    void head()
    {
        QFETCH(QString, text);
        QFETCH(int, max);
        QFETCH(QString, expected);
        QCOMPARE(textcut::head(text, max), expected);
    }

    // One unit of the bound goes to the ellipsis and the rest is shared: a bound of 5 leaves two
    // letters at each end.
    void middle_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("max");
        QTest::addColumn<QString>("expected");

        const QString dots(QChar(0x2026));
        const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80");
        QTest::newRow("short stays") << QStringLiteral("abcdef") << 6 << QStringLiteral("abcdef");
        QTest::newRow("start and end") << QStringLiteral("abcdefghij") << 5 << QStringLiteral("ab") + dots + "ij";
        // Two units of head would end inside the pair, so only the a stays, and the unit given up
        // passes to the tail, which takes three.
        QTest::newRow("pair at the head") << QStringLiteral("a") + smile + QStringLiteral("cdefghij") << 5
                                          << QStringLiteral("a") + dots + "hij";
        // Two units of tail would begin on the second half of the pair, so the tail starts one
        // later. The head does not get that unit back: the result has 4 units.
        QTest::newRow("pair at the tail") << QStringLiteral("abcdefgh") + smile + QStringLiteral("j") << 5
                                          << QStringLiteral("ab") + dots + "j";
        QTest::newRow("bound of one") << QStringLiteral("abcdef") << 1 << dots;
        const QString far(100000, QLatin1Char('a'));
        const QString accent = QStringLiteral("e") + QChar(0x0301);
        const QString accented = far + accent + far + accent + far;
        // Of 200002 units for text, the head's 100001 would part the first e from its accent. It
        // gives one up, and the tail's 100002 then begin exactly at the second e.
        QTest::newRow("accent far into the head") << accented << 200003
                                                  << far + dots + accent + far;
        // With one unit less, the tail's 100001 would begin on the second accent itself, so it
        // moves past it.
        QTest::newRow("accent far into the tail") << accented << 200002 << far + dots + far;
    }

    void middle()
    {
        QFETCH(QString, text);
        QFETCH(int, max);
        QFETCH(QString, expected);
        const QString cut = textcut::middle(text, max);
        QCOMPARE(cut, expected);
        // The ellipsis alone takes one unit, hence the floor of one.
        QVERIFY(cut.size() <= std::max(1, max));
    }

    // A letter with more combining marks than any script writes (a text
    // made to break layouts): the cut comes between two of its code points,
    // never inside a surrogate pair, and stays within the bound.
    void endlessMarks_data()
    {
        QTest::addColumn<QString>("mark");
        QTest::addColumn<int>("max");
        const QString stem = QString::fromUcs4(U"\U0001D165"); // a combining mark of two units
        // After the a, marks of two units begin at odd places, so a head cut at 2 or 600 falls
        // inside a pair, and one at 1, 301 or 1501 between two marks.
        for (int max : {1, 2, 301, 600, 1501}) {
            QTest::addRow("basic plane, %d", max) << QString(QChar(0x0301)) << max;
            QTest::addRow("two units, %d", max) << stem << max;
        }
    }

    void endlessMarks()
    {
        QFETCH(QString, mark);
        QFETCH(int, max);
        // At least 2002 units, so even the bound of 1501 forces a cut.
        const QString text = QStringLiteral("a") + mark.repeated(2000) + QStringLiteral("z");
        const QString head = textcut::head(text, max);
        QVERIFY(head.size() <= max + 1);
        QVERIFY(head.endsWith(textcut::ellipsis()));
        // Without its ellipsis the head must be a plain start of the text.
        QVERIFY(text.startsWith(head.chopped(1)));
        QVERIFY(head.isValidUtf16()); // no half of a surrogate pair
        const QString middle = textcut::middle(text, max);
        QVERIFY(middle.size() <= max);
        // The text has no ellipsis of its own, so this finds the one put in; what stands on either
        // side must be a start and an end of the text.
        const int dots = middle.indexOf(textcut::ellipsis());
        QVERIFY(dots >= 0);
        QVERIFY(text.startsWith(middle.left(dots)));
        QVERIFY(text.endsWith(middle.mid(dots + 1)));
        QVERIFY(middle.isValidUtf16());
    }
};

PORTIVO_TEST(TestTextCut)
#include "tst_textcut.moc"
