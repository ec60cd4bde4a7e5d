#include "platform/svg_draw_cost.h"

#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QTextItem>
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace quorvin::platform {
namespace {

// The weights, in units of about one pixel of gradient fill (2.3 ns on the machine they were
// measured on), from timing Qt 6.4's raster engine on drawings made to cost the most of each kind.
// A drawing call: Qt SVG's work on the element and QPainter's on the call.
constexpr double kCallCost = 4000;
// A pixel of an outline's edge. Qt's rasteriser keeps the cells an outline crosses in a pool of
// fixed size; an outline that crosses too many in a band of rows is rasterised again, band by
// band, and each pass walks its edges again. So an edge pixel costs more the more edge pixels
// share its rows (n, the outline's pixels per row of its bounds), and more the more rows there
// are: about 15 ns for a plain shape, 2.2 us in a 256-pixel picture and 9.6 us in a 1024-pixel
// one where a path's edges criss-cross it 64 deep. A row's share grows with the square of n up
// to that depth, and no further.
constexpr double kEdgePixelCost = 6.5;
constexpr double kRowCostPerNeighbourSquared = 0.0021;
constexpr double kMostRowCost = 3.7;
// A point of a path, curves flattened to their control points.
constexpr double kPointCost = 20;
// A dash of a dashed stroke. Qt makes at most about two dashes a pixel of the path: a pattern
// finer than that is drawn as a solid line.
constexpr double kDashCost = 1000;
constexpr double kMostDashesPerPixel = 2;
// A pixel filled: gradients and pictures cost about this; a plain colour less.
constexpr double kAreaCost = 1;

struct Box {
  double left, top, right, bottom;
  double Height() const { return std::max(0.0, bottom - top); }
  double Area() const { return std::max(0.0, right - left) * Height(); }
};

class CostEngine : public QPaintEngine {
 public:
  explicit CostEngine(QSize size)
      : QPaintEngine(AllFeatures),
        size_(size),
        diagonal_(std::hypot(size.width(), size.height())) {}

  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  Type type() const override { return User; }

  void updateState(const QPaintEngineState& changed) override {
    const DirtyFlags dirty = changed.state();
    if (dirty & DirtyTransform) transform_ = changed.transform();
    if (dirty & DirtyPen) pen_ = changed.pen();
    if (dirty & DirtyBrush) brush_ = changed.brush();
  }

  void drawPath(const QPainterPath& path) override {
    std::vector<QPointF> points;
    std::vector<bool> starts;  // a point that begins a subpath
    points.reserve(static_cast<std::size_t>(path.elementCount()));
    for (int i = 0; i < path.elementCount(); ++i) {
      const QPainterPath::Element e = path.elementAt(i);
      points.push_back(transform_.map(QPointF(e.x, e.y)));
      starts.push_back(e.isMoveTo());
    }
    AddOutline(points, starts);
  }

  void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
    std::vector<QPointF> mapped;
    for (int i = 0; i < count; ++i) mapped.push_back(transform_.map(points[i]));
    std::vector<bool> starts(mapped.size(), false);
    if (!starts.empty()) starts[0] = true;
    AddOutline(mapped, starts, mode != PolylineMode);
  }

  void drawPixmap(const QRectF& r, const QPixmap&, const QRectF& source) override {
    AddPicture(r, source);
  }

  void drawImage(const QRectF& r, const QImage&, const QRectF& source,
                 Qt::ImageConversionFlags) override {
    AddPicture(r, source);
  }

  // A glyph costs its square and its outline.
  void drawTextItem(const QPointF&, const QTextItem& item) override {
    const double size =
        item.font().pixelSize() > 0 ? item.font().pixelSize() : item.font().pointSizeF() * 96 / 72;
    const double scaled = std::min(size * Scale(), diagonal_);
    const double glyphs = static_cast<double>(item.text().size());
    cost_ += kCallCost + glyphs * (scaled * scaled * kAreaCost + 8 * scaled * kEdgePixelCost);
  }

  double cost() const { return cost_; }

 private:
  double Scale() const { return std::sqrt(std::abs(transform_.determinant())); }

  // The part of `box` on the device.
  Box OnDevice(Box box) const {
    return {std::max(box.left, 0.0), std::max(box.top, 0.0),
            std::min(box.right, double(size_.width())),
            std::min(box.bottom, double(size_.height()))};
  }

  // An outline `edgePixels` long over `rows` rows of the device.
  static double EdgeCost(double edgePixels, double rows) {
    const double n = edgePixels / std::max(rows, 1.0);
    return edgePixels *
           (kEdgePixelCost + rows * std::min(n * n * kRowCostPerNeighbourSquared, kMostRowCost));
  }

  void AddOutline(const std::vector<QPointF>& points, const std::vector<bool>& starts,
                  bool filled = true) {
    double length = 0;
    Box box{std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
            std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest()};
    for (std::size_t i = 0; i < points.size(); ++i) {
      const QPointF p = points[i];
      if (!std::isfinite(p.x()) || !std::isfinite(p.y())) continue;
      box = {std::min(box.left, p.x()), std::min(box.top, p.y()), std::max(box.right, p.x()),
             std::max(box.bottom, p.y())};
      if (i > 0 && !starts[i]) {
        length +=
            std::min(std::hypot(p.x() - points[i - 1].x(), p.y() - points[i - 1].y()), diagonal_);
      }
    }
    if (box.left > box.right) return;  // no point is a number
    cost_ += kCallCost + static_cast<double>(points.size()) * kPointCost;
    const bool fills = filled && brush_.style() != Qt::NoBrush;
    const Box filledBox = OnDevice(box);
    if (fills) cost_ += filledBox.Area() * kAreaCost + EdgeCost(length, filledBox.Height());
    if (pen_.style() == Qt::NoPen) return;
    // The outline of a stroke runs along both sides of the path, and covers its width.
    const double width = PenWidth();
    const Box stroked =
        OnDevice({box.left - width, box.top - width, box.right + width, box.bottom + width});
    cost_ += std::min(length * width, stroked.Area()) * kAreaCost +
             EdgeCost(2 * length, stroked.Height());
    if (pen_.style() != Qt::SolidLine) cost_ += Dashes(length, width) * kDashCost;
  }

  double PenWidth() const {
    const double width = pen_.widthF() > 0 ? pen_.widthF() : 1;
    return pen_.isCosmetic() ? width : width * Scale();
  }

  // Each dash is an outline of its own; a pattern finer than its pixels still makes dashes.
  double Dashes(double length, double width) const {
    double pattern = 0;
    for (qreal d : pen_.dashPattern()) pattern += std::max(d, 0.0);
    pattern *= pen_.isCosmetic() ? 1 : width;
    const double most = length * kMostDashesPerPixel;
    return pattern > 0 ? std::min(length / pattern, most) : most;
  }

  void AddPicture(const QRectF& target, const QRectF& source) {
    const QRectF mapped = transform_.mapRect(target);
    const Box box = OnDevice({mapped.left(), mapped.top(), mapped.right(), mapped.bottom()});
    cost_ += kCallCost + box.Area() * kAreaCost + source.width() * source.height() * kAreaCost;
  }

  QSize size_;
  double diagonal_;
  QTransform transform_;
  QPen pen_;
  QBrush brush_;
  double cost_ = 0;
};

// A device of a given size that draws nothing: its engine only counts.
class CostDevice : public QPaintDevice {
 public:
  explicit CostDevice(QSize size) : size_(size), engine_(size) {}
  ~CostDevice() override = default;
  QPaintEngine* paintEngine() const override { return &engine_; }
  double cost() const { return engine_.cost(); }

 protected:
  int metric(PaintDeviceMetric metric) const override {
    switch (metric) {
      case PdmWidth:
        return size_.width();
      case PdmHeight:
        return size_.height();
      case PdmWidthMM:
        return size_.width() * 254 / 960;
      case PdmHeightMM:
        return size_.height() * 254 / 960;
      case PdmNumColors:
        return std::numeric_limits<int>::max();
      case PdmDepth:
        return 32;
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY:
        return 96;  // as a QImage
      case PdmDevicePixelRatio:
        return 1;
      case PdmDevicePixelRatioScaled:
        return static_cast<int>(devicePixelRatioFScale());
    }
    return 0;
  }

 private:
  QSize size_;
  mutable CostEngine engine_;
};

}  // namespace

double DrawCost(QSize size, const std::function<void(QPainter&)>& draw) {
  CostDevice device(size);
  QPainter painter;
  if (!painter.begin(&device)) return std::numeric_limits<double>::infinity();
  draw(painter);
  painter.end();
  return device.cost();
}

}  // namespace quorvin::platform
