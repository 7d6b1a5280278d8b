#!/usr/bin/python3
"""Runs every example that the documentation shows and compares the output shown with the output
the program gives. An example is a command line that starts with "$ " followed by its output, up
to the next command or the end of the example:
  README.md        a fenced ```console block;
  man/kat.1, man/pl/kat.1
                   an .EX display whose first line starts with "$ ", its roff escapes read as
                   the reader sees them; a line holding only \\[u00A0] is an empty output line;
  kat --help       a line "  $ COMMAND", then its output lines indented by two blanks, up to an
                   empty line.
Each command runs in bash in an empty folder, with the program on PATH as `kat`; standard output
and standard error are taken together. The program's CR LF line ends are compared as line ends,
an output that ends without one (the closing prompt) as if it had one, and the eight digits of a
failure report's address as any address. A failing example is named by its source and line.

  tools/check_doc_examples.py [PROGRAM]     (default: kat on PATH)
"""
import difflib
import os
import re
import shutil
import subprocess
import sys
import tempfile
from dataclasses import dataclass, field
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
MAN_PAGES = ("man/kat.1", "man/pl/kat.1")
COMMAND_START = "$ "

# The escapes that the displays use, in the order they are read; any other is an error. \e stands
# for a backslash, so it is put aside first and made one at the end.
BACKSLASH_STANDIN = "\x01"
MAN_ESCAPES = ((re.compile(r"\\e"), BACKSLASH_STANDIN),
               (re.compile(r"\\f[BIPR]|\\&|\\\[u00A0\]"), ""),
               (re.compile(r"\\\(aq"), "'"),
               (re.compile(r"\\\(dq"), '"'),
               (re.compile(r"\\\(de"), "\u00b0"),
               (re.compile(r"\\-"), "-"),
               (re.compile(r"\\~"), " "))
ADDRESS = re.compile(r" at [0-9A-F]{8}\.\Z")


@dataclass
class Line:
    """A line of an example: its number in its source, its text and whether it is a command."""
    number: int
    text: str
    is_command: bool


@dataclass
class Example:
    """A command, the number of its line in its source, and the output lines shown for it."""
    number: int
    command: str
    shown: list[str] = field(default_factory=list)


# The lines of a text, split at LF alone; a last line without LF is a line too.
def split_lines(text):
    lines = text.split("\n")
    if lines[-1] == "":
        lines.pop()
    return lines


def source_lines(path):
    return split_lines(path.read_text(encoding="utf-8"))


def readme_lines(path):
    in_block = False
    for number, text in enumerate(source_lines(path), 1):
        if text.startswith("```"):
            in_block = text == "```console"
        elif in_block:
            yield Line(number, text, text.startswith(COMMAND_START))


# The lines of the .EX displays whose first line is a command.
def man_lines(path, name):
    in_display = first = in_example = False
    for number, text in enumerate(source_lines(path), 1):
        if text == ".EX":
            in_display, first = True, True
        elif text == ".EE":
            in_display = False
        elif in_display:
            if first:
                first, in_example = False, text.startswith(COMMAND_START)
            if in_example:
                yield man_line(number, text, name)


# A display's line read as the reader sees it; an escape that the check cannot read ends it.
def man_line(number, source, name):
    text = source
    for escape, replacement in MAN_ESCAPES:
        text = escape.sub(replacement, text)
    if "\\" in text:
        sys.exit(f"{name}:{number}: unknown escape in {source}")
    text = text.replace(BACKSLASH_STANDIN, "\\")
    return Line(number, text, text.startswith(COMMAND_START))


def help_lines(program):
    shown = subprocess.run([program, "--help"], stdout=subprocess.PIPE, encoding="utf-8",
                           errors="surrogateescape")
    if shown.returncode != 0:
        sys.exit(f"kat --help: exit status {shown.returncode}")
    in_example = False
    for number, text in enumerate(split_lines(shown.stdout), 1):
        text = text.removesuffix("\r")
        if text.startswith("  " + COMMAND_START):
            in_example = True
            yield Line(number, text[2:], True)
        elif text == "":
            in_example = False
        elif in_example:
            yield Line(number, text[2:], False)


def examples_of(lines):
    examples = []
    for line in lines:
        if line.is_command:
            examples.append(Example(line.number, line.text[len(COMMAND_START):]))
        elif examples:
            examples[-1].shown.append(line.text)
    return examples


# CR LF read as LF and a report's address made any address (split_lines has taken a last line
# without a line end as a line).
def normalized(lines):
    return [ADDRESS.sub(" at ADDRESS.", line.removesuffix("\r")) for line in lines]


def output_of(command, work):
    with open(work / "output", "w+b") as output:
        subprocess.run(["bash", "-c", command], cwd=work / "run", stdin=subprocess.DEVNULL,
                       stdout=output, stderr=subprocess.STDOUT,
                       env=dict(os.environ, PATH=f"{work / 'bin'}:{os.environ.get('PATH', '')}"))
        output.seek(0)
        return output.read().decode("utf-8", errors="surrogateescape")


# Runs one example; tells the difference on standard error and returns whether there was none.
def example_holds(example, source, work):
    shown = normalized(example.shown)
    actual = normalized(split_lines(output_of(example.command, work)))
    if shown == actual:
        return True
    print(f"{source}:{example.number}: $ {example.command}", file=sys.stderr)
    difference = list(difflib.unified_diff(shown, actual, lineterm=""))[2:]
    print("\n".join(difference), file=sys.stderr)
    return False


# Runs the examples of one source and returns the count of failures; a source without any fails.
def failures_of(source, lines, work):
    examples = examples_of(lines)
    failures = sum(not example_holds(example, source, work) for example in examples)
    print(f"{source}: examples run: {len(examples)}", flush=True)
    if not examples:
        print(f"{source}: no example found", file=sys.stderr)
        failures += 1
    return failures


def resolved_program(name):
    found = shutil.which(name)
    if found is None:
        sys.exit(f"no program {name}")
    return os.path.abspath(found)


def main():
    program = resolved_program(sys.argv[1] if len(sys.argv) > 1 else "kat")
    with tempfile.TemporaryDirectory() as folder:
        work = Path(folder)
        (work / "bin").mkdir()
        (work / "run").mkdir()
        (work / "bin" / "kat").symlink_to(program)
        failures = failures_of("README.md", readme_lines(ROOT / "README.md"), work)
        for page in MAN_PAGES:
            failures += failures_of(page, man_lines(ROOT / page, page), work)
        failures += failures_of("kat --help", help_lines(program), work)
    if failures:
        sys.exit(f"{failures} documented examples differ")
    print("documented examples: each gives the output shown")


if __name__ == "__main__":
    main()
