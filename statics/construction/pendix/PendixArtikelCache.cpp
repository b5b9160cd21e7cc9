#include "statics/construction/pendix/PendixArtikelCache.h"

#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include "statics/model/HausParameterList.h"

namespace statics {

namespace {

// Everything LiesPendixArtikel reads besides the files: its arguments and the
// two house fields, and the folder the files lie in.
using Schluessel = std::tuple<int32_t, int32_t, int32_t, uint64_t, std::string>;

struct Eintrag {
  std::shared_ptr<const TPendixArtikel> artikel;
  std::vector<DataFolderArticleSource::FileRead> dateien;
};

// A handful of customer groups and houses at a time; beyond that the cache
// starts over rather than growing without bound in a long-running server.
constexpr size_t kHoechstensEintraege = 32;

std::mutex eintraegeMutex;
std::map<Schluessel, Eintrag> eintraege;

bool Unveraendert(const std::vector<DataFolderArticleSource::FileRead>& dateien) {
  for (const auto& datei : dateien) {
    const std::optional<platform::FileSignature> jetzt = platform::SignatureOf(datei.path);
    if (!jetzt || !datei.signature || !(*jetzt == *datei.signature)) return false;
  }
  return true;
}

bool Behaltbar(const std::vector<DataFolderArticleSource::FileRead>& dateien) {
  for (const auto& datei : dateien) {
    if (!datei.signature || !platform::Settled(*datei.signature)) return false;
  }
  return !dateien.empty();
}

uint64_t Bits(double wert) {
  uint64_t bits = 0;
  std::memcpy(&bits, &wert, sizeof bits);
  return bits;
}

}  // namespace

std::shared_ptr<const TPendixArtikel> GeteilteDateiArtikel(int32_t Artikelzugehoerigkeit, const TUniversalObject* haus,
                                                           double rahmenhoehe) {
  DataFolderArticleSource quelle;
  const Schluessel schluessel{Artikelzugehoerigkeit, GetDacheindeckungsart(haus), GetBefestigungsart(haus),
                              Bits(rahmenhoehe), quelle.Folder().string()};
  Eintrag gefunden;
  {
    const std::lock_guard<std::mutex> lock(eintraegeMutex);
    if (const auto it = eintraege.find(schluessel); it != eintraege.end()) gefunden = it->second;
  }
  if (gefunden.artikel && Unveraendert(gefunden.dateien)) return gefunden.artikel;

  std::shared_ptr<const TPendixArtikel> artikel = LiesPendixArtikel(quelle, Artikelzugehoerigkeit, 0, haus, rahmenhoehe);
  const std::lock_guard<std::mutex> lock(eintraegeMutex);
  if (Behaltbar(quelle.FilesRead())) {
    if (eintraege.size() >= kHoechstensEintraege) eintraege.clear();
    eintraege[schluessel] = Eintrag{artikel, quelle.FilesRead()};
  } else {
    eintraege.erase(schluessel);
  }
  return artikel;
}

}  // namespace statics
