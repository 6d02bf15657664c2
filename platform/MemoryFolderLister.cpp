/*
 * Looks up the folder by exact string and sorts a copy of its items by byte-wise name. The copy is
 * appended after anything already in out.
 */
#include "platform/MemoryFolderLister.h"

#include <algorithm>

bool MemoryFolderLister::list(const std::string& folder, std::vector<FolderItem>& out)
{
    auto it = m_folders.find(folder);
    if (it == m_folders.end())
        return false;
    std::vector<FolderItem> items = it->second;
    std::sort(items.begin(), items.end(), [](const FolderItem& a, const FolderItem& b) { return a.name < b.name; });
    out.insert(out.end(), items.begin(), items.end());
    return true;
}
