#pragma once
// Registry of the test classes linked into one folder's test executable.
// A tst_foo.cpp ends with PORTIVO_TEST(ClassName); the runner then runs it
// when asked for "tst_foo" (or runs every class when asked for none).

#include <QObject>
#include <functional>

namespace portivo_test {
using Factory = std::function<QObject *()>;
bool registerTest(const char *sourceFile, Factory factory);
}

#define PORTIVO_TEST(Class)                                                     \
    namespace {                                                                 \
    const bool portivo_registered_##Class =                                     \
        portivo_test::registerTest(__FILE__, [] { return new Class; });         \
    }
