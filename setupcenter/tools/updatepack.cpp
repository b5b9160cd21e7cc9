// updatepack: makes what the update server serves.
//
//   updatepack keygen SECRET_KEY_FILE PUBLIC_KEY_FILE
//   updatepack tree --key SECRET_KEY_FILE [--set NAME] [--special TOKEN] [--top NAME]
//                   [--main-url URL] [--register RELATIVE_PATH]... [--optional RELATIVE_PATH]...
//                   [--release ORDER] SOURCE_FOLDER OUTPUT_FOLDER
//   updatepack file --key SECRET_KEY_FILE SOURCE_FILE CONTAINER      (a signed container, e.g. a licence text)
//   updatepack sign --key SECRET_KEY_FILE FILE...                     (writes FILE.sig)
//
// A release ORDER (a positive whole number) must grow from release to release:
// the updater refuses a catalogue older than one it received. Without it the
// packing time (seconds since 1970) is the order.
// Everything written is readable by everyone, so a web server can serve it.
//
// Exit code 0 on success, 1 on failure, 2 on wrong use.

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "setupcenter/core/UpdateSignature.h"
#include "setupcenter/core/UpdateTreePacker.h"

using namespace setupcenter;

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: updatepack keygen SECRET_KEY_FILE PUBLIC_KEY_FILE\n"
               "       updatepack tree --key SECRET_KEY_FILE [--set NAME] [--special TOKEN] [--top NAME]\n"
               "                       [--main-url URL] [--register RELATIVE_PATH]... [--optional RELATIVE_PATH]...\n"
               "                       [--release ORDER] SOURCE_FOLDER OUTPUT_FOLDER\n"
               "       updatepack file --key SECRET_KEY_FILE SOURCE_FILE CONTAINER\n"
               "       updatepack sign --key SECRET_KEY_FILE FILE...\n");
  return 2;
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "updatepack: %s\n", message.c_str());
  return 1;
}

bool ParseReleaseOrder(const std::string& text, std::int64_t& order) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), order);
  return ec == std::errc() && end == text.data() + text.size() && order > 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string command = argv[1];
  std::vector<std::string> args(argv + 2, argv + argc);

  if (command == "keygen") {
    if (args.size() != 2) return Usage();
    UpdatePublicKey publicKey{};
    UpdateSecretKey secretKey{};
    GenerateUpdateKeyPair(publicKey, secretKey);
    if (!WriteKeyFile(args[0], secretKey.data(), secretKey.size())) return Fail("cannot write " + args[0]);
    if (!WriteKeyFile(args[1], publicKey.data(), publicKey.size())) return Fail("cannot write " + args[1]);
    return 0;
  }

  UpdateTreeOptions options;
  std::string keyFile;
  std::vector<std::string> positional;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&]() -> const std::string* { return i + 1 < args.size() ? &args[++i] : nullptr; };
    const std::string* v = nullptr;
    if (a == "--key" && (v = value())) keyFile = *v;
    else if (a == "--set" && (v = value())) options.programSet = *v;
    else if (a == "--special" && (v = value())) options.specialDir = *v;
    else if (a == "--top" && (v = value())) options.topLevelName = *v;
    else if (a == "--main-url" && (v = value())) options.mainURL = *v;
    else if (a == "--register" && (v = value())) options.registerLibraries.push_back(*v);
    else if (a == "--optional" && (v = value())) options.optionalFiles.push_back(*v);
    else if (a == "--release" && (v = value())) {
      if (!ParseReleaseOrder(*v, options.releaseOrder)) return Fail("not a release order (a positive whole number): " + *v);
    }
    else if (!a.empty() && a[0] == '-') return Usage();
    else positional.push_back(a);
  }
  if (keyFile.empty()) return Usage();
  const auto secretKey = ReadSecretKeyFile(keyFile);
  if (!secretKey) return Fail("no secret key in " + keyFile);
  options.secretKey = *secretKey;

  std::string error;
  if (command == "tree") {
    if (positional.size() != 2) return Usage();
    options.sourceFolder = positional[0];
    options.outputFolder = positional[1];
    if (!PackUpdateTree(options, error)) return Fail(error);
    return 0;
  }
  if (command == "file") {
    if (positional.size() != 2) return Usage();
    if (!PackSignedFile(positional[0], positional[1], *secretKey, error)) return Fail(error);
    return 0;
  }
  if (command == "sign") {
    if (positional.empty()) return Usage();
    for (const auto& file : positional)
      if (!WriteSignatureFile(file, *secretKey)) return Fail("cannot sign " + file);
    return 0;
  }
  return Usage();
}
