#include "update/qupdatemanager.h"

QUpdateManager::QUpdateManager(QObject *parent) : QThread(parent) {}

QUpdateManager::~QUpdateManager() = default;
