/*
 * Gives each value of the layouts' Event enum a short English name as a fixed string.
 */
#include "platform/layout.h"

namespace quorvin::platform {

const char* EventName(Event event) {
  switch (event) {
    case Event::kCreated:
      return "created";
    case Event::kAboutToBeDestroyed:
      return "about to be destroyed";
    case Event::kClicked:
      return "clicked";
    case Event::kLeftPress:
      return "left press";
    case Event::kRightPress:
      return "right press";
    case Event::kPointerMoved:
      return "pointer moved";
    case Event::kPositionChanged:
      return "position changed";
    case Event::kColourChanged:
      return "colour changed";
    case Event::kTick:
      return "tick";
    case Event::kFilesDropped:
      return "files dropped";
    // kCount only counts the events, so it falls through to "?" along with any value outside the
    // enum.
    case Event::kCount:
      break;
  }
  return "?";
}

}  // namespace quorvin::platform
