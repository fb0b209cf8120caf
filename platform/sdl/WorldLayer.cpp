#include "platform/sdl/WorldLayer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/sdl/PicturePainter.h"

namespace rollmaze {
namespace {

bool Same(Rgba8 a, Rgba8 b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// The columns of `rect`, [from, to) in whole pixels, that any of `over` reaches, joined and in order.
std::vector<std::pair<int, int>> ReachedColumns(const SDL_Rect& rect, const std::vector<PixelRect>& over) {
  std::vector<std::pair<int, int>> columns;
  for (const PixelRect& r : over) {
    if (!(r.y < rect.y + rect.h && rect.y < r.y + r.h)) continue;
    const int from = std::max(rect.x, int(std::floor(r.x))), to = std::min(rect.x + rect.w, int(std::ceil(r.x + r.w)));
    if (from < to) columns.emplace_back(from, to);
  }
  std::sort(columns.begin(), columns.end());
  std::vector<std::pair<int, int>> joined;
  for (const auto& c : columns) {
    if (!joined.empty() && c.first <= joined.back().second)
      joined.back().second = std::max(joined.back().second, c.second);
    else
      joined.push_back(c);
  }
  return joined;
}

void Clear(SDL_Renderer* renderer, Rgba8 c) {
  SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, 255);
  SDL_RenderClear(renderer);
}

// A texture for `w` x `h` pixels, a column wider than that, not blended; null when it cannot be
// made. SDL's software copy of rows that are whole 16-byte runs writes past the cache, and what the
// frame then blends over the copy is read back from memory: on a machine whose caches are fast next
// to its memory that made the heaviest frame a quarter dearer. The spare column keeps copies off
// that path.
SDL_Texture* MakeTexture(SDL_Renderer* renderer, int w, int h) {
  SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w + 1, h);
  if (t && SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE) != 0) {
    SDL_DestroyTexture(t);
    t = nullptr;
  }
  return t;
}

SDL_Rect Whole(Vec2 size) { return {0, 0, int(size.x), int(size.y)}; }

// An event watch can run on another thread, so it only sets an atomic flag; Valid reads it at the
// next Draw.
int NoteLostTargets(void* layer, SDL_Event* event) {
  if (event->type == SDL_RENDER_TARGETS_RESET || event->type == SDL_RENDER_DEVICE_RESET)
    static_cast<std::atomic<bool>*>(layer)->store(true);
  return 0;
}

}  // namespace

WorldLayer::WorldLayer() { SDL_AddEventWatch(NoteLostTargets, &lost_); }

WorldLayer::~WorldLayer() {
  SDL_DelEventWatch(NoteLostTargets, &lost_);
  Forget();
}

size_t WorldLayer::Settle(const PicturePainter& painter, const std::vector<DrawCommand>& commands,
                          const std::vector<const void*>& keys, Vec2 screen) {
  std::swap(previous_, tracked_);
  tracked_.clear();
  size_t settled = 0;
  bool run = true;
  for (size_t i = 0; i < commands.size(); ++i) {
    // The same source usually sits at the same place as last frame; look further only when not.
    auto match = [&](const Tracked& t) { return t.key == keys[i]; };
    const Tracked* before = i < previous_.size() && match(previous_[i]) ? &previous_[i] : nullptr;
    if (!before) {
      auto it = std::find_if(previous_.begin(), previous_.end(), match);
      before = it != previous_.end() ? &*it : nullptr;
    }
    bool same = before && painter.SamePixels(before->last, commands[i], screen);
    uint32_t still = same ? before->still + 1 : 0;
    uint32_t wait = before ? before->wait : kSettleFrames;
    // What moves again once settled waits twice as long next time, so that it costs the layer
    // fewer redraws.
    if (before && !same && before->still >= before->wait) wait = std::min(wait * 2, kLongestSettle);
    tracked_.push_back({keys[i], commands[i], still, wait});
    // A background first seen, to be written straight, joins at once: drawn directly it would be
    // decoded into a copy first, and then again into the layer. One that moves later waits as the
    // rest does, drawn from its copy meanwhile.
    run = run && (still >= wait || (i == 0 && !before && painter.Replaces(commands[0], screen)));
    settled += run;
  }
  return settled;
}

bool WorldLayer::Valid(const PicturePainter& painter, const std::vector<DrawCommand>& commands, Rgba8 background,
                       Vec2 screen) const {
  if (!texture_ || lost_ || cached_.empty() || size_.x != screen.x || size_.y != screen.y ||
      !Same(background, background_) || commands.size() < cached_.size())
    return false;
  for (size_t i = 0; i < cached_.size(); ++i)
    if (!painter.SamePixels(cached_[i], commands[i], screen)) return false;
  return true;
}

bool WorldLayer::Redraw(SDL_Renderer* renderer, PicturePainter& painter, const std::vector<DrawCommand>& commands,
                        size_t count, Rgba8 background, Vec2 screen) {
  // A background is written straight from its file, so that its copy and the layer never both
  // take memory.
  bool straight = count > 0 && painter.Replaces(commands[0], screen);
  if (straight) painter.ReleaseCopy(commands[0]);
  if (!texture_ || size_.x != screen.x || size_.y != screen.y) {
    Forget();
    texture_ = MakeTexture(renderer, int(screen.x), int(screen.y));
    size_ = screen;
    if (!texture_) return false;
  }
  lost_ = false;
  SDL_Texture* target = SDL_GetRenderTarget(renderer);
  if (SDL_SetRenderTarget(renderer, texture_) != 0) return false;
  Clear(renderer, background);
  // A batching renderer would run the queued clear after the straight write: run it now.
  if (straight) SDL_RenderFlush(renderer);
  size_t first = 0;
  if (straight && painter.WriteStraight(commands[0], texture_, screen))
    first = 1;
  else if (straight)
    Clear(renderer, background);  // half written: the ordinary way then
  for (size_t i = first; i < count; ++i) painter.Draw(commands[i], screen);
  SDL_SetRenderTarget(renderer, target);
  cached_.assign(commands.begin(), commands.begin() + std::ptrdiff_t(count));
  background_ = background;
  ++redraws_;
  return true;
}

void WorldLayer::Forget() {
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
  Free(tinted_);
  Free(over_);
  cached_.clear();
}

bool WorldLayer::CopyOver(SDL_Renderer* renderer, PicturePainter& painter, const DrawCommand& command, Vec2 screen,
                          const std::vector<PixelRect>& drawnOver) {
  PixelRect covered;
  if (!shown_ || !painter.BlendsRectangle(command, screen, covered)) return false;
  const SDL_Rect pixels{int(covered.x), int(covered.y), int(covered.w), int(covered.h)};
  if (!MakeTinted(renderer, painter, over_, pixels, command.tint)) return false;
  // Blending is pixel by pixel: the columns that what was drawn over the layer reaches are blended
  // on the screen, the rest copied, and together they are what one blend of it all would be.
  std::vector<PixelRect> over(drawnOver);
  if (tintedOver_) over.push_back(*tintedOver_);
  int x = pixels.x;
  auto copyTo = [&](int end) {
    if (end <= x) return;
    const SDL_Rect from{x - pixels.x, 0, end - x, pixels.h}, at{x, pixels.y, end - x, pixels.h};
    SDL_RenderCopy(renderer, over_.texture, &from, &at);
  };
  for (const auto& [from, to] : ReachedColumns(pixels, over)) {
    copyTo(from);
    painter.Fill({float(from), float(pixels.y), float(to - from), float(pixels.h)}, command.tint, screen);
    blendedOver_ += uint64_t(to - from) * uint64_t(pixels.h);
    x = to;
  }
  copyTo(pixels.x + pixels.w);
  ++copiesOver_;
  return true;
}

bool WorldLayer::MakeTinted(SDL_Renderer* renderer, PicturePainter& painter, TintedCopy& copy, const SDL_Rect& pixels,
                            Rgba8 tint) {
  const bool sameSize = copy.texture && copy.pixels.w == pixels.w && copy.pixels.h == pixels.h;
  if (sameSize && copy.at == redraws_ && Same(copy.tint, tint) && copy.pixels.x == pixels.x &&
      copy.pixels.y == pixels.y)
    return true;
  if (!sameSize) {
    Free(copy);
    if (!(copy.texture = MakeTexture(renderer, pixels.w, pixels.h))) return false;
  }
  SDL_Texture* target = SDL_GetRenderTarget(renderer);
  const Vec2 size{float(pixels.w), float(pixels.h)};
  const SDL_Rect inside = Whole(size);
  const bool made =
      SDL_SetRenderTarget(renderer, copy.texture) == 0 && SDL_RenderCopy(renderer, texture_, &pixels, &inside) == 0;
  if (made) painter.Fill({0, 0, size.x, size.y}, tint, size);
  SDL_SetRenderTarget(renderer, target);
  copy.pixels = made ? PixelRect{float(pixels.x), float(pixels.y), size.x, size.y} : PixelRect{};
  copy.at = redraws_;
  copy.tint = tint;
  return made;
}

void WorldLayer::Free(TintedCopy& copy) {
  if (copy.texture) SDL_DestroyTexture(copy.texture);
  copy = {};
}

bool WorldLayer::CopyTinted(SDL_Renderer* renderer, PicturePainter& painter, const DrawCommand& command,
                            Vec2 screen) {
  PixelRect covered;
  // A smaller rectangle blends for less than the tinted copy costs to make.
  if (!painter.BlendsRectangle(command, screen, covered) || covered.w * covered.h * 4 < screen.x * screen.y)
    return false;
  if (!MakeTinted(renderer, painter, tinted_, Whole(screen), command.tint)) return false;
  SDL_Rect pixels{int(covered.x), int(covered.y), int(covered.w), int(covered.h)};
  tintedOver_ = covered;
  return SDL_RenderCopy(renderer, tinted_.texture, &pixels, &pixels) == 0;
}

void WorldLayer::Extend(SDL_Renderer* renderer, PicturePainter& painter, const std::vector<DrawCommand>& commands,
                        size_t count, Vec2 screen) {
  SDL_Texture* target = SDL_GetRenderTarget(renderer);
  if (SDL_SetRenderTarget(renderer, texture_) == 0) {
    for (size_t i = cached_.size(); i < count; ++i) painter.Draw(commands[i], screen);
    cached_.insert(cached_.end(), commands.begin() + std::ptrdiff_t(cached_.size()),
                   commands.begin() + std::ptrdiff_t(count));
    ++redraws_;
  }
  SDL_SetRenderTarget(renderer, target);
}

size_t WorldLayer::Draw(SDL_Renderer* renderer, PicturePainter& painter, const std::vector<DrawCommand>& commands,
                        const std::vector<const void*>& keys, Rgba8 background, Vec2 screen) {
  size_t settled = Settle(painter, commands, keys, screen);
  shown_ = false;
  tintedOver_.reset();
  if (!Valid(painter, commands, background, screen)) {
    cached_.clear();
    // With nothing settled the layer's memory goes too, for the pictures drawn directly meanwhile.
    if (settled == 0) Forget();
    if (settled == 0 || !Redraw(renderer, painter, commands, settled, background, screen)) {
      Clear(renderer, background);
      return 0;
    }
  } else if (settled > cached_.size()) {
    // What settled since sits on top of what the layer holds: drawn on, not drawn again.
    Extend(renderer, painter, commands, settled, screen);
  }
  const SDL_Rect whole = Whole(screen);
  shown_ = SDL_RenderCopy(renderer, texture_, &whole, nullptr) == 0;
  size_t next = cached_.size();
  if (next < commands.size() && CopyTinted(renderer, painter, commands[next], screen)) return next + 1;
  Free(tinted_);  // its memory is not kept for a rectangle gone
  return next;
}

}  // namespace rollmaze
