/*
 * Renders labels into textures on first request and hands back the stored ones until they go
 * unused. Get looks a text up by everything that shapes its pixels and, on a miss, asks Font for
 * the typeface, kept in a map of its own. Both maps stamp entries with the frame counter that
 * EndFrame advances. The cache owns the textures, so a result holds only until EndFrame drops its
 * entry.
 */
#include "platform/sdl/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <iostream>

#include "platform/BoundedFile.h"
#include "platform/ContentLimits.h"

namespace rollmaze {
namespace {

void Release(const RenderedText& text) {
  if (text.texture) SDL_DestroyTexture(text.texture);
  if (text.shadow) SDL_DestroyTexture(text.shadow);
}

SDL_Texture* BlendedTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
  if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return texture;
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, std::filesystem::path fontsDir)
    : renderer_(renderer), dir_(std::move(fontsDir)) {}

TextCache::~TextCache() {
  for (auto& [key, entry] : texts_) Release(entry.text);
  for (auto& [key, entry] : fonts_)
    if (entry.font) TTF_CloseFont(entry.font);
}

TTF_Font* TextCache::Font(int pixelSize, bool bold) {
  auto [it, added] = fonts_.try_emplace({pixelSize, bold});
  it->second.lastUsed = frame_;
  // A font that failed to open stays in the map as null, so new labels do not try the disk again
  // while that entry lasts.
  if (!added) return it->second.font;
  std::filesystem::path file = dir_ / (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
  std::string problem = CheckRegularFile(file, ContentLimits::kFontFileBytes);
  if (problem.empty() && !(it->second.font = TTF_OpenFont(file.string().c_str(), pixelSize))) problem = TTF_GetError();
  if (!problem.empty() && !reportedMissing_[bold]) {
    reportedMissing_[bold] = true;
    std::cerr << "font " << file.string() << ": " << problem << " (labels are not drawn)\n";
  }
  return it->second.font;
}

RenderedText TextCache::Get(std::string_view text, int pixelSize, bool bold, int wrapWidth, LineAlignment lines) {
  if (text.empty() || pixelSize < 1) return {};
  pixelSize = std::min(pixelSize, kMaxPixelSize);
  wrapWidth = std::max(wrapWidth, 0);
  // Looked up without making a key, so a label drawn again costs no allocation.
  auto it = texts_.find(std::make_tuple(text, pixelSize, bold, wrapWidth, lines));
  if (it != texts_.end()) {
    it->second.lastUsed = frame_;
    return it->second.text;
  }
  // The entry goes in before rendering, so a failure is remembered as an empty result and not
  // retried until EndFrame drops it.
  it = texts_.try_emplace({std::string(text), pixelSize, bold, wrapWidth, lines}).first;
  it->second.lastUsed = frame_;
  TTF_Font* font = Font(pixelSize, bold);
  if (!font) return {};
  // Alignment is a setting of the font, which texts of the same size and weight share, so it is
  // set before each render.
  TTF_SetFontWrappedAlign(font, lines == LineAlignment::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                : lines == LineAlignment::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                : TTF_WRAPPED_ALIGN_CENTER);
  SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, std::get<0>(it->first).c_str(),
                                                        SDL_Color{255, 255, 255, 255}, Uint32(wrapWidth));
  if (!surface) return {};
  RenderedText rendered{BlendedTexture(renderer_, surface), BlendedTexture(renderer_, surface), surface->w, surface->h};
  SDL_FreeSurface(surface);
  it->second.text = rendered;
  return rendered;
}

void TextCache::EndFrame(uint64_t keepFrames) {
  ++frame_;
  std::erase_if(texts_, [&](auto& item) {
    // With keepFrames 120, a text last used in frame 10 survives frame 130 and goes at 131.
    if (frame_ - item.second.lastUsed <= keepFrames) return false;
    Release(item.second.text);
    return true;
  });
  // A font is stamped only when a new text is rendered, so it may close while its labels are still
  // drawn; their textures do not need it.
  std::erase_if(fonts_, [&](auto& item) {
    if (frame_ - item.second.lastUsed <= keepFrames) return false;
    if (item.second.font) TTF_CloseFont(item.second.font);
    return true;
  });
}

}  // namespace rollmaze
