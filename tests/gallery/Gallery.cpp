// The gallery: the real program played through every screen and dialog a
// player meets, in adventure and survival, once with the shipped texts and
// once with the longest of each kind in every place (the widest player
// name, an 11-letter keyword, the longest tip, map name and description,
// pet name), each screen written as a PNG for looking at text placement.
// Not a test: run on demand by the "gallery" target.
//
//     gallery <runeplay program> <shipped data folder> <output folder>
#include <sys/wait.h>

#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

namespace
{

namespace fs = std::filesystem;

constexpr int RUN_LIMIT_SECONDS = 900;

bool WriteText(const fs::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

// Advances of a font's characters, from its definition file.
class Widths
{
  public:
    explicit Widths(const fs::path& kfn)
    {
        const std::string text = ReadText(kfn);
        static const std::regex field(R"((\d+)\.(char|abcA|abcB|abcC)=(-?\d+);)");
        std::map<int, std::map<std::string, int>> entries;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), field); it != std::sregex_iterator(); ++it)
            entries[std::stoi((*it)[1])][(*it)[2]] = std::stoi((*it)[3]);
        for (auto& [index, e] : entries)
            m_advance[static_cast<char>(e["char"])] = e["abcA"] + e["abcB"] + e["abcC"];
    }
    int of(const std::string& text) const
    {
        int width = 0;
        for (char c : text) {
            const auto it = m_advance.find(c);
            width += it == m_advance.end() ? 0 : it->second;
        }
        return width;
    }

  private:
    std::map<char, int> m_advance;
};

// The values of a constants file whose key matches, widest first kept.
struct Widest {
    std::string value;
    int width = -1;
    void offer(const std::string& candidate, int candidateWidth)
    {
        if (candidateWidth > width) {
            value = candidate;
            width = candidateWidth;
        }
    }
};

// Every value whose key matches `key` becomes `make(old value)`.
template <typename Make> std::string ReplaceValues(const std::string& text, const std::regex& key, Make make)
{
    std::istringstream in(text);
    std::string out, line;
    while (std::getline(in, line)) {
        const size_t eq = line.find('=');
        if (!line.empty() && line[0] != ';' && eq != std::string::npos && line.back() == ';' &&
            std::regex_match(line.substr(0, eq), key))
            line = line.substr(0, eq + 1) + make(line.substr(eq + 1, line.size() - eq - 2)) + ";";
        out += line + "\n";
    }
    return out;
}

template <typename Visit> void EachValue(const std::string& text, const std::regex& key, Visit visit)
{
    ReplaceValues(text, key, [&](const std::string& value) {
        visit(value);
        return value;
    });
}

std::string Body(const std::string& tip)
{
    return tip.substr(std::min(tip.find_first_not_of('^'), tip.size()));
}

// The data copy with the longest texts of each kind in every place.
bool MakeLongTexts(const fs::path& data)
{
    const fs::path fonts = data / "res/common/fonts";
    const Widths message(fonts / "txtMessageBox.kfn");
    const Widths dictionary(fonts / "txtDictionary.kfn");
    const Widths pad(fonts / "txtDefaultPad.kfn");
    const Widths keyword(fonts / "txtHangManPad.kfn");

    const fs::path tipsPath = data / "res/const/tips.kzc";
    const std::string tips = ReadText(tipsPath);
    const std::regex tipKey(R"(\d+)");
    Widest tip;
    EachValue(tips, tipKey, [&](const std::string& v) { tip.offer(Body(v), message.of(Body(v))); });
    // Each tip keeps its icon's lines.
    if (!WriteText(tipsPath, ReplaceValues(tips, tipKey, [&](const std::string& v) {
                       return v.substr(0, v.size() - Body(v).size()) + tip.value;
                   })))
        return false;

    const fs::path detailPath = data / "res/const/mapDetail.kzc";
    std::string detail = ReadText(detailPath);
    // Adventure and survival apart: a survival description leaves its last
    // line to the beginning items.
    Widest widestDescription;
    for (const char* kind : {"", "\\.sur"}) {
        const std::regex nameKey(std::string(R"(\d+)") + kind + "Name");
        const std::regex descriptionKey(std::string(R"(\d+)") + kind + "Description");
        Widest name, description;
        EachValue(detail, nameKey, [&](const std::string& v) { name.offer(v, pad.of(v)); });
        EachValue(detail, descriptionKey, [&](const std::string& v) { description.offer(v, dictionary.of(v)); });
        detail = ReplaceValues(detail, nameKey, [&](const std::string&) { return name.value; });
        detail = ReplaceValues(detail, descriptionKey, [&](const std::string&) { return description.value; });
        widestDescription.offer(description.value, description.width);
    }
    if (!WriteText(detailPath, detail))
        return false;

    const fs::path petsPath = data / "res/const/petData.kzc";
    const std::string pets = ReadText(petsPath);
    const std::regex petKey(R"(\d+\.PetName)");
    Widest pet;
    EachValue(pets, petKey, [&](const std::string& v) { pet.offer(v, dictionary.of(v)); });
    if (!WriteText(petsPath, ReplaceValues(pets, petKey, [&](const std::string&) { return pet.value; })))
        return false;

    // The keywords: a count, then 12-byte records of up to 11 letters.
    const fs::path keywordsPath = data / "res/keywords.dat";
    std::string keywords = ReadText(keywordsPath);
    Widest word;
    for (size_t at = 4; at + 12 <= keywords.size(); at += 12) {
        const std::string w = keywords.substr(at, 11);
        const std::string letters = w.substr(0, w.find_first_of(std::string(" \0", 2)));
        std::string upper = letters;
        for (char& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        word.offer(keywords.substr(at, 12), keyword.of(upper));
    }
    for (size_t at = 4; at + 12 <= keywords.size(); at += 12)
        keywords.replace(at, 12, word.value);
    std::printf("gallery: longest tip %d px, description %d px, pet name \"%s\", keyword \"%s\"\n", tip.width,
                widestDescription.width, pet.value.c_str(), word.value.substr(0, word.value.find(' ')).c_str());
    return WriteText(keywordsPath, keywords);
}

// Every screen in the order a new player meets them; "@" is the shot folder.
// Map C (the third) opens with the stone gate: the stone before the hero
// comes (the opening waits 2 s), as it bursts (the island's first balloon
// comes up with the burst), broken while the island talks, gone in play;
// then the map is left through the in-game menu. The shots between 18 and
// 19 are lettered so that the later ones keep their numbers.
std::string Script(const std::string& playerName)
{
    return R"(until mainmenu 120
until namedialog 10
type )" + playerName +
           R"(
shot @/01-name-dialog.png
key ENTER
wait 1.0
shot @/02-title.png
press options
until options 10
shot @/03-options.png
press credits
until credits 10
wait 1.0
shot @/04-credits.png
key ESCAPE
wait 1.0
key ESCAPE
until mainmenu 10
press scores
until scores 10
wait 0.5
shot @/05-high-scores.png
key ESCAPE
until mainmenu 10
press adventure
until story 10
wait 0.5
shot @/06-story.png
key ESCAPE
until help 10
wait 0.5
shot @/07-how-to-play.png
key ESCAPE
until mapchoice 20
wait 1.0
shot @/08-map-choice.png
key ENTER
until playscreen 30
until balloon 20
wait 0.5
shot @/09-adventure-first-tip.png
through normal 60
shot @/10-adventure-play.png
key F5
until book 10
wait 0.5
shot @/11-word-book-empty.png
key SPACE
until pets 10
wait 0.5
shot @/12-pet-book.png
key ESCAPE
through normal 10
key ESCAPE
until menu 10
shot @/13-game-menu.png
key ESCAPE
through normal 10
playto result 120
wait 1.0
shot @/14-result.png
key ENTER
until mapchoice 30
key ENTER
until playscreen 30
through normal 60
play
wait 0.3
shot @/15-adventure-definition.png
through normal 60
key F5
until book 10
wait 0.5
shot @/16-word-book.png
key ESCAPE
through normal 10
playto result 120
wait 1.0
key ENTER
until highscores 30
wait 0.5
shot @/17-map-high-scores.png
key ESCAPE
until mapchoice 30
wait 1.0
shot @/18-map-choice-after-two-maps.png
key ENTER
until playscreen 30
wait 1.5
shot @/18a-stone-gate-before.png
until balloon 30
wait 0.3
shot @/18b-stone-gate-burst.png
wait 4.0
shot @/18c-stone-gate-broken.png
through normal 60
wait 0.5
shot @/18d-stone-gate-gone.png
key ESCAPE
until menu 10
key DOWN
key ENTER
wait 0.5
key LEFT
key ENTER
until mapchoice 30
key ESCAPE
until mainmenu 20
press survival
until help 10
key ESCAPE
until mapchoice 30
wait 1.0
shot @/19-survival-map-choice.png
key ENTER
until playscreen 30
until balloon 20
wait 0.5
shot @/20-survival-first-tip.png
through normal 60
shot @/21-survival-play.png
play
wait 0.5
shot @/21-survival-definition.png
playto keyword 120
wait 0.5
shot @/22-survival-keyword.png
keyword solve
through normal 60
wait 0.5
shot @/23-survival-after-keyword.png
give 2 magic
play magic
through normal 60
give 1 clear
item clear
through normal 60
shot @/24-survival-items.png
key ESCAPE
until menu 10
shot @/25-survival-menu.png
key ESCAPE
through normal 10
through gameover 240
through result 60
wait 1.0
shot @/26-survival-game-over.png
key ENTER
until highscores 30
wait 1.0
shot @/27-survival-high-scores.png
quit
)";
}

// Runs the program through the script; true when it ended well.
bool Run(const fs::path& program, const fs::path& data, const fs::path& shots, const std::string& name)
{
    fs::create_directories(shots);
    std::string script = Script(name);
    for (size_t at = script.find("@/"); at != std::string::npos; at = script.find("@/", at))
        script.replace(at, 1, shots.string());
    const fs::path scriptPath = shots / "script.txt";
    const fs::path output = shots / "output.txt";
    if (!WriteText(scriptPath, script))
        return false;
    const pid_t pid =
        SpawnChild({program.string(), "--data", data.string(), "--frames", "10000000"},
                   {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy", "XDG_DATA_HOME=" + (shots / "xdg").string(),
                    "RUNEPLAY_INPUT_SCRIPT=" + scriptPath.string(), "RUNEPLAY_SEED=27",
                    "RUNEPLAY_FAILURE_SHOT=" + (shots / "failure.png").string()},
                   {"SDL_VIDEODRIVER=", "SDL_AUDIODRIVER=", "RUNEPLAY_", "XDG_DATA_HOME="}, output);
    if (pid < 0)
        return false;
    const auto start = std::chrono::steady_clock::now();
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() - start > std::chrono::seconds(RUN_LIMIT_SECONDS)) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            std::fprintf(stderr, "gallery: the %s run took too long\n", shots.filename().c_str());
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    fs::remove_all(shots / "xdg");
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "gallery: the %s run failed (see %s)\n", shots.filename().c_str(), output.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: gallery <runeplay program> <shipped data folder> <output folder>\n");
        return 2;
    }
    const fs::path program = fs::absolute(argv[1]), shipped = fs::absolute(argv[2]), out = fs::absolute(argv[3]);
    std::error_code error;
    fs::remove_all(out, error);
    fs::create_directories(out, error);
    // Both runs at once: each is a program of its own on its own data copy.
    std::vector<std::thread> runs;
    bool good[2] = {false, false};
    for (const bool longTexts : {false, true}) {
        const std::string variant = longTexts ? "long" : "short";
        const fs::path data = out / ("data-" + variant);
        error.clear();
        fs::copy(shipped, data, fs::copy_options::recursive, error);
        fs::remove(data / "error.log", error);
        if (error || (longTexts && !MakeLongTexts(data))) {
            std::fprintf(stderr, "gallery: cannot make the %s data\n", variant.c_str());
            good[longTexts] = false;
            continue;
        }
        runs.emplace_back([&, longTexts, data, variant] {
            good[longTexts] = Run(program, data, out / variant, longTexts ? "WWWWWWWWWW" : "Al");
            std::error_code ignored;
            fs::remove_all(data, ignored);
        });
    }
    for (std::thread& run : runs)
        run.join();
    std::printf("gallery: pictures in %s/short and %s/long\n", out.c_str(), out.c_str());
    return good[0] && good[1] ? 0 : 1;
}
