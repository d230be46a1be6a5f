#pragma once
// A store from the store builder ready for the imports: kana index, added list, backup,
// minute and data folders, and helpers to write price files and compare whole folders.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "download/download_tables.h"
#include "download/store_import.h"
#include "platform/clock.h"
#include "platform/encoding.h"
#include "platform/notifier.h"
#include "settings/settings.h"
#include "store/daily_blocks.h"
#include "store/kana_index.h"
#include "store/price_tables.h"
#include "store/stock_lists.h"
#include "store/stock_master.h"
#include "store/system_tables.h"
#include "support/record_bytes.h"
#include "support/store_builder.h"
#include "support/temp_folder.h"

namespace qarn::testing {

/// The addresses of download::failedpages, each without its reason.
inline std::vector<std::string> failedaddresses()
{
    std::vector<std::string> addresses;
    for (const std::string& failure : download::failedpages) {
        addresses.push_back(failure.substr(0, failure.find("：")));
    }
    return addresses;
}

/// A row of the kana index as qarn.ind holds it.
struct kanarow {
    std::string name;
    std::string reading;
    std::int32_t code;
    std::int16_t masterrow;
};

/// qarn.ind of the rows: name and reading in 50 bytes each, code, master row.
inline std::string kanabytes(const std::vector<kanarow>& rows)
{
    RecordBytes b;
    for (const kanarow& row : rows) {
        b.text(row.name, 50).text(row.reading, 50).i32(row.code).i16(row.masterrow);
    }
    return b.str();
}

class ImportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings::resetsettings();
        settings::pagebody_maxbytes = 64 << 20;  // the default of qarn.ini
        store::resetsystemtables();
        store::resetpricetables();
        download::resetdownloadtables();
    }
    void TearDown() override
    {
        // A step called on its own, outside an import, leaves the import's journal open on
        // this store; it must not carry into the next test's store.
        static_cast<void>(download::importjournal().rollback());
        settings::resetsettings();
        store::resetsystemtables();
        store::resetpricetables();
        download::resetdownloadtables();
    }

    /// Builds and opens the store; the clock stands on the day after its newest day.
    void open()
    {
        builder.kanaindex().build();
        std::string root = builder.folder();
        for (const char* sub : {"app", "old", "minute", "data", "files"}) {
            std::filesystem::create_directories(folder / sub);
        }
        settings::appfolder = root + "app/";
        settings::backupfolder = root + "old/";
        settings::minutefolder = root + "minute/";
        settings::datasave_dir = root + "data/";
        settings::minutefilecount = 1;
        settings::deleteshow_check = 1;
        settings::secondstockcode = 1001;
        builder.open();
        store::addedlistload(root);
        store::kanaindexload(root, 0, 1);
        newest = builder.date(builder.daycount());
        clock.emplace(newest + 1);
    }

    /// Writes a price file (code page 932, CR LF) under files/ and returns its path.
    std::string pricefile(const std::string& name, const std::vector<std::string>& lines)
    {
        std::string text;
        for (const std::string& line : lines) {
            text += line + "\r\n";
        }
        std::filesystem::path path = folder / "files" / name;
        writeBytes(path, platform::cp932FromUtf8(text));
        return path.string();
    }

    /// "yyyymmdd" of a date.
    static std::string compact(platform::DateTime date)
    {
        std::string text = platform::formatDate(date);
        return text.substr(0, 4) + text.substr(5, 2) + text.substr(8, 2);
    }

    /// Every file under the store folder with its bytes, backup and work folders left out.
    std::map<std::string, std::string> storefiles() const
    {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path())) {
            std::string relative = std::filesystem::relative(entry.path(), folder.path()).string();
            if (entry.is_regular_file() && relative.rfind("old/", 0) != 0 && relative.rfind("app/", 0) != 0 &&
                relative.rfind("files/", 0) != 0) {
                files[relative] = readBytes(entry.path());
            }
        }
        return files;
    }

    /// Bytes of one stored day as the block file holds it.
    static std::string daybytes(store::dailyslot day)
    {
        RecordBytes b;
        b.f32(day.open).f32(day.high).f32(day.low).f32(day.close).f32(day.volume);
        return b.str();
    }
    static std::string dateslotbytes(platform::DateTime date, int slot, float sell = 0, float buy = 0)
    {
        RecordBytes b;
        b.f64(date).f32(static_cast<float>(slot)).f32(sell).f32(buy);
        return b.str();
    }
    static void patch(std::string& bytes, std::size_t offset, const std::string& with)
    {
        if (bytes.size() < offset + with.size()) {
            bytes.resize(offset + with.size(), '\0');
        }
        bytes.replace(offset, with.size(), with);
    }
    static std::size_t dayoffset(int dataslot, int t)
    {
        return static_cast<std::size_t>(dataslot - 1) * 2000 + static_cast<std::size_t>(t - 1) * 20;
    }

    std::string blockname(int number) const
    {
        char name[16];
        std::snprintf(name, sizeof name, "qarn%03d.dat", number);
        return name;
    }

    TempFolder folder;
    StoreBuilder builder{folder};
    platform::ScriptedNotifier notes;
    platform::NotifierScope scope{notes};
    platform::DateTime newest = 0;
    std::optional<platform::FixedClock> clock;
};

}  // namespace qarn::testing
