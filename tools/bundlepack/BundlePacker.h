#pragma once
// Packs one bundle per template, clip and scene from the source assets and the generated
// clips. A bundle holds its asset plus every resource the asset's JSON names (by resource
// path, with or without its root folder), followed through templates recursively. The
// sprites of a bundle are rasterised onto its own atlas pages ("Atlas/_sprites0.page" with
// the index "Atlas/_sprites0.json", sprites listed by resource path); each sprite's manifest
// record names its page as the file and the page's index as the meta.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tools/artpack/ArtPacker.h"

namespace dino {

class BundleWriter;

class BundlePacker {
 public:
  // One file below a Resources folder (source or generated), indexed by its resource path.
  struct Resource {
    std::string path;   // without extension: "Prefabs/Car/Tyra", "Audios/coin"
    std::string kind;   // "template", "clip", "sprite", "text", "animation", "skeleton"
    std::filesystem::path file;
    std::string entry;  // zip entry: "Resources/Prefabs/Car/Tyra.json"
    std::filesystem::path metaFile;  // sidecar .meta.json, empty when none
    std::string metaEntry;
  };

  struct Bundle {
    std::string assetName;   // "Car/Tyra", "coin", "title"
    std::string bundleName;  // BundleNameOf(assetName)
    Resource main;           // for a scene: kind "scene", path = scene name
    std::vector<std::string> needs;  // resource paths, sorted
  };

  // assetDir holds Resources/ and Scenes/; generatedDir is the synthesiser's Resources folder.
  BundlePacker(std::filesystem::path assetDir, std::filesystem::path generatedDir, float artScale = 1.f);

  // Indexes the trees and works out every bundle; false (errors logged) on unreadable JSON,
  // two files for one resource path or two assets with one bundle name.
  bool Plan();
  const std::vector<Bundle>& Bundles() const { return bundles_; }
  const std::map<std::string, Resource>& Resources() const { return resources_; }

  // Writes the planned bundles as <outDir>/<bundle name>.bundle and removes other .bundle
  // files there; false (errors logged) when one cannot be written.
  bool Write(const std::filesystem::path& outDir) const;

 private:
  bool IndexTree(const std::filesystem::path& root);
  bool AddBundle(Bundle bundle);
  // Resource paths named by strings in a JSON file, recursively through the files they name.
  bool CollectNeeds(const std::filesystem::path& file, const std::string& self,
                    std::vector<std::string>& needs);
  void Resolve(const std::string& text, std::vector<std::string>& found) const;
  // Rasterises the bundle's sprites onto its pages and lists them; false when art fails.
  bool AddSprites(const Bundle& bundle, BundleWriter& writer) const;

  std::filesystem::path assetDir_;
  std::filesystem::path generatedDir_;
  std::map<std::string, Resource> resources_;
  std::vector<Bundle> bundles_;
  std::map<std::string, std::string> bundleOwners_;  // bundle name -> asset description
  mutable ArtPacker art_;  // keeps each picture rasterised once over all bundles
};

}  // namespace dino
