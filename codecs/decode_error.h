#pragma once

namespace quorvin::codecs {

// Why a file gives no picture. The text shown for each comes from DecodeErrorText, so a caller
// can tell the cases apart without reading prose, and a test can check which rule refused a file.
enum class DecodeError {
  kNone,  // there is a picture

  // Any format.
  kUnknownFormat,      // the first bytes name no format this program reads
  kOutOfMemory,        // an allocation failed
  kHeaderCutShort,     // the file ends inside its header or directory
  kPixelsCutShort,     // the file ends before its first row of pixels (or a row it must have)
  kSizeOutOfRange,     // a side or the pixel count is beyond kMaxSide / kMaxPixels
  kTooLargeToHold,     // the decoded picture would hold more than kMaxHeldPixels
  kUnsupportedLayout,  // a header version or pixel layout not drawn here
  // A kind of picture the program does not show, more precisely.
  kUnsupportedCompression,  // a compression or coding process (BMP RLE or BITFIELDS, lossless JPEG)
  kUnsupportedDepth,        // bits per pixel or sample, or a plane count (16-bit BMP, 12-bit JPEG)
  kUnsupportedColourSpace,  // a colour space (a JPEG of two components)
  kCorruptData,             // the library that reads the format found the data broken
  kNoImage,                 // a well-formed file that holds no image (tables only, no image record)
  kPaletteOutsideFile,      // a declared palette runs past the end of the file (or icon image)
  kPixelsOutsideFile,       // pixel data starts outside the file or inside its own header

  // One format.
  kGifNoColourTable,          // neither the image nor the screen has a colour table
  kGifIndexOutsideTable,      // a pixel names a colour past the end of its table
  kGifCodeSize,               // an LZW code size past 8 bits, which GIF does not define
  kIcoDirectoryEmpty,         // an icon directory of 0 entries
  kIcoDirectoryTooLong,       // more entries than kMaxIcoEntries
  kPcxLinesShorterThanWidth,  // bytes per line cannot hold a row of the stated width

  // Work and memory budgets (codecs/limits.h): the file would keep the decoder busy or
  // hold memory far beyond what any real picture within the size limits needs.
  kJpegTooManyScans,    // more than kMaxJpegScans scans
  kJpegBlockBudget,     // coefficient blocks decoded over all scans beyond kMaxJpegBlockScans
  kJpegMemoryBudget,    // libjpeg's whole-image buffers beyond kMaxJpegMemory
  kPngWorkBudget,       // inflated plus handed-over bytes beyond kMaxPngWorkBytes
  kPngIdleData,         // image data much larger than what it inflates to
  kGifCodeBudget,       // clear codes beyond kMaxGifClearCodes
  kGifPixelBudget,      // image pixels beyond kMaxGifPixels
  kBitmapExpandBudget,  // BMP and icon bitmap pixels beyond kMaxBitmapExpandedPixels
  kPcxExpandBudget,     // PCX expanded bytes beyond kMaxPcxExpandedBytes
  kWebpWorkBudget,      // WebP pixels and data beyond kMaxWebpWork

  // SVG (drawn by the SVG renderer in platform/, with the limits in limits.h).
  kSvgNeedsRenderer,  // an SVG handed to the decoders, which cannot draw it
  kSvgByteBudget,     // a file larger than kMaxSvgBytes
  kSvgEntities,       // a document type that declares entities, or an entity reference
  kSvgElementBudget,  // more elements than kMaxSvgElements, each <use> counting what it draws
  kSvgDepthBudget,    // elements nested deeper than kMaxSvgDepth, <use> included
  kSvgNoSize,         // no size, no viewBox and nothing drawn
  kSvgDrawBudget,     // drawing it would cost more than kMaxSvgDrawCost
  kSvgTextBudget,     // more characters of text than kMaxSvgTextCharacters, uses counted
  kSvgStyleBudget,    // style sheet rules times elements beyond kMaxSvgStyleMatches
};

// The identifier, for tools and test output: "kJpegBlockBudget".
const char* DecodeErrorName(DecodeError error);

// A short English sentence for people: "JPEG needs more decoding work than any real photo".
const char* DecodeErrorText(DecodeError error);

}  // namespace quorvin::codecs
