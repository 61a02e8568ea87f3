#include "link/threadend.h"

#include <chrono>
#include <string>
#include <thread>

#include <sys/syscall.h>
#include <unistd.h>

void ThreadEnd::started()
{
    m_tid.store(long(::syscall(SYS_gettid)), std::memory_order_release);
}

namespace {

// The thread is listed among the process's tasks until the kernel has let
// go of it; without /proc nothing can be told, and nothing waits.
bool listed(long tid)
{
    const std::string task = "/proc/self/task/" + std::to_string(tid);
    return ::access(task.c_str(), F_OK) == 0;
}

} // namespace

bool ThreadEnd::gone() const
{
    const long tid = m_tid.load(std::memory_order_acquire);
    return tid != 0 && !listed(tid);
}

bool ThreadEnd::waitGone(int limitMs)
{
    const long tid = m_tid.exchange(0, std::memory_order_acq_rel);
    if (tid == 0)
        return true;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    while (listed(tid)) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return true;
}
