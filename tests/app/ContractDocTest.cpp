// docs/command-line.md is the executable's contract; these checks keep it true: every option
// `--help` lists, every script command the parser knows and every button named for a shipped
// scene is there, and those buttons exist in the scenes.

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "app/RollmazeProcess.h"

namespace rollmaze {
namespace {

const std::filesystem::path kDoc = std::filesystem::path(ROLLMAZE_APP_TESTS_DIR) / ".." / ".." / "docs" / "command-line.md";

using ContractDoc = AppTest;

std::set<std::string> Matches(const std::string& text, const std::regex& pattern) {
  std::set<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it)
    found.insert((*it)[1]);
  return found;
}

bool HasObjectNamed(const nlohmann::json& objects, const std::string& name) {
  for (const auto& o : objects)
    if (o.value("name", "") == name || HasObjectNamed(o.value("children", nlohmann::json::array()), name)) return true;
  return false;
}

TEST_F(ContractDoc, ListsEveryOption) {
  std::string doc = ReadFile(kDoc);
  ProcessResult help = RunRollmaze({"--help"});
  ASSERT_EQ(help.status, 0);
  std::set<std::string> options = Matches(help.out, std::regex(R"((--[a-z-]+))"));
  ASSERT_GT(options.size(), 10u);
  for (const std::string& option : options) EXPECT_NE(doc.find("`" + option), std::string::npos) << option;
}

TEST_F(ContractDoc, ListsEveryScriptCommand) {
  std::string doc = ReadFile(kDoc);
  // The parser names every command it knows when it meets one it does not.
  ProcessResult r = PlayScript("Demo", "0 jump\n", {"--frames", "1"});
  ASSERT_EQ(r.status, 2);
  std::smatch list;
  ASSERT_TRUE(std::regex_search(r.err, list, std::regex(R"(unknown command 'jump' \(([^)]*)\))"))) << r.err;
  std::set<std::string> commands = Matches(list[1].str(), std::regex(R"(([a-z-]+))"));
  ASSERT_GT(commands.size(), 10u);
  for (const std::string& command : commands) EXPECT_NE(doc.find("| `" + command), std::string::npos) << command;
}

TEST_F(ContractDoc, NamedButtonsExistInTheShippedScenes) {
  std::string doc = ReadFile(kDoc);
  std::regex row(R"rx(\| "([^"]+)" \| ([^\n]*) \|)rx");
  int scenes = 0;
  for (auto it = std::sregex_iterator(doc.begin(), doc.end(), row); it != std::sregex_iterator(); ++it) {
    std::string scene = (*it)[1];
    nlohmann::json file = nlohmann::json::parse(ReadFile(kContent / "scenes" / (scene + ".json")), nullptr, false);
    ASSERT_FALSE(file.is_discarded()) << scene;
    ++scenes;
    for (const std::string& name : Matches((*it)[2], std::regex(R"rx("([^"]+)")rx")))
      EXPECT_TRUE(HasObjectNamed(file["objects"], name)) << scene << ": " << name;
  }
  EXPECT_EQ(scenes, 5);
}

}  // namespace
}  // namespace rollmaze
