// SVG pictures: drawn at the fit keeping their shape, at their own size without one; never reading
// a file or anything else outside the document; entities refused; the budgets on bytes, elements,
// nesting and drawing cost.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <chrono>
#include <future>
#include <string>

#include "codecs/limits.h"
#include "platform/picture_loading.h"
#include "platform/svg_document.h"
#include "platform/svg_rendering.h"
#include "tests/support/qt_app_environment.h"

#if defined(__unix__)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace quorvin::platform {
namespace {

using codecs::DecodeError;

// Qt draws text only with a QGuiApplication, as the program has one.
[[maybe_unused]] testing::Environment* const kApplication =
    testing::AddGlobalTestEnvironment(new test_support::QtAppEnvironment<QGuiApplication>);

// The span points into the string's own buffer, so it is valid only while that string lives and
// stays unchanged; the temporaries passed in by callers live until the end of the full expression.
std::span<const std::uint8_t> Bytes(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The default fit is an empty QSize, which the SvgOwnSize cases show means no fit: the picture is
// drawn at its own size.
DrawnSvg Draw(const std::string& svg, QSize fit = {}) {
  return DrawSvg(Bytes(svg), fit);
}

// Declares both the SVG and the xlink namespaces on the root element, so that content can use
// xlink:href without declaring xlink itself. An empty attributes string leaves only a trailing
// space in the tag.
std::string Svg(const std::string& attributes, const std::string& content) {
  return "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' " +
         attributes + ">" + content + "</svg>";
}

// Callers compare the result only with opaque colours or read only its alpha, so a premultiplied
// image never changes an expected value.
QRgb At(const QImage& image, int x, int y) {
  return image.pixel(x, y);
}

// Pixels whose colour is near `colour` (opaque ones only).
int CountNear(const QImage& image, QRgb colour) {
  int count = 0;
  // Compares in straight ARGB so that the colour channels are not darkened by premultiplication.
  const QImage straight = image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < straight.height(); ++y) {
    for (int x = 0; x < straight.width(); ++x) {
      const QRgb p = straight.pixel(x, y);
      // Only pixels with alpha above 200 count, so faint antialiased edges are left out. Each
      // channel may differ by up to 39, which absorbs scaling and blending. For example, (250, 10,
      // 250) counts as near (255, 0, 255).
      if (qAlpha(p) > 200 && std::abs(qRed(p) - qRed(colour)) < 40 &&
          std::abs(qGreen(p) - qGreen(colour)) < 40 && std::abs(qBlue(p) - qBlue(colour)) < 40) {
        ++count;
      }
    }
  }
  return count;
}

// Encodes a side×side square of one colour as PNG bytes held in memory; no file is written.
QByteArray PngOf(QRgb colour, int side = 8) {
  QImage image(side, side, QImage::Format_ARGB32);
  image.fill(colour);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return png;
}

// With an empty type the result is "data:;base64,...". PicturesInsideTheDocumentAreDrawn uses that
// form to show a picture is drawn without a declared media type.
std::string DataUrl(const char* type, const QByteArray& bytes) {
  return std::string("data:") + type + ";base64," + bytes.toBase64().toStdString();
}

// A 200×100 picture fitted into 64×64 is scaled by 0.32 to 64×32 and centred on rows 16 to 47. So
// rows 5 and 58 are transparent, while (0, 17) is red at the very left edge.
TEST(Svg, DrawnAtTheFitKeepingItsShapeCentredWithTransparentPadding) {
  const std::string wide =
      Svg("width='200' height='100'", "<rect width='200' height='100' fill='red'/>");
  // LoadPicture reports the detected format and that the picture is scalable, besides the image.
  const LoadedPicture loaded = LoadPicture(Bytes(wide), {64, 64});
  EXPECT_EQ(loaded.format, codecs::PictureFormat::kSvg);
  EXPECT_TRUE(loaded.scalable);
  ASSERT_FALSE(loaded.image.isNull()) << codecs::DecodeErrorName(loaded.error);
  EXPECT_EQ(loaded.image.size(), QSize(64, 64));
  EXPECT_EQ(loaded.image.format(), QImage::Format_ARGB32_Premultiplied);
  EXPECT_EQ(qAlpha(At(loaded.image, 32, 5)), 0);
  EXPECT_EQ(At(loaded.image, 32, 32), qRgba(255, 0, 0, 255));
  EXPECT_EQ(At(loaded.image, 0, 17), qRgba(255, 0, 0, 255));
  EXPECT_EQ(qAlpha(At(loaded.image, 32, 58)), 0);

  // A viewBox of another shape than the size is fitted into it, centred, not stretched.
  const DrawnSvg tall = Draw(Svg("width='100' height='100' viewBox='0 0 50 100'",
                                 "<rect width='50' height='100' fill='blue'/>"));
  // The 50×100 viewBox scales by 1 into the 100×100 size. It is centred on columns 25 to 75, so
  // column 10 is empty and column 50 is blue.
  ASSERT_FALSE(tall.image.isNull());
  EXPECT_EQ(tall.image.size(), QSize(100, 100));
  EXPECT_EQ(qAlpha(At(tall.image, 10, 50)), 0);
  EXPECT_EQ(At(tall.image, 50, 50), qRgba(0, 0, 255, 255));
}

// The default content is a 10×20 rectangle placed at (3, 4). In the NeitherTakesTheDrawingsBounds
// case the expected size is 10×20, the size of the drawing's bounds, not 13×24 measured from the
// origin.
struct OwnSizeCase {
  const char* name;
  std::string attributes;
  QSize size;
  DecodeError error;
  std::string content = "<rect x='3' y='4' width='10' height='20'/>";
};

class SvgOwnSize : public testing::TestWithParam<OwnSizeCase> {};

// Draw with no fit, so the size comes from the document alone. Every case checks both the error
// and the image size.
TEST_P(SvgOwnSize, WithoutAFitItIsDrawnAtItsOwnSize) {
  const DrawnSvg drawn = Draw(Svg(GetParam().attributes, GetParam().content));
  EXPECT_EQ(drawn.error, GetParam().error) << codecs::DecodeErrorName(drawn.error);
  EXPECT_EQ(drawn.image.size(), GetParam().size);
}

// The ViewBoxOnly case takes 40×10 from the viewBox and ignores its 5 5 origin. An empty document
// with no size gives kSvgNoSize and a 0×0 image. A 100000×50000 picture is shrunk to kMaxSvgSide
// wide and keeps its 2:1 shape. The test names come from the name field.
INSTANTIATE_TEST_SUITE_P(
    Sizes, SvgOwnSize,
    testing::Values(
        OwnSizeCase{"WidthAndHeight", "width='30' height='20'", {30, 20}, DecodeError::kNone},
        OwnSizeCase{"ViewBoxOnly", "viewBox='5 5 40 10'", {40, 10}, DecodeError::kNone},
        OwnSizeCase{"NeitherTakesTheDrawingsBounds", "", {10, 20}, DecodeError::kNone},
        OwnSizeCase{"NeitherAndNothingDrawn", "", {0, 0}, DecodeError::kSvgNoSize, ""},
        OwnSizeCase{"LargerThanAllowed",
                    "width='100000' height='50000'",
                    {codecs::kMaxSvgSide, codecs::kMaxSvgSide / 2},
                    DecodeError::kNone}),
    [](const auto& info) { return std::string(info.param.name); });

// The files a document names, as a path, a relative path, a file: URL, or through a picture
// inside it or a style sheet, are never read: each would paint everything magenta.
class SvgReferences : public testing::Test {
 protected:
  // Writes a magenta PNG and a style sheet that paints rectangles magenta, so any reference that
  // is followed shows up as magenta pixels. The failing ASSERTs end the test before it draws
  // anything.
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    QFile png(dir_.filePath("magenta.png"));
    ASSERT_TRUE(png.open(QIODevice::WriteOnly));
    png.write(PngOf(qRgb(255, 0, 255), 64));
    png.close();
    QFile css(dir_.filePath("magenta.css"));
    ASSERT_TRUE(css.open(QIODevice::WriteOnly));
    css.write("rect { fill: #ff00ff }");
    css.close();
    previous_ = QDir::currentPath();
    QDir::setCurrent(dir_.path());  // where Qt SVG looks for a relative path
  }
  // Restores the working directory before dir_ is destroyed, so the process is not left inside a
  // deleted directory for later tests.
  void TearDown() override { QDir::setCurrent(previous_); }
  // Gives an absolute path inside the temporary directory.
  std::string Path(const char* name) const { return dir_.filePath(name).toStdString(); }

  // Removed together with its files when the fixture is destroyed.
  QTemporaryDir dir_;
  QString previous_;
};

TEST_F(SvgReferences, NoFileOutsideTheDocumentIsRead) {
  // The single '%' is a placeholder that withImage replaces with the href.
  const std::string image = "<image width='100' height='100' xlink:href='%'/>";
  auto withImage = [&](const std::string& href) {
    std::string content = image;
    content.replace(content.find('%'), 1, href);
    return Svg("width='100' height='100'", content);
  };
  const std::string nested =
      Svg("width='100' height='100'",
          "<image width='100' height='100' xlink:href='" + Path("magenta.png") + "'/>");
  // The cases are: an absolute path; a path relative to the working directory; a file: URL; a
  // plain href without xlink; an embedded SVG data URL whose own image names the file; an
  // xml-stylesheet instruction; and an @import in a style element.
  const std::string cases[] = {
      withImage(Path("magenta.png")),
      withImage("magenta.png"),
      withImage("file://" + Path("magenta.png")),
      Svg("width='100' height='100'",
          "<image width='100' height='100' href='" + Path("magenta.png") + "'/>"),
      withImage(DataUrl("image/svg+xml", QByteArray::fromStdString(nested))),
      "<?xml-stylesheet type='text/css' href='" + Path("magenta.css") + "'?>" +
          Svg("width='100' height='100'", "<rect width='100' height='100'/>"),
      Svg("width='100' height='100'", "<style>@import url(" + Path("magenta.css") +
                                          ");</style><rect width='100' height='100'/>"),
  };
  for (const std::string& svg : cases) {
    // Every case must still produce an image, drawn without the referenced file. The two
    // style-sheet cases draw their rectangle in the default fill, so zero magenta pixels means the
    // sheet was not applied.
    const DrawnSvg drawn = Draw(svg, {50, 50});
    ASSERT_FALSE(drawn.image.isNull()) << svg;
    EXPECT_EQ(CountNear(drawn.image, qRgb(255, 0, 255)), 0) << svg;
  }
}

#if defined(__unix__)
// A reference to a pipe that nothing writes: reading it would wait for ever.
TEST_F(SvgReferences, APipeItNamesIsNeverOpened) {
  // A FIFO created in the temporary directory, with a .png name so that it looks like a picture.
  const std::string fifo = Path("pipe.png");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string svg =
      Svg("width='20' height='20'", "<image width='20' height='20' xlink:href='" + fifo + "'/>");
  // Draws on another thread so that this thread can give up after a timeout instead of hanging
  // with the reader.
  auto drawing = std::async(std::launch::async, [&] { return Draw(svg, {20, 20}); });
  if (drawing.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
    ADD_FAILURE() << "drawing waits on " << fifo;
    // Opening the write end and closing it again lets a reader blocked in open or read see end of
    // file, so get() below can return.
    const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);  // lets the reader go on
    if (writer >= 0) ::close(writer);
  }
  EXPECT_FALSE(drawing.get().image.isNull());
}
#endif

TEST(Svg, PicturesInsideTheDocumentAreDrawn) {
  // Each payload is a PNG, including the one labelled image/jpeg and the one with no type. So the
  // picture is drawn whatever media type the URL declares.
  for (const char* type : {"image/png", "image/jpeg", ""}) {
    const std::string svg =
        Svg("width='20' height='20'", "<image width='20' height='20' xlink:href='" +
                                          DataUrl(type, PngOf(qRgb(0, 200, 0))) + "'/>");
    const DrawnSvg drawn = Draw(svg);
    ASSERT_FALSE(drawn.image.isNull()) << type;
    // An 8×8 PNG stretched over a 20×20 image element covers the whole picture: 20 × 20 = 400
    // green pixels.
    EXPECT_EQ(CountNear(drawn.image, qRgb(0, 200, 0)), 400) << type;
  }
  // No more than kMaxSvgPictures of them.
  std::string many;
  // The loop runs kMaxSvgPictures + 1 times. Each picture covers 100 pixels at x = i × 10, so the
  // expected count shows exactly one picture over the limit is left undrawn.
  for (int i = 0; i <= codecs::kMaxSvgPictures; ++i) {
    many += "<image x='" + std::to_string(i * 10) + "' width='10' height='10' xlink:href='" +
            DataUrl("image/png", PngOf(qRgb(0, 200, 0))) + "'/>";
  }
  const DrawnSvg drawn = Draw(Svg("width='100' height='10'", many));
  ASSERT_FALSE(drawn.image.isNull());
  EXPECT_EQ(CountNear(drawn.image, qRgb(0, 200, 0)), codecs::kMaxSvgPictures * 100);
}

// In the laughs case each entity holds ten of the one below. So d is 1000 copies of 'lol', and the
// text would hold 8000. The external case names a system file. In the declaredOnly case a declared
// but unused entity is refused too.
TEST(Svg, EntitiesAreRefused) {
  const std::string laughs =
      "<!DOCTYPE svg [<!ENTITY a 'lol'><!ENTITY b '&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;'>"
      "<!ENTITY c '&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;'><!ENTITY d '&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;'>]>" +
      Svg("width='10' height='10'", "<text>&d;&d;&d;&d;&d;&d;&d;&d;</text>");
  const std::string external = "<!DOCTYPE svg [<!ENTITY x SYSTEM 'file:///etc/hostname'>]>" +
                               Svg("width='10' height='10'", "<text>&x;</text>");
  const std::string declaredOnly =
      "<!DOCTYPE svg [<!ENTITY x 'y'>]>" + Svg("width='10' height='10'", "");
  for (const std::string& svg : {laughs, external, declaredOnly}) {
    EXPECT_EQ(Draw(svg).error, DecodeError::kSvgEntities) << svg;
  }
  // A document type without entities is fine; an entity never declared is broken XML.
  EXPECT_EQ(Draw("<!DOCTYPE svg PUBLIC '-//W3C//DTD SVG 1.1//EN' "
                 "'http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd'>" +
                 Svg("width='10' height='10'", ""))
                .error,
            DecodeError::kNone);
  // An undeclared entity fails for some other reason than kSvgEntities, so the check asks only
  // that it is not kNone.
  EXPECT_NE(Draw(Svg("width='10' height='10'", "<text>&undeclared;</text>")).error,
            DecodeError::kNone);
}

// A count of zero or less gives an empty string.
std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// <use> of <use> of ...: 10 levels of 10 uses of the level below draw 10^10 rectangles.
std::string UseBomb(int levels, int uses) {
  // Level 0 is one rectangle. Each higher level is a group of `uses` uses of the level below, and
  // the document finally uses the top level. So the expansion is uses^levels rectangles:
  // UseBomb(4, 10) gives 10^4, which is accepted.
  std::string defs = "<rect id='l0' width='1' height='1'/>";
  for (int level = 1; level <= levels; ++level) {
    defs += "<g id='l" + std::to_string(level) + "'>" +
            Repeat("<use xlink:href='#l" + std::to_string(level - 1) + "'/>", uses) + "</g>";
  }
  return Svg("width='10' height='10'",
             "<defs>" + defs + "</defs><use xlink:href='#l" + std::to_string(levels) + "'/>");
}

// A path of `edges` edges criss-crossing the whole picture.
std::string CrissCross(int edges) {
  // The points cycle through the 200×200 box. For example, i = 1 gives (37, 91), i = 2 gives (74,
  // 182) and i = 3 gives (111, 73). So every edge crosses many others and the fill is costly.
  std::string d = "M0 0";
  for (int i = 0; i < edges; ++i) {
    d += " L" + std::to_string(i * 37 % 200) + " " + std::to_string(i * 91 % 200);
  }
  return Svg("viewBox='0 0 200 200'", "<path d='" + d + "' fill='red'/>");
}

// Circles stroked with dashes of a thousandth of a pixel.
std::string FineDashes(int circles) {
  // Each circle is 2π × 90 ≈ 565 units round. With a period of 0.002 units that is about 280,000
  // dashes per circle.
  return Svg("viewBox='0 0 200 200'",
             Repeat("<circle cx='100' cy='100' r='90' fill='none' stroke='black' "
                    "stroke-dasharray='0.001 0.001'/>",
                    circles));
}

// svg is a plain function pointer, so each case is a lambda without captures. The document is
// built only when the test runs.
struct BudgetCase {
  const char* name;
  std::string (*svg)();
  DecodeError error;
};

class SvgBudgets : public testing::TestWithParam<BudgetCase> {};

TEST_P(SvgBudgets, RefusedBeforeDrawing) {
  // Drawn at 256×256, so the drawing cost is measured at that size. The image is null exactly when
  // an error is expected.
  const DrawnSvg drawn = Draw(GetParam().svg(), {256, 256});
  EXPECT_EQ(drawn.error, GetParam().error) << codecs::DecodeErrorName(drawn.error);
  EXPECT_EQ(drawn.image.isNull(), GetParam().error != DecodeError::kNone);
}

// The use cases cover cycles as well as size: 10^10 rectangles, a use of its own group, and two
// gradients that refer to each other are all reported as kSvgElementBudget, while 10^4 rectangles
// pass.
INSTANTIATE_TEST_SUITE_P(
    Hostile, SvgBudgets,
    testing::Values(
        BudgetCase{"TooManyBytes",
                   [] {
                     // The comment body alone is kMaxSvgBytes long, and the wrapper pushes the
                     // document past the byte budget.
                     return Svg("width='10' height='10'",
                                "<!--" + std::string(codecs::kMaxSvgBytes, '-') + "-->");
                   },
                   DecodeError::kSvgByteBudget},
        BudgetCase{"TooManyElements",
                   [] {
                     // kMaxSvgElements groups plus the root <svg> make one element more than the
                     // budget.
                     return Svg("width='10' height='10'",
                                Repeat("<g/>", static_cast<int>(codecs::kMaxSvgElements)));
                   },
                   DecodeError::kSvgElementBudget},
        BudgetCase{"UsesOfUses", [] { return UseBomb(10, 10); }, DecodeError::kSvgElementBudget},
        BudgetCase{"UsesOfUsesInside", [] { return UseBomb(4, 10); }, DecodeError::kNone},
        BudgetCase{
            "UseOfItself",
            [] { return Svg("width='10' height='10'", "<g id='a'><use xlink:href='#a'/></g>"); },
            DecodeError::kSvgElementBudget},
        BudgetCase{"GradientsReferringInACircle",
                   [] {
                     return Svg("width='10' height='10'",
                                "<linearGradient id='a' xlink:href='#b'/>"
                                "<linearGradient id='b' xlink:href='#a'/>"
                                "<rect width='10' height='10' fill='url(#a)'/>");
                   },
                   DecodeError::kSvgElementBudget},
        BudgetCase{"NestedTooDeep",
                   [] {
                     // kMaxSvgDepth nested groups inside the root <svg> nest one level deeper than
                     // the budget.
                     return Svg("width='10' height='10'", Repeat("<g>", codecs::kMaxSvgDepth) +
                                                              Repeat("</g>", codecs::kMaxSvgDepth));
                   },
                   DecodeError::kSvgDepthBudget},
        BudgetCase{"TooMuchText",
                   [] {
                     // One character over the text budget.
                     return Svg(
                         "width='10' height='10'",
                         "<text>" +
                             std::string(
                                 static_cast<std::size_t>(codecs::kMaxSvgTextCharacters + 1), 'W') +
                             "</text>");
                   },
                   DecodeError::kSvgTextBudget},
        BudgetCase{"TextUsedAgainAndAgain",
                   [] {
                     // Each text is only 1000 characters. Refused at 30 uses shows the budget
                     // counts text again for each use that copies it.
                     return Svg("width='10' height='10'",
                                "<defs><text id='t'>" + std::string(1000, 'W') + "</text></defs>" +
                                    Repeat("<use xlink:href='#t'/>", 30));
                   },
                   DecodeError::kSvgTextBudget},
        BudgetCase{"StyleSheetRulesTimesElements",
                   [] {
                     // 20000 rules matching every one of 5000 elements means 10^8 matches. The
                     // StyleSheetInside case, with 200 rules by 2000 elements (400,000), passes.
                     return Svg("width='10' height='10'",
                                "<style>" + Repeat("* { fill: red }\n", 20000) + "</style>" +
                                    Repeat("<rect width='1' height='1'/>", 5000));
                   },
                   DecodeError::kSvgStyleBudget},
        BudgetCase{"StyleSheetInside",
                   [] {
                     return Svg("width='10' height='10'",
                                "<style>" + Repeat(".a { fill: red }\n", 200) + "</style>" +
                                    Repeat("<rect class='a' width='1' height='1'/>", 2000));
                   },
                   DecodeError::kNone},
        BudgetCase{"CrissCrossInside", [] { return CrissCross(100); }, DecodeError::kNone},
        BudgetCase{"CrissCross", [] { return CrissCross(10000); }, DecodeError::kSvgDrawBudget},
        BudgetCase{"DashesFinerThanAPixelInside", [] { return FineDashes(10); },
                   DecodeError::kNone},
        BudgetCase{"DashesFinerThanAPixel", [] { return FineDashes(600); },
                   DecodeError::kSvgDrawBudget},
        BudgetCase{
            "NotWellFormed",
            [] { return std::string("<svg xmlns='http://www.w3.org/2000/svg'><rect></svg>"); },
            DecodeError::kCorruptData}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Svg, TextIsLeftOutWhereItCannotBeDrawn) {
  const std::string svg = Svg("width='10' height='10'",
                              "<text x='1' y='9'>A<tspan>B</tspan></text><textArea>C</textArea>"
                              "<rect width='1' height='1'/>");
  // With false, the sanitised XML keeps no "text" at all, which covers text and textArea, while
  // the rectangle stays. With true the text element stays.
  const SanitisedSvg without = SanitiseSvg(Bytes(svg), false);
  EXPECT_EQ(without.error, DecodeError::kNone);
  EXPECT_FALSE(without.xml.contains("text"));
  EXPECT_FALSE(without.xml.contains("textArea"));
  EXPECT_TRUE(without.xml.contains("<rect"));
  EXPECT_TRUE(SanitiseSvg(Bytes(svg), true).xml.contains("<text"));
}

// What is written again still draws as the original: references inside the document, styles,
// namespaces, character data.
TEST(Svg, WrittenAgainItDrawsTheSame) {
  // Covers an XML declaration, a comment, a style held in CDATA, a gradient that inherits its
  // stops from another through xlink:href, and a use of a rectangle from defs.
  const std::string svg =
      "<?xml version='1.0' encoding='UTF-8'?>\n<!-- made by hand -->\n" +
      Svg("width='40' height='20'",
          "<style><![CDATA[ .b { fill: #0000ff } ]]></style>"
          "<defs><linearGradient id='g'><stop offset='0' stop-color='#00ff00'/></linearGradient>"
          "<linearGradient id='h' xlink:href='#g'/><rect id='r' width='20' height='20'/></defs>"
          "<use xlink:href='#r' fill='url(#h)'/><rect class='b' x='20' width='20' height='20'/>");
  const DrawnSvg drawn = Draw(svg);
  ASSERT_FALSE(drawn.image.isNull()) << codecs::DecodeErrorName(drawn.error);
  // Left of x = 20 the used rectangle is filled with gradient h, which takes the green stop from
  // g. The class b rectangle at x 20 to 40 is blue.
  EXPECT_EQ(At(drawn.image, 5, 10), qRgb(0, 255, 0));
  EXPECT_EQ(At(drawn.image, 30, 10), qRgb(0, 0, 255));
}

}  // namespace
}  // namespace quorvin::platform
