#include "platform/MemoryPreferencesStore.h"

std::optional<std::string> MemoryPreferencesStore::read(const std::string& key)
{
    auto it = m_values.find(key);
    if (it == m_values.end() || m_damaged.count(key))
        return std::nullopt;
    return it->second;
}

bool MemoryPreferencesStore::write(const std::string& key, const std::string& value)
{
    if (m_failWrites)
        return false;
    m_values[key] = value;
    m_damaged.erase(key);
    return true;
}

bool MemoryPreferencesStore::remove(const std::string& key)
{
    m_damaged.erase(key);
    return m_values.erase(key) > 0;
}

PreferencesStore::Entry MemoryPreferencesStore::inspect(const std::string& key)
{
    Entry entry;
    auto it = m_values.find(key);
    if (it == m_values.end())
        return entry;
    entry.text = it->second;
    if (m_damaged.count(key)) {
        entry.state = Entry::State::Damaged;
        entry.problem = "the value of " + key + " is damaged";
    } else {
        entry.state = Entry::State::Whole;
    }
    return entry;
}

bool MemoryPreferencesStore::rename(const std::string& from, const std::string& to)
{
    if (m_failWrites || !m_values.count(from) || m_values.count(to))
        return false;
    m_values[to] = std::move(m_values[from]);
    m_values.erase(from);
    if (m_damaged.erase(from))
        m_damaged.insert(to);
    return true;
}

std::vector<std::string> MemoryPreferencesStore::keys()
{
    std::vector<std::string> out;
    for (const auto& entry : m_values)
        out.push_back(entry.first);
    return out;
}
