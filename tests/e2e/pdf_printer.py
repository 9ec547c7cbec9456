"""The printer of the private scheduler that tests/scripts/with-cupsd.sh starts: the default
printer, writing each job as one PDF file into the scheduler's folder, and the page it printed
as a PDF reader (poppler's pdfimages) finds it."""

import glob
import os
import subprocess
import tempfile

from PIL import Image
from waits import PATIENCE, run


PPD = "/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd"
OUT = os.path.join(os.environ["RISK_CUPS_DIR"], "out")
PDF = os.path.join(OUT, "print.pdf")


def add_printer():
    os.makedirs(OUT, exist_ok=True)
    run("lpadmin", "-p", "pdf", "-E", "-v", f"file://{PDF}", "-P", PPD)
    run("lpadmin", "-d", "pdf")


def remove_printers():
    subprocess.run("for p in $(lpstat -e); do lpadmin -x \"$p\"; done", shell=True,
                   timeout=PATIENCE, capture_output=True)


def jobs():
    return subprocess.run(["lpstat", "-o"], capture_output=True).stdout


def printed():
    """Whether the job is written and none is left."""
    return os.path.exists(PDF) and jobs() == b""


def print_system_state():
    """What a failed wait for a page shows: the file, the jobs not done and the printers."""
    queue = subprocess.run(["lpstat", "-l", "-o", "-p"], capture_output=True)
    return (f"{PDF} {'written' if os.path.exists(PDF) else 'not written'}; lpstat: "
            + (queue.stdout + queue.stderr).decode(errors="replace").strip())


def page_images():
    """The images on the printed page as pdfimages lists them: (width, height, x ppi, y ppi)
    each."""
    lines = run("pdfimages", "-list", PDF).stdout.decode().splitlines()[2:]
    return [(int(f[3]), int(f[4]), f[12], f[13]) for f in (line.split() for line in lines)]


def page_image():
    """The printed page's one image, its pixels as the PDF holds them (JPEG-encoded by Qt)."""
    with tempfile.TemporaryDirectory() as folder:
        run("pdfimages", "-png", PDF, os.path.join(folder, "page"))
        (path,) = glob.glob(os.path.join(folder, "page-*.png"))
        with Image.open(path) as image:
            return image.convert("RGB")
