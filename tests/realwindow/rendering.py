"""What a screenshot shows: the colours in a part of it, and of one line of
text the blank stretches between its words, measured in pixel columns, to
tell whether runs of several blanks reach the screen as wide gaps or collapse
into one."""

import re
import subprocess


def colours(png, rect):
    """The set of colours, as RGB byte triples, of the rectangle's pixels."""
    data = subprocess.run(
        ["convert", png, "-crop", f"{rect.width}x{rect.height}+{rect.x}+{rect.y}", "+repage",
         "-depth", "8", "rgb:-"],
        capture_output=True, check=True).stdout
    return {data[i:i + 3] for i in range(0, len(data), 3)}


def _ink_columns(png, rect):
    """For each pixel column of the rectangle: whether any pixel in it is dark."""
    bitmap = subprocess.run(
        ["convert", png, "-crop", f"{rect.width}x{rect.height}+{rect.x}+{rect.y}", "+repage",
         "-colorspace", "Gray", "-threshold", "50%", "-compress", "none", "pbm:-"],
        capture_output=True, text=True, check=True).stdout
    # Plain PBM: "P1", width and height, then one digit a pixel, 1 for black.
    fields = re.sub(r"#.*", "", bitmap).split()
    width, height = int(fields[1]), int(fields[2])
    pixels = "".join(fields[3:])
    return [any(pixels[row * width + column] == "1" for row in range(height)) for column in range(width)]


def blank_runs(png, rect):
    """The widths of the blank column runs between inked columns, left to right."""
    runs = []
    current = None
    for inked in _ink_columns(png, rect):
        if inked:
            if current:
                runs.append(current)
            current = 0
        elif current is not None:
            current += 1
    return runs


def word_gaps(text):
    """The number of blanks in each run of blanks between the words of text."""
    return [len(run) for run in re.findall(r" +", text.strip(" "))]


# How much wider a gap of one more blank is drawn at the least: a blank is
# three to four pixels wide in the boxes' font, and the rounding of glyph
# positions takes at most one or two of them away.
EXTRA_BLANK_COLUMNS = 2


def shows_blank_runs_of(png, rect, text):
    """Whether the line drawn in rect has its word gaps as text has them: of the
    widest blank stretches, one for each gap of text in the same order, every
    stretch standing for more blanks is wider by EXTRA_BLANK_COLUMNS at least
    than every one for fewer. Blanks that collapse into one fail this."""
    gaps = word_gaps(text)
    runs = blank_runs(png, rect)
    if len(runs) < len(gaps):
        return False
    widest = sorted(sorted(range(len(runs)), key=lambda i: runs[i], reverse=True)[:len(gaps)])
    drawn = [runs[i] for i in widest]
    return all(drawn[i] - drawn[j] >= EXTRA_BLANK_COLUMNS
               for i in range(len(gaps)) for j in range(len(gaps)) if gaps[i] > gaps[j])
