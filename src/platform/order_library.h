#pragma once
// The automatic-order program's procedure AutoDealSend: eighteen 32-bit integers by value
// and a 32-bit result, looked up in a shared library that a setting names.

#include <array>
#include <cstdint>
#include <string>

namespace qarn::platform {

class OrderLibrary {
public:
    OrderLibrary() = default;
    ~OrderLibrary();
    OrderLibrary(const OrderLibrary&) = delete;
    OrderLibrary& operator=(const OrderLibrary&) = delete;

    /// Loads the library at the path, once: the same path again keeps the first outcome.
    /// The path must name a regular file of this user or of root that nobody else may
    /// write, in folders that nobody else may change. True when the library holds AutoDealSend.
    bool load(const std::string& path);
    bool available() const { return procedure_ != nullptr; }
    /// Why the last load failed.
    const std::string& error() const { return error_; }
    /// Calls AutoDealSend with the fields in order; requires available().
    std::int32_t send(const std::array<std::int32_t, 18>& fields) const;

private:
    using Procedure = std::int32_t (*)(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                       std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                       std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                       std::int32_t, std::int32_t, std::int32_t);
    void unload();

    std::string path_;
    bool tried_ = false;
    void* handle_ = nullptr;
    Procedure procedure_ = nullptr;
    std::string error_;
};

}  // namespace qarn::platform
