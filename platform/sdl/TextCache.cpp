#include "platform/sdl/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <iostream>

namespace rollmaze {

TextCache::TextCache(SDL_Renderer* renderer, std::filesystem::path fontsDir)
    : renderer_(renderer), dir_(std::move(fontsDir)) {}

TextCache::~TextCache() {
  for (auto& [key, entry] : texts_)
    if (entry.text.texture) SDL_DestroyTexture(entry.text.texture);
  for (auto& [key, entry] : fonts_)
    if (entry.font) TTF_CloseFont(entry.font);
}

TTF_Font* TextCache::Font(int pixelSize, bool bold) {
  auto [it, added] = fonts_.try_emplace({pixelSize, bold});
  it->second.lastUsed = frame_;
  if (!added) return it->second.font;
  std::filesystem::path file = dir_ / (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
  it->second.font = TTF_OpenFont(file.string().c_str(), pixelSize);
  if (!it->second.font && !reportedMissing_[bold]) {
    reportedMissing_[bold] = true;
    std::cerr << "font " << file.string() << ": " << TTF_GetError() << " (labels are not drawn)\n";
  }
  return it->second.font;
}

RenderedText TextCache::Get(const std::string& text, int pixelSize, bool bold, int wrapWidth, LineAlignment lines) {
  if (text.empty() || pixelSize < 1) return {};
  pixelSize = std::min(pixelSize, kMaxPixelSize);
  wrapWidth = std::max(wrapWidth, 0);
  auto [it, added] = texts_.try_emplace({text, pixelSize, bold, wrapWidth, lines});
  it->second.lastUsed = frame_;
  if (!added) return it->second.text;
  TTF_Font* font = Font(pixelSize, bold);
  if (!font) return {};
  TTF_SetFontWrappedAlign(font, lines == LineAlignment::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                : lines == LineAlignment::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                : TTF_WRAPPED_ALIGN_CENTER);
  SDL_Surface* surface =
      TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255}, Uint32(wrapWidth));
  if (!surface) return {};
  RenderedText rendered{SDL_CreateTextureFromSurface(renderer_, surface), surface->w, surface->h};
  SDL_FreeSurface(surface);
  if (rendered.texture) SDL_SetTextureBlendMode(rendered.texture, SDL_BLENDMODE_BLEND);
  it->second.text = rendered;
  return rendered;
}

void TextCache::EndFrame(uint64_t keepFrames) {
  ++frame_;
  std::erase_if(texts_, [&](auto& item) {
    if (frame_ - item.second.lastUsed <= keepFrames) return false;
    if (item.second.text.texture) SDL_DestroyTexture(item.second.text.texture);
    return true;
  });
  std::erase_if(fonts_, [&](auto& item) {
    if (frame_ - item.second.lastUsed <= keepFrames) return false;
    if (item.second.font) TTF_CloseFont(item.second.font);
    return true;
  });
}

}  // namespace rollmaze
