// Windows' own icon loader on an application icon as quorvin-convert --app-icon makes it:
// LoadImageW at each of its sizes gives exactly that entry's pixels, the 256 PNG among them. The
// pixels come back through GetIconInfo and GetDIBits as straight BGRA, and are compared with the
// entry as the file holds it (tests/convert/icon_entries.h reads the file's own bytes).
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>

#include "convert/convert_picture.h"
#include "platform/files.h"
#include "tests/convert/app_icon_pictures.h"
#include "tests/convert/icon_entries.h"

namespace quorvin::convert::test {
namespace {

// The colour logo (soft edges, a thin line, several colours) made into an 8-size app icon, in a
// file of its own for the loader.
struct WrittenIcon {
  std::filesystem::path path;
  std::vector<IconEntry> entries;
};

const WrittenIcon& AppIconFile() {
  static const WrittenIcon written = [] {
    IconSettings settings;
    settings.appIcon.emplace();
    settings.appIcon->sizes.assign(std::rbegin(kAppIconSizes), std::rend(kAppIconSizes));
    const IconOutcome outcome = MakeIcon(PngOf(320, 320, ColourLogo(320)), settings);
    EXPECT_EQ(outcome.failure, Failure::kNone);
    WrittenIcon icon;
    icon.path = std::filesystem::temp_directory_path() / L"quorvin_icon_loader_test.ico";
    // windows.h names its ReplaceFile macro like platform's: a new file, after any earlier run's.
    std::filesystem::remove(icon.path);
    EXPECT_FALSE(platform::WriteNewFile(icon.path, outcome.icon));
    icon.entries = ReadIconEntries(outcome.icon).value_or(std::vector<IconEntry>{});
    return icon;
  }();
  return written;
}

struct Loaded {
  int width = 0;
  int height = 0;
  ByteSet rgba;  // straight, top-down
};

// The icon Windows loads for `size`, read back as 32-bit pixels.
Loaded LoadAtSize(const std::filesystem::path& path, int size) {
  Loaded loaded;
  const auto icon = static_cast<HICON>(
      LoadImageW(nullptr, path.c_str(), IMAGE_ICON, size, size, LR_LOADFROMFILE));
  if (icon == nullptr) return loaded;
  ICONINFO info{};
  if (GetIconInfo(icon, &info) && info.hbmColor != nullptr) {
    BITMAP bitmap{};
    GetObjectW(info.hbmColor, sizeof bitmap, &bitmap);
    loaded.width = bitmap.bmWidth;
    loaded.height = bitmap.bmHeight;
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    format.bmiHeader.biWidth = bitmap.bmWidth;
    format.bmiHeader.biHeight = -bitmap.bmHeight;  // top-down
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    loaded.rgba.resize(static_cast<std::size_t>(bitmap.bmWidth) * bitmap.bmHeight * 4);
    const HDC dc = CreateCompatibleDC(nullptr);
    if (GetDIBits(dc, info.hbmColor, 0, bitmap.bmHeight, loaded.rgba.data(), &format,
                  DIB_RGB_COLORS) != bitmap.bmHeight) {
      loaded.rgba.clear();
    }
    DeleteDC(dc);
    for (std::size_t i = 0; i + 3 < loaded.rgba.size(); i += 4) {
      std::swap(loaded.rgba[i], loaded.rgba[i + 2]);
    }
  }
  if (info.hbmColor != nullptr) DeleteObject(info.hbmColor);
  if (info.hbmMask != nullptr) DeleteObject(info.hbmMask);
  DestroyIcon(icon);
  return loaded;
}

std::string PixelText(const std::uint8_t* rgba) {
  char text[32];
  std::snprintf(text, sizeof text, "%02X%02X%02X%02X", rgba[0], rgba[1], rgba[2], rgba[3]);
  return text;
}

class IconLoader : public testing::TestWithParam<int> {};

TEST_P(IconLoader, GivesTheEntrysPixels) {
  const WrittenIcon& written = AppIconFile();
  ASSERT_EQ(written.entries.size(), std::size(kAppIconSizes));
  const int size = GetParam();
  const auto entry = std::find_if(written.entries.begin(), written.entries.end(),
                                  [&](const IconEntry& e) { return e.size == size; });
  ASSERT_NE(entry, written.entries.end());

  const Loaded loaded = LoadAtSize(written.path, size);
  ASSERT_EQ(loaded.width, size);
  ASSERT_EQ(loaded.height, size);
  ASSERT_EQ(loaded.rgba.size(), entry->rgba.size());
  int wrong = 0;
  std::string first;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const std::uint8_t* seen = &loaded.rgba[(static_cast<std::size_t>(y) * size + x) * 4];
      const std::uint8_t* stored = PixelOf(*entry, x, y);
      if (std::equal(seen, seen + 4, stored)) continue;
      if (wrong++ == 0) {
        first = "(" + std::to_string(x) + ", " + std::to_string(y) + "): " + PixelText(seen) +
                " for " + PixelText(stored);
      }
    }
  }
  EXPECT_EQ(wrong, 0) << wrong << " of " << size * size << " pixels differ, first " << first;
}

INSTANTIATE_TEST_SUITE_P(EverySize, IconLoader, testing::ValuesIn(kAppIconSizes),
                         [](const testing::TestParamInfo<int>& info) {
                           return "size" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace quorvin::convert::test
