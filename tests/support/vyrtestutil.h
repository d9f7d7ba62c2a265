#pragma once

#include "edidbytes.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace VyrTest {

// Folder of the committed real EDID samples (tests/data/edid-samples).
QString samplesDir();

// Names (without folder) of every *.bin sample, sorted.
QStringList sampleNames();

// The real EDIDs that the whole-editor tests go over, each padded with zeros or cut to a 512-byte
// image and named by its file name, sorted: every sample, or, where the environment variable
// VYR_EDID_SAMPLES names a folder, every *.bin file of that folder instead. The images the tests
// make of named samples (readSample()) stay those of the samples.
QList<NamedImage> walkedImages();

// Whole contents of a file; empty when it cannot be read.
QByteArray readFile(const QString &path);

// The ini text followed by a comment line of 'x' that makes it size bytes long (at least two
// more than text), to put a settings file at a size limit or past it.
QByteArray iniTextOfSize(const QByteArray &text, qint64 size);

// Whether copy holds the same bytes as original, both readable: a library copied beside a
// test from the one built is current, not one left from an earlier build.
bool isCopyOf(const QString &copy, const QString &original);

// One sample by file name, e.g. "edid13-digital-del400d-1.bin". A sample that cannot be read
// fails the running test, saying which; it then answers 512 zero bytes, so that what is made of
// it reads no byte outside it.
QByteArray readSample(const QString &name);

// The sample padded with zeros (or cut) to a 512-byte EDID image.
QByteArray sampleImage(const QString &name);

// The base block (first 128 bytes) of a sample declaring extensions blocks after it (byte 126),
// its checksum made right again.
QByteArray sampleBaseBlock(const QString &name, int extensions);

// True when the reference decoder edid-decode is on the PATH.
bool haveEdidDecode();

// What the entries below that run edid-decode record as a failure of the running test function
// when it is not on the PATH: its checks must skip with VYR_REQUIRE_EDID_DECODE() (testskip.h)
// before they run, so that none passes or fails without a reason.
extern const char edidDecodeMissing[];

// Runs edid-decode with ARGS on BYTES (given on its standard input) and returns what it
// printed on standard output; exitCode receives its exit code (-1 when it did not run or ran
// longer than 30 seconds). Without edid-decode it answers nothing and the test fails with
// edidDecodeMissing.
QString edidDecode(const QByteArray &bytes, const QStringList &args = {}, int *exitCode = nullptr);

// Runs edid-decode with ARGS alone (no input file), e.g. {"--dmt", "4"}.
QString edidDecodeTool(const QStringList &args, int *exitCode = nullptr);

// True when `edid-decode -c` finds no checksum error in BYTES (full 128-byte blocks).
bool edidDecodeChecksumsOk(const QByteArray &bytes, QString *report = nullptr);

// True when edid-decode reads the file at PATH (raw binary or hex text) as exactly the bytes
// EXPECTED and `edid-decode -c` finds no checksum error in it; why receives what went wrong.
bool edidDecodeReadsFile(const QString &path, const QByteArray &expected, QString *why = nullptr);

} // namespace VyrTest
