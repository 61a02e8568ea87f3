#pragma once
// Pieces the benchmarks share.

#include "app/quserprompt.h"

#include <QByteArray>
#include <QFile>

#include <cstdio>
#include <sys/resource.h>

namespace bench {

// User and system CPU seconds of the whole process, every thread counted.
inline double processCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
           + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The machine's load as the kernel gives it (/proc/loadavg), beside the figures:
// context: a loaded machine makes every time longer.
inline QByteArray loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("?\n");
}

// Nothing may wait for a person here: every question is counted and
// answered No (a notice with one button gets that button).
class CountingPrompt : public QUserPrompt
{
public:
    int questions = 0;
    QMessageBox::StandardButton ask(QWidget *, const Question &question) override
    {
        ++questions;
        std::fprintf(stderr, "question: %s\n", qPrintable(question.text));
        return question.buttons.testFlag(QMessageBox::No) ? QMessageBox::No : QMessageBox::Ok;
    }
};

} // namespace bench
