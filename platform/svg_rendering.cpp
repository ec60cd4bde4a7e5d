#include "platform/svg_rendering.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>
#include <cmath>

#include "codecs/limits.h"
#include "platform/svg_document.h"
#include "platform/svg_draw_cost.h"

namespace quorvin::platform {
namespace {

using codecs::DecodeError;

// Qt draws text through its font database, which exists only with a QGuiApplication.
bool CanDrawText() {
  return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

// The size the document states: its width and height, or its viewBox's.
QSizeF OwnSize(const QSvgRenderer& renderer) {
  const QSizeF size = renderer.defaultSize();
  if (!size.isEmpty()) return size;
  return renderer.viewBoxF().size();
}

// `size` made no larger than kMaxSvgSide in either side, its shape kept, at least a pixel a side.
QSize Limited(QSizeF size) {
  const double scale = std::min(1.0, codecs::kMaxSvgSide / std::max(size.width(), size.height()));
  return {std::max(1, static_cast<int>(std::lround(size.width() * scale))),
          std::max(1, static_cast<int>(std::lround(size.height() * scale)))};
}

// Where the drawing goes in a picture of `canvas`: as large as fits, centred.
QRectF Contained(QSizeF own, QSize canvas) {
  const double scale = std::min(canvas.width() / own.width(), canvas.height() / own.height());
  const QSizeF drawn = own * scale;
  return {(canvas.width() - drawn.width()) / 2, (canvas.height() - drawn.height()) / 2,
          drawn.width(), drawn.height()};
}

}  // namespace

DrawnSvg DrawSvg(std::span<const std::uint8_t> bytes, QSize fit) {
  const SanitisedSvg document = SanitiseSvg(bytes, CanDrawText());
  if (document.error != DecodeError::kNone) return {{}, document.error};
  QSvgRenderer renderer;
  if (!renderer.load(document.xml)) return {{}, DecodeError::kCorruptData};
  // The viewBox is fitted into the drawing's area keeping its shape, as SVG's default
  // preserveAspectRatio does, not stretched.
  renderer.setAspectRatioMode(Qt::KeepAspectRatio);
  const QSizeF own = OwnSize(renderer);
  if (own.isEmpty() || !std::isfinite(own.width()) || !std::isfinite(own.height())) {
    return {{}, DecodeError::kSvgNoSize};
  }
  const QSize canvas =
      fit.isEmpty() ? Limited(own) : fit.boundedTo({codecs::kMaxSvgSide, codecs::kMaxSvgSide});
  const QRectF area = Contained(own, canvas);
  const auto draw = [&](QPainter& painter) {
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    renderer.render(&painter, area);
  };
  if (DrawCost(canvas, draw) > codecs::kMaxSvgDrawCost) return {{}, DecodeError::kSvgDrawBudget};
  QImage image(canvas, QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) return {{}, DecodeError::kOutOfMemory};
  image.fill(Qt::transparent);
  QPainter painter(&image);
  draw(painter);
  painter.end();
  return {image, DecodeError::kNone};
}

bool CanDrawSvg() {
  return true;
}

}  // namespace quorvin::platform
