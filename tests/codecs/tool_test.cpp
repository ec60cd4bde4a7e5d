// decode-picture, run as a program: what it prints, what it writes, and its exit status.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "codecs/read_file.h"
#include "tests/codecs/exif_fixture.h"
#include "tests/codecs/fixtures.h"
#include "tests/codecs/webp_fixture.h"

namespace quorvin::codecs::testing {
namespace {
namespace fs = std::filesystem;

// The exit status of the tool, or -1 when it could not be started or did not exit normally, and
// everything it wrote to stdout and stderr.
struct ToolRun {
  int status = -1;
  std::string output;
};

ToolRun DecodePictureTool(const std::string& args) {
  ToolRun run;
  // The tool's path is single-quoted for the shell. args are passed as written, so callers quote
  // paths themselves, and 2>&1 folds stderr into the captured output.
  FILE* pipe = ::popen((std::string("'" DECODE_PICTURE_PATH "' ") + args + " 2>&1").c_str(), "r");
  if (!pipe) return run;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
  // pclose waits for the tool and returns its wait status, which the next line decodes.
  const int status = ::pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

class ToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A directory named after the process id, removed again in TearDown.
    dir_ = fs::temp_directory_path() / ("quorvin-tool-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Write(const std::string& name, const ByteSet& bytes) {
    std::ofstream(dir_ / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return (dir_ / name).string();
  }
  ByteSet Read(const std::string& name) {
    // A file the tool did not write reads as no bytes, which DecodePicture then refuses.
    return codecs::ReadFileBytes(dir_ / name).value_or(ByteSet{});
  }
  fs::path dir_;
};

// Exit 2 for: no arguments, --fit without a value, a non-numeric or zero fit, three paths, and an
// input that cannot be read.
TEST_F(ToolTest, UsageErrorsExitWith2) {
  for (const char* args :
       {"", "--fit", "--fit x a.bmp", "--fit 0 a.bmp", "a b c", "/nonexistent/picture.bmp"}) {
    EXPECT_EQ(DecodePictureTool(args).status, 2) << args;
  }
}

// It reads as the program does: nothing larger than the program's limit, and no pipe, which a
// plain read would wait on for ever.
TEST_F(ToolTest, FilesTheProgramDoesNotReadAreRefused) {
  // A file one byte over the read limit, a FIFO and a directory must each be refused with status 2
  // and "cannot read".
  const std::string big = Write("big.png", {});
  fs::resize_file(big, codecs::kMaxReadBytes + 1);
  ASSERT_EQ(::mkfifo((dir_ / "pipe").c_str(), 0600), 0);
  for (const std::string& path : {big, (dir_ / "pipe").string(), dir_.string()}) {
    const ToolRun run = DecodePictureTool("'" + path + "'");
    EXPECT_EQ(run.status, 2) << path;
    EXPECT_NE(run.output.find("cannot read"), std::string::npos) << run.output;
  }
}

TEST_F(ToolTest, NoPictureExitsWith1AndSaysWhy) {
  // Five bytes of text named .bmp match no format. The tool exits 1 and prints both the error's
  // text and its enumerator name.
  const ToolRun run = DecodePictureTool(Write("text.bmp", {'h', 'e', 'l', 'l', 'o'}));
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find("format: none"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("no picture: not a picture format this program reads (kUnknownFormat)"),
            std::string::npos)
      << run.output;
}

TEST_F(ToolTest, WritesThePictureAsDrawnOverTheFaceColour) {
  // A 2 x 1 icon: its left pixel transparent, its right one opaque red.
  DibFixture desc;
  desc.width = 2;
  desc.height = 1;
  desc.bitCount = 32;
  desc.iconMask = true;
  // Pixels are 0xAARRGGBB: the left one all zero, the right one with alpha 0xFF and red 0xFF.
  desc.pixels = {0x00000000, 0xFFFF0000};
  const std::string ico = Write("in.ico", EncodeIco({{2, 1, 0, EncodeDib(desc)}}));
  // Two arguments: the input, then the path to write the picture to as PNG.
  const ToolRun run = DecodePictureTool(ico + " '" + (dir_ / "out.png").string() + "'");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("format: ICO"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("size: 2x1"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("alpha: blend"), std::string::npos) << run.output;
  const DecodeResult written = DecodePicture(Read("out.png"));
  ASSERT_TRUE(written.picture) << Describe(written);
  EXPECT_EQ(written.picture->alpha, AlphaMeaning::kOpaque);
  // The written PNG is opaque. The transparent pixel has become the 0xEF grey face colour, and the
  // red pixel is unchanged.
  EXPECT_EQ(written.picture->bgra,
            (std::vector<std::uint8_t>{0xEF, 0xEF, 0xEF, 255, 0, 0, 255, 255}));
}

// 40 x 20 under --fit 16 becomes 16 x 16, since each side over the fit takes it. 0x00804020 is
// expected back as BGRA {0x20, 0x40, 0x80, 255}.
TEST_F(ToolTest, FitReducesTheWrittenPicture) {
  DibFixture desc;
  desc.width = 40;
  desc.height = 20;
  desc.pixels.assign(800, 0x00804020);
  const std::string bmp = Write("in.bmp", EncodeBmp(desc));
  const ToolRun run =
      DecodePictureTool("--fit 16 " + bmp + " '" + (dir_ / "out.png").string() + "'");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("size: 16x16 (file: 40x20)"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("alpha: opaque"), std::string::npos) << run.output;
  const DecodeResult written = DecodePicture(Read("out.png"));
  EXPECT_EQ(MaxDifference(written.picture, Expected::Filled(16, 16, {0x20, 0x40, 0x80, 255})), 0)
      << Describe(written);
}

// A portrait photo stored sideways: 40 x 24 pixels with the tag that turns it a quarter clockwise.
TEST_F(ToolTest, ReportsTheOrientationAJpegWasTurnedUprightBy) {
  // A single-component grey JPEG of 40 x 24; the orientation segment is added to the same coded
  // bytes.
  JpegFixture desc;
  desc.width = 40;
  desc.height = 24;
  desc.components = 1;
  desc.samples.assign(40 * 24, 128);
  const ByteSet stored = EncodeJpeg(desc);
  const ToolRun upright = DecodePictureTool(
      "--fit 16 " + Write("sideways.jpg", WithSegment(stored, OrientationSegment(6))));
  EXPECT_EQ(upright.status, 0) << upright.output;
  // Orientation 6 turns the picture to 24 x 40, which is reported as the file's size, and the fit
  // of 16 then makes it 16 x 16.
  EXPECT_NE(upright.output.find("size: 16x16 (file: 24x40)"), std::string::npos) << upright.output;
  EXPECT_NE(upright.output.find("orientation: 6 (rotated 90 clockwise)"), std::string::npos)
      << upright.output;
  // Without the segment, the size stays 40 x 24 and orientation 1 is reported.
  const ToolRun plain = DecodePictureTool(Write("plain.jpg", stored));
  EXPECT_NE(plain.output.find("size: 40x24 (file: 40x24)"), std::string::npos) << plain.output;
  EXPECT_NE(plain.output.find("orientation: 1 (as stored)"), std::string::npos) << plain.output;
}

TEST_F(ToolTest, ReportsWebpAndDrawsSvg) {
  // The report lines come in this order, one per line: format, the size with the file's size, then
  // alpha.
  const ToolRun webp = DecodePictureTool(
      Write("in.webp", EncodeWebp({Expected::Filled(30, 10, {0, 0, 255, 128}), true, true})));
  EXPECT_EQ(webp.status, 0) << webp.output;
  EXPECT_NE(webp.output.find("format: WebP\nsize: 30x10 (file: 30x10)\nalpha: blend"),
            std::string::npos)
      << webp.output;

  // A 40 x 20 red rectangle drawn into a fit of 10; the report says "drawn" instead of giving a
  // file size.
  const std::string svg =
      "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20'>"
      "<rect width='40' height='20' fill='#ff0000'/></svg>";
  const ToolRun drawn =
      DecodePictureTool("--fit 10 " + Write("in.svg", ByteSet(svg.begin(), svg.end())) + " '" +
                        (dir_ / "out.png").string() + "'");
  EXPECT_EQ(drawn.status, 0) << drawn.output;
  EXPECT_NE(drawn.output.find("format: SVG\nsize: 10x10 (drawn)\nalpha: blend"), std::string::npos)
      << drawn.output;
  // Red in the middle five rows, the face colour above and below.
  const DecodeResult written = DecodePicture(Read("out.png"));
  ASSERT_TRUE(written.picture) << Describe(written);
  // Pixel (5, 5) is red, while pixel (5, 0) shows the 0xEF face colour in its red byte.
  EXPECT_EQ(written.picture->bgra[(5 * 10 + 5) * 4 + 2], 255);
  EXPECT_EQ(written.picture->bgra[(0 * 10 + 5) * 4 + 2], 0xEF);

  // This size-less svg, whose rect has no attributes, is expected to be refused with exit 1 and
  // kCorruptData.
  const std::string broken = "<svg xmlns='http://www.w3.org/2000/svg'><rect></svg>";
  const ToolRun refused =
      DecodePictureTool(Write("broken.svg", ByteSet(broken.begin(), broken.end())));
  EXPECT_EQ(refused.status, 1) << refused.output;
  EXPECT_NE(refused.output.find("(kCorruptData)"), std::string::npos) << refused.output;
}

}  // namespace
}  // namespace quorvin::codecs::testing
