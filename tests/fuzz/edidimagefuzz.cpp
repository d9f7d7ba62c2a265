// libFuzzer target over whole EDID images. The first 512 input bytes are the image (shorter
// inputs are padded with zeros); the bytes after them steer the edits. Every block is
// recognised by the EDID view's recogniser (base block: DisplayID base section, EDID 1.4,
// EDID 1.3; each further 128-byte block: DisplayID extension, CEA-861, DI-EXT, VTB-EXT), and
// the object of each recognised block reads, writes back, adds and removes what it offers.
// The image lives in a buffer of exactly 512 bytes, so the address sanitizer sees any access
// past it; the guards of the test kit's blockexercise.h check what each edit may change in it.

#include "blockexercise.h"
#include "model/vyredidblockrecogniser.h"

#include <cstring>
#include <memory>

using namespace BlockExercise;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    std::unique_ptr<unsigned char[]> buffer(new unsigned char[MaxImageSize]);
    unsigned char *image = buffer.get();
    std::memset(image, 0, MaxImageSize);
    std::memcpy(image, data, size < MaxImageSize ? size : MaxImageSize);
    Ops ops(data + (size > MaxImageSize ? MaxImageSize : size),
            size > MaxImageSize ? size - MaxImageSize : 0);

    // Every 128-byte block as the EDID view recognises one there, whatever the first announces.
    for (unsigned offset = 0; offset < MaxImageSize; offset += 128) {
        const VyrEdidRecognisedBlock block =
            offset == 0 ? VyrEdidBlockRecogniser::first(image, MaxImageSize)
                        : VyrEdidBlockRecogniser::extension(image, offset, MaxImageSize);
        if (block.block)
            exerciseBlock(*block.block, {image, MaxImageSize}, offset, ops);
    }
    return 0;
}
