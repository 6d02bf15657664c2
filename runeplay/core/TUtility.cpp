#include "runeplay/core/TUtility.h"

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdlib>
#include <fstream>

#include "kzlib/KZDict.h"
#include "kzlib/KZDictDefinition.h"
#include "kzlib/KZFont.h"
#include "kzlib/KZLog.h"
#include "runeplay/core/SGlobalState.h"

namespace
{

int widthOf(const KZFont* font, const std::string& text)
{
    return font && !text.empty() ? font->getTextWidth(text) : 0;
}

// The characters of word that fit after lineWidth together with a "-".
size_t hyphenFit(const KZFont* font, const std::string& word, int lineWidth, int maxWidth)
{
    size_t taken = 0;
    while (taken < word.size() && lineWidth + widthOf(font, word.substr(0, taken + 1) + "-") <= maxWidth)
        ++taken;
    return taken;
}

// Lines of a text: each part ending with "\n", and a last part without one.
int countLines(const std::string& text)
{
    const auto breaks = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    return breaks + (!text.empty() && text.back() != '\n' ? 1 : 0);
}

bool lookUp(const std::string& word, KZDictDefinition& definition)
{
    if (!g_state || !g_state->dict) {
        KZLog::report(__LINE__, __FILE__, "No dictionary to look up %s", word.c_str());
        return false;
    }
    std::string lower = word;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    g_state->dict->lookupDefinitions(definition, lower.c_str());
    return true;
}

} // namespace

int TUtility::wrapText(std::string& text, int maxWidth, const KZFont* font, int indent, int indentFlag)
{
    const std::string indentText = indentFlag && indent > 0 ? std::string(static_cast<size_t>(indent), ' ') : "";
    std::string output;
    std::string line = indentText;
    int lineWidth = widthOf(font, line);
    int lines = 1;
    std::string word;
    // A blank that makes a line too wide where it ends is not part of it.
    auto trimOverflow = [&](std::string& ended) {
        while (!ended.empty() && ended.back() == ' ' && widthOf(font, ended) > maxWidth)
            ended.pop_back();
    };

    for (size_t i = 0; i <= text.size(); ++i) {
        const bool atEnd = i == text.size();
        const char c = atEnd ? '\0' : text[i];
        // "\r\n" is one line end: the "\n" ends the word and the line.
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        if (!atEnd && c != ' ' && c != '\n' && c != '\r') {
            word += c;
            continue;
        }
        int wordWidth = widthOf(font, word);
        // Only a word moves to a new line: the blanks and line ends that
        // follow one another never end a line on their own.
        if (!word.empty() && lineWidth + wordWidth > maxWidth) {
            // The line ends here; a word wider than a whole line is then cut
            // with "-" as many times as it takes, each piece filling a line.
            for (bool first = true;; first = false) {
                size_t taken = wordWidth > maxWidth ? hyphenFit(font, word, lineWidth, maxWidth) : 0;
                if (taken > 0) {
                    line += word.substr(0, taken) + "-";
                    word.erase(0, taken);
                    wordWidth = widthOf(font, word);
                } else if (!first) {
                    break; // not even one character fits a fresh line: the rest goes whole
                }
                trimOverflow(line);
                // A line of nothing but blanks is not ended, so no empty line
                // comes where the text has none: the word takes its place.
                if (line.find_first_not_of(' ') != std::string::npos) {
                    output += line + "\n";
                    ++lines;
                }
                line.clear();
                lineWidth = 0;
                if (wordWidth <= maxWidth)
                    break;
            }
        }
        line += word;
        lineWidth += wordWidth;
        word.clear();

        if (c == ' ' && !line.empty()) {
            line += ' ';
            lineWidth += widthOf(font, " ");
        } else if (c == '\n' || c == '\r') {
            trimOverflow(line);
            output += line + "\n";
            line = indentText;
            lineWidth = widthOf(font, line);
            ++lines;
        }
    }
    trimOverflow(line);
    output += line;
    text = std::move(output);
    return lines;
}

std::string TUtility::fitToWidth(const std::string& text, int maxWidth, const KZFont* font)
{
    if (!font || font->getTextWidth(text) <= maxWidth)
        return text;
    std::string shown = text;
    while (!shown.empty() && font->getTextWidth(shown + "...") > maxWidth)
        shown.pop_back();
    return shown + "...";
}

std::string TUtility::getPageText(int page, const std::string& text, int linesPerPage)
{
    if (page < 0 || linesPerPage <= 0)
        return "";
    const long long first = static_cast<long long>(page) * linesPerPage + 1;
    const long long end = first + linesPerPage;
    std::string result;
    long long number = 1;
    size_t start = 0;
    while (start < text.size() && number < end) {
        size_t stop = text.find('\n', start);
        stop = stop == std::string::npos ? text.size() : stop + 1;
        if (number >= first)
            result.append(text, start, stop - start);
        start = stop;
        ++number;
    }
    return result;
}

int TUtility::countPages(const std::string& text, int linesPerPage)
{
    if (linesPerPage <= 0)
        return 0;
    const int lines = countLines(text);
    return lines / linesPerPage + (lines % linesPerPage ? 1 : 0);
}

int TUtility::countDefinitions(const std::string& word)
{
    KZDictDefinition definition;
    if (!lookUp(word, definition))
        return 0;
    return static_cast<int>(definition.count());
}

std::string TUtility::getDefinitionText(int n, const std::string& word, int width, const KZFont* font)
{
    KZDictDefinition definition;
    if (n < 1 || !lookUp(word, definition))
        return "";
    int number = 0;
    for (int type = 0; type < DICTTYPE_COUNT; ++type) {
        for (const std::string& text : definition.definitions[static_cast<size_t>(type)]) {
            if (++number != n)
                continue;
            std::string wrapped = text;
            wrapText(wrapped, width, font, 0, 1);
            return std::string(KZDict::getWordTypeName(type, true)) + " " + wrapped + "\n";
        }
    }
    return "";
}

int32_t TUtility::letterIndexAt(int32_t x, int32_t y, int32_t width, int32_t height, int32_t columns, int32_t rows)
{
    if (x < 0 || y < 0 || x >= width || y >= height || columns <= 0 || rows <= 0)
        return -1;
    const int32_t cellWidth = width / columns;
    const int32_t cellHeight = height / rows;
    // A grid with more cells than pixels has no cell to hit.
    if (cellWidth <= 0 || cellHeight <= 0)
        return -1;
    const int64_t index = x / cellWidth + static_cast<int64_t>(columns) * (y / cellHeight);
    return index < 26 ? static_cast<int32_t>(index) : -1;
}

std::string TUtility::getFileTitle(const std::string& path)
{
    const size_t slash = path.rfind('/');
    std::string title = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = title.find('.');
    if (dot != std::string::npos)
        title.erase(dot);
    return title;
}

void TUtility::breakIntoDebugger()
{
    // A trap without a debugger would end the program.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("TracerPid:", 0) == 0) {
            if (std::strtol(line.c_str() + 10, nullptr, 10) != 0)
                std::raise(SIGTRAP);
            return;
        }
    }
}
