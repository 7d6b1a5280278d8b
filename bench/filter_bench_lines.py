#!/usr/bin/python3
"""Writes the seeded lines of the filter benchmark (filter_bench.sh), the same in every run, into
a folder: radians within a turn (rad.txt), grads within a turn (g.txt), and degrees, minutes and
seconds with the digits in the seconds (st.txt), and lines of five comma-separated fields with
radians in the third (csv.txt: a line number, a station's name, the angle, two coordinates),
COUNT lines each; numbers of 6 to 17 digits.

  bench/filter_bench_lines.py FOLDER COUNT
"""
import random
import sys

SEED = 20261214


# A number of 6 to 17 digits whose whole part is below whole_limit.
def number(rng, whole_limit, sign=""):
    digits = rng.randint(6, 17)
    whole = str(rng.randrange(whole_limit))
    fraction_digits = digits - len(whole)
    fraction = str(rng.randrange(10 ** fraction_digits)).zfill(fraction_digits)
    return sign + whole + "." + fraction


# One number in ten is negative.
def signed(rng, whole_limit):
    return number(rng, whole_limit, "-" if rng.random() < 0.1 else "")


def degrees(rng):
    return f"{rng.randrange(360)} {rng.randrange(60)} {number(rng, 60)}"


def csv_line(rng, line_number):
    station = "P" + str(rng.randrange(1000))
    return ",".join([str(line_number), station, signed(rng, 7), number(rng, 10000), number(rng, 10000)])


def main():
    folder, count = sys.argv[1], int(sys.argv[2])
    rng = random.Random(SEED)
    with open(f"{folder}/rad.txt", "w") as out:
        out.writelines(signed(rng, 7) + "\n" for _ in range(count))
    with open(f"{folder}/g.txt", "w") as out:
        out.writelines(signed(rng, 400) + "\n" for _ in range(count))
    with open(f"{folder}/st.txt", "w") as out:
        out.writelines(degrees(rng) + "\n" for _ in range(count))
    with open(f"{folder}/csv.txt", "w") as out:
        out.writelines(csv_line(rng, line) + "\n" for line in range(1, count + 1))


if __name__ == "__main__":
    main()
