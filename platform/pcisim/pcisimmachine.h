#pragma once

// The simulated PCI graphics devices of a register-access stand-in: by default the two
// graphics devices of the simulated driver's demo machine, or the devices of a JSON
// machine file (see README.md).

#include "pcisimdevice.h"

#include <QByteArray>
#include <QString>

#include <vector>

class PciSimMachine
{
public:
    // The demo machine: a discrete device at 3:0.0 and an integrated one at 0:2.0.
    void loadDemo();
    // Replaces the devices with those of a machine file; on failure nothing changes
    // and error (when given) names the file and says why.
    bool loadFile(const QString &path, QString *error = nullptr);
    // Loads the file named in the environment variable, or the demo when it is unset.
    // A file that cannot be loaded leaves no device at all and answers false; the
    // library then refuses to initialise, and refusal() says why.
    bool loadFromEnvironment(const char *variable);
    // The variable, the machine file and what is wrong with it; empty after a load.
    const QString &refusal() const { return m_refusal; }
    const char *refusalText() const { return m_refusalText.constData(); }
    // Adds simulated devices on further buses until there are count devices.
    void growTo(int count);

    // Both answer in constant time (find from the table a load builds, fromHandle from
    // the handle's place in the list): a machine of many devices starts in time linear
    // in them.
    PciSimDevice *find(unsigned int location);
    // The device a handle points to, or null when it is none of this machine's.
    PciSimDevice *fromHandle(const void *handle);

    // Replaced only by the loads and growTo, which index them anew.
    std::vector<PciSimDevice> devices;

    // The most devices a machine file lists: far more graphics devices than any machine
    // has, and still read and started at once.
    static constexpr int DeviceCount = 4096;

private:
    // Rebuilds the table of locations after the devices were replaced.
    void indexDevices();

    // PCI locations: bus << 8 | device << 3 | function.
    static constexpr unsigned int LocationCount = 0x10000;
    std::vector<int> m_atLocation; // location -> position in devices, -1
    QString m_refusal;
    QByteArray m_refusalText;
};

// A device with its configuration space built from the given register bases.
PciSimDevice pciSimDevice(int bus, int device, int function, const QString &name,
                          uint64_t framebuffer, uint64_t registerBase, uint32_t ioBase);
