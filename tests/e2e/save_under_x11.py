"""One save through the dialog under Xvfb, for the Wayland save to be compared with.

    save_under_x11.py RISK PATH   (under tests/scripts/with-xvfb.sh)
"""

import os
import sys

from waits import wait_for
from x11_session import Calculator, save_through_dialog

program, path = sys.argv[1:3]
calculator = Calculator(program)
try:
    save_through_dialog(calculator, path)
    if not wait_for(lambda: os.path.exists(path)):
        sys.exit("the save under X11 wrote no file")
finally:
    calculator.close()
