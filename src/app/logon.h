#pragma once
// The logon: a user name and a password choose the settings folder. Both given: the
// user's own folder appfolder + "userid/<name>/", which must exist and hold a password
// verifier that the password matches; either left empty: the application folder.
//
// The password is never stored. Each user folder keeps a verifier made by a salted, slow
// password hash (libsodium's crypto_pwhash_str); a folder without one is refused.

#include <string>
#include <string_view>

namespace qarn::app {

inline constexpr const char* passwordverifiername = "qarnuser.pwh";

inline constexpr const char* logonwrongmessage =
    "ﾕｰｻﾞ名/ﾊﾟｽﾜｰﾄﾞが正しくありません。もう一度入力してください !";
inline constexpr const char* logontoomanymessage = "ﾕｰｻﾞ名/ﾊﾟｽﾜｰﾄﾞのﾁｪｯｸ回数を越えました。終了します。";
inline constexpr const char* logoncreatequestion = "ﾕｰｻﾞ名/ﾊﾟｽﾜｰﾄﾞのﾌｫﾙﾀﾞを作成しますか？";

/// A user name names one folder: not empty, not "." or "..", no "/" or "\".
bool usernameacceptable(std::string_view username);
/// appfolder + "userid/" + username + "/".
std::string userfolder(const std::string& appfolder, std::string_view username);

/// Stores the verifier of the password in the folder (replacing one there). False when it
/// cannot be made or written.
bool passwordverifierwrite(const std::string& folder, std::string_view password);
/// True when the folder holds a verifier and the password matches it.
bool passwordverifiermatches(const std::string& folder, std::string_view password);

/// What the logon window does after its OK.
enum class LogonOutcome {
    passed,       // settingsfolder is chosen; save and close
    askcreate,    // ask logoncreatequestion, then call createanswer
    retry,        // show logonwrongmessage, empty both boxes, stay open
    toomany,      // show logontoomanymessage and end the program
};

/// The logon's decisions over the app and settings globals (settingsfolder, logonpassed,
/// logonusername, logonfailures). The window feeds it the boxes and the label marks.
class LogonCheck {
public:
    /// OK with the two boxes; the marks tell whether both labels were clicked.
    LogonOutcome ok(std::string_view username, std::string_view password, bool bothlabelsmarked);
    /// The answer to logoncreatequestion: Yes makes the folder and its verifier (passed, or
    /// askcreate again, counted as one more failure, when that fails); No gives retry.
    LogonOutcome createanswer(bool yes, std::string_view username, std::string_view password);

private:
    LogonOutcome accept(std::string folder);
    LogonOutcome refuse();
};

}  // namespace qarn::app
