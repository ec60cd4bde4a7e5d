#include "core/resample.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quorvin {
namespace {

constexpr double kLobes = 3.0;
constexpr float kRidgeStep = 0.5f / 255.0f;

double Lanczos(double x) {
  x = std::abs(x);
  if (x < 1e-9) return 1.0;
  if (x >= kLobes) return 0.0;
  const double px = std::numbers::pi * x;
  return kLobes * std::sin(px) * std::sin(px / kLobes) / (px * px);
}

// The source pixels each output pixel of one dimension takes, and their weights; and the source
// pixels under the filter's main lobe, whose values bound the result.
struct Taps {
  std::vector<int> first;  // per output pixel
  std::vector<int> count;
  std::vector<std::size_t> start;  // into weights
  std::vector<float> weights;
  std::vector<int> lobeFirst;  // per output pixel
  std::vector<int> lobeLast;
};

Taps ComputeTaps(int in, int out) {
  const double scale = static_cast<double>(in) / out;
  const double widen = std::max(1.0, scale);
  const double support = kLobes * widen;
  Taps taps;
  taps.first.resize(out);
  taps.count.resize(out);
  taps.start.resize(out);
  taps.lobeFirst.resize(out);
  taps.lobeLast.resize(out);
  for (int o = 0; o < out; ++o) {
    // Pixel i covers [i, i + 1) of the source; output pixel o's centre falls at `centre`.
    const double centre = (o + 0.5) * scale;
    const int first = std::max(0, static_cast<int>(std::floor(centre - support)));
    const int last = std::min(in - 1, static_cast<int>(std::ceil(centre + support)));
    std::vector<double> w;
    double sum = 0.0;
    for (int i = first; i <= last; ++i) {
      w.push_back(Lanczos((i + 0.5 - centre) / widen));
      sum += w.back();
    }
    // Drop the zero weights at both ends, so the loops below touch only pixels that count.
    std::size_t lo = 0, hi = w.size();
    while (lo + 1 < hi && w[lo] == 0.0) ++lo;
    while (hi - 1 > lo && w[hi - 1] == 0.0) --hi;
    taps.first[o] = first + static_cast<int>(lo);
    taps.count[o] = static_cast<int>(hi - lo);
    taps.start[o] = taps.weights.size();
    for (std::size_t k = lo; k < hi; ++k) {
      taps.weights.push_back(static_cast<float>(sum != 0.0 ? w[k] / sum : 0.0));
    }
    // The main lobe reaches `widen` source pixels either way; it holds at least the pixel under
    // the centre.
    const int under = std::clamp(static_cast<int>(std::floor(centre)), 0, in - 1);
    taps.lobeFirst[o] =
        std::min(under, std::max(0, static_cast<int>(std::ceil(centre - widen - 0.5))));
    taps.lobeLast[o] =
        std::max(under, std::min(in - 1, static_cast<int>(std::floor(centre + widen - 0.5))));
  }
  return taps;
}

// A picture being filtered, with the lowest and highest source value (per channel) under each
// pixel's main lobe so far: the result is kept within them, so the outer lobes cannot ring into
// a halo or a dip beside an edge or a thin line, while the edge itself stays as steep.
struct Filtered {
  FloatPicture value;
  FloatPicture low;
  FloatPicture high;
};

// The source as a Filtered picture, without copying it: each value is its own bounds.
struct FilteredView {
  const FloatPicture& value;
  const FloatPicture& low;
  const FloatPicture& high;
};

Filtered FilterRows(const FilteredView& from, int width) {
  Filtered out{FloatPicture::Transparent(width, from.value.height), {}, {}};
  if (out.value.empty()) return out;
  out.low = out.value;
  out.high = out.value;
  const Taps taps = ComputeTaps(from.value.width, width);
  for (int y = 0; y < from.value.height; ++y) {
    for (int x = 0; x < width; ++x) {
      const float* w = &taps.weights[taps.start[x]];
      float* value = out.value.At(x, y);
      for (int k = 0; k < taps.count[x]; ++k) {
        const float* p = from.value.At(taps.first[x] + k, y);
        for (int c = 0; c < 4; ++c) value[c] += w[k] * p[c];
      }
      float* low = out.low.At(x, y);
      float* high = out.high.At(x, y);
      std::copy_n(from.low.At(taps.lobeFirst[x], y), 4, low);
      std::copy_n(from.high.At(taps.lobeFirst[x], y), 4, high);
      for (int i = taps.lobeFirst[x] + 1; i <= taps.lobeLast[x]; ++i) {
        for (int c = 0; c < 4; ++c) {
          low[c] = std::min(low[c], from.low.At(i, y)[c]);
          high[c] = std::max(high[c], from.high.At(i, y)[c]);
        }
      }
    }
  }
  return out;
}

Filtered FilterColumns(const FilteredView& from, int height) {
  Filtered out{FloatPicture::Transparent(from.value.width, height), {}, {}};
  if (out.value.empty()) return out;
  out.low = out.value;
  out.high = out.value;
  const Taps taps = ComputeTaps(from.value.height, height);
  const std::size_t rowFloats = static_cast<std::size_t>(from.value.width) * 4;
  for (int y = 0; y < height; ++y) {
    const float* w = &taps.weights[taps.start[y]];
    float* value = out.value.At(0, y);
    for (int k = 0; k < taps.count[y]; ++k) {
      const float* p = from.value.At(0, taps.first[y] + k);
      for (std::size_t i = 0; i < rowFloats; ++i) value[i] += w[k] * p[i];
    }
    float* low = out.low.At(0, y);
    float* high = out.high.At(0, y);
    std::copy_n(from.low.At(0, taps.lobeFirst[y]), rowFloats, low);
    std::copy_n(from.high.At(0, taps.lobeFirst[y]), rowFloats, high);
    for (int r = taps.lobeFirst[y] + 1; r <= taps.lobeLast[y]; ++r) {
      const float* lo = from.low.At(0, r);
      const float* hi = from.high.At(0, r);
      for (std::size_t i = 0; i < rowFloats; ++i) {
        low[i] = std::min(low[i], lo[i]);
        high[i] = std::max(high[i], hi[i]);
      }
    }
  }
  return out;
}

}  // namespace

FloatPicture Resample(const FloatPicture& from, int width, int height) {
  if (from.empty() || width <= 0 || height <= 0) return {};
  if (width == from.width && height == from.height) return from;
  Filtered filtered;
  if (width == from.width) {
    filtered = FilterColumns({from, from, from}, height);
  } else {
    filtered = FilterRows({from, from, from}, width);
    if (height != from.height && !filtered.value.empty()) {
      filtered = FilterColumns({filtered.value, filtered.low, filtered.high}, height);
    }
  }
  FloatPicture& out = filtered.value;
  for (std::size_t i = 0; i < out.bgra.size(); ++i) {
    out.bgra[i] = std::clamp(out.bgra[i], filtered.low.bgra[i], filtered.high.bgra[i]);
  }
  ClampPremultiplied(out);
  return std::move(out);
}

namespace {

// Whether the value at position i of a line of n values (a row or a column, read through
// `value`) is a thin feature across it: lighter or darker than what lies on both sides, where a
// neighbour equal to it (a feature two pixels wide) is looked past once. Past the picture's edge
// there is nothing to compare with, so no feature. Differences below half a step of 8 bits are
// rounding, not a feature.
template <typename Value>
bool ThinAcross(int i, int n, const Value& value) {
  const float p = value(i);
  auto side = [&](int step, float sign) {
    const int near = i + step, far = i + 2 * step;
    if (near < 0 || near >= n) return 0;  // no: past the edge
    const float d = sign * (value(near) - p);
    if (d > kRidgeStep) return 1;  // beyond the neighbour
    if (d < -kRidgeStep || far < 0 || far >= n) return 0;
    return sign * (value(far) - p) > kRidgeStep ? 2 : 0;  // beyond a neighbour as deep
  };
  for (const float sign : {1.0f, -1.0f}) {  // darker than both sides, or lighter
    const int before = side(-1, sign), after = side(1, sign);
    if (before != 0 && after != 0 && before + after < 4) return true;
  }
  return false;
}

}  // namespace

void Sharpen(FloatPicture& picture, float amount) {
  if (picture.empty()) return;
  const FloatPicture source = picture;
  const int w = picture.width, h = picture.height;
  auto at = [&](int x, int y, int c) {
    return source.At(std::clamp(x, 0, w - 1), std::clamp(y, 0, h - 1))[c];
  };
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      for (int c = 0; c < 4; ++c) {
        const float p = at(x, y, c);
        float blur = 0.0f, lo = p, hi = p;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            const float n = at(x + dx, y + dy, c);
            blur += static_cast<float>((2 - std::abs(dx)) * (2 - std::abs(dy))) * n;
            lo = std::min(lo, n);
            hi = std::max(hi, n);
          }
        }
        blur /= 16.0f;
        const bool thin = ThinAcross(x, w, [&](int i) { return at(i, y, c); }) ||
                          ThinAcross(y, h, [&](int i) { return at(x, i, c); });
        float v = p + amount * (p - blur);
        if (!thin) v = std::clamp(v, lo, hi);
        picture.At(x, y)[c] = v;
      }
    }
  }
  ClampPremultiplied(picture);
}

}  // namespace quorvin
