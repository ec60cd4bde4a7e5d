#pragma once

#include <QSize>
#include <functional>

class QPainter;

// What a drawing would cost Qt's raster engine, known before it is drawn. Qt cannot stop a
// drawing once started, and a few hundred bytes of SVG can ask for minutes of it: a path whose
// thousands of edges cross the whole picture, a dash pattern finer than a pixel, a stroke far
// wider than the picture. So an SVG is drawn twice: first on a device that draws nothing and only
// adds up what each call would cost, then, when that is inside the budget, for real.
namespace quorvin::platform {

// The cost of what `draw` paints on a device of `size` pixels, in units of about one pixel of
// gradient fill. Each drawing call counts the pixels it fills (its bounds on the device), the
// length of its edges in pixels (each edge at most the device's diagonal: Qt clips the rest),
// with weights measured on Qt 6.4's raster engine, and, for a stroke, its outline and dashes.
double DrawCost(QSize size, const std::function<void(QPainter&)>& draw);

}  // namespace quorvin::platform
