#pragma once
// Templates a load is about to need, read and parsed on worker threads while the load goes on
// with other work. A scene load starts the templates its file names (templates inside those
// load as they are reached); LoadPrefab then takes each parsed file from here (waiting for it,
// or parsing it on its own thread when no worker has begun) and checks it as a plain load
// does. Only the reading and parsing move, so a load's errors and their order stay the same.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/assets/Resources.h"
#include "platform/data/Json.h"
#include "platform/object/WorkerPool.h"

namespace dino {

// A template's file read and parsed: `file` is empty when there is none; otherwise `error`
// says why it could not be read or parsed (naming the file), or `json` holds it.
struct TemplateFile {
  std::string file;
  std::string error;
  std::optional<Json> json;
};

// What a load does before checking a template: find "<path>.json" in the folders, read it
// (capped at kMaxDataFileBytes) and parse it. Touches nothing but the files.
TemplateFile ReadTemplateFile(const Resources& folders, const std::string& path);

// The template paths a scene or template node list names ("template" values at any depth),
// each once: list items in order, a node's own template before those inside it.
std::vector<std::string> TemplatesNamedIn(const Json& nodes);

class TemplatePrefetch {
 public:
  explicit TemplatePrefetch(int threads = WorkerPool::DefaultThreads()) : workers_(threads) {}
  ~TemplatePrefetch();
  TemplatePrefetch(const TemplatePrefetch&) = delete;
  TemplatePrefetch& operator=(const TemplatePrefetch&) = delete;

  // Begins reading each path not begun already. The folders are copied, so the workers never
  // touch the world.
  void Start(const Resources& folders, const std::vector<std::string>& paths);
  // The path's file when it was begun, and forgets it: a file no worker has begun is read on
  // this thread, one being read is waited for. nullopt when the path was not begun (or its
  // read ran out of memory): then the caller reads it itself.
  std::optional<TemplateFile> Take(const std::string& path);
  // Drops what nobody took (files not begun yet are never read), so a later load reads those
  // files afresh.
  void Forget();
  size_t Count() const { return entries_.size(); }

 private:
  struct Batch;
  struct Slot {
    std::shared_ptr<Batch> batch;
    size_t index;
  };
  std::unordered_map<std::string, Slot> entries_;
  WorkerPool workers_;
};

}  // namespace dino
