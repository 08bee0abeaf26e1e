"""Faceted low-poly meshes and a glTF 2.0 writer (standard library only).

Geometry is built in the game's coordinates: metres, x right, y up, z forward.
glTF is right-handed with +x to the model's left, so the writer mirrors x on
output; faces are oriented outwards there, counter-clockwise as glTF wants.
"""

import json
import math
import os
import struct
import zlib


def srgb_to_linear(c):
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def normalise(v):
    length = math.sqrt(dot(v, v))
    return (v[0] / length, v[1] / length, v[2] / length) if length > 1e-12 else (0.0, 1.0, 0.0)


def centroid(points):
    n = float(len(points))
    return (sum(p[0] for p in points) / n, sum(p[1] for p in points) / n, sum(p[2] for p in points) / n)


class Mesh:
    """Flat-shaded polygons grouped by material name, in game coordinates."""

    def __init__(self):
        self.parts = {}  # material name -> list of (polygon, inside point)

    def face(self, material, polygon, inside):
        """A convex polygon; `inside` is a point behind it, so it faces away from that point."""
        self.parts.setdefault(material, []).append(([tuple(p) for p in polygon], tuple(inside)))

    def loft(self, material, rings, caps=True):
        """Joins rings of equal point count (each a convex loop) into a closed solid."""
        for a, b in zip(rings, rings[1:]):
            inside = centroid(a + b)
            n = len(a)
            for i in range(n):
                j = (i + 1) % n
                quad = [a[i], a[j], b[j], b[i]]
                if _area(quad) > 1e-9:
                    self.face(material, quad, inside)
        if caps:
            self.face(material, rings[0], centroid(rings[0] + rings[1]))
            self.face(material, rings[-1], centroid(rings[-1] + rings[-2]))

    def extend(self, other, offset=(0.0, 0.0, 0.0)):
        for material, faces in other.parts.items():
            for polygon, inside in faces:
                self.face(material, [_add(p, offset) for p in polygon], _add(inside, offset))


def _add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def _area(polygon):
    total = (0.0, 0.0, 0.0)
    for i in range(1, len(polygon) - 1):
        total = _add(total, cross(sub(polygon[i], polygon[0]), sub(polygon[i + 1], polygon[0])))
    return math.sqrt(dot(total, total)) / 2


# ---- rings and solids ------------------------------------------------------

def rect_ring_y(cx, cz, y, half_x, half_z, chamfer=0.0):
    """A horizontal rectangle (corners cut by `chamfer`) at height y."""
    c = min(chamfer, half_x * 0.99, half_z * 0.99)
    if c <= 0:
        pts = [(-half_x, -half_z), (half_x, -half_z), (half_x, half_z), (-half_x, half_z)]
    else:
        pts = [(-half_x + c, -half_z), (half_x - c, -half_z), (half_x, -half_z + c), (half_x, half_z - c),
               (half_x - c, half_z), (-half_x + c, half_z), (-half_x, half_z - c), (-half_x, -half_z + c)]
    return [(cx + x, y, cz + z) for x, z in pts]


def section_ring_z(z, bottom, top, half_bottom, half_top, chamfer=0.0):
    """A cross-section across the car at z: a trapezoid from bottom to top, corners cut."""
    c = min(chamfer, (top - bottom) * 0.45, half_top * 0.9)
    if c <= 0:
        return [(-half_bottom, bottom, z), (half_bottom, bottom, z), (half_top, top, z), (-half_top, top, z)]
    return [(-half_bottom + c, bottom, z), (half_bottom - c, bottom, z), (half_bottom, bottom + c, z),
            (half_top, top - c, z), (half_top - c, top, z), (-half_top + c, top, z), (-half_top, top - c, z),
            (-half_bottom, bottom + c, z)]


def circle_ring(axis, centre, along, radius, segments, phase=0.5):
    """A regular polygon around `axis` ('x', 'y' or 'z') at `along` on that axis."""
    pts = []
    for i in range(segments):
        a = 2 * math.pi * (i + phase) / segments
        u, v = radius * math.cos(a), radius * math.sin(a)
        if axis == 'y':
            pts.append((centre[0] + u, along, centre[2] + v))
        elif axis == 'x':
            pts.append((along, centre[1] + u, centre[2] + v))
        else:
            pts.append((centre[0] + u, centre[1] + v, along))
    return pts


def box(mesh, material, centre, size, bevel=0.0):
    """A box with bevelled edges (bevel 0: sharp)."""
    cx, cy, cz = centre
    hx, hy, hz = size[0] / 2, size[1] / 2, size[2] / 2
    b = min(bevel, hx * 0.45, hy * 0.45, hz * 0.45)
    if b <= 0:
        rings = [rect_ring_y(cx, cz, cy - hy, hx, hz), rect_ring_y(cx, cz, cy + hy, hx, hz)]
    else:
        rings = [rect_ring_y(cx, cz, cy - hy, hx - b, hz - b, b), rect_ring_y(cx, cz, cy - hy + b, hx, hz, b),
                 rect_ring_y(cx, cz, cy + hy - b, hx, hz, b), rect_ring_y(cx, cz, cy + hy, hx - b, hz - b, b)]
    mesh.loft(material, rings)


def cylinder(mesh, material, axis, centre, radius, length, segments=12, radius_end=None):
    """A cylinder (or a cone frustum with radius_end) centred on `centre` along `axis`."""
    index = 'xyz'.index(axis)
    start, end = centre[index] - length / 2, centre[index] + length / 2
    r2 = radius if radius_end is None else radius_end
    mesh.loft(material, [circle_ring(axis, centre, start, radius, segments),
                         circle_ring(axis, centre, end, r2, segments)])


def profile_solid(mesh, material, axis, centre, profile, segments=12):
    """A solid of revolution: `profile` lists (offset along axis, radius) from one end to the other."""
    index = 'xyz'.index(axis)
    rings = [circle_ring(axis, centre, centre[index] + t, max(r, 1e-3), segments) for t, r in profile]
    mesh.loft(material, rings)


# ---- PNG -------------------------------------------------------------------

def write_png(path, width, height, pixel):
    """An RGB PNG; pixel(x, y) gives an (r, g, b) tuple of 0..255."""
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            raw.extend(pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body) & 0xffffffff)

    png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0))
    png += chunk(b'IDAT', zlib.compress(bytes(raw), 9)) + chunk(b'IEND', b'')
    with open(path, 'wb') as f:
        f.write(png)


# ---- glTF ------------------------------------------------------------------

class Node:
    def __init__(self, name, translation=(0.0, 0.0, 0.0), mesh=None, children=None):
        self.name = name
        self.translation = translation  # game coordinates, relative to the parent
        self.mesh = mesh  # a Mesh in this node's own space (its pivot at the origin)
        self.children = children or []


class Material:
    def __init__(self, name, srgb, texture=None, emissive=False, metallic=0.0, roughness=0.7):
        self.name = name
        self.srgb = srgb  # (r, g, b) or (r, g, b, a), sRGB 0..1
        self.texture = texture  # a PNG file name beside the model, or None
        self.emissive = emissive
        self.metallic = metallic
        self.roughness = roughness


def _uv(point, normal, texture_metres):
    """Box projection along the face's main axis, in metres / texture_metres."""
    ax, ay, az = abs(normal[0]), abs(normal[1]), abs(normal[2])
    if ay >= ax and ay >= az:
        u, v = point[0], point[2]
    elif ax >= az:
        u, v = point[2], -point[1]
    else:
        u, v = point[0], -point[1]
    return (u / texture_metres, v / texture_metres)


def write_gltf(path, root, materials, generator_note, texture_metres=3.0):
    """Writes root (a Node tree) to path (.gltf) with its buffer beside it (.bin)."""
    by_name = {m.name: i for i, m in enumerate(materials)}
    blob = bytearray()
    views, accessors, meshes, nodes = [], [], [], []

    def add_view(data, target):
        while len(blob) % 4:
            blob.append(0)
        views.append({'buffer': 0, 'byteOffset': len(blob), 'byteLength': len(data), 'target': target})
        blob.extend(data)
        return len(views) - 1

    def add_accessor(values, kind):
        flat = [c for v in values for c in v]
        view = add_view(struct.pack('<%df' % len(flat), *flat), 34962)
        width = len(values[0])
        acc = {'bufferView': view, 'componentType': 5126, 'count': len(values), 'type': kind}
        if kind == 'VEC3':
            acc['min'] = [min(v[i] for v in values) for i in range(width)]
            acc['max'] = [max(v[i] for v in values) for i in range(width)]
        accessors.append(acc)
        return len(accessors) - 1

    def add_indices(indices):
        wide = len(indices) and max(indices) > 65535
        data = struct.pack('<%d%s' % (len(indices), 'I' if wide else 'H'), *indices)
        view = add_view(data, 34963)
        accessors.append({'bufferView': view, 'componentType': 5125 if wide else 5123,
                          'count': len(indices), 'type': 'SCALAR'})
        return len(accessors) - 1

    def add_mesh(name, mesh):
        primitives = []
        for material, faces in mesh.parts.items():
            positions, normals, uvs, indices = [], [], [], []
            for polygon, inside in faces:
                pts = [(-p[0], p[1], p[2]) for p in polygon]
                inner = (-inside[0], inside[1], inside[2])
                normal = normalise(cross(sub(pts[1], pts[0]), sub(pts[2], pts[0])))
                if dot(normal, sub(centroid(pts), inner)) < 0:
                    pts.reverse()
                    normal = (-normal[0], -normal[1], -normal[2])
                base = len(positions)
                for p in pts:
                    positions.append(p)
                    normals.append(normal)
                    uvs.append(_uv(p, normal, texture_metres))
                for i in range(1, len(pts) - 1):
                    indices.extend((base, base + i, base + i + 1))
            primitives.append({'attributes': {'POSITION': add_accessor(positions, 'VEC3'),
                                              'NORMAL': add_accessor(normals, 'VEC3'),
                                              'TEXCOORD_0': add_accessor(uvs, 'VEC2')},
                               'indices': add_indices(indices), 'material': by_name[material]})
        meshes.append({'name': name, 'primitives': primitives})
        return len(meshes) - 1

    def add_node(node):
        entry = {'name': node.name}
        t = node.translation
        if any(abs(c) > 1e-9 for c in t):
            entry['translation'] = [-t[0], t[1], t[2]]
        if node.mesh is not None and node.mesh.parts:
            entry['mesh'] = add_mesh(node.name, node.mesh)
        index = len(nodes)
        nodes.append(entry)
        kids = [add_node(child) for child in node.children]
        if kids:
            nodes[index]['children'] = kids
        return index

    add_node(root)
    images, textures, gltf_materials = [], [], []
    for m in materials:
        rgba = list(m.srgb) + [1.0] * (4 - len(m.srgb))
        pbr = {'baseColorFactor': [round(srgb_to_linear(c), 5) for c in rgba[:3]] + [rgba[3]],
               'metallicFactor': m.metallic, 'roughnessFactor': m.roughness}
        if m.texture:
            images.append({'uri': m.texture})
            textures.append({'source': len(images) - 1})
            pbr['baseColorTexture'] = {'index': len(textures) - 1}
        entry = {'name': m.name, 'pbrMetallicRoughness': pbr}
        if m.emissive:
            entry['emissiveFactor'] = pbr['baseColorFactor'][:3]
        if rgba[3] < 1.0:
            entry['alphaMode'] = 'BLEND'
        gltf_materials.append(entry)

    bin_name = os.path.splitext(os.path.basename(path))[0] + '.bin'
    doc = {'asset': {'version': '2.0', 'generator': generator_note},
           'scene': 0, 'scenes': [{'nodes': [0]}], 'nodes': nodes, 'meshes': meshes,
           'materials': gltf_materials, 'accessors': accessors, 'bufferViews': views,
           'buffers': [{'uri': bin_name, 'byteLength': len(blob)}]}
    if images:
        doc['images'] = images
        doc['textures'] = textures
    with open(path, 'w') as f:
        json.dump(doc, f, indent=1)
        f.write('\n')
    with open(os.path.join(os.path.dirname(path), bin_name), 'wb') as f:
        f.write(bytes(blob))

