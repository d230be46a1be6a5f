#include "platform/profile.h"

#include <vector>

#include "platform/encoding.h"
#include "platform/file_texts.h"

namespace qarn::platform {

namespace {

// Code page 932 is scanned character by character: the second byte of a double-byte
// character can look like "[", "]" or a letter and must not be taken for one.
std::size_t characterLength(std::string_view text, std::size_t at)
{
    return isCp932LeadByte(text[at]) && at + 1 < text.size() ? 2 : 1;
}

std::size_t findCharacter(std::string_view text, char wanted)
{
    for (std::size_t at = 0; at < text.size(); at += characterLength(text, at)) {
        if (text[at] == wanted) {
            return at;
        }
    }
    return std::string_view::npos;
}

char upperLetter(char byte) { return byte >= 'a' && byte <= 'z' ? static_cast<char>(byte - 'a' + 'A') : byte; }

// ASCII letters in upper case, double-byte characters untouched.
std::string foldCase(std::string_view text)
{
    std::string folded(text);
    for (std::size_t at = 0; at < folded.size(); at += characterLength(folded, at)) {
        folded[at] = upperLetter(folded[at]);
    }
    return folded;
}

// Whether the name folds to the folded text, compared in place.
bool foldsTo(std::string_view name, std::string_view folded)
{
    if (name.size() != folded.size()) {
        return false;
    }
    for (std::size_t at = 0; at < name.size();) {
        const std::size_t length = characterLength(name, at);
        if (length == 2 ? name.compare(at, 2, folded.substr(at, 2)) != 0
                        : upperLetter(name[at]) != folded[at]) {
            return false;
        }
        at += length;
    }
    return true;
}

bool isSpaceOrTab(char byte) { return byte == ' ' || byte == '\t'; }

std::string_view trimBlanks(std::string_view text)
{
    while (!text.empty() && isSpaceOrTab(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpaceOrTab(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

enum class LineKind { Other, Section, Key };

// One line of the file: where it lies, and what it names.
struct Line {
    LineKind kind = LineKind::Other;
    std::size_t end = 0;         // end of the text, before the line break
    std::size_t next = 0;        // start of the following line
    std::string_view name;       // section or key name, as stored
    std::size_t valueStart = 0;  // keys: first byte after "="
};

Line classify(std::string_view bytes, std::size_t start)
{
    Line line;
    std::size_t newline = bytes.find('\n', start);
    line.next = newline == std::string_view::npos ? bytes.size() : newline + 1;
    line.end = newline == std::string_view::npos ? bytes.size() : newline;
    if (line.end > start && bytes[line.end - 1] == '\r') {
        --line.end;
    }
    std::string_view text = bytes.substr(start, line.end - start);
    std::size_t indent = 0;
    while (indent < text.size() && isSpaceOrTab(text[indent])) {
        ++indent;
    }
    text.remove_prefix(indent);
    if (text.empty() || text.front() == ';') {
        return line;
    }
    if (text.front() == '[') {
        std::size_t close = findCharacter(text, ']');
        if (close != std::string_view::npos) {
            line.kind = LineKind::Section;
            line.name = trimBlanks(text.substr(1, close - 1));
        }
        return line;
    }
    std::size_t equals = findCharacter(text, '=');
    if (equals != std::string_view::npos) {
        line.kind = LineKind::Key;
        line.name = text.substr(0, equals);
        line.valueStart = start + indent + equals + 1;
    }
    return line;
}

// Where a section and a key lie in the file.
struct Location {
    bool sectionFound = false;
    std::size_t sectionEnd = 0;  // where a new key of the section goes
    std::optional<Line> key;
};

// The key within the section whose header line starts at sectionStart.
Location locate(std::string_view bytes, std::optional<std::size_t> sectionStart, std::string_view key)
{
    Location found;
    if (!sectionStart) {
        return found;
    }
    const std::string wantedKey = foldCase(key);
    found.sectionFound = true;
    found.sectionEnd = classify(bytes, *sectionStart).next;
    for (std::size_t start = found.sectionEnd; start < bytes.size();) {
        Line line = classify(bytes, start);
        if (line.kind == LineKind::Section) {
            break;
        }
        if (line.kind == LineKind::Key && foldsTo(line.name, wantedKey)) {
            found.key = line;
            return found;
        }
        if (!trimBlanks(bytes.substr(start, line.end - start)).empty()) {
            found.sectionEnd = line.next;  // new keys go after the last line that is not blank
        }
        start = line.next;
    }
    return found;
}

std::optional<std::string> toCp932(std::string_view utf8)
{
    try {
        return cp932FromUtf8(utf8);
    } catch (const EncodingError&) {
        return std::nullopt;
    }
}

// The line break the file already uses; CRLF for a new file, as the platform writes it.
std::string_view lineBreakOf(std::string_view bytes)
{
    std::size_t newline = bytes.find('\n');
    if (newline != std::string_view::npos && (newline == 0 || bytes[newline - 1] != '\r')) {
        return "\n";
    }
    return "\r\n";
}

bool hasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

std::optional<std::string> checkSectionName(std::string_view section)
{
    std::optional<std::string> encoded = toCp932(section);
    if (!encoded || trimBlanks(*encoded).empty() || hasLineBreak(*encoded) ||
        findCharacter(*encoded, ']') != std::string_view::npos) {
        return std::nullopt;
    }
    return encoded;
}

std::optional<std::string> checkKeyName(std::string_view key)
{
    std::optional<std::string> encoded = toCp932(key);
    if (!encoded || encoded->empty() || isSpaceOrTab(encoded->front()) || encoded->front() == '[' ||
        encoded->front() == ';' || hasLineBreak(*encoded) ||
        findCharacter(*encoded, '=') != std::string_view::npos) {
        return std::nullopt;
    }
    return encoded;
}

}  // namespace

ProfileText::ProfileText(std::string cp932) : bytes_(std::move(cp932))
{
    for (std::size_t start = 0; start < bytes_.size();) {
        const Line line = classify(bytes_, start);
        if (line.kind == LineKind::Section) {
            firstSections_.emplace(foldCase(line.name), start);  // only the first of a name counts
        }
        start = line.next;
    }
}

std::optional<std::size_t> ProfileText::sectionStart(std::string_view section) const
{
    auto found = firstSections_.find(foldCase(trimBlanks(section)));
    if (found == firstSections_.end()) {
        return std::nullopt;
    }
    return found->second;
}

void ProfileText::shiftSections(std::size_t at, std::size_t added)
{
    for (auto& section : firstSections_) {
        if (section.second >= at) {
            section.second += added;
        }
    }
}

std::optional<std::string> ProfileText::value(std::string_view section, std::string_view key) const
{
    std::optional<std::string> encodedSection = toCp932(section);
    std::optional<std::string> encodedKey = toCp932(key);
    if (!encodedSection || !encodedKey) {
        return std::nullopt;  // a name without a code page 932 form cannot be in the file
    }
    Location found = locate(bytes_, sectionStart(*encodedSection), *encodedKey);
    if (!found.key) {
        return std::nullopt;
    }
    const Line& line = *found.key;
    return utf8FromCp932(std::string_view(bytes_).substr(line.valueStart, line.end - line.valueStart));
}

WriteResult ProfileText::setValue(std::string_view section, std::string_view key, std::string_view value)
{
    std::optional<std::string> encodedSection = checkSectionName(section);
    std::optional<std::string> encodedKey = checkKeyName(key);
    std::optional<std::string> encodedValue = toCp932(value);
    if (!encodedSection) {
        return WriteResult::failure("設定の見出し（" + std::string(section) + "）は書けない文字を含むため保存できません。");
    }
    if (!encodedKey) {
        return WriteResult::failure("設定の名前（" + std::string(key) + "）は書けない文字を含むため保存できません。");
    }
    if (!encodedValue || hasLineBreak(*encodedValue)) {
        return WriteResult::failure("設定（" + std::string(key) +
                                    "）の値は書けない文字か改行を含むため保存できません。値を直してください。");
    }

    Location found = locate(bytes_, sectionStart(*encodedSection), *encodedKey);
    const std::string lineBreak(lineBreakOf(bytes_));
    const std::string keyLine = *encodedKey + "=" + *encodedValue + lineBreak;
    if (found.key) {
        const std::size_t at = found.key->valueStart;
        const std::size_t length = found.key->end - at;
        bytes_.replace(at, length, *encodedValue);
        shiftSections(at + 1, encodedValue->size() - length);  // unsigned: a shorter value wraps back
    } else if (found.sectionFound) {
        std::size_t at = found.sectionEnd;
        bool needsBreak = at == bytes_.size() && at > 0 && bytes_.back() != '\n';
        const std::string added = (needsBreak ? lineBreak : "") + keyLine;
        bytes_.insert(at, added);
        shiftSections(at, added.size());
    } else {
        if (!bytes_.empty() && bytes_.back() != '\n') {
            bytes_ += lineBreak;
        }
        firstSections_.emplace(foldCase(trimBlanks(*encodedSection)), bytes_.size());
        bytes_ += "[" + *encodedSection + "]" + lineBreak + keyLine;
    }
    return WriteResult::success();
}

std::optional<std::string> readProfileString(const std::filesystem::path& file,
                                             std::string_view section, std::string_view key)
{
    std::optional<std::string> bytes = readFileBytes(file);
    if (!bytes) {
        return std::nullopt;
    }
    return ProfileText(std::move(*bytes)).value(section, key);
}

std::string readProfileString(const std::filesystem::path& file, std::string_view section,
                              std::string_view key, std::string_view fallback)
{
    return readProfileString(file, section, key).value_or(std::string(fallback));
}

WriteResult writeProfileString(const std::filesystem::path& file, std::string_view section,
                               std::string_view key, std::string_view value)
{
    std::optional<std::string> bytes = readFileBytesOrEmpty(file);
    if (!bytes) {
        return WriteResult::failure(unreadtext(file));
    }
    ProfileText text(std::move(*bytes));
    if (WriteResult result = text.setValue(section, key, value); !result) {
        return result;
    }
    return writeFileAtomically(file, text.bytes());
}

}  // namespace qarn::platform
