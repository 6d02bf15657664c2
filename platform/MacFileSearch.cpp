/*
 * Gives Win32-style find calls over the platform folder lister. open splits the pattern at its
 * last '/' or ':' and lists that folder into m_items, sorted by name. nextItem then steps through
 * the items by m_index and tests each name with a case-insensitive glob. FindFirstFile returns the
 * search only once an item matches, and FindNextFile goes on from the same index.
 */
#include "platform/MacFileSearch.h"

#include "platform/PlatformServices.h"

namespace
{

// ASCII only: other bytes of UTF-8 names compare exactly.
char upper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Iterative glob match with one backtrack point per star.
bool globMatch(const std::string& name, const std::string& pattern)
{
    size_t n = 0, p = 0;
    size_t starP = std::string::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() && upper(pattern[p]) == upper(name[n])) {
            ++p;
            ++n;
        } else if (starP != std::string::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // Trailing stars match the empty rest of the name.
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

void fill(const MacFileSearch& search, FindFileData* data)
{
    if (!data)
        return;
    data->name = search.getName();
    data->attributes = search.isDirectory() ? FILE_ATTRIBUTE_DIRECTORY : 0;
}

} // namespace

bool MacFileSearch::matches(const std::string& name, const std::string& pattern)
{
    std::string p = pattern;
    // "*.*" loses its last two characters and becomes "*", so names without a dot match too.
    if (p.size() >= 3 && p.compare(p.size() - 3, 3, "*.*") == 0)
        p.erase(p.size() - 2);
    return globMatch(name, p);
}

bool MacFileSearch::open(const std::string& pattern)
{
    m_index = 0;
    m_items.clear();
    size_t sep = pattern.find_last_of("/:");
    // With no separator, or one only at position 0, there is no folder part to list, so the search
    // is refused.
    if (sep == std::string::npos || sep == 0)
        return false;
    if (!PlatformServices::folders().list(pattern.substr(0, sep + 1), m_items))
        return false;
    m_pattern = pattern.substr(sep + 1);
    return true;
}

bool MacFileSearch::nextItem()
{
    if (atEnd())
        return false;
    const FolderItem& item = m_items[m_index++];
    m_name = item.name;
    m_isDirectory = item.isDirectory;
    // The item is consumed even when it does not match, so callers loop until a match or atEnd.
    return matches(m_name, m_pattern);
}

FindHandle FindFirstFile(const std::string& pattern, FindFileData* data)
{
    auto* search = new MacFileSearch;
    if (search->open(pattern)) {
        while (!search->atEnd()) {
            if (search->nextItem()) {
                fill(*search, data);
                return search;
            }
        }
    }
    // When nothing matches, the search is freed here, so the caller gets null and has nothing to
    // close.
    delete search;
    return nullptr;
}

int FindNextFile(FindHandle handle, FindFileData* data)
{
    if (!handle)
        return 0;
    while (!handle->atEnd()) {
        if (handle->nextItem()) {
            fill(*handle, data);
            return 1;
        }
    }
    return 0;
}

void FindClose(FindHandle handle)
{
    delete handle;
}
