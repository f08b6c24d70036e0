"""The GUI test harness: runs the real KelmoCut.exe under Wine on a virtual
display and drives it from outside as a user would.

session   the display, the Wine prefix, the program, the driver and the input
expected  what the window should show, from the program's own rules (gui_facts)
screen    screenshots and pixel checks
checks    PASS and FAIL lines and their counts
"""
