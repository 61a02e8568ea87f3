#pragma once
// Qt 5 runs a QThread detached: wait() returns once run() is over, while
// the thread itself still winds down (its thread data, the C library's own
// end) and cannot be joined. A thread that notes itself here as its run
// starts can be waited for until it has left the process, so that its
// owner's end is the thread's end too and nothing of it runs on into the
// process's exit.

#include <atomic>

class ThreadEnd
{
public:
    // Called by the thread itself, first thing in its run.
    void started();
    // After the run has ended (QThread::wait): waits until the thread has
    // left the process, at most limitMs; true when it has (or never ran).
    bool waitGone(int limitMs = 2000);
    // The thread has run and left the process since.
    bool gone() const;

private:
    std::atomic<long> m_tid{0};
};
