// The tooltips of the remote-control table and the radio-events list: what
// they say, escaped owner texts and set names, the photo inline, and the
// row that is not built again.

#include "common/testregistry.h"
#include "common/configurationstesthooks.h"
#include "configs/configurations.h"
#include "photofixtures.h"
#include "photostore.h"
#include "rcopsrig.h"

#include "configs/qconfigregistry.h"
#include "remotes/qdatabase_manager.h"
#include "remotes/qrcphotocache.h"
#include "remotes/qrctablewidget.h"
#include "remotes/rctooltip.h"
#include "common/remotecontrolstesthooks.h"

#include <QBuffer>
#include <QPainter>
#include <QRegularExpression>
#include <QToolTip>
#include <QtTest>

using rcops::Rig;
using rcwindow::remote;

namespace {

constexpr int tipWaitMs = 3000;

// The tests compare whole tooltip texts, so a change of the markup in the program has to be made
// in these strings and in expected() as well.
const QString green = QStringLiteral("<span style='color:green'>Активен</span>");
const QString red = QStringLiteral("<span style='color:red'>Заблокирован</span>");
// The element that a null image yields. imageOf() matches it too, but gets a null picture from its
// empty data.
const QString noPhoto = QStringLiteral("<img src=\"data:image/png;base64,\">");

int rowOf(MainWindow &w, int index)
{
    // The table may show the RCs in another order than the set holds them, so the row is found
    // through the table's own mapping. A missing RC gives -1, which ui_show_rc_tooltip takes as
    // leaving the table.
    for (int row = 0; row < w.remotes().table()->rowCount(); ++row)
        if (w.remotes().rc_index_of_row(row) == index)
            return row;
    return -1;
}

int indexOf(const QList<QRemoteControl> &list, uint id)
{
    for (int i = 0; i < list.size(); ++i)
        if (list.at(i).id() == id)
            return i;
    return -1;
}

// Builds the full text of a tooltip. The owner and the lines for other sets are put in as they
// come, so a caller must pass them already escaped; others is empty when no other set is to be
// listed.
QString expected(const QString &owner, const QString &photo, uint id, int group, const QString &system,
                 const QString &status, const QString &others)
{
    return QStringLiteral("<p align=center><h3>") + owner + QStringLiteral("</h3></p><table><tr><td>") + photo
        + QStringLiteral("</td><td><nobr><b>Пульт </b>№") + QString::number(id)
        + QStringLiteral("</nobr><br><nobr><b>Группа: </b>") + QString::number(group)
        + QStringLiteral("</nobr><br><nobr><b>Тип: </b>") + system + QStringLiteral("</nobr><br><nobr><b>Статус: </b>")
        + status + QStringLiteral("</nobr>") + others + QStringLiteral("</td></tr></table>");
}

QString othersHeading()
{
    return QStringLiteral("<br><br><b>Присутствие в других наборах пультов:</b>");
}

QString otherLine(const QString &set, int group, const QString &status)
{
    // The arguments are put in one after another, so a set name must not itself contain a marker
    // such as %2.
    return QStringLiteral("<br><nobr>%1: Группа %2, %3</nobr>").arg(set).arg(group).arg(status);
}

void hideNow()
{
    // QToolTip hides its label after a short delay, hence the wait. A failed check here returns
    // from this helper alone; the test that called it runs on, though it is marked as failed.
    QToolTip::hideText();
    QVERIFY(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, tipWaitMs));
}

QImage picture(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(Qt::darkCyan);
    QPainter p(&image);
    // One coloured corner makes a picture that is mirrored or has its sides swapped unequal to the
    // original. For 7 by 5 the corner is 3 by 1 pixels.
    p.fillRect(0, 0, w / 2, h / 3, Qt::yellow);
    return image;
}

QImage imageOf(const QString &html)
{
    // The character class has no line break in it, so an element with wrapped base64 does not
    // match and gives a null picture.
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("<img src=\"data:image/png;base64,([A-Za-z0-9+/=]*)\">")).match(html);
    if (!m.hasMatch())
        return QImage();
    return QImage::fromData(QByteArray::fromBase64(m.captured(1).toLatin1()), "PNG");
}

} // namespace

// The tests ask for a tooltip by row and read the result from QToolTip, which is shared by the
// whole process; that is why they leave it hidden when they end. The program remembers the row it
// last showed, and several steps depend on that memory being set or reset.
class TestRcTooltips : public QObject
{
    Q_OBJECT

private slots:
    void imageElement();
    void stickSetTooltip();
    void ownerTextsAndSetNamesAreEscaped();
    void controlUnitListSearchesEverySet();
    void rowIsBuiltOnce();
    void photoIsInline();
    void logTooltipShowsThePhoto();
    void photoStillBeingReadComesInWhenRead();
};

void TestRcTooltips::imageElement()
{
    QCOMPARE(image_to_html_img(QImage()), noPhoto);
    const QImage image = picture(7, 5);
    const QString html = image_to_html_img(image);
    QVERIFY(!html.contains(QLatin1Char('\n')));
    // PNG loses no pixels but may be read back in another format, so the picture is converted
    // before it is compared.
    QCOMPARE(imageOf(html).convertToFormat(QImage::Format_ARGB32), image);
}

void TestRcTooltips::stickSetTooltip()
{
    Rig rig;
    QVERIFY(rig.start());
    MainWindow &w = *rig.w.get();
    const QList<QRemoteControl> shown = rig.set(0)->remoteControls();
    // 1001 is also in "Склад" (group 3); 1002 only here, blocked.
    int row = rowOf(w, indexOf(shown, 1001));
    QVERIFY(row >= 0);
    w.remotes().ui_show_rc_tooltip(row);
    QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), tipWaitMs);
    QCOMPARE(QToolTip::text(),
             expected(QStringLiteral("Анна"), noPhoto, 1001, 0, QRemoteControl::systemName(2), green,
                      othersHeading() + otherLine(QStringLiteral("Склад"), 3, green)));

    row = rowOf(w, indexOf(shown, 1002));
    w.remotes().ui_show_rc_tooltip(row);
    // The tooltip of the first RC may still be up, so isVisible() could hold at once; waiting for
    // the number shows that the text has changed.
    QTRY_VERIFY_WITH_TIMEOUT(QToolTip::text().contains(QStringLiteral("№1002")), tipWaitMs);
    QCOMPARE(QToolTip::text(),
             expected(QStringLiteral("Борис"), noPhoto, 1002, 1, QRemoteControl::systemName(2), red, QString()));

    // A row with no RC hides it.
    w.remotes().ui_show_rc_tooltip(w.remotes().table()->rowCount() + 3);
    QTRY_VERIFY_WITH_TIMEOUT(!QToolTip::isVisible(), tipWaitMs);
    hideNow();
}

void TestRcTooltips::ownerTextsAndSetNamesAreEscaped()
{
    Rig rig;
    QVERIFY(rig.start());
    MainWindow &w = *rig.w.get();
    // Unescaped, this name would bring a second image into the tooltip, which the count of img
    // elements below would show.
    const QString owner = QStringLiteral("<img src=\"/etc/passwd\"> & <b>Анна</b>");
    QList<QRemoteControl> office = rig.set(0)->remoteControls();
    office[indexOf(office, 1001)].setOwnerName(owner);
    rig.set(0)->setRemoteControls(office);
    rig.set(1)->name = QStringLiteral("<a href='x'>Склад</a>");
    rig.showSet();

    w.remotes().ui_show_rc_tooltip(rowOf(w, indexOf(rig.set(0)->remoteControls(), 1001)));
    QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), tipWaitMs);
    const QString setName = QStringLiteral("&lt;a href='x'&gt;Склад&lt;/a&gt;");
    QCOMPARE(QToolTip::text(),
             expected(owner.toHtmlEscaped(), noPhoto, 1001, 0, QRemoteControl::systemName(2), green,
                      othersHeading() + otherLine(setName, 3, green)));
    QCOMPARE(QToolTip::text().count(QStringLiteral("<img")), 1);
    hideNow();
}

void TestRcTooltips::controlUnitListSearchesEverySet()
{
    Rig rig;
    QVERIFY(rig.start());
    MainWindow &w = *rig.w.get();
    const QList<QRemoteControl> table = rig.set(0)->remoteControls();
    rig.unit(0)->remoteControls.setRemoteControls(table);
    w.remotes().fill_rc_table(DATA_SOURCE_EXEDEV, table);
    QCOMPARE(RemoteControlsTestHooks::tableKind(w.remotes()), int(DATA_SOURCE_EXEDEV));
    w.remotes().ui_show_rc_tooltip(rowOf(w, indexOf(table, 1001)));
    QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), tipWaitMs);
    // The unit's own set is searched too.
    QCOMPARE(QToolTip::text(),
             expected(QStringLiteral("Анна"), noPhoto, 1001, 0, QRemoteControl::systemName(2), green,
                      othersHeading() + otherLine(QStringLiteral("Офис"), 0, green)
                          + otherLine(QStringLiteral("Склад"), 3, green)));
    hideNow();

    // Without a current control unit nothing is shown.
    RemoteControlsTestHooks::lastTooltipRow(w.remotes()) = -1;
    ConfigurationsTestHooks::registry(w.configs()).setCurrentConfiguration(QConfiguration::CONFIG_TYPE_EXEDEV, QConfiguration::NoNumber);
    QVERIFY(!currentExeDevice(w.configs().registry()));
    w.remotes().ui_show_rc_tooltip(0);
    QTest::qWait(100);
    QVERIFY(!QToolTip::isVisible());
}

void TestRcTooltips::rowIsBuiltOnce()
{
    Rig rig;
    QVERIFY(rig.start());
    MainWindow &w = *rig.w.get();
    const int row = rowOf(w, indexOf(rig.set(0)->remoteControls(), 77));
    w.remotes().ui_show_rc_tooltip(row);
    QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), tipWaitMs);
    QVERIFY(QToolTip::text().contains(QStringLiteral("№77")));
    QVERIFY(!QToolTip::text().contains(othersHeading()));

    // The same row again: nothing is built or shown.
    hideNow();
    // Hiding the label does not clear the remembered row, so the same row is ignored until another
    // value, here -1, takes its place.
    w.remotes().ui_show_rc_tooltip(row);
    QTest::qWait(100);
    QVERIFY(!QToolTip::isVisible());

    // Leaving the table hides; coming back shows it again.
    w.remotes().ui_show_rc_tooltip(-1);
    QCOMPARE(RemoteControlsTestHooks::lastTooltipRow(w.remotes()), -1);
    w.remotes().ui_show_rc_tooltip(row);
    QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), tipWaitMs);
    QVERIFY(QToolTip::text().contains(QStringLiteral("№77")));
    hideNow();
}

void TestRcTooltips::photoIsInline()
{
    Rig rig;
    QVERIFY(rig.start());
    MainWindow &w = *rig.w.get();
    QVERIFY(RemoteControlsTestHooks::photoCache(w.remotes()));
    QVERIFY(rig.w.show()); // opens the photo store
    QVERIFY2(RemoteControlsTestHooks::photoCache(w.remotes())->setPhoto(1001, 2, picture(600, 400)),
             "the photo store took no photo");
    // The size is compared with what the cache hands out and not with 600 by 400, so the test
    // holds whether or not the cache scales the photo.
    const QImage big = RemoteControlsTestHooks::photoCache(w.remotes())->bigPhoto(1001, 2);
    QVERIFY(!big.isNull());
    w.remotes().ui_show_rc_tooltip(rowOf(w, indexOf(rig.set(0)->remoteControls(), 1001)));
    QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), tipWaitMs);
    const QString text = QToolTip::text();
    QCOMPARE(imageOf(text).size(), big.size());
    QCOMPARE(text.count(QStringLiteral("<img")), 1);
    QVERIFY(!text.contains(QStringLiteral("file:")));
    hideNow();
}

void TestRcTooltips::logTooltipShowsThePhoto()
{
    Rig rig;
    QVERIFY(rig.start());
    MainWindow &w = *rig.w.get();
    // The arguments are the row, the RC number and its system. No photo of RC 5 has been stored
    // yet, so the whole text is the empty image.
    w.remotes().ui_show_rc_log_tooltip(4, 5, QRemoteControl::RC_SYSTEM_T(2));
    QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), tipWaitMs);
    QCOMPARE(QToolTip::text(), noPhoto);
    QCOMPARE(RemoteControlsTestHooks::lastTooltipRow(w.remotes()), 4);
    hideNow();
    w.remotes().ui_show_rc_log_tooltip(4, 5, QRemoteControl::RC_SYSTEM_T(2));
    QTest::qWait(100);
    QVERIFY(!QToolTip::isVisible());

    QVERIFY(rig.w.show());
    QVERIFY2(RemoteControlsTestHooks::photoCache(w.remotes())->setPhoto(5, 2, picture(50, 80)),
             "the photo store took no photo");
    // Row 5 instead of 4, since row 4 is the remembered one and would be ignored.
    w.remotes().ui_show_rc_log_tooltip(5, 5, QRemoteControl::RC_SYSTEM_T(2));
    QTRY_VERIFY_WITH_TIMEOUT(QToolTip::text() != noPhoto && QToolTip::isVisible(), tipWaitMs);
    QCOMPARE(imageOf(QToolTip::text()).size(), RemoteControlsTestHooks::photoCache(w.remotes())->bigPhoto(5, 2).size());
    hideNow();
}

// A photo still being read, behind a hostile one the start reads first: the
// tooltip shows without it after a moment, and with it once it is read. The
// hostile RC's own tooltip shows without a photo, which never comes; the
// photo stays stored.
void TestRcTooltips::photoStillBeingReadComesInWhenRead()
{
    const photostore::StoredTimeLimit limit(2000);
    Rig rig;
    const QString file = RemoteControlsTestHooks::database(rig.w->remotes())->databaseFile();
    const QByteArray hostile = photofixtures::pngWithPixelsRunningOn(32, 10 << 20);
    const QByteArray good = photofixtures::encoded(picture(300, 200), "PNG");
    // The rows go straight into the database file before the start, so the program finds them as
    // photos stored earlier.
    QVERIFY(photostore::putRows(file, {{QRCPhotoCache::photoKey(77, 2), hostile, hostile},
                                       {QRCPhotoCache::photoKey(1001, 2), good, good}}));
    QVERIFY(rig.start());
    MainWindow &w = *rig.w.get();
    QRCPhotoCache &cache = *RemoteControlsTestHooks::photoCache(w.remotes());
    QVERIFY(rig.w.show());
    // Both reads must be running before the tooltip is asked for; otherwise the good photo could
    // be ready too soon and the text without it would not be seen.
    QTRY_VERIFY_WITH_TIMEOUT(cache.isReading(77, 2, false) && cache.isReading(1001, 2, false), tipWaitMs);

    w.remotes().ui_show_rc_tooltip(rowOf(w, indexOf(rig.set(0)->remoteControls(), 1001)));
    QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), tipWaitMs);
    QCOMPARE(QToolTip::text(),
             expected(QStringLiteral("Анна"), noPhoto, 1001, 0, QRemoteControl::systemName(2), green,
                      othersHeading() + otherLine(QStringLiteral("Склад"), 3, green)));
    // Shows that the photo was missing above because its read was still going on.
    QVERIFY(cache.isReading(1001, 2, true));
    // The good photo has to wait behind the hostile one, so this wait is longer than the usual
    // one.
    QTRY_VERIFY_WITH_TIMEOUT(imageOf(QToolTip::text()).size() == QSize(300, 200), 20000);
    QVERIFY(QToolTip::text().contains(QStringLiteral("№1001")));
    hideNow();

    w.remotes().ui_show_rc_tooltip(rowOf(w, indexOf(rig.set(0)->remoteControls(), 77)));
    QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible() && QToolTip::text().contains(QStringLiteral("№77")), tipWaitMs);
    QVERIFY(QToolTip::text().contains(noPhoto));
    QVERIFY(photostore::settle(cache, 20000));
    QVERIFY(QToolTip::text().contains(noPhoto));
    // A picture that cannot be read must not be deleted or overwritten: both stored blobs stay
    // byte for byte.
    QCOMPARE(photostore::storedBlobs(file, QRCPhotoCache::photoKey(77, 2)), (QList<QByteArray>{hostile, hostile}));
    hideNow();
}

PORTIVO_TEST(TestRcTooltips)
#include "tst_rctooltips.moc"
