#include "convert/batch.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "convert/options.h"
#include "platform/files.h"

namespace quorvin::convert {

namespace {

bool Before(const platform::FileIdentity& a, const platform::FileIdentity& b) {
  return a.device != b.device ? a.device < b.device : a.file < b.file;
}

// The icon's name leads to one of the batch's pictures: the picture an icon itself, or reached
// through a hard link, a link or another spelling.
bool IsAPicture(const std::filesystem::path& icon, const Batch& batch) {
  const std::optional<platform::FileIdentity> file = platform::IdentityOf(icon);
  return file &&
         std::binary_search(batch.pictureFiles.begin(), batch.pictureFiles.end(), *file, Before);
}

// The icon's bytes to their file: a new one, or with --force one that may replace another.
Failure WriteIcon(BatchItem& item, const ByteSet& icon, bool force) {
  item.writeError =
      force ? platform::ReplaceFile(item.icon, icon) : platform::WriteNewFile(item.icon, icon);
  if (!item.writeError) return Failure::kNone;
  if (!force && item.writeError == std::errc::file_exists) return Failure::kExists;
  return Failure::kCannotWrite;
}

// Reads, converts and writes one picture on a worker thread. `claimed` is the picture of its
// group that made the icon, if one did. False when the batch stopped before the icon was written.
bool ConvertItem(BatchItem& item, const Batch& batch, const ConvertOptions& options,
                 const BatchItem*& claimed, const std::function<bool()>& stopped) {
  if (IsAPicture(item.icon, batch)) {
    item.failure = Failure::kIconIsAPicture;
    return true;
  }
  ByteSet bytes;
  item.failure = ReadPicture(item.picture, bytes);
  if (item.failure != Failure::kNone) return true;
  const IconOutcome outcome = MakeIcon(bytes, options.icon);
  ByteSet().swap(bytes);
  item.failure = outcome.failure;
  item.transparentCorner = outcome.transparentCorner;
  item.format = outcome.format;
  item.decodeError = outcome.error;
  if (item.failure != Failure::kNone) return true;
  if (claimed != nullptr) {
    item.failure = Failure::kSameIcon;
    item.sameIconAs = claimed->picture;
    return true;
  }
  claimed = &item;
  if (stopped()) return false;
  item.failure = WriteIcon(item, outcome.icon, options.force);
  return true;
}

// Items finished by the workers, handed to the calling thread in the order they finish.
class FinishedQueue {
 public:
  explicit FinishedQueue(std::size_t workers) : working_(workers) {}

  void Push(std::size_t index) {
    {
      std::lock_guard lock(mutex_);
      done_.push_back(index);
    }
    ready_.notify_one();
  }
  void WorkerEnded() {
    {
      std::lock_guard lock(mutex_);
      --working_;
    }
    ready_.notify_one();
  }
  // Waits up to `timeout` for finished items and takes them all. False once every worker has
  // ended and nothing is left to take.
  bool Take(std::chrono::milliseconds timeout, std::deque<std::size_t>& taken) {
    std::unique_lock lock(mutex_);
    ready_.wait_for(lock, timeout, [this] { return !done_.empty() || working_ == 0; });
    taken.clear();
    taken.swap(done_);
    return working_ > 0 || !taken.empty();
  }

 private:
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::size_t> done_;
  std::size_t working_;
};

}  // namespace

std::filesystem::path IconPathFor(const std::filesystem::path& picture,
                                  const std::filesystem::path& folder) {
  using String = std::filesystem::path::string_type;
  const String name = picture.filename().native();
  const std::size_t dot = name.rfind(std::filesystem::path::value_type('.'));
  const std::filesystem::path icon = String(name, 0, dot == String::npos ? name.size() : dot) +
                                     std::filesystem::path(".ico").native();
  if (!folder.empty()) return folder / icon;
  // Beside the picture, written with the user's own path to it.
  return std::filesystem::path(picture).replace_filename(icon);
}

Batch PlanBatch(const ConvertOptions& options) {
  Batch batch;
  std::map<std::filesystem::path, std::size_t> groupOfIcon;  // absolute icon path -> its group
  for (const std::filesystem::path& picture : options.pictures) {
    BatchItem item;
    item.picture = picture;
    item.icon = IconPathFor(picture, options.outputFolder);
    std::error_code error;
    const std::filesystem::path key =
        std::filesystem::absolute(item.icon, error).lexically_normal();
    const auto [group, added] = groupOfIcon.try_emplace(key, batch.groups.size());
    if (added) batch.groups.emplace_back();
    batch.groups[group->second].push_back(batch.items.size());
    batch.items.push_back(std::move(item));
    if (const auto file = platform::IdentityOf(picture)) batch.pictureFiles.push_back(*file);
  }
  std::sort(batch.pictureFiles.begin(), batch.pictureFiles.end(), Before);
  return batch;
}

void RunBatch(Batch& batch, const ConvertOptions& options, const std::function<bool()>& stopped,
              const std::function<void(const BatchItem&)>& finished,
              const std::function<void()>& waiting) {
  const std::size_t workers = std::min<std::size_t>(options.jobs, batch.groups.size());
  std::atomic<std::size_t> next{0};
  FinishedQueue queue(workers);
  auto work = [&] {
    for (std::size_t g = next++; g < batch.groups.size() && !stopped(); g = next++) {
      const BatchItem* claimed = nullptr;
      for (const std::size_t i : batch.groups[g]) {
        if (stopped() || !ConvertItem(batch.items[i], batch, options, claimed, stopped)) break;
        queue.Push(i);
      }
    }
    queue.WorkerEnded();
  };
  std::vector<std::thread> threads;
  for (std::size_t w = 0; w < workers; ++w) threads.emplace_back(work);
  std::deque<std::size_t> done;
  while (queue.Take(std::chrono::milliseconds(100), done)) {
    for (const std::size_t i : done) finished(batch.items[i]);
    if (done.empty()) waiting();
  }
  for (std::thread& thread : threads) thread.join();
}

}  // namespace quorvin::convert
