// Reads the sources of a library that is compiled a batch at a time as one unit, and the
// headers they draw on, as the compiler reads them: their tokens (comments, literals, line
// splices and directives taken apart), their namespaces and declarations. It reports where a
// batch would change what a name means:
//  - two files declare a file-local name (in an unnamed namespace, static, or a constant)
//    alike in one namespace: the batch that takes both fails to build, so that adding a
//    file, which shifts the batches, can break the build;
//  - a file declares a file-local name that a header (or another file itself) declares,
//    and another file uses it unqualified inside that namespace: once both share a batch,
//    the use finds the file-local one first and binds to it without a word;
//  - a file leaves a macro defined: the files after it in a batch see it;
//  - a file holds a using-directive at namespace scope, or a using-declaration there of a
//    name that another file looks up unqualified inside that namespace (an unnamed one
//    too) without the same using of its own: in a batch after it, the lookup finds what the
//    using brought, and a call may bind to another overload;
//  - a file holds a pragma that may stay in force past its end (a packing changes the
//    layout of the structures after it): only those that act on the loop after them pass.
//
//   qarn_unity_names <target> <top folder> <list file>
// The list file names one file a line, "source <path>" or "header <path>". Each fault is
// one line on the standard output, with its files relative to the top folder; the exit
// status is 1 where there is one, 2 where a file cannot be read.

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

enum class Kind { identifier, literal, number, punctuator };

struct Token {
    Kind kind;
    std::string text;
};

struct Directive {
    std::string name;   // define, undef, ...
    std::string macro;  // the name it defines or undefines
    std::vector<Token> words;  // what follows the name
};

struct Lexed {
    std::vector<Token> tokens;
    std::vector<Directive> directives;
};

bool identifierStart(unsigned char c) { return std::isalpha(c) || c == '_' || c >= 0x80; }
bool identifierPart(unsigned char c) { return std::isalnum(c) || c == '_' || c >= 0x80; }

// The text with its line splices joined, as the compiler's first phases leave it.
std::string spliced(const std::string& text)
{
    std::string joined;
    joined.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '\\' && at + 1 < text.size() && text[at + 1] == '\n') {
            ++at;
        } else if (text[at] == '\\' && at + 2 < text.size() && text[at + 1] == '\r' && text[at + 2] == '\n') {
            at += 2;
        } else {
            joined += text[at];
        }
    }
    return joined;
}

class Lexer {
public:
    explicit Lexer(std::string text) : text_(spliced(text)) {}

    Lexed run()
    {
        bool linestart = true;
        while (at_ < text_.size()) {
            const char c = text_[at_];
            if (c == '\n') {
                linestart = true;
                ++at_;
            } else if (std::isspace(static_cast<unsigned char>(c))) {
                ++at_;
            } else if (comment()) {
                // a comment is a space
            } else if (c == '#' && linestart) {
                directive();
            } else {
                linestart = false;
                token(lexed_.tokens);
            }
        }
        return std::move(lexed_);
    }

private:
    bool comment()
    {
        if (text_.compare(at_, 2, "//") == 0) {
            const std::size_t end = text_.find('\n', at_);
            at_ = end == std::string::npos ? text_.size() : end;
            return true;
        }
        if (text_.compare(at_, 2, "/*") == 0) {
            const std::size_t end = text_.find("*/", at_ + 2);
            at_ = end == std::string::npos ? text_.size() : end + 2;
            return true;
        }
        return false;
    }

    // A directive runs to the end of its line; only its name and first word count here.
    void directive()
    {
        ++at_;
        std::vector<Token> words;
        while (at_ < text_.size() && text_[at_] != '\n') {
            if (std::isspace(static_cast<unsigned char>(text_[at_]))) {
                ++at_;
            } else if (!comment()) {
                token(words);
            }
        }
        Directive found;
        if (!words.empty() && words[0].kind == Kind::identifier) {
            found.name = words[0].text;
        }
        if (words.size() > 1 && words[1].kind == Kind::identifier) {
            found.macro = words[1].text;
        }
        if (!words.empty()) {
            found.words.assign(words.begin() + 1, words.end());
        }
        lexed_.directives.push_back(found);
    }

    void token(std::vector<Token>& out)
    {
        const auto c = static_cast<unsigned char>(text_[at_]);
        const std::size_t start = at_;
        if (identifierStart(c)) {
            while (at_ < text_.size() && identifierPart(static_cast<unsigned char>(text_[at_]))) {
                ++at_;
            }
            const std::string word = text_.substr(start, at_ - start);
            if (at_ < text_.size() && (text_[at_] == '"' || text_[at_] == '\'') && literalPrefix(word)) {
                literal(word.back() == 'R' && text_[at_] == '"');
                out.push_back({Kind::literal, text_.substr(start, at_ - start)});
            } else {
                out.push_back({Kind::identifier, word});
            }
        } else if (std::isdigit(c) || (c == '.' && at_ + 1 < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_ + 1])))) {
            // A number, with its digit separators and exponent signs.
            while (at_ < text_.size()) {
                const char d = text_[at_];
                if (identifierPart(static_cast<unsigned char>(d)) || d == '.' || d == '\'') {
                    ++at_;
                } else if ((d == '+' || d == '-') && std::strchr("eEpP", text_[at_ - 1]) != nullptr) {
                    ++at_;
                } else {
                    break;
                }
            }
            out.push_back({Kind::number, text_.substr(start, at_ - start)});
        } else if (c == '"' || c == '\'') {
            literal(false);
            out.push_back({Kind::literal, text_.substr(start, at_ - start)});
        } else {
            static constexpr std::string_view joined[] = {"::", "->", "...", "##"};
            for (std::string_view punctuator : joined) {
                if (text_.compare(at_, punctuator.size(), punctuator) == 0) {
                    at_ += punctuator.size();
                    out.push_back({Kind::punctuator, std::string(punctuator)});
                    return;
                }
            }
            ++at_;
            out.push_back({Kind::punctuator, std::string(1, static_cast<char>(c))});
        }
    }

    static bool literalPrefix(const std::string& word)
    {
        static const std::set<std::string> prefixes = {"R", "u8", "u", "U", "L", "u8R", "uR", "UR", "LR"};
        return prefixes.count(word) != 0;
    }

    // From the opening quote at at_ past the closing one.
    void literal(bool raw)
    {
        const char quote = text_[at_];
        if (raw) {
            const std::size_t open = text_.find('(', at_);
            if (open == std::string::npos) {
                at_ = text_.size();
                return;
            }
            const std::string close = ")" + text_.substr(at_ + 1, open - at_ - 1) + "\"";
            const std::size_t end = text_.find(close, open);
            at_ = end == std::string::npos ? text_.size() : end + close.size();
            return;
        }
        ++at_;
        while (at_ < text_.size() && text_[at_] != quote && text_[at_] != '\n') {
            at_ += text_[at_] == '\\' ? 2 : 1;
        }
        ++at_;
    }

    std::string text_;
    std::size_t at_ = 0;
    Lexed lexed_;
};

// Tokens as written, a space only between two words.
std::string spelled(const std::vector<Token>& tokens, std::size_t from, std::size_t to)
{
    std::string joined;
    for (std::size_t at = from; at < to && at < tokens.size(); ++at) {
        if (at > from && tokens[at].kind != Kind::punctuator && tokens[at - 1].kind != Kind::punctuator) {
            joined += ' ';
        }
        joined += tokens[at].text;
    }
    return joined;
}

enum class Sort { type, value };

struct Declared {
    std::string name;
    Sort sort;
    std::string space;       // the named namespace it is declared in ("" the global one)
    bool filelocal = false;  // in an unnamed namespace, static or a constant of its file
    std::string alias;       // what an alias names: an alias may be declared again alike
};

struct Use {
    std::string name;
    std::string space;  // the named namespace the use is looked up from
};

// A using-declaration or using-directive at namespace scope.
struct Reaching {
    std::string spelled;  // as written
    std::string name;     // the name it declares; none for a directive or a using enum, which bring many
    std::string space;
};

struct Scope {
    std::string space;
    bool unnamed = false;  // inside an unnamed namespace
};

const std::set<std::string>& specifierWords()
{
    static const std::set<std::string> words = {
        "static",   "inline",   "constexpr", "consteval", "constinit", "const",    "volatile", "extern",
        "mutable",  "thread_local", "typedef", "friend",  "virtual",   "explicit", "register", "typename",
        "unsigned", "signed",   "long",      "short",     "int",       "char",     "bool",     "float",
        "double",   "void",     "auto",      "wchar_t",   "char8_t",   "char16_t", "char32_t", "__extension__"};
    return words;
}

bool typeWord(const std::string& word)
{
    static const std::set<std::string> words = {"unsigned", "signed", "long", "short", "int", "char", "bool",
                                                "float", "double", "void", "auto", "wchar_t", "char8_t",
                                                "char16_t", "char32_t"};
    return words.count(word) != 0;
}

// The namespace-scope declarations of one file, and its identifiers with the namespace each
// is read in.
class Parser {
public:
    // An alias a source declares is its own: another, alike or not, may stand in another file.
    Parser(const std::vector<Token>& tokens, bool source) : t_(tokens), spaces_(tokens.size()), source_(source) {}

    void run()
    {
        std::size_t i = 0;
        sequence(i, Scope{}, false);
        for (std::size_t at = 0; at < t_.size(); ++at) {
            if (t_[at].kind != Kind::identifier || specifierWords().count(t_[at].text) != 0) {
                continue;
            }
            const std::string before = at > 0 ? t_[at - 1].text : "";
            if (before == "." || before == "->" || before == "::") {
                continue;  // a member's name, or one looked up where the qualifier says
            }
            uses.push_back({t_[at].text, spaces_[at]});
        }
    }

    std::vector<Declared> declared;
    std::vector<Use> uses;
    // A source's using-declarations and using-directives at namespace scope: every later
    // file of a batch that opens the namespace (an unnamed one as well) sees them.
    std::vector<Reaching> reaching;

private:
    bool is(std::size_t i, std::string_view text) const { return i < t_.size() && t_[i].text == text && t_[i].kind != Kind::literal; }
    bool identifier(std::size_t i) const { return i < t_.size() && t_[i].kind == Kind::identifier; }

    // Past the bracket that closes the one at i ("(", "[", "{" or "<").
    std::size_t skipGroup(std::size_t i) const
    {
        const std::string open = t_[i].text;
        const std::string close = open == "(" ? ")" : open == "[" ? "]" : open == "{" ? "}" : ">";
        int depth = 0;
        int inner = 0;  // brackets inside an angle group
        for (; i < t_.size(); ++i) {
            const std::string& text = t_[i].kind == Kind::literal ? std::string() : t_[i].text;
            if (open == "<") {
                if (text == "(" || text == "[" || text == "{") {
                    ++inner;
                } else if (text == ")" || text == "]" || text == "}") {
                    --inner;
                } else if (inner == 0 && text == "<") {
                    ++depth;
                } else if (inner == 0 && text == ">" && --depth == 0) {
                    return i + 1;
                }
                if (inner < 0) {
                    return i;  // no closing angle: a comparison after all
                }
            } else if (text == open) {
                ++depth;
            } else if (text == close && --depth == 0) {
                return i + 1;
            }
        }
        return t_.size();
    }

    // Past the attributes that start at i: [[...]], __attribute__((...)), alignas(...),
    // __declspec(...).
    std::size_t skipAttributes(std::size_t i) const
    {
        while (i < t_.size()) {
            if (is(i, "[") && is(i + 1, "[")) {
                i = skipGroup(i);
            } else if ((is(i, "__attribute__") || is(i, "__attribute") || is(i, "alignas") || is(i, "_Alignas") ||
                        is(i, "__declspec")) &&
                       is(i + 1, "(")) {
                i = skipGroup(i + 1);
            } else {
                break;
            }
        }
        return i;
    }

    // Past the ";" that ends the declaration from i, with its groups.
    std::size_t skipToSemicolon(std::size_t i) const
    {
        while (i < t_.size() && !is(i, ";")) {
            i = is(i, "(") || is(i, "[") || is(i, "{") ? skipGroup(i) : i + 1;
        }
        return std::min(i + 1, t_.size());
    }

    void mark(std::size_t from, std::size_t to, const Scope& scope)
    {
        for (std::size_t at = from; at < to && at < t_.size(); ++at) {
            spaces_[at] = scope.space;
        }
    }

    void add(const std::string& name, Sort sort, const Scope& scope, bool filelocal, std::string alias = {})
    {
        declared.push_back({name, sort, scope.space, filelocal || scope.unnamed, std::move(alias)});
    }

    void sequence(std::size_t& i, const Scope& scope, bool braced)
    {
        while (i < t_.size()) {
            if (braced && is(i, "}")) {
                ++i;
                return;
            }
            const std::size_t start = i;
            declaration(i, scope);
            if (i == start) {
                ++i;  // a stray token
            }
        }
    }

    std::string text(std::size_t from, std::size_t to) const
    {
        std::string joined;
        for (std::size_t at = from; at < to && at < t_.size(); ++at) {
            joined += (joined.empty() ? "" : " ") + t_[at].text;
        }
        return joined;
    }

    void declaration(std::size_t& i, const Scope& scope)
    {
        i = skipAttributes(i);
        if (i >= t_.size()) {
            return;
        }
        if (is(i, ";")) {
            ++i;
            return;
        }
        if (is(i, "inline") && is(i + 1, "namespace")) {
            ++i;
        }
        if (is(i, "namespace")) {
            namespaceDefinition(i, scope);
            return;
        }
        if (is(i, "extern") && i + 1 < t_.size() && t_[i + 1].kind == Kind::literal) {
            i += 2;
            if (is(i, "{")) {
                ++i;
                sequence(i, scope, true);
            }
            return;
        }
        const std::size_t start = i;
        if (is(i, "template")) {
            while (is(i, "template")) {
                i = is(i + 1, "<") ? skipGroup(i + 1) : skipToSemicolon(i);  // an instantiation
                if (is(i, "requires")) {
                    // Up to the declaration the clause constrains.
                    while (i < t_.size() && !is(i, "struct") && !is(i, "class") && !is(i, "union") &&
                           !(identifier(i) && specifierWords().count(t_[i].text) != 0)) {
                        i = is(i, "(") ? skipGroup(i) : i + 1;
                    }
                }
            }
        }
        if (is(i, "using")) {
            if (identifier(i + 1) && is(i + 2, "=")) {
                const std::size_t end = skipToSemicolon(i);
                add(t_[i + 1].text, Sort::type, scope, source_, text(i + 3, end - 1));
                i = end;
            } else {
                const std::size_t end = skipToSemicolon(i);
                if (source_) {
                    usings(i + 1, end - 1, scope);
                }
                i = end;
            }
        } else if (is(i, "static_assert") || is(i, "asm") || is(i, "__asm__")) {
            i = skipToSemicolon(i);
        } else if (is(i, "class") || is(i, "struct") || is(i, "union") || is(i, "enum")) {
            classDeclaration(i, scope);
        } else {
            simpleDeclaration(i, scope, Specifiers{});
        }
        mark(start, i, scope);
    }

    // The declarators of "using a::b, c::d;" from i to the ";" at end, each with its name.
    void usings(std::size_t i, std::size_t end, const Scope& scope)
    {
        if (is(i, "namespace") || is(i, "enum")) {
            reaching.push_back({"using " + spelled(t_, i, end), "", scope.space});
            return;
        }
        while (i < end) {
            std::size_t next = i;
            while (next < end && !is(next, ",")) {
                next = is(next, "<") || is(next, "(") ? skipGroup(next) : next + 1;
            }
            const bool plain = next > i + 1 && identifier(next - 1) && is(next - 2, "::") && !is(next - 3, "operator");
            reaching.push_back({"using " + spelled(t_, i, next), plain ? t_[next - 1].text : "", scope.space});
            i = next + 1;
        }
    }

    void namespaceDefinition(std::size_t& i, const Scope& scope)
    {
        ++i;
        i = skipAttributes(i);
        std::string name;
        while (identifier(i) || is(i, "::")) {
            if (!is(i, "inline")) {
                name += t_[i].text;
            }
            ++i;
        }
        if (is(i, "=")) {  // an alias
            const std::size_t end = skipToSemicolon(i);
            add(name, Sort::type, scope, source_, text(i + 1, end - 1));
            i = end;
            return;
        }
        if (!is(i, "{")) {
            i = skipToSemicolon(i);
            return;
        }
        ++i;
        Scope inner = scope;
        if (name.empty()) {
            inner.unnamed = true;
        } else {
            inner.space = scope.space.empty() ? name : scope.space + "::" + name;
        }
        sequence(i, inner, true);
    }

    struct Specifiers {
        bool isstatic = false;
        bool isconst = false;
        bool isconstexpr = false;
        bool isextern = false;
        bool isinline = false;
        bool istypedef = false;
        bool typeseen = false;
    };

    // class, struct, union or enum, with or without a body; declarators may follow.
    void classDeclaration(std::size_t& i, const Scope& scope)
    {
        const bool isenum = is(i, "enum");
        ++i;
        bool scoped = false;
        if (isenum && (is(i, "class") || is(i, "struct"))) {
            scoped = true;
            ++i;
        }
        i = skipAttributes(i);
        std::string name;
        bool qualified = false;
        while (identifier(i) && !is(i, "final")) {
            name = t_[i].text;
            ++i;
            if (is(i, "<")) {
                i = skipGroup(i);
                qualified = true;  // a specialization: no new name
            }
            if (!is(i, "::")) {
                break;
            }
            qualified = true;
            ++i;
        }
        i = skipAttributes(i);
        if (is(i, "final")) {
            ++i;
        }
        if (is(i, ";")) {
            if (!name.empty() && !qualified) {
                add(name, Sort::type, scope, false);
            }
            ++i;
            return;
        }
        if (!is(i, ":") && !is(i, "{")) {
            // An elaborated type in a declaration: struct tm value;
            Specifiers specifiers;
            specifiers.typeseen = true;
            simpleDeclaration(i, scope, specifiers);
            return;
        }
        while (i < t_.size() && !is(i, "{") && !is(i, ";")) {
            i = is(i, "(") || is(i, "<") ? skipGroup(i) : i + 1;
        }
        if (!is(i, "{")) {
            i = std::min(i + 1, t_.size());
            return;
        }
        if (!name.empty() && !qualified) {
            add(name, Sort::type, scope, false);
        }
        const std::size_t body = i;
        i = skipGroup(i);
        if (isenum && !scoped) {
            // The enumerators stand in the enclosing namespace.
            for (std::size_t at = body + 1; at + 1 < i; ++at) {
                if (identifier(at) && (is(at - 1, "{") || is(at - 1, ",")) && !is(at + 1, "::")) {
                    add(t_[at].text, Sort::value, scope, false);
                }
                if (is(at, "(") || is(at, "{") || is(at, "[")) {
                    at = skipGroup(at) - 1;
                }
            }
        }
        if (is(i, ";")) {
            ++i;
            return;
        }
        Specifiers specifiers;
        specifiers.typeseen = true;
        simpleDeclaration(i, scope, specifiers);
    }

    // Specifiers, then declarators parted by commas, each with its name.
    void simpleDeclaration(std::size_t& i, const Scope& scope, Specifiers s)
    {
        // The specifiers up to the first declarator.
        while (i < t_.size()) {
            i = skipAttributes(i);
            if (!identifier(i)) {
                break;
            }
            const std::string& word = t_[i].text;
            if (word == "decltype" || word == "typeof" || word == "__typeof__") {
                i = is(i + 1, "(") ? skipGroup(i + 1) : i + 1;
                s.typeseen = true;
                continue;
            }
            if (specifierWords().count(word) != 0) {
                s.isstatic |= word == "static";
                s.isconst |= word == "const";
                s.isconstexpr |= word == "constexpr";
                s.isextern |= word == "extern";
                s.isinline |= word == "inline";
                s.istypedef |= word == "typedef";
                s.typeseen |= typeWord(word);
                ++i;
                continue;
            }
            if (s.typeseen) {
                break;  // the declarator's name
            }
            // The type's name, qualified, with its template arguments.
            s.typeseen = true;
            ++i;
            while (true) {
                if (is(i, "<")) {
                    i = skipGroup(i);
                }
                if (is(i, "::") && (identifier(i + 1) || is(i + 1, "template"))) {
                    i += is(i + 1, "template") ? 3 : 2;
                } else {
                    break;
                }
            }
            if (is(i, "(") && !pointerGroup(i)) {
                // A word and its arguments: a macro's call (TEST(a, b) { ... }) or a
                // constructor defined outside its class, with what follows it.
                i = skipGroup(i);
                while (is(i, "noexcept") || is(i, "try") || is(i, "const")) {
                    i = is(i + 1, "(") ? skipGroup(i + 1) : i + 1;
                }
                if (is(i, ":")) {  // the members' initializers
                    ++i;
                    while (i < t_.size()) {
                        while (identifier(i) || is(i, "::") || is(i, "<")) {
                            i = is(i, "<") ? skipGroup(i) : i + 1;
                        }
                        if (is(i, "(") || is(i, "{")) {
                            i = skipGroup(i);
                        }
                        if (is(i, "...")) {
                            ++i;
                        }
                        if (!is(i, ",")) {
                            break;
                        }
                        ++i;
                    }
                }
                if (is(i, "{")) {
                    i = skipGroup(i);
                } else if (is(i, ";")) {
                    ++i;
                }
                return;
            }
        }
        if (is(i, "(") && !s.typeseen) {
            i = skipToSemicolon(i);
            return;
        }
        // The declarators.
        while (i < t_.size()) {
            bool constobject = s.isconstexpr || s.isconst;
            std::string name;
            bool named = false;  // a plain name, not one qualified or an operator
            bool function = false;
            while (is(i, "*") || is(i, "&") || is(i, "&&") || is(i, "const") || is(i, "volatile") ||
                   (is(i, "[") && is(i + 1, "[")) || is(i, "__restrict")) {
                if (is(i, "[")) {
                    i = skipAttributes(i);
                    continue;
                }
                if (is(i, "*") || is(i, "&")) {
                    constobject = s.isconstexpr;
                } else if (is(i, "const")) {
                    constobject = true;
                }
                ++i;
            }
            if (pointerGroup(i)) {
                // (*name)(...) or (&name)[...]: the name inside.
                const std::size_t end = skipGroup(i);
                for (std::size_t at = i + 1; at < end; ++at) {
                    if (identifier(at) && specifierWords().count(t_[at].text) == 0) {
                        name = t_[at].text;
                        named = !is(at + 1, "::") && !is(at - 1, "::");
                    }
                }
                constobject = s.isconstexpr;
                i = end;
            } else if (is(i, "operator")) {
                while (i < t_.size() && !(is(i, "(") && !is(i - 1, "operator"))) {
                    ++i;
                }
            } else if (identifier(i) || is(i, "::") || is(i, "~")) {
                // A name, perhaps qualified (a definition of one declared elsewhere).
                bool qualified = false;
                while (identifier(i) || is(i, "::") || is(i, "~") || is(i, "<")) {
                    if (is(i, "<")) {
                        i = skipGroup(i);
                        qualified = true;
                        continue;
                    }
                    if (is(i, "::") || is(i, "~")) {
                        qualified = true;
                    } else if (t_[i].text == "operator") {
                        qualified = true;
                        while (i < t_.size() && !(is(i, "(") && !is(i - 1, "operator"))) {
                            ++i;
                        }
                        break;
                    } else {
                        name = t_[i].text;
                    }
                    ++i;
                }
                named = !qualified;
            }
            i = skipAttributes(i);
            // What follows the name, up to the next declarator or the end.
            while (i < t_.size() && !is(i, ",") && !is(i, ";")) {
                if (is(i, "(") && !function) {
                    function = true;
                    i = skipGroup(i);
                    // Qualifiers, a trailing type, then a body, "= default" or the end.
                    while (i < t_.size() && !is(i, "{") && !is(i, ";") && !is(i, "=") && !is(i, ",")) {
                        i = is(i, "(") || is(i, "[") || is(i, "<") ? skipGroup(i) : i + 1;
                    }
                    if (is(i, "{")) {
                        i = skipGroup(i);
                        record(name, named, s, scope, constobject, function);
                        return;  // a function's definition ends its declaration
                    }
                } else if (is(i, "=")) {
                    ++i;
                    while (i < t_.size() && !is(i, ",") && !is(i, ";")) {
                        i = is(i, "(") || is(i, "[") || is(i, "{") ? skipGroup(i) : i + 1;
                    }
                } else if (is(i, "(") || is(i, "[") || is(i, "{")) {
                    i = skipGroup(i);
                } else if (is(i, ":") && function) {
                    i = skipToSemicolon(i) - 1;
                } else {
                    ++i;
                }
            }
            record(name, named, s, scope, constobject, function);
            if (!is(i, ",")) {
                i = std::min(i + 1, t_.size());
                return;
            }
            ++i;
        }
    }

    // A "(" that opens a declarator: (*name), (&name), (Class::*name).
    bool pointerGroup(std::size_t i) const
    {
        if (!is(i, "(")) {
            return false;
        }
        std::size_t at = skipAttributes(i + 1);
        while (identifier(at) && is(at + 1, "::")) {
            at += 2;
        }
        return is(at, "*") || is(at, "&") || is(at, "&&") || is(at, "^");
    }

    void record(const std::string& name, bool named, const Specifiers& s, const Scope& scope, bool constobject,
                bool function)
    {
        if (!named || name.empty()) {
            return;
        }
        const bool constant = !function && constobject && !s.isextern && !s.isinline;
        add(name, s.istypedef ? Sort::type : Sort::value, scope, s.isstatic || constant);
    }

    const std::vector<Token>& t_;
    std::vector<std::string> spaces_;
    bool source_;
};

struct File {
    std::string shown;
    bool source = false;
    std::vector<Declared> declared;
    std::map<std::string, std::vector<const Declared*>> declaredby;  // by name
    std::map<std::string, std::vector<std::string>> uses;            // the namespaces, by name
    std::vector<std::string> leftmacros;  // defined and never undefined
    std::vector<Reaching> reaching;       // namespace-scope usings
    std::vector<std::string> pragmas;     // those that may outlast the file
};

bool readFile(const std::string& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    text = bytes.str();
    return true;
}

std::string relative(const std::string& path, const std::string& top)
{
    const std::string prefix = top.back() == '/' ? top : top + "/";
    return path.rfind(prefix, 0) == 0 ? path.substr(prefix.size()) : path;
}

// A pragma that acts on the loop after it alone. Any other may stay in force past the end of
// its file: a packing, a diagnostic, an optimisation, a visibility.
bool loopPragma(const std::vector<Token>& words)
{
    const auto word = [&](std::size_t at) { return at < words.size() ? words[at].text : std::string(); };
    return (word(0) == "GCC" && (word(1) == "unroll" || word(1) == "ivdep" || word(1) == "novector")) ||
           (word(0) == "clang" && word(1) == "loop") || word(0) == "unroll" || word(0) == "nounroll";
}

// The words of each pragma a file holds: its #pragma lines and its _Pragma("...") operators.
std::vector<std::vector<Token>> pragmas(const Lexed& lexed)
{
    std::vector<std::vector<Token>> found;
    for (const Directive& directive : lexed.directives) {
        if (directive.name == "pragma") {
            found.push_back(directive.words);
        }
    }
    const std::vector<Token>& t = lexed.tokens;
    for (std::size_t at = 0; at + 2 < t.size(); ++at) {
        if (t[at].text == "_Pragma" && t[at + 1].text == "(" && t[at + 2].kind == Kind::literal) {
            const std::string& literal = t[at + 2].text;
            const std::size_t open = literal.find('"');
            std::string text;
            for (std::size_t c = open + 1; open != std::string::npos && c + 1 < literal.size(); ++c) {
                if (literal[c] == '\\' && c + 2 < literal.size()) {
                    ++c;
                }
                text += literal[c];
            }
            found.push_back(Lexer(text).run().tokens);
        }
    }
    return found;
}

File readOne(const std::string& path, const std::string& top, bool source, bool& ok)
{
    File file;
    file.shown = relative(path, top);
    file.source = source;
    std::string text;
    if (!readFile(path, text)) {
        ok = false;
        return file;
    }
    Lexed lexed = Lexer(std::move(text)).run();
    Parser parser(lexed.tokens, source);
    parser.run();
    file.declared = std::move(parser.declared);
    file.reaching = std::move(parser.reaching);
    for (const std::vector<Token>& words : pragmas(lexed)) {
        if (!loopPragma(words)) {
            file.pragmas.push_back(spelled(words, 0, words.size()));
        }
    }
    for (const Use& use : parser.uses) {
        file.uses[use.name].push_back(use.space);
    }
    std::map<std::string, bool> defined;
    std::vector<std::string> order;
    for (const Directive& directive : lexed.directives) {
        if (directive.name == "define" && !directive.macro.empty()) {
            if (defined.count(directive.macro) == 0) {
                order.push_back(directive.macro);
            }
            defined[directive.macro] = true;
        } else if (directive.name == "undef" && !directive.macro.empty()) {
            defined[directive.macro] = false;
        }
    }
    for (const std::string& macro : order) {
        if (defined[macro]) {
            file.leftmacros.push_back(macro);
        }
    }
    return file;
}

bool within(const std::string& space, const std::string& outer)
{
    return outer.empty() || space == outer || space.rfind(outer + "::", 0) == 0;
}

std::string key(const Declared& d) { return d.space + "|" + d.name; }

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::cerr << "usage: qarn_unity_names <target> <top folder> <list file>\n";
        return 2;
    }
    const std::string top = argv[2];
    std::string list;
    if (!readFile(argv[3], list)) {
        std::cerr << "qarn_unity_names: cannot read " << argv[3] << '\n';
        return 2;
    }
    std::vector<File> files;
    std::istringstream lines(list);
    std::string line;
    bool ok = true;
    while (std::getline(lines, line)) {
        const std::size_t space = line.find(' ');
        if (space == std::string::npos) {
            continue;
        }
        const std::string path = line.substr(space + 1);
        files.push_back(readOne(path, top, line.compare(0, space, "source") == 0, ok));
        if (!ok) {
            std::cerr << "qarn_unity_names: cannot read " << path << '\n';
            return 2;
        }
    }

    std::vector<std::string> faults;
    // The names the headers declare, by sort.
    std::map<std::string, std::vector<const Declared*>> headernames;
    for (File& file : files) {
        for (const Declared& d : file.declared) {
            (file.source ? file.declaredby : headernames)[d.name].push_back(&d);
        }
    }
    const auto named = [](const std::map<std::string, std::vector<const Declared*>>& names,
                          const std::string& name) -> const std::vector<const Declared*>& {
        static const std::vector<const Declared*> none;
        const auto found = names.find(name);
        return found == names.end() ? none : found->second;
    };

    // Each file-local name of the sources, one file each.
    struct Owner {
        std::size_t file;
        Declared declared;
    };
    std::map<std::string, Owner> owners;  // by namespace and name
    std::vector<Owner> locals;
    for (std::size_t f = 0; f < files.size(); ++f) {
        if (!files[f].source) {
            continue;
        }
        std::set<std::string> seen;  // a name declared twice in one file is one name
        for (const Declared& d : files[f].declared) {
            if (!d.filelocal || !seen.insert(key(d)).second) {
                continue;
            }
            auto [found, fresh] = owners.try_emplace(key(d), Owner{f, d});
            if (fresh) {
                locals.push_back({f, d});
            } else if (d.alias.empty() || d.alias != found->second.declared.alias) {
                faults.push_back(files[found->second.file].shown + " and " + files[f].shown +
                                 " both declare a file-local " + d.name);
            }
        }
        for (const std::string& macro : files[f].leftmacros) {
            faults.push_back(files[f].shown + " leaves the macro " + macro +
                             " defined, which the files after it in a batch would see");
        }
        for (const std::string& pragma : files[f].pragmas) {
            faults.push_back(files[f].shown + " holds #pragma " + pragma +
                             ", which may stay in force for the files after it in a batch");
        }
    }

    // A file-local name that another file, seeing a declaration of its own or a header's,
    // uses unqualified inside that namespace.
    for (const Owner& local : locals) {
        std::vector<std::string> users;
        for (std::size_t f = 0; f < files.size(); ++f) {
            if (!files[f].source || f == local.file) {
                continue;
            }
            const File& user = files[f];
            // What the user's use finds alone: a name of the same sort declared in the
            // namespace of the file-local one or around it (one declared deeper, the use
            // finds first).
            const auto shadowed = [&](const Declared* d) {
                return d->sort == local.declared.sort && within(local.declared.space, d->space) &&
                       (d->alias.empty() || d->alias != local.declared.alias);  // the same type
            };
            // (One file-local in the same namespace in both files is a name declared twice,
            // above, or the same alias.)
            const std::vector<const Declared*>& own = named(user.declaredby, local.declared.name);
            const std::vector<const Declared*>& header = named(headernames, local.declared.name);
            const bool declaredthere =
                std::any_of(header.begin(), header.end(), shadowed) ||
                std::any_of(own.begin(), own.end(), [&](const Declared* d) {
                    return shadowed(d) && !(d->filelocal && d->space == local.declared.space);
                });
            if (!declaredthere) {
                continue;
            }
            const auto uses = user.uses.find(local.declared.name);
            const bool used = uses != user.uses.end() &&
                              std::any_of(uses->second.begin(), uses->second.end(), [&](const std::string& space) {
                                  return within(space, local.declared.space);
                              });
            if (used) {
                users.push_back(user.shown);
            }
        }
        if (!users.empty()) {
            std::string more = users.size() > 1 ? " (and " + std::to_string(users.size() - 1) + " more)" : "";
            faults.push_back(files[local.file].shown + " declares a file-local " + local.declared.name + ", and " +
                             users[0] + more + " uses a " + local.declared.name + " declared elsewhere");
        }
    }

    // A using that brings a name to a namespace where another file looks it up unqualified:
    // in a batch after it, that lookup finds what the using brought, beside or before what the
    // file finds alone, unless the file holds the same using there or nearer the use, where
    // the lookup finds the same. A directive or a using enum brings every name of its
    // namespace or enumeration.
    for (std::size_t f = 0; f < files.size(); ++f) {
        for (const Reaching& reaching : files[f].reaching) {
            std::vector<std::string> users;
            for (std::size_t g = 0; g < files.size() && !reaching.name.empty(); ++g) {
                const File& user = files[g];
                const auto uses = user.uses.find(reaching.name);
                const auto reached = [&](const std::string& space) {
                    return within(space, reaching.space) &&
                           std::none_of(user.reaching.begin(), user.reaching.end(), [&](const Reaching& own) {
                               return own.spelled == reaching.spelled && within(space, own.space) &&
                                      within(own.space, reaching.space);
                           });
                };
                if (g != f && user.source && uses != user.uses.end() &&
                    std::any_of(uses->second.begin(), uses->second.end(), reached)) {
                    users.push_back(user.shown);
                }
            }
            if (reaching.name.empty()) {
                faults.push_back(files[f].shown + " holds " + reaching.spelled +
                                 " at namespace scope, which every file after it in a batch would see");
            } else if (!users.empty()) {
                std::string more = users.size() > 1 ? " (and " + std::to_string(users.size() - 1) + " more)" : "";
                faults.push_back(files[f].shown + " holds " + reaching.spelled + " at namespace scope, and " +
                                 users[0] + more + " looks up a " + reaching.name + " there");
            }
        }
    }

    for (const std::string& fault : faults) {
        std::cout << fault << '\n';
    }
    if (!faults.empty()) {
        std::cerr << argv[1]
                  << " compiles its files in batches, and a batch would change what a name means (above). "
                     "Give the file-local name a name of its own, undefine the macro at the end of its file, "
                     "move the using into the function that needs it or spell the names whole, and keep a "
                     "pragma that sets a state to a header that resets it.\n";
        return 1;
    }
    return 0;
}
