// Reading a file whole without Qt: what the program, decode-picture and the fuzz replay read.
#include "codecs/read_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace quorvin::codecs {
namespace {

namespace fs = std::filesystem;

class ReadFileTest : public testing::Test {
 protected:
  ReadFileTest() {
    std::string pattern = (fs::temp_directory_path() / "read_file_test.XXXXXX").string();
    dir_ = ::mkdtemp(pattern.data());
  }
  ~ReadFileTest() override { fs::remove_all(dir_); }

  fs::path Write(const char* name, const ByteSet& bytes) const {
    const fs::path path = dir_ / name;
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return path;
  }
  // A file of that size with no data on the disk.
  fs::path Sparse(const char* name, std::uintmax_t size) const {
    const fs::path path = Write(name, {});
    fs::resize_file(path, size);
    return path;
  }

  fs::path dir_;
};

TEST_F(ReadFileTest, ReadsEveryByteOfARegularFile) {
  ByteSet bytes(300000);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 13 + 1);
  EXPECT_EQ(ReadFileBytes(Write("picture.png", bytes)), bytes);
}

// An empty file is read, as nothing: the caller tells it from a file that could not be read.
TEST_F(ReadFileTest, AnEmptyFileIsReadAsNoBytes) {
  EXPECT_EQ(ReadFileBytes(Write("empty", {})), ByteSet{});
}

TEST_F(ReadFileTest, AFileOfTheLimitIsReadAndOneByteMoreIsNot) {
  const auto atLimit = ReadFileBytes(Sparse("at-limit", kMaxReadBytes));
  ASSERT_TRUE(atLimit.has_value());
  EXPECT_EQ(atLimit->size(), kMaxReadBytes);
  EXPECT_FALSE(ReadFileBytes(Sparse("too-big", kMaxReadBytes + 1)).has_value());
}

TEST_F(ReadFileTest, AnythingButARegularFileIsNotRead) {
  EXPECT_FALSE(ReadFileBytes(dir_ / "missing").has_value());
  EXPECT_FALSE(ReadFileBytes(fs::path()).has_value());
  EXPECT_FALSE(ReadFileBytes(dir_).has_value());
  EXPECT_FALSE(ReadFileBytes("/dev/zero").has_value());
  // A pipe without a writer would block a plain open.
  ASSERT_EQ(::mkfifo((dir_ / "pipe").c_str(), 0600), 0);
  EXPECT_FALSE(ReadFileBytes(dir_ / "pipe").has_value());
}

}  // namespace
}  // namespace quorvin::codecs
