// No block object reads or writes a byte outside the bytes it was given, whatever those bytes
// say. Every operation of every block class (blockexercise.h) runs over the blocks found in
// images cut at each length near a block's end, then again after the bytes changed under the
// objects: moved down or up by a few bytes, as an edit of a DisplayID base section that shrinks
// or grows moves the extension sections behind it before their objects are built anew, or all
// 0xFF, so that every length and count byte claims the most it can. The bytes lie in a fenced
// buffer: a read or write past them stops the test where it happens, in any build.

#include "blockexercise.h"
#include "ceatestsupport.h"
#include "displayidfixtures.h"
#include "edidbytes.h"
#include "fencedbytes.h"
#include "model/vyredidblockrecogniser.h"
#include "vyrtestutil.h"

#include <QTest>

#include <algorithm>
#include <cstring>
#include <stdexcept>

using VyrTest::FencedBytes;
using VyrTest::NamedImage;

namespace {

// Lengths of images cut at a block's end and one byte either side: a DisplayID base section
// alone, and one, two, three or four 128-byte blocks.
constexpr int CutLengths[] = {25, 127, 129, 255, 257, 383, 385, 511, 512};

// How the bytes under the objects change before their operations run again.
enum class Change { None, DownBy3, UpBy3, DownBy1, AllOnes };

const char *changeName(Change change)
{
    switch (change) {
    case Change::None:
        return "as read";
    case Change::DownBy3:
        return "moved down by 3";
    case Change::UpBy3:
        return "moved up by 3";
    case Change::DownBy1:
        return "moved down by 1";
    case Change::AllOnes:
        return "all 0xFF";
    }
    return "";
}

void apply(Change change, unsigned char *bytes, int size)
{
    const auto count = static_cast<size_t>(size);
    switch (change) {
    case Change::None:
        break;
    case Change::DownBy3:
    case Change::DownBy1: {
        const size_t by = std::min<size_t>(change == Change::DownBy3 ? 3 : 1, count);
        std::memmove(bytes, bytes + by, count - by);
        std::memset(bytes + count - by, 0, by);
        break;
    }
    case Change::UpBy3: {
        const size_t by = std::min<size_t>(3, count);
        std::memmove(bytes + by, bytes, count - by);
        std::memset(bytes, 0, by);
        break;
    }
    case Change::AllOnes:
        std::memset(bytes, 0xFF, count);
        break;
    }
}

// A broken rule of the exercise, thrown from its fail handler to the test, which reports it.
[[noreturn]] void throwFailure(const char *what, const char *detail)
{
    throw std::runtime_error(std::string(what) + ": " + detail);
}

// The samples, and the crafted images of every family that hold what no sample holds.
QList<NamedImage> images()
{
    QList<NamedImage> list;
    for (const QString &name : VyrTest::sampleNames())
        list.append({name, VyrTest::sampleImage(name)});
    list.append(DidFixture::patternImages());
    list.append({QStringLiteral("DisplayID base section of a product identification block and "
                                "three extension sections"),
                 DidFixture::productIdSectionWithExtensionsImage()});
    for (const NamedImage &image : CeaTest::patternImages())
        list.append(image);
    for (const NamedImage &image : CeaTest::keptPayloadImages())
        list.append(image);
    return list;
}

} // namespace

class tst_BlockBounds : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyOperationWithinTheBytes_data();
    void everyOperationWithinTheBytes();
};

void tst_BlockBounds::initTestCase()
{
    BlockExercise::setFailHandler(throwFailure);
}

void tst_BlockBounds::cleanupTestCase()
{
    BlockExercise::setFailHandler(nullptr);
}

void tst_BlockBounds::everyOperationWithinTheBytes_data()
{
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<int>("length");
    for (const NamedImage &image : images()) {
        for (int length : CutLengths) {
            QTest::addRow("%s, %d bytes", qPrintable(image.name), length)
                << image.image.left(length) << length;
        }
    }
}

void tst_BlockBounds::everyOperationWithinTheBytes()
{
    QFETCH(QByteArray, image);
    QFETCH(int, length);
    // A fence after the bytes, then one before them.
    for (FencedBytes::Fence fence : {FencedBytes::Fence::After, FencedBytes::Fence::Before}) {
        FencedBytes bytes(image, length, fence);
        const BlockExercise::Image seen{bytes.data(), unsigned(length)};
        const std::vector<VyrEdidRecognisedBlock> blocks =
            VyrEdidBlockRecogniser::recognise(bytes.data(), unsigned(length));
        const QByteArray read = bytes.bytes();
        for (Change change :
             {Change::None, Change::DownBy3, Change::UpBy3, Change::DownBy1, Change::AllOnes}) {
            // Each change starts from the bytes as read; the objects stay those built over them.
            std::memcpy(bytes.data(), read.constData(), size_t(length));
            apply(change, bytes.data(), length);
            for (const VyrEdidRecognisedBlock &block : blocks) {
                if (!block.block)
                    continue;
                BlockExercise::Ops ops;
                try {
                    BlockExercise::exerciseBlock(*block.block, seen, block.offset, ops);
                } catch (const std::runtime_error &failure) {
                    QFAIL(qPrintable(QStringLiteral("block at %1, bytes %2: %3")
                                         .arg(block.offset)
                                         .arg(QLatin1String(changeName(change)))
                                         .arg(QString::fromStdString(failure.what()))));
                }
            }
        }
    }
}

QTEST_GUILESS_MAIN(tst_BlockBounds)
#include "tst_blockbounds.moc"
