/*
 * Keeps named properties in a map of owned KZProperty objects, sorted by name. A load reads the
 * stored text from the preferences, or else from the file through KZFS in joined pieces. When a
 * key is given, each line is deciphered with decodeLine and then handed to parseLine, which splits
 * "name=value;comment" and goes through setValue and setComment. save rebuilds the whole text from
 * the map in name order, using the current value of each bound variable. The typed setters and
 * getters branch on whether a property is bound: unbound ones convert its text, and bound ones
 * read or write the caller's variable when its type matches.
 */
#include "kzlib/KZPropertySet.h"

#include <algorithm>

#include "kzlib/KZFS.h"
#include "kzlib/KZLog.h"
#include "kzlib/KZStringCrypt.h"
#include "platform/Win32Services.h"

namespace
{

// Lines are read from files in pieces of this size and joined, so no line
// is ever cut.
constexpr uint32_t PROPERTY_READ_CHUNK = 1024;

// Returned by getString for a missing name; getStringDefault avoids it by checking hasProperty
// first.
const char* const UNDEFINED_TEXT = "UNDEFINED PROPERTY";

} // namespace

KZPropertySet::KZPropertySet() = default;

KZPropertySet::KZPropertySet(const std::string& path, const std::string& key)
{
    // The result of load is dropped, so a failed load shows only in the log and as an empty set.
    load(path, key);
}

KZPropertySet::~KZPropertySet()
{
    clear();
}

std::string KZPropertySet::encodeLine(const std::string& line, const std::string& key)
{
    std::string stored = line;
    KZStringCrypt cipher;
    cipher.crypt(stored, key);
    // Without this, a line feed made by the cipher would split the stored line in two when
    // loadFile separates lines at line feeds.
    std::replace(stored.begin(), stored.end(), '\n', '\0');
    return stored;
}

std::string KZPropertySet::decodeLine(const std::string& stored, const std::string& key)
{
    std::string line = stored;
    // decodeLine undoes encodeLine's two steps in reverse order, so the zero bytes are turned back
    // into line feeds before the text is deciphered.
    std::replace(line.begin(), line.end(), '\0', '\n');
    KZStringCrypt cipher;
    cipher.crypt(line, key);
    return line;
}

bool KZPropertySet::load(const std::string& path, const std::string& key)
{
    clear();
    return loadFile(path, key);
}

bool KZPropertySet::loadFile(const std::string& path, const std::string& key)
{
    // Counts only the lines handed to parseLine, so the numbers in its error reports skip the
    // empty lines of a file.
    int lineNumber = 0;
    std::string stored;
    if (ReadPrivateProfileString(path, "", stored)) {
        size_t start = 0;
        for (size_t end = stored.find('\n'); end != std::string::npos; end = stored.find('\n', start)) {
            std::string line = stored.substr(start, end - start);
            start = end + 1;
            // An empty line ends a stored text; what follows the last line feed is not a line.
            if (line.empty())
                break;
            // A non-empty key means every stored line is enciphered; with an empty key the lines
            // are taken as plain text.
            if (!key.empty())
                line = decodeLine(line, key);
            parseLine(path, line, ++lineNumber);
        }
        return true;
    }

    // Reached only when ReadPrivateProfileString reports failure for this path.
    KZFS& fs = *KZSingleton<KZFS>::getInstance();
    KZFSFile* file = fs.open(path, true);
    if (!file) {
        KZLog::report(__LINE__, __FILE__, "Loading property file failed for: %s", path.c_str());
        return false;
    }
    while (!fs.eof(file)) {
        std::string line;
        for (;;) {
            // Pieces are joined until one ends the line with a line feed or an empty piece comes
            // back, so a line longer than PROPERTY_READ_CHUNK still arrives whole.
            std::string piece = fs.readLine(file, PROPERTY_READ_CHUNK);
            if (piece.empty())
                break;
            line += piece;
            if (line.back() == '\n')
                break;
        }
        // Nothing read before the end: the file failed (a folder, a read
        // error), and it would never report its end.
        if (line.empty() && !fs.eof(file))
            break;
        // The line feed is not part of an enciphered line.
        if (!line.empty() && line.back() == '\n')
            line.pop_back();
        // Empty lines of a file are skipped without being counted, unlike the preferences text,
        // where an empty line ends the read.
        if (line.empty())
            continue;
        if (!key.empty())
            line = decodeLine(line, key);
        parseLine(path, line, ++lineNumber);
    }
    fs.close(file);
    return true;
}

void KZPropertySet::parseLine(const std::string& path, const std::string& line, int lineNumber)
{
    // Lines starting with ';' are comment lines and are ignored without a report.
    if (line.empty() || line[0] == ';')
        return;
    size_t equals = line.find('=');
    if (equals == std::string::npos) {
        KZLog::report(__LINE__, __FILE__, "Error in config file %s at line %d, no = found. %s", path.c_str(),
                      lineNumber, line.c_str());
        return;
    }
    // Checked after the '=' test, so a line that begins with a space and has no '=' is reported as
    // missing its '='.
    if (line[0] == ' ') {
        KZLog::report(__LINE__, __FILE__, "Error in config file %s at line %d, line began with space.", path.c_str(),
                      lineNumber);
        return;
    }
    // The first ';' anywhere in the line is taken, even one that comes before the '='.
    size_t semicolon = line.find(';');
    if (semicolon == std::string::npos) {
        KZLog::report(__LINE__, __FILE__, "Error in config file %s at line %d, no ; found. %s", path.c_str(),
                      lineNumber, line.c_str());
        return;
    }
    std::string name = line.substr(0, equals);
    // Example: "speed=5;\tfast" gives name "speed", value "5" and, once the tab is dropped,
    // comment "fast". With the ';' before the '=', as in "a;b=c", the name is "a;b", the value is
    // everything after the '=' ("c") and the comment is "b=c". Neither name nor value is trimmed.
    std::string value = semicolon > equals ? line.substr(equals + 1, semicolon - equals - 1) : line.substr(equals + 1);
    std::string comment;
    // Only one leading tab or space is dropped, the one save writes. A comment beginning with a
    // carriage return, as left by a "\r\n" line ending, is cleared entirely.
    if (semicolon + 1 < line.size()) {
        comment = line.substr(semicolon + 1);
        if (comment[0] == '\t' || comment[0] == ' ')
            comment.erase(0, 1);
        if (!comment.empty() && comment.back() == '\n')
            comment.pop_back();
        if (!comment.empty() && comment[0] == '\r')
            comment.clear();
    }
    // setValue comes first because setComment reports and ignores an undefined name; on a bound
    // property setValue converts the text into the caller's variable.
    setValue(name, value);
    setComment(name, comment);
}

bool KZPropertySet::save(const std::string& path, const std::string& key) const
{
    std::string text;
    // The map iterates in name order, so the saved lines are sorted by name whatever order they
    // were loaded or set in.
    for (const auto& [name, property] : properties) {
        std::string line = name + "=" + property->valueText() + ";";
        if (!property->comment.empty())
            line += "\t" + property->comment;
        // Each line is enciphered by itself before its line feed is added, which matches loadFile
        // splitting the stored text at line feeds before deciphering each piece.
        text += key.empty() ? line : encodeLine(line, key);
        text += '\n';
    }
    if (!WritePrivateProfileString(path, "", text, nullptr)) {
        // The caller logs it, once a game, with LastPreferencesFailure.
        KZLog::report(__LINE__, __FILE__, "Saving property file failed for: %s", path.c_str());
        return false;
    }
    return true;
}

KZProperty* KZPropertySet::find(const std::string& name) const
{
    auto it = properties.find(name);
    // The pointer stays owned by the map and is valid until the set is cleared, reloaded or
    // destroyed.
    return it == properties.end() ? nullptr : it->second.get();
}

KZProperty& KZPropertySet::createUnbound(const std::string& name, const std::string& text)
{
    auto property = std::make_unique<KZProperty>();
    property->text = text;
    // The reference is taken before the move, which empties property; the object itself stays
    // where it is, now owned by the map.
    KZProperty& created = *property;
    properties[name] = std::move(property);
    return created;
}

void KZPropertySet::setValue(const std::string& name, const std::string& text)
{
    KZProperty* property = find(name);
    // A missing name becomes an unbound property holding the text. A bound one gets the text
    // converted into its variable, and a text that does not convert leaves the variable unchanged
    // with no report.
    if (!property)
        createUnbound(name, text);
    else if (!property->bound)
        property->text = text;
    else
        property->assignBound(text);
}

void KZPropertySet::setInt(const std::string& name, int32_t value)
{
    // Unbound text is replaced whatever it held before; only a bound variable of another type
    // refuses the value, with a log entry and no change. setFloat and setBool follow the same
    // three cases.
    KZProperty* property = find(name);
    if (!property)
        createUnbound(name, KZProperty::intToText(value));
    else if (!property->bound)
        property->text = KZProperty::intToText(value);
    else if (property->type == PROPTYPE_INT)
        *property->intValue = value;
    else
        KZLog::report(__LINE__, __FILE__, "INVALID SET!");
}

void KZPropertySet::setFloat(const std::string& name, float value)
{
    KZProperty* property = find(name);
    if (!property)
        createUnbound(name, KZProperty::floatToText(value));
    else if (!property->bound)
        property->text = KZProperty::floatToText(value);
    else if (property->type == PROPTYPE_FLOAT)
        *property->floatValue = value;
    else
        KZLog::report(__LINE__, __FILE__, "INVALID SET!");
}

void KZPropertySet::setBool(const std::string& name, bool value)
{
    KZProperty* property = find(name);
    if (!property)
        createUnbound(name, KZProperty::boolToText(value));
    else if (!property->bound)
        property->text = KZProperty::boolToText(value);
    else if (property->type == PROPTYPE_BOOL)
        *property->boolValue = value;
    else
        KZLog::report(__LINE__, __FILE__, "INVALID SET!");
}

bool KZPropertySet::hasProperty(const std::string& name) const
{
    return find(name) != nullptr;
}

int32_t KZPropertySet::getInt(const std::string& name) const
{
    const KZProperty* property = find(name);
    if (!property) {
        KZLog::report(__LINE__, __FILE__, "Trying to get undefined property %s", name.c_str());
        return -1;
    }
    if (property->bound) {
        if (property->type == PROPTYPE_INT)
            return *property->intValue;
        KZLog::report(__LINE__, __FILE__, "INVALID GET!");
        return -19999;
    }
    // An unbound property is converted from its text on every get, so a text from setValue or a
    // load that is not a number is only caught here.
    int32_t value = 0;
    if (!KZProperty::textToInt(property->text, value)) {
        KZLog::report(__LINE__, __FILE__, "Property %s is not a number: %s", name.c_str(), property->text.c_str());
        return -1;
    }
    return value;
}

float KZPropertySet::getFloat(const std::string& name) const
{
    const KZProperty* property = find(name);
    if (!property) {
        KZLog::report(__LINE__, __FILE__, "Trying to get undefined property %s", name.c_str());
        return -1.0f;
    }
    if (property->bound) {
        if (property->type == PROPTYPE_FLOAT)
            return *property->floatValue;
        KZLog::report(__LINE__, __FILE__, "INVALID GET!");
        return -1.9999f;
    }
    float value = 0;
    if (!KZProperty::textToFloat(property->text, value)) {
        KZLog::report(__LINE__, __FILE__, "Property %s is not a number: %s", name.c_str(), property->text.c_str());
        return -1.0f;
    }
    return value;
}

bool KZPropertySet::getBool(const std::string& name) const
{
    const KZProperty* property = find(name);
    if (!property) {
        KZLog::report(__LINE__, __FILE__, "Trying to get undefined property %s", name.c_str());
        return false;
    }
    if (property->bound) {
        if (property->type == PROPTYPE_BOOL)
            return *property->boolValue;
        KZLog::report(__LINE__, __FILE__, "INVALID GET!");
        return false;
    }
    bool value = false;
    if (!KZProperty::textToBool(property->text, value)) {
        KZLog::report(__LINE__, __FILE__, "Property %s is not a flag: %s", name.c_str(), property->text.c_str());
        return false;
    }
    return value;
}

std::string KZPropertySet::getString(const std::string& name) const
{
    const KZProperty* property = find(name);
    if (!property) {
        KZLog::report(__LINE__, __FILE__, "Trying to get undefined property %s", name.c_str());
        return UNDEFINED_TEXT;
    }
    // valueText covers every bound type, so unlike the typed getters this never fails on a type
    // mismatch.
    return property->valueText();
}

int32_t KZPropertySet::getIntDefault(const std::string& name, int32_t fallback) const
{
    // The fallback is used only for a missing name: an existing text that does not convert still
    // gives getInt's failure value, -1, not the fallback.
    return hasProperty(name) ? getInt(name) : fallback;
}

float KZPropertySet::getFloatDefault(const std::string& name, float fallback) const
{
    return hasProperty(name) ? getFloat(name) : fallback;
}

bool KZPropertySet::getBoolDefault(const std::string& name, bool fallback) const
{
    return hasProperty(name) ? getBool(name) : fallback;
}

std::string KZPropertySet::getStringDefault(const std::string& name, const std::string& fallback) const
{
    return hasProperty(name) ? getString(name) : fallback;
}

void KZPropertySet::setComment(const std::string& name, const std::string& comment)
{
    KZProperty* property = find(name);
    if (!property) {
        KZLog::report(__LINE__, __FILE__, "Trying to set comment for undefined property %s", name.c_str());
        return;
    }
    property->comment = comment;
}

std::string KZPropertySet::getComment(const std::string& name) const
{
    const KZProperty* property = find(name);
    if (!property) {
        KZLog::report(__LINE__, __FILE__, "Trying to get comment for undefined property %s", name.c_str());
        return {};
    }
    return property->comment;
}

template <typename T>
void KZPropertySet::bindVariable(const std::string& name, T* variable, void (KZProperty::*bind)(T*))
{
    // Rejected before any lookup, so the property, bound or not, stays as it was.
    if (!variable) {
        KZLog::report(__LINE__, __FILE__, "Trying to register property %s without a variable", name.c_str());
        return;
    }
    KZProperty* property = find(name);
    if (!property) {
        // A new name keeps the variable's value.
        auto created = std::make_unique<KZProperty>();
        (created.get()->*bind)(variable);
        properties[name] = std::move(created);
        return;
    }
    // The stored text goes into the variable, also when the name was bound
    // before: a bound property keeps the text it had when first bound.
    (property->*bind)(variable);
    // A text that does not convert leaves the variable with its own value; the false result is not
    // reported.
    property->assignBound(property->text);
}

void KZPropertySet::registerString(const std::string& name, std::string* variable)
{
    bindVariable(name, variable, &KZProperty::bindString);
}

void KZPropertySet::registerInt(const std::string& name, int32_t* variable)
{
    bindVariable(name, variable, &KZProperty::bindInt);
}

void KZPropertySet::registerFloat(const std::string& name, float* variable)
{
    bindVariable(name, variable, &KZProperty::bindFloat);
}

void KZPropertySet::registerBool(const std::string& name, bool* variable)
{
    bindVariable(name, variable, &KZProperty::bindBool);
}

void KZPropertySet::unregisterProperty(const std::string& name)
{
    KZProperty* property = find(name);
    if (!property) {
        KZLog::report(__LINE__, __FILE__, "Trying to unregister undefined property %s", name.c_str());
        return;
    }
    // The property stays in the set; only its link to the variable ends.
    property->unbind();
}

void KZPropertySet::clear()
{
    // Destroys every property and so ends every binding; the bound variables belong to the caller
    // and keep their values.
    properties.clear();
}

std::string KZPropertySet::trimSpaces(const std::string& text)
{
    // Only ' ' counts as blank. Example: "  ab " gives start 2 and end 3, so "ab"; a text of only
    // spaces, or an empty one, gives an empty string.
    size_t start = text.find_first_not_of(' ');
    if (start == std::string::npos)
        return {};
    size_t end = text.find_last_not_of(' ');
    return text.substr(start, end - start + 1);
}
