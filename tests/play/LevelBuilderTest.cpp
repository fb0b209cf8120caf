// A level object that its file fills when it is played: nothing of the maze exists before the
// level is activated; then its walls, coins, enemies and markers stand where the grid says, fitted
// onto the style's board; the level selection takes its par from the file.

#include <string>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/Collider2D.h"
#include "platform/SceneError.h"
#include "platform/SpriteRenderer.h"
#include "play/LevelBuilder.h"
#include "play/LevelFile.h"
#include "play/LevelObjects.h"
#include "play/LevelSelection.h"
#include "support/TestGame.h"

namespace rollmaze {
namespace {

using nlohmann::json;

// 11 x 5 cells on a board 11 wide: one unit a cell.
constexpr const char* kLevel = R"({"format": 1, "look": 2, "par": 7.5,
  "grid": ["###########",
           "#S..C....F#",
           "#.#######.#",
           "#...C.....#",
           "###########"],
  "enemies": [{"kind": "patrol", "from": [1, 3], "to": [5, 3]},
              {"kind": "spawner", "at": [9, 2]}]})";

// Describes one level with a single LevelBuilder. It starts inactive, so nothing is built until
// something activates it. The y of -1 puts row 1 of a five-row grid at world y 0, which the
// position checks below rely on.
json Level(const std::string& name, const std::string& file) {
  return {{"name", name}, {"active", false}, {"position", {0, -1, 0}},
          {"components", {{{"type", "LevelBuilder"}, {"level", file}, {"style", "Style"}}}}};
}

// Builds the template the style refers to as "@Markers": one child for each named marker, with
// nothing on it but a SpriteRenderer. A built level carries copies of these children under the
// same names.
json Markers() {
  json markers = json::array();
  for (const char* marker : {"Start", "Finish", "OuterClassic", "OuterTime", "OuterEnemy", "Enemies"})
    markers.push_back({{"name", marker}, {"components", json::array({{{"type", "SpriteRenderer"}}})}});
  return {{"name", "Markers"}, {"children", markers}};
}

json Scene() {
  // The board is as wide as the grid has columns, 11, so one cell is one unit and the level's
  // scale stays 1. Each look list has two entries and looks count from 1: the file's "look": 2
  // takes the second, so the finish shows "finish_2".
  json style = {{"type", "LevelStyle"}, {"board", {11, 20}}, {"screen", {11, 20}},
                {"wallColors", {"#ffffff", "#ff0000"}}, {"boardColors", {"#000000", "#000000"}},
                {"veilColors", {"#00000000", "#00000000"}}, {"finishSprites", {"finish", "finish_2"}}, {"markers", "@Markers"}};
  // These pars, 3 and 4, differ from the file's 7.5 on purpose of the par test: a par read from
  // the scene would show up as 4.
  json selection = {{"type", "LevelSelection"}, {"levels", {"Level1", "Level2"}}, {"parTime", {3, 4}}};
  return {{"objects", {{{"name", "Style"}, {"components", {style, selection}}}, Level("Level1", "one"),
                       Level("Level2", "two")}},
          {"templates", {Markers()}}};
}

class Built : public ::testing::Test {
 protected:
  // The level files and the stored LevelID have to be in place before Load, because the played
  // level is chosen and built while the scene loads. LevelID counts from 0, so 1 means the second
  // entry of "levels".
  void SetUp() override {
    t.game().library().AddInlineLevel("one", kLevel);
    t.game().library().AddInlineLevel("two", kLevel);
    t.prefs().SetInt("LevelID", 1);  // the level selection plays Level2
    t.AddScene("S", Scene().dump());
    t.Load("S");
  }
  TestGame t;
};

// No frame is run anywhere in this test. Level2 has its walls as soon as Load returns, and Level1
// has them as soon as SetActive(true) returns, so building may not be put off to a later frame.
TEST_F(Built, NothingOfTheMazeExistsUntilTheLevelIsPlayed) {
  EXPECT_TRUE(t.Object("Level1").children().empty());
  EXPECT_NE(t.Object("Level2").FindChild("Walls"), nullptr);
  SceneObject& later = t.Object("Level1");
  later.SetActive(true);
  EXPECT_NE(later.FindChild("Walls"), nullptr) << "built on activation";
  EXPECT_NE(later.FindChild("OuterEnemy"), nullptr) << "with the markers' copies";
}

TEST_F(Built, ThePlayedLevelHasTheGridsObjectsWhereItsCellsAre) {
  SceneObject& level = t.Object("Level2");
  t.Frames(1);
  EXPECT_FLOAT_EQ(level.localScale().x, 1.0f) << "11 columns on a board 11 wide";
  // Cell (1, 1) of an 11 x 5 grid is 4 left of the centre and 1 up; the level sits at (0, -1).
  EXPECT_FLOAT_EQ(t.Object("Level2/Start").position().x, -4.0f);
  EXPECT_FLOAT_EQ(t.Object("Level2/Start").position().y, 0.0f);
  // F is in column 9 and the middle column is 5, so x is 9 - 5 = 4.
  EXPECT_FLOAT_EQ(t.Object("Level2/Finish").position().x, 4.0f);
  EXPECT_EQ(t.Object("Level2/Finish").GetComponent<SpriteRenderer>()->sprite.name, "finish_2");
  EXPECT_EQ(t.Object("Level2/Coins").children().size(), 2u);
  // Both C cells are in column 4, so x is 4 - 5 = -1 for either coin; the check does not depend on
  // the order in which coins are numbered.
  EXPECT_FLOAT_EQ(t.Object("Level2/Coins/Coin2").position().x, -1.0f);
  EXPECT_EQ(t.Object("Level2/Coins/Coin2").tag(), "Coin");
  SceneObject& top = t.Object("Level2/Walls/Wall1");
  EXPECT_EQ(top.tag(), "Wall");
  EXPECT_FLOAT_EQ(top.GetComponent<BoxCollider2D>()->size().x, 11.0f) << "the top row is one wall";
  EXPECT_NE(t.Object("Level2/Enemies/Patrol1").GetComponent("FollowPath"), nullptr);
  EXPECT_NE(t.Object("Level2/Enemies/Spawner1").GetComponent("WaveSpawner"), nullptr);
  EXPECT_FALSE(t.Object("Level2/Templates").activeSelf()) << "the spawner's roamer waits to be copied";
  EXPECT_EQ(t.Object("Level1").FindChild("Walls"), nullptr) << "the other level stays unbuilt";
}

TEST_F(Built, TheParComesFromTheFile) {
  auto* selection = t.Object("Style").GetComponent<LevelSelection>();
  // ParTime takes the level's index from 0, so 1 asks for Level2.
  EXPECT_FLOAT_EQ(selection->ParTime(1), 7.5f);
  // Only two levels are listed, so index 5 is past the end and gives 0, meaning no par.
  EXPECT_FLOAT_EQ(selection->ParTime(5), 0.0f);
}

// Cells that no row run of two or more takes are joined down their columns. Column 0 in rows 1 to
// 3 is such a case: its neighbour to the right is open in each of them, so the three cells make
// one piece 1 wide and 3 high.
TEST(LevelPieces, WallRunsJoinRowsFirstThenColumns) {
  LevelLayout level = ParseLevelFile(kLevel, "test");
  const std::vector<WallPiece> pieces = WallPieces(level);
  // Row 0, row 2's inner run and row 4, then columns 0 and 10 from row 1 to row 3.
  ASSERT_EQ(pieces.size(), 5u);
  EXPECT_EQ(pieces[0].width, 11);
  EXPECT_EQ(pieces[1].first, (LevelCell{2, 2}));
  // Row 2 has walls in columns 2 to 8, which is 7 cells. Its two edge cells stand alone in the row
  // and go to the column pieces instead.
  EXPECT_EQ(pieces[1].width, 7);
  EXPECT_EQ(pieces[3].first, (LevelCell{0, 1}));
  EXPECT_EQ(pieces[3].height, 3);
}

// Cells are written column first, so [0, 1] is the first character of row 1, "#S#", and that is a
// wall. The message has to carry the file's name, the entry's index and the cell, so that whoever
// edits the level can find the mistake.
TEST(LevelPieces, ARoamerOnAWallIsRefused) {
  const std::string bad = R"({"format": 1, "grid": ["###", "#S#", "#F#", "###", "###"],
                              "enemies": [{"kind": "roamer", "at": [0, 1]}]})";
  try {
    ParseLevelFile(bad, "bad.json");
    FAIL() << "no error";
  } catch (const SceneError& e) {
    EXPECT_NE(std::string(e.what()).find("bad.json: field 'enemies[0].at': the cell [0, 1] is a wall"),
              std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace rollmaze
