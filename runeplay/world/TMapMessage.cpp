/*
 * Holds one conversation at a time in a process-wide Dialogue. load reads a conversation file into
 * the message queue and shows its first message, and showNext shows each later one after the box
 * closes. All drawing and map lookups go through TMapMessage::hooks, so unset hooks mean nothing
 * is shown or named. The pets' thanks lines come from petData.kzc, read on first use and kept
 * until reset.
 */
#include "runeplay/world/TMapMessage.h"

#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

#include "kzlib/KZLog.h"
#include "kzlib/KZPropertySet.h"
#include "kzlib/KZRandom.h"
#include "kzlib/KZSprite.h"
#include "runeplay/world/SEntityType.h"
#include "runeplay/world/SMapIsland.h"
#include "runeplay/world/SMapState.h"

namespace
{

struct Message {
    std::string text;
    std::string talker;
};

struct Dialogue {
    std::string petName;
    std::vector<Message> messages;
    // Index of the next message to show; it equals messages.size() once all have been shown.
    size_t cursor = 0;
    std::unique_ptr<KZPropertySet> petData;
    bool petDataLoaded = false;
};

Dialogue& State()
{
    static Dialogue dialogue;
    return dialogue;
}

std::string Prefix(const std::string& talker)
{
    // "player" gets a fixed name, "pet" gets the name taken at load, and any other talker gets no
    // prefix.
    if (talker == "player")
        return "Pello:\n ";
    if (talker == "pet")
        return State().petName + ":\n ";
    return "";
}

void ShowCurrent()
{
    Dialogue& d = State();
    // Callers must ensure cursor < messages.size(): load calls this only with a non-empty queue,
    // and showNext checks first.
    const Message& message = d.messages[d.cursor];
    // The cursor moves before the hook check, so the queue still drains when showText is unset.
    ++d.cursor;
    const TMapMessageHooks& hooks = TMapMessage::hooks;
    if (!hooks.showText)
        return;
    const KZSprite* hero = hooks.heroSprite ? hooks.heroSprite() : nullptr;
    const int32_t* s = TMapMessage::BALLOON_SETTINGS;
    hooks.showText(hero ? hero->getX() : 0, hero ? hero->getY() : 0, Prefix(message.talker) + message.text,
                   TMapMessage::BALLOON_SCALE, TMapMessage::BALLOON_SCALE, s[0], s[1], s[2], s[3]);
}

const SMapEntity* GoalEntity(const SMapIsland& island)
{
    if (island.actionEntityId == -1 || !TMapMessage::hooks.mapState)
        return nullptr;
    const SMapState* map = TMapMessage::hooks.mapState();
    return map ? map->getEntity(island.actionEntityId) : nullptr;
}

void LogError(const char* format, const std::string& name)
{
    // Any longer text is cut to 319 characters by snprintf.
    char text[320];
    std::snprintf(text, sizeof text, format, name.c_str());
    KZLog::error(text, __LINE__, __FILE__);
}

} // namespace

TMapMessageHooks TMapMessage::hooks;

bool TMapMessage::load(const SMapIsland& island, int32_t which)
{
    // Any nonzero which picks the second file.
    const std::string& name = which ? island.converFile2 : island.converFile1;
    if (name.empty())
        return false;

    const std::string path = "/res/maps/text/" + name + ".kzcv";
    KZPropertySet set(path, "");
    const int32_t count = set.getInt("messageCount");
    // A count outside 1..MAPMESSAGE_MAX is rejected and the old queue is kept.
    if (count < 1 || count > MAPMESSAGE_MAX) {
        LogError("The conversation %s holds no messages or too many", path);
        return false;
    }
    std::vector<Message> messages;
    for (int32_t i = 0; i < count; ++i) {
        char key[48];
        std::snprintf(key, sizeof key, "message.%d.text", i);
        // A missing text is skipped: with count 3 and no message.1, two messages are queued, each
        // with its own index's talker.
        if (!set.hasProperty(key)) {
            LogError("A message of the conversation %s has no text", path);
            continue;
        }
        Message message;
        message.text = set.getString(key);
        std::snprintf(key, sizeof key, "message.%d.talker", i);
        message.talker = set.getStringDefault(key, "");
        messages.push_back(std::move(message));
    }
    if (messages.empty())
        return false;

    Dialogue& d = State();
    // The pet name is fixed here for the whole conversation.
    d.petName = getIslandPetName(island);
    d.messages = std::move(messages);
    d.cursor = 0;
    ShowCurrent();
    return true;
}

bool TMapMessage::showNext()
{
    // Nothing advances while the box is open, so each message waits for its box to close.
    if (hooks.isBoxVisible && hooks.isBoxVisible())
        return false;
    Dialogue& d = State();
    // This is also true when nothing was loaded, since the queue is empty and the cursor is 0.
    if (d.cursor >= d.messages.size())
        return true;
    ShowCurrent();
    return false;
}

std::string TMapMessage::getIslandPetName(const SMapIsland& island)
{
    const SMapEntity* entity = GoalEntity(island);
    if (!entity)
        return "";
    const SEntityType* type = SMapState::getEntityType(*entity);
    return type ? type->entityName : "";
}

std::string TMapMessage::getPetThanks(const SMapIsland& island)
{
    const SMapEntity* entity = GoalEntity(island);
    const SMapState* map = hooks.mapState ? hooks.mapState() : nullptr;
    const int32_t pet =
        entity && map && map->hooks.petIndex ? map->hooks.petIndex(entity->entityType, entity->typeId) : -1;
    if (pet < 0) {
        KZLog::report(__LINE__, __FILE__, "Island %d holds no pet to say thanks", island.islandId);
        return "";
    }
    const int32_t line = KZRandom::range(0, 2);
    Dialogue& d = State();
    if (!d.petDataLoaded) {
        d.petData = std::make_unique<KZPropertySet>("/res/const/petData.kzc", "");
        d.petDataLoaded = true;
    }
    char key[32];
    std::snprintf(key, sizeof key, "%d.Thanks%d", pet, line);
    return d.petData->getString(key);
}

int32_t TMapMessage::getQueuedCount()
{
    const Dialogue& d = State();
    // Never negative, since the cursor only grows up to messages.size().
    return static_cast<int32_t>(d.messages.size() - d.cursor);
}

void TMapMessage::reset()
{
    // This also drops petData, so the next thanks reads the file again.
    State() = Dialogue{};
}
