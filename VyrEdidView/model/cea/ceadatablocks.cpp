// Decoders and encoders of the CEA-861 data blocks (CTA-861-G, sections 7.5.1 to 7.5.7):
// audio, video, speaker allocation, video capability, colorimetry and the raw (generic) view.
// The HDMI vendor-specific data block is in ceahdmivsdb.cpp.
#include "ceaextblock.h"
#include "cealayout.h"
#include "model/bits.h"

#include <cstring>

void CeaExtBlock::GetAllSVDs(CeaSVDDataBlock *svds) const
{
    // A null record gets nothing. With no raw data the record is still reset to an empty list
    // whose capacity is CeaMaxSvds.
    if (!svds)
        return;
    svds->count = 0;
    svds->maxCount = CeaMaxSvds;
    if (!rawData)
        return;
    // Descriptors of every video data block (tag code 2) are joined in map order. Once CeaMaxSvds
    // are taken, the rest of that block and all later blocks are skipped.
    for (const CeaDataBlockEntry &entry : m_dataBlocks) {
        if (entry.tag.tagCode != 2)
            continue;
        for (unsigned k = 0; k < payloadLength(entry) && svds->count < CeaMaxSvds; ++k) {
            // Each descriptor is one byte, in the layout SetVideoDataBlock writes: VIC in bits 6-0
            // and the native flag in bit 7.
            const CeaVideoCodeByte code{payloadByte(entry, k)};
            svds->svd[svds->count].vic = code.vic();
            svds->svd[svds->count].native = code.native() ? 1 : 0;
            ++svds->count;
        }
    }
}

void CeaExtBlock::GetVideoDataBlock(unsigned int index, CeaSVDDataBlock *video) const
{
    if (!validIndex(index) || !video)
        return;
    const CeaDataBlockEntry &entry = m_dataBlocks[static_cast<int>(index)];
    // A block with more payload bytes than CeaMaxSvds shows only its first CeaMaxSvds descriptors.
    const unsigned n = qMin(payloadLength(entry), CeaMaxSvds);
    video->count = n;
    // Each added descriptor takes one free byte of the extension, capped at 31. With 4 descriptors
    // and 3 free bytes the record allows 7; with 50 free bytes it allows 31.
    video->maxCount = qMin(31u, n + freeBytes());
    for (unsigned k = 0; k < n; ++k) {
        const CeaVideoCodeByte code{payloadByte(entry, k)};
        video->svd[k].vic = code.vic();
        video->svd[k].native = code.native() ? 1 : 0;
    }
}

void CeaExtBlock::SetVideoDataBlock(unsigned int index, CeaSVDDataBlock *video)
{
    // A count over CeaMaxSvds is rejected before anything in the block changes.
    if (!validIndex(index) || !video || video->count > CeaMaxSvds)
        return;
    const unsigned h = m_dataBlocks[static_cast<int>(index)].headerLength;
    // The block is resized to its header plus one byte per descriptor. If the resize fails, no
    // descriptor is written and the checksum is not recalculated.
    if (!resizeDataBlock(index, h + video->count, heldSize(h, video->heldCount, 1)))
        return;
    // The entry is looked up again after the resize rather than reused from before it, because the
    // resize may change the block list.
    const CeaDataBlockEntry &entry = m_dataBlocks[static_cast<int>(index)];
    // Example: VIC 16 with native set packs as 0x10 | 0x80 = 0x90. Any VIC bits above bit 6 are
    // dropped by the mask.
    for (unsigned k = 0; k < video->count; ++k)
        setPayloadByte(
            entry, k,
            static_cast<quint8>((video->svd[k].vic & 0x7Fu) | ((video->svd[k].native & 1u) << 7)));
    rebuild3DSupport(); // the SVD order decides which VICs the 3D data applies to
    recalcCheckSum();
}

// Short audio descriptor, bytes s0 s1 s2 (CTA-861-G, section 7.5.2): s0 bits 6-3 format code,
// bits 2-0 channels - 1; s1 bits 6-0 sample rates; s2 by format code.
CeaShortAudioDescriptor CeaExtBlock::newAudioDescriptor()
{
    // The kind table's first payload byte for a new audio block, 0x08, decodes as format code 1
    // (bits 6-3) and channel bits 0, so one channel.
    const unsigned s0 = blockKind(CeaBlockAudio).newPayloadByte;
    CeaShortAudioDescriptor sad;
    sad.formatCode = bits(s0, 6, 3);
    sad.channels = bits(s0, 2, 0) + 1;
    return sad;
}

void CeaExtBlock::GetAudioDataBlock(unsigned int index, CeaSADDataBlock *audio) const
{
    if (!validIndex(index) || !audio)
        return;
    const CeaDataBlockEntry &entry = m_dataBlocks[static_cast<int>(index)];
    const unsigned n = payloadLength(entry);
    // Only whole three-byte descriptors are shown. A payload of 8 bytes gives 2 descriptors and
    // leaves 2 bytes, which audioUnshownBytes reports.
    const unsigned count = qMin(n / 3, CeaMaxSads);
    audio->count = count;
    // The capacity adds one descriptor per three free bytes of the extension, capped at
    // CeaMaxSads.
    audio->maxCount = qMin(static_cast<unsigned>(CeaMaxSads), n / 3 + freeBytes() / 3);
    for (unsigned k = 0; k < count; ++k) {
        const unsigned s0 = payloadByte(entry, 3 * k);
        const unsigned s1 = payloadByte(entry, 3 * k + 1);
        const unsigned s2 = payloadByte(entry, 3 * k + 2);
        CeaShortAudioDescriptor &sad = audio->sad[k];
        sad.formatCode = bits(s0, 6, 3);
        sad.channels = bits(s0, 2, 0) + 1;
        sad.sampleRates = static_cast<quint8>(bits(s1, 6, 0));
        // The third byte is decoded by format, and format code 0 writes no value here. For formats
        // 2 to 8 a stored 80 reads as 640, which SetAudioDataBlock shifts back to 80.
        if (sad.formatCode == 1)
            sad.value = bits(s2, 2, 0); // 16/20/24-bit flags
        else if (sad.formatCode >= 2 && sad.formatCode <= 8)
            sad.value = s2 * 8; // maximum bit rate, kHz
        else if (sad.formatCode >= 9 && sad.formatCode <= 13)
            sad.value = s2;
        else if (sad.formatCode == 14)
            sad.value = bits(s2, 2, 0); // profile
        else if (sad.formatCode == 15)
            sad.value = bits(s2, 7, 3); // extension type code
    }
}

CeaExtBlock::UnshownRun CeaExtBlock::audioUnshownBytes(unsigned int index) const
{
    const CeaDataBlockEntry *entry = dataBlockEntry(index);
    // A missing index, or a block of any kind other than audio, gives an empty run.
    if (!entry || dataBlockTagToID(entry->tag) != CeaBlockAudio)
        return {};
    const unsigned n = payloadLength(*entry);
    // The run is every payload byte past the shown descriptors: trailing bytes after the last
    // whole descriptor, plus descriptors beyond CeaMaxSads. With 8 payload bytes, 6 are shown and
    // the run is 2 bytes starting 6 bytes into the payload.
    const unsigned shown = 3 * qMin(n / 3, CeaMaxSads);
    UnshownRun run;
    run.start = payloadStart(*entry) + shown;
    run.length = n - shown;
    return run;
}

void CeaExtBlock::SetAudioDataBlock(unsigned int index, CeaSADDataBlock *audio)
{
    if (!validIndex(index) || !audio || audio->count > CeaMaxSads)
        return;
    // The entry is copied rather than referenced, because resizeDataBlock below may change the
    // block list while the old header length and payload are still needed.
    const CeaDataBlockEntry before = m_dataBlocks[static_cast<int>(index)];
    // Keep the stored descriptors: their reserved bits survive the edit.
    quint8 old[CeaMaxGenericPayload] = {};
    // The old payload is saved before any resize, so each stored descriptor can supply its
    // unedited bits. Bytes beyond CeaMaxGenericPayload are not saved.
    const unsigned oldLength = payloadLength(before);
    for (unsigned k = 0; k < oldLength && k < CeaMaxGenericPayload; ++k)
        old[k] = payloadByte(before, k);

    // Bytes after the last whole descriptor stay where they are: another count would move them
    // or take them into a descriptor.
    if (audioUnshownBytes(index).length > 0) {
        // When unshown bytes exist the block keeps its size, and the count must equal what
        // GetAudioDataBlock showed. Any other count returns with the block unchanged.
        if (audio->count != qMin(oldLength / 3, CeaMaxSads))
            return;
    } else if (!resizeDataBlock(index, before.headerLength + 3 * audio->count,
                                heldSize(before.headerLength, audio->heldCount, 3))) {
        return;
    }
    const CeaDataBlockEntry &entry = m_dataBlocks[static_cast<int>(index)];
    for (unsigned k = 0; k < audio->count; ++k) {
        const CeaShortAudioDescriptor &sad = audio->sad[k];
        // A descriptor counts as stored only when all three of its bytes existed before the edit.
        // A new descriptor starts from zero bytes.
        const bool stored = 3 * k + 2 < oldLength;
        const unsigned o0 = stored ? old[3 * k] : 0;
        const unsigned o1 = stored ? old[3 * k + 1] : 0;
        // Bits of byte 3 that the record does not carry keep their values only while the
        // descriptor keeps its format; a new format redefines the byte.
        const bool sameFormat = stored && bits(o0, 6, 3) == (sad.formatCode & 15u);
        const unsigned o2 = sameFormat ? old[3 * k + 2] : 0;

        // Bit 7 of the first two bytes comes from the stored descriptor. Channels 1 to 8 are
        // stored as 0 to 7.
        unsigned s0 = withBits(o0, 6, 3, sad.formatCode);
        s0 = withBits(s0, 2, 0, (sad.channels - 1u) & 7u);
        const unsigned s1 = withBits(o1, 6, 0, sad.sampleRates);
        unsigned s2 = 0;
        const unsigned format = sad.formatCode & 15u;
        // For formats 2 to 8, a value of 640 kHz is stored as 640 >> 3 = 80, the inverse of the
        // reader's multiply by 8. Values above 2040 lose their high bits to the byte mask.
        if (format == 1 || format == 14)
            s2 = withBits(o2, 2, 0, sad.value);
        else if (format >= 2 && format <= 8)
            s2 = (sad.value >> 3) & 0xFFu;
        else if (format >= 9 && format <= 13)
            s2 = sad.value & 0xFFu;
        else if (format == 15)
            s2 = withBits(o2, 7, 3, sad.value);
        else // format 0: nothing defined, the byte is kept; a descriptor that takes format 0
             // takes the record's value as its byte (the byte it was read with, given back)
            s2 = sameFormat ? o2 : (sad.value & 0xFFu);
        setPayloadByte(entry, 3 * k, static_cast<quint8>(s0));
        setPayloadByte(entry, 3 * k + 1, static_cast<quint8>(s1));
        setPayloadByte(entry, 3 * k + 2, static_cast<quint8>(s2));
    }
    // The checksum is recalculated once, after every descriptor has been written.
    recalcCheckSum();
}

void CeaExtBlock::GetSpeakersAllocation(unsigned int index, CeaSpeakerAllocation *speakers) const
{
    if (!validIndex(index) || !speakers)
        return;
    const CeaDataBlockEntry &entry = m_dataBlocks[static_cast<int>(index)];
    // Only the first two payload bytes are read; bits 7-3 of the second byte are ignored.
    const unsigned b0 = payloadByte(entry, 0);
    const unsigned b1 = payloadByte(entry, 1);
    speakers->frontCenter = bit(b0, 2) != 0;
    speakers->frontLeftRightCenter = bit(b0, 5) != 0;
    speakers->frontCenterHigh = bit(b1, 2) != 0;
    speakers->frontLeftRightHigh = bit(b1, 0) != 0;
    speakers->frontLeftRight = bit(b0, 0) != 0;
    speakers->frontLeftRightWide = bit(b0, 7) != 0;
    speakers->lowFrequencyEffects = bit(b0, 1) != 0;
    speakers->rearCenter = bit(b0, 4) != 0;
    speakers->rearLeftRightCenter = bit(b0, 6) != 0;
    speakers->rearLeftRight = bit(b0, 3) != 0;
    speakers->topCenter = bit(b1, 1) != 0;
}

void CeaExtBlock::SetSpeakersAllocation(unsigned int index, CeaSpeakerAllocation *speakers)
{
    if (!validIndex(index) || !speakers)
        return;
    const CeaDataBlockEntry &entry = m_dataBlocks[static_cast<int>(index)];
    // The first byte is rebuilt from zero, since the record defines all eight of its bits. The
    // second starts from the stored byte, so its bits 7-3 survive the edit.
    unsigned b0 = 0;
    b0 = withBit(b0, 0, speakers->frontLeftRight);
    b0 = withBit(b0, 1, speakers->lowFrequencyEffects);
    b0 = withBit(b0, 2, speakers->frontCenter);
    b0 = withBit(b0, 3, speakers->rearLeftRight);
    b0 = withBit(b0, 4, speakers->rearCenter);
    b0 = withBit(b0, 5, speakers->frontLeftRightCenter);
    b0 = withBit(b0, 6, speakers->rearLeftRightCenter);
    b0 = withBit(b0, 7, speakers->frontLeftRightWide);
    unsigned b1 = payloadByte(entry, 1);
    b1 = withBit(b1, 0, speakers->frontLeftRightHigh);
    b1 = withBit(b1, 1, speakers->topCenter);
    b1 = withBit(b1, 2, speakers->frontCenterHigh);
    setPayloadByte(entry, 0, static_cast<quint8>(b0));
    setPayloadByte(entry, 1, static_cast<quint8>(b1));
    recalcCheckSum();
}

void CeaExtBlock::GetColorimetry(unsigned int index, CeaColometry *colorimetry) const
{
    if (!validIndex(index) || !colorimetry)
        return;
    const CeaDataBlockEntry &entry = m_dataBlocks[static_cast<int>(index)];
    const unsigned b0 = payloadByte(entry, 0);
    const unsigned b1 = payloadByte(entry, 1);
    colorimetry->xvYCC601 = bit(b0, 0) != 0;
    colorimetry->xvYCC709 = bit(b0, 1) != 0;
    colorimetry->sYCC601 = bit(b0, 2) != 0;
    colorimetry->adobeYCC601 = bit(b0, 3) != 0;
    colorimetry->adobeRGB = bit(b0, 4) != 0;
    colorimetry->md0 = bit(b1, 0) != 0;
    colorimetry->md1 = bit(b1, 1) != 0;
    colorimetry->md2 = bit(b1, 2) != 0;
    colorimetry->md3 = bit(b1, 3) != 0;
}

void CeaExtBlock::SetColorimetry(unsigned int index, CeaColometry *colorimetry)
{
    if (!validIndex(index) || !colorimetry)
        return;
    const CeaDataBlockEntry &entry = m_dataBlocks[static_cast<int>(index)];
    // Both bytes start from their stored values, so bits 7-5 of the first and bits 7-4 of the
    // second keep what was read.
    unsigned b0 = payloadByte(entry, 0);
    b0 = withBit(b0, 0, colorimetry->xvYCC601);
    b0 = withBit(b0, 1, colorimetry->xvYCC709);
    b0 = withBit(b0, 2, colorimetry->sYCC601);
    b0 = withBit(b0, 3, colorimetry->adobeYCC601);
    b0 = withBit(b0, 4, colorimetry->adobeRGB);
    unsigned b1 = payloadByte(entry, 1);
    b1 = withBit(b1, 0, colorimetry->md0);
    b1 = withBit(b1, 1, colorimetry->md1);
    b1 = withBit(b1, 2, colorimetry->md2);
    b1 = withBit(b1, 3, colorimetry->md3);
    setPayloadByte(entry, 0, static_cast<quint8>(b0));
    setPayloadByte(entry, 1, static_cast<quint8>(b1));
    recalcCheckSum();
}

void CeaExtBlock::GetVideoCaps(unsigned int index, CeaVideoCaps *caps) const
{
    if (!validIndex(index) || !caps)
        return;
    const unsigned b = payloadByte(m_dataBlocks[static_cast<int>(index)], 0);
    caps->ceOverscan = bits(b, 1, 0);
    caps->itOverscan = bits(b, 3, 2);
    caps->ptOverscan = bits(b, 5, 4);
    caps->rgbQuantizationSelectable = bit(b, 6) != 0;
    caps->yccQuantizationSelectable = bit(b, 7) != 0;
}

void CeaExtBlock::SetVideoCaps(unsigned int index, CeaVideoCaps *caps)
{
    if (!validIndex(index) || !caps)
        return;
    // The byte is rebuilt from zero, because the three two-bit overscan fields and the two
    // quantization flags cover all eight bits.
    unsigned b = 0;
    b = withBits(b, 1, 0, caps->ceOverscan);
    b = withBits(b, 3, 2, caps->itOverscan);
    b = withBits(b, 5, 4, caps->ptOverscan);
    b = withBit(b, 6, caps->rgbQuantizationSelectable);
    b = withBit(b, 7, caps->yccQuantizationSelectable);
    setPayloadByte(m_dataBlocks[static_cast<int>(index)], 0, static_cast<quint8>(b));
    recalcCheckSum();
}

// The raw view shows the OUI of the kinds that take any (the other vendor-specific kinds).
static bool isVendorKind(CeaBlockID id)
{
    return CeaExtBlock::blockKind(id).ouiUse == CeaExtBlock::AnyOui;
}

void CeaExtBlock::GetGenericDataBlock(unsigned int index, CeaGenericDataBlock *generic) const
{
    if (!validIndex(index) || !generic)
        return;
    const CeaDataBlockEntry &entry = m_dataBlocks[static_cast<int>(index)];
    const unsigned n = qMin(payloadLength(entry), CeaMaxGenericPayload);
    generic->payloadLength = n;
    // The payload may grow by the extension's free bytes, but never past MaxDataBlockSize less the
    // block's header.
    generic->maxPayloadLength = qMin(MaxDataBlockSize - entry.headerLength, n + freeBytes());
    for (unsigned k = 0; k < n; ++k)
        generic->payload[k] = payloadByte(entry, k);
    // hasOui and oui are set only for kinds that take any OUI. For other kinds they keep whatever
    // the caller put there.
    if (isVendorKind(dataBlockTagToID(entry.tag))) {
        generic->hasOui = 1;
        generic->oui = entry.tag.ouiValue();
    }
}

void CeaExtBlock::SetGenericDataBlock(unsigned int index, CeaGenericDataBlock *generic)
{
    if (!validIndex(index) || !generic || generic->payloadLength > CeaMaxGenericPayload)
        return;
    const CeaDataBlockEntry before = m_dataBlocks[static_cast<int>(index)];
    // Whether to write an OUI is decided from the block as it was before resizing, and only when
    // its header has room for one.
    const bool oui = isVendorKind(dataBlockTagToID(before.tag)) && holdsOui(index);
    // A held size above MaxDataBlockSize is treated as 0, which the toHeldSize path below rejects.
    const unsigned held = generic->heldSize <= MaxDataBlockSize ? generic->heldSize : 0u;
    // This path restores the size the block was read with, using the held size for both the new
    // size and the held size. A held size of 0 leaves the block unchanged.
    if (generic->toHeldSize) {
        // Back to the size read: the bytes that stay are those read there, none to write.
        if (held == 0 || !resizeDataBlock(index, held, held))
            return;
        // The map, the 3D support and the checksum are rebuilt because the block's length changed
        // without any byte being written.
        rebuildMap();
        rebuild3DSupport();
        recalcCheckSum();
        return;
    }
    if (!resizeDataBlock(index, before.headerLength + generic->payloadLength, held))
        return;
    // The record's bytes go after the header as it was; a vendor-specific block whose header
    // has no room for an OUI gets none (its bytes stay within the block).
    const unsigned start = blockStart(before);
    if (oui) {
        // The OUI fills the last three header bytes, least significant byte first, so 0x123456 is
        // stored as 56 34 12.
        const unsigned ouiAt = start + before.headerLength - 3;
        rawData[ouiAt] = static_cast<unsigned char>(generic->oui & 0xFFu);
        rawData[ouiAt + 1] = static_cast<unsigned char>((generic->oui >> 8) & 0xFFu);
        rawData[ouiAt + 2] = static_cast<unsigned char>((generic->oui >> 16) & 0xFFu);
    }
    // The payload goes right after the old header, into the room the resize made for payloadLength
    // bytes.
    std::memcpy(rawData + start + before.headerLength, generic->payload, generic->payloadLength);
    rebuildMap(); // the OUI and the kind may have changed
    rebuild3DSupport();
    recalcCheckSum();
}

// Locations of data block fields; positions count from the data block's header byte.
QList<EdidItemLocation> CeaExtBlock::dataBlockLocation(const CeaDataBlockEntry &entry,
                                                       unsigned from, unsigned length,
                                                       const unsigned char *base) const
{
    // Never point past the data block: a short block answers its whole extent.
    if (from >= entry.size || length == 0 || from + length > entry.size)
        return location(blockStart(entry), entry.size, base);
    // Positions count from the header byte, so from equal to headerLength addresses the first
    // payload byte.
    return location(blockStart(entry) + from, length, base);
}

QList<EdidItemLocation> CeaExtBlock::GetVideoDataBlockLocation(unsigned int code,
                                                               unsigned int index, unsigned int svd,
                                                               const unsigned char *base) const
{
    if (!validIndex(index))
        return {};
    const CeaDataBlockEntry &entry = m_dataBlocks[static_cast<int>(index)];
    // Example: with a one-byte header, descriptor 2 lies at offset 1 + 2 = 3. Any other code marks
    // the whole block.
    if (code == CeaFieldVideoSvd)
        return dataBlockLocation(entry, entry.headerLength + svd, 1, base);
    return dataBlockLocation(entry, 0, entry.size, base);
}

QList<EdidItemLocation> CeaExtBlock::GetAudioDataBlockLocation(unsigned int code,
                                                               unsigned int index, unsigned int sad,
                                                               const unsigned char *base) const
{
    if (!validIndex(index))
        return {};
    const CeaDataBlockEntry &entry = m_dataBlocks[static_cast<int>(index)];
    // Example: with a one-byte header, descriptor 2 starts at offset 1 + 3 * 2 = 7. The range
    // tests below depend on the order of the field codes.
    const unsigned s = entry.headerLength + 3 * sad;
    // Byte 0: format code (bits 6-3) and channels; byte 1: sample rates; byte 2: the value.
    if (code == CeaFieldAudioFormat || code == CeaFieldAudioChannels)
        return dataBlockLocation(entry, s, 1, base);
    if (code >= CeaFieldAudioRate32 && code <= CeaFieldAudioRate192)
        return dataBlockLocation(entry, s + 1, 1, base);
    if (code >= CeaFieldAudioValue && code <= CeaFieldAudioDepth24)
        return dataBlockLocation(entry, s + 2, 1, base);
    return dataBlockLocation(entry, s, 3, base);
}

QList<EdidItemLocation> CeaExtBlock::GetGenericDataBlockLocation(unsigned int code,
                                                                 unsigned int index,
                                                                 unsigned int byte,
                                                                 const unsigned char *base) const
{
    if (!validIndex(index))
        return {};
    const CeaDataBlockEntry &entry = m_dataBlocks[static_cast<int>(index)];
    if (code == CeaFieldGenericByte)
        return dataBlockLocation(entry, entry.headerLength + byte, 1, base);
    // The vendor ID spans every header byte after the tag byte. A one-byte header gives length 0,
    // so the whole block is answered instead.
    if (code == CeaFieldGenericVendorId)
        return dataBlockLocation(entry, 1, entry.headerLength - 1, base);
    return dataBlockLocation(entry, 0, entry.size, base);
}

QList<EdidItemLocation> CeaExtBlock::GetSpeakersAllocationLocation(unsigned int code,
                                                                   unsigned int index,
                                                                   const unsigned char *base) const
{
    if (!validIndex(index))
        return {};
    const CeaDataBlockEntry &entry = m_dataBlocks[static_cast<int>(index)];
    const unsigned p = entry.headerLength;
    // The front high and top centre flags are bits of the second payload byte. CeaFieldWhole marks
    // both bytes, and every other code marks the first.
    if (code == CeaFieldSpeakersFrontHighLeftRight || code == CeaFieldSpeakersFrontHighCenter
        || code == CeaFieldSpeakersTopCenter)
        return dataBlockLocation(entry, p + 1, 1, base);
    if (code == CeaFieldWhole)
        return dataBlockLocation(entry, p, 2, base);
    return dataBlockLocation(entry, p, 1, base);
}

QList<EdidItemLocation> CeaExtBlock::GetColorimetryLocation(unsigned int code, unsigned int index,
                                                            const unsigned char *base) const
{
    if (!validIndex(index))
        return {};
    const CeaDataBlockEntry &entry = m_dataBlocks[static_cast<int>(index)];
    const unsigned p = entry.headerLength;
    // These ranges depend on the order of the field codes. Codes outside both ranges mark both
    // payload bytes.
    if (code >= CeaFieldColorimetryXvYCC601 && code <= CeaFieldColorimetrySYCC601)
        return dataBlockLocation(entry, p, 1, base);
    if (code >= CeaFieldColorimetryMD0 && code <= CeaFieldColorimetryMD3)
        return dataBlockLocation(entry, p + 1, 1, base);
    return dataBlockLocation(entry, p, 2, base);
}

QList<EdidItemLocation> CeaExtBlock::GetVideoCapsLocation(unsigned int, unsigned int index,
                                                          const unsigned char *base) const
{
    if (!validIndex(index))
        return {};
    const CeaDataBlockEntry &entry = m_dataBlocks[static_cast<int>(index)];
    // The block has one field byte, so every code marks the first payload byte.
    return dataBlockLocation(entry, entry.headerLength, 1, base);
}
