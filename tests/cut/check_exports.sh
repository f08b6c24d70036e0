#!/bin/sh
# The shared engine must export its three entry points and no other symbol.
set -eu
symbols=$(nm -D --defined-only "$1" | awk '{print $NF}' | sort)
expected=$(printf '%s\n' cut_best cut_calculate cut_lower_bound)
if [ "$symbols" != "$expected" ]; then
    echo "exported symbols:"; echo "$symbols"
    exit 1
fi
