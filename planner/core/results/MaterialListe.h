#pragma once
// The maker's article data of one material kind, from either source: in local
// mode the kind's object-store file in "Trelmar Shared/Data/" under the common
// files folder, in online mode the kind's method of the product-data server.
// The price template lists every article of the project's product line with
// these lists, narrowed by the rules of each kind.

#include <cstdint>
#include <functional>
#include <string>

#include "objectstore/UniList.h"
#include "platform/Variant.h"

namespace planner {

// An article list of one material kind; its items are articles with the
// article fields of the product store.
class TMaterialList : public TUniversalList {
 public:
  using TUniversalList::TUniversalList;
};

inline constexpr uint8_t kMaterialKinds = 21;  // 0 to 20
inline constexpr uint8_t kKindWoodScrews = 1, kKindLaminateClamps = 3, kKindLaminateEndClamps = 4, kKindRails = 7,
                         kKindBaseRails = 13, kKindQuarnBleche = 16, kKindSogsicherungen = 19, kKindGummi = 20;

// The kind's file name ("crail.cdb"; kinds 19 and 20 end in ".db") and server
// method ("getRails"); empty for a kind outside 0 to 20.
std::string MaterialTableFile(uint8_t kind);
std::string MaterialServerMethod(uint8_t kind);

// The full path of the kind's file below a common files folder: the folder, a
// path delimiter when it has none at its end, "Trelmar Shared/Data/" and the
// file name. Empty for a kind outside 0 to 20.
std::string MaterialFileName(uint8_t kind, const std::string& commonFilesFolder);
// The same below the common files folder of this machine.
std::string MaterialFileName(uint8_t kind);

// Calls a method of the product-data server by name and answers its out
// Variant (the list as an object-store byte array). The default connects to
// the maker's server; tests record the calls.
using MaterialServerCall = std::function<platform::Variant(const std::string& method)>;
MaterialServerCall DefaultMaterialServer();

// Fills the list with the kind's articles. Local: the kind's file when it
// exists (a missing file reads nothing and leaves the list as it was).
// Online: the kind's method; a kind outside 0 to 20 calls nothing and leaves
// the list empty, and so does kind 20, which the server does not serve.
// A file or answer that the object store cannot read is shown as an error
// message and the list keeps what was read; a connection or call failure
// reaches the caller.
void LoadMaterialList(TMaterialList& list, bool local, uint8_t kind, const MaterialServerCall& server = {});

// Removes the articles that the kind's rules exclude, keeping the order:
// customer code 1 keeps the customer assignments 1 and 3, code 2 keeps 2 and
// 3, others keep all; kinds 1, 19 and 20 then keep only active articles;
// rails (7) keep those sold in region 1 for countries 0 to 2, else region 0;
// sheet-metal parts (16) keep those sold in region 3, 5, 6 or 4 for
// countries 0, 1, 2 or 3, all for other countries.
void FilterMaterialList(TMaterialList& list, uint8_t kind, int customerCode, uint8_t country);

}  // namespace planner
