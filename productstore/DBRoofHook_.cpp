/*
 * Creates roof hooks in two steps: the list item is made first, then a shared helper fills in its
 * starting values.
 */
#include "productstore/DBRoofHook_.h"

namespace A = ArticleId;

namespace article {

// Lumora hooks start with these values too, so a change here affects both kinds. Substructure
// flags, BefestigungsArt, Bracket2ItemNo and AnVertSchiene are not written.
void WriteRoofHookDefaults(TUniversalObject* item) {
  WriteTexts(item,
             {A::ItemNo, A::DescriptionDEU, A::DescriptionENG, A::DescriptionFRA, A::DescriptionESP, A::DescriptionITA,
              A::BaseUnitOfMeasure, A::TypeOfArticle, A::BaseArticle, A::Manufacturer, A::DesignationManufacturer,
              A::Picture, A::Material, A::Color, A::ScrewItemNo, A::BracketItemNo},
             "");
  // Includes the three coverings for which TRoofHooks has setters but no getters.
  WriteBooleans(item,
                {A::IsActive, A::ForPfanne, A::ForSchiefer, A::ForBiberschwanz, A::ForBlechfalz, A::ForSandwich,
                 A::ForTrapez, A::ForWelleternit, A::HookFactoryFlag},
                false);
  WriteLongInt(item, A::NumberOfPiecesInArticle, 1);
  WriteLongInt(item, A::NoOfScrews, 0);
  WriteDoubles(item,
               {A::Price, A::LengthMM, A::WidthMM, A::HeightMM, A::WeightPerPiece, A::StrainPressureSuctionParallelKN,
                A::StrainPressureVerticalKN, A::StrainSuctionVerticalKN, A::SizeOfScrews},
               0.0);
}

}  // namespace article

TUniversalObject* TRoofHooks::NewItem(TUniversalList& list) {
  TUniversalObject* item = article::NewItem(list, ItemKey, ItemName);
  article::WriteRoofHookDefaults(item);
  return item;
}
