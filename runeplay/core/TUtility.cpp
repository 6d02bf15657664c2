#include "runeplay/core/TUtility.h"

#include "kzlib/KZFont.h"

namespace
{

int widthOf(const KZFont* font, const std::string& text)
{
    return font && !text.empty() ? font->getTextWidth(text) : 0;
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

    for (size_t i = 0; i <= text.size(); ++i) {
        const bool atEnd = i == text.size();
        const char c = atEnd ? '\0' : text[i];
        if (!atEnd && c != ' ' && c != '\n' && c != '\r') {
            word += c;
            continue;
        }
        int wordWidth = widthOf(font, word);
        if (lineWidth + wordWidth > maxWidth) {
            if (wordWidth > maxWidth) {
                size_t taken = 0;
                while (taken < word.size() && lineWidth + widthOf(font, word.substr(0, taken + 1) + "-") <= maxWidth)
                    ++taken;
                if (taken > 0) {
                    line += word.substr(0, taken) + "-";
                    word.erase(0, taken);
                    wordWidth = widthOf(font, word);
                }
            }
            output += line + "\n";
            line.clear();
            lineWidth = 0;
            ++lines;
        }
        line += word;
        lineWidth += wordWidth;
        word.clear();

        if (c == ' ' && !line.empty()) {
            line += ' ';
            lineWidth += widthOf(font, " ");
        } else if (c == '\n' || c == '\r') {
            output += line + "\n";
            line = indentText;
            lineWidth = widthOf(font, line);
            ++lines;
        }
    }
    output += line;
    text = std::move(output);
    return lines;
}
