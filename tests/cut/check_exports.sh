#!/bin/sh
# The shared engine must export cut_calculate and no other symbol.
set -eu
symbols=$(nm -D --defined-only "$1" | awk '{print $NF}' | sort)
if [ "$symbols" != "cut_calculate" ]; then
    echo "exported symbols:"; echo "$symbols"
    exit 1
fi
