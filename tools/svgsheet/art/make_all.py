"""Writes every picture under assets/sprites (except the roads): python3 make_all.py"""
import sys

import cars
import traffic
import people
import places

MODULES = [cars, traffic, people, places]

for mod in MODULES:
    mod.make()
import svg
print(f"{len(svg.written())} pictures")
