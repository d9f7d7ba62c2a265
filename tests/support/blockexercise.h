#pragma once

#include "model/callbackfillcontenttgt.h"
#include "model/datablock.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

class CeaExtBlock;
class DiExtBlock;
class DisplayIDBlock;
class Edid13Block;
class EdidExtVtb;

// Every operation of a block object called over the object's block, with the rules each must
// keep: a getter reads, a setter given what its getter read writes only the block's own bytes
// and leaves its checksum holding, and a location lies in the image. The EDID image fuzz target
// runs it over every block it recognises, steered by the bytes after the image; the tests of
// the block classes run it over blocks of images cut short and over blocks whose bytes changed
// behind their objects. A read or write outside the image is for the address sanitizer or a
// fenced buffer (fencedbytes.h) to catch.

namespace BlockExercise {

// The most bytes an image holds.
constexpr unsigned MaxImageSize = 512;
constexpr unsigned AllIndexes = 0xFFFFFFFFu; // index or code -1

// The bytes of an image as the block objects see them: at most MaxImageSize.
struct Image
{
    unsigned char *bytes;
    unsigned size;
};

// Bytes that choose the edits; an exhausted stream answers 0, and an empty one adds, removes
// and changes nothing beyond writing back what was read.
class Ops
{
public:
    Ops() = default;
    Ops(const uint8_t *data, size_t size)
        : m_data(data)
        , m_size(size)
    {}
    uint8_t byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }
    unsigned below(unsigned bound) { return bound ? byte() % bound : 0u; }
    bool flag() { return (byte() & 1u) != 0; }
    bool more() const { return m_pos < m_size; }

private:
    const uint8_t *m_data = nullptr;
    size_t m_size = 0;
    size_t m_pos = 0;
};

// Reads every line and mode it is handed.
class Sink : public CallbackFillContentTgt
{
public:
    void AppendText(const QString &text) override;
    void AppendMode(const ModeInfo *mode) override;
    unsigned long long seen = 0;
};

// Told of a broken rule; it must not return (the fuzz target's prints and aborts, a test's
// throws to where the test reports it).
using FailHandler = void (*)(const char *what, const char *detail);
// Installs handler; null puts back the one that prints and aborts.
void setFailHandler(FailHandler handler);
// Tells the handler of a broken rule of a block class; what names the operation.
[[noreturn]] void fail(const char *what, const char *detail);

// How the bytes of a block must look after an edit that changed them.
enum class Checksum {
    None,       // not checked
    Edid,       // the 128 bytes sum to 0 modulo 256
    Section,    // a DisplayID section at the block start: length byte 1, sum over length + 5
    WrappedEdid // a DisplayID section in an EDID extension: both of the above, section at +1
};

// Watches one block of the image: an edit may change only the block's own bytes, and when it
// changed any, the checksum must hold again afterwards (a DisplayID section whose length byte
// runs it past its bytes has none to hold). A read-only block may not change at all.
class Guard
{
public:
    Guard(Image image, unsigned start, unsigned size, Checksum checksum, bool readOnly = false);
    // Runs edit and checks the rules; what names the edit in a failure.
    template <typename Edit> void run(const char *what, Edit &&edit)
    {
        std::memcpy(m_before, m_image.bytes, m_image.size);
        edit();
        check(what);
    }
    // Checks that a location list lies inside the largest image.
    static void checkLocations(const char *what, const QList<EdidItemLocation> &list);

private:
    bool checksumHolds() const;
    void check(const char *what) const;

    Image m_image;
    unsigned m_start;
    unsigned m_size;
    Checksum m_checksum;
    bool m_readOnly;
    unsigned char m_before[MaxImageSize];
};

// Every read-only DataBlock slot, over a generous range of indexes and codes, and the timing
// slots written back with what they read. what names the class in a failure.
void exerciseDataBlock(const char *what, DataBlock &block, Guard &guard, Sink &sink,
                       unsigned imageStart);

// One function per block class: calls every getter of block, whose block starts at offset of
// image, writes each record back through its setter, and adds and removes parts as ops says.
void exerciseDiExtBlock(DiExtBlock &block, Image image, unsigned offset, Ops &ops);
void exerciseEdidExtVtb(EdidExtVtb &block, Image image, unsigned offset, Ops &ops);
void exerciseCeaExtBlock(CeaExtBlock &block, Image image, unsigned offset, Ops &ops);
void exerciseDisplayIDBlock(DisplayIDBlock &block, Image image, unsigned offset, Ops &ops);
void exerciseEdidBaseBlock(Edid13Block &block, Image image, Ops &ops);
// The function of block's class.
void exerciseBlock(DataBlock &block, Image image, unsigned offset, Ops &ops);

} // namespace BlockExercise
