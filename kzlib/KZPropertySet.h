#pragma once
#include <map>
#include <memory>
#include <string>

#include "kzlib/KZProperty.h"

// A set of named properties read from the property-set text ("name=value;"
// and an optional comment per line) and saved back in the same format. A
// load looks in the preferences (key: the path and ":") first and reads the
// file of the path only when they hold nothing; a save stores the whole text
// in the preferences. With a key, each line is enciphered by itself.
class KZPropertySet
{
  public:
    KZPropertySet();
    KZPropertySet(const std::string& path, const std::string& key);
    virtual ~KZPropertySet();
    KZPropertySet(const KZPropertySet&) = delete;
    KZPropertySet& operator=(const KZPropertySet&) = delete;

    // Empties the set and reads path into it; false when neither the
    // preferences nor the file held a text.
    bool load(const std::string& path, const std::string& key = "");
    // Reads path into the set without emptying it first.
    bool loadFile(const std::string& path, const std::string& key = "");
    // False when the store failed; the previously saved text is then kept.
    bool save(const std::string& path, const std::string& key = "") const;

    void setValue(const std::string& name, const std::string& text);
    void setInt(const std::string& name, int32_t value);
    void setFloat(const std::string& name, float value);
    void setBool(const std::string& name, bool value);
    bool hasProperty(const std::string& name) const;

    // Failure values: a missing name or a text that does not convert gives
    // -1, -1.0, false and "UNDEFINED PROPERTY"; a variable of another type
    // bound to the name gives -19999, -1.9999 and false.
    int32_t getInt(const std::string& name) const;
    float getFloat(const std::string& name) const;
    bool getBool(const std::string& name) const;
    std::string getString(const std::string& name) const;
    int32_t getIntDefault(const std::string& name, int32_t fallback) const;
    float getFloatDefault(const std::string& name, float fallback) const;
    bool getBoolDefault(const std::string& name, bool fallback) const;
    std::string getStringDefault(const std::string& name, const std::string& fallback) const;

    void setComment(const std::string& name, const std::string& comment);
    std::string getComment(const std::string& name) const;

    // Binds a caller's variable, which must outlive the binding (until
    // unregisterProperty, clear, load or destruction). An existing text is
    // converted into the variable; otherwise the variable keeps its value.
    void registerString(const std::string& name, std::string* variable);
    void registerInt(const std::string& name, int32_t* variable);
    void registerFloat(const std::string& name, float* variable);
    void registerBool(const std::string& name, bool* variable);
    // Ends the binding; the property keeps the variable's value as text.
    void unregisterProperty(const std::string& name);

    void clear();

    // The text without leading and trailing blanks (tabs stay).
    static std::string trimSpaces(const std::string& text);

    // Enciphers one line for storing: a line feed produced by the cipher
    // becomes a zero byte, which the cipher never produces from a text
    // without zero bytes. decodeLine reverses it.
    static std::string encodeLine(const std::string& line, const std::string& key);
    static std::string decodeLine(const std::string& stored, const std::string& key);

  private:
    KZProperty* find(const std::string& name) const;
    KZProperty& createUnbound(const std::string& name, const std::string& text);
    template <typename T> void bindVariable(const std::string& name, T* variable, void (KZProperty::*bind)(T*));
    void parseLine(const std::string& path, const std::string& line, int lineNumber);

    std::map<std::string, std::unique_ptr<KZProperty>> properties;
};
