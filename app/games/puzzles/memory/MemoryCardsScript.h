#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/services/localization/LocalizedText.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Animator;
class Sprite;
} // namespace engine

namespace Pemlo::MemoryGame {

// One card. It lies face up at `m_facingFrontRotation` and face down at the zero rotation; which
// face shows follows how far the card is turned from face down (more than a quarter turn: the
// front), so neither the Euler angles read back nor the interpolation's sign can show the wrong
// face.
class MemoryCardsScript : public engine::Component {
    ENGINE_OBJECT(MemoryCardsScript, engine::Component, "Pemlo::MemoryGame::MemoryCardsScript")
public:
    MemoryCardsScript() = default;

    // Deals the card face up: its picture index, the caption term from the picture's name, scale.
    void Init(int index, const std::string& FileName, const engine::Vector3& localScale);
    // The picture its front shows.
    void SetPicture(std::shared_ptr<engine::Sprite> picture);

    void OnCardSelected();
    void OnCardDeselected(bool flipAll);
    void CardsMatched();
    // The stars effect on the card (called by the matched clip's event).
    void SpawnStarsMatchedParticles();

    engine::Routine FlipCardUpCO();
    engine::Routine FlipCardDownCO(bool flipAll);

    bool canSelect() const { return m_canSelect; }
    bool IsFrontShown() const;
    bool IsFlipping() const { return m_flipping; }
    const std::string& Term() const { return m_term; }
    engine::Animator* m_cardAnimator();
    // Shows the face that belongs to the card's present rotation.
    void ShowFaceForRotation();

    // Position (from 1) of the `targetIndex`-th `target` in `text`, or -1 when there is none.
    static int GetIndex(std::string_view text, char target, int targetIndex);
    // "Memory/Card/" and the part of a picture name x_Name_y between its first two "_"; a name
    // without two "_" gives its whole base name.
    static std::string CardTerm(const std::string& FileName);

    int cardIndex = 0;

private:
    void SetFaces(bool front);
    void SetFlipping(bool flipping);
    // Turns the card from `start` to `target` over the flip's duration, showing the right face.
    engine::Routine TurnCO(engine::Quaternion start, engine::Quaternion target);

    engine::Ref<engine::LocalizedText> m_localization;
    engine::Ref<engine::GameObject> m_cardBackGO;
    engine::Ref<engine::GameObject> m_cardFrontGO;
    // The front's picture.
    engine::Ref<engine::SpriteRenderer> m_pictureRenderer;
    engine::Vector3 m_facingBackRotation;
    engine::Vector3 m_facingFrontRotation;
    float m_cardsFlipDuration = 0.8f;

    // Runtime state.
    engine::Ref<engine::Animator> m_animator;
    bool m_canSelect = false;
    bool m_flipping = false;
    std::string m_term;

    ENGINE_FIELDS(m_localization, m_cardBackGO, m_cardFrontGO, m_pictureRenderer,
                  m_facingBackRotation, m_facingFrontRotation, m_cardsFlipDuration)
    ENGINE_METHODS(SpawnStarsMatchedParticles)
};

} // namespace Pemlo::MemoryGame
