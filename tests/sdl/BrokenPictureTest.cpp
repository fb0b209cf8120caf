// A sprite file that cannot be decoded (its header reads, its image data is cut short) draws as
// the plain rectangle a missing sprite draws, frame after frame, without crashing.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "sdl/DrawingFixture.h"

namespace rollmaze {
namespace {

using BrokenPicture = DrawingTest;

TEST_F(BrokenPicture, DrawsAsAPlainRectangle) {
  auto dir = std::filesystem::temp_directory_path() / ("rollmaze-broken-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "sprites");
  // The shipped coin's name (scenes are checked against the shipped sprites), a cut background's bytes.
  std::ifstream in(std::filesystem::path(ROLLMAZE_CONTENT_DIR) / "sprites" / "bg_01.png", std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::ofstream(dir / "sprites" / "coin.png", std::ios::binary)
      .write(bytes.data(), std::streamsize(bytes.size() / 3));
  SceneRenderer renderer(*target_->display, dir);
  (*t_)->SetPresenter(&renderer);
  t_->AddScene("Cut", R"({"objects": [
    {"name": "Main Camera", "components": [{"type": "Camera", "orthographicSize": 5, "backgroundColor": "#000000"}]},
    {"name": "Picture", "components": [{"type": "SpriteRenderer", "sprite": "coin", "size": [4, 4],
                                        "color": "#ff0000"}]}]})");
  t_->Load("Cut");
  t_->Frames(3);
  uint32_t centre = target_->Pixels()[size_t(kScreenHeight / 2) * kScreenWidth + kScreenWidth / 2];
  EXPECT_EQ(centre, 0xffff0000u) << std::hex << centre;
  (*t_)->SetPresenter(target_->renderer.get());
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace rollmaze
