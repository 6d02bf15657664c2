#include "runeplay/core/TSaveKey.h"

#include <cstdlib>

namespace
{

// Changing it makes the saves written so far unreadable.
const char* const SAVEKEY_DEFAULT = "vorkel";

} // namespace

std::string TSaveKey::get()
{
    const char* configured = std::getenv("RUNEPLAY_SAVE_KEY");
    if (configured && *configured)
        return configured;
    return SAVEKEY_DEFAULT;
}
