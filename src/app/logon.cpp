#include "app/logon.h"

#include <sodium.h>

#include <filesystem>
#include <system_error>

#include "app/app_state.h"
#include "platform/files.h"
#include "settings/settings.h"

namespace qarn::app {

namespace {

bool sodiumready() { return sodium_init() >= 0; }

std::filesystem::path verifierpath(const std::string& folder) { return folder + passwordverifiername; }

bool isfolder(const std::string& folder)
{
    std::error_code error;
    return std::filesystem::is_directory(folder, error);
}

}  // namespace

bool usernameacceptable(std::string_view username)
{
    return !username.empty() && username != "." && username != ".." &&
           username.find_first_of("/\\") == std::string_view::npos && username.find('\0') == std::string_view::npos;
}

std::string userfolder(const std::string& appfolder, std::string_view username)
{
    return appfolder + "userid/" + std::string(username) + "/";
}

bool passwordverifierwrite(const std::string& folder, std::string_view password)
{
    if (!sodiumready()) {
        return false;
    }
    char verifier[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(verifier, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
        return false;
    }
    return platform::writePrivateFileAtomically(verifierpath(folder), std::string(verifier) + "\n").ok();
}

bool passwordverifiermatches(const std::string& folder, std::string_view password)
{
    const auto stored = platform::readFileBytes(verifierpath(folder));
    if (!stored || !sodiumready()) {
        return false;
    }
    std::string verifier = stored->substr(0, stored->find('\n'));
    if (verifier.empty() || verifier.size() >= crypto_pwhash_STRBYTES) {
        return false;
    }
    return crypto_pwhash_str_verify(verifier.c_str(), password.data(), password.size()) == 0;
}

LogonOutcome LogonCheck::ok(std::string_view username, std::string_view password, bool bothlabelsmarked)
{
    if (username.empty() || password.empty()) {
        logonusername.clear();  // no user logged on, whatever an earlier try typed
        return accept(settings::appfolder);
    }
    logonusername = std::string(username);
    const bool nameusable = usernameacceptable(username);
    const std::string folder = nameusable ? userfolder(settings::appfolder, username) : std::string();
    if (nameusable && isfolder(folder) && passwordverifiermatches(folder, password)) {
        return accept(folder);
    }
    ++logonfailures;
    logonpassed = false;
    std::error_code error;
    if (bothlabelsmarked && nameusable && !std::filesystem::exists(folder, error)) {
        return LogonOutcome::askcreate;
    }
    if (logonfailures > 3) {
        return LogonOutcome::toomany;
    }
    return refuse();
}

LogonOutcome LogonCheck::createanswer(bool yes, std::string_view username, std::string_view password)
{
    if (!yes) {
        return refuse();
    }
    const std::string folder = userfolder(settings::appfolder, username);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error || !passwordverifierwrite(folder, password)) {
        ++logonfailures;
        return LogonOutcome::askcreate;
    }
    return accept(folder);
}

LogonOutcome LogonCheck::accept(std::string folder)
{
    settings::settingsfolder = std::move(folder);
    logonpassed = true;
    return LogonOutcome::passed;
}

LogonOutcome LogonCheck::refuse()
{
    settings::settingsfolder = settings::appfolder;
    return LogonOutcome::retry;
}

}  // namespace qarn::app
