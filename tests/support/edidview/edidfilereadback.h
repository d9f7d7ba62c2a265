#pragma once

// The image that the reader of a file's format (named by its suffix: .bin, .txt, .inf, else .reg)
// reads back from it, all 512 bytes, or an empty array when the reader refuses the file. For the
// tests that save through the writers and compare what comes back; they link vyredidfiles.

#include "files/edidbinfile.h"
#include "files/edidblocktable.h"
#include "files/edidinffile.h"
#include "files/edidregfile.h"
#include "files/edidtextfile.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <cstring>

inline QByteArray readBackEdidFile(const QString &file)
{
    EdidImage image{};
    EdidFileResult read;
    if (file.endsWith(QLatin1String(".bin")))
        read = EdidBinFile::read(file, image);
    else if (file.endsWith(QLatin1String(".txt")))
        read = EdidTextFile::read(file, image);
    else if (file.endsWith(QLatin1String(".inf")))
        read = EdidInfFile::read(file, image);
    else
        read = EdidRegFile::read(file, image);
    return read.ok ? QByteArray(reinterpret_cast<const char *>(image), sizeof image) : QByteArray();
}

// The first 256 bytes of image written by the writer of file's format (the blocks its first
// block announces, as the save page writes them) and read back from that file; empty when the
// writer or the reader refuses.
inline QByteArray savedAndReadBack(const QString &file, const QByteArray &image)
{
    EdidImage bytes{};
    std::memcpy(bytes, image.constData(), qMin(sizeof bytes, static_cast<size_t>(image.size())));
    const EdidBlockTable table = EdidBlockTable::analyse(bytes);
    const quint32 size = table.coveredSize();
    EdidFileResult written;
    if (file.endsWith(QLatin1String(".bin")))
        written = EdidBinFile::write(file, bytes, size);
    else if (file.endsWith(QLatin1String(".txt")))
        written = EdidTextFile::write(file, bytes, size);
    else if (file.endsWith(QLatin1String(".inf")))
        written = EdidInfFile::write(file, bytes, table, QDate(2026, 3, 7));
    else
        written = EdidRegFile::write(file, bytes, size, QStringLiteral("[HKEY_LOCAL_MACHINE\\X]"),
                                     QStringLiteral("ZelkEmulatedEDID_A2"));
    return written.ok ? readBackEdidFile(file).left(256) : QByteArray();
}
