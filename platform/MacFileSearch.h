#pragma once
// Win32-style folder search over the platform's folder lister.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/FolderLister.h"

constexpr uint32_t FILE_ATTRIBUTE_DIRECTORY = 0x10;

// Result record of a search; the caller clears it before the first search.
struct FindFileData {
    uint32_t attributes = 0; // FILE_ATTRIBUTE_DIRECTORY for a folder
    std::string name;        // whole UTF-8 name
};

// One open search: the items of one folder, walked in name order and tested
// against a wildcard pattern.
class MacFileSearch
{
  public:
    // pattern: host folder, '/' or ':', name pattern. False when there is no
    // folder part or the folder cannot be listed.
    bool open(const std::string& pattern);
    // Examines the next item; true when it matches the pattern.
    bool nextItem();
    bool advance() { return nextItem(); }
    bool atEnd() const { return m_index >= m_items.size(); }
    bool isDirectory() const { return m_isDirectory; }
    const std::string& getName() const { return m_name; }

    // Case-insensitive (ASCII) wildcard test: '*' stands for any run of
    // characters; a trailing "*.*" matches like "*" (also names without a dot).
    static bool matches(const std::string& name, const std::string& pattern);

  private:
    size_t m_index = 0;
    std::vector<FolderItem> m_items;
    std::string m_name;
    std::string m_pattern;
    bool m_isDirectory = false;
};

using FindHandle = MacFileSearch*;

// First matching item, or null (nothing left open) when none matches.
FindHandle FindFirstFile(const std::string& pattern, FindFileData* data);
// 1 when a further item matched and data was filled, 0 when none is left.
int FindNextFile(FindHandle handle, FindFileData* data);
// Ends the search; null is accepted.
void FindClose(FindHandle handle);
