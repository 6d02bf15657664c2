/*
 * Holds values in memory over an optional store below. A key is read from below until this layer
 * writes or removes it; after that, m_values, m_damaged and m_removed alone answer for it.
 * Removals are recorded in m_removed only when a store below exists, which is how keys() hides
 * them. No method here writes to or removes from the store below.
 */
#include "platform/MemoryPreferencesStore.h"

MemoryPreferencesStore::MemoryPreferencesStore(std::unique_ptr<PreferencesStore> below) : m_below(std::move(below)) {}

bool MemoryPreferencesStore::fromBelow(const std::string& key) const
{
    return m_below && !m_values.count(key) && !m_removed.count(key);
}

std::optional<std::string> MemoryPreferencesStore::read(const std::string& key)
{
    if (fromBelow(key))
        return m_below->read(key);
    auto it = m_values.find(key);
    // A value marked damaged reads as absent, though inspect still returns its text.
    if (it == m_values.end() || m_damaged.count(key))
        return std::nullopt;
    return it->second;
}

bool MemoryPreferencesStore::write(const std::string& key, const std::string& value)
{
    if (m_failWrites)
        return false;
    m_values[key] = value;
    // Writing clears any damaged mark and any removal, so the key no longer falls through to
    // below.
    m_damaged.erase(key);
    m_removed.erase(key);
    return true;
}

bool MemoryPreferencesStore::remove(const std::string& key)
{
    // Computed before the removal is recorded, since fromBelow turns false afterwards; the result
    // is true when either layer held the key.
    const bool below = fromBelow(key) && m_below->inspect(key).state != Entry::State::Missing;
    if (m_below)
        m_removed.insert(key);
    m_damaged.erase(key);
    return m_values.erase(key) > 0 || below;
}

PreferencesStore::Entry MemoryPreferencesStore::inspect(const std::string& key)
{
    if (fromBelow(key))
        return m_below->inspect(key);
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

bool MemoryPreferencesStore::keepCopy(const std::string& from, const std::string& to)
{
    // Copying a key that lives only below is refused, passing on the lower store's failure text or
    // a default one.
    if (fromBelow(from)) {
        m_lastFailure = m_below->lastFailure();
        if (m_lastFailure.empty())
            m_lastFailure = "nothing can be written in the save folder";
        return false;
    }
    // Refused when writes are set to fail, when the source is not held here, or when the target
    // exists in either layer.
    if (m_failWrites || !m_values.count(from) || m_values.count(to) ||
        (fromBelow(to) && m_below->inspect(to).state != Entry::State::Missing))
        return false;
    m_values[to] = m_values[from];
    m_removed.erase(to);
    // The damaged mark travels with the copy.
    if (m_damaged.count(from))
        m_damaged.insert(to);
    return true;
}

bool MemoryPreferencesStore::sameContents(const std::string& first, const std::string& second)
{
    if (fromBelow(first) || fromBelow(second))
        return fromBelow(first) && fromBelow(second) && m_below->sameContents(first, second);
    auto a = m_values.find(first);
    auto b = m_values.find(second);
    // Equal text is not enough: both values must also be damaged, or both whole.
    return a != m_values.end() && b != m_values.end() && a->second == b->second &&
           m_damaged.count(first) == m_damaged.count(second);
}

std::vector<std::string> MemoryPreferencesStore::keys()
{
    std::set<std::string> all;
    for (const auto& entry : m_values)
        all.insert(entry.first);
    if (m_below)
        for (const std::string& key : m_below->keys())
            if (!m_removed.count(key))
                all.insert(key);
    return std::vector<std::string>(all.begin(), all.end());
}
