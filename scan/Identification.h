#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

// The four fields of an IEEE 488.2 identification reply: maker, model, serial
// number, firmware.
using TIdentification = std::array<std::string, 4>;

// The reply's fields, when the reply, without the line end that closes it,
// splits at its commas into exactly four; none otherwise.
std::optional<TIdentification> SplitIdentification(std::string_view reply);

// Whether `query` is the identification query, whose reply splits so.
bool IsIdentificationQuery(const std::string& query);
