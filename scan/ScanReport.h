#pragma once

#include "BusScan.h"

#include <string>

// The scan for people: one row for each instrument (and for each board that
// exists without one), columns aligned; the reply in its four identification
// fields, or as it came when it does not split into four.
std::string TableReport(const TBusScan& scan);

// The scan for programs: one JSON document with every board searched.
std::string JsonReport(const TBusScan& scan);
