#pragma once

#include "model/qconfiguration.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QStringList>

class QPropertyWidget;

// A parameter set: the raw values of up to 64 parameter indexes for one
// device type, and the table of 19 parameter descriptors. The parameter
// index is also the parameter id on the wire.
class QDeviceParamsConfiguration : public QConfiguration
{
    Q_DECLARE_TR_FUNCTIONS(QDeviceParamsConfiguration)

public:
    // The editor that shows a parameter.
    enum PARAM_KIND_T : int {
        PARAM_KIND_BOOL = 0,
        PARAM_KIND_SLIDER = 1,
        PARAM_KIND_SPIN = 2,
        PARAM_KIND_LINE_EDIT = 3,
        PARAM_KIND_COMBO = 4,
    };

    struct PARAM_DESCRIPTOR_T
    {
        int index = 0;
        QString name;
        QList<int> deviceTypes;
        PARAM_KIND_T kind = PARAM_KIND_BOOL;
        quint64 defaultValue = 0;
        quint64 minValue = 0;
        quint64 maxValue = 0;
        // Bool: the off text, then the on text; combo: one per raw value.
        QStringList items;
        int decimals = 1;
        // A spin box shows raw / scale; a slider's label shows raw * scale.
        double scale = 1.0;
        double step = 0.0;
        QString rangeText;
        QString unitText;
    };

    static constexpr int ValueCount = 64;
    static constexpr int DescriptorCount = 19;
    static constexpr int NoDeviceType = 255;
    // Bytes of a raw value that count when it is read as a number.
    static constexpr int MaxNumberBytes = 8;

    explicit QDeviceParamsConfiguration(quint8 number = NoNumber, const QString &name = QString(),
                                        int deviceType = NoDeviceType);

    // Empty for an index of 64 or more; an empty value is not known.
    QByteArray value(quint16 index) const;
    // An index of 64 or more is ignored.
    void setValue(quint16 index, const QByteArray &value);
    void resetValues();
    const QList<QByteArray> &values() const { return m_values; }

    // Translated name of rows 0 to 18; empty for any other index.
    static QString paramName(quint16 index);
    // Indexes of the descriptors that name this set's device type.
    QList<quint16> applicableParams() const;
    // Rebuilds the table in the current language.
    void buildDescriptors();
    const QList<PARAM_DESCRIPTOR_T> &descriptors() const { return m_descriptors; }
    // One new editor per applicable parameter, in table order, showing the
    // set's value where it holds one; no parent: the caller owns them.
    QList<QPropertyWidget *> createEditors() const;

    // An editor's value as a raw value: least significant byte first, ending
    // after the first byte at which the rest of the value is zero, at most 4.
    static QByteArray valueFromNumber(qint32 value);
    // A raw value read as a number: its first 8 bytes, little-endian.
    static quint64 numberFromValue(const QByteArray &value);
    // What is sent to a device: the first byte, 0xFF for an empty value.
    static quint8 wireByte(const QByteArray &value);

    int deviceType = NoDeviceType;

private:
    QList<QByteArray> m_values;
    QList<PARAM_DESCRIPTOR_T> m_descriptors;
};
