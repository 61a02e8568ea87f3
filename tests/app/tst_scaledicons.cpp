// Icons on a scaled display: CTest runs this class with QT_SCALE_FACTOR=2,
// where every icon must come from its drawn double-size twin, not from a
// blurry enlargement of the small one.

#include "common/testregistry.h"
#include "ui_mainwindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QIcon>
#include <QImage>
#include <QMainWindow>
#include <QtTest>

static void initImageResource()
{
    Q_INIT_RESOURCE(images);
}

namespace {

QString twinOf(const QString &path)
{
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    return path.left(dot) + QStringLiteral("@2x") + path.mid(dot);
}

// The images shown through QIcon (the animations and the about picture are not).
QStringList iconPaths()
{
    QStringList paths;
    const QStringList names = QDir(QStringLiteral(":/images")).entryList(QDir::Files, QDir::Name);
    for (const QString &name : names) {
        if (name.contains(QLatin1String("@2x")) || name.endsWith(QLatin1String("_anim.gif"))
            || name.endsWith(QLatin1String(".jpg")) || name.endsWith(QLatin1String(".ico")))
            continue;
        paths << QStringLiteral(":/images/") + name;
    }
    return paths;
}

} // namespace

class TestScaledIcons : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        initImageResource();
        QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    }

    void twinsAreTwiceAsLarge_data()
    {
        QTest::addColumn<QString>("path");
        const QStringList paths = iconPaths();
        QVERIFY(paths.size() > 20);
        for (const QString &path : paths)
            QTest::newRow(qPrintable(path)) << path;
    }
    void twinsAreTwiceAsLarge()
    {
        QFETCH(QString, path);
        const QImage small(path);
        const QImage large(twinOf(path));
        QVERIFY2(!large.isNull(), qPrintable(twinOf(path)));
        QCOMPARE(large.size(), small.size() * 2);
        QCOMPARE(qAlpha(large.pixel(0, 0)), 0);
    }

    void iconsPickTheirTwinsWhenScaled_data() { twinsAreTwiceAsLarge_data(); }
    void iconsPickTheirTwinsWhenScaled()
    {
        if (qApp->devicePixelRatio() < 2)
            QSKIP("runs under QT_SCALE_FACTOR=2 (its own CTest entry)");
        QFETCH(QString, path);
        const QImage small(path);
        const QPixmap shown = QIcon(path).pixmap(small.size());
        QCOMPARE(shown.devicePixelRatio(), 2.0);
        QCOMPARE(shown.size(), small.size() * 2);
        QCOMPARE(shown.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
                 QImage(twinOf(path)).convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }

    // The form's own icons (actions, tabs, buttons) come through the same road.
    void formIconsAreSharpWhenScaled()
    {
        if (qApp->devicePixelRatio() < 2)
            QSKIP("runs under QT_SCALE_FACTOR=2 (its own CTest entry)");
        QMainWindow window;
        Ui_MainWindow form;
        form.setupUi(&window);
        int checked = 0;
        for (QAction *action : window.findChildren<QAction *>()) {
            if (action->icon().isNull())
                continue;
            const QPixmap shown = action->icon().pixmap(QSize(16, 16));
            QVERIFY2(shown.devicePixelRatio() >= 2.0, qPrintable(action->objectName()));
            ++checked;
        }
        for (QAbstractButton *button : window.findChildren<QAbstractButton *>()) {
            if (button->icon().isNull())
                continue;
            QVERIFY2(button->icon().pixmap(button->iconSize()).devicePixelRatio() >= 2.0,
                     qPrintable(button->objectName()));
            ++checked;
        }
        for (int i = 0; i < form.tabWidget->count(); ++i) {
            const QIcon icon = form.tabWidget->tabIcon(i);
            if (icon.isNull())
                continue;
            QVERIFY(icon.pixmap(QSize(16, 16)).devicePixelRatio() >= 2.0);
            ++checked;
        }
        QVERIFY(checked > 0);
    }
};

PORTIVO_TEST(TestScaledIcons)
#include "tst_scaledicons.moc"
