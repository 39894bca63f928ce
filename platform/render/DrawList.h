#pragma once
// One frame's drawables, sorted and drawn in one go. Items are submitted in a "space":
// a camera's world (y up, world units) or GUI pixels (origin top left, y down). They are
// drawn by camera depth, sorting layer order, order in layer, depth z (farther first),
// then submission order; neighbours that share a texture and clip go out in one
// SDL_RenderGeometry call. Textures must outlive the Draw call.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include <SDL2/SDL_rect.h>
#include <SDL2/SDL_render.h>
#include <glm/vec2.hpp>

#include "platform/render/Color.h"
#include "platform/render/OrthoCamera.h"
#include "platform/render/Rect.h"
#include "platform/render/Sprite.h"

namespace dino {

struct SortKey {
  int sortingLayer = 0;  // the sorting layer's order, not its id
  int orderInLayer = 0;
  float z = 0.f;  // larger z is farther from the camera and draws first
};

// Where and how a quad is placed in the current space.
struct Placement {
  glm::vec2 position{0.f, 0.f};
  float rotation = 0.f;  // degrees, counter-clockwise in world space
  glm::vec2 scale{1.f, 1.f};
  bool flipX = false;  // mirror about the pivot
  bool flipY = false;
  Color color = Color::White();  // multiplies the texture, alpha included
};

struct MeshVertex {
  glm::vec2 position{0.f, 0.f};
  Color color = Color::White();
  glm::vec2 uv{0.f, 0.f};  // 0..1 over the whole texture, origin top left
};

class DrawList {
 public:
  // Following items are in this camera's world, clipped to its viewport. The camera's
  // screen size must be set; its depth goes into the sort key.
  void BeginCamera(const OrthoCamera& camera);
  // Following items are in pixels, origin top left, drawn after cameras of lower depth.
  void BeginPixels(int screenWidth, int screenHeight, float depth);
  // Clip for following items, in the current space (nullopt: the space's default).
  void SetClip(std::optional<Rect> clip);

  void AddSprite(const SortKey& key, const Sprite& sprite, const Placement& placement);
  // size is in the current space's units; pivot 0..1 from the corner nearest the space's origin
  // side (bottom left in world, top left in pixels). source empty: whole texture.
  void AddQuad(const SortKey& key, const Texture* texture, SDL_Rect source, glm::vec2 size, glm::vec2 pivot,
               const Placement& placement);
  void AddRect(const SortKey& key, const Rect& rect, Color color);
  // Segments as quads of the given width (current space's units).
  void AddLine(const SortKey& key, std::span<const glm::vec2> points, float width, Color color, bool closed = false);
  // Triangles over arbitrary vertices; texture may be null.
  void AddMesh(const SortKey& key, const Texture* texture, std::span<const MeshVertex> vertices,
               std::span<const int> indices);

  size_t ItemCount() const { return items_.size(); }
  // Number of SDL_RenderGeometry calls the last Draw made.
  size_t LastBatchCount() const { return lastBatches_; }

  void Draw(SDL_Renderer* renderer);
  // Forgets all items (keeps the memory for the next frame).
  void Clear();

 private:
  struct Item {
    float cameraDepth;
    int sortingLayer;
    int orderInLayer;
    float z;
    uint32_t sequence;
    SDL_Texture* texture;
    uint32_t clip;  // index into clips_, 0 = none
    uint32_t firstVertex, vertexCount;
    uint32_t firstIndex, indexCount;
  };

  // nullptr when the current clip is empty (the item would not show).
  Item* NewItem(const SortKey& key, SDL_Texture* texture, uint32_t vertexCount, uint32_t indexCount);
  SDL_FPoint ToPixels(glm::vec2 p) const { return {p.x * scale_.x + offset_.x, p.y * scale_.y + offset_.y}; }
  void PushClip(std::optional<SDL_Rect> clip);
  // Cuts an upright quad (corners bottom left, bottom right, top right, top left in any
  // mirror) that reaches far past the space's bounds to them, texture coordinates with it.
  // False: nothing of it shows.
  bool CutToBounds(SDL_Vertex (&q)[4]) const;

  // Current space: pixel = p * scale_ + offset_.
  glm::vec2 scale_{1.f, 1.f};
  glm::vec2 offset_{0.f, 0.f};
  bool yUp_ = false;
  float depth_ = 0.f;
  std::optional<SDL_Rect> spaceClip_;
  SDL_FRect bounds_{0.f, 0.f, 0.f, 0.f};  // the space's pixels on screen
  uint32_t clip_ = 0;
  bool clipEmpty_ = false;

  std::vector<Item> items_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<SDL_Rect> clips_{SDL_Rect{}};
  std::vector<SDL_Vertex> batchVertices_;
  std::vector<int> batchIndices_;
  size_t lastBatches_ = 0;
};

}  // namespace dino
