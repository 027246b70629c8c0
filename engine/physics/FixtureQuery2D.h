/*
 * Converts vectors to and from Box2D and wraps its callback-based area query so that callers can
 * pass a lambda.
 */
#pragma once

#include "engine/math/Vector2.h"

#include <box2d/b2_collision.h>
#include <box2d/b2_math.h>
#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>

#include <utility>

namespace engine {

inline b2Vec2 ToB2(Vector2 v) {
    return {v.x, v.y};
}
inline Vector2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}

// Box2D's area query with a lambda: `fn(b2Fixture&)` for every fixture whose box touches `box`.
template <typename Fn>
class FixtureQuery2D final : public b2QueryCallback {
public:
    explicit FixtureQuery2D(Fn fn) : m_fn(std::move(fn)) {}
    bool ReportFixture(b2Fixture* fixture) override {
        m_fn(*fixture);
        // Returning true continues the query; false would end it after this fixture.
        return true;
    }

    static void Run(const b2World& world, const b2AABB& box, Fn fn) {
        FixtureQuery2D query(std::move(fn));
        // Box2D compares enlarged broad-phase boxes, so fn can receive fixtures slightly outside
        // the area, and exact overlap needs its own test.
        world.QueryAABB(&query, box);
    }

private:
    Fn m_fn;
};

template <typename Fn>
void ForEachFixtureIn(const b2World& world, const b2AABB& box, Fn fn) {
    FixtureQuery2D<Fn>::Run(world, box, std::move(fn));
}

} // namespace engine
