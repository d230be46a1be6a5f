#pragma once
// Reading web pages as the window's page procedures do: a page is fetched whole (three
// requests at most), its bytes are kept in a work file of the yahoo folder and, converted
// from EUC-JP to code page 932, in a second work file, and the converted text is cut into
// pieces at carriage returns and line feeds; a piece is then cut at ">" into parts whose
// values stand before the first "<".

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qarn::download {

/// A page at the host one of the [Bus] *_host settings holds. Those settings are empty until
/// the user sets them; a page whose host is empty is not fetched, and its failure names the
/// key to set.
struct pageaddress {
    std::string hostkey;  // the setting's key
    std::string host;     // its value without a final "/"
    std::string path;     // what follows the host

    std::string url() const { return host + path; }
};

/// The page at the path of the host the setting holds.
pageaddress hostpage(std::string hostkey, const std::string& host, std::string path);

/// The whole page at the address. A failed request is made again at once, three requests
/// in all, pending events running before each; an empty text when every request fails. A
/// host not set is named in failedpages.
std::string pagefetch(const pageaddress& page);
/// The failure of a page whose host is not set: which key of qarn.ini to set.
std::string hostunsetfailure(const std::string& hostkey);
/// Up to tries requests of the address, pending events running before each: the page of the
/// first that succeeds, else nothing, with the address and the last error in failure (or,
/// with no request made, the host key to set). A body larger than the setting
/// pagebody_maxbytes fails the request.
std::optional<std::string> pagerequest(const pageaddress& page, int tries, std::string& failure);

/// appfolder + "yahoo/" + name.
std::string workfilepath(const std::string& name);
/// Deletes the work files of the yahoo folder that exist.
void workfilesremove(const std::vector<std::string>& names);

/// Writes the page's bytes to the work file and returns what that file holds. Creates the
/// yahoo folder when it is missing.
std::string pagesave(const std::string& page, const std::string& name);
/// Writes the page's bytes to the raw work file, reads them back, writes them converted from
/// EUC-JP to code page 932 to the text work file and returns what that file holds. Creates
/// the yahoo folder when it is missing.
std::string pagesaveconverted(const std::string& page, const std::string& rawname, const std::string& textname);
/// The same with the two work files' whole paths.
std::string pagesaveconvertedat(const std::string& page, const std::string& rawpath, const std::string& textpath);

/// The lines of a text (ended by CR or CR LF), each cut again at every line feed, as they
/// stand.
std::vector<std::string> pagerows(std::string_view text);
/// The lines of code page 932 text (ended by CR or CR LF), each cut again at every line
/// feed, as UTF-8; a piece that is not code page 932 reads empty.
std::vector<std::string> pagepieces(std::string_view cp932);
/// The same for the first line only.
std::vector<std::string> firstlinepieces(std::string_view cp932);
/// The lines of a list page as UTF-8: its first line cut at line feeds; when that gives ten
/// pieces or fewer (a page of CR LF lines), its lines up to limit, uncut.
std::vector<std::string> listpagelines(std::string_view cp932, std::size_t limit);
/// The same read of a page whose bytes are not all code page 932: every pair or byte
/// without a character reads "・" (platform::utf8FromCp932Lenient), so no line is lost.
std::vector<std::string> listpagelineslenient(std::string_view bytes, std::size_t limit);
/// Code page 932 text as UTF-8; a text that is not code page 932 reads empty.
std::string utf8orempty(std::string_view cp932);

/// A page's text (UTF-8; its line ends and tabs are dropped first) reduced to lines: each
/// text before a tag, blanks removed, is added to the line with one blank after it; a
/// "/TR", "BR", "/TBODY", "/TABLE" or "/DIV" tag with no text before it ends the line.
/// Lines are kept from the one after the first line that begins with after (from the
/// first line when after is empty), with at most three empty lines in a row; what follows
/// the last line end is dropped.
std::vector<std::string> tagtextlines(std::string_view text, std::string_view after);

/// Part n (1-based) of the text cut at the separator; empty when the text has fewer parts.
std::string textpart(std::string_view text, std::string_view separator, int n);
/// The text before its first "<" (all of it when it has none).
std::string beforetag(std::string_view text);
/// A text taken from a page, fit for a field of a comma-separated line: without its commas
/// and double quotes, which would shift the fields of the line.
std::string pagefieldtext(std::string_view text);

}  // namespace qarn::download
