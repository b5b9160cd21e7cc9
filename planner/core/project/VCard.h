#pragma once
// Contacts from a vCard file (.vcf) that the user picks: versions 2.1, 3.0
// and 4.0, folded lines, quoted-printable and base64 values, UTF-8, UTF-16
// with byte-order mark and the Windows code page, several cards per file.
// Each card gives the five values of a contact-list entry:
//
//   name     FN; else the parts of N (prefix given additional family suffix);
//            else ORG
//   address  ORG as the first line when it is not already the name, then the
//            preferred ADR as label lines: street, extended address, post
//            office box, "postal-code locality", region, country; LABEL when
//            the card has no ADR. Lines are separated by CR LF.
//   phone    the preferred TEL that is not a fax number
//   fax      the preferred TEL of type FAX
//   e-mail   the preferred EMAIL
//
// "Preferred" is the lowest PREF value (4.0), a PREF type counting as 100 and
// no mark as 1000; the earlier property wins a tie.
//
// A file that breaks the format is refused as a whole, with the line it failed
// at, and gives no contact. No Qt here: the fuzz build links this reader.

#include <string>
#include <string_view>
#include <vector>

namespace planner {

struct VCardContact {
  std::string name;
  std::string address;
  std::string phone;
  std::string fax;
  std::string email;

  bool operator==(const VCardContact&) const = default;
};

struct VCardResult {
  std::vector<VCardContact> contacts;  // empty when refused
  int errorLine = 0;                   // 1-based physical line; 0 when the file was read
  std::string error;                   // the reason, in German; empty when read

  bool Ok() const { return error.empty(); }
};

// Reads every card of the bytes of a .vcf file.
VCardResult ReadVCards(std::string_view bytes);

// Reads a .vcf file; files above kMaxVCardFileBytes are refused unread.
inline constexpr size_t kMaxVCardFileBytes = 16u * 1024u * 1024u;
VCardResult ReadVCardFile(const std::string& path);

// The message for the user: "Die vCard-Datei >path< ist fehlerhaft (Zeile n): reason ...".
std::string VCardErrorMessage(const std::string& path, const VCardResult& result);

}  // namespace planner
