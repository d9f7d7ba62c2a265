// Desktops of the simulated machine: which displays an adapter drives, grouped into
// display maps (one desktop each, or one shared desktop for clones), and what turning
// an adapter on or off does to them. A map or an activity set is what the next read
// of the display information and of the map reports.

#include "noxsimmachine.h"

#include <cmath>
#include <cstdlib>
#include <set>

namespace {

// The lowest controller of the adapter that no mapped display uses.
int freeController(NoxSimMachine &m, int adapter, const NoxSimDisplay *except)
{
    std::set<int> used;
    for (const NoxSimDisplay *d : m.displaysOfDevice(adapter)) {
        if (d != except && d->adapter == adapter && d->mapped && d->controller >= 0)
            used.insert(d->controller);
    }
    int controller = 0;
    while (used.count(controller))
        ++controller;
    return controller;
}

// Makes the display show the mode when it offers it.
void selectMode(NoxSimDisplay &display, const NOXMode &mode)
{
    for (int i = 0; i < display.modes.size(); ++i) {
        const NoxSimMode &offered = display.modes[i];
        if (offered.width == mode.iXRes && offered.height == mode.iYRes
            && std::fabs(offered.refresh - mode.fRefreshRate) < 0.5f) {
            display.currentMode = i;
            return;
        }
    }
}

void unmap(NoxSimDisplay &display)
{
    display.mapped = false;
    display.mapIndex = -1;
}

} // namespace

void noxSimMapDisplay(NoxSimMachine &m, NoxSimDisplay &display, int adapter)
{
    if (!display.connected)
        return;
    display.adapter = adapter;
    // A display keeps its controller unless another display of the adapter drives it.
    bool taken = false;
    for (const NoxSimDisplay *d : m.displaysOfDevice(adapter)) {
        if (d != &display && d->adapter == adapter && d->mapped
            && d->controller == display.controller)
            taken = true;
    }
    if (display.controller < 0 || taken)
        display.controller = freeController(m, adapter, &display);
    display.mapped = true;
}

void noxSimSetAdapterActive(NoxSimMachine &m, NoxSimAdapter &adapter, bool active)
{
    adapter.active = active;
    for (NoxSimDisplay *d : m.displaysOfDevice(adapter.index)) {
        if (d->adapter != adapter.index)
            continue;
        if (!active)
            unmap(*d);
        else if (d->connected && !d->mapped)
            noxSimMapDisplay(m, *d, adapter.index);
    }
}

void noxSimActivateWithTargets(NoxSimMachine &m, NoxSimAdapter &adapter, int targetCount,
                               const NOXDisplayTarget *targets)
{
    if (targetCount <= 0 || !targets) {
        noxSimSetAdapterActive(m, adapter, true);
        return;
    }
    adapter.active = true;
    for (int i = 0; i < targetCount; ++i) {
        if (NoxSimDisplay *d =
                m.display(adapter.index, targets[i].displayID.iDisplayLogicalIndex)) {
            noxSimMapDisplay(m, *d, adapter.index);
            d->mapIndex = -1;
        }
    }
}

int noxSimGetMapConfig(NoxSimMachine &m, int a, int *mapCount, NOXDisplayMap **maps,
                       int *targetCount, NOXDisplayTarget **targets)
{
    // Desktops in the order of their first display; a display of its own map (-1)
    // has a desktop of its own.
    std::vector<std::vector<const NoxSimDisplay *>> desktops;
    std::vector<int> keys;
    for (const NoxSimDisplay *d : m.displaysOfDevice(a)) {
        if (d->adapter != a || !d->connected || !d->mapped)
            continue;
        size_t at = desktops.size();
        if (d->mapIndex >= 0) {
            for (size_t i = 0; i < keys.size(); ++i) {
                if (keys[i] == d->mapIndex)
                    at = i;
            }
        }
        if (at == desktops.size()) {
            desktops.emplace_back();
            keys.push_back(d->mapIndex);
        }
        desktops[at].push_back(d);
    }
    size_t displayCount = 0;
    for (const auto &desktop : desktops)
        displayCount += desktop.size();
    if (desktops.empty())
        return NOX_OK;

    auto *mapRecords =
        static_cast<NOXDisplayMap *>(m.allocate(desktops.size() * sizeof(NOXDisplayMap)));
    auto *targetRecords =
        static_cast<NOXDisplayTarget *>(m.allocate(displayCount * sizeof(NOXDisplayTarget)));
    if (!mapRecords || !targetRecords) {
        std::free(mapRecords);
        std::free(targetRecords);
        return NOX_ERR_NULL_POINTER;
    }
    int next = 0;
    for (size_t i = 0; i < desktops.size(); ++i) {
        const NoxSimDisplay &first = *desktops[i].front();
        NOXDisplayMap &map = mapRecords[i];
        map.iDisplayMapIndex = static_cast<int>(i);
        if (!first.modes.isEmpty())
            noxSimFillMode(map.displayMode, a, first, first.activeMode());
        map.iNumDisplayTarget = static_cast<int>(desktops[i].size());
        map.iFirstDisplayTargetArrayIndex = next;
        for (const NoxSimDisplay *d : desktops[i]) {
            NOXDisplayTarget &target = targetRecords[next++];
            target.displayID = m.identity(*d);
            target.iDisplayMapIndex = static_cast<int>(i);
        }
    }
    *mapCount = static_cast<int>(desktops.size());
    *targetCount = static_cast<int>(displayCount);
    *maps = mapRecords;
    *targets = targetRecords;
    return NOX_OK;
}

bool noxSimMapIsWellFormed(NoxSimMachine &m, int a, int mapCount, const NOXDisplayMap *maps,
                           int targetCount, const NOXDisplayTarget *targets)
{
    const NoxSimAdapter *self = m.adapter(a);
    if (!self)
        return false;
    std::set<int> mapIndexes;
    std::set<int> placed; // displays named by a target so far
    // The maps share the target list in order: each map's targets follow those of the map
    // before it, the counts add up to the whole list, and each target names its map. A map
    // is a desktop: it shows at least one display.
    int next = 0;
    for (int k = 0; k < mapCount; ++k) {
        const NOXDisplayMap &map = maps[k];
        if (map.iFirstDisplayTargetArrayIndex != next || map.iNumDisplayTarget < 1
            || map.iNumDisplayTarget > targetCount - next)
            return false;
        // A map is one desktop, named once; a negative index is a desktop of one display.
        if (!mapIndexes.insert(map.iDisplayMapIndex).second
            || (map.iDisplayMapIndex < 0 && map.iNumDisplayTarget > 1))
            return false;
        for (int i = next; i < next + map.iNumDisplayTarget; ++i) {
            const NOXDisplayTarget &target = targets[i];
            if (target.iDisplayMapIndex != map.iDisplayMapIndex)
                return false;
            // A target is a connected display of the adapter's device, driven by an adapter
            // of that device, and named once: a display shows on one desktop, once.
            const NoxSimAdapter *driver = m.adapter(target.displayID.iDisplayLogicalAdapterIndex);
            const NoxSimDisplay *display = m.display(a, target.displayID.iDisplayLogicalIndex);
            if (!driver || driver->bus != self->bus || driver->device != self->device || !display
                || !display->connected
                || !placed.insert(target.displayID.iDisplayLogicalIndex).second)
                return false;
        }
        next += map.iNumDisplayTarget;
    }
    return next == targetCount;
}

void noxSimSetMapConfig(NoxSimMachine &m, int a, int mapCount, const NOXDisplayMap *maps,
                        int targetCount, const NOXDisplayTarget *targets)
{
    // The adapter's displays that no target names are taken off their desktops.
    std::set<int> listed;
    for (int i = 0; i < targetCount; ++i)
        listed.insert(targets[i].displayID.iDisplayLogicalIndex);
    for (NoxSimDisplay *d : m.displaysOfDevice(a)) {
        if (d->adapter == a && !listed.count(d->index))
            unmap(*d);
    }
    // Each target is driven by the adapter it names (one of the same device, as the map
    // check made sure), on the desktop of its map, in the map's mode when the display
    // offers it.
    for (int i = 0; i < targetCount; ++i) {
        const NOXDisplayTarget &target = targets[i];
        NoxSimDisplay *d = m.display(a, target.displayID.iDisplayLogicalIndex);
        if (!d || !d->connected)
            continue;
        noxSimMapDisplay(m, *d, target.displayID.iDisplayLogicalAdapterIndex);
        d->mapIndex = target.iDisplayMapIndex;
        for (int k = 0; k < mapCount; ++k) {
            if (maps[k].iDisplayMapIndex == target.iDisplayMapIndex && maps[k].displayMode.iXRes > 0
                && maps[k].displayMode.iYRes > 0)
                selectMode(*d, maps[k].displayMode);
        }
    }
}
