#pragma once

// Conversions between the core's UTF-8 and the UTF-16 of the Windows API.
#include <string>
#include <string_view>

std::wstring WideOf(std::string_view utf8);
std::string Utf8Of(std::wstring_view wide);
