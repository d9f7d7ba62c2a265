/*
 * Exercises a DI-EXT block: it runs the shared DataBlock checks and the static validator over the
 * rest of the image, asks every location query over a grid of codes and indexes, and reads and
 * writes back each of the six section records. Then up to 32 stream-chosen steps each overwrite
 * fields of one record and hand it to its setter. Each step also asks for cell info at an offset
 * inside the block. The records outlive the first round trip, so every later write carries the
 * values read or written before. One Guard watches the block's 128 bytes with the EDID checksum.
 */
#include "blockexercise.h"
#include "model/diext/diextblock.h"

#include <cstring>

namespace BlockExercise {

void exerciseDiExtBlock(DiExtBlock &block, Image image, unsigned offset, Ops &ops)
{
    Guard guard(image, offset, 128, Checksum::Edid);
    Sink sink;
    exerciseDataBlock("DiExtBlock", block, guard, sink, offset);
    DiExtBlock::ValidateDiExt(&sink, image.bytes, offset, image.size - offset);

    // Eighteen codes times four indexes gives 72 queries per location function, among them index
    // AllIndexes and code AllIndexes.
    for (unsigned code : {0u, 1u, 4u, 6u, 10u, 11u, 16u, 21u, 31u, 41u, 50u, 56u, 61u, 72u, 77u,
                          80u, 87u, AllIndexes}) {
        for (unsigned index : {0u, 44u, 45u, AllIndexes}) {
            Guard::checkLocations("DI general",
                                  block.GetGeneralInfoLocation(code, index, image.bytes));
            Guard::checkLocations("DI format",
                                  block.GetDataFormatDescLocation(code, index, image.bytes));
            Guard::checkLocations("DI device",
                                  block.GetDisplayDeviceLocation(code, index, image.bytes));
            Guard::checkLocations("DI caps",
                                  block.GetDisplayCapsLocation(code, index, image.bytes));
            Guard::checkLocations("DI colour",
                                  block.GetColorPropertiesLocation(code, index, image.bytes));
            Guard::checkLocations("DI gamma", block.GetGammaLocation(code, index, image.bytes));
        }
    }

    // Each section read and written back, then written with values the stream picks.
    DiGeneralInfo info{};
    // Each record is zero-initialised first, so fields a getter does not fill reach the setter as
    // zero rather than indeterminate.
    block.GetGeneralInfo(&info);
    guard.run("SetGeneralInfo", [&] { block.SetGeneralInfo(&info); });
    DiDataFormatDesc format{};
    block.GetDataFormatDesc(&format);
    guard.run("SetDataFormatDesc", [&] { block.SetDataFormatDesc(&format); });
    DiDisplayDevice device{};
    block.GetDisplayDevice(&device);
    guard.run("SetDisplayDevice", [&] { block.SetDisplayDevice(&device); });
    DiDisplayCaps caps{};
    block.GetDisplayCaps(&caps);
    guard.run("SetDisplayCaps", [&] { block.SetDisplayCaps(&caps); });
    DiColorProperties color{};
    block.GetColorProperties(&color);
    guard.run("SetColorProperties", [&] { block.SetColorProperties(&color); });
    DiGamma gamma{};
    block.GetGamma(&gamma);
    guard.run("SetGamma", [&] { block.SetGamma(&gamma); });

    int steps = 0;
    while (ops.more() && steps++ < 32) {
        switch (ops.below(6)) {
        case 0:
            info.interfaceStandard = ops.byte();
            info.versionForm = ops.below(4);
            // The values run from -3.0 at byte 0 to 91.35 at byte 255, so negative and large
            // versions are written.
            info.versionNumber = ops.byte() * 0.37 - 3.0;
            info.revisionNumber = ops.byte() * 1.13;
            // Years run from 1900 to 2410 in steps of two.
            info.year = 1900u + ops.byte() * 2u;
            info.month = ops.byte();
            info.day = ops.byte();
            info.letter = ops.byte();
            guard.run("SetGeneralInfo", [&] { block.SetGeneralInfo(&info); });
            break;
        case 1:
            format.dataFormat = ops.below(7);
            // Values run from 0 to 76500.
            format.maxPixelClock = ops.byte() * 300u;
            format.shiftClockEdge = ops.byte();
            guard.run("SetDataFormatDesc", [&] { block.SetDataFormatDesc(&format); });
            break;
        case 2:
            device.horizontalPitch = ops.byte() * 11u;
            // The pitch lies within 255 of the largest unsigned value.
            device.verticalPitch = 0xFFFFFFFFu - ops.byte();
            device.viewDirection = ops.byte();
            guard.run("SetDisplayDevice", [&] { block.SetDisplayDevice(&device); });
            break;
        case 3:
            // The byte is promoted to int before 20 is subtracted, so byte 0 gives -20 * 17.31 =
            // -346.2 and byte 255 gives 4067.85.
            caps.frameRate = (ops.byte() - 20) * 17.31;
            // Rates reach 2.55e8.
            caps.lineRate = ops.byte() * 1e6;
            caps.stereoMode = ops.byte();
            guard.run("SetDisplayCaps", [&] { block.SetDisplayCaps(&caps); });
            break;
        case 4:
            color.depthRed = ops.byte() * 3u;
            color.monochrome = ops.flag();
            guard.run("SetColorProperties", [&] { block.SetColorProperties(&color); });
            break;
        default:
            gamma.type = ops.below(4);
            // The point count takes any byte, independent of DiGamma::MaxPoints, while the point
            // written below stays inside the array.
            gamma.numPoints = ops.byte();
            gamma.values[ops.below(DiGamma::MaxPoints)] = ops.byte() * 7u;
            guard.run("SetGamma", [&] { block.SetGamma(&gamma); });
            break;
        }
        QString name, description, title;
        // The offset is absolute in the image, between offset and offset + 127, and the three
        // strings are discarded.
        block.FillCellInfo(offset + ops.below(128), &name, &description, &title);
    }
    // The checksum is recomputed once at the end, also guarded.
    guard.run("RecalcCheckSum", [&] { block.RecalcCheckSum(); });
}

} // namespace BlockExercise
