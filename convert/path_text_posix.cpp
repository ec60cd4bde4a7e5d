#include <cstddef>
#include <string>
#include <string_view>

#include "convert/path_text.h"

namespace quorvin::convert {

namespace {

constexpr char16_t kFirstEscape = 0xDC00;  // + the byte: U+DC80..U+DCFF

// The length of the valid UTF-8 sequence at `at` and its code point; 0 when none starts there
// (a stray continuation byte, a cut sequence, an overlong form, a surrogate, past U+10FFFF).
std::size_t SequenceAt(std::string_view bytes, std::size_t at, char32_t& codePoint) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const unsigned char lead = byte(at);
  std::size_t length = 1;
  char32_t smallest = 0;
  if (lead < 0x80) {
    codePoint = lead;
    return 1;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, smallest = 0x80, codePoint = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, smallest = 0x800, codePoint = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, smallest = 0x10000, codePoint = lead & 0x07;
  } else {
    return 0;
  }
  if (bytes.size() - at < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
    codePoint = codePoint << 6 | (byte(at + i) & 0x3F);
  }
  const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
  return codePoint < smallest || codePoint > 0x10FFFF || surrogate ? 0 : length;
}

// Reads `bytes` as UTF-8: each code point to `text`, each byte that is not part of one to
// `stray`.
template <typename Text, typename Stray>
void ReadUtf8(std::string_view bytes, Text text, Stray stray) {
  for (std::size_t at = 0; at < bytes.size();) {
    char32_t codePoint = 0;
    const std::size_t length = SequenceAt(bytes, at, codePoint);
    if (length == 0) {
      stray(static_cast<unsigned char>(bytes[at]));
      ++at;
    } else {
      text(codePoint);
      at += length;
    }
  }
}

void AppendCodePoint(QString& text, char32_t codePoint) {
  const char32_t one[1] = {codePoint};
  text += QString::fromUcs4(one, 1);
}

QString Escaped(unsigned char byte) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  return QStringLiteral("\\x") + QLatin1Char(kHex[byte >> 4]) + QLatin1Char(kHex[byte & 15]);
}

}  // namespace

QString ArgumentText(const std::filesystem::path& argument) {
  QString text;
  ReadUtf8(
      argument.native(), [&](char32_t codePoint) { AppendCodePoint(text, codePoint); },
      [&](unsigned char byte) { text += QChar(static_cast<char16_t>(kFirstEscape + byte)); });
  return text;
}

std::filesystem::path ArgumentPath(const QString& text) {
  std::string bytes;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i].unicode();
    if (unit >= kFirstEscape + 0x80 && unit <= kFirstEscape + 0xFF) {
      bytes += static_cast<char>(unit - kFirstEscape);
      continue;
    }
    // Everything else is text: a character, or a surrogate pair, to UTF-8.
    const qsizetype length =
        QChar::isHighSurrogate(unit) && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
    bytes += text.mid(i, length).toStdString();
    i += length - 1;
  }
  return bytes;
}

QString ShownPath(const std::filesystem::path& path) {
  QString shown;
  ReadUtf8(
      path.native(),
      [&](char32_t codePoint) {
        if (codePoint < 0x20 || codePoint == 0x7F) {
          shown += Escaped(static_cast<unsigned char>(codePoint));
        } else {
          AppendCodePoint(shown, codePoint);
        }
      },
      [&](unsigned char byte) { shown += Escaped(byte); });
  return shown;
}

}  // namespace quorvin::convert
