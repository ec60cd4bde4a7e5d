/*
 * Checks that the Chinese face names used by layouts resolve to the installed CJK family at the
 * requested pixel height, and that the application font is that family at kDefaultFontPixels. It
 * also checks that every non-empty control text of the main, editor and instructions windows, plus
 * the message title and the other-colour text, lays out with no missing glyph. MissingGlyphs does
 * the glyph count for each text.
 */
#include "platform/fonts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QGlyphRun>
#include <QTextLayout>

#include "app/layouts/layouts.h"
#include "platform/controls/colour_drop_down.h"
#include "platform/dialogs.h"

namespace quorvin::platform {
namespace {

// Glyph index 0 is the font's "missing glyph": a box instead of the character.
int MissingGlyphs(const QString& text, const QFont& font) {
  QTextLayout layout(text, font);
  layout.beginLayout();
  // Each createLine places as much text as fits and returns an invalid line once all text is
  // placed, so glyphRuns covers every character.
  while (layout.createLine().isValid()) {
  }
  layout.endLayout();
  int missing = 0;
  for (const QGlyphRun& run : layout.glyphRuns()) {
    // Adds one for each glyph index equal to 0.
    for (quint32 glyph : run.glyphIndexes()) missing += glyph == 0;
  }
  return missing;
}

TEST(FontsTest, ChineseFacesMapToTheInstalledCjkFont) {
  ASSERT_FALSE(CjkFamily().isEmpty()) << "no CJK font installed (fonts-wqy-zenhei)";
  for (const char* face : {"宋体", "黑体"}) {
    const QFontInfo info(FontFor({.face = face, .pixelHeight = 16, .weight = 400}));
    EXPECT_EQ(info.family(), CjkFamily()) << face;
    EXPECT_EQ(info.pixelSize(), 16);
  }
  EXPECT_EQ(QFontInfo(QApplication::font()).family(), CjkFamily());
  EXPECT_EQ(QApplication::font().pixelSize(), kDefaultFontPixels);
}

TEST(FontsTest, EveryTextOfTheThreeWindowsHasRealGlyphs) {
  int texts = 0;
  for (const WindowLayout* layout : {&layouts::MainWindowLayout(), &layouts::EditorWindowLayout(),
                                     &layouts::InstructionsWindowLayout()}) {
    for (const ControlDesc& desc : layout->controls) {
      // desc.text is dereferenced here, so it must not be null; empty texts have nothing to check.
      if (*desc.text == '\0') continue;
      // A null face means the control uses the application font.
      const QFont font = desc.font.face != nullptr ? FontFor(desc.font) : QApplication::font();
      QString text = QString::fromUtf8(desc.text);
      // Carriage returns are dropped so that line breaks written as \r\n are laid out by their \n
      // alone.
      text.remove(QLatin1Char('\r'));
      EXPECT_EQ(MissingGlyphs(text, font), 0) << desc.name << ": " << desc.text;
      ++texts;
    }
  }
  // Makes the test fail if the layouts yield fewer than 15 texts, so an empty loop cannot pass.
  EXPECT_GE(texts, 15);
  EXPECT_EQ(MissingGlyphs(QString::fromUtf8(kMessageTitle), QApplication::font()), 0);
  EXPECT_EQ(MissingGlyphs(QString::fromUtf8(kOtherColourText), QApplication::font()), 0);
}

}  // namespace
}  // namespace quorvin::platform
