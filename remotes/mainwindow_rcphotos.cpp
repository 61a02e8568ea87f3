#include "app/mainwindow.h"

#include "remotes/qdatabase_manager.h"
#include "remotes/qrcphotocache.h"
#include "widgets/quserprompt.h"

void MainWindow::open_photo_store()
{
    // Login and password come from the settings only; they are never logged.
    QString login;
    QString password;
    QDatabase_Manager::readStoreLogin(settings, login, password);
    if (!database_manager->connectDatabase(login, password))
        QUserPrompt::warning(this, tr("Ошибка"), tr("Невозможно установить подключение к базе данных фотографий"),
                             QMessageBox::Ok);
    database_manager->createTables();
    photo_cache->loadAll(1);
}
