"""Writes every picture under assets/sprites (except the roads): python3 make_all.py"""
import sys

sys.dont_write_bytecode = True

import cars
import traffic
import streets
import people
import places
import landmarks
import monuments
import fx
import ui
import hud
import lists

MODULES = [cars, traffic, streets, people, places, landmarks, monuments, fx, ui, hud, lists]

for mod in MODULES:
    mod.make()
import svg
print(f"{len(svg.written())} pictures")

import catalogue

catalogue.write_catalogue(svg.written())
