#pragma once

#include <QImage>
#include <QSize>
#include <cstdint>
#include <span>

#include "codecs/decode_error.h"

// SVG pictures drawn by Qt SVG, from the document SanitiseSvg writes and within the drawing
// budget DrawCost measures. QtGui and QtSvg only: any thread. Text is drawn only in a program
// with a QGuiApplication (Qt has no fonts without one); elsewhere it is left out.
namespace quorvin::platform {

struct DrawnSvg {
  QImage image;  // premultiplied ARGB32; null: no picture
  codecs::DecodeError error = codecs::DecodeError::kNone;
};

// Drawn to fill `fit` (device pixels) as far as its shape allows, centred, with transparent
// padding around it; at its own size when `fit` is empty: its width and height, or its viewBox's
// where it states none, or, where it states neither, the bounds of what it draws (as Qt SVG
// takes them). Either way no side is larger than kMaxSvgSide.
DrawnSvg DrawSvg(std::span<const std::uint8_t> bytes, QSize fit);

// False in a build without Qt SVG (the Windows build), whose DrawSvg draws nothing and says
// kSvgNeedsRenderer.
bool CanDrawSvg();

}  // namespace quorvin::platform
