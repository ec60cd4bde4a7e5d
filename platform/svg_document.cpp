#include "platform/svg_document.h"

#include <QBuffer>
#include <QHash>
#include <QImage>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "codecs/decode.h"
#include "codecs/limits.h"

namespace quorvin::platform {
namespace {

using codecs::DecodeError;

// The element's name without a namespace prefix: Qt SVG reads names as written (it does no
// namespace processing), so neither does this reader, and "svg:rect" stays unknown to both.
QStringView LocalName(QStringView qualified) {
  const qsizetype colon = qualified.lastIndexOf(u':');
  return colon < 0 ? qualified : qualified.mid(colon + 1);
}

bool IsHref(QStringView attributeName) {
  return attributeName == u"href" || attributeName.endsWith(u":href");
}

// The elements whose characters Qt lays out as text (the <tspan>s inside them included).
bool IsText(QStringView name) {
  return name == u"text" || name == u"textArea";
}

// "#id": an element of this document.
bool IsLocalReference(QStringView href) {
  return href.trimmed().startsWith(u'#');
}

// The decoder's straight BGRA as it is, so that the PNG made of it decodes to the same bytes and a
// document written again holds the same PNG.
QImage StraightImage(const codecs::Picture& picture) {
  QImage image(picture.width, picture.height, QImage::Format_ARGB32);
  if (image.isNull()) return image;
  const std::size_t rowBytes = static_cast<std::size_t>(picture.width) * 4;
  for (int y = 0; y < picture.height; ++y) {
    std::memcpy(image.scanLine(y), picture.bgra.data() + rowBytes * static_cast<std::size_t>(y),
                rowBytes);
  }
  return image;
}

// A data: URL's picture as a PNG data: URL, or nothing when it holds no picture the program's own
// decoders read. Qt is never given the original bytes: it would hand them to whichever of its
// image readers claims them, its SVG reader included.
std::optional<QString> EmbeddedPictureAsPng(QStringView href) {
  const QStringView url = href.trimmed();
  if (!url.startsWith(u"data:", Qt::CaseInsensitive)) return std::nullopt;
  const qsizetype comma = url.indexOf(u',');
  if (comma < 0 || !url.left(comma).endsWith(u";base64", Qt::CaseInsensitive)) return std::nullopt;
  const QByteArray bytes = QByteArray::fromBase64(url.mid(comma + 1).toLatin1());
  const std::span<const std::uint8_t> data(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                           static_cast<std::size_t>(bytes.size()));
  const codecs::DecodeResult result =
      codecs::DecodePicture(data, {codecs::kSvgPictureSide, codecs::kSvgPictureSide});
  if (!result.picture) return std::nullopt;
  const QImage image = StraightImage(*result.picture);
  QByteArray png;
  QBuffer buffer(&png);
  if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) {
    return std::nullopt;
  }
  return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

// The elements written, and which refers to which, to count what the drawing will visit: a <use>
// draws its target again wherever it stands, so ten uses of a group of ten uses of ... multiply.
class ReferenceGraph {
 public:
  int Add(int parent) {
    nodes_.push_back({parent, {}, 0});
    if (parent >= 0) children_[parent].push_back(static_cast<int>(nodes_.size()) - 1);
    children_.emplace_back();
    return static_cast<int>(nodes_.size()) - 1;
  }
  void SetId(int node, const QString& id) {
    if (!id.isEmpty() && !ids_.contains(id)) ids_.insert(id, node);
  }
  void SetReference(int node, QStringView href) {
    nodes_[node].target = href.trimmed().mid(1).toString();
  }
  void AddText(int node, qsizetype characters) { nodes_[node].characters += characters; }
  // kNone, or why the drawing would be too large or endless.
  DecodeError Check() const;

 private:
  struct Node {
    int parent;
    QString target;           // the id it refers to, if any
    std::int64_t characters;  // of text directly inside it
  };
  struct Totals {
    std::int64_t elements = 0;    // this element and everything it draws, references included
    int depth = 0;                // of the deepest element it draws, counting itself as 1
    std::int64_t characters = 0;  // of text it draws
  };
  std::vector<int> Next(int node) const;

  std::vector<Node> nodes_;
  std::vector<std::vector<int>> children_;
  QHash<QString, int> ids_;
};

std::vector<int> ReferenceGraph::Next(int node) const {
  std::vector<int> next = children_[node];
  if (!nodes_[node].target.isEmpty()) {
    const auto target = ids_.constFind(nodes_[node].target);
    if (target != ids_.constEnd()) next.push_back(*target);
  }
  return next;
}

// Depth-first without recursion (a chain of references may be as long as the document), each
// element's totals once; the counts saturate past the budget.
DecodeError ReferenceGraph::Check() const {
  enum class State { kNew, kOpen, kDone };
  std::vector<State> state(nodes_.size(), State::kNew);
  std::vector<Totals> totals(nodes_.size());
  for (std::size_t root = 0; root < nodes_.size(); ++root) {
    if (state[root] != State::kNew) continue;
    std::vector<int> stack{static_cast<int>(root)};
    while (!stack.empty()) {
      const int node = stack.back();
      if (state[node] == State::kNew) {
        state[node] = State::kOpen;
        for (int next : Next(node)) {
          if (state[next] == State::kOpen) return DecodeError::kSvgElementBudget;  // a cycle
          if (state[next] == State::kNew) stack.push_back(next);
        }
        continue;
      }
      stack.pop_back();
      if (state[node] == State::kDone) continue;
      Totals sum{1, 1, nodes_[node].characters};
      for (int next : Next(node)) {
        sum.elements = std::min(sum.elements + totals[next].elements, codecs::kMaxSvgElements + 1);
        sum.depth = std::max(sum.depth, 1 + totals[next].depth);
        sum.characters =
            std::min(sum.characters + totals[next].characters, codecs::kMaxSvgTextCharacters + 1);
      }
      totals[node] = sum;
      state[node] = State::kDone;
      if (sum.depth > codecs::kMaxSvgDepth) return DecodeError::kSvgDepthBudget;
    }
  }
  // Only the root is drawn; what <defs> hold counts where it is used and once where it stands.
  if (nodes_.empty()) return DecodeError::kNone;
  if (totals[0].elements > codecs::kMaxSvgElements) return DecodeError::kSvgElementBudget;
  if (totals[0].characters > codecs::kMaxSvgTextCharacters) return DecodeError::kSvgTextBudget;
  return DecodeError::kNone;
}

class Sanitiser {
 public:
  Sanitiser(const QByteArray& bytes, bool drawText)
      : reader_(bytes), writer_(&out_), drawText_(drawText) {
    reader_.setNamespaceProcessing(false);
  }
  SanitisedSvg Run();

 private:
  DecodeError StartElement();
  bool Skipped(QStringView name, std::optional<QString>& picture);
  void WriteAttributes(int node, std::optional<QString>& picture);

  QXmlStreamReader reader_;
  QByteArray out_;
  QXmlStreamWriter writer_;
  bool drawText_;
  ReferenceGraph graph_;
  std::vector<int> open_;     // the graph nodes of the elements open now
  std::vector<bool> inText_;  // and whether each is text or inside text
  std::int64_t elements_ = 0;
  int pictures_ = 0;
  int inStyle_ = 0;              // <style> elements open now
  std::int64_t styleRules_ = 0;  // rules of style sheets, counted by their opening braces
};

SanitisedSvg Sanitiser::Run() {
  DecodeError error = DecodeError::kNone;
  while (error == DecodeError::kNone && !reader_.atEnd()) {
    switch (reader_.readNext()) {
      case QXmlStreamReader::DTD:
        if (!reader_.entityDeclarations().isEmpty()) error = DecodeError::kSvgEntities;
        break;
      case QXmlStreamReader::EntityReference:
        error = DecodeError::kSvgEntities;
        break;
      case QXmlStreamReader::StartElement:
        error = StartElement();
        break;
      case QXmlStreamReader::EndElement:
        if (LocalName(reader_.qualifiedName()) == u"style") --inStyle_;
        writer_.writeEndElement();
        open_.pop_back();
        inText_.pop_back();
        break;
      case QXmlStreamReader::Characters:
        if (!inText_.empty() && inText_.back()) graph_.AddText(open_.back(), reader_.text().size());
        if (inStyle_ > 0) styleRules_ += reader_.text().count(u'{');
        if (reader_.isCDATA()) {
          writer_.writeCDATA(reader_.text().toString());
        } else {
          writer_.writeCharacters(reader_.text().toString());
        }
        break;
      default:  // the XML declaration, comments, processing instructions
        break;
    }
  }
  if (error == DecodeError::kNone && reader_.hasError()) error = DecodeError::kCorruptData;
  if (error == DecodeError::kNone && styleRules_ * elements_ > codecs::kMaxSvgStyleMatches) {
    error = DecodeError::kSvgStyleBudget;
  }
  if (error == DecodeError::kNone) error = graph_.Check();
  if (error != DecodeError::kNone) return {{}, error};
  return {out_, DecodeError::kNone};
}

DecodeError Sanitiser::StartElement() {
  if (++elements_ > codecs::kMaxSvgElements) return DecodeError::kSvgElementBudget;
  if (static_cast<int>(open_.size()) >= codecs::kMaxSvgDepth) return DecodeError::kSvgDepthBudget;
  const QString name = reader_.qualifiedName().toString();
  if (open_.empty() && LocalName(name) != u"svg") return DecodeError::kCorruptData;
  std::optional<QString> picture;
  if (Skipped(LocalName(name), picture)) {
    reader_.skipCurrentElement();
    return DecodeError::kNone;
  }
  const int node = graph_.Add(open_.empty() ? -1 : open_.back());
  open_.push_back(node);
  if (LocalName(name) == u"style") ++inStyle_;
  inText_.push_back(IsText(LocalName(name)) || (inText_.size() > 0 && inText_.back()));
  writer_.writeStartElement(name);
  WriteAttributes(node, picture);
  return DecodeError::kNone;
}

// Whether the element is left out with everything in it. An <image> stays only with a picture of
// its own, which `picture` then receives as a PNG data: URL.
bool Sanitiser::Skipped(QStringView name, std::optional<QString>& picture) {
  if (IsText(name)) return !drawText_;
  if (name != u"image") return false;
  if (pictures_ >= codecs::kMaxSvgPictures) return true;
  for (const QXmlStreamAttribute& attribute : reader_.attributes()) {
    if (IsHref(attribute.qualifiedName())) picture = EmbeddedPictureAsPng(attribute.value());
  }
  if (!picture) return true;
  ++pictures_;
  return false;
}

void Sanitiser::WriteAttributes(int node, std::optional<QString>& picture) {
  for (const QXmlStreamAttribute& attribute : reader_.attributes()) {
    const QStringView name = attribute.qualifiedName();
    const QStringView value = attribute.value();
    if (IsHref(name)) {
      if (picture) {
        // Qt SVG 6.4 reads an image's source from xlink:href only, prefix declared or not.
        writer_.writeAttribute(QStringLiteral("xlink:href"), *picture);
        picture.reset();  // one source, however many hrefs it had
      } else if (IsLocalReference(value)) {
        writer_.writeAttribute(name.toString(), value.toString());
        graph_.SetReference(node, value);
      }
      continue;
    }
    if (name == u"id" || name == u"xml:id") graph_.SetId(node, value.toString());
    writer_.writeAttribute(name.toString(), value.toString());
  }
}

}  // namespace

SanitisedSvg SanitiseSvg(std::span<const std::uint8_t> bytes, bool drawText) {
  if (bytes.size() > codecs::kMaxSvgBytes) return {{}, DecodeError::kSvgByteBudget};
  const QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                                  static_cast<qsizetype>(bytes.size()));
  return Sanitiser(data, drawText).Run();
}

}  // namespace quorvin::platform
