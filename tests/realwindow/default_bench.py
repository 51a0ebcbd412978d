"""The simulator's own bench, which it serves when no bench file is named, as
the explorer shows it: the tree fully opened, and for each instrument node the
lines a click on it puts in the pane."""

TREE = ["My Computer", "GPIB0", "INST0, Addr 5", "INST1, Addr 9", "INST2, Addr 22", "GPIB1", "INST0, Addr 3"]

INSTRUMENT_LINES = {
    "INST0, Addr 5": ["Device Name = INST0", "GPIB Address = 5",
                      "QUILLMERE INSTRUMENTS,QM-4410 Digital Multimeter,QM44A0193,2.07"],
    "INST1, Addr 9": ["Device Name = INST1", "GPIB Address = 9",
                      "TAVRIN METROLOGY,TPS-330 Power Supply,T330-58812,1.4.2"],
    "INST2, Addr 22": ["Device Name = INST2", "GPIB Address = 22",
                       "BRASK-ODELL,BO-118 Frequency Counter,BO11800461,3.1"],
    "INST0, Addr 3": ["Device Name = INST0", "GPIB Address = 3",
                      "NOLLWAY SYSTEMS,NW-7200 Signal Generator,NW72-00027,5.0.1"],
}
