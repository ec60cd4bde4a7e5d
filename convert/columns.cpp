#include "convert/columns.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quorvin::convert {

namespace {

// Unicode's East Asian Wide and Fullwidth blocks, first to last.
constexpr std::array<std::pair<char32_t, char32_t>, 12> kWideRanges = {{
    {0x1100, 0x115F},    // Hangul Jamo initials
    {0x2E80, 0x303E},    // CJK radicals, symbols and punctuation
    {0x3041, 0x33FF},    // kana, bopomofo, CJK compatibility
    {0x3400, 0x4DBF},    // CJK extension A
    {0x4E00, 0x9FFF},    // CJK unified ideographs
    {0xA000, 0xA4CF},    // Yi
    {0xAC00, 0xD7A3},    // Hangul syllables
    {0xF900, 0xFAFF},    // CJK compatibility ideographs
    {0xFE30, 0xFE4F},    // CJK compatibility forms
    {0xFF00, 0xFF60},    // fullwidth forms
    {0xFFE0, 0xFFE6},    // fullwidth signs
    {0x20000, 0x3FFFD},  // CJK extensions B and later
}};

bool IsWide(char32_t c) {
  return std::any_of(kWideRanges.begin(), kWideRanges.end(),
                     [c](const auto& range) { return c >= range.first && c <= range.second; });
}

int Columns(char32_t c) {
  return IsWide(c) ? 2 : 1;
}

// Punctuation that may not begin a line, and punctuation that may not end one.
bool IsClosing(char32_t c) {
  static constexpr std::u32string_view kClosing = U",.;:!?)]}%，。、；：？！）】》」』”’…";
  return kClosing.find(c) != std::u32string_view::npos;
}
bool IsOpening(char32_t c) {
  static constexpr std::u32string_view kOpening = U"([{（【《「『“‘";
  return kOpening.find(c) != std::u32string_view::npos;
}

// A run that is never broken (a word, or a Chinese character with the punctuation held to it),
// and whether a space stood before it.
struct Piece {
  std::u32string text;
  bool spaceBefore = false;
};

std::vector<Piece> Pieces(const std::u32string& text) {
  std::vector<Piece> pieces;
  bool space = false;  // since the last piece
  bool word = false;   // the last piece ends in a letter, a digit or other narrow character
  bool held = false;   // the last piece ends in opening punctuation
  for (const char32_t c : text) {
    if (c == U' ' || c == U'\t' || c == U'\n') {
      space = true;
      continue;
    }
    // A word goes on until a space or a Chinese character; a Chinese character stands alone.
    const bool joins = !pieces.empty() && !space && (held || IsClosing(c) || (word && !IsWide(c)));
    if (joins) {
      pieces.back().text += c;
    } else {
      pieces.push_back({std::u32string(1, c), space});
    }
    held = IsOpening(c);
    word = !held && !IsWide(c);
    space = false;
  }
  return pieces;
}

int Columns(const std::u32string& text) {
  int columns = 0;
  for (const char32_t c : text) columns += Columns(c);
  return columns;
}

}  // namespace

int DisplayColumns(const QString& text) {
  return Columns(text.toStdU32String());
}

QString LeftColumns(const QString& text, int columns) {
  std::u32string kept;
  int width = 0;
  for (const char32_t c : text.toStdU32String()) {
    if (width + Columns(c) > columns) break;
    kept += c;
    width += Columns(c);
  }
  return QString::fromStdU32String(kept);
}

QString RightColumns(const QString& text, int columns) {
  const std::u32string all = text.toStdU32String();
  std::size_t start = all.size();
  int width = 0;
  while (start > 0 && width + Columns(all[start - 1]) <= columns) width += Columns(all[--start]);
  return QString::fromStdU32String(all.substr(start));
}

QStringList WrapToColumns(const QString& text, int columns) {
  QStringList lines;
  std::u32string line;
  int width = 0;
  auto endLine = [&] {
    lines << QString::fromStdU32String(line);
    line.clear();
    width = 0;
  };
  for (const Piece& piece : Pieces(text.toStdU32String())) {
    const int gap = line.empty() || !piece.spaceBefore ? 0 : 1;
    if (!line.empty() && width + gap + Columns(piece.text) > columns) endLine();
    if (!line.empty() && gap == 1) {
      line += U' ';
      ++width;
    }
    for (const char32_t c : piece.text) {
      if (!line.empty() && width + Columns(c) > columns) endLine();  // a word wider than a line
      line += c;
      width += Columns(c);
    }
  }
  if (!line.empty() || lines.isEmpty()) endLine();
  return lines;
}

}  // namespace quorvin::convert
