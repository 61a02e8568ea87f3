#include "fixedclock.h"

#include <QDateTime>

#include <sys/time.h>

// Qt asks the time of day through gettimeofday(); this definition in the
// executable comes before the C library's for every library it loads.
extern "C" int gettimeofday(struct timeval *__restrict tv, void *__restrict tz) noexcept
{
    tv->tv_sec = time_t(FixedClock::momentSeconds);
    tv->tv_usec = 0;
    if (tz) {
        auto *zone = static_cast<struct timezone *>(tz);
        zone->tz_minuteswest = 0;
        zone->tz_dsttime = 0;
    }
    return 0;
}

bool FixedClock::holds()
{
    return QDateTime::currentSecsSinceEpoch() == momentSeconds;
}
