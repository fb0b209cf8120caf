// What a level file's holes and portals build: a group of named objects on their cells, portal
// ends wired to each other with one colour a pair; a level without them builds neither group.

#include <gtest/gtest.h>

#include "MoveLevel.h"
#include "obstacles/portals/Portal.h"
#include "platform/SceneObject.h"
#include "platform/SpriteRenderer.h"

namespace rollmaze {
namespace {

using testing::MoveLevel;

// Cells are given as [column, row], both counted from 0 with the wall lines included, so [5, 1] is
// the sixth character of the second string. All six cells used are open and differ from each
// other.
constexpr const char* kLevel = R"({"format": 1,
  "grid": ["###########",
           "#S.......F#",
           "#.#######.#",
           "#.........#",
           "###########"],
  "holes": [[5, 1], [4, 3]],
  "portals": [{"from": [2, 1], "to": [8, 3]}, {"from": [3, 3], "to": [9, 2]}]})";

TEST(HolePortalObjects, EachEntryIsAnObjectOnItsCellAndPortalEndsArePairedByColour) {
  MoveLevel m(kLevel, 1);
  const struct {
    const char* path;
    int column, row;
  } placed[] = {{"Level1/Holes/Hole0", 5, 1}, {"Level1/Holes/Hole1", 4, 3}, {"Level1/Portals/Portal0A", 2, 1},
                {"Level1/Portals/Portal0B", 8, 3}, {"Level1/Portals/Portal1A", 3, 3}, {"Level1/Portals/Portal1B", 9, 2}};
  for (const auto& p : placed) {
    // Cell works the place out from the grid's size alone, apart from the built objects: with 11
    // columns and 5 rows, Hole0 at [5, 1] has to stand at (0, 1).
    EXPECT_NEAR(m.t.Object(p.path).position().x, m.Cell(p.column, p.row).x, 1e-4) << p.path;
    EXPECT_NEAR(m.t.Object(p.path).position().y, m.Cell(p.column, p.row).y, 1e-4) << p.path;
  }
  auto portal = [&](const char* name) { return m.t.Object(std::string("Level1/Portals/") + name).GetComponent<Portal>(); };
  // Pair 0 is checked from both ends, since a link from A to B alone would leave B without its way
  // back.
  EXPECT_EQ(portal("Portal0A")->partner.get(), portal("Portal0B"));
  EXPECT_EQ(portal("Portal0B")->partner.get(), portal("Portal0A"));
  EXPECT_EQ(portal("Portal1A")->partner.get(), portal("Portal1B"));
  auto colour = [&](const char* name) {
    return m.t.Object(std::string("Level1/Portals/") + name).GetComponent<SpriteRenderer>()->color;
  };
  EXPECT_EQ(colour("Portal0A"), colour("Portal0B"));
  EXPECT_EQ(colour("Portal1A"), colour("Portal1B"));
  // Equal colours within a pair would also hold if every portal had the same one; this comparison
  // rules that out.
  EXPECT_NE(colour("Portal0A"), colour("Portal1A")) << "pairs told apart";
}

TEST(HolePortalObjects, ALevelWithoutThemBuildsNeitherGroup) {
  MoveLevel m(R"({"format": 1, "grid": ["#####", "#S.F#", "#####"]})", 1);
  // The walls show that the level was built at all; without this check the two nulls below could
  // also come from an empty Level1.
  EXPECT_NE(m.t.Object("Level1").FindChild("Walls"), nullptr);
  EXPECT_EQ(m.t.Object("Level1").FindChild("Holes"), nullptr);
  EXPECT_EQ(m.t.Object("Level1").FindChild("Portals"), nullptr);
}

}  // namespace
}  // namespace rollmaze
