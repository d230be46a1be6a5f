/*
 * Checks that OrderLibrary::load refuses a library when someone else could change a folder on the
 * way to it, and that error() then gives the reason. Each test copies the tests' library two
 * folders deep below a temporary folder, sets the modes of both and tries to load it. The first
 * test uses the copy's own path, the second a symbolic link to it.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "platform/order_library.h"
#include "support/recording_order_library.h"
#include "support/temp_folder.h"

namespace qarn::platform {
namespace {

using qarn::testing::RecordingOrderLibrary;
namespace fs = std::filesystem;

/// A copy of the tests' order library at folder/inner/libcopy.so, the two folders with the modes.
fs::path placedlibrary(const fs::path& folder, mode_t outermode, mode_t innermode)
{
    const fs::path inner = folder / "outer" / "inner";
    // Folders are made with modes the umask may trim, so the wanted modes are set by chmod
    // afterwards, once the copy is in place.
    fs::create_directories(inner);
    fs::copy_file(RecordingOrderLibrary::path(), inner / "libcopy.so");
    ::chmod(inner.c_str(), innermode);
    ::chmod(inner.parent_path().c_str(), outermode);
    return inner / "libcopy.so";
}

TEST(OrderLibraryFolders, ALibraryInAFolderOthersMayChangeIsRefused)
{
    struct Case {
        const char* name;
        mode_t outer;
        mode_t inner;
        bool loads;
    } cases[] = {
        {"folders closed to others", 0755, 0700, true},
        {"its folder writable by all", 0755, 0777, false},
        {"its folder writable by the group", 0755, 0775, false},
        {"a folder further up writable by all", 0777, 0700, false},
        {"a sticky folder further up, its entry this user's", 01777, 0755, true},
    };
    for (const Case& c : cases) {
        qarn::testing::TempFolder folder;
        const fs::path library = placedlibrary(folder.path(), c.outer, c.inner);
        OrderLibrary order;
        EXPECT_EQ(order.load(library.string()), c.loads) << c.name << ": " << order.error();
        if (!c.loads) {
            EXPECT_NE(order.error().find("folder may be changed by others"), std::string::npos) << order.error();
        }
    }
}

TEST(OrderLibraryFolders, ALinkIsJudgedByTheFoldersOfTheFileItNames)
{
    qarn::testing::TempFolder folder;
    const fs::path library = placedlibrary(folder.path(), 0755, 0777);
    fs::create_directory(folder / "closed");
    fs::create_symlink(library, folder / "closed" / "liblink.so");
    OrderLibrary order;
    EXPECT_FALSE(order.load((folder / "closed" / "liblink.so").string()));
    // Only the real file's path contains "inner", so finding it shows that the link was followed
    // before the folders were judged.
    EXPECT_NE(order.error().find("inner"), std::string::npos) << order.error();
}

}  // namespace
}  // namespace qarn::platform
