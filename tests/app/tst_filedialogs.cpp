// The program's own file dialog (the prompt seam's askFile, a real
// QFileDialog offscreen): which files each of the program's filters lists,
// where the dialog starts, and that it opens wide enough to show its size,
// type and date columns whole in each language, within the screen.

#include "common/testregistry.h"
#include "programlanguage.h"

#include "widgets/filedialogfit.h"
#include "widgets/qmessageboxprompt.h"
#include "widgets/windowgeometry.h"
#include "configs/savepath.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QScreen>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

constexpr int openLimitMs = 10000;
constexpr int listLimitMs = 10000;
// After the expected files are there, how long a file that should stay
// hidden is given to turn up.
constexpr int settleMs = 300;

// Filled by the watch while askFile() blocks and read by the test afterwards, so it has to outlive
// the watch that holds a pointer to it.
struct Seen
{
    bool opened = false;
    QString directory;
    QString name;
    QString selectedFilter;
    QStringList listed; // files shown and selectable
};

// The names in the dialog's list that can be picked.
QStringList listedFiles(QFileDialog *dialog)
{
    QStringList names;
    // The name Qt gives the list inside its own dialog. If it is missing the result is empty,
    // which a waiting caller takes as not listed yet.
    auto *view = dialog->findChild<QListView *>(QStringLiteral("listView"));
    if (!view || !view->model())
        return names;
    const QAbstractItemModel *model = view->model();
    const QModelIndex root = view->rootIndex();
    // The root index is the folder on show; its rows are the entries that got through the current
    // filter.
    for (int row = 0; row < model->rowCount(root); ++row) {
        const QModelIndex index = model->index(row, 0, root);
        // A file system model can show files that do not match as disabled instead of leaving them
        // out, so those are not counted as listed.
        if (model->flags(index) & Qt::ItemIsEnabled)
            names << index.data().toString();
    }
    names.sort();
    return names;
}

// Once a file dialog is open: acts on it and closes it, so nothing waits
// for a person. The watch ends with the returned timer.
std::unique_ptr<QTimer> whenFileDialogOpens(std::function<void(QFileDialog *)> act)
{
    auto poll = std::make_unique<QTimer>();
    // The lambda copies what it captures, and a unique_ptr cannot be copied, so it takes the plain
    // pointer. The timer is also the context of the connection, so the lambda is never called
    // after the timer is gone.
    QTimer *timer = poll.get();
    // Kept on the heap because the count must last from tick to tick after this function has
    // returned, and a value captured by copy is const inside the lambda.
    auto waited = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, timer, [=] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog) {
            // The 10 is the interval given to start() below and has to change with it: the watch
            // gives up at tick 1001, after about ten seconds.
            if (++*waited * 10 > openLimitMs) {
                qWarning("no file dialog opened");
                timer->stop();
            }
            return;
        }
        // Must come before act(), which may itself run the event loop while it waits; a tick
        // during that time would enter it a second time.
        timer->stop();
        act(dialog);
        // Reached even when a QVERIFY inside act fails, since that returns from act alone. It ends
        // the modal loop, and the blocked askFile() comes back with an empty path.
        dialog->reject();
    });
    timer->start(10);
    // The caller has to keep the timer until askFile() has returned. Dropping it deletes the
    // timer, and then nothing would close the dialog.
    return poll;
}

// Once the file dialog is open: optionally picks its filter number
// filterIndex, waits until it lists every name of waitFor, records what it
// shows and closes it. A dialog that never lists them is closed all the
// same.
std::unique_ptr<QTimer> whenDialogOpens(Seen *seen, const QStringList &waitFor, int filterIndex = 0)
{
    // The list of names and the index are copied into the callback, as it runs long after this
    // call; seen is copied as a pointer only.
    return whenFileDialogOpens([=](QFileDialog *dialog) {
        seen->opened = true;
        seen->directory = dialog->directory().absolutePath();
        if (auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            seen->name = edit->text();
        // Index 0 keeps the filter the dialog opened with, so selectedFilter then shows the
        // dialog's own choice.
        if (filterIndex > 0 && filterIndex < dialog->nameFilters().size())
            dialog->selectNameFilter(dialog->nameFilters().at(filterIndex));
        seen->selectedFilter = dialog->selectedNameFilter();
        // Qt reads the folder in the background, so the list fills some time after the dialog
        // opens. With an empty waitFor the condition holds at once.
        const bool all = QTest::qWaitFor(
            [&] {
                const QStringList now = listedFiles(dialog);
                for (const QString &name : waitFor)
                    if (!now.contains(name))
                        return false;
                return true;
            },
            listLimitMs);
        // Without this pause a file that should be hidden but arrives late would go unnoticed.
        // After a timeout there is no need for it, and what was listed so far is recorded for the
        // failure message.
        if (all)
            QTest::qWait(settleMs);
        seen->listed = listedFiles(dialog);
    });
}

// Blocks until the dialog is closed, so a watch must be running before it is called.
QString askFile(bool save, const QString &dir, const QString &filter)
{
    QUserPrompt::FileQuestion question;
    question.save = save;
    question.title = QStringLiteral("Файл");
    question.dir = dir;
    question.filter = filter;
    QMessageBoxPrompt prompt;
    return prompt.askFile(nullptr, question);
}

// Every name used in filterLists_data() has to be here: a listed one that is missing would run
// into the time limit, and a hidden one would pass without testing anything. The upper-case JPG
// and BMP check that matching ignores case, and README has no suffix at all.
const QStringList everyKind{QStringLiteral("base.kvd"),    QStringLiteral("base.db"),
                            QStringLiteral("set.kvs"),     QStringLiteral("set.json"),
                            QStringLiteral("set.txt"),     QStringLiteral("owner.jpg"),
                            QStringLiteral("owner.jpeg"),  QStringLiteral("owner.png"),
                            QStringLiteral("camera.JPG"),  QStringLiteral("owner.bmp"),
                            QStringLiteral("scan.BMP"),    QStringLiteral("owner.gif"),
                            QStringLiteral("firmware.bin"), QStringLiteral("firmware.hex"),
                            QStringLiteral("journal.txt"), QStringLiteral("noise.png"),
                            QStringLiteral("noise.svg"),   QStringLiteral("README")};


// A folder as an installer's may look: a database, RC files, a large
// database (sparse), a folder; the database filter lists three of them.
bool fillFolder(const QString &path)
{
    for (const QString &name : {QStringLiteral("объект Лесная 12.kvd"), QStringLiteral("подъезд 2.kvs"),
                                QStringLiteral("подъезд 3.json")}) {
        QFile file(QDir(path).filePath(name));
        // write() returns the number of bytes taken, 2 for "{}"; anything else makes the folder
        // unusable for the test.
        if (!file.open(QIODevice::WriteOnly) || file.write("{}") != 2)
            return false;
    }
    QFile image(QDir(path).filePath(QStringLiteral("прошивка.kvd")));
    // resize() sets the length to 1500 * 1024 * 1024 = 1572864000 bytes without writing them,
    // which gives the size column a large value to show. The file must be open first, and && keeps
    // that order.
    return image.open(QIODevice::WriteOnly) && image.resize(qint64(1500) * 1024 * 1024)
           && QDir(path).mkdir(QStringLiteral("Архив"));
}

// The detail view once it lists every entry of the folder.
QTreeView *listedView(QFileDialog *dialog, int entries)
{
    auto *view = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
    if (!view)
        return nullptr;
    // The rows arrive in the background, so the count is polled. On a timeout the result is null,
    // which callers must check before they use the view.
    const bool listed = QTest::qWaitFor(
        [&] { return view->model() && view->model()->rowCount(view->rootIndex()) >= entries; }, listLimitMs);
    return listed ? view : nullptr;
}

// The size, type and date columns show their headings and every text of
// the folder whole, all columns inside the view, and the dialog with its
// frame inside the area.
void verifyColumnsWhole(QFileDialog *dialog, QTreeView *view, const QRect &area)
{
    QHeaderView *header = view->header();
    // The dialog's size leaves out the window frame, so its margins are added before the
    // comparison with the area.
    const QSize outer = dialog->size().grownBy(windowFrame(dialog));
    QVERIFY2(outer.width() <= area.width() && outer.height() <= area.height(),
             qPrintable(QStringLiteral("%1x%2 in %3x%4").arg(outer.width()).arg(outer.height()).arg(area.width())
                            .arg(area.height())));
    // Column widths can still settle after the dialog is resized, so this is retried for up to two
    // seconds before the single checks that follow.
    QTRY_VERIFY_WITH_TIMEOUT(header->length() <= view->viewport()->width(), 2000);
    QCOMPARE(view->horizontalScrollBar()->maximum(), 0);
    // The delegate works out its size from this option: initFrom() brings the view's font and
    // state, and widget lets it ask the view's own style.
    QStyleOptionViewItem option;
    option.initFrom(view);
    option.widget = view;
    const QModelIndex root = view->rootIndex();
    // Starts at 1 because column 0 is the name, which may be narrowed and cut.
    for (int column = 1; column < header->count(); ++column) {
        const QString heading = view->model()->headerData(column, Qt::Horizontal).toString();
        QVERIFY2(header->sectionSize(column) >= header->sectionSizeHint(column), qPrintable(heading));
        for (int row = 0; row < view->model()->rowCount(root); ++row) {
            const QModelIndex index = view->model()->index(row, column, root);
            // The delegate's hint covers the item's margins as well as the text, so a column that
            // passes draws the text without shortening it.
            const int width = view->itemDelegate(index)->sizeHint(option, index).width();
            QVERIFY2(width <= header->sectionSize(column),
                     qPrintable(QStringLiteral("%1: \"%2\" takes %3 of %4").arg(heading, index.data().toString())
                                    .arg(width).arg(header->sectionSize(column))));
        }
    }
}

} // namespace

class TestFileDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void filterLists_data();
    void filterLists();
    void startsInFolder_data();
    void startsInFolder();
    void picturesFolder_data();
    void picturesFolder();
    void columnsShownWhole_data();
    void columnsShownWhole();
    void opensWithColumnsWhole_data();
    void opensWithColumnsWhole();
};

void TestFileDialogs::initTestCase()
{
    // The program's own dialog, as on a desktop without a native one.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

void TestFileDialogs::filterLists_data()
{
    // The values of a row are streamed in the order of these columns. The filter index counts the
    // parts between ";;" from 0.
    QTest::addColumn<QString>("filter");
    QTest::addColumn<bool>("save");
    QTest::addColumn<int>("filterIndex");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QStringList>("hidden");

    QTest::newRow("database open") << FileFilters::database() << false << 0 << QStringList{"base.kvd"}
                                   << QStringList{"base.db", "set.kvs"};
    QTest::newRow("database save") << FileFilters::database() << true << 0 << QStringList{"base.kvd"}
                                   << QStringList{"base.db", "set.kvs"};
    QTest::newRow("RC file open") << FileFilters::rcFileOpen() << false << 0
                                  << QStringList{"set.json", "set.kvs"} << QStringList{"base.kvd", "set.txt"};
    QTest::newRow("RC file save") << FileFilters::rcFileSave() << true << 0 << QStringList{"set.kvs"}
                                  << QStringList{"set.json", "set.txt"};
    QTest::newRow("owner photo") << FileFilters::photo() << false << 0
                                 << QStringList{"camera.JPG", "owner.jpeg", "owner.jpg", "owner.png", "noise.png",
                                                "owner.bmp", "scan.BMP"}
                                 << QStringList{"owner.gif", "noise.svg", "set.txt"};
    QTest::newRow("firmware image") << FileFilters::firmware() << false << 0 << QStringList{"firmware.bin"}
                                    << QStringList{"firmware.hex", "README"};
    // The same filter string as the row above, but with its second part chosen, under which the
    // .hex file and the one without a suffix must turn up too.
    QTest::newRow("firmware, every file") << FileFilters::firmware() << false << 1
                                          << QStringList{"README", "firmware.bin", "firmware.hex"} << QStringList{};
    QTest::newRow("journal export") << FileFilters::journal() << true << 0
                                    << QStringList{"journal.txt", "set.txt"} << QStringList{"noise.png", "README"};
    QTest::newRow("noise chart") << FileFilters::chart() << true << 0 << QStringList{"noise.png", "owner.png"}
                                 << QStringList{"noise.svg", "owner.jpg"};
}

void TestFileDialogs::filterLists()
{
    QFETCH(QString, filter);
    QFETCH(bool, save);
    QFETCH(int, filterIndex);
    QFETCH(QStringList, listed);
    QFETCH(QStringList, hidden);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Each file is closed when its QFile goes out of scope at the end of the turn, so the whole
    // set is on disk before the dialog opens.
    for (const QString &name : everyKind) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("x");
    }

    Seen seen;
    // Created before askFile(), which blocks, and held to the end of the test. It waits for the
    // listed names, so the hidden ones are judged on a filled list.
    const auto watch = whenDialogOpens(&seen, listed, filterIndex);
    QVERIFY(askFile(save, dir.path(), filter).isEmpty());
    QVERIFY(seen.opened);
    // The dialog keeps the order of the filter string, so the part at the same index must be
    // selected: of "a;;b", index 1 gives "b".
    QCOMPARE(seen.selectedFilter, filter.split(QStringLiteral(";;")).at(filterIndex));
    for (const QString &name : listed)
        QVERIFY2(seen.listed.contains(name), qPrintable(name + QStringLiteral(" not listed by ") + filter
                                                        + QStringLiteral(": ") + seen.listed.join(' ')));
    for (const QString &name : hidden)
        QVERIFY2(!seen.listed.contains(name), qPrintable(name + QStringLiteral(" listed by ") + filter));
}

void TestFileDialogs::startsInFolder_data()
{
    QTest::addColumn<bool>("save");
    QTest::addColumn<QString>("asked"); // below the temporary folder
    QTest::addColumn<QString>("shown");
    QTest::newRow("open, folder there") << false << "Documents" << "Documents";
    QTest::newRow("save, folder there") << true << "Documents" << "Documents";
    // An empty name stands for the temporary folder itself, as filePath("") returns its path. In
    // the next row both levels are missing, so the search has to climb twice.
    QTest::newRow("open, folder missing: the one above") << false << "Pictures" << "";
    QTest::newRow("save, two levels missing") << true << "Pictures/2024" << "";
}

void TestFileDialogs::startsInFolder()
{
    QFETCH(bool, save);
    QFETCH(QString, asked);
    QFETCH(QString, shown);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Documents")));

    Seen seen;
    // No names to wait for, since only the folder and the name field matter here.
    const auto watch = whenDialogOpens(&seen, {});
    QVERIFY(askFile(save, dir.filePath(asked), FileFilters::database()).isEmpty());
    QVERIFY(seen.opened);
    // canonicalPath() resolves links, so a temporary folder reached through one still compares
    // equal.
    QCOMPARE(QDir(seen.directory).canonicalPath(), QDir(dir.filePath(shown)).canonicalPath());
    // The missing last part of the path, such as Pictures, must not end up as a suggested file
    // name.
    QCOMPARE(seen.name, QString());
}

void TestFileDialogs::picturesFolder_data()
{
    QTest::addColumn<QStringList>("made");
    QTest::addColumn<QString>("expected");
    QTest::newRow("pictures folder there") << QStringList{"Pictures", "Documents"} << "Pictures";
    QTest::newRow("no pictures folder: documents") << QStringList{"Documents"} << "Documents";
    QTest::newRow("neither: home") << QStringList{} << "";
}

void TestFileDialogs::picturesFolder()
{
    QFETCH(QStringList, made);
    QFETCH(QString, expected);
    QTemporaryDir home;
    QVERIFY(home.isValid());
    // On Linux Qt takes the home folder from HOME and reads the names of the user's folders from
    // the configuration folder. Both are pointed into the temporary home, so the settings of
    // whoever runs the test do not count.
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral(".config"))));
    for (const QString &folder : made)
        QVERIFY(QDir(home.path()).mkdir(folder));
    // Asked while the changed environment is in force, but compared only after it is put back, so
    // a failed comparison cannot leave it changed for later tests.
    const QString folder = pictures_folder();
    qputenv("HOME", oldHome);
    // qgetenv() gives a null array for a variable that was not set. Writing that back would leave
    // it set but empty, so it is removed instead.
    if (oldConfig.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", oldConfig);
    QCOMPARE(QDir(folder).canonicalPath(), QDir(home.filePath(expected)).canonicalPath());
}

void TestFileDialogs::columnsShownWhole_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QRect>("area"); // a screen less its task bar
    for (const char *language : {"ru", "en", "pl", "uk"}) {
        // 40 pixels go to the task bar: the areas are 1280x680 and 1366x728.
        QTest::addRow("%s, 1280x720", language) << QString::fromLatin1(language) << QRect(0, 0, 1280, 720 - 40);
        QTest::addRow("%s, 1366x768", language) << QString::fromLatin1(language) << QRect(0, 0, 1366, 768 - 40);
    }
}

// On a laptop's screen the dialog opens wide enough for every column, and
// the name keeps its width.
void TestFileDialogs::columnsShownWhole()
{
    QFETCH(QString, language);
    QFETCH(QRect, area);
    // The headings of size, type and date are Qt's own texts, so their translations come from Qt
    // and not from the program.
    ProgramLanguage use(language, ProgramLanguage::QtRequired);
    QVERIFY(use.ok());
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(fillFolder(dir.path()));

    // As the prompt builds it, shown before it is fitted.
    QFileDialog dialog(nullptr, QStringLiteral("Загрузка файла базы данных"), QString(), FileFilters::database());
    dialog.setDirectory(dir.path());
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The database filter leaves three entries: the two .kvd files and the subfolder. Waiting for
    // all of them matters, as the widest text may be the last to arrive.
    QTreeView *view = listedView(&dialog, 3);
    QVERIFY(view);
    // Taken after the list is filled and before the fitting, as the width the name column must not
    // fall below.
    const int name = view->header()->sectionSize(0);
    // The area is passed in and not read from the screen, so both laptop sizes are tested whatever
    // screen the test runs on.
    fitFileDialogColumns(&dialog, area, assumedWindowFrame());
    verifyColumnsWhole(&dialog, view, area);
    QVERIFY(view->header()->sectionSize(0) >= name);
}

void TestFileDialogs::opensWithColumnsWhole_data()
{
    QTest::addColumn<bool>("save");
    QTest::newRow("open") << false;
    QTest::newRow("save") << true;
}

// Through the prompt, on the screen there is: fitted as it opens, the name
// giving way where the screen is narrow.
void TestFileDialogs::opensWithColumnsWhole()
{
    QFETCH(bool, save);
    // One language is enough here, as columnsShownWhole() goes through all four.
    ProgramLanguage use(QStringLiteral("ru"), ProgramLanguage::QtRequired);
    QVERIFY(use.ok());
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(fillFolder(dir.path()));
    bool opened = false;
    // The captured flag lives until askFile() has returned, and the callback runs only while that
    // call is blocking.
    const auto watch = whenFileDialogOpens([&](QFileDialog *dialog) {
        opened = true;
        QTreeView *view = listedView(dialog, 3);
        QVERIFY(view);
        verifyColumnsWhole(dialog, view, dialog->screen()->availableGeometry());
        // verifyColumnsWhole() compares sizes alone; this also checks the position, so a dialog
        // that is small enough but hangs over an edge fails.
        QVERIFY(QRect(dialog->screen()->availableGeometry()).contains(dialog->frameGeometry()));
    });
    QVERIFY(askFile(save, dir.path(), FileFilters::database()).isEmpty());
    // An empty answer alone would not show that a dialog was ever there, so the flag confirms the
    // callback ran.
    QVERIFY(opened);
}

PORTIVO_TEST(TestFileDialogs)
#include "tst_filedialogs.moc"
