/*
 * Runs a data builder over a manifest: reads the paired command-line options, parses the manifest,
 * passes each entry in order to the builder callback and collects every path it reports. Exit
 * status is 2 for bad usage, 1 for any read, parse, duplicate-name, build or list failure, and 0
 * otherwise. With a list file, paths that the previous run recorded but this run did not write are
 * deleted, then the new sorted list replaces the old one.
 */
#include "tools/gen/GenRun.h"

#include <cstdio>
#include <set>
#include <sstream>

#include "tools/gen/GenFile.h"

namespace
{

void Usage(const char* tool)
{
    std::fprintf(stderr, "usage: %s --manifest FILE --out DATA_DIR [--fonts FONT_DIR] [--list FILE]\n", tool);
}

} // namespace

namespace GenRun
{

int main(int argc, char** argv, const Builder& builder)
{
    std::filesystem::path manifest, dataDir, listFile;
    std::filesystem::path fontsDir = "/usr/share/fonts/truetype/dejavu";
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Every option takes a value, so an option in the last position, such as a trailing
        // '--out', is a usage error rather than an empty setting.
        if (i + 1 >= argc) {
            Usage(argv[0]);
            return 2;
        }
        std::string value = argv[++i];
        if (arg == "--manifest")
            manifest = value;
        else if (arg == "--out")
            dataDir = value;
        else if (arg == "--fonts")
            fontsDir = value;
        else if (arg == "--list")
            listFile = value;
        else {
            Usage(argv[0]);
            return 2;
        }
    }
    if (manifest.empty() || dataDir.empty()) {
        Usage(argv[0]);
        return 2;
    }
    std::string text;
    if (!GenFile::readText(manifest, text)) {
        std::fprintf(stderr, "%s: cannot read the manifest\n", manifest.c_str());
        return 1;
    }
    std::vector<GenManifestEntry> entries;
    std::string error;
    if (!GenManifest::parse(text, entries, error)) {
        std::fprintf(stderr, "%s: %s\n", manifest.c_str(), error.c_str());
        return 1;
    }
    std::set<std::string> names;
    std::vector<std::filesystem::path> written;
    for (const GenManifestEntry& entry : entries) {
        // Names are checked as the entries are built, so when a later entry repeats an earlier
        // name, the entries before it have already been written when the run stops.
        if (!names.insert(entry.name()).second) {
            std::fprintf(stderr, "%s:%d: the name %s is used twice\n", manifest.c_str(), entry.line,
                         entry.name().c_str());
            return 1;
        }
        if (!builder(entry, fontsDir, dataDir, written, error)) {
            std::fprintf(stderr, "%s:%d: %s: %s\n", manifest.c_str(), entry.line, entry.path.c_str(), error.c_str());
            return 1;
        }
    }
    if (!listFile.empty()) {
        std::set<std::string> now;
        // Normalising lets 'data/./x.ogg' and 'data/x.ogg' count as the same path when the old
        // list is compared with this run's files.
        for (const auto& path : written)
            now.insert(path.lexically_normal().string());
        std::string old;
        // A missing or unreadable list, as on a first run, skips removal, and a failed removal is
        // ignored; the std::set then writes the new list in sorted order.
        if (GenFile::readText(listFile, old)) {
            std::istringstream in(old);
            std::string line;
            while (std::getline(in, line)) {
                if (!line.empty() && now.count(line) == 0) {
                    std::error_code ignored;
                    std::filesystem::remove(line, ignored);
                }
            }
        }
        std::string list;
        for (const std::string& path : now)
            list += path + "\n";
        if (!GenFile::writeIfChanged(listFile, list)) {
            std::fprintf(stderr, "cannot write %s\n", listFile.c_str());
            return 1;
        }
    }
    std::printf("%s: %zu entries, %zu files\n", manifest.filename().c_str(), entries.size(), written.size());
    return 0;
}

} // namespace GenRun
