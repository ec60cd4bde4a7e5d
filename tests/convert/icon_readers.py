#!/usr/bin/python3
"""Reads every image of an .ico file with one independent reader and writes each as raw
straight RGBA, top-down, to OUT_DIR/SIZE.rgba; prints the sizes it read, one a line.

  icon_readers.py pillow|imagemagick|icotool|gdk-pixbuf ICON OUT_DIR

gdk-pixbuf loads the one image it picks, as a GTK desktop shows the file. Exits 77 when the
reader is not installed."""
import os
import shutil
import subprocess
import sys
import tempfile

SKIP = 77
CONVERT = "/usr/bin/convert"  # ImageMagick; /usr/local/bin/convert may be something else
IDENTIFY = "/usr/bin/identify"


def write(out_dir, size, rgba):
    with open(os.path.join(out_dir, f"{size}.rgba"), "wb") as f:
        f.write(rgba)
    print(size)


def with_pillow(icon, out_dir):
    try:
        from PIL import Image
    except ImportError:
        sys.exit(SKIP)
    with Image.open(icon) as im:
        for size in sorted(im.ico.sizes(), reverse=True):
            image = im.ico.getimage(size).convert("RGBA")
            assert image.size == size, (image.size, size)
            write(out_dir, size[0], image.tobytes())


def with_imagemagick(icon, out_dir):
    if not os.path.exists(CONVERT):
        sys.exit(SKIP)
    widths = subprocess.run([IDENTIFY, "-format", "%w %h\n", icon], check=True,
                            capture_output=True, text=True).stdout.split("\n")
    for index, line in enumerate(w for w in widths if w):
        width, height = map(int, line.split())
        assert width == height, line
        rgba = subprocess.run([CONVERT, f"{icon}[{index}]", "-depth", "8", "rgba:-"],
                              check=True, capture_output=True).stdout
        write(out_dir, width, rgba)


def with_icotool(icon, out_dir):
    """Lists the entries, then extracts them all at once (icotool names each NAME_INDEX_WxHxD.png);
    extracting one by index trips over a PNG's data stored ahead of its place in the directory."""
    if shutil.which("icotool") is None:
        sys.exit(SKIP)
    from PIL import Image
    listing = subprocess.run(["icotool", "-l", icon], check=True, capture_output=True,
                             text=True).stdout
    with tempfile.TemporaryDirectory() as tmp:
        subprocess.run(["icotool", "-x", "-o", tmp, icon], check=True, capture_output=True)
        stem = os.path.splitext(os.path.basename(icon))[0]
        for line in listing.splitlines():
            fields = dict(f[2:].split("=", 1) for f in line.split() if "=" in f)
            width, height = int(fields["width"]), int(fields["height"])
            png = os.path.join(
                tmp, f"{stem}_{fields['index']}_{width}x{height}x{fields['bit-depth']}.png")
            with Image.open(png) as image:
                assert image.size == (width, height), image.size
                write(out_dir, width, image.convert("RGBA").tobytes())


def with_gdk_pixbuf(icon, out_dir):
    try:
        import gi
        gi.require_version("GdkPixbuf", "2.0")
        from gi.repository import GdkPixbuf
    except (ImportError, ValueError):
        sys.exit(SKIP)
    pixbuf = GdkPixbuf.Pixbuf.new_from_file(icon)
    width, height = pixbuf.get_width(), pixbuf.get_height()
    assert width == height and pixbuf.get_bits_per_sample() == 8, (width, height)
    pixels, stride = pixbuf.get_pixels(), pixbuf.get_rowstride()
    channels = pixbuf.get_n_channels()
    rgba = bytearray()
    for y in range(height):
        row = pixels[y * stride:y * stride + width * channels]
        for x in range(width):
            p = row[x * channels:(x + 1) * channels]
            rgba += bytes(p) if channels == 4 else bytes(p) + b"\xff"
    write(out_dir, width, bytes(rgba))


READERS = {
    "pillow": with_pillow,
    "imagemagick": with_imagemagick,
    "icotool": with_icotool,
    "gdk-pixbuf": with_gdk_pixbuf,
}

if __name__ == "__main__":
    READERS[sys.argv[1]](sys.argv[2], sys.argv[3])
