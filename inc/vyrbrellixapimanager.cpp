#include "vyrbrellixapimanager.h"

#include "quarnibapiadapter.h"
#include "vyrdevicehelperapi.h"
#include "vyrinisettings.h"

#include <QDebug>
#include <QDir>

#include <utility>

// Order matters: the lock is constructed before and destroyed after the holder, whose
// destructor releases the manager under it at process exit.
template <> VyrBrellixApiManager *Singleton<VyrBrellixApiManager>::m_instance = nullptr;
template <> QAtomicInt Singleton<VyrBrellixApiManager>::m_refCount(0);
template <> QMutex Singleton<VyrBrellixApiManager>::m_Lock{};

AutoInstance<VyrBrellixApiManagerSingleton> g_pVyrBrellixApiManager;

namespace {

// The end of an interface, with its last holder.
void releaseApi(DeviceHelpers::IVyrBrellixApi *api)
{
    api->Uninitialize();
    delete api;
}

} // namespace

VyrBrellixApiManager::VyrBrellixApiManager() = default;

VyrBrellixApiManager::~VyrBrellixApiManager()
{
    // At process exit a register helper may still hold an interface: it is uninitialised
    // here all the same, and deleted with its last holder.
    for (const QWeakPointer<DeviceHelpers::IVyrBrellixApi> &live : qAsConst(m_live)) {
        if (const QSharedPointer<DeviceHelpers::IVyrBrellixApi> api = live.toStrongRef())
            api->Uninitialize();
    }
    m_api.reset();
}

int VyrBrellixApiManager::GetApiType() const
{
    const QString defaultApi = tr("brelli");
    const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/VyrPell.ini");
    // Read at every call, so a change another program made to the file counts. A FIFO put in
    // its place holds nobody up, and a file past the settings files' limit is not read either:
    // it is passed over (said once in the process) for the default.
    bool toldBefore = false;
    const QString reason = vyrSettingsReadRefusal(path, &toldBefore);
    if (!reason.isEmpty() && !toldBefore) {
        const QString text = tr("%1 %2; the register access library is chosen by default")
                                 .arg(QDir::toNativeSeparators(path), reason);
        qWarning().noquote() << text;
        m_notices << text;
    }
    QString api = defaultApi;
    if (reason.isEmpty()) {
        QString unread;
        const std::optional<QSettings::SettingsMap> values = vyrReadSettingsValues(path, &unread);
        if (values)
            api = values->value(QStringLiteral("brelli/api"), defaultApi).toString();
    }
    return api == QLatin1String("quarnib") ? ApiQuarnib : ApiDeviceHelper;
}

QStringList VyrBrellixApiManager::TakeNotices()
{
    return std::exchange(m_notices, {});
}

bool VyrBrellixApiManager::IsSettingChanged() const
{
    return m_apiType != GetApiType();
}

bool VyrBrellixApiManager::CreateApiInstance()
{
    m_apiType = GetApiType();
    m_lastError.clear();
    m_api = m_live.value(m_apiType).toStrongRef();
    if (m_api)
        return true;
    DeviceHelpers::IVyrBrellixApi *api = nullptr;
    DeviceHelpers::QuarnibApiAdapter *quarnib = nullptr;
    if (m_apiType == ApiQuarnib)
        api = quarnib = new DeviceHelpers::QuarnibApiAdapter;
    else
        api = new DeviceHelpers::VyrDeviceHelperApi;
    const bool initialized = api->Initialize();
    if (quarnib)
        m_notices << quarnib->TakeNotices();
    if (!initialized) {
        m_lastError = api->GetInitializeError();
        delete api;
        m_apiType = ApiNone;
        return false;
    }
    m_api = QSharedPointer<DeviceHelpers::IVyrBrellixApi>(api, &releaseApi);
    m_live.insert(m_apiType, m_api);
    return true;
}

DeviceHelpers::IVyrBrellixApi *VyrBrellixApiManager::GetBrellixApi()
{
    return ShareBrellixApi().data();
}

QSharedPointer<DeviceHelpers::IVyrBrellixApi> VyrBrellixApiManager::ShareBrellixApi()
{
    if (m_api && !IsSettingChanged())
        return m_api;
    // The replaced interface goes now, unless a register helper still holds it.
    m_api.reset();
    m_apiType = ApiNone;
    CreateApiInstance();
    return m_api;
}
