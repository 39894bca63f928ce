#include "platform/data/TemplatePrefetch.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <new>
#include <string_view>
#include <unordered_set>

namespace dino {

TemplateFile ReadTemplateFile(const Resources& folders, const std::string& path) {
  TemplateFile out;
  std::string why;
  auto text = ReadResourceText(folders, path, {".json"}, out.file, &why, kMaxDataFileBytes);
  if (out.file.empty()) return out;
  if (!text) {
    out.error = out.file + ": " + why;
    return out;
  }
  std::string parseError;
  out.json = ParseJson(*text, &parseError);
  if (!out.json) out.error = out.file + ": not valid JSON: " + parseError;
  return out;
}

namespace {
void CollectTemplates(const Json& value, std::unordered_set<std::string>& seen, std::vector<std::string>& out) {
  if (value.is_array()) {
    for (const Json& item : value) CollectTemplates(item, seen, out);
    return;
  }
  if (!value.is_object()) return;
  // A node's own template first: its build needs it before anything inside its changes.
  auto own = value.find("template");
  if (own != value.end() && own->is_string() && seen.insert(own->get_ref<const std::string&>()).second)
    out.push_back(own->get_ref<const std::string&>());
  for (auto it = value.begin(); it != value.end(); ++it)
    if (it->is_structured()) CollectTemplates(*it, seen, out);
}
}  // namespace

std::vector<std::string> TemplatesNamedIn(const Json& nodes) {
  std::unordered_set<std::string> seen;
  std::vector<std::string> out;
  CollectTemplates(nodes, seen, out);
  return out;
}

// The files one Start began. Each file's state moves from waiting to being read to ready (or
// from waiting to dropped) once; whoever moves it to being read reads it.
struct TemplatePrefetch::Batch {
  enum State : int { kWaiting, kReading, kReady, kDropped };
  struct File {
    std::string path;
    std::atomic<int> state{kWaiting};
    std::optional<TemplateFile> result;  // written by the reader before kReady
  };

  Batch(const Resources& from, const std::vector<std::string>& paths) : folders(from), files(paths.size()) {
    for (size_t i = 0; i < paths.size(); ++i) files[i].path = paths[i];
  }

  // Reads the file if nobody has begun it; true when this call read it.
  bool Read(size_t i) {
    File& f = files[i];
    int expected = kWaiting;
    if (!f.state.compare_exchange_strong(expected, kReading, std::memory_order_acquire)) return false;
    try {
      f.result = ReadTemplateFile(folders, f.path);
    } catch (const std::bad_alloc&) {
      f.result.reset();  // the load reads it again and says so
    }
    {
      // Under the lock, so a taker that has just seen the file being read is asleep on
      // `ready` (or has not yet looked) when it is woken.
      std::lock_guard lock(mutex);
      f.state.store(kReady, std::memory_order_release);
    }
    ready.notify_all();
    return true;
  }
  std::optional<TemplateFile> Take(size_t i) {
    File& f = files[i];
    if (!Read(i) && f.state.load(std::memory_order_acquire) != kReady) {
      std::unique_lock lock(mutex);
      ready.wait(lock, [&f] { return f.state.load(std::memory_order_acquire) == kReady; });
    }
    return std::move(f.result);
  }
  void Drop(size_t i) {
    int expected = kWaiting;
    files[i].state.compare_exchange_strong(expected, kDropped, std::memory_order_relaxed);
  }

  const Resources folders;
  std::vector<File> files;
  std::mutex mutex;  // only for waking a taker
  std::condition_variable ready;
};

TemplatePrefetch::~TemplatePrefetch() = default;

void TemplatePrefetch::Start(const Resources& folders, const std::vector<std::string>& paths) {
  if (workers_.Threads() == 0) return;
  std::vector<std::string> fresh;
  std::unordered_set<std::string_view> listed;
  for (const auto& path : paths)
    if (!entries_.count(path) && listed.insert(path).second) fresh.push_back(path);
  if (fresh.empty()) return;
  auto batch = std::make_shared<Batch>(folders, fresh);
  for (size_t i = 0; i < fresh.size(); ++i) entries_.emplace(std::move(fresh[i]), Slot{batch, i});
  // The job keeps the batch: files dropped before a worker reached them are skipped.
  workers_.Start(static_cast<int>(batch->files.size()), [batch](int i) { batch->Read(static_cast<size_t>(i)); });
}

std::optional<TemplateFile> TemplatePrefetch::Take(const std::string& path) {
  auto it = entries_.find(path);
  if (it == entries_.end()) return std::nullopt;
  Slot slot = std::move(it->second);
  entries_.erase(it);
  return slot.batch->Take(slot.index);
}

void TemplatePrefetch::Forget() {
  for (auto& [path, slot] : entries_) slot.batch->Drop(slot.index);
  entries_.clear();
}

}  // namespace dino
