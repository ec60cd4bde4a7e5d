/*
 * Checks how IconDocument::RemoveBackground turns a 24-bit snapshot into a buffer of four bytes a
 * pixel, whose alpha is 0 for pixels near the key colour and 255 otherwise. Each test sets
 * KeyColour, Tolerance and Snapshot directly, then calls RemoveBackground. Its flag decides
 * whether the key is first read from the picture's corner. The parameterised cases fix the edges
 * of the per-channel tolerance box. The plain tests cover the corner key, the picked-colour
 * setters, snapshots too short for a pixel, and that no alpha other than 0 or 255 appears.
 */
#include <gtest/gtest.h>

#include "core/icon_document.h"
#include "tests/core/snapshot_fixture.h"

namespace quorvin {
namespace {

using test::Bgr;
using test::MakeSnapshot;

// One pixel against a fixed key, to show where the tolerance box ends.
struct PixelCase {
  const char* name;
  KeyColourBytes key;
  int tolerance;
  Bgr pixel;
  // The alpha every output pixel must carry: 0 when the pixel is taken as background, 255 when it
  // is kept.
  std::uint8_t alpha;
};

class ToleranceBox : public testing::TestWithParam<PixelCase> {};

// All 256 pixels of the 16 by 16 snapshot share one colour, so every four-byte group must repeat
// that colour unchanged with the same alpha.
TEST_P(ToleranceBox, DecidesPerChannelWithInclusiveBounds) {
  const PixelCase& c = GetParam();
  IconDocument doc;
  doc.KeyColour = c.key;
  doc.Tolerance = c.tolerance;
  doc.Snapshot = MakeSnapshot(16, [&](int, int) { return c.pixel; });
  doc.RemoveBackground(false);
  // 16 by 16 pixels at four bytes each.
  ASSERT_EQ(doc.PixelBuffer.size(), 1024u);
  for (std::size_t i = 0; i < doc.PixelBuffer.size(); i += 4) {
    ASSERT_EQ(doc.PixelBuffer[i], c.pixel.b);
    ASSERT_EQ(doc.PixelBuffer[i + 1], c.pixel.g);
    ASSERT_EQ(doc.PixelBuffer[i + 2], c.pixel.r);
    ASSERT_EQ(doc.PixelBuffer[i + 3], c.alpha);
  }
}

constexpr KeyColourBytes kKey{10, 20, 30};  // blue 10, green 20, red 30

// At tolerance 1 the pixel 11, 19, 30 is at most 1 off the key in each channel and becomes
// transparent, while 12, 20, 30 is 2 off in blue and stays opaque; at tolerance 0 even the exact
// key stays opaque.
INSTANTIATE_TEST_SUITE_P(
    Pixels, ToleranceBox,
    testing::Values(PixelCase{"one_off_in_one_channel", kKey, 1, {11, 19, 30}, 0},
                    PixelCase{"two_off_in_blue", kKey, 1, {12, 20, 30}, 255},
                    PixelCase{"exactly_t_in_every_channel", kKey, 1, {11, 21, 31}, 0},
                    PixelCase{"exactly_minus_t", kKey, 5, {5, 15, 25}, 0},
                    PixelCase{"one_past_t_in_red_only", kKey, 5, {10, 20, 36}, 255},
                    PixelCase{"tolerance_zero_keeps_the_key_itself", kKey, 0, {10, 20, 30}, 255},
                    PixelCase{"black_key_35_dark_pixel", {0, 0, 0}, 35, {35, 35, 35}, 0},
                    PixelCase{"black_key_35_just_too_bright", {0, 0, 0}, 35, {35, 36, 35}, 255},
                    PixelCase{
                        "full_tolerance_takes_everything", {0, 0, 0}, 255, {255, 255, 255}, 0},
                    PixelCase{"red_key_takes_red", {0, 0, 255}, 35, {0, 0, 255}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A picture with a distinct top-right pixel, a row of the same colour elsewhere and other pixels.
ByteSet CornerPicture(int n) {
  // With tolerance 1 and a third byte of 0, no numbered pixel comes near the key 200, 100, 50,
  // since x*3 and y*3 stay below 142 for n up to 48; only the corner and the bottom row match.
  return MakeSnapshot(n, [n](int x, int y) -> Bgr {
    if (y == 0 && x == n - 1) return {200, 100, 50};  // top-right
    if (y == n - 1) return {200, 100, 50};            // bottom row, same colour
    return {static_cast<std::uint8_t>(x * 3), static_cast<std::uint8_t>(y * 3), 0};
  });
}

TEST(RemoveBackground, KeyFromTheCornerIsTheTopRightPixelAndStays) {
  for (int n : {48, 16}) {
    IconDocument doc;
    doc.Tolerance = 1;
    doc.Snapshot = CornerPicture(n);
    // A 54-byte header, then 3 bytes a pixel: 6966 bytes for 48.
    ASSERT_EQ(doc.Snapshot.size(), 54u + 3u * n * n);
    doc.RemoveBackground(true);
    EXPECT_EQ(doc.KeyColour, (KeyColourBytes{200, 100, 50}));
    ASSERT_EQ(doc.PixelBuffer.size(), static_cast<std::size_t>(4 * n * n));
    // AlphaPosition counts from 1, so one is taken away to index the buffer; the corner (n, 1) and
    // a bottom-row pixel (1, n) match the key, while (2, 2) does not.
    EXPECT_EQ(doc.PixelBuffer[AlphaPosition(n, 1, n) - 1], 0) << "the corner itself";
    EXPECT_EQ(doc.PixelBuffer[AlphaPosition(1, n, n) - 1], 0) << "the bottom row";
    EXPECT_EQ(doc.PixelBuffer[AlphaPosition(2, 2, n) - 1], 255);
    // A transparent pixel keeps its colour bytes.
    const auto corner = AlphaPosition(n, 1, n);
    // Going back from the alpha come red, green and blue, so the corner's blue 200, green 100 and
    // red 50 survive even though it is transparent.
    EXPECT_EQ(doc.PixelBuffer[corner - 2], 50);
    EXPECT_EQ(doc.PixelBuffer[corner - 3], 100);
    EXPECT_EQ(doc.PixelBuffer[corner - 4], 200);

    // Without the corner flag the key stays whatever it was last.
    doc.Snapshot = MakeSnapshot(n, [](int, int) { return Bgr{1, 1, 1}; });
    // The key left at 200, 100, 50 is far from 1, 1, 1, so the first pixel's alpha, at index 3,
    // stays 255.
    doc.RemoveBackground(false);
    EXPECT_EQ(doc.KeyColour, (KeyColourBytes{200, 100, 50}));
    EXPECT_EQ(doc.PixelBuffer[3], 255);
  }
}

TEST(RemoveBackground, PickedColourBecomesTheKey) {
  IconDocument doc;
  doc.SetKeyColour(0x000000FF);  // pure red
  EXPECT_EQ(doc.KeyColour, (KeyColourBytes{0, 0, 255}));
  doc.SetKeyColour(0x00FF8800);  // red 0, green 136, blue 255
  EXPECT_EQ(doc.KeyColour, (KeyColourBytes{255, 136, 0}));
  doc.SetTolerance(0);
  EXPECT_EQ(doc.Tolerance, 0);
}

TEST(RemoveBackground, ShortSnapshotsGiveNoPixelsAndKeepTheKey) {
  // None of these lengths holds the 54-byte header and a whole 3-byte pixel. The buffer, which
  // held 16 bytes, is emptied, and the corner flag leaves the key as it was.
  for (std::size_t length : {0u, 3u, 54u, 56u}) {
    IconDocument doc;
    doc.KeyColour = {1, 2, 3};
    doc.PixelBuffer = ByteSet(16, 9);
    doc.Snapshot = ByteSet(length, 0xAB);
    doc.RemoveBackground(true);
    EXPECT_TRUE(doc.PixelBuffer.empty()) << length;
    EXPECT_EQ(doc.KeyColour, (KeyColourBytes{1, 2, 3})) << length;
  }
  // One whole pixel after the header is a pixel, and a corner.
  IconDocument doc;
  doc.Tolerance = 1;
  doc.Snapshot = ByteSet(54, 0);
  doc.Snapshot.insert(doc.Snapshot.end(), {7, 8, 9, 1});  // a trailing partial pixel is ignored
  // The key comes out as 8, 9, 1, the snapshot's last three bytes with the trailing byte included.
  // The pixel 7, 8, 9 is 8 off in its third byte, beyond tolerance 1, so it keeps alpha 255.
  doc.RemoveBackground(true);
  EXPECT_EQ(doc.KeyColour, (KeyColourBytes{8, 9, 1}));
  EXPECT_EQ(doc.PixelBuffer, (ByteSet{7, 8, 9, 255}));
}

TEST(RemoveBackground, NeverWritesAnotherAlpha) {
  IconDocument doc;
  doc.Tolerance = 40;
  doc.Snapshot = MakeSnapshot(48, [](int x, int y) {
    return Bgr{static_cast<std::uint8_t>(x * 5), static_cast<std::uint8_t>(y * 5),
               static_cast<std::uint8_t>((x + y) * 2)};
  });
  // Tolerance 40 around the top-right key 235, 0, 94 takes pixels such as x of 39 or more with y
  // of 8 or less, but not the whole gradient.
  doc.RemoveBackground(true);
  // 48 by 48 pixels at four bytes each.
  ASSERT_EQ(doc.PixelBuffer.size(), 9216u);
  int transparent = 0;
  // The alpha sits at every fourth byte, starting at index 3.
  for (std::size_t i = 3; i < doc.PixelBuffer.size(); i += 4) {
    ASSERT_TRUE(doc.PixelBuffer[i] == 0 || doc.PixelBuffer[i] == 255);
    transparent += doc.PixelBuffer[i] == 0;
  }
  EXPECT_GT(transparent, 0);
  EXPECT_LT(transparent, 48 * 48);
}

}  // namespace
}  // namespace quorvin
