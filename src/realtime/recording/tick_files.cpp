#include "realtime/recording/tick_files.h"

#include <unistd.h>

#include <filesystem>
#include <set>
#include <system_error>
#include <thread>
#include <vector>

#include "common/number_helpers.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "realtime/feed/feed_traces.h"
#include "realtime/recording/recording_files.h"
#include "realtime/recording/update_intent.h"
#include "store/ramdisk_copy.h"

namespace qarn::realtime {

namespace {

void (*batchwriter)() = nullptr;

/// Writes the batch of updates held back, when one is open.
void heldbatchwrite()
{
    if (batchwriter != nullptr) {
        batchwriter();
    }
}

std::set<std::string> unsynced;

/// A tick file written in one clock second, with a descriptor of its own (-1 when it was not
/// kept open) and how its sync went.
struct syncedfile {
    std::string path;
    int descriptor = -1;
    platform::WriteResult result;
    bool faulted = false;  // the fault hook's answer, asked before the sync starts
};

/// The files written in the clock second before, synced beside this second's updates;
/// touched by the updates only once `syncer` is joined.
std::vector<syncedfile> syncing;
std::jthread syncer;  // joined on its way out when the program ends meanwhile

/// Syncs the files side by side, so that the file system commits them together instead of
/// once for each file, and closes their descriptors.
void syncsidebyside(std::vector<syncedfile>& files)
{
    constexpr std::size_t lanes = 8;
    std::vector<std::thread> threads;
    for (std::size_t lane = 0; lane < lanes && lane < files.size(); ++lane) {
        threads.emplace_back([&files, lane] {
            for (std::size_t i = lane; i < files.size(); i += lanes) {
                syncedfile& file = files[i];
                const platform::StepFaultAnswer answer(file.faulted);
                if (file.descriptor < 0) {
                    file.result = platform::syncPath(file.path);
                    continue;
                }
                file.result = platform::syncOpenFileData(file.descriptor, file.path);
                ::close(file.descriptor);
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
}

const std::string datetitles = "日付,時刻";
const std::string quotetitles =
    "売り気配値,買い気配値,売り気配数量（売買単位）,買い気配数量（売買単位）,売り気配総数量（売買単位）,"
    "買い気配総数量（売買単位）";

}  // namespace

void tickfilesbatchwriter(void (*write)()) { batchwriter = write; }

void notetickfailure(const std::string& reason) { retrytraceonce(tickfailuretext + reason); }

std::string ticktitles() { return datetitles + ",約定値,約定数量（千株）," + quotetitles; }

std::string quoteticktitles() { return datetitles + "," + quotetitles; }

std::string tickfilepath(std::string_view stem, const std::string& code)
{
    return store::tickfilefolder() + std::string(stem) + code + ".csv";
}

std::string ticknumber(double value, int digits)
{
    const std::optional<platform::Money> money = platform::moneyFromDouble(value);
    return platform::formatNumber(platform::moneyToDouble(common::priceround(money.value_or(0), digits)));
}

namespace {

std::string openingof(const std::string& code, const std::string& name, const std::string& titles)
{
    return platform::cp932FromUtf8Replacing(code + "," + name + "\r\n" + titles + "\r\n");
}

std::string textof(const std::string& line)
{
    return line.empty() ? std::string() : platform::cp932FromUtf8Replacing(line + "\r\n");
}

/// Removes the file an append made at the path: where the path is a link that led to no
/// file, the file made where it leads, so that the link stays as the user made it; true
/// when no file was made.
bool madefileremove(const std::string& path)
{
    std::error_code error;
    const std::filesystem::path made = std::filesystem::canonical(path, error);
    if (error) {
        return error == std::errc::no_such_file_or_directory;
    }
    std::filesystem::remove(made, error);
    return !error;
}

}  // namespace


intendedline tickfileintend(updateintent& update, const tickfileline& line)
{
    intendedline intended;
    const appendtarget target = recordingappendfile(line.path, intended.opened, missingfile::leave);
    intended.file = target.file;
    intended.lengthbefore = target.length;
    intended.missing = target.missing;
    // Only a file empty now takes the opening lines, and only one empty still when the
    // intent is made again.
    update.append(line.path, target.length,
                  target.length == 0 ? openingof(line.code, line.name, line.titles) : std::string(),
                  textof(line.line));
    return intended;
}

bool tickfileunappend(const std::string& path, const intendedline& intended)
{
    recordingfilesclose();  // the file kept open knows its end as the append left it
    if (intended.missing) {
        return madefileremove(path);
    }
    std::error_code error;
    std::filesystem::resize_file(path, static_cast<std::uintmax_t>(intended.lengthbefore), error);
    return !error;
}

platform::WriteResult tickfileappend(const tickfileline& line, const intendedline& intended)
{
    platform::WriteResult result = intended.opened;
    platform::AppendFile* file = intended.file;
    // A missing file is made on its own, not among the files kept open: making room there
    // could let go of the files the update's other lines hold. It is kept open from the
    // next update on.
    std::optional<platform::AppendFile> made;
    if (intended.missing) {
        result = recordingopening(line.path);
        if (result) {
            made.emplace(line.path);
            result = made->opened();
        }
        file = result ? &*made : nullptr;
    }
    if (file != nullptr) {
        // Only an empty file takes the opening lines: they are made for it alone.
        const std::string opening =
            file->empty().value_or(true) ? openingof(line.code, line.name, line.titles) : std::string();
        result = file->append(opening, textof(line.line));
    }
    if (!result) {
        recordingfilesclose();
        if (made) {
            made.reset();
            tickfileunappend(line.path, intended);  // the update made it: left as before
        }
        notetickfailure(result.reason());
        return result;
    }
    unsynced.insert(line.path);
    return result;
}

platform::WriteResult tickfileappend(const tickfileline& line)
{
    heldbatchwrite();
    intendedline intended;
    const appendtarget target = recordingappendfile(line.path, intended.opened);
    intended.file = target.file;
    intended.lengthbefore = target.length;
    const platform::WriteResult result = tickfileappend(line, intended);
    if (!result && target.file != nullptr) {
        tickfileunappend(line.path, intended);  // a disk that filled up may have taken part of the line
    }
    return result;
}

bool tickfileappend(const std::string& path, const std::string& code, const std::string& name,
                    const std::string& titles, const std::string& line)
{
    return static_cast<bool>(tickfileappend(tickfileline{path, code, name, titles, line}));
}

void tickfilessync()
{
    heldbatchwrite();
    tickfilessyncwait();
    for (const std::string& path : unsynced) {
        syncing.push_back({path, recordingappendduplicate(path), platform::WriteResult::success(),
                           platform::stepfaultask(platform::ReplaceStep::flush)});
    }
    unsynced.clear();
    recordingfilessecondend();
    updateintentclose();
    if (!syncing.empty()) {
        syncer = std::jthread([] { syncsidebyside(syncing); });
    }
}

void tickfilessyncwait()
{
    if (syncer.joinable()) {
        syncer.join();
    }
    for (const syncedfile& file : syncing) {
        if (!file.result) {
            notetickfailure(file.result.reason());
        }
    }
    syncing.clear();
}

void tickfilesreset()
{
    heldbatchwrite();
    tickfilessyncwait();
    recordingfilesclose();
    updateintentclose();
    unsynced.clear();
    feedtracesreset();
}

}  // namespace qarn::realtime
