// Runner for one folder of test classes.
//   test_link                 every class
//   test_link tst_frames -v2  one class, the rest goes to QTest

#include "testregistry.h"

#include <QApplication>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtTest>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace portivo_test {

static std::map<std::string, Factory> &registry()
{
    static std::map<std::string, Factory> tests;
    return tests;
}

bool registerTest(const char *sourceFile, Factory factory)
{
    const QString stem = QFileInfo(QString::fromLocal8Bit(sourceFile)).completeBaseName();
    registry()[stem.toStdString()] = std::move(factory);
    return true;
}

} // namespace portivo_test

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Tests never touch the user's settings, photo store or downloads.
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    app.setOrganizationName(QStringLiteral("Kivo Electronics"));
    app.setApplicationName(QStringLiteral("Portivo"));

    std::vector<std::string> wanted;
    QStringList rest{QString::fromLocal8Bit(argv[0])};
    int i = 1;
    for (; i < argc && argv[i][0] != '-'; ++i)
        wanted.emplace_back(argv[i]);
    for (; i < argc; ++i)
        rest << QString::fromLocal8Bit(argv[i]);

    auto &tests = portivo_test::registry();
    if (wanted.empty())
        for (const auto &entry : tests)
            wanted.push_back(entry.first);

    int failed = 0;
    for (const auto &name : wanted) {
        auto it = tests.find(name);
        if (it == tests.end()) {
            qCritical("no test class registered as %s", name.c_str());
            return 2;
        }
        std::unique_ptr<QObject> test(it->second());
        failed += QTest::qExec(test.get(), rest) != 0;
    }
    return failed == 0 ? 0 : 1;
}
