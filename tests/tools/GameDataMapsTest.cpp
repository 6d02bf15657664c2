// Checks the lists around the shipped maps against each other: the map and
// segment lists name every built map once and in play order, each world has
// its eight maps in its own look, every conversation an island names is
// there and well formed, every pet is freed once in its own world under its
// own name, the unlock and starting-item tables cover every world and map,
// and the guide map has a spot for every map on its world's island. One of
// the few tests that read data/ (the maps themselves are built by the data
// target).
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "tests/tools/GenTestSupport.h"
#include "tools/gen/GenFile.h"
#include "tools/gen/GenManifest.h"
#include "tools/gen/GenUiScenes.h"

namespace
{

namespace fs = std::filesystem;
using Props = std::map<std::string, std::string>;

const char* const WORLD_FILES[] = {"Earth", "Swamp", "Ice", "Crystal", "Air", "Fire"};
// Items in the pet bonus order.
const char* const ITEM_WORDS[] = {"hammer", "clear", "magic tile", "hint hat"};
// Values of a map's "entityType" key, which Entities copies into Entity::kind.
constexpr int ENTITY_BEGIN = 2;
constexpr int ENTITY_PET = 6;
constexpr int ENTITY_FREE_ISLAND = 7;
// The begin gate whose rune stone bursts on the first arrival.
constexpr int STONE_GATE = 7;

// The pet numbers of the game's rules: island pets by their type, the gate
// pets of the keyword maps by the begin gate's type.
int PetNumber(int kind, int type)
{
    // Island pet types 1 to 15 each map to one pet number, and the checks at 397 and 429 walk
    // exactly that range. Type 5, for example, gives pet 6, which PetWorld places in world 1.
    static const std::map<int, int> pets = {{1, 0},  {2, 1},  {3, 2},   {4, 3},   {5, 6},   {6, 7},   {7, 9},  {8, 10},
                                            {9, 18}, {10, 4}, {11, 12}, {12, 13}, {13, 19}, {14, 15}, {15, 16}};
    static const std::map<int, int> gates = {{1, 5}, {2, 11}, {3, 8}, {4, 14}, {5, 17}, {6, 20}};
    // Any kind other than ENTITY_PET reads the gate table. An unknown type returns -1, which
    // callers treat as no pet.
    const auto& table = kind == ENTITY_PET ? pets : gates;
    auto it = table.find(type);
    return it == table.end() ? -1 : it->second;
}

int PetWorld(int pet)
{
    return pet < 6 ? 0 : (pet - 6) / 3 + 1;
}

// A failed read is recorded as a nonfatal failure and the test goes on, parsing whatever the text
// holds.
Props Load(const fs::path& relative)
{
    std::string text;
    EXPECT_TRUE(GenFile::readText(GenTest::SourceDir() / relative, text)) << relative;
    return GenTest::Properties(text);
}

// A missing key yields the fallback, -999 by default, so it fails range checks instead of passing
// as 0. Non-numeric text becomes 0 through atoi.
int Int(const Props& p, const std::string& key, int fallback = -999)
{
    auto it = p.find(key);
    return it == p.end() ? fallback : std::atoi(it->second.c_str());
}

// A missing key gives the empty string, which the tests check for wherever a name is required.
std::string Str(const Props& p, const std::string& key)
{
    auto it = p.find(key);
    return it == p.end() ? std::string() : it->second;
}

struct Map {
    std::string name;
    int number = 0; // adventure map number, or the survival theme
    bool survival = false;
    Props keys;
};

// Before each test, the fixture loads mapMgr.kzc and the 54 maps it lists. The tests only read
// lists and maps.
class GameDataMapsTest : public ::testing::Test
{
  protected:
    // Keys "0Map" to "47Map" give the adventure maps and "0.surMap" to "5.surMap" the survival
    // ones. So maps[i] for i below 48 is adventure map i, and maps[48+t] is survival theme t.
    void SetUp() override
    {
        lists = Load("data/res/const/mapMgr.kzc");
        for (int i = 0; i < 48; ++i)
            maps.push_back({Str(lists, std::to_string(i) + "Map"), i, false, {}});
        for (int i = 0; i < 6; ++i)
            maps.push_back({Str(lists, std::to_string(i) + ".surMap"), i, true, {}});
        for (Map& m : maps) {
            // An unbuilt map is skipped here so SetUp can finish. The first test then reports it
            // as not built.
            if (!m.name.empty() && fs::exists(GenTest::SourceDir() / "data/res/maps" / (m.name + ".kzm")))
                m.keys = Load(fs::path("data/res/maps") / (m.name + ".kzm"));
        }
    }

    // The entity records of a map: kind, type and handle by entity id.
    struct Entity {
        // Only kind and type are read by the tests in this file.
        int kind = -1, type = -1, x = -1, y = -1;
    };
    static std::map<int, Entity> Entities(const Props& map)
    {
        std::map<int, Entity> out;
        // The loop reads records "entity.<e>." for each e below entityCount, which counts as 0
        // when absent. Records are keyed by their id, so a repeated id keeps only the last record,
        // and a missing id lands under -999.
        for (int e = 0; e < Int(map, "entityCount", 0); ++e) {
            const std::string k = "entity." + std::to_string(e) + ".";
            out[Int(map, k + "id")] = {Int(map, k + "entityType"), Int(map, k + "typeId"), Int(map, k + "indexX"),
                                       Int(map, k + "indexY")};
        }
        return out;
    }

    Props lists;
    std::vector<Map> maps;
};

TEST_F(GameDataMapsTest, TheListsNameEveryMapOnceInPlayOrderInItsWorldsLook)
{
    // keys holds the mapMgr keys that the maps account for, and names catches a name reused across
    // maps and segments. listed feeds the orphan check at 294.
    std::set<std::string> keys, names, listed;
    for (const Map& m : maps) {
        SCOPED_TRACE(m.name);
        keys.insert(m.survival ? std::to_string(m.number) + ".surMap" : std::to_string(m.number) + "Map");
        ASSERT_FALSE(m.name.empty());
        EXPECT_TRUE(names.insert(m.name).second) << "listed twice";
        listed.insert(m.name);
        EXPECT_TRUE(fs::exists(GenTest::SourceDir() / "tools/gamedata/maps" / (m.name + ".map")));
        ASSERT_FALSE(m.keys.empty()) << "not built";
        // Adventure maps come eight per world, so map 13 is in world 1. A survival map's number is
        // already its world.
        const int world = m.survival ? m.number : m.number / 8;
        EXPECT_EQ(Int(m.keys, "mapWorldType"), world);
        // Adventure maps 7, 15 and so on up to 47 need objective type 1. Every other map,
        // including each survival map, needs type 0.
        EXPECT_EQ(Int(m.keys, "mapObjectiveType"), !m.survival && m.number % 8 == 7 ? 1 : 0)
            << "the eighth map of a world is its keyword map";
        EXPECT_EQ(Int(m.keys, "mapIndexHeight"), 16);
        EXPECT_EQ(Str(m.keys, "bgName"), std::string("/res/bg/bg") + WORLD_FILES[world] + ".kzc");
        int land = 0;
        for (const auto& [key, value] : m.keys) {
            // The loop counts keys ending in ".groundTypeId", a 13-character suffix, whose value
            // is not "-1". Each such value divided by 10000 must give the world, so 20005 belongs
            // to world 2.
            if (key.size() > 13 && key.compare(key.size() - 13, 13, ".groundTypeId") == 0 && value != "-1") {
                ++land;
                EXPECT_EQ(std::atoi(value.c_str()) / 10000, world) << key;
            }
        }
        EXPECT_GT(land, 0);
    }
    // Any mapMgr.kzc key not built in the loop above, such as "48Map", counts as stray.
    for (const auto& [key, value] : lists)
        EXPECT_EQ(keys.count(key), 1u) << "mapMgr.kzc has the stray key " << key;

    // Segment names go into the same names set as the maps, so a segment cannot reuse a map's
    // name.
    const Props checkPoints = Load("data/res/const/checkPoint.kzc");
    std::set<std::string> segmentKeys;
    for (int w = 0; w < 6; ++w) {
        SCOPED_TRACE(w);
        const int total = Int(checkPoints, std::to_string(w) + ".total");
        EXPECT_GE(total, 3) << "three check-point segments a world at least";
        segmentKeys.insert(std::to_string(w) + ".total");
        for (int i = 0; i < total; ++i) {
            const std::string key = std::to_string(w) + "." + std::to_string(i) + ".name";
            segmentKeys.insert(key);
            const std::string name = Str(checkPoints, key);
            EXPECT_TRUE(names.insert(name).second) << name << " is listed twice";
            listed.insert(name);
            // No existence check is made here. A missing segment fails inside Load, and then its
            // world and ground checks fail against an empty map.
            const Props segment = Load(fs::path("data/res/maps") / (name + ".kzm"));
            EXPECT_EQ(Int(segment, "mapWorldType"), w) << name;
            EXPECT_GT(Int(segment, "groundSize"), 0) << name;
        }
    }
    for (const auto& [key, value] : checkPoints)
        EXPECT_EQ(segmentKeys.count(key), 1u) << "checkPoint.kzc has the stray key " << key;
    // Every .map source must appear in some list, either as a map or as a segment.
    for (const auto& source : fs::directory_iterator(GenTest::SourceDir() / "tools/gamedata/maps")) {
        if (source.path().extension() == ".map") {
            EXPECT_EQ(listed.count(source.path().stem().string()), 1u)
                << source.path().filename() << " is in no list: the game never loads it";
        }
    }
}

TEST_F(GameDataMapsTest, EveryConversationAnIslandNamesIsThereAndWellFormed)
{
    const fs::path folder = GenTest::SourceDir() / "data/res/maps/text";
    std::set<std::string> named;
    for (const Map& m : maps) {
        SCOPED_TRACE(m.name);
        // The island's actionEntityId picks the entity it leads to. An id with no entity gives
        // kind -1.
        const std::map<int, Entity> entities = Entities(m.keys);
        for (int i = 0; i < Int(m.keys, "islandCount", 0); ++i) {
            const std::string k = "island." + std::to_string(i) + ".";
            const std::string first = Str(m.keys, k + "converFile1");
            const std::string second = Str(m.keys, k + "converFile2");
            EXPECT_TRUE(second.empty() || !first.empty()) << "island " << i << " has a second conversation only";
            auto goal = entities.find(Int(m.keys, k + "actionEntityId"));
            const int goalKind = goal == entities.end() ? -1 : goal->second.kind;
            // On a keyword map, an island leading to the begin gate counts as holding a pet, since
            // those gates hold the gate pets.
            const bool keywordGate = goalKind == ENTITY_BEGIN && Int(m.keys, "mapObjectiveType") == 1;
            for (const std::string& name : {first, second}) {
                if (name.empty())
                    continue;
                SCOPED_TRACE(name);
                named.insert(name);
                std::string text;
                ASSERT_TRUE(GenFile::readText(folder / (name + ".kzcv"), text));
                const Props talk = GenTest::Properties(text);
                const int count = Int(talk, "messageCount");
                EXPECT_GE(count, 1);
                EXPECT_LE(count, 6) << "a short conversation";
                // Exactly messageCount plus a text and a talker per message is allowed, so a count
                // of 3 needs 7 keys. std::max stops a negative count from wrapping into size_t.
                EXPECT_EQ(talk.size(), static_cast<size_t>(1 + 2 * std::max(count, 0))) << "a stray key";
                for (int n = 0; n < count; ++n) {
                    const std::string line = Str(talk, "message." + std::to_string(n) + ".text");
                    const std::string talker = Str(talk, "message." + std::to_string(n) + ".talker");
                    ASSERT_FALSE(line.empty()) << n;
                    EXPECT_LE(line.size(), 110u) << line;
                    EXPECT_NE(line.front(), ' ') << line;
                    EXPECT_NE(line.back(), ' ') << line;
                    // Only printable ASCII from space to tilde is allowed, in both the line and
                    // the talker.
                    for (char c : line + talker)
                        EXPECT_TRUE(c >= ' ' && c <= '~') << line;
                    EXPECT_FALSE(talker.empty());
                    // The game puts the name of the island's pet before a
                    // "pet" line: the island must hold one when it talks.
                    // After a freed pet leaves, its island has no pet.
                    if (talker == "pet") {
                        // A "pet" line is allowed in the first conversation of an island that
                        // leads to a pet, or in either conversation on a keyword gate island.
                        EXPECT_TRUE((goalKind == ENTITY_PET && name == first) || keywordGate)
                            << "a pet line on an island without a pet";
                    }
                }
            }
        }
    }
    // Each file in the folder must be a .kzcv that some island names.
    for (const auto& file : fs::directory_iterator(folder)) {
        EXPECT_EQ(file.path().extension(), ".kzcv") << file.path().filename();
        EXPECT_EQ(named.count(file.path().stem().string()), 1u) << file.path().filename() << " is named by no island";
    }
    // This only bounds the number of distinct names from below. It does not check that each map
    // has one.
    EXPECT_GE(named.size(), 48u) << "every adventure map greets the player";
}

TEST_F(GameDataMapsTest, EveryPetIsFreedOnceInItsOwnWorldUnderItsOwnName)
{
    // freedOn keeps the map where each pet was first seen, so that a duplicate can name both maps.
    std::map<int, std::string> freedOn;
    std::set<int> stoneGateWorlds;
    for (const Map& m : maps) {
        SCOPED_TRACE(m.name);
        const bool keyword = Int(m.keys, "mapObjectiveType") == 1;
        const int world = Int(m.keys, "mapWorldType");
        for (const auto& [id, e] : Entities(m.keys)) {
            int pet = -1;
            // A pet entity with type 0 or below holds no pet.
            if (e.kind == ENTITY_PET && e.type > 0)
                pet = PetNumber(ENTITY_PET, e.type);
            if (e.kind == ENTITY_BEGIN && keyword)
                pet = PetNumber(ENTITY_BEGIN, e.type);
            // On exit maps, world 3, for example, accepts begin gate types 4 and 7.
            if (e.kind == ENTITY_BEGIN && !keyword) {
                EXPECT_TRUE(e.type == world + 1 || e.type == STONE_GATE)
                    << "an exit map's begin gate is its world's or the stone gate";
                if (e.type == STONE_GATE)
                    stoneGateWorlds.insert(world);
            }
            if (e.kind == ENTITY_FREE_ISLAND && e.type > 0) {
                EXPECT_EQ(e.type, world + 1) << "a key stone of the map's world";
            }
            if (pet == -1)
                continue;
            EXPECT_FALSE(m.survival) << "pets wait on the adventure maps";
            EXPECT_EQ(PetWorld(pet), world) << "pet " << pet;
            // emplace fails on a second sighting of a pet, and the message prints the map kept
            // from the first.
            EXPECT_TRUE(freedOn.emplace(pet, m.name).second) << "pet " << pet << " is also on " << freedOn[pet];
            if (e.kind == ENTITY_BEGIN) {
                EXPECT_EQ(std::set<int>({5, 8, 11, 14, 17, 20}).count(pet), 1u)
                    << "only the last pet of a world waits at its gate";
            }
        }
    }
    EXPECT_EQ(freedOn.size(), 21u);
    EXPECT_EQ(stoneGateWorlds, (std::set<int>{0, 1, 2, 3, 4, 5})) << "every world opens a stone gate";

    const Props petData = Load("data/res/const/petData.kzc");
    const Props petTypes = Load("data/res/types/entityPetTypes.kzd");
    const Props gateTypes = Load("data/res/types/entityBeginTypes.kzd");
    // A type's entityName must equal the pet book's PetName for the pet number PetNumber gives
    // that type.
    for (int type = 1; type <= 15; ++type) {
        const int pet = PetNumber(ENTITY_PET, type);
        EXPECT_EQ(Str(petTypes, std::to_string(type) + ".entityName"), Str(petData, std::to_string(pet) + ".PetName"))
            << "pet type " << type;
    }
    for (int type = 1; type <= 6; ++type) {
        const int pet = PetNumber(ENTITY_BEGIN, type);
        EXPECT_EQ(Str(gateTypes, std::to_string(type) + ".entityName"), Str(petData, std::to_string(pet) + ".PetName"))
            << "gate type " << type;
    }
}

// The jar a pet waits in on the map draws the same animal as its picture in
// the pet book: the art manifest's model of the jar, its wobble and the
// pet's own picture against the book picture's that petData names.
TEST_F(GameDataMapsTest, TheJarsOnTheMapHoldThePetBooksAnimals)
{
    std::string text, error;
    ASSERT_TRUE(GenFile::readText(GenTest::SourceDir() / "tools/gamedata/art.manifest", text));
    std::vector<GenManifestEntry> entries;
    ASSERT_TRUE(GenManifest::parse(text, entries, error)) << error;
    std::map<std::string, GenManifestEntry> art;
    // A later manifest entry with the same name replaces the earlier one.
    for (const GenManifestEntry& e : entries)
        art[e.name()] = e;
    // A missing picture yields a placeholder holding its name, so a failed comparison shows which
    // picture is missing.
    auto drawn = [&](const std::string& name, const char* field) {
        auto it = art.find(name);
        return it == art.end() ? "(no picture " + name + ")" : it->second.get(field);
    };
    const Props petData = Load("data/res/const/petData.kzc");
    for (const auto& [kind, file, last] : {std::tuple{ENTITY_PET, "data/res/types/entityPetTypes.kzd", 15},
                                           std::tuple{ENTITY_BEGIN, "data/res/types/entityBeginTypes.kzd", 6}}) {
        const Props types = Load(file);
        for (int type = 1; type <= last; ++type) {
            SCOPED_TRACE(std::string(file) + " type " + std::to_string(type));
            const std::string t = std::to_string(type);
            const int pet = PetNumber(kind, type);
            // The pet book picture's "sub" field is the animal. The jar and wobble models must
            // match it, and for island pets the main picture too.
            const std::string animal = drawn(Str(petData, std::to_string(pet) + ".FileName"), "sub");
            EXPECT_FALSE(animal.empty());
            EXPECT_EQ(drawn(Str(types, t + ".imageResource2"), "model"), animal) << "the jar of pet " << pet;
            EXPECT_EQ(drawn(Str(types, t + ".imageResource4"), "model"), animal) << "the wobble of pet " << pet;
            if (kind == ENTITY_PET) {
                EXPECT_EQ(drawn(Str(types, t + ".imageResource"), "model"), animal) << "the picture of pet " << pet;
            }
        }
    }
}

TEST_F(GameDataMapsTest, UnlockAndStartingItemTablesCoverEveryWorldAndMap)
{
    const Props unlock = Load("data/res/const/unlockPet.kzc");
    const Props petData = Load("data/res/const/petData.kzc");
    // Six worlds times four items gives 24 keys of the form "w.k.petUnlock".
    EXPECT_EQ(unlock.size(), 24u);
    for (int w = 0; w < 6; ++w) {
        SCOPED_TRACE(w);
        int total = 0;
        for (int k = 0; k < 4; ++k) {
            const int count = Int(unlock, std::to_string(w) + "." + std::to_string(k) + ".petUnlock");
            EXPECT_GE(count, 0);
            EXPECT_LE(count, 3);
            total += std::max(count, 0);
            // The pet book says what a world's pets give.
            for (int pet = 0; pet < 21; ++pet) {
                if (PetWorld(pet) != w || count <= 0)
                    continue;
                EXPECT_NE(Str(petData, std::to_string(pet) + ".Detail").find(ITEM_WORDS[k]), std::string::npos)
                    << "pet " << pet << " does not mention its " << ITEM_WORDS[k];
            }
        }
        EXPECT_GE(total, 1) << "every world's pets give something";
    }

    const Props start = Load("data/res/const/advItem.kzc");
    // 48 maps times four items gives 192 keys of the form "m.kitem".
    EXPECT_EQ(start.size(), 48u * 4);
    for (int m = 0; m < 48; ++m) {
        for (int k = 0; k < 4; ++k) {
            const int count = Int(start, std::to_string(m) + "." + std::to_string(k) + "item");
            EXPECT_GE(count, 0) << m << "." << k;
            EXPECT_LE(count, 5) << m << "." << k;
        }
    }
}

TEST_F(GameDataMapsTest, TheGuideMapHasASpotForEveryMapOnItsWorldsIsland)
{
    const Props guide = Load("data/res/const/guideMap.kzc");
    // More than 48 points, because the path has points between the map spots.
    const int total = Int(guide, "TotalPoint");
    ASSERT_GT(total, 48);
    std::set<std::string> keys{"TotalPoint", "TotalMapID"};
    std::vector<int> spots;
    // A missing coordinate becomes -999 and fails the bounds check.
    auto at = [&](int point) {
        return std::pair<double, double>(Int(guide, std::to_string(point) + "X"),
                                         Int(guide, std::to_string(point) + "Y"));
    };
    for (int i = 0; i < total; ++i) {
        const std::string n = std::to_string(i);
        keys.insert({n + "X", n + "Y", n + "State"});
        const auto [x, y] = at(i);
        EXPECT_TRUE(x >= 8 && x < 632 && y >= 8 && y < 472) << "point " << i << " at " << x << "," << y;
        // Points with State 0 are the map spots, kept in path order, and the m-th spot must be the
        // point that mapID:m names.
        if (Int(guide, n + "State") == 0)
            spots.push_back(i);
        // The path runs on: no point far from the one before it.
        if (i > 0) {
            const auto [px, py] = at(i - 1);
            // From (100,100) to (120,120) is 28.3, which passes. A step of 31 or more fails.
            EXPECT_LE(std::hypot(x - px, y - py), 30.0) << "a gap in the path before point " << i;
        }
    }
    ASSERT_EQ(spots.size(), 48u) << "one spot per adventure map";
    for (int m = 0; m < 48; ++m) {
        keys.insert("mapID:" + std::to_string(m));
        EXPECT_EQ(Int(guide, "mapID:" + std::to_string(m)), spots[static_cast<size_t>(m)]) << "map " << m;
    }
    // If the last spot is point 140, TotalMapID must be 141.
    EXPECT_EQ(Int(guide, "TotalMapID"), spots.back() + 1);

    // The island picture draws its islands (and the keyword maps' rune
    // stones) for these spots; each lies on its world's island, its middle
    // and the rim of its dot alike.
    std::string manifest;
    ASSERT_TRUE(GenFile::readText(GenTest::SourceDir() / "tools/gamedata/art.manifest", manifest));
    // These are the coordinates GenUiScenes draws the island picture with. The guide's spots and
    // theme spots must equal them exactly.
    const auto& drawnSpots = GenUiScenes::mapSpots();
    const auto& drawnThemes = GenUiScenes::themeSpots();
    // A point passes only if it and the four points rim away to the left, right, top and bottom
    // all lie on that world's island.
    auto onIsland = [](double x, double y, double rim, int world) {
        for (const auto& [dx, dy] : {std::pair{0.0, 0.0}, {-rim, 0.0}, {rim, 0.0}, {0.0, -rim}, {0.0, rim}})
            if (GenUiScenes::islandAt(x + dx, y + dy) != world)
                return false;
        return true;
    };
    for (int m = 0; m < 48; ++m) {
        SCOPED_TRACE("map " + std::to_string(m));
        const auto [x, y] = at(spots[static_cast<size_t>(m)]);
        EXPECT_EQ(x, drawnSpots[static_cast<size_t>(m)][0]);
        EXPECT_EQ(y, drawnSpots[static_cast<size_t>(m)][1]);
        EXPECT_TRUE(onIsland(x, y, 5, m / 8)) << x << "," << y;
    }
    for (int w = 0; w < 6; ++w) {
        SCOPED_TRACE("world " + std::to_string(w));
        const std::string n = std::to_string(w);
        keys.insert({n + ".BigDotName", n + ".BigDotX", n + ".BigDotY"});
        const std::string name = Str(guide, n + ".BigDotName");
        EXPECT_FALSE(name.empty());
        // A plain text search for the name between a slash and a space, not a lookup among parsed
        // entries.
        EXPECT_NE(manifest.find("/" + name + " "), std::string::npos) << "no picture " << name;
        const double tx = Int(guide, n + ".BigDotX"), ty = Int(guide, n + ".BigDotY");
        EXPECT_EQ(tx, drawnThemes[static_cast<size_t>(w)][0]);
        EXPECT_EQ(ty, drawnThemes[static_cast<size_t>(w)][1]);
        EXPECT_TRUE(onIsland(tx, ty, 10, w)) << "the survival theme spot at " << tx << "," << ty;
        // A world's spots lie nearer to its own theme spot than to any other.
        for (int m = 8 * w; m < 8 * w + 8; ++m) {
            const auto [x, y] = at(spots[static_cast<size_t>(m)]);
            // Only a strictly smaller distance replaces best, so a tie keeps the lower world.
            int nearest = -1;
            double best = 1e9;
            for (int o = 0; o < 6; ++o) {
                const double d = std::hypot(x - Int(guide, std::to_string(o) + ".BigDotX"),
                                            y - Int(guide, std::to_string(o) + ".BigDotY"));
                if (d < best)
                    best = d, nearest = o;
            }
            EXPECT_EQ(nearest, w) << "the spot of map " << m;
        }
    }
    // Every pair among the 48 spots, 1128 pairs in all, must lie at least 20 apart.
    for (size_t a = 0; a < spots.size(); ++a) {
        for (size_t b = a + 1; b < spots.size(); ++b) {
            const auto [ax, ay] = at(spots[a]);
            const auto [bx, by] = at(spots[b]);
            EXPECT_GE(std::hypot(ax - bx, ay - by), 20.0) << "the spots of maps " << a << " and " << b << " overlap";
        }
    }
    // keys now holds each key the test expects, and any other key in guideMap.kzc fails.
    for (const auto& [key, value] : guide)
        EXPECT_EQ(keys.count(key), 1u) << "guideMap.kzc has the stray key " << key;
}

} // namespace
