#include <algorithm>
#include <array>
#include <string_view>

#include "codecs/decode.h"

namespace quorvin::codecs {
namespace {

bool StartsWith(std::span<const std::uint8_t> bytes, std::initializer_list<std::uint8_t> prefix) {
  return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

bool TextAt(std::span<const std::uint8_t> bytes, std::size_t at, std::string_view text) {
  return bytes.size() >= at + text.size() &&
         std::equal(text.begin(), text.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at),
                    [](char c, std::uint8_t byte) { return static_cast<std::uint8_t>(c) == byte; });
}

// PCX has no magic number: the maker byte 10, a known version, RLE encoding and a known depth.
bool LooksLikePcx(std::span<const std::uint8_t> b) {
  if (b.size() < 4 || b[0] != 0x0A || b[2] != 1) return false;
  const bool knownVersion = b[1] == 0 || (b[1] >= 2 && b[1] <= 5);
  const bool knownDepth = b[3] == 1 || b[3] == 2 || b[3] == 4 || b[3] == 8;
  return knownVersion && knownDepth;
}

// An SVG file is XML whose root element is <svg> (with or without a namespace prefix). Before it
// may come a byte order mark, an XML declaration, comments, processing instructions and a
// document type; these are skipped within the first kSvgPrologBytes, which is more than any real
// prolog takes. Whether the rest is well-formed is for the SVG reader to say.
constexpr std::size_t kSvgPrologBytes = 64 * 1024;

bool IsXmlSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Where the document type that starts at `pos` ends, past its internal subset in brackets.
std::size_t DoctypeEnd(std::string_view text, std::size_t pos) {
  int depth = 0;
  for (; pos < text.size(); ++pos) {
    if (text[pos] == '[') ++depth;
    if (text[pos] == ']') --depth;
    if (text[pos] == '>' && depth <= 0) return pos + 1;
  }
  return std::string_view::npos;
}

// Where the prolog item at `pos` ends, or npos when `pos` starts no such item.
std::size_t PrologItemEnd(std::string_view text, std::size_t pos) {
  auto after = [&](std::string_view end) {
    const std::size_t at = text.find(end, pos);
    return at == std::string_view::npos ? at : at + end.size();
  };
  const std::string_view rest = text.substr(pos);
  if (rest.starts_with("<?")) return after("?>");
  if (rest.starts_with("<!--")) return after("-->");
  if (rest.starts_with("<!DOCTYPE")) return DoctypeEnd(text, pos);
  return std::string_view::npos;
}

// `<svg` or `<prefix:svg`, then the end of the name.
bool IsSvgRoot(std::string_view text, std::size_t pos) {
  if (pos >= text.size() || text[pos] != '<') return false;
  std::size_t name = pos + 1;
  const std::size_t colon = text.find_first_of(":> \t\r\n/", name);
  if (colon != std::string_view::npos && text[colon] == ':') name = colon + 1;
  if (text.substr(name, 3) != "svg") return false;
  const std::size_t end = name + 3;
  return end < text.size() && (IsXmlSpace(text[end]) || text[end] == '>' || text[end] == '/');
}

bool LooksLikeSvg(std::span<const std::uint8_t> b) {
  const std::string_view text(reinterpret_cast<const char*>(b.data()),
                              std::min(b.size(), kSvgPrologBytes));
  std::size_t pos = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  for (;;) {
    while (pos < text.size() && IsXmlSpace(text[pos])) ++pos;
    const std::size_t end = PrologItemEnd(text, pos);
    if (end == std::string_view::npos) return IsSvgRoot(text, pos);
    pos = end;
  }
}

}  // namespace

PictureFormat SniffFormat(std::span<const std::uint8_t> b) {
  if (StartsWith(b, {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A})) return PictureFormat::kPng;
  if (StartsWith(b, {0xFF, 0xD8, 0xFF})) return PictureFormat::kJpeg;
  if (StartsWith(b, {'G', 'I', 'F', '8', '7', 'a'}) ||
      StartsWith(b, {'G', 'I', 'F', '8', '9', 'a'})) {
    return PictureFormat::kGif;
  }
  if (StartsWith(b, {'B', 'M'})) return PictureFormat::kBmp;
  if (StartsWith(b, {0, 0, 1, 0})) return PictureFormat::kIco;
  if (StartsWith(b, {0, 0, 2, 0})) return PictureFormat::kCur;
  if (TextAt(b, 0, "RIFF") && TextAt(b, 8, "WEBP")) return PictureFormat::kWebp;
  if (LooksLikePcx(b)) return PictureFormat::kPcx;
  if (LooksLikeSvg(b)) return PictureFormat::kSvg;
  return PictureFormat::kNone;
}

const char* FormatName(PictureFormat format) {
  switch (format) {
    case PictureFormat::kBmp:
      return "BMP";
    case PictureFormat::kJpeg:
      return "JPEG";
    case PictureFormat::kPng:
      return "PNG";
    case PictureFormat::kIco:
      return "ICO";
    case PictureFormat::kCur:
      return "CUR";
    case PictureFormat::kGif:
      return "GIF";
    case PictureFormat::kPcx:
      return "PCX";
    case PictureFormat::kWebp:
      return "WebP";
    case PictureFormat::kSvg:
      return "SVG";
    case PictureFormat::kNone:
      break;
  }
  return "none";
}

}  // namespace quorvin::codecs
