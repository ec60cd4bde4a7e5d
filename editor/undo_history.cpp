/*
 * Stores each undo entry as one item spread across three list boxes and reads it back. PushUndo
 * appends to all three lists, TakeNewest reads and removes the last item of each, and Clear
 * empties them. Every operation touches all three lists, so their items stay in step.
 */
#include "editor/undo_history.h"

#include "platform/controls/list_box.h"
#include "platform/window.h"

namespace quorvin::editor {

namespace {

QString Decimal(int value) {
  return QString::number(value);
}

// The lists hold only what PushUndo wrote; a byte is cut to its 8 bits all the same.
std::uint8_t ByteOf(int value) {
  return static_cast<std::uint8_t>(value & 0xFF);
}

}  // namespace

UndoHistory::UndoHistory(const EditorControls& controls)
    : alphaRed_(controls.alphaRedList),
      greenBlue_(controls.greenBlueList),
      positions_(controls.positionList) {}

void UndoHistory::PushUndo(const UndoEntry& entry) {
  // Alpha and green go in as decimal text, red and blue as item data.
  alphaRed_.AddItem(Decimal(entry.alpha), entry.red);
  greenBlue_.AddItem(Decimal(entry.green), entry.blue);
  positions_.AddItem(Decimal(entry.position));
}

std::optional<UndoEntry> UndoHistory::TakeNewest() {
  // Only the position list decides emptiness; each list's own last index is then read.
  if (positions_.Count() == 0) return std::nullopt;
  const int a = alphaRed_.Count() - 1, g = greenBlue_.Count() - 1, p = positions_.Count() - 1;
  // The field order (position, alpha, red, green, blue) is the same one ReadPixel builds.
  const UndoEntry entry{positions_.ItemText(p).toInt(), ByteOf(alphaRed_.ItemText(a).toInt()),
                        ByteOf(alphaRed_.ItemData(a)), ByteOf(greenBlue_.ItemText(g).toInt()),
                        ByteOf(greenBlue_.ItemData(g))};
  alphaRed_.RemoveLast();
  greenBlue_.RemoveLast();
  positions_.RemoveLast();
  return entry;
}

void UndoHistory::Clear() {
  alphaRed_.clear();
  greenBlue_.clear();
  positions_.clear();
}

}  // namespace quorvin::editor
