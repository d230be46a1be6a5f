// Linked into every test program and every benchmark: before main, the program takes a home,
// a settings folder ($XDG_CONFIG_HOME, where the registry file lives) and an application
// folder ($QARN_HOME) of its own, fresh and empty, removed at its exit. So no test and no
// figure depends on the user's settings or data, whatever they are, and none writes there.
// A test that needs other folders sets them itself; the programs it starts inherit these.

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

class OwnHome {
public:
    OwnHome()
    {
        const char* temporary = std::getenv("TMPDIR");
        std::string pattern = std::string(temporary != nullptr && *temporary == '/' ? temporary : "/tmp") +
                              "/qarn-home-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) {
            // Nowhere of its own: no folder of the user's either.
            pattern = "/nonexistent/qarn-home";
        } else {
            folder_ = pattern;
            owner_ = ::getpid();
        }
        take("HOME", pattern + "/home");
        take("XDG_CONFIG_HOME", pattern + "/config");
        take("QARN_HOME", pattern + "/app/");
    }
    ~OwnHome()
    {
        // Only the program that made it: a child that ends through exit() leaves it.
        if (!folder_.empty() && ::getpid() == owner_) {
            std::error_code ignored;
            std::filesystem::remove_all(folder_, ignored);
        }
    }
    OwnHome(const OwnHome&) = delete;
    OwnHome& operator=(const OwnHome&) = delete;

private:
    static void take(const char* name, const std::string& path)
    {
        ::mkdir(path.c_str(), 0700);
        ::setenv(name, path.c_str(), 1);
    }

    std::string folder_;
    pid_t owner_ = 0;
};

// A shared library's static objects are made before the program's, so that none of those
// reads the user's folders.
const OwnHome ownhome;

}  // namespace
