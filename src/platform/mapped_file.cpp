#include "platform/mapped_file.h"

#include <signal.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <optional>

namespace qarn::platform {

namespace {

/// A live mapping as the fault handler reads it. begin is 0 in a free slot and `filling`
/// while its mapping is written in; a slot is written begin last and freed begin first.
struct mappingslot {
    std::atomic<std::uintptr_t> begin{0};
    std::atomic<std::uintptr_t> end{0};  // past its last page
    std::atomic<bool> cut{false};
};
constexpr std::uintptr_t filling = 1;

// Far more than the files kept mapped at once; with none free, a file is read instead.
constexpr std::size_t slotcount = 4096;
std::array<mappingslot, slotcount> slots;
std::atomic<std::size_t> nextslot{0};
std::atomic<std::uint64_t> cutsfound{0};

struct sigaction before {};  // the handler this one passes other faults on to
std::uintptr_t pagesize = 4096;

/// Passes a signal that is no look at a cut mapping on to the handler before this one, or
/// ends the process by it, as without this handler.
void passon(int signal, siginfo_t* info, void* context)
{
    if ((before.sa_flags & SA_SIGINFO) != 0 && before.sa_sigaction != nullptr) {
        before.sa_sigaction(signal, info, context);
        return;
    }
    if (before.sa_handler != SIG_DFL && before.sa_handler != SIG_IGN) {
        before.sa_handler(signal);
        return;
    }
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    ::sigemptyset(&fallback.sa_mask);
    ::sigaction(signal, &fallback, nullptr);
    ::raise(signal);  // delivered as the handler returns
}

/// The slot of the live mapping that holds the address; null when none does. A slot freed
/// and filled again while it is read shows another begin the second time and is passed
/// over; one that shows the same begin holds another live mapping's range, not this one.
mappingslot* slotholding(std::uintptr_t address)
{
    for (mappingslot& slot : slots) {
        const std::uintptr_t begin = slot.begin.load();
        if (begin <= filling || address < begin) {
            continue;
        }
        const std::uintptr_t end = slot.end.load();
        if (address < end && slot.begin.load() == begin) {
            return &slot;
        }
    }
    return nullptr;
}

/// A look past the end of a mapped file that was cut: the mapping from the page looked at
/// to its end is put in place by zeros and marked cut, and the look is made again. Only
/// calls that are safe in a signal handler.
void onbus(int signal, siginfo_t* info, void* context)
{
    const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
    mappingslot* slot = info->si_code == BUS_ADRERR ? slotholding(address) : nullptr;
    if (slot != nullptr) {
        const std::uintptr_t page = address & ~(pagesize - 1);
        // The system call itself, past any wrapper that a signal handler may not call.
        const long zeros = ::syscall(SYS_mmap, page, slot->end.load() - page, PROT_READ,
                                     MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
        if (zeros == static_cast<long>(page)) {
            slot->cut.store(true);
            cutsfound.fetch_add(1);
            return;
        }
    }
    passon(signal, info, context);
}

/// Installs the fault handler once; false when it could not be (no file is mapped then).
bool handlerinstalled()
{
    static const bool installed = [] {
        pagesize = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
        struct sigaction handler {};
        handler.sa_sigaction = onbus;
        handler.sa_flags = SA_SIGINFO | SA_ONSTACK;
        ::sigemptyset(&handler.sa_mask);
        return ::sigaction(SIGBUS, &handler, &before) == 0;
    }();
    return installed;
}

/// A free slot filled with the range; none when every slot is taken.
std::optional<std::size_t> slottake(std::uintptr_t begin, std::uintptr_t end)
{
    const std::size_t first = nextslot.fetch_add(1);
    for (std::size_t i = 0; i < slotcount; ++i) {
        const std::size_t n = (first + i) % slotcount;
        std::uintptr_t free = 0;
        if (slots[n].begin.compare_exchange_strong(free, filling)) {
            slots[n].cut.store(false);
            slots[n].end.store(end);
            slots[n].begin.store(begin);
            return n;
        }
    }
    return std::nullopt;
}

}  // namespace

std::unique_ptr<const MappedFile> MappedFile::map(int fd, std::int64_t length)
{
    if (fd < 0 || length <= 0 || !handlerinstalled()) {
        return nullptr;
    }
    const auto size = static_cast<std::size_t>(length);
    void* bytes = ::mmap(nullptr, size, PROT_READ, MAP_SHARED, fd, 0);
    if (bytes == MAP_FAILED) {
        return nullptr;
    }
    const auto begin = reinterpret_cast<std::uintptr_t>(bytes);
    const std::optional<std::size_t> slot = slottake(begin, begin + (size + pagesize - 1) / pagesize * pagesize);
    if (!slot) {
        ::munmap(bytes, size);
        return nullptr;
    }
    return std::unique_ptr<const MappedFile>(new MappedFile({static_cast<const std::uint8_t*>(bytes), size}, *slot));
}

MappedFile::~MappedFile()
{
    slots[slot_].begin.store(0);
    ::munmap(const_cast<std::uint8_t*>(bytes_.data()), bytes_.size());
}

bool MappedFile::cut() const { return slots[slot_].cut.load(std::memory_order_relaxed); }

std::uint64_t MappedFile::cutsFound() { return cutsfound.load(std::memory_order_relaxed); }

std::string changedWhileReadMessage(const std::string& path)
{
    return "ファイル（" + path + "）が読み込み中に変更されました。";
}

}  // namespace qarn::platform
