// The ball shop through `rollmaze`: an owned ball says so and shows no price, the ball in use
// carries its mark and the shop opens on it, and buying without enough coins shows why and stores
// nothing. Checked in state dumps and the store.

#include <gtest/gtest.h>

#include <string>

#include "app/RollmazeProcess.h"

namespace rollmaze {
namespace {

using Shop = AppTest;

std::string TextOf(const nlohmann::json& object) { return object.value("text", "(no text)"); }

TEST_F(Shop, OwnedInUseAndNotEnoughCoinsStatesShow) {
  // Ball 2 is owned and in use; ball 3 costs more than the 30 coins held.
  Store("Totel Amount", "30");
  Store("Two", "2");
  Store("BallNumber", "1");
  std::string script = Dump(60, "inUse") + "70 tap Left\n" + Dump(120, "owned") + "130 tap Right\n140 tap Right\n" +
                       Dump(200, "forSale") + "210 tap Buy\n" + Dump(216, "refused") + Dump(330, "after") + "330 quit\n";
  ProcessResult r = PlayScript("Ball Selection", script, {"--fixed-dt", "0.0166667", "--size", "270x480"});
  ASSERT_EQ(r.status, 0) << r.err;

  nlohmann::json inUse = ReadDump("inUse");
  EXPECT_TRUE(Shown(inUse, "Cards/Ball2"));
  EXPECT_FALSE(Shown(inUse, "Cards/Ball1"));
  EXPECT_TRUE(Shown(inUse, "Cards/Ball2/InUse"));
  EXPECT_TRUE(Shown(inUse, "Buy/Owned"));
  EXPECT_EQ(TextOf(Object(inUse, "Buy/Owned")), "OWNED");
  EXPECT_FALSE(Shown(inUse, "Buy/PriceTag"));

  nlohmann::json owned = ReadDump("owned");  // ball 1: owned, not in use
  EXPECT_FALSE(Shown(owned, "Cards/Ball1/InUse"));
  EXPECT_TRUE(Shown(owned, "Buy/Owned"));
  EXPECT_FALSE(Shown(owned, "Buy/PriceTag"));

  nlohmann::json forSale = ReadDump("forSale");  // ball 3
  EXPECT_FALSE(Shown(forSale, "Cards/Ball3/InUse"));
  EXPECT_TRUE(Shown(forSale, "Cards/Ball3/Lock"));
  EXPECT_FALSE(Shown(forSale, "Buy/Owned"));
  EXPECT_EQ(TextOf(Object(forSale, "Buy/PriceTag/Caption")), "BUY");
  EXPECT_TRUE(Shown(forSale, "Buy/PriceTag"));
  EXPECT_EQ(TextOf(Object(forSale, "Buy/PriceTag/Price")), " 50");
  EXPECT_FALSE(Shown(forSale, "NotEnough"));

  nlohmann::json refused = ReadDump("refused"), after = ReadDump("after");
  EXPECT_TRUE(Shown(refused, "NotEnough"));
  EXPECT_EQ(TextOf(Object(refused, "NotEnough/Caption")), "Not enough coins");
  EXPECT_NE(Object(refused, "Buy/PriceTag")["position"], Object(forSale, "Buy/PriceTag")["position"]) << "no shake";
  EXPECT_FALSE(Shown(after, "NotEnough"));
  EXPECT_EQ(Object(after, "Buy/PriceTag")["position"], Object(forSale, "Buy/PriceTag")["position"]);
  EXPECT_TRUE(Shown(after, "Cards/Ball3/Lock"));
  EXPECT_EQ(Stored("Totel Amount"), "30");
  EXPECT_EQ(Stored("Three"), "missing");
}

TEST_F(Shop, OpensOnTheFirstBallWhenTheBallInUseIsNotOwned) {
  // A stored choice of a ball not owned (or out of range) is not trusted.
  for (const char* number : {"4", "99", "-3"}) {
    Store("BallNumber", number);
    ProcessResult r = PlayScript("Ball Selection", Dump(30, "open") + "30 quit\n", {"--size", "270x480"});
    ASSERT_EQ(r.status, 0) << r.err;
    nlohmann::json open = ReadDump("open");
    EXPECT_TRUE(Shown(open, "Cards/Ball1")) << number;
    EXPECT_FALSE(Shown(open, "Cards/Ball2")) << number;
  }
}

}  // namespace
}  // namespace rollmaze
