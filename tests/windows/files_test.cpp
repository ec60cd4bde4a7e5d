// Reading and saving whole files on Windows: what is refused (devices, pipes, folders, read-only
// files), paths beyond MAX_PATH, and a save that leaves no temporary file behind.
#include "platform/files.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <QTemporaryDir>
#include <filesystem>
#include <string>

#include "codecs/windows_paths.h"

namespace quorvin::platform {
namespace {

namespace fs = std::filesystem;

// test names the instantiated case, name is the file name checked, and device is the expected
// IsDeviceName result.
struct NameCase {
  const char* test;
  const wchar_t* name;
  bool device;
};

class DeviceNames : public testing::TestWithParam<NameCase> {};

TEST_P(DeviceNames, AreKnownWhateverTheirCaseOrExtension) {
  EXPECT_EQ(codecs::IsDeviceName(GetParam().name), GetParam().device);
}

// The cases show that case, an extension and a space before the extension still give a device
// ("AUX .png"), while COM0, CONSOLE and nulx.ico do not.
INSTANTIATE_TEST_SUITE_P(
    Names, DeviceNames,
    testing::Values(NameCase{"con", L"CON", true}, NameCase{"nul_lower_ext", L"nul.txt", true},
                    NameCase{"com1", L"COM1", true}, NameCase{"lpt9_ext", L"Lpt9.log", true},
                    NameCase{"aux_trailing_space", L"AUX .png", true},
                    NameCase{"conin", L"CONIN$", true}, NameCase{"console", L"CONSOLE", false},
                    NameCase{"com0", L"COM0", false}, NameCase{"nulx", L"nulx.ico", false},
                    NameCase{"picture", L"photo.jpg", false}),
    [](const auto& info) { return std::string(info.param.test); });

class WindowsFilesTest : public testing::Test {
 protected:
  // Every file a test makes lies in its own temporary folder, removed with the fixture.
  QString Path(const QString& name) const { return dir_.filePath(name); }
  static ByteSet Bytes(const char* text) { return ByteSet(text, text + std::strlen(text)); }
  // Counts only the folder's top-level entries, so a leftover temporary file from a save shows up
  // as one more.
  int EntriesInFolder() const {
    int n = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir_.path().toStdWString())) {
      ++n;
    }
    return n;
  }
  QTemporaryDir dir_;
};

// A drive root and the fixture's own folder also read as empty. Writing is refused both for NUL
// and for aux.ico, a device name with an extension.
TEST_F(WindowsFilesTest, DevicesPipesAndFoldersReadAsNothing) {
  for (const char* path : {"NUL", "CON", "COM1", "\\\\.\\pipe\\quorvin-test", "C:\\"}) {
    EXPECT_TRUE(ReadWholeFile(QString::fromLatin1(path)).empty()) << path;
  }
  EXPECT_TRUE(ReadWholeFile(dir_.path()).empty());
  EXPECT_FALSE(WriteWholeFile(QStringLiteral("NUL"), Bytes("x")));
  EXPECT_FALSE(WriteWholeFile(Path(QStringLiteral("aux.ico")), Bytes("x")));
}

TEST_F(WindowsFilesTest, ASaveReplacesTheFileAndLeavesNothingElse) {
  const QString path = Path(QStringLiteral("icon.ico"));
  ASSERT_TRUE(WriteWholeFile(path, Bytes("first")));
  // The second content is longer, so a read equal to it shows the old file was fully replaced.
  ASSERT_TRUE(WriteWholeFile(path, Bytes("second, longer")));
  EXPECT_EQ(ReadWholeFile(path), Bytes("second, longer"));
  // One entry means the save left no temporary file beside icon.ico.
  EXPECT_EQ(EntriesInFolder(), 1);
}

TEST_F(WindowsFilesTest, AFolderOrAReadOnlyFileIsNeverReplaced) {
  const QString folder = Path(QStringLiteral("folder.ico"));
  ASSERT_TRUE(CreateDirectoryW(folder.toStdWString().c_str(), nullptr));
  EXPECT_FALSE(WriteWholeFile(folder, Bytes("x")));
  EXPECT_TRUE(fs::is_directory(folder.toStdWString()));

  const QString readOnly = Path(QStringLiteral("kept.ico"));
  ASSERT_TRUE(WriteWholeFile(readOnly, Bytes("kept")));
  ASSERT_TRUE(SetFileAttributesW(readOnly.toStdWString().c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_FALSE(WriteWholeFile(readOnly, Bytes("lost")));
  EXPECT_EQ(ReadWholeFile(readOnly), Bytes("kept"));
  // Clears the read-only attribute again so the temporary folder can be removed afterwards.
  SetFileAttributesW(readOnly.toStdWString().c_str(), FILE_ATTRIBUTE_NORMAL);
  // Two entries: the folder and kept.ico, with nothing from the refused saves.
  EXPECT_EQ(EntriesInFolder(), 2);
}

// Deeper than MAX_PATH (260) characters: the \\?\ form reaches it.
TEST_F(WindowsFilesTest, PathsBeyondMaxPathAreReadAndSaved) {
  QString folder = dir_.path();
  const QString part(60, QLatin1Char('d'));
  // CreateDirectoryW makes only the last component, so each level is created in turn. Five levels
  // add 5 × 61 = 305 characters, so with "/icon.ico" the path exceeds 260 whatever the temporary
  // folder's length.
  for (int i = 0; i < 5; ++i) {
    folder += QLatin1Char('/') + part;
    const std::optional<std::wstring> win32 = codecs::Win32FilePath(folder.toStdWString());
    ASSERT_TRUE(win32.has_value());
    ASSERT_TRUE(CreateDirectoryW(win32->c_str(), nullptr)) << GetLastError();
  }
  const QString path = folder + QStringLiteral("/icon.ico");
  // Confirms the test really goes beyond MAX_PATH before saving.
  ASSERT_GT(path.size(), MAX_PATH);
  ASSERT_TRUE(WriteWholeFile(path, Bytes("deep")));
  EXPECT_EQ(ReadWholeFile(path), Bytes("deep"));
}

}  // namespace
}  // namespace quorvin::platform
