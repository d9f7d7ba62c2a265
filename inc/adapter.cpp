/*
 * Keeps one graphics adapter's state as the driver reports it, and passes adapter-wide requests to
 * the driver communicator. Update() refreshes it: it drops the owned controllers, rereads
 * identity, rebuilds controllers from the driver's owned-controller mask, sorts this adapter's
 * connected displays from the shared list into enabled and not-enabled lists, reads the mode list
 * and info record, then rebuilds the MST lists. Compare() matches that state against another
 * adapter. Controllers and branches are owned and deleted here; displays and the display list are
 * not.
 */
#include "adapter.h"

#include "apploggerinfo.h"
#include "controller.h"
#include "display.h"
#include "drivercommunicator.h"
#include "mstdevicedata.h"
#include "vyrbaselogger.h"
#include "vyrbranch.h"

#include <cstring>

namespace {

// Bit 3 of the logger's component flags enables the adapter's log.
const quint32 kAdapterLogFlag = 0x8;
// Number of controller bits in the owned-controller mask.
const unsigned int kControllerBits = 32;

// True when any bit of mask is set in value.
bool bitSet(int value, int mask)
{
    return (value & mask) != 0;
}

} // namespace

// Only the record is copied; the logger, communicator, map config, display list and device are
// kept as pointers and not owned. Identity is read only when the driver library is loaded.
Adapter::Adapter(AppLoggerInfo *logger, DriverCommunicator *communicator, AdapterInfo *record,
                 VyrDisplayMapConfig *mapConfig, QList<VyrDisplay *> *displayList,
                 VyrDevice *device)
    : m_device(device)
    , m_logger(logger)
    , m_mapConfig(mapConfig)
    , m_displayList(displayList)
    , m_communicator(communicator)
    , m_adapterInfo(record)
{
    printLog(AppLogInfo, tr("AdapterInfo:") + m_adapterInfo.toString());
    if (!libraryLoaded()) {
        printLog(AppLogError, tr("Adapter::Update() - DrvCom not initialized"));
        return;
    }
    readIdentity();
}

// Deletes only what the adapter created; the displays in its lists belong to the shared list and
// stay.
Adapter::~Adapter()
{
    clearControllers();
    clearMstBranches();
}

bool Adapter::libraryLoaded() const
{
    return m_communicator != nullptr && m_communicator->IsNoxLoaded();
}

// Each record is zeroed, then copied in only when its read succeeds, so the vbios and the ASIC ID
// may come from different refreshes.
void Adapter::readIdentity()
{
    // A failed read keeps what was read before.
    NOXBiosInfo bios;
    std::memset(&bios, 0, sizeof(bios));
    if (m_communicator->AdapterGetVBiosInfo(adapterIndex(), &bios))
        m_vbios.Update(bios);
    tagCIASICID asic;
    std::memset(&asic, 0, sizeof(asic));
    if (m_communicator->AdapterGetAsicId(adapterIndex(), &asic))
        m_asicId.Update(asic);
}

void Adapter::clearControllers()
{
    qDeleteAll(m_controllers);
    m_controllers.clear();
}

void Adapter::clearMstBranches()
{
    qDeleteAll(m_mstBranches);
    m_mstBranches.clear();
}

void Adapter::printLog(AppLogType type, const QString &text) const
{
    // Nothing is logged without a logger or with bit 3 of its flags clear. Adapter 1 named Main
    // logs "ADAPTER 1 (Main): text"; without a name, "ADAPTER 1 text".
    if (m_logger == nullptr || m_logger->logger == nullptr || !(m_logger->flags & kAdapterLogFlag))
        return;
    QString line = tr("ADAPTER %1 ").arg(adapterIndex());
    if (!m_adapterInfo.DisplayName.isEmpty())
        line += QStringLiteral("(") + m_adapterInfo.DisplayName + QStringLiteral("): ");
    m_logger->logger->PrintLog(type, line + text);
}

// ---- refresh ----------------------------------------------------------------------------------

void Adapter::Update()
{
    // While m_skipUpdates is nonzero every list keeps what the last refresh read.
    if (m_skipUpdates != 0)
        return;
    printLog(AppLogInfo, tr("Adapter::Update() Start"));
    // Emptied before the library check, so a refresh without the library leaves no controllers and
    // no enabled or not-enabled displays.
    m_reserved = 0;
    m_hasEnabledDisplay = false;
    m_enabledDisplays.clear();
    clearControllers();
    m_notEnabledDisplays.clear();
    if (!libraryLoaded()) {
        printLog(AppLogError, tr("Adapter::Update() - DrvCom not initialized"));
        return;
    }
    readIdentity();
    addControllers();
    printLog(AppLogTest, tr("\t Number of controllers = %1").arg(m_controllers.size()));

    const QList<VyrDisplay *> displays =
        m_displayList != nullptr ? *m_displayList : QList<VyrDisplay *>();
    for (VyrDisplay *display : displays) {
        const VyrDisplayInfo &info = display->info();
        // Only connected displays carrying this adapter's logical index are taken.
        if (!bitSet(info.iDisplayInfoValue, NOX_DISPLAY_DISPLAYINFO_DISPLAYCONNECTED))
            continue;
        const bool mine = info.displayID.iDisplayLogicalAdapterIndex == adapterIndex();
        if (!mine)
            continue;
        // Mapped displays are the enabled ones. An unmapped display is kept only with controller
        // index -1; one still holding a controller lands in neither list.
        if (bitSet(info.iDisplayInfoValue, NOX_DISPLAY_DISPLAYINFO_DISPLAYMAPPED)) {
            display->SetParent(this);
            display->Update(true, true);
            m_hasEnabledDisplay = true;
            m_enabledDisplays.append(display);
        } else if (info.iDisplayControllerIndex == -1) {
            display->SetParent(this);
            display->Update(false, true);
            m_notEnabledDisplays.append(display);
        }
    }
    // The adapter's mode list, the same whichever of its displays asks: read once, not
    // once per enabled display.
    if (m_hasEnabledDisplay) {
        int count = 0;
        m_communicator->DisplayGetModeList(adapterIndex(), &count, &m_modes);
    }

    // Zeroed first so that bytes the driver leaves untouched compare equal in Compare()'s byte
    // comparison.
    std::memset(&m_adapterInfoRecord, 0, sizeof(m_adapterInfoRecord));
    m_communicator->AdapterGetInfo(adapterIndex(), &m_adapterInfoRecord);
    printLog(AppLogInfo, tr("Adapter::Update() done"));
    updateMstDisplayList();
}

void Adapter::UpdateDisplayList(QList<VyrDisplay *> &displays)
{
    // With no shared list the argument is ignored and only the refresh runs.
    if (m_displayList != nullptr)
        *m_displayList = displays;
    Update();
}

// ---- controllers ------------------------------------------------------------------------------

Controller *Adapter::getController(unsigned int index) const
{
    for (Controller *controller : m_controllers) {
        if (controller->index() == index)
            return controller;
    }
    return nullptr;
}

Controller *Adapter::addController(unsigned int index)
{
    // A duplicate index returns the controller already held.
    if (Controller *existing = getController(index))
        return existing;
    if (!libraryLoaded())
        return nullptr;
    tagCONTROLLERMODE mode;
    std::memset(&mode, 0, sizeof(mode));
    // A controller is created only when its mode reads; a failed timing read still keeps it,
    // without timing set.
    if (!m_communicator->ControllerGetMode(adapterIndex(), static_cast<int>(index), &mode))
        return nullptr;
    auto *controller = new Controller(index);
    controller->setMode(mode);
    tagCONTROLLERTIMINGDATA timing;
    std::memset(&timing, 0, sizeof(timing));
    if (m_communicator->ControllerGetTimingData(adapterIndex(), static_cast<int>(index), &timing))
        controller->setTiming(timing);
    m_controllers.append(controller);
    return controller;
}

void Adapter::addControllers()
{
    if (!libraryLoaded())
        return;
    tagCRTCOWNED owned;
    std::memset(&owned, 0, sizeof(owned));
    if (!m_communicator->AdapterGetCrtcOwned(adapterIndex(), &owned))
        return;
    // Bit n is controller n: mask 0x5 adds controllers 0 and 2. The loop stops at the first
    // controller that cannot be added, leaving higher set bits untried.
    for (unsigned int bit = 0; bit < kControllerBits; ++bit) {
        if ((owned.ulCrtcMask & (1u << bit)) != 0 && addController(bit) == nullptr)
            return;
    }
}

bool Adapter::GetControllerTimingData(int *index, tagCONTROLLERTIMINGDATA *timing) const
{
    // index becomes -1 first, so a false return always leaves -1. The first controller answers,
    // which after addControllers() is the lowest set bit; either pointer may be null.
    if (index != nullptr)
        *index = -1;
    if (m_controllers.isEmpty())
        return false;
    const Controller *first = m_controllers.first();
    if (timing != nullptr)
        *timing = first->timing();
    if (index != nullptr)
        *index = static_cast<int>(first->index());
    return true;
}

// ---- displays
// ------------------------------------------------------------------------------------

VyrDisplay *Adapter::GetDisplay(int displayIndex) const
{
    for (VyrDisplay *display : m_enabledDisplays) {
        if (display->info().displayID.iDisplayLogicalIndex == displayIndex)
            return display;
    }
    return nullptr;
}

bool Adapter::SetMode(unsigned int displayIndex, unsigned int index)
{
    // Refused while updates are skipped; index selects from the mode list read in Update(), and a
    // copy of the mode is passed.
    if (m_skipUpdates != 0 || !libraryLoaded())
        return false;
    if (index >= static_cast<unsigned int>(m_modes.size()))
        return false;
    DeviceModeInfo mode = m_modes.at(static_cast<int>(index));
    return m_communicator->DisplaySetMode(adapterIndex(), static_cast<int>(displayIndex), 1, &mode);
}

QString Adapter::GetRegPath() const
{
    return QStringLiteral("HKEY_LOCAL_MACHINE")
           + QStringLiteral("\\SYSTEM\\CurrentControlSet\\Control\\Class\\")
           + m_adapterInfo.DriverKey;
}

bool Adapter::isChildMstDevice(VyrDisplay *parent, VyrDisplay *child) const
{
    // A null parent matches nothing; a parent with RAD length zero or less is a root and accepts
    // any child, even null, without an MST check.
    if (parent == nullptr)
        return false;
    const qint32 length = parent->radLength();
    if (length <= 0)
        return true;
    if (child == nullptr || !parent->isMst() || !child->isMst())
        return false;
    // The first radLength bytes must agree, capped at the field's size: a parent of length 2
    // compares bytes 0 and 1.
    const int n = qMin(length, static_cast<qint32>(sizeof(MSTDeviceData::rad)));
    return std::memcmp(parent->mst()->rad, child->mst()->rad, static_cast<size_t>(n)) == 0;
}

// ---- MST
// ---------------------------------------------------------------------------------------------

void Adapter::updateMstDisplayList()
{
    m_mstDisplays.clear();
    for (VyrDisplay *display : qAsConst(m_enabledDisplays)) {
        if (display->isMst() && display->connected() && display->radLength() != -1)
            m_mstDisplays.append(display);
    }
    updateMstBranches();
}

void Adapter::updateMstBranches()
{
    clearMstBranches();
    for (VyrDisplay *display : qAsConst(m_mstDisplays)) {
        // Displays with RAD length below 2 become root branches, each owned until the next rebuild
        // or destruction.
        if (display->radLength() < 2)
            m_mstBranches.append(new VyrBranch(display));
    }
}

// Adds every connected display of the branch's tree whose RAD length is one more than the root's
// and whose RAD starts with the root's; returns whether any was added. Children are display
// pointers, not owned.
bool Adapter::appendMstChild(VyrBranch *branch)
{
    if (branch == nullptr || branch->display == nullptr)
        return false;
    VyrDisplay *root = branch->display;
    bool appended = false;
    for (VyrDisplay *display : qAsConst(m_mstDisplays)) {
        // A non-MST display gets tree id -1.
        const qint32 treeId = display->isMst() ? display->mst()->treeId : -1;
        if (!display->connected() || treeId != branch->treeId
            || display->radLength() != root->radLength() + 1 || !isChildMstDevice(root, display))
            continue;
        VyrBranch child(display);
        appendMstChild(&child);
        branch->children.append(display);
        appended = true;
    }
    return appended;
}

// ---- comparison
// --------------------------------------------------------------------------------------

bool Adapter::Compare(const Adapter *other) const
{
    if (other == nullptr)
        return false;
    if (m_hasEnabledDisplay != other->m_hasEnabledDisplay)
        return false;
    // Only these words and 16-bit values of the ASIC ID take part in equality.
    for (int offset : {8, 12, 36}) {
        if (m_asicId.word(offset) != other->m_asicId.word(offset))
            return false;
    }
    for (int offset : {32, 34, 52, 54, 56}) {
        if (m_asicId.value16(offset) != other->m_asicId.value16(offset))
            return false;
    }
    if (m_vbios != other->m_vbios || m_adapterInfo != other->m_adapterInfo)
        return false;
    if (std::memcmp(&m_adapterInfoRecord, &other->m_adapterInfoRecord, sizeof(tagADAPTERINFO)) != 0)
        return false;
    if (m_modes != other->m_modes)
        return false;
    // The whole shared list's size is compared, not only this adapter's displays; a null list
    // counts as empty.
    const int ownCount = m_displayList != nullptr ? m_displayList->size() : 0;
    const int otherCount = other->m_displayList != nullptr ? other->m_displayList->size() : 0;
    if (ownCount != otherCount)
        return false;
    return compareLists(m_enabledDisplays, other->m_enabledDisplays);
}

// Takes copies so it can remove from them, and ignores order: each display of a takes the first
// unused equal one in b. a=[X,Y], b=[Y',X'] pairs X with X', Y with Y', so true; a=[X,X] against
// b=[X',Z] fails on the second X.
bool Adapter::compareLists(QList<VyrDisplay *> a, QList<VyrDisplay *> b)
{
    while (!a.isEmpty()) {
        int match = -1;
        for (int i = 0; i < b.size() && match < 0; ++i) {
            if (a.first()->Compare(b.at(i)))
                match = i;
        }
        if (match < 0)
            return false;
        a.removeFirst();
        b.removeAt(match);
    }
    return b.isEmpty();
}

// ---- driver calls
// ------------------------------------------------------------------------------------

bool Adapter::GetTarvishSupport(int *support)
{
    // Each call below returns false without a communicator, otherwise the driver's result; none
    // checks the library or m_skipUpdates.
    return m_communicator != nullptr
           && m_communicator->AdapterGetTarvishSupport(adapterIndex(), support);
}

bool Adapter::LoadDefaultAudioChannelTable(int first, int second, unsigned int third,
                                           NOXDisplayChannelMapping **table)
{
    return m_communicator != nullptr
           && m_communicator->AdapterLoadDefaultAudioChannelTable(adapterIndex(), first, second,
                                                                  static_cast<int>(third), table);
}

bool Adapter::GetAudioChannelSplitConfiguration(NOXAudioChannelSplitSetting *setting)
{
    return m_communicator != nullptr
           && m_communicator->AdapterGetAudioChannelSplitConfiguration(adapterIndex(), setting);
}

bool Adapter::EnableAudioChannelSplit(NOXAudioChannelSplitSetting *setting)
{
    return m_communicator != nullptr
           && m_communicator->AdapterEnableAudioChannelSplit(adapterIndex(), setting);
}

bool Adapter::DisableAudioChannelSplit()
{
    return m_communicator != nullptr
           && m_communicator->AdapterDisableAudioChannelSplit(adapterIndex());
}

bool Adapter::GetCurrentSampleRate(int *rate)
{
    return m_communicator != nullptr && m_communicator->AudioGetCurrentSampleRate(rate);
}

bool Adapter::GetAudioDelayAdjustmentInfo(NOXApoAudioDelayRangeInfo *info)
{
    return m_communicator != nullptr && m_communicator->AudioGetAudioDelayAdjustmentInfo(info);
}

bool Adapter::SetApoAudioDelay(NOXAudioDelayPerSampleRate *delay)
{
    return m_communicator != nullptr && m_communicator->AudioSetApoDelay(adapterIndex(), delay);
}

bool Adapter::GetAsicFamilyType(int *type, int *valids)
{
    return m_communicator != nullptr
           && m_communicator->AdapterGetAsicFamilyType(adapterIndex(), type, valids);
}

// Activate() and Disable() pass 1 and 0 as the active flag; the driver's result value is
// discarded.
bool Adapter::Activate()
{
    int result = 0;
    return m_communicator != nullptr
           && m_communicator->AdapterSetActive(adapterIndex(), 1, &result);
}

bool Adapter::Disable()
{
    int result = 0;
    return m_communicator != nullptr
           && m_communicator->AdapterSetActive(adapterIndex(), 0, &result);
}

bool Adapter::MakePrimary()
{
    return m_communicator != nullptr && m_communicator->AdapterSetPrimary(adapterIndex());
}

bool Adapter::GetVideoColorParameter(int feature, float &value)
{
    return m_communicator != nullptr
           && m_communicator->VideoGetColorParameter(
               adapterIndex(), static_cast<NOXVideoColorFeature>(feature), value);
}

bool Adapter::SetVideoColorParameter(int feature, float value)
{
    return m_communicator != nullptr
           && m_communicator->VideoSetColorParameter(
               adapterIndex(), static_cast<NOXVideoColorFeature>(feature), value);
}
