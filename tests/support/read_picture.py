#!/usr/bin/python3
"""Reads a picture file with Pillow, a reader written apart from the program's writer, and prints
what a lab's software would find in it as one JSON object: "format", "width", "height", "dpi"
(the resolution written in the file, or null), "icc" (the description of its colour profile, or
""), and "samples", the RGB colours at the pixels given.

usage: read_picture.py PICTURE [X,Y ...]
"""
import io
import json
import sys

from PIL import Image, ImageCms


def main():
    path = sys.argv[1]
    points = [tuple(int(v) for v in arg.split(",")) for arg in sys.argv[2:]]
    picture = Image.open(path)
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
    }))


if __name__ == "__main__":
    main()
