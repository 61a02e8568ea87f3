#pragma once

#include <QByteArray>
#include <QString>

// How far a configuration is in step with the stick during a read or write
// of several configurations.
enum CONFIG_SYNC_STATE_T : int {
    CONFIG_SYNC_NONE = 0,
    CONFIG_SYNC_DONE = 1,
    CONFIG_SYNC_SKIPPED = 2,
    CONFIG_SYNC_PENDING = 3,
    CONFIG_SYNC_ACTIVE = 4,
};

// Base of every configuration the stick keeps. Configurations are
// polymorphic heap objects owned by the registry; tell the kinds apart by
// type() or dynamic_cast.
class QConfiguration
{
public:
    // The same values are the kind byte of the stick's configuration
    // commands and the index of the kind in the registry.
    enum CONFIG_TYPE_T : int {
        CONFIG_TYPE_RC = 0,
        CONFIG_TYPE_PARAMS = 1,
        CONFIG_TYPE_EXEDEV = 2,
        CONFIG_TYPE_LINK = 3,
        CONFIG_TYPE_FLASH = 4,
    };
    static constexpr int TypeCount = 5;
    static constexpr quint8 NoNumber = 255;
    static constexpr int MinNameLength = 1;
    static constexpr int MaxNameLength = 15;

    virtual ~QConfiguration();

    CONFIG_TYPE_T type() const { return m_type; }

    // The name as the stick's name item delivers it: up to the first zero
    // byte, UTF-8 (invalid sequences become the replacement character).
    void setNameFromBytes(const QByteArray &bytes);

    // 1 to 15 characters, counted in UTF-16 units as typed.
    static bool isValidName(const QString &name);
    // Highest valid number of a kind (-1 for a value that is no kind).
    static int maxNumber(int type);

    QString name;
    quint8 number = NoNumber;
    int syncState = CONFIG_SYNC_NONE;

protected:
    QConfiguration(CONFIG_TYPE_T type, quint8 number, const QString &name);
    // Copies only through a subclass, so a configuration is never sliced.
    QConfiguration(const QConfiguration &) = default;
    QConfiguration(QConfiguration &&) = default;
    QConfiguration &operator=(const QConfiguration &) = default;
    QConfiguration &operator=(QConfiguration &&) = default;

private:
    CONFIG_TYPE_T m_type;
};
