#include "platform/DoubleClickTime.h"

// Desktop systems default to half a second; there is no portable way to ask
// the host for its own setting.
uint32_t GetDblTime()
{
    return 30;
}
