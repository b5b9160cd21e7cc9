#!/usr/bin/env python3
# Our own small textures for the views, written as PNG without any imaging library.
import math, random, struct, zlib

def png(name, w, h, pixel):
    rows = b''
    for y in range(h):
        row = bytearray([0])
        for x in range(w):
            row += bytes(pixel(x, y))
        rows += bytes(row)
    def chunk(t, d):
        return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
    data = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 6, 0, 0, 0)) \
        + chunk(b'IDAT', zlib.compress(rows, 9)) + chunk(b'IEND', b'')
    open(name + '.png', 'wb').write(data)

rnd = random.Random(29)
noise = [[rnd.random() for _ in range(128)] for _ in range(128)]
def n(x, y): return noise[y % 128][x % 128]
def clamp(v): return max(0, min(255, int(v)))

def wood(x, y):
    g = math.sin((x + 6 * math.sin(y / 11.0)) / 3.0) * 0.5 + 0.5
    return (clamp(150 + 40 * g + 10 * n(x, y)), clamp(100 + 25 * g), clamp(55 + 15 * g), 255)
def marking(x, y):
    return (230, 30, 30, 255) if ((x + y) // 8) % 2 == 0 else (255, 255, 255, 255)
def module_cell(x, y, base, alpha):
    if x % 32 in (0, 31) or y % 32 in (0, 31): return (200, 205, 215, alpha)
    if y % 32 == 16: return (150, 160, 180, alpha)
    r, g, b = base
    s = 8 * n(x, y)
    return (clamp(r + s), clamp(g + s), clamp(b + s), alpha)
def tile(x, y):
    row = y // 16
    xs = (x + (8 if row % 2 else 0)) % 16
    edge = y % 16 in (0, 15) or xs == 0
    shade = 1.0 - (y % 16) / 40.0
    return (60, 30, 25, 255) if edge else (clamp(180 * shade + 15 * n(x, y)), clamp(70 * shade), clamp(45 * shade), 255)
def glass(x, y):
    sheen = 40 if 0 < (x - y) % 64 < 10 else 0
    return (clamp(150 + sheen), clamp(200 + sheen), clamp(235 + sheen // 2), 255)
def metal(x, y): return (clamp(170 + 30 * n(x, y)),) * 3 + (255,)
def concrete(x, y):
    v = 160 + 40 * n(x, y) - (25 if n(x * 7, y * 3) > 0.93 else 0)
    return (clamp(v), clamp(v), clamp(v - 5), 255)
def aluminium(x, y):
    v = 200 + 25 * math.sin(y / 2.0) * n(x, 0)
    return (clamp(v), clamp(v + 3), clamp(v + 8), 255)
def sheet(x, y):
    v = 150 + 60 * math.sin(x / 4.0 * math.pi / 2)
    return (clamp(v), clamp(v), clamp(v + 10), 255)
def red_transparent(x, y): return (230, 40, 40, 128)
def wall(x, y):
    row = y // 12
    xs = (x + (12 if row % 2 else 0)) % 24
    if y % 12 == 0 or xs == 0: return (200, 195, 185, 255)
    v = 232 + 15 * n(x, y)
    return (clamp(v), clamp(v - 6), clamp(v - 18), 255)

png('TexPfette', 64, 64, wood)
png('TexMarkierung', 64, 64, marking)
png('TexModul', 64, 128, lambda x, y: module_cell(x, y, (25, 40, 95), 255))
png('TexZiegel', 64, 64, tile)
png('TexFensterGlas', 64, 64, glass)
png('TexV1', 64, 64, metal)
png('TexBodenPlatte', 64, 64, concrete)
png('TexAdapter', 64, 64, aluminium)
png('TexBlech', 64, 64, sheet)
png('TexModulError', 64, 128, lambda x, y: module_cell(x, y, (150, 30, 40), 255))
png('TexModulTransparent', 64, 128, lambda x, y: module_cell(x, y, (25, 40, 95), 128))
png('TexRotTransparent', 32, 32, red_transparent)
png('TexGebaeude', 128, 128, wall)
