// The configuration tree: the registry's view (drawing, menus and place
// live in configs/qconfigtreewidget.cpp, treemenus.cpp and treeplace.cpp).
#pragma once

#include "configs/qconfigregistry.h"
#include "configs/treeplace.h"
#include "model/qconfiguration.h"

#include <QList>
#include <QPointer>
#include <QTreeWidget>

class QKeyEvent;
class QLabel;
class QMenu;
class QResizeEvent;
class QShortcut;
class QToolButton;

// The tree view of a configuration registry, with the menus on its items.
//
// The view is a two-level tree (one group per type, one item per
// configuration, three sub-items under each control unit) below a header
// row with the data-source text and the stand-alone mode button. It is
// drawn anew whenever the registry is rebuilt; only the current marking and
// the RC-set sync icons change in place.
class QConfigTreeWidget : public QTreeWidget
{
    Q_OBJECT

public:
    using ConfigurationList = QConfigRegistry::ConfigurationList;

    // A view of the registry, which must outlive it. The tree sits in its own
    // container (containerWidget), which becomes its parent at once; place
    // the container, not the tree.
    explicit QConfigTreeWidget(QConfigRegistry *registry, QWidget *parent = nullptr);
    ~QConfigTreeWidget() override;

    const QConfigRegistry *registry() const { return m_registry; }

    // --- view ---

    // Header row plus tree; made without parent, to be placed by the owner
    // (whose widget then owns it). Deleted with the tree while unplaced.
    QWidget *containerWidget() const { return m_container.data(); }
    QLabel *sourceLabel() const { return m_sourceLabel; }
    QToolButton *modeButton() const { return m_modeButton; }
    // The "add" button of each group, in group order.
    const QList<QToolButton *> &addButtons() const { return m_addButtons; }

    // DATA_SOURCE_T; sets the header text.
    void setSource(int source);
    int source() const { return m_source; }
    // Enables the add buttons and the mode button.
    void setEditingEnabled(bool enabled);
    bool editingEnabled() const { return m_editingEnabled; }
    // Shows a stand-alone mode on the mode button without emitting anything.
    void updateStandAloneButton(bool mode);
    bool standAloneMode() const { return m_standAloneMode; }
    // Extended mode: the parameter-set group and the units' "RC" sub-items
    // are shown. Rebuilds the registry.
    void setParamsSetsVisible(bool visible);
    bool paramsSetsVisible() const { return m_paramsSetsVisible; }
    // Column 1 of every RC-set item: how the set stands with its linked unit.
    void updateRcSetSyncIcons();

    // --- menus and commands ---

    // Whether control units can be paired again (offered in their menu).
    void setReinitializeAvailable(bool available);
    bool reinitializeAvailable() const { return m_reinitializeAvailable; }
    // The one context menu, refilled on every request.
    QMenu *contextMenu() const { return m_contextMenu; }
    QShortcut *deleteShortcut() const { return m_deleteShortcut; }
    // The tree item of a configuration, or null.
    QTreeWidgetItem *itemOf(QConfiguration::CONFIG_TYPE_T type, quint8 number) const;

    // Whether the text of a shown item in that column is cut at its present width.
    bool isTextCut(const QTreeWidgetItem *item, int column = 0) const;

    // Names of the types in the texts of the commands ("набор пультов" /
    // "набора пультов"); empty for a type that has none.
    static QString nominativeName(QConfiguration::CONFIG_TYPE_T type);
    static QString genitiveName(QConfiguration::CONFIG_TYPE_T type);

signals:
    // A click on the mode button, with its new check state.
    void signalSetStandAloneMode(bool checked);
    // A group's "add" button, or "add" in the menu.
    void signalConfigurationAdd(QConfiguration::CONFIG_TYPE_T type);
    void signalConfigurationChosen(QConfiguration::CONFIG_TYPE_T type, unsigned char number);
    void signalConfigurationRename(QConfiguration::CONFIG_TYPE_T type, unsigned char number, QString name);
    void signalConfigurationDelete(QConfiguration::CONFIG_TYPE_T type, unsigned char number);
    void signalExeDeviceReinitialize(unsigned char unit);
    void signalExeConfigurationCDChosen(unsigned char unit);
    void signalExeConfigurationParamsChosen(unsigned char unit);
    void signalExeConfigurationJournalChosen(unsigned char unit);
    void signalExeConfigurationCDClear(unsigned char unit);
    void signalExeConfigurationParamsClear(unsigned char unit);
    void signalCopyConfigurationCdToDevice(unsigned char rcSet);
    void signalCopyConfigurationCdFromDevice(unsigned char unit);
    void signalCopyConfigurationParamsToDevice(unsigned char paramsSet);
    void signalCopyConfigurationParamsFromDevice(unsigned char unit);
    // Firmware of a control unit, and a delayed image for one; no entry of
    // the tree's menus leads to them yet (firmware entries are not registered).
    void signalExeDeviceUpdate(unsigned char unit);
    void signalDownloadModemFlashUpdate(unsigned char unit);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private slots:
    void slotConfigurationAddFromButton();
    void contextMenuPopup(const QPoint &position);
    void slotItemDoubleClicked(QTreeWidgetItem *item, int column);
    void slotDeleteSomething();
    void slotConfigurationAdd();
    void slotConfigurationRename();
    void slotConfigurationDelete();
    void slotExeDeviceReinitialize();
    void slotExeDeviceConfigurationCDClear();
    void slotExeDeviceConfigurationParamsClear();
    void slotCopyConfigurationCdToDevice();
    void slotCopyConfigurationCdFromDevice();
    void slotCopyConfigurationParamsToDevice();
    void slotCopyConfigurationParamsFromDevice();

private:
    // The registry was rebuilt: every group and item anew, the user's place kept.
    void redraw();

    // Where the user is in the tree (configs/treeplace.h).
    using Place = treeplace::Place;
    Place place() const;
    void restorePlace(const Place &place);

    // The item's text with each name in the form nameForm gives it.
    QString itemText(QConfiguration::CONFIG_TYPE_T type, const QConfiguration *config,
                     QString (*nameForm)(const QString &)) const;
    void buildGroups();
    void markCurrent(QConfiguration::CONFIG_TYPE_T type);
    void applyColumnWidths();
    void showStandAloneToolTip();
    // Fills the menu for that item; false when it offers nothing.
    bool fillContextMenu(QTreeWidgetItem *item);
    // The menu of the current item beside that item (Menu key, Shift+F10).
    void popupMenuAtCurrentItem();

    // The configuration the last menu or Delete key acted on, looked up
    // again by the number remembered then: the registry may have been
    // rebuilt while the menu or a question was open. Null when it is gone.
    QConfiguration *menuConfiguration(QConfiguration::CONFIG_TYPE_T type) const;
    void rememberMenuConfiguration(QConfiguration::CONFIG_TYPE_T type, int position);
    void forward(QConfiguration::CONFIG_TYPE_T type, void (QConfigTreeWidget::*signal)(unsigned char));

    QConfigRegistry *m_registry;
    QPointer<QWidget> m_container;
    QLabel *m_sourceLabel = nullptr;
    QToolButton *m_modeButton = nullptr;
    QList<QToolButton *> m_addButtons;
    int m_source = 0;
    bool m_editingEnabled = true;
    bool m_standAloneMode = false;
    bool m_paramsSetsVisible = false;
    QConfiguration::CONFIG_TYPE_T m_menuType = QConfiguration::CONFIG_TYPE_RC;
    // Number of the configuration the menu was opened on.
    quint8 m_menuNumber = QConfiguration::NoNumber;
    QMenu *m_contextMenu = nullptr;
    QShortcut *m_deleteShortcut = nullptr;
    bool m_reinitializeAvailable = false;
};
