#include "support/user_texts.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace qarn::testing {

namespace {

// Every text the system gives for an error number, longest first so that none is cut by a
// shorter one it holds.
const std::vector<std::string>& systemtexts()
{
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> found;
        for (int error = 1; error < 134; ++error) {
            found.emplace_back(std::strerror(error));
        }
        std::sort(found.begin(), found.end(), [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
        return found;
    }();
    return texts;
}

std::string withoutsystemtexts(std::string text)
{
    for (const std::string& system : systemtexts()) {
        std::string blanked;
        std::size_t from = 0;
        for (std::size_t at = text.find(system); at != std::string::npos; at = text.find(system, from)) {
            blanked.append(text, from, at - from).append(" ");
            from = at + system.size();
        }
        text = blanked.append(text, from);
    }
    return text;
}

bool letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool printableascii(char c) { return c > ' ' && c <= '~'; }

// The text with every name blanked: a run of printable ASCII that holds a slash (a path),
// a dot with a letter or digit on each side (a file name), an underscore (a setting's key),
// a plus (keys pressed together) or brackets (a section of a settings file).
std::string withoutpaths(std::string text)
{
    auto alnum = [](char c) { return letter(c) || (c >= '0' && c <= '9'); };
    for (std::size_t start = 0; start < text.size();) {
        if (!printableascii(text[start])) {
            ++start;
            continue;
        }
        std::size_t end = start;
        while (end < text.size() && printableascii(text[end])) {
            ++end;
        }
        const std::string_view run(text.data() + start, end - start);
        bool named = run.find_first_of("/_+[]") != std::string_view::npos;
        for (std::size_t dot = run.find('.'); !named && dot != std::string_view::npos; dot = run.find('.', dot + 1)) {
            named = dot > 0 && dot + 1 < run.size() && alnum(run[dot - 1]) && alnum(run[dot + 1]);
        }
        if (named) {
            std::fill(text.begin() + static_cast<std::ptrdiff_t>(start), text.begin() + static_cast<std::ptrdiff_t>(end), ' ');
        }
        start = end;
    }
    return text;
}

// The words of two letters or more, each with where it starts and ends.
struct Word {
    std::size_t start;
    std::size_t end;
};

std::vector<Word> words(const std::string& text)
{
    std::vector<Word> found;
    for (std::size_t i = 0; i < text.size();) {
        if (!letter(text[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && letter(text[end])) {
            ++end;
        }
        if (end - i >= 2) {
            found.push_back({i, end});
        }
        i = end;
    }
    return found;
}

// Nothing but ASCII on one line between two words (blanks, punctuation, numbers, single
// letters): they are read as one phrase.
bool joined(const std::string& text, const Word& first, const Word& second)
{
    return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(first.end), text.begin() + static_cast<std::ptrdiff_t>(second.start),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80 && c != '\r' && c != '\n'; });
}

}  // namespace

std::optional<std::string> englishin(std::string_view shown)
{
    const std::string text = withoutpaths(withoutsystemtexts(std::string(shown)));
    const std::vector<Word> found = words(text);
    for (std::size_t i = 0; i + 1 < found.size(); ++i) {
        std::size_t last = i;
        while (last + 1 < found.size() && joined(text, found[last], found[last + 1])) {
            ++last;
        }
        if (last > i) {
            return text.substr(found[i].start, found[last].end - found[i].start);
        }
    }
    const bool japanese = std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    const auto longword = std::find_if(found.begin(), found.end(), [](const Word& word) { return word.end - word.start >= 3; });
    if (!japanese && longword != found.end()) {
        return text.substr(longword->start, longword->end - longword->start);
    }
    return std::nullopt;
}

}  // namespace qarn::testing
