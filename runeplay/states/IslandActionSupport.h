#pragma once
#include <cstdint>

#include "runeplay/sprites/PMessageSprite.h"

class KZAnimSprite;
struct SMapIsland;
struct SMapEntity;

// What the island actions share: the island's goal, the items an island
// gives, the chests' burst and the found-items list.

// The goal entity of the island; null when it has none.
SMapEntity* IslandGoal(const SMapIsland* island);
// The usable items an island gives, each drawn from its least to its
// greatest count, both included (counts below 0 give none).
void DrawIslandItems(const SMapIsland& island, PMessageItemCounts& found);
// Gives every usable item of the list.
void GiveFoundItems(const PMessageItemCounts& found);
// The found-items balloon at the hero.
void ShowFoundItems(const PMessageItemCounts& found);
// A chest has opened once its animation has gone past its loop start.
bool IsChestOpen(const KZAnimSprite& chest);
// The burst over an opened chest, which then stops at its first frame.
void BurstChest(KZAnimSprite* chest);
// Plays once and kills itself at the end; clipped to the map view.
void PlayOnceOverMap(KZAnimSprite& sprite);
