#include "platform/FilesystemFolderLister.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

bool FilesystemFolderLister::list(const std::string& folder, std::vector<FolderItem>& out)
{
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        return false;
    fs::directory_iterator it(folder, ec);
    if (ec)
        return false;
    std::vector<FolderItem> items;
    for (const fs::directory_entry& entry : it) {
        std::error_code typeEc;
        items.push_back({entry.path().filename().string(), entry.is_directory(typeEc)});
    }
    std::sort(items.begin(), items.end(), [](const FolderItem& a, const FolderItem& b) { return a.name < b.name; });
    out.insert(out.end(), items.begin(), items.end());
    return true;
}
