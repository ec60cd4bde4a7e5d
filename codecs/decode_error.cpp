/*
 * Maps each DecodeError to a code identifier and a sentence for people through one table, indexed
 * by the enum's value. A compile-time check holds the table to the enum's order and length. Any
 * value outside the table falls back to the first row.
 */
#include "codecs/decode_error.h"

#include <cstddef>
#include <iterator>

namespace quorvin::codecs {
namespace {

// One row holds three things. The value it stands for is kept only so the check below can compare
// it with the row's index. The name is spelled as in code, and is what the hostile benchmark
// prints in its JSON. The text is for people.
struct ErrorRow {
  DecodeError error;
  const char* name;
  const char* text;
};

// In the order of the enum; the check below keeps the two in step.
constexpr ErrorRow kErrors[] = {
    {DecodeError::kNone, "kNone", "no error"},
    {DecodeError::kUnknownFormat, "kUnknownFormat", "not a picture format this program reads"},
    {DecodeError::kOutOfMemory, "kOutOfMemory", "out of memory"},
    {DecodeError::kHeaderCutShort, "kHeaderCutShort", "file cut short inside its header"},
    {DecodeError::kPixelsCutShort, "kPixelsCutShort", "file cut short before its pixels"},
    {DecodeError::kSizeOutOfRange, "kSizeOutOfRange", "picture size out of range"},
    {DecodeError::kTooLargeToHold, "kTooLargeToHold", "picture too large to hold in memory"},
    {DecodeError::kUnsupportedLayout, "kUnsupportedLayout",
     "header version or pixel layout not supported"},
    {DecodeError::kUnsupportedCompression, "kUnsupportedCompression", "compression not supported"},
    {DecodeError::kUnsupportedDepth, "kUnsupportedDepth", "bit depth not supported"},
    {DecodeError::kUnsupportedColourSpace, "kUnsupportedColourSpace", "colour space not supported"},
    {DecodeError::kCorruptData, "kCorruptData", "picture data is corrupt"},
    {DecodeError::kNoImage, "kNoImage", "file holds no image"},
    {DecodeError::kPaletteOutsideFile, "kPaletteOutsideFile",
     "palette runs past the end of the file"},
    {DecodeError::kPixelsOutsideFile, "kPixelsOutsideFile", "pixel data outside the file"},
    {DecodeError::kGifNoColourTable, "kGifNoColourTable", "GIF without a colour table"},
    {DecodeError::kGifIndexOutsideTable, "kGifIndexOutsideTable",
     "GIF pixel outside its colour table"},
    {DecodeError::kGifCodeSize, "kGifCodeSize", "GIF code size past 8 bits"},
    {DecodeError::kIcoDirectoryEmpty, "kIcoDirectoryEmpty", "icon directory is empty"},
    {DecodeError::kIcoDirectoryTooLong, "kIcoDirectoryTooLong", "icon directory too long"},
    {DecodeError::kPcxLinesShorterThanWidth, "kPcxLinesShorterThanWidth",
     "PCX lines shorter than the picture is wide"},
    {DecodeError::kJpegTooManyScans, "kJpegTooManyScans", "JPEG with too many scans"},
    {DecodeError::kJpegBlockBudget, "kJpegBlockBudget",
     "JPEG needs more decoding work than any real photo"},
    {DecodeError::kJpegMemoryBudget, "kJpegMemoryBudget", "JPEG needs more memory than allowed"},
    {DecodeError::kPngWorkBudget, "kPngWorkBudget",
     "PNG inflates and expands to more data than allowed"},
    {DecodeError::kPngIdleData, "kPngIdleData",
     "PNG image data much larger than what it inflates to"},
    {DecodeError::kGifCodeBudget, "kGifCodeBudget",
     "GIF image data with more clear codes than allowed"},
    {DecodeError::kGifPixelBudget, "kGifPixelBudget", "GIF image larger than allowed"},
    {DecodeError::kBitmapExpandBudget, "kBitmapExpandBudget", "bitmap larger than allowed"},
    {DecodeError::kPcxExpandBudget, "kPcxExpandBudget", "PCX larger than allowed"},
    {DecodeError::kWebpWorkBudget, "kWebpWorkBudget", "WebP needs more decoding work than allowed"},
    {DecodeError::kSvgNeedsRenderer, "kSvgNeedsRenderer",
     "SVG is drawn by the SVG renderer, not by a decoder"},
    {DecodeError::kSvgByteBudget, "kSvgByteBudget", "SVG file larger than allowed"},
    {DecodeError::kSvgEntities, "kSvgEntities", "SVG declares or uses entities"},
    {DecodeError::kSvgElementBudget, "kSvgElementBudget", "SVG draws more elements than allowed"},
    {DecodeError::kSvgDepthBudget, "kSvgDepthBudget", "SVG nested deeper than allowed"},
    {DecodeError::kSvgNoSize, "kSvgNoSize", "SVG states no size and draws nothing"},
    {DecodeError::kSvgDrawBudget, "kSvgDrawBudget", "SVG costs more to draw than allowed"},
    {DecodeError::kSvgTextBudget, "kSvgTextBudget", "SVG holds more text than allowed"},
    {DecodeError::kSvgStyleBudget, "kSvgStyleBudget",
     "SVG style sheet too large for the elements it styles"},
};

// True only when row i holds value i for every row and kSvgStyleBudget is one below the row count.
// Swapping, dropping or inserting a row mid-way shifts an index and fails the static_assert.
// Adding a row for a new enumerator past kSvgStyleBudget also fails until this line names the new
// last one.
constexpr bool RowsInEnumOrder() {
  for (std::size_t i = 0; i < std::size(kErrors); ++i) {
    if (static_cast<std::size_t>(kErrors[i].error) != i) return false;
  }
  return static_cast<std::size_t>(DecodeError::kSvgStyleBudget) + 1 == std::size(kErrors);
}
static_assert(RowsInEnumOrder(), "kErrors must list every DecodeError in the enum's order");

// Indexes the table directly, which the static_assert makes match the enum. A value cast from an
// out-of-range integer gets row 0 and reads as kNone, "no error", instead of indexing past the
// array. Example: error 11 gives kCorruptData's row.
const ErrorRow& RowOf(DecodeError error) {
  const auto i = static_cast<std::size_t>(error);
  return i < std::size(kErrors) ? kErrors[i] : kErrors[0];
}

}  // namespace

// Returns the identifier, e.g. "kCorruptData". It points to a string literal, so it stays valid
// for the whole run.
const char* DecodeErrorName(DecodeError error) {
  return RowOf(error).name;
}

// The sentence for people, taken from the same row as the name.
const char* DecodeErrorText(DecodeError error) {
  return RowOf(error).text;
}

}  // namespace quorvin::codecs
