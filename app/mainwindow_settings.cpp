#include "app/mainwindow.h"

#include "app/datafolder.h"

#include "widgets/windowgeometry.h"

#include "ui_mainwindow.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QMenu>
#include <QSplitter>

namespace {

// An int setting; fallback when missing or not a number.
int read_int(const QSettings &settings, const QString &key, int fallback)
{
    const QVariant value = settings.value(key);
    if (!value.isValid())
        return fallback;
    bool ok = false;
    const int number = value.toInt(&ok);
    return ok ? number : fallback;
}

// A bool setting; fallback when missing or not a boolean ("maybe").
bool read_bool(const QSettings &settings, const QString &key, bool fallback)
{
    const QVariant value = settings.value(key);
    if (value.type() == QVariant::Bool)
        return value.toBool();
    const QString text = value.toString().trimmed().toLower();
    if (text == QLatin1String("true") || text == QLatin1String("1"))
        return true;
    if (text == QLatin1String("false") || text == QLatin1String("0"))
        return false;
    return fallback;
}

QString application_folder_override;

// The frame position and size a window restored maximized at start goes back
// to (a dynamic property: dropped once the user restores the window).
const char *const kNormalPlace = "portivoNormalPlace";

// Wide enough for the tree's names and its "+" buttons beside the tables.
QSize first_start_size()
{
    return QSize(1200, 760);
}

// The first folder holding translations: the program's own first, then the
// working folder's "language" and "../language".
MainWindow::LanguageFiles find_language_files()
{
    const QStringList candidates{program_data_folder() + QStringLiteral("/language"),
                                 QStringLiteral("language"), QStringLiteral("../language")};
    MainWindow::LanguageFiles found;
    for (const QString &folder : candidates) {
        found.folder = folder;
        found.files = QDir(folder).entryList({QStringLiteral("lang_*.qm")}, QDir::Files, QDir::Unsorted);
        if (!found.files.isEmpty())
            break;
    }
    return found;
}

QString display_name(const QString &folder, const QString &file)
{
    QTranslator translator;
    if (!translator.load(file, folder))
        return QString();
    return translator.translate("MainWindow", "Русский");
}

QString language_code(QString file)
{
    if (file.startsWith(QLatin1String("lang_")))
        file.remove(0, 5);
    if (file.endsWith(QLatin1String(".qm")))
        file.chop(3);
    return file;
}

// The position of a display name among the found ones, in any case; -1 when
// it is not among them.
int language_index(const QStringList &names, const QString &name)
{
    for (int i = 0; i < names.size(); ++i)
        if (names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// The toolkit's own translation beside a file of ours.
QString toolkit_file(QString file)
{
    return file.replace(QStringLiteral("lang"), QStringLiteral("qtbase"), Qt::CaseInsensitive);
}

} // namespace

QString MainWindow::language_for_locale(QLocale::Language language)
{
    switch (language) {
    case QLocale::Russian:
    case QLocale::Belarusian:
        return QStringLiteral("Русский");
    case QLocale::Polish:
        return QStringLiteral("Polski");
    case QLocale::Ukrainian:
        return QStringLiteral("Українська");
    default:
        return QStringLiteral("English");
    }
}

QString MainWindow::application_folder()
{
    if (!application_folder_override.isEmpty())
        return application_folder_override;
    return QCoreApplication::applicationDirPath();
}

void MainWindow::setApplicationFolder(const QString &folder)
{
    application_folder_override = folder;
}

void MainWindow::load_settings()
{
    settings.beginGroup(QStringLiteral("/Settings"));
    switch_to_language(settings.value(QStringLiteral("/language")).toString());
    extended_mode = read_bool(settings, QStringLiteral("/extended_mode"), false);

    settings.beginGroup(QStringLiteral("/MainWindow"));
    const int pos_x = read_int(settings, QStringLiteral("/pos_x"), -1);
    const int pos_y = read_int(settings, QStringLiteral("/pos_y"), -1);
    const int size_x = read_int(settings, QStringLiteral("/size_x"), -1);
    const int size_y = read_int(settings, QStringLiteral("/size_y"), -1);
    const bool first_start = size_x == -1 && size_y == -1;
    const bool have_size = size_x != -1 && size_y != -1;
    const bool have_position = pos_x >= 0 && pos_y >= 0;

    // Whatever the store says, the window fits the screen it goes to (the
    // store may come from another, larger screen), frame included, and one
    // left entirely off the screens comes back onto one.
    const QSize wanted = have_size ? QSize(size_x, size_y) : first_start ? first_start_size() : size();
    const WindowPlacement placement =
        placeWindow(have_position ? QPoint(pos_x, pos_y) : QPoint(-1, -1), wanted, availableScreenAreas(),
                    windowFrame(this));
    // The form alone cuts the tree's names: a first start gets more room.
    resize(placement.size);
    if (have_position || first_start)
        move(placement.framePosition);

    bool have_splitter = false;
    const QVariant stored_splitter = settings.value(QStringLiteral("/splitter_pos"));
    const int splitter_pos = stored_splitter.isValid() ? stored_splitter.toInt(&have_splitter) : 0;
    const int width = placement.size.width();
    if (have_splitter && have_size && splitter_pos >= 0 && width > splitter_pos) {
        splitter->setSizes({splitter_pos, width - splitter_pos});
    } else {
        splitter->setStretchFactor(0, 1);
        splitter->setStretchFactor(1, 3);
        if (first_start) {
            const int tree = width * 3 / 10;
            splitter->setSizes({tree, width - tree});
        }
    }

    if (read_bool(settings, QStringLiteral("/maximized"), false)) {
        setWindowState(windowState() | Qt::WindowMaximized);
        // Until the user restores it, this is where the window goes back to.
        setProperty(kNormalPlace, QRect(placement.framePosition, placement.size));
    }
    settings.endGroup();
    settings.endGroup();

    const QString data_folder = app_data_folder();
    if (!data_folder.isEmpty() && !QDir(data_folder).exists())
        QDir().mkpath(data_folder);
}

void MainWindow::save_settings()
{
    settings.beginGroup(QStringLiteral("/Settings"));
    settings.beginGroup(QStringLiteral("/MainWindow"));
    // A maximized window keeps the place and size it goes back to.
    QPoint frame_position = pos();
    QSize normal_size = size();
    const bool maximized = isMaximized();
    if (maximized || isFullScreen()) {
        const QRect restored = property(kNormalPlace).toRect();
        const QRect normal = normalGeometry();
        if (restored.isValid()) {
            frame_position = restored.topLeft();
            normal_size = restored.size();
        } else if (normal.isValid()) {
            const QMargins frame = windowFrame(this);
            frame_position = normal.topLeft() - QPoint(frame.left(), frame.top());
            normal_size = normal.size();
        }
    }
    settings.setValue(QStringLiteral("/pos_x"), frame_position.x());
    settings.setValue(QStringLiteral("/pos_y"), frame_position.y());
    settings.setValue(QStringLiteral("/size_x"), normal_size.width());
    settings.setValue(QStringLiteral("/size_y"), normal_size.height());
    settings.setValue(QStringLiteral("/maximized"), maximized);
    if (splitter)
        settings.setValue(QStringLiteral("/splitter_pos"), splitter->sizes().value(0));
    settings.endGroup();
    settings.setValue(QStringLiteral("/language"), tr("Русский"));
    settings.setValue(QStringLiteral("/extended_mode"), extended_mode);
    settings.endGroup();
    settings.sync();
}

const MainWindow::LanguageFiles &MainWindow::language_files()
{
    // Looked up once: each display name means loading its whole file.
    if (!languages_found) {
        languages = find_language_files();
        for (const QString &file : qAsConst(languages.files))
            languages.names << display_name(languages.folder, file);
        languages_found = true;
    }
    return languages;
}

void MainWindow::build_language_menu()
{
    for (const QString &name : language_files().names) {
        QAction *action = ui->menuLanguage->addAction(name);
        action->setCheckable(true);
    }
    connect(ui->menuLanguage, &QMenu::triggered, this, qOverload<QAction *>(&MainWindow::switch_to_language));
}

void MainWindow::switch_to_language(QAction *action)
{
    const int index = ui->menuLanguage->actions().indexOf(action);
    if (index >= 0)
        choose_language(index);
}

void MainWindow::switch_to_language(QString name)
{
    choose_language(language_index(language_files().names, name));
}

void MainWindow::choose_language(int index)
{
    const LanguageFiles &languages = language_files();
    manual_file = QStringLiteral("manual/manual_ru.pdf");

    if (index == -1) {
        index = language_index(languages.names, language_for_locale(QLocale::system().language()));
        if (index < 0)
            index = languages.files.size();
    }

    QString file = QStringLiteral("lang_en");
    if (index >= 0 && index < languages.files.size()) {
        file = languages.files.at(index);
        const QString manual = QStringLiteral("manual/manual_%1.pdf").arg(language_code(file));
        if (QFileInfo::exists(QDir(program_data_folder()).filePath(manual)))
            manual_file = manual;
    }

    // Installing or removing a translator sends the window the language
    // change that sets its texts anew.
    QCoreApplication::removeTranslator(&translator);
    const bool translated = translator.load(file, languages.folder);
    // The window writes numbers as its language does, whatever the system's
    // locale; without a translation it keeps the program's own.
    setLocale(translated ? QLocale(language_code(file)) : QLocale());
    if (translated && QCoreApplication::instance())
        QCoreApplication::installTranslator(&translator);
    QCoreApplication::removeTranslator(&qt_translator);
    const QString qt_file = toolkit_file(file.endsWith(QLatin1String(".qm")) ? file : file + QStringLiteral(".qm"));
    if (QFileInfo::exists(QDir(languages.folder).filePath(qt_file)) && qt_translator.load(qt_file, languages.folder)
        && QCoreApplication::instance())
        QCoreApplication::installTranslator(&qt_translator);

    const QList<QAction *> actions = ui->menuLanguage->actions();
    for (int i = 0; i < actions.size(); ++i)
        actions.at(i)->setChecked(i == index);

    log_buffer(tr("Выбран язык %1").arg(index));
}
