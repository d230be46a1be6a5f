#pragma once
// The record readers and writers of the store are the platform's.

#include "platform/record_file.h"

namespace qarn::store {

using platform::Bytes;
using platform::cp932Field;
using platform::FieldReader;
using platform::FieldWriter;
using platform::FileAccess;
using platform::FileError;
using platform::fileExists;
using platform::RecordFile;
using platform::replaceFile;

}  // namespace qarn::store
