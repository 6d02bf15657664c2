/*
 * Reads a background layer file into a list of owned layer records. load clears the old list
 * first, and path keeps the last file read.
 */
#include "runeplay/world/SBgState.h"

#include <cstdio>

#include "kzlib/KZLog.h"
#include "kzlib/KZPropertySet.h"

SBgState::SBgState() = default;

SBgState::~SBgState() = default;

void SBgState::load(const std::string& file)
{
    path = file;
    KZPropertySet set(file, "");
    layers.clear();
    int32_t total = set.getInt("total");
    // A zero or negative total leaves no layers, since the loop below never runs.
    if (total > BG_LAYERS_MAX) {
        char text[320];
        std::snprintf(text, sizeof text, "Background file %s lists %d layers; the first %d are kept", file.c_str(),
                      total, BG_LAYERS_MAX);
        KZLog::error(text, __LINE__, __FILE__);
        total = BG_LAYERS_MAX;
    }
    for (int32_t n = 0; n < total; ++n) {
        char key[48];
        std::snprintf(key, sizeof key, "%d.Name", n);
        // Keys run "0.Name", "0.indexX", "0.indexY", "1.Name" and so on.
        auto layer = std::make_unique<SBgDataType>(set.getString(key));
        std::snprintf(key, sizeof key, "%d.indexX", n);
        layer->indexX = set.getInt(key);
        std::snprintf(key, sizeof key, "%d.indexY", n);
        layer->indexY = set.getInt(key);
        // The layer already holds its animation at this point. A layer left out is destroyed at
        // continue, and its destructor gives that use back.
        if (layer->indexX < -BG_INDEX_MAX || layer->indexX > BG_INDEX_MAX || layer->indexY < -BG_INDEX_MAX ||
            layer->indexY > BG_INDEX_MAX) {
            char text[320];
            std::snprintf(text, sizeof text, "Background file %s: layer %d at block %d, %d is left out", file.c_str(),
                          n, layer->indexX, layer->indexY);
            KZLog::error(text, __LINE__, __FILE__);
            continue;
        }
        layers.push_back(std::move(layer));
    }
}

void SBgState::update(float /*dt*/) {}
