#pragma once
// Templates: "<resource path>.json" holding one node, written as in a scene.
//
// A node with a "template" key is an instance of that template, and its other keys change
// the copy, so a variant is written as its differences:
//
//   {"template": "Prefabs/Cars/tyra", "name": "TyraRed", "position": [3, 0],
//    "Body/SpriteRenderer": {"color": "#d03030"},         // a component of a descendant
//    "Body/SpriteRenderer[1]": {"color": "#801818"},      // the second of that type
//    "Wheel_1/CircleCollider2D": {"radius": 0.45},
//    "Wheel[1]/SpriteRenderer": {"flipX": true},          // the second child named Wheel
//    "Shadow": {"active": false},                         // object fields of a descendant
//    "Body": {"position": [0, 0.2], "children": [{"name": "Flag"}]},  // adds under Body
//    "SpriteRenderer": {"flipY": true}}                    // a component of the root
//
// Keys of an instance:
// - name, tag, layer, active, position, rotation, scale: the root's own fields.
// - "components": [{"type": T, fields...}]: changes the root's first component of type T,
//   or adds one when it has none.
// - "children": [nodes]: adds objects under the root.
// - "comment": ignored.
// - Any other key is a path from the root; its value changes what the path names.
//   - Each step names a child: "A/B" is the child B of the root's child A. "B[i]" is the
//     i-th child named B (0 = the first, the same as "B").
//   - The last step may name a component instead: "A/T", T a component type, is A's first
//     component of type T when A has no child named T; "A/T[i]" is always A's i-th component
//     of type T (counting only that type). "T" and "T[i]" alone are components of the root.
//   - An object's value takes the keys of an instance (its own fields, "components",
//     "children", paths from it), not "template". A component's value takes its fields and
//     "enabled".
//   - Paths name objects as the template builds them: an override that renames an object
//     does not change how the other keys find it, and children added by this instance are
//     not addressable from it.
//   - "./" in front marks a key as a path even when it is one of the words above
//     ("./children" is a child named "children").
// - A path that leads nowhere is a load error naming the file, the instance and the path.
// - References (object and component paths) in overrides resolve in the file that holds the
//   instance, like its other references.
//
// A template may itself be a variant: a file whose root node is {"template": base, changes...}
// (and the base may be a variant again). No template may include itself through any chain;
// a cycle is one load error naming the templates in it.
//
// Loads are capped (file size and JSON nesting in Json.h; templates within templates, object
// depth and object count in LoadState.h) so a broken or hostile file fails with one error
// instead of exhausting memory or the stack.
#include <memory>
#include <string>

namespace dino {

class World;
struct Prefab;

// Reads "<path>.json" from the resource folders (or takes it from the world's read-ahead,
// TemplatePrefetch.h) and checks it by building it once (no hooks run); nullptr with one
// error line when it is wrong, nullptr alone when there is no such file.
std::shared_ptr<Prefab> LoadPrefab(World& world, const std::string& path);
// The same from text already in memory (a bundle entry).
std::shared_ptr<Prefab> PrefabFromText(World& world, const std::string& path, const std::string& file,
                                       const std::string& text);

}  // namespace dino
