"""What a user of the calculator sees at start, as the end-to-end tests hold it: the titles,
where the buttons are, the areas whose pictures change, and the answers OK and Cancel hand back.
Points and areas are in window coordinates; an area is (left, top, right, bottom)."""

TITLE = "Talvoro Risk Score Calculator"
DIALOG_TITLE = "Filename to save BMP to"
CLIENT_SIZE = (792, 573)

# The answer to OK at the start positions (probability 0, exposure 20, consequence 40).
START_ANSWER = b"OK\r\n<6            \r\nUnconfirmed\r\nImportant\r\n40\r\nModerate Risk\r\n"
CANCEL_ANSWER = b"Cancel\r\n"

# A point inside each button.
OK_BUTTON = (49, 61)
CANCEL_BUTTON = (49, 93)
QUICK_PRINT = (57, 24)
SAVE_BUTTON = (51, 408)
COPY_BUTTON = (51, 468)

# The output buttons and the status label, whose pictures change while a save or copy runs.
QUICK_PRINT_AREA = (12, 12, 102, 37)
SAVE_AREA = (6, 396, 96, 421)
COPY_AREA = (6, 456, 96, 481)
STATUS_LABEL_AREA = (6, 378, 125, 391)
OUTPUT_AREAS = [QUICK_PRINT_AREA, SAVE_AREA, COPY_AREA, STATUS_LABEL_AREA]
