/*
 * Checks how IconDocument lays out a single-image icon file. SelectIconSize builds the 62-byte
 * Header and the zero Mask for 16 or 48 pixels, and AssembleIcon joins Header, PixelBuffer and
 * Mask. The tests fix each header field and the lengths those fields promise. They also show that
 * choosing a size leaves the buffer and the assembled icon alone, and that assembly picks header
 * and mask by the buffer's own length rather than by the chosen size. AlphaPosition is checked as
 * the 1-based index of a displayed pixel's alpha in the bottom-up buffer.
 */
#include "core/icon_document.h"

#include <gtest/gtest.h>

#include <numeric>

#include "core/ico_templates.h"
#include "codecs/byte_reader.h"

namespace quorvin {
namespace {

// Fills the full pixel length with 1, 2, 3 and so on, wrapping from 255 to 0 since the values are
// bytes, so neighbouring offsets differ.
ByteSet CountingBuffer(int n) {
  ByteSet pixels(CompletePixelBytes(n));
  std::iota(pixels.begin(), pixels.end(), std::uint8_t{1});
  return pixels;
}

std::uint32_t Le32(const ByteSet& b, std::size_t offset) {
  return codecs::ByteReader(b, offset).U32le();
}

TEST(IconDocument, AfterStartUpAnEmptyBufferGivesHeaderAndMask) {
  IconDocument doc;
  doc.SelectIconSize(48);
  const ByteSet& icon = doc.AssembleIcon();
  // With no pixels the file is the 62-byte header plus the 384-byte zero mask of a 48-pixel icon:
  // 446 bytes.
  ASSERT_EQ(icon.size(), 446u);
  EXPECT_EQ(ByteSet(icon.begin(), icon.begin() + 62), doc.Header);
  EXPECT_TRUE(std::all_of(icon.begin() + 62, icon.end(), [](auto b) { return b == 0; }));
}

TEST(IconDocument, SixteenPixelIconStartsWithItsHeader) {
  IconDocument doc;
  doc.SelectIconSize(16);
  doc.PixelBuffer = CountingBuffer(16);
  const ByteSet& icon = doc.AssembleIcon();
  // 62 header bytes, 1024 pixel bytes and a 64-byte mask.
  ASSERT_EQ(icon.size(), 1150u);
  const ByteSet start = {0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x10, 0x10, 0x00,
                         0x00, 0x01, 0x00, 0x20, 0x00, 0x68, 0x04, 0x00, 0x00,
                         0x16, 0x00, 0x00, 0x00, 0x28, 0x00, 0x00, 0x00};
  EXPECT_EQ(ByteSet(icon.begin(), icon.begin() + 26), start);
}

TEST(IconDocument, FortyEightPixelIconIsHeaderBufferMask) {
  IconDocument doc;
  doc.SelectIconSize(48);
  doc.PixelBuffer = CountingBuffer(48);
  const ByteSet& icon = doc.AssembleIcon();
  // 62 + 9216 + 384.
  ASSERT_EQ(icon.size(), 9662u);
  // Bytes 63 to 9278 (1-based) are the buffer, the last 384 the zero mask.
  EXPECT_EQ(ByteSet(icon.begin() + 62, icon.begin() + 9278), doc.PixelBuffer);
  EXPECT_TRUE(std::all_of(icon.end() - 384, icon.end(), [](auto b) { return b == 0; }));
}

struct HeaderCase {
  const char* name;
  int n;
  std::uint32_t bytesInResource, bitmapHeight, imageSize;
  std::size_t maskSize;
};

class IcoHeader : public testing::TestWithParam<HeaderCase> {};

// Every field of the header, for both sizes, and the lengths the fields promise.
TEST_P(IcoHeader, EveryFieldMatchesTheLayout) {
  const HeaderCase& c = GetParam();
  IconDocument doc;
  doc.SelectIconSize(c.n);
  const ByteSet& h = doc.Header;
  ASSERT_EQ(h.size(), 62u);
  EXPECT_EQ(h[0] | h[1] << 8, 0);
  EXPECT_EQ(h[2] | h[3] << 8, 1);
  EXPECT_EQ(h[4] | h[5] << 8, 1);
  EXPECT_EQ(h[6], c.n);
  EXPECT_EQ(h[7], c.n);
  EXPECT_EQ(h[8], 0);
  EXPECT_EQ(h[9], 0);
  EXPECT_EQ(h[10] | h[11] << 8, 1);
  EXPECT_EQ(h[12] | h[13] << 8, 32);
  EXPECT_EQ(Le32(h, 14), c.bytesInResource);
  // The image data starts after the 6-byte file header and the one 16-byte directory entry.
  EXPECT_EQ(Le32(h, 18), 22u);
  EXPECT_EQ(Le32(h, 22), 40u);
  EXPECT_EQ(Le32(h, 26), static_cast<std::uint32_t>(c.n));
  EXPECT_EQ(Le32(h, 30), c.bitmapHeight);
  EXPECT_EQ(h[34] | h[35] << 8, 1);
  EXPECT_EQ(h[36] | h[37] << 8, 32);
  EXPECT_EQ(Le32(h, 38), 0u);
  EXPECT_EQ(Le32(h, 42), c.imageSize);
  // The four fields from byte 46 to byte 61 are all zero.
  for (std::size_t off = 46; off < 62; off += 4) EXPECT_EQ(Le32(h, off), 0u) << off;
  EXPECT_EQ(doc.Mask.size(), c.maskSize);
  // The length the directory states must equal what assembly appends after the directory.
  EXPECT_EQ(c.bytesInResource, 40 + CompletePixelBytes(c.n) + c.maskSize);
}

// Each mask row takes one bit a pixel, padded to 32 bits: 48 pixels take 8 bytes and 48 rows 384,
// while 16 pixels take 4 bytes and 16 rows 64. The bitmap height is twice n because colour and
// mask rows are counted together.
INSTANTIATE_TEST_SUITE_P(Sizes, IcoHeader,
                         testing::Values(HeaderCase{"n48", 48, 9640, 96, 9216, 384},
                                         HeaderCase{"n16", 16, 1128, 32, 1024, 64}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IconDocument, SelectingASizeLeavesBufferAndIconAlone) {
  IconDocument doc;
  doc.SelectIconSize(48);
  doc.PixelBuffer = CountingBuffer(48);
  const ByteSet icon = doc.AssembleIcon();
  // Changing size rebuilds only the header and mask; the buffer and the last assembled icon stay
  // as they were.
  doc.SelectIconSize(16);
  EXPECT_EQ(doc.PixelBuffer, CountingBuffer(48));
  EXPECT_EQ(doc.IconBytes, icon);
  EXPECT_EQ(doc.IconSize, 16);
  const ByteSet header16 = doc.Header;
  doc.SelectIconSize(16);
  EXPECT_EQ(doc.Header, header16);
  doc.SelectIconSize(33);  // not an icon size: nothing changes
  EXPECT_EQ(doc.IconSize, 16);
}

// A buffer made at one size and assembled after the other size was chosen keeps the header and
// mask of its own size, so the file never contradicts itself.
TEST(IconDocument, AssemblyUsesTheBlocksOfTheBuffersOwnSize) {
  IconDocument doc;
  doc.SelectIconSize(48);
  doc.PixelBuffer = CountingBuffer(48);
  doc.SelectIconSize(16);
  // The 9216-byte buffer is a 48-pixel one, so 48's header and mask are used although 16 is
  // selected: 9662 bytes, width 48 and 9640 in the directory.
  const ByteSet icon48 = doc.AssembleIcon();
  ASSERT_EQ(icon48.size(), 9662u);
  EXPECT_EQ(icon48[6], 48);
  EXPECT_EQ(Le32(icon48, 14), 9640u);

  doc.PixelBuffer = CountingBuffer(16);
  doc.SelectIconSize(48);
  const ByteSet icon16 = doc.AssembleIcon();
  ASSERT_EQ(icon16.size(), 1150u);
  EXPECT_EQ(icon16[6], 16);

  // Any other length cannot come from a generation: the current size's blocks, as they are.
  doc.PixelBuffer = ByteSet(8, 7);
  // With 48 selected, the 8 bytes sit between 48's 62-byte header and its 384-byte mask.
  EXPECT_EQ(doc.AssembleIcon().size(), 62u + 8u + 384u);
}

struct CornerCase {
  const char* name;
  int x, y, n;
  std::int64_t alpha;
};

class AlphaPositions : public testing::TestWithParam<CornerCase> {};

TEST_P(AlphaPositions, AddressTheDisplayedPixel) {
  const CornerCase& c = GetParam();
  EXPECT_EQ(AlphaPosition(c.x, c.y, c.n), c.alpha);
}

// The expected values follow ((n - y) * n + x) * 4 with x and y counted from 1 at the top-left,
// since the bottom row comes first in the buffer. For the top-left of 48 that is (47 * 48 + 1) * 4
// = 9028.
INSTANTIATE_TEST_SUITE_P(Corners, AlphaPositions,
                         testing::Values(CornerCase{"top_left_48", 1, 1, 48, 9028},
                                         CornerCase{"bottom_right_48", 48, 48, 48, 192},
                                         CornerCase{"top_right_48", 48, 1, 48, 9216},
                                         CornerCase{"bottom_left_48", 1, 48, 48, 4},
                                         CornerCase{"top_left_16", 1, 1, 16, 964},
                                         CornerCase{"top_right_16", 16, 1, 16, 1024},
                                         CornerCase{"bottom_left_16", 1, 16, 16, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IconDocument, TopLeftAlphaIsTheFirstPixelOfTheLastBufferRow) {
  IconDocument doc;
  doc.SelectIconSize(48);
  doc.PixelBuffer.assign(CompletePixelBytes(48), 255);
  doc.PixelBuffer[AlphaPosition(1, 1, 48) - 1] = 0;
  // Index 9027 is 47 rows of 48 four-byte pixels plus 3: the alpha of the first pixel in the last
  // stored row.
  EXPECT_EQ(doc.PixelBuffer[47 * 48 * 4 + 3], 0);
}

}  // namespace
}  // namespace quorvin
