/*
 * Exercises an EDID base block, always at image offset 0, under a Guard that spans 128 bytes with
 * the EDID checksum. After the shared DataBlock checks it sums the sizes of the location lists
 * over a range of codes and slots. roundTripBase then reads each field group and each of six
 * descriptor slots and writes them back. When the object is an Edid14Block, the 1.4 location
 * queries and the CVT 3-byte timings of every slot are added. Up to 16 stream-chosen steps then
 * add or remove descriptors, set the extension count or repeat the round trip, and Validate and
 * RecalcCheckSum close under the guard.
 */
#include "blockexercise.h"
#include "model/base/edid13block.h"
#include "model/base/edid14block.h"

#include <cstring>

namespace BlockExercise {

namespace {

// Every field group and descriptor slot of a base block read and written back.
void roundTripBase(Edid13Block &block, Guard &guard, Sink &sink)
{
    MonitorInfo monitor;
    // Each record is zeroed before its getter, so any field the getter does not fill is written
    // back as zero rather than indeterminate.
    std::memset(&monitor, 0, sizeof monitor);
    block.GetMonInfo(&monitor);
    Resolution resolution;
    // The resolution and monitor info are only read.
    block.GetMaxResolution(&resolution);
    ProductIdInfo product;
    std::memset(&product, 0, sizeof product);
    block.GetProductIdInfo(&product);
    guard.run("SetProductIdInfo", [&] { block.SetProductIdInfo(&product); });
    BasicDisplayParams params;
    std::memset(&params, 0, sizeof params);
    block.GetBasicDisplayParams(&params);
    guard.run("SetBasicDisplayParams", [&] { block.SetBasicDisplayParams(&params); });
    ColorCharacteristics colors;
    std::memset(&colors, 0, sizeof colors);
    block.GetColorCharacteristics(&colors);
    guard.run("SetColorCharacteristics", [&] { block.SetColorCharacteristics(&colors); });

    // Slots 0..5 are each read as a string, a range limit and a colour point whatever the slot
    // holds, and each result is written back, so every setter meets slots of other kinds.
    for (unsigned slot = 0; slot < 6; ++slot) {
        sink.seen += block.GetDescriptorID(slot);
        EdidString text;
        std::memset(&text, 0, sizeof text);
        block.GetDescriptorString(slot, &text);
        guard.run("SetDescriptorString", [&] { block.SetDescriptorString(slot, &text); });
        RangeLimits limits;
        std::memset(&limits, 0, sizeof limits);
        block.GetRangeLimits(slot, &limits);
        guard.run("SetRangeLimits", [&] { block.SetRangeLimits(slot, &limits); });
        ColorPoint point;
        std::memset(&point, 0, sizeof point);
        block.GetColorPoint(slot, &point);
        guard.run("SetColorPoint", [&] { block.SetColorPoint(slot, &point); });
        ColorManagement management;
        std::memset(&management, 0, sizeof management);
        // Colour management is written back only when its getter reports success.
        if (block.GetColorManagement(slot, &management))
            guard.run("SetColorManagement", [&] { block.SetColorManagement(slot, &management); });
    }
}

} // namespace

void exerciseEdidBaseBlock(Edid13Block &block, Image image, Ops &ops)
{
    Guard guard(image, 0, 128, Checksum::Edid);
    Sink sink;
    exerciseDataBlock("Edid13Block/Edid14Block", block, guard, sink, 0);
    // Codes 0, 3, …, 63 are used (22 codes), and the list sizes are added into sink.seen.
    for (unsigned code = 0; code < 64; code += 3) {
        sink.seen +=
            static_cast<unsigned long long>(block.GetGeneralInfoLocation(code).size()
                                            + block.GetBasicDisplayParamsLocation(code).size()
                                            + block.GetColorCharacteristicsLocation(code).size());
        // Only slots 0, 2 and 4 are asked for colour points.
        for (unsigned slot = 0; slot < 6; slot += 2)
            sink.seen +=
                static_cast<unsigned long long>(block.GetColorPointLocation(code, slot).size());
    }
    roundTripBase(block, guard, sink);
    // The 1.4 extras run only when the object is an Edid14Block.
    if (auto *edid14 = dynamic_cast<Edid14Block *>(&block)) {
        for (unsigned slot = 0; slot < 6; ++slot) {
            // Codes 0, 7, …, 63 are asked, ten per slot.
            for (unsigned code = 0; code < 64; code += 7) {
                sink.seen += static_cast<unsigned long long>(
                    edid14->GetDCMLocation(code, slot).size()
                    + edid14->GetCVTLocation(code, slot).size()
                    + edid14->GetEstablisheIIILocation(code, slot).size());
            }
            for (unsigned index = 0; index < 5; ++index) {
                Cvt3ByteTiming cvt;
                // A timing is written back only when its get succeeds.
                if (edid14->GetCvt3ByteTiming(slot, index, &cvt))
                    guard.run("SetCvt3ByteTiming",
                              [&] { edid14->SetCvt3ByteTiming(slot, index, &cvt); });
            }
        }
    }

    int steps = 0;
    while (ops.more() && steps++ < 16) {
        // The slot, 0..4, is drawn before the operation, so every step uses a byte for it even
        // when the operation ignores it.
        const unsigned slot = ops.below(5);
        switch (ops.below(4)) {
        case 0: {
            // Ids 0..12 are drawn, but only supported ones are added.
            const auto id = static_cast<DescriptorID>(ops.below(13));
            if (block.IsDescriptorSupported(id))
                guard.run("AddDescriptor", [&] { block.AddDescriptor(id, slot); });
            break;
        }
        case 1:
            guard.run("RemoveDescriptor", [&] { block.RemoveDescriptor(slot); });
            break;
        case 2: {
            // Extension counts run from 0 to 4.
            const unsigned count = ops.below(5);
            guard.run("SetNumOfExtensions", [&] { block.SetNumOfExtensions(count); });
            break;
        }
        default:
            roundTripBase(block, guard, sink);
            break;
        }
    }
    guard.run("Validate", [&] { block.Validate(&sink); });
    guard.run("RecalcCheckSum", [&] { block.RecalcCheckSum(); });
}

} // namespace BlockExercise
