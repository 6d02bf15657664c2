#include "platform/MemoryPreferencesStore.h"

std::optional<std::string> MemoryPreferencesStore::read(const std::string& key)
{
    auto it = m_values.find(key);
    if (it == m_values.end())
        return std::nullopt;
    return it->second;
}

bool MemoryPreferencesStore::write(const std::string& key, const std::string& value)
{
    if (m_failWrites)
        return false;
    m_values[key] = value;
    return true;
}

bool MemoryPreferencesStore::remove(const std::string& key)
{
    return m_values.erase(key) > 0;
}
