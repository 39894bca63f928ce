#pragma once
// Enumerations shared across the game; value names appear in templates and scenes.
#include "platform/data/Enum.h"

namespace dino {

// The store a build is made for.
DINO_ENUM(ExportType, Google, Amazon, HuaWei, Apple)
// Where scenes and templates come from.
DINO_ENUM(AssetType, Resource, Bundle)
// Where a template is taken from when it is created.
DINO_ENUM(LoadSource, Auto, Resources, Bundle)
// The root folder of a resource-folder load.
DINO_ENUM(ResourceRoot, Root, JsonRoot, PrefabRoot, AnimationRoot, TextureRoot, AudioRoot)

DINO_ENUM(CarType, ambulancecarblue, ambulancecarred, policecarblue, policecarred, fireengineblue, fireenginered,
          tractorblue, tractorred, tyrablue, tyrayellow, forklifeblue, forklifered, truckblue, truckred, dustcartblue,
          dustcartred, tricblue, tricred, spacecarblue, spacecarred, excavatorblue, excavatorred, drillblue, drillred,
          cokecarblue, cokecarred, duckcarwhite, duckcaryellow, rocketcarblue, rocketcarred, dragonred, dragonblue,
          pigred, pigblue, lionred, lionblue)

DINO_ENUM(ThemeType, boattheme, seabedtheme, indiantheme, spacetheme, springtheme, icemountaintheme)

const char* ResourceRootPrefix(ResourceRoot root);

}  // namespace dino
