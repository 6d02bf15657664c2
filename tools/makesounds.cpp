// Builds the game's sounds: every line of the sound manifest is synthesised,
// encoded as Ogg Vorbis and written with its sound definition.
#include "tools/gen/GenRun.h"
#include "tools/gen/GenSound.h"

int main(int argc, char** argv)
{
    return GenRun::main(argc, argv,
                        [](const GenManifestEntry& entry, const std::filesystem::path&,
                           const std::filesystem::path& dataDir, std::vector<std::filesystem::path>& written,
                           std::string& error) { return GenSound::build(entry, dataDir, written, error); });
}
