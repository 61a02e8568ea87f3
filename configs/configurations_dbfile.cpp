/*
 * Writes the registry's RC, parameter and unit configurations, together with the RC client's
 * additional data, to a database file, and puts the content of such a file in their place. Both
 * directions describe the content with the same target list, so what is written and what is read
 * stay in step. A load first fills a temporary holder, which is checked and adjusted before the
 * registry is cleared and takes the objects over. The current path and the saved flag are shared
 * state: they change only after a successful save or load, and the flag decides whether the user
 * is asked before a replacement.
 */
#include "configs/configurations.h"

#include "widgets/quserprompt.h"
#include "configs/parameterview.h"
#include "configs/qconfigregistry.h"
#include "configs/rcsetclient.h"
#include "configs/fileloadwarning.h"
#include "configs/savepath.h"
#include "stick/sticksession.h"
#include "model/qdbmanipulator.h"
#include "model/qdeviceparamsconfiguration.h"
#include "model/qexedeviceconfiguration.h"

#include <QFileInfo>
#include <QSet>

#include <memory>

// Database file commands: the whole registry to and from a database file.

namespace {

using Type = QConfiguration::CONFIG_TYPE_T;

const QString DatabaseSuffix = QStringLiteral("kvd");

// The number must be unique within the list; the first repeat ends the search, and an empty list
// has none.
bool has_duplicate_numbers(const QList<QConfiguration *> &list)
{
    QSet<int> numbers;
    for (const QConfiguration *configuration : list) {
        if (numbers.contains(configuration->number))
            return true;
        numbers.insert(configuration->number);
    }
    return false;
}

// What a database file holds: the configurations of each kind, then the
// additional RC data.
QList<QDbManipulator::DB_TARGET_T> databaseTargets(QList<QConfiguration *> &rcs, QList<QConfiguration *> &params,
                                                   QList<QConfiguration *> &units, QByteArray &secrets)
{
    // Each entry points at the caller's own variables, so these must outlive the returned list.
    return {
        {QConfiguration::CONFIG_TYPE_RC, &rcs, nullptr},
        {QConfiguration::CONFIG_TYPE_PARAMS, &params, nullptr},
        {QConfiguration::CONFIG_TYPE_EXEDEV, &units, nullptr},
        {QDbManipulator::DB_TARGET_T::KindRcData, nullptr, &secrets},
    };
}

} // namespace

// A database file read into lists of its own: the registry and the
// additional data stay as they are until the whole file has proved good.
struct Configurations::DatabaseRead
{
    // Owned by this struct until show_database_read hands the objects to the registry.
    QList<QConfiguration *> rcs, params, units;
    QByteArray secrets;

    // Frees whatever was not handed over, so a failed read, a refused file or a cancelled question
    // needs no clean-up of its own.
    ~DatabaseRead()
    {
        qDeleteAll(rcs);
        qDeleteAll(params);
        qDeleteAll(units);
    }
    QList<QDbManipulator::DB_TARGET_T> targets() { return databaseTargets(rcs, params, units, secrets); }
};

void Configurations::save_db_to_file()
{
    if (m_databasePath.isEmpty())
        save_db_to_new_file();
    else
        save_db_to(m_databasePath);
}

void Configurations::save_db_to_new_file()
{
    // Cancelling keeps the current file.
    const QString path = save_path_with_suffix(
        m_widgets.window,
        QUserPrompt::getSaveFileName(m_widgets.window, tr("Сохранение базы данных в файл"), documents_folder(),
                                     FileFilters::database(), DatabaseSuffix),
        DatabaseSuffix);
    if (!path.isEmpty())
        save_db_to(path);
}

// Returns true only when the file was written. On failure the current path and the saved flag keep
// their values.
bool Configurations::save_db_to(const QString &path)
{
    // With the stick as source, some sets may still lack their content; they are read first, so
    // that the file does not get them incomplete.
    if (m_dataSource == DATA_SOURCE_MODEM && !load_unsynced_from_modem()) {
        QUserPrompt::warning(m_widgets.window, tr("Ошибка"), tr("Ошибка загрузки данных с USB-stick. Сохранение в файл отменено"),
                             QMessageBox::Ok);
        return false;
    }

    // These lists borrow the registry's objects. A DatabaseRead would not do here, as its
    // destructor would delete them.
    QList<QConfiguration *> rcs = m_registry->configurationsOfType(QConfiguration::CONFIG_TYPE_RC);
    QList<QConfiguration *> params = m_registry->configurationsOfType(QConfiguration::CONFIG_TYPE_PARAMS);
    QList<QConfiguration *> units = m_registry->configurationsOfType(QConfiguration::CONFIG_TYPE_EXEDEV);
    QByteArray secrets = m_rcSetClient->rc_secrets_data();
    QString error;
    if (!QDbManipulator::saveDatabase(path, databaseTargets(rcs, params, units, secrets), error)) {
        QUserPrompt::warning(m_widgets.window, tr("Ошибка"), error, QMessageBox::Ok);
        return false;
    }

    // The path becomes current only once the file holds what is shown.
    m_databasePath = path;
    m_databaseSaved = true;
    // Only a registry without a source becomes file-based; one read from the stick stays tied to
    // the stick after saving.
    if (m_dataSource == DATA_SOURCE_NONE)
        m_dataSource = DATA_SOURCE_FILE;
    set_data_source(m_dataSource);
    return true;
}

// True means the load may go on.
bool Configurations::confirm_replace_unsaved_database()
{
    if (m_databaseSaved || m_databasePath.isEmpty())
        return true;
    const auto answer = QUserPrompt::information(
        m_widgets.window, tr("Загрузка файла базы данных"), tr("База данных не сохранена в файл. Хотите ее сохранить?"),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel);
    // No gives up the unsaved changes; Cancel stops the load.
    if (answer == QMessageBox::No)
        return true;
    if (answer != QMessageBox::Yes)
        return false;
    // The save returns no result, so the flag tells it: after a failed save it is still false and
    // the load stops.
    save_db_to_file();
    return m_databaseSaved;
}

void Configurations::load_db_from_file()
{
    const QString path = QUserPrompt::getOpenFileName(m_widgets.window, tr("Загрузка файла базы данных"), documents_folder(),
                                                      FileFilters::database());
    if (!path.isEmpty())
        load_db_from_file(path);
}

bool Configurations::load_db_from_file(QString path)
{
    // Asked before reading, so if the user saves into this same file, the read below already gets
    // the new content.
    if (!confirm_replace_unsaved_database())
        return false;
    DatabaseRead read;
    FileNotes notes;
    QString error;
    if (!QDbManipulator::loadDatabase(path, read.targets(), error, notes)) {
        QUserPrompt::warning(m_widgets.window, tr("Ошибка"), error, QMessageBox::Ok);
        return false;
    }
    return show_database_read(path, read, notes);
}

// Returns the kind of the file whatever happens; opened becomes true only when a database was
// actually shown.
int Configurations::open_named_file(const QString &path, bool *opened)
{
    if (opened)
        *opened = false;
    DatabaseRead read;
    FileNotes notes;
    // The file is read before the question about unsaved data, so that question comes up only for
    // a database that loaded.
    const QDbManipulator::OPENED_T file = QDbManipulator::openFile(path, read.targets(), notes);
    if (file.kind != QDbManipulator::FILE_KIND_DATABASE) {
        if (!file.refused.isEmpty())
            QUserPrompt::warning(m_widgets.window, tr("Ошибка"), file.refused, QMessageBox::Ok);
        return file.kind;
    }
    if (!file.loaded) {
        QUserPrompt::warning(m_widgets.window, tr("Ошибка"), file.error, QMessageBox::Ok);
        return file.kind;
    }
    const bool savedBefore = m_databaseSaved;
    if (!confirm_replace_unsaved_database())
        return file.kind;
    // The user chose to save what is shown into this very file: that is what
    // it now holds, and what opens.
    const QFileInfo named(path);
    // Canonical paths match even when one is relative or goes through a link. A missing file gives
    // an empty canonical path, hence the check that it exists.
    const bool savedOver = !savedBefore && m_databaseSaved && named.exists()
                           && named.canonicalFilePath() == QFileInfo(m_databasePath).canonicalFilePath();
    // After such a save the lists in read are out of date, so the file is read again; the flag is
    // now true, so no second question appears.
    const bool shown = savedOver ? load_db_from_file(path) : show_database_read(path, read, notes);
    if (opened)
        *opened = shown;
    return file.kind;
}

// Each return of false comes before the registry is touched.
bool Configurations::show_database_read(const QString &path, DatabaseRead &read, const FileNotes &notes)
{
    // Numbers are compared within one kind: RC set 3 beside parameter set 3 is fine, two RC sets
    // numbered 3 refuse the file.
    if (has_duplicate_numbers(read.rcs) || has_duplicate_numbers(read.params) || has_duplicate_numbers(read.units)) {
        QUserPrompt::warning(m_widgets.window, tr("Ошибка"), tr("В файле обнаружены дублирующие друг друга конфигурации"),
                             QMessageBox::Ok);
        return false;
    }

    QSet<int> rcNumbers;
    for (const QConfiguration *set : qAsConst(read.rcs))
        rcNumbers.insert(set->number);
    // A unit may link only to an RC set from the same file: with sets 1 and 2, a link to 5 becomes
    // NoNumber.
    for (QConfiguration *configuration : qAsConst(read.units)) {
        auto *unit = static_cast<QExeDeviceConfiguration *>(configuration);
        if (unit->rcLink != QConfiguration::NoNumber && !rcNumbers.contains(unit->rcLink))
            unit->rcLink = QConfiguration::NoNumber;
    }
    // A device type some parameter describes keeps its values; only one
    // nothing describes is emptied.
    const QList<int> &deviceTypes = m_params->device_types();
    QSet<int> knownTypes(deviceTypes.cbegin(), deviceTypes.cend());
    // A default set, made only to reach the parameter descriptors, whose device types add to those
    // the parameter view lists.
    const QDeviceParamsConfiguration table;
    for (const auto &descriptor : table.descriptors())
        for (const int type : descriptor.deviceTypes)
            knownTypes.insert(type);
    for (QConfiguration *configuration : qAsConst(read.params)) {
        auto *set = static_cast<QDeviceParamsConfiguration *>(configuration);
        if (!knownTypes.contains(set->deviceType)) {
            set->deviceType = QDeviceParamsConfiguration::NoDeviceType;
            set->resetValues();
        }
    }

    // What the program learnt of the units' tables belongs to the stick:
    // it stays there when the registry gives way to the file.
    if (m_dataSource == DATA_SOURCE_MODEM && m_stick.modem().connected())
        save_inner_exdev_hashes_to_modem(false, 255);

    // Goes over every type, not just the three the file holds, so nothing from the previous source
    // remains beside the new data.
    for (int type = 0; type < QConfiguration::TypeCount; ++type)
        m_registry->clearConfigurations(Type(type));
    const std::pair<Type, QList<QConfiguration *> *> lists[] = {
        {QConfiguration::CONFIG_TYPE_RC, &read.rcs},
        {QConfiguration::CONFIG_TYPE_PARAMS, &read.params},
        {QConfiguration::CONFIG_TYPE_EXEDEV, &read.units},
    };
    for (const auto &list : lists) {
        for (QConfiguration *configuration : qAsConst(*list.second))
            m_registry->addConfiguration(list.first, std::unique_ptr<QConfiguration>(configuration));
        // The registry owns these objects now; left in the list, they would be deleted a second
        // time by the destructor of read.
        list.second->clear();
    }
    m_rcSetClient->set_rc_secrets_data(read.secrets);

    m_databasePath = path;
    m_databaseSaved = true;
    set_data_source(DATA_SOURCE_FILE);
    clear_tables();
    m_registry->rebuild();

    // Comes last, when the registry and tables already show the file; without notes no box
    // appears.
    show_file_load_warnings(m_widgets.window, tr("Загрузка файла базы данных"), notes);
    return true;
}

// No program backup exists; both stay as hooks for their callers.
void Configurations::load_reserved() {}
void Configurations::save_reserved() {}
