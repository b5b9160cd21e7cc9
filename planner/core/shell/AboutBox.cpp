/*
 * Gathers the texts an information box shows and decides whether a web address may be opened.
 * AboutBoxContent combines dictionary entries, a fixed table of libraries and the caller's version
 * string into one struct, with the web address exactly as the dictionary has it. WebsiteAddress
 * works separately: it splits a text into scheme, host and path, runs host and path through the
 * checks in the unnamed namespace, and joins the three again only when both pass.
 */
#include "planner/core/shell/AboutBox.h"

#include <cctype>

#include "planner/core/common/Dictionary.h"

namespace planner {

namespace {

// The open-source libraries of the program (the planner, the servers it loads
// and the updater), each with its licence.
struct Library {
  const char* name;
  const char* site;
  const char* licence;
};
constexpr Library kLibraries[] = {
    {"Qt", "https://www.qt.io/", "LGPL-3.0"},
    {"libcurl", "https://curl.se/", "curl licence"},
    {"OpenSSL", "https://www.openssl.org/", "Apache-2.0"},
    {"Crypto++", "https://cryptopp.com/", "Boost Software License 1.0"},
    {"libsodium", "https://libsodium.org/", "ISC"},
    {"zlib", "https://zlib.net/", "zlib licence"},
    {"qpdf", "https://qpdf.sourceforge.io/", "Apache-2.0"},
    {"libjpeg-turbo", "https://libjpeg-turbo.org/", "IJG licence, BSD-3-Clause, zlib licence"},
    {"libxlsxwriter", "https://libxlsxwriter.github.io/", "BSD-2-Clause"},
    {"libzip", "https://libzip.org/", "BSD-3-Clause"},
    {"pugixml", "https://pugixml.org/", "MIT"},
    {"JSON for Modern C++", "https://github.com/nlohmann/json", "MIT"},
    {"FreeType", "https://freetype.org/", "FreeType License"},
    {"Fontconfig", "https://www.freedesktop.org/wiki/Software/fontconfig/", "MIT"},
    {"Mesa (OpenGL, EGL)", "https://www.mesa3d.org/", "MIT"},
    {"GLU", "https://gitlab.freedesktop.org/mesa/glu", "SGI Free Software License B 2.0"},
    {"unixODBC", "https://www.unixodbc.org/", "LGPL-2.1"},
    {"SQLite ODBC driver", "http://www.ch-werner.de/sqliteodbc/", "BSD-style licence"},
    {"SQLite", "https://www.sqlite.org/", "public domain"},
};

// The limits are those of DNS: 1 to 63 characters per label and no hyphen at either end.
bool IsHostLabel(const std::string& label) {
  if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') return false;
  // The unsigned type matters, because isalnum is undefined for the negative values a plain char
  // can hold.
  for (const unsigned char c : label) {
    if (!std::isalnum(c) && c != '-') return false;
  }
  return true;
}

bool IsPlainHost(const std::string& host) {
  if (host.empty() || host.size() > 253) return false;
  size_t start = 0;
  while (true) {
    const size_t dot = host.find('.', start);
    // Empty labels fail here, so a leading, doubled or trailing dot rejects the host: "a..b" gives
    // "a" and then "".
    if (!IsHostLabel(host.substr(start, dot == std::string::npos ? std::string::npos : dot - start))) return false;
    if (dot == std::string::npos) return true;
    start = dot + 1;
  }
}

// An empty path passes. Characters outside the list, such as '?', '#', '%' or '@', fail, and so
// does ".." anywhere, even inside a name.
bool IsSimplePath(const std::string& path) {
  for (const unsigned char c : path) {
    if (!std::isalnum(c) && std::string_view("/-._~").find(static_cast<char>(c)) == std::string_view::npos) {
      return false;
    }
  }
  return path.find("..") == std::string::npos;
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

AboutBoxTexts AboutBoxContent(const std::string& versionText) {
  AboutBoxTexts texts;
  texts.caption = GetText(112121);
  texts.customerHeader = GetText(112132);
  texts.customerLines = {GetText(112122), GetText(112123), GetText(112124)};
  texts.website = GetText(112125);
  texts.generalHeader = GetText(1000048);
  texts.generalLines.push_back("This program contains:");
  for (const Library& library : kLibraries) {
    // The leading std::string makes each + a string concatenation; two char pointers could not be
    // added.
    texts.generalLines.push_back(std::string("- ") + library.name + " source code that can be obtained from " +
                                 library.site + " (licence: " + library.licence + ")");
  }
  texts.licenceHeader = GetText(1000226);
  texts.version = GetText(112029) + ": " + versionText;
  texts.close = GetText(112131);
  return texts;
}

std::optional<std::string> WebsiteAddress(const std::string& text) {
  std::string rest = text;
  std::string scheme = "http://";
  for (const char* known : {"http://", "https://"}) {
    if (Lower(rest.substr(0, std::string_view(known).size())) == known) {
      scheme = known;
      rest.erase(0, scheme.size());
      break;
    }
  }
  const size_t slash = rest.find('/');
  const std::string host = rest.substr(0, slash);
  const std::string path = slash == std::string::npos ? std::string() : rest.substr(slash);
  if (!IsPlainHost(host) || !IsSimplePath(path)) return std::nullopt;
  return scheme + host + path;
}

}  // namespace planner
