#include <gtest/gtest.h>

#include <string>

#include "store/file_mark.h"
#include "support/temp_folder.h"

namespace qarn::store {
namespace {

/// A file moved from memory is marked from its bytes and looked for on disk by reading it
/// in pieces: both give one mark, at any length, and a changed byte gives another.
TEST(FileMark, AFileReadInPiecesHasTheMarkOfItsBytesAndAChangedByteAnother)
{
    testing::TempFolder folder;
    for (std::size_t length : {std::size_t{0}, std::size_t{31}, std::size_t{32}, std::size_t{(3 << 20) + 5}}) {
        SCOPED_TRACE(length);
        std::string bytes(length, '\0');
        for (std::size_t i = 0; i < length; ++i) {
            bytes[i] = static_cast<char>((i * 7919) >> 3);
        }
        testing::writeBytes(folder / "file.dat", bytes);
        EXPECT_EQ(markoffile((folder / "file.dat").string()), markofbytes(bytes));
        EXPECT_EQ(markofbytes(bytes).length, static_cast<std::int64_t>(length));
        if (length > 0) {
            std::string changed = bytes;
            changed[length / 2] ^= 1;
            EXPECT_NE(markofbytes(changed), markofbytes(bytes));
        }
    }
    EXPECT_EQ(markoffile((folder / "missing.dat").string()), std::nullopt);
}

}  // namespace
}  // namespace qarn::store
