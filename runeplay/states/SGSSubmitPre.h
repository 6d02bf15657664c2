#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kzlib/KZState.h"
#include "runeplay/core/SFoundWord.h"
#include "runeplay/core/SStateMachine.h"

class PTooltipSprite;
struct PParticleInfo;

// A submission: settles the map scroll, turns the placed tiles into
// submitted cells, shows the definition of one of the words, and hosts the
// chain that scores the words and plays the island events. The chain ends
// when one of its states changes the root state; leaving then clears the
// submitted tiles and refills the rack.
class SGSSubmitPre : public KZState<SStateMachine, SGSSubmitPre>
{
  public:
    static const char* className() { return "SGSSubmitPre"; }
    SGSSubmitPre();
    ~SGSSubmitPre() override;

    void onEnter() override {}
    void onUpdate(float dt) override;
    void onExit() override;

    // The submitted words; the board owns them.
    std::vector<SFoundWord*>& getWords();
    // "+N" of the word whose score is being shown.
    std::string& getScoreText();
    // The template of the rising texts over each word.
    PParticleInfo& getWordTextParticle();
    int32_t getStep() const;

    // The definition shown for the submission: "WORD\n(type) definition";
    // empty when none of the words has one.
    static std::string findDefinitionText(const std::vector<SFoundWord*>& words);

  private:
    struct Data;
    std::unique_ptr<Data> pm;
};
