/*
 * Builds product lists as XML strings from the product files of the data folder. Each public
 * function hands a filler to Products, which owns the pugi document, lets the filler add entries
 * below the root and then serialises it. The fillers read through a ProductTableReader on a
 * DataFolderArticleSource, except for the clamp kinds, which WholeFile loads directly. Before a
 * kind is read, FileExists looks for its product file, so one absent file costs its own entries
 * and not the whole answer. AppendProduct writes every entry, which gives all kinds the same
 * fields. Nothing is kept between calls.
 */
#include "statics/service/ProductQueries.h"

#include <filesystem>

#include "objectstore/StoreBase.h"
#include "productstore/ProductDataFolder.h"
#include "statics/construction/ProductTableReader.h"
#include "statics/service/XMLProductsInterface.h"

namespace statics {

namespace {

namespace A = ArticleId;

// Passed as the customer group to the reader's calls. WholeFile does not use it, so the clamp
// kinds are listed whatever their group.
constexpr int32_t kKundengruppe = 1;

// The root and the product are handles to nodes of the document, which is why setters on const
// objects still change the output. The texts are copied into the document, so the list that owns
// the article may be freed before the document is saved.
void AppendProduct(const TXMLProductsType& root, const TUniversalObject* artikel, const char* type) {
  const TXMLProductType product = root.Add();
  product.SetItemNo(SimpleXmlEncode(article::ReadText(artikel, A::ItemNo)));
  product.SetType(SimpleXmlEncode(type));
  const TXMLArticleNameType name = product.ArticleName();
  name.SetDE(SimpleXmlEncode(article::ReadText(artikel, A::DescriptionDEU)));
  name.SetEN(SimpleXmlEncode(article::ReadText(artikel, A::DescriptionENG)));
  name.SetES(SimpleXmlEncode(article::ReadText(artikel, A::DescriptionESP)));
  name.SetFR(SimpleXmlEncode(article::ReadText(artikel, A::DescriptionFRA)));
  name.SetIT(SimpleXmlEncode(article::ReadText(artikel, A::DescriptionITA)));
}

void AppendAll(const TXMLProductsType& root, const TUniversalList& liste, const char* type) {
  for (int32_t i = 0; i < liste.Count(); ++i) AppendProduct(root, liste.At(i), type);
}

// Whether the kind's product file exists; a missing one is reported and its kind left out.
template <class TList>
bool FileExists() {
  const std::filesystem::path path = ProductDataFilePath(TList::DataFileName);
  // With an error_code the test does not throw; a path that cannot be examined gives false and is
  // treated like a missing file.
  std::error_code ec;
  if (std::filesystem::exists(path, ec)) return true;
  ShowStoreMessage(StoreFormat(storemsg::FileNotFound, {path.string()}), platform::DialogType::Error,
                   platform::ButtonOK);
  return false;
}

// Appends the articles that `read` gives, when the kind's file exists.
template <class TList, class Read>
void Listing(const TXMLProductsType& root, const char* type, Read&& read) {
  // The test has to come before read(), which would otherwise run against an absent file.
  // Returning here drops this kind only; the caller goes on with the next one.
  if (!FileExists<TList>()) return;
  const std::unique_ptr<TList> liste = read();
  AppendAll(root, *liste, type);
}

// Every article of a product file, unfiltered.
template <class TList>
void WholeFile(const TXMLProductsType& root, const char* type) {
  if (!FileExists<TList>()) return;
  TList liste;
  LoadFromDataFolder(liste);
  AppendAll(root, liste, type);
}

// The document must outlive the filler, whose handles point into it, and is saved only after the
// filler returns. A filler that returns early still gives a valid answer: a document without
// entries.
template <class Fill>
std::string Products(Fill&& fill) {
  pugi::xml_document document;
  fill(GetProducts(document));
  return xml::SaveDocument(document, true);
}

}  // namespace

std::string ProductsAllItems() {
  return Products([](const TXMLProductsType& root) {
    DataFolderArticleSource source;
    ProductTableReader reader(source);
    const int32_t g = kKundengruppe;
    Listing<TNuts>(root, "Nut", [&] { return reader.ReadNuts(g); });
    Listing<TQuarnBleche>(root, "QuarnBlech", [&] { return reader.ReadQuarnBleche(g, 0); });
    Listing<TBrackets>(root, "Bracket", [&] { return reader.ReadBrackets(g); });
    Listing<TWoodScrews>(root, "Screw", [&] { return reader.ReadWoodScrew(g); });
    Listing<TRailFasteners>(root, "Fastener", [&] { return reader.ReadRailFastener(g); });
    // One read per value 1 to 5, each appended as it comes. Nothing merges the passes, so an
    // article the reader returns for two values is listed twice.
    for (int32_t deckung = 1; deckung <= 5; ++deckung) {
      Listing<THangerBolts>(root, "Hangerbolt", [&] { return reader.ReadHangerbolts(deckung, g); });
    }
    for (int32_t deckung = 1; deckung <= 5; ++deckung) {
      Listing<TRoofHooks>(root, "Roofhook", [&] { return reader.ReadRoofhook(deckung, g, kJedeBefestigungsart, false); });
    }
    Listing<TLumoraHooks>(root, "QuarnAdapter", [&] { return reader.ReadAdapter(0, g); });
    Listing<TLumoraHooks>(root, "QuarnAdapter", [&] { return reader.ReadAdapter(1, g); });
    Listing<TPavrocks>(root, "Pavrock", [&] { return reader.ReadPavrock(g); });
    Listing<TSlippingProtections>(root, "SlippingProtection", [&] { return reader.ReadSlippingProtection(g); });
    // Rails, telescope rails and splices are read per base rail id. Without the base rail file
    // there are no ids, and these three kinds stay out as well.
    if (FileExists<TBaseRails>()) {
      const std::unique_ptr<TBaseRails> basisschienen = reader.ReadBaseRail(g, 0);
      for (int32_t i = 0; i < basisschienen->Count(); ++i) {
        const int32_t id = TBaseRails::GetBaseRailID(basisschienen->At(i));
        Listing<TRails>(root, "Rail", [&] { return reader.ReadRail(id, 0, g); });
        Listing<TTelescopeRails>(root, "TelescopeRail", [&] { return reader.ReadTelescopeRail(id, g); });
        Listing<TRailSplices>(root, "Splice", [&] { return reader.ReadRailSplice(id, g); });
      }
    }
    WholeFile<TModuleEndClamps>(root, "ModulEndClamp");
    WholeFile<TModuleClamps>(root, "ModulClamp");
  });
}

std::string ProductsQAdapter(int32_t Modulausrichtung) {
  return Products([&](const TXMLProductsType& root) {
    DataFolderArticleSource source;
    ProductTableReader reader(source);
    Listing<TLumoraHooks>(root, "QuarnAdapter", [&] { return reader.ReadAdapter(Modulausrichtung, kKundengruppe); });
  });
}

std::string ProductsQBleche(int32_t Position) {
  struct Lage {
    TBlechTyp typ;
    const char* type;
  };
  // Indexed by Position, so the order of the rows is part of the interface: Position 4 picks
  // btFueller and the type text "QuarnBlechDichtungUnten".
  static constexpr Lage kLagen[] = {{btOben, "QuarnBlechOben"},
                                    {btUnten, "QuarnBlechUnten"},
                                    {btLinks, "QuarnBlechLinks"},
                                    {btRechts, "QuarnBlechRechts"},
                                    {btFueller, "QuarnBlechDichtungUnten"},
                                    {btAbdichtungSeitlich, "QuarnBlechDichtungSeitlich"},
                                    {btAbdichtungOben, "QuarnBlechDichtungOben"}};
  return Products([&](const TXMLProductsType& root) {
    // The range test stands first: it keeps the index into the seven rows valid, and an unknown
    // position reports no missing file.
    if (Position < 0 || Position > 6 || !FileExists<TQuarnBleche>()) return;
    const Lage& lage = kLagen[Position];
    DataFolderArticleSource source;
    ProductTableReader reader(source);
    const std::unique_ptr<TQuarnBleche> bleche = reader.ReadQuarnBleche(kKundengruppe, 0);
    for (int32_t i = 0; i < bleche->Count(); ++i) {
      const TUniversalObject* blech = bleche->At(i);
      if (TQuarnBleche::GetAttachmentSystemSet(blech).test(1) && TQuarnBleche::GetBlechTyp(blech) == lage.typ) {
        AppendProduct(root, blech, lage.type);
      }
    }
  });
}

}  // namespace statics
