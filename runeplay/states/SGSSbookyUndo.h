#pragma once
#include <cstdint>
#include <memory>

#include "kzlib/KZState.h"
#include "runeplay/states/SGSSubmitPre.h"

class KZAnimSprite;

// A Sbooky under the submitted tiles eats the words: it laughs with an
// explosion, the Sbookies under the tiles go, the board takes the submission
// back, the other Sbookies laugh, and play goes on without points.
class SGSSbookyUndo : public KZState<SGSSubmitPre, SGSSbookyUndo>
{
  public:
    static const char* className() { return "SGSSbookyUndo"; }
    SGSSbookyUndo();
    ~SGSSbookyUndo() override;

    void onEnter() override {}
    void onUpdate(float dt) override;
    void onExit() override {}

    int32_t getStep() const;
    KZAnimSprite* getSbooky() const;

  private:
    struct Data;
    std::unique_ptr<Data> pm;
};
