// The multi-size icon file: its directory, where each image's data lies, and the bitmap images.
#include "core/ico_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "codecs/byte_reader.h"

namespace quorvin {
namespace {

struct DirEntry {
  int width, height, bits;
  std::uint32_t length, offset;
};

std::vector<DirEntry> ReadDirectory(const ByteSet& ico) {
  codecs::ByteReader r(ico);
  EXPECT_EQ(r.U16le(), 0);
  EXPECT_EQ(r.U16le(), 1);
  const int count = r.U16le();
  std::vector<DirEntry> entries;
  for (int i = 0; i < count; ++i) {
    DirEntry e{};
    e.width = r.U8();
    e.height = r.U8();
    EXPECT_EQ(r.U8(), 0);  // colour count
    EXPECT_EQ(r.U8(), 0);  // reserved
    EXPECT_EQ(r.U16le(), 1);
    e.bits = r.U16le();
    e.length = r.U32le();
    e.offset = r.U32le();
    entries.push_back(e);
  }
  EXPECT_TRUE(r.ok());
  return entries;
}

// Straight BGRA, top-down: pixel (x, y) holds x, y, 7 and an alpha that is 0 on the diagonal.
ByteSet Numbered(int size) {
  ByteSet bgra;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      bgra.insert(bgra.end(), {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 7,
                               static_cast<std::uint8_t>(x == y ? 0 : 200)});
    }
  }
  return bgra;
}

// The signature, then filler. Made whole at its length: growing the 8 bytes by resize() draws a
// false -Warray-bounds from GCC 12 at -O3 (the Windows build).
ByteSet FakePng(std::size_t length) {
  constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  ByteSet png(std::max(length, std::size(kSignature)), 0x5A);
  std::copy(std::begin(kSignature), std::end(kSignature), png.begin());
  return png;
}

TEST(IcoFile, DirectoryStatesEachImageExactlyWithThePngDataFirst) {
  // The order of the converter's app icons: largest first, the 256 image a PNG.
  std::vector<IcoImage> images;
  images.push_back({256, true, FakePng(3001)});
  images.push_back({64, false, BitmapIconImage(64, Numbered(64))});
  images.push_back({48, true, FakePng(517)});  // a PNG after a bitmap in the directory
  images.push_back({20, false, BitmapIconImage(20, Numbered(20))});
  const ByteSet ico = AssembleIcoFile(images);
  const std::vector<DirEntry> dir = ReadDirectory(ico);
  ASSERT_EQ(dir.size(), images.size());

  // Width and height bytes, 0 standing for 256; every entry 32 bits.
  const int sides[] = {0, 64, 48, 20};
  for (std::size_t i = 0; i < dir.size(); ++i) {
    EXPECT_EQ(dir[i].width, sides[i]);
    EXPECT_EQ(dir[i].height, sides[i]);
    EXPECT_EQ(dir[i].bits, 32);
    EXPECT_EQ(dir[i].length, images[i].bytes.size());
    EXPECT_EQ(ByteSet(ico.begin() + dir[i].offset, ico.begin() + dir[i].offset + dir[i].length),
              images[i].bytes)
        << i;
  }
  // The PNG data first, in directory order, then the bitmaps, with no gap and nothing after.
  const std::uint32_t start = 6 + 16 * 4;
  EXPECT_EQ(dir[0].offset, start);
  EXPECT_EQ(dir[2].offset, dir[0].offset + dir[0].length);
  EXPECT_EQ(dir[1].offset, dir[2].offset + dir[2].length);
  EXPECT_EQ(dir[3].offset, dir[1].offset + dir[1].length);
  EXPECT_EQ(ico.size(), dir[3].offset + dir[3].length);
}

struct BitmapCase {
  const char* name;
  int size;
  std::size_t maskRowBytes;  // 1 bit a pixel, rows padded to 32 bits
};

class BitmapImage : public testing::TestWithParam<BitmapCase> {};

TEST_P(BitmapImage, HeaderRowsBottomUpAndMaskWhereAlphaIsZero) {
  const int n = GetParam().size;
  const ByteSet bgra = Numbered(n);
  const ByteSet image = BitmapIconImage(n, bgra);
  const std::size_t colourBytes = static_cast<std::size_t>(n) * n * 4;
  ASSERT_EQ(image.size(), 40 + colourBytes + GetParam().maskRowBytes * n);

  codecs::ByteReader r(image);
  EXPECT_EQ(r.U32le(), 40u);
  EXPECT_EQ(r.I32le(), n);
  EXPECT_EQ(r.I32le(), 2 * n);  // colour rows and mask rows
  EXPECT_EQ(r.U16le(), 1);
  EXPECT_EQ(r.U16le(), 32);
  EXPECT_EQ(r.U32le(), 0u);  // BI_RGB
  EXPECT_EQ(r.U32le(), colourBytes);

  for (int y = 0; y < n; ++y) {
    const std::size_t stored = 40 + static_cast<std::size_t>(n - 1 - y) * n * 4;
    EXPECT_TRUE(std::equal(bgra.begin() + static_cast<std::ptrdiff_t>(y) * n * 4,
                           bgra.begin() + static_cast<std::ptrdiff_t>(y + 1) * n * 4,
                           image.begin() + static_cast<std::ptrdiff_t>(stored)))
        << "row " << y;
    const std::size_t maskRow = 40 + colourBytes + (n - 1 - y) * GetParam().maskRowBytes;
    for (int x = 0; x < static_cast<int>(GetParam().maskRowBytes) * 8; ++x) {
      const bool bit = (image[maskRow + x / 8] >> (7 - x % 8)) & 1;
      EXPECT_EQ(bit, x == y) << "mask bit " << x << " of row " << y;  // padding bits stay 0
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, BitmapImage,
                         testing::Values(BitmapCase{"n16", 16, 4}, BitmapCase{"n20", 20, 4},
                                         BitmapCase{"n40", 40, 8}, BitmapCase{"n64", 64, 8},
                                         BitmapCase{"n33", 33, 8}),
                         [](const auto& info) { return info.param.name; });

TEST(IcoFile, RefusesWhatADirectoryCannotState) {
  EXPECT_TRUE(BitmapIconImage(0, {}).empty());
  EXPECT_TRUE(BitmapIconImage(257, ByteSet(257 * 257 * 4)).empty());
  EXPECT_TRUE(BitmapIconImage(16, ByteSet(16 * 16 * 4 - 1)).empty());
  EXPECT_TRUE(AssembleIcoFile({}).empty());
  const IcoImage tooLarge[] = {{257, true, FakePng(100)}};
  EXPECT_TRUE(AssembleIcoFile(tooLarge).empty());
  const IcoImage empty[] = {{16, false, {}}};
  EXPECT_TRUE(AssembleIcoFile(empty).empty());
}

}  // namespace
}  // namespace quorvin
