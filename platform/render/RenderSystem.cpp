/*
 * Draws the world's enabled renderers through its cameras and runs the GUI pass on top. Render
 * works out visibility, draws the cameras in depth order, updates the pointer and opens the GUI
 * pass; Gui then hands out the immediate GUI on demand, and AfterGUI ends it, takes a pending
 * screenshot and presents. The device, texture loader, font and GUI are made on first need, each
 * relying on the device, so replacing the device drops what was built on it. InstallRender adds
 * the system to a world once and registers the asset loaders that use it.
 */
#include "platform/render/RenderSystem.h"

#include <algorithm>

#include <SDL2/SDL.h>
#include <fmt/format.h>

#include "platform/data/Json.h"
#include "platform/input/InputSystem.h"
#include "platform/object/World.h"
#include "platform/render/Camera.h"
#include "platform/render/FrameAnimation.h"
#include "platform/services/PlatformServices.h"
#include "platform/render/Font.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextCache.h"

namespace dino {

namespace {

// Touching counts: a point-sized line on the view's edge is still seen.
bool Touches(const Rect& a, const Rect& b) {
  return a.x <= b.XMax() && b.x <= a.XMax() && a.y <= b.YMax() && b.y <= a.YMax();
}

// A renderer without bounds is not seen by a camera, so it is neither drawn nor reported as
// visible.
bool SeenBy(const Camera& camera, const Rect& seen, Renderer& r, const std::optional<Rect>& bounds) {
  return bounds && camera.SeesLayer(r.gameObject().layer) && Touches(*bounds, seen);
}

}  // namespace

RenderSystem::RenderSystem(World& world) : world_(world) {
  std::string file = SortingLayers::DefaultFile();
  std::error_code ec;
  if (auto text = ReadTextFile(file)) sorting_.LoadJson(*text, file);
  // Cameras and renderers are looked up every frame.
  world.Track<Camera>();
  world.Track<Renderer>();
  // Sprites decoded from bundles get their textures from this system's device.
  if (auto* services = world.GetSystem<PlatformServices>()) services->SetTextureSource([this] { return Loader(); });
}

RenderSystem::~RenderSystem() {
  // The callback set in the constructor holds this, so it must go before the system does.
  if (auto* services = world_.GetSystem<PlatformServices>()) services->SetTextureSource(nullptr);
  // Components and cached assets may outlive this system at teardown; textures keep the
  // device alive (Adopt), and renderers let go of theirs here so it goes soon after.
  for (Renderer* r : world_.FindObjectsOfType<Renderer>(true)) r->ReleaseGraphics();
}

// ---- device ----

void RenderSystem::SetDevice(std::unique_ptr<RenderDevice> device) {
  // The GUI is built on the text cache, and the text cache and loader on the device's renderer, so
  // they are released in that order, ahead of the device.
  gui_.reset();
  text_.reset();
  loader_.reset();
  device_ = std::shared_ptr<RenderDevice>(std::move(device));
  deviceFailed_ = false;
}

void RenderSystem::SetHeadlessSize(int width, int height) {
  if (device_) {
    Log::Warning("RenderSystem: the headless size is fixed once the device exists");
    return;
  }
  headlessSize_ = {std::max(1, width), std::max(1, height)};
}

RenderDevice* RenderSystem::Device() {
  // A failed creation is remembered, so the error is logged once and not every frame; SetDevice
  // allows a new try.
  if (device_ || !deviceAllowed_ || deviceFailed_) return device_.get();
  std::string error;
  auto device = RenderDevice::CreateHeadless(headlessSize_.x, headlessSize_.y, &error);
  if (!device) {
    deviceFailed_ = true;
    Log::Error("RenderSystem: no offscreen device: " + error);
    return nullptr;
  }
  device->Clear(emptyColor);
  device_ = std::shared_ptr<RenderDevice>(std::move(device));
  return device_.get();
}

// Before a device exists this is the size a headless one would get.
glm::ivec2 RenderSystem::OutputSize() const { return device_ ? device_->OutputSize() : headlessSize_; }

// ---- assets ----

TextureLoader* RenderSystem::Loader() {
  if (!loader_ && Device()) loader_ = std::make_shared<TextureLoader>(device_->Renderer());
  return loader_.get();
}

// The texture shares ownership of the device, because an SDL texture is destroyed along with its
// renderer. A texture held in a cache can so outlast this system.
void RenderSystem::Adopt(const std::shared_ptr<Texture>& texture) {
  if (texture && device_) texture->KeepOwnerAlive(device_);
}

std::shared_ptr<Texture> RenderSystem::LoadTextureFile(const std::string& file) {
  TextureLoader* loader = Loader();
  if (!loader) {
    Log::Warning(fmt::format("RenderSystem: no device to load '{}'", file));
    return nullptr;
  }
  auto texture = loader->LoadTexture(file);
  Adopt(texture);
  return texture;
}

std::optional<Sprite> RenderSystem::LoadSpriteFile(const std::string& file) {
  TextureLoader* loader = Loader();
  if (!loader) {
    Log::Warning(fmt::format("RenderSystem: no device to load '{}'", file));
    return std::nullopt;
  }
  auto sprite = loader->LoadSprite(file);
  if (sprite) Adopt(sprite->texture);
  return sprite;
}

std::optional<Sprite> RenderSystem::LoadPackedSprite(const SpriteAtlas::Page& page, const AtlasEntry& entry,
                                                     const std::string& name) {
  TextureLoader* loader = Loader();
  if (!loader) {
    Log::Warning(fmt::format("RenderSystem: no device to load '{}'", name));
    return std::nullopt;
  }
  auto texture = loader->LoadPage(page.file, drawing_);
  if (!texture) return std::nullopt;
  // The entries were laid out for the size in the index; on a page of another size they would cut
  // out the wrong pixels. The Sprite loader then falls back to the art file.
  if (texture->Width() != page.index.width || texture->Height() != page.index.height) {
    Log::Error(fmt::format("RenderSystem: page '{}' is {}x{}, its index says {}x{}", page.file, texture->Width(),
                           texture->Height(), page.index.width, page.index.height));
    return std::nullopt;
  }
  auto sprite = TextureLoader::SpriteOnPage(std::move(texture), entry, name);
  if (sprite) Adopt(sprite->texture);
  return sprite;
}

TextCache* RenderSystem::Text() {
  if (text_) return text_.get();
  // A missing font is remembered and reported once, while a missing device is asked for again on
  // the next call.
  if (fontFailed_ || !Device()) return nullptr;
  font_ = Font::OpenDefault();
  if (!font_) {
    fontFailed_ = true;
    Log::Error("RenderSystem: no font, text and the GUI pass are off");
    return nullptr;
  }
  text_ = std::make_unique<TextCache>(device_->Renderer(), *font_);
  return text_.get();
}

// ---- cameras ----

std::vector<Camera*> RenderSystem::Cameras() const {
  std::vector<Camera*> out;
  for (Camera* c : world_.FindObjectsOfType<Camera>())
    if (c->enabled()) out.push_back(c);
  // Stable, so cameras of equal depth keep the order in which they were found.
  std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return out;
}

Camera* RenderSystem::MainCamera() const {
  // The first enabled camera with the tag wins; depth plays no part.
  for (Camera* c : world_.FindObjectsOfType<Camera>())
    if (c->enabled() && c->gameObject().CompareTag("MainCamera")) return c;
  return nullptr;
}

// ---- the frame ----

void RenderSystem::Render() {
  drewThisFrame_ = false;
  guiBegun_ = false;
  lastBatches_ = 0;

  std::vector<Camera*> cameras = Cameras();
  std::vector<Renderer*>& renderers = renderers_;
  // Fills a member vector, so its memory is reused from frame to frame.
  world_.FindObjectsOfType<Renderer>(renderers);
  std::erase_if(renderers, [](Renderer* r) { return !r->enabled(); });

  // Done before the device check, so visibility hooks also run when nothing is drawn.
  UpdateVisibility(cameras, renderers);

  // A device is made for cameras to draw into; without cameras, only an existing one is cleared.
  RenderDevice* device = cameras.empty() ? device_.get() : Device();
  if (device && drawing_) {
    device->Clear(emptyColor);
    for (Camera* camera : cameras) DrawCamera(*camera, renderers);
    drewThisFrame_ = true;
  }
  FollowFingers();
  // From here until AfterGUI, Gui may hand out the GUI.
  guiPass_ = true;
}

void RenderSystem::FollowFingers() {
  // While pointerSet_ is true, input leaves the pointer alone.
  if (pointerSet_) return;
  auto* input = world_.GetSystem<InputSystem>();
  if (!input) return;
  float height = static_cast<float>(OutputSize().y);
  // Input counts y up from the bottom, the GUI down from the top: at height 720, y 700 becomes 20.
  auto toGui = [height](glm::vec2 p) { return glm::vec2(p.x, height - p.y); };
  PointerState next;
  // The positions carry over, so the pointer stays where it was when there is neither mouse nor
  // finger. Buttons, wheel and delta are not copied from the last frame.
  next.position = pointer_.position;
  next.pressPosition = pointer_.pressPosition;
  // A mouse shows where it is without a press; the wheel scrolls what it is over.
  if (auto mouse = input->MousePosition()) next.position = toGui(*mouse);
  next.wheel = input->Wheel().y;
  if (const Finger* f = input->GetFinger(0)) {
    // A finger takes precedence over the mouse position set above.
    next.position = toGui(f->position);
    next.pressPosition = toGui(f->startPosition);
    // In the frame the finger lifts, the pointer is released and no longer down.
    next.down = !f->up;
    next.pressed = f->down;
    next.released = f->up;
    // A movement has no origin to shift, so its y just changes sign.
    next.delta = glm::vec2(f->delta.x, -f->delta.y);
  }
  pointer_ = next;
}

void RenderSystem::DrawCamera(Camera& camera, const std::vector<Renderer*>& renderers) {
  SDL_Renderer* sdl = device_->Renderer();
  OrthoCamera ortho = camera.Ortho();
  if (camera.clearFlags == CameraClearFlags::SolidColor) {
    Rect vp = ortho.ViewportPixels();
    float screenH = static_cast<float>(ortho.ScreenHeight());
    // SDL wants the top edge: on a 720-pixel screen a viewport with y 0 and height 360 starts at
    // row 360. Adding 0.5 before the cast rounds to the nearest pixel.
    SDL_Rect fill{static_cast<int>(vp.x + 0.5f), static_cast<int>(screenH - vp.YMax() + 0.5f),
                  static_cast<int>(vp.width + 0.5f), static_cast<int>(vp.height + 0.5f)};
    SDL_Color c = ToSDL(camera.backgroundColor);
    SDL_RenderSetClipRect(sdl, nullptr);
    // The background replaces what is there; with blending on, a translucent colour would mix with
    // the cameras drawn before.
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(sdl, &fill);
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
  }
  list_.Clear();
  list_.BeginCamera(ortho);
  Rect seen = ortho.VisibleWorldRect();
  for (Renderer* r : renderers) {
    if (!SeenBy(camera, seen, *r, r->Bounds())) continue;
    world_.Guard(*r, "Submit", [&] { r->Submit(list_, camera); });
  }
  list_.Draw(sdl);
  // Added up over the cameras; Render sets it to 0 at the start of the frame.
  lastBatches_ += list_.LastBatchCount();
  list_.Clear();
  SDL_RenderSetClipRect(sdl, nullptr);
}

void RenderSystem::UpdateVisibility(const std::vector<Camera*>& cameras, const std::vector<Renderer*>& renderers) {
  seenRects_.clear();
  for (Camera* c : cameras) seenRects_.push_back(c->VisibleWorldRect());

  // Stamping a renderer with this pass's number lets the loop over the old list tell whether it is
  // still seen without searching the new one.
  ++visibilityPass_;
  std::vector<Renderer*>& now = seenNow_;
  now.clear();
  for (Renderer* r : renderers) {
    std::optional<Rect> bounds = r->Bounds();
    for (size_t i = 0; i < cameras.size(); ++i)
      if (SeenBy(*cameras[i], seenRects_[i], *r, bounds)) {
        now.push_back(r);
        r->seenInPass_ = visibilityPass_;
        // One camera is enough, and stopping here keeps the renderer from being listed twice.
        break;
      }
  }
  // Most frames see what the last one saw: nothing to tell anyone.
  if (now.size() == visible_.size() &&
      std::equal(now.begin(), now.end(), visible_.begin(), [](Renderer* r, const Ref<Renderer>& was) { return was.Get() == r; }))
    return;

  // Renderers that were visible and no longer are (disabled, deactivated, out of view).
  std::vector<Ref<Renderer>> before;
  // Takes the old list out and leaves visible_ empty, to be refilled below. If just the order
  // changed, the visible_ flags of the renderers keep hooks from being sent again.
  before.swap(visible_);
  for (auto& ref : before) {
    Renderer* r = ref.Get();
    // An entry may be gone by now, as these are references that can turn null, and an earlier hook
    // in this loop may have destroyed its object.
    if (!r || r->seenInPass_ == visibilityPass_ || !r->visible_) continue;
    r->visible_ = false;
    SendVisibility(r->gameObject(), false);
  }
  for (Renderer* r : now) {
    visible_.emplace_back(r);
    if (r->visible_) continue;
    r->visible_ = true;
    SendVisibility(r->gameObject(), true);
  }
}

void RenderSystem::SendVisibility(GameObject& object, bool visible) {
  // A hook may destroy the object. keep is tested before each step, so the loop ends without
  // touching the component list again.
  Ref<GameObject> keep(&object);
  const auto& components = object.Components();
  for (size_t i = 0; keep && i < components.size(); ++i) {
    auto* b = dynamic_cast<Behaviour*>(components[i].get());
    // Components that are not behaviours, or are already being destroyed, get no call.
    if (!b || b->IsDestroying()) continue;
    if (visible && (b->Hooks() & kHookBecameVisible))
      world_.Guard(*b, "OnBecameVisible", [b] { b->OnBecameVisible(); });
    else if (!visible && (b->Hooks() & kHookBecameInvisible))
      world_.Guard(*b, "OnBecameInvisible", [b] { b->OnBecameInvisible(); });
  }
}

// ---- the GUI pass ----

bool RenderSystem::EnsureGui() {
  if (gui_) return true;
  TextCache* text = Text();
  if (!text) return false;
  gui_ = std::make_unique<ImmediateGui>(*text);
  return true;
}

ImmediateGui* RenderSystem::Gui() {
  // Null outside the GUI pass or with drawing off, so callers have to check the result.
  if (!guiPass_ || !drawing_) return nullptr;
  if (!guiBegun_) {
    if (!EnsureGui()) return nullptr;
    // No camera has drawn in this frame, so the screen is cleared here. EnsureGui needed a device
    // for the text cache, so device_ is set by now.
    if (!drewThisFrame_) {
      device_->Clear(emptyColor);
      drewThisFrame_ = true;
    }
    glm::ivec2 size = OutputSize();
    gui_->Begin(size.x, size.y, pointer_);
    // Later calls in the same pass get the GUI already begun.
    guiBegun_ = true;
  }
  return gui_.get();
}

void RenderSystem::AfterGUI() {
  if (guiBegun_) gui_->End(device_->Renderer());
  guiPass_ = false;
  guiBegun_ = false;
  // Nothing was drawn, so nothing is presented and a requested screenshot waits for a later frame.
  if (!drewThisFrame_) return;
  // A window's back buffer is only readable before Present.
  if (!screenshotPath_.empty() && !device_->IsHeadless()) {
    device_->SaveScreenshot(screenshotPath_);
    screenshotPath_.clear();
  }
  device_->Present();
  ++framesDrawn_;
  // Reached with a path just for a headless device, as the windowed branch above has cleared it.
  if (!screenshotPath_.empty()) {
    device_->SaveScreenshot(screenshotPath_);
    screenshotPath_.clear();
  }
}

bool RenderSystem::SaveScreenshot(const std::string& path) {
  if (!device_) {
    Log::Error(fmt::format("RenderSystem: nothing drawn, no screenshot '{}'", path));
    return false;
  }
  return device_->SaveScreenshot(path);
}

// ---- installation ----

RenderSystem& InstallRender(World& world) {
  // A second call returns the system already there and does not register the loaders again.
  if (auto* existing = world.GetSystem<RenderSystem>()) return *existing;
  RenderSystem& system = world.AddSystem<RenderSystem>(world);
  AssetCache& assets = world.Assets();
  // The loaders keep the world and look the render system up at each load, so they return null if
  // it is no longer there.
  World* w = &world;
  assets.RegisterLoader<SpriteAtlas>([w](const std::string& folder) {
    return SpriteAtlas::Load(w->ResourceFolders(), folder);
  });
  // The packed form first (what the build made), else the art itself.
  assets.RegisterLoader<Sprite>([w](const std::string& path) -> std::shared_ptr<Sprite> {
    auto* render = w->GetSystem<RenderSystem>();
    if (!render) return nullptr;
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash);
    if (auto atlas = w->Assets().Load<SpriteAtlas>(folder)) {
      // Path "ui/icons/star" gives folder "ui/icons" and name "star". Without a slash, npos + 1
      // wraps to 0, so the whole path is the name and the folder is empty.
      auto [page, entry] = atlas->Find(std::string_view(path).substr(slash + 1));
      if (entry)
        if (auto sprite = render->LoadPackedSprite(*page, *entry, path)) return std::make_shared<Sprite>(std::move(*sprite));
    }
    // Reached when there is no atlas, no entry of that name, or its page failed to load.
    auto file = w->ResourceFolders().Resolve(path, {".svg", ".png"});
    if (!file) return nullptr;
    auto sprite = render->LoadSpriteFile(*file);
    return sprite ? std::make_shared<Sprite>(std::move(*sprite)) : nullptr;
  });
  assets.RegisterLoader<Texture>([w](const std::string& path) -> std::shared_ptr<Texture> {
    auto file = w->ResourceFolders().Resolve(path, {".png", ".svg"});
    if (!file) return nullptr;
    auto* render = w->GetSystem<RenderSystem>();
    return render ? render->LoadTextureFile(*file) : nullptr;
  });
  assets.RegisterLoader<FrameAnimation>([w](const std::string& path) -> std::shared_ptr<FrameAnimation> {
    auto file = w->ResourceFolders().Resolve(path, {".anim.json"});
    if (!file) return nullptr;
    auto text = ReadTextFile(*file);
    if (!text) return nullptr;
    auto animation = FrameAnimation::Parse(*text, *file, w->Assets());
    if (animation) animation->name = path;
    return animation;
  });
  return system;
}

}  // namespace dino
