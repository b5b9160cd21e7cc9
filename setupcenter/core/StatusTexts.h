#pragma once
// Sizes, times and speeds as the setup center shows them, and the texts of
// transfer, HTTP, binding and container codes, in the setup language.

#include <cstdint>
#include <string>

namespace setupcenter {

// "0 Bytes", "9999 Bytes", "9.77 KB", "100.0 KB", "10.00 MB", "10.0 MB", "100 MB"
// (the user's decimal separator).
std::string FormatSize(std::int32_t bytes);
// "59.9Sec.", "1Min.", "1Min. 0Sec.", "1Hrs. 30Min."; empty from one day on.
std::string FormatTime(std::uint32_t milliseconds);
// FormatSize + "/" + the seconds text.
std::string FormatSpeed(std::int32_t bytesPerSecond);
// The text of a transfer result code; "Error: " and the signed code when unknown.
std::string URLErrorText(std::int32_t code);
std::string HTTPStatusText(int code);
std::string BindStatusText(std::uint32_t code);
// Texts 68 to 77 for container codes 0 to 9, with "%s" for the file name.
std::string ContainerResultText(std::uint8_t code);

// Fills the one "%s" of a setup text.
std::string FormatWithName(const std::string& text, const std::string& name);

}  // namespace setupcenter
