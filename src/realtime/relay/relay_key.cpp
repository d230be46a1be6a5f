/*
 * Turns a secret file into a 32-byte key and uses that key to seal and open relay datagrams.
 * relaykeyread checks the file's kind, owner and mode before reading it, then hashes the secret
 * down to the key. relayseal appends sequence, name, name length and code to a message, and
 * relayunseal takes them off again from the end backwards. relaynextsequence supplies rising
 * sequence numbers from the system clock.
 */
#include "realtime/relay/relay_key.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

namespace qarn::realtime {
namespace {

// The header writes these sizes as plain numbers; this stops the build if they ever disagree with
// libsodium's.
static_assert(sizeof(relaykey) == crypto_auth_KEYBYTES && relaysealbytes == 8 + 1 + crypto_auth_BYTES);

constexpr std::size_t keyfilelargest = 4096;
constexpr std::size_t namelargest = 255;  // what the name's length byte can say

std::string readsecret(int fd)
{
    // Room for one byte over the limit lets relaykeyread tell a longer secret from one of exactly
    // 4096 bytes.
    std::string bytes(keyfilelargest + 1, '\0');
    std::size_t filled = 0;
    for (ssize_t n; filled < bytes.size() && (n = ::read(fd, bytes.data() + filled, bytes.size() - filled)) > 0;) {
        filled += static_cast<std::size_t>(n);
    }
    bytes.resize(filled);
    // A line break or blanks after the secret, as an editor leaves them, are not part of it.
    while (!bytes.empty() && (bytes.back() == '\n' || bytes.back() == '\r' || bytes.back() == ' ' || bytes.back() == '\t')) {
        bytes.pop_back();
    }
    return bytes;
}

}  // namespace

relaykeystate relaykeyread(const std::string& path)
{
    relaykeystate state;
    // With O_NOFOLLOW a symbolic link as the last part of the path fails with an error other than
    // ENOENT, so it is reported as unreadable. A missing file returns with neither key nor error.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        if (errno != ENOENT) {
            state.error = "読めません。";
        }
        return state;
    }
    struct stat info {};
    std::string secret;
    // fstat looks at the descriptor already open, so the checks hold for the very file that is
    // read next, even if the path is replaced meanwhile.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        state.error = "読めません。";
    } else if (info.st_uid != ::getuid() || (info.st_mode & 077) != 0) {
        // Mode 0600 & 077 is 0 and passes; mode 0640 leaves 040 and is refused.
        state.error = "本人以外も読み書きできるため使えません。本人だけが読み書きできるようにしてください（chmod 600）。";
    } else {
        secret = readsecret(fd);
        if (secret.size() < relaykeyminimum || secret.size() > keyfilelargest) {
            state.error = "鍵は" + std::to_string(relaykeyminimum) + "バイトから" + std::to_string(keyfilelargest) +
                          "バイトで書いてください。";
        }
    }
    ::close(fd);
    // sodium_init returns 1 when it has already run, so every result from 0 up is a success.
    if (state.error.empty() && sodium_init() >= 0) {
        relaykey key{};
        // The hash brings a secret of any accepted length to the fixed key size.
        crypto_generichash(key.data(), key.size(), reinterpret_cast<const unsigned char*>(secret.data()), secret.size(),
                           nullptr, 0);
        state.key = key;
        sodium_memzero(key.data(), key.size());
    } else if (state.error.empty()) {
        state.error = "暗号ライブラリを使えません。";
    }
    sodium_memzero(secret.data(), secret.size());
    return state;
}

std::string relayseal(const std::string& message, const relaykey& key, std::uint64_t sequence,
                      const std::string& sender)
{
    std::string sealed = message;
    // Lowest byte first: sequence 0x0102 becomes 02 01 and six zero bytes.
    for (int b = 0; b < 8; ++b) {
        sealed += static_cast<char>((sequence >> (8 * b)) & 0xff);
    }
    const std::string name = sender.substr(0, namelargest);
    sealed += name;
    // The length stands after the name because relayunseal reads from the end and must know it
    // before it can find where the name starts.
    sealed += static_cast<char>(name.size());
    unsigned char code[crypto_auth_BYTES];
    crypto_auth(code, reinterpret_cast<const unsigned char*>(sealed.data()), sealed.size(), key.data());
    sealed.append(reinterpret_cast<const char*>(code), sizeof code);
    return sealed;
}

std::optional<relaysealed> relayunseal(const std::string& datagram, const relaykey& key)
{
    if (datagram.size() < relaysealbytes) {
        return std::nullopt;
    }
    const std::size_t signedbytes = datagram.size() - crypto_auth_BYTES;
    // The code is checked before any field is read, so the name length below comes from a holder
    // of the key.
    if (crypto_auth_verify(reinterpret_cast<const unsigned char*>(datagram.data()) + signedbytes,
                           reinterpret_cast<const unsigned char*>(datagram.data()), signedbytes, key.data()) != 0) {
        return std::nullopt;
    }
    const std::size_t namebytes = static_cast<unsigned char>(datagram[signedbytes - 1]);
    // signedbytes is at least 9 here, so the subtraction cannot wrap. Example: a 50-byte datagram
    // has 18 signed bytes; with a 3-byte name, the name starts at 14, the sequence at 6, and the
    // message is the first 6 bytes.
    if (signedbytes - 1 - 8 < namebytes) {
        return std::nullopt;
    }
    const std::size_t nameat = signedbytes - 1 - namebytes;
    const std::size_t messagebytes = nameat - 8;
    relaysealed sealed{datagram.substr(0, messagebytes), 0, datagram.substr(nameat, namebytes)};
    for (int b = 7; b >= 0; --b) {
        sealed.sequence =
            (sealed.sequence << 8) | static_cast<unsigned char>(datagram[messagebytes + static_cast<std::size_t>(b)]);
    }
    return sealed;
}

std::uint64_t relayclockmicroseconds()
{
    // The system clock, not the program's: the sequence must keep rising across restarts
    // whatever time a replay sets.
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(std::max<std::int64_t>(0, std::chrono::duration_cast<std::chrono::microseconds>(since).count()));
}

std::uint64_t relaynextsequence()
{
    static std::uint64_t last = 0;
    // When the clock stands still or steps back, the number still rises by one: last 100 with the
    // clock at 90 gives 101.
    last = std::max(last + 1, relayclockmicroseconds());
    return last;
}

}  // namespace qarn::realtime
