/*
 * Decides at program start whether the updater should run, and finds the updater's program file.
 * Decide goes through up to three questions in a fixed order: a newer catalogue on the server, a
 * reminder after 30 days, and the first run. CompareCatalogues takes the local container's path
 * from the setup log, downloads the server's counterpart and compares the names stored inside the
 * two. Both containers pass through ContainerName, which yields a name only after the signature
 * has been verified. Registry errors along the way mostly fall back to defaults or go to the log,
 * so the remaining questions can still be asked.
 */
#include "hosts/HostUpdateCheck.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/DateTime.h"
#include "platform/Log.h"
#include "setupcenter/core/DLSetupDirs.h"
#include "setupcenter/core/SafePaths.h"
#include "setupcenter/core/SetupRunHost.h"
#include "setupcenter/core/ZlibHandler.h"
#include "setupcenter/run/URLDownload.h"

#ifndef ROOFPLAN_UPDATE_SERVER
// Applies only when the build does not define a server of its own.
#define ROOFPLAN_UPDATE_SERVER "updates.trelmar.example"
#endif

namespace hosts {

namespace fs = std::filesystem;
using platform::RegistryHive;

namespace {

// The key is used in both hives: UpdateServer, UpdateCAFile and LastRemind are machine values,
// while RemindUpdate, AutoUpdate and FirstRun belong to the user.
constexpr const char* kSettingsKey = "Software\\Trelmar Calc";

std::string Lower(std::string s) {
  // tolower is undefined for negative values other than EOF, so a char with its high bit set has
  // to go through unsigned char.
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// "dd.MM.yyyy" as a day number; none when the text is no such date.
std::optional<double> ParseDate(const std::string& text) {
  int d = 0, m = 0, y = 0;
  char a = 0, b = 0;
  std::istringstream in(text);
  // Leading zeros are optional, so "1.3.2024" reads like "01.03.2024". The range check lets 31.02.
  // through; such a day is left to EncodeDate, whose exception becomes no date.
  if (!(in >> d >> a >> m >> b >> y) || a != '.' || b != '.' || m < 1 || m > 12 || d < 1 || d > 31) return std::nullopt;
  std::string rest;
  // Anything but white space after the year makes the whole text invalid.
  if (in >> rest) return std::nullopt;
  try {
    return platform::EncodeDate(y, m, d);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::string FormatDate(double day) {
  const platform::DateParts p = platform::DecodeDateTime(day);
  char text[16];
  // Writes the form ParseDate reads back. Ten characters and the terminator fit the buffer, and
  // snprintf would cut off a longer result.
  std::snprintf(text, sizeof text, "%02d.%02d.%04d", p.day, p.month, p.year);
  return text;
}

}  // namespace

std::string UpdateServerSetting(const platform::Registry& registry) {
  try {
    // An empty value counts as not set, and a failed read also ends at the default.
    if (auto server = registry.ReadString(RegistryHive::LocalMachine, kSettingsKey, "UpdateServer");
        server && !server->empty())
      return *server;
  } catch (const std::exception&) {
  }
  return ROOFPLAN_UPDATE_SERVER;
}

// Languages 1 and 2 share the English reminder. Languages 3 and 4 have a reminder of their own but
// use the English first-run question.
HostTexts HostUpdateTexts(std::int32_t language) {
  const std::string title = "Trelmar Raftplan";
  const std::string englishFirst =
      "Do you want periodically reminded to check for updates? Updates ensure that newest product data, and "
      "improved versions are available.";
  switch (language) {
    case 0:
      return {title,
              "Es wurde seit über 30 Tagen keine Aktualisierung durchgeführt. Soll jetzt nach Updates gesucht werden?",
              "Das Programm wird zum ersten mal ausgeführt. Um sicherzustellen, dass aktuelle Daten verwendet werden "
              "sollten Sie jetzt ein Update durchführen. Möchten Sie mit dem Update fortfahren?"};
    case 1:
    case 2: return {title, "The Raftplan hasn't been updated for over 30 days. Check for updates now?", englishFirst};
    case 3:
      return {title, "No se ha hecho ninguna acutalización en 30 días. Desea realizar ahora una actualización?",
              englishFirst};
    case 4:
      return {title, "Raftplan non è stato aggiornato per più di 30 giorni. Si desidera aggioranlo ora?", englishFirst};
    default: return {"NewAppHostForm", "", ""};
  }
}

std::string LocalCatalogueFromLog(const std::string& log, const std::string& downloadFolder) {
  std::istringstream in(log);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The prefix is 17 characters long, which is where the path starts below. The first line
    // carrying it decides: if its path is refused, later lines are not tried.
    if (line.rfind("lItem.Filename = ", 0) != 0) continue;
    if (line.size() <= 17) return {};
    const std::string path = line.substr(17);
    if (downloadFolder.empty() || !setupcenter::IsConfinedPath(downloadFolder, path)) return {};
    // The file must lie directly in the folder: for "/d/dl", "/d/dl/a.zml" passes this test and
    // "/d/dl/sub/a.zml" does not.
    if (fs::path(path).parent_path().lexically_normal() != fs::path(downloadFolder).lexically_normal()) return {};
    return path;
  }
  return {};
}

std::string SetupHostPath(const std::string& programFolder) {
  if (programFolder.empty()) return {};
  const fs::path program = fs::path(programFolder) / "SetupHost";
  std::error_code ec;
  // The error_code overload turns a failed file query into false instead of an exception. A
  // relative program folder is refused, so the result does not depend on the current directory.
  if (!fs::path(programFolder).is_absolute() || !fs::is_regular_file(program, ec)) return {};
  if (::access(program.c_str(), X_OK) != 0) return {};
  return program.string();
}

THostUpdateCheck::THostUpdateCheck(platform::Registry& registry, setupcenter::UpdatePublicKey trustedKey)
    : Today(&platform::Today), registry_(registry), trustedKey_(trustedKey) {}

std::optional<std::string> THostUpdateCheck::ContainerName(const std::string& container) {
  std::vector<std::uint8_t> bytes;
  if (setupcenter::ReadSignedFile(container, trustedKey_, bytes) != setupcenter::SignedFileResult::Valid)
    return std::nullopt;
  // Parses the bytes that were just verified rather than opening the file a second time, so a file
  // changed in between cannot supply the name.
  std::istringstream in(std::string(bytes.begin(), bytes.end()));
  setupcenter::TZlibFileInfo info;
  if (setupcenter::CheckContainer(in, info) != setupcenter::kContainerDone) return std::nullopt;
  const std::string name = setupcenter::SafeBaseName(info.Name);
  if (name.empty()) return std::nullopt;
  return name;
}

bool THostUpdateCheck::CompareCatalogues() {
  LocalCatalogueName.clear();
  ServerCatalogueName.clear();
  setupcenter::TDLSetupDirs dirs(registry_);
  std::ifstream logFile(dirs.LogFile(), std::ios::binary);
  // Without a log from an earlier run there is nothing to compare, and no download is made.
  if (!logFile) return false;
  const std::string log((std::istreambuf_iterator<char>(logFile)), {});
  const std::string local = LocalCatalogueFromLog(log, dirs.DownloadDir());
  std::string catalogue = "RPUpdate.zml";
  if (!local.empty()) {
    // The server is asked for the same file name the log gives; the default name serves only when
    // the log yields no usable path.
    catalogue = fs::path(local).filename().string();
    if (auto name = ContainerName(local)) LocalCatalogueName = *name;
  }
  // The server's catalogue, with its signature, into a private folder.
  std::string pattern = (fs::temp_directory_path() / "roofplan-update-XXXXXX").string();
  std::vector<char> buffer(pattern.begin(), pattern.end());
  // mkdtemp replaces the X characters in place, so it needs a writable, terminated copy of the
  // pattern. The folder it creates is open to the current user only.
  buffer.push_back('\0');
  const char* made = ::mkdtemp(buffer.data());
  if (!made) return false;
  const fs::path temp = made;
  bool wanted = false;
  try {
    const std::string url = setupcenter::UpdateServerURL(UpdateServerSetting(registry_), catalogue);
    const fs::path remote = temp / "RemoteFile.zml";
    auto fetch = [&](const std::string& from, const fs::path& to, std::uint64_t limit) {
      setupcenter::TURLDownload download;
      // The callback writes to a stream local to this lambda, so the transfer has to be over
      // before the lambda returns.
      download.Options &= ~setupcenter::BINDF_Asynchronous;
      download.TimeOut = 30000;
      download.MaxBytes = limit;
      if (auto ca = registry_.ReadString(RegistryHive::LocalMachine, kSettingsKey, "UpdateCAFile")) download.CAFile = *ca;
      std::ofstream out(to, std::ios::binary | std::ios::trunc);
      download.OnDataAvailable = [&](setupcenter::TURLManager&, const std::uint8_t* data, std::size_t n,
                                     platform::com::HRESULT&) { out.write(reinterpret_cast<const char*>(data), std::streamsize(n)); };
      const auto result = download.Download(from);
      // Closing flushes the buffered bytes, so a write error shows up in good() and the file is
      // complete before it is read.
      out.close();
      return result >= 0 && out.good();
    };
    if (fetch(url, remote, setupcenter::kMaxSignedContainerSize) &&
        fetch(url + setupcenter::kSignatureSuffix, fs::path(remote.string() + setupcenter::kSignatureSuffix), 64)) {
      if (auto name = ContainerName(remote.string())) ServerCatalogueName = *name;
    }
    // The names are compared as text without regard to case: "Cat_2023" is older than "cat_2024",
    // while "CAT_2024" equals it. An empty local name sorts before any other, so a missing or
    // unverified local catalogue counts as older. Ask comes last and is reached only when the
    // server's name is newer.
    if (!ServerCatalogueName.empty() && Lower(LocalCatalogueName) < Lower(ServerCatalogueName) && Ask &&
        Ask(kUpdateQuestion))
      wanted = true;
  } catch (const std::exception& e) {
    platform::LogLine(std::string("catalogue comparison: ") + e.what());
  }
  std::error_code ec;
  // Reached after an exception as well, since the catch above does not return; a failed removal
  // does not change the answer.
  fs::remove_all(temp, ec);
  return wanted;
}

// A failed write is only logged, so callers carry on with the question or the update start.
void THostUpdateCheck::RememberReminder() {
  try {
    registry_.WriteString(RegistryHive::LocalMachine, kSettingsKey, "LastRemind", FormatDate(Today()));
  } catch (const std::exception& e) {
    platform::LogLine(std::string("LastRemind not stored: ") + e.what());
  }
}

bool THostUpdateCheck::Decide(std::int32_t language) {
  const HostTexts texts = HostUpdateTexts(language);
  bool remind = true, autoUpdate = true;
  try {
    // Both settings count as on when they are missing or cannot be read.
    remind = registry_.ReadBool(RegistryHive::CurrentUser, kSettingsKey, "RemindUpdate").value_or(true);
    autoUpdate = registry_.ReadBool(RegistryHive::CurrentUser, kSettingsKey, "AutoUpdate").value_or(true);
  } catch (const std::exception&) {
  }
  bool wanted = false;
  if (autoUpdate) {
    setupcenter::TDLSetupDirs dirs(registry_);
    std::error_code ec;
    if (fs::exists(dirs.LogFile(), ec)) wanted = CompareCatalogues();
  }
  if (remind && !wanted) {
    std::optional<double> last;
    try {
      if (auto text = registry_.ReadString(RegistryHive::LocalMachine, kSettingsKey, "LastRemind")) last = ParseDate(*text);
    } catch (const std::exception&) {
    }
    // Without a (readable) date the reminder counts from today.
    const double today = Today();
    // A stored 01.03.2024 gives 30 on 31.03.2024 and the question is due; without a date the
    // difference is 0. Rounding removes fractions of a day.
    const double since = std::nearbyint(today - last.value_or(today));
    if (since >= 30) {
      // Stored before asking, so a No also keeps the question away for the next 30 days.
      RememberReminder();
      if (Ask && Ask(texts.reminder)) wanted = true;
    }
  }
  // The first run asks whatever was decided before; the flag is cleared first.
  try {
    const std::optional<bool> first = registry_.ReadBool(RegistryHive::CurrentUser, kSettingsKey, "FirstRun");
    // A missing flag means first run. If the write below throws, the question is skipped; a No
    // leaves an earlier Yes standing.
    if (!first || *first) {
      registry_.WriteBool(RegistryHive::CurrentUser, kSettingsKey, "FirstRun", false);
      if (Ask && Ask(texts.firstRun)) wanted = true;
    }
  } catch (const std::exception& e) {
    platform::LogLine(std::string("first run: ") + e.what());
  }
  return wanted;
}

}  // namespace hosts
