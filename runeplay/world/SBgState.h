#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runeplay/world/SBgDataType.h"

// Most layers a layer file may list.
constexpr int32_t BG_LAYERS_MAX = 1024;
// Farthest block column or row a layer may be placed at; a layer beyond it
// is left out.
constexpr int32_t BG_INDEX_MAX = 4096;

// The background layers of the current map, read from the layer file the
// map names ("bgName"). The background sprite turns them into pictures.
class SBgState
{
  public:
    SBgState();
    virtual ~SBgState();
    SBgState(const SBgState&) = delete;
    SBgState& operator=(const SBgState&) = delete;

    // Replaces the layers by those of the file.
    void load(const std::string& path);
    // The layers are static: nothing changes.
    void update(float dt);

    const std::vector<std::unique_ptr<SBgDataType>>& getLayers() const { return layers; }
    const std::string& getPath() const { return path; }

    std::string path;
    int32_t active = 0;
    std::vector<std::unique_ptr<SBgDataType>> layers;
};
