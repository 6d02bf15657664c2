#include "platform/FilesystemFolderLister.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>

// readdir with the entry type it already carries: a folder of thousands of
// files is listed without a stat or path object per file.
bool FilesystemFolderLister::list(const std::string& folder, std::vector<FolderItem>& out)
{
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return false;
    std::vector<FolderItem> items;
    std::string path;
    while (dirent* entry = readdir(dir)) {
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
            continue;
        bool isDirectory = entry->d_type == DT_DIR;
        if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
            // Links count as what they point to, as a stat of the path does.
            path.assign(folder);
            if (!path.empty() && path.back() != '/')
                path += '/';
            path += name;
            struct stat st {};
            isDirectory = ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
        }
        items.push_back({name, isDirectory});
    }
    closedir(dir);
    std::sort(items.begin(), items.end(), [](const FolderItem& a, const FolderItem& b) { return a.name < b.name; });
    out.insert(out.end(), std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
    return true;
}
