// The converter runs without a QGuiApplication, and Qt aborts a program that draws text without
// one: an SVG with text is drawn there without its text.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <string>

#include "platform/picture_loading.h"
#include "tests/support/qt_app_environment.h"

namespace quorvin::platform {
namespace {

[[maybe_unused]] testing::Environment* const kApplication =
    testing::AddGlobalTestEnvironment(new test_support::QtAppEnvironment<QCoreApplication>);

TEST(SvgWithoutGui, TextIsLeftOutAndTheRestDrawn) {
  const std::string svg =
      "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='20'>"
      "<rect width='20' height='10' fill='#00ff00'/><text x='0' y='18' font-size='10'>Hi</text>"
      "</svg>";
  const LoadedPicture loaded = LoadPicture(
      std::span(reinterpret_cast<const std::uint8_t*>(svg.data()), svg.size()), {20, 20});
  ASSERT_FALSE(loaded.image.isNull());
  EXPECT_EQ(loaded.image.pixel(5, 5), qRgb(0, 255, 0));
  EXPECT_EQ(qAlpha(loaded.image.pixel(5, 15)), 0);
}

}  // namespace
}  // namespace quorvin::platform
