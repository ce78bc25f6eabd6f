#!/usr/bin/env python3
"""tools/image-seeds.py OUT_DIR: writes the image fuzzer's seed corpus, a tiny
picture of every format the image library reads here, one per file, each
behind the byte that stands for its file name (1 for a .tga, 0 otherwise).
Python's standard library only."""
import os
import struct
import sys
import zlib


def bmp(width, height, bits, pixels, palette=b"", compression=0):
    offset = 14 + 40 + len(palette)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, compression, len(pixels), 2835, 2835,
                       len(palette) // 4, 0)
    return b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset) + info + palette + pixels


def gif(interlaced=False):
    # 2 x 2, four colours; codes of 3 bits: clear, 0, 1, 2, 3, end.
    codes = [4, 0, 1, 2, 3, 5]
    bits, count, data = 0, 0, bytearray()
    for number, code in enumerate(codes):
        size = 3 if number < 4 else 4
        bits |= code << count
        count += size
        while count >= 8:
            data.append(bits & 0xFF)
            bits >>= 8
            count -= 8
    if count:
        data.append(bits)
    palette = bytes([0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255])
    return (b"GIF89a" + struct.pack("<HHBBB", 2, 2, 0xF1, 0, 0) + palette + b"\0\0\0" +
            b"!\xF9\x04\x01\0\0\0\0" + b"," + struct.pack("<HHHHB", 0, 0, 2, 2, 0x40 if interlaced else 0) +
            b"\x02" + bytes([len(data)]) + bytes(data) + b"\0;")


def jpeg(progressive=False):
    # 8 x 8 grey, one block of zero coefficients; Huffman tables of one code.
    table = bytes([1] + [0] * 15 + [0])
    segments = [
        (0xDB, b"\0" + bytes([1] * 64)),
        (0xC2 if progressive else 0xC0, struct.pack(">BHHB", 8, 8, 8, 1) + b"\x01\x11\x00"),
        (0xC4, b"\x00" + table + b"\x10" + table),
    ]
    out = b"\xFF\xD8"
    for marker, body in segments:
        out += bytes([0xFF, marker]) + struct.pack(">H", len(body) + 2) + body
    if progressive:
        out += b"\xFF\xDA" + struct.pack(">H", 8) + b"\x01\x01\x00\x00\x00\x00" + b"\x7F"
        out += b"\xFF\xDA" + struct.pack(">H", 8) + b"\x01\x01\x00\x01\x3F\x00" + b"\x7F"
    else:
        out += b"\xFF\xDA" + struct.pack(">H", 8) + b"\x01\x01\x00\x00\x3F\x00" + b"\x3F"
    return out + b"\xFF\xD9"


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def png(color_type, rows, depth=8, extra=b""):
    header = struct.pack(">IIBBBBB", 2, 2, depth, color_type, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + extra +
            chunk(b"IDAT", zlib.compress(b"".join(b"\0" + row for row in rows))) + chunk(b"IEND", b""))


def iff_chunk(kind, body):
    return kind + struct.pack(">I", len(body)) + body + (b"\0" if len(body) % 2 else b"")


def byte_run(line):
    # ByteRun1: the line as one literal run.
    return bytes([len(line) - 1]) + line


def lbm(kind, planes=1, width=2, height=1, colors=2, mask=0, compressed=False, view_mode=None, extra=b""):
    # width x height; a line of each plane is a word for every 16 pixels (of
    # bytes for every pixel in a packed bitmap), with a stencil plane for mask 1.
    packed = kind == b"PBM "
    line_bytes = (width + 15) // 16 * (16 if packed else 2)
    lines = height * ((1 if packed else planes) + (mask & 1))
    header = struct.pack(">HHhhBBBBHBBhh", width, height, 0, 0, planes, mask, int(compressed), 0, 1, 1, 1,
                         width, height)
    chunks = iff_chunk(b"BMHD", header) + extra
    if colors:
        chunks += iff_chunk(b"CMAP", bytes(range(0, 3 * colors * 5, 5)) if colors <= 17 else bytes(3 * colors))
    if view_mode is not None:
        chunks += iff_chunk(b"CAMG", struct.pack(">I", view_mode))
    line = bytes((0x5A + i) & 0xFF for i in range(line_bytes))
    body = b"".join(byte_run(line) if compressed else line for _ in range(lines))
    chunks += iff_chunk(b"BODY", body)
    return b"FORM" + struct.pack(">I", 4 + len(chunks)) + kind + chunks


def pcx():
    header = struct.pack("<BBBBHHHHHH", 10, 5, 1, 8, 0, 0, 1, 0, 72, 72) + bytes(48)
    header += struct.pack("<BBHH", 0, 1, 2, 1) + bytes(58)
    return header + b"\x01\x02" + b"\x0C" + bytes(range(256)) * 3


def tiff():
    entries = [(256, 3, 1, 2), (257, 3, 1, 1), (258, 3, 1, 8), (259, 3, 1, 1), (262, 3, 1, 1),
               (273, 4, 1, 8 + 2 + 12 * 8 + 4), (277, 3, 1, 1), (279, 4, 1, 2)]
    directory = struct.pack("<H", len(entries))
    for tag, kind, count, value in entries:
        directory += struct.pack("<HHI", tag, kind, count) + struct.pack("<I" if kind == 4 else "<HH", value,
                                                                        *([] if kind == 4 else [0]))
    return b"II*\0" + struct.pack("<I", 8) + directory + b"\0\0\0\0" + b"\x10\xF0"


def webp():
    # Lossless 1 x 1: every prefix code a simple code of the one symbol 0.
    bits, count = 0, 0

    def put(value, size):
        nonlocal bits, count
        bits |= value << count
        count += size

    put(0x2F, 8)
    put(0, 14)
    put(0, 14)
    put(0, 1)
    put(0, 3)
    put(0, 1)  # no transform
    put(0, 1)  # no colour cache
    put(0, 1)  # no meta prefix codes
    for _ in range(5):
        put(1, 1)  # simple code
        put(0, 1)  # one symbol
        put(0, 1)  # of one bit
        put(0, 1)  # the symbol 0
    data = bits.to_bytes((count + 7) // 8, "little")
    if len(data) % 2:
        data += b"\0"
    body = b"WEBP" + b"VP8L" + struct.pack("<I", len(data)) + data
    return b"RIFF" + struct.pack("<I", len(body)) + body


def xcf():
    name = struct.pack(">I", 2) + b"L\0"
    layer_at = 14 + 12 + 8 + 8 + 4
    hierarchy_at = layer_at + 12 + len(name) + 8 + 8
    level_at = hierarchy_at + 12 + 8
    tile_at = level_at + 8 + 8
    out = b"gimp xcf file\0" + struct.pack(">III", 1, 1, 0) + struct.pack(">II", 0, 0)
    out += struct.pack(">II", layer_at, 0) + struct.pack(">I", 0)
    out += struct.pack(">III", 1, 1, 1) + name + struct.pack(">II", 0, 0) + struct.pack(">II", hierarchy_at, 0)
    out += struct.pack(">III", 1, 1, 4) + struct.pack(">II", level_at, 0)
    out += struct.pack(">II", 1, 1) + struct.pack(">II", tile_at, 0)
    return out + b"\xFF\x00\x00\xFF"


def ico(kind):
    image = struct.pack("<IiiHHIIiiII", 40, 1, 2, 1, 32, 0, 8, 0, 0, 0, 0) + b"\x00\x00\xFF\xFF" + b"\0\0\0\0"
    entry = struct.pack("<BBBBHHII", 1, 1, 0, 0, 1, 32, len(image), 6 + 16)
    return struct.pack("<HHH", 0, kind, 1) + entry + image


def qoi():
    return b"qoif" + struct.pack(">IIBB", 1, 1, 4, 0) + b"\xFE\x10\x20\x30" + b"\0" * 7 + b"\x01"


def tga(kind):
    header = struct.pack("<BBBHHBHHHHBB", 0, 0, kind, 0, 0, 0, 0, 0, 2, 1, 24, 0x20)
    pixels = b"\x81\x00\x00\xFF" if kind == 10 else b"\x00\x00\xFF\x00\xFF\x00"
    return header + pixels


SEEDS = {
    "bmp24": bmp(2, 2, 24, b"\0\0\xFF\0\xFF\0\0\0" * 2),
    "bmp8": bmp(2, 1, 8, b"\x00\x01\0\0", b"\0\0\0\0\xFF\xFF\xFF\0"),
    "bmp-rle8": bmp(2, 1, 8, b"\x02\x01\x00\x01", b"\0\0\0\0\xFF\xFF\xFF\0", compression=1),
    "bmp-top-down": bmp(1, -2, 32, b"\x10\x20\x30\xFF" * 2),
    "gif": gif(),
    "gif-interlaced": gif(True),
    "jpg": jpeg(),
    "jpg-progressive": jpeg(True),
    "lbm": lbm(b"ILBM"),
    "lbm-compressed": lbm(b"ILBM", planes=4, width=20, height=2, colors=16, compressed=True),
    "lbm-stencil": lbm(b"ILBM", planes=2, colors=4, mask=1, extra=iff_chunk(b"ANNO", b"odd")),
    "lbm-transparent": lbm(b"ILBM", planes=1, colors=2, mask=2),
    "lbm-ham": lbm(b"ILBM", planes=6, width=16, colors=16, view_mode=0x800),
    "lbm-ehb": lbm(b"ILBM", planes=6, width=16, colors=32, view_mode=0x80),
    "lbm-24": lbm(b"ILBM", planes=24, width=16, colors=0),
    "pbm-lbm": lbm(b"PBM ", planes=8),
    "pbm-lbm-compressed": lbm(b"PBM ", planes=8, width=3, height=2, colors=4, compressed=True),
    "pcx": pcx(),
    "png-rgb": png(2, [b"\xFF\0\0\0\xFF\0"] * 2),
    "png-palette": png(3, [b"\x00\x10"] * 2, depth=4,
                       extra=chunk(b"PLTE", b"\0\0\0\xFF\xFF\xFF") + chunk(b"tRNS", b"\x00")),
    "png-grey-alpha": png(4, [b"\x10\xFF\x20\x80"] * 2, extra=chunk(b"gAMA", struct.pack(">I", 45455))),
    "pbm": b"P1\n2 2\n1 0\n0 1\n",
    "pgm": b"P2\n# a comment\n2 1\n255\n0 255\n",
    "ppm": b"P3 1 1 255 255 0 0\n",
    "pbm-raw": b"P4\n2 2\n\x80\x40",
    "pgm-raw": b"P5\n2 1\n255\n\x00\xFF",
    "ppm-raw": b"P6 1 1 255\n\xFF\x00\x00",
    "svg": b'<svg xmlns="http://www.w3.org/2000/svg" width="2" height="2"><rect width="1" height="1"/></svg>',
    "tif": tiff(),
    "xcf": xcf(),
    "xpm": b'/* XPM */\nstatic char *x[] = {\n"2 2 2 1",\n"a c #FF0000",\n"b c None",\n"ab",\n"ba"\n};\n',
    "xv": b"P7 332\n#XVVERSION:Version 2.28\n#END_OF_COMMENTS\n2 1 255\n\xE0\x1C",
    "webp": webp(),
    "ico": ico(1),
    "cur": ico(2),
    "qoi": qoi(),
}


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: image-seeds.py OUT_DIR")
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for name, data in SEEDS.items():
        with open(os.path.join(out, name), "wb") as file:
            file.write(b"\0" + data)
    for name, kind in (("tga", 2), ("tga-rle", 10)):
        with open(os.path.join(out, name), "wb") as file:
            file.write(b"\1" + tga(kind))


if __name__ == "__main__":
    main()
