// Times the driver-library version scan ("Lib Version Info") on files that grow: markers
// that each reach one bracket at the end of the file, well-formed markers spread through
// binary bytes, and a file without markers. Prints the time per file and per MiB, so a
// scan that grows faster than the file shows as a rising last column.
#include "vyrdriverbridgeplugin.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <functional>

namespace {

QByteArray openMarkers(int count)
{
    return QByteArray("[WEX LIB=").repeated(count) + ']';
}

QByteArray spreadMarkers(int mebibytes)
{
    QByteArray bytes(mebibytes * 1024 * 1024, '\x5a');
    for (int at = 0, i = 0; at + 64 < bytes.size(); at += 4096, ++i) {
        const QByteArray marker = "[WEX LIB=lib" + QByteArray::number(i) + " 1.0]";
        bytes.replace(at, marker.size(), marker);
    }
    return bytes;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    QTextStream out(stdout);
    VyrDriverBridgePlugIn plugin;
    out << "file                                   bytes      ms    ms/MiB  scan ms\n";
    const auto run = [&](const QString &name, const QByteArray &bytes) {
        const QString path = dir.filePath(QStringLiteral("bench.sys"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return;
        file.close();
        QElapsedTimer timer;
        timer.start();
        const QStringList versions = plugin.getDriverLibVersions(path);
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        timer.restart();
        VyrDriverBridgePlugIn::scanLibVersions(bytes);
        const double scanMs = double(timer.nsecsElapsed()) / 1e6;
        out << QStringLiteral("%1 %2 %3 %4 %6  (%5 entries)\n")
                   .arg(name, -32)
                   .arg(bytes.size(), 12)
                   .arg(ms, 8, 'f', 1)
                   .arg(ms / (double(bytes.size()) / (1024.0 * 1024.0)), 9, 'f', 1)
                   .arg(versions.size())
                   .arg(scanMs, 8, 'f', 1);
        out.flush();
    };
    for (int count : {5000, 10000, 20000, 40000, 80000, 1000000})
        run(QStringLiteral("%1 open markers").arg(count), openMarkers(count));
    for (int mebibytes : {1, 16, 64})
        run(QStringLiteral("%1 MiB, a marker per 4 KiB").arg(mebibytes), spreadMarkers(mebibytes));
    run(QStringLiteral("64 MiB without markers"), QByteArray(64 * 1024 * 1024, '\0'));
    return 0;
}
