// The scan of a driver file for the version markers "[WEX LIB=...]" that the driver's
// libraries leave in it.
#include "vyrdriverbridgeplugin.h"
#include "vyrfilekind.h"
#include "vyruiservice.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstring>

namespace {

const char kMarkerStart[] = "[WEX LIB=";

// A marker found in a file, through the translation of the plug-in's context. Text that
// cannot pass through it whole (it holds a NUL character) is kept as found.
QString translatedMarker(const QString &marker)
{
    const QByteArray utf8 = marker.toUtf8();
    if (utf8.contains('\0'))
        return marker;
    return QCoreApplication::translate("VyrDriverBridgePlugIn", utf8.constData());
}

// How many UTF-16 units the first count characters of text take: a character beyond the
// Basic Multilingual Plane (an emoji) takes two, a surrogate pair that is never cut.
int unitsOfCharacters(const QString &text, int count)
{
    int units = 0;
    for (int characters = 0; characters < count && units < text.size(); ++characters) {
        const bool pair = text.at(units).isHighSurrogate() && units + 1 < text.size()
                          && text.at(units + 1).isLowSurrogate();
        units += pair ? 2 : 1;
    }
    return units;
}

// The text of the marker at bytes[from, to): decoded with the local 8-bit codec (the
// whole length, NUL bytes included) and cut after MarkerTextLimit characters (never inside
// one), so a marker whose closing bracket lies far away costs no more than a short one.
QString markerText(const QByteArray &bytes, int from, int to)
{
    using Scan = VyrDriverBridgePlugIn::LibVersionScan;
    // Enough bytes for the shown characters in any multi-byte encoding.
    const int taken = std::min(to - from, Scan::MarkerTextLimit * 4);
    const QString text = QString::fromLocal8Bit(bytes.constData() + from, taken);
    const int shown = unitsOfCharacters(text, Scan::MarkerTextLimit);
    if (taken == to - from && shown == text.size())
        return translatedMarker(text);
    return text.left(shown) + QStringLiteral("...");
}

// Where the next marker starts at or after from; -1 when none does. The '[' are found
// with memchr, which keeps a file of hundreds of MiB a matter of a moment.
int findMarker(const QByteArray &bytes, int from)
{
    const int length = int(sizeof(kMarkerStart)) - 1;
    const char *data = bytes.constData();
    const int last = bytes.size() - length; // the last place a marker can start
    while (from <= last) {
        const void *hit = std::memchr(data + from, '[', static_cast<size_t>(last - from + 1));
        if (hit == nullptr)
            return -1;
        const int at = int(static_cast<const char *>(hit) - data);
        if (std::memcmp(data + at, kMarkerStart, static_cast<size_t>(length)) == 0)
            return at;
        from = at + 1;
    }
    return -1;
}

} // namespace

QStringList VyrDriverBridgePlugIn::scanLibVersions(const QByteArray &bytes)
{
    QStringList versions;
    int unshown = 0;
    int position = 0;
    // The first ']' at or after the last marker's start; the markers start further and
    // further on, so the file is walked once for the brackets.
    int end = -1;
    for (;;) {
        const int begin = findMarker(bytes, position);
        if (begin < 0)
            break;
        if (end < begin)
            end = bytes.indexOf(']', begin);
        if (end < 0)
            break;
        if (versions.size() < LibVersionScan::MarkerCountLimit)
            versions << markerText(bytes, begin + 1, end);
        else
            ++unshown;
        position = begin + 1;
    }
    if (unshown == 1)
        versions << tr("... and 1 more marker, not shown");
    else if (unshown > 1)
        versions << tr("... and %1 more markers, not shown").arg(unshown);
    // Said only of a file without a marker: below a marker it would deny what it shows.
    if (versions.isEmpty())
        versions << tr("No Version Information");
    return versions;
}

QStringList VyrDriverBridgePlugIn::getDriverLibVersions(QString path) const
{
    // Only a regular file is opened: a FIFO would wait for a writer and a device (as
    // /dev/zero) would never end.
    const auto refused = [&path](const QString &why) {
        return QStringList(tr("Failed to open file") + QStringLiteral(": %1 %2").arg(path, why));
    };
    const QString notRegular = vyrNotRegularFileReason(path);
    if (!notRegular.isEmpty())
        return refused(notRegular);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refused(tr("cannot be opened: %1").arg(file.errorString()));
    if (file.size() > LibVersionScan::FileLimit) {
        return refused(
            tr("is %1 bytes, more than the %2 bytes (%3 MiB) a driver file is read up to")
                .arg(file.size())
                .arg(LibVersionScan::FileLimit)
                .arg(LibVersionScan::FileLimit / (1024 * 1024)));
    }
    // The whole file, NUL bytes included: a marker may follow binary data.
    // (As large as the file says it is: reading never runs on past the limit.)
    const QByteArray bytes = file.read(std::min(file.size(), LibVersionScan::FileLimit));
    file.close();
    return scanLibVersions(bytes);
}

void VyrDriverBridgePlugIn::onGetDriverLibVersions()
{
    VyrUiService *ui = VyrUiService::instance();
    // The scan reads any file; driver files stay the first choice.
    const QString path = ui->openFileName(tr("Open Driver File"), QDir::currentPath(),
                                          tr("Driver Files(*.sys);;All Files (*)"));
    if (path.isEmpty())
        return;
    // One line per entry: a marker (or a file name) may hold line breaks and other control
    // characters, which are shown as spaces, and runs of them as one. The box shows the lines
    // in a text area that scrolls, so it stays on the screen however many and long they are.
    QString text;
    for (QString version : getDriverLibVersions(path)) {
        for (QChar &character : version) {
            const QChar::Category category = character.category();
            if (category == QChar::Other_Control || category == QChar::Separator_Line
                || category == QChar::Separator_Paragraph)
                character = QLatin1Char(' ');
        }
        text += version.simplified() + QStringLiteral("\n\r");
    }
    ui->scrollingMessage(VyrUiService::Icon::Information, tr("LIB VERSIONS:"), text,
                         VyrUiService::Ok);
}
