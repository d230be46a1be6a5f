#include "settings/setting_value.h"

#include <optional>

#include "platform/dates.h"
#include "platform/notifier.h"
#include "platform/numbers.h"

namespace qarn::settings {

namespace {

using platform::parseNumber;

bool equalsIgnoringCase(std::string_view text, std::string_view word)
{
    if (text.size() != word.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        if (c != word[i]) {
            return false;
        }
    }
    return true;
}

std::optional<std::int16_t> flagValue(std::string_view text)
{
    if (equalsIgnoringCase(text, "true")) {
        return -1;
    }
    if (equalsIgnoringCase(text, "false")) {
        return 0;
    }
    if (std::optional<double> number = parseNumber(text)) {
        return *number != 0 ? -1 : 0;
    }
    return std::nullopt;
}

std::optional<float> floatValue(std::string_view text)
{
    std::optional<double> number = parseNumber(text);
    return number ? platform::toSingle(*number) : std::nullopt;
}

template <typename Target, typename Value>
bool put(const Holder& holder, const std::optional<Value>& value)
{
    if (!value) {
        return false;
    }
    *std::get<Target*>(holder) = static_cast<Target>(*value);
    return true;
}

std::optional<double> wholeNumber(std::string_view text, bool roundDown)
{
    std::optional<double> number = parseNumber(text);
    if (number && roundDown) {
        number = platform::intFloor(*number);
    }
    return number;
}

std::optional<std::int16_t> switchValue(std::string_view text)
{
    std::optional<double> number = parseNumber(text);
    std::optional<std::int16_t> whole = number ? platform::toInt16(*number) : std::nullopt;
    if (!whole) {
        return std::nullopt;
    }
    return *whole != 0 ? -1 : 0;
}

}  // namespace

bool settingfromtext(const Setting& setting, std::string_view text)
{
    const Holder& holder = setting.holder;
    auto number = [&](bool roundDown = false) { return wholeNumber(text, roundDown); };
    auto toUint8 = [](std::optional<double> v) { return v ? platform::toUint8(*v) : std::nullopt; };
    auto toInt16 = [](std::optional<double> v) { return v ? platform::toInt16(*v) : std::nullopt; };
    auto toInt32 = [](std::optional<double> v) { return v ? platform::toInt32(*v) : std::nullopt; };
    switch (setting.kind) {
    case Kind::text:
        *std::get<std::string*>(holder) = std::string(text);
        return true;
    case Kind::byte:
        return put<std::uint8_t>(holder, toUint8(number()));
    case Kind::int16:
        return put<std::int16_t>(holder, toInt16(number()));
    case Kind::int32:
    case Kind::colour:
        return put<std::int32_t>(holder, toInt32(number()));
    case Kind::float32:
        return put<float>(holder, floatValue(text));
    case Kind::bytein16:
        return put<std::int16_t>(holder, toUint8(number()));
    case Kind::floor16:
        return put<std::int16_t>(holder, toInt16(number(true)));
    case Kind::switch16:
        return put<std::int16_t>(holder, switchValue(text));
    case Kind::flag:
        return put<std::int16_t>(holder, flagValue(text));
    case Kind::date:
        return put<double>(holder, platform::parseDate(text));
    }
    return false;
}

std::string settingtotext(const Setting& setting)
{
    return std::visit(
        [&](auto* value) -> std::string {
            using Value = std::remove_pointer_t<decltype(value)>;
            if constexpr (std::is_same_v<Value, std::string>) {
                return *value;
            } else if constexpr (std::is_same_v<Value, float>) {
                return platform::formatSingle(*value);
            } else if constexpr (std::is_same_v<Value, double>) {
                return platform::formatDate(*value);
            } else {
                if (setting.kind == Kind::flag) {
                    return *value != 0 ? "True" : "False";
                }
                if (setting.kind == Kind::switch16) {
                    return *value != 0 ? "-1" : "0";
                }
                return std::to_string(static_cast<long>(*value));
            }
        },
        setting.holder);
}

void settingclear(const Setting& setting)
{
    std::visit([](auto* value) { *value = {}; }, setting.holder);
}

void SettingsReport::merge(const SettingsReport& other)
{
    replaced.insert(replaced.end(), other.replaced.begin(), other.replaced.end());
    unwritten.insert(unwritten.end(), other.unwritten.begin(), other.unwritten.end());
}

std::string settingsreportmessage(const SettingsReport& report)
{
    std::string message;
    auto list = [&](const char* heading, const std::vector<std::string>& lines) {
        if (lines.empty()) {
            return;
        }
        if (!message.empty()) {
            message += "\n";
        }
        message += heading;
        for (const std::string& line : lines) {
            message += "\n" + line;
        }
    };
    list("次の設定値が正しくないため、標準値を使用しました。", report.replaced);
    list("次の設定を保存できませんでした。", report.unwritten);
    return message;
}

void showsettingsreport(const SettingsReport& report)
{
    if (!report.clean()) {
        platform::notifier().message(platform::programtitle, settingsreportmessage(report), platform::MessageIcon::Warning);
    }
}

}  // namespace qarn::settings
