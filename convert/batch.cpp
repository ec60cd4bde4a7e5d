#include "convert/batch.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "convert/options.h"
#include "platform/files.h"

namespace quorvin::convert {

namespace {

// Reads, converts and writes one picture on a worker thread.
void ConvertItem(BatchItem& item, const ConvertOptions& options) {
  if (item.failure != Failure::kNone) return;
  ByteSet bytes;
  item.failure = ReadPicture(item.picture, bytes);
  if (item.failure != Failure::kNone) return;
  const IconOutcome outcome = MakeIcon(bytes, options.icon);
  ByteSet().swap(bytes);
  item.failure = outcome.failure;
  item.transparentCorner = outcome.transparentCorner;
  if (item.failure != Failure::kNone) return;
  // A dangling link counts as existing too: writing would replace the link.
  const QFileInfo target(item.icon);
  if (!options.force && (target.exists() || target.isSymLink())) {
    item.failure = Failure::kExists;
    return;
  }
  if (!platform::WriteWholeFile(item.icon, outcome.icon)) item.failure = Failure::kCannotWrite;
}

// Items finished by the workers, handed to the calling thread in the order they finish.
class FinishedQueue {
 public:
  void Push(std::size_t index) {
    {
      std::lock_guard lock(mutex_);
      done_.push_back(index);
    }
    ready_.notify_one();
  }
  // Waits up to `timeout` for finished items and takes them all.
  std::deque<std::size_t> Take(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    ready_.wait_for(lock, timeout, [this] { return !done_.empty(); });
    std::deque<std::size_t> taken;
    taken.swap(done_);
    return taken;
  }

 private:
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::size_t> done_;
};

}  // namespace

QString IconPathFor(const QString& picture, const QString& folder) {
  const QFileInfo info(picture);
  const QString name = info.completeBaseName() + QStringLiteral(".ico");
  if (!folder.isEmpty()) return QDir(folder).filePath(name);
  // Beside the picture, written with the user's own path to it.
  return picture.left(picture.size() - info.fileName().size()) + name;
}

std::vector<BatchItem> PlanBatch(const ConvertOptions& options) {
  std::vector<BatchItem> items;
  QHash<QString, QString> pictureByIcon;  // absolute icon path -> the picture that makes it
  for (const QString& picture : options.pictures) {
    BatchItem item;
    item.picture = picture;
    item.icon = IconPathFor(picture, options.outputFolder);
    const QString key = QFileInfo(item.icon).absoluteFilePath();
    if (const auto earlier = pictureByIcon.constFind(key); earlier != pictureByIcon.cend()) {
      item.failure = Failure::kSameIcon;
      item.sameIconAs = *earlier;
    } else {
      pictureByIcon.insert(key, picture);
    }
    items.push_back(std::move(item));
  }
  return items;
}

void RunBatch(std::vector<BatchItem>& items, const ConvertOptions& options,
              const std::function<void(const BatchItem&)>& finished,
              const std::function<void()>& waiting) {
  std::atomic<std::size_t> next{0};
  FinishedQueue queue;
  auto work = [&] {
    for (std::size_t i = next++; i < items.size(); i = next++) {
      ConvertItem(items[i], options);
      queue.Push(i);
    }
  };
  const std::size_t workers = std::min<std::size_t>(options.jobs, items.size());
  std::vector<std::thread> threads;
  for (std::size_t w = 0; w < workers; ++w) threads.emplace_back(work);
  for (std::size_t reported = 0; reported < items.size();) {
    const std::deque<std::size_t> done = queue.Take(std::chrono::milliseconds(100));
    for (const std::size_t i : done) finished(items[i]);
    reported += done.size();
    if (done.empty()) waiting();
  }
  for (std::thread& thread : threads) thread.join();
}

}  // namespace quorvin::convert
