/*
 * Loads the display driver's control library, looks up its entry points into a table of slots, and
 * starts its main control with the allocator defined below. The constructor clears the slots and
 * initializes at once. Binding fails, with every slot left null, when no library file loads, a
 * required entry point is missing or the create call answers non-zero. Refresh and the adapter
 * count check the initialized flag before using a slot, and the destructor calls the destroy entry
 * point only after a successful start. The library level becomes 1 when every audio entry point is
 * present.
 */
#include "noxinterface.h"

#include "apploggerinfo.h"
#include "vyrbaselogger.h"
#include "vyrstandinrefusal.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

#include <cstdlib>
#include <cstring>

// The allocator handed to the library's create call; a size of 0 or less gives null instead of a
// block.
extern "C" void *NOX_Main_Memory_Alloc(int size)
{
    return size > 0 ? std::malloc(static_cast<size_t>(size)) : nullptr;
}

// Releases blocks from NOX_Main_Memory_Alloc; NoxMemmoryFree goes through here so such a block is
// freed by the same heap that gave it.
extern "C" void NOX_Main_Memory_Free(void *pointer)
{
    if (pointer)
        std::free(pointer);
}

void NOX_ZeroMemory(void *buffer, unsigned int length)
{
    if (buffer && length)
        std::memset(buffer, 0, length);
}

namespace {

// Entry-point names in lookup order, one per looked-up slot.
const char *const kEntryNames[NOX_LOOKED_UP_SLOTS] = {
#define NOX_ENTRY_NAME(name, args) #name,
    NOX_ENTRY_POINTS(NOX_ENTRY_NAME)
#undef NOX_ENTRY_NAME
};

// Binding fails when any of these is missing.
const NoxSlot kRequiredSlots[] = {
    NoxSlot::NOX_Main_Control_Create,
    NoxSlot::NOX_Main_Control_Destroy,
    NoxSlot::NOX_Adapter_NumberOfAdapters_Get,
    NoxSlot::NOX_Adapter_AdapterInfo_Get,
    NoxSlot::NOX_Display_DisplayInfo_Get,
    NoxSlot::NOX_Display_EdidData_Get,
    NoxSlot::NOX_Display_Modes_Get,
    NoxSlot::NOX_Display_Modes_Set,
    NoxSlot::NOX_Display_PossibleMode_Get,
    NoxSlot::Send,
    NoxSlot::NOX_Adapter_VideoBiosInfo_Get,
    NoxSlot::NOX_Adapter_ASICFamilyType_Get,
    NoxSlot::LnxXext_ForceSetMode,
};

// All of these present make library level 1 (audio support).
const NoxSlot kAudioSlots[] = {
    NoxSlot::NOX_Adapter_AudioChannelSplitConfiguration_Get,
    NoxSlot::NOX_Adapter_AudioChannelSplit_Enable,
    NoxSlot::NOX_Adapter_AudioChannelSplit_Disable,
    NoxSlot::NOX_Adapter_DisplayAudioInfo_Get,
    NoxSlot::NOX_Adapter_DisplayAudioEndpoint_Enable,
    NoxSlot::NOX_Adapter_DisplayAudioEndpoint_Mute,
    NoxSlot::NOX_Adapter_TarvishSupport_Get,
    NoxSlot::NOX_Adapter_DisplayGTCCaps_Get,
    NoxSlot::NOX_Adapter_DefaultAudioChannelTable_Load,
    NoxSlot::NOX_Audio_CurrentSampleRate_Get,
    NoxSlot::NOX_APO_AudioDelayAdjustmentInfo_Get,
    NoxSlot::NOX_APO_AudioDelay_Set,
};

// Kept as spelled: see ARCHITECTURE.md, "Names kept as spelled".
const char *const kLibraryNames[] = {"wexnoxxx.dll", "wexnoxxy.dll", "libwexnoxxx.so"};

} // namespace

NoxInterface::NoxInterface(AppLoggerInfo *loggerInfo)
    : NoxInterface(loggerInfo, defaultLibraryFiles())
{}

NoxInterface::NoxInterface(AppLoggerInfo *loggerInfo, const QStringList &libraryFiles)
    : m_loggerInfo(loggerInfo)
    , m_libraryFiles(libraryFiles)
{
    clearSlots();
    NoxInitialize();
}

NoxInterface::~NoxInterface()
{
    if (m_initialized) {
        if (auto destroy = entry<NoxSlot::NOX_Main_Control_Destroy>())
            destroy();
    }
}

// Builds the search order: the three bare file names first, left to the loader's own search, then
// the third name inside the application directory. For example, appDir "/opt/app" gives four
// entries, the last "/opt/app/libwexnoxxx.so". With appDir empty and no application object, only
// the three bare names remain.
QStringList NoxInterface::defaultLibraryFiles(const QString &appDir)
{
    QStringList files;
    for (const char *name : kLibraryNames)
        files << QString::fromLatin1(name);
    QString dir = appDir;
    if (dir.isEmpty() && QCoreApplication::instance())
        dir = QCoreApplication::applicationDirPath();
    if (!dir.isEmpty())
        files << QDir(dir).filePath(QString::fromLatin1(kLibraryNames[2]));
    return files;
}

void NoxInterface::clearSlots()
{
    for (QFunctionPointer &slot : m_slots)
        slot = nullptr;
}

// The first file that loads is the one used; later files are not tried, even when that library
// then lacks a required entry point.
bool NoxInterface::NoxInitialize()
{
    // The loader object is dropped without unloading, so the library and its
    // entry points stay valid for the life of the process.
    QLibrary library;
    bool loaded = false;
    for (const QString &file : m_libraryFiles) {
        library.setFileName(file);
        if (library.load()) {
            loaded = true;
            break;
        }
    }
    if (!loaded) {
        printLog(AppLogError, QStringLiteral("NoxInterface::NoxInitialize(): Failed to load dll"));
        return false;
    }

    // Slot i takes the entry named kEntryNames[i]; an optional entry the library lacks stays null.
    for (int i = 0; i < NOX_LOOKED_UP_SLOTS; ++i)
        m_slots[i] = library.resolve(kEntryNames[i]);
    // The adapter ID entry has a second export name, tried only when the first is absent.
    const int adapterIdSlot = static_cast<int>(NoxSlot::NOX_Display_AdapterID_Get);
    if (!m_slots[adapterIdSlot])
        m_slots[adapterIdSlot] = library.resolve(NOX_ADAPTER_ID_SECOND_NAME);

    // On a missing required entry the library is unloaded and every slot cleared, so no slot is
    // left pointing into unloaded code.
    for (NoxSlot slot : kRequiredSlots) {
        if (!m_slots[static_cast<int>(slot)]) {
            library.unload();
            clearSlots();
            printLog(AppLogError,
                     QStringLiteral("NoxInterface::NoxInitialize(): Failed to load NOX dll"));
            return false;
        }
    }

    // Any non-zero result of create counts as failure. The refusal text is taken before unload
    // because it is read from the library itself.
    if (entry<NoxSlot::NOX_Main_Control_Create>()(NOX_Main_Memory_Alloc, 0) != 0) {
        const QString refusal = vyrStandInRefusal(library);
        library.unload();
        clearSlots();
        printLog(AppLogError,
                 QStringLiteral("NoxInterface::NoxInitialize(): NOX MainControlCreate Failed"));
        if (!refusal.isEmpty())
            printLog(AppLogError, QStringLiteral("NoxInterface::NoxInitialize(): ") + refusal);
        return false;
    }

    m_initialized = true;
    m_libraryFile = library.fileName();
    printLog(AppLogInfo, QStringLiteral("NoxInterface::NoxInitialize(): NOX Initialized"));
    // Level 1 needs all twelve audio slots resolved; otherwise the level is left as it was.
    bool allAudio = true;
    for (NoxSlot slot : kAudioSlots)
        allAudio = allAudio && m_slots[static_cast<int>(slot)] != nullptr;
    if (allAudio)
        m_libraryLevel = 1;
    return true;
}

bool NoxInterface::Refresh()
{
    if (!m_initialized)
        return false;
    // Refresh is not a required entry, so a library without it answers false here.
    auto refresh = entry<NoxSlot::NOX_Main_Control_Refresh>();
    return refresh && refresh() == 0;
}

int NoxInterface::GetNumberOfAdapers()
{
    if (!m_initialized)
        return 0;
    auto count = entry<NoxSlot::NOX_Adapter_NumberOfAdapters_Get>();
    if (!count)
        return 0;
    int number = 0;
    // A failed count call gives 0, never whatever the call may have written.
    if (count(&number) != 0)
        return 0;
    return number;
}

void NoxInterface::NoxMemmoryFree(void *pointer)
{
    NOX_Main_Memory_Free(pointer);
}

// Codes not listed below are judged by sign. For example, -99 gives "Unknown NOX error code -99",
// while any unlisted code of 0 or more reads as success.
QString NoxInterface::TranslateNoxErrorCode(int code)
{
    switch (code) {
    case NOX_OK_WAIT:
        return QStringLiteral("All OK, but need to wait");
    case NOX_OK_RESTART:
        return QStringLiteral("All OK, but need restart");
    case NOX_OK_MODE_CHANGE:
        return QStringLiteral("All OK but need mode change");
    case NOX_OK_WARNING:
        return QStringLiteral("All OK, but with warning");
    case NOX_ERR:
        return QStringLiteral(
            "Generic Error. Most likely one or more of the Escape calls to the driver failed!");
    case NOX_ERR_NOT_INIT:
        return QStringLiteral("NOX not initialized");
    case NOX_ERR_INVALID_PARAM:
        return QStringLiteral("One of the parameter passed is invalid");
    case NOX_ERR_INVALID_PARAM_SIZE:
        return QStringLiteral("One of the parameter size is invalid");
    case NOX_ERR_INVALID_NOX_INDEX:
        return QStringLiteral("Invalid NOX index passed");
    case NOX_ERR_INVALID_CONTROLLER_IDX:
        return QStringLiteral("Invalid controller index passed");
    case NOX_ERR_INVALID_DIPLAY_IDX:
        return QStringLiteral("Invalid display index passed");
    case NOX_ERR_NOT_SUPPORTED:
        return QStringLiteral("Function  not supported by the driver");
    case NOX_ERR_NULL_POINTER:
        return QStringLiteral("Null Pointer error");
    case NOX_ERR_DISABLED_ADAPTER:
        return QStringLiteral("Call can't be made due to disabled adapter");
    case NOX_ERR_INVALID_CALLBACK:
        return QStringLiteral("Invalid Callback");
    case NOX_ERR_RESOURCE_CONFLICT:
        return QStringLiteral("Display Resource conflict");
    default:
        break;
    }
    // A failure must never read as success.
    if (code < 0)
        return QStringLiteral("Unknown NOX error code ") + QString::number(code);
    return QStringLiteral("NOX function completed successfully");
}

void NoxInterface::printLog(AppLogType type, const QString &text)
{
    // Logs only when the logger info and its logger exist and flag bit 2 is set.
    if (!m_loggerInfo || !m_loggerInfo->logger || !(m_loggerInfo->flags & 2u))
        return;
    m_loggerInfo->logger->PrintLog(type, QStringLiteral("DRIVER_COMMUNICATOR: ") + text);
}
