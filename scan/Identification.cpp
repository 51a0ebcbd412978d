/*
 * Cuts an identification reply into its comma-separated fields and knows the query that asks for
 * one.
 */
#include "Identification.h"

std::optional<TIdentification> SplitIdentification(std::string_view reply)
{
    while (!reply.empty() && (reply.back() == '\n' || reply.back() == '\r'))
        reply.remove_suffix(1);
    TIdentification fields;
    for (std::size_t field = 0; field < fields.size(); ++field) {
        const std::size_t comma = reply.find(',');
        const bool lastField = field + 1 == fields.size();
        // Fails "A,B,C" at field 2, where a comma is missing, and "A,B,C,D,E" at field 3, where
        // one is left over.
        if ((comma == std::string_view::npos) != lastField)
            return std::nullopt;
        fields[field] = reply.substr(0, comma);
        if (!lastField)
            reply.remove_prefix(comma + 1);
    }
    return fields;
}

bool IsIdentificationQuery(const std::string& query)
{
    return query == "*IDN?";
}
