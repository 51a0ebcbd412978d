/*
 * Builds the default bench in code, so it needs no file and cannot fail on a parse.
 */
#include "DefaultBench.h"

#include <utility>

namespace gpibsim {
namespace {

Instrument Identifying(gpib::Address address, std::string identity)
{
    Instrument instrument;
    instrument.address = address;
    // The newline is part of the reply the instrument sends.
    instrument.reply = std::move(identity) + "\n";
    return instrument;
}

}  // namespace

Bench DefaultBench()
{
    Board first;
    first.number = 0;
    // Addresses differ within a board, and the boards differ in number, as the plain reader
    // demands of a bench file.
    first.instruments = {
        Identifying(5, "QUILLMERE INSTRUMENTS,QM-4410 Digital Multimeter,QM44A0193,2.07"),
        Identifying(9, "TAVRIN METROLOGY,TPS-330 Power Supply,T330-58812,1.4.2"),
        Identifying(22, "BRASK-ODELL,BO-118 Frequency Counter,BO11800461,3.1"),
    };

    Board second;
    second.number = 1;
    second.instruments = {
        Identifying(3, "NOLLWAY SYSTEMS,NW-7200 Signal Generator,NW72-00027,5.0.1"),
    };

    Bench bench;
    bench.boards = {std::move(first), std::move(second)};
    return bench;
}

}  // namespace gpibsim
