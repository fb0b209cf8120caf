// Content made to hurt: every scene either fails to load with exit 2 naming the file and what is
// wrong, or plays its frames normally; never a crash, a stall or memory without bound.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/RollmazeProcess.h"

namespace rollmaze {
namespace {

namespace fs = std::filesystem;

// Scene() puts this camera first in its list, as a sibling of the objects under test, so it adds
// nothing to their nesting depth.
const std::string kCamera =
    R"({"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera", "orthographicSize": 5}]})";

std::string Scene(const std::string& objects) { return R"({"objects": [)" + kCamera + ", " + objects + "]}"; }

// Joins the copies with commas but adds no brackets, so the result fits inside any JSON list:
// three copies of x give "x,x,x", and a count of 0 gives empty text.
std::string Repeat(const std::string& item, size_t count) {
  std::string out;
  for (size_t i = 0; i < count; ++i) out += (i ? "," : "") + item;
  return out;
}

// `depth` objects, each the only child of the one before.
std::string Nested(size_t depth) {
  // Built from the innermost object outwards, with a loop in place of recursion, so a depth of
  // 15,000 costs the test itself no stack. The loop wraps depth - 1 times: Nested(1) is a single
  // childless object.
  std::string object = R"({"name": "N"})";
  for (size_t i = 1; i < depth; ++i) object = R"({"name": "N", "children": [)" + object + "]}";
  return Scene(object);
}

// The spawner's SpawnObject is the very object that carries it, so a copy brings along another
// spawner. The count is the largest 32-bit signed integer and there is no wait between waves,
// which leaves the program's own limit on copies to end the growth.
const std::string kSelfCopyingSpawner = R"({"name": "S", "components": [{"type": "WaveSpawner",
    "timeBetweenWaves": 0, "waves": [{"name": "w", "SpawnObject": "S", "count": 2147483647, "rate": 1e30}]}]})";

// The size is pasted in as JSON text, not as a number, so that "1e30" or "-5" reaches the parser
// exactly as written. The expected faults name 'Cam', which tells this camera from the valid one
// that Scene() adds.
std::string Camera(const std::string& size) {
  return Scene(R"({"name": "Cam", "components": [{"type": "Camera", "orthographicSize": )" + size + "}]}");
}

// The text may hold several components separated by commas. Their order matters, since faults name
// the index: the Button case puts a UiElement first and therefore expects components[1].
std::string WithComponent(const std::string& component) {
  return Scene(R"({"name": "A", "components": [)" + component + "]}");
}

// The scene is a function so that its text is built only when its turn comes and dropped after the
// run; the texts of a million objects and of 100,000 boxes are never held side by side.
struct Case {
  std::string label;
  std::function<std::string()> scene;  // the text of scenes/Hostile.json
  std::string fault;                   // expected on stderr with exit 2; empty: a normal run
};

// Limits are tried from both sides where a pair of cases allows it: 64 nested objects must play
// and 15,000 must be refused. A new case needs only an entry here, with the fault left empty if
// the scene has to play.
const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"15,000 nested objects", [] { return Nested(15000); }, "objects nested deeper than 64 levels"},
      {"64 nested objects", [] { return Nested(64); }, ""},
      {"30,000 boxes on one object",
       [] { return Scene(R"({"name": "B", "components": [)" + Repeat(R"({"type": "BoxCollider2D"})", 30000) + "]}"); },
       "more than 64 components on one object"},
      {"33 colliders on one object",
       [] { return Scene(R"({"name": "B", "components": [)" + Repeat(R"({"type": "BoxCollider2D"})", 33) + "]}"); },
       "more than 32 colliders on one object"},
      {"1,000,001 objects", [] { return Scene(Repeat(R"({"name": "o"})", 1'000'001)); },
       "more than 1000000 objects in the scene"},
      {"100,000 boxes at one point",
       [] { return Scene(Repeat(R"({"name": "b", "components": [{"type": "BoxCollider2D"}]})", 100'000)); }, ""},
      {"1,001 bodies at one point",
       [] {
         // All the circles share one centre, so every pair overlaps: 1001 * 1000 / 2 = 500,500
         // pairs. The run must still get through its frames.
         return Scene(Repeat(
             R"({"name": "b", "components": [{"type": "PhysicsBody2D"}, {"type": "CircleCollider2D", "radius": 0.5}]})",
             1001));
       },
       ""},
      {"a spawner that copies itself without end", [] { return Scene(kSelfCopyingSpawner); }, ""},
      {"a number beyond double", [] { return Scene(R"({"name": "A", "position": [1e309, 0, 0]})"); },
       "number overflow parsing '1e309'"},
      {"a number beyond float", [] { return Scene(R"({"name": "A", "position": [1e39, 0, 0]})"); },
       "object 'A': field 'position': number out of range"},
      {"a whole number beyond int64",
       [] { return WithComponent(R"({"type": "WaveSpawner", "waves": [{"count": 1e300}]})"); },
       "field 'components[0].WaveSpawner.waves[0].count': number out of range"},
      {"a 300-character sprite name",
       [] { return WithComponent(R"({"type": "SpriteRenderer", "sprite": ")" + std::string(300, 'x') + R"("})"); },
       "no sprites asset named 'xxxx"},
      {"a sprite name with a control byte",
       [] { return WithComponent(R"({"type": "SpriteRenderer", "sprite": "\u0001ball"})"); },
       "no sprites asset named '\\x01ball'"},
      {"a bad field three objects down",
       [] { return Scene(R"({"name": "A", "children": [{"name": "B", "children": [{"name": "C", "position": "x"}]}]})"); },
       "object 'A/B/C': field 'position': expected a list"},
      {"a camera of size 0", [] { return Camera("0"); },
       "object 'Cam': field 'components[0].Camera.orthographicSize': 0 is out of range"},
      {"a camera of size -5", [] { return Camera("-5"); },
       "orthographicSize': -5 is out of range"},
      {"a camera of size 1e30", [] { return Camera("1e30"); },
       "orthographicSize': 1e+30 is out of range"},
      {"a sprite of size 0", [] { return WithComponent(R"({"type": "SpriteRenderer", "size": [0, 1]})"); },
       "field 'components[0].SpriteRenderer.size': 0 is out of range"},
      {"a sprite of negative size", [] { return WithComponent(R"({"type": "SpriteRenderer", "size": [1, -2]})"); },
       "SpriteRenderer.size': -2 is out of range"},
      {"a sprite of absurd size", [] { return WithComponent(R"({"type": "SpriteRenderer", "size": [1e7, 1]})"); },
       "SpriteRenderer.size': 1e+07 is out of range"},
      {"a sprite of 400 units on screen",
       [] { return WithComponent(R"({"type": "SpriteRenderer", "sprite": "coin", "size": [400, 400]})"); }, ""},
      {"a close camera over a full-screen picture",
       [] {
         // Written out in full because Scene() would add its own camera of size 5. The picture is
         // 19.6 units tall against a camera size of 0.2, 98 times as much.
         return std::string(R"({"objects": [{"name": "Main Camera", "position": [0, 0, -10],
             "components": [{"type": "Camera", "orthographicSize": 0.2}]},
             {"name": "P", "components": [{"type": "SpriteRenderer", "sprite": "bg_01", "size": [11, 19.6]}]}]})");
       },
       ""},
      {"a button with an unknown method",
       [] { return WithComponent(R"({"type": "UiElement"}, {"type": "Button", "target": "A", "method": "Nope"})"); },
       "object 'A': field 'components[1].Button.method': no method 'Nope' on 'A'"},
      {"lists nested 100,000 deep",
       [] { return Scene(R"({"name": "A", "position": )" + std::string(100'000, '[') + std::string(100'000, ']') + "}"); },
       "field 'position': expected a list of 2 to 3 numbers"},
      {"text that is not JSON", [] { return std::string("{\"objects\": [{\"name\": "); }, "invalid JSON"},
  };
  return cases;
}

class HostileContent : public AppTest {
 protected:
  // A content folder with the shipped assets and one scene, "Hostile".
  fs::path Content(const std::string& scene) {
    const fs::path content = path("content");
    // One test calls this many times on the same folder, so each step has to accept what an
    // earlier call left behind; only the scene text changes between calls.
    fs::create_directories(content / "scenes");
    // Creating a link that already exists would throw, hence the check. The links lead to the
    // shipped folders themselves, so a test must not replace files beneath them; the asset cases
    // start from LinkedContent() instead.
    for (const char* folder : {"sprites", "sounds", "fonts"})
      if (!fs::exists(content / folder)) fs::create_directory_symlink(kContent / folder, content / folder);
    WriteFile(content / "scenes" / "Hostile.json", scene);
    return content;
  }
  // A list passed by the caller replaces the whole default, scene and frame count alike. The
  // launch file test relies on this: it passes only the frames, so that content.json picks the
  // scene.
  ProcessResult PlayHostile(const fs::path& content,
                            std::vector<std::string> more = {"--scene", "Hostile", "--frames", "30"}) {
    std::vector<std::string> args{"--headless", "--data-dir", path("data").string(), "--content", content.string()};
    args.insert(args.end(), more.begin(), more.end());
    return RunRollmaze(args);
  }
};

TEST_F(HostileContent, EveryCaseFailsNamingTheFileOrPlaysNormally) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.label);
    ProcessResult r = PlayHostile(Content(c.scene()));
    if (c.fault.empty()) {
      // Only the exit status counts for a scene that plays. Its stderr need not be empty: the
      // self-copying spawner plays through and still reports a refused copy.
      EXPECT_EQ(r.status, 0) << r.err;
      continue;
    }
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find("scenes/Hostile.json: "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.fault), std::string::npos) << r.err;
    EXPECT_LT(r.err.size(), 2000u) << "messages are cut to a readable length";
  }
  // No case may take memory without bound (the sanitizers' own shadow memory included).
  rusage usage{};
  // For children, ru_maxrss is the peak of the largest single one waited for, not a sum, so one
  // reading after the loop covers every case. Linux counts it in kB, which makes the bound 6 GiB.
  getrusage(RUSAGE_CHILDREN, &usage);
  EXPECT_LT(usage.ru_maxrss, 6L << 20) << "kB at most in one run";
  RecordProperty("max_child_rss_kb", std::to_string(usage.ru_maxrss));
}

TEST_F(HostileContent, RefusedCopiesAreReportedOnceOnStandardError) {
  ProcessResult r = PlayHostile(Content(Scene(kSelfCopyingSpawner)));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  // The spawner asks for over two billion copies during 30 frames, yet a single line may appear: a
  // report for each refusal would flood stderr.
  EXPECT_EQ(Lines(r.err).size(), 1u) << r.err;
  EXPECT_NE(r.err.find("Instantiate: refused to copy 'S': copies may add at most 20000 objects"), std::string::npos)
      << r.err;
}

TEST_F(HostileContent, ManyCollidersLeaveInLinearTimeBeforeAnyStep) {
  // The first frame has no physics step: Box2D still holds every collider as new when they leave.
  std::string boxes;
  // Lays the boxes out in rows of 300, two units apart, so no two share a position: box 301 lands
  // at (2, 2) and the last, 99,999, at y = 666.
  for (int i = 0; i < 100'000; ++i)
    boxes += std::string(i ? "," : "") + R"({"name": "b", "position": [)" + std::to_string(i % 300 * 2) + ", " +
             std::to_string(i / 300 * 2) + R"(, 0], "components": [{"type": "BoxCollider2D"}]})";
  const fs::path content = Content(Scene(boxes));
  EXPECT_EQ(PlayHostile(content, {"--scene", "Hostile", "--frames", "1"}).status, 0);
}

TEST_F(HostileContent, ASceneFileTooLargeIsNotRead) {
  const fs::path content = Content("");
  // One byte over the limit, 268,435,457 in all. The added bytes read as zeros, which is not JSON,
  // so a program that parsed them would report invalid JSON and not the size.
  fs::resize_file(content / "scenes" / "Hostile.json", (uintmax_t(256) << 20) + 1);  // sparse: no disk taken
  ProcessResult r = PlayHostile(content);
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("scenes/Hostile.json: the file is larger than 256 MB"), std::string::npos) << r.err;
}

TEST_F(HostileContent, AssetsBeyondTheLimitsOrNotRegularFilesArePassedOverWithoutBlocking) {
  // Opening a FIFO for reading normally waits for a writer, and none ever comes here, so a plain
  // open would hang the run. mkfifo fails on an existing name, so the caller must remove the file
  // first.
  const auto fifo = [](const fs::path& file) { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); };
  struct Asset {
    std::string label, file;
    std::function<void(const fs::path&)> make;
    std::string fault;
  };
  // The picture sizes try each limit by itself. 20001 x 2 is only 40,002 pixels but too long on
  // one side; 5000 x 5001 keeps both sides within bounds but has 25,005,000 pixels, 5000 too many.
  const Asset cases[] = {
      {"a 65535 x 65535 picture header", "sprites/bg_01.png",
       [](const fs::path& f) { WritePngHeader(f, 65535, 65535); },
       "sprites/bg_01.png: a picture of 65535 x 65535 pixels, over the limit of 20000 a side and 25000000 in all"},
      {"a picture a pixel beyond the side", "sprites/bg_01.png", [](const fs::path& f) { WritePngHeader(f, 20001, 2); },
       "a picture of 20001 x 2 pixels"},
      {"a picture beyond the pixels", "sprites/bg_01.png", [](const fs::path& f) { WritePngHeader(f, 5000, 5001); },
       "a picture of 5000 x 5001 pixels"},
      {"a FIFO as a picture", "sprites/bg_01.png", fifo, "sprites/bg_01.png: not a regular file"},
      {"a FIFO as a font", "fonts/DejaVuSans-Bold.ttf", fifo, "fonts/DejaVuSans-Bold.ttf: not a regular file"},
      {"a font beyond the size", "fonts/DejaVuSans-Bold.ttf",
       [](const fs::path& f) {
         // resize_file works only on an existing file, and the shipped font was removed just
         // before, so an empty one is created first.
         WriteFile(f, "");
         fs::resize_file(f, (uintmax_t(64) << 20) + 1);
       },
       "fonts/DejaVuSans-Bold.ttf: the file is larger than 64 MB"},
  };
  for (const Asset& c : cases) {
    SCOPED_TRACE(c.label);
    const fs::path content = LinkedContent();
    // Removing the entry frees the name for mkfifo. It also keeps the write out of the shipped
    // asset should the entry be a link, since writing through a link changes its target.
    fs::remove(content / c.file);
    c.make(content / c.file);
    ProcessResult r = PlayHostile(content, {"--scene", "MainMenu", "--frames", "10"});
    // A bad picture or font is reported and the run goes on to exit 0, unlike a bad scene, which
    // ends it with 2.
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find(c.fault), std::string::npos) << r.err;
    // At most 1 GiB for this one run. Decoding 65535 x 65535 pixels at four bytes each would take
    // about 16 GiB, so the picture has to be refused by its header.
    EXPECT_LT(r.peakKb, 1L << 20);
  }
  const fs::path content = LinkedContent();
  fs::remove(content / "scenes" / "MainMenu.json");
  // The same FIFO in place of the scene itself is fatal, because without a scene there is nothing
  // to play.
  fifo(content / "scenes" / "MainMenu.json");
  ProcessResult r = PlayHostile(content, {"--scene", "MainMenu", "--frames", "10"});
  EXPECT_EQ(r.status, 2) << r.err;
  EXPECT_NE(r.err.find("scenes/MainMenu.json: not a regular file"), std::string::npos) << r.err;
}

TEST_F(HostileContent, ABadLaunchFileExitsTwoNamingIt) {
  const std::pair<std::string, std::string> cases[] = {
      {"{\"launchScene\": ", "content.json: invalid JSON"},
      {"{\"launchScene\": 5}", "content.json: field 'launchScene': expected text"},
      {"[\"Hostile\"]", "content.json: expected a JSON object"},
  };
  // A plain scene that plays, so an exit of 2 in the loop can only come from content.json.
  const fs::path content = Content(Nested(1));
  for (const auto& [text, fault] : cases) {
    SCOPED_TRACE(text);
    WriteFile(content / "content.json", text);
    ProcessResult r = PlayHostile(content, {"--frames", "30"});
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find(fault), std::string::npos) << r.err;
  }
  WriteFile(content / "content.json", "{\"launchScene\": \"Hostile\"}");
  // The counterpart to the loop: with the same scene and arguments, a well-formed launch file is
  // enough to make the run succeed.
  EXPECT_EQ(PlayHostile(content, {"--frames", "30"}).status, 0);
}

}  // namespace
}  // namespace rollmaze
