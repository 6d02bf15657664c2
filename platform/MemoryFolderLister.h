#pragma once
#include <map>

#include "platform/FolderLister.h"

// Test lister: folders and their items given in memory.
class MemoryFolderLister : public FolderLister
{
  public:
    void addFolder(const std::string& folder, std::vector<FolderItem> items) { m_folders[folder] = std::move(items); }
    bool list(const std::string& folder, std::vector<FolderItem>& out) override;

  private:
    std::map<std::string, std::vector<FolderItem>> m_folders;
};
