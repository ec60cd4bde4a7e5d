// The key colour on a picture with alpha: matching pixels become transparent, the rest keep their
// own alpha, and a transparent corner gives no key.
#include "core/picture_key.h"

#include <gtest/gtest.h>

#include <array>

namespace quorvin {
namespace {

// One row: the given straight 8-bit BGRA pixels.
FloatPicture Row(std::initializer_list<std::array<int, 4>> pixels) {
  ByteSet premultiplied;
  for (const auto& p : pixels) {
    for (int c = 0; c < 3; ++c)
      premultiplied.push_back(static_cast<std::uint8_t>(p[c] * p[3] / 255));
    premultiplied.push_back(static_cast<std::uint8_t>(p[3]));
  }
  const int width = static_cast<int>(pixels.size());
  return FromPremultipliedBgra(premultiplied, width, 1, premultiplied.size());
}

TEST(PictureKey, TheCornerIsTheTopRightPixelUnlessItIsTransparent) {
  EXPECT_EQ(CornerKey(Row({{1, 2, 3, 255}, {250, 240, 230, 255}})),
            (KeyColourBytes{250, 240, 230}));
  EXPECT_EQ(CornerKey(Row({{1, 2, 3, 255}, {255, 255, 255, 0}})), std::nullopt);
  EXPECT_EQ(CornerKey(FloatPicture{}), std::nullopt);
}

TEST(PictureKey, MatchingPixelsGoAndTheOthersKeepTheirAlpha) {
  FloatPicture picture = Row({{255, 255, 255, 255},  // the key
                              {240, 250, 230, 128},  // within 35 of it, half transparent
                              {200, 255, 255, 255},  // blue 55 away
                              {10, 20, 200, 77}});   // a soft edge of another colour
  const ByteSet before = ToStraightBgra(picture);
  RemoveKeyColour(picture, {255, 255, 255}, 35);
  const ByteSet after = ToStraightBgra(picture);
  EXPECT_EQ(after[3], 0);
  EXPECT_EQ(after[7], 0);
  EXPECT_EQ(ByteSet(after.begin() + 8, after.end()), ByteSet(before.begin() + 8, before.end()));

  FloatPicture kept = Row({{255, 255, 255, 255}});
  RemoveKeyColour(kept, {255, 255, 255}, 0);  // the window's rule: 0 removes nothing
  EXPECT_EQ(ToStraightBgra(kept)[3], 255);
}

}  // namespace
}  // namespace quorvin
