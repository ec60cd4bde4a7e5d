#pragma once

#include <QByteArray>
#include <cstdint>
#include <span>

#include "codecs/decode_error.h"

// An SVG file is untrusted input for a renderer that would read other files for it: Qt SVG 6.4
// loads the file an <image> names (an absolute path, or one relative to the working folder) and
// the style sheet an <?xml-stylesheet?> instruction names, and hands a data: URL's bytes to every
// image reader Qt has, its own SVG reader included (whose <image> loads files in turn). So the
// renderer is never given the file itself, only the document as written again here, without
// anything it could load, within budgets on size, elements and nesting. QtCore and QtGui only.
namespace quorvin::platform {

struct SanitisedSvg {
  QByteArray xml;  // the document for the renderer; empty when refused
  codecs::DecodeError error = codecs::DecodeError::kNone;
};

// Reads `bytes` as an SVG document and writes it again:
// - refused: more than kMaxSvgBytes; a document type that declares entities, or an entity
//   reference (entity expansion); more than kMaxSvgElements elements, or elements nested deeper
//   than kMaxSvgDepth, or more than kMaxSvgTextCharacters of text, where each <use> (and every
//   other reference to an element) counts what it refers to, so that references to references
//   cannot multiply the drawing; a reference cycle; style sheets whose rules times the elements
//   exceed kMaxSvgStyleMatches;
//   XML that is not well-formed; a root element other than <svg>;
// - left out: the document type, comments and processing instructions; every reference to
//   anything outside the document (an href that does not start with '#'); an <image> unless it
//   holds a picture of its own (a data: URL) that the program's decoders read, which it then
//   holds as a PNG made here, at most kMaxSvgPictures of them and reduced to kSvgPictureSide;
//   text when `drawText` is false (Qt draws text only in a program with a QGuiApplication).
SanitisedSvg SanitiseSvg(std::span<const std::uint8_t> bytes, bool drawText);

}  // namespace quorvin::platform
