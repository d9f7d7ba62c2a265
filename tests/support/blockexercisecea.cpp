/*
 * Drives a CEA extension block through the shared DataBlock checks, its static validator, every
 * location query, a read and write-back of each data block, and then up to 32 stream-chosen adds,
 * removes and rewrites. One Guard spans the block's 128 bytes with the EDID checksum, and every
 * call that may write goes through Guard::run, which snapshots the image and checks afterwards
 * that only this block changed and that its sum holds. roundTripCeaDataBlock first handles a data
 * block as a generic one and then through the getter of its ID, where a count may be changed so
 * that the setter must grow or shrink the block. After every step the mapped data block and DTD
 * counts are bounded, and Validate and RecalcCheckSum run last, also guarded.
 */
#include "blockexercise.h"
#include "model/cea/ceaextblock.h"

namespace BlockExercise {

namespace {

// Reads data block i with the getter of its kind and writes the record back; the stream may
// change a count first (within the record's arrays), which makes the block grow or shrink.
void roundTripCeaDataBlock(CeaExtBlock &block, Guard &guard, Ops &ops, unsigned i)
{
    // Every data block is first read as a generic block, whatever its kind, so the generic setter
    // is tried on audio, video and vendor blocks alike.
    CeaGenericDataBlock generic;
    block.GetGenericDataBlock(i, &generic);
    // A new length is drawn only when the read length is below the maximum; it lies in
    // 0..CeaMaxGenericPayload, so with a stream byte of 7 and a maximum of 3 the length becomes 7
    // % 4 = 3.
    if (ops.flag() && generic.payloadLength < CeaMaxGenericPayload)
        generic.payloadLength = ops.below(CeaMaxGenericPayload + 1);
    guard.run("SetGenericDataBlock", [&] { block.SetGenericDataBlock(i, &generic); });

    // The kind is read again after the generic write, so the typed getter sees the block as that
    // write left it.
    switch (block.GetDataBlockID(i)) {
    case CeaBlockAudio: {
        CeaSADDataBlock audio;
        block.GetAudioDataBlock(i, &audio);
        // The new count stays within 0..CeaMaxSads, inside the record's SAD array.
        if (ops.flag())
            audio.count = ops.below(CeaMaxSads + 1);
        guard.run("SetAudioDataBlock", [&] { block.SetAudioDataBlock(i, &audio); });
        break;
    }
    case CeaBlockVideo: {
        CeaSVDDataBlock video;
        block.GetVideoDataBlock(i, &video);
        // The new count lies in 0..31.
        if (ops.flag())
            video.count = ops.below(32);
        guard.run("SetVideoDataBlock", [&] { block.SetVideoDataBlock(i, &video); });
        break;
    }
    case CeaBlockSpeakerAllocation: {
        CeaSpeakerAllocation speakers;
        block.GetSpeakersAllocation(i, &speakers);
        // The flag is always overwritten; an exhausted stream answers 0 and so clears it.
        speakers.topCenter = ops.flag();
        guard.run("SetSpeakersAllocation", [&] { block.SetSpeakersAllocation(i, &speakers); });
        break;
    }
    case CeaBlockColorimetry: {
        CeaColometry colorimetry;
        block.GetColorimetry(i, &colorimetry);
        colorimetry.md3 = ops.flag();
        guard.run("SetColorimetry", [&] { block.SetColorimetry(i, &colorimetry); });
        break;
    }
    case CeaBlockVideoCapability: {
        CeaVideoCaps caps;
        block.GetVideoCaps(i, &caps);
        // Any of the four two-bit values 0..3.
        caps.ptOverscan = ops.below(4);
        guard.run("SetVideoCaps", [&] { block.SetVideoCaps(i, &caps); });
        break;
    }
    case CeaBlockHdmiVsdb: {
        CeaHdmiVSDB vsdb;
        block.GetHdmiVSDB(i, &vsdb);
        // The five latency fields go through the class's own get and set helpers, so each helper
        // pair is tried on the record as read.
        for (unsigned field = 0; field < 5; ++field) {
            const unsigned char value = block.getHdmiLatencyField(&vsdb, field);
            block.setHdmiLatencyField(&vsdb, field, value);
        }
        // One change per visit: either a presence flag is toggled or a count is redrawn within its
        // array's maximum, so the setter has to add or drop optional parts.
        switch (ops.below(4)) {
        case 0:
            vsdb.latencyPresent = !vsdb.latencyPresent;
            break;
        case 1:
            vsdb.hdmiVideoPresent = !vsdb.hdmiVideoPresent;
            break;
        case 2:
            vsdb.hdmiVicCount = ops.below(CeaMaxHdmiVics + 1);
            break;
        default:
            vsdb.descriptor3DCount = ops.below(CeaMax3DDescriptors + 1);
            break;
        }
        guard.run("SetHdmiVSDB", [&] { block.SetHdmiVSDB(i, &vsdb); });
        break;
    }
    default:
        break;
    }
}

} // namespace

void exerciseCeaExtBlock(CeaExtBlock &block, Image image, unsigned offset, Ops &ops)
{
    // The guard's checksum rule is only checked after an edit that changed bytes.
    Guard guard(image, offset, 128, Checksum::Edid);
    Sink sink;
    exerciseDataBlock("CeaExtBlock", block, guard, sink, offset);
    // The validator gets the bytes from offset to the image end, so on an image cut short it sees
    // fewer than 128 bytes.
    CeaExtBlock::ValidateCeaExt(&sink, image.bytes, offset, image.size - offset);

    CeaGeneralInfo info;
    block.GetGeneralInfo(&info);
    guard.run("SetGeneralInfo", [&] { block.SetGeneralInfo(&info); });
    Resolution resolution;
    block.GetMaxResolution(&resolution);
    CeaSVDDataBlock all;
    block.GetAllSVDs(&all);
    // VICs 0, 7, …, 259 are asked, including values past 255.
    for (unsigned vic = 0; vic < 260; vic += 7)
        sink.seen += block.Get3DSupport(vic);
    // Every kind and two ids past the last, which the block must refuse.
    for (unsigned id = 0; id < CeaBlockKindCount + 2u; ++id)
        sink.seen += block.IsDataBlockSupported(static_cast<CeaBlockID>(id));
    sink.seen += unsigned{block.AllowNewDataBlocks()} + unsigned{block.AllowNewDTDs()};

    // Location queries for data blocks and DTDs the stream picks (one past the end included).
    static const unsigned codes[] = {0u,  2u,  5u,  10u, 15u,  22u,  27u,       28u,
                                     29u, 38u, 43u, 45u, 50u,  57u,  64u,       67u,
                                     70u, 83u, 86u, 92u, 105u, 110u, AllIndexes};
    // The first four rounds use indexes 0..3 whatever the stream holds; the other eight draw up to
    // dataBlockCount() + 1, so indexes one and two past the last block are asked too.
    for (int n = 0; n < 12; ++n) {
        const unsigned i = n < 4 ? unsigned(n) : ops.below(block.dataBlockCount() + 2);
        const unsigned code = codes[ops.below(sizeof codes / sizeof codes[0])];
        // With the flag set the sub-index is AllIndexes, otherwise 0..31; an exhausted stream
        // gives 0.
        const unsigned sub = ops.flag() ? AllIndexes : ops.below(32);
        Guard::checkLocations("CEA video",
                              block.GetVideoDataBlockLocation(code, i, sub, image.bytes));
        Guard::checkLocations("CEA audio",
                              block.GetAudioDataBlockLocation(code, i, sub, image.bytes));
        Guard::checkLocations("CEA generic",
                              block.GetGenericDataBlockLocation(code, i, sub, image.bytes));
        Guard::checkLocations("CEA HDMI", block.GetHdmiVSDBLocation(code, i, sub, image.bytes));
        Guard::checkLocations("CEA general", block.GetGeneralInfoLocation(code, i, image.bytes));
        Guard::checkLocations("CEA DTD", block.GetDetiledTimingLocation(code, i, image.bytes));
        Guard::checkLocations("CEA speakers",
                              block.GetSpeakersAllocationLocation(code, i, image.bytes));
        Guard::checkLocations("CEA colorimetry",
                              block.GetColorimetryLocation(code, i, image.bytes));
        Guard::checkLocations("CEA caps", block.GetVideoCapsLocation(code, i, image.bytes));
    }
    // The count is read again on each pass, since a round trip may resize the block.
    for (unsigned i = 0; i < block.dataBlockCount(); ++i)
        roundTripCeaDataBlock(block, guard, ops, i);

    int steps = 0;
    // The loop stops at 32 steps or when the stream runs out, whichever comes first.
    while (ops.more() && steps++ < 32) {
        switch (ops.below(6)) {
        case 0:
            guard.run("AddDTD", [&] { block.AddDTD(); });
            break;
        case 1: {
            const unsigned i = ops.below(8);
            guard.run("RemoveDTD", [&] { block.RemoveDTD(i); });
            break;
        }
        case 2: {
            // Ids reach CeaBlockKindCount, one past the last kind.
            const auto id = static_cast<CeaBlockID>(ops.below(CeaBlockKindCount + 1u));
            guard.run("AddDataBlock", [&] { block.AddDataBlock(id); });
            break;
        }
        case 3: {
            // Indexes 0..10 may lie past the last data block.
            const unsigned i = ops.below(11);
            guard.run("RemoveDataBlock", [&] { block.RemoveDataBlock(i); });
            break;
        }
        case 4:
            if (block.dataBlockCount() > 0)
                roundTripCeaDataBlock(block, guard, ops, ops.below(block.dataBlockCount()));
            break;
        default: {
            DetailedTiming dt;
            // The source slot is drawn here and the target slot inside the edit, so a timing may
            // be copied onto another slot; no target byte is used when the get fails.
            if (block.GetDetailedTiming(ops.below(7), &dt))
                guard.run("SetDetailedTiming", [&] { block.SetDetailedTiming(ops.below(7), &dt); });
            break;
        }
        }
        // Checked after every step, including ones that only read.
        if (block.dataBlockCount() > 123 || block.dtdCount() > CeaExtBlock::MaxDtds)
            fail("CeaExtBlock", "more entries mapped than the block can hold");
    }
    // Validate also runs under the guard, because it may write to the block.
    guard.run("Validate", [&] { block.Validate(&sink); });
    guard.run("RecalcCheckSum", [&] { block.RecalcCheckSum(); });
}

} // namespace BlockExercise
