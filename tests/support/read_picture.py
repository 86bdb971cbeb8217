#!/usr/bin/python3
"""Reads a picture file with Pillow, a reader written apart from the program's writer, and prints
what a lab's software or a web browser would find in it as one JSON object: "format", "width",
"height", "dpi" (the resolution written in the file, or null), "icc" (the description of its colour
profile, or ""), "samples", the RGB colours at the pixels given, and what the file says beside its
pixels: "segments", the JPEG's application and comment segments ("APP0 JFIF", "APP1 Exif",
"APP1 http://ns.adobe.com/xap/1.0/", "APP2 ICC_PROFILE", "COM", ...), and "exif", the names of the
EXIF tags of each directory ("ifd0", "exif", "gps", "ifd1") with "DateTimeOriginal" as text.

usage: read_picture.py PICTURE [X,Y ...]
"""
import io
import json
import sys

from PIL import ExifTags, Image, ImageCms

NAMES = dict(ExifTags.TAGS)
GPS_NAMES = dict(ExifTags.GPSTAGS)


def segments(data):
    """The segments of a JPEG before its picture that hold anything but the picture: application
    segments, named by their marker and the identifier they start with, and comments."""
    found = []
    at = 2
    if data[:2] != b"\xff\xd8":
        return found
    while at + 4 <= len(data) and data[at] == 0xFF:
        code = data[at + 1]
        if code == 0xDA:
            break
        length = (data[at + 2] << 8) | data[at + 3]
        body = data[at + 4:at + 2 + length]
        if 0xE0 <= code <= 0xEF:
            name = "APP%d" % (code - 0xE0)
            ident = body.split(b"\0", 1)[0][:40].decode("latin-1")
            found.append(name + " " + ident if ident else name)
        elif code == 0xFE:
            found.append("COM")
        at += 2 + length
    return found


def exif_of(picture):
    exif = picture.getexif()
    result = {"ifd0": [], "exif": [], "gps": [], "ifd1": [], "DateTimeOriginal": ""}
    for tag in exif:
        result["ifd0"].append(NAMES.get(tag, "%04X" % tag))
    for key, ifd, names in (("exif", ExifTags.IFD.Exif, NAMES), ("gps", ExifTags.IFD.GPSInfo, GPS_NAMES),
                            ("ifd1", ExifTags.IFD.IFD1, NAMES)):
        try:
            directory = exif.get_ifd(ifd)
        except Exception:  # a damaged directory reads as none
            directory = {}
        for tag, value in directory.items():
            result[key].append(names.get(tag, "%04X" % tag))
            if key == "exif" and tag == 0x9003:
                result["DateTimeOriginal"] = str(value)
    return result


def main():
    path = sys.argv[1]
    points = [tuple(int(v) for v in arg.split(",")) for arg in sys.argv[2:]]
    with open(path, "rb") as f:
        data = f.read()
    picture = Image.open(io.BytesIO(data))
    dpi = picture.info.get("dpi")
    icc = picture.info.get("icc_profile")
    description = ""
    if icc:
        description = ImageCms.getProfileDescription(ImageCms.ImageCmsProfile(io.BytesIO(icc))).strip()
    rgb = picture.convert("RGB")
    print(json.dumps({
        "format": picture.format,
        "width": picture.width,
        "height": picture.height,
        "dpi": [round(float(v), 3) for v in dpi] if dpi else None,
        "icc": description,
        "samples": [list(rgb.getpixel(p)) for p in points],
        "segments": segments(data),
        "exif": exif_of(picture),
    }))


if __name__ == "__main__":
    main()
