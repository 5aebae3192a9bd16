#!/usr/bin/env python3
"""Writes the seeds of the fuzz targets whose inputs are binary or need
computed parts (CRCs, checksums, lengths), one folder per target:

    make-seeds.py SOURCE_FOLDER OUTPUT_FOLDER

The seeds of plain text formats are kept as files in tests/fuzz/seeds.
"""

import os
import sqlite3
import struct
import sys
import tempfile
import zipfile
import zlib


def crc16(data, crc=0):
    """CRC-16/KERMIT: reflected polynomial 0x8408, no final XOR."""
    for byte in data:
        crc ^= byte
        for _ in range(8):
            crc = (crc >> 1) ^ 0x8408 if crc & 1 else crc >> 1
    return crc


def u16(value):
    return struct.pack("<H", value & 0xFFFF)


def u32(value):
    return struct.pack("<I", value & 0xFFFFFFFF)


def piece(data, wide=False):
    """A piece of a fuzz input: its length (one byte, or two), then the bytes."""
    return (u16(len(data)) if wide else bytes([len(data)])) + data


# ---- Live telemetry frames (the frame bytes after the 8 bytes of time) ----

CLEAR_ID = 0x00024D07  # the second byte marks a device that sends in clear


def telemetry_frame(kind, device, payload, source=0x7E, frame_type=0x0F):
    length = 6 + len(payload)
    return bytes([source, frame_type, (kind << 6) | (length & 0x3F)]) + u32(device) + b"\x21" + payload


def text_frame(param, label, unit=b""):
    return telemetry_frame(0, CLEAR_ID, bytes([param, (len(label) << 3) | len(unit)]) + label + unit)


def data_frame(items):
    return telemetry_frame(1, CLEAR_ID, items)


def message_frame(extra, message_class, text):
    return telemetry_frame(2, CLEAR_ID, bytes([extra, (message_class << 5) | len(text)]) + text)


def alarm_frame(character):
    return bytes([0x00, 0x00, 0x23, character])


LIVE_FRAMES = [
    text_frame(0, b"Dev"),
    text_frame(1, b"Volt", b"V"),
    text_frame(2, b"Temp", b"C"),
    data_frame(bytes([0x10, 0x05, 0x20, 0x06])),
    data_frame(bytes([0x14, 0x10, 0x27, 0x00, 0x28, 0x01, 0x02, 0x03])),
    data_frame(bytes([0x0C, 0x11, 0x44, 0x33, 0x22, 0x11, 0x40])),
    message_frame(9, 3, b" Low "),
    alarm_frame(0x41),
]


# ---- The Morlink bus ----

def bus_frame(packet, header=0x3B):
    frame = bytes([header, 1, len(packet) + 5]) + packet
    return frame + u16(crc16(frame))


def device_info(sequence, device, hw, name, extensions=0, minor=10, major=2):
    data = u32(device) + u16(hw) + bytes([1, extensions]) + name.ljust(12, b"\0")[:12] + bytes([minor, major])
    return bytes([sequence, ord("@"), len(data)]) + data


def telemetry_answer(sequence, record):
    return bytes([sequence, ord(":"), len(record)]) + record


def read_answer(sequence, address, items):
    data = u32(address) + items
    return bytes([sequence, ord("W"), len(data)]) + data


# ---- The Quomax terminal ----

def terminal_frame(payload, sequence=1):
    frame = bytes([0x3C, 2]) + u16(len(payload) + 7) + bytes([sequence]) + payload
    return frame + u16(crc16(frame))


def entry(tag, value):
    return bytes([tag]) + u16(len(value)) + value


def record(record_type, data, timestamp, marker=0xF0):
    return bytes([marker, 0, len(data) + 8, record_type]) + data + u32(timestamp)


def recording():
    """A recording whose records carry the live frames (from their third byte on)."""
    return b"".join(record(0xA0 if i % 2 else 0xB0, frame[2:], i * 250) for i, frame in enumerate(LIVE_FRAMES[:7]))


SECTOR = 512


def flash_image():
    """Identification, section table, active-FAT block and sectors of a small terminal."""
    identity = b"QuomaxTerminal".ljust(16, b"\0")
    identity += b"H" + u16(0x0321) + b"S" + u16(0x0123) + b"A" + u16(0x0031) + b"P" + u16(0x1001)
    # Section: (first FAT sector, data start, data sectors).
    layout = [(1, 2, 2), (4, 5, 1), (6, 7, 2), (9, 10, 1), (11, 12, 4)]
    table = u32(0x0102)
    for fat, start, length in layout:
        table += u32(fat) + u32(fat + 40) + u32(1) + u32(start) + u32(length)
    table = table.ljust(616, b"\0")
    active = bytes([1, 1, 1, 2, 1]).ljust(560, b"\0")
    sectors = bytearray(b"\xFF" * (16 * SECTOR))

    def put(sector, data):
        sectors[sector * SECTOR:sector * SECTOR + len(data)] = data

    # Section 0: one sensor-description block for a device.
    put(layout[0][0], (u16(0x0031) + u16(0x1001)).ljust(SECTOR, b"\0"))
    descriptions = b""
    for param, label, unit in [(1, b"Alt", b"m"), (2, b"Climb", b"m/s"), (3, b"Temp", b"C")]:
        descriptions += (bytes([param + 1, (len(label) << 3) | len(unit)]) + label + unit).ljust(20, b"\0")
    put(layout[0][1], descriptions)

    def fat_entry(start, length, name, flags=0x8000, ident=1):
        return u16(flags) + u16(ident) + u32(start) + u32(length) + name.ljust(12, b"\0") + u32(0x58563C00) + u16(0) + b"\0\0"

    # Section 2: a sound file; section 4: two recordings and a hole.
    put(layout[2][0], fat_entry(0, 700, b"beep.wav"))
    put(layout[2][1], bytes(range(256)) * 2)
    data = recording()
    put(layout[4][0], fat_entry(0, len(data), b"REC001.LOG") + fat_entry(2, 40, b"OLD.LOG", 0x7FFF, 2)
        + fat_entry(2, len(data), b"REC002.LOG", ident=3))
    put(layout[4][1], data)
    put(layout[4][1] + 2, data)
    return identity, table, active, bytes(sectors)


# ---- Firmware ----

def firmware_record(record_type, body):
    return bytes([((len(body) >> 4) & 0xF0) | record_type, len(body) & 0xFF]) + body


def record_body(record_type, content):
    return bytes([record_type]) + u16(len(content)) + content


def firmware_image():
    records = [
        firmware_record(3, record_body(3, u32(4096))),
        firmware_record(1, record_body(1, u32(0x8000) + bytes(range(64)))),
        firmware_record(2, record_body(2, u32(0x8040) + bytes(range(32)))),
        firmware_record(5, record_body(5, u16(0xBEEF))),
    ]
    return b"VOLTRIM FIRMWARE"[:16] + b"".join(records) + b"\0", records


def boot_loader_reply(tag, content=b"", key=0x3A):
    plain = tag + content
    scrambled = bytes((((b ^ key) - 0x5C) & 0xFF) for b in plain)
    line = bytes([0xAD, key, len(plain)]) + scrambled
    return line + u16(crc16(line, 0x7777))


def catalogue_file(image):
    """A firmware catalogue as the update server delivers it."""
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "updates.sqlite")
        db = sqlite3.connect(path)
        db.execute("CREATE TABLE files (hw_id INTEGER, sw_id INTEGER, variant INTEGER, name TEXT, desc_en TEXT,"
                   " desc_cz TEXT, desc_de TEXT, desc_fr TEXT, date TEXT, data BLOB)")
        for sw_id, variant in ((0x0102, 0), (0x0103, 0), (0x0200, 1)):
            db.execute("INSERT INTO files VALUES (784, ?, ?, 'Vario', 'New', '', 'Neu', '', '2024-01-02', ?)",
                       (sw_id, variant, image))
        db.commit()
        db.close()
        with open(path, "rb") as data:
            return data.read()


# ---- The Poslog logger ----

def poslog_command(command, body):
    """The logger's reply to a command, sealed by the poslog target, as a piece."""
    return b"\x01" + piece(bytes([0x3C, 0x01, 0, command]) + body)


def poslog_silence():
    """A moment without input on the poslog target's line: an empty piece."""
    return b"\x00" + piece(b"")


def poslog_reply(command, first, count, track, impulse, day, month, year, text, kind=1):
    """A reply of the logger as the poslog target seals it: a control byte 1, then the reply's
    header, version, a length byte (set by the target), command, fields and text, without the CRC
    (appended by the target), as a piece."""
    body = bytes([0x3C, 0x01, 0, command]) + u32(first) + u32(count) + bytes([0, kind, len(text)])
    body += u16(track) + u16(impulse) + bytes([day, month, year]) + bytes(6) + text + b"\0"
    return b"\x01" + piece(body)


# ---- Backup archives ----

def zip_archive(items):
    """A zip file of (name, data, unix mode) items, names stored as given."""
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "backup.zip")
        with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as archive:
            for name, data, mode in items:
                info = zipfile.ZipInfo(name, (2024, 5, 1, 10, 0, 0))
                info.external_attr = mode << 16
                info.compress_type = zipfile.ZIP_DEFLATED if len(data) > 20 else zipfile.ZIP_STORED
                archive.writestr(info, data)
        with open(path, "rb") as data:
            return data.read()


def nmea(body):
    checksum = 0
    for byte in body:
        checksum ^= byte
    return b"$" + body + b"*%02X\r\n" % checksum


# ---- Images from the network ----

def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def png(width, height, rows=None):
    """An RGBA PNG of zeros, with only its first rows when given: enough for a
    decoder to make the whole picture before it finds the rest missing."""
    data = b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    pixels = b"".join(b"\x00" + bytes(4 * width) for _ in range(height if rows is None else rows))
    return data + png_chunk(b"IDAT", zlib.compress(pixels)) + png_chunk(b"IEND", b"")


def png_of_text_chunks(chunks):
    """A 16 x 16 PNG with chunks zTXt before its pixels, each a text that
    inflates to 7 MB, which the decoder reads into the picture."""
    text = zlib.compress(b"a" * 7000000, 9)
    base = png(16, 16)
    texts = b"".join(png_chunk(b"zTXt", b"Comment%d\x00\x00" % i + text) for i in range(chunks))
    return base[:33] + texts + base[33:]


def png_with_data_after_rows(megabytes):
    """A 16 x 16 PNG whose compressed rows go on with megabytes of zeros,
    which the decoder inflates to reach the end of the stream."""
    rows = b"".join(b"\x00" + bytes(64) for _ in range(16))
    compressor = zlib.compressobj(9)
    data = compressor.compress(rows) + compressor.flush(zlib.Z_FULL_FLUSH)
    # A full flush starts each piece afresh: one piece stands for all.
    zeros = compressor.compress(bytes(1 << 20)) + compressor.flush(zlib.Z_FULL_FLUSH)
    data += zeros * megabytes + compressor.flush(zlib.Z_FINISH)[:-4]
    # The checksum of the rows and all the zeros: zeros add the first sum to the second.
    checksum = zlib.adler32(rows)
    first, second = checksum & 0xFFFF, checksum >> 16
    second = (second + (megabytes << 20) * first) % 65521
    data += struct.pack(">I", (second << 16) | first)
    header = struct.pack(">IIBBBBB", 16, 16, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header) + png_chunk(b"IDAT", data) + png_chunk(b"IEND", b"")


def gif_of_long_codes(codes):
    """A 16 x 16 GIF whose LZW codes build strings one pixel longer each until
    the table is full, then stand codes times for the longest, 3839 pixels."""
    out = bytearray()
    bits = 0
    count = 0

    def put(code, size):
        nonlocal bits, count
        bits |= code << count
        count += size
        while count >= 8:
            out.append(bits & 0xFF)
            bits >>= 8
            count -= 8

    size = 9
    put(256, size)
    put(0, size)
    following = 258
    while following < 4096:
        put(following, size)
        following += 1
        if following == 1 << size and size < 12:
            size += 1
    for _ in range(codes):
        put(4095, 12)
    put(257, 12)
    if count:
        out.append(bits & 0xFF)
    blocks = b"".join(bytes([len(out[i:i + 255])]) + bytes(out[i:i + 255]) for i in range(0, len(out), 255))
    palette = bytes(3) + b"\xff" * (255 * 3)
    return (b"GIF89a" + u16(16) + u16(16) + b"\xf7\x00\x00" + palette + b"," + u16(0) + u16(0) + u16(16)
            + u16(16) + b"\x00" + b"\x08" + blocks + b"\x00;")


def bitmap(width, height, in_icon=False, header_size=40):
    """A 32-bit bitmap's information header and pixels; an icon's has its mask below."""
    if header_size == 12:
        info = u32(12) + u16(width) + u16(height) + u16(1) + u16(32)
    else:
        info = u32(header_size) + u32(width) + u32(height * (2 if in_icon else 1)) + u16(1) + u16(32)
        info += bytes(header_size - len(info))
    pixels = bytes(4 * width * height)
    if in_icon:
        pixels += bytes(((width + 31) // 32) * 4 * height)
    return info + pixels


def bmp(width, height, header_size=40):
    content = bitmap(width, height, header_size=header_size)
    return b"BM" + u32(14 + len(content)) + u32(0) + u32(14 + header_size) + content


def icon(pictures, side=256):
    """An icon file of the pictures, each listed as side x side (256 written as 0)."""
    directory = u16(0) + u16(1) + u16(len(pictures))
    offset = 6 + 16 * len(pictures)
    for picture in pictures:
        directory += bytes([side % 256, side % 256, 0, 0]) + u16(1) + u16(32) + u32(len(picture)) + u32(offset)
        offset += len(picture)
    return directory + b"".join(pictures)


def gif(screen, frames):
    """A GIF of the screen and frames (left, top, width, height), each with one pixel of data."""
    data = b"GIF89a" + u16(screen[0]) + u16(screen[1]) + b"\x80\x00\x00" + b"\xff\xff\xff\x00\x00\x00"
    for left, top, width, height in frames:
        data += b"\x21\xf9\x04\x00\x0a\x00\x00\x00"
        data += b"," + u16(left) + u16(top) + u16(width) + u16(height) + b"\x00" + b"\x02\x02\x44\x01\x00"
    return data + b";"


def jpeg_header(width, height):
    """A JPEG's markers up to a baseline frame header, and no scan."""
    return (b"\xff\xd8\xff\xe0" + struct.pack(">H", 16) + b"JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00"
            + b"\xff\xc0" + struct.pack(">HBHH", 17, 8, height, width) + b"\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01"
            + b"\xff\xd9")


def jpeg_segment(marker, body):
    return bytes([0xFF, marker]) + struct.pack(">H", 2 + len(body)) + body


def entropy(bits):
    """Scan data of the bits ('0' and '1'), filled up with ones, each FF byte stuffed with a zero."""
    bits += "1" * (-len(bits) % 8)
    data = bytes(int(bits[i:i + 8], 2) for i in range(0, len(bits), 8))
    return data.replace(b"\xff", b"\xff\x00")


def jpeg(width, height, scans=1, progressive=False, restarts=False, before_frame=b""):
    """A grey JPEG of flat blocks, made by hand so that it decodes: every Huffman
    table has one code, 0, for the value 0 (no difference, end of block). A
    progressive one has a DC scan, then AC scans up to the given count (the
    later ones repeat the first, as no encoder writes them)."""
    blocks = ((width + 7) // 8) * ((height + 7) // 8)
    one_code = bytes([1] + [0] * 15) + b"\x00"
    data = b"\xff\xd8" + jpeg_segment(0xDB, b"\x00" + bytes([1] * 64)) + before_frame
    data += jpeg_segment(0xC2 if progressive else 0xC0, struct.pack(">BHHB", 8, height, width, 1) + b"\x01\x11\x00")
    data += jpeg_segment(0xC4, b"\x00" + one_code + b"\x10" + one_code)
    if restarts:
        data += jpeg_segment(0xDD, struct.pack(">H", 1))

    def scan(first, last, bits_per_block):
        body = jpeg_segment(0xDA, b"\x01\x01\x00" + bytes([first, last, 0]))
        if not restarts:
            return body + entropy("0" * bits_per_block * blocks)
        return body + b"".join(entropy("0" * bits_per_block) + (bytes([0xFF, 0xD0 + i % 8]) if i + 1 < blocks else b"")
                               for i in range(blocks))

    if progressive:
        data += scan(0, 0, 1) + b"".join(scan(1, 63, 1) for _ in range(scans - 1))
    else:
        data += scan(0, 63, 2)
    return data + b"\xff\xd9"


def jpeg_frame_after_stuffed_zero(width, height):
    """A JPEG whose frame header follows FF 00, which the decoder passes over;
    read as a marker with a length, FF 00 leads to a header of 8 x 8 in a comment."""
    real = jpeg(8, 8)
    frame_at = real.index(b"\xff\xc0")
    small = real[frame_at:frame_at + 13]
    large = small[:5] + struct.pack(">HH", height, width) + small[9:]
    comment = jpeg_segment(0xFE, b"xx" + small + b"yy")
    return b"\xff\xd8\xff\x00" + struct.pack(">H", 2 + len(large) + 4 + 2) + large + comment + real[2:frame_at] + real[frame_at + 13:]


def gif_after_empty_piece(label, screen, frame):
    """A GIF whose frame lies behind an extension whose first piece is empty:
    the decoder takes that piece as the extension's own and reads on, over a
    piece of 59 bytes (3B, the trailer's byte, is its length)."""
    data = gif(screen, [frame])
    return data[:19] + b"\x21" + bytes([label]) + b"\x00\x3b" + bytes(59) + b"\x00" + data[19 + 8:]


def seeds(source):
    """(target, name, bytes) for every generated seed."""
    out = []

    def add(target, name, data):
        out.append((target, name, data))

    definitions = {}
    for name in sorted(os.listdir(os.path.join(source, "Data", "Devices"))):
        if name.endswith(".json"):
            with open(os.path.join(source, "Data", "Devices", name), "rb") as text:
                definitions[name[:-5]] = text.read()
    # Our pages show every item they hold; a definition may also hold kinds
    # that the pages show no view of.
    hidden = b'{"itemType": "hidden", "paramId": 13}'
    assert hidden in definitions["MVario"]
    definitions["MVario-unshown"] = definitions["MVario"].replace(hidden, b", ".join([
        b'{"itemType": "date", "paramId": 10}',
        b'{"itemType": "input", "text": "Offset", "commandId": 2}',
        b'{"itemType": "text", "text": "Now", "paramId": 7, "values": 2, "refresh": 500}',
        hidden]))

    for name, payload in definitions.items():
        add("definitionfile", name + "-plain", b"\x00" + payload)
        add("definitionfile", name + "-ciphered", b"\x07" + payload)
        add("definitionfile", name + "-file", b"\x80" + bytes(16) + payload + b" " * (-len(payload) % 4))
        for role in (0x01, 0x02, 0x10):
            add("definitions", "%s-%02x" % (name, role), bytes([role]) + payload)
        for role in (0x01, 0x02, 0x03):
            add("pagebuilder", "%s-%02x" % (name, role), bytes([role]) + payload)

    add("liveframe", "frames", b"".join(bytes([20]) + piece(frame) for frame in LIVE_FRAMES))
    add("liveframe", "same-time", b"".join(bytes([0]) + piece(frame) for frame in LIVE_FRAMES[1:5]))

    for sequence in range(4):
        answers = [
            bus_frame(device_info(sequence, 0x00311001, 784, b"MVario")),
            bus_frame(telemetry_answer(sequence + 1, LIVE_FRAMES[1][1:])),
            bus_frame(read_answer(sequence + 2, 0x00311001, bytes([16, 2, 0x78, 0x00]))),
            bus_frame(telemetry_answer(sequence + 3, LIVE_FRAMES[3][1:])),
        ]
        add("bus", "answers-%d" % sequence, b"".join(piece(b"") + piece(a) for a in answers))

    items = entry(ord("A"), b"\x21\x00\x44\x01\x00\x00") + entry(ord("G"), LIVE_FRAMES[3][1:])
    add("quomaxlink", "items", terminal_frame(b"\x30" + items, 0x0F) + b"\x00\x3C" + terminal_frame(b"\x02QuomaxTerminal"))
    add("quomaxlink", "entries", terminal_frame(b"\x16" + entry(1, bytes(range(20)))))

    add("quomaxrecording", "records", recording())
    add("quomaxrecording", "noise", b"\x00\x12" + recording()[:40] + b"\xDF\x00\x02" + recording())

    identity, table, active, sectors = flash_image()
    add("quomaxflash", "terminal", b"\x00" + piece(identity, True) + piece(table, True) + piece(active, True) + sectors)
    add("quomaxflash", "faults", b"\x05" + piece(identity, True) + piece(table, True) + piece(active, True) + sectors)

    fixes = [
        b"GPGGA,123456,4900.5,N,01600.25,E,1,08,0.9,250.0,M,46.9,M,,",
        b"GPRMC,123456.00,A,4900.5,N,01600.25,E,022.4,084.4,290224,003.1,W",
        b"GPGGA,123457.5,4900.6,S,01600.35,W,1,08,0.9,-25.5,M,46.9,M,,",
        b"GNRMC,235960,A,9100.5,N,18000.00,E,1.0,359.9,010100,,",
        b"GPGLL,4900.5,N,01600.25,E,123458,A",
        b"GPZDA,123459,29,02,2024,00,00",
    ]
    add("nmealog", "track", b"".join(nmea(body) for body in fixes))
    add("nmealog", "broken", nmea(fixes[0])[:-4] + b"00\r\n" + nmea(fixes[1]) + b"garbage\n" + nmea(fixes[2]))
    # Long RTK sentences, recordings of other days joined on, a damaged time and a void fix.
    add("nmealog", "receivers", b"".join(nmea(body) for body in (
        b"GNGGA,101506.40,4807.08123456,N,01131.06123456,E,4,14,0.7,512.345,M,47.123,M,1.2,0001",
        b"GNRMC,101506.40,A,4807.08123456,N,01131.06123456,E,0.123,84.400,140326,2.1234,E,R,V",
        b"GPGGA,093000,4807.070,N,01131.050,E,5,08,0.9,250.0,M,46.9,M,,",
        b"GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1",
        b"GPRMC,093000,A,4807.070,N,01131.050,E,5.2,84.4,170326,,,A",
        b"GPRMC,10150x,A,4807.041,N,01131.015,E,5.2,84.4,140326,,,A",
        b"GPGLL,4807.050,N,01131.030,E,101503.000,N,V",
    )))

    image, records = firmware_image()
    tags = {1: b"R8", 2: b"R8", 3: b"R6", 5: b"R5"}
    replies = b"".join(piece(boot_loader_reply(tags[r[0] & 0x0F])) for r in records)
    add("firmware", "image", piece(image, True) + replies)
    add("firmware", "damaged", piece(image[:-9], True) + replies)

    erase = records[0]
    erase_reply = boot_loader_reply(b"R6", b"\x00")
    add("bootloaderlink", "echo", b"\x01" + piece(erase, True) + piece(erase_reply))
    add("bootloaderlink", "echo in pieces", b"\x01" + piece(erase, True)
        + b"".join(piece(erase_reply[i:i + 3]) for i in range(0, len(erase_reply), 3)))
    add("bootloaderlink", "no echo", b"\x00" + piece(erase, True) + piece(b"\x55\xAD") + piece(erase_reply))
    add("bootloaderlink", "noise", b"\x01" + piece(records[1], True) + b"".join(piece(b"\x55") for _ in range(8)))

    for label, table in ((b"TX", b""), (b"My Transmitter", b"proc /proc proc rw 0 0\n"),
                         (b"tab\there\\back", b"/dev/sdq2 /media/other vfat rw 0 0\n")):
        add("transmitterdisk", label.decode("latin-1").replace("/", "_").replace("\\", "_").replace("\t", "_"),
            piece(label) + piece(table, True) + b'{"hw":677,"version":"4.23"}')
    add("transmitterdisk", "no version", piece(b"TX") + piece(b"", True) + b'{"hw":680}')

    add("firmwarecatalogue", "file", b"\x80" + catalogue_file(image))

    def value(kind, content):
        if kind == 1:
            return b"\x01" + u32(content)
        if kind in (2, 3):
            return bytes([kind]) + piece(content, kind == 3)
        return bytes([kind])

    rows = b""
    for sw_id in (0x0102, 0x0200):
        rows += b"\x01" + value(1, sw_id) + value(1, 0) + value(2, b"Vario") + value(2, b"New") + value(0, 0)
        rows += value(2, b"Neu") + value(2, b"") + value(2, b"2024-01-02") + value(3, image)
    add("firmwarecatalogue", "rows", b"\x00" + rows)

    sentences = [nmea(body) for body in (
        b"GPGGA,123456,4900.5,N,01600.25,E,1,08,0.9,250.0,M,46.9,M,,",
        b"GPRMC,123457.00,A,4900.6,N,01600.35,E,022.4,084.4,290224,003.1,W",
        b"GPGGA,123458,4900.7,N,01600.45,E,1,08,0.9,251.5,M,46.9,M,,")]
    # The module found and identified, then asked for its first header and its list.
    silence = poslog_silence()
    version = bytes(16) + b"".join(bytes([i]) + u16(v) for i, v in enumerate(
        (0x0A42, 0x1111, 0x0213, 0xC3E5, 0x00A7, 5, 6, 7, 8, 9, 10, 11)))
    found = (poslog_command(0x06, b"\x01" + u16(208)) + poslog_command(0x01, b"\xff")
             + poslog_command(0x02, version) + poslog_command(0x01, b"\x03"))
    to_fast = poslog_command(0x06, b"\x01" + u16(32))
    to_slow = poslog_command(0x06, b"\x01" + u16(208))
    def one_track(sentences):
        # One track: a block of its messages, the second behind stray bytes.
        header = poslog_reply(0x12, 100, len(sentences), 7, 80, 29, 2, 24, sentences[0])
        poslog = found + header + silence + header + silence + to_fast
        for index, sentence in enumerate(sentences):
            if index == 1:
                poslog += b"\x00" + piece(b"\x3C\x55\x3C")
            poslog += poslog_reply(0x13, 100 + index, len(sentences) - index, 7, 80 + 16 * index, 29, 2, 24, sentence)
        return poslog + to_slow
    add("poslog", "track", one_track(sentences))
    # Its dated fix lies behind the fix before it.
    add("poslog", "track with a dated fix behind", one_track(
        [nmea(b"GPGGA,123546,4900.5,N,01600.25,E,1,08,0.9,250.0,M,46.9,M,,")] + sentences[1:]))
    # Two tracks; the first with 18 messages in a block of 16 and one of 2, the third reply lost,
    # so a second round fetches it; the second with one message.
    fixes = [nmea(b"GPGGA,1234%02d,4900.%d,N,01600.25,E,1,08,0.9,250.0,M,46.9,M,," % (i, i)) for i in range(18)]
    first = poslog_reply(0x12, 500, 18, 8, 80, 1, 3, 24, fixes[0])
    blocks = found + first + silence + first + poslog_reply(0x12, 900, 1, 9, 80, 2, 3, 24, fixes[0]) + silence
    def block(first, size, numbers, track=500):
        # The replies of a block count down from its size to 1.
        return b"".join(poslog_reply(0x13, track + n, first + size - n, 0, 8 * n, 1, 1, 0, fixes[n])
                        for n in numbers)
    blocks += to_fast + block(0, 16, [n for n in range(16) if n != 2]) + block(16, 2, [16, 17])
    blocks += block(0, 16, range(16)) + block(16, 2, [16, 17])
    blocks += to_fast + block(0, 1, [0], 900) + to_slow
    add("poslog", "blocks", blocks)

    config = b'{"hw":677,"version":"4.23","name":"TX"}'
    add("restore", "settings", b"\x00" + zip_archive([
        ("Config/", b"", 0o40755), ("Config/Config.jsn", config, 0o100644), ("Config/radio.bin", b"radio" * 20, 0o100644),
        ("Model/", b"", 0o40755), ("Model/glider.bin", b"glider", 0o100644), ("Config/Backup.jsn", b"{}", 0o100644)]))
    add("restore", "hostile", b"\x00" + zip_archive([
        ("../outside.txt", b"x", 0o100644), ("/absolute.txt", b"x", 0o100644), ("Model/../../up.txt", b"x", 0o100644),
        ("Model/link", b"../..", 0o120777), ("Model/link/through.txt", b"x", 0o100644), ("Img\\logo.png", b"x", 0),
        ("Config/Config.jsn", config, 0o100644)]))
    add("restore", "package", b"\x01" + zip_archive([
        ("update/", b"", 0o40755), ("update/PRAVO.BIN", bytes(range(256)), 0o100644), ("Apps/main.lua", b"print()", 0)]))

    for name, hardware in (("update", 676), ("apps", 678)):
        with open(os.path.join(source, "tests", "online", "data", name + ".json"), "rb") as text:
            add("catalogue", name, u16(hardware) + text.read())
    add("networkimage", "png", png(12, 8))
    # Headers of 16 x 16 whose decoding takes what the decoder's limits stop.
    add("networkimage", "png of many text chunks", png_of_text_chunks(20))
    add("networkimage", "png with data after its rows", png_with_data_after_rows(1500))
    add("networkimage", "gif of long codes", gif_of_long_codes(400000))
    add("networkimage", "png of 16384", png(16384, 16384, rows=1))
    add("networkimage", "bmp", bmp(6, 4))
    add("networkimage", "bmp of the oldest header", bmp(6, 4, header_size=12))
    add("networkimage", "gif", gif((4, 3), [(0, 0, 4, 3), (1, 1, 2, 2)]))
    add("networkimage", "jpeg header", jpeg_header(16, 8))
    add("networkimage", "icon of a png", icon([png(16, 16)], 16))
    add("networkimage", "icon of bitmaps", icon([bitmap(16, 16, in_icon=True), bitmap(8, 8, in_icon=True)], 16))
    add("networkimage", "icon hiding a png of 16384", icon([png(16384, 16384, rows=1)]))
    add("networkimage", "icon of a bitmap listed smaller", icon([bitmap(20, 25, in_icon=True)], 16))
    add("networkimage", "jpeg", jpeg(16, 8))
    add("networkimage", "jpeg with restarts", jpeg(24, 16, restarts=True))
    add("networkimage", "jpeg with fill bytes and stuffed zeros", jpeg(8, 8, before_frame=b"\x12\xff\x00\xff\xff\xff"))
    add("networkimage", "jpeg frame after a stuffed zero", jpeg_frame_after_stuffed_zero(16384, 16384))
    add("networkimage", "jpeg frame within the limit after a stuffed zero", jpeg_frame_after_stuffed_zero(40, 24))
    add("networkimage", "progressive jpeg", jpeg(16, 16, scans=6, progressive=True))
    add("networkimage", "jpeg of repeated scans", jpeg(8, 8, scans=70, progressive=True))
    add("networkimage", "gif frame behind an empty graphic control piece", gif_after_empty_piece(0xF9, (0, 0), (0, 0, 9, 5)))
    add("networkimage", "gif frame behind an empty application piece", gif_after_empty_piece(0xFF, (0, 0), (0, 0, 14000, 14000)))
    add("networkimage", "gif of a screen of 0 x 0", gif((0, 0), [(2, 3, 4, 5), (0, 0, 30, 1)]))
    return out


def main():
    if len(sys.argv) != 3:
        raise SystemExit("usage: make-seeds.py SOURCE_FOLDER OUTPUT_FOLDER")
    source, output = sys.argv[1], sys.argv[2]
    for target, name, data in seeds(source):
        folder = os.path.join(output, target)
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, name), "wb") as seed:
            seed.write(data)


if __name__ == "__main__":
    main()
