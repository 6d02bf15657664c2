#pragma once
// A survival game on a small built map: the begin island and one segment
// that each level brings, with its check-point post.
#include <string>
#include <vector>

#include "tests/runeplay/states/StateFixture.h"

namespace statetest
{

// The begin island A on the left; each level's segment puts its island two
// cells of water further right, with the check-point post.
inline const char* const SURVIVAL_SOURCE = "world earth\nobjective exit\ngrid\n"
                                           "....................\n"
                                           "AA..................\n"
                                           "AA..................\n"
                                           "AA..................\n"
                                           "....................\n"
                                           "....................\n"
                                           "end\nmarks\n"
                                           "....................\n"
                                           "....................\n"
                                           "....................\n"
                                           ".b..................\n"
                                           "...s................\n"
                                           "....................\n"
                                           "end\n"
                                           "island A goal=b\nentity b begin 1\nentity s decor start\n";
inline const char* const SEGMENT_SOURCE = "segment\nworld earth\ngrid\n....\n..LL\n..LL\n....\n....\n....\nend\n"
                                          "marks\n....\n...P\n....\n....\n....\n....\nend\n"
                                          "entity P decor post\n";

class SurvivalTest : public StateTest
{
  protected:
    // The map "survival", its one segment, and the test's words.
    void buildSurvival(const std::vector<std::string>& words)
    {
        files.dir().write("res/const/checkPoint.kzc", "0.total=1;\n0.0.name=segA;\n");
        buildMap("segA", SEGMENT_SOURCE);
        buildMap("survival", SURVIVAL_SOURCE);
        writeWords(words, {"PELLO"});
    }

    // A survival game started; its first level's opening is the caller's.
    SGameState& startSurvival()
    {
        SGameState& g = play(GAME_MODE_SURVIVAL, "survival");
        g.start();
        return g;
    }
};

} // namespace statetest
