// The editors of a parameter set: widgets, so they live beside the
// parameters view rather than in the data model.

#include "configs/qpropertywidget.h"
#include "model/qdeviceparamsconfiguration.h"

#include <QCoreApplication>

namespace {

// A switch's states when its descriptor names none.
const char *const Off = QT_TRANSLATE_NOOP("QDeviceParamsConfiguration", "Отключено");
const char *const On = QT_TRANSLATE_NOOP("QDeviceParamsConfiguration", "Включено");

} // namespace

QList<QPropertyWidget *> QDeviceParamsConfiguration::createEditors() const
{
    QList<QPropertyWidget *> editors;
    for (const quint16 index : applicableParams()) {
        const PARAM_DESCRIPTOR_T &d = m_descriptors.at(index);
        auto *editor = new QPropertyWidget(nullptr, unsigned(d.kind), d.index);
        switch (d.kind) {
        case PARAM_KIND_BOOL:
            if (d.items.size() >= 2)
                editor->setBoolTexts(d.items.at(0), d.items.at(1));
            else
                editor->setBoolTexts(QCoreApplication::translate("QDeviceParamsConfiguration", Off),
                                      QCoreApplication::translate("QDeviceParamsConfiguration", On));
            break;
        case PARAM_KIND_SLIDER:
            editor->setSliderParams(int(quint32(d.minValue)), int(quint32(d.maxValue)),
                                    int(quint32(d.defaultValue)), d.rangeText, d.unitText, d.decimals, d.scale);
            break;
        case PARAM_KIND_SPIN:
            editor->setSpinParams(double(d.minValue), double(d.maxValue), double(d.defaultValue), d.decimals,
                                  d.step, d.scale, d.rangeText, d.unitText);
            break;
        case PARAM_KIND_COMBO:
            editor->setComboItems(d.items);
            break;
        default:
            break;
        }
        const QByteArray raw = value(index);
        if (!raw.isEmpty()) {
            const int number = int(quint32(numberFromValue(raw) & 0xFFFFFFFFu));
            editor->setDisplayedValue(QPropertyWidget::DISPLAY_STATE_LOADED, number, QString::number(number));
        }
        editors.append(editor);
    }
    return editors;
}
