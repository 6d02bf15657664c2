#pragma once
#include <string>
#include <vector>

struct FolderItem {
    std::string name; // UTF-8, whole
    bool isDirectory = false;
};

// Lists the items of one host folder, sorted by name (byte order), so that
// results never depend on the order the disk keeps them in.
class FolderLister
{
  public:
    virtual ~FolderLister() = default;
    // False when the folder cannot be read (missing, not a folder).
    virtual bool list(const std::string& folder, std::vector<FolderItem>& out) = 0;
};
