/*
 * Collects quads, lines and meshes as SDL triangles in pixel coordinates, then sorts them and
 * draws them in as few calls as their order allows. BeginCamera or BeginPixels comes first: it
 * sets the mapping, depth, bounds and base clip that later additions use. Each addition becomes an
 * item pointing at its own range of the shared vertex and index arrays, so sorting moves items and
 * leaves the geometry in place. Draw keeps the contents, and Clear empties them for the next
 * round.
 */
#include "platform/render/DrawList.h"

#include <algorithm>
#include <cmath>

namespace dino {

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.f;

// Takes two opposite corners in any order. It rounds the edges, not the size, so rectangles
// sharing an edge still meet: 10.4 to 20.6 becomes 10 to 21, width 11.
SDL_Rect ToSdlRect(float x0, float y0, float x1, float y1) {
  int ix0 = static_cast<int>(std::floor(std::min(x0, x1) + 0.5f));
  int iy0 = static_cast<int>(std::floor(std::min(y0, y1) + 0.5f));
  int ix1 = static_cast<int>(std::floor(std::max(x0, x1) + 0.5f));
  int iy1 = static_cast<int>(std::floor(std::max(y0, y1) + 0.5f));
  return {ix0, iy0, ix1 - ix0, iy1 - iy0};
}

// Larger z is drawn first, so smaller z ends on top. sequence is unique among the items, which
// makes the order complete: std::sort is not stable and could otherwise swap equal items from
// frame to frame.
bool DrawsBefore(const auto& a, const auto& b) {
  if (a.cameraDepth != b.cameraDepth) return a.cameraDepth < b.cameraDepth;
  if (a.sortingLayer != b.sortingLayer) return a.sortingLayer < b.sortingLayer;
  if (a.orderInLayer != b.orderInLayer) return a.orderInLayer < b.orderInLayer;
  if (a.z != b.z) return a.z > b.z;
  return a.sequence < b.sequence;
}

}  // namespace

// Derives a scale and an offset that take world points to SDL pixels. For a view of {-4, -3, 8, 6}
// filling 800 x 600, the scale is (100, -100) and the offset (400, 300), so the world origin lands
// mid-screen and (-4, -3) at the bottom left, (0, 600).
void DrawList::BeginCamera(const OrthoCamera& camera) {
  Rect seen = camera.VisibleWorldRect();
  Rect vp = camera.ViewportPixels();
  float screenH = static_cast<float>(camera.ScreenHeight());
  // An empty view gets scale 0 instead of a division by zero.
  float ppuX = seen.width > 0.f ? vp.width / seen.width : 0.f;
  float ppuY = seen.height > 0.f ? vp.height / seen.height : 0.f;
  // World y grows up, SDL pixel y grows down.
  scale_ = {ppuX, -ppuY};
  offset_ = {vp.x - seen.x * ppuX, screenH - vp.y + seen.y * ppuY};
  yUp_ = true;
  depth_ = camera.depth;
  // The viewport is measured from the bottom and bounds_ from the top, hence its upper edge: the
  // lower half of a 600 px screen starts at y = 300.
  bounds_ = {vp.x, screenH - vp.YMax(), vp.width, vp.height};
  bool fullScreen = camera.viewport == Rect{0.f, 0.f, 1.f, 1.f};
  if (fullScreen) {
    // A full-screen camera needs no clip of its own, so its items can share batches with other
    // unclipped ones.
    spaceClip_.reset();
  } else {
    spaceClip_ = ToSdlRect(vp.x, screenH - vp.y, vp.XMax(), screenH - vp.YMax());
  }
  // Must follow the change of spaceClip_: it drops the clip of the previous space and makes the
  // new base clip current.
  SetClip(std::nullopt);
}

// Coordinates are already pixels with y down, so the mapping is the identity. yUp_ also tells
// AddQuad which end of a quad gets the picture's top row.
void DrawList::BeginPixels(int screenWidth, int screenHeight, float depth) {
  scale_ = {1.f, 1.f};
  offset_ = {0.f, 0.f};
  yUp_ = false;
  depth_ = depth;
  bounds_ = {0.f, 0.f, static_cast<float>(screenWidth), static_cast<float>(screenHeight)};
  spaceClip_.reset();
  SetClip(std::nullopt);
}

// The clip is given in the current space and turned into pixels at once, then narrowed to the
// viewport. Passing nullopt returns to the viewport's clip alone.
void DrawList::SetClip(std::optional<Rect> clip) {
  std::optional<SDL_Rect> pixels = spaceClip_;
  if (clip) {
    SDL_FPoint a = ToPixels({clip->x, clip->y});
    SDL_FPoint b = ToPixels({clip->XMax(), clip->YMax()});
    SDL_Rect r = ToSdlRect(a.x, a.y, b.x, b.y);
    if (pixels) {
      SDL_Rect both{};
      // Without an overlap the result is set to an explicit empty rectangle, which the test below
      // recognises.
      if (!SDL_IntersectRect(&r, &*pixels, &both)) both = {0, 0, 0, 0};
      r = both;
    }
    pixels = r;
  }
  // An empty clip needs its own flag, because clip index 0 means no clipping at all. While the
  // flag is set, NewItem refuses items.
  clipEmpty_ = pixels && (pixels->w <= 0 || pixels->h <= 0);
  PushClip(clipEmpty_ ? std::nullopt : pixels);
}

// Index 0 stands for no clip, so real clips start at 1 and clips_ must never be empty. Repeating
// the latest clip reuses its index, and Draw compares indices when batching. Only the latest entry
// is compared: clips A, B, A take three entries.
void DrawList::PushClip(std::optional<SDL_Rect> clip) {
  if (!clip) {
    clip_ = 0;
    return;
  }
  const SDL_Rect& last = clips_.back();
  if (clips_.size() > 1 && last.x == clip->x && last.y == clip->y && last.w == clip->w && last.h == clip->h) {
    clip_ = static_cast<uint32_t>(clips_.size() - 1);
    return;
  }
  clips_.push_back(*clip);
  clip_ = static_cast<uint32_t>(clips_.size() - 1);
}

// Records where the arrays end now as the item's start, so the caller must append its vertices and
// indices before another item is made. Returns null when the current clip hides everything, and
// callers then have to append nothing.
DrawList::Item* DrawList::NewItem(const SortKey& key, SDL_Texture* texture, uint32_t vertexCount,
                                  uint32_t indexCount) {
  if (clipEmpty_) return nullptr;
  Item& item = items_.emplace_back();
  item.cameraDepth = depth_;
  item.sortingLayer = key.sortingLayer;
  item.orderInLayer = key.orderInLayer;
  item.z = key.z;
  item.sequence = static_cast<uint32_t>(items_.size() - 1);
  item.texture = texture;
  item.clip = clip_;
  item.firstVertex = static_cast<uint32_t>(vertices_.size());
  item.vertexCount = vertexCount;
  item.firstIndex = static_cast<uint32_t>(indices_.size());
  item.indexCount = indexCount;
  return &item;
}

void DrawList::AddSprite(const SortKey& key, const Sprite& sprite, const Placement& placement) {
  // A sprite without a texture draws nothing, whereas AddQuad with a null texture fills the quad
  // with plain colour.
  if (!sprite.texture) return;
  AddQuad(key, sprite.texture.get(), sprite.rect, sprite.WorldSize(), sprite.pivot, placement);
}

void DrawList::AddQuad(const SortKey& key, const Texture* texture, SDL_Rect source, glm::vec2 size, glm::vec2 pivot,
                       const Placement& p) {
  Item* item = NewItem(key, texture ? texture->Handle() : nullptr, 4, 6);
  if (!item) return;
  // A flip makes the size negative, which mirrors the quad about its pivot and leaves the pivot in
  // place. With width 2 and pivot 0.25, x runs from -0.5 to 1.5, and flipped from 0.5 to -1.5.
  float w = size.x * p.scale.x * (p.flipX ? -1.f : 1.f);
  float h = size.y * p.scale.y * (p.flipY ? -1.f : 1.f);
  float x0 = -pivot.x * w, x1 = x0 + w;
  float y0 = -pivot.y * h, y1 = y0 + h;

  float u0 = 0.f, v0 = 0.f, u1 = 1.f, v1 = 1.f;  // v0 is the picture's top row
  if (texture && texture->Width() > 0 && texture->Height() > 0) {
    // An empty source rectangle means the whole texture.
    if (source.w <= 0 || source.h <= 0) source = {0, 0, texture->Width(), texture->Height()};
    float tw = static_cast<float>(texture->Width()), th = static_cast<float>(texture->Height());
    u0 = source.x / tw;
    u1 = (source.x + source.w) / tw;
    v0 = source.y / th;
    v1 = (source.y + source.h) / th;
  }
  // Local y0 is the bottom in world space and the top in pixel space.
  float vLow = yUp_ ? v1 : v0, vHigh = yUp_ ? v0 : v1;

  float c = 1.f, s = 0.f;
  if (p.rotation != 0.f) {
    // Whole quarter turns exactly, so they land on whole pixels like upright quads do.
    float quarters = p.rotation / 90.f;
    if (quarters == std::floor(quarters)) {
      constexpr float kCos[] = {1.f, 0.f, -1.f, 0.f};
      // Adding 4 after fmod brings negative turns into range. For -90 degrees, quarters is -1 and
      // q is 3, so c = 0 and s = kCos[2] = -1.
      int q = static_cast<int>(std::fmod(quarters, 4.f) + 4.f) % 4;
      c = kCos[q];
      s = kCos[(q + 3) % 4];
    } else {
      c = std::cos(p.rotation * kDegToRad);
      s = std::sin(p.rotation * kDegToRad);
    }
  }
  SDL_Color color = ToSDL(p.color);
  // Turns the corner about the pivot, moves it to the position and only then maps it to pixels. A
  // positive angle therefore turns counter-clockwise in world space and clockwise in pixel space,
  // where y grows down.
  auto corner = [&](float lx, float ly, float u, float v) {
    glm::vec2 world{p.position.x + lx * c - ly * s, p.position.y + lx * s + ly * c};
    return SDL_Vertex{ToPixels(world), color, SDL_FPoint{u, v}};
  };
  SDL_Vertex q[4] = {corner(x0, y0, u0, vLow), corner(x1, y0, u1, vLow), corner(x1, y1, u1, vHigh),
                     corner(x0, y1, u0, vHigh)};
  // SDL's software renderer blits two triangles that share a diagonal of an axis-aligned
  // rectangle as a plain copy, which assumes u runs along screen x. After a quarter turn
  // u runs along y, and the copy mirrors the picture about that diagonal. Giving the two
  // triangles their own corners (nothing shared) keeps that path away; the triangle fill
  // then draws the turn right. Other quads keep the shared corners and the fast copy.
  bool uAlongScreenY = q[0].position.x == q[1].position.x && q[0].position.y != q[1].position.y;
  // SDL's software copy tears rectangles that reach far past the screen (wide backdrops):
  // upright quads are cut to what can show first, their texture coordinates with them. It
  // also reads outside the picture for some shrunk rectangles given from their bottom
  // corner up (as world space gives them): upright quads start at their top left pixel.
  bool upright = q[0].position.y == q[1].position.y && q[1].position.x == q[2].position.x;
  if (upright) {
    // Nothing has been appended to the arrays yet, so dropping the item is all the undoing a
    // hidden quad needs.
    if (!CutToBounds(q)) {
      items_.pop_back();
      return;
    }
    // Whole vertices are swapped, texture coordinates included, so the picture looks the same and
    // only the starting corner changes.
    if (q[0].position.y > q[2].position.y) std::swap(q[0], q[3]), std::swap(q[1], q[2]);
    if (q[0].position.x > q[1].position.x) std::swap(q[0], q[1]), std::swap(q[3], q[2]);
  }
  if (uAlongScreenY) {
    vertices_.insert(vertices_.end(), {q[0], q[1], q[2], q[0], q[2], q[3]});
    indices_.insert(indices_.end(), {0, 1, 2, 3, 4, 5});
    // NewItem was told 4 vertices. The count has to match what was appended, because Draw copies
    // that many when it merges items.
    item->vertexCount = 6;
  } else {
    vertices_.insert(vertices_.end(), std::begin(q), std::end(q));
    indices_.insert(indices_.end(), {0, 1, 2, 0, 2, 3});
  }
}

bool DrawList::CutToBounds(SDL_Vertex (&q)[4]) const {
  if (bounds_.w <= 0.f || bounds_.h <= 0.f) return true;  // bounds unknown: leave it whole
  const float bx0 = bounds_.x, bx1 = bounds_.x + bounds_.w;
  const float by0 = bounds_.y, by1 = bounds_.y + bounds_.h;
  // Corners 0 and 3 share x, as do 1 and 2; corners 0 and 1 share y, as do 2 and 3.
  const float xa = q[0].position.x, xb = q[1].position.x, ya = q[1].position.y, yb = q[2].position.y;
  // A quad that only touches an edge covers no pixel inside, so it counts as hidden.
  if (std::max(xa, xb) <= bx0 || std::min(xa, xb) >= bx1 || std::max(ya, yb) <= by0 || std::min(ya, yb) >= by1)
    return false;
  // A little past the screen is left alone: only far-reaching quads need the cut.
  constexpr float kSlack = 64.f;
  if (std::min(xa, xb) >= bx0 - kSlack && std::max(xa, xb) <= bx1 + kSlack && std::min(ya, yb) >= by0 - kSlack &&
      std::max(ya, yb) <= by1 + kSlack)
    return true;
  const float ua = q[0].tex_coord.x, ub = q[1].tex_coord.x, va = q[1].tex_coord.y, vb = q[2].tex_coord.y;
  // Moves an edge to the bounds and its u in proportion, so the visible part of the picture does
  // not shift. For x from -1000 to 1000, u from 0 to 1 and bounds 0 to 800, the edges become 0 and
  // 800 with u 0.5 and 0.9. The ratio uses the uncut edges, which is why they were copied out
  // first.
  auto cutX = [&](float x, float& u) {
    float cx = std::clamp(x, bx0, bx1);
    if (cx != x && xb != xa) u = ua + (cx - xa) / (xb - xa) * (ub - ua);
    return cx;
  };
  auto cutY = [&](float y, float& v) {
    float cy = std::clamp(y, by0, by1);
    if (cy != y && yb != ya) v = va + (cy - ya) / (yb - ya) * (vb - va);
    return cy;
  };
  float u0 = ua, u1 = ub, v0 = va, v1 = vb;
  const float x0 = cutX(xa, u0), x1 = cutX(xb, u1), y0 = cutY(ya, v0), y1 = cutY(yb, v1);
  q[0].position = {x0, y0}, q[0].tex_coord = {u0, v0};
  q[1].position = {x1, y0}, q[1].tex_coord = {u1, v0};
  q[2].position = {x1, y1}, q[2].tex_coord = {u1, v1};
  q[3].position = {x0, y1}, q[3].tex_coord = {u0, v1};
  return true;
}

void DrawList::AddRect(const SortKey& key, const Rect& rect, Color color) {
  Placement p;
  p.position = {rect.x, rect.y};
  p.color = color;
  // With pivot (0, 0) the position is the rectangle's low corner, so it covers exactly x to x +
  // width and y to y + height.
  AddQuad(key, nullptr, {}, {rect.width, rect.height}, {0.f, 0.f}, p);
}

// Draws each segment as its own quad, all in one item, so the line sorts as a whole. Four points
// give three segments, or four when closed, the last one running from point 3 back to point 0.
void DrawList::AddLine(const SortKey& key, std::span<const glm::vec2> points, float width, Color color, bool closed) {
  if (points.size() < 2 || width <= 0.f) return;
  size_t segments = closed ? points.size() : points.size() - 1;
  Item* item = NewItem(key, nullptr, 0, 0);
  if (!item) return;
  SDL_Color c = ToSDL(color);
  float half = width * 0.5f;
  for (size_t i = 0; i < segments; ++i) {
    glm::vec2 a = points[i], b = points[(i + 1) % points.size()];
    glm::vec2 d = b - a;
    float len = std::sqrt(d.x * d.x + d.y * d.y);
    // Repeated points have no direction, and dividing by their zero length would spoil the
    // vertices.
    if (len <= 0.f) continue;
    // The segment's normal at half the width: from (0, 0) to (10, 0) with width 2 it is (0, 1), so
    // the quad spans y from -1 to 1.
    glm::vec2 n{-d.y / len * half, d.x / len * half};
    // Indices count from the item's own first vertex, not from the start of the shared array.
    int base = static_cast<int>(item->vertexCount);
    for (glm::vec2 q : {a + n, b + n, b - n, a - n})
      vertices_.push_back(SDL_Vertex{ToPixels(q), c, SDL_FPoint{0.f, 0.f}});
    for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + k);
    item->vertexCount += 4;
    item->indexCount += 6;
  }
  // If every segment was skipped, no geometry was added and the empty item can simply go.
  if (item->indexCount == 0) items_.pop_back();
}

// All indices are checked before an item is made, so a rejected mesh leaves nothing behind.
// Leftover indices that form no full triangle are dropped: 8 indices draw 2 triangles from the
// first 6.
void DrawList::AddMesh(const SortKey& key, const Texture* texture, std::span<const MeshVertex> vertices,
                       std::span<const int> indices) {
  if (vertices.empty() || indices.size() < 3) return;
  int count = static_cast<int>(vertices.size());
  for (int index : indices)
    if (index < 0 || index >= count) return;  // a bad mesh draws nothing rather than garbage
  if (!NewItem(key, texture ? texture->Handle() : nullptr, static_cast<uint32_t>(vertices.size()),
               static_cast<uint32_t>(indices.size() / 3 * 3)))
    return;
  for (const MeshVertex& v : vertices)
    vertices_.push_back(SDL_Vertex{ToPixels(v.position), ToSDL(v.color), SDL_FPoint{v.uv.x, v.uv.y}});
  indices_.insert(indices_.end(), indices.begin(), indices.begin() + indices.size() / 3 * 3);
}

void DrawList::Draw(SDL_Renderer* renderer) {
  lastBatches_ = 0;
  if (items_.empty()) return;
  std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return DrawsBefore(a, b); });

  // Matches no clip index in use, so the first batch always sets the renderer's clip, whatever was
  // set before.
  uint32_t currentClip = UINT32_MAX;
  size_t i = 0;
  while (i < items_.size()) {
    const Item& first = items_[i];
    // Only neighbours in the sorted order are merged. Joining items further apart would draw one
    // of them too early or too late against those between.
    size_t end = i + 1;
    while (end < items_.size() && items_[end].texture == first.texture && items_[end].clip == first.clip) ++end;

    if (first.clip != currentClip) {
      currentClip = first.clip;
      SDL_RenderSetClipRect(renderer, currentClip == 0 ? nullptr : &clips_[currentClip]);
    }
    // A single item is drawn straight from the shared arrays. Its indices already count from its
    // first vertex, so no copy is needed.
    if (end == i + 1) {
      SDL_RenderGeometry(renderer, first.texture, &vertices_[first.firstVertex], static_cast<int>(first.vertexCount),
                         &indices_[first.firstIndex], static_cast<int>(first.indexCount));
    } else {
      batchVertices_.clear();
      batchIndices_.clear();
      for (size_t k = i; k < end; ++k) {
        const Item& item = items_[k];
        // Merged items share one vertex array, so indices move up by the vertices before them: a
        // second quad's 0, 1, 2, 0, 2, 3 becomes 4, 5, 6, 4, 6, 7.
        int base = static_cast<int>(batchVertices_.size());
        batchVertices_.insert(batchVertices_.end(), vertices_.begin() + item.firstVertex,
                              vertices_.begin() + item.firstVertex + item.vertexCount);
        for (uint32_t n = 0; n < item.indexCount; ++n) batchIndices_.push_back(indices_[item.firstIndex + n] + base);
      }
      SDL_RenderGeometry(renderer, first.texture, batchVertices_.data(), static_cast<int>(batchVertices_.size()),
                         batchIndices_.data(), static_cast<int>(batchIndices_.size()));
    }
    ++lastBatches_;
    i = end;
  }
  // The clip is renderer state and would otherwise cut whatever is drawn next.
  SDL_RenderSetClipRect(renderer, nullptr);
}

void DrawList::Clear() {
  items_.clear();
  vertices_.clear();
  indices_.clear();
  // Keeps entry 0, the placeholder for no clip, which PushClip relies on when it looks at the last
  // entry. The mapping, depth and bounds are not reset, so begin a space again before adding more.
  clips_.resize(1);
  clip_ = 0;
  clipEmpty_ = false;
  spaceClip_.reset();
}

}  // namespace dino
