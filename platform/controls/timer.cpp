/*
 * Wraps a coarse QTimer that raises kTick each period; a period of 0 or less stops it and is
 * stored as 0.
 */
#include "platform/controls/timer.h"

namespace quorvin::platform {

Timer::Timer(const ControlDesc& desc, QObject* parent) : QObject(parent) {
  timer_.setTimerType(Qt::CoarseTimer);
  connect(&timer_, &QTimer::timeout, this, [this] { Raise(Event::kTick); });
  SetPeriod(desc.period);
}

void Timer::SetPeriod(int milliseconds) {
  if (milliseconds <= 0) {
    period_ = 0;
    timer_.stop();
    return;
  }
  // Skipping the restart keeps the running countdown from being reset.
  if (timer_.isActive() && milliseconds == period_) return;
  period_ = milliseconds;
  timer_.start(milliseconds);
}

}  // namespace quorvin::platform
