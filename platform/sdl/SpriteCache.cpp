/*
 * Turns picture files into textures at the sizes they are drawn at, and keeps them for reuse. Get
 * finds or creates the record for a name, checking its size but making no texture; Scaled, Full
 * and Turned make textures from that record on demand. Make decodes into a streaming texture,
 * while MakeTurned draws the full-size texture into a render target. Scaled and turned copies
 * remember the frame of their last use, and idle ones are dropped when the same picture gains
 * another copy of that kind. PictureSize and DecodePicture need no cache and also serve the window
 * icon.
 */
#include "platform/sdl/SpriteCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <iostream>

#include "platform/BoundedFile.h"
#include "platform/ContentLimits.h"
#include "platform/sdl/ScaledPng.h"

namespace rollmaze {
namespace {

// A name that would leave the sprites folder is no sprite.
bool PlainFileName(std::string_view name) {
  return !name.empty() && name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
         name != "." && name != "..";
}

// Any picture SDL_image reads, in 32-bit pixels: the way for files the row decoder does not take.
SDL_Surface* DecodeWhole(const std::filesystem::path& file) {
  SDL_Surface* s = IMG_Load(file.string().c_str());
  // Returned as it is when loading failed or the format already matches; otherwise the caller gets
  // a converted copy, or null if converting fails. The caller frees the result.
  if (!s || s->format->format == SDL_PIXELFORMAT_ABGR8888) return s;
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(s);
  return converted;
}

bool DecodeWholeScaled(const std::filesystem::path& file, int width, int height, uint32_t* pixels, int pitch) {
  SDL_Surface* source = DecodeWhole(file);
  if (!source) return false;
  // This surface only wraps the caller's buffer: the stretch writes straight into it, and freeing
  // the surface leaves the pixels alone. The stretch needs both surfaces in the same 32-bit
  // format, which is why DecodeWhole converts.
  SDL_Surface* target =
      SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, pitch, SDL_PIXELFORMAT_ABGR8888);
  bool ok = target && SDL_SoftStretchLinear(source, nullptr, target, nullptr) == 0;
  SDL_FreeSurface(target);
  SDL_FreeSurface(source);
  return ok;
}

// Whether every pixel, masked by `mask`, equals `mask` (all opaque, or all opaque white).
bool All(const uint32_t* pixels, int width, int height, int pitch, uint32_t mask) {
  for (int y = 0; y < height; ++y) {
    // Rows are stepped in bytes, because the pitch may exceed width * 4: a row of 3 pixels takes
    // 12 bytes but may be stored in 16.
    const auto* row = reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(pixels) + y * pitch);
    for (int x = 0; x < width; ++x)
      if ((row[x] & mask) != mask) return false;
  }
  return true;
}

template <class Copy>
void Free(Copy& copy) {
  // Resetting the copy clears its pointer, so a second call would destroy nothing.
  if (copy.texture) SDL_DestroyTexture(copy.texture);
  copy = {};
}

// Drops the copies not drawn for SpriteCache::kKeepFrames.
template <class Copy>
void DropUnused(std::vector<Copy>& copies, uint64_t frame) {
  std::erase_if(copies, [&](Copy& c) {
    // Adding on the left avoids a subtraction that would wrap around in the first frames, the
    // counter being unsigned. A copy last used in frame 10 is kept up to and including frame 10 +
    // kKeepFrames.
    if (c.lastUsed + SpriteCache::kKeepFrames >= frame) return false;
    Free(c);
    return true;
  });
}

}  // namespace

std::string PictureSize(const std::filesystem::path& file, int& width, int& height) {
  if (std::string problem = PngHeaderSize(file, width, height); !problem.empty()) return problem;
  if (width < 1 || height < 1) return "a picture of no pixels";
  // The product is computed in long long so that it cannot overflow an int.
  if (width > ContentLimits::kPictureSide || height > ContentLimits::kPictureSide ||
      (long long)width * height > ContentLimits::kPicturePixels)
    return "a picture of " + std::to_string(width) + " x " + std::to_string(height) + " pixels, over the limit of " +
           std::to_string(ContentLimits::kPictureSide) + " a side and " +
           std::to_string(ContentLimits::kPicturePixels) + " in all";
  return {};
}

bool DecodePicture(const std::filesystem::path& file, int width, int height, uint32_t* pixels, int pitch) {
  // The row decoder goes first; if it fails, the whole-file way stretches over the entire buffer
  // and so replaces any rows already written.
  return DecodePngScaled(file, width, height, pixels, pitch) || DecodeWholeScaled(file, width, height, pixels, pitch);
}

SpriteCache::SpriteCache(SDL_Renderer* renderer, std::filesystem::path spritesDir)
    : renderer_(renderer), dir_(std::move(spritesDir)) {
  if (SDL_Surface* pixel = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ABGR8888)) {
    // With every channel at 255, a copy shows exactly the colour and alpha modulation set on the
    // texture.
    SDL_FillRect(pixel, nullptr, 0xffffffffu);
    white_ = SDL_CreateTextureFromSurface(renderer_, pixel);
    SDL_FreeSurface(pixel);
  }
  if (white_) SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
}

SpriteCache::~SpriteCache() {
  for (auto& [name, picture] : pictures_) {
    // Null entries are names that Get could not load. The renderer must still exist here, since
    // destroying it frees its textures too.
    if (!picture) continue;
    for (ScaledPicture& s : picture->scaled) Free(s);
    for (TurnedPicture& t : picture->turned) Free(t);
    if (picture->full) SDL_DestroyTexture(picture->full);
  }
  if (white_) SDL_DestroyTexture(white_);
}

Picture* SpriteCache::Get(std::string_view name) {
  // A null result is remembered as well, so a bad name is reported once and its file is not tried
  // again.
  if (auto it = pictures_.find(name); it != pictures_.end()) return it->second.get();
  std::unique_ptr<Picture> picture;
  if (PlainFileName(name)) {
    std::filesystem::path file = dir_ / (std::string(name) + ".png");
    int w = 0, h = 0;
    if (const std::string problem = PictureSize(file, w, h); problem.empty()) {
      picture = std::make_unique<Picture>();
      picture->file = file;
      picture->width = w;
      picture->height = h;
    } else {
      std::cerr << "sprite '" << name << "': cannot load " << file.string() << ": " << problem << "\n";
    }
  } else {
    std::cerr << "sprite '" << name << "': not a sprite name\n";
  }
  return pictures_.emplace(std::string(name), std::move(picture)).first->second.get();
}

// Decodes the picture at this size straight into a locked texture. A texture that cannot be
// created or locked leaves `failed` unset, so a later call may try again; a decoding failure sets
// it.
ScaledPicture SpriteCache::Make(Picture& picture, int width, int height) {
  SDL_Texture* texture =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STREAMING, width, height);
  void* pixels = nullptr;
  int pitch = 0;
  if (!texture || SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) {
    if (texture) SDL_DestroyTexture(texture);
    return {};
  }
  auto* out = static_cast<uint32_t*>(pixels);
  bool ok = DecodePicture(picture.file, width, height, out, pitch);
  // Both scans must come before the unlock, after which the pixel pointer is no longer valid.
  // White implies opaque, so the second scan is skipped for a picture with transparency.
  bool opaque = ok && All(out, width, height, pitch, 0xff000000u);
  bool white = opaque && All(out, width, height, pitch, 0xffffffffu);
  SDL_UnlockTexture(texture);
  if (!ok) {
    // Stops Scaled and Full from decoding the same bad file on every frame.
    picture.failed = true;
    std::cerr << "sprite " << picture.file.string() << ": cannot decode: " << IMG_GetError() << "\n";
    SDL_DestroyTexture(texture);
    return {};
  }
  picture.opaque = opaque;
  picture.white = white;
  return {texture, width, height, opaque, white, frame_};
}

// Only an exact size matches: a 64 x 64 copy does not serve 64 x 65. The returned pointer lasts
// until the next Scaled or Release for this picture, as adding or erasing copies can move the
// others.
const ScaledPicture* SpriteCache::Scaled(Picture& picture, int width, int height) {
  if (picture.failed || width < 1 || height < 1 || width > kMaxScaledSide || height > kMaxScaledSide)
    return nullptr;
  for (ScaledPicture& s : picture.scaled) {
    if (s.width == width && s.height == height) {
      s.lastUsed = frame_;
      return &s;
    }
  }
  ScaledPicture made = Make(picture, width, height);
  if (!made.texture) return nullptr;
  DropUnused(picture.scaled, frame_);
  picture.scaled.push_back(made);
  return &picture.scaled.back();
}

// Frees the copy of this size at once, however recently it was used; pointers from Scaled for this
// picture may dangle afterwards.
void SpriteCache::Release(Picture& picture, int width, int height) {
  std::erase_if(picture.scaled, [&](ScaledPicture& s) {
    if (s.width != width || s.height != height) return false;
    Free(s);
    return true;
  });
}

// Made once and kept until the cache is destroyed; the dropping of idle copies does not touch it.
// Null when the picture is over the side limit or cannot be made.
SDL_Texture* SpriteCache::Full(Picture& picture) {
  if (!picture.full && !picture.failed && picture.width <= kMaxScaledSide && picture.height <= kMaxScaledSide) {
    picture.full = Make(picture, picture.width, picture.height).texture;
    if (picture.full) SDL_SetTextureBlendMode(picture.full, SDL_BLENDMODE_BLEND);
  }
  return picture.full;
}

// Returns a ready-turned copy, or null when there is none to use. The range tests are negated as a
// whole so that NaN, which fails every comparison, also ends in null.
const TurnedPicture* SpriteCache::Turned(Picture& picture, const Turn& turn) {
  // Past a whole number's range SDL's own test of a turn breaks: such angles are left to SDL.
  if (!(turn.width >= 1 && turn.height >= 1 && turn.width <= kMaxScaledSide && turn.height <= kMaxScaledSide) ||
      !(std::fabs(turn.angle) < 1e9))
    return nullptr;
  for (TurnedPicture& t : picture.turned) {
    if (t.turn == turn) {
      t.lastUsed = frame_;
      return &t;
    }
  }
  if (!turn.quarters()) {
    // A turn other than a quarter is made only when asked for twice in a row. A spinning sprite at
    // 10, 11, 12 degrees gets null each time and costs no texture; a second request at 12 makes
    // one.
    const bool again = picture.lastTurn == turn;
    picture.lastTurn = turn;
    if (!again) return nullptr;
    // One such turn a picture: the next one replaces it.
    std::erase_if(picture.turned, [](TurnedPicture& t) {
      if (t.turn.quarters()) return false;
      Free(t);
      return true;
    });
  }
  TurnedPicture made = MakeTurned(picture, turn);
  if (!made.texture) return nullptr;
  // Runs before the new copy is added, so the pointer returned below is not shifted by the
  // erasing.
  DropUnused(picture.turned, frame_);
  picture.turned.push_back(made);
  return &picture.turned.back();
}

// Draws the picture, turned about its centre, into a transparent square texture.
TurnedPicture SpriteCache::MakeTurned(Picture& picture, const Turn& turn) {
  SDL_Texture* full = Full(picture);
  // Room for the turned rectangle (its corners reach furthest half way between quarter turns) and
  // for SDL's rounding; every pixel of it is blended at each copy.
  const double shorter = std::min(turn.width, turn.height), longer = std::max(turn.width, turn.height);
  const double reach = (turn.quarters() ? longer : std::hypot(turn.width, turn.height)) / 2 + 2;
  // For 100 x 50 at a quarter turn, reach is 100 / 2 + 2 = 52, the margin 52 - 25 = 27 and the
  // side 2 * 27 + 100 + 1 = 155. At other angles reach is about 57.9, giving a margin of 33 and a
  // side of 167.
  const int margin = int(std::ceil(reach - shorter / 2));
  const int side = int(std::ceil(2 * margin + longer)) + 1;
  SDL_Texture* texture =
      full ? SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, side, side) : nullptr;
  if (!texture) return {};
  // The target and draw colour are saved because this can run in the middle of drawing a frame.
  SDL_Texture* target = SDL_GetRenderTarget(renderer_);
  Uint8 r, g, b, a;
  SDL_GetRenderDrawColor(renderer_, &r, &g, &b, &a);
  // Untinted and unblended, the turned pixels land as they are: the tint and the blending come
  // with each copy, as SDL applies them to its turned pixels.
  SDL_SetTextureColorMod(full, 255, 255, 255);
  SDL_SetTextureAlphaMod(full, 255);
  SDL_SetTextureBlendMode(full, SDL_BLENDMODE_NONE);
  const SDL_FRect at{float(margin), float(margin), turn.width, turn.height};
  // Cleared to transparent first, so the space around the turned picture adds nothing when the
  // texture is blended.
  bool drawn = SDL_SetRenderTarget(renderer_, texture) == 0 && SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0) == 0 &&
               SDL_RenderClear(renderer_) == 0 &&
               SDL_RenderCopyExF(renderer_, full, nullptr, &at, turn.angle, nullptr, SDL_RendererFlip(turn.flip)) == 0;
  // Restored whether or not the drawing worked, or the caller's next commands would land in this
  // texture.
  SDL_SetRenderTarget(renderer_, target);
  SDL_SetRenderDrawColor(renderer_, r, g, b, a);
  SDL_SetTextureBlendMode(full, SDL_BLENDMODE_BLEND);
  if (!drawn) {
    SDL_DestroyTexture(texture);
    return {};
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  // The margin tells where the unturned rectangle starts inside the square, which a copy needs to
  // line up with the intended position.
  return {texture, side, margin, turn, frame_};
}

}  // namespace rollmaze
