#pragma once
// Draws the world once a frame: every enabled Camera, in depth order, clears its viewport
// and draws the Renderers on the layers it sees, sorted by sorting layer, order and z.
// Visibility changes (OnBecameVisible / OnBecameInvisible) are raised in the same pass.
// Then OnGUI behaviours draw through Gui(), and AfterGUI presents the frame.
//
// The device: the app hands over a window with SetDevice. Otherwise a small offscreen
// device (kDefaultHeadlessSize) is made the first time something needs one (a camera to
// draw, a picture to load, a Gui() call), so worlds without cameras or pictures never make
// one. SetDeviceAllowed(false) keeps a world device-free: visibility and camera maths still
// work at the headless size, pictures do not load.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/object/Ref.h"
#include "platform/object/WorldSystem.h"
#include "platform/render/DrawList.h"
#include "platform/render/ImmediateGui.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/TextureLoader.h"

namespace dino {

class World;
class GameObject;
class Camera;
class Renderer;
class Font;
class TextCache;

class RenderSystem : public WorldSystem {
 public:
  static constexpr glm::ivec2 kDefaultHeadlessSize{320, 180};

  explicit RenderSystem(World& world);
  ~RenderSystem() override;

  World& world() const { return world_; }

  // --- device ---
  void SetDevice(std::unique_ptr<RenderDevice> device);
  // Size of the offscreen device made on demand (only before it exists).
  void SetHeadlessSize(int width, int height);
  void SetDeviceAllowed(bool allowed) { deviceAllowed_ = allowed; }
  // Off: frames are not drawn and Gui() gives nothing (visibility is still decided), for
  // headless runs nobody looks at. Packed pages loaded while it is off are read and checked
  // but decoded only if something draws them later.
  void SetDrawing(bool on) { drawing_ = on; }
  bool Drawing() const { return drawing_; }
  // The device, made on demand; nullptr when not allowed or it cannot be made.
  RenderDevice* Device();
  bool HasDevice() const { return device_ != nullptr; }
  // Pixel size of the output (the headless size while there is no device).
  glm::ivec2 OutputSize() const;

  // --- assets ---
  // A texture or sprite from a file, tied to this device's lifetime (nullptr on failure).
  std::shared_ptr<Texture> LoadTextureFile(const std::string& file);
  std::optional<Sprite> LoadSpriteFile(const std::string& file);
  // A sprite of a packed folder; its page is decoded once while any of its sprites lives.
  std::optional<Sprite> LoadPackedSprite(const SpriteAtlas::Page& page, const AtlasEntry& entry,
                                         const std::string& name);
  // Ties a texture made elsewhere on this renderer (text, decoded pictures) to the device.
  void Adopt(const std::shared_ptr<Texture>& texture);
  TextureLoader* Loader();
  // The shared text cache (default font); nullptr without device or font.
  TextCache* Text();

  // --- settings ---
  SortingLayers& Sorting() { return sorting_; }
  // Colour of the output where no camera clears (also the frame with no camera at all).
  Color emptyColor = Color::Black();

  // --- cameras ---
  // Enabled cameras on active objects, by depth (ties: the order they were found).
  std::vector<Camera*> Cameras() const;
  // The first enabled camera tagged "MainCamera", or nullptr.
  Camera* MainCamera() const;

  // --- the GUI pass ---
  // The immediate GUI of this frame's OnGUI pass; nullptr outside it, without device, or
  // without a font. Draws over every camera.
  ImmediateGui* Gui();
  // The pointer as the GUI sees it. By default it follows finger 0 of the InputSystem each
  // frame (the mouse's position when no finger is down) and its wheel; once set here
  // (tests, tools) the set value is used instead.
  void SetGuiPointer(const PointerState& pointer) { pointer_ = pointer, pointerSet_ = true; }

  // --- output ---
  // Writes the next presented frame (or, headless with nothing pending, the last one) as PNG.
  void RequestScreenshot(std::string path) { screenshotPath_ = std::move(path); }
  // Writes the last drawn frame now (headless: the last presented one).
  bool SaveScreenshot(const std::string& path);
  // Frames drawn so far.
  uint64_t FramesDrawn() const { return framesDrawn_; }
  // Draw calls (batches) of the last frame, over all cameras.
  size_t LastBatchCount() const { return lastBatches_; }

  // WorldSystem
  void Render() override;
  void AfterGUI() override;

 private:
  void UpdateVisibility(const std::vector<Camera*>& cameras, const std::vector<Renderer*>& renderers);
  void SendVisibility(GameObject& object, bool visible);
  void DrawCamera(Camera& camera, const std::vector<Renderer*>& renderers);
  bool EnsureGui();
  void FollowFingers();

  World& world_;
  std::shared_ptr<RenderDevice> device_;
  glm::ivec2 headlessSize_ = kDefaultHeadlessSize;
  bool deviceAllowed_ = true;
  bool drawing_ = true;
  bool deviceFailed_ = false;
  std::shared_ptr<TextureLoader> loader_;  // shared: deferred pages decode through it
  std::unique_ptr<Font> font_;
  std::unique_ptr<TextCache> text_;
  std::unique_ptr<ImmediateGui> gui_;
  bool fontFailed_ = false;
  bool guiPass_ = false;   // between Render and AfterGUI
  bool guiBegun_ = false;  // Gui() was asked for this pass
  PointerState pointer_;
  bool pointerSet_ = false;
  DrawList list_;
  SortingLayers sorting_;
  std::vector<Ref<Renderer>> visible_;  // renderers that were visible after the last pass
  uint64_t visibilityPass_ = 0;
  // Kept between frames so the pass does not allocate.
  std::vector<Renderer*> renderers_;
  std::vector<Renderer*> seenNow_;
  std::vector<Rect> seenRects_;
  std::string screenshotPath_;
  bool drewThisFrame_ = false;
  uint64_t framesDrawn_ = 0;
  size_t lastBatches_ = 0;
};

// Adds the render system to the world (RegisterPlatformTypes does it for every world).
RenderSystem& InstallRender(World& world);

}  // namespace dino
