#pragma once

#include <QCoreApplication>
#include <QString>

// The program's JSON files: database files and remote-control files. Static
// functions only; their messages are translated in this class's context.
class QDbManipulator
{
    Q_DECLARE_TR_FUNCTIONS(QDbManipulator)

public:
    QDbManipulator() = delete;

    // 1 a database file, 2 a remote-control file, 0 anything else (not
    // readable, not JSON, or another program id).
    static int fileKind(const QString &path);
};
