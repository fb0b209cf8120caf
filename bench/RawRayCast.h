#pragma once
// The baselines' own ray callback on bare Box2D: the nearest fixture that is not a sensor, as the
// platform's ray cast keeps it.

#include <box2d/box2d.h>

namespace rollmaze::bench {

class NearestSolid : public b2RayCastCallback {
 public:
  float ReportFixture(b2Fixture* fixture, const b2Vec2&, const b2Vec2&, float fraction) override {
    if (fixture->IsSensor()) return -1;
    hit = fixture;
    return fraction;
  }
  b2Fixture* hit = nullptr;
};

}  // namespace rollmaze::bench
