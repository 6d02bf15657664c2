#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "tools/dict/DictSenses.h"
#include "tools/dict/DictText.h"
#include "tools/dict/DictWordNet.h"

// The files the dictionary builder writes:
//   <out>/dic/si.kzi  sense index      <out>/dic/wi.kzi  word index
//   <out>/dic/sd.kzd  sense data       <out>/dic/wd.kzd  word data
//   <out>/res/keywords.dat  keyword-puzzle words
//   <out>/res/swearlist.dat  swear words
namespace Dict
{
// What was written, for the builder's summary.
struct FileCounts {
    size_t senses = 0;
    // Words whose record holds a sense.
    size_t withSenses = 0;
};

// Writes each file through a temporary one, so that a failed run leaves no
// half-written file; false, with a message, when one cannot be written.
bool WriteDictionary(const std::filesystem::path& out, const WordNet& pos, const KeptWords& kept,
                     const std::vector<std::string>& keywords, const WordSet& swear, FileCounts& counts);
} // namespace Dict
