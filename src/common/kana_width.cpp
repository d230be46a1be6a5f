/*
 * Rewrites UTF-8 text one code point at a time: both converters decode with codepointat, append
 * either a replacement or the original bytes, and advance by the length it reported. They differ
 * only in which characters they replace.
 */
#include "common/kana_width.h"

namespace qarn::common {

namespace {

// Half-width forms of the full-width katakana ァ (U+30A1) to ヶ (U+30F6), in code order.
constexpr const char* halfwidthkatakana[] = {
    "ｧ", "ｱ", "ｨ", "ｲ", "ｩ", "ｳ", "ｪ", "ｴ", "ｫ", "ｵ", "ｶ", "ｶﾞ", "ｷ", "ｷﾞ", "ｸ", "ｸﾞ", "ｹ", "ｹﾞ",
    "ｺ", "ｺﾞ", "ｻ", "ｻﾞ", "ｼ", "ｼﾞ", "ｽ", "ｽﾞ", "ｾ", "ｾﾞ", "ｿ", "ｿﾞ", "ﾀ", "ﾀﾞ", "ﾁ", "ﾁﾞ", "ｯ", "ﾂ",
    "ﾂﾞ", "ﾃ", "ﾃﾞ", "ﾄ", "ﾄﾞ", "ﾅ", "ﾆ", "ﾇ", "ﾈ", "ﾉ", "ﾊ", "ﾊﾞ", "ﾊﾟ", "ﾋ", "ﾋﾞ", "ﾋﾟ", "ﾌ", "ﾌﾞ",
    "ﾌﾟ", "ﾍ", "ﾍﾞ", "ﾍﾟ", "ﾎ", "ﾎﾞ", "ﾎﾟ", "ﾏ", "ﾐ", "ﾑ", "ﾒ", "ﾓ", "ｬ", "ﾔ", "ｭ", "ﾕ", "ｮ", "ﾖ",
    "ﾗ", "ﾘ", "ﾙ", "ﾚ", "ﾛ", "ﾜ", "ﾜ", "ｲ", "ｴ", "ｦ", "ﾝ", "ｳﾞ", "ｶ", "ｹ"};

struct punctuationform {
    char32_t full;
    const char* half;
};

constexpr punctuationform punctuation[] = {
    {U'、', "､"}, {U'。', "｡"}, {U'「', "｢"}, {U'」', "｣"}, {U'・', "･"},
    {U'ー', "ｰ"}, {U'゛', "ﾞ"}, {U'゜', "ﾟ"}, {U'\u3000', " "},
};

// The code point at position i of a UTF-8 text and the number of bytes it takes; a byte
// that starts no valid sequence stands for itself.
char32_t codepointat(std::string_view text, std::size_t i, std::size_t& length)
{
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
    unsigned char lead = byte(0);
    std::size_t need = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // A sequence cut off by the end of the text yields its lead byte with length 1, so nothing is
    // read past the end and the callers' loops still advance.
    if (need == 1 || i + need > text.size()) {
        length = 1;
        return lead;
    }
    // The mask strips the length bits of the lead byte. Example: E3 82 A1 needs 3 bytes, the mask
    // is 0x0F and leaves 3; adding six bits from each following byte gives 0xC2, then 0x30A1 (ァ).
    char32_t c = lead & (0xFF >> (need + 1));
    for (std::size_t k = 1; k < need; ++k) {
        c = (c << 6) | (byte(k) & 0x3F);
    }
    length = need;
    return c;
}

}  // namespace

std::string halfwidthkana(std::string_view utf8)
{
    std::string out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        std::size_t length = 1;
        char32_t c = codepointat(utf8, i, length);
        // Hiragana lie 0x60 below the katakana in the same order, so one table serves both: が
        // (U+304C) becomes ガ (U+30AC), index 11, "ｶﾞ".
        if (c >= U'ぁ' && c <= U'ゖ') {
            c += U'ァ' - U'ぁ';
        }
        const char* half = nullptr;
        for (const punctuationform& form : punctuation) {
            half = form.full == c ? form.half : half;
        }
        if (c >= U'ァ' && c <= U'ヶ') {
            out += halfwidthkatakana[c - U'ァ'];
        } else if (half != nullptr) {
            out += half;
        } else if (c >= U'！' && c <= U'～') {
            // The full-width signs run parallel to ASCII 0x21 to 0x7E, so the result fits one
            // byte: Ａ (U+FF21) gives "A".
            out += static_cast<char>(c - (U'！' - U'!'));
        } else {
            // Copies the source bytes instead of encoding c again, so bytes that did not decode
            // come through unchanged.
            out.append(utf8.substr(i, length));
        }
        i += length;
    }
    return out;
}

std::string halfwidthdigits(std::string_view utf8)
{
    std::string out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        std::size_t length = 1;
        const char32_t c = codepointat(utf8, i, length);
        if (c >= U'０' && c <= U'９') {
            out += static_cast<char>('0' + (c - U'０'));
        } else {
            out.append(utf8.substr(i, length));
        }
        i += length;
    }
    return out;
}

}  // namespace qarn::common
