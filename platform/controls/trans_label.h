#pragma once

#include <QWidget>

#include "platform/controls/control_paint.h"
#include "platform/layout.h"

namespace quorvin::platform {

// 透明标签: text without a background; whatever lies behind it shows through, and mouse presses
// pass to what lies behind. Delivers no events.
class TransLabel final : public QWidget {
 public:
  explicit TransLabel(const ControlDesc& desc, QWidget* parent = nullptr);

  QString Text() const { return text_; }
  void SetText(const QString& text);
  ColourValue TextColour() const { return textColour_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
  ColourValue textColour_;
  TextPlacement placement_;
};

}  // namespace quorvin::platform
