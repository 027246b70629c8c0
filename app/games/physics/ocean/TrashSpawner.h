#pragma once

#include "app/games/physics/ocean/OceanEvents.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/ParticleSystem.h"

#include <vector>

namespace Pemlo::OceanCleanup {

class OceanCleanupGameManager;
class TrashObjectPool;

// The trash boat: from the first touch of a round it drives to random stops between the two
// boundary markers (each far enough from where it is) and drops a piece of trash at each, until
// time-up.
class TrashSpawner : public engine::Component {
    ENGINE_OBJECT(TrashSpawner, engine::Component, "Pemlo::OceanCleanup::TrashSpawner")
public:
    struct TrashBoatParamStruct {
        // Seconds between drop steps; also the spacing of the position count.
        float spawnInterval = 0.6f;
        // Stored, read by nothing.
        int maxSpawns = 1;
        // Stored, read by nothing.
        float minSpawnDelay = 0.2f;
        // Seconds the boat stays after a drop.
        float stopDurationAfterSpawn = 0.4f;
        // Lower distance bound of a new stop (negative in every preset).
        float minDistanceFromBoat = -3.0f;
        // Boat speed, units per second.
        float lerpSpeed = 2.5f;
        // x scale of the wake emitter.
        float scaleDirection = 2.0f;
        // The boat no longer moves or drops.
        bool stopSpawner = false;
        // The boat's height.
        float trashBoatYOffset = 2.5f;
        // A new stop lies farther than this from the boat.
        float maxDistanceFromBoat = 5.0f;
    };

    TrashSpawner() = default;

    void OnCreated() override;
    void OnEnabled() override;
    void OnStarted() override;
    void OnFrame() override;
    void OnDisabled() override;

    void InitiateGame(const Event_GameStarted& evt);
    void StopSpawner(const Event_TimeUp& evt);
    int GetPossiblePositionsCount() const;
    engine::Vector2 GetRandomPosition();
    bool IsPositionValid(engine::Vector2 position) const;
    void GravityScale(engine::GameObject& trashPrefab) const;
    // The boat's height for a screen size in pixels.
    static float BoatHeightFor(int width, int height);

    float spawnInterval() const { return m_tbpStruct.spawnInterval; }
    void setSpawnInterval(float v) { m_tbpStruct.spawnInterval = v; }
    int maxSpawn() const { return m_tbpStruct.maxSpawns; }
    void setMaxSpawn(int v) { m_tbpStruct.maxSpawns = v; }
    float minSpawnDelay() const { return m_tbpStruct.minSpawnDelay; }
    void setMinSpawnDelay(float v) { m_tbpStruct.minSpawnDelay = v; }
    float stopDurationAfterSpawn() const { return m_tbpStruct.stopDurationAfterSpawn; }
    void setStopDurationAfterSpawn(float v) { m_tbpStruct.stopDurationAfterSpawn = v; }
    float minDistanceFromBoat() const { return m_tbpStruct.minDistanceFromBoat; }
    void setMinDistanceFromBoat(float v) { m_tbpStruct.minDistanceFromBoat = v; }
    float lerpSpeed() const { return m_tbpStruct.lerpSpeed; }
    void setLerpSpeed(float v) { m_tbpStruct.lerpSpeed = v; }
    float scaleDirection() const { return m_tbpStruct.scaleDirection; }
    bool disableSpawner() const { return m_tbpStruct.stopSpawner; }
    float trashBoatYOffset() const { return m_tbpStruct.trashBoatYOffset; }
    float maxDistanceFromBoat() const { return m_tbpStruct.maxDistanceFromBoat; }
    engine::GameObject* trashBoat() const { return m_trashBoat.Get(); }
    const std::vector<float>& movedPositions() const { return m_movedPositionsList; }
    int drops() const { return m_drops; }

private:
    engine::Routine DropLoopCO();
    engine::Routine MoveBoatCO(float x);
    engine::Routine DropCO();
    float LeftX() const;
    float RightX() const;

    engine::Ref<engine::GameObject> m_boundaryL;
    engine::Ref<engine::GameObject> m_boundaryR;
    engine::Ref<engine::GameObject> m_trashBoat;
    engine::Ref<engine::ParticleSystem> m_trashBoatParticleSystem;
    engine::Ref<engine::GameObject> m_touchOnceUI;
    engine::Ref<engine::AudioSource> m_trashBoatAudioSource;

    // Runtime state.
    engine::Ref<OceanCleanupGameManager> m_oc_GameManager;
    TrashBoatParamStruct m_tbpStruct;
    engine::Vector3 m_lastTrashBoatPos;
    engine::Vector3 m_currentTrashBoatPos;
    engine::Ref<TrashObjectPool> m_objPool;
    std::vector<float> m_movedPositionsList;
    float scalePosX = 0.7f;
    float m_trashSpawnOffsetY = 2.0f;
    int m_drops = 0;

    ENGINE_FIELDS(m_boundaryL, m_boundaryR, m_trashBoat, m_trashBoatParticleSystem, m_touchOnceUI,
                  m_trashBoatAudioSource)
};

} // namespace Pemlo::OceanCleanup
