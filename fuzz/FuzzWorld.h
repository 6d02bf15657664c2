/*
 * Builds one fixed world in the resource folder for the map-reader fuzz targets. MakeWorld writes
 * the type tables, ground index, check-point list, constants and the two pictures, keeping their
 * texts in Defaults. Then, while a Tables object holds g_const and g_state, it builds the "fixed"
 * and "seg" maps with the map builder. A target may overwrite any of these files with its input
 * and later call WriteDefaults to put the text files back. WriteDefaults needs MakeWorld to have
 * run, since it copies the texts MakeWorld stored.
 */
#pragma once
// A small game world for the fuzz targets of the map readers: constants,
// the nine entity type tables, the ground index, a check-point list, an
// exit map with an entity of every kind ("fixed") and a check-point segment
// ("seg"), the maps built from sources by the map builder. Any of the files
// may then be replaced by the input.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "runeplay/core/SConstants.h"
#include "runeplay/core/SGlobalState.h"
#include "runeplay/world/SEntityTypeData.h"
#include "runeplay/world/SGroundTypeData.h"
#include "runeplay/world/TMapBuilder.h"

namespace fuzzworld
{

// Each kind's table holds types 0 to 13; the maps below use only types 0, 5 and 6.
constexpr int32_t TYPES_PER_KIND = 14;
// One index line and one check-point entry per page, numbered 0 to 5.
constexpr int32_t GROUND_PAGES = 6;
constexpr const char* CONSTANTS_PATH = "res/const/constants.kzc";
constexpr const char* GROUND_INDEX_PATH = "res/types/groundTypeIndex.kzd";
constexpr const char* CHECK_POINTS_PATH = "res/const/checkPoint.kzc";
// Written unchanged by WriteDefaults: the constants are not kept in Defaults.
constexpr const char* CONSTANTS_TEXT = "capWidth=12;\ncapHeight=6;\nblockWidth=26;\nblockHeight=22;\ntileHeight=26;\n"
                                       "drawOffset=4;\nfadeAlpha=160;\nfullAlpha=255;\nwordBarCount=5;\n"
                                       "surCheckPointLength=4;\nmapPosX=10;\nmapPosY=20;\n";

// Type i has a footprint of 1 + i % 3 by 1 + i % 2 cells; 0, 6 and 12 are
// one cell.
constexpr const char* MAP_SOURCE = "world swamp\n"
                                   "objective exit\n"
                                   "grid\n"
                                   "..............\n"
                                   ".AAAAA..BBBBB.\n"
                                   ".AAAAA..BBBBB.\n"
                                   ".AAAAA..BBBBB.\n"
                                   ".AAAAA..BBBBB.\n"
                                   "..............\n"
                                   "end\n"
                                   "marks\n"
                                   "..............\n"
                                   "..s...........\n"
                                   ".....d.i......\n"
                                   "...b.....t.o..\n"
                                   "..f......p.e..\n"
                                   ".......w......\n"
                                   "end\n"
                                   "island A goal=b\n"
                                   "island B goal=e orbs=1\n"
                                   "entity s decor 0\n"
                                   "entity d decor 5\n"
                                   "entity i item 6\n"
                                   "entity t treasure 6\n"
                                   "entity o orbchest 6\n"
                                   "entity w waterdecor 6\n"
                                   "entity b begin 6\n"
                                   "entity p pet 6\n"
                                   "entity f free 6\n"
                                   "entity e end 6\n";

// A segment map whose name, "seg", is the one segment every ground page lists in the check-point
// text.
constexpr const char* SEGMENT_SOURCE = "world swamp\n"
                                       "segment\n"
                                       "grid\n"
                                       "......\n"
                                       "..PPP.\n"
                                       ".PPPP.\n"
                                       ".PPPP.\n"
                                       "..PP..\n"
                                       "......\n"
                                       "end\n"
                                       "marks\n"
                                       "......\n"
                                       "......\n"
                                       "..p..s\n"
                                       "......\n"
                                       "......\n"
                                       "......\n"
                                       "end\n"
                                       "entity p decor post\n"
                                       "entity s decor start\n";

// The texts MakeWorld generates, kept so WriteDefaults can restore them after an input overwrote
// one; tables is indexed by entity kind.
struct Texts {
    std::string tables[ENTITY_KIND_COUNT];
    std::string groundIndex;
    std::string checkPoints;
};

// A function-local static, so every target in the process shares one copy.
inline Texts& Defaults()
{
    static Texts texts;
    return texts;
}

// Fields follow from i; for i = 5: baseWidth 3, baseHeight 2, basePosX 5, basePosY 10,
// canPutTileAndWalk 1; for i = 6: a 1 x 1 footprint and canPutTileAndWalk 0.
inline std::string TypeText(int32_t i)
{
    const std::string n = std::to_string(i) + ".";
    return n + "imageResource=piece;\n" + n + "imageResource2=piece;\n" + n + "imageResource3=;\n" + n +
           "imageResource4=;\n" + n + "baseWidth=" + std::to_string(1 + i % 3) + ";\n" + n +
           "baseHeight=" + std::to_string(1 + i % 2) + ";\n" + n + "basePosX=" + std::to_string(i) + ";\n" + n +
           "basePosY=" + std::to_string(2 * i) + ";\n" + n + "canPutTileAndWalk=" + std::to_string(i % 2) + ";\n" + n +
           "entityName=Type " + std::to_string(i) + ";\n";
}

// Drops the first character of the engine's type-file path before fuzzsupport::Write joins it to
// the folder path, which already ends in a slash.
inline std::string TablePath(int32_t kind)
{
    return std::string(SEntityTypeData::getTypeFile(kind)).substr(1);
}

// Every world file as made; the maps stay.
inline void WriteDefaults()
{
    for (int32_t kind = 0; kind < ENTITY_KIND_COUNT; ++kind)
        fuzzsupport::Write(TablePath(kind), Defaults().tables[kind]);
    fuzzsupport::Write(GROUND_INDEX_PATH, Defaults().groundIndex);
    fuzzsupport::Write(CONSTANTS_PATH, CONSTANTS_TEXT);
    fuzzsupport::Write(CHECK_POINTS_PATH, Defaults().checkPoints);
}

// The tables read from the folder as the start-up reads them, reached
// through g_const and g_state while the object lives.
struct Tables {
    std::unique_ptr<SConstants> constants;
    std::unique_ptr<SEntityTypeData> types;
    std::unique_ptr<SGroundTypeData> ground;
    std::unique_ptr<SGlobalState> globals;

    // g_const is set before the type and ground tables are made, and g_state only once both
    // pointers are in place.
    Tables()
    {
        constants = std::make_unique<SConstants>();
        g_const = constants.get();
        types = std::make_unique<SEntityTypeData>();
        ground = std::make_unique<SGroundTypeData>();
        globals = std::make_unique<SGlobalState>(SGlobalState::Empty{});
        globals->entityTypeData = types.get();
        globals->groundTypeData = ground.get();
        g_state = globals.get();
    }
    // Clears only the globals; the unique_ptr members then free the tables, so the globals never
    // point at freed objects.
    ~Tables()
    {
        g_state = nullptr;
        g_const = nullptr;
    }
    Tables(const Tables&) = delete;
    Tables& operator=(const Tables&) = delete;
};

// A source that fails to build prints every builder error and aborts, so no run goes on with a
// missing map.
inline void BuildMap(const char* source, const std::string& name)
{
    TMapBuilder builder;
    if (!builder.build(source, name + ".map")) {
        for (const std::string& error : builder.errors())
            std::fprintf(stderr, "%s\n", error.c_str());
        std::abort();
    }
    fuzzsupport::Write("res/maps/" + name + ".kzm", builder.output());
}

// Writes the world into the resource folder (made already) with the
// pictures its types and ground name, and builds the two maps.
inline void MakeWorld()
{
    for (int32_t kind = 0; kind < ENTITY_KIND_COUNT; ++kind) {
        std::string table = "idCount=" + std::to_string(TYPES_PER_KIND) + ";\n";
        for (int32_t i = 0; i < TYPES_PER_KIND; ++i)
            table += TypeText(i);
        Defaults().tables[kind] = table;
    }
    std::string index = "idCount=" + std::to_string(GROUND_PAGES) + ";\n";
    std::string checkPoints;
    // Each page p gets "p.image=ground" in the index and a check-point list of one entry, "seg".
    for (int32_t p = 0; p < GROUND_PAGES; ++p) {
        index += std::to_string(p) + ".image=ground;\n";
        checkPoints += std::to_string(p) + ".total=1;\n" + std::to_string(p) + ".0.name=seg;\n";
    }
    Defaults().groundIndex = index;
    Defaults().checkPoints = checkPoints;
    // Two frames of 20 x 30 for every type image, and one 78 x 234 ground picture (3 by 9 blocks
    // of 26).
    fuzzsupport::WriteAnim("res/anim/piece", 20, 30, 2);
    fuzzsupport::WriteAnim("res/anim/ground", 3 * 26, 9 * 26, 1);
    WriteDefaults();
    // The tables are read from the files written just above, so this must come after WriteDefaults
    // and before the maps are built.
    Tables tables;
    BuildMap(MAP_SOURCE, "fixed");
    BuildMap(SEGMENT_SOURCE, "seg");
}

} // namespace fuzzworld
