#include "runeplay/core/SGlobalState.h"

SGlobalState* g_state = nullptr;
const std::string g_scoreFileKey;

// What the start-up constructor creates and the destructor deletes.
struct SGlobalState::Owned {
};

SGlobalState::SGlobalState(Empty) {}

SGlobalState::~SGlobalState() = default;
