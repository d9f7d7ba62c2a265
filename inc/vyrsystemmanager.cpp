/*
 * Keeps an ordered list of device managers, a pointer to the one of the local-system kind, and the
 * index of the selected one (-1 for none). Adding or removing entries emits
 * deviceManagerListChanged, and changing the selection emits deviceManagerSelected. Removal
 * deletes the manager, but the local-system one cannot be removed. InstallDeviceDriver runs
 * m_program through m_process. The slots then store its error output as text and show a critical
 * message when it crashes or cannot start.
 */
#include "vyrsystemmanager.h"

#include "vyrdevicemanager.h"
#include "vyruiservice.h"

namespace {

const int kSystemToolTimeoutMs = 30000;

} // namespace

VyrSystemManager::VyrSystemManager(AppLoggerInfo *logger, QObject *parent)
    : QObject(parent)
    , m_logger(logger)
{}

VyrSystemManager::~VyrSystemManager() = default;

bool VyrSystemManager::AddDeviceManager(VyrDeviceManager *manager)
{
    // Null and repeated pointers are refused, so each manager appears once and indexOf finds
    // exactly one position for it.
    if (manager == nullptr || m_managers.contains(manager))
        return false;
    m_managers.append(manager);
    if (manager->kind() == VyrDeviceManager::LocalSystem) {
        m_local = manager;
        // A later local-system manager replaces m_local but takes the selection only while nothing
        // is selected.
        if (m_selected == -1)
            m_selected = m_managers.size() - 1;
    }
    emit deviceManagerListChanged();
    return true;
}

bool VyrSystemManager::isDeviceManagerExists(VyrDeviceManager *manager) const
{
    return m_managers.contains(manager);
}

int VyrSystemManager::GetDeviceManagerIndex(VyrDeviceManager *manager) const
{
    return manager != nullptr ? m_managers.indexOf(manager) : -1;
}

VyrDeviceManager *VyrSystemManager::GetDeviceManager(int index) const
{
    return index >= 0 && index < m_managers.size() ? m_managers.at(index) : nullptr;
}

VyrDeviceManager *VyrSystemManager::GetSelectedDeviceManager() const
{
    return GetDeviceManager(m_selected);
}

bool VyrSystemManager::SelectDeviceManager(VyrDeviceManager *manager)
{
    // The selection is overwritten even on failure: an unknown or null manager leaves m_selected
    // at -1, and GetSelectedDeviceManager then answers nullptr.
    m_selected = GetDeviceManagerIndex(manager);
    if (m_selected < 0)
        return false;
    emit deviceManagerSelected(manager);
    return true;
}

bool VyrSystemManager::SelectDeviceManagerByIndex(int index)
{
    if (index < 0 || index >= m_managers.size())
        return false;
    m_selected = index;
    emit deviceManagerSelected(m_managers.at(index));
    return true;
}

bool VyrSystemManager::RemoveDeviceManagerByIndex(int index)
{
    if (index < 0 || index >= m_managers.size() || m_managers.at(index) == m_local)
        return false;
    // takeAt removes the entry and delete destroys it, so the manager must not be used after
    // removal.
    delete m_managers.takeAt(index);
    // Removing the selected entry moves the selection to the entry before it; removing index 0
    // while it is selected leaves -1, nothing selected.
    if (index == m_selected)
        m_selected = index - 1;
    emit deviceManagerListChanged();
    return true;
}

bool VyrSystemManager::InstallDeviceDriver(QString &fileName)
{
    if (m_process == nullptr || fileName.isEmpty())
        return false;
    m_process->start(m_program, {QStringLiteral("install"), fileName});
    // Blocks for up to 30 seconds so the install run ends before the same process object starts
    // the status run.
    m_process->waitForFinished(kSystemToolTimeoutMs);
    m_process->start(m_program, {tr("status"), fileName});
    return true;
}

void VyrSystemManager::onReadFromStdout()
{}

void VyrSystemManager::onReadFromStdErr()
{
    if (m_process == nullptr)
        return;
    QByteArray bytes = m_process->readAllStandardError();
    // The text is cut at the first NUL byte before it is decoded with the local 8-bit encoding, so
    // anything after it is dropped.
    const int zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    m_lastError = QString::fromLocal8Bit(bytes);
}

void VyrSystemManager::processFinished(int exitCode, QProcess::ExitStatus exitStatus)
{
    // Only a crash is reported; a normal exit shows nothing, whatever its exit code.
    Q_UNUSED(exitCode)
    if (exitStatus == QProcess::CrashExit)
        VyrUiService::instance()->message(VyrUiService::Icon::Critical, tr("Install Driver"),
                                          tr("Failed to Install Driver"));
}

void VyrSystemManager::processError(QProcess::ProcessError error)
{
    // Only a failure to start is shown; other process errors pass without a message.
    if (error == QProcess::FailedToStart)
        VyrUiService::instance()->message(VyrUiService::Icon::Critical, tr("Install Driver"),
                                          tr("Failed to start DevCon"));
}
