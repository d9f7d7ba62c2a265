/*
 * Builds a one-column tree of the system manager's model: one top-level item per device manager,
 * its devices beneath, and under each device the displays, branches or adapters that the view
 * option bits allow. Each change of the manager or of the option runs UpdateDeviceView(), which
 * discards every item and rebuilds the whole tree, so the tree shows only the model as it is at
 * that moment. In the device view a device lists its enabled displays, then its not-enabled
 * displays, then its branches. In the desktop view it lists its not-enabled displays, then one
 * item per active adapter holding that adapter's enabled displays.
 */
#include "vyrdeviceselecttree.h"

#include "adapter.h"
#include "display.h"
#include "vyradapteritem.h"
#include "vyrbranchitem.h"
#include "vyrdevice.h"
#include "vyrdeviceitem.h"
#include "vyrdevicemanager.h"
#include "vyrdisplayitem.h"
#include "vyrsystemitem.h"
#include "vyrsystemmanager.h"

#include <QHeaderView>

VyrDeviceSelectTree::VyrDeviceSelectTree(unsigned int viewOption)
    : QTreeWidget(nullptr)
    , m_viewOption(viewOption)
{
    setIconSize(QSize(24, 24));
    // The column is as wide as its widest item: a name wider than the tree (a driver's names
    // take up to 255 characters) scrolls into view across, rather than being cut short.
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The header names the layout from the start.
    UpdateDeviceView();
}

void VyrDeviceSelectTree::SetSystemManager(VyrSystemManager *systemManager)
{
    m_systemManager = systemManager;
    UpdateDeviceView();
}

void VyrDeviceSelectTree::SetViewOption(unsigned int viewOption)
{
    // An unchanged option returns here, which spares a rebuild that would drop the current item
    // and the expansion state.
    if (viewOption == m_viewOption)
        return;
    m_viewOption = viewOption;
    UpdateDeviceView();
}

void VyrDeviceSelectTree::UpdateDeviceView()
{
    // clear() deletes the previous items, so each rebuild starts empty.
    clear();
    setHeaderLabels({(m_viewOption & VyrDeviceViewOption::DesktopView) ? tr("Desktop View")
                                                                       : tr("Device View")});
    // With no system manager the tree keeps just its header.
    if (!m_systemManager)
        return;
    for (int index = 0; index < m_systemManager->count(); ++index) {
        VyrDeviceManager *manager = m_systemManager->GetDeviceManager(index);
        // Null managers are skipped, so a top-level item's index need not match its manager's
        // index.
        if (!manager)
            continue;
        auto *systemItem = new VyrSystemItem(manager);
        for (VyrDevice *device : manager->devices()) {
            auto *deviceItem = new VyrDeviceItem(device, manager);
            addDeviceChildren(deviceItem, manager, device);
            systemItem->addChild(deviceItem);
        }
        addTopLevelItem(systemItem);
    }
    expandAll();
}

QTreeWidgetItem *VyrDeviceSelectTree::displayItem(VyrDeviceManager *manager, VyrDevice *device,
                                                  VyrDisplay *display)
{
    auto *item = new VyrDisplayItem(manager, device, display);
    item->Update();
    return item;
}

void VyrDeviceSelectTree::addDeviceChildren(QTreeWidgetItem *deviceItem, VyrDeviceManager *manager,
                                            VyrDevice *device) const
{
    // NoDeviceChildren leaves every device item a leaf, whatever the other bits say.
    if (m_viewOption & VyrDeviceViewOption::NoDeviceChildren)
        return;
    const bool displays = !(m_viewOption & VyrDeviceViewOption::NoDisplays);
    if (!(m_viewOption & VyrDeviceViewOption::DesktopView)) {
        if (displays) {
            for (VyrDisplay *display : device->GetEnabledDisplaysList())
                deviceItem->addChild(displayItem(manager, device, display));
            for (VyrDisplay *display : device->GetNotEnabledDisplaysList())
                deviceItem->addChild(displayItem(manager, device, display));
        }
        // Branches are offered only in the device view: the desktop path below never adds them.
        if (!(m_viewOption & VyrDeviceViewOption::NoBranches)) {
            for (VyrBranch *branch : device->branches())
                deviceItem->addChild(new VyrBranchItem(manager, device, branch));
        }
        return;
    }
    // In the desktop view, not-enabled displays hang directly under the device, and enabled ones
    // hang under their adapter.
    if (displays) {
        for (VyrDisplay *display : device->GetNotEnabledDisplaysList())
            deviceItem->addChild(displayItem(manager, device, display));
    }
    for (Adapter *adapter : device->GetActiveAdapterList()) {
        auto *adapterItem = new VyrAdapterItem(manager, device, adapter);
        if (displays) {
            // The driver is asked now: a display it no longer reports enabled is left out.
            for (VyrDisplay *display : adapter->enabledDisplays()) {
                if (display->IsEnabled())
                    adapterItem->addChild(displayItem(manager, device, display));
            }
        }
        deviceItem->addChild(adapterItem);
    }
}
