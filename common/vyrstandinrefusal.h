#pragma once

// Binary contract: see ARCHITECTURE.md, "Driver record layouts".
//
// The simulated platform libraries built with the program (platform/) refuse to start
// when the machine file they were given cannot be loaded, and say why through one
// export of their own, "vyrsim_machine_error" (C linkage, no arguments, a UTF-8 text,
// "" while they run). A real platform library has no such export.

#include <QLibrary>
#include <QString>

// Why the library refused to start; empty when it gives no reason. Asked before the
// library is unloaded: the text lives in it.
inline QString vyrStandInRefusal(QLibrary &library)
{
    using MachineErrorFn = const char *(*)();
    const auto error = reinterpret_cast<MachineErrorFn>(library.resolve("vyrsim_machine_error"));
    const char *text = error ? error() : nullptr;
    return text ? QString::fromUtf8(text) : QString();
}
