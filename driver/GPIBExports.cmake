# The exports of a GPIB driver library that the program binds, in the order it
# looks them up: first the three status cells, 32-bit signed integers that the
# program reads after a call, then the functions, each of the type
# gpib::<name>Fn of GPIBInterface.h. The driver's table of entry points and
# the simulated driver's export list are both made from these lists.
set(GPIB_DRIVER_CELLS user_ibsta user_iberr user_ibcnt)
set(GPIB_DRIVER_FUNCTIONS DevClear FindLstn ibonl ReadStatusByte Receive Send SendIFC WaitSRQ ibfind)
set(GPIB_DRIVER_EXPORTS ${GPIB_DRIVER_CELLS} ${GPIB_DRIVER_FUNCTIONS})
