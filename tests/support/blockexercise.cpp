/*
 * Drives the public queries and setters of a parsed EDID block against its byte image and aborts
 * the process when anything misbehaves. Sink folds every value it is handed into one running
 * total, so the results of the queries are used. Guard::check compares the image with the copy in
 * m_before: writes must stay inside the block's clamped range, a read-only block must stay
 * untouched, and a changed block must keep a valid checksum. exerciseBlock picks a class-specific
 * exerciser by the block's dynamic type, and exerciseDataBlock covers the DataBlock interface.
 */
#include "blockexercise.h"

#include "edidbytes.h"
#include "model/base/edid13block.h"
#include "model/cea/ceaextblock.h"
#include "model/diext/diextblock.h"
#include "model/displayid/displayidblock.h"
#include "model/vtb/edidextvtb.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace BlockExercise {

namespace {

// Null until setFailHandler is called.
FailHandler failHandler = nullptr;

} // namespace

void Sink::AppendText(const QString &text)
{
    // Adds the length and every UTF-16 code unit; the unsigned total wraps on overflow without
    // harm.
    seen += static_cast<unsigned long long>(text.size());
    for (QChar c : text)
        seen += c.unicode();
}

void Sink::AppendMode(const ModeInfo *mode)
{
    // fail never returns, so the sum below is only reached with a non-null mode.
    if (!mode)
        fail("AppendMode", "null mode");
    seen += mode->hActive + mode->vActive + mode->pixelClock + mode->refreshRate + mode->vic;
}

void setFailHandler(FailHandler handler)
{
    failHandler = handler;
}

void fail(const char *what, const char *detail)
{
    // The handler runs first; should it return, the message is printed and the process aborts
    // anyway.
    if (failHandler)
        failHandler(what, detail);
    std::fprintf(stderr, "block exercise: %s: %s\n", what, detail);
    std::abort();
}

Guard::Guard(Image image, unsigned start, unsigned size, Checksum checksum, bool readOnly)
    : m_image(image)
    , m_start(start)
    , m_size(size)
    , m_checksum(checksum)
    , m_readOnly(readOnly)
{
    // Clamping keeps start and start + size inside the image, e.g. size 300, start 256, size 128
    // becomes size 44; no later subtraction can underflow.
    if (m_image.size > MaxImageSize)
        m_image.size = MaxImageSize;
    if (m_start > m_image.size)
        m_start = m_image.size;
    if (m_size > m_image.size - m_start)
        m_size = m_image.size - m_start;
}

static bool sectionHolds(const unsigned char *section, unsigned available)
{
    // The length is the byte after the first plus five; a section that claims more bytes than are
    // available is not checked.
    const unsigned length = section[1] + 5u;
    return length > available || VyrTest::sumsToZero(section, length);
}

bool Guard::checksumHolds() const
{
    const unsigned char *block = m_image.bytes + m_start;
    switch (m_checksum) {
    case Checksum::None:
        return true;
    case Checksum::Edid:
        // Blocks shorter than 128 bytes are not checked.
        return m_size < 128 || VyrTest::sumsToZero(block, 128);
    case Checksum::Section:
        return m_size < 5 || sectionHolds(block, m_size);
    case Checksum::WrappedEdid:
        // The whole 128 bytes must sum to zero, and so must the section that starts at byte 1 with
        // 127 bytes left.
        return m_size < 128 || (VyrTest::sumsToZero(block, 128) && sectionHolds(block + 1, 127));
    }
    return true;
}

void Guard::check(const char *what) const
{
    // The constructor's clamping keeps end within the image, so the tail's length is never
    // negative.
    const unsigned end = m_start + m_size;
    if (std::memcmp(m_image.bytes, m_before, m_start) != 0
        || std::memcmp(m_image.bytes + end, m_before + end, m_image.size - end) != 0)
        fail(what, "wrote outside its block");
    const bool changed = std::memcmp(m_image.bytes + m_start, m_before + m_start, m_size) != 0;
    // Writes outside the block are reported before these within it.
    if (changed && m_readOnly)
        fail(what, "wrote into a block it must leave alone");
    if (changed && !checksumHolds())
        fail(what, "changed the block and left its checksum wrong");
}

void Guard::checkLocations(const char *what, const QList<EdidItemLocation> &list)
{
    for (const EdidItemLocation &loc : list) {
        // Comparing length with MaxImageSize - offset, after bounding offset, avoids the wrap that
        // offset + length could make.
        if (loc.offset > MaxImageSize || loc.length > MaxImageSize - loc.offset)
            fail(what, "location outside the image");
    }
}

void exerciseDataBlock(const char *what, DataBlock &block, Guard &guard, Sink &sink,
                       unsigned imageStart)
{
    if (block.GetBlockSize() == 0)
        fail(what, "a recognised block holds no data");
    sink.seen += block.GetNumOfExtensions() + block.SupportExtensions() + block.GetChecksum()
                 + block.GetBlockSize() + block.GetStartOffset() + block.GetVersion()
                 + block.DTBCount() + block.CVTCount() + block.STCount();
    guard.run("Validate/FillModeInfo", [&] {
        block.Validate(&sink);
        block.FillModeInfo(&sink);
    });
    QString name, description, title;
    // Probes every ninth byte over 136 bytes: from 128 that is 128, 137, …, 263, sixteen calls.
    // The MaxImageSize + 2 bound lets a probe land just past the image.
    for (unsigned byte = imageStart; byte < imageStart + 136 && byte < MaxImageSize + 2;
         byte += 9) {
        block.FillCellInfo(byte, &name, &description, &title);
        sink.seen +=
            static_cast<unsigned long long>(name.size() + description.size() + title.size());
    }

    // The base slots' location queries, also with indexes outside their contracts (the base
    // block classes answer from fixed offsets whatever the slot, by design): only called here.
    for (unsigned index : {0u, 3u, 61u, AllIndexes}) {
        for (unsigned code : {0u, 12u, 17u, AllIndexes}) {
            sink.seen += static_cast<unsigned long long>(
                block.GetDetailedTimingLocation(code, index).size()
                + block.GetCvt3ByteTimingLocation(index, code).size()
                + block.GetStandardTimingLocation(index, code).size()
                + block.GetStringDescriptorLocation(code, index).size()
                + block.GetRangeLimitsLocation(code, index).size()
                + block.GetDummyDescriptorLocation(code, index).size()
                + block.GetEstablishedTimingLocation(index, code).size());
        }
    }
    sink.seen += static_cast<unsigned long long>(block.GetDescriptorsLocation().size());

    // Timing slots: read, then write back what was read; one past the end of every list.
    const unsigned entries = 8 + qMax(block.DTBCount(), qMax(block.CVTCount(), block.STCount()));
    for (unsigned i = 0; i < entries; ++i) {
        DetailedTiming dt;
        if (block.GetDetailedTiming(i, &dt))
            guard.run("SetDetailedTiming", [&] { block.SetDetailedTiming(i, &dt); });
        Cvt3ByteTiming cvt;
        if (block.GetCvt3ByteTiming(i, &cvt))
            guard.run("SetCvt3ByteTiming", [&] { block.SetCvt3ByteTiming(i, &cvt); });
        for (unsigned section = 0; section < 5; ++section) {
            StandardTiming st;
            if (block.GetStandardTiming(section, i, &st))
                guard.run("SetStandardTiming", [&] { block.SetStandardTiming(section, i, &st); });
        }
    }
    for (unsigned section = 0; section < 5; ++section) {
        // 45 bits per section; names are read at 0, 8, …, 40. Setting each support flag to its
        // current value must leave the checksum intact.
        for (unsigned i = 0; i < 45; ++i) {
            const bool supported = block.IsEstablishedTimingSupported(section, i);
            if (i % 8 == 0)
                sink.seen += static_cast<unsigned long long>(
                    block.GetEstablishedTimingName(section, i).size());
            guard.run("SetEstablishedTimingSupport",
                      [&] { block.SetEstablishedTimingSupport(section, i, supported); });
        }
    }
}

void exerciseBlock(DataBlock &block, Image image, unsigned offset, Ops &ops)
{
    // The first cast that matches wins, so a class deriving from two of these goes to the earlier
    // branch.
    if (auto *section = dynamic_cast<DisplayIDBlock *>(&block))
        exerciseDisplayIDBlock(*section, image, offset, ops);
    else if (auto *base = dynamic_cast<Edid13Block *>(&block))
        exerciseEdidBaseBlock(*base, image, ops);
    else if (auto *cea = dynamic_cast<CeaExtBlock *>(&block))
        exerciseCeaExtBlock(*cea, image, offset, ops);
    else if (auto *diExt = dynamic_cast<DiExtBlock *>(&block))
        exerciseDiExtBlock(*diExt, image, offset, ops);
    else if (auto *vtb = dynamic_cast<EdidExtVtb *>(&block))
        exerciseEdidExtVtb(*vtb, image, offset, ops);
    else
        fail("exerciseBlock", "a block of no known class");
}

} // namespace BlockExercise
