#pragma once
#include <memory>
#include <set>
#include <string>

// A sorted set of words read from a text file, one word a line.
class KZDic
{
  public:
    KZDic() = default;
    virtual ~KZDic() = default;
    KZDic(const KZDic&) = delete;
    KZDic& operator=(const KZDic&) = delete;

    // A set filled from the text file at the virtual path; empty, with an
    // error line, when the file cannot be opened.
    static std::unique_ptr<KZDic> load(const std::string& path);

    bool lookup(const std::string& word) const;

    std::set<std::string, std::less<>> words;
};
