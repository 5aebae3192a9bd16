#!/bin/sh
# The picture decoder VOLTRIM_REAL_DECODER, each of whose starts leaves a line
# in the file VOLTRIM_DECODER_STARTS.
echo "$$" >> "$VOLTRIM_DECODER_STARTS"
exec "$VOLTRIM_REAL_DECODER"
