/*
 * Supplies the program's file dialogs with a start folder that exists, name filters and a checked
 * path to save to. The folder functions fall back step by step, from pictures to documents to
 * home. Every filter is put together by named(), so all have the same form.
 */
#include "configs/savepath.h"

#include "widgets/quserprompt.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString documents_folder()
{
    // A folder that is not there would reach the dialog as a file name.
    for (const QString &folder : QStandardPaths::standardLocations(QStandardPaths::DocumentsLocation))
        if (QFileInfo(folder).isDir())
            return folder;
    return QDir::homePath();
}

QString pictures_folder()
{
    for (const QString &folder : QStandardPaths::standardLocations(QStandardPaths::PicturesLocation))
        if (QFileInfo(folder).isDir())
            return folder;
    // Goes through the documents search, so the last resort here is the home folder too.
    return documents_folder();
}

namespace {

// Only name comes translated; named("X", "*.a *.b") gives "X (*.a *.b)".
QString named(const QString &name, const char *patterns)
{
    return name + QStringLiteral(" (") + QLatin1String(patterns) + QLatin1Char(')');
}

} // namespace

QString FileFilters::database() { return named(tr("Файлы базы данных"), "*.kvd"); }

QString FileFilters::rcFileOpen() { return named(tr("Файлы пультов"), "*.kvs *.json"); }

QString FileFilters::rcFileSave() { return named(tr("Файлы пультов"), "*.kvs"); }

// The formats the owner photo reader takes: JPEG, PNG and BMP.
QString FileFilters::photo() { return named(tr("Изображения"), "*.jpg *.jpeg *.png *.bmp"); }

QString FileFilters::firmware()
{
    // Two semicolons separate the filters of one dialog.
    return named(tr("Файлы прошивки"), "*.bin") + QStringLiteral(";;") + named(tr("Все файлы"), "*");
}

QString FileFilters::journal() { return named(tr("Текстовые файлы"), "*.txt"); }

QString FileFilters::chart() { return named(tr("Изображения PNG"), "*.png"); }

QString save_path_with_suffix(QWidget *parent, const QString &chosen, const QString &suffix)
{
    // A cancelled dialog must stay empty, or it would turn into a file called just "." and the
    // suffix.
    if (chosen.isEmpty())
        return QString();
    const QString ending = QLatin1Char('.') + suffix;
    // With suffix "kvs", "a.KVS" is kept, while "a.json" becomes "a.json.kvs".
    if (chosen.endsWith(ending, Qt::CaseInsensitive))
        return chosen;
    const QString path = chosen + ending;
    if (QFileInfo::exists(path)) {
        const auto answer = QUserPrompt::question(
            parent, QCoreApplication::translate("MainWindow", "Сохранение"),
            QCoreApplication::translate("MainWindow", "Файл %1 уже существует. Заменить его?")
                .arg(QDir::toNativeSeparators(path)),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        // Closing the question without a Yes counts as declining.
        if (answer != QMessageBox::Yes)
            return QString();
    }
    return path;
}
