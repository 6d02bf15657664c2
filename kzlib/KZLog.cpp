/*
 * Writes the engine's log lines to "/error.log". The file is opened for each message and closed
 * again, and text goes to stderr when the file cannot be opened. Messages pass through formatText,
 * which caps their length, and through splitSource, which keeps only the source file's name and
 * extension parts. error also keeps its last line for getLastErrorText and stops writing after
 * KZLOG_MAX_ERRORS lines. report only hands its text to the installed listener. All state lives in
 * file-scope globals: init sets them up once, and reset puts them back.
 */
#include "kzlib/KZLog.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "kzlib/KZFS.h"
#include "kzlib/KZSingleton.h"

namespace
{

const char* const LOG_PATH = "/error.log";
constexpr size_t LOG_TEXT_MAX = 1023;
// Reports are written nowhere by the log; a listener (the packing tool's log)
// gets them whole, long host paths included.
constexpr size_t REPORT_TEXT_MAX = 65535;
constexpr size_t ASSERT_TEXT_MAX = 2047;
constexpr size_t SOURCE_NAME_MAX = 255;
constexpr size_t SOURCE_EXTENSION_MAX = 127;

bool g_initialised = false;
int32_t g_errorCount = 0;
std::string g_lastErrorText;
int32_t g_reportDepth = 0;
KZLog::ReportListener g_reportListener;

std::string formatText(size_t limit, const char* format, va_list args)
{
    if (!format)
        return {};
    // The buffer holds limit characters plus vsnprintf's terminating null. length is the full
    // formatted length, so longer text is cut: 1500 characters with a limit of 1023 keeps 1023. A
    // formatting error gives empty text.
    std::string text(limit + 1, '\0');
    int length = std::vsnprintf(text.data(), text.size(), format, args);
    if (length < 0)
        return {};
    text.resize(std::min(static_cast<size_t>(length), limit));
    return text;
}

// The printf format attribute lets the compiler check the arguments passed to this variadic form.
std::string formatText(size_t limit, const char* format, ...) __attribute__((format(printf, 2, 3)));
std::string formatText(size_t limit, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = formatText(limit, format, args);
    va_end(args);
    return text;
}

struct SourceName {
    std::string name;
    std::string extension;
};

SourceName splitSource(const char* sourcePath)
{
    SourceName source;
    // A null path is treated as empty. Name and extension are each capped separately, which keeps
    // the line prefix short.
    SplitPath(sourcePath ? sourcePath : "", nullptr, nullptr, &source.name, &source.extension);
    source.name.resize(std::min(source.name.size(), SOURCE_NAME_MAX));
    source.extension.resize(std::min(source.extension.size(), SOURCE_EXTENSION_MAX));
    return source;
}

KZFS& fileSystem()
{
    return *KZSingleton<KZFS>::getInstance();
}

// The log is created on first use, so a resource folder without one still
// gets its messages. It always goes to the writable host folder: an
// "/error.log" inside a mounted archive is not the log.
KZFSFile* openLog()
{
    KZFS& fs = fileSystem();
    if (fs.existsWritable(LOG_PATH))
        return fs.append(LOG_PATH);
    return fs.create(LOG_PATH, true);
}

// Where the log cannot be written (a read-only resource folder), its lines
// go to the error output rather than nowhere.
void lostLine(const std::string& text)
{
    std::fputs(text.c_str(), stderr);
}

void appendLine(const char* kind, int line, const char* sourcePath, const char* format, va_list args)
{
    KZLog::init();
    SourceName source = splitSource(sourcePath);
    const std::string prefix =
        formatText(LOG_TEXT_MAX, "[%s@%s%s:%d] ", kind, source.name.c_str(), source.extension.c_str(), line);
    const std::string text = formatText(LOG_TEXT_MAX, format, args);
    // Opening and closing for each line means every line reaches the file on its own, with nothing
    // left buffered between messages.
    KZFSFile* file = openLog();
    if (!file) {
        lostLine(prefix + text + "\n");
        return;
    }
    KZFS& fs = fileSystem();
    fs.writeString(file, prefix);
    fs.writeString(file, text);
    fs.writeString(file, "\n");
    fs.close(file);
}

} // namespace

namespace KZLog
{

void init()
{
    if (g_initialised)
        return;
    g_initialised = true;
    g_errorCount = 0;
}

void debug(int line, const char* sourcePath, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    appendLine("debug", line, sourcePath, format, args);
    va_end(args);
}

void warning(int line, const char* sourcePath, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    appendLine("warning", line, sourcePath, format, args);
    va_end(args);
}

void error(const char* message, int line, const char* sourcePath)
{
    init();
    SourceName source = splitSource(sourcePath);
    // Kept current past the cap: the shell shows the latest error, not the 500th.
    g_lastErrorText = formatText(LOG_TEXT_MAX, "[error@%s%s:%d] %s\n", source.name.c_str(), source.extension.c_str(),
                                 line, message ? message : "");
    // Past the cap nothing is written, not even to stderr, and the count stops growing.
    if (g_errorCount >= KZLOG_MAX_ERRORS)
        return;
    KZFSFile* file = openLog();
    KZFS& fs = fileSystem();
    if (file)
        fs.writeString(file, g_lastErrorText);
    else
        lostLine(g_lastErrorText);
    // The count grows whether the line went to the file or to stderr. The "Too Many Errors" marker
    // is written only when the line that reaches the cap went to the file.
    ++g_errorCount;
    if (file) {
        if (g_errorCount == KZLOG_MAX_ERRORS)
            fs.writeString(file, "\nToo Many Errors\n");
        fs.close(file);
    }
}

void errorNoDescription(int line, const char* sourcePath)
{
    error("No description", line, sourcePath);
}

const char* getErrorDescription()
{
    return "Undefined Error";
}

const std::string& getLastErrorText()
{
    return g_lastErrorText;
}

void write(const char* format, ...)
{
    init();
    va_list args;
    va_start(args, format);
    std::string text = formatText(LOG_TEXT_MAX, format, args);
    va_end(args);
    KZFSFile* file = openLog();
    if (!file) {
        lostLine(text);
        return;
    }
    fileSystem().writeString(file, text);
    fileSystem().close(file);
}

// Writes to the caller's file, which stays open; the result is writeString's. This does not call
// init.
bool format(KZFSFile* file, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = formatText(LOG_TEXT_MAX, format, args);
    va_end(args);
    return fileSystem().writeString(file, text);
}

void report(int line, const char* sourcePath, const char* format, ...)
{
    // A listener that reports again is served one nested level. The first call raises the depth to
    // 1 and a nested call raises it to 2, so a report at a third level returns at once.
    if (g_reportDepth >= 2)
        return;
    ++g_reportDepth;
    init();
    if (g_reportListener) {
        va_list args;
        va_start(args, format);
        std::string text = formatText(REPORT_TEXT_MAX, format, args);
        va_end(args);
        // Calling a copy keeps the function alive even if the listener replaces itself through
        // setReportListener.
        ReportListener listener = g_reportListener;
        listener(line, sourcePath, text);
    }
    --g_reportDepth;
}

// Only initialises the log; nothing is formatted or written.
void info(int /*line*/, const char* /*sourcePath*/, const char* /*format*/, ...)
{
    init();
}

void setReportListener(ReportListener listener)
{
    g_reportListener = std::move(listener);
}

bool assertFailed(const char* expression, const char* message, const char* sourcePath, int line, int32_t* siteEnabled)
{
    init();
    std::string text =
        formatText(ASSERT_TEXT_MAX,
                   "Error: %s\r\nFailed: ( %s )\r\nFile '%s', Line %d\r\nAbort=Break, Retry=Skip, "
                   "Ignore=Skip All",
                   message ? message : "", expression ? expression : "", sourcePath ? sourcePath : "", line);
    uint32_t answer = MessageBox(nullptr, text, "Assertion Failed", MB_ABORTRETRYIGNORE);
    // Abort asks the caller to end the program. Ignore clears the site's flag, so that assertion
    // site shows no dialog again. Retry only skips this one failure.
    if (answer == IDABORT)
        return true;
    if (answer == IDIGNORE && siteEnabled)
        *siteEnabled = 0;
    return false;
}

void reset()
{
    // The report listener is left installed.
    g_initialised = false;
    g_errorCount = 0;
    g_lastErrorText.clear();
    g_reportDepth = 0;
}

} // namespace KZLog
