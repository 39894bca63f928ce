/*
 * Connects an opened archive to the world's scene registry and asset cache. Open registers the
 * scenes and decodes what they need; later loads go through LoadAsset, which finds the manifest
 * entry, reuses an object already taken or hands the entry to Decode. Decode puts its result both
 * in the world's cache and in taken_, the list that repeat loads and Unload work from. A non-null
 * archive_ marks the bundle as loaded.
 */
#include "platform/assets/AssetBundle.h"

#include <fmt/format.h>

#include "platform/assets/BundleDecoders.h"
#include "platform/assets/SceneManager.h"
#include "platform/object/Log.h"
#include "platform/object/World.h"
#include "platform/services/PlatformServices.h"

namespace dino {

namespace {
constexpr std::string_view kSceneKind = "scene";
}

// archive_ is declared before name_, so it is already set when name_ reads from it; swapping the
// two members would break this. The archive must not be null, which Open checks.
AssetBundle::AssetBundle(World& world, std::unique_ptr<BundleArchive> archive, std::string origin)
    : world_(&world), archive_(std::move(archive)), name_(archive_->Name()), origin_(std::move(origin)) {}

std::shared_ptr<AssetBundle> AssetBundle::Open(World& world, std::unique_ptr<BundleArchive> archive,
                                               std::string origin) {
  if (!archive) return nullptr;
  // The constructor is private, so make_shared cannot reach it. Shared ownership is needed for
  // weak_from_this in LoadAssetAsync.
  std::shared_ptr<AssetBundle> bundle(new AssetBundle(world, std::move(archive), std::move(origin)));
  bool hasScene = false;
  for (const BundleAsset& asset : bundle->archive_->Assets()) {
    if (asset.kind != kSceneKind) continue;
    auto bytes = bundle->archive_->ReadEntry(asset.path);
    if (!bytes) {
      Log::Error(fmt::format("bundle {}: scene '{}' cannot be read", bundle->origin_, asset.name));
      continue;
    }
    hasScene = true;
    // The registry gets its own string built from the bytes. An unreadable scene was skipped above
    // and is not listed in scenes_.
    world.Scenes().RegisterScene(asset.name, std::string(bytes->begin(), bytes->end()),
                                 bundle->origin_ + ":" + asset.path);
    bundle->scenes_.push_back(asset.name);
  }
  // The scene is built later, by name, and finds its templates and sprites in the cache.
  if (hasScene) bundle->LoadDependencies(nullptr);
  return bundle;
}

// Does nothing after an earlier Unload or Detach, as both leave archive_ null.
AssetBundle::~AssetBundle() { Unload(false); }

std::vector<BundleAsset> AssetBundle::Assets() const {
  return archive_ ? archive_->Assets() : std::vector<BundleAsset>{};
}

const BundleDecoders* AssetBundle::Decoders() const {
  auto* services = world_ ? world_->GetSystem<PlatformServices>() : nullptr;
  return services ? &services->Decoders() : nullptr;
}

std::optional<std::string> AssetBundle::KindOf(std::type_index type) const {
  const BundleDecoders* decoders = Decoders();
  auto kind = decoders ? decoders->KindOf(type) : std::nullopt;
  if (!kind) Log::Warning(fmt::format("bundle {}: no asset kind decodes to {}", origin_, type.name()));
  return kind;
}

std::optional<BundleObject> AssetBundle::LoadAsset(std::string_view name, std::string_view kind) {
  if (!archive_) {
    Log::Warning(fmt::format("bundle {}: '{}' asked for after unload", origin_, name));
    return std::nullopt;
  }
  const BundleAsset* asset = archive_->FindAsset(name, kind);
  if (!asset) {
    Log::Warning(fmt::format("bundle {}: no asset '{}'{}", origin_, name,
                             kind.empty() ? std::string() : fmt::format(" of kind {}", kind)));
    return std::nullopt;
  }
  // Compares with the manifest entry, not the arguments, because kind may be empty. Scenes never
  // get into taken_, so they fall through to the check below.
  for (const Taken& t : taken_)
    if (t.name == asset->name && t.kind == asset->kind) return BundleObject{t.name, t.kind, t.type, t.object};
  if (asset->kind == kSceneKind) {
    Log::Warning(fmt::format("bundle {}: '{}' is a scene; load it by name", origin_, name));
    return std::nullopt;
  }
  // A template finds what it names (sprites, other templates) in the cache while it is checked.
  if (asset->kind == "template") LoadDependencies(asset);
  return Decode(*asset);
}

// Returns nullopt, recording nothing, when the kind has no decoder, the entry cannot be read or
// the decoder gives null, so a later call tries again.
std::optional<BundleObject> AssetBundle::Decode(const BundleAsset& asset) {
  const BundleDecoders* decoders = Decoders();
  const BundleDecoders::Entry* decoder = decoders ? decoders->Find(asset.kind) : nullptr;
  if (!decoder) {
    Log::Warning(fmt::format("bundle {}: no loader for '{}' of kind {}", origin_, asset.name, asset.kind));
    return std::nullopt;
  }
  auto bytes = archive_->ReadEntry(asset.path);
  if (!bytes) {
    Log::Error(fmt::format("bundle {}: '{}' cannot be read from {}", origin_, asset.name, asset.path));
    return std::nullopt;
  }
  std::string meta;
  if (!asset.meta.empty()) {
    // Unreadable metadata is not an error here: the decoder then gets an empty string.
    if (auto m = archive_->ReadEntry(asset.meta)) meta.assign(m->begin(), m->end());
  }
  std::shared_ptr<void> object = decoder->decode(BundleFile{*archive_, asset, *bytes, meta});
  if (!object) return std::nullopt;
  world_->Assets().PutErased(decoder->type, asset.name, object);
  taken_.push_back(Taken{asset.name, asset.kind, decoder->type, object});
  return BundleObject{asset.name, asset.kind, decoder->type, std::move(object)};
}

void AssetBundle::LoadDependencies(const BundleAsset* except) {
  if (dependenciesLoaded_) return;
  // Set before decoding starts, so the walk over the manifest happens once per bundle.
  dependenciesLoaded_ = true;
  const BundleDecoders* decoders = Decoders();
  if (!decoders) return;
  // Templates last: they may name the sprites and texts before them.
  for (int pass = 0; pass < 2; ++pass) {
    for (const BundleAsset& asset : archive_->Assets()) {
      if (&asset == except || asset.kind == kSceneKind) continue;
      // Pass 0 takes everything but templates, pass 1 only templates: for a template the test is
      // true != false in pass 0, which skips it, and true != true in pass 1, which lets it
      // through.
      if ((asset.kind == "template") != (pass == 1)) continue;
      const BundleDecoders::Entry* decoder = decoders->Find(asset.kind);
      if (!decoder) continue;  // a kind nothing in this build decodes is not needed here
      bool taken = false;
      for (const Taken& t : taken_) taken = taken || (t.name == asset.name && t.kind == asset.kind);
      // An asset of the same type and name already in the cache is left in place. It does not
      // enter taken_, so Unload(true) on this bundle does not remove it.
      if (taken || world_->Assets().PeekErased(decoder->type, asset.name)) continue;
      Decode(asset);
    }
  }
}

std::shared_ptr<BundleAssetRequest> AssetBundle::LoadAssetAsync(std::string name, std::string kind) {
  auto request = std::make_shared<BundleAssetRequest>();
  auto* services = world_ ? world_->GetSystem<PlatformServices>() : nullptr;
  if (!services) {
    // Without services nothing can be deferred, so the request is already done when it is
    // returned.
    request->Complete(LoadAsset(name, kind));
    return request;
  }
  // The weak pointer keeps a pending request from prolonging the bundle's life. If the bundle is
  // destroyed or unloaded first, the request still completes, with an empty asset, so a caller
  // waiting on IsDone is released.
  services->Defer([weak = weak_from_this(), request, name = std::move(name), kind = std::move(kind)] {
    auto self = weak.lock();
    request->Complete(self && self->IsLoaded() ? self->LoadAsset(name, kind) : std::nullopt);
  });
  return request;
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
  if (!archive_) return;
  // Closed first, so IsLoaded is false from here on. A second Unload returns above, whatever its
  // argument.
  archive_.reset();
  if (world_) {
    auto* services = world_->GetSystem<PlatformServices>();
    for (const std::string& scene : scenes_) {
      // A load already asked for still reads the scene at the next frame boundary.
      if (services && world_->Scenes().IsLoading())
        services->UnregisterSceneWhenIdle(scene);
      else
        world_->Scenes().UnregisterScene(scene);
    }
    if (unloadAllLoadedObjects)
      for (const Taken& t : taken_) world_->Assets().Remove(t.type, t.name, t.object.get());
  }
  taken_.clear();
}

// With archive_ null, the destructor's Unload returns before it reaches the world, so the bundle
// may outlive it.
void AssetBundle::Detach() {
  world_ = nullptr;
  archive_.reset();
  taken_.clear();
}

}  // namespace dino
