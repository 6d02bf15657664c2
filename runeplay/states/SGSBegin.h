#pragma once
#include <cstdint>
#include <memory>

#include "kzlib/KZState.h"
#include "runeplay/core/SStateMachine.h"

// The opening of an adventure map: a pause, the hero's arrival through the
// begin gate, on the first play the stone gate's explosion and the island's
// opening conversation, the Sbookies' greeting, then "Ready" and "Go" before
// normal play.
class SGSBegin : public KZState<SStateMachine, SGSBegin>
{
  public:
    static const char* className() { return "SGSBegin"; }
    // mode: the game's mode (0, adventure).
    explicit SGSBegin(int32_t mode);
    ~SGSBegin() override;

    void onEnter() override {}
    void onUpdate(float dt) override;
    void onExit() override {}

    // Puts the map cursor on the map's start marker, when it has one. Every
    // level start of a survival game does the same.
    static void placeCursorAtStart();

    int32_t getStep() const;

  private:
    struct Data;
    std::unique_ptr<Data> pm;
};
