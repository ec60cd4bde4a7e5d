#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "convert/convert_picture.h"

namespace quorvin::convert {

struct ConvertOptions;

// One picture of a batch and what became of it.
struct BatchItem {
  QString picture;
  QString icon;  // where its icon goes
  Failure failure = Failure::kNone;
  QString sameIconAs;              // kSameIcon: the earlier picture
  bool transparentCorner = false;  // converted, but the corner gave no key colour
};

// NAME.ico for PICTURE: beside it, or in `folder` when one is given. NAME is the file name up to
// its last '.'.
QString IconPathFor(const QString& picture, const QString& folder);

// The pictures with their icon paths. A picture whose icon path an earlier one already has fails
// with kSameIcon: one run never writes a file twice.
std::vector<BatchItem> PlanBatch(const ConvertOptions& options);

// Converts the planned items on `jobs` worker threads; `finished` runs on the calling thread for
// each item as it is done, and `waiting` about ten times a second while none is.
void RunBatch(std::vector<BatchItem>& items, const ConvertOptions& options,
              const std::function<void(const BatchItem&)>& finished,
              const std::function<void()>& waiting);

}  // namespace quorvin::convert
