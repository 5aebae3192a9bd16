#!/usr/bin/python3
"""A stand-in for the picture decoder that misbehaves in one named way, as a
decoder that a picture took over might. It speaks the decoder's link on its
standard input and output: a request header (format, width, height, processor
seconds, size) and the file's bytes in; a reply header (status, width, height,
format, size) and the rows or the reason out.

VOLTRIM_STANDIN_DECODER names the failure:
  answers-twice        refuses each picture, and says it again in the same breath
  answers-unasked      refuses each picture; once the file VOLTRIM_STANDIN_GO
                       exists it sends, unasked, the answer of a green 1 x 1
                       picture, then takes the file away
  decodes-then-speaks   sends each picture asked for, white, and says more in the same breath
  works-then-stalls    takes a little processor time over each picture, then
                       writes the time of its clock (CLOCK_MONOTONIC, in seconds)
                       into the file VOLTRIM_STANDIN_STALLED and waits on nothing
  spins-past-its-limit raises its own processor limit and never answers
  grows-past-its-limit raises its own address-space limit to the most it may,
                       and takes a gigabyte
"""
import os
import resource
import struct
import sys
import time

REQUEST = struct.Struct("=8siiii")
REPLY = struct.Struct("=iiiii")
REFUSED, DECODED = 1, 0
FORMAT_ARGB32 = 5  # QImage::Format_ARGB32
OUT_OF_MEMORY = 70


def read(size):
    data = b""
    while len(data) < size:
        try:
            piece = os.read(0, size - len(data))
        except OSError:
            piece = b""
        if not piece:
            sys.exit(0)
        data += piece
    return data


def write(data):
    while data:
        data = data[os.write(1, data):]


def refusal(text):
    reason = text.encode()
    return REPLY.pack(REFUSED, 0, 0, 0, len(reason)) + reason


def main():
    mode = os.environ.get("VOLTRIM_STANDIN_DECODER", "")
    while True:
        _, width, height, _, size = REQUEST.unpack(read(REQUEST.size))
        read(size)
        if mode == "answers-twice":
            write(refusal("first answer") + refusal("second answer"))
        elif mode == "answers-unasked":
            write(refusal("first answer"))
            go = os.environ["VOLTRIM_STANDIN_GO"]
            while not os.path.exists(go):
                time.sleep(0.01)
            write(REPLY.pack(DECODED, 1, 1, FORMAT_ARGB32, 4) + b"\x00\xff\x00\xff")
            os.remove(go)
        elif mode == "decodes-then-speaks":
            rows = b"\xff" * (width * height * 4)
            write(REPLY.pack(DECODED, width, height, FORMAT_ARGB32, len(rows)) + rows + refusal("more"))
        elif mode == "works-then-stalls":
            start = time.process_time()
            while time.process_time() - start < 0.1:
                pass
            with open(os.environ["VOLTRIM_STANDIN_STALLED"], "w") as stalled:
                stalled.write(repr(time.monotonic()))
            while True:
                time.sleep(60)
        elif mode == "spins-past-its-limit":
            resource.setrlimit(resource.RLIMIT_CPU, (resource.RLIM_INFINITY, resource.RLIM_INFINITY))
            while True:
                pass
        elif mode == "grows-past-its-limit":
            _, hard = resource.getrlimit(resource.RLIMIT_AS)
            resource.setrlimit(resource.RLIMIT_AS, (hard, hard))
            try:
                taken = bytearray(1 << 30)
            except MemoryError:
                sys.exit(OUT_OF_MEMORY)
            write(refusal("took %d bytes" % len(taken)))
        else:
            write(refusal("no such failure: " + mode))


main()
