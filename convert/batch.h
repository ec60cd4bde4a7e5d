#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <system_error>
#include <vector>

#include "codecs/decode.h"
#include "convert/convert_picture.h"
#include "platform/files.h"

namespace quorvin::convert {

struct ConvertOptions;

// One picture of a batch and what became of it.
struct BatchItem {
  std::filesystem::path picture;  // as the command line spells it
  std::filesystem::path icon;     // where its icon goes
  Failure failure = Failure::kNone;
  std::filesystem::path sameIconAs;  // kSameIcon: the picture that made the icon
  std::error_code writeError;        // kCannotWrite: the system's reason
  bool transparentCorner = false;    // converted, but the corner gave no key colour
  codecs::PictureFormat format = codecs::PictureFormat::kNone;   // kNotShown: what it is
  codecs::DecodeError decodeError = codecs::DecodeError::kNone;  // and what is not shown
};

// The pictures, and which of them reach one icon path: each group lists them in the order the
// command line gives them. The first of a group that makes an icon writes it; a later one that
// makes an icon too fails with kSameIcon. So one run never writes a file twice, and a picture
// that fails takes no name from one that converts.
// No icon replaces a file that is one of the batch's pictures, with or without --force.
struct Batch {
  std::vector<BatchItem> items;
  std::vector<std::vector<std::size_t>> groups;      // indices into items
  std::vector<platform::FileIdentity> pictureFiles;  // the pictures' files, sorted
};

// NAME.ico for PICTURE: beside it, or in `folder` when one is given. NAME is the file name up to
// its last '.', byte for byte.
std::filesystem::path IconPathFor(const std::filesystem::path& picture,
                                  const std::filesystem::path& folder);

Batch PlanBatch(const ConvertOptions& options);

// Converts the batch on `jobs` worker threads, a group at a time; `finished` runs on the calling
// thread for each item as it is done, and `waiting` about ten times a second while none is. Once
// `stopped` (asked on any thread) says so, no picture is started, none in progress writes its
// icon, and those are not reported; RunBatch returns when every thread has ended.
void RunBatch(Batch& batch, const ConvertOptions& options, const std::function<bool()>& stopped,
              const std::function<void(const BatchItem&)>& finished,
              const std::function<void()>& waiting);

}  // namespace quorvin::convert
