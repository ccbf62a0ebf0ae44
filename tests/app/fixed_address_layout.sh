#!/bin/sh
# The Wine test processes inherit ctest's personality, and it must have address randomisation
# off: scripts/wine-prefix says why, and turns it off for the whole run.
if [ "${ORVELA_ADDRESS_LAYOUT:-}" = random ]; then
  echo "skipped: this machine forbids turning address randomisation off"
  exit 77
fi
personality=$(cat /proc/self/personality) || exit 1
if [ $((0x$personality & 0x0040000)) -eq 0 ]; then
  echo "address randomisation is on (personality $personality): about one Wine start in some" \
       "thousands will end at once; run the tests through scripts/test"
  exit 1
fi
