#pragma once
// The hero's pictures and configuration for the hero tests: every hero
// animation as a small solid strip without frame delay, so an animation of n
// frames that plays once lasts exactly n tree updates; the gate animations;
// and player configuration texts.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "kzlib/KZLog.h"
#include "runeplay/sprites/PPlayerSprite.h"
#include "tests/support/ReportCapture.h"
#include "tests/support/SpriteFixtures.h"

namespace herotest
{

// By animation id; 29 shows the plain idle again.
inline constexpr std::array<const char*, PLAYERANIM_COUNT> HERO_ANIMS{
    "playerIdleRight",
    "playerIdleRightBlink",
    "playerIdleRightSmile",
    "playerUpToLeft",
    "playerUpToRight",
    "playerGetUpRight",
    "playerSitDownRight",
    "playerSitRead",
    "playerSitReadAlong",
    "playerBeginSleep",
    "playerSleepLoop",
    "playerIdleCast",
    "playerIdleCastThink",
    "playerIdleCastBlock",
    "playerIdleCastBread",
    "playerIdleCastChew",
    "playerIdleCastBreadEnd",
    "playerBeginWarp",
    "playerEndWarp",
    "playerWalkUpWarp",
    "playerWalkDownWarp",
    "playerPetRight01",
    "playerPetRight02",
    "playerAdmire",
    "playerWin",
    "playerWinType1",
    "playerWinType2",
    "playerCritical",
    "playerDead",
    "playerIdleRight",
    "playerTurnDownLeft",
    "playerTurnDownRight",
    "playerTurnLeft",
    "playerTurnRight",
    "playerTurnUpLeft",
    "playerTurnUpRight",
    "playerWalkDown",
    "playerWalkLeft",
    "playerWalkRight",
    "playerWalkUp",
};

// Frames of 20 x 30 standing on (10, 28); `frames` per animation, except
// those named in `longer`.
inline void WriteHeroAnims(const TempDir& dir, int32_t frames = 1, const std::map<std::string, int32_t>& longer = {})
{
    for (const char* name : HERO_ANIMS) {
        const auto it = longer.find(name);
        const int32_t n = it == longer.end() ? frames : it->second;
        WriteAnim(dir, std::string("res/common/game/player/") + name, 20 * n, 30,
                  "frameCount=" + std::to_string(n) + ";\nanchorX=10;\nanchorY=28;\nframeDelay=0;\n",
                  [](int32_t, int32_t) { return SolidPixel(0xFF0000); });
    }
}

inline void WriteGateAnims(const TempDir& dir)
{
    for (const char* name : {"gateIntro", "gate", "gateEnd"})
        WriteAnim(dir, std::string("res/common/game/player/") + name, 16, 24, "frameCount=1;\nframeDelay=0;\n",
                  [](int32_t, int32_t) { return SolidPixel(0x0000FF); });
}

// A player configuration: every chance -1 (never) and every range 1000
// (far away), changed by the values given. So by default the hero only
// plays the plain idle.
inline std::string PlayerConfig(const std::map<std::string, int32_t>& changes = {})
{
    std::map<std::string, int32_t> keys;
    for (const char* pop : {"SMILE_POP", "BLINK_POP", "CAST_POP", "CAST_BREAD_POP", "CAST_STONE_POP", "CHEW_BREAD_POP",
                            "THINK_POP", "GET_UP_POP", "SLEEP_POP"})
        keys[pop] = -1;
    for (const char* range : {"SMILE_RANGE", "BLINK_RANGE", "READ_RANGE", "CAST_RANGE", "SLEEP_RANGE",
                              "SLEEP_LOOP_RANGE", "GET_UP_RANGE", "SIT_DOWN_RANGE"})
        keys[range] = 1000;
    for (const auto& [key, value] : changes)
        keys[key] = value;
    std::string text;
    for (const auto& [key, value] : keys)
        text += key + "=" + std::to_string(value) + ";\n";
    return text;
}

// The hero's sounds, in the order they were asked for (none of them exists,
// so each play reports its name).
inline std::vector<std::string> SoundsPlayed(const ReportCapture& reports)
{
    static const std::array<const char*, 6> sounds{"actionBeginWarp", "actionFinishWarp", "actionEnterPortal",
                                                   "actionHelpPet",   "voiceAyhah",       "voiceYah"};
    std::vector<std::string> played;
    for (const std::string& text : reports.texts())
        for (const char* sound : sounds)
            if (text.find(std::string("Resource not found: [") + sound + "]") != std::string::npos)
                played.emplace_back(sound);
    return played;
}

} // namespace herotest
