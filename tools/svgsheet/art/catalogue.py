"""Writes assets/sprites/CATALOGUE.md: the conventions and every picture with size and pivot."""
import os
import re

from svg import ROOT

HEADER = """# Pictures

Every picture the game draws, one SVG file each, rasterised by SDL2_image (nanosvg) at the size
the screen needs. Sprite names are paths below this folder without `.svg`
(`cars/taxi_off` is `cars/taxi_off.svg`). The road pieces under `roads/` belong to the level
builder and are not listed here.

The files are written by `tools/svgsheet/art/make_all.py` (`python3 make_all.py`), which also
rewrites this catalogue; change the drawing there, not in the SVG. Look at them with
`svgsheet assets/sprites OUT.png` (see `tools/svgsheet/main.cpp` for the options).

## Conventions

- World pictures are drawn at **100 px to one world unit**: a 80 × 180 viewBox is 0.8 × 1.8
  world units. Give the sprite that size and the picture keeps its proportions.
- Top-down view. Vehicles and people face **up** (+y); rotate the object, never the picture.
- The pivot is the centre of the picture unless the list says otherwise.
- Shadows are drawn into the picture as faint dark shapes (the loader has no blur); separate
  shadow pictures (`cars/shadow`) are meant to sit under the body, offset by the game.
- Night pictures (`*_head`, `*_tail`, `headlight_beam`, `glow`, `night_*`, `street_lamp_glow`)
  are soft and translucent: draw them over the scene in their sorting order.
- Screen pictures (`ui/`) are in **canvas pixels** of the 1080 × 1920 reference canvas; they
  carry no text: the game writes every word over them. Icons are white on transparent (tint
  them with the image colour) unless they are coloured objects (cash, star, lock, gift,
  trophy, finger).
- Colours: one palette per city theme, indexed by the city index of `CityName`
  (0 NewYorkCity, 1 London, 2 Egypt, 3 Italy, 4 Paris, 5 Sydney, 6 Moscow, 7 India,
  8 SanFrancisco, 9 Brazil), each with its own open ground, paved yards, roofs and accent
  (`THEMES` in `places.py`) and two signature pieces (`landmarks.py`): concrete grey with
  brownstone, tar roofs and taxi yellow (a cab rank, a rooftop water tower); grass-grey with
  slate and brick and post-box red (telephone boxes, a double-decker); desert sand with white
  domes and turquoise (an obelisk, a palm oasis); olive ground with terracotta and cypress green
  (a piazza fountain, cypresses and scooters); sage gravel with zinc mansards and Paris green (a
  cafe terrace, a formal garden); harbour teal with terracotta, white and ocean blue (a beach,
  a sail-roofed pavilion); snow with green, red and gold onion domes (a church, a fir and a
  snowman); dusty terracotta with pink and saffron (a temple, auto-rickshaws); fog lavender
  with Victorian pastels and bridge red (a cable car, painted ladies); lush green with tropical
  colours (a wave-mosaic promenade, a football pitch).

## How the pieces fit

- **Player's car** (0.8 × 1.8): `cars/<look>_off` / `cars/<look>_on` for the five vehicle
  kinds in index order 0 taxi, 1 police, 2 truck, 3 ambulance, 4 fireengine. `_on` has the brake
  lamps lit. Under the body: `cars/shadow` (1.0 × 2.0, the shadow control moves it) and
  `cars/glow` (1.6 × 2.4, tinted by the glow colour). The headlight object's two children each
  show `cars/headlight_beam` (0.9 × 2.4, pivot bottom-centre at a front lamp, about
  (±0.25, 0.82) in the car). `cars/exhaust_puff` (0.4 × 0.4) is the smoke particle.
- **Garage cars** by car id 0–17: `cars/garage/carNN_off`, `carNN_on`, `carNN_shadow`.
  Suggested kinds: 0–12 normal (0 free, panels 0–6 and 7–12), 13–15 video (neon sports cars),
  16–17 VIP (a black limousine and a gold sports car). Car 01 is electric (the game hides its
  exhaust). The five `spritesCar` of the selected-car panel are the player's `_off` looks.
- **Traffic**: `traffic/carNN` (22 models), `traffic/truckNN` (4, the last entry of a spawner's
  list is meant to be a truck), `traffic/busNN` (3). Each has `<name>_head` and `<name>_tail`
  for the "CarLight" object: child 0 = `_head` (pivot bottom-centre, placed at the nose, y =
  +length/2), child 1 = `_tail` (centre, placed at the tail, y = −length/2).
- **Trains**: the two train looks are `traffic/train_look1` and `traffic/train_look2`
  (a locomotive with two wagons, 1.1 × 12.4, pointing up); `train_locomotive` (1.1 × 4.2) and
  `train_wagon` (1.1 × 4.0) for trains built of parts.
- **Signals**: `traffic/signal_housing` with `lamp_red` / `lamp_amber` / `lamp_green` laid over
  its three holes (centres at 24,22 / 24,62 / 24,102 px of the 50 × 130 housing: top, middle,
  bottom); `traffic/stop_line` (2.0 × 0.2) across the
  lane; `traffic/barrier` pivot at the post (20, 15 px: the left end);
  `traffic/crossing_sign` is the crossing's warning sign.
- **People** (0.6 × 0.6): `people/<who>_stand` is the standing frame (the animator's initial
  sprite), `people/<who>_walk0`…`walk3` the four walk frames in order. Passengers by vehicle
  kind: taxi_rider, police_case, cargo_client, patient, resident; `people/portrait_<who>`
  (200 px) for the pick-up panel. Pedestrians: `pedestrian1`…`pedestrian8`. The talk balloon is four
  pieces: `people/talk_tail` (pivot at its tip, 18, 32 px) and the body's `talk_top`, `talk_middle`
  (stretched to the text's height) and `talk_bottom` (3.28 wide, the outline 0.04 inside).
- **Places**: label pictures `places/locations/*` (1.2 × 1.26 round signs); the pick-up line's
  "Platform (1)" shows a theme building at scale 0.7; drop lines show `places/shade1…4`,
  `places/platform` and `places/joining_path`. Road-side buildings per theme:
  `places/buildings/<theme>/building1…4`, the lot's paved yard `ground` (the city's pavement
  colour) and two signature pieces `landmark1`, `landmark2` (2 × 2, a whole lot each). Trees: `places/trees/*`
  (`tree_palm` suits Egypt, Sydney, India, Brazil; `tree_pine_snow` Moscow).
- **Last destinations**: monuments by monument index, `places/monuments/monumentNN_<city>`
  (3.0 × 3.6, pivot bottom-centre at the plaza, about 0.5 above the bottom edge); index 10 is
  the first city's alternate. Ordinary destinations by "NormalLocationCount":
  `places/destinations/destinationNN_<kind>` (3 × 3 or so, centre). `places/finish_line`
  (2.2 × 0.44) lies across the road; `places/finish_post` on either kerb.
- **Effects**: `fx/crash_mark` (2 × 2, order 7), `fx/emoji_*` (1.24 × 1.24, order 8),
  `fx/spark_*` and `fx/spark_dot` (firework particles), `fx/coin` (cash burst), `fx/smoke`,
  `fx/star_sparkle`, `fx/confetti1…4`, `fx/ring`.
- **Screen**: `ui/city/cityNN_<city>` (640 × 400) per city index; buttons `ui/buttons/round_*`
  (128) and `pill_*` (360 × 130); panels, list cells and tabs `ui/panels/*`; icons
  `ui/icons/*` (128); progress bar `ui/progress/*` (slot child 0 = `slot_pickup`, child 1 =
  `slot_drop` over `slot_empty`; `number_panel` at the ends; `fill_circle` for the countdown's
  radial fill over `fill_circle_bg`); garage `ui/garage/*` (lockBg = `button_locked`, unlockBg
  = `button_unlocked`, selectedBG = `selected`, the decorations turned by the selected-car
  panel = `deco_rays` and `deco_ring`); traffic hint "TakeCare": child 0 = `ui/hints/takecare`,
  child 1 = `ui/hints/takecare_arrow` (flipped by the game for the opposite way); first-play
  guides `ui/icons/tap_ring` and `ui/hints/guide_hand`. The open ground of a level has no
  picture: the game paints the background with the city's `ground` colour.
- **Task and achievement lists**: the kind pictures `ui/lists/kind_*` (128, round badges: task
  `spritesContent` 0 = `kind_pass`, 1 = `kind_draw`, 7 = `kind_video`; achievement 0 = `kind_star`,
  1 = `kind_car`, 2 = `kind_fire`, 3 = `kind_medical`, 4 = `kind_transport`, 5 =
  `kind_passenger`, 6 = `kind_police`); the reward's coin `ui/lists/coin_grey` while not
  claimable and `ui/icons/cash` when claimable; the claim button `ui/buttons/pill_grey` /
  `pill_green`; the done mark `ui/lists/done` (160); the level list's tile `ui/lists/level_cell`
  (light greys, tinted by the list: blue while open, slate while locked).

## Every picture

Size is the viewBox in pixels; world size is that divided by 100 for pictures drawn in the world.
"""

PIVOTS = [
    (r"_head$", "bottom-centre"),
    (r"headlight_beam$", "bottom-centre"),
    (r"barrier$", "post (20, 15)"),
    (r"monuments/", "bottom-centre of the plaza (150, 312)"),
    (r"talk_tail$", "tail tip (18, 32)"),
]


def view_box(rel):
    with open(os.path.join(ROOT, rel)) as f:
        head = f.read(300)
    m = re.search(r'viewBox="0 0 ([\d.]+) ([\d.]+)"', head)
    return float(m.group(1)), float(m.group(2))


def write_catalogue(files):
    lines = [HEADER]
    section = None
    for rel in sorted(files):
        top = rel.split("/")[0]
        if top != section:
            section = top
            lines.append(f"\n### {top}/\n")
            lines.append("| picture | px | world units | pivot |")
            lines.append("|---|---|---|---|")
        name = rel[:-4]
        w, h = view_box(rel)
        world = "—" if top == "ui" else f"{w / 100:g} × {h / 100:g}"
        pivot = "centre"
        for pat, p in PIVOTS:
            if re.search(pat, name):
                pivot = p
                break
        lines.append(f"| `{name}` | {w:g} × {h:g} | {world} | {pivot} |")
    with open(os.path.join(ROOT, "CATALOGUE.md"), "w") as f:
        f.write("\n".join(lines) + "\n")
