#pragma once

// Hostile pictures made in memory: decompression bombs that compress well, so that a file of a
// few KiB asks a decoder for a large amount of work. Shared by the codec tests, which check which
// budget stops each one, and by `make bench`, which times the slowest.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/byte_set.h"
#include "codecs/decode.h"

namespace quorvin::codecs::testing {

// A PNG of width x height whose samples are all 0, in any colour type and depth, interlaced or
// not. The compressed data is made of one block repeated, so even gigabytes of samples cost
// next to nothing to make. `padding` bytes of empty deflate blocks come first: data that costs
// zlib time and inflates to nothing.
ByteSet PngOfZeros(int width, int height, int bitDepth, int colourType, bool interlaced,
                   std::size_t padding = 0);

// A progressive JPEG of a flat picture whose last scan (a refinement scan of end-of-band runs
// only) is repeated `extraScans` times: each repeat makes the decoder visit every block again.
ByteSet ProgressiveJpegRepeatingLastScan(int width, int height, int components, int extraScans);

// A GIF of one image of one colour; its LZW codes each stand for long runs.
ByteSet GifOfOneColour(int width, int height, bool interlaced);

// A 1 x 1 GIF whose image data is `bytes` of clear codes, which draw nothing.
ByteSet GifOfClearCodes(std::size_t bytes);

// A PCX of `planes` 1-bit planes whose scanlines are `bytesPerLine` bytes a plane, each made of
// runs of 63 bytes (2 bytes of file per 63).
ByteSet PcxOfRuns(int width, int height, int planes, int bytesPerLine);

// A 1-bit or 24-bit BMP of width x height, all of its pixel bytes 0x55.
ByteSet BmpOfPattern(int width, int height, int bitCount);

// An icon whose one image is BmpOfPattern(width, height, 1) as a bitmap without its mask.
ByteSet IcoOfPattern(int width, int height);

// `jpeg` with the size in its frame header replaced: a small file that claims a large picture.
ByteSet WithJpegSize(ByteSet jpeg, int width, int height);

// One hostile input: how to make it, and what the decode call must answer.
struct HostileInput {
  std::string name;
  std::function<ByteSet()> make;
  DecodeError expected;  // kNone: a picture
};

// The slowest inputs of each class, sized at or just past the budgets: what `make bench` times.
// Some take a second or more to make and up to a few hundred MiB.
std::vector<HostileInput> WorstHostileInputs();

}  // namespace quorvin::codecs::testing
