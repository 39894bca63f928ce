#pragma once
// Turns the files of a bundle into assets, one decoder per manifest kind ("template",
// "text", "sprite", "clip", ...). Each kind decodes to one C++ type, so a typed load asks
// for the kind of its type. Facilities that own a kind register its decoder (the audio
// system registers "clip", for example); a kind without a decoder cannot be loaded.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace dino {

class BundleArchive;
struct BundleAsset;

// What a decoder is handed: the asset's manifest record, its file and its sidecar (empty
// when it has none).
struct BundleFile {
  const BundleArchive& archive;
  const BundleAsset& asset;
  std::span<const uint8_t> bytes;
  std::string_view meta;
};

class BundleDecoders {
 public:
  template <class A>
  using Decoder = std::function<std::shared_ptr<A>(const BundleFile& file)>;

  struct Entry {
    std::type_index type;
    std::function<std::shared_ptr<void>(const BundleFile&)> decode;
  };

  template <class A>
  void Register(std::string kind, Decoder<A> decoder) {
    types_.insert_or_assign(std::type_index(typeid(A)), kind);
    decoders_.insert_or_assign(std::move(kind),
                               Entry{typeid(A), [decoder = std::move(decoder)](const BundleFile& f) -> std::shared_ptr<void> {
                                       return decoder(f);
                                     }});
  }

  const Entry* Find(std::string_view kind) const;
  // The kind registered for a type; nullopt when none decodes to it.
  std::optional<std::string> KindOf(std::type_index type) const;

 private:
  std::map<std::string, Entry, std::less<>> decoders_;
  std::map<std::type_index, std::string> types_;
};

}  // namespace dino
